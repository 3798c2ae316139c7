// The mysterious shop's calls: the refresh and purchase URLs, show and
// refresh answers read into a fresh list that replaces the stored one only
// when the answer reads, and the purchase answer.
#include <gtest/gtest.h>

#include <string>

#include "commerce/MysticCalls.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "support/CallsFixture.h"

namespace {

constexpr const char* kShow =
    R"({"code":0,"data":{"free":2,"adv":1,"next":1700000000,"refresh":"M:euro:20","list":[)"
    R"({"id":7,"item":"P:1001:3","price":"M:qiubi:50","pro":5,"buy":1},)"
    R"({"id":"8","item":"P:1101:1","price":"M:euro:30","pro":"1","buy":0}]},"upsert":{"mail":3}})";

class MysticCallsTest : public testsupport::CallsFixture {
protected:
    static MysticState& m() { return MNetData::share()->block<MysticState>(); }
};

}  // namespace

TEST_F(MysticCallsTest, BuildersQueueTheirCalls) {
    testsupport::expectQueuedUrls({
        {[this] { db->RMySteriousInfoPacker(); }, PT_MySteriousClassinfo, "c=mystic/show&sid=s1&dbc=7"},
        {[this] { db->RMySteriousRefreshInfoPacker(0); }, PT_MySteriousRefreshinfo,
         "c=mystic/refresh&sid=s1&dbc=7&adv=0"},
        {[this] { db->RMySteriousRefreshInfoPacker(1); }, PT_MySteriousRefreshinfo,
         "c=mystic/refresh&sid=s1&dbc=7&adv=1"},
        {[this] { db->RMySteriousBuyInfoPacker(8); }, PT_MySteriousBuyinfo, "c=mystic/buy&sid=s1&dbc=7&id=8"},
    });
    EXPECT_EQ(static_cast<int>(PT_MySteriousClassinfo), 300);
    EXPECT_EQ(static_cast<int>(PT_MySteriousRefreshinfo), 301);
    EXPECT_EQ(static_cast<int>(PT_MySteriousBuyinfo), 302);
}

TEST_F(MysticCallsTest, ShowAndRefreshReadTheOffers) {
    db->ParseMySteriousShowPacker(std::string(kShow));
    EXPECT_EQ(m().free, 2);
    EXPECT_EQ(m().adv, 1);
    EXPECT_EQ(m().next, 1700000000);
    EXPECT_EQ(m().refresh, "M:euro:20");
    ASSERT_EQ(m().list.size(), 2u);
    EXPECT_EQ(m().list[0].id, 7);
    EXPECT_EQ(m().list[0].item, "P:1001:3");
    EXPECT_EQ(m().list[0].price, "M:qiubi:50");
    EXPECT_EQ(m().list[0].pro, 5);
    EXPECT_EQ(m().list[0].buy, 1);
    EXPECT_EQ(m().list[1].id, 8);
    EXPECT_EQ(m().list[1].buy, 0);
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 0);  // the show answer applies no upsert

    db->ParseMySteriousRefreshPacker(std::string(
        R"({"code":0,"data":{"free":0,"next":1700003600,"refresh":"M:euro:40","list":[{"id":9,"item":"P:3001:9"}]},)"
        R"("upsert":{"mail":3}})"));
    ASSERT_EQ(m().list.size(), 1u);  // replaced, not appended
    EXPECT_EQ(m().list[0].id, 9);
    EXPECT_EQ(m().free, 0);
    EXPECT_EQ(m().refresh, "M:euro:40");
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 3);
}

TEST_F(MysticCallsTest, AnAnswerThatDoesNotReadKeepsTheOffers) {
    const char* bodies[] = {
        "",
        "<html>busy</html>",
        R"({"code":0,"data":{"free":5,"list":[{"id":1})",  // cut off
        R"({"code":0,"data":null})",
        R"({"code":0,"data":[1,2]})",
        R"({"code":0,"data":{"free":5,"list":"none"}})",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        db->ParseMySteriousShowPacker(std::string(kShow));
        db->ParseMySteriousShowPacker(std::string(body));
        EXPECT_EQ(m().list.size(), 2u);
        EXPECT_EQ(m().free, 2);
        db->ParseMySteriousRefreshPacker(std::string(body));
        EXPECT_EQ(m().list.size(), 2u);
        EXPECT_EQ(m().free, 2);
    }
    // A readable answer without a list is an empty shop.
    db->ParseMySteriousRefreshPacker(std::string(R"({"code":0,"data":{"free":1,"next":5}})"));
    EXPECT_TRUE(m().list.empty());
    EXPECT_EQ(m().free, 1);
}

TEST_F(MysticCallsTest, PurchaseAnswerKeepsTheOffers) {
    db->ParseMySteriousShowPacker(std::string(kShow));
    db->ParseMySteriousBuyPacker(std::string(
        R"({"code":0,"data":{"res":{"id":7,"item":"P:1001:3","price":"M:qiubi:50","pro":5,"buy":0}},)"
        R"("upsert":{"M":"M:qiubi:150"}})"));
    EXPECT_EQ(m().bought.id, 7);
    EXPECT_EQ(m().bought.buy, 0);
    EXPECT_EQ(m().list[0].buy, 1);  // the list is the screen's to mark
    EXPECT_EQ(MNetData::share()->money.qiubi, 150);
    db->ParseMySteriousBuyPacker(std::string("nope"));
    EXPECT_EQ(m().bought.id, 7);
}
