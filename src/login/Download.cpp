/*
 * Takes the app from its start to the login as a state machine stepped once per frame: storage
 * checks, client update, resource update, then the platform login. enterState records a state and
 * runs its enter method from kStates; update runs its step method, which polls the tasks or the
 * shell and enters the next state. DS_NONE has no step, so setting it halts the machine. States
 * that wait on the shell share one limit on time without progress. Server answers arrive
 * separately through NetCmdReceived and close the screen in favour of the next one.
 */
#include "login/Download.h"

#include <chrono>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/DurableWriter.h"
#include "eng/FrameStats.h"
#include "eng/FileUtils.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Scale9Sprite.h"
#include "eng/Sprite.h"
#include "framework/MLanguage.h"
#include "framework/ScreenRect.h"
#include "login/CreateRoleConfig.h"
#include "login/ScreenCreate.h"
#include "net/MyDatabase.h"
#include "platform/CallJava.h"
#include "update/DownloadTask.h"
#include "update/MVersionManager.h"
#include "widgets/Loading.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetUtil.h"

GAME_SCREEN(gotoDownload, &Download::create);

namespace {
const char* const TAG = "Download";

// The steady clock never jumps, so changing the device's time can neither cut a wait short nor
// prolong it.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The limit and the clock belong to the file, not to a screen, so a setting holds for Download
// screens created later as well.
double gShellWaitLimit = Download::kDefaultShellWaitSeconds;
std::function<double()> gClock = steadySeconds;

std::string text(const char* key) { return MLanguage::share()->getLocalLang(key); }
}  // namespace

// One row per state: its number and name, what entering it does, what each
// frame in it does, and whether it waits on the shell (and so on the time
// limit).
struct Download::StateRow {
    int state;
    const char* name;
    // May be null when entering needs no work.
    void (Download::*enter)();
    // Null makes update return at once, so nothing leaves such a state from within the frame loop.
    void (Download::*step)();
    bool shellWait;
};

namespace {
using D = Download;
}  // namespace

// Rows are found by their state number, not by position, so their order is free. A state needs a
// row here to run: without one, enterState still records it but update does nothing.
const Download::StateRow Download::kStates[] = {
    {D::DS_NONE, "DS_NONE", nullptr, nullptr, false},
    {D::DS_CHECK_MC, "DS_CHECK_MC", &D::enterCheckMc, &D::stepCheckMc, false},
    {D::DS_CHECK_MEMORY_SPACE, "DS_CHECK_MEMORY_SPACE", nullptr, &D::stepCheckSpace, false},
    {D::DS_CLEAR_OLD_RES_RESULT, "DS_CLEAR_OLD_RES_RESULT", &D::enterClearOldRes, &D::stepClearOldRes, false},
    {D::DS_WAIT_STATE_FILES, "DS_WAIT_STATE_FILES", &D::enterWaitStateFiles, &D::stepWaitStateFiles, false},
    {D::DS_CHECK_NET, "DS_CHECK_NET", nullptr, &D::stepCheckNet, false},
    {D::DS_CHECK_CLIENT_VERSION, "DS_CHECK_CLIENT_VERSION", &D::enterCheckClientVersion,
     &D::stepCheckClientVersion, false},
    {D::DS_CHECK_CLIENT_VERSION_RESULT, "DS_CHECK_CLIENT_VERSION_RESULT", nullptr, &D::stepClientVersionResult, true},
    {D::DS_DOWNLOAD_CLIENT, "DS_DOWNLOAD_CLIENT", &D::enterDownloadClient, &D::stepDownloadClient, true},
    {D::DS_CHECK_RESOURCE_LIST, "DS_CHECK_RESOURCE_LIST", &D::enterCheckResList, &D::stepCheckResList, false},
    {D::DS_CHECK_RES_UPDATE_LIST_RESULT, "DS_CHECK_RES_UPDATE_LIST_RESULT", nullptr, &D::stepResListResult, true},
    {D::DS_ALREADY_LATEST_VERSION, "DS_ALREADY_LATEST_VERSION", &D::enterLatestVersion, &D::stepLatestVersion,
     false},
    {D::DS_DOWNLOAD_RES_LIST, "DS_DOWNLOAD_RES_LIST", &D::enterDownloadRes, &D::stepDownloadRes, true},
    {D::DS_INSTALL_RES_LIST, "DS_INSTALL_RES_LIST", &D::enterInstallRes, &D::stepInstallRes, true},
    {D::DS_PLATFORM_LOGIN, "DS_PLATFORM_LOGIN", &D::enterPlatformLogin, &D::stepPlatformLogin, false},
    {D::DS_RELOGIN, "DS_RELOGIN", &D::enterRelogin, &D::stepRelogin, false},
};

