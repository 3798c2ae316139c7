// The glory road's screens over a root layer with nothing on the wire:
// the entry's balls and battle button, the two buff screens, the opponent
// choice with its refresh price, the ranking's pages and the battle reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "competitions/GloryRoadConfig.h"
#include "competitions/GloryScreens.h"
#include "data/EntryBlocks.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "standin/SceneQuery.h"
#include "support/PictureSizes.h"
#include "support/Pixels.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// The box of the pixels drawn in `c` inside `r`, grown by 4 points for the
// glyphs' overhang.
pixels::Box inkOf(const eng::SnapshotImage& img, const eng::Rect& r, const eng::Color3B& c) {
    auto close = [](int a, int b) { return a - b < 40 && b - a < 40; };
    return pixels::boxOf(img, static_cast<int>(r.getMinX()) - 4, static_cast<int>(r.getMinY()) - 4,
                         static_cast<int>(r.getMaxX()) + 4, static_cast<int>(r.getMaxY()) + 4,
                         [&](const eng::Color4B& p) { return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b); });
}

class GloryScreens : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        GloryRoadConfig::destroy();
        GloryRoadConfig::share()->loadFromBytes(R"(<root>
          <rewards><r><g>1</g><k>1</k><t>gold</t></r><r><g>1</g><k>13</k><t>silver</t></r></rewards>
          <teams><t><i>11</i><n>Road A</n><c>a</c><b>ba</b></t><t><i>12</i><n>Road B</n><c>b</c><b>bb</b></t></teams>
        </root>)");
        using screens::Op;
        screens::fill<Op::gotoGloryRoad>(&GloryRoad::create);
        screens::fill<Op::gotoGloryRoadRewardOption>(&RewardOption::create);
        screens::fill<Op::gotoGloryRoadBuyOption>(&BuyOption::create);
        screens::fill<Op::gotoGloryRoadTeamOption>(&TeamOption::create);
        screens::fill<Op::gotoGloryRanking>(&GloryRanking::create);
        screens::fill<Op::gotoGloryRoadBattleReward>(&BattleReward::create);
    }
    void TearDown() override {
        GloryRoadConfig::destroy();
        rootworld::NoWireFixture::TearDown();
    }
    static GloryRoadBlock& glory() { return MNetData::share()->block<GloryRoadBlock>(); }
    // The queue taken, its request ended as the answer would end it.
    static std::vector<std::string> queued() {
        std::vector<std::string> out = rootworld::NoWireFixture::queued();
        taps::endOpenRequests();
        return out;
    }
    // A tap on the button, then a frame.
    void tapOn(const MButton* b) {
        ASSERT_TRUE(taps::tap(b));
        frames(1);
    }
};

}  // namespace

TEST(GloryRules, LayersToTheNextReward) {
    struct Case {
        int now, left;
    } cases[] = {{1, 5}, {4, 2}, {5, 1}, {6, 5}, {10, 1}, {0, 1}};
    for (const Case& c : cases) EXPECT_EQ(glory::layersToReward(c.now), c.left) << c.now;
}

TEST_F(GloryScreens, EntryBallsAndBattle) {
    struct Case {
        int freeTime, star;
        std::vector<bool> balls;
        std::vector<std::string> sent;
        bool choiceOpens;
    } cases[] = {
        {0, 0, {false, false, false}, {}, false},
        {2, 0, {true, true, false}, {"climb/challenge&sid=s1&dbc=7"}, false},
        {5, 0, {true, true, true}, {"climb/challenge&sid=s1&dbc=7"}, false},
        {1, 3, {true, false, false}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.freeTime) + " " + std::to_string(c.star));
        glory().freeTime = c.freeTime;
        glory().star = c.star;
        ml->gotoGloryRoad();
        GloryRoad* g = screen<GloryRoad>(1051);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->balls(), c.balls);
        tapOn(g->battleButton());
        EXPECT_EQ(queued(), c.sent);
        EXPECT_EQ(screen<RewardOption>(1052) != nullptr, c.choiceOpens);
        EXPECT_EQ(screen<GloryRoad>(1051) == nullptr, c.choiceOpens);
        ml->hideDialog();
        ml->goOutGloryRoad();
        ml->goOutGloryRoadRewardOption();
    }
}

