// The staged loader: its work table, the binding slots, the per-frame step,
// and the work the root layer binds itself (what the layers below it own).
#include "app/LoaderWork.h"

#include <bitset>

#include "app/MainLayer.h"
#include "commerce/CShopItemData.h"
#include "data/AwardConfig.h"
#include "data/CCelebrityBoxConfig.h"
#include "data/CLevel.h"
#include "data/ChatRoomConfig.h"
#include "data/FormationData.h"
#include "data/HexagonConfig.h"
#include "data/ItemData.h"
#include "data/SkillResearchConfig.h"
#include "data/WorldTourData.h"
#include "eng/FrameStats.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "framework/AudioManager.h"
#include "framework/LoadManager.h"
#include "match/Ball.h"
#include "match/FGLoadManager.h"
#include "match/GameVideo.h"
#include "match/Ground.h"
#include "match/MatchData.h"
#include "match/Match.h"
#include "match/Player.h"
#include "match/ReportConfig.h"
#include "match/SkillConfig.h"
#include "net/MyDatabase.h"
#include "update/DownloadTask.h"
#include "widgets/Loading.h"

namespace {
constexpr const char* kTag = "MainLayer";

// Expands the same .def file that LoaderWork.h turns into the LoadWork enum, so a row, its id and
// its logged name come from one line. An id can appear in only one row, since a repeated
// enumerator would not compile. Works due in the same step run in the order of these rows.
const loader::StepInfo kSteps[] = {
#define LOAD_STEP(mode, step, id, when) {mode, step, LoadWork::id, #id, loader::when},
#include "app/LoaderTable.def"
#undef LOAD_STEP
};
constexpr int kStepCount = static_cast<int>(sizeof kSteps / sizeof kSteps[0]);
// kCount comes after the ids, which number from 0, so it equals their count and is not itself a
// valid id for slot().
constexpr size_t kWorkCount = static_cast<size_t>(LoadWork::kCount);

std::bitset<kWorkCount>& unboundLogged() {
    static std::bitset<kWorkCount> logged;
    return logged;
}
}  // namespace

namespace loader {

const StepInfo* steps(int* count) {
    if (count) *count = kStepCount;
    return kSteps;
}

// The array lives inside the function because GAME_LOADER_WORK binds during static initialisation
// in other source files, when a namespace-level array here might not be constructed yet. The first
// call builds it, whoever makes it.
Work& slot(LoadWork id) {
    static Work works[kWorkCount];
    return works[static_cast<size_t>(id)];
}

void run(const StepInfo& line) {
    Work& w = slot(line.work);
    if (w) {
        w();
        return;
    }
    const size_t i = static_cast<size_t>(line.work);
    // An EACH row comes due on every later frame, so without this bit a single unbound work would
    // fill the log.
    if (unboundLogged().test(i)) return;
    unboundLogged().set(i);
    ENG_LOGW(kTag, "loader work not built: %s (mode %d, step %d)", line.name, line.mode, line.step);
}

}  // namespace loader

// One step per frame while a load runs: the bar shows the step before this
// frame's increment, then the new step's work runs.
void MainLayer::loaderStep() {
    // A load starts at loadStep 0, so its first frame shows 0 and runs step 1; the frame that runs
    // step 100 shows 99. A ONCE row at step 0 would therefore not run.
    Loading::share()->setProgress(static_cast<float>(loadStep));
    ++loadStep;
    // Copies of the values this frame started with; the check at the end of the loop compares them
    // with the members to notice a load started by a work.
    const int mode = loadMode, step = loadStep;
    for (const loader::StepInfo& line : kSteps) {
        if (line.mode != mode) continue;
        // A ONCE row at step 10 runs on frame 10 alone; an EACH row at step 10 runs on 10, 11, 12
        // and so on until the load ends.
        const bool due = line.when == loader::EACH ? step >= line.step : step == line.step;
        if (!due) continue;
        {
            eng::framestats::Scope timed("loader step", line.name, line.step);
            loader::run(line);
        }
        // A work may start another load; the rest of this step is then void.
        // (Hiding the loading screen at step 100 ends the load, not the step.)
        if (loadMode != mode || loadStep != step) return;
    }
}

namespace {
template <class T>
void bindTable(LoadWork id) {
    // share() is called when the step runs, not while binding, so installing the work in the
    // MainLayer constructor loads no table.
    loader::bind(id, [] { T::share()->load(); });
}
void missingFileReport(bool on) { eng::FileUtils::getInstance()->setPopupNotify(on); }
void dropUnusedTextures() { eng::TextureCache::getInstance()->removeUnusedTextures(); }
}  // namespace

