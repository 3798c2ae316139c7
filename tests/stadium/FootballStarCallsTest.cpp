// The football star's calls and rules: the URLs the builders queue, what the
// parsers keep of good, partial and malformed answers, the star table with a
// short row and a repeated id, the opening page and the signing charge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "data/MatchRoadState.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "stadium/FootballStarState.h"
#include "support/CallsFixture.h"

namespace {

// Checks the star's calls without a server. The star table is a shared object of its own, so it is
// dropped before and after each test and no test sees rows loaded by another.
class FootballStarCalls : public testsupport::CallsFixture {
protected:
    void SetUp() override {
        CallsFixture::SetUp();
        MNetData::share();
        PvePlayersData::destroy();
    }
    void TearDown() override {
        PvePlayersData::destroy();
        CallsFixture::TearDown();
    }
    static FootballStarBlock& star() { return footballstar::block(); }
};

}  // namespace

// The six calls share one shape, a single number sent as P2, and differ in address and command.
TEST_F(FootballStarCalls, BuildersQueueTheChapter) {
    testsupport::expectQueuedUrls({
        {[this] { db->RFootballStarGetInfoPacket(3); }, PT_FootballStarGetInfo, "c=fbhero/getInfo&sid=s1&dbc=7&P2=3"},
        {[this] { db->RFootballStarReadyPacket(3); }, PT_FootballStarRReady, "c=fbhero/ready&sid=s1&dbc=7&P2=3"},
        {[this] { db->RFootballSubEnergyPacket(3); }, PT_FootballStarSubEnergy, "c=fbhero/subJl&sid=s1&dbc=7&P2=3"},
        {[this] { db->RFootballStarStartPacket(3); }, PT_FootballStarStart, "c=fbhero/start&sid=s1&dbc=7&P2=3"},
        {[this] { db->RFootballStarEnlistPacket(12); }, PT_FootballStarEnlist, "c=fbhero/enlist&sid=s1&dbc=7&P2=12"},
        {[this] { db->RFootballChallege_again(12); }, PT_FootballStarChallegeAgain, "c=fbhero/again&sid=s1&dbc=7&P2=12"},
    });
}

// The stored zm is not always the one sent. When step has reached MAX and zm is 0, the parser
// stores 2, which stands for the sign button; a zm of 1 stays 1, and an unfinished series keeps
// its 0.
TEST_F(FootballStarCalls, GetInfoStoresTheRecordAndCompletesTheSeries) {
    struct Case {
        const char* name;
        int step, max, zm;
        int storedZm;
    } cases[] = {
        {"series complete, not signed: the sign button", 3, 3, 0, 2},
        {"series complete, signed: kept", 3, 3, 1, 1},
        {"series under way", 2, 3, 0, 0},
    };
    // The cases run on one store, so each answer also has to overwrite what the one before it
    // left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mixes the types on purpose: MNum comes as text and is kept as a number, FID comes as a
        // number and is kept as text.
        const std::string body = R"({"code":0,"data":{"step":)" + std::to_string(c.step) + R"(,"MAX":)" +
                                 std::to_string(c.max) + R"(,"zm":)" + std::to_string(c.zm) +
                                 R"(,"num":1,"MNum":"3","FID":7,"cost":5,"off":15,"end":9,)"
                                 R"("subJl":"I:jingli:12","resi":"M:qiubi:500","offResi":"M:qiubi:300",)"
                                 R"("hero":{"id":9101,"fname":"Marco Vela","ico":"s1"}},"upsert":{"M":"M:euro:70"}})";
        db->ParseFootballStarGetInfo(body);
        const FootballStarGetInfo& f = star().info;
        EXPECT_EQ(f.zm, c.storedZm);
        EXPECT_EQ(f.step, c.step);
        EXPECT_EQ(f.MNum, 3);
        EXPECT_EQ(f.FID, "7");
        // Of "I:jingli:12" just the third part is stored, still as text.
        EXPECT_EQ(f.subJl, "12");
        EXPECT_EQ(f.off, 15);
        EXPECT_EQ(f.resi, "M:qiubi:500");
        EXPECT_EQ(f.heroId, 9101);
        EXPECT_EQ(f.heroFname, "Marco Vela");
        // The balance is set, not added to: it reads 70 after each of the three answers, where
        // adding would give 140 after the second.
        EXPECT_EQ(MNetData::share()->money.euro, 70);
    }
}

