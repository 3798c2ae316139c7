// The shop center's goods-list call: the URL its builder queues, the parser
// filing the goods under the type the request asked for (also for malformed answers),
// and the whole road to the stand-in game server and back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "commerce/ShopCenterCalls.h"
#include "data/MNetData.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "support/CallsFixture.h"
#include "standin/StandInServer.h"
#include "standin/TestFiles.h"

namespace {

std::string readFixture(const char* name) {
    std::string text = testsupport::readFile(std::string(GAME_FIXTURES) + "/commerce/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The shared calls fixture: a fresh state, an empty queue and a session.
class ShopCallsTest : public testsupport::CallsFixture {
protected:
    // Queues the goods-list request for a type and drops it again, as if sent.
    void askFor(int type) {
        db->RShopCenterGetGoodsListPacket(type);
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
    }
    static std::vector<ShopCenterSellItemInfo> goods(int type) { return MNetData::share()->getShopTypeItemInfo(type); }
};

}  // namespace

TEST_F(ShopCallsTest, BuilderQueuesTheGoodsListOfTheType) {
    MNetData::share()->purchase.shopType = 3;
    const int open = db->getOpenRequests();
    db->RShopCenterGetGoodsListPacket(2);
    ASSERT_EQ(NetQueue::share()->size(), 1u);
    NetPacketReqBase* req = NetQueue::share()->getCommandBegin();
    EXPECT_EQ(req, &ShopCenterGetGoodsListReq::mInstance);
    EXPECT_EQ(req->getCmd(), PT_ShopCenterGetGoodsList);
    EXPECT_EQ(static_cast<int>(PT_ShopCenterGetGoodsList), 123);
    EXPECT_TRUE(endsWith(req->getUrl(), "c=shop/getShop&sid=s1&dbc=7&type=2")) << req->getUrl();
    EXPECT_EQ(req->getUrl().rfind(db->getUrlRootSetting(), 0), 0u) << req->getUrl();
    EXPECT_EQ(db->getOpenRequests(), open + 1);  // touch blocked
    // The builder leaves the current shop type to the sender.
    EXPECT_EQ(MNetData::share()->purchase.shopType, 3);
}

TEST_F(ShopCallsTest, ParserFilesTheGoodsUnderTheRequestedType) {
    MNetData* d = MNetData::share();
    db->RShopCenterGetGoodsListPacket(0);
    d->purchase.shopType = 2;  // the state moved on while the answer was owed
    db->ParseShopCenterGetGoodsList(readFixture("goods_type0.json"));
    EXPECT_TRUE(goods(2).empty());
    EXPECT_EQ(d->purchase.shopType, 0);  // the list just filed is the current one
    std::vector<ShopCenterSellItemInfo> g = goods(0);
    ASSERT_EQ(g.size(), 4u);  // in the server's order, a stray element kept in its place
    EXPECT_EQ(g[0].id, 11);
    EXPECT_EQ(g[0].key, 101);
    EXPECT_EQ(g[0].item, 1001);
    EXPECT_EQ(g[0].MVal, 20);
    EXPECT_EQ(g[0].maxBuy, 5);
    EXPECT_EQ(g[0].MKey, "euro");
    EXPECT_FALSE(g[0].hidden);
    EXPECT_TRUE(g[0].hot);
    // Numbers sent as text; hidden 1, hot 0.
    EXPECT_EQ(g[1].id, 12);
    EXPECT_EQ(g[1].item, 1003);
    EXPECT_EQ(g[1].MVal, 35);
    EXPECT_EQ(g[1].maxBuy, 0);
    EXPECT_EQ(g[1].MKey, "fship");
    EXPECT_TRUE(g[1].hidden);
    EXPECT_FALSE(g[1].hot);
    // hidden -1 is not hidden; missing keys read 0 / false.
    EXPECT_EQ(g[2].maxBuy, 0);
    EXPECT_FALSE(g[2].hidden);
    EXPECT_FALSE(g[2].hot);
    EXPECT_EQ(g[3].id, 0);
    EXPECT_EQ(g[3].MKey, "");
    EXPECT_EQ(d->counts.unreadMail, 4);  // the upsert is applied
    EXPECT_TRUE(shopcenter::goodsHold(0, 1003));
    EXPECT_FALSE(shopcenter::goodsHold(0, 4242));
    EXPECT_FALSE(shopcenter::goodsHold(2, 1003));
}

TEST_F(ShopCallsTest, ANewListReplacesTheOldOneOfThatTypeOnly) {
    MNetData* d = MNetData::share();
    askFor(0);
    db->ParseShopCenterGetGoodsList(readFixture("goods_type0.json"));
    askFor(3);
    db->ParseShopCenterGetGoodsList(R"({"code":0,"data":[{"id":99,"item":5}]})");
    EXPECT_EQ(goods(0).size(), 4u);
    ASSERT_EQ(goods(3).size(), 1u);
    EXPECT_EQ(goods(3)[0].id, 99);
    EXPECT_EQ(d->purchase.shopType, 3);
    // An empty list is stored as empty, replacing the old one.
    askFor(0);
    db->ParseShopCenterGetGoodsList(R"({"code":0,"data":[]})");
    EXPECT_EQ(d->purchase.shopGoods.count(0), 1u);
    EXPECT_TRUE(goods(0).empty());
}

TEST_F(ShopCallsTest, MalformedAnswersKeepTheStoredGoods) {
    MNetData* d = MNetData::share();
    askFor(0);
    db->ParseShopCenterGetGoodsList(readFixture("goods_type0.json"));
    d->counts.unreadMail = 0;
    struct Case {
        const char* body;
        int mailAfter;  // the upsert still counts where the body is JSON
    } cases[] = {
        {"", 0},
        {"not json at all", 0},
        {R"({"code":0,"data":[{"id":1})", 0},  // cut off
        {R"({"code":0,"data":null,"upsert":{"mail":2}})", 2},
        {R"({"code":0,"upsert":{"mail":3}})", 3},
        {R"({"code":0,"data":{"id":1,"item":2},"upsert":{"mail":5}})", 5},
        {R"({"code":0,"data":"oops"})", 5},
        {R"([1,2,3])", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        db->ParseShopCenterGetGoodsList(std::string(c.body));
        ASSERT_EQ(goods(0).size(), 4u);
        EXPECT_EQ(goods(0)[0].id, 11);
        EXPECT_EQ(d->purchase.shopGoods.size(), 1u);
        EXPECT_EQ(d->counts.unreadMail, c.mailAfter);
    }
}

TEST_F(ShopCallsTest, ItemToBuyLivesInTheGameState) {
    EXPECT_FALSE(shopcenter::goodsHold(0, 1001));
    shopcenter::setItemToBuy(1001);
    EXPECT_EQ(MNetData::share()->block<ShopCenterState>().lackItemId, 1001);
    MNetData::destroy();  // dropped with the store
    EXPECT_EQ(MNetData::share()->block<ShopCenterState>().lackItemId, 0);
}

TEST_F(ShopCallsTest, GoodsRoadThroughTheStandInServer) {
    testsupport::StandInServer server;
    ASSERT_TRUE(server.start());
    server.answer("shop/getShop", readFixture("goods_type0.json"));
    db->setUrlRootSetting(server.urlRoot());
    MNetData::share()->purchase.shopType = 2;  // asked for 0 while the state says 2

    db->RShopCenterGetGoodsListPacket(0);
    // Bounded pump: the queue sends, the worker fetches, the answer is parsed.
    for (int i = 0; i < 3000 && (NetQueue::share()->size() > 0 || db->isTransferOpen()); ++i) {
        NetQueue::share()->execute();
        db->receiveData();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    db->setUrlRootSetting(MyDatabase::kDefaultUrlRoot);
    ASSERT_EQ(server.requestCount(), 1u);
    const testsupport::RecordedRequest r = server.requests()[0];
    EXPECT_EQ(r.call, "shop/getShop");
    EXPECT_EQ(r.param("sid"), "s1");
    EXPECT_EQ(r.param("dbc"), "7");
    EXPECT_EQ(r.param("type"), "0");
    ASSERT_EQ(goods(0).size(), 4u);
    EXPECT_EQ(goods(0)[1].MKey, "fship");
    EXPECT_TRUE(goods(2).empty());
    EXPECT_EQ(MNetData::share()->purchase.shopType, 0);
    server.stop();
}
