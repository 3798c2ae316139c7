#include "app/MainLayer.h"

#include "data/MNetData.h"
#include "eng/Log.h"
#include "eng/Texture.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "platform/CallJava.h"
#include "platform/ReceiveJavaMessage.h"
#include "update/DownloadTask.h"
#include "update/MVersionManager.h"

namespace {
MainLayer* gInstance = nullptr;

template <class R>
R callOr(const std::function<R()>& fn, R fallback) {
    return fn ? fn() : fallback;
}
void callIf(const std::function<void()>& fn) {
    if (fn) fn();
}
}  // namespace

MainLayer::PumpHooks MainLayer::defaultPumpHooks() {
    PumpHooks h;
    h.netExecute = [] { NetQueue::share()->execute(); };
    h.receiveJavaMessage = [] { ReceiveJavaMessage::share()->receive(); };
    h.isSwitchAccount = [] { return DownloadTask::share()->isSwitchAccount(); };
    h.dropGameState = [] {
        // GuideKey::destroy(); GuideConfig::destroy(); once the tutorial exists.
        MNetData::destroy();
    };
    h.receiveData = [] { MyDatabase::share()->receiveData(); };
    h.openRequests = [] { return MyDatabase::share()->getOpenRequests(); };
    h.showJavaWaiting = [] { CallJava::CallJava::showWaiting(); };
    h.hideJavaWaiting = [] { CallJava::CallJava::hideWaiting(); };
    h.pauseGuide = nullptr;          // GuideKey::share()->pauseGuide()
    h.endGuide = nullptr;            // GuideKey::share()->endGuide()
    h.isPlayingResDone = [] { return DownloadTask::share()->isCompletePlayingUpdateFile(); };
    h.readPlayingResList = [] { MVersionManager::share()->readResPlayingUpdateListFile(); };
    h.downloadPlayingRes = [] { DownloadTask::share()->downloadPlayingRes(); };
    return h;
}

MainLayer::MainLayer() : mHooks(defaultPumpHooks()) {}

MainLayer::~MainLayer() = default;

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
}

void MainLayer::CreateLayer() {
    setDoAfterEntering(0);
    gotoLogo();
    scheduleUpdate();
}

// The per-frame pump, in this order every frame.
void MainLayer::update(float) {
    stepNetQueue();
    stepJavaMessages();
    switchAccount();
    stepReceiveData();
    updateWaiting();
    stepLoaderOrIdle();
    stepGuidePoll();
    checkPlayingResUpdateFile();
}

void MainLayer::stepNetQueue() { callIf(mHooks.netExecute); }

void MainLayer::stepJavaMessages() { callIf(mHooks.receiveJavaMessage); }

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

void MainLayer::loaderStep() {
    // The work of each step (tables, sheets, the city or match screen)
    // comes with the staged loader.
    ++loadStep;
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

void MainLayer::switchAccount() {
    if (!callOr<bool>(mHooks.isSwitchAccount, false)) return;
    ENG_LOGI("MainLayer", "switching account");
    goOutMainUI();
    goOutMatch();
    goOutGuide();
    callIf(mHooks.dropGameState);
    removeAllChildrenWithCleanup(true);
    activeLayer = nullptr;
    gotoDownload();
    AudioManager::share()->stopBackgroundMusic();
    loading = false;
}

void MainLayer::checkPlayingResUpdateFile() {
    if (!callOr<bool>(mHooks.isPlayingResDone, false)) return;
    callIf(mHooks.readPlayingResList);
    callIf(mHooks.downloadPlayingRes);
}

void MainLayer::NetCmdReceived(MProtocolType, void*) {
    // The answers the root layer handles itself (error dialogs, entry
    // chains) come with the navigator.
}

void MainLayer::gotoLogo() {
    // Opens the logo screen (tag kTagLogo) once that screen exists.
}

void MainLayer::gotoDownload() {
    // Opens the update and login screen (tag kTagDownload) once it exists.
}

void MainLayer::goOutGuide() { removeChildByTag(kTagGuide, true); }

void MainLayer::goOutMainUI() {
    if (!mainUI) return;
    removeChild(mainUI, true);
    mainUI = nullptr;
}

void MainLayer::goOutMatch() {
    if (!match) return;
    removeChild(match, true);
    match = nullptr;
}