// What the layers below the root layer own; the feature subsystems bind
// their own work from their folders.
void MainLayer::installLoaderWork() {
    using loader::bind;
    // City, step 1: free what the match used.
    bind(LoadWork::CityMissingFileReportOff, [] { missingFileReport(false); });
    // The order of these bind calls has no effect on the order of the work, which the table
    // decides. Binding an id again replaces its earlier work.
    bind(LoadWork::CityStopMusic, [] { AudioManager::share()->stopBackgroundMusic(); });
    bind(LoadWork::PlayerManagerClear, [] { PlayerManager::share()->clearPlayerVec(); });
    bind(LoadWork::BallManagerClear, [] { BallManager::share()->clearBallVec(); });
    bind(LoadWork::MatchAnimationsUnload, [] {
        FGLoadManager* fg = FGLoadManager::share();
        fg->loadOffAnimation();
        fg->loadOffFrameData();
        fg->loadOffSkillAnimation();
    });
    bind(LoadWork::CityDropUnusedTextures, dropUnusedTextures);
    bind(LoadWork::MusicGateOpen, [] { AudioManager::share()->openMusicGate(); });
    bind(LoadWork::GameVideoClear, [] { GameVideo::share()->clear(); });
    // The shared tables.
    bindTable<HexagonConfig>(LoadWork::HexagonConfig);
    bindTable<AwardConfig>(LoadWork::AwardConfig);
    bindTable<ChatRoomConfig>(LoadWork::ChatRoomConfig);
    bindTable<WorldTourData>(LoadWork::WorldTourData);
    bindTable<CLevel>(LoadWork::CLevel);
    bindTable<CShopItemData>(LoadWork::CShopItemData);
    bindTable<FormationData>(LoadWork::FormationData);
    bindTable<ItemData>(LoadWork::ItemData);
    bindTable<CNationConfig>(LoadWork::CNationConfig);
    bindTable<CCelebrityBoxConfig>(LoadWork::CCelebrityBoxConfig);
    bindTable<SkillResearchConfig>(LoadWork::SkillResearchConfig);
    bindTable<PlayerBookClubConfig>(LoadWork::PlayerBookClubConfig);
    bind(LoadWork::PlayerManagerLoad, [] { PlayerManager::share()->load(); });
    bind(LoadWork::BallManagerLoad, [] { BallManager::share()->load(); });
    bind(LoadWork::SkillConfig, [] { SkillConfig::share()->load(); });
    bind(LoadWork::LoadPublicSheets, [] { LoadManager::share()->loadPublic(); });
    bind(LoadWork::LoadMainUISheets, [] { LoadManager::share()->loadMainUI(); });
    bind(LoadWork::CreateMainUI, [] {
        MainLayer* ml = MainLayer::share();
        // The city supplies the function that makes its screen. While that slot is empty the step
        // only warns, and an existing main UI stays as it is.
        const screens::CityCreate& create = screens::cityScreenSlot();
        if (!create) {
            ENG_LOGW(kTag, "screen not built: MainUI");
            return;
        }
        // The previous screen has to leave first: once mainUI is overwritten, nothing here could
        // remove the old child.
        ml->goOutMainUI();
        eng::Node* ui = create();
        // The cast gives null for a node that is not an LBase; mainUI is then null and no child is
        // added.
        ml->mainUI = dynamic_cast<LBase*>(ui);
        if (ml->mainUI) ml->addChild(ml->mainUI);
    });
    bind(LoadWork::StartGuideIntoMainUI, [] {
        if (featureHooks().startGuideIntoMainUI) featureHooks().startGuideIntoMainUI();
    });
    bind(LoadWork::PlayMainUIMusic, [] { AudioManager::share()->playMainUIBackgroundMusic(); });
    // City, step 100.
    bind(LoadWork::CityHideLoading, [] { MainLayer::share()->hideLoading(); });
    bind(LoadWork::RequestOnlineRewardInfo, [] { MyDatabase::share()->RGetOnlineRewardInfo(); });
    bind(LoadWork::HeartbeatOn, [] { MyDatabase::share()->setHeartbeatOn(true); });
    bind(LoadWork::CityGuiding, [] { MainLayer::share()->guiding(); });
    bind(LoadWork::CityMissingFileReportOn, [] { missingFileReport(true); });
    bind(LoadWork::CheckNetworkTypeForDownload, [] { DownloadTask::share()->checkNetworkTypeForDownload(); });
    bind(LoadWork::FinishLoadingEvent, [] { sendMilestoneEvent("finishLoading"); });
    // Match.
    bind(LoadWork::MatchMissingFileReportOff, [] { missingFileReport(false); });
    bind(LoadWork::MatchDropUnusedTextures, dropUnusedTextures);
    bind(LoadWork::LoadSkillAnimation, [] { FGLoadManager::share()->loadSkillAnimation(); });
    bind(LoadWork::ReportConfig, [] { ReportConfig::share()->load(); });
    bind(LoadWork::LoadPublicDialogSheets, [] { LoadManager::share()->loadPublicDialog(); });
    bind(LoadWork::PlayerFrameData, [] { PlayerManager::share()->loadData_PlayerFrame(); });
    bind(LoadWork::PlayerTextures, [] { PlayerManager::share()->loadPlayerTexture(); });
    bind(LoadWork::BallTexture, [] { BallManager::share()->loadBallTexture(); });
    bind(LoadWork::MatchAnimationsLoad, [] { FGLoadManager::share()->loadAnimation(); });
    bind(LoadWork::MatchFrameDataLoad, [] { FGLoadManager::share()->loadFrameData(); });
    bind(LoadWork::CreateMatch, [] {
        MainLayer* ml = MainLayer::share();
        // Same order as for the main UI: the old match is removed while the pointer still reaches
        // it. If create() fails, match stays null.
        ml->goOutMatch();
        ml->match = Match::create();
        if (ml->match) ml->addChild(ml->match);
    });
    bind(LoadWork::PlayGroundMusic, [] { AudioManager::share()->playGroundBackgroundMusic(); });
    bind(LoadWork::MatchHideLoading, [] { MainLayer::share()->hideLoading(); });
    bind(LoadWork::MatchGuiding, [] { MainLayer::share()->guiding(); });
    bind(LoadWork::MatchMissingFileReportOn, [] { missingFileReport(true); });
}

