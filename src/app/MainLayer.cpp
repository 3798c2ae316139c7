#include "app/MainLayer.h"

#include "commerce/CShopItemData.h"
#include "commerce/ShopCenterCalls.h"
#include "data/GameStateHooks.h"
#include "data/MNetData.h"
#include "data/MatchRoadState.h"
#include "data/Upserts.h"
#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"
#include "eng/FrameStats.h"
#include "eng/Log.h"
#include "eng/Texture.h"
#include "eng/Touch.h"
#include "framework/AudioManager.h"
#include "match/Match.h"
#include "match/Player.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "platform/CallJava.h"
#include "platform/ReceiveJavaMessage.h"
#include "update/DownloadTask.h"
#include "update/MVersionManager.h"
#include "widgets/DialogOps.h"
#include "widgets/Dialog.h"
#include "widgets/DialogHooks.h"

int MainLayer::m_nFuncPromptCount = 0;

namespace {
MainLayer* gInstance = nullptr;

template <class R>
R callOr(const std::function<R()>& fn, R fallback) {
    return fn ? fn() : fallback;
}
void callIf(const std::function<void()>& fn) {
    if (fn) fn();
}

// The prompt type of a manager level-up.
constexpr int kLevelUpPrompt = 5;

// What the game state asks of the screens: the city's part comes through the
// feature hooks the city fills, the level-up prompt is queued here, the pay
// parameters go to the shell; the open shop center's money labels through
// the shop's feature hook.
class RootStateHooks : public GameStateHooks {
public:
    void refreshShopMoney() override {
        if (MainLayer::featureHooks().refreshShopMoney) MainLayer::featureHooks().refreshShopMoney();
    }
    void refreshDisplay(Display d) override {
        if (MainLayer::featureHooks().refreshDisplay) MainLayer::featureHooks().refreshDisplay(d);
    }
    void managerLevelRose(int level) override {
        MainLayer::share()->pushFuncPromptDialogType(kLevelUpPrompt, level);
        if (MainLayer::featureHooks().managerLevelRose) MainLayer::featureHooks().managerLevelRose(level);
    }
    void refreshMailFlag() override {
        if (MainLayer::featureHooks().refreshMailFlag) MainLayer::featureHooks().refreshMailFlag();
    }
    void setSdkPayParms(const std::vector<std::string>& p) override {
        auto at = [&p](size_t i) { return i < p.size() ? p[i].c_str() : ""; };
        CallJava::CallJava::setSdkPayParms(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9));
    }
};
}  // namespace

MainLayer::PumpHooks MainLayer::defaultPumpHooks() {
    PumpHooks h;
    h.netExecute = [] { NetQueue::share()->execute(); };
    h.receiveJavaMessage = [] { ReceiveJavaMessage::share()->receive(); };
    h.isSwitchAccount = [] { return DownloadTask::share()->isSwitchAccount(); };
    h.dropGameState = [] {
        // The tutorial first: its controller and script read the game state.
        callIf(featureHooks().dropGuide);
        callIf(featureHooks().dropChat);  // no chat of the old account's session
        MNetData::destroy();
    };
    h.receiveData = [] { MyDatabase::share()->receiveData(); };
    h.openRequests = [] { return MyDatabase::share()->getOpenRequests(); };
    h.showJavaWaiting = [] { CallJava::CallJava::showWaiting(); };
    h.hideJavaWaiting = [] { CallJava::CallJava::hideWaiting(); };
    h.pauseGuide = [] { callIf(featureHooks().pauseGuide); };
    h.endGuide = [] { callIf(featureHooks().endGuide); };
    h.isPlayingResDone = [] { return DownloadTask::share()->isCompletePlayingUpdateFile(); };
    h.readPlayingResList = [] { MVersionManager::share()->readResPlayingUpdateListFile(); };
    h.downloadPlayingRes = [] { DownloadTask::share()->downloadPlayingRes(); };
    return h;
}

MainLayer::MainLayer() : mHooks(defaultPumpHooks()), mStateHooks(new RootStateHooks()) {
    setNetHooks(this);
    setGameStateHooks(mStateHooks);
    // Upserts and the heartbeat's state reach the game state from the first
    // answer on, also before anything else has used the store.
    installGameStateSink();
    DialogOps::setRoot(this);
    installDialogShopHooks();
    installLoaderWork();
    // The match's skip button and its end reach the results through here.
    Match::setSkipHook([] { sendMilestoneEvent("skipMatch_1"); });
    Match::setResultsOpener([] { MainLayer::share()->gotoMatchResults(); });
}