TEST_F(FootballStarCalls, ShortEnergyPriceAndBadAnswersKeepWhatWasThere) {
    db->ParseFootballStarGetInfo(std::string(R"({"code":0,"data":{"subJl":"I:jingli:8","MAX":3}})"));
    ASSERT_EQ(star().info.subJl, "8");
    // A subJl without its three parts does not stop the parser: the rest of the same answer, here
    // step 1, is still stored.
    db->ParseFootballStarGetInfo(std::string(R"({"code":0,"data":{"subJl":"8","MAX":3,"step":1}})"));
    EXPECT_EQ(star().info.subJl, "8");  // one part: the cost stays
    EXPECT_EQ(star().info.step, 1);
    // Three ways of having no data: broken text, no data field and a null one. None of them may
    // touch the record.
    for (const char* bad : {"cut {", R"({"code":0})", R"({"code":0,"data":null})"}) {
        SCOPED_TRACE(bad);
        db->ParseFootballStarGetInfo(std::string(bad));
        EXPECT_EQ(star().info.step, 1);
        EXPECT_EQ(star().info.MAX, 3);
    }
    // Data of the wrong shape reads as zeros, never past anything.
    db->ParseFootballStarGetInfo(std::string(R"({"code":0,"data":[1,2],"upsert":7})"));
    // An array is data, though of the wrong shape, so the record is rewritten and the missing MAX
    // becomes 0, unlike the cases above.
    EXPECT_EQ(star().info.MAX, 0);
}

// Both line-ups go into the shared pre-match state. The second star hero has nothing but an id and
// still counts as an entry.
TEST_F(FootballStarCalls, ReadyFillsBothSidesAndItsCost) {
    db->ParseFootballStarReady(std::string(
        R"({"code":0,"data":{"P1":{"ico":"a","name":"Coach","team":4,"hero":[{"id":1,"key":11,"qlv":2,"name":"K","fname":"Keeper"}]},)"
        R"("P2":{"ico":"b","name":"Star XI","team":9,"hero":[{"id":2,"key":0,"qlv":5,"name":"S","fname":"Star"},{"id":3}]},"subJingli":"6"}})"));
    const PreMatchState& pm = MNetData::share()->prematch;
    EXPECT_EQ(pm.P1.name, "Coach");
    ASSERT_EQ(pm.P1.hero.size(), 1u);
    EXPECT_EQ(pm.P1.hero[0].key, 11);
    EXPECT_EQ(pm.P2.team, 9);
    ASSERT_EQ(pm.P2.hero.size(), 2u);
    EXPECT_EQ(pm.P2.hero[0].fname, "Star");
    // The energy cost is kept in the match road's block, not in the star's own, and its text "6"
    // is read as a number.
    EXPECT_EQ(MNetData::share()->block<MatchRoadBlock>().readySubJingli, 6);
}

