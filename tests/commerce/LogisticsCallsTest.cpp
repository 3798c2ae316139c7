// The logistics center's calls: the URLs, the ticket, stadium, seat-row and
// celebrity-box answers on small bodies, including missing and malformed
// data, and the row writes of the build and upgrade answers.
#include <gtest/gtest.h>

#include <string>

#include "commerce/LogisticsCalls.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "support/CallsFixture.h"

namespace {

// Stand 1 with two rows: a built one and one for sale; the level scores.
constexpr const char* kSeats =
    R"({"code":0,"data":{"kid":1,"seat":[{"key":"1|1","lv":2,"cost":"M:yanjiu:300"},)"
    R"({"key":"1|2","lv":"0","cost":"M:qiubi"}],"config":[{"score":10},{"score":"25"},{"score":40}]}})";

class LogisticsCallsTest : public testsupport::CallsFixture {
protected:
    static LogisticsState& s() { return MNetData::share()->block<LogisticsState>(); }
};

}  // namespace

TEST_F(LogisticsCallsTest, BuildersQueueTheirCalls) {
    // The last row key contains &id=9. Sent as it is, that would start a second parameter, so its
    // & and = go out as %26 and %3D, like | as %7C.
    testsupport::expectQueuedUrls({
        {[this] { db->RGetTicketSystemInfo(); }, PT_GetTicketSystemInfo, "c=yunying/ticketInfo&sid=s1&dbc=7"},
        {[this] { db->ROpenTicketPrice(4); }, PT_OpenTicketPrice, "c=yunying/unlockPirce&sid=s1&dbc=7&id=4"},
        {[this] { db->RGetStadiumBuildInfo(); }, PT_GetStadiumBuildInfo, "c=yunying/qcInfo&sid=s1&dbc=7"},
        {[this] { db->RGetStadiumSeatInfo(3); }, PT_GetStadiumSeatInfo, "c=yunying/showSeat&sid=s1&dbc=7&kid=3"},
        // A row key is the server's text: it goes into the URL encoded.
        {[this] { db->RBuildSeat("2|5"); }, PT_BuildSeat, "c=yunying/createSeat&sid=s1&dbc=7&key=2%7C5"},
        {[this] { db->RGetUpSeatInfo("2|5"); }, PT_GetUpSeatInfo, "c=yunying/goUp&sid=s1&dbc=7&key=2%7C5"},
        {[this] { db->RUpSeat("1|1&id=9"); }, PT_UpSeat, "c=yunying/upSeat&sid=s1&dbc=7&key=1%7C1%26id%3D9"},
        {[this] { db->RGetCelebrityBoxInfo(); }, PT_GetCelebrityBoxInfo, "c=yunying/getInfo&sid=s1&dbc=7"},
    });
    // Eight packet types are used above and 188 to 195 is eight values, ending just before the
    // business center's 196.
    EXPECT_EQ(static_cast<int>(PT_GetTicketSystemInfo), 188);
    EXPECT_EQ(static_cast<int>(PT_GetCelebrityBoxInfo), 195);
}

TEST_F(LogisticsCallsTest, TicketAnswersSetThePriceLevelsAndPrestige) {
    db->ParseGetTicketSystemInfo(std::string(R"({"code":0,"data":{"honor":120,"now":2,"next":3},"upsert":{"mail":4}})"));
    // The prestige goes to the shared money, not to the logistics state.
    EXPECT_EQ(MNetData::share()->money.honor, 120);
    EXPECT_EQ(s().mTicketNow, 2);
    EXPECT_EQ(s().mTicketNext, 3);
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 4);

    // The unlock reads alike; the top level has no next one.
    db->ParseOpenTicketPrice(std::string(R"({"code":0,"data":{"honor":"20","now":3,"next":0},"upsert":{"M":"M:yanjiu:55"}})"));
    // Honor is replaced, not added to: 120 held and "20" sent leaves 20.
    EXPECT_EQ(MNetData::share()->money.honor, 20);
    EXPECT_EQ(s().mTicketNow, 3);
    EXPECT_EQ(s().mTicketNext, 0);
    EXPECT_EQ(MNetData::share()->money.yanjiu, 55);

    // A null data keeps the levels; the upsert is still applied.
    db->ParseOpenTicketPrice(std::string(R"({"code":0,"data":null,"upsert":{"mail":9}})"));
    EXPECT_EQ(s().mTicketNow, 3);
    EXPECT_EQ(MNetData::share()->money.honor, 20);
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 9);
}

