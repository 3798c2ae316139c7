#pragma once
// Turns a resource name ("music/fg_loop.mp3") into the path to open: the
// downloaded copy under the update root when it exists, else the packaged
// name, which the engine's file utilities resolve.
//
// Names come from tables and server answers, so a name that could leave the
// resource tree (a ".." segment, or an absolute path) is refused: it is
// logged and treated as missing (empty path, no file).
#include <functional>
#include <string>

#include "eng/Ref.h"

class ResManager : public eng::Ref {
public:
    // Where the two roots come from (the Java shell on a device). Asked once
    // per run for each root; an empty answer is asked again on the next share().
    using RootSource = std::function<std::string()>;
    static void setRootSources(RootSource resRoot, RootSource updateRoot);
    // Forgets both roots and sources (tests and the host).
    static void resetRoots();

    // The resolver. Kept for the whole run; every call refreshes the roots
    // that are still empty.
    static ResManager* share();
    bool init();

    // Both end with '/' when set.
    static const std::string& getResRoot();
    static const std::string& getResUpdateRoot();

    // The path to open for `name`; "" for a refused name.
    std::string getResPath(const std::string& name);
    // Whether an updated or packaged file exists for `name`; never counts as
    // a missing-file notice.
    bool fileIsExsit(const std::string& name);

    // False for "" and for names with a ".." segment or a leading '/'.
    static bool isSafeName(const std::string& name);

private:
    ResManager() = default;
    static std::string mResRoot;
    static std::string mResUpdateRoot;
};
