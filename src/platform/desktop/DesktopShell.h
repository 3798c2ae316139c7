#pragma once
// The desktop stand-in for the Android shell: implements every static Java
// method the library calls (registered into the engine's Java-call
// facility under java_method_directory) and answers through the build's own
// exported call-backs, as the real shell does.
//
// Folders under the installation folder:
//   <dir>/res/          resource root (version files, old resources)
//   <dir>/res/update/   update folder (downloads, unpacked packages)
//   <dir>/device_uuid   the stable device id of this installation
// Downloads (libcurl) and unzips (libzip) run on one worker thread, one job
// at a time, and end with the matching call-back.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct DesktopShellConfig {
    std::string installDir;
    // The replacement library that isGameSoExsits looks for in the update folder.
    std::string gameSoName = "libgame.so";
    bool storagePresent = true;
    bool online = true;
    // Whether checkNetWorkType lets the in-game download run.
    bool networkAllowsPlayingDownload = true;
    // Free space the storage check asks for.
    unsigned long long minFreeBytes = 50ull * 1024 * 1024;
    // What the stand-in channel login delivers: the login pair
    // ("snsid-time") is made from this id and the current time.
    std::string channelUserId = "desktop";
    std::string channelSession = "desktop-session";
    std::string accessToken = "desktop-token";
    long connectTimeoutSeconds = 20;
    // A whole transfer may take no longer than this, however steadily it
    // trickles (the stall rule alone lets 1 byte a second go on for ever).
    long transferTimeoutSeconds = 10 * 60;
};

class DesktopShell {
public:
    // Registers the shell's methods, replacing an earlier installation.
    static DesktopShell* install(const DesktopShellConfig& config);
    // Unregisters the methods and stops the worker; a transfer under way is
    // cancelled, not waited for (the destructor does the same).
    static void uninstall();
    static DesktopShell* current();

    ~DesktopShell();

    const DesktopShellConfig& config() const { return mConfig; }
    std::string resRoot() const;
    std::string updateRoot() const;
    std::string deviceUuid();

    // Blocks until the worker has no job left (tests and the host).
    void waitIdle();
    // A job is queued or running (the host paces its frames at real time then).
    bool isBusy();
    bool exitRequested() const { return mExitRequested; }
    bool restartRequested() const { return mRestartRequested; }

    // The shell's jobs (also reachable through the registered methods).
    void download(const std::string& url, int type);
    void decompressZipFile(const std::string& path);
    void startDeleteResFiles();
    int getResFileCount() const { return mResFileCount; }
    int getCurDeleteFileCount() const { return mDeletedCount; }
    int getDownloadProgress() const { return mDownloadPercent; }
    std::string getDownloadProgressWithString() const;
    int getDecompressionProgress() const { return mUnzipPercent; }
    bool isGameSoExsits() const;
    void gameLogin();

    // Unpacks a zip into `dest` (ending with '/'): entries that would land
    // outside it (absolute, "..", backslashes) are refused and logged.
    // False when the archive cannot be read.
    static bool unzipInto(const std::string& zipPath, const std::string& dest,
                          const std::function<void(int percent)>& progress);

private:
    explicit DesktopShell(const DesktopShellConfig& config);
    void registerMethods();
    void post(std::function<void()> job);
    void run();
    bool fetch(const std::string& url, const std::string& file, bool reportProgress);
    void downloadJob(const std::string& url, int type);

    DesktopShellConfig mConfig;
    std::mutex mMutex;
    std::condition_variable mWake, mIdle;
    std::deque<std::function<void()>> mJobs;
    bool mBusy = false;
    bool mStop = false;
    // Read by the transfer's progress call-back, which ends it when set.
    std::atomic<bool> mCancel{false};
    std::thread mWorker;
    std::atomic<int> mDownloadPercent{0};
    std::atomic<long long> mDownloadedBytes{0};
    std::atomic<int> mUnzipPercent{0};
    std::atomic<int> mResFileCount{0};
    std::atomic<int> mDeletedCount{0};
    std::atomic<bool> mExitRequested{false};
    std::atomic<bool> mRestartRequested{false};
};