// What the shared dialogs need from above: the props-not-enough buy path,
// the server day of the not-today box and the screens their buttons open.
void MainLayer::installDialogShopHooks() {
    DialogHooks& h = DialogHooks::get();
    h.isShopItem = [](int itemId) { return CShopItemData::share()->isShopItem(itemId); };
    h.shopGoodsLoaded = [](int itemId) { return shopcenter::goodsHold(0, itemId); };
    h.setItemToBuy = [](int itemId) { shopcenter::setItemToBuy(itemId); };
    // The answer is filed under the current shop type, so the sender names it.
    h.requestShopGoods = [](int type) {
        MNetData::share()->purchase.shopType = type;
        MyDatabase::share()->RShopCenterGetGoodsListPacket(type);
    };
    // The not-today box counts server days: without these the dialog would
    // take the server time as unknown and store day 0 under the key.
    h.serverNow = []() -> long long {
        const MNetData* d = MNetData::share();
        return d->city.serverTime > 0 ? d->currentServerTime() : 0;
    };
    h.saveViewFrameDday = [](const std::string& key, const std::string& day) {
        MyDatabase::share()->saveViewFrameDday(key, day);
    };
    h.getViewFrameDday = [](const std::string& key) { return MyDatabase::share()->getViewFrameDday(key); };
    // The dialogs' shop and recharge buttons open their rows of the table.
    h.gotoShopBuyPanel = [](int itemId, int kind) { MainLayer::share()->gotoShopBuyPanel(itemId, kind); };
    h.gotoRecharge = [] { MainLayer::share()->gotoRecharge(); };
    h.gotoPublicItemDes = [](int itemId, bool temporary) { MainLayer::share()->gotoPublicItemDes(itemId, temporary); };
}

MainLayer::~MainLayer() {
    // Only what is still ours: a test may have installed its own meanwhile.
    if (&netHooks() == this) setNetHooks(nullptr);
    if (&gameStateHooks() == mStateHooks) setGameStateHooks(nullptr);
    if (DialogOps::root() == this) DialogOps::setRoot(nullptr);
    delete mStateHooks;
}

MainLayer* MainLayer::share() {
    if (!gInstance) {
        gInstance = new MainLayer();
        if (!gInstance->init()) ENG_LOGE("MainLayer", "MainLayer init failed");
    }
    return gInstance;
}

void MainLayer::purge() {
    if (!gInstance) return;
    MainLayer* layer = gInstance;
    gInstance = nullptr;
    layer->removeFromParentAndCleanup(true);
    layer->cleanup();
    layer->release();
    // A kit parse a match load started and nothing took (the load left
    // before its kit step) is joined with the root layer, not left running
    // past the game's end; the player store keeps what it loaded.
    PlayerManager::endKitParse();
}

void MainLayer::CreateLayer() {
    setDoAfterEntering(0);
    gotoLogo();
    scheduleUpdate();
}

// The per-frame pump, in this order every frame.
// With frame statistics on, each step is timed under its name.
void MainLayer::update(float) {
    using Step = void (MainLayer::*)();
    static constexpr std::pair<const char*, Step> kPump[] = {
        {"request queue", &MainLayer::stepNetQueue},
        {"shell messages", &MainLayer::stepJavaMessages},
        {"account switch", &MainLayer::switchAccount},
        {"answers", &MainLayer::stepReceiveData},
        {"waiting indicator", &MainLayer::updateWaiting},
        {"loader or idle", &MainLayer::stepLoaderOrIdle},
        {"tutorial poll", &MainLayer::stepGuidePoll},
        {"download check", &MainLayer::checkPlayingResUpdateFile},
    };
    for (const auto& [name, step] : kPump) {
        eng::framestats::Scope timed("pump", name);
        (this->*step)();
    }
}

void MainLayer::stepNetQueue() { callIf(mHooks.netExecute); }

void MainLayer::stepJavaMessages() {
    // The shell writes files (downloads, unpacked resources) before it says so.
    eng::FileUtils::forgetLookups();
    callIf(mHooks.receiveJavaMessage);
}

void MainLayer::stepReceiveData() { callIf(mHooks.receiveData); }

void MainLayer::stepLoaderOrIdle() {
    if (loading)
        loaderStep();
    else
        countIdleFrame();
}

void MainLayer::stepGuidePoll() {
    if (!getChildByTag(kTagGuide)) return;
    callIf(mHooks.pauseGuide);
    callIf(mHooks.endGuide);
}

void MainLayer::countIdleFrame() {
    if (++idleFrames > kIdlePurgeAfter) {
        eng::TextureCache::getInstance()->removeUnusedTextures();
        idleFrames = 0;
    }
}

void MainLayer::showWaiting() {
    if (waitingShown) return;
    waitingShown = true;
    callIf(mHooks.showJavaWaiting);
}

void MainLayer::hideWaiting() {
    if (!waitingShown) return;
    waitingShown = false;
    callIf(mHooks.hideJavaWaiting);
}

void MainLayer::updateWaiting() {
    if (callOr<int>(mHooks.openRequests, 0) > 0)
        showWaiting();
    else
        hideWaiting();
}

