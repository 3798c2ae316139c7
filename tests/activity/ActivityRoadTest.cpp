// The mail, activity, ball-bet and ranking screens against the stand-in game
// server over loopback, answered as the scripted account answers them: a
// claim on two pages, a replay's request, every quick jump's call (the
// friendly and equipment ones through to their screens), a box and the
// sign-in, a bet, a collect and a purchase, and a ranking tab, page, jump
// and name.
#include <gtest/gtest.h>

#include <json/writer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "activity/ActivityWorld.h"
#include "city/ManagerInfo.h"
#include "competitions/FriendlyScreens.h"
#include "events/EventCalls.h"
#include "events/MailCalls.h"
#include "items/ItemsBlock.h"
#include "items/ViewGetAwardItemDes.h"
#include "matchroad/Results.h"
#include "standin/ActivityAnswers.h"
#include "standin/AnswerKit.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"

namespace {

using screens::Op;

// Wraps the data in a reply with code 0 and does no session check, so the tests need not log in.
// "upsert" is left out when null, so a reply without account changes does not carry the field.
testsupport::CannedAnswer plainAnswer(const testsupport::RecordedRequest&, const Json::Value& data,
                                      const Json::Value& upsert) {
    Json::Value root(Json::objectValue);
    root["code"] = 0;
    root["data"] = data;
    if (!upsert.isNull()) root["upsert"] = upsert;
    return testsupport::CannedAnswer::json(Json::writeString(Json::StreamWriterBuilder(), root));
}

// Runs the real screens against a loopback server. SetUp registers the screens that a jump may
// open, scripts the replies and starts the root layer; a test then opens a screen, taps its
// controls and compares the recorded calls with what is shown.
class ActivityRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        activityworld::fillRows();
        // These hooks make a jump or a tapped name end on the real screen, which the tests then
        // look up by its tag.
        screens::fill<Op::gotoFriendlyMatch>(&FriendlyMatch::create);
        screens::fill<Op::gotoManagerInfo>(&ManagerInfo::create);
        screens::fill<Op::gotoViewGetAwardItemDes>([](std::string r) { return ViewGetAwardItemDes::create(r); });
        // The activity calls come as a set; the separate answers below cover the calls made by the
        // screens that jumps and names lead to.
        testsupport::installActivityAnswers(server, &plainAnswer);
        server.answer("pvpfship/getInfo", R"({"code":0,"data":{"num":3,"lj":0,"sort":4,"slvl":"Silver"}})");
        server.answer("pvpfship/search",
                      R"({"code":0,"data":{"rows":[{"uid":7,"lv":12,"name":"Rival","ico":"x","AP":900,"isfriend":0}]}})");
        server.answer("pvpfship/getLog", R"({"code":0,"data":[{"uid":7,"name":"Rival","sc":[1,2],"key":"b1"}]})");
        server.answer("user/info", R"({"code":0,"data":{"wage":10,"price":20,"rank":3,"info":{"uid":2003,"name":"Harbour Town","lv":40}}})");
        activityworld::addItems({1001, 1101, 2101, 3001});
        // Loaded before the root starts. A missing fixture ends SetUp here and the test body is
        // not run.
        ASSERT_TRUE(CDailyRegisterConfig::share()->loadFromFile(std::string(GAME_FIXTURES) +
                                                                  "/activity/dailyregister_config.xml"));
        startRoot();
        MNetData::share()->mUserInfo.lv = 30;
        MNetData::share()->mUserInfo.name = "Me";
    }
    void TearDown() override {
        LoopbackFixture::TearDown();
        // The item rows and the sign-in table are reached through static calls and outlast a test,
        // so they are dropped here to keep one test's rows from the next.
        ItemData::destroy();
        CDailyRegisterConfig::destroy();
    }
    template <class T>
    T* screen(int tag) const {
        // Looks once, without running frames, and gives null both when the tag is absent and when
        // the node there has another type.
        return dynamic_cast<T*>(ml->getChildByTag(tag));
    }
    // The screen once its opening move has ended, its controls where they are drawn.
    template <class T>
    T* arrived(int tag) {
        // Use this before tapping a control of a screen that slides in, as the tap goes to where
        // the control is drawn at that moment.
        return taps::arrived<T>(ml, tag, [this] { frameStep(); });
    }
    // A member, so it exists before SetUp runs and until after TearDown.
    testsupport::PictureSizes pictures{GAME_FIXTURES "/activity/res"};
    size_t count(const std::string& call) const {
        // Kept in a local so that begin and end come from the same vector. The result is 0 if the
        // call was not made.
        const std::vector<std::string> c = calls();
        return static_cast<size_t>(std::count(c.begin(), c.end(), call));
    }
};

}  // namespace

