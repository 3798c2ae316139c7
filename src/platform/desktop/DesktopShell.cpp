/*
 * Plays the part of the Java shell on the desktop by registering functions under the class path
 * and method names that the game calls. Downloads, unpacking and the deletion itself are queued
 * for one worker thread and run in order, while callers read their progress from shared counters.
 * A finished job reports through the exported call-backs of the own package, which post to the
 * mailbox like those of a real shell. The registered functions hold a bare pointer to the shell,
 * so they are removed before it is destroyed.
 */
#include "platform/desktop/DesktopShell.h"

#include <curl/curl.h>
#include <zip.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"
#include "eng/JavaCall.h"
#include "eng/Log.h"
#include "platform/CallJava.h"
#include "platform/ShellCallbacks.h"
#include "platform/UpdateFileName.h"

namespace fs = std::filesystem;

namespace {

const char* const TAG = "DesktopShell";
std::unique_ptr<DesktopShell> sShell;
// Remembers what was registered, so that uninstall removes exactly those methods.
std::vector<std::pair<std::string, std::string>> sRegistered;  // name, signature

// An empty text stays empty, so an unset folder gives a relative path and not the file system
// root.
std::string withSlash(std::string s) {
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}

// The name a download is stored under: the URL's last path segment,
// without the query or fragment.
std::string storedName(const std::string& url) {
    // Cut before the last "/" is sought, since a query may hold one too: "a/b.zip?x=/y" gives
    // "b.zip", not "y".
    std::string base = url.substr(0, url.find_first_of("?#"));
    return updatename::fromUrl(base);
}

// Used for log lines, which thus leave out the query, and for the signature's URL, whose suffix
// must follow the path.
std::string baseUrl(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// An entry name of an archive that stays inside the destination folder.
bool isSafeEntry(const std::string& name) {
    // An absolute name must be refused because joining it to the destination path would replace
    // the destination.
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    if (name.size() > 1 && name[1] == ':') return false;
    std::stringstream ss(name);
    std::string seg;
    // Whole segments are compared, so "a/../b" is refused while "..a/b" passes.
    while (std::getline(ss, seg, '/'))
        if (seg == "..") return false;
    return true;
}

// The build's own call-backs, as the real shell calls them.
void callBack(int type) {
    JNIEnv* env = eng::JavaCall::getEnv();
    // These are download types, not mailbox types: 0 arrives in the mailbox as message 3, and 3
    // arrives as message 1. Any other number finishes without a call-back.
    switch (type) {
    case 0: GAME_OWN_CALLBACK(completeClientUpdateFile)(env, nullptr); break;
    case 1: GAME_OWN_CALLBACK(completeGameSoFile)(env, nullptr); break;
    case 2: GAME_OWN_CALLBACK(completeResourceUpdateFile)(env, nullptr); break;
    case 3: GAME_OWN_CALLBACK(downloadZipCount)(env, nullptr); break;
    case 4: GAME_OWN_CALLBACK(completePlayingUpdateFile)(env, nullptr); break;
    case 5: GAME_OWN_CALLBACK(downloadPlayingZipCount)(env, nullptr); break;
    default: break;
    }
}

// What curl hands back to the two functions below. It lives on fetch's stack for the length of one
// transfer and points at the shell's own counters and cancel flag.
struct FetchState {
    DesktopShell* shell;
    std::FILE* out;
    bool reportProgress;
    std::atomic<int>* percent;
    std::atomic<long long>* bytes;
    const std::atomic<bool>* cancel;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* st = static_cast<FetchState*>(user);
    size_t n = std::fwrite(data, size, count, st->out);
    if (st->reportProgress) *st->bytes += static_cast<long long>(n * size);
    // Reporting fewer bytes than were given makes curl fail the transfer, so a full disk ends as a
    // failed download.
    return n * size;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* st = static_cast<FetchState*>(user);
    // A non-zero answer makes curl abort the transfer (CURLE_ABORTED_BY_CALLBACK).
    if (*st->cancel) return 1;
    // The total is 0 while the size is unknown, which would divide by zero. With it known, 512 of
    // 2048 bytes give 25.
    if (st->reportProgress && total > 0) *st->percent = static_cast<int>(now * 100 / total);
    return 0;
}

}  // namespace

DesktopShell* DesktopShell::install(const DesktopShellConfig& config) {
    // The old shell's worker is joined here, so two shells never work on the same folders or
    // registrations.
    uninstall();
    // Done before the constructor starts the worker, the thread on which transfers run.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    sShell.reset(new DesktopShell(config));
    sShell->registerMethods();
    ENG_LOGI(TAG, "installed for %s", config.installDir.c_str());
    return sShell.get();
}

void DesktopShell::uninstall() {
    // Must precede the reset: a method still registered afterwards would call into a destroyed
    // shell.
    for (const auto& m : sRegistered) eng::JavaShellRegistry::unregisterStatic(java_method_directory, m.first, m.second);
    sRegistered.clear();
    sShell.reset();
}

DesktopShell* DesktopShell::current() { return sShell.get(); }

DesktopShell::DesktopShell(const DesktopShellConfig& config) : mConfig(config) {
    std::error_code ec;
    fs::create_directories(updateRoot(), ec);
    // Started in the body, when the members are already built, because the worker uses the mutex
    // and the queue at once.
    mWorker = std::thread([this] { run(); });
}

DesktopShell::~DesktopShell() {
    // Makes a running transfer abort at its next progress call. Other jobs do not look at this
    // flag, so the join below waits until they end.
    mCancel = true;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
        // Jobs that have not started are dropped without a call-back.
        mJobs.clear();
    }
    mWake.notify_all();
    if (mWorker.joinable()) mWorker.join();
}

