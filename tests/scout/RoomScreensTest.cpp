// The negotiation rooms screen and the negotiation with one room's player:
// paging, the countdowns, go-away with its confirm, the VIP move on the
// client copy, the negotiation's states by the agreed rule, the price text,
// and the contract that signs the player and empties his room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/FuncPromptDialog.h"
#include "data/MNetData.h"
#include "eng/UserDefault.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "scout/CNegotiationRoom.h"
#include "scout/CPlayerNegotiation.h"
#include "scout/CTaskInfoData.h"
#include "scout/NegotiationRoomState.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/TouchInjector.h"
#include "update/MVersionManager.h"
#include "widgets/Dialog.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

namespace ti = touchinjector;

// Gives the sprite's frame name, or its placeholder name when it has no frame, so a picture can be
// checked by name either way. A null sprite gives an empty text.
std::string pictureOf(const eng::Sprite* s) {
    if (!s) return "";
    return s->getFrameName().empty() ? s->getPlaceholderName() : s->getFrameName();
}

// Opens the real screens through the main layer, presses their buttons with injected taps and runs
// frames to move time on. An answer takes two steps in a fixed order: a parser of db stores it in
// the shared block, then answer() with the packet type makes the open screen act on what is
// stored. Requests that a press queues are read and closed with sent(), which also has to happen
// before the next press can land.
class RoomScreensTest : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        NoWireFixture::SetUp();
        // The main layer's goto calls open a screen through these slots, so they are filled before
        // any test opens one.
        screens::fill<screens::Op::gotoNegotiationRoom>(&CNegotiationRoom::create);
        screens::fill<screens::Op::gotoPlayerNegotiation>(&CPlayerNegotiation::create);
        screens::fill<screens::Op::gotoFuncPromptDialog>([](int type, std::string a, std::string b, std::string c) {
            return FuncPromptDialog::create(type, a, b, c);
        });
        // The dialogs' own pictures, so each of their buttons answers only its own place.
        ASSERT_TRUE(taps::loadDialogArt());
        // Drops a table left by an earlier test, so the load below starts from nothing.
        CTaskInfoData::destroy();
        ASSERT_TRUE(CTaskInfoData::share()->loadFromFile(std::string(GAME_FIXTURES) + "/scout/talk_task_config.xml"));
        // Gives the server clock read by now() a known start. The tests set room end times
        // relative to now() and not as fixed numbers.
        MNetData::share()->city.serverTime = 100000;
        MNetData::share()->city.receiptTime = Utils::getCurrentTime();
    }
    void TearDown() override {
        // The table goes first and the base fixture last, the reverse of the set-up.
        CTaskInfoData::destroy();
        NoWireFixture::TearDown();
    }
    static NegotiationRoomBlock& b() { return rooms::block(); }
    static int now() { return MNetData::share()->currentServerTime(); }
    // n rooms, each occupied for an hour by a player named "P<pos>".
    static void occupiedRooms(int n) {
        // Cleared first because tests call this once per case and expect exactly n rooms.
        b().mNegotiationRooms.clear();
        for (int i = 0; i < n; ++i) {
            SNegotiationRoomInfo r;
            r.time = now() + 3600;
            r.maxPoint = 100;
            // Both names are the same, so a check of the shown name does not depend on which of
            // the two a slot uses.
            r.hero.name = r.hero.fname = "P" + std::to_string(i);
            b().mNegotiationRooms.push_back(r);
        }
    }
    CNegotiationRoom* openRooms() {
        ml->gotoNegotiationRoom();
        // This also uses up one second of the countdowns, which the countdown test has to allow
        // for.
        frames(70);  // the entrance is over
        // 1090 is the tag of the rooms screen and 1091 that of the negotiation; the result is null
        // when no such screen is open.
        return screen<CNegotiationRoom>(1090);
    }
    static bool shown(const eng::Node* n) { return n && n->isVisible(); }
    // The slot shows a player (its player view is up).
    static bool showsPlayer(const CNegotiationRoom::SNegotiationRoom& s) { return s.built && shown(s.player); }
    static bool onlyFrame(const CNegotiationRoom::SNegotiationRoom& s) {
        // Every child is compared, so a hidden frame fails this just as a visible extra does.
        for (eng::Node* c : s.root->getChildren())
            if (c->isVisible() != (c == s.frame)) return false;
        return true;
    }
    void press(MButton* button) {
        // Leaves only this helper on failure; the calling test goes on without the press.
        ASSERT_NE(button, nullptr);
        const eng::Rect r = button->touchRect();
        // Taps the middle of the button's touch area instead of calling its handler, so the button
        // must really be reachable: in its final place, with touch on and nothing in front.
        ti::tap(r.getMidX(), r.getMidY());
        frames(2);
    }
    // What the presses queued (after "c="); the queue emptied and touch on again.
    std::vector<std::string> sent() {
        // Copied before the requests are closed. Tests also call this just to drop the result,
        // because an open request keeps touch off and the next press would do nothing.
        std::vector<std::string> out = queued();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        return out;
    }
    Dialog* confirm() const {
        // Null when no two-button dialog is up, which is how tests see whether a question was
        // asked.
        return dynamic_cast<Dialog*>(ml->getChildByTag(DialogOps::kTagTwoButtonDialog));
    }
};

}  // namespace

