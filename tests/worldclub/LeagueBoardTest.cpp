// The arena entry and the league board over a root layer with nothing on
// the wire: the doors by the hegemony minutes, the countdowns, the cooling
// and its clearance, the costs and gains each answer names, the chip hour,
// the opponents, the shortcuts and the board replaced by a second answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/OpenFuncConfig.h"
#include "eng/Log.h"
#include "items/ItemsBlock.h"
#include "stadium/StadiumCalls.h"
#include "standin/TouchInjector.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "worldclub/LeagueWorld.h"

namespace {

using screens::Op;

// Tests run against the root layer itself: a tap or a played answer goes in, and the queued
// requests and the nodes found under fixed tags are what gets checked. A screen pointer is good
// only until the layer removes or replaces that screen, so tests fetch it again after such a step.
class LeagueBoard : public leagueworld::Fixture {
protected:
    void TearDown() override {
        // One test loads a level gate into this shared config. Dropping it after every test keeps
        // that gate from deciding what a button does in the next one.
        OpenFuncConfig::destroy();
        leagueworld::Fixture::TearDown();
    }
    // The minutes must be stored before the arena opens, since its doors and countdown follow from
    // them. The clock is aligned first so that countdown texts can be compared to the second, and
    // the opening move is ended so that taps meet the buttons at their final places. The result is
    // null if no arena stands under tag 1038.
    WorldClubArena* openArena(int minutes) {
        MNetData::share()->block<StadiumBlock>().mInitHedge = minutes;
        alignClock();
        ml->gotoWorldClubArena();
        frames(1);
        taps::endMoves();
        return screen<WorldClubArena>(1038);
    }
    std::string text(WorldClubLeague* b, int tag) const {
        MLabel* l = b->label(tag);
        return l ? l->getString() : std::string("<none>");
    }
    // Expected texts are looked up by key in the language table the game uses, so a reworded
    // translation does not break a test.
    static std::string lang(const char* key) { return MLanguage::share()->getLocalLang(key); }
};

}  // namespace

TEST_F(LeagueBoard, ArenaDoorsFollowTheHegemonyMinutes) {
    // The sign of the minutes picks the case: above zero there is a countdown and both doors work,
    // at zero the hegemony door stays without a countdown and the league door is disabled, below
    // zero only the league door is left.
    struct Case {
        int minutes;
        bool leagueOpen;
        bool hegemonyDoor;
        bool countdown;
    } cases[] = {{90, true, true, true}, {0, false, true, false}, {-1, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        WorldClubArena* a = openArena(c.minutes);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->leagueDoor(), nullptr);
        EXPECT_EQ(a->leagueDoor()->isEnabled(), c.leagueOpen);
        EXPECT_EQ(a->hegemonyDoor() != nullptr, c.hegemonyDoor);
        EXPECT_EQ(a->countdownLabel() != nullptr, c.countdown);
        // The arena must be closed before the next round, so that the next one is built from that
        // round's minutes.
        ml->goOutWorldClubArena();
    }
}

TEST_F(LeagueBoard, ArenaCountsDownAndItsDoorsAskTheServer) {
    WorldClubArena* a = openArena(90);
    ASSERT_NE(a, nullptr);
    // The 90 is in minutes, which gives 01 : 30 : 00. One second later 5399 seconds are left,
    // shown as 01 : 29 : 59.
    EXPECT_EQ(a->countdownLabel()->getString(), "01 : 30 : 00");
    pass(1);
    EXPECT_EQ(a->countdownLabel()->getString(), "01 : 29 : 59");
    tapButton(a->hegemonyDoor());
    EXPECT_EQ(queued(), (std::vector<std::string>{"hedge/getInfo&sid=s1&dbc=7&slvl="}));
    // The first request is settled before the second door is tapped, so the next check sees the
    // league request alone.
    answered();
    tapButton(a->leagueDoor());
    EXPECT_EQ(queued(), (std::vector<std::string>{"league/getInfo&sid=s1&dbc=7&maxPage=4"}));
    // The board's answer: the arena closes and the root layer opens the board.
    answer(PT_LeagueGetInfo);
    EXPECT_EQ(screen<WorldClubArena>(1038), nullptr);
    EXPECT_NE(screen<WorldClubLeague>(1039), nullptr);
}

