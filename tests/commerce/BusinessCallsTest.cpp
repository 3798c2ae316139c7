// The business center's calls: the URLs, the petition-box answers with the
// cost and gain each carries, and the souvenir-sale answers (stock, proceeds,
// the pack requests they cause), on small bodies, malformed ones included.
#include <gtest/gtest.h>

#include <string>

#include "commerce/BusinessCalls.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/NetPacketReqBase.h"
#include "net/Requests.h"
#include "support/CallsFixture.h"

namespace {

// The second task sends its id and val as text, so one body covers both number forms. Three tasks
// and a free count of 2 give later tests values that an emptied or overwritten state could not
// show.
constexpr const char* kTasks =
    R"({"code":0,"data":{"ftime":1700000000,"free":2,"sum":5,"ok":1,"sub":"M:meijin:30",)"
    R"("task":[{"id":101,"val":0},{"id":"102","val":"2"},{"id":103,"val":3}]}})";

// Stocks are 2, 0, 1 and 5 in list order, so the second souvenir starts with nothing to take. The
// four add texts cover a yanjiu gain, a qiubi gain, one cut short to two parts, and none.
constexpr const char* kSale =
    R"({"code":0,"data":{"cd":1700000500,"free":1,"usd":3,"shop":0,"yanjiu":9,"nextUsd":"M:meijin:20","cdusd":4,)"
    R"("res":[{"id":-1,"num":2,"key":11,"add":"M:yanjiu:40"},{"id":-2,"num":0,"key":12,"add":"M:qiubi:60"},)"
    R"({"id":-3,"num":1,"key":13,"add":"M:qiubi"},{"id":3001,"num":5,"key":14,"add":""}]}})";

class BusinessCallsTest : public testsupport::CallsFixture {
protected:
    static BusinessState& s() { return MNetData::share()->block<BusinessState>(); }
    static MoneyBlock& money() { return MNetData::share()->money; }
    // The pack requests the queue holds (and the queue emptied).
    static int packRequests() {
        // Each command is taken off the front, counted or not, and that removal is what ends the
        // loop. A second call returns 0 unless something was queued in between, so take the count
        // once per check.
        int n = 0;
        while (NetQueue::share()->size() > 0) {
            if (NetQueue::share()->getCommandBegin()->getCmd() == PT_InitPackData) ++n;
            NetQueue::share()->removeCommandBegin();
        }
        return n;
    }
};

}  // namespace

TEST_F(BusinessCallsTest, BuildersQueueTheirCalls) {
    testsupport::expectQueuedUrls({
        {[this] { db->RGetPetitionBoxInfo(); }, PT_GetPetitionBoxInfo, "c=fans/getTask&sid=s1&dbc=7"},
        {[this] { db->RRefreshPetitionBoxInfo(0); }, PT_RefreshPetitionBoxInfo, "c=fans/refresh&sid=s1&dbc=7&type=0"},
        {[this] { db->RRefreshPetitionBoxInfo(1); }, PT_RefreshPetitionBoxInfo, "c=fans/refresh&sid=s1&dbc=7&type=1"},
        {[this] { db->RAcceptPetitionBoxTask(2); }, PT_AcceptPetitionBoxTask, "c=fans/jsTask&sid=s1&dbc=7&key=2"},
        {[this] { db->RCancelPetitionBoxTask(); }, PT_CancelPetitionBoxTask, "c=fans/fqTask&sid=s1&dbc=7"},
        {[this] { db->RGetPetitionBoxReward(); }, PT_GetPetitionBoxReward, "c=fans/tjTask&sid=s1&dbc=7"},
        {[this] { db->RGetSouvenirSellInfo(); }, PT_GetSouvenirSellInfo, "c=fans/getSell&sid=s1&dbc=7"},
        {[this] { db->RSelSouvenir(-12); }, PT_SelSouvenir, "c=fans/csSell&sid=s1&dbc=7&key=-12"},
        {[this] { db->RGetSouvenirSellReward(); }, PT_GetSouvenirSellReward, "c=fans/jsSell&sid=s1&dbc=7"},
        {[this] { db->RClearSouvenirSellCD(); }, PT_ClearSouvenirSellCD, "c=fans/clearSell&sid=s1&dbc=7"},
    });
    // The two ends of the range are pinned: the calls above use nine packet types, and 196 to 204
    // is nine values.
    EXPECT_EQ(static_cast<int>(PT_GetPetitionBoxInfo), 196);
    EXPECT_EQ(static_cast<int>(PT_ClearSouvenirSellCD), 204);
}

