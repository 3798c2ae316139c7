// The cups, the friendlies, the glory road and seize as a player walks
// them in the city `host city` enters, on the stand-in account's scripted
// answers: each opens filled from the call its opener sends, and a touch
// changes what the server holds.
#include <gtest/gtest.h>

#include <vector>

#include "CityWorld.h"
#include "city/UserPanel.h"
#include "competitions/CCupFast.h"
#include "competitions/CupScreens.h"
#include "competitions/FriendlyScreens.h"
#include "competitions/GloryScreens.h"
#include "competitions/SeizeScreens.h"
#include "data/EntryBlocks.h"
#include "matchroad/PreMatchReady.h"
#include "eng/Director.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"

namespace {

constexpr int kCupMatch = 1033;
constexpr int kCupFast = 1034;
constexpr int kGroupMatch = 1035;
constexpr int kKnockOut = 1036;
constexpr int kFriendlyMatch = 1037;
constexpr int kPreMatch = 1028;
constexpr int kGloryRoad = 1051;
constexpr int kRewardOption = 1052;
constexpr int kBuyOption = 1053;
constexpr int kTeamOption = 1054;
constexpr int kSeize = 1147;
constexpr int kMainStadium = 1019;

class CompetitionAnswers : public cityworld::Fixture {};

TEST_F(CompetitionAnswers, TheCupSelectionOffersTheOpenCupsAndAWonGroupLeadsToTheKnockOut) {
    ASSERT_TRUE(open([] { MyDatabase::share()->RCupGetInfoPacket(); }, kCupMatch));
    auto* cups = dynamic_cast<CupMatch*>(screen(kCupMatch));
    ASSERT_NE(cups, nullptr);
    // The Asian cup has two of its three free challenges left, the African
    // cup only paid ones; the American cup is locked.
    ASSERT_NE(cups->freeLabel(1), nullptr);
    EXPECT_EQ(cups->freeLabel(1)->getString(), "2");
    EXPECT_FALSE(cups->isPaid(1));
    EXPECT_TRUE(cups->isPaid(2));
    EXPECT_EQ(cups->challengeButton(3), nullptr);

    ASSERT_TRUE(tap(cups->challengeButton(1)));
    ASSERT_TRUE(until(kGroupMatch));
    auto* group = dynamic_cast<GroupMatch*>(screen(kGroupMatch));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->challengeButtons().size(), 3u);
    EXPECT_EQ(screen(kCupMatch), nullptr);

    // Each group match readied is played; closing the pre-match screen asks
    // for the cup again, and the group it reopens shows the result. Three
    // won group matches take the cup on to its knock-out rounds.
    for (int played = 1; played <= 3; ++played) {
        group = dynamic_cast<GroupMatch*>(screen(kGroupMatch));
        ASSERT_NE(group, nullptr) << played;
        // A played match has no challenge any more.
        ASSERT_EQ(group->challengeButtons().size(), static_cast<size_t>(4 - played));
        ASSERT_TRUE(tap(group->challengeButtons()[0]));
        ASSERT_TRUE(until(kPreMatch));
        auto* pre = dynamic_cast<PreMatchReady*>(screen(kPreMatch));
        ASSERT_NE(pre, nullptr);
        ASSERT_TRUE(tap(pre->closeButton()));
        ASSERT_TRUE(until(played < 3 ? kGroupMatch : kKnockOut));
    }
    auto* knockOut = dynamic_cast<EliminationMatch*>(screen(kKnockOut));
    ASSERT_NE(knockOut, nullptr);
    EXPECT_EQ(screen(kGroupMatch), nullptr);
    EXPECT_TRUE(shows(kKnockOut, "Mountain Hawks"));  // the first knock-out round
}

// A sweep paid in euro: the start's answer carries the new balance, and
// the city's money line shows it as soon as the sweep has begun.
TEST_F(CompetitionAnswers, ASweepsStartShowsTheBalanceItLeaves) {
    ASSERT_TRUE(open([] { MyDatabase::share()->RCupGetInfoPacket(); }, kCupMatch));
    auto* cups = dynamic_cast<CupMatch*>(screen(kCupMatch));
    ASSERT_NE(cups, nullptr);
    ASSERT_TRUE(tap(cups->sweepButton(1)));
    ASSERT_TRUE(until(kCupFast));
    auto* sweep = dynamic_cast<CCupFast*>(screen(kCupFast));
    ASSERT_NE(sweep, nullptr);
    sweep->countField()->setInputText("4");
    eng::Director::getInstance()->step(70);  // the next tick prices the four runs
    // One run already used today: runs 2 to 5 at 0, 10, 20 and 30 euro.
    EXPECT_EQ(sweep->priceLabel()->getString(), "60");
    const long long before = MNetData::share()->money.euro;
    auto* euroLine = dynamic_cast<MLabel*>(root->getUserPanel()->getChildByTag(UserPanel::kTagEuro));
    ASSERT_NE(euroLine, nullptr);
    ASSERT_TRUE(tap(sweep->beginButton()));
    ASSERT_TRUE(called("cupFast/start"));
    eng::Director::getInstance()->step(2);
    EXPECT_TRUE(sweep->running());
    EXPECT_EQ(MNetData::share()->money.euro, before - 60);
    EXPECT_EQ(euroLine->getString(), std::to_string(before - 60));
}

