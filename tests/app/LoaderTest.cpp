// The staged loader frame by frame: every line of the work table runs on its
// step's frame, the bar shows the step before it, the city and match screens
// appear on their steps, and step 100 ends the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/LoaderWork.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "data/AwardConfig.h"
#include "data/CCelebrityBoxConfig.h"
#include "data/CLevel.h"
#include "data/ChatRoomConfig.h"
#include "data/FormationData.h"
#include "data/HexagonConfig.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/SkillResearchConfig.h"
#include "data/WorldTourData.h"
#include "commerce/CShopItemData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "match/Match.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "support/RecordingScreens.h"
#include "support/RootWorld.h"
#include "widgets/DialogOps.h"
#include "widgets/Loading.h"

namespace {

namespace fs = std::filesystem;

// Filled by the wrapper SetUp binds around a work, before that work runs, so mode and step are
// those the loader had on entry.
struct Ran {
    std::string work;
    int mode;
    int step;  // the loader's step when the work ran
};

// Runs the real loader with its work slots wrapped. The slots live outside the fixture, so
// whatever SetUp binds must be put back by TearDown, or a later test would call wrappers pointing
// at a dead fixture.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed ahead of resetWorld so that warnings from the reset are caught too. The sink
        // holds this, and so has to be replaced before the fixture goes. Levels below Warn are
        // dropped; the two lists grow together, one entry per warning in each.
        eng::setLogSink([this](eng::LogLevel level, const std::string& tag, const std::string& text) {
            if (level < eng::LogLevel::Warn) return;
            warnings.push_back(text);
            tagged.push_back(tag + ": " + text);
        });
        resetWorld();
        eng::UserDefault::resetForTests();
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
        MyDatabase::share()->setSid("s1");
        // The MainUI used here logs its creation in recording::events(), which the second-entry
        // test reads to tell a new city screen from a kept one.
        screens::fillCityAs<MainUI>(&MainUI::create<>);
        // Every line records itself, then does its real work.
        int n = 0;
        const loader::StepInfo* lines = loader::steps(&n);
        for (int i = 0; i < n; ++i) {
            const loader::StepInfo line = lines[i];
            // A work may stand on more than one line of the table. Wrapping it a second time would
            // save the first wrapper as if it were the original, and TearDown would then bind that
            // wrapper back.
            if (saved.count(line.work)) continue;
            saved[line.work] = loader::slot(line.work);
            // The wrapper keeps its own copy of the original work, so calling it does not go
            // through the slot, which by then holds the wrapper itself.
            loader::Work real = saved[line.work];
            loader::bind(line.work, [this, line, real] {
                ran.push_back({line.name, ml->getLoadMode(), ml->getLoadStep()});
                // An unbound slot yields an empty function, and calling an empty std::function
                // throws; the run is recorded all the same.
                if (real) real();
            });
        }
    }
    void TearDown() override {
        // Works that had no binding are saved as empty functions and become unbound again here.
        for (auto& s : saved) loader::bind(s.first, s.second);
        NetQueue::share()->clear();
        while (MyDatabase::share()->getOpenRequests() > 0) MyDatabase::share()->NetRequestEnd();
        // The city load leaves the heartbeat on, as the first test checks, so it is turned off for
        // the next test.
        MyDatabase::share()->setHeartbeatOn(false);
        MyDatabase::share()->setSid("");
        // The log sink is still in place during this reset, so its warnings land in the fixture's
        // lists while those still exist.
        resetWorld();
        eng::setLogSink(nullptr);
    }
    // Runs on both sides of a test: before, so that nothing is inherited from an earlier one, and
    // after, so that a resource root set by the test does not stay behind.
    static void resetWorld() {
        rootworld::reset();
        ResManager::resetRoots();
        eng::FileUtils::resetForTests();
    }
    // One frame; the bar as the frame left it.
    float frame() {
        // The progress is read after the step, so the value belongs to the frame that just ran.
        eng::Director::getInstance()->step(1);
        return Loading::share()->getProgress();
    }
    // The lines of one mode, as the table lists them.
    static std::vector<loader::StepInfo> linesOf(int mode) {
        // Keeps the table's order, which the tests compare against the order of the recorded runs.
        int n = 0;
        const loader::StepInfo* lines = loader::steps(&n);
        std::vector<loader::StepInfo> out;
        for (int i = 0; i < n; ++i)
            if (lines[i].mode == mode) out.push_back(lines[i]);
        return out;
    }
    // Counts by turning the queue once around, since only its front can be read. Each pass moves
    // the front packet to the back, so the size stays the same and the order is restored at the
    // end: A B C becomes B C A, then C A B, then A B C. This relies on addCommand appending, and
    // on removal not destroying the packet.
    static int queued(MProtocolType type) {
        int n = 0;
        NetQueue* q = NetQueue::share();
        for (size_t i = 0; i < q->size(); ++i) {
            NetPacketReqBase* f = q->getCommandBegin();
            n += f->getCmd() == type;
            q->removeCommandBegin();
            q->addCommand(f);
        }
        return n;
    }

    MainLayer* ml = nullptr;
    // The bindings as they were before SetUp wrapped them; its keys also tell which works are
    // already wrapped.
    std::map<LoadWork, loader::Work> saved;
    std::vector<Ran> ran;
    std::vector<std::string> warnings;
    std::vector<std::string> tagged;  // the warnings with their tags
};

}  // namespace

