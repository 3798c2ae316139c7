// The building level-up screen on the root layer: the manager level a rise
// needs (none past level 9), both views, the table's texts, and the answer's
// prompt and filed level; the calls it queues read off the request queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/Building.h"
#include "city/BuildingLevelUp.h"
#include "city/CBuildingConfigData.h"
#include "city/CityCalls.h"
#include "city/CityHooks.h"
#include "city/FuncPromptDialog.h"
#include "city/TaskRoot.h"
#include "net/NetPacketReqBase.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// Only buildings 101 and 109 have rows here, so a lookup for 105 finds nothing. Each row holds ten
// level texts counted from 1, and the hash in the fifth text of 101 is there to be read back as a
// line break.
constexpr const char* kLevels =
    "<u><rows>"
    "<b><i>101</i><x>0</x><l>one</l><l>two</l><l>three</l><l>four</l><l>five#more</l>"
    "<l>six</l><l>seven</l><l>eight</l><l>nine</l><l>ten</l></b>"
    "<b><i>109</i><x>0</x><l>s1</l><l>s2</l><l>s3</l><l>s4</l><l>s5</l><l>s6</l><l>s7</l><l>s8</l><l>s9</l><l>s10</l></b>"
    "</rows></u>";

// Counts the waiting requests whose URL holds the call name, and empties the queue while doing so:
// a second count sees only what was queued since. The ampersand after the name keeps a longer call
// with the same beginning from matching. Open requests are then ended one by one, since no answer
// will arrive to close them.
size_t queued(const char* call) {
    size_t n = 0;
    NetQueue* q = NetQueue::share();
    while (NetPacketReqBase* r = q->getCommandBegin()) {
        if (r->getUrl().find(std::string("c=") + call + "&") != std::string::npos) ++n;
        r->reset();
        q->removeCommandBegin();
    }
    while (MyDatabase::share()->getOpenRequests() > 0) MyDatabase::share()->NetRequestEnd();
    return n;
}

class LevelUpTest : public ::testing::Test {
protected:
    // The table is a singleton, so it is destroyed before the load; each test then starts from
    // kLevels and not from what an earlier one left.
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        rootworld::reset();
        BuildingLevelUpConfig::destroy();
        city::bindToRoot();
        mytask::bindToRoot();
        ASSERT_TRUE(BuildingLevelUpConfig::share()->loadFromBytes(kLevels));
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());
        ml->goOutLogo();
        MainLayer::featureHooks().isFuncOpenLevel = [](int) { return true; };
        MLanguage::share()->recordLocalLang("c_blu_need_manager_lv", "Needs manager level ");
        // The screen is opened without an argument, so the building it shows must be set before
        // open() is called.
        Building::mCurrentBuildingId = 101;
    }
    // Here the count is thrown away; the call serves only to drain the queue. The log sink is
    // restored last, which keeps the teardown silent too.
    void TearDown() override {
        queued("");
        citycalls::dropPendingBuild();
        Building::mCurrentBuildingId = 0;
        rootworld::reset();
        BuildingLevelUpConfig::destroy();
        eng::setLogSink(nullptr);
    }
    // Rewrites the whole building list on each call, so a level filed by an earlier case does not
    // carry over. Returns null if no level-up screen stands under the tag.
    BuildingLevelUp* open(int level, int managerLevel) {
        MNetData::share()->city.buildings = {{109, 2}, {101, level}, {103, 0}};
        MNetData::share()->mUserInfo.lv = managerLevel;
        ml->gotoBuildingLevelUp();
        return dynamic_cast<BuildingLevelUp*>(ml->getChildByTag(1018));
    }
    eng::Node* dialog() const { return ml->getChildByTag(1014); }
    // A tap on the button, then a frame.
    static void tapOn(const MButton* b) {
        // A failed assertion here leaves only this helper, not the calling test, which goes on to
        // its own checks.
        ASSERT_TRUE(taps::tap(b));
        eng::Director::getInstance()->step(1);
    }
    MainLayer* ml = nullptr;
};

}  // namespace

TEST_F(LevelUpTest, TheTableReplacesHashesAndAnswersLevelsOneToTen) {
    BuildingLevelUpConfig* c = BuildingLevelUpConfig::share();
    EXPECT_STREQ(c->getLevelDesc(101, 5), "five\nmore");
    EXPECT_STREQ(c->getLevelDesc(101, 10), "ten");
    EXPECT_EQ(c->getLevelDesc(101, 0), nullptr);
    EXPECT_EQ(c->getLevelDesc(101, 11), nullptr);
    EXPECT_EQ(c->getLevelDesc(105, 1), nullptr);
}