TEST_F(RoomScreensTest, PagesShowFourRoomsAPage) {
    struct Case {
        int rooms;
        const char* firstPage;
        bool right;
        int shownOnLast;  // slots with a room on the last page
    } cases[] = {
        {0, "1/1", false, 0}, {4, "1/1", false, 4}, {5, "1/2", true, 1}, {6, "1/2", true, 2}, {8, "1/2", true, 4},
    };
    // With at most 8 rooms there are never more than two pages, so a single press on the right
    // button reaches the last one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rooms);
        occupiedRooms(c.rooms);
        CNegotiationRoom* s = openRooms();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->pageLabel()->getString(), c.firstPage);
        EXPECT_FALSE(s->leftButton()->isEnabled());
        EXPECT_EQ(s->rightButton()->isEnabled(), c.right);
        if (c.right) press(s->rightButton());
        EXPECT_FALSE(s->rightButton()->isEnabled());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(showsPlayer(s->slot(i)), i < c.shownOnLast) << i;
            EXPECT_EQ(onlyFrame(s->slot(i)), i >= c.shownOnLast) << i;
            if (i < c.shownOnLast) {  // slot i of page p is room i + (p - 1) x 4
                EXPECT_EQ(s->slot(i).name->getString(), "P" + std::to_string(i + (c.right ? 4 : 0)));
            }
        }
        // Closed before the next case, so openRooms() finds that case's own screen under the tag.
        ml->goOutNegotiationRoom();
        frames(1);
    }
}

TEST_F(RoomScreensTest, ButtonsResolveToTheirRoomOnThePage) {
    occupiedRooms(12);
    CNegotiationRoom* s = openRooms();
    ASSERT_NE(s, nullptr);
    press(s->rightButton());
    press(s->rightButton());
    EXPECT_EQ(s->pageLabel()->getString(), "3/3");
    EXPECT_TRUE(s->leftButton()->isEnabled());
    // Drops whatever is queued so far, so the comparison below sees the negotiate request alone.
    sent();
    press(s->slot(2).negotiate);
    // Slot 2 on page 3 is room 2 + 2 x 4 = 10. The position is stored at the press, before any
    // answer, since the task parser needs it to find its room.
    EXPECT_EQ(b().mCurNegotiationRoom, 10);
    EXPECT_EQ(sent(), (std::vector<std::string>{"invite/getTask&sid=s1&dbc=7&pos=10"}));
    press(s->slot(1).inviteVip);
    // Slot 1 on page 3 is room 1 + 2 x 4 = 9. The VIP invitation keeps its position in the screen,
    // not in the block.
    EXPECT_EQ(s->selectedPosition(), 9);
    EXPECT_EQ(sent(), (std::vector<std::string>{"invite/govip&sid=s1&dbc=7&pos=9"}));
}