TEST_F(LogisticsCallsTest, UnreadableAnswersStoreNothing) {
    db->ParseStadiumSeatInfo(std::string(kSeats));
    s().mTicketNow = 2;
    // The last body breaks off after "now":5, so a reader that stored fields as it went would
    // leave 5 in place of the 2 set above.
    const char* bodies[] = {"", "<html>busy</html>", R"({"code":0,"data":{"now":5,"seat":[)"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        db->ParseGetTicketSystemInfo(std::string(body));
        db->ParseStadiumSeatInfo(std::string(body));
        db->ParseBuildSeat(std::string(body));
        db->ParseUpSeat(std::string(body));
        db->ParseGetCelebrityBoxInfo(std::string(body));
        EXPECT_EQ(s().mTicketNow, 2);
        // A lookup returns null for a row not held, so this stops the test before the next line
        // reads through it.
        ASSERT_NE(s().getStandSeatInfo(1, 1), nullptr);
        EXPECT_EQ(s().getStandSeatInfo(1, 1)->lv, 2);
    }
    // Lists sent as something else read as empty, never as their members.
    db->ParseStadiumSeatInfo(std::string(R"({"code":0,"data":{"kid":1,"seat":{"a":{"key":"1|1","lv":7}}}})"));
    // The count is asked before the subscript, because operator[] would insert an empty entry and
    // make the next check pass for a stand that was not stored. The member "a" looks like a row
    // with lv 7 and must not be taken for one.
    ASSERT_EQ(s().mStandSeatInfoMap.count(1), 1u);
    EXPECT_TRUE(s().mStandSeatInfoMap[1].empty());
}

TEST_F(LogisticsCallsTest, StadiumAnswerReadsTheStandsAndKeepsOnesItOmits) {
    db->ParseStadiumBuildInfo(std::string(
        R"({"code":0,"data":{"score":800,"seats":12000,"kantai":[)"
        R"({"kid":1,"state":1,"limit":"B:105:3"},{"kid":2,"state":0,"limit":"B:105"},{"kid":3,"state":"2"}]}})"));
    EXPECT_EQ(s().mStadiumScore, 800);
    EXPECT_EQ(s().mStadiumSeats, 12000);
    ASSERT_NE(s().getStandInfoByID(1), nullptr);
    // The states 1, 0 and "2" read as true, false and true: this is a flag, so 2 is not told apart
    // from 1.
    EXPECT_TRUE(s().getStandInfoByID(1)->state);
    EXPECT_EQ(s().getStandInfoByID(1)->limitBuildId, 105);
    EXPECT_EQ(s().getStandInfoByID(1)->limitLevel, 3);
    EXPECT_FALSE(s().getStandInfoByID(2)->state);
    EXPECT_EQ(s().getStandInfoByID(2)->limitBuildId, 0);  // a short limit reads as none
    EXPECT_EQ(s().getStandInfoByID(2)->limitLevel, 0);
    EXPECT_TRUE(s().getStandInfoByID(3)->state);
    EXPECT_EQ(s().getStandInfoByID(4), nullptr);

    db->ParseStadiumBuildInfo(std::string(R"({"code":0,"data":{"score":900,"kantai":[{"kid":2,"state":1,"limit":"B:101:8"}]}})"));
    // The seat total is missing from this answer and drops from 12000 to 0, while a stand left out
    // is kept: the stands are merged, the totals are not.
    EXPECT_EQ(s().mStadiumSeats, 0);
    EXPECT_TRUE(s().getStandInfoByID(2)->state);
    EXPECT_EQ(s().getStandInfoByID(2)->limitLevel, 8);
    ASSERT_NE(s().getStandInfoByID(1), nullptr);  // omitted: kept
    EXPECT_EQ(s().getStandInfoByID(1)->limitLevel, 3);
}

