// The star-up road on the root layer's real pump against the stand-in game
// server: the two configuration calls answered by their key, the star-up,
// then exactly one full pack reload, and the squad holding the record of
// the answer's upsert.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "squad/SquadBlock.h"
#include "support/RootWorld.h"

namespace {

class StarUp : public rootworld::LoopbackFixture {};

}  // namespace

TEST_F(StarUp, AgainstServer) {
    server.answerWhen("init/config", "key", "hero@slv",
                      R"({"code":0,"data":[{"id":4,"att":5,"ilv":40,"lv":40,"skn":0},{"id":5,"att":6,"ilv":50,"lv":50,"skn":0}]})");
    server.answerWhen("init/config", "key", "hero@star",
                      R"({"code":0,"data":[{"qlv":5,"id":5,"sub":"M:qiubi:300,P:501:2","sub2":"M:qiubi:100"}]})");
    server.answer("hero/RStar", R"({"code":0,"data":{"sub":"M:qiubi:300,P:501:2"},
        "upsert":{"I":{"AP":5555},"H":[{"key":21,"id":3001,"slv":5,"qlv":5,"lv":40,"name":"Nine"}]}})");
    server.answer("init/data", R"({"code":0,"data":[]})");
    startRoot();
    MNetData* d = MNetData::share();
    d->setQiuBi(1000);
    SPlayerBaseInfo p;
    p.key = 21;
    p.slv = 4;
    p.qlv = 5;
    p.lv = 40;
    d->squad.players[21] = p;

    db->RInitPlayerUpStartConfigPacket();
    ASSERT_TRUE(settle());
    db->RInitPlayerUpStartCostConfigPacket();
    ASSERT_TRUE(settle());
    const SquadBlock& b = d->block<SquadBlock>();
    EXPECT_EQ(b.getPlayerUpStarConfigByLevel(5).att, 6);
    EXPECT_EQ(b.getPlayerUpStarCostConfig(5, 5, false), "M:qiubi:300,P:501:2");

    db->RPlayerUpStartPacket(21);
    ASSERT_TRUE(settle());

    // The root layer's own calls (mail count, daily award) left out.
    std::vector<std::string> c;
    for (const std::string& call : calls())
        if (call.rfind("init/", 0) == 0 || call.rfind("hero/", 0) == 0) c.push_back(call);
    EXPECT_EQ(c, (std::vector<std::string>{"init/config", "init/config", "hero/RStar", "init/data"}));
    EXPECT_EQ(std::count(c.begin(), c.end(), "init/data"), 1);
    const auto reqs = server.requests();
    ASSERT_GE(reqs.size(), 3u);
    EXPECT_EQ(reqs[0].param("key"), "hero@slv");
    EXPECT_EQ(reqs[1].param("key"), "hero@star");
    EXPECT_EQ(reqs[2].param("key"), "21");
    EXPECT_EQ(d->squad.players[21].slv, 5);
    EXPECT_EQ(d->squad.players[21].name, "Nine");
    EXPECT_EQ(d->mUserInfo.AP, 5555);
    EXPECT_EQ(d->money.qiubi, 700);
}