TEST_F(LeagueBoard, ASecondBoardAnswerReplacesTheOpenBoard) {
    answer(PT_LeagueGetInfo);
    WorldClubLeague* first = screen<WorldClubLeague>(1039);
    ASSERT_NE(first, nullptr);
    // The list is cut to one player so that the new board can be told from the old one, as both
    // stand under the same tag. After the second answer the first pointer must not be used again.
    board().player.resize(1);
    answer(PT_LeagueGetInfo);
    EXPECT_EQ(countUnder(1039), 1);
    WorldClubLeague* second = screen<WorldClubLeague>(1039);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->opponents().size(), 1u);  // built from the new answer
}

TEST_F(LeagueBoard, WithoutCoolingChallengesGoStraightToTheServer) {
    // A cooling end of zero lies in the past, so the board opens with no cooling running and the
    // clearance button off.
    board().time = 0;
    WorldClubLeague* b = openBoard();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->button(WorldClubLeague::kTagClearCooling)->isEnabled());
    EXPECT_EQ(text(b, WorldClubLeague::kTagCooling), lang("c_cl_continue_tz"));
    EXPECT_EQ(text(b, WorldClubLeague::kTagChallenges), "4/10");
    ASSERT_EQ(b->opponents().size(), 3u);
    // Opponents keep the order of the player list, so index 1 is user 45. The board also remembers
    // the tapped user, which the ready answer needs later to open the pre-match screen.
    tapButton(b->opponents()[1]);
    EXPECT_EQ(queued(), (std::vector<std::string>{"league/ready&sid=s1&dbc=7&user=45"}));
    EXPECT_EQ(b->challengeUser(), 45);
}

TEST_F(LeagueBoard, ACoolingThatEndsWhileTheBoardIsOpen) {
    // The cooling is held as an end moment on the server clock, not as a duration. An end 100
    // seconds ahead is shown as 00 : 01 : 40.
    board().time = serverNow() + 100;
    WorldClubLeague* b = openBoard();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->button(WorldClubLeague::kTagClearCooling)->isEnabled());
    EXPECT_EQ(text(b, WorldClubLeague::kTagCooling), "00 : 01 : 40");
    EXPECT_FALSE(b->isCoolingOver());
    // While the cooling runs, a tap on an opponent sends nothing and raises a message. It is
    // hidden again before the board is used further.
    tapButton(b->opponents()[0]);
    EXPECT_TRUE(queued().empty());
    EXPECT_NE(ml->getChildByTag(1014), nullptr);  // "wait for the cooling"
    ml->hideDialog();
    // After 99 of the 100 seconds the cooling still holds. The last second must switch the label,
    // the clearance button and the opponents on this same board, without a new answer.
    pass(99);
    EXPECT_EQ(text(b, WorldClubLeague::kTagCooling), "00 : 00 : 01");
    pass(1);
    EXPECT_TRUE(b->isCoolingOver());
    EXPECT_FALSE(b->button(WorldClubLeague::kTagClearCooling)->isEnabled());
    EXPECT_EQ(text(b, WorldClubLeague::kTagCooling), lang("c_cl_continue_tz"));
    tapButton(b->opponents()[0]);
    EXPECT_EQ(queued(), (std::vector<std::string>{"league/ready&sid=s1&dbc=7&user=44"}));
}

TEST_F(LeagueBoard, TheClearanceDialogPricesStartedTenMinutes) {
    // The two values stand on either side of a price step: 600 seconds are exactly one unit and
    // cost 1, while 601 start a second unit and cost 2.
    for (int left : {600, 601}) {
        SCOPED_TRACE(left);
        board().time = serverNow() + left;
        WorldClubLeague* b = openBoard();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->clearCostNow(), left == 600 ? 1 : 2);
        tapButton(b->button(WorldClubLeague::kTagClearCooling));
        auto* ask = dynamic_cast<Dialog*>(ml->getChildByTag(1016));
        ASSERT_NE(ask, nullptr);
        taps::endMoves();  // the dialog grown to its size
        EXPECT_TRUE(queued().empty());  // asked first
        // Confirming closes the dialog and only then is the clearance requested. The request
        // carries no price, so the cost worked out here is for display.
        tapButton(ask->getRightButton());  // the dialog's confirm
        EXPECT_EQ(ml->getChildByTag(1016), nullptr);
        EXPECT_EQ(queued(), (std::vector<std::string>{"league/clear&sid=s1&dbc=7"}));
        answered();
    }
}