const Download::StateRow* Download::row(int state) {
    for (const StateRow& r : kStates)
        if (r.state == state) return &r;
    return nullptr;
}

const char* Download::stateName(int state) {
    const StateRow* r = row(state);
    return r ? r->name : "";
}

void Download::setShellWaitLimit(double seconds) { gShellWaitLimit = seconds; }
double Download::getShellWaitLimit() { return gShellWaitLimit; }
// An empty function restores the steady clock. A wait already running keeps the start time read
// from the former clock until progress or a new state renews it.
void Download::setClock(std::function<double()> clock) { gClock = clock ? std::move(clock) : steadySeconds; }
double Download::now() const { return gClock(); }

Download* Download::create() { return finishCreate(new Download()); }

// Stops the per-frame calls before the object they are made on is gone.
Download::~Download() { unscheduleUpdate(); }

void Download::CreateLayer() {
    eng::Rect screen = ScreenRect::GetScreenRect();
    float width = screen.size.width;
    auto* base = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), width, screen.size.height);
    addChild(base);

    eng::Sprite* cover = widgetutil::pictureOrPlaceholder("natural/game_cover.pvr.ccz", false);
    cover->setAnchorPoint(eng::Vec2(0, 0));
    cover->setPosition(eng::Vec2(0, 0));
    base->addChild(cover);

    MVersionManager* vm = MVersionManager::share();
    MLabel* client = MLabel::create(text("c_dl_client_version") + vm->getLocalClientVersion(), "Arial", 16);
    client->setColor(eng::Color3B::BLACK);
    client->setAnchorPoint(eng::Vec2(0, 0));
    client->setPosition(eng::Vec2(10, 450));
    base->addChild(client, 0, kTagClientVersion);

    MLabel* res = mResLabel = MLabel::create(text("c_dl_res_version") + vm->getLocalResVersion(), "Arial", 16);
    res->setColor(eng::Color3B::BLACK);
    res->setAnchorPoint(eng::Vec2(0, 0));
    // The second line hangs below the first by that label's real height plus 5: with a height of
    // 18 it sits at y = 427.
    res->setPosition(eng::Vec2(10, 450 - client->getContentSize().height - 5));
    base->addChild(res, 0, kTagResVersion);

    // The strip's picture stretches; without it a placeholder of its size.
    eng::Node* strip = nullptr;
    if (eng::FileUtils::getInstance()->isFileExist("natural/download_touming.bin"))
        strip = eng::Scale9Sprite::create("natural/download_touming.bin");
    // Also catches a file that exists but gives no sprite, so strip is never left at null by a
    // failed stretchable picture.
    if (!strip) strip = widgetutil::pictureOrPlaceholder("natural/download_touming.bin", false);
    strip->setAnchorPoint(eng::Vec2(0, 0));
    strip->setPosition(eng::Vec2(0, 0));
    strip->setContentSize(eng::Size(width, 85));
    base->addChild(strip);

    // Centres the 687-point bar: a width of 960 leaves 136.5 on each side.
    float barX = (width - 687) / 2;
    mBar = LoadingBar::create("natural/download_loading_down.pvr.ccz", "natural/download_loading_up.pvr.ccz",
                              nullptr, nullptr, eng::Rect(barX, 25, 687, 30), false);
    base->addChild(mBar);
    mBar->setDescription(text("c_dl_res_download").c_str());
    // Sets only the bar, not mProgress: it shows full until a state first reports its own
    // progress.
    mBar->setProgress(100);

    mSpeed = MLabel::create("", "Arial", 20);
    mSpeed->setColor(eng::Color3B::BLACK);
    mSpeed->setAnchorPoint(eng::Vec2(0, 1));
    mSpeed->setPosition(eng::Vec2(barX + 20, 25));
    base->addChild(mSpeed);

    mReloginLabel = MLabel::create("", "Arial", 20);
    mReloginLabel->setColor(eng::Color3B::BLACK);
    mReloginLabel->setAnchorPoint(eng::Vec2(0.5f, 1));
    mReloginLabel->setPosition(eng::Vec2(width / 2, 80));
    base->addChild(mReloginLabel);

    // The first state is entered only after the bar and labels exist, because its enter method
    // writes to the bar, and a text set earlier would be lost.
    enterState(DS_CHECK_MC);
    scheduleUpdate();
}

