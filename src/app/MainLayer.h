#pragma once
// The one root layer: only child of MainScene and parent of every screen,
// dialog and overlay. Runs the per-frame pump for the whole life of the
// program: request queue, Java messages, account switch, answers, waiting
// indicator, staged loader or idle texture purge, tutorial poll, and the
// background resource download.
#include <functional>
#include <list>
#include <string>
#include <utility>

#include "eng/Ref.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "net/NetHooks.h"

class DeskController;
class FunctionButtons;
class GameStateHooks;
class MainUI;
class UserPanel;
namespace eng {
class Animate;
}

// Also the network layer's hooks (touch switching, transport dialogs),
// installed while the layer exists.
class MainLayer : public LBase, public MDispatchDelegate, public NetHooks {
public:
    typedef int DoType;

    // Child tags used by the pump.
    static constexpr int kTagLoading = 1000;
    static constexpr int kTagLogo = 1005;
    static constexpr int kTagGuide = 1008;
    static constexpr int kTagDownload = 1079;
    // Idle frames after which unused textures are dropped (every 51st).
    static constexpr int kIdlePurgeAfter = 50;

    // How the pump reaches the subsystems around it, one slot per step.
    // The defaults call the real subsystems; an empty slot does nothing.
    struct PumpHooks {
        std::function<void()> netExecute;           // NetQueue::share()->execute()
        std::function<void()> receiveJavaMessage;   // ReceiveJavaMessage::share()->receive()
        std::function<bool()> isSwitchAccount;      // DownloadTask::isSwitchAccount()
        std::function<void()> dropGameState;        // GuideKey/GuideConfig/MNetData::destroy()
        std::function<void()> receiveData;          // MyDatabase::share()->receiveData()
        std::function<int()> openRequests;          // MyDatabase::share()->getOpenRequests()
        std::function<void()> showJavaWaiting;      // CallJava::showWaiting()
        std::function<void()> hideJavaWaiting;      // CallJava::hideWaiting()
        std::function<void()> pauseGuide;           // GuideKey::share()->pauseGuide()
        std::function<void()> endGuide;             // GuideKey::share()->endGuide()
        std::function<bool()> isPlayingResDone;     // DownloadTask::isCompletePlayingUpdateFile()
        std::function<void()> readPlayingResList;   // MVersionManager::readResPlayingUpdateListFile()
        std::function<void()> downloadPlayingRes;   // DownloadTask::downloadPlayingRes()
    };
    static PumpHooks defaultPumpHooks();
    void setPumpHooks(PumpHooks hooks) { mHooks = std::move(hooks); }

    static MainLayer* share();
    // Drops the instance (tests and the host's restart); the next share()
    // builds a new one.
    static void purge();