// ---------------------------------------------------------------- starting a load

void MainLayer::gotoMainUI(int mode) {
    FGLoadManager::share()->loadOffAnimation();
    // Cleared before the first step runs, so frames that the load itself caches are not swept
    // away.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    loadMode = mode;
    // Back to 0 even when the mode stays the same: a work that starts a new load from step 40
    // leaves loadStep at 0, and loaderStep sees the difference and drops the rest of the old step.
    loadStep = 0;
    showLoading();
}

void MainLayer::gotoMatch(int mode) {
    // The kit packs parse while the load runs its first steps.
    PlayerManager::share()->preparePlayerFrames();
    // The city's public, main UI and guide sheets are released before the match load begins; the
    // load back to the city has its own steps to bring in the public and main UI sheets.
    LoadManager* lm = LoadManager::share();
    lm->loadOffPublic();
    lm->loadOffMainUI();
    lm->loadOffGuide();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    loadMode = mode;
    loadStep = 0;
    showLoading();
}

void MainLayer::showLoading() {
    // This flag makes the per-frame pump call loaderStep instead of counting idle frames.
    loading = true;
    eng::Node* open = getChildByTag(kTagLoading);
    // Loading is one shared node, so it is added only when it is not already a child under its
    // tag. An account switch removes all children, and the next load then adds it again.
    if (!open || !dynamic_cast<Loading*>(open)) addChild(Loading::share(), screens::Row<kTagLoading>::kZ, kTagLoading);
    Loading::share()->show();
}

// loadMode and loadStep stay untouched, so the remaining rows of the current step still run; the
// next frame counts as idle. The node is not removed from the layer here.
void MainLayer::hideLoading() {
    loading = false;
    Loading::share()->hide();
}

void MainLayer::goOutMainUI() {
    if (!mainUI) return;
    // Removal with cleanup may free the node, so the pointer is cleared straight after and a
    // second call does nothing.
    removeChild(mainUI, true);
    mainUI = nullptr;
}

void MainLayer::goOutMatch() {
    if (!match) return;
    removeChild(match, true);
    match = nullptr;
}

void MainLayer::resetMatch() {
    // The frame counter and the score are shared state and are reset even with no match open; only
    // the UI reset needs one.
    Ground::mGameFrame = 0;
    MatchData::share()->clearScore();
    if (match) match->resetMatchUI();
}

MainUI* MainLayer::getMainUI() const {
    screens::Caster c = screens::cityCasterSlot();
    // The conversion goes through a caster registered in a slot, and the result is null when there
    // is no main UI or no caster, so callers must check it.
    return mainUI && c ? static_cast<MainUI*>(c(mainUI)) : nullptr;
}
