// The world-road chapter screen, the fail guide and the old world-tour map,
// which no screen opens: built through their openers with nothing on the
// wire, their dumps the same on every build of one state, and the requests
// they send (chapter paging, the hint's take, the area's fans).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/FileUtils.h"
#include "eng/SceneDump.h"
#include "matchroad/FailGuideConfig.h"
#include "data/MatchRoadState.h"
#include "stadium/FailGuide.h"
#include "stadium/RewardSweepState.h"
#include "stadium/WorldRoad.h"
#include "stadium/WorldTour.h"
#include "support/Layout.h"
#include "support/PictureSizes.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// Area 1 holds chapters 11 to 13 (chapter 12 with a ball star at 12 stars),
// chapter 12 the stage teams 1010 to 1014 (energy 5, level 4 needed).
std::string tour() {
    std::string teams;
    for (int id = 1010; id <= 1014; ++id)
        teams += "<t><id>" + std::to_string(id) + "</id><n>Team " + std::to_string(id) +
                 "</n><x/><ico>none</ico><ch>12</ch><r>1</r><e>5</e><tx/><tr/><lv>4</lv></t>";
    auto chapter = [](int id, int need) {
        return "<c><id>" + std::to_string(id) + "</id><n>Chapter " + std::to_string(id) + "</n><t/><p/><s>2</s><f/><need>" +
               std::to_string(need) + "</need><pos>0_0</pos><euro>50</euro></c>";
    };
    return "<wr><areas><a><id>1</id><n>North</n><i>wt_area_1</i><m>wt_map_1</m><p>0_0</p><d>The north</d><s/>"
           "<c>11,12,13</c></a><a><id>2</id><n>South</n><i/><m/><p>0_0</p><d/><s/><c>21</c></a></areas><chapters>" +
           chapter(11, 0) + chapter(12, 12) + chapter(13, 0) + chapter(21, 0) + "</chapters><teams>" + teams +
           "</teams></wr>";
}