TEST_F(LogisticsCallsTest, SeatAnswerReplacesTheStandsRowsAndReadsTheScoresOnce) {
    db->ParseStadiumSeatInfo(std::string(kSeats));
    // These pointers lead to the stored rows and are used only until the next seat answer, which
    // can replace a stand's rows; further down the rows are looked up again.
    const SStandSeatInfo* r1 = s().getStandSeatInfo(1, 1);
    const SStandSeatInfo* r2 = s().getStandSeatInfo(1, 2);
    ASSERT_NE(r1, nullptr);
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r1->key, "1|1");
    EXPECT_EQ(r1->lv, 2);
    EXPECT_EQ(r1->costKind, "yanjiu");
    EXPECT_EQ(r1->cost, 300);
    EXPECT_EQ(r2->lv, 0);
    EXPECT_EQ(r2->costKind, "");  // a short price reads as none
    EXPECT_EQ(r2->cost, 0);
    EXPECT_EQ(s().getStandSeatInfo(1, 3), nullptr);
    // The text "25" is read as a number like its neighbours.
    EXPECT_EQ(s().mSeatScoreList, (std::vector<int>{10, 25, 40}));

    // Another stand: its rows are its own, the level scores stay the first ones.
    db->ParseStadiumSeatInfo(std::string(R"({"code":0,"data":{"kid":2,"seat":[],"config":[{"score":99}]}})"));
    ASSERT_EQ(s().mStandSeatInfoMap.count(2), 1u);  // loaded, with no rows
    EXPECT_TRUE(s().mStandSeatInfoMap[2].empty());
    EXPECT_EQ(s().mSeatScoreList, (std::vector<int>{10, 25, 40}));

    // Stand 1 again with one row: the old second row is gone.
    db->ParseStadiumSeatInfo(std::string(R"({"code":0,"data":{"kid":1,"seat":[{"key":"1|1","lv":3}]}})"));
    EXPECT_EQ(s().mStandSeatInfoMap[1].size(), 1u);
    EXPECT_EQ(s().getStandSeatInfo(1, 1)->lv, 3);
}

TEST_F(LogisticsCallsTest, BuildAndUpgradeWriteOnlyAHeldRowAndLeaveTheOthers) {
    struct Case {
        const char* key;
        bool written;
    };
    // A key must have exactly two parts, the stand and the row, and both must be held already;
    // "1|2" is the one key here that passes.
    const Case cases[] = {
        {"1|2", true},   {"1|2|3", false}, {"12", false}, {"", false},
        {"9|1", false},  // a stand not held
        {"1|7", false},  // a row not held
    };
    for (int upgrade = 0; upgrade < 2; ++upgrade) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (upgrade ? " upgrade" : " build"));
            // Emptied for each case, so that a stand or row inserted by the case before cannot
            // count in this one's sizes.
            s().mStandSeatInfoMap.clear();
            db->ParseStadiumSeatInfo(std::string(kSeats));
            const std::string body = std::string(R"({"code":0,"data":{"score":1500,"seats":40,"seat":{"key":")") +
                                     c.key + R"(","lv":4}}})";
            if (upgrade) db->ParseUpSeat(body);
            else db->ParseBuildSeat(body);
            EXPECT_EQ(s().mStadiumScore, 1500);  // stored whatever the row
            // Row 1|2 is looked at whatever key was sent: it has lv 0 in kSeats, so 4 means
            // written and 0 means untouched.
            const SStandSeatInfo* r = s().getStandSeatInfo(1, 2);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->lv, c.written ? 4 : 0);
            EXPECT_EQ(r->key, "1|2");
            EXPECT_EQ(s().getStandSeatInfo(1, 1)->lv, 2);
            EXPECT_EQ(s().getStandSeatInfo(1, 1)->cost, 300);
            // A parser that reached its row through operator[] would show here: key 9|1 would make
            // two stands, and 1|7 a third row.
            EXPECT_EQ(s().mStandSeatInfoMap.size(), 1u);  // nothing inserted
            EXPECT_EQ(s().mStandSeatInfoMap[1].size(), 2u);
        }
    }
    EXPECT_EQ(s().mStadiumSeats, 40);  // the build's seat count; the upgrade sends none
}

TEST_F(LogisticsCallsTest, ABuiltOrUpgradedRowHasNoBuildPriceUntilTheNextSeatList) {
    const std::string changed = R"({"code":0,"data":{"score":1,"seat":{"key":"1|1","lv":3}}})";
    for (int upgrade = 0; upgrade < 2; ++upgrade) {
        SCOPED_TRACE(upgrade ? "upgrade" : "build");
        db->ParseStadiumSeatInfo(std::string(kSeats));
        // The price has to be there before the answer, or the 0 below would prove nothing. The
        // second pass gets it back from the seat list loaded above.
        ASSERT_EQ(s().getStandSeatInfo(1, 1)->cost, 300);
        if (upgrade) db->ParseUpSeat(changed);
        else db->ParseBuildSeat(changed);
        const SStandSeatInfo* r = s().getStandSeatInfo(1, 1);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->lv, 3);
        EXPECT_EQ(r->key, "1|1");
        // The answer carries no cost, and the old 300 is dropped rather than kept beside the new
        // level.
        EXPECT_EQ(r->cost, 0);
        EXPECT_EQ(r->costKind, "");
    }
    // The stand's seat list again brings the price back.
    db->ParseStadiumSeatInfo(std::string(kSeats));
    EXPECT_EQ(s().getStandSeatInfo(1, 1)->cost, 300);
    EXPECT_EQ(s().getStandSeatInfo(1, 1)->costKind, "yanjiu");
}