TEST_F(ActivityRoad, AClaimOnTwoPagesAsksThePageAgainAndReloadsTheBagOnce) {
    ml->gotoMailSystem();
    ASSERT_TRUE(settle());
    CMailSystem* m = screen<CMailSystem>(1134);
    ASSERT_NE(m, nullptr);
    // Six rows fit a page, and six mails are left after one claim, so there are seven at the
    // start.
    EXPECT_EQ(m->pageLabel()->getString(), "1/2");
    EXPECT_EQ(m->rowsShown(), 6);
    tapButton(m->rows()[0].get);
    ASSERT_TRUE(settle());
    const std::vector<std::string> c = calls();
    // Makes sure begin() + 4 below stays within the vector; further calls after these four are
    // allowed.
    ASSERT_GE(c.size(), 4u);
    // The order is the point: list, claim, the same list again, then the account data. The count
    // after it makes sure that the bag is reloaded a single time.
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 4),
              (std::vector<std::string>{"mail/showMail", "mail/getAward", "mail/showMail", "init/data"}));
    EXPECT_EQ(count("init/data"), 1u);
    EXPECT_EQ(MNetData::share()->money.qiubi, 50);
    EXPECT_EQ(m->pageLabel()->getString(), "1/1");  // six left
    EXPECT_EQ(m->rowsShown(), 6);

    // The match records: a replay asks for its report with come-from 6.
    server.clearRequests();
    tapButton(m->tab(kMailMatchRecord));
    ASSERT_TRUE(settle());
    // Keeps the type of the last list request, so other calls sent in between do not matter.
    std::string asked;
    for (const auto& q : server.requests())
        if (q.call == "mail/showMail") asked = q.param("type");
    EXPECT_EQ(asked, "3");
    ASSERT_EQ(m->rowsShown(), 2);
    server.clearRequests();
    // The key expected below belongs to the first match record, which shows that the row hands on
    // its own report.
    tapButton(m->rows()[0].playback);
    ASSERT_TRUE(settle());
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests()[0].call, "battle/getReport");
    EXPECT_EQ(server.requests()[0].param("key"), "mail-rep-1");
    // The value is static and would carry over into the next test, so it is put back to 0.
    Results::setComeFrom(0);
}

TEST_F(ActivityRoad, EveryQuickJumpSendsItsCall) {
    struct Case {
        const char* jump;
        const char* call;
    };
    // Each row pairs a tile's jump text with the first call it must send; a null call means the
    // jump must send nothing.
    const Case cases[] = {
        {"BasicTrain", "train/getPlaces"},   {"IntensiveTrain", "train/getQHInfo"},
        {"MemberExplore", "qiutan/getInfo"}, {"cupMatch", "cup/getInfo"},
        {"WorldRoad", "stage/getStage"},     {"EquipUpgrade", "init/config"},
        {"Arena", "init/hedge"},             {"UFromationModule", "zhanlue/getZXInfo"},
        {"EveryTask", "fans/getTask"},       {"BrilliantRoad", "climb/getInfo"},
        {"SellMeet", "fans/getSell"},        {"FriendInvite", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jump);
        // The screen is opened anew for each case, since a jump may have left or covered it.
        ml->gotoMyActive();
        ASSERT_TRUE(settle());
        CMyActive* a = arrived<CMyActive>(1137);
        ASSERT_NE(a, nullptr);
        // Cleared after opening, so that the screen's own calls are not taken for the jump's.
        server.clearRequests();
        // The jump is chosen by the tile's text, so rewriting the first tile tries every jump
        // without having to find its real tile.
        a->tiles()[0].tile->mUserText = c.jump;
        tapButton(a->tiles()[0].tile);
        ASSERT_TRUE(settle());
        if (c.call) {
            // Guards the index below. Only the first call is compared, because a jump may go on to
            // ask for more.
            ASSERT_FALSE(calls().empty());
            EXPECT_EQ(calls()[0], c.call);
        } else {
            EXPECT_TRUE(calls().empty());
        }
        ml->goOutMyActive();
        frames(2);
    }
}