TEST_F(RoomScreensTest, CountdownsRunOncePerSecondAndRedrawAtZero) {
    occupiedRooms(3);
    b().mNegotiationRooms[0].time = now() + 2;
    b().mNegotiationRooms[1].time = now() - 50;  // past: nothing runs
    b().mNegotiationRooms[2].time = now() + 3725;
    CNegotiationRoom* s = openRooms();
    ASSERT_NE(s, nullptr);
    // Slots are already drawn while the screen opens, so later checks compare with this count and
    // not with zero.
    const int redraws = s->redraws(0);
    EXPECT_EQ(s->slot(1).countdown->getString(), "00:00:00");
    EXPECT_EQ(s->countdowns()[1].seconds, 0);
    EXPECT_EQ(s->countdowns()[2].seconds, 3725 - 1);  // 70 frames have run
    // 3724 seconds are 1 hour, 2 minutes and 4 seconds.
    EXPECT_EQ(s->slot(2).countdown->getString(), "01:02:04");
    EXPECT_EQ(s->slot(0).countdown->getString(), "00:00:01");
    // One more second: slot 0 goes from 1 to 0, which redraws that slot and no other.
    frames(61);
    EXPECT_EQ(s->countdowns()[0].seconds, 0);
    EXPECT_EQ(s->redraws(0), redraws + 1);
    EXPECT_EQ(s->slot(0).countdown->getString(), "00:00:01");  // the label keeps its text
    EXPECT_EQ(s->redraws(1), redraws);
    // Two further seconds at 0 must not redraw again; reaching zero counts once.
    frames(120);
    EXPECT_EQ(s->redraws(0), redraws + 1);
    EXPECT_EQ(CNegotiationRoom::getRestTimeStringByTime(3725), "01:02:05");
    // Hours are not wrapped into days or cut to two digits.
    EXPECT_EQ(CNegotiationRoom::getRestTimeStringByTime(100 * 3600), "100:00:00");
}

TEST_F(RoomScreensTest, GoAwayAsksFirstAndEmptiesTheRoomOnSuccess) {
    occupiedRooms(6);
    CNegotiationRoom* s = openRooms();
    ASSERT_NE(s, nullptr);
    press(s->rightButton());
    sent();
    press(s->slot(1).closeRoom);
    // Slot 1 on page 2 is room 5, selected at the press, before the question is answered.
    EXPECT_EQ(s->selectedPosition(), 5);
    ASSERT_NE(confirm(), nullptr);
    // The dialog's buttons reach their final place only once it has grown in, so a tap before that
    // could miss.
    frames(15);  // grown in
    // The right button confirms and sends the request, the left one only closes the question.
    press(confirm()->getRightButton());
    EXPECT_EQ(sent(), (std::vector<std::string>{"invite/goaway&sid=s1&dbc=7&pos=5"}));
    press(s->slot(1).closeRoom);
    ASSERT_NE(confirm(), nullptr);
    frames(15);
    press(confirm()->getLeftButton());  // nothing sent
    EXPECT_TRUE(sent().empty());

    // The server reports no success: the room stays, the selection goes.
    db->ParseGoAwayNegotiationRoom(std::string(R"({"code":0,"data":0})"));
    answer(PT_GoAwayNegotiationRoom);
    EXPECT_EQ(s->selectedPosition(), -1);
    EXPECT_GT(b().mNegotiationRooms[5].time, 0);

    // The failed answer cleared the selection, so it is set again by hand. The answer names no
    // room, and the screen empties the selected one.
    s->setSelectedPosition(5);
    db->ParseGoAwayNegotiationRoom(std::string(R"({"code":0,"data":1})"));
    answer(PT_GoAwayNegotiationRoom);
    EXPECT_EQ(b().mNegotiationRooms[5].time, 0);
    EXPECT_FALSE(showsPlayer(s->slot(1)));
    EXPECT_TRUE(shown(s->slot(1).seek));  // an empty common room offers the seek
    EXPECT_TRUE(showsPlayer(s->slot(0)));
    // The screen lowers the flag once it has used it, so a later answer cannot count as done by
    // mistake.
    EXPECT_FALSE(b().mRoomGoAwayDone);
    // The countdown of the emptied room stops along with it, so it cannot reach zero later and
    // redraw the slot.
    EXPECT_EQ(s->countdowns()[1].seconds, 0);
}