// The add button over the clear-cooling button: each takes its own edge
// next to the other.
TEST_F(LeagueBoard, TheAddAndClearButtonsEachTakeTheirOwnEdge) {
    // A cooling has to be running, because without one the clearance button is disabled and could
    // not take its tap.
    board().time = serverNow() + 600;
    WorldClubLeague* b = openBoard();
    ASSERT_NE(b, nullptr);
    const eng::Rect add = b->shortcuts()[9]->touchRect();
    const eng::Rect clear = b->button(WorldClubLeague::kTagClearCooling)->touchRect();
    // Only the add button's lower edge is compared with the middle of the other, so the two touch
    // areas may still overlap. That is why the taps below aim at the edges that face each other.
    ASSERT_GT(add.getMinY(), clear.getMidY());  // the one above the other
    // One point inside the lower edge of the add button must buy a challenge and must not raise
    // the clearance dialog.
    touchinjector::tap(add.getMidX(), add.getMinY() + 1);
    frames(1);
    EXPECT_EQ(ml->getChildByTag(1016), nullptr);
    EXPECT_EQ(queued(), (std::vector<std::string>{"league/buyNum&sid=s1&dbc=7"}));
    answered();
    // One point inside the upper edge of the clearance button must reach that button, not the add
    // button above it.
    touchinjector::tap(clear.getMidX(), clear.getMaxY() - 1);
    frames(1);
    EXPECT_NE(ml->getChildByTag(1016), nullptr);  // the clearance is asked first
    EXPECT_TRUE(queued().empty());
}