std::string DesktopShell::resRoot() const { return withSlash(mConfig.installDir) + "res/"; }
std::string DesktopShell::updateRoot() const { return resRoot() + "update/"; }

std::string DesktopShell::deviceUuid() {
    std::string path = withSlash(mConfig.installDir) + "device_uuid";
    std::string id;
    // Read as the writer leaves it, so an id still being written is the id.
    if (eng::FileUtils::readWholeFile(path, id, 256)) id = id.substr(0, id.find('\n'));
    // An id of any other length is discarded and a new one is made.
    if (id.size() == 32) return id;
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    id.clear();
    // Each draw supplies one hex digit, giving the 32 characters that the length test above
    // expects.
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    // Kept whole or not at all, so a cut write never leaves a short id that
    // would be replaced by a new one on the next start.
    eng::DurableWriter::instance().write(path, id + "\n");
    return id;
}

void DesktopShell::post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mJobs.push_back(std::move(job));
    }
    // Signalled after the lock is released, so the woken worker does not run straight into it.
    mWake.notify_one();
}

void DesktopShell::run() {
    std::unique_lock<std::mutex> lock(mMutex);
    while (true) {
        // The condition is checked before sleeping and after each wake-up, so a job posted early
        // is not missed and a spurious wake-up does no harm.
        mWake.wait(lock, [this] { return mStop || !mJobs.empty(); });
        if (mStop) break;
        auto job = std::move(mJobs.front());
        mJobs.pop_front();
        // Set under the same lock that took the job out, so nobody can see an empty queue and an
        // idle worker while a job is about to run.
        mBusy = true;
        // The job runs unlocked, so others can queue work meanwhile and the job itself may post.
        lock.unlock();
        job();
        lock.lock();
        mBusy = false;
        if (mJobs.empty()) mIdle.notify_all();
    }
    // Releases those still waiting for idleness when the shell stops.
    mBusy = false;
    mIdle.notify_all();
}

// Must not be called from inside a job: the busy flag stays set until that job returns, so the
// wait would not end.
void DesktopShell::waitIdle() {
    std::unique_lock<std::mutex> lock(mMutex);
    mIdle.wait(lock, [this] { return mStop || (mJobs.empty() && !mBusy); });
}