// The state and the wait data are set before the enter method runs. If that method resets
// mProgress, the mark changes, and the next check in update merely starts the limit afresh.
void Download::enterState(int state) {
    const StateRow* r = row(state);
    mState = state;
    mWaitSince = now();
    mWaitMark = progressMark();
    if (r && r->enter) (this->*(r->enter))();
}

void Download::update(float) {
    // The row is fetched before the step, which may change mState; comparing the two afterwards
    // shows whether the machine moved on.
    const StateRow* r = row(mState);
    if (!r || !r->step) return;
    {
        // The scope closes before the time-limit check, so only the step itself is measured.
        eng::framestats::Scope timed("update state", r->name);
        (this->*(r->step))();
    }
    // A step that moved on has already restarted the limit through enterState or halted the
    // machine, so the old state's limit no longer applies.
    if (!r->shellWait || mState != r->state) return;
    // Any progress or call-back (the state moving on) restarts the limit.
    std::string mark = progressMark();
    double t = now();
    // The limit counts time without change, not total time. With a limit of 20 s and the last
    // change at 100 s, the first frame at or after 120 s gives up, while a slow download that
    // keeps moving may run on.
    if (mark != mWaitMark) {
        mWaitMark = mark;
        mWaitSince = t;
    } else if (t - mWaitSince >= gShellWaitLimit) {
        ENG_LOGE(TAG, "Download::update -------- no answer from the shell for %.0f s in %s", gShellWaitLimit, r->name);
        stopWithNetError();
    }
}

// Joins the values that show the shell is working. The speed text counts kilobytes, so a large
// archive still shows movement while its percentage stands still. The colons keep different pairs
// apart, as 1 and 12 from 11 and 2.
std::string Download::progressMark() const {
    DownloadTask* task = DownloadTask::share();
    return std::to_string(mProgress) + ":" + std::to_string(task->getOperateIndex()) + ":" +
           (mSpeed ? mSpeed->getString() : std::string());
}

void Download::stopWithNetError() {
    // Without a step in this state, the following frames poll nothing.
    mState = DS_NONE;
    setDescription("c_net_con_error");
    // A call-back arriving later must not act on a new attempt: the retry
    // is a fresh start of the app.
    mRestartOnTap = true;
}

void Download::setProgress(int p) {
    // Stored even without a bar, since progressMark and the clearing step read it.
    mProgress = p;
    if (mBar) mBar->setProgress(static_cast<float>(p));
}

// Takes a language key, not finished text; texts with an archive name added go to the bar
// directly.
void Download::setDescription(const std::string& key) {
    if (mBar) mBar->setDescription(text(key.c_str()).c_str());
}

void Download::renewResVersionLabel() {
    const std::string& v = MVersionManager::share()->getLocalResVersion();
    ENG_LOGD(TAG, "Download::updateResVersion rVersion : %s", v.c_str());
    if (mResLabel) mResLabel->setString(text("c_dl_res_version") + v);
}

// ---------------------------------------------------------------- the states

void Download::enterCheckMc() { setDescription("c_dl_check_config"); }

void Download::stepCheckMc() {
    if (ResTask::share()->checkMemoryCard()) {
        // The version file is created only once the storage is known to be there, and before the
        // next states compare versions.
        MVersionManager::share()->createLocalVersionXml();
        enterState(DS_CHECK_MEMORY_SPACE);
    } else {
        mState = DS_NONE;
        ResTask::share()->showMemoryCardError();
    }
}