// What the clearance and the purchase charge is what their answer names,
// by its absolute value, through the money setters (the display follows).
TEST_F(LeagueBoard, CostsAreChargedFromTheAnswerOnly) {
    // Each case starts with 100 dollars and 4 challenges. A clearance answer is a bare number, so
    // 30 and -30 both leave 70. A purchase answer is a list whose first entry is the cost, so -20
    // leaves 80 and the challenges go to 5. With no cost named, neither money, cooling nor
    // challenges change.
    struct Case {
        const char* name;
        MProtocolType type;
        const char* answer;
        int dollarsAfter;
        bool coolingCleared;
        int challengesAfter;
    } cases[] = {
        {"clear 30", PT_LeagueClear, R"({"code":0,"data":30})", 70, true, 4},
        {"clear -30", PT_LeagueClear, R"({"code":0,"data":-30})", 70, true, 4},
        {"clear without a cost", PT_LeagueClear, R"({"code":0})", 100, false, 4},
        {"buy -20", PT_LeagueBuyNum, R"({"code":0,"data":[-20,1]})", 80, false, 5},
        {"buy without a cost", PT_LeagueBuyNum, R"({"code":0,"data":null})", 100, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cooling is far longer than the 30 seconds passed at the end of the round, so where
        // it is over by then, the answer ended it and not the clock.
        board().time = serverNow() + 1000;
        board().buyNum = 1;
        MNetData::share()->money.meijin = 100;
        WorldClubLeague* b = openBoard();
        ASSERT_NE(b, nullptr);
        // An earlier answer's cost must not be charged again.
        block().mLeagueCost = 55;
        // With the flag left set, charging the old 55 would leave 45 dollars, which matches none
        // of the cases.
        block().mLeagueCostSent = true;
        // Whatever was displayed while the board opened is dropped, so the refresh count below
        // belongs to this answer alone.
        displays.shown.clear();
        if (c.type == PT_LeagueClear)
            db->ParseLeagueClear(std::string(c.answer));
        else
            db->ParseLeagueBuyNum(std::string(c.answer));
        // The order matters: the parser leaves the cost in the league block, and handling the
        // answer then charges it from there.
        answer(c.type);
        EXPECT_EQ(MNetData::share()->money.meijin, c.dollarsAfter);
        // The dollar display is refreshed exactly when the amount changed, so an answer without a
        // cost must not touch it.
        EXPECT_EQ(dollarRefreshes() > 0, c.dollarsAfter != 100);
        EXPECT_EQ(b->isCoolingOver(), c.coolingCleared);
        EXPECT_EQ(text(b, WorldClubLeague::kTagChallenges), std::to_string(c.challengesAfter) + "/10");
        pass(30);  // a cleared cooling stays over
        EXPECT_EQ(b->isCoolingOver(), c.coolingCleared);
    }
}

TEST_F(LeagueBoard, TheChipHourCountsSecondsAndPaysIntoTheCollection) {
    board().money = 0;
    // The next payment is also a moment on the server clock, here 31 seconds ahead. The collection
    // starts empty, which keeps the collect button off.
    board().NTM = serverNow() + 31;
    MNetData::share()->money.chouma = 5;
    WorldClubLeague* b = openBoard();
    ASSERT_NE(b, nullptr);
    MButton* collect = b->button(WorldClubLeague::kTagCollect);
    EXPECT_FALSE(collect->isEnabled());
    EXPECT_EQ(text(b, WorldClubLeague::kTagChipHour), "00 : 00 : 31");
    pass(30);
    EXPECT_EQ(text(b, WorldClubLeague::kTagChipHour), "00 : 00 : 01");  // never 00:00:00 inside the last minute
    EXPECT_FALSE(collect->isEnabled());
    pass(1);
    EXPECT_TRUE(collect->isEnabled());  // the hour paid in the same frame
    // One elapsed hour pays 7 chips into the collection. They are not yet the player's own, which
    // stay at 5 until collected.
    EXPECT_EQ(board().money, 7);
    // The payment moment moves on by one hour, from 1000031 to 1003631, so the same hour is not
    // paid twice.
    EXPECT_EQ(board().NTM, 1000000 + 31 + 3600);

    tapButton(b->button(WorldClubLeague::kTagCollect));
    EXPECT_EQ(queued(), (std::vector<std::string>{"league/getMoney&sid=s1&dbc=7"}));
    // What is collected comes from the parsed answer: 5 chips and the 7 it names make 12. The
    // collection then goes back to zero and the button off.
    db->ParseLeagueGetMomey(std::string(R"({"code":0,"data":7})"));
    answer(PT_LeagueGetMoney);
    EXPECT_EQ(MNetData::share()->money.chouma, 12);
    EXPECT_EQ(board().money, 0);
    EXPECT_FALSE(collect->isEnabled());
    EXPECT_EQ(text(b, WorldClubLeague::kTagChips), "12");
}

TEST_F(LeagueBoard, OpponentsAndTheHegemonyLine) {
    // At most five opponents are shown, so seven players give five buttons. The hegemony time
    // works as in the arena: above zero a countdown, at zero a line saying it is under way, below
    // zero neither.
    struct Case {
        size_t players;
        int hedgeTime;
        size_t shown;
        bool countdown;
        bool ongoing;
    } cases[] = {{7, 90, 5, true, false}, {0, 0, 0, false, true}, {2, -1, 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        board().player.clear();
        for (size_t i = 0; i < c.players; ++i)
            board().player.push_back(player("P", std::to_string(100 + i).c_str(), static_cast<int>(i)));
        board().hedgeTime = c.hedgeTime;
        WorldClubLeague* b = openBoard();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->opponents().size(), c.shown);
        EXPECT_EQ(b->label(WorldClubLeague::kTagHegemony) != nullptr, c.countdown);
        bool ongoing = false;
        // The line for a running hegemony is searched by its text among the direct children of the
        // board, because the tagged hegemony label exists only with a countdown.
        for (eng::Node* n : b->getChildren())
            if (auto* l = dynamic_cast<MLabel*>(n)) ongoing |= l->getString() == lang("c_cl_zb_ongoing");
        EXPECT_EQ(ongoing, c.ongoing);
        if (c.shown == 5) {
            // The first in the middle, then alternately left and right, a row lower each pair.
            const float mid = b->opponents()[0]->getPosition().x;
            // One step sideways is 152. Indexes 1 and 2 stand one step out on either side and
            // index 4 two steps, 304. Index 3 belongs to the second pair and so sits two rows
            // down, 80 in all.
            EXPECT_FLOAT_EQ(b->opponents()[1]->getPosition().x, mid - 152);
            EXPECT_FLOAT_EQ(b->opponents()[2]->getPosition().x, mid + 152);
            EXPECT_FLOAT_EQ(b->opponents()[4]->getPosition().x, mid + 304);
            EXPECT_FLOAT_EQ(b->opponents()[3]->getPosition().y, b->opponents()[0]->getPosition().y - 80);
            EXPECT_EQ(text(b, WorldClubLeague::kTagHegemony), "01 : 30 : 00");
        }
    }
}

TEST_F(LeagueBoard, ShortcutsOpenTheirScreensOrAskTheServer) {
    leagueworld::marker<Op::gotoMyPlayerInfo>();
    // The formation shortcut asks for the player's own team, so this 12 has to come back as the id
    // in its request.
    MNetData::share()->mUserInfo.team = 12;
    WorldClubLeague* b = openBoard();
    ASSERT_NE(b, nullptr);
    // The shortcuts: hegemony award, first rise, formation, players,
    // equipment, my rank, past records, rule, chip exchange, more challenges.
    const std::vector<MButton*>& cut = b->shortcuts();
    ASSERT_EQ(cut.size(), 10u);
    std::vector<std::string> sent;
    // These three shortcuts send a request and wait for its answer. Each is settled before the
    // next tap, and the requests are gathered in tap order.
    for (size_t i : {2, 8, 9}) {
        tapButton(cut[i]);
        for (const std::string& q : queued()) sent.push_back(q);
        answered();
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"team/getInfo&sid=s1&dbc=7&id=12",
                                              "league/shop_list&sid=s1&dbc=7&type=1",
                                              "league/buyNum&sid=s1&dbc=7"}));
    struct Case {
        size_t shortcut;
        int tag;
    } cases[] = {
        {0, 1042}, {1, 1043}, {5, 1044}, {6, 1047}, {7, 1048}, {3, 1102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        tapButton(cut[c.shortcut]);
        EXPECT_NE(ml->getChildByTag(c.tag), nullptr);
        // The opened screen is taken away again so that the next shortcut is tapped on a bare
        // board.
        ml->removeChildByTag(c.tag, true);
    }
    answer(PT_LeagueShopListItem);
    EXPECT_NE(screen<ItemExchange>(1041), nullptr);
    EXPECT_NE(screen<WorldClubLeague>(1039), nullptr);  // the shop opens over the board
    answer(PT_FormationGetInfo);
    EXPECT_NE(screen<WorldClubLeague>(1039), nullptr);
}