class UnreachedScreens : public rootworld::NoWireFixture {
protected:
    // A finger on the button, then a frame.
    void press(const MButton* b) {
        ASSERT_TRUE(taps::tapAnswered(b));
        frames(1);
    }
    void SetUp() override {
        NoWireFixture::SetUp();
        screens::fill<screens::Op::gotoWorldRoad>(&WorldRoad::create);
        screens::fill<screens::Op::gotoFailGuide>(&FailGuide::create);
        screens::fill<screens::Op::gotoWorldTour>(&WorldTour::create);
        screens::fillAs<screens::Op::gotoNewWorldTourLayer, LBase>([this]() -> LBase* {
            opened.push_back("chapter screen");
            return nullptr;
        });
        screens::fillAs<screens::Op::gotoPreMatchReadyFromWorldRoad, LBase>([this](int a, int b, int c) -> LBase* {
            opened.push_back("prematch " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
            return nullptr;
        });
        WorldTourData::destroy();
        ASSERT_TRUE(WorldTourData::share()->loadFromBytes(tour()));
        road().mOpenStage = {1, 12, 1012};
    }
    void TearDown() override {
        WorldTourData::destroy();
        FailGuideConfig::destroy();
        NoWireFixture::TearDown();
    }
    static MatchRoadBlock& road() { return MNetData::share()->block<MatchRoadBlock>(); }
    static void page(int id, std::vector<int> val) {
        WR_Page p;
        p.id = id;
        for (int v : val) p.starNum += v == 1;
        p.val = std::move(val);
        road().page[std::to_string(id)] = p;
    }
    // The scene dump of the open screen of `tag`.
    std::string dumpOf(int tag) { return eng::dumpScene(ml->getChildByTag(tag)); }
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(UnreachedScreens, WorldRoadShowsTheOpenStagesAndTheBallStar) {
    page(1010, {1, 1, 1, 1, 1});
    page(1011, {1, 0, 2});  // every condition that is not 0 is a star
    page(1012, {0, 0, 0});
    ml->gotoWorldRoad(1, 12);
    auto* w = screen<WorldRoad>(1023);
    ASSERT_NE(w, nullptr);
    frames(70);
    EXPECT_EQ(w->getChildByTag(WorldRoad::kTagBackground) != nullptr, true);
    std::vector<int> shown;
    for (const TeamPanelSC& p : w->panels())
        if (p.root->isVisible()) shown.push_back(p.teamId);
    EXPECT_EQ(shown, (std::vector<int>{1010, 1011, 1012, 1013}));
    EXPECT_NE(w->panels()[3].lock, nullptr);  // the next stage is locked
    EXPECT_EQ(w->panels()[3].icon, nullptr);
    EXPECT_TRUE(w->panels()[2].frameAni->isVisible());  // the stage to beat next
    EXPECT_FALSE(w->panels()[1].frameAni->isVisible());
    ASSERT_EQ(w->panels()[1].stars.size(), 3u);
    EXPECT_TRUE(w->panels()[1].stars[0]->isEnabled());
    EXPECT_TRUE(w->panels()[1].stars[1]->isEnabled());
    EXPECT_FALSE(w->panels()[1].stars[2]->isEnabled());
    // 7 stars of 12: the below-need entry.
    EXPECT_EQ(w->ballStarLabel()->getString(), "7/12");
    EXPECT_EQ(w->getUserStarNum(), 7);
    EXPECT_NE(w->ballStarButton(), nullptr);
    EXPECT_FALSE(w->discountMark()->isVisible());
    EXPECT_EQ(w->playerBookButton()->getParent(), nullptr);  // made, never added
    EXPECT_TRUE(queued().empty());
    // The same state builds the same screen.
    const std::string first = dumpOf(1023);
    ml->gotoWorldRoad(1, 12);
    frames(70);
    EXPECT_EQ(dumpOf(1023), first);
}

TEST_F(UnreachedScreens, WorldRoadBallStarEntryFollowsOff) {
    struct Case {
        int stars, off;
        std::string label;
        bool discount;
    } cases[] = {{11, 15, "11/12", false}, {12, 15, "12/15", false}, {15, 15, "15/15", true}};
    for (const Case& c : cases) {
        road().page.clear();
        std::vector<int> val(static_cast<size_t>(c.stars), 1);
        page(1010, val);
        road().off = c.off;
        ml->gotoWorldRoad(1, 12);
        auto* w = screen<WorldRoad>(1023);
        EXPECT_EQ(w->ballStarLabel()->getString(), c.label);
        EXPECT_EQ(w->discountMark()->isVisible(), c.discount) << c.label;
        ml->goOutWorldRoad();
    }
}

TEST_F(UnreachedScreens, WorldRoadPagesAndChallenges) {
    road().mOpenStage = {1, 13, 1012};
    ml->gotoWorldRoad(1, 12);
    auto* w = screen<WorldRoad>(1023);
    EXPECT_TRUE(w->pageButton(false)->isEnabled());
    EXPECT_TRUE(w->pageButton(true)->isEnabled());
    press(w->pageButton(true));
    EXPECT_EQ(queued(), std::vector<std::string>{"stage/getInfo&sid=s1&dbc=7&P1=1&P2=13"});
    press(w->pageButton(true));  // the list's last chapter bounds the step
    EXPECT_EQ(queued(), std::vector<std::string>{"stage/getInfo&sid=s1&dbc=7&P1=1&P2=13"});
    press(w->pageButton(false));
    press(w->pageButton(false));
    press(w->pageButton(false));  // not before the list's first chapter
    EXPECT_EQ(w->chapterId(), 11);
    queued();
    // On the first chapter with only that one open: both arrows off.
    road().mOpenStage = {1, 11, 1012};
    ml->gotoWorldRoad(1, 11);
    w = screen<WorldRoad>(1023);
    EXPECT_FALSE(w->pageButton(false)->isEnabled());
    EXPECT_FALSE(w->pageButton(true)->isEnabled());

    // The club icons' picture (the stage teams' "none") is there, and the
    // sizes of the panel's pictures; the stars' art is missing.
    while (db->getOpenRequests() > 0) db->NetRequestEnd();  // the pages asked for are answered: touch is back
    const std::string resRoot = eng::FileUtils::getInstance()->getResourceRoot();
    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/stadium/res");
    page(1010, {1, 1, 1});
    page(1011, {1, 1, 0});
    road().mOpenStage = {1, 12, 1012};
    ml->gotoWorldRoad(1, 12);
    w = screen<WorldRoad>(1023);
    frames(70);  // past the slide-in
    MButton* icon = w->panels()[0].icon;
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(w->panels()[0].stars.size(), 3u);
    MNetData* d = MNetData::share();
    struct Case {
        int level, energy;
        std::vector<std::string> sent;
    } cases[] = {{3, 80, {}}, {4, 4, {}}, {4, 5, {"stage/ready&sid=s1&dbc=7&id=1010"}}};
    for (const Case& c : cases) {
        d->mUserInfo.lv = c.level;
        d->mUserInfo.curJingli = c.energy;
        ASSERT_TRUE(touchinjector::tapRect(icon->touchRect()));
        frames(1);
        EXPECT_EQ(queued(), c.sent) << c.level << " " << c.energy;
        ml->hideDialog();
        frames(1);
    }
    // A star is no button to challenge with: it does nothing.
    ASSERT_TRUE(touchinjector::tapRect(w->panels()[0].stars[0]->touchRect()));
    frames(1);
    EXPECT_TRUE(queued().empty());
    answer(PT_PreMatchReady);
    EXPECT_EQ(ml->getChildByTag(1023), nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"prematch 1 12 1010"});
    eng::FileUtils::getInstance()->setResourceRoot(resRoot);
}

TEST_F(UnreachedScreens, WorldRoadBallStarLeavesThePanelsToTheirButtons) {
    testsupport::PictureSizes sizes(taps::kDemoPictures);  // the pictures drawn at their phone sizes
    screens::fillAs<screens::Op::gotoFellReward, LBase>([this](int team) -> LBase* {
        opened.push_back("reward " + std::to_string(team));
        return nullptr;
    });
    for (int id : {1010, 1011, 1012}) page(id, {1, 1, 0});
    ml->gotoWorldRoad(1, 12);
    auto* w = screen<WorldRoad>(1023);
    ASSERT_NE(w, nullptr);
    frames(70);  // past the slide-in
    MButton* ball = w->ballStarButton();
    ASSERT_NE(ball, nullptr);
    const eng::Rect drawn = ball->touchRect();
    for (const TeamPanelSC& p : w->panels()) {
        if (!p.root->isVisible()) continue;
        EXPECT_FALSE(layout::overlap(drawn, scenequery::worldRect(p.panel)))
            << p.teamId << " " << layout::describe(drawn) << " " << layout::describe(scenequery::worldRect(p.panel));
    }
    EXPECT_FALSE(layout::overlap(drawn, w->formationButton()->touchRect()));
    // A finger on each stage's reward button opens that stage's rewards.
    std::vector<std::string> rewards;
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(w->panels()[i].reward, nullptr);
        ASSERT_TRUE(taps::tapAnswered(w->panels()[i].reward));
        frames(1);
        rewards.push_back("reward " + std::to_string(1010 + i));
    }
    EXPECT_EQ(opened, rewards);
    EXPECT_TRUE(queued().empty());
    // And the ball star its own.
    ASSERT_TRUE(taps::tapAnswered(ball));
    frames(1);
    EXPECT_EQ(queued(), std::vector<std::string>{"fbhero/getInfo&sid=s1&dbc=7&P2=12"});
}