TEST_F(LogisticsCallsTest, UpgradeAnswerTellsWhetherItsUpsertSetTheResearchPoints) {
    struct Case {
        const char* upsert;
        bool set;
        int yanjiu;
    };
    // In the second row the points are set to 0, so the amount alone cannot tell a sent value from
    // a missing one; the flag does.
    const Case cases[] = {
        {R"({"M":"M:yanjiu:70"})", true, 70},
        {R"({"M":"M:qiubi:5,M:yanjiu:0"})", true, 0},
        {R"({"M":"M:qiubi:5"})", false, 500},
        {R"({"mail":1})", false, 500},
        {"null", false, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upsert);
        // 500 is a value no upsert here sends, so finding it afterwards shows the balance was left
        // alone.
        MNetData::share()->money.yanjiu = 500;
        // The upsert text goes in unquoted, so the last row becomes a JSON null.
        db->ParseUpSeat(std::string(R"({"code":0,"data":{"score":3},"upsert":)") + c.upsert + "}");
        // The flag describes the latest answer: after two rows that set it, the third has to bring
        // it back to false.
        EXPECT_EQ(s().mUpSeatUpsertSetYanjiu, c.set);
        EXPECT_EQ(MNetData::share()->money.yanjiu, c.yanjiu);  // the parser itself takes nothing off
    }
}

TEST_F(LogisticsCallsTest, UpgradePriceIsStoredAsSent) {
    db->ParseGetUpSeatInfo(std::string(R"({"code":0,"data":{"cost":"M:yanjiu:450"}})"));
    // The text is kept whole, not split into kind and amount as a row's cost is.
    EXPECT_EQ(s().mSeatUpCost, "M:yanjiu:450");
    db->ParseGetUpSeatInfo(std::string(R"({"code":0,"data":null})"));
    EXPECT_EQ(s().mSeatUpCost, "M:yanjiu:450");
}

TEST_F(LogisticsCallsTest, CelebrityAnswerReplacesBothTeamMaps) {
    db->ParseGetCelebrityBoxInfo(std::string(
        R"({"code":0,"data":{"score":77,"mrt":[{"id":1,"mrid":[11,"12",13],"state":1},{"id":2,"state":0}],)"
        R"("sign":[{"id":5,"hid":[51],"state":2}]}})"));
    EXPECT_EQ(s().mStadiumScore, 77);
    // The size is checked first because the subscripts below would insert a missing team. The
    // first team's member ids mix numbers and text.
    ASSERT_EQ(s().mCelebrityTeamMap.size(), 2u);
    EXPECT_EQ(s().mCelebrityTeamMap[1].memberIds, (std::vector<int>{11, 12, 13}));
    EXPECT_TRUE(s().mCelebrityTeamMap[1].state);
    // A team sent without mrid is still stored, with no members.
    EXPECT_TRUE(s().mCelebrityTeamMap[2].memberIds.empty());
    EXPECT_FALSE(s().mCelebrityTeamMap[2].state);
    // The sign list carries its members in hid where mrt uses mrid; both end up in memberIds.
    ASSERT_EQ(s().mSeniorTeamMap.size(), 1u);
    EXPECT_EQ(s().mSeniorTeamMap[5].memberIds, (std::vector<int>{51}));

    // Missing lists empty the maps; a null data keeps them.
    db->ParseGetCelebrityBoxInfo(std::string(R"({"code":0,"data":null})"));
    EXPECT_EQ(s().mCelebrityTeamMap.size(), 2u);
    db->ParseGetCelebrityBoxInfo(std::string(R"({"code":0,"data":{"score":5,"sign":"x"}})"));
    // The two maps are emptied for different reasons: mrt is absent, and sign is text where a list
    // is expected.
    EXPECT_TRUE(s().mCelebrityTeamMap.empty());
    EXPECT_TRUE(s().mSeniorTeamMap.empty());
}
