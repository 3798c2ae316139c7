// The mysterious shop's calls: the refresh and purchase URLs, show and
// refresh answers that empty the offers before they read, and the purchase
// answer.
#include <gtest/gtest.h>

#include <string>

#include "commerce/MysticCalls.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "support/CallsFixture.h"

namespace {

// The second offer sends its id and pro as text. The upsert with mail 3 is there to show which
// parsers apply one.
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
    // Three packet types, 300 to 302, in the order show, refresh, buy.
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
    // kShow does send mail 3, so this check needs a count of 0 at the start of the test.
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 0);  // the show answer applies no upsert

    db->ParseMySteriousRefreshPacker(std::string(
        R"({"code":0,"data":{"free":0,"next":1700003600,"refresh":"M:euro:40","list":[{"id":9,"item":"P:3001:9"}]},)"
        R"("upsert":{"mail":3}})"));
    ASSERT_EQ(m().list.size(), 1u);  // replaced, not appended
    EXPECT_EQ(m().list[0].id, 9);
    EXPECT_EQ(m().free, 0);
    EXPECT_EQ(m().refresh, "M:euro:40");
    // The same upsert, mail 3, does take effect when the refresh answer brings it.
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 3);
}

// The offers are emptied before anything is read: an answer that cannot be
// read leaves an empty shop. The counters change only where a data object
// names them.
TEST_F(MysticCallsTest, AnAnswerThatDoesNotReadLeavesNoOffers) {
    // The free field is the count expected after the body, which follows a kShow that set it to 2.
    // A 2 in the table therefore means untouched, and another value means the body's data was
    // read. In the last two rows the counters are read, but there is no usable list to fill the
    // offers from.
    const struct {
        const char* body;
        int free;
    } cases[] = {
        {"", 2},
        {"<html>busy</html>", 2},
        {R"({"code":0,"data":{"free":5,"list":[{"id":1})", 2},  // cut off
        {R"({"code":0,"data":null})", 2},
        {R"({"code":0})", 2},
        {R"({"code":0,"data":[1,2]})", 0},  // data without members: the counters read 0
        {R"({"code":0,"data":{"free":5,"list":"none"}})", 5},
        {R"({"code":0,"data":{"free":1,"next":5}})", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        db->ParseMySteriousShowPacker(std::string(kShow));
        db->ParseMySteriousShowPacker(std::string(c.body));
        EXPECT_TRUE(m().list.empty());
        EXPECT_EQ(m().free, c.free);
        // The offers are gone and free may have changed, so kShow is loaded again before the same
        // body goes through the other parser.
        db->ParseMySteriousShowPacker(std::string(kShow));
        db->ParseMySteriousRefreshPacker(std::string(c.body));
        EXPECT_TRUE(m().list.empty());
        EXPECT_EQ(m().free, c.free);
    }
}

TEST_F(MysticCallsTest, PurchaseAnswerKeepsTheOffers) {
    db->ParseMySteriousShowPacker(std::string(kShow));
    db->ParseMySteriousBuyPacker(std::string(
        R"({"code":0,"data":{"res":{"id":7,"item":"P:1001:3","price":"M:qiubi:50","pro":5,"buy":0}},)"
        R"("upsert":{"M":"M:qiubi:150"}})"));
    // The purchase is stored apart from the offers: bought has buy 0 here while the offer with the
    // same id still has 1.
    EXPECT_EQ(m().bought.id, 7);
    EXPECT_EQ(m().bought.buy, 0);
    EXPECT_EQ(m().list[0].buy, 1);  // the list is the screen's to mark
    // 150 is the new balance as sent; the offer's price of 50 is not taken off it.
    EXPECT_EQ(MNetData::share()->money.qiubi, 150);
    db->ParseMySteriousBuyPacker(std::string("nope"));
    // An unreadable answer keeps the last purchase, whereas an unreadable show answer empties the
    // offers.
    EXPECT_EQ(m().bought.id, 7);
}