TEST_F(RoomScreensTest, VipMoveWorksOnTheClientCopy) {
    occupiedRooms(6);
    // Room 5 is an empty, locked VIP room on page 2; room 1 an empty VIP room on page 1.
    for (int pos : {1, 5}) {
        b().mNegotiationRooms[pos].time = 0;
        b().mNegotiationRooms[pos].vip = pos == 1 ? 1 : 2;
        b().mNegotiationRooms[pos].lock = pos == 5;
    }
    CNegotiationRoom* s = openRooms();
    ASSERT_NE(s, nullptr);
    // Room 1 is a VIP room already, so it offers no invitation.
    EXPECT_FALSE(shown(s->slot(1).inviteVip));
    EXPECT_FALSE(showsPlayer(s->slot(1)));
    press(s->slot(0).inviteVip);
    sent();
    ASSERT_EQ(s->selectedPosition(), 0);

    // Into a room on another page: only the emptied slot is redrawn.
    const int r0 = s->redraws(0), r1 = s->redraws(1);
    db->ParseGoVIPNegotiationRoom(std::string(R"({"code":0,"data":5})"));
    answer(PT_GoVIPNegotiationRoom);
    EXPECT_EQ(b().mNegotiationRooms[5].hero.name, "P0");
    EXPECT_EQ(b().mNegotiationRooms[5].vip, 2);
    EXPECT_EQ(b().mNegotiationRooms[0].time, 0);
    EXPECT_EQ(s->redraws(0), r0 + 1);
    // Room 5 would be slot 1 on its own page. Slot 1 of the page on show belongs to room 1 and
    // must not be redrawn for it.
    EXPECT_EQ(s->redraws(1), r1);
    EXPECT_EQ(s->selectedPosition(), -1);
    EXPECT_FALSE(showsPlayer(s->slot(0)));

    // Into a room of this page: both slots are redrawn; a VIP room shows no countdown.
    press(s->slot(2).inviteVip);
    sent();
    // Slot 2 holds room 2, and room 1 is still empty, so this move stays within the page.
    db->ParseGoVIPNegotiationRoom(std::string(R"({"code":0,"data":1})"));
    answer(PT_GoVIPNegotiationRoom);
    EXPECT_TRUE(showsPlayer(s->slot(1)));
    EXPECT_EQ(s->slot(1).name->getString(), "P2");
    EXPECT_FALSE(shown(s->slot(1).countdown));
    EXPECT_FALSE(shown(s->slot(1).inviteVip));

    // A target outside the list changes nothing and keeps the selection.
    press(s->slot(3).inviteVip);
    sent();
    db->ParseGoVIPNegotiationRoom(std::string(R"({"code":0,"data":3000000000})"));
    answer(PT_GoVIPNegotiationRoom);
    EXPECT_EQ(b().mNegotiationRooms[3].hero.name, "P3");
    EXPECT_GT(b().mNegotiationRooms[3].time, 0);
    // Unlike after a successful move, the selection is not cleared.
    EXPECT_EQ(s->selectedPosition(), 3);
}

TEST_F(RoomScreensTest, AnswersOpenTheNextScreens) {
    occupiedRooms(1);
    ASSERT_NE(openRooms(), nullptr);
    // The answer alone opens the negotiation, on top of the rooms screen.
    answer(PT_GetPlayerTaskInfo);
    EXPECT_NE(screen<CPlayerNegotiation>(1091), nullptr);
    EXPECT_NE(screen<CNegotiationRoom>(1090), nullptr);  // stays below
    // This one closes the rooms screen instead of leaving it below.
    answer(PT_SeekClubInfo);
    EXPECT_EQ(screen<CNegotiationRoom>(1090), nullptr);
}

