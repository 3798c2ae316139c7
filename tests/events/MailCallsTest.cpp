// The mail and ball-bet calls: their URLs, the mailbox page and a claim as
// their answers leave them, and the ball-bet answers that bring balances.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "data/MNetData.h"
#include "events/EventCalls.h"
#include "events/MailCalls.h"
#include "support/CallsFixture.h"

namespace {

using testsupport::UrlCase;

// The fixture wraps the shared mail block so that tests can seed a page, run a parser from `db` on
// a literal answer and compare what is left.
class MailCallsTest : public testsupport::CallsFixture {
protected:
    // Both accessors go through share() on every call. Some tests call MNetData::destroy() between
    // cases, and a reference kept from before that would point into the old state.
    MailState& mail() { return MNetData::share()->block<MailState>(); }
    MNetData* state() { return MNetData::share(); }
    // A page of reward mails with the given keys.
    void pageOf(std::initializer_list<int> keys) {
        // Emptied first, so a loop can seed the same page again for every case, whatever the last
        // one left.
        mail().mMailList.clear();
        for (int k : keys) {
            SMessageDateInfo m;
            m.key = k;
            m.type = kMailReward;
            mail().mMailList.push_back(m);
        }
    }
    // Keys come back in list order with duplicates kept. That lets a test tell which of two mails
    // with the same key was removed: from {1, 2, 3, 2}, losing the first 2 leaves {1, 3, 2},
    // losing the last leaves {1, 2, 3}.
    std::vector<int> keysLeft() {
        std::vector<int> out;
        for (const SMessageDateInfo& m : mail().mMailList) out.push_back(m.key);
        return out;
    }
};

}  // namespace

TEST_F(MailCallsTest, EachCallQueuesItsUrl) {
    // Each row pairs a builder with the command type and the exact URL it must queue. The call
    // name comes first, then sid and dbc, then the call's own parameters in a fixed order. Zero
    // arguments are still written out, as in gameid=0 and Abet=0.
    testsupport::expectQueuedUrls({
        {[this] { db->RGetMailMessageNumber(); }, PT_GetMailMessageNumber, "c=mail/getTotal&sid=s1&dbc=7"},
        {[this] { db->RGetMailMessageInfo(2, 1); }, PT_GetMailMessageInfo, "c=mail/showMail&sid=s1&dbc=7&type=2&page=1"},
        {[this] { db->RGetMailMessageInfo(3, 12); }, PT_GetMailMessageInfo,
         "c=mail/showMail&sid=s1&dbc=7&type=3&page=12"},
        {[this] { db->RGetMailMessageReward(9001); }, PT_GetMailMessageReward, "c=mail/getAward&sid=s1&dbc=7&key=9001"},
        {[this] { db->RballbetGetGameInfo(0, 1); }, PT_BallbetGetGameInfo, "c=ballbet/getGame&sid=s1&dbc=7&gameid=0&N=1"},
        {[this] { db->RballbetbettingInfo(14, 0, 102); }, PT_BallbetBettingInfo,
         "c=ballbet/betting&sid=s1&dbc=7&gameid=14&Abet=0&Bbet=102"},
        {[this] { db->RBallbetGetAward(14); }, PT_BallbetGetAward, "c=ballbet/getAward&sid=s1&dbc=7&gameid=14"},
        {[this] { db->RBallbetGetfship(2000); }, PT_BallbetGetfship, "c=ballbet/getfship&sid=s1&dbc=7&euro=2000"},
    });
}

