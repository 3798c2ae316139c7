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

#include "app/ScreenSlots.h"
#include "data/GameStateHooks.h"
#include "eng/Ref.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "net/NetHooks.h"

class DeskController;
class FunctionButtons;
class Match;
class UserPanel;
namespace eng {
class Animate;
}

// Also the network layer's hooks (touch switching, transport dialogs),
// installed while the layer exists.
class MainLayer : public LBase, public MDispatchDelegate, public NetHooks {
public:
    typedef int DoType;

    // Child tags the root layer itself uses (rows of the screen table).
    static constexpr int kTagLoading = 1000;
    static constexpr int kTagLogo = 1005;
    static constexpr int kTagGuide = 1008;
    static constexpr int kTagFuncPrompt = 1010;
    static constexpr int kTagDownload = 1079;
    static constexpr int kFuncPromptStep = 300;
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

    // What the navigator and the answer routing ask of subsystems built
    // above this layer (the tutorial, the city buttons, the task screen).
    // Filled by those subsystems; an empty slot does nothing (or reads false).
    struct FeatureHooks {
        std::function<bool()> isGuiding;              // GuideKey's guiding flag
        std::function<bool()> isGuideSkipRequested;   // GuideKey's skip-requested flag
        std::function<void()> skipGuide;              // clear that flag, GuideKey::skipGuide()
        std::function<void(eng::Node*)> guideGoOn;    // Guide::guiding on the open overlay
        std::function<void(eng::Node*)> guideStart;   // Guide::startEvent after gotoGuide
        std::function<void(eng::Node*)> guideClear;   // Guide::clearPanel before goOutGuide
        std::function<void()> startGuideIntoMainUI;   // GuideKey::startGuideIntoMainUIJustNow()
        // The pump's tutorial poll and the account switch's part (the
        // tutorial lives above this layer).
        std::function<void()> pauseGuide;             // GuideKey::share()->pauseGuide()
        std::function<void()> endGuide;               // GuideKey::share()->endGuide()
        std::function<void()> dropGuide;              // GuideKey::destroy(), GuideConfig::destroy()
        std::function<void()> dropChat;               // ends the chat connection (SocketThread::stop)
        std::function<void()> openAnnounce;           // FunctionButtons::m_bopenAnnounce := true
        std::function<bool(eng::Node*)> myTaskChanged;  // the open CMyTask's changed flag
        std::function<bool(int)> isFuncOpenLevel;     // OpenFuncConfig::isLevelExsits(level)
        // The city's part of what the game state asks (GameStateHooks): the
        // manager panel's refreshes, the banner after a level rise, the mail mark.
        std::function<void(GameStateHooks::Display)> refreshDisplay;
        std::function<void(int)> managerLevelRose;
        std::function<void()> refreshMailFlag;
        // The shop's part: the open shop center's money labels, and its goods
        // redrawn when a goods list arrives.
        std::function<void()> refreshShopMoney;
        std::function<void()> refreshShopGoods;
        // The welfare part: the open online-reward pop-up told whether its
        // reward can be taken now.
        std::function<void(bool ready)> refreshOnlineReward;
    };
    static FeatureHooks& featureHooks();

    static MainLayer* share();
    // Drops the instance (tests and the host's restart); the next share()
    // builds a new one.
    static void purge();

    void CreateLayer() override;
    void update(float dt) override;
    // The failed answers (-1, -2, -4, -5): their dialog on the next frame.
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch* touch) override { return false; }
    // The back key leaves the exit question to the Java shell; the menu key
    // does nothing.
    void keyBackClicked() override;
    void keyMenuClicked() override {}
    // Replaces the one free-standing layer (no caller in this build).
    void ReplaceActiveLayer(LBase* layer);
    void adjustTransPos() {}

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

    // ---- After entering the city ----
    // Box text of a competition answer -> prize prompts (stacked).
    void ParseBox(const std::string& box);
    // Runs doAfterEntering (1..10), then sets it back to 0.
    void doSomethingAfterEntering();
    // ---- Function prompts ----
    void pushFuncPromptDialogType(int type, int level);
    bool showFuncPromptDialog();
    static int m_nFuncPromptCount;
    size_t getPromptQueueSize() const { return promptQueue.size(); }

    void setDoAfterEntering(DoType t) { doAfterEntering = t; }
    DoType getDoAfterEntering() const { return doAfterEntering; }
    void setLogoutOnNextLogin(bool on) { logoutOnNextLogin = on; }
    bool isLogoutOnNextLogin() const { return logoutOnNextLogin; }

    // ---- Navigator: one opener per OPENER line, one closer per row, one
    // getter per GETTER line of app/ScreenTable.def. Opening a kind of screen
    // that is already open first closes the open one (with clean-up, no
    // guiding()).
#define SCREEN_CLOSER_PLAIN(closer) void closer();
#define SCREEN_CLOSER_OPEN_CUSTOM(closer) void closer();
#define SCREEN_CLOSER_CLOSE_CUSTOM(closer) void closer();
#define SCREEN_CLOSER_CUSTOM(closer) void closer();
#define SCREEN_CLOSER_DIALOG(closer)
#define SCREEN_CLOSER_LOADER(closer)
#define SCREEN(tag, cls, z, closer, guideOpen, guideClose, kind) SCREEN_CLOSER_##kind(closer)
#define OPENER(tag, id, name, params, args) void name params;
#define GETTER(tag, name) screens::Row<tag>::Class* name() const;
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER
#undef SCREEN_CLOSER_PLAIN
#undef SCREEN_CLOSER_OPEN_CUSTOM
#undef SCREEN_CLOSER_CLOSE_CUSTOM
#undef SCREEN_CLOSER_CUSTOM
#undef SCREEN_CLOSER_DIALOG
#undef SCREEN_CLOSER_LOADER
    // Opens a row with value-initialised arguments (the host's --open);
    // false for a tag the table does not use.
    bool openByTag(int tag);
    // Asks an open tutorial overlay to go on with its next event.
    void guiding();
    void showDialog();

    // ---- Staged loader ----
    void gotoMainUI(int mode);
    void gotoMatch(int mode);
    void goOutMainUI();
    void goOutMatch();
    void resetMatch();
    void showLoading();
    void hideLoading();
    // The city root screen and the match screen while they exist.
    MainUI* getMainUI() const;
    // The city's display, panel and buttons while the city exists (defined
    // by the city module).
    DeskController* getDeskController() const;
    UserPanel* getUserPanel() const;
    FunctionButtons* getUserButten() const;
    LBase* getMainUILayer() const { return mainUI; }
    Match* getMatch() const { return match; }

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
    // One line per step of the pump, in order.
    void stepNetQueue();
    void stepJavaMessages();
    void stepReceiveData();
    void stepLoaderOrIdle();
    void stepGuidePoll();
    void loaderStep();
    void installLoaderWork();
    // The answers the root layer routes itself, on the next frame.
    void routeAnswer(MProtocolType type);
    void answerGuideStep();
    void answerFootballStar();
    void answerCupInfo();
    void answerFriendlyInfo();
    void answerFriendlySearch();
    void answerFriendlyLog();
    void answerGloryRoadInfo();
    void answerGloryRoadChallenge();
    void answerOnlineRewardInfo();
    void answerTaskNumber();
    void answerMailNumber();
    void openRow(int tag, const std::function<eng::Node*()>& make);
    void closeRow(int tag);
    void countIdleFrame();

    bool logoutOnNextLogin = false;
    DoType doAfterEntering = 0;
    LBase* activeLayer = nullptr;
    LBase* mainUI = nullptr;
    Match* match = nullptr;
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