TEST_F(UnreachedScreens, WorldRoadOpensAPendingHintOnEntering) {
    road().failItem = "P:1001:1";
    ml->gotoWorldRoad(1, 12);
    ASSERT_NE(screen<FailGuide>(1027), nullptr);
    EXPECT_TRUE(road().failItem.empty());
    ml->goOutFailGuide();
    ml->goOutWorldRoad();
    ml->gotoWorldRoad(1, 12);  // once per lost match
    EXPECT_EQ(screen<FailGuide>(1027), nullptr);
}

TEST_F(UnreachedScreens, FailGuideShowsTheHintOnceAndTakes) {
    FailGuideConfig::destroy();
    ASSERT_TRUE(FailGuideConfig::share()->loadFromBytes("<r><l><m id=\"2\">Train your defence</m></l></r>"));
    road().pveFNum = 3;
    road().pveFGet = 2;
    road().failItem = "P:1001:1,P:9999:4,short";
    ml->gotoFailGuide();
    auto* g = screen<FailGuide>(1027);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getLocalZOrder(), 1);
    std::vector<std::string> texts;
    for (MLabel* l : scenequery::findAll<MLabel>(g)) texts.push_back(l->getString());
    // The hint, then the counts of the two entries of three parts.
    texts.erase(std::remove(texts.begin(), texts.end(), " "), texts.end());  // the take button's empty caption
    EXPECT_EQ(texts, (std::vector<std::string>{"Train your defence", "1", "4"}));
    EXPECT_EQ(road().pveFNum, 0);
    EXPECT_EQ(road().pveFGet, 0);
    EXPECT_TRUE(road().failItem.empty());
    press(taps::buttonShowing<MButton>(g, "failguide_btn_get_up.png"));
    EXPECT_EQ(queued(), std::vector<std::string>{"stage/FG&sid=s1&dbc=7"});
    answer(PT_FailGuideGetFG);
    EXPECT_EQ(ml->getChildByTag(1027), nullptr);
}