// Back to the update and login screen with nothing of the old account left:
// no screen, no game state, no request or answer owed, no pending callback.
void MainLayer::switchAccount() {
    if (!callOr<bool>(mHooks.isSwitchAccount, false)) return;
    ENG_LOGI("MainLayer", "switching account");
    // The old account's stored settings are on disk before the next one starts.
    eng::DurableWriter::instance().drain(eng::DurableWriter::kShutdownLimit);
    goOutMainUI();
    goOutMatch();
    goOutGuide();
    callIf(mHooks.dropGameState);
    // Callbacks scheduled for the next frame (answer routing, dialogs)
    // belong to the old account.
    stopAllActions();
    removeAllChildrenWithCleanup(true);
    activeLayer = nullptr;
    DialogOps::clearMasks();
    MyDatabase* db = MyDatabase::share();
    db->abandonRequests();
    db->setHeartbeatOn(false);
    db->setSid("");
    db->setServerAreaId("");
    setTouchDispatch(true);
    hideWaiting();
    firstEntry = true;
    setDoAfterEntering(0);
    matchroad::comeFrom() = 0;  // no continue of the old account's match
    promptQueue.clear();
    m_nFuncPromptCount = 0;
    gotoDownload();
    AudioManager::share()->stopBackgroundMusic();
    loading = false;
}

void MainLayer::checkPlayingResUpdateFile() {
    if (!callOr<bool>(mHooks.isPlayingResDone, false)) return;
    callIf(mHooks.readPlayingResList);
    callIf(mHooks.downloadPlayingRes);
}

void MainLayer::NetCmdReceived(MProtocolType type, void* data) {
    switch (type) {
    case PT_ErrPropsNotEnough:
    case PT_ErrRequestFailed:
    case PT_ErrEuroNotEnough:
    case PT_ErrServerClose: {
        // The text is valid during this call only: the dialog takes a copy
        // now and opens on the next frame, after the dispatch. A server-close
        // dialog is plain (the hint type travels with each dialog).
        int hint = netErrorHintType(type);
        showDialogWithStringFromAction(static_cast<const char*>(data), hint < 0 ? 0 : hint);
        break;
    }
    default:
        routeAnswer(type);
        break;
    }
}

// ---------------------------------------------------------------- network hooks

void MainLayer::setTouchDispatch(bool on) { eng::TouchDispatcher::getInstance()->setDispatchEvents(on); }

void MainLayer::showDialogFromAction(const std::string& text) { showDialogWithStringFromAction(text.c_str()); }

void MainLayer::showDialog(const std::string& text) { showDialogWithString(text.c_str()); }

void MainLayer::showAnswerError(int, const std::string&) {}

// ---------------------------------------------------------------- dialogs

void MainLayer::showDialogWithString(const char* text) { DialogOps::showDialogWithString(this, text); }

void MainLayer::showDialogWithStringFromAction(const char* text, int hintType) {
    DialogOps::showDialogWithStringFromAction(this, text, hintType);
}

void MainLayer::hideDialog() { DialogOps::hideDialog(this); }

void MainLayer::showDialogWithStringAndTwoBtn(const char* text, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                              eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector,
                                              const std::string& key) {
    DialogOps::showDialogWithStringAndTwoBtn(this, text, okTarget, okSelector, cancelTarget, cancelSelector, key);
}

void MainLayer::hideDialogWithStringAndTwoBtn() { DialogOps::hideDialogWithStringAndTwoBtn(this); }

void MainLayer::showDialogWithSpriteAndBtns(int kind, const std::string& btn1Normal, const std::string& btn1Pressed,
                                            eng::Ref* target1, eng::SEL_CallFunc selector1,
                                            const std::string& btn2Normal, const std::string& btn2Pressed,
                                            eng::Ref* target2, eng::SEL_CallFunc selector2, const std::string& image) {
    DialogOps::showDialogWithSpriteAndBtns(this, kind, btn1Normal, btn1Pressed, target1, selector1, btn2Normal,
                                           btn2Pressed, target2, selector2, image);
}

void MainLayer::hideDialogWithSpriteAndBtns() { DialogOps::hideDialogWithSpriteAndBtns(this); }

void MainLayer::showItemPromptBox(const std::string& text, const std::string& items) {
    DialogOps::showItemPromptBox(this, text, items);
}

void MainLayer::hideItemPromptBox() { DialogOps::hideItemPromptBox(this); }

void MainLayer::buttonCostDialogWithStringAndTwoBtn(const std::string& cost, eng::Ref* target,
                                                    eng::SEL_CallFunc selector) {
    DialogOps::buttonCostDialogWithStringAndTwoBtn(this, cost, target, selector);
}

void MainLayer::showMask() { DialogOps::showMask(this); }

void MainLayer::hideMask() { DialogOps::hideMask(); }

void MainLayer::showMoveWords(float duration, const std::string& text, const eng::Color3B& color, int fontSize,
                              const eng::Vec2& pos, const eng::Vec2& delta) {
    DialogOps::showMoveWords(this, duration, text, color, fontSize, pos, delta);
}

eng::Animate* MainLayer::createAnimateForFrameAni(int count, float delay, const std::string& prefix) {
    return DialogOps::createAnimateForFrameAni(count, delay, prefix);
}

eng::Color3B MainLayer::getStarLevelColor(int level) { return DialogOps::getStarLevelColor(level); }

void MainLayer::keyBackClicked() { CallJava::CallJava::exitGame(); }

void MainLayer::ReplaceActiveLayer(LBase* layer) {
    if (activeLayer) removeChild(activeLayer, true);
    activeLayer = layer;
    if (layer) addChild(layer);
}

void MainLayer::showDialog() { DialogOps::showDialog(this, std::string()); }