TEST_F(FootballStarCalls, SubEnergyReadsItsFlagTheSharedWay) {
    // The data may be a bool, a number or text. The texts "0", "false" and "" count as false,
    // although two of them are not empty.
    struct Case {
        const char* data;
        bool flag;
    } cases[] = {{"true", true}, {"1", true}, {R"("1")", true}, {R"("0")", false},
                 {R"("false")", false}, {R"("")", false}, {"0", false}, {"false", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Starts from the opposite value, so the check can pass only when the parser has written
        // the flag.
        star().energyFlag = !c.flag;
        db->ParseFootballStarSubEnergy(std::string(R"({"code":0,"data":)") + c.data +
                                       R"(,"upsert":{"I":{"curJingli":47},"mail":2}})");
        EXPECT_EQ(star().energyFlag, c.flag);
        // The upsert is applied whichever way the flag goes.
        EXPECT_EQ(MNetData::share()->mUserInfo.curJingli, 47);
        EXPECT_EQ(MNetData::share()->counts.unreadMail, 2);
    }
}

TEST_F(FootballStarCalls, EnlistPutsTheStarInTheSquadAndNamesWhatItsUpsertSet) {
    // A record already stored under the key 7001 must be replaced by the signed star, not kept
    // beside it.
    SPlayerBaseInfo old;
    old.key = 7001;
    old.fname = "Someone else";
    MNetData::share()->squad.players[7001] = old;
    db->ParseFootballStarEnlist(std::string(
        R"({"code":0,"data":{"id":9101,"key":7001,"qlv":4,"type":2,"fname":"Marco Vela"},"upsert":{"M":"M:qiubi:250,M:euro"}})"));
    EXPECT_EQ(MNetData::share()->squad.players.at(7001).fname, "Marco Vela");
    EXPECT_EQ(star().scratch.qlv, 4);
    // Lists the currencies that the upsert really set. "M:euro" has no amount, so it sets nothing
    // and is not named. The signing charge takes such a list to leave those currencies alone.
    EXPECT_EQ(star().enlistSetMoney, std::vector<std::string>{"qiubi"});
    EXPECT_EQ(MNetData::share()->money.qiubi, 250);
    // A later answer without money in its upsert names nothing.
    db->ParseFootballStarEnlist(std::string(R"({"code":0,"data":"oops"})"));
    EXPECT_TRUE(star().enlistSetMoney.empty());
    // The text "oops" is no player, so the squad still holds the one record.
    EXPECT_EQ(MNetData::share()->squad.players.size(), 1u);
}

// This answer is ignored as a whole, its upsert included: euro stays 5 instead of becoming 99, and
// step stays at 0.
TEST_F(FootballStarCalls, AgainStoresNothing) {
    MNetData::share()->money.euro = 5;
    db->ParseFootballStarChallege_again(std::string(R"({"code":0,"data":{"step":3},"upsert":{"M":"M:euro:99"}})"));
    EXPECT_EQ(MNetData::share()->money.euro, 5);
    EXPECT_EQ(star().info.step, 0);
}

TEST_F(FootballStarCalls, StarTableSkipsShortRowsAndKeepsTheFirstOfAnId) {
    PvePlayersData* t = PvePlayersData::share();
    // A file that cannot be opened gives false and leaves the table unloaded, and the same object
    // can still load another file afterwards.
    EXPECT_FALSE(t->loadFromFile(std::string(GAME_FIXTURES) + "/stadium/no_such_file.xml"));
    EXPECT_FALSE(t->isLoaded());
    ASSERT_TRUE(t->loadFromFile(std::string(GAME_FIXTURES) + "/stadium/football_star_short_rows.xml"));
    EXPECT_EQ(t->size(), 1u);
    const Ball_Star* s = t->getBallStar("1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "First");
    EXPECT_EQ(s->description, "Fast");
    EXPECT_EQ(s->icon, "1");
    // An id without a usable row gives null, so a caller has to check before reading the star.
    EXPECT_EQ(t->getBallStar("2"), nullptr);
}

// The finished series is tested first: a step at or above max means Sign whatever the cost, as 4
// of 3 with cost 5 shows, and 0 of 0 counts as finished too. Otherwise Begin needs step and cost
// both 0, and anything else is Challenge.
TEST(FootballStarRules, OpeningPage) {
    using footballstar::Page;
    struct Case {
        int step, cost, max;
        Page page;
    } cases[] = {{0, 0, 3, Page::Begin}, {0, 5, 3, Page::Challenge}, {2, 0, 3, Page::Challenge},
                 {3, 0, 3, Page::Sign},  {4, 5, 3, Page::Sign},      {0, 0, 0, Page::Sign}};
    for (const Case& c : cases)
        EXPECT_EQ(footballstar::openingPage(c.step, c.cost, c.max), c.page)
            << c.step << " " << c.cost << " " << c.max;
}

// chargeFor() picks the price and applyCharge() takes it from the balance. With a need of 10 and
// an off of 15, 14 stars pay resi, 1000 - 500 = 500, and 15 stars pay offResi, 1000 - 300 = 700.
TEST(FootballStarRules, SigningChargesOneNamedCurrencyTheUpsertLeftAlone) {
    struct Case {
        const char* name;
        int stars;
        std::string resi, offResi;
        // The currencies the server's upsert has already set. Charging one of them again would
        // take the price twice.
        std::vector<std::string> set;
        int qiubi, euro;  // the balances after, from 1000 each
    } cases[] = {
        {"below the need: nothing", 9, "M:qiubi:500", "M:qiubi:300", {}, 1000, 1000},
        {"from the need, below off: the price", 14, "M:qiubi:500", "M:qiubi:300", {}, 500, 1000},
        {"at off: the cheaper price", 15, "M:qiubi:500", "M:qiubi:300", {}, 700, 1000},
        {"above off", 20, "M:qiubi:500", "M:qiubi:300", {}, 700, 1000},
        {"a price in euros takes euros", 14, "M:euro:40", "M:euro:20", {}, 1000, 960},
        {"another kind takes no ball coins", 14, "P:3001:2", "P:3001:1", {}, 1000, 1000},
        {"the upsert already set the ball coins", 14, "M:qiubi:500", "M:qiubi:300", {"qiubi"}, 1000, 1000},
        {"the upsert set another currency", 15, "M:qiubi:500", "M:qiubi:300", {"euro"}, 700, 1000},
        {"a short price", 15, "M:qiubi:500", "300", {}, 1000, 1000},
    };
    // In the last row the cheaper price "300" has no kind, so nothing is taken; the charge does
    // not fall back to the full price.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so both balances start from 1000. The pointer has to be
        // fetched after this call, because the old object is gone.
        MNetData::destroy();
        MNetData* d = MNetData::share();
        d->money.qiubi = 1000;
        d->money.euro = 1000;
        footballstar::applyCharge(footballstar::chargeFor(c.stars, 10, 15, c.resi, c.offResi, c.set));
        EXPECT_EQ(d->money.qiubi, c.qiubi);
        EXPECT_EQ(d->money.euro, c.euro);
    }
    // These are plain tests without a fixture, so the last case's store is dropped here by hand.
    MNetData::destroy();
}