TEST_F(LeagueBoard, TheEquipmentShortcutIsGatedThenAsksThreeTimes) {
    ASSERT_TRUE(OpenFuncConfig::share()->loadFromBytes(
        "<openFun><levels></levels><funcs><f><id>17</id><n>Equip</n><lv>20</lv></f></funcs></openFun>"));
    leagueworld::marker<Op::gotoEquipmentReform>();
    // One level below the gate of 20 loaded for function 17. The tap must then end in a message,
    // with no request sent.
    MNetData::share()->mUserInfo.lv = 19;
    WorldClubLeague* b = openBoard();
    ASSERT_NE(b, nullptr);
    tapButton(b->shortcuts()[4]);  // strengthen equipment
    EXPECT_TRUE(queued().empty());
    EXPECT_NE(ml->getChildByTag(1014), nullptr);  // opens at level 20
    ml->hideDialog();

    // The gate includes its own level, so exactly 20 is enough.
    MNetData::share()->mUserInfo.lv = 20;
    tapButton(b->shortcuts()[4]);
    EXPECT_EQ(queued(), (std::vector<std::string>{"init/config&sid=s1&dbc=7&key=EquipSlv"}));
    // The three requests form a chain: each goes out only when the answer before it has arrived,
    // and the equipment screen opens after the third.
    answer(PT_GetEquipmentConfigInfo);
    EXPECT_EQ(queued(), (std::vector<std::string>{"init/config&sid=s1&dbc=7&key=EquipStr"}));
    answer(PT_GetEquipmentCostConfigInfo);
    EXPECT_EQ(queued(), (std::vector<std::string>{"houqin/getcd&sid=s1&dbc=7"}));
    EXPECT_EQ(ml->getChildByTag(1115), nullptr);
    answer(PT_GetStrengthenEquipmentCDTime);
    EXPECT_NE(ml->getChildByTag(1115), nullptr);

    // With the workshop's level table held, a tap opens the screen at once
    // over the board, and nothing is asked.
    ml->removeChildByTag(1115, true);
    // A single default entry is enough for the table to count as held, so its contents do not
    // matter here.
    MNetData::share()->block<ItemsBlock>().m_equipConfig[1] = SEquipmentConfig();
    tapButton(b->shortcuts()[4]);
    EXPECT_TRUE(queued().empty());
    EXPECT_NE(ml->getChildByTag(1115), nullptr);
    EXPECT_NE(screen<WorldClubLeague>(1039), nullptr);
}

TEST_F(LeagueBoard, AReadyAnswerTradesTheBoardForThePreMatchScreen) {
    std::vector<std::string> made;
    // The pre-match slot gets a function that notes the user it is called with and returns a bare
    // node, so the test sees both the argument and the node placed under tag 1028.
    screens::fillAs<Op::gotoPreMatchReadyFromClubMatch, eng::Node>([&made](int uid) -> eng::Node* {
        made.push_back(std::to_string(uid));
        return eng::Node::create();
    });
    WorldClubLeague* b = openBoard();
    ASSERT_NE(b, nullptr);
    tapButton(b->opponents()[2]);
    (void)queued();
    // The answer is played without naming a user, so the 46 must come from the opponent tapped
    // before, although the board is gone afterwards.
    answer(PT_LeagueReady);
    EXPECT_EQ(screen<WorldClubLeague>(1039), nullptr);
    EXPECT_EQ(made, (std::vector<std::string>{"46"}));
    EXPECT_NE(ml->getChildByTag(1028), nullptr);
}