bool DesktopShell::isBusy() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mBusy || !mJobs.empty();
}

// Writes to a ".part" file and renames it only after a complete transfer, so a cut download never
// appears under the final name. Each failure after the file was opened removes the partial file
// again.
bool DesktopShell::fetch(const std::string& url, const std::string& file, bool reportProgress) {
    std::string tmp = file + ".part";
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) {
        ENG_LOGE(TAG, "cannot write %s", tmp.c_str());
        return false;
    }
    FetchState st{this, out, reportProgress, &mDownloadPercent, &mDownloadedBytes, &mCancel};
    CURL* curl = curl_easy_init();
    if (!curl) {
        std::fclose(out);
        std::remove(tmp.c_str());
        return false;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &st);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &st);
    // Curl leaves progress calls off by default; without this neither the percentage nor
    // cancelling would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // Without this the body of an error answer such as 404 would be stored as the file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for its timeouts, which do not go with transfers on a worker
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, mConfig.connectTimeoutSeconds);
    // A transfer that stalls for a minute is given up rather than hanging.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, mConfig.transferTimeoutSeconds);
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Buffered data may only reach the disk here, so a failing close counts as a failed download.
    bool writeOk = std::fclose(out) == 0;
    if (rc != CURLE_OK || !writeOk) {
        ENG_LOGE(TAG, "download of %s failed: %s", baseUrl(url).c_str(), curl_easy_strerror(rc));
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

void DesktopShell::download(const std::string& url, int type) {
    post([this, url, type] { downloadJob(url, type); });
}

void DesktopShell::downloadJob(const std::string& url, int type) {
    std::string name = storedName(url);
    // Checked before any path is built from the name, which comes from the URL.
    if (!updatename::isSafe(name)) {
        ENG_LOGE(TAG, "refusing to store a download under \"%s\"", name.c_str());
        return;
    }
    std::string file = updateRoot() + name;
    mDownloadPercent = 0;
    mDownloadedBytes = 0;
    ENG_LOGI(TAG, "download type %d: %s", type, baseUrl(url).c_str());
    // The call-back at the end is reached only once the file is stored.
    if (!fetch(url, file, true)) return;
    // Covers a transfer of unknown size, whose percentage never moved.
    mDownloadPercent = 100;
    // Fetched before the call-back, so the signature lies beside the library when the game hears
    // of it. It does not report progress, which would disturb the library's own counters, and its
    // absence is only a warning.
    if (type == 1) {
        // The library's signature is published beside it.
        if (!fetch(baseUrl(url) + ".sig", file + ".sig", false))
            ENG_LOGW(TAG, "no signature published for %s", name.c_str());
    }
    if (type == 5) {
        // In-game packages are installed by the shell itself.
        mUnzipPercent = 0;
        bool ok = unzipInto(file, updateRoot(), [this](int p) { mUnzipPercent = p; });
        // The package is removed whether or not it unpacked.
        std::remove(file.c_str());
        if (!ok) return;
    }
    callBack(type);
}

void DesktopShell::decompressZipFile(const std::string& path) {
    post([this, path] {
        mUnzipPercent = 0;
        // As with downloads, a failure gives no call-back. The archive itself is left in place
        // here.
        if (!unzipInto(path, updateRoot(), [this](int p) { mUnzipPercent = p; })) return;
        mUnzipPercent = 100;
        GAME_OWN_CALLBACK(decompressZipCount)(eng::JavaCall::getEnv(), nullptr);
    });
}

bool DesktopShell::unzipInto(const std::string& zipPath, const std::string& dest,
                             const std::function<void(int)>& progress) {
    int err = 0;
    zip_t* za = zip_open(zipPath.c_str(), ZIP_RDONLY, &err);
    if (!za) {
        ENG_LOGE(TAG, "cannot open the archive %s (error %d)", zipPath.c_str(), err);
        return false;
    }
    zip_int64_t count = zip_get_num_entries(za, 0);
    zip_uint64_t total = 0, done = 0;
    // A first pass adds up the unpacked sizes, so the percentage runs over the whole archive and
    // not per file: with files of 300 and 100 bytes, the first one ends at 300 * 100 / 400 = 75.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            total += st.size;
    }
    bool ok = true;
    std::vector<char> buf(64 * 1024);
    for (zip_int64_t i = 0; i < count && ok; ++i) {
        const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), 0);
        std::string name = raw ? raw : "";
        // A refused entry is skipped and does not count as a failure; the others are still
        // unpacked.
        if (!isSafeEntry(name)) {
            ENG_LOGE(TAG, "refusing the archive entry \"%s\" of %s", name.c_str(), zipPath.c_str());
            continue;
        }
        fs::path target = fs::path(dest) / name;
        std::error_code ec;
        // A trailing slash marks a folder entry, which has no data to unpack.
        if (name.back() == '/') {
            fs::create_directories(target, ec);
            continue;
        }
        // An archive need not list its folders, so the parent is made for each file.
        fs::create_directories(target.parent_path(), ec);
        zip_file_t* zf = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        std::string tmp = target.string() + ".part";
        std::FILE* out = zf ? std::fopen(tmp.c_str(), "wb") : nullptr;
        if (!zf || !out) {
            ENG_LOGE(TAG, "cannot unpack \"%s\" of %s", name.c_str(), zipPath.c_str());
            if (zf) zip_fclose(zf);
            ok = false;
            break;
        }
        zip_int64_t n;
        while ((n = zip_fread(zf, buf.data(), buf.size())) > 0) {
            if (std::fwrite(buf.data(), 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
                // Puts a write error on the same path as a read error, which is also negative; 0
                // means the entry was read to its end.
                n = -1;
                break;
            }
            done += static_cast<zip_uint64_t>(n);
            if (progress && total > 0) progress(static_cast<int>(done * 100 / total));
        }
        zip_fclose(zf);
        bool closed = std::fclose(out) == 0;
        // The final name appears only after a full read and a clean close. On failure the loop
        // ends, but files already unpacked stay.
        if (n < 0 || !closed || std::rename(tmp.c_str(), target.c_str()) != 0) {
            ENG_LOGE(TAG, "unpacking \"%s\" of %s failed", name.c_str(), zipPath.c_str());
            std::remove(tmp.c_str());
            ok = false;
        }
    }
    zip_close(za);
    if (ok && progress) progress(100);
    return ok;
}