// Steps the city load, mode 1, through its 100 frames. Frame f runs step f while the bar still
// shows f - 1, so frame 1 shows 0 and frame 100 shows 99. The city screen must be missing through
// frame 89 and present from frame 90.
TEST_F(LoaderTest, CityLoadRunsEveryLineOnItsStepAndEndsAtStepHundred) {
    ml->gotoMainUI(1);
    ASSERT_TRUE(ml->isLoading());
    ASSERT_NE(ml->getChildByTag(MainLayer::kTagLoading), nullptr);
    EXPECT_EQ(ml->getChildByTag(MainLayer::kTagLoading)->getZOrder(), 10003);
    for (int f = 1; f <= 100; ++f) {
        const size_t before = ran.size();
        const float shown = frame();
        EXPECT_EQ(shown, static_cast<float>(f - 1)) << "frame " << f;
        EXPECT_EQ(ml->getLoadStep(), f);
        EXPECT_EQ(ml->getMainUI() != nullptr, f >= 90) << "frame " << f;
        EXPECT_EQ(ml->isLoading(), f < 100);
        // Looks only at the runs this frame added, from the old size onwards, and ties each to the
        // current step.
        for (size_t i = before; i < ran.size(); ++i) EXPECT_EQ(ran[i].step, f) << ran[i].work;
    }
    // Each line of mode 1 once, in table order, none of mode 10.
    std::vector<std::string> want, got;
    // Comparing whole lists of name@step catches a missing line, a doubled one, a wrong order and
    // a stray line of mode 10 in one check.
    for (const loader::StepInfo& l : linesOf(1)) want.push_back(l.name + std::string("@") + std::to_string(l.step));
    for (const Ran& r : ran) got.push_back(r.work + "@" + std::to_string(r.step));
    EXPECT_EQ(got, want);
    EXPECT_FALSE(Loading::share()->isVisible());
    EXPECT_NE(ml->getChildByTag(MainLayer::kTagLoading), nullptr);  // hidden, never removed
    EXPECT_EQ(queued(PT_GetOnlineRewardInfo), 1);
    EXPECT_TRUE(MyDatabase::share()->isHeartbeatOn());
    EXPECT_TRUE(eng::FileUtils::getInstance()->isPopupNotify());

    // After step 100 the loader rests; the idle count takes over.
    ran.clear();
    // Taken after the load has ended, so the two frames below must add exactly two to it.
    const int idle = ml->getIdleFrames();
    frame();
    frame();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(ml->getLoadStep(), 100);
    EXPECT_EQ(ml->getIdleFrames(), idle + 2);
    // Still one: resting on step 100 does not run that step's work again.
    EXPECT_EQ(queued(PT_GetOnlineRewardInfo), 1);
}