// The answers are the account's: a call of another session is refused and
// opens nothing.
TEST_F(CompetitionAnswers, ACallOfAnotherSessionIsRefused) {
    MyDatabase::share()->setSid("s-of-another-login");
    MyDatabase::share()->RCupGetInfoPacket();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(called("cup/getInfo"));
    EXPECT_EQ(screen(kCupMatch), nullptr);
}

TEST_F(CompetitionAnswers, TheFriendliesOpenOnOpponentsAndLogAndTheirRewardIsTakenOnce) {
    ASSERT_TRUE(open([] { MyDatabase::share()->RFriendlyGetInfoPacket(); }, kFriendlyMatch));
    auto* friendly = dynamic_cast<FriendlyMatch*>(screen(kFriendlyMatch));
    ASSERT_NE(friendly, nullptr);
    ASSERT_NE(friendly->searchPanel(), nullptr);
    EXPECT_EQ(friendly->searchPanel()->cards().size(), 6u);
    EXPECT_TRUE(shows(kFriendlyMatch, "North End"));

    ASSERT_NE(friendly->rewardButton(), nullptr);
    ASSERT_TRUE(friendly->rewardButton()->isEnabled());
    const int coins = MNetData::share()->money.qiubi;
    ASSERT_TRUE(tap(friendly->rewardButton()));
    EXPECT_EQ(MNetData::share()->money.qiubi, coins + 200);
    EXPECT_FALSE(friendly->rewardButton()->isEnabled());

    // The server remembers it: the screen opened again offers no reward.
    root->goOutFriendlyMatch();
    ASSERT_TRUE(open([] { MyDatabase::share()->RFriendlyGetInfoPacket(); }, kFriendlyMatch));
    friendly = dynamic_cast<FriendlyMatch*>(screen(kFriendlyMatch));
    ASSERT_NE(friendly, nullptr);
    EXPECT_FALSE(friendly->rewardButton()->isEnabled());
}

// A climb as a finger plays it: the entry, a reward buff, a buff bought
// with the climb's stars, then the layer's three opponents.
TEST_F(CompetitionAnswers, AGloryRoadClimbPassesItsBuffsOnToTheOpponents) {
    ASSERT_TRUE(open([] { MyDatabase::share()->RGloryRoadGetInfoPacket(); }, kGloryRoad));
    auto* entry = dynamic_cast<GloryRoad*>(screen(kGloryRoad));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->balls(), std::vector<bool>(3, true));  // three climbs left today

    ASSERT_TRUE(tap(entry->battleButton()));
    ASSERT_TRUE(until(kRewardOption));
    auto* reward = dynamic_cast<RewardOption*>(screen(kRewardOption));
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->lineButton(1), nullptr);

    ASSERT_TRUE(tap(reward->lineButton(1)));
    ASSERT_TRUE(until(kBuyOption));
    auto* shop = dynamic_cast<BuyOption*>(screen(kBuyOption));
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->offerButtons().size(), 3u);
    EXPECT_EQ(screen(kRewardOption), nullptr);

    ASSERT_TRUE(tap(shop->offerButtons()[0]));
    ASSERT_TRUE(until(kTeamOption));
    auto* teams = dynamic_cast<TeamOption*>(screen(kTeamOption));
    ASSERT_NE(teams, nullptr);
    EXPECT_EQ(teams->slots().size(), 3u);
    EXPECT_TRUE(shows(kTeamOption, "Road Rovers"));
    // The stars the buff cost are gone, and the line's buffs are kept.
    const GloryRoadBlock& g = MNetData::share()->block<GloryRoadBlock>();
    EXPECT_EQ(g.blEndStar, 5);
    EXPECT_EQ(g.buff.size(), 2u);
    EXPECT_TRUE(g.buy.empty());
}

TEST_F(CompetitionAnswers, SeizeFindsAClubAndItsSeizeBringsResearchPoints) {
    // The stadium hub's seize row: its answer closes the hub and opens seize.
    root->gotoMainStadium();
    ASSERT_TRUE(open([] { MyDatabase::share()->RTorobPacket(); }, kSeize));
    EXPECT_EQ(screen(kMainStadium), nullptr);
    auto* seize = dynamic_cast<TorobLayer*>(screen(kSeize));
    ASSERT_NE(seize, nullptr);
    ASSERT_NE(seize->attemptsLabel(), nullptr);
    EXPECT_NE(seize->attemptsLabel()->getString().find('5'), std::string::npos);

    ASSERT_TRUE(tap(seize->findButton()));
    EXPECT_EQ(seize->shown(), 1);
    EXPECT_TRUE(shows(kSeize, "Harbour Town"));

    const int research = MNetData::share()->money.yanjiu;
    ASSERT_TRUE(tap(seize->startButton()));
    eng::Director::getInstance()->step(300);  // the seize's progress animation
    EXPECT_EQ(seize->shown(), 2);             // won
    EXPECT_NE(seize->gains().find("40"), std::string::npos) << seize->gains();
    EXPECT_EQ(MNetData::share()->money.yanjiu, research + 40);
}

}  // namespace
