// The pack calls beside the full load: named items, sort, use and discard,
// and the owned counts of c=bag/ids, parsed from fixtures and over the whole
// road to the stand-in game server; after every answer the item map and the
// containers tell the same story.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/MNetData.h"
#include "eng/Log.h"
#include "items/ItemsBlock.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "support/CallsFixture.h"
#include "standin/StandInServer.h"
#include "standin/TestFiles.h"

namespace {

std::string fixture(const char* name) {
    std::string text = testsupport::readFile(std::string(GAME_FIXTURES) + "/items/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

// Every filed item is the map's entry of its key, at its position, with its
// count; every map entry with a position in the grid that is filed there
// holds the same count.
void expectMapAndGridAgree(const std::string& after) {
    const BagState& bag = MNetData::share()->bag;
    for (const auto& c : bag.m_packItemInfo)
        for (const auto& s : c.second) {
            auto it = bag.m_allItemInfo.find(s.second.key);
            ASSERT_NE(it, bag.m_allItemInfo.end()) << "filed key " << s.second.key << " not in the map after " << after;
            EXPECT_EQ(it->second.num, s.second.num) << after;
            EXPECT_EQ(it->second.pos, c.first * 100 + s.first) << after;
        }
}

class PackCalls : public testsupport::CallsFixture {
protected:
    // Bounded: the queue sends, the worker fetches, the answers are parsed.
    void pump() {
        for (int i = 0; i < 3000 && (NetQueue::share()->size() > 0 || db->isTransferOpen()); ++i) {
            NetQueue::share()->execute();
            db->receiveData();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(NetQueue::share()->size(), 0u);
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) out.push_back(r.call);
        return out;
    }
    testsupport::StandInServer server;
};

}  // namespace

TEST_F(PackCalls, SortUseDiscard) {
    ASSERT_TRUE(server.start());
    db->setUrlRootSetting(server.urlRoot());
    server.answer("init/data", fixture("pack_full.json"));
    server.answer("mail/getTotal", R"({"code":0,"data":{"totol":3}})");
    server.answer("bag/sort", fixture("pack_sort.json"));
    server.answer("bag/onuse", fixture("pack_use.json"));
    server.answer("bag/del", fixture("pack_del.json"));
    MNetData* d = MNetData::share();
    const BagState& bag = d->bag;

    db->RInitPackData("", "", "");
    pump();
    // Every full load is followed by the mail count.
    EXPECT_EQ(calls(), (std::vector<std::string>{"init/data", "mail/getTotal"}));
    EXPECT_EQ(bag.m_allItemkey, (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(d->getPackItemInfo(2, 5).key, 12);
    expectMapAndGridAgree("the full load");

    db->RSortPackItem();
    pump();
    // Listed items move and lose their value; an unlisted one keeps its entry but no slot.
    EXPECT_EQ(d->getPackItemInfo(1, 1).key, 11);
    EXPECT_EQ(d->getPackItemInfo(1, 2).key, 10);
    EXPECT_FLOAT_EQ(bag.m_allItemInfo.at(11).sgr, 0.f);
    EXPECT_EQ(bag.m_allItemInfo.at(11).sell, 60);
    EXPECT_EQ(bag.m_allItemInfo.count(12), 1u);
    EXPECT_EQ(d->getPackItemInfo(2, 5).key, 0);
    EXPECT_EQ(bag.m_allItemkey.size(), 4u);
    expectMapAndGridAgree("the sort");

    db->RUsePackItem(10, 3, 501);
    pump();
    EXPECT_EQ(server.requests().back().param("HKey"), "501");
    // The answer's count is taken off, not the one sent.
    EXPECT_EQ(bag.m_allItemInfo.at(10).num, 3);
    EXPECT_EQ(d->getPackItemInfo(1, 2).num, 3);
    EXPECT_EQ(bag.m_useItemAdd, "1:qiubi:50,1:exp:20,1:euro");
    EXPECT_EQ(d->mUserInfo.AP, 5555);
    EXPECT_EQ(d->mUserInfo.curJingli, 33);
    EXPECT_EQ(d->squad.players.at(501).AP, 1234);
    EXPECT_EQ(d->money.yanjiu, 400);
    expectMapAndGridAgree("the use");

    db->RDelPackItem(11, 1);
    pump();
    // The count sent is taken off; the last one goes from map and grid.
    EXPECT_EQ(bag.m_allItemInfo.count(11), 0u);
    EXPECT_EQ(d->getPackItemInfo(1, 1).key, 0);
    EXPECT_EQ(d->money.qiubi, 1000);
    expectMapAndGridAgree("the discard");
    EXPECT_EQ(calls(), (std::vector<std::string>{"init/data", "mail/getTotal", "bag/sort", "bag/onuse", "bag/del"}));
}

TEST_F(PackCalls, UseGainsAndAUseWithoutGains) {
    db->ParseInitPackData(fixture("pack_full.json"));
    NetQueue::share()->clear();
    MNetData* d = MNetData::share();
    const int exp = d->mUserInfo.exp;
    const int lv = d->mUserInfo.lv;
    d->bag.m_useItemKey = 10;
    db->ParseUsePackItem(std::string(R"({"code":0,"data":{"num":1,"add":"1:qiubi:50,1:exp:20,1:yanjiu,1:honor:7"}})"));
    EXPECT_EQ(d->money.qiubi, 50);
    EXPECT_EQ(d->money.honor, 7);
    EXPECT_TRUE(d->mUserInfo.exp > exp || d->mUserInfo.lv > lv);  // 20 experience
    EXPECT_EQ(d->bag.m_allItemInfo.at(10).num, 4);
    EXPECT_TRUE(NetQueue::share()->size() == 0);  // no "props": no reload
    // Without "add" nothing is left for the rewards pop-up; "props" asks for a full load.
    db->ParseUsePackItem(fixture("pack_use_reload.json"));
    EXPECT_TRUE(d->bag.m_useItemAdd.empty());
    EXPECT_EQ(d->bag.m_allItemInfo.at(10).num, 3);
    ASSERT_EQ(NetQueue::share()->size(), 1u);
    EXPECT_EQ(NetQueue::share()->getCommandBegin(), &InitPackDataReq::mInstance);
    NetQueue::share()->clear();
    // A missing count takes nothing off; a key the pack lost changes nothing.
    db->ParseUsePackItem(std::string(R"({"code":0,"data":{}})"));
    EXPECT_EQ(d->bag.m_allItemInfo.at(10).num, 3);
    d->bag.m_useItemKey = 4242;
    d->bag.m_useItemNum = 1;
    db->ParseDelPackItem(std::string(R"({"code":0})"));
    EXPECT_EQ(d->bag.m_allItemInfo.size(), 4u);
    expectMapAndGridAgree("a use of a lost key");
}

TEST_F(PackCalls, NamedItemsGoToTheTemporaryMapOnly) {
    db->ParseInitPackData(fixture("pack_full.json"));
    NetQueue::share()->clear();
    MNetData* d = MNetData::share();
    d->bag.m_temporaryItemInfo[1] = SItemInfo();
    db->ParseItemsData(fixture("items_named.json"));
    const auto& temp = d->bag.m_temporaryItemInfo;
    EXPECT_EQ(temp.size(), 2u);  // replaced, the null skipped
    EXPECT_EQ(d->getTemporaryItemInfoByKey(70).lv, 2);
    EXPECT_FLOAT_EQ(d->getTemporaryItemInfoByKey(70).sgr, 0.f);  // not read here
    EXPECT_EQ(d->getTemporaryItemInfoByKey(70).sell, 0);
    EXPECT_EQ(d->getTemporaryItemInfoByKey(70).equ.size(), 1u);
    EXPECT_EQ(d->getTemporaryItemInfoByKey(71).num, 3);
    EXPECT_EQ(d->bag.m_allItemInfo.size(), 4u);  // the pack untouched
    EXPECT_EQ(d->getPackItemInfo(1, 30).key, 0);
    db->ParseItemsData(std::string(R"({"code":0,"data":null})"));
    EXPECT_EQ(temp.size(), 2u);
    db->ParseItemsData(std::string("not json"));
    EXPECT_EQ(temp.size(), 2u);
}

TEST_F(PackCalls, OwnedCountsKeepTheAnswerOrder) {
    auto& list = MNetData::share()->block<CollectBagsBlock>().ActivitiesCollectWordBagsList;
    list.push_back({9, 9});
    db->ParseActivitiesCollectWordbags(fixture("bag_ids.json"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(list[0].num, 4);
    EXPECT_EQ(list[1].id, 2);
    EXPECT_EQ(list[1].num, 0);
    EXPECT_EQ(list[2].num, 12);
    db->ParseActivitiesCollectWordbags(std::string(R"({"code":0,"data":"x"})"));
    EXPECT_TRUE(list.empty());
    db->ParseActivitiesCollectWordbags(fixture("bag_ids.json"));
    db->ParseActivitiesCollectWordbags(std::string("busy"));  // not JSON: emptied all the same
    EXPECT_TRUE(list.empty());
}

// The full load and the named items share "c=init/data"; the server tells
// them apart by "key", and so does the stand-in.
TEST_F(PackCalls, FullLoadAndNamedItemsShareOneCall) {
    ASSERT_TRUE(server.start());
    db->setUrlRootSetting(server.urlRoot());
    server.answerWhen("init/data", "key", "", fixture("pack_full.json"));
    server.answerWhen("init/data", "key", "70,71", fixture("items_named.json"));
    db->RItemsData("70,71", "", "");
    db->RInitPackData("", "", "");
    pump();
    const BagState& bag = MNetData::share()->bag;
    EXPECT_EQ(bag.m_temporaryItemInfo.size(), 2u);
    EXPECT_EQ(bag.m_allItemInfo.size(), 4u);
    EXPECT_EQ(bag.m_allItemInfo.count(70), 0u);
    expectMapAndGridAgree("both loads");
    EXPECT_EQ(calls(), (std::vector<std::string>{"init/data", "init/data", "mail/getTotal"}));
}