TEST_F(BusinessCallsTest, PetitionAnswersReplaceTheTasksAndKeepAPriceNotResent) {
    db->ParseGetPetitionBoxInfo(std::string(kTasks));
    EXPECT_EQ(s().mPetitionFtime, 1700000000);
    EXPECT_EQ(s().mPetitionFree, 2);
    EXPECT_EQ(s().mPetitionSum, 5);
    EXPECT_EQ(s().mPetitionOk, 1);
    EXPECT_EQ(s().mPetitionSub, "M:meijin:30");
    ASSERT_EQ(s().mPetitionTasks.size(), 3u);
    EXPECT_EQ(s().mPetitionTasks[1].id, 102);
    EXPECT_EQ(s().mPetitionTasks[1].val, 2);

    // Each of the five answers reads alike; an empty or absent price keeps the old one.
    const char* subs[] = {R"("sub":"",)", ""};
    // The first fragment carries its own trailing comma, so the body stays valid JSON both with
    // and without it.
    for (const char* sub : subs) {
        SCOPED_TRACE(sub);
        db->ParseAcceptPetitionBoxTask(std::string(R"({"code":0,"data":{)") + sub + R"("task":[{"id":104,"val":1}]}})");
        EXPECT_EQ(s().mPetitionSub, "M:meijin:30");
        ASSERT_EQ(s().mPetitionTasks.size(), 1u);
        EXPECT_EQ(s().mPetitionTasks[0].val, 1);
        // Unlike the price, a free count the answer leaves out is not kept: it goes from 2 to 0.
        EXPECT_EQ(s().mPetitionFree, 0);
    }
    db->ParseCancelPetitionBoxTask(std::string(R"({"code":0,"data":{"sub":"M:meijin:60"}})"));
    EXPECT_EQ(s().mPetitionSub, "M:meijin:60");
    // The cancel answer names no task list, and that empties the tasks instead of keeping the one
    // held.
    EXPECT_TRUE(s().mPetitionTasks.empty());

    // Null data or an unreadable body keeps everything.
    db->ParseGetPetitionBoxInfo(std::string(kTasks));
    // The tasks were loaded again just before, because the cancel answer had emptied them and an
    // empty list could not show that anything was kept.
    const char* bodies[] = {R"({"code":0,"data":null})", "", "{\"data\":{\"task\":[", "[]"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        db->ParseGetPetitionBoxReward(std::string(body));
        db->ParseRefreshPetitionBoxInfo(std::string(body));
        EXPECT_EQ(s().mPetitionTasks.size(), 3u);
        EXPECT_EQ(s().mPetitionFree, 2);
    }
}

