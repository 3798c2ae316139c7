// The shop center's limit list (124) and purchase (125): the URLs their
// builders queue, the limit list refilled whole by each answer, and what a
// purchase answer changes (money, a pack reload) and leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "commerce/ShopCenterCalls.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "support/CallsFixture.h"

namespace {

class ShopBuyCallsTest : public testsupport::CallsFixture {
protected:
    static std::map<int, LimitMap>& limits() { return MNetData::share()->block<ShopCenterState>().shopLimits; }
    static std::vector<std::string> queuedCalls() {
        std::vector<std::string> out;
        while (NetPacketReqBase* r = NetQueue::share()->getCommandBegin()) {
            const std::string& url = r->getUrl();
            out.push_back(url.substr(url.find("c=") + 2));
            NetQueue::share()->removeCommandBegin();
        }
        return out;
    }
};

}  // namespace

TEST_F(ShopBuyCallsTest, BuildersQueueTheirCalls) {
    testsupport::expectQueuedUrls({
        {[this] { db->RShopLimitPacker(); }, PT_ShopLimit, "c=shop/limit&sid=s1&dbc=7"},
        {[this] { db->RShopCenterGoodsBuyPacket(11, 3); }, PT_ShopCenterGoodsBuy,
         "c=shop/buy&sid=s1&dbc=7&id=11&num=3"},
    });
    EXPECT_EQ(static_cast<int>(PT_ShopLimit), 124);
    EXPECT_EQ(static_cast<int>(PT_ShopCenterGoodsBuy), 125);
}

TEST_F(ShopBuyCallsTest, EachLimitAnswerReplacesTheWholeList) {
    db->ParseShopLimitPacker(std::string(
        R"({"code":0,"data":[{"key":101,"num":1},{"key":102,"num":2},{"key":103,"num":1},)"
        R"({"key":104,"num":5},{"key":"105","num":"1"}]})"));
    ASSERT_EQ(limits().size(), 5u);
    EXPECT_EQ(shopcenter::limitAt(4).key, 105);  // numbers sent as text
    EXPECT_EQ(shopcenter::limitAt(3).num, 5);

    // Three entries after five: what the earlier answer held at 3 and 4 is
    // not bought out any more.
    db->ParseShopLimitPacker(
        std::string(R"({"code":0,"data":[{"key":201,"num":1},{"key":202},{"key":203,"num":1}],"upsert":{"mail":2}})"));
    ASSERT_EQ(limits().size(), 3u);
    EXPECT_EQ(shopcenter::limitAt(0).key, 201);
    EXPECT_EQ(shopcenter::limitAt(1).num, 0);
    EXPECT_EQ(shopcenter::limitAt(3).key, 0);
    EXPECT_EQ(shopcenter::limitAt(4).key, 0);
    EXPECT_EQ(shopcenter::limitAt(-1).key, 0);
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 2);

    // Answers that carry no list keep it; the upsert still counts.
    const char* kept[] = {"", "garbage", R"({"code":0,"data":null,"upsert":{"mail":7}})",
                          R"({"code":0,"data":{"key":1}})", R"({"code":0,"data":"x"})"};
    for (const char* body : kept) {
        SCOPED_TRACE(body);
        db->ParseShopLimitPacker(std::string(body));
        EXPECT_EQ(limits().size(), 3u);
        EXPECT_EQ(shopcenter::limitAt(2).key, 203);
    }
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 7);

    db->ParseShopLimitPacker(std::string(R"({"code":0,"data":[]})"));
    EXPECT_TRUE(limits().empty());
}

TEST_F(ShopBuyCallsTest, PurchaseAnswerSetsTheMoneyAndReloadsThePack) {
    MNetData* d = MNetData::share();
    d->money.euro = 500;
    d->purchase.shopGoods[0].push_back(ShopCenterSellItemInfo());
    limits()[0] = LimitMap{101, 1};
    db->ParseShopCenterGoodsBuy(std::string(R"({"code":0,"data":{"ok":1},"upsert":{"M":"M:euro:460,M:qiubi:30"}})"));
    EXPECT_EQ(d->money.euro, 460);
    EXPECT_EQ(d->money.qiubi, 30);
    std::vector<std::string> q = queuedCalls();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].rfind("init/data&sid=s1&dbc=7&hash=props", 0), 0u) << q[0];
    // The lists change only by a later request.
    EXPECT_EQ(d->getShopTypeItemInfo(0).size(), 1u);
    EXPECT_EQ(limits().size(), 1u);

    // A null "data": the money upsert, no pack reload.
    db->ParseShopCenterGoodsBuy(std::string(R"({"code":0,"data":null,"upsert":{"M":"M:euro:400"}})"));
    EXPECT_EQ(d->money.euro, 400);
    EXPECT_TRUE(queuedCalls().empty());
    // Unreadable: nothing happens.
    db->ParseShopCenterGoodsBuy(std::string(R"({"code":0,"data":{)"));
    EXPECT_EQ(d->money.euro, 400);
    EXPECT_TRUE(queuedCalls().empty());
}