// A tile tapped: the calls of its jump in turn and the screen it ends on.
TEST_F(ActivityRoad, TheFriendlyAndEquipmentJumpsEndOnTheirScreens) {
    activityworld::marker<Op::gotoEquipmentReform>();
    // The equipment jump sends init/config twice, told apart by "key", so each table needs its own
    // answer.
    server.answerWhen("init/config", "key", "EquipSlv", R"({"code":0,"data":[{"id":2,"maxLv":40,"A2":1.5,"sub":1.5}]})");
    server.answerWhen("init/config", "key", "EquipStr", R"({"code":0,"data":[{"id":6,"val":1200}]})");
    server.answer("houqin/getcd", R"({"code":0,"data":{"stime":0,"slock":0}})");
    // With no equipment table held, the jump fetches two tables and the cooling time before it
    // opens; with one held it opens without any call. `opens` is the tag of the screen it must end
    // on.
    struct Case {
        const char* jump;
        bool equipTableHeld;
        std::vector<std::string> calls;
        int opens;
    } cases[] = {
        {"friendMatch", false, {"pvpfship/getLog"}, 1037},
        {"EquipUpgrade", false, {"init/config", "init/config", "houqin/getcd"}, 1115},
        {"EquipUpgrade", true, {}, 1115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.jump) + (c.equipTableHeld ? " held" : ""));
        ItemsBlock& items = MNetData::share()->block<ItemsBlock>();
        // The account data lives on between cases, so the table is emptied each time. A single
        // default row is enough for it to count as held.
        items.m_equipConfig.clear();
        if (c.equipTableHeld) items.m_equipConfig[1] = SEquipmentConfig();
        ml->gotoMyActive();
        ASSERT_TRUE(settle());
        frames(70);  // past its slide-in
        CMyActive* a = screen<CMyActive>(1137);
        ASSERT_NE(a, nullptr);
        // Confirms the tile's own text before it is replaced, so the first case taps it with the
        // jump it came with.
        ASSERT_EQ(a->tiles()[0].tile->mUserText, "friendMatch");
        a->tiles()[0].tile->mUserText = c.jump;
        server.clearRequests();
        tapButton(a->tiles()[0].tile);
        ASSERT_TRUE(settle());
        // The whole list is compared here, so an extra or missing call fails, unlike in the test
        // above.
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(screen<CMyActive>(1137), nullptr);
        EXPECT_NE(ml->getChildByTag(c.opens), nullptr);
        // Both equipment cases end on tag 1115; a screen left over from the first would let the
        // second pass without opening one.
        ml->removeChildByTag(c.opens, true);
    }
}

TEST_F(ActivityRoad, ABoxAndTheSignIn) {
    db->RActiveInfo();
    ASSERT_TRUE(settle());
    CMyActive* a = screen<CMyActive>(1137);
    ASSERT_NE(a, nullptr);  // the root layer opens it on the answer
    // With 45 points box 2 can be opened and box 3 cannot; the sign-in further down adds 10 and
    // makes it 55.
    EXPECT_EQ(MNetData::share()->block<ActiveState>().mActivePoints, 45);
    EXPECT_TRUE(a->box(2).box->isEnabled());
    EXPECT_FALSE(a->box(3).box->isEnabled());
    server.clearRequests();
    tapButton(a->box(2).box);
    ASSERT_TRUE(settle());
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls()[0], "active/getAward");
    EXPECT_EQ(server.requests()[0].param("id"), "2");
    EXPECT_EQ(count("init/data"), 1u);
    EXPECT_NE(ml->getChildByTag(1138), nullptr);
    EXPECT_EQ(a->box(2).badgeImage, "active_getActiveRewardImg.png");
    // The award window is closed first, so that it does not lie over the sign button tapped next.
    ml->gooutViewGetAwardItemDes();

    // Starts the record anew, so the single init/data counted below belongs to the sign-in and not
    // to the box.
    server.clearRequests();
    tapButton(a->signButton());
    ASSERT_TRUE(settle());
    frames(60);
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls()[0], "active/signin");
    EXPECT_EQ(count("init/data"), 1u);
    EXPECT_EQ(MNetData::share()->block<ActiveState>().mActivePoints, 55);
    EXPECT_FALSE(a->signButton()->isVisible());
    EXPECT_TRUE(a->mirrored());
    // The claimed day is counted: four of seven, which is also what a later opening of the screen
    // must show.
    EXPECT_EQ(a->signCount()->getString(), "4/7");
}

