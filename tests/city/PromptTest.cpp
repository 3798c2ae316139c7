// The function prompts on the root layer: the level-up queue, the stacking
// of open prompts, their texts, and what their OK button leads to (the bag,
// the new-function panel of the prompt's level).
#include <gtest/gtest.h>

#include "city/CityHooks.h"
#include "city/FuncPromptDialog.h"
#include "city/OpenFuncConfig.h"
#include "city/OpenFunction.h"
#include "data/AwardConfig.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "eng/UserDefault.h"
#include "support/RootWorld.h"
#include "update/MVersionManager.h"
#include "standin/SceneQuery.h"
#include "support/Taps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// Drives the root layer against fixture tables, with the network pump's hooks emptied, and finds
// each prompt by its tag. SetUp loads the tables and texts before a prompt is made and binds the
// city functions to the root. The tests then open prompts through the level-up queue or directly,
// tap OK, and check what is left on the layer or in the request queue. The tables, caches and
// queue are singletons that outlive a test, so TearDown empties them again.
class PromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        rootworld::reset();
        // The root is set before the plist and its relative path are asked for, since that path is
        // looked up under it.
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/city/res");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("guide/openfunction_panel_a8.plist");
        ASSERT_TRUE(OpenFuncConfig::share()->loadFromFile(GAME_FIXTURES "/city/res/mainui/openFun.xml"));
        ASSERT_TRUE(AwardConfig::share()->loadFromFile(GAME_FIXTURES "/city/res/public/award_config.xml"));
        MLanguage::share()->recordLocalLang("c_fpd_retire_success", "Retired");
        MLanguage::share()->recordLocalLang("c_fpd_levelup", "Level up!");
        city::bindToRoot();
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
        // Level 3 differs from the levels 5 and 8 that the prompts carry, so a panel's level tells
        // where it came from. It is written into the field because setExp is the call that queues
        // level-ups.
        MNetData::share()->mUserInfo.lv = 3;
    }
    void TearDown() override {
        // Requests that got no answer are dropped, and the loop below runs the open count down to
        // zero, so neither carries over into the next test.
        NetQueue::share()->clear();
        while (MyDatabase::share()->getOpenRequests() > 0) MyDatabase::share()->NetRequestEnd();
        rootworld::reset();
        OpenFuncConfig::destroy();
        AwardConfig::destroy();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::FileUtils::resetForTests();
        eng::setLogSink(nullptr);
    }
    // Offset 0 is the first open prompt and 300 the one stacked on it. The result is null when no
    // child has that tag or the child is of another type.
    FuncPromptDialog* prompt(int offset = 0) const {
        return dynamic_cast<FuncPromptDialog*>(ml->getChildByTag(MainLayer::kTagFuncPrompt + offset));
    }
    void frames(int n = 1) { eng::Director::getInstance()->step(n); }
    // A tap on the button once its prompt has grown in (it opens at scale
    // 0, drawing nothing), then a frame.
    void tapOn(const MButton* b) {
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        ASSERT_NE(b, nullptr);
        taps::untilStill(b->getParent(), [this] { frames(1); });
        ASSERT_TRUE(taps::tap(b));
        frames(1);
    }
    MainLayer* ml = nullptr;
};

}  // namespace

TEST_F(PromptTest, LevelUpsQueueOnlyLevelsThatOpenFeaturesAndTheNewestShowsFirst) {
    // The second argument is the level reached, and it comes back as the prompt's award key. Of 8,
    // 9 and 10 only 8 and 10 have a row, hence a queue of two.
    MNetData::share()->setExp(0, 8);
    MNetData::share()->setExp(0, 9);   // no level row: nothing queued
    MNetData::share()->setExp(0, 10);
    EXPECT_EQ(ml->getPromptQueueSize(), 2u);
    ASSERT_TRUE(ml->showFuncPromptDialog());
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(prompt()->getType(), FuncPromptDialog::kTypeLevelUp);
    EXPECT_EQ(prompt()->getAwardKey(), "10");
    // The first prompt is still open, so the older level 8 lands at offset 300 instead of
    // replacing it.
    ASSERT_TRUE(ml->showFuncPromptDialog());
    ASSERT_NE(prompt(300), nullptr);
    EXPECT_EQ(prompt(300)->getAwardKey(), "8");
    // Two were queued and two shown, so the queue is empty and the call reports false.
    EXPECT_FALSE(ml->showFuncPromptDialog());
}

