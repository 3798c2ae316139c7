#pragma once
// Where packaged resources live and how a relative name becomes a file.
// Absolute paths pass through; relative names are tried against each search
// path (in order), then against the resource root.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();
    static FileUtils* sharedFileUtils() { return getInstance(); }
    // Forget search paths, counters and settings (tests).
    static void resetForTests();

    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return mRoot; }

    // Search paths are relative to the root unless absolute.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return mSearchPaths; }

    // The path to open. A name found nowhere comes back unchanged (and counts
    // as a missing-file notice when the pop-up is on).
    std::string fullPathForFilename(const std::string& name);
    // Like fullPathForFilename but never notifies.
    std::string resolve(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // Whole file; false (and empty out) when it cannot be read.
    bool getFileData(const std::string& name, std::string& out);
    // No size limit: for packaged resources and the library's own files.
    static constexpr size_t kNoLimit = static_cast<size_t>(-1);
    // The whole file at exactly `path`: no search, no missing-file notice.
    // False (empty out, logged) when it is not a regular file, is larger than
    // `maxBytes`, or a read fails part way; callers reading outside input
    // pass a limit. A file with a write open in DurableWriter reads as that
    // write leaves it.
    static bool readWholeFile(const std::string& path, std::string& out, size_t maxBytes = kNoLimit);
    // Replaces the file at `path` with `data`, all or nothing: written to a
    // side file, every write, the flush and the close checked, synced to
    // disk, renamed over the old file, then the folder synced. On any
    // failure the old file stays as it was, the side file is removed and
    // the failure is logged; false is returned. It waits for the disk: the
    // frame thread hands state files to DurableWriter instead.
    static bool writeWholeFile(const std::string& path, const std::string& data);
    std::string getStringFromFile(const std::string& name);

    void setWritablePath(const std::string& path);
    // Ends with '/'. Defaults to the system temp folder.
    std::string getWritablePath() const;

    // Inside a frame, on the thread that runs it, a lookup is remembered
    // until the frame ends (a screen asks for the same picture several
    // times, and each asks the disk once per search path). Outside frames
    // and on other threads every lookup asks the disk. The director calls
    // these; frames may nest.
    void beginFrameLookups();
    void endFrameLookups();
    // Files may have changed behind this class's back (the shell or a
    // transfer wrote some): what was remembered is forgotten. Writes through
    // this class, and changes of the root or the search paths, forget too.
    static void forgetLookups();

    // Missing-file pop-up: when on, a failed lookup logs a notice and counts it.
    void setPopupNotify(bool on) { mPopupNotify = on; }
    bool isPopupNotify() const { return mPopupNotify; }
    int missingFileNotices() const { return mMissingNotices; }
    void clearMissingFileNotices() { mMissingNotices = 0; }

private:
    struct Lookup {
        std::string path;  // the name itself when found nowhere
        bool found = false;
    };
    FileUtils() = default;
    void notifyMissing(const std::string& name);
    Lookup lookup(const std::string& name) const;
    Lookup search(const std::string& name) const;

    int mFrameDepth = 0;  // the frame thread's alone
    std::atomic<std::thread::id> mFrameThread{};  // none outside frames
    mutable uint64_t mLookupsGeneration = 0;
    mutable std::unordered_map<std::string, Lookup> mLookups;

    std::string mRoot;
    std::vector<std::string> mSearchPaths;
    std::string mWritablePath;
    bool mPopupNotify = true;
    int mMissingNotices = 0;
};

}  // namespace eng