void Download::stepCheckSpace() {
    if (!ResTask::share()->checkMemorySpace()) {
        mState = DS_NONE;
        ResTask::share()->showOutOfSpace();
    } else if (MVersionManager::share()->isLocalClientVersionEqual()) {
        enterState(DS_CHECK_NET);
    } else {
        enterState(DS_WAIT_STATE_FILES);
    }
}

// The shell empties the folder the version files live in: the state files
// still on their way into it land first, or a write landing after the
// clearing would bring an old file back. The frame never waits for the disk;
// the machine looks again each frame, and past the bound (a disk that does
// not answer) clears all the same, as the exit gives up on such a write.
void Download::enterWaitStateFiles() {
    // mFrames is shared by the waiting states, so each one that counts frames must zero it on
    // entry.
    mFrames = 0;
    mProgress = 0;
    setDescription("c_dl_clear_old_res");
}

void Download::stepWaitStateFiles() {
    const size_t open = eng::DurableWriter::instance().openWrites();
    // The counter moves only while writes are open; with none open the clearing starts on the
    // first frame. The bound is in frames, so its length in seconds depends on the frame rate.
    if (open > 0 && ++mFrames < kStateFileWaitFrames) return;
    if (open > 0) ENG_LOGW(TAG, "%zu state files still open: the old resources are cleared all the same", open);
    enterState(DS_CLEAR_OLD_RES_RESULT);
}

// The wait before it already shows the clearing at nothing done.
void Download::enterClearOldRes() { ResTask::share()->startDeleteResFiles(); }

void Download::stepClearOldRes() {
    ResTask* rt = ResTask::share();
    int total = rt->getResFileCount();
    // No files means nothing to clear: it counts as finished, and the division below never sees a
    // zero.
    if (total < 1)
        mProgress = 100;
    else
        setProgress(static_cast<int>(static_cast<double>(rt->getCurDeleteFileCount()) / total * 100));
    // The percentage is truncated, so 199 of 200 files gives 99 and waits on; only the full count
    // gets past this test.
    if (mProgress > 99) {
        // Whatever the shell deleted, the old resources are gone: their
        // recorded versions go back to the packaged ones.
        MVersionManager* vm = MVersionManager::share();
        // The clearing emptied the folder of the version files, so the file made in stepCheckMc is
        // created again before its versions are reset.
        vm->createLocalVersionXml();
        vm->resetResVersionsToPackaged();
        enterState(DS_CHECK_NET);
    }
}

void Download::stepCheckNet() {
    if (ResTask::share()->checkConnectingToInternet()) {
        enterState(DS_CHECK_CLIENT_VERSION);
    } else {
        mState = DS_NONE;
        setDescription("c_net_con_error");
    }
}

void Download::enterCheckClientVersion() { setDescription("c_dl_check_client_version"); }

// The request goes out in the step, one frame after the description was set, so the text can
// appear first. Moving on at once means it is sent a single time, and the time limit starts with
// the wait for the answer.
void Download::stepCheckClientVersion() {
    DownloadTask::share()->checkClientVersion();
    enterState(DS_CHECK_CLIENT_VERSION_RESULT);
}

void Download::stepClientVersionResult() {
    // 1 means a newer client is to be fetched and 2 means going on to the resources. Any other
    // value leaves the state as it is, to be asked again next frame until the time limit ends it.
    switch (DownloadTask::share()->compareClientVersion()) {
    case 1:
        ENG_LOGD(TAG, "Download::update -------- download client");
        DownloadTask::share()->downloadClientPack();
        enterState(DS_DOWNLOAD_CLIENT);
        break;
    case 2:
        ENG_LOGD(TAG, "Download::update -------- goto check resources");
        enterState(DS_CHECK_RESOURCE_LIST);
        break;
    default:
        break;
    }
}

void Download::enterDownloadClient() {
    mProgress = 0;
    setDescription("c_dl_download_latest_client");
}

void Download::stepDownloadClient() {
    DownloadTask* task = DownloadTask::share();
    setProgress(task->getDownloadProgress());
    if (task->isCompleteGameSoFile()) {
        // A library that fails its check is removed and forgotten; the
        // machine goes on without it.
        task->finishClientPack();
        // The new client is not started here: the resources are updated first, and
        // stepLatestVersion then restarts the app once for both.
        enterState(DS_CHECK_RESOURCE_LIST);
    }
}