TEST_F(GloryScreens, RewardChoiceShowsTheFirstOfferPerLineAndAlwaysCloses) {
    testsupport::PictureSizes sizes{taps::kDemoPictures};  // laid out on the window, as on a phone
    glory().ciriBuff = {RewardBuff{3, 5}, RewardBuff{3, 9}};
    ml->gotoGloryRoadRewardOption();
    RewardOption* r = screen<RewardOption>(1052);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->buffLabel(3), nullptr);
    EXPECT_EQ(r->buffLabel(3)->getString(), "+5%");
    {
        // Drawn as the line's 25-point bold text: its ink covers what a
        // reference text of that face and size covers, standing on the
        // scene beside the screen.
        frames(75);  // past the slide-in
        const eng::Color3B green(0, 213, 7);
        MLabel* reference = MLabel::create("+5%", "Arial Bold", 25);
        reference->setColor(green);
        reference->setPosition(60, 30);
        MainScene::share()->addChild(reference, 10000);
        const eng::SnapshotImage img = pixels::picture();
        const pixels::Box offer = inkOf(img, scenequery::worldRect(r->buffLabel(3)), green);
        const pixels::Box want = inkOf(img, scenequery::worldRect(reference), green);
        reference->removeFromParent();
        ASSERT_GT(want.width(), 0);
        EXPECT_NEAR(offer.width(), want.width(), 1);
        EXPECT_NEAR(offer.height(), want.height(), 1);
    }
    // Centred under its own line's button.
    const eng::Rect button = scenequery::worldRect(r->lineButton(3));
    const eng::Rect shown = scenequery::worldRect(r->buffLabel(3));
    EXPECT_FLOAT_EQ(shown.getMidX(), button.getMidX());
    EXPECT_LT(shown.getMaxY(), button.getMinY());
    EXPECT_EQ(r->buffLabel(4), nullptr);
    tapOn(r->lineButton(4));  // a line without an offer still asks
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/getCRbuff&sid=s1&dbc=7&type=4"}));
    glory().crBuffDone = false;
    answer(PT_GloryRoadGetCRbuff);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/challenge&sid=s1&dbc=7"}));
    answer(PT_GloryRoadChallenge);
    EXPECT_EQ(screen<RewardOption>(1052), nullptr);  // a refused choice no longer stays behind
}

TEST_F(GloryScreens, BuffShopPaysWithTheClimbsStars) {
    glory().blEndStar = 6;
    glory().buy = {BuyBuff{1, 4, 6, 10}, BuyBuff{2, 3, 7, 5}, BuyBuff{3, 1, 2, 3}};
    ml->gotoGloryRoadBuyOption();
    BuyOption* b = screen<BuyOption>(1053);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->offerButtons().size(), 3u);
    EXPECT_FLOAT_EQ(b->offerButtons()[1]->getPositionX() - b->offerButtons()[0]->getPositionX(), 233.f);
    tapOn(b->offerButtons()[1]);  // one star short
    EXPECT_TRUE(queued().empty());
    ml->hideDialog();
    tapOn(b->offerButtons()[0]);  // exactly enough
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/buyBuff&sid=s1&dbc=7&id=1"}));
    glory().buyBuffDone = false;
    answer(PT_GloryRoadBuyBuff);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(glory().buy.size(), 3u);
    glory().buyBuffDone = true;
    answer(PT_GloryRoadBuyBuff);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/getInfo&sid=s1&dbc=7"}));
    EXPECT_TRUE(glory().buy.empty());

    // Two answers 85 while a shop is open: the root replaces, one shop stays.
    glory().buy = {BuyBuff{4, 2, 1, 1}};
    db->Dispatch(PT_GloryRoadChallenge, nullptr);
    db->Dispatch(PT_GloryRoadChallenge, nullptr);
    frames(3);
    EXPECT_LE(countUnder(1053), 1);
    ml->gotoGloryRoadBuyOption();
    ml->gotoGloryRoadBuyOption();
    EXPECT_EQ(countUnder(1053), 1);
}

TEST_F(GloryScreens, OpponentChoiceSlotsAndTheRefreshPrice) {
    glory().nowStorey = 4;
    glory().teamArr = {GloryRoadChallengeTeam{1, 11, ""}, GloryRoadChallengeTeam{3, 99, "P:1001:1"}};
    ml->gotoGloryRoadTeamOption();
    TeamOption* t = screen<TeamOption>(1054);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rewardHint()->getString(), "2");
    ASSERT_EQ(t->slots().size(), 2u);
    EXPECT_EQ(t->slots()[0]->name->getString(), "Road A");
    EXPECT_EQ(t->slots()[1]->button->getTag(), 99);  // unknown team: the button alone
    EXPECT_EQ(t->slots()[1]->name, nullptr);
    EXPECT_FLOAT_EQ(t->slots()[1]->button->getPositionX() - t->slots()[0]->button->getPositionX(), 236.f);

    tapOn(t->slots()[0]->button);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/start&sid=s1&dbc=7&tid=11"}));
    MNetData::share()->prematch.battleKey = "bk-1";
    answer(PT_GloryRoadStart);
    EXPECT_EQ(queued(), (std::vector<std::string>{"battle/getReport&sid=s1&dbc=7&key=bk-1&step=0"}));

    struct Case {
        const char* name;
        int setByUpsert;  // -1: the answer leaves the dollars alone
        int after;
    } cases[] = {{"the client takes the price", -1, 950}, {"the server's balance stands", 930, 930}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MNetData::share()->money.meijin = 1000;
        tapOn(taps::buttonShowing(t, "to_btn_refresh_up.png"));
        queued();
        glory().teamArr = {GloryRoadChallengeTeam{2, 12, ""}};
        if (c.setByUpsert >= 0) MNetData::share()->money.meijin = c.setByUpsert;
        answer(PT_GloryRoadRefresh);
        EXPECT_EQ(MNetData::share()->money.meijin, c.after);
        EXPECT_EQ(t->slots()[0]->name->getString(), "Road B");
    }
}

