#pragma once
// The update screen between the start logos and the server selection: a
// state machine, one step a frame, that checks the storage and the network,
// clears old resources after an app update, fetches the client version file,
// the replacement library and the resource packages through the shell, then
// asks the shell's channel login and sends c=game/service with its texts.
// Every state lives in one table (Download.cpp): its number, name, entry
// actions, step and whether it waits on the shell.
#include <functional>
#include <string>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class LoadingBar;
class MLabel;

class Download : public LBase, public MDispatchDelegate {
public:
    enum State {
        DS_NONE = 0,
        DS_CHECK_MC = 1,
        DS_CHECK_MEMORY_SPACE = 2,
        DS_CLEAR_OLD_RES_RESULT = 3,
        DS_WAIT_STATE_FILES = 4,
        DS_CHECK_NET = 6,
        DS_CHECK_CLIENT_VERSION = 7,
        DS_CHECK_CLIENT_VERSION_RESULT = 8,
        DS_DOWNLOAD_CLIENT = 9,
        DS_CHECK_RESOURCE_LIST = 10,
        DS_CHECK_RES_UPDATE_LIST_RESULT = 11,
        DS_ALREADY_LATEST_VERSION = 12,
        DS_DOWNLOAD_RES_LIST = 13,
        DS_INSTALL_RES_LIST = 14,
        DS_PLATFORM_LOGIN = 15,
        DS_RELOGIN = 16,
    };
    enum { kTagClientVersion = 1065, kTagResVersion = 1066 };
    // Frames states 12 and 15 wait.
    static constexpr int kWaitFrames = 30;
    // Frames state 4 waits at most for the state files still being written
    // before the old resources are cleared all the same: 5 s, the bound the
    // exit gives the writer too.
    static constexpr int kStateFileWaitFrames = 300;
    static constexpr double kDefaultShellWaitSeconds = 60;

    static Download* create();
    ~Download() override;

    void CreateLayer() override;
    void update(float dt) override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    bool onTouchBegan(eng::Touch* touch) override { return true; }
    void onTouchEnded(eng::Touch* touch) override;

    // Loads the texts and forbidden words the game needs after the login.
    static void gameInit();
    void gotoLogin();
    void gotoGameEntry();

    int getState() const { return mState; }
    // The state's name in the table ("DS_RELOGIN"); "" for a number not in it.
    static const char* stateName(int state);
    int getProgress() const { return mProgress; }
    bool isReloginArmed() const { return mRelogin; }
    bool isRestartArmed() const { return mRestartOnTap; }
    LoadingBar* getBar() const { return mBar; }
    MLabel* getSpeedLabel() const { return mSpeed; }
    MLabel* getReloginLabel() const { return mReloginLabel; }

    // A shell wait (states 8, 9, 11, 13 and 14) with neither a call-back nor
    // progress for this long ends as a network failure. Seconds of a
    // monotonic clock, replaceable for tests.
    static void setShellWaitLimit(double seconds);
    static double getShellWaitLimit();
    static void setClock(std::function<double()> clock);

    const char* kindName() const override { return "Download"; }

private:
    struct StateRow;
    static const StateRow kStates[];
    static const StateRow* row(int state);
    Download() = default;

    void enterState(int state);
    // Stops the machine with a message; a tap then asks the shell to restart.
    void stopWithNetError();
    void setProgress(int p);
    void setDescription(const std::string& key);
    void renewResVersionLabel();
    double now() const;
    // A fingerprint of what the shell has done so far in a waiting state.
    std::string progressMark() const;

    // Entry actions and steps of the table's rows.
    void enterCheckMc();
    void stepCheckMc();
    void stepCheckSpace();
    void enterWaitStateFiles();
    void stepWaitStateFiles();
    void enterClearOldRes();
    void stepClearOldRes();
    void stepCheckNet();
    void enterCheckClientVersion();
    void stepCheckClientVersion();
    void stepClientVersionResult();
    void enterDownloadClient();
    void stepDownloadClient();
    void enterCheckResList();
    void stepCheckResList();
    void stepResListResult();
    void enterLatestVersion();
    void stepLatestVersion();
    void enterDownloadRes();
    void stepDownloadRes();
    void enterInstallRes();
    void stepInstallRes();
    void enterPlatformLogin();
    void stepPlatformLogin();
    void enterRelogin();
    void stepRelogin();

    void onServiceAnswered();
    void onLoginAnswered();
    void onInitMainAnswered();

    int mState = DS_NONE;
    int mFrames = 0;
    bool mRelogin = false;
    bool mRestartOnTap = false;
    bool mServiceSent = false;
    bool mGameInitDone = false;
    int mProgress = 100;
    double mWaitSince = 0;
    std::string mWaitMark;
    LoadingBar* mBar = nullptr;
    MLabel* mSpeed = nullptr;
    MLabel* mReloginLabel = nullptr;
    MLabel* mResLabel = nullptr;
};