void Download::enterCheckResList() { setDescription("c_dl_check_res_update"); }

void Download::stepCheckResList() {
    ENG_LOGD(TAG, "Download::update -------- DS_CHECK_RESOURCE_LIST");
    DownloadTask::share()->checkResUpdateList();
    renewResVersionLabel();
    enterState(DS_CHECK_RES_UPDATE_LIST_RESULT);
}

void Download::stepResListResult() {
    // Read like the client's answer: 1 leads to the download, 2 means nothing to fetch, and
    // anything else keeps waiting.
    switch (DownloadTask::share()->compareResUpdateList()) {
    case 1:
        ENG_LOGD(TAG, "Download::update -------- gotoDownLoadResList");
        enterState(DS_DOWNLOAD_RES_LIST);
        break;
    case 2:
        ENG_LOGD(TAG, "Download::update -------- gotoAlreadyLatestVersion");
        enterState(DS_ALREADY_LATEST_VERSION);
        break;
    default:
        break;
    }
}

void Download::enterLatestVersion() {
    mFrames = 0;
    setDescription("c_dl_latest_version");
}

void Download::stepLatestVersion() {
    // Keeps the message readable for kWaitFrames frames before going on.
    if (++mFrames < kWaitFrames) return;
    DownloadTask* task = DownloadTask::share();
    // With a client pack in place the app restarts instead of logging in. DS_NONE then keeps later
    // frames from asking for the restart again.
    if (task->isClientPackRequested()) {
        task->restartGame();
        mState = DS_NONE;
    } else {
        enterState(DS_PLATFORM_LOGIN);
    }
}

void Download::enterDownloadRes() {
    mProgress = 0;
    // Download and installation use the same archive count, so each clears it before starting its
    // own pass.
    DownloadTask::share()->clearOperateZipCount();
    DownloadTask::share()->downloadAllUpdateRes();
}

void Download::stepDownloadRes() {
    DownloadTask* task = DownloadTask::share();
    mProgress = task->getDownloadProgress();
    // The archive's name is looked up only while progress stands at 0, as at the start of an
    // archive; after that the text stays as it is.
    if (mProgress == 0 && mBar)
        mBar->setDescription((text("c_dl_res_download") + task->getCurrentOperateZipName()).c_str());
    setProgress(mProgress);
    const char* kb = task->getDownloadProgressWithString();
    // The text may be null, which a string cannot be built from. It also feeds progressMark, so
    // each new amount restarts the time limit.
    mSpeed->setString(text("c_dl_update_progress") + (kb ? kb : "") + " KB");
    if (task->isOperateAllUpdateResComplete()) {
        ENG_LOGD(TAG, "Download::update -------  download res over");
        enterState(DS_INSTALL_RES_LIST);
    }
}

void Download::enterInstallRes() {
    mProgress = 0;
    DownloadTask::share()->clearOperateZipCount();
    DownloadTask::share()->decompressAllUpdateRes();
}

void Download::stepInstallRes() {
    DownloadTask* task = DownloadTask::share();
    // The percentage comes from the shell, which unpacks the archives, while completion is still
    // asked of the DownloadTask.
    mProgress = CallJava::CallJava::getDecompressionProgress();
    if (mProgress == 0 && mBar)
        mBar->setDescription((text("c_dl_install_data") + task->getCurrentOperateZipName()).c_str());
    setProgress(mProgress);
    // Joins the path taken when there was nothing to update, so the choice between restart and
    // login is made in one place.
    if (task->isOperateAllUpdateResComplete()) enterState(DS_ALREADY_LATEST_VERSION);
}

void Download::enterPlatformLogin() {
    mFrames = 0;
    if (mBar) mBar->setVisible(false);
    MainLayer* root = MainLayer::share();
    if (root->isLogoutOnNextLogin()) {
        // The flag serves for one pass: it is lowered before the logout, so the next arrival here
        // logs in as usual.
        root->setLogoutOnNextLogin(false);
        CallJava::CallJava::gameLogout();
    } else {
        CallJava::CallJava::gameLogin();
    }
}