TEST_F(GloryScreens, RankingPagesAndGroups) {
    ml->gotoGloryRanking();
    GloryRanking* r = screen<GloryRanking>(1055);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/showSort&sid=s1&dbc=7&gid=1&page=1"}));
    EXPECT_FALSE(r->leftButton()->isEnabled());
    EXPECT_TRUE(r->rightButton()->isEnabled());
    // The arrow that cannot turn shows its disabled picture.
    EXPECT_NE(taps::pictureDrawn(r->leftButton()).find("pb_page_btn_left_over.png"), std::string::npos);
    EXPECT_NE(taps::pictureDrawn(r->rightButton()).find("pb_page_btn_right_up.png"), std::string::npos);
    glory().ranking = {GloryRankingUser{1, "a", 90}, GloryRankingUser{2, "b", 80}, GloryRankingUser{3, "c", 70},
                       GloryRankingUser{4, "d", 60}, GloryRankingUser{5, "e", 50}};
    answer(PT_GloryRanking);
    ASSERT_EQ(r->rows().size(), 12u);
    EXPECT_TRUE(r->rows()[0]->medal && r->rows()[0]->medal->isVisible());
    EXPECT_EQ(r->rows()[0]->rank->getString(), "");
    EXPECT_EQ(r->rows()[0]->reward->getString(), "gold");
    EXPECT_EQ(r->rows()[3]->rank->getString(), "4");
    EXPECT_EQ(r->rows()[4]->name->getString(), "e");
    EXPECT_EQ(r->rows()[5]->name->getString(), "");  // beyond the answer: rank and reward only

    tapOn(r->rightButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/showSort&sid=s1&dbc=7&gid=1&page=2"}));
    EXPECT_FALSE(r->rightButton()->isEnabled());
    EXPECT_NE(taps::pictureDrawn(r->rightButton()).find("pb_page_btn_right_over.png"), std::string::npos);
    EXPECT_NE(taps::pictureDrawn(r->leftButton()).find("pb_page_btn_left_up.png"), std::string::npos);
    glory().ranking.clear();
    answer(PT_GloryRanking);
    EXPECT_FALSE(r->rows()[0]->medal->isVisible());
    EXPECT_EQ(r->rows()[0]->rank->getString(), "13");
    EXPECT_EQ(r->rows()[0]->reward->getString(), "silver");
    ASSERT_TRUE(taps::tap(r->groupToggles()[2]));
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/showSort&sid=s1&dbc=7&gid=3&page=2"}));
    tapOn(r->rightButton());  // already on the last page
    EXPECT_EQ(r->page(), 2);
}

// The chosen group draws its chosen picture, the others their plain one;
// a tap on the chosen group takes its mark off and asks for nothing.
TEST_F(GloryScreens, RankingShowsTheChosenGroup) {
    ml->gotoGloryRanking();
    GloryRanking* r = screen<GloryRanking>(1055);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->groupToggles().size(), 4u);
    queued();
    auto chosenDrawn = [&] {
        std::vector<bool> out;
        for (const MToggleButton* t : r->groupToggles())
            out.push_back(t->getSelectedImg() && t->getSelectedImg()->isVisible());
        return out;
    };
    EXPECT_EQ(chosenDrawn(), (std::vector<bool>{true, false, false, false}));
    ASSERT_TRUE(taps::tap(r->groupToggles()[2]));
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/showSort&sid=s1&dbc=7&gid=3&page=1"}));
    EXPECT_EQ(chosenDrawn(), (std::vector<bool>{false, false, true, false}));
    ASSERT_TRUE(taps::tap(r->groupToggles()[1]));
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/showSort&sid=s1&dbc=7&gid=2&page=1"}));
    EXPECT_EQ(chosenDrawn(), (std::vector<bool>{false, true, false, false}));
    ASSERT_TRUE(taps::tap(r->groupToggles()[1]));
    frames(1);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(chosenDrawn(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(GloryScreens, TheBattleRewardShowsOnce) {
    glory().rewards = {RewardItem{1001, 2, 0}, RewardItem{4242, 1, 0}};
    glory().rewardQiubi = 0;
    ml->gotoGloryRoadBattleReward();
    BattleReward* b = screen<BattleReward>(1056);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->counts().size(), 2u);  // an unknown item keeps its frame and count
    EXPECT_EQ(b->counts()[0]->getString(), "2");
    EXPECT_TRUE(glory().rewards.empty());
    tapOn(b->continueButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/getInfo&sid=s1&dbc=7"}));
    answer(PT_GloryRoadChallenge);
    EXPECT_EQ(screen<BattleReward>(1056), nullptr);

    // A later match without rewards: action 1 no longer opens the old screen.
    glory().buy.clear();
    ml->setDoAfterEntering(1);
    ml->doSomethingAfterEntering();
    EXPECT_EQ(screen<BattleReward>(1056), nullptr);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/getInfo&sid=s1&dbc=7"}));
}
