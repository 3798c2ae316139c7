/*
 * Cuts the file name out of a URL and tests whether a name could lead out of its folder.
 */
#include "platform/UpdateFileName.h"

#include <cctype>

namespace updatename {

std::string fromUrl(const std::string& url) {
    size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

bool isSafe(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    for (size_t i = 0; i + 2 < name.size(); ++i) {
        if (name[i] != '%') continue;
        char a = name[i + 1];
        // Only the second digit can be a letter here, so folding its case covers both "%2f" and
        // "%2F".
        char b = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i + 2])));
        if ((a == '2' && b == 'F') || (a == '5' && b == 'C')) return false;
    }
    return true;
}

}  // namespace updatename