// The level needed is ten times the level being risen to: from 3 it is (3 + 1) x 10 = 40, so 39
// gets the dialog and 40 sends the call.
TEST_F(LevelUpTest, ARiseNeedsTenTimesTheNextLevelOfTheManager) {
    struct Case {
        int level, manager;
        bool sent;
        const char* dialogText;
    } cases[] = {
        {3, 39, false, "Needs manager level 40"},
        {3, 40, true, nullptr},
        {9, 99, false, "Needs manager level 100"},
        {9, 100, true, nullptr},
        {10, 1, true, nullptr},  // past 9 no manager level is asked: sent, for the server to refuse
    };
    for (const Case& c : cases) {
        BuildingLevelUp* s = open(c.level, c.manager);
        ASSERT_NE(s, nullptr);
        // The button stays lit even when the manager's level is too low; the refusal comes as a
        // dialog after the tap.
        EXPECT_TRUE(s->getLevelUpButton()->isEnabled()) << c.level;
        tapOn(s->getLevelUpButton());
        EXPECT_EQ(queued("build/lvup"), c.sent ? 1u : 0u) << c.level << " " << c.manager;
        EXPECT_EQ(dialog() != nullptr, c.dialogText != nullptr) << c.level << " " << c.manager;
        // The pending build, the dialog and the screen are cleared so that the next case is judged
        // on its own tap.
        citycalls::dropPendingBuild();
        ml->hideDialog();
        ml->goOutBuildingLevelUp();
    }
}

TEST_F(LevelUpTest, TheEffectViewOpensOnTheCurrentLevelOrTwo) {
    struct Case {
        int level, shown;
        const char* text;
    } cases[] = {{1, 2, "two"}, {4, 4, "four"}};
    for (const Case& c : cases) {
        BuildingLevelUp* s = open(c.level, 50);
        EXPECT_EQ(s->getView(), BuildingLevelUp::LevelUpView);
        // The level-up view shows the text of the next level: at level 4 that is the fifth,
        // "five\nmore", while the effect view opens on the fourth.
        EXPECT_EQ(s->getEffectText()->getString(), std::string(BuildingLevelUpConfig::share()->getLevelDesc(101, c.level + 1)));
        tapOn(taps::buttonShowing(s, "btn_vieweffect_up.png"));
        EXPECT_EQ(s->getView(), BuildingLevelUp::EffectView);
        EXPECT_TRUE(s->getEffectPanel()->isVisible());
        EXPECT_FALSE(s->getLevelUpPanel()->isVisible());
        EXPECT_EQ(s->getEffectLevel(), c.shown);
        EXPECT_EQ(s->getLevelDescText()->getString(), c.text);
        tapOn(taps::buttonShowing(s, "btn_buildinglevelup_up.png"));
        EXPECT_EQ(s->getView(), BuildingLevelUp::LevelUpView);
        ml->goOutBuildingLevelUp();
    }
}

TEST_F(LevelUpTest, ChoosingABuildingShowsItAndAnUnbuiltOneIsDisabled) {
    // Toggle indexes do not follow the order of the list in open(): toggle 1 is the level 0
    // building, which is listed third.
    BuildingLevelUp* s = open(4, 50);
    EXPECT_EQ(s->getBuildingId(), 101);
    EXPECT_FALSE(s->getBuildingToggle(1)->isEnabled());  // the scout centre has level 0
    EXPECT_TRUE(s->getBuildingToggle(0)->isEnabled());
    tapOn(s->getBuildingToggle(0));
    EXPECT_EQ(s->getBuildingId(), 109);
    EXPECT_EQ(s->getEffectLevel(), 2);
    // The level-up text follows the chosen building as well: 109 stands at level 2, so its third
    // text is shown.
    EXPECT_EQ(s->getEffectText()->getString(), "s3");
}

TEST_F(LevelUpTest, TheAnswerFilesTheLevelAndOpensTheBuildPromptLeavingCityBuildingsAlone) {
    BuildingLevelUp* s = open(4, 50);
    tapOn(s->getLevelUpButton());
    EXPECT_EQ(queued("build/lvup"), 1u);
    // The answer carries a level but no building id; the 5 is filed under 101, the building the
    // tap asked to raise.
    MyDatabase::share()->ParseBuildingLevelUp(R"({"code":0,"data":{"lv":5}})");
    int ok = 0;
    MyDatabase::share()->Dispatch(PT_BuildingLevelUp, &ok);
    eng::Director::getInstance()->step(1);
    EXPECT_EQ(MNetData::share()->getBuildingLevelByID(101), 5);
    EXPECT_EQ(MNetData::share()->block<CityBuildState>().answeredId, 101);
    auto* prompt = dynamic_cast<FuncPromptDialog*>(ml->getChildByTag(MainLayer::kTagFuncPrompt));
    ASSERT_NE(prompt, nullptr);
    // The prompt's key joins the building id and the new level, not the level 4 the screen was
    // opened with.
    EXPECT_EQ(prompt->getAwardKey(), "101_5");
}