TEST_F(MailCallsTest, APageOfMailsReplacesTheStoredPage) {
    // Old mails are seeded under other keys, so a reader that appended instead of replacing would
    // show six keys rather than three.
    pageOf({1, 2, 3});
    // The answer mixes numbers and numeric strings ("num":"7", "key":"41") because the reader must
    // take both. The second and third rows leave out fields on purpose, to check what a missing
    // one turns into.
    db->ParseGetMailMessageInfo(R"({"code":0,"data":{"num":"7","page":2,"max":50,"rows":[
        {"key":"41","type":2,"uid":5,"state":1,"msg":"Well played","item":"M:qiubi:50,P:301:1","result":""},
        {"key":42,"type":3,"state":0,"msg":"Cup","result":"cup:x:rep77"},
        {"key":43,"state":-2}]},"upsert":{"mail":4}})");
    EXPECT_EQ(mail().mMailNum, 7);
    EXPECT_EQ(mail().mMailPage, 2);
    EXPECT_EQ(mail().mMailMax, 50);
    // ASSERT rather than EXPECT, because the lines below index the list up to element 2.
    ASSERT_EQ(keysLeft(), (std::vector<int>{41, 42, 43}));
    const SMessageDateInfo& first = mail().mMailList[0];
    EXPECT_EQ(first.type, kMailReward);
    EXPECT_EQ(first.uid, 5);
    // The numeric state becomes a flag: 1 sets it, while 0 and -2 in the next rows leave it unset.
    EXPECT_TRUE(first.state);
    EXPECT_EQ(first.msg, "Well played");
    EXPECT_EQ(first.item, "M:qiubi:50,P:301:1");
    EXPECT_EQ(mail().mMailList[1].result, "cup:x:rep77");
    EXPECT_FALSE(mail().mMailList[1].state);
    EXPECT_FALSE(mail().mMailList[2].state);  // a negative state is not set
    EXPECT_EQ(mail().mMailList[2].msg, "");
    // The unread count comes from "upsert", which is applied along with the page and is
    // independent of "num".
    EXPECT_EQ(state()->counts.unreadMail, 4);

    // An empty kind: no rows at all, or rows that are not a list.
    db->ParseGetMailMessageInfo(R"({"code":0,"data":{"num":0,"page":1,"max":50}})");
    EXPECT_TRUE(mail().mMailList.empty());
    EXPECT_EQ(mail().mMailNum, 0);
    // Seeded again because the previous answer already emptied the page; without this the next
    // check would pass even if the parser did nothing.
    pageOf({5});
    db->ParseGetMailMessageInfo(R"({"code":0,"data":{"num":1,"page":1,"rows":{"key":5}}})");
    EXPECT_TRUE(mail().mMailList.empty());
}

TEST_F(MailCallsTest, AnUnreadableOrEmptyPageAnswerKeepsThePage) {
    // None of these bodies yields a "data" object. That is what separates them from the empty kind
    // above, where "data" is present without rows and the page is cleared.
    for (const char* body : {"not json", "", R"({"code":0,"data":null})", R"({"code":0})", "[1,2"}) {
        // Page and total are set anew for each body, so one that wrongly cleared them cannot
        // affect the next.
        pageOf({1, 2});
        mail().mMailNum = 8;
        db->ParseGetMailMessageInfo(body);
        EXPECT_EQ(keysLeft(), (std::vector<int>{1, 2})) << body;
        EXPECT_EQ(mail().mMailNum, 8) << body;
    }
}