TEST_F(BusinessCallsTest, PetitionCostAndGainComeFromTheAnswerAlone) {
    struct Case {
        const char* fields;
        int meijin, yanjiu, honor;
    };
    // Each row gives the balances expected after one answer, starting from 100 meijin, 200 yanjiu
    // and 10 honor. In the row with both fields the cost leaves 200 - 20 = 180 yanjiu and the gain
    // makes 10 + 5 = 15 honor.
    const Case cases[] = {
        {R"("tasksub":"M:meijin:30")", 70, 200, 10},
        {R"("tasksub":"M:yanjiu:-50")", 100, 150, 10},  // a cost changes by its absolute value
        {R"("tasksub":"M:qiubi:30")", 100, 200, 10},
        {R"("tasksub":"M:meijin:30:1")", 100, 200, 10},  // four parts: not a price
        {R"("tasksub":"M:meijin")", 100, 200, 10},
        {R"("taskadd":"M:honor:25")", 100, 200, 35},
        {R"("taskadd":"M:fans:25")", 100, 200, 10},
        {R"("tasksub":"M:yanjiu:20","taskadd":"M:honor:5")", 100, 180, 15},
        {R"("free":1)", 100, 200, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The balances are shared state that the answer changes in place, so they are set again
        // for each row; otherwise the first row's 70 would carry over.
        money().meijin = 100;
        money().yanjiu = 200;
        money().honor = 10;
        db->ParseRefreshPetitionBoxInfo(std::string(R"({"code":0,"data":{)") + c.fields + "}}");
        EXPECT_EQ(money().meijin, c.meijin);
        EXPECT_EQ(money().yanjiu, c.yanjiu);
        EXPECT_EQ(money().honor, c.honor);
        // A later answer without a cost charges nothing again.
        db->ParseGetPetitionBoxInfo(std::string(kTasks));
        // kTasks does carry "sub":"M:meijin:30", yet nothing is taken: sub is only stored as a
        // price, and tasksub is what charges.
        EXPECT_EQ(money().meijin, c.meijin);
        EXPECT_EQ(money().yanjiu, c.yanjiu);
    }
}

TEST_F(BusinessCallsTest, PetitionUpsertSetsTheDollarsThroughTheMoneyList) {
    db->ParseGetPetitionBoxReward(std::string(R"({"code":0,"data":null,"upsert":{"M":"M:meijin:45,M:qiubi:8","mail":2}})"));
    // The upsert is applied although data is null, and it gives the new balance itself, not a
    // change: 45 is stored as 45.
    EXPECT_EQ(money().meijin, 45);
    EXPECT_EQ(money().qiubi, 8);
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 2);
}

TEST_F(BusinessCallsTest, SaleInfoReadsTheSouvenirsInOrder) {
    db->ParseGetSouvenirSellInfo(std::string(kSale));
    EXPECT_EQ(s().mSouvenirCd, 1700000500);
    EXPECT_EQ(s().mSouvenirFree, 1);
    EXPECT_EQ(s().mSouvenirUsd, 3);
    EXPECT_EQ(s().mSouvenirShop, 0);
    EXPECT_EQ(s().mSouvenirYanjiu, 9);
    EXPECT_EQ(s().mSouvenirNextUsd, "M:meijin:20");
    EXPECT_EQ(s().mSouvenirCdusd, 4);
    ASSERT_EQ(s().mSouvenirList.size(), 4u);
    EXPECT_EQ(s().mSouvenirList[0].addYanjiu, 40);
    EXPECT_EQ(s().mSouvenirList[0].addQiubi, 0);
    EXPECT_EQ(s().mSouvenirList[1].addQiubi, 60);
    EXPECT_EQ(s().mSouvenirList[2].addQiubi, 0);  // short proceeds: none
    EXPECT_EQ(s().mSouvenirList[3].key, 14);
    // The result is a position in the list, and -1 means not found. Since -1 is also the id of the
    // first souvenir here, an id and an index must not be mixed up.
    EXPECT_EQ(s().getSouvenirIndexByID(3001), 3);
    EXPECT_EQ(s().getSouvenirIndexByID(-3), 2);
    EXPECT_EQ(s().getSouvenirIndexByID(7), -1);

    db->ParseGetSouvenirSellInfo(std::string(R"({"code":0,"data":{"res":[{"id":-1},{"id":-2}]}})"));
    EXPECT_EQ(s().mSouvenirList.size(), 2u);  // no shoes: the screens show fewer
    EXPECT_EQ(s().getSouvenirIndexByID(-3), -1);
    db->ParseGetSouvenirSellInfo(std::string("<html>"));
    EXPECT_EQ(s().mSouvenirList.size(), 2u);
}