// Steps the match load, mode 10, and splits the recorded runs in two: the skill sheets, which
// repeat, and the remaining lines, which must run once. The match screen appears on step 80.
TEST_F(LoaderTest, MatchLoadLoadsSkillSheetsEveryFrameFromStepFive) {
    ml->gotoMatch(10);
    std::vector<int> skillSteps;
    std::vector<std::string> once;
    for (int f = 1; f <= 100; ++f) {
        EXPECT_EQ(frame(), static_cast<float>(f - 1));
        EXPECT_EQ(ml->getMatch() != nullptr, f >= 80) << "frame " << f;
    }
    for (const Ran& r : ran) {
        if (r.work == "LoadSkillAnimation")
            skillSteps.push_back(r.step);
        else
            once.push_back(r.work + "@" + std::to_string(r.step));
    }
    // Steps 5 to 100 inclusive make 100 - 5 + 1 = 96 runs, one for each frame from the fifth to
    // the last.
    ASSERT_EQ(skillSteps.size(), 96u);
    EXPECT_EQ(skillSteps.front(), 5);
    EXPECT_EQ(skillSteps.back(), 100);
    std::vector<std::string> want;
    // Lines not marked ONCE are left out here, while the runs left out above are picked by name. A
    // second repeating line in this mode would therefore make the lists differ.
    for (const loader::StepInfo& l : linesOf(10))
        if (l.when == loader::ONCE) want.push_back(l.name + std::string("@") + std::to_string(l.step));
    EXPECT_EQ(once, want);
    EXPECT_FALSE(ml->isLoading());
    EXPECT_EQ(ml->getMainUI(), nullptr);
    EXPECT_EQ(queued(PT_GetOnlineRewardInfo), 0);
}

TEST_F(LoaderTest, StartingAnotherLoadMidwayRestartsAtZero) {
    ml->gotoMainUI(1);
    for (int f = 0; f < 30; ++f) frame();
    // Drops the city's runs from the first 30 frames, so that the mode check below sees what ran
    // after the switch.
    ran.clear();
    ml->gotoMatch(10);
    EXPECT_EQ(frame(), 0.0f);
    EXPECT_EQ(ml->getLoadStep(), 1);
    EXPECT_EQ(ml->getLoadMode(), 10);
    // Starts at 1 because one frame of the new load has already been stepped above; 99 more bring
    // it to step 100.
    for (int f = 1; f < 100; ++f) frame();
    for (const Ran& r : ran) EXPECT_EQ(r.mode, 10) << r.work;
    EXPECT_EQ(ml->getMainUI(), nullptr);  // the city's step 90 never came
}

TEST_F(LoaderTest, UnboundWorkLogsOnceAndTheLoadGoesOn) {
    // Replaces the recording wrappers with nothing, for each work the table names. The originals
    // stay in saved, so TearDown can still restore them.
    for (auto& s : saved) loader::bind(s.first, nullptr);
    ml->gotoMainUI(1);
    for (int f = 0; f < 100; ++f) frame();
    // The second load passes the same unbound lines again; a warning per pass would bring the
    // count below to 2.
    ml->gotoMainUI(1);
    for (int f = 0; f < 100; ++f) frame();
    int hexagon = 0;
    // A position of 0 means the warning starts with this text. One work is taken as the sample for
    // the rest.
    for (const std::string& w : warnings) hexagon += w.find("loader work not built: HexagonConfig") == 0;
    EXPECT_EQ(hexagon, 1);
    EXPECT_EQ(ml->getLoadStep(), 100);
    EXPECT_TRUE(ml->isLoading());  // nobody hid the loading screen
}