TEST_F(MailCallsTest, AClaimRemovesItsMailAndPaysItsMoneyAtOnce) {
    const struct {
        const char* answer;
        // Expected keys after the claim, starting from {1, 2, 3, 2}.
        std::vector<int> left;
        // Expected balances after the claim. qiubi starts at 100 and the others at zero, so 150
        // means 50 was paid, and "M:yanjiu:-5" shows up as yanjiu 5.
        int qiubi, yanjiu, meijin, honor, point;
    } cases[] = {
        // Ball coins paid at once, the item left to the bag reload.
        {R"({"code":0,"data":{"key":2,"item":"M:qiubi:50,P:301:1"}})", {1, 3, 2}, 150, 0, 0, 0, 0},
        // Every money key; a negative count pays its size; short pieces pay nothing.
        {R"({"code":0,"data":{"key":"2","item":"M:yanjiu:-5,M:meijin:7,I:honor:3,M:point:2,M:euro:9,M:qiubi,,x"}})",
         {1, 3, 2}, 100, 5, 7, 3, 2},
        // An unknown key removes nothing and still pays.
        {R"({"code":0,"data":{"key":99,"item":"M:qiubi:1"}})", {1, 2, 3, 2}, 101, 0, 0, 0, 0},
        // The upsert's balance comes after the claim and wins.
        {R"({"code":0,"data":{"key":3,"item":"M:qiubi:50"},"upsert":{"M":"M:qiubi:400"}})", {1, 2, 2}, 400, 0, 0, 0,
         0},
        // Nothing to read: the page and the money stay.
        {"<html>", {1, 2, 3, 2}, 100, 0, 0, 0, 0},
        {R"({"code":0,"data":null})", {1, 2, 3, 2}, 100, 0, 0, 0, 0},
        {R"({"code":0,"data":{"key":2,"item":"M:qiubi:99999999999999"}})", {1, 3, 2}, INT_MAX, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh state for each row, otherwise the money paid by one answer would add to the next
        // row's totals.
        MNetData::destroy();
        state()->money.qiubi = 100;
        pageOf({1, 2, 3, 2});  // only the first mail of a key leaves
        db->ParseGetMailMessageReward(c.answer);
        EXPECT_EQ(keysLeft(), c.left) << c.answer;
        // The count 99999999999999 does not fit an int; the balance has to end at INT_MAX instead
        // of wrapping round.
        EXPECT_EQ(state()->money.qiubi, c.qiubi) << c.answer;
        EXPECT_EQ(state()->money.yanjiu, c.yanjiu) << c.answer;
        EXPECT_EQ(state()->money.meijin, c.meijin) << c.answer;
        EXPECT_EQ(state()->money.honor, c.honor) << c.answer;
        EXPECT_EQ(state()->money.point, c.point) << c.answer;
        EXPECT_EQ(state()->money.euro, 0) << c.answer;  // euro comes only with the upsert
    }
}

TEST_F(MailCallsTest, AClaimPaysExperienceWhateverTheSign) {
    state()->mUserInfo.lv = 3;
    state()->mUserInfo.exp = 10;
    // Both prefixes pay experience and the sign is dropped: 10 + 20 + 5 = 35.
    db->ParseGetMailMessageReward(R"({"code":0,"data":{"key":1,"item":"M:exp:-20,I:exp:5"}})");
    EXPECT_EQ(state()->mUserInfo.exp, 35);
}

TEST_F(MailCallsTest, BetCollectAndPurchaseAnswersBringOnlyTheirBalances) {
    // The three parsers share one contract, so they are wrapped as callables and run through the
    // same checks.
    const std::vector<std::function<void(const char*)>> parsers = {
        [this](const char* a) { db->ParseBallBetBettingPacker(a); },
        [this](const char* a) { db->ParseBallBetGetAwardPacker(a); },
        [this](const char* a) { db->ParseBallBetGetFshipPacker(a); },
    };
    for (const auto& parse : parsers) {
        // Without a new state, the fship of 120 left by the previous parser would satisfy the
        // check for the next one.
        MNetData::destroy();
        BallbetGameInfo g;
        g.id = 4;
        g.Abetcost = 10;
        state()->block<BallbetState>().mBallbetGames[4] = g;
        // The two fship values differ so that their source can be told: 120 from "upsert" must
        // reach the money, 999 from "data" must reach nothing. The empty "list" must not clear the
        // stored game either.
        parse(R"({"code":0,"data":{"fship":999,"list":[]},"upsert":{"M":"M:fship:120,M:euro:30"}})");
        EXPECT_EQ(state()->money.fship, 120);
        EXPECT_EQ(state()->money.euro, 30);
        const BallbetState& b = state()->block<BallbetState>();
        EXPECT_EQ(b.mBallbetFship, 0);  // "data" is not theirs to read
        ASSERT_EQ(b.mBallbetGames.size(), 1u);
        EXPECT_EQ(b.mBallbetGames.at(4).Abetcost, 10);
        parse("not json");
        EXPECT_EQ(state()->money.fship, 120);
    }
}

TEST_F(MailCallsTest, AGameListWithoutGamesStillSetsItsFship) {
    BallbetState& b = state()->block<BallbetState>();
    b.mBallbetGames[1] = BallbetGameInfo{};
    db->ParseBallBetGetGamePacker(R"({"code":0,"data":{"fship":"35"}})");
    EXPECT_TRUE(b.mBallbetGames.empty());
    EXPECT_EQ(b.mBallbetFship, 35);
    // With the games gone there is nothing left that could hold an award.
    EXPECT_FALSE(b.hasAwardWaiting());
    b.mBallbetGames[1] = BallbetGameInfo{};
    // Null data still empties the games but leaves the fship at 35. The mail page behaves
    // differently: there the same answer changes nothing.
    db->ParseBallBetGetGamePacker(R"({"code":0,"data":null})");
    EXPECT_TRUE(b.mBallbetGames.empty());
    EXPECT_EQ(b.mBallbetFship, 35);
}
