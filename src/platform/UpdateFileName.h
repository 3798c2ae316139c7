#pragma once
// File names that come from the update server (the text after the last "/"
// of a URL) are checked before anything is stored or read under them.
#include <string>

namespace updatename {

// The text after the last "/" of a URL (the whole text when it has none).
std::string fromUrl(const std::string& url);
// Whether the name may be used inside the update folder: not empty, not "."
// or "..", and without "/", "\\" or an encoded "/" or "\\" ("%2F", "%5C",
// any case).
bool isSafe(const std::string& name);

}  // namespace updatename