TEST(FailGuideSlots, ARowOfSlotsIsCentred) {
    EXPECT_FLOAT_EQ(FailGuide::slotX(0, 3), 370);
    EXPECT_FLOAT_EQ(FailGuide::slotX(1, 3), 428);
    EXPECT_FLOAT_EQ(FailGuide::slotX(2, 3), 486);
    EXPECT_FLOAT_EQ(FailGuide::slotX(0, 1), 428);
}

TEST_F(UnreachedScreens, WorldTourMapAsksForTheAreaAndPages) {
    road().mOpenStage = {1, 12, 1012};
    ml->gotoWorldTour();
    auto* t = screen<WorldTour>(1020);
    ASSERT_NE(t, nullptr);
    frames(70);
    EXPECT_EQ(queued(), std::vector<std::string>{"stage/showAd&sid=s1&dbc=7&id=1"});
    EXPECT_EQ(t->pageCount(), 1);
    ASSERT_EQ(t->raceButtons().size(), 2u);
    EXPECT_FALSE(t->raceButtons()[1]->isVisible());  // area 2 is not open
    // Chapters up to the open one are enabled.
    ASSERT_GE(t->places().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        if (!t->places()[i].button) continue;
        EXPECT_EQ(t->places()[i].button->isEnabled(), i < 2) << i;
    }
    FansShowAd& ad = MNetData::share()->block<FansShowAd>();
    ad.ad = "M:fans:30";
    ad.sumAd = "M:fans:120";
    ad.re = 0;
    answer(PT_ShowAd);
    EXPECT_EQ(t->fansDayLabel()->getString(), "30c_fans_dayCount");
    EXPECT_EQ(t->fansTotalLabel()->getString(), "c_fans_AllCount120");
    // The total is drawn white over its black shadow.
    ASSERT_NE(t->fansTotalLabel()->getFrontLabel(), nullptr);
    EXPECT_EQ(t->fansTotalLabel()->getFrontLabel()->getString(), "c_fans_AllCount120");
    EXPECT_EQ(t->fansTotalLabel()->getFrontLabel()->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(t->fansTotalLabel()->getColor(), eng::Color3B::BLACK);
    EXPECT_EQ(t->fansButton(), nullptr);  // already claimed
    const std::string first = dumpOf(1020);
    ml->gotoWorldTour();
    frames(70);
    answer(PT_ShowAd);
    EXPECT_EQ(dumpOf(1020), first);
    queued();
    answer(PT_WorldRoadGetInfo);
    EXPECT_EQ(ml->getChildByTag(1020), nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"chapter screen"});
}
