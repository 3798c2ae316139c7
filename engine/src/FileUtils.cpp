#include "eng/FileUtils.h"

#include "eng/DurableWriter.h"

#include "eng/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
// Bumped by anything that may change what a lookup finds; any thread.
std::atomic<uint64_t> gFilesGeneration{1};
}  // namespace

void FileUtils::forgetLookups() { gFilesGeneration.fetch_add(1, std::memory_order_relaxed); }

void FileUtils::beginFrameLookups() {
    if (mFrameDepth++ == 0) mFrameThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void FileUtils::endFrameLookups() {
    if (mFrameDepth == 0 || --mFrameDepth > 0) return;
    mLookups.clear();
    mFrameThread.store(std::thread::id(), std::memory_order_relaxed);
}

FileUtils::Lookup FileUtils::lookup(const std::string& name) const {
    // Only the thread running a frame remembers; it alone touches the map.
    if (mFrameThread.load(std::memory_order_relaxed) != std::this_thread::get_id() || mFrameDepth == 0)
        return search(name);
    const uint64_t generation = gFilesGeneration.load(std::memory_order_relaxed);
    if (generation != mLookupsGeneration) {
        mLookups.clear();
        mLookupsGeneration = generation;
    }
    auto it = mLookups.find(name);
    if (it != mLookups.end()) return it->second;
    return mLookups.emplace(name, search(name)).first->second;
}

FileUtils::Lookup FileUtils::search(const std::string& name) const {
    if (name.empty()) return {name, false};
    if (isAbsolutePath(name)) return {name, regularFile(name)};
    for (const std::string& sp : mSearchPaths) {
        std::string dir = isAbsolutePath(sp) ? sp : joinPath(mRoot, sp);
        std::string p = joinPath(dir, name);
        if (regularFile(p)) return {p, true};
    }
    if (!mRoot.empty()) {
        std::string p = joinPath(mRoot, name);
        if (regularFile(p)) return {p, true};
    }
    return {name, false};
}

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
    forgetLookups();
}

void FileUtils::setResourceRoot(const std::string& root) {
    // A root given relative to the working folder is pinned to it now, so
    // every path built from the root (the size manifest, a resolved picture
    // handed back to a lookup) names the same file wherever it is joined.
    mRoot = root;
    if (!root.empty() && !isAbsolutePath(root)) {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd) != nullptr) mRoot = joinPath(cwd, root);
        else ENG_LOGW("FileUtils", "working folder unknown (%s); resource root %s kept relative", std::strerror(errno), root.c_str());
    }
    forgetLookups();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    mSearchPaths = paths;
    forgetLookups();
}

void FileUtils::addSearchPath(const std::string& path) {
    mSearchPaths.push_back(path);
    forgetLookups();
}

std::string FileUtils::resolve(const std::string& name) const { return lookup(name).path; }

std::string FileUtils::fullPathForFilename(const std::string& name) {
    Lookup l = lookup(name);
    if (!l.found) notifyMissing(name);
    return l.path;
}

bool FileUtils::isFileExist(const std::string& name) const { return lookup(name).found; }

void FileUtils::notifyMissing(const std::string& name) {
    if (!mPopupNotify) return;
    ++mMissingNotices;
    eng::logMissing(eng::LogLevel::Warn, "FileUtils", name, "missing file: %s", name.c_str());
}

bool FileUtils::getFileData(const std::string& name, std::string& out) {
    out.clear();
    Lookup l = lookup(name);
    if (!l.found) {
        notifyMissing(name);
        return false;
    }
    return readWholeFile(l.path, out);
}

namespace {
// Closes on every path out of the readers and writers below.
class Fd {
public:
    explicit Fd(int fd) : mFd(fd) {}
    ~Fd() {
        if (mFd >= 0) ::close(mFd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return mFd; }
    // Closes now and tells whether the close succeeded (a delayed write
    // error can surface only here).
    bool close() {
        int fd = mFd;
        mFd = -1;
        return ::close(fd) == 0;
    }

private:
    int mFd;
};

std::string folderOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

bool FileUtils::readWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    // A state file handed to the writer reads as it will be once written.
    std::string waiting;
    if (DurableWriter::instance().pending(path, waiting)) {
        if (waiting.size() > maxBytes) {
            ENG_LOGE("FileUtils", "%s is over the limit of %zu bytes", path.c_str(), maxBytes);
            return false;
        }
        out.swap(waiting);
        return true;
    }
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return false;  // a missing file is an ordinary answer, not logged
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        ENG_LOGE("FileUtils", "not a regular file: %s", path.c_str());
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ENG_LOGE("FileUtils", "%s is %lld bytes, over the limit of %zu", path.c_str(),
                 static_cast<long long>(st.st_size), maxBytes);
        return false;
    }
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ENG_LOGE("FileUtils", "reading %s failed: %s", path.c_str(), std::strerror(errno));
            return false;
        }
        if (n == 0) break;
        // The file may grow while it is read: the limit holds for what is read.
        if (static_cast<size_t>(n) > maxBytes - data.size()) {
            ENG_LOGE("FileUtils", "%s grew over the limit of %zu bytes while read", path.c_str(), maxBytes);
            return false;
        }
        data.append(buf, static_cast<size_t>(n));
    }
    out.swap(data);
    return true;
}

bool FileUtils::writeWholeFile(const std::string& path, const std::string& data) {
    // Whatever happens below, lookups made before it ends are stale.
    struct Forget {
        ~Forget() { forgetLookups(); }
    } forget;
    const std::string temp = path + ".tmp";
    auto fail = [&](const char* step) {
        int e = errno;
        ENG_LOGE("FileUtils", "cannot write %s (%s: %s); the old file is kept", path.c_str(), step, std::strerror(e));
        ::unlink(temp.c_str());
        return false;
    };
    if (path.empty()) return fail("no path");
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        ENG_LOGE("FileUtils", "cannot write %s (open %s: %s)", path.c_str(), temp.c_str(), std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd.get(), data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return fail("write");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return fail("fsync");
    if (!fd.close()) return fail("close");
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");
    // The rename itself lasts only once the folder's entry is on disk.
    Fd dir(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        // The new content is in place already and reads back whole; only
        // the rename's survival of a power cut is in doubt, so it is told,
        // not undone.
        ENG_LOGW("FileUtils", "%s written but its folder could not be synced: %s", path.c_str(), std::strerror(errno));
    }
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