// A sign-in the server refuses: its message is shown, the sign button
// stays hidden while the screen is open and is offered again when the
// screen is opened anew (the day still not signed).
TEST_F(ActivityRoad, ARefusedSignInIsOfferedAgainOnlyOnReopening) {
    // Replaces, for this test, the sign-in answer scripted in SetUp.
    server.respond("active/signin", [](const testsupport::RecordedRequest&) {
        return testsupport::refusal("sign_closed");
    });
    db->RActiveInfo();
    ASSERT_TRUE(settle());
    CMyActive* a = arrived<CMyActive>(1137);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(scenequery::isShown(a->signButton()));
    server.clearRequests();
    tapButton(a->signButton());
    ASSERT_TRUE(settle());
    // The full list holds the one call, so a refused sign-in does not reload the bag.
    EXPECT_EQ(calls(), (std::vector<std::string>{"active/signin"}));
    auto* d = scenequery::findFirst<Dialog>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(d, nullptr);  // the refusal's message
    // The dialog has to stop moving before its button is tapped, or the tap could miss it.
    taps::untilStill(d, [this] { frameStep(); });
    tapButton(d->getRightButton());
    frames(60);
    // Checked after the message is closed, so dismissing it must not bring the button back.
    EXPECT_FALSE(scenequery::isShown(a->signButton()));

    tapButton(taps::buttonShowing(a, "public_newcloseBtn.png"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(ml->getChildByTag(1137), nullptr);
    db->RActiveInfo();
    ASSERT_TRUE(settle());
    // The old pointer belongs to the screen just closed, so the new one has to be looked up before
    // use.
    a = arrived<CMyActive>(1137);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(scenequery::isShown(a->signButton()));
}

// The server keeps what was claimed: the day asked for again names the
// box, and the sign-in is not offered twice.
TEST_F(ActivityRoad, AClaimedBoxAndTheSignInStayTaken) {
    db->RActiveInfo();
    ASSERT_TRUE(settle());
    CMyActive* a = screen<CMyActive>(1137);
    ASSERT_NE(a, nullptr);
    tapButton(a->box(2).box);
    ASSERT_TRUE(settle());
    ml->gooutViewGetAwardItemDes();
    tapButton(a->signButton());
    ASSERT_TRUE(settle());
    // Closing the screen and asking again makes the next checks rest on the server's answer, not
    // on what the open screen remembered.
    ml->goOutMyActive();
    ASSERT_TRUE(settle());

    db->RActiveInfo();
    ASSERT_TRUE(settle());
    const ActiveState& day = MNetData::share()->block<ActiveState>();
    // Box 2 is the one claimed here; box 1 was already taken in the scripted day.
    EXPECT_EQ(day.mActiveBoxesGot, (std::vector<int>{1, 2}));
    a = screen<CMyActive>(1137);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->signButton()->isVisible());
    // Still 4 after the second opening, so the one sign-in is not counted twice.
    EXPECT_EQ(a->signCount()->getString(), "4/7");
}

TEST_F(ActivityRoad, ABetACollectAndAPurchase) {
    // Set by hand because the test opens the window directly; the sums below all start from these
    // 300.
    MNetData::share()->money.fship = 300;  // as init/main leaves it
    ml->gotoBallbetGame(ballbet::kCurrent);
    ASSERT_TRUE(settle());
    WorlldCupBallBet* w = screen<WorlldCupBallBet>(1082);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->currentCount(), 3);
    EXPECT_EQ(w->balanceLabel()->getString(), "300");
    const WorlldCupBallBet::AddAndReduce& s = w->setters().at(21);
    // Game 21 is not on the page first in view, and a button outside the list's view cannot be
    // tapped. Offset 0 afterwards confirms that the list reached its first page.
    activityworld::dragPagesRight(w->list(false), 2, [this] { frameStep(); });  // game 21's page into view
    EXPECT_FLOAT_EQ(w->list(false)->getContentOffset().x, 0);
    // One tap on this step button raises the stake on side A by 10, as the request below shows;
    // side B stays at 0.
    tapButton(activityworld::stepButton(s.a.amount, 2));
    server.clearRequests();
    tapButton(w->betButtons().at(21));
    ASSERT_TRUE(settle());
    ASSERT_EQ(calls(), (std::vector<std::string>{"ballbet/betting"}));
    EXPECT_EQ(server.requests()[0].param("Abet"), "10");
    EXPECT_EQ(server.requests()[0].param("Bbet"), "0");
    // 300 less the stake of 10. The stake is also kept with game 21, so the window and the stored
    // game have to agree.
    EXPECT_EQ(w->balanceLabel()->getString(), "290");
    EXPECT_EQ(MNetData::share()->block<BallbetState>().mBallbetGames[21].Abetcost, 10);

    server.clearRequests();
    tapButton(w->tab(0));
    ASSERT_TRUE(settle());
    ASSERT_EQ(w->historyCount(), 2);
    ASSERT_TRUE(w->collectButtons().at(11)->isVisible());
    activityworld::dragPagesRight(w->list(true), 1, [this] { frameStep(); });  // game 11's page into view
    EXPECT_FLOAT_EQ(w->list(true)->getContentOffset().x, 0);
    tapButton(w->collectButtons().at(11));
    ASSERT_TRUE(settle());
    // The award arrives through the upsert; the window does not hear the
    // answer, so its button and balance stay until they are drawn again.
    EXPECT_EQ(MNetData::share()->money.fship, 470);
    EXPECT_TRUE(w->collectButtons().at(11)->isVisible());
    EXPECT_EQ(w->balanceLabel()->getString(), "290");

    tapButton(w->tab(2));
    tapButton(activityworld::stepButton(w->purchaseLabel(), 2));
    server.clearRequests();
    tapButton(taps::buttonShowing<MButton>(w->fshipPanel(), "worldRoadBallbet_buy_up.png"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(calls(), (std::vector<std::string>{"ballbet/getfship"}));
    EXPECT_EQ(server.requests()[0].param("euro"), "2");
    // The shown balance rises by 12, from 290 to 302. It is not built on the 470 in the account,
    // because the window had not taken in the collected award.
    EXPECT_EQ(w->balanceLabel()->getString(), "302");
    EXPECT_EQ(w->purchaseLabel()->getString(), "0");
}

TEST_F(ActivityRoad, ARankingTabPageJumpAndName) {
    // The first page is fetched before the screen opens, so its page count and own rank are there
    // to be read.
    db->RGetRankSortInfo(1, "userlv");
    ASSERT_TRUE(settle());
    ml->gotoRankSort();
    CRankSort* r = arrived<CRankSort>(1132);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->pageLabel()->getString(), "1/3");
    EXPECT_EQ(r->ownRow().sortLable->getString(), "25");
    // Cleared once for the next three steps, so their requests can be checked together in order:
    // tab, next page, jump.
    server.clearRequests();
    tapButton(r->tab(2));
    ASSERT_TRUE(settle());
    tapButton(r->next());
    ASSERT_TRUE(settle());
    EXPECT_EQ(r->pageLabel()->getString(), "2/3");
    r->pageInput()->setInputText("3");
    tapButton(taps::buttonShowing<MButton>(r, "Btn_jump_up.png"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(r->pageLabel()->getString(), "3/3");
    // Page 3 is the last, so there must be no way on from it.
    EXPECT_FALSE(r->next()->isEnabled());
    const std::vector<testsupport::RecordedRequest> sent = server.requests();
    // Exactly three requests, which also guards the indexes below. The type check over all of them
    // shows that paging keeps the tab chosen before.
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& q : sent) EXPECT_EQ(q.param("type"), "userap");
    EXPECT_EQ(sent[1].param("page"), "2");
    EXPECT_EQ(sent[2].param("page"), "3");

    server.clearRequests();
    tapButton(r->rows()[1].nameButton);
    ASSERT_TRUE(settle());
    ASSERT_EQ(calls(), (std::vector<std::string>{"user/info"}));
    // The canned profile has uid 2003 whichever key is sent, so the row's own key has to be
    // checked in the request, not on the screen.
    EXPECT_EQ(server.requests()[0].param("key"), "2020");
    EXPECT_NE(screen<ManagerInfo>(1045), nullptr);
}