void DesktopShell::startDeleteResFiles() {
    // Counted here, before the frame goes on, so the progress never reads
    // complete while files are still waiting to be deleted.
    std::vector<fs::path> files;
    std::error_code ec;
    // The error code form does not throw; a folder that cannot be read ends the walk with the
    // files found so far.
    for (fs::recursive_directory_iterator it(resRoot(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    mDeletedCount = 0;
    mResFileCount = static_cast<int>(files.size());
    post([this, files] {
        std::error_code e;
        for (size_t i = 0; i < files.size(); ++i) {
            fs::remove(files[i], e);
            // The last file is held back: with three files the count goes 1, 2, and reaches 3 only
            // after the folders are cleaned up. A count equal to the total thus means that the
            // whole job is over.
            if (i + 1 < files.size()) mDeletedCount = static_cast<int>(i + 1);
        }
        // Empty folders go too; the update folder itself is kept.
        std::vector<fs::path> dirs;
        for (fs::recursive_directory_iterator it(resRoot(), e), end; !e && it != end; it.increment(e))
            if (it->is_directory(e)) dirs.push_back(it->path());
        // The walk lists a folder before its contents, so going backwards removes inner folders
        // first and lets the outer ones become empty.
        for (auto d = dirs.rbegin(); d != dirs.rend(); ++d) fs::remove(*d, e);  // only empty ones go
        fs::create_directories(updateRoot(), e);
        mDeletedCount = static_cast<int>(files.size());
    });
}

std::string DesktopShell::getDownloadProgressWithString() const {
    // Whole KB from 10 KB up; below, tenths rounded up, so a small package
    // that came whole never reads as nothing downloaded.
    const long long bytes = mDownloadedBytes;
    if (bytes <= 0) return "0";
    if (bytes >= 10 * 1024) return std::to_string(bytes / 1024);
    // Adding 1023 rounds up: 1 byte gives 1 tenth, "0.1", 1536 bytes give 15, "1.5", and 10239
    // bytes give 100, "10.0".
    const long long tenths = (bytes * 10 + 1023) / 1024;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

bool DesktopShell::isGameSoExsits() const {
    std::error_code ec;
    // Looks only at the final name, so a library still arriving as ".part" does not count.
    return fs::is_regular_file(updateRoot() + mConfig.gameSoName, ec);
}

void DesktopShell::gameLogin() {
    JNIEnv* env = eng::JavaCall::getEnv();
    // The user id, a dash and the current time in seconds: "u1" at 1000 gives "u1-1000".
    std::string pair = mConfig.channelUserId + "-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    jstring first = env->NewStringUTF(pair.c_str());
    jstring second = env->NewStringUTF(mConfig.channelSession.c_str());
    jstring token = env->NewStringUTF(mConfig.accessToken.c_str());
    // The order matters: the mailbox keeps it, so the parameters and the token are handled before
    // the login success.
    GAME_OWN_CALLBACK(setQofParam)(env, nullptr, first, second);
    GAME_OWN_CALLBACK(setAccessToken)(env, nullptr, token);
    GAME_OWN_CALLBACK(loginSuccess)(env, nullptr);
    // The call-backs have already copied what they need, and no returning Java call is relied on
    // to free these references.
    env->DeleteLocalRef(first);
    env->DeleteLocalRef(second);
    env->DeleteLocalRef(token);
    ENG_LOGI(TAG, "channel login delivered for %s", mConfig.channelUserId.c_str());
}

void DesktopShell::registerMethods() {
    using eng::JavaArgs;
    using eng::JavaValue;
    // The type code of a Java string in a method signature: "(" + S + "I)V" takes a string and an
    // int and returns nothing. Name and signature together must match what the game looks up, or
    // its call does nothing.
    const std::string S = "Ljava/lang/String;";
    auto reg = [](const std::string& name, const std::string& sig, eng::JavaStaticFn fn) {
        eng::JavaShellRegistry::registerStatic(java_method_directory, name, sig, std::move(fn));
        sRegistered.emplace_back(name, sig);
    };
    // A missing or null argument reads as an empty text, which the download and unpack entries
    // below treat as nothing to do.
    auto text = [](const JavaArgs& a, size_t i) { return i < a.size() && !a[i].isNull ? a[i].s : std::string(); };
    auto logLine = [](const char* what) {
        // Only the pointer is captured, so the text must outlive the registration, as the literals
        // passed below do.
        return [what](const JavaArgs&) {
            ENG_LOGI(TAG, "%s", what);
            return JavaValue::none();
        };
    };

    reg("exitGame", "()V", [this](const JavaArgs&) {
        ENG_LOGI(TAG, "exit requested");
        // Only raises a flag; the process is not ended from inside the game's own call.
        mExitRequested = true;
        return JavaValue::none();
    });
    reg("showWaiting", "()V", logLine("waiting indicator shown"));
    reg("hideWaiting", "()V", logLine("waiting indicator hidden"));
    reg("checkSdCard", "()Z", [this](const JavaArgs&) {
        std::error_code ec;
        return JavaValue::boolean(mConfig.storagePresent && fs::is_directory(resRoot(), ec));
    });
    reg("showSdCardError", "()V", logLine("storage is not usable"));
    reg("checkMemorySpace", "()Z", [this](const JavaArgs&) {
        std::error_code ec;
        fs::space_info s = fs::space(resRoot(), ec);
        // A failed query counts as too little space.
        return JavaValue::boolean(!ec && s.available >= mConfig.minFreeBytes);
    });
    reg("showOutOfSpace", "()V", logLine("not enough free space"));
    reg("checkConnectingToInternet", "()Z", [this](const JavaArgs&) { return JavaValue::boolean(mConfig.online); });
    reg("getSdCardResRoot", "()" + S, [this](const JavaArgs&) { return JavaValue::str(resRoot()); });
    reg("getSdCardResUpdateRoot", "()" + S, [this](const JavaArgs&) { return JavaValue::str(updateRoot()); });
    reg("download", "(" + S + "I)V", [this, text](const JavaArgs& a) {
        std::string url = text(a, 0);
        // Without a type the file is still fetched, but -1 matches no call-back.
        int type = a.size() > 1 ? static_cast<int>(a[1].i) : -1;
        if (!url.empty()) download(url, type);
        return JavaValue::none();
    });
    reg("getDownloadProgress", "()I", [this](const JavaArgs&) { return JavaValue::integer(mDownloadPercent); });
    reg("getDownloadProgressWithString", "()" + S,
        [this](const JavaArgs&) { return JavaValue::str(getDownloadProgressWithString()); });
    reg("getDecompressionProgress", "()I", [this](const JavaArgs&) { return JavaValue::integer(mUnzipPercent); });
    reg("decompressZipFile", "(" + S + ")V", [this, text](const JavaArgs& a) {
        std::string path = text(a, 0);
        if (!path.empty()) decompressZipFile(path);
        return JavaValue::none();
    });
    reg("isGameSoExsits", "()Z", [this](const JavaArgs&) { return JavaValue::boolean(isGameSoExsits()); });
    reg("restartGame", "()V", [this](const JavaArgs&) {
        ENG_LOGI(TAG, "restart requested");
        mRestartRequested = true;
        return JavaValue::none();
    });
    reg("gameLogin", "()V", [this](const JavaArgs&) {
        gameLogin();
        return JavaValue::none();
    });
    reg("gameLogout", "()V", [this](const JavaArgs&) {
        ENG_LOGI(TAG, "channel logout");
        gameLogin();  // the stand-in channel signs straight back in
        return JavaValue::none();
    });
    reg("getResFileCount", "()I", [this](const JavaArgs&) { return JavaValue::integer(mResFileCount); });
    reg("getCurDeleteFileCount", "()I", [this](const JavaArgs&) { return JavaValue::integer(mDeletedCount); });
    reg("startDeleteResFiles", "()V", [this](const JavaArgs&) {
        startDeleteResFiles();
        return JavaValue::none();
    });
    // Builds the signature with ten string parameters, matching the ten texts of the payment
    // hand-over.
    std::string ten = "(";
    for (int i = 0; i < 10; ++i) ten += S;
    reg("setSdkPayParms", ten + ")V", [text](const JavaArgs& a) {
        // Names and ids stay out of the log; the kind and the offer do not identify anyone.
        ENG_LOGI(TAG, "payment parameters handed over (kind %s, offer %s)", text(a, 0).c_str(), text(a, 4).c_str());
        return JavaValue::none();
    });
    reg("startChat", "(" + S + S + S + S + ")V", logLine("chat screen opened"));
    reg("mobEvent", "(" + S + S + ")V", [text](const JavaArgs& a) {
        ENG_LOGI(TAG, "analytics event %s", text(a, 0).c_str());
        return JavaValue::none();
    });
    reg("checkNetWorkType", "()V", [this](const JavaArgs&) {
        // The answer comes as a call-back and not as a result; when the setting forbids the
        // download, nothing is posted.
        if (mConfig.networkAllowsPlayingDownload)
            GAME_OWN_CALLBACK(downloadPlayingUpdateFile)(eng::JavaCall::getEnv(), nullptr);
        return JavaValue::none();
    });
    // The id is read back from its file on each call, which keeps it the same across starts.
    reg("getDeviceUuid", "()" + S, [this](const JavaArgs&) { return JavaValue::str(deviceUuid()); });
}