    void CreateLayer() override;
    void update(float dt) override;
    // The failed answers (-1, -2, -4, -5): their dialog on the next frame.
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch* touch) override { return false; }

    // ---- NetHooks ----
    void setTouchDispatch(bool on) override;
    void showDialogFromAction(const std::string& text) override;
    void showDialog(const std::string& text) override;
    // Nothing: the error number's dispatch reaches NetCmdReceived, which
    // shows the dialog (once).
    void showAnswerError(int hintType, const std::string& text) override;

    // ---- Dialogs (the widget kit's DialogOps, on this layer) ----
    void showDialogWithString(const char* text);
    // Shown on the next frame: for code running inside the answer dispatch.
    void showDialogWithStringFromAction(const char* text, int hintType = 0);
    void hideDialog();
    void showDialogWithStringAndTwoBtn(const char* text, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                       eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector,
                                       const std::string& key);
    void hideDialogWithStringAndTwoBtn();
    void showDialogWithSpriteAndBtns(int kind, const std::string& btn1Normal, const std::string& btn1Pressed,
                                     eng::Ref* target1, eng::SEL_CallFunc selector1, const std::string& btn2Normal,
                                     const std::string& btn2Pressed, eng::Ref* target2, eng::SEL_CallFunc selector2,
                                     const std::string& image);
    void hideDialogWithSpriteAndBtns();
    void showItemPromptBox(const std::string& text, const std::string& items);
    void hideItemPromptBox();
    void buttonCostDialogWithStringAndTwoBtn(const std::string& cost, eng::Ref* target, eng::SEL_CallFunc selector);
    void showMask();
    void hideMask();
    void showMoveWords(float duration, const std::string& text, const eng::Color3B& color, int fontSize,
                       const eng::Vec2& pos, const eng::Vec2& delta);
    static eng::Animate* createAnimateForFrameAni(int count, float delay, const std::string& prefix);
    static eng::Color3B getStarLevelColor(int level);
    const char* kindName() const override { return "MainLayer"; }

    void showWaiting();
    void hideWaiting();
    void updateWaiting();
    void switchAccount();
    void checkPlayingResUpdateFile();

    void setDoAfterEntering(DoType t) { doAfterEntering = t; }
    DoType getDoAfterEntering() const { return doAfterEntering; }
    void setLogoutOnNextLogin(bool on) { logoutOnNextLogin = on; }
    bool isLogoutOnNextLogin() const { return logoutOnNextLogin; }

    // Navigator and loader entries the pump needs (the rest come with the
    // screens they open).
    void gotoLogo();
    void gotoDownload();
    void goOutGuide();
    void goOutMainUI();
    void goOutMatch();
    // The city root screen and the match screen while they exist.
    MainUI* getMainUI() const { return mainUI; }
    DeskController* getDeskController() const;
    UserPanel* getUserPanel() const;
    FunctionButtons* getUserButten() const;
    LBase* getMatch() const { return match; }

    // ---- Function prompts ----
    static constexpr int kTagOpenFunction = 1009;
    static constexpr int kTagFuncPromptBase = 1010;
    static constexpr int kZFuncPromptBase = 10005;
    static constexpr int kFuncPromptStep = 300;
    // Stacked prompts: each opens this much higher in tag and z.
    static int m_nFuncPromptCount;
    // Queues a prompt at the front, only for a level that opens features.
    void pushFuncPromptDialogType(int type, int level);
    // Opens the newest queued prompt; false when none waits.
    bool showFuncPromptDialog();
    void gotoFuncPromptDialog(int type, const std::string& a, const std::string& b, const std::string& c);
    void goOutFuncPromptDialog();
    // The new-function panel for the level its prompt announced (0: the manager's).
    void gotoOpenFunction(int level = 0);
    void goOutOpenFunction();
    const std::list<std::pair<int, int>>& getPromptQueue() const { return promptQueue; }

    bool isLoading() const { return loading; }
    int getLoadMode() const { return loadMode; }
    int getLoadStep() const { return loadStep; }
    int getIdleFrames() const { return idleFrames; }
    bool isWaitingShown() const { return waitingShown; }
    bool isFirstEntry() const { return firstEntry; }

protected:
    MainLayer();
    ~MainLayer() override;

private:
    // Fills the shared dialog's shop hooks (once, at construction).
    static void installDialogShopHooks();
    // What the city asks of the navigator.
    void installCityHooks();
    // One line per step of the pump, in order.
    void stepNetQueue();
    void stepJavaMessages();
    void stepReceiveData();
    void stepLoaderOrIdle();
    void stepGuidePoll();
    void loaderStep();
    void countIdleFrame();

    bool logoutOnNextLogin = false;
    DoType doAfterEntering = 0;
    LBase* activeLayer = nullptr;
    MainUI* mainUI = nullptr;
    LBase* match = nullptr;
    int loadMode = 0;
    int loadStep = 0;
    bool waitingShown = false;
    bool loading = false;
    int idleFrames = 0;
    std::list<std::pair<int, int>> promptQueue;  // (prompt type, level), newest first
    bool firstEntry = true;

    PumpHooks mHooks;
    GameStateHooks* mStateHooks = nullptr;  // owned; installed while this layer exists
};
