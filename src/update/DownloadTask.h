#pragma once
// The library's side of the update work that the Java shell performs: it
// builds each address to fetch, asks the shell to fetch or unzip, keeps the
// position in the package lists, records each installed version and holds
// the one-shot flags that the shell's call-backs raise (through
// ReceiveJavaMessage). Frame thread only.
#include <string>

#include "platform/ReceiveJavaMessage.h"

class DownloadTask : public JavaMessageTarget {
public:
    // The download types handed to the shell with each URL.
    enum DownloadType {
        DT_CLIENT_VERSION_FILE = 0,
        DT_CLIENT_PACK = 1,
        DT_RES_UPDATE_LIST = 2,
        DT_RES_PACKAGE = 3,
        DT_PLAYING_UPDATE_LIST = 4,
        DT_PLAYING_PACKAGE = 5,
    };

    // Created on first use; installs itself as the mailbox's target.
    static DownloadTask* share();
    // A fresh instance (tests; the mailbox target follows).
    static void resetForTests();

    // Start-up road.
    void checkClientVersion();
    // 0 while the client version file is not in; 1 download the library; 2 go on.
    int compareClientVersion();
    void downloadClientPack();
    bool isCompleteGameSoFile();
    // The integrity check of the downloaded library (update state 9): true
    // when its signature verifies, and then its version is recorded. A
    // library that fails is deleted, its version not recorded and the
    // client-pack flag cleared, so no restart is asked for.
    bool finishClientPack();
    bool isClientPackRequested() const { return mClientPack; }
    void restartGame();
    void checkResUpdateList();
    // 0 while the list is not in; 1 packages to install; 2 nothing to do.
    int compareResUpdateList();
    void clearOperateZipCount() { mOperateIndex = -1; }
    void downloadAllUpdateRes() override;
    void decompressAllUpdateRes() override;
    bool isOperateAllUpdateResComplete() const;
    std::string getCurrentOperateZipName() const;
    int getOperateIndex() const { return mOperateIndex; }

    int getDownloadProgress();
    const char* getDownloadProgressWithString();
    void decompressZipFile(const char* path);
    void download(const std::string& url, int type);

    // In-game road.
    void checkNetworkTypeForDownload();
    void downloadPlayingUpdateFile() override;
    bool isCompletePlayingUpdateFile();
    void downloadPlayingRes() override;
    int getPlayingZipIndex() const { return m_nDownloadPlayingZipCount; }
    bool isPlayingDownloadStarted() const { return mPlayingStarted; }

    // Login and account.
    void loginSuccess() override { mLoginSuccess = true; }
    bool isLoginSuccess() { return take(mLoginSuccess); }
    void switchAccount() override { mSwitchAccount = true; }
    bool isSwitchAccount() { return take(mSwitchAccount); }

    // Flags raised by the shell's call-backs.
    void completeClientUpdateFile() override { mClientFileDone = true; }
    void completeResourceUpdateFile() override { mResListDone = true; }
    void completeGameSoFile() override { mGameSoDone = true; }
    void completePlayingUpdateFile() override { mPlayingListDone = true; }

    // The channel login texts.
    void setAuthorizationCode(const std::string& code) override { mAuthorizationCode = code; }
    void setQOFParam(const std::string& first, const std::string& second) override {
        mQofFirst = first;
        mQofSecond = second;
    }
    void setPlatform(const std::string& platform) override { mPlatform = platform; }
    const std::string& getAuthorizationCode() const { return mAuthorizationCode; }
    const std::string& getQofFirst() const { return mQofFirst; }
    const std::string& getQofSecond() const { return mQofSecond; }
    const std::string& getPlatform() const { return mPlatform; }
    // What the server selection does once its road has gone through.
    void clearLoginTexts() {
        mAuthorizationCode.clear();
        mQofFirst.clear();
        mQofSecond.clear();
    }

private:
    DownloadTask() = default;
    static bool take(bool& flag) {
        bool v = flag;
        flag = false;
        return v;
    }
    // The URL with "?t=" and a random number, so no cache answers.
    static std::string freshUrl(const std::string& url);
    void recordPlayingVersion(const std::string& version);

    bool mClientPack = false;
    int mOperateIndex = -1;
    int m_nDownloadPlayingZipCount = -1;
    bool mClientFileDone = false, mResListDone = false, mGameSoDone = false, mPlayingListDone = false;
    bool mLoginSuccess = false, mSwitchAccount = false, mPlayingStarted = false;
    std::string mAuthorizationCode, mQofFirst, mQofSecond, mPlatform;
};

// The shell's storage and old-file operations.
class ResTask {
public:
    static ResTask* share();
    bool checkMemoryCard();
    void showMemoryCardError();
    bool checkMemorySpace();
    void showOutOfSpace();
    bool checkConnectingToInternet();
    int getResFileCount();
    int getCurDeleteFileCount();
    void startDeleteResFiles();
};

// A one-time analytics milestone gated by the packaged client version
// (see CallJava::mobEventOnce). True when sent.
bool sendMilestoneEvent(const char* name);