TEST_F(BusinessCallsTest, StartingASaleTakesOneFromItsStockNotBelowZero) {
    struct Case {
        int shop;
        int stock[4];
        int packs;
    };
    const Case cases[] = {
        {-1, {1, 0, 1, 5}, 0},
        {-2, {2, 0, 1, 5}, 1},  // the shirt, stock 0 already: stays 0; the bag is asked again
        {3001, {2, 0, 1, 4}, 0},
        {777, {2, 0, 1, 5}, 0},  // no such souvenir: no count changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shop);
        // The list is loaded again because the case before may have lowered a stock. The queue is
        // cleared after that, so the count holds only what the sale answer queued.
        db->ParseGetSouvenirSellInfo(std::string(kSale));
        NetQueue::share()->clear();
        db->ParseSelSouvenir(std::string(R"({"code":0,"data":{"cd":1700009999,"free":0,"shop":)") +
                             std::to_string(c.shop) + R"(,"nextUsd":"M:meijin:40"}})");
        // The sale fields are stored as sent even for 777, which is not in the list.
        EXPECT_EQ(s().mSouvenirShop, c.shop);
        EXPECT_EQ(s().mSouvenirCd, 1700009999);
        EXPECT_EQ(s().mSouvenirNextUsd, "M:meijin:40");
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(s().mSouvenirList[i].num, c.stock[i]) << i;
        EXPECT_EQ(packRequests(), c.packs);
    }
}

TEST_F(BusinessCallsTest, CollectingAddsTheProceedsOfThisAnswer) {
    money().yanjiu = 10;
    money().qiubi = 20;
    db->ParseGetSouvenirSellReward(std::string(
        R"({"code":0,"data":{"cd":0,"free":1,"usd":2,"shop":0,"add":"M:yanjiu:40,M:qiubi:-60,P:3001:1,P:3002:2,M:euro"}})"));
    // 10 + 40 = 50, and 20 + 60 = 80: the negative gain counts by its absolute value.
    EXPECT_EQ(money().yanjiu, 50);
    EXPECT_EQ(money().qiubi, 80);
    EXPECT_EQ(s().mSouvenirAdd, "M:yanjiu:40,M:qiubi:-60,P:3001:1,P:3002:2,M:euro");
    EXPECT_EQ(s().mSouvenirShop, 0);
    // One request for each P entry, two here, although the amounts add up to three.
    EXPECT_EQ(packRequests(), 2);

    db->ParseGetSouvenirSellReward(std::string(R"({"code":0,"data":null})"));
    // No data means no second payment. The count above emptied the queue, so the 0 below belongs
    // to this answer alone.
    EXPECT_EQ(money().yanjiu, 50);
    EXPECT_EQ(packRequests(), 0);
}

TEST_F(BusinessCallsTest, ClearingTheSaleTimeNeedsAPaidAnswer) {
    struct Case {
        const char* body;
        int cd;
        int packs;
    };
    // Only a sub with text in it ends the waiting time and asks for the pack again; an empty or
    // missing one leaves the time as it was.
    const Case cases[] = {
        {R"({"code":0,"data":{"sub":"M:meijin:2"}})", 0, 1},
        {R"({"code":0,"data":{"sub":""}})", 1700000500, 0},
        {R"({"code":0,"data":{}})", 1700000500, 0},
        {R"({"code":0,"data":null})", 1700000500, 0},
        {"not json", 1700000500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Set for each case, since the paid answer leaves it at 0 and the later rows expect the
        // old time.
        s().mSouvenirCd = 1700000500;
        NetQueue::share()->clear();
        db->ParseClearSouvenirSellCD(std::string(c.body));
        EXPECT_EQ(s().mSouvenirCd, c.cd);
        EXPECT_EQ(packRequests(), c.packs);
    }
}