TEST_F(RoomScreensTest, NegotiationOpensInTheStateOfItsRoom) {
    // Task 1's price "M:qiubi:5": the need text, the count, the item text
    // (the keys stand for their texts here).
    const char* kPrice = "c_playerSeek_doCompleteNeed5c_playerSeek_doCompleteItem";
    struct Case {
        int point, maxPoint;
        bool complete;
        int task;
        bool agreed, agreeEnabled;
        const char* price;
    } cases[] = {
        {100, 100, false, 1, true, false, kPrice},
        {120, 100, true, 1, true, true, kPrice},
        {40, 100, false, 1, false, false, kPrice},
        {40, 100, true, 3, false, true, ""},  // a price of fewer than three parts
        {40, 100, false, 77, false, false, ""},  // a task the table lacks
    };
    // On opening, the points alone decide: 40 of 100 with complete set is not agreed, it only
    // enables the agree button. In turn 100 of 100 without complete is agreed while that button
    // stays disabled, hidden behind the agreed state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        occupiedRooms(1);
        SNegotiationRoomInfo& r = b().mNegotiationRooms[0];
        r.point = c.point;
        r.maxPoint = c.maxPoint;
        r.complete = c.complete;
        r.id = c.task;
        b().mCurNegotiationRoom = 0;
        ml->gotoPlayerNegotiation();
        CPlayerNegotiation* n = screen<CPlayerNegotiation>(1091);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->isAgreed(), c.agreed);
        EXPECT_EQ(shown(n->signButton()), c.agreed);
        EXPECT_EQ(shown(n->agreedStamp()), c.agreed);
        EXPECT_EQ(shown(n->agreeButton()), !c.agreed);
        EXPECT_EQ(shown(n->agreeAtOnceButton()), !c.agreed);
        EXPECT_EQ(n->agreeButton()->isEnabled(), c.agreeEnabled);
        EXPECT_EQ(n->priceLabel()->getString(), c.price);
        // A task the table lacks leaves the title empty, just like the price.
        EXPECT_EQ(n->titleLabel()->getString(), c.task == 1 ? "Win a friendly" : c.task == 3 ? "Scout a club" : "");
        ml->goOutPlayerNegotiation();
        frames(1);
    }
}

TEST_F(RoomScreensTest, NegotiationPlayerFrameAndStars) {
    struct Case {
        int qlv, slv;
        std::vector<std::string> stars;
        const char* frame;
    } cases[] = {
        {3, 12, {"public_star_yellow.png", "public_star_gray.png", "public_star_gray.png"}, "public_playerBaseFrame1.png"},
        {0, 0, {"public_star_yellow.png"}, "public_playerBaseFrame0.png"},
        {2, 7, {"public_star_yellow.png", "public_star_gray.png"}, "public_playerBaseFrame7.png"},
    };
    // The number of stars follows qlv but is at least one, and only the first is yellow: 3 gives
    // one yellow and two gray, 0 gives a single yellow. The frame number is not simply slv: 7
    // gives frame 7, but 12 gives frame 1.
    for (const Case& c : cases) {
        occupiedRooms(1);
        b().mNegotiationRooms[0].hero.qlv = c.qlv;
        b().mNegotiationRooms[0].hero.slv = c.slv;
        b().mCurNegotiationRoom = 0;
        ml->gotoPlayerNegotiation();
        CPlayerNegotiation* n = screen<CPlayerNegotiation>(1091);
        ASSERT_NE(n, nullptr);
        std::vector<std::string> stars;
        for (eng::Sprite* s : n->stars()) stars.push_back(pictureOf(s));
        EXPECT_EQ(stars, c.stars) << c.qlv;
        EXPECT_EQ(pictureOf(n->playerFrame()), c.frame);
        ml->goOutPlayerNegotiation();
        frames(1);
    }
    // No room at the current position: the bare screen, no crash.
    b().mCurNegotiationRoom = 4;
    ml->gotoPlayerNegotiation();
    CPlayerNegotiation* n = screen<CPlayerNegotiation>(1091);
    ASSERT_NE(n, nullptr);
    // Without a room the button is never made, so it is null and not merely hidden.
    EXPECT_EQ(n->signButton(), nullptr);
    // With no room to sign from, the contract answer must leave the screen open.
    answer(PT_ContractPlayer);
    EXPECT_NE(screen<CPlayerNegotiation>(1091), nullptr);
}