// Tables are read on the first entry only: a second entry finds them loaded
// and reads none of their files (here unreadable), but builds a new city screen.
TEST_F(LoaderTest, SecondEntryReadsNoTableFile) {
    const fs::path root = fs::path(::testing::TempDir()) / "loader_res";
    fs::remove_all(root);
    // Pairs the path the game reads with the fixture that supplies its content.
    const std::pair<const char*, const char*> files[] = {
        {HexagonConfig::kFile, "data/hexagon.xml"},     {AwardConfig::kFile, "data/award_config.xml"},
        {ChatRoomConfig::kFile, "data/chatroom.xml"},   {WorldTourData::kFile, "data/worldRoad_config.xml"},
        {CLevel::kFile, "data/level.xml"},              {CShopItemData::kFile, "commerce/shopItem_config.xml"},
        {FormationData::kFile, "data/formation.xml"},   {ItemData::kFile, "data/item.xml"},
        {CNationConfig::kFile, "data/nationConfig.xml"}, {CCelebrityBoxConfig::kFile, "data/celebrity_config.xml"},
        {SkillResearchConfig::kFile, "data/skillStudy_config.xml"},
        {PlayerBookClubConfig::kFile, "data/memberBornTeam.xml"},
    };
    for (const auto& f : files) {
        fs::create_directories((root / f.first).parent_path());
        fs::copy_file(fs::path(GAME_FIXTURES) / f.second, root / f.first);
    }
    eng::FileUtils::getInstance()->setResourceRoot(root.string());
    // Drops the table singletons. Needed before the first load, or tables left from an earlier
    // test would count as loaded and not be read, and again at the end, so that data read from the
    // temporary folder does not reach later tests.
    auto destroyTables = [] {
        HexagonConfig::destroy();
        AwardConfig::destroy();
        ChatRoomConfig::destroy();
        WorldTourData::destroy();
        CLevel::destroy();
        CShopItemData::destroy();
        FormationData::destroy();
        ItemData::destroy();
        CNationConfig::destroy();
        CCelebrityBoxConfig::destroy();
        SkillResearchConfig::destroy();
        PlayerBookClubConfig::destroy();
    };
    destroyTables();
    ml->gotoMainUI(1);
    for (int f = 0; f < 100; ++f) frame();
    // Three tables as samples that the first entry did read its files; without this the quiet
    // second entry would prove nothing.
    EXPECT_TRUE(ItemData::share()->isLoaded());
    EXPECT_TRUE(AwardConfig::share()->isLoaded());
    EXPECT_TRUE(PlayerBookClubConfig::share()->isLoaded());
    ASSERT_NE(ml->getMainUI(), nullptr);

    // Each file becomes a folder of its name: any attempt to read it warns.
    for (const auto& f : files) {
        fs::remove(root / f.first);
        fs::create_directory(root / f.first);
    }
    // All three records are emptied so that what follows describes the second entry alone.
    warnings.clear();
    ran.clear();
    recording::events().clear();
    ml->gotoMainUI(1);
    for (int f = 0; f < 100; ++f) frame();
    for (const std::string& w : warnings)
        for (const auto& f : files) EXPECT_EQ(w.find(f.first), std::string::npos) << w;
    EXPECT_NE(ml->getMainUI(), nullptr);
    EXPECT_EQ(recording::events(), std::vector<std::string>{"create MainUI"});  // a new one
    int cities = 0;
    // The first city screen must be gone when the new one is added; were it kept, the count would
    // be 2.
    for (eng::Node* c : ml->getChildren()) cities += dynamic_cast<MainUI*>(c) != nullptr;
    EXPECT_EQ(cities, 1);
    // The unload steps ran again.
    int unloads = 0;
    for (const Ran& r : ran) unloads += r.work == "MatchAnimationsUnload";
    EXPECT_EQ(unloads, 1);
    destroyTables();
    fs::remove_all(root);
}

// A table and a sprite sheet nested far past any real file (a broken or
// hostile resource package): both are refused, naming the file, and the
// city loads without them.
TEST_F(LoaderTest, DeeplyNestedTableAndSheetAreRefusedAndTheCityLoads) {
    const fs::path root = fs::path(::testing::TempDir()) / "loader_deep_res";
    fs::remove_all(root);
    std::string deep;
    // Opens 100000 elements and closes none, far beyond the 256 levels named in the expected
    // warnings.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    const char* const sheet = "public/public_res2.plist";
    for (const char* f : {ItemData::kFile, sheet}) {
        fs::create_directories((root / f).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the load reads it.
        std::ofstream((root / f).string()) << "<?xml version=\"1.0\"?>" << deep;
    }
    eng::FileUtils::getInstance()->setResourceRoot(root.string());
    // A table that is already loaded is not read again, so it has to be dropped for the broken
    // file to be opened.
    ItemData::destroy();
    ml->gotoMainUI(1);
    for (int f = 0; f < 100; ++f) frame();
    EXPECT_EQ(ml->getLoadStep(), 100);
    EXPECT_NE(ml->getMainUI(), nullptr);
    EXPECT_FALSE(ItemData::share()->isLoaded());
    // Matches complete tag-and-text lines, so warnings about other files, which this root does not
    // hold, do not disturb the counts.
    auto count = [this](const std::string& line) { return std::count(tagged.begin(), tagged.end(), line); };
    EXPECT_EQ(count(std::string(ItemData::kFile) + ": XML nested deeper than 256 levels: refused"), 1);
    // The refused sheet gives two lines: this one from the parser, without a path, and the next
    // from the sprite frame cache, which names the sheet.
    EXPECT_EQ(count("Plist: XML nested deeper than 256 levels: refused"), 1);
    EXPECT_EQ(count(std::string("SpriteFrameCache: sprite sheet unreadable: ") + sheet), 1);
    ItemData::destroy();
    fs::remove_all(root);
}