TEST_F(PromptTest, OpenPromptsStackThreeHundredHigherAndClosingTakesItOff) {
    ml->gotoFuncPromptDialog(5, "5", "", "");
    ml->gotoFuncPromptDialog(6, "102_1", "", "");
    ASSERT_NE(prompt(), nullptr);
    ASSERT_NE(prompt(300), nullptr);
    // The draw order grows with the tag offset: 10005 + 0, then 10005 + 300 = 10305, which keeps
    // the later prompt on top.
    EXPECT_EQ(prompt()->getLocalZOrder(), 10005);
    EXPECT_EQ(prompt(300)->getLocalZOrder(), 10305);
    // The count moves in steps of 300, not 1: two open prompts make 600, the offset a third one
    // would get.
    EXPECT_EQ(MainLayer::m_nFuncPromptCount, 600);
    tapOn(prompt(300)->getOK());
    EXPECT_EQ(prompt(300), nullptr);
    EXPECT_EQ(MainLayer::m_nFuncPromptCount, 300);
    // Closing brought the count from 600 to 300, so this prompt takes the offset just freed. Had
    // the count stayed at 600, the lookup at 300 would find nothing.
    ml->gotoFuncPromptDialog(6, "102_1", "", "");
    EXPECT_NE(prompt(300), nullptr);
}