TEST_F(RoomScreensTest, TaskAnswerAgreesOnlyByTheAgreedRule) {
    struct Case {
        const char* data;
        bool agreed;
    } cases[] = {
        {R"({"point":100,"complete":0})", true},
        {R"({"point":130,"complete":0})", true},
        {R"({"point":60,"complete":1})", true},
        {R"({"point":60,"complete":0})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        occupiedRooms(1);
        // 10 of 100 points, so the screen opens not agreed and any change comes from the answer.
        b().mNegotiationRooms[0].point = 10;
        b().mCurNegotiationRoom = 0;
        ml->gotoPlayerNegotiation();
        CPlayerNegotiation* n = screen<CPlayerNegotiation>(1091);
        ASSERT_NE(n, nullptr);
        ASSERT_FALSE(n->isAgreed());
        db->ParseDoPlayerTask(std::string(R"({"code":0,"data":)") + c.data + "}");
        // After a task answer complete is enough by itself: 60 of 100 with complete 1 agrees,
        // although the same room would not open as agreed.
        answer(PT_DoPlayerTask);
        EXPECT_EQ(n->isAgreed(), c.agreed);
        EXPECT_EQ(shown(n->signButton()), c.agreed);
        ml->goOutPlayerNegotiation();
        frames(1);
    }
}

TEST_F(RoomScreensTest, ContractSignsThePlayerAndEmptiesHisRoom) {
    MVersionManager::share()->setLocalClientVersion("1.0.5");
    occupiedRooms(6);
    // Reaches the goal of 100 set by occupiedRooms(), so the negotiation opens agreed and shows
    // the sign button.
    b().mNegotiationRooms[5].point = 100;
    b().mNegotiationRooms[5].hero.qlv = 4;
    b().mNegotiationRooms[5].hero.type = 2;
    CNegotiationRoom* rooms = openRooms();
    ASSERT_NE(rooms, nullptr);
    // Room 5 is slot 1 of page 2, so that page has to be on show for the redraw below to be seen.
    press(rooms->rightButton());
    // Set by hand in place of a press on the negotiate button and its task answer.
    b().mCurNegotiationRoom = 5;
    ml->gotoPlayerNegotiation();
    // The sign button is tapped here, so the entrance has to be over first.
    frames(70);
    CPlayerNegotiation* n = screen<CPlayerNegotiation>(1091);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(n->isAgreed());
    sent();
    press(n->signButton());
    EXPECT_EQ(sent(), (std::vector<std::string>{"invite/contract&sid=s1&dbc=7&pos=5"}));
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("signPlayer"));  // not before the answer

    // The answer sends no type, so the 2 in the award key below has to come from the room's own
    // player.
    db->ParseContractPlayer(std::string(R"({"code":0,"data":{"key":900,"name":"P5","qlv":4}})"));
    answer(PT_ContractPlayer);
    EXPECT_EQ(MNetData::share()->squad.players.count(900), 1u);
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("signPlayer"));
    EXPECT_EQ(screen<CPlayerNegotiation>(1091), nullptr);
    auto* prompt = dynamic_cast<FuncPromptDialog*>(ml->getChildByTag(MainLayer::kTagFuncPrompt));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getType(), 9);
    EXPECT_EQ(prompt->getAwardKey(), "2_4");  // the player's type and quality
    EXPECT_EQ(b().mNegotiationRooms[5].time, 0);
    // The rooms screen stayed open below the negotiation and must redraw the emptied slot itself.
    EXPECT_FALSE(showsPlayer(rooms->slot(1)));
    // The parser raised this flag; the screen lowers it once the contract has been dealt with.
    EXPECT_FALSE(b().mRoomContractDone);
    EXPECT_EQ(rooms->selectedPosition(), -1);
}