void Download::stepPlatformLogin() {
    if (++mFrames < kWaitFrames) return;
    enterState(DS_RELOGIN);
    mReloginLabel->setString(text("c_dl_relogin"));
    // From here on a tap opens the login again. Setting this only after the pause keeps an early
    // tap from asking for a second login while the first is coming up.
    mRelogin = true;
}

void Download::enterRelogin() {
    // Coming back to this state does not load the texts again, but it does allow a new service
    // request.
    if (!mGameInitDone) {
        mGameInitDone = true;
        gameInit();
    }
    mServiceSent = false;
}

// Sends once per pair of login texts; a failed answer empties them, and a
// tap asks the shell for fresh ones.
void Download::stepRelogin() {
    if (mServiceSent) return;
    DownloadTask* task = DownloadTask::share();
    // Empty texts mean the shell has not delivered the login yet; the state simply looks again
    // next frame.
    if (task->getQofFirst().empty() || task->getQofSecond().empty()) return;
    mServiceSent = true;
    MyDatabase::share()->RGameServicePacket(task->getQofFirst(), task->getQofSecond(), "1");
}

// ---------------------------------------------------------------- touches and answers

void Download::onTouchEnded(eng::Touch*) {
    // The restart comes first: after a network error the machine is halted, and a login would lead
    // nowhere.
    if (mRestartOnTap) {
        CallJava::CallJava::restartGame();
    } else if (mRelogin) {
        CallJava::CallJava::gameLogin();
    }
}

void Download::NetCmdReceived(MProtocolType type, void*) {
    void (Download::*handler)() = nullptr;
    switch (type) {
    case PT_GameService: handler = &Download::onServiceAnswered; break;
    case PT_GameLogin: handler = &Download::onLoginAnswered; break;
    case PT_InitMain: handler = &Download::onInitMainAnswered; break;
    default: return;
    }
    // Deferred to an action, since the handlers can remove this screen, which must not happen
    // inside the dispatch that is calling it.
    runAction(eng::CallFunc::create([this, handler] { (this->*handler)(); }));
}

void Download::NetCmdFailed(MProtocolType type) {
    // Other failures, and ones arriving after the machine has left the login state, change
    // nothing.
    if (type != PT_GameService || mState != DS_RELOGIN) return;
    // The texts must go before the flag is lowered: otherwise stepRelogin would send the same
    // refused pair again on the next frame.
    DownloadTask::share()->clearLoginTexts();
    mServiceSent = false;
}

void Download::onServiceAnswered() {
    // Halts the machine so that no further service request leaves while the screens change.
    mState = DS_NONE;
    gameInit();
    MainLayer* root = MainLayer::share();
    retain();  // closing removes this screen; finish with it alive
    root->goOutDownload();
    root->gotoSelServer();
    autorelease();
}

void Download::onLoginAnswered() {
    // A player who already has a manager needs only the main data, and this screen stays until
    // that answer comes. Otherwise the manager creation opens, with its forbidden words loaded by
    // gameInit.
    if (MNetData::share()->mGameMain.mRegister) {
        MyDatabase::share()->RInitMainPacket();
        return;
    }
    gameInit();
    MainLayer* root = MainLayer::share();
    retain();
    root->goOutDownload();
    root->gotoCreateRole();
    autorelease();
}

void Download::onInitMainAnswered() {
    gameInit();
    MainLayer* root = MainLayer::share();
    retain();
    root->goOutDownload();
    root->gotoMainUI(1);
    autorelease();
}

void Download::gotoLogin() {
    mState = DS_NONE;
    gameInit();
    MainLayer* root = MainLayer::share();
    // No extra reference is held here, unlike in the answer handlers, so nothing after this call
    // may touch a member; root is a local copy.
    root->goOutDownload();
    root->gotoLogin();
}

void Download::gotoGameEntry() {
    gameInit();
    MainLayer* root = MainLayer::share();
    root->goOutDownload();
    root->gotoGameEntry();
}

// Called from several exits and possibly more than once, so that whichever screen comes next finds
// its language texts and the forbidden words loaded.
void Download::gameInit() {
    MLanguage* lang = MLanguage::share();
    lang->ReadLangClient(true);
    lang->readErroLang();
    lang->readTipsLang();
    MaskWords::share()->load();
}