TEST_F(PromptTest, TheBodyComesFromTheAwardTextsWithItsFirstMarkReplaced) {
    // The text of key 7 holds XXX twice and only the first is replaced. Key 8's text has no mark
    // and stays whole, and an empty replacement leaves the mark standing. Type 5 with the unknown
    // key 99 keeps its title but has no body; type 15 has neither.
    const struct {
        int type;
        const char* key;
        const char* from;
        const char* to;
        const char* title;  // null: none
        const char* body;   // null: none
    } cases[] = {
        {0, "7", "XXX", "Rovers", "Retired", "Rovers retires. Thank you, XXX!"},
        {0, "8", "XXX", "Rovers", "Retired", "A quiet farewell."},
        {0, "7", "XXX", "", "Retired", "XXX retires. Thank you, XXX!"},
        {5, "99", "", "", "Level up!", nullptr},
        {15, "5", "", "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.key);
        // The dialog is never put on the layer; its labels are ready as soon as create returns.
        FuncPromptDialog* d = FuncPromptDialog::create(c.type, c.key, c.from, c.to);
        ASSERT_NE(d, nullptr);
        if (c.title) {
            ASSERT_NE(d->getTitle(), nullptr);
            EXPECT_EQ(d->getTitle()->getString(), c.title);
        } else {
            EXPECT_EQ(d->getTitle(), nullptr);
        }
        if (c.body) {
            ASSERT_NE(d->getBody(), nullptr);
            EXPECT_EQ(d->getBody()->getString(), c.body);
        } else {
            EXPECT_EQ(d->getBody(), nullptr);
        }
        // The button is expected even for type 15, which has no title or body.
        EXPECT_NE(d->getOK(), nullptr);
    }
}

TEST_F(PromptTest, OkOnACupRewardReloadsTheBagAndOnALevelUpOpensThatLevelsPanel) {
    for (int type : {1, 2, 3}) {
        ml->gotoFuncPromptDialog(type, "c1", "", "");
        tapOn(prompt()->getOK());
        NetPacketReqBase* req = NetQueue::share()->getCommandBegin();
        ASSERT_NE(req, nullptr) << type;
        EXPECT_NE(req->getUrl().find("c=init/data&sid=&dbc=&hash=props"), std::string::npos) << req->getUrl();
        // The request stays in the queue because nothing is sent. It is cleared so that
        // getCommandBegin gives the next type's own request.
        NetQueue::share()->clear();
        taps::endOpenRequests();  // as the answer would: touches come back
    }
    // Type 6 is the plain case: its OK only closes the prompt, with no request and no panel.
    ml->gotoFuncPromptDialog(6, "102_1", "", "");
    tapOn(prompt()->getOK());
    EXPECT_EQ(NetQueue::share()->size(), 0u);
    EXPECT_EQ(ml->getChildByTag(city::kTagOpenFunction), nullptr);

    // Two queued level-ups each show their own level's pictures.
    ml->gotoFuncPromptDialog(5, "5", "", "");
    tapOn(prompt()->getOK());
    auto* panel = dynamic_cast<OpenFunction*>(ml->getChildByTag(city::kTagOpenFunction));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLevel(), 5);  // not the manager's level 3
    EXPECT_EQ(scenequery::findByDescription(panel, "ofp_p_scout.png").size(), 1u);
    ASSERT_NE(panel->getButton(), nullptr);
    // The first panel is closed by its button so that the lookup after the second prompt can only
    // find the new one under the same tag.
    tapOn(panel->getButton());
    EXPECT_EQ(ml->getChildByTag(city::kTagOpenFunction), nullptr);

    ml->gotoFuncPromptDialog(5, "8", "", "");
    tapOn(prompt()->getOK());
    panel = dynamic_cast<OpenFunction*>(ml->getChildByTag(city::kTagOpenFunction));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLevel(), 8);
    // The scout picture belongs to level 5, so finding it here would mean the earlier level's
    // pictures were shown again.
    EXPECT_TRUE(scenequery::findByDescription(panel, "ofp_p_scout.png").empty());
}

TEST_F(PromptTest, TheNewFunctionPanelWithoutALevelShowsTheManagersLevel) {
    // Zero stands for no level given; the panel falls back to the manager's level, 3 from SetUp.
    ml->gotoOpenFunction(0);
    auto* panel = dynamic_cast<OpenFunction*>(ml->getChildByTag(city::kTagOpenFunction));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLevel(), 3);
}

TEST_F(PromptTest, TheMilestonesOfTheAnnouncedLevelAreReportedOnce) {
    eng::UserDefault::resetForTests();
    MVersionManager::share()->setLocalClientVersion("1.0.3");
    auto flag = [](const char* key) { return eng::UserDefault::getInstance()->getBoolForKey(key, false); };
    MNetData::share()->mUserInfo.lv = 3;  // training opens at 3, tasks at 2
    // Creating the panel is what writes the flags; it need not be on the layer. Level 2 reaches
    // the task milestone but not the training one, although the manager is already at 3.
    ASSERT_NE(OpenFunction::create(2), nullptr);  // the prompt's level, not the manager's
    EXPECT_TRUE(flag("openMissionSys"));
    EXPECT_FALSE(flag("reachTrainLevel"));
    ASSERT_NE(OpenFunction::create(3), nullptr);
    EXPECT_TRUE(flag("reachTrainLevel"));

    // The flags are wiped so that the false below can't be hidden by the true stored above. The
    // level is again 3, and only the client version differs: 1.0.2 does not record the training
    // milestone.
    eng::UserDefault::resetForTests();
    MVersionManager::share()->setLocalClientVersion("1.0.2");
    ASSERT_NE(OpenFunction::create(3), nullptr);
    EXPECT_FALSE(flag("reachTrainLevel"));
    MVersionManager::share()->setLocalClientVersion("");
    eng::UserDefault::resetForTests();
}
