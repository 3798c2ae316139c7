#include "eng/FileUtils.h"

#include "eng/Log.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace eng {
namespace {
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}
bool regularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::resetForTests() {
    FileUtils* f = getInstance();
    f->mRoot.clear();
    f->mSearchPaths.clear();
    f->mWritablePath.clear();
    f->mPopupNotify = true;
    f->mMissingNotices = 0;
}

void FileUtils::setResourceRoot(const std::string& root) { mRoot = root; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { mSearchPaths = paths; }

void FileUtils::addSearchPath(const std::string& path) { mSearchPaths.push_back(path); }

std::string FileUtils::resolve(const std::string& name) const {
    if (name.empty()) return name;
    if (isAbsolutePath(name)) return name;
    for (const std::string& sp : mSearchPaths) {
        std::string dir = isAbsolutePath(sp) ? sp : joinPath(mRoot, sp);
        std::string p = joinPath(dir, name);
        if (regularFile(p)) return p;
    }
    if (!mRoot.empty()) {
        std::string p = joinPath(mRoot, name);
        if (regularFile(p)) return p;
    }
    return name;
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    std::string p = resolve(name);
    if (!regularFile(p)) notifyMissing(name);
    return p;
}

bool FileUtils::isFileExist(const std::string& name) const { return regularFile(resolve(name)); }

void FileUtils::notifyMissing(const std::string& name) {
    if (!mPopupNotify) return;
    ++mMissingNotices;
    ENG_LOGW("FileUtils", "missing file: %s", name.c_str());
}

bool FileUtils::getFileData(const std::string& name, std::string& out) {
    out.clear();
    std::string p = fullPathForFilename(name);
    if (!regularFile(p)) return false;
    return readWholeFile(p, out);
}

bool FileUtils::readWholeFile(const std::string& path, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    std::string s;
    getFileData(name, s);
    return s;
}

void FileUtils::setWritablePath(const std::string& path) {
    mWritablePath = path;
    if (!mWritablePath.empty() && mWritablePath.back() != '/') mWritablePath += '/';
}

std::string FileUtils::getWritablePath() const {
    if (!mWritablePath.empty()) return mWritablePath;
    const char* tmp = std::getenv("TMPDIR");
    std::string t = (tmp && *tmp) ? tmp : "/tmp";
    if (t.back() != '/') t += '/';
    return t;
}

}  // namespace eng
