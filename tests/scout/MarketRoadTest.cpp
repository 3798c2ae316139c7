// The black market and the middleman from the scout center's rows, through
// the root layer's own pump against the stand-in game server (real worker
// thread, real loopback HTTP): a draw, a sign, the turntable with a spin
// won by an item and the mail count after it, a rank page; a middleman plan
// whose three heart slots are filled and dealt.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "city/OpenFuncConfig.h"
#include "data/ItemData.h"
#include "scout/CBlackMarket.h"
#include "scout/CMiddlemanChooseLegend.h"
#include "scout/CMiddlemanDeal.h"
#include "scout/CScoutCenter.h"
#include "scout/MiddlemanState.h"
#include "eng/FileUtils.h"
#include "ScoutTaps.h"
#include "support/RootWorld.h"
#include "standin/TouchInjector.h"
#include "standin/ScoutMarketAnswers.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

using scouttaps::tap;
using scouttaps::tapCell;

constexpr int kCenter = 1083, kMarket = 1092, kPlan = 1093, kHearts = 1094, kItemPrompt = 1017;

class MarketRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        // The plan's pictures at their sizes, so its slots lie apart.
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/scout/res");
        screens::fill<screens::Op::gotoScoutCenter>(&CScoutCenter::create);
        screens::fill<screens::Op::gotoBlackMarket>(&CBlackMarket::create);
        screens::fill<screens::Op::gotoMiddlemanPlan>(&CMiddlemanDeal::create);
        screens::fill<screens::Op::gotoLegendHeartList>(&CMiddlemanChooseLegend::create);
        OpenFuncConfig::destroy();  // no rows: every row of the center is open
        ItemData::destroy();
        ASSERT_TRUE(ItemData::share()->loadFromBytes(
            "<root><row><id>1001</id><icon>ball</icon><type>2</type><name>Ball</name></row>"
            "<row><id>979</id><icon>gold</icon><type>2</type><name>Gold ball</name></row></root>"));
        MiddlemanConfig::destory();
        ASSERT_TRUE(MiddlemanConfig::share()->loadFromBytes(testsupport::kScoutMarketBrokerTable));
        testsupport::installScoutMarketAnswers(server);
        startRoot();
        ASSERT_TRUE(settle());
        server.clearRequests();
    }
    void TearDown() override {
        ItemData::destroy();
        MiddlemanConfig::destory();
        LoopbackFixture::TearDown();
    }
    template <class T>
    T* screen(int tag) const {
        return dynamic_cast<T*>(ml->getChildByTag(tag));
    }
    // Game time in frames of 50 ms, letting transfers finish.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            eng::Director::getInstance()->step(1, 0.05);
            for (int w = 0; w < 200 && !netIdle(); ++w) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                frameStep();
            }
        }
    }
    void openRow(int row) {
        ml->gotoScoutCenter();
        CScoutCenter* center = screen<CScoutCenter>(kCenter);
        ASSERT_NE(center, nullptr);
        CScountCenterOption* o = center->getOption();
        // The last rows are in view once the list stands at its end.
        if (!o->getTable()->cellAtIndex(static_cast<unsigned>(row))) o->getTable()->setContentOffset(eng::Vec2(0, 0), false);
        tapCell(o->getTable(), static_cast<unsigned>(row));
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen<CScoutCenter>(kCenter), nullptr);
    }
};

}  // namespace

TEST_F(MarketRoad, DrawSignSpinAndRank) {
    MNetData::share()->money.hsjy = 50000;  // as c=init/main left it: c=hsjy/getInfo's upsert does not set it
    openRow(2);
    CBlackMarket* m = screen<CBlackMarket>(kMarket);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->slots().size(), 3u);
    EXPECT_EQ(m->hsjyLabel()->getString(), "50000");

    tap(m->slots()[0].draw);
    ASSERT_TRUE(settle());
    run(2.5);
    EXPECT_FALSE(m->drawing());
    EXPECT_EQ(m->slots()[0].name->getString(), "Face2");
    EXPECT_EQ(m->hsjyLabel()->getString(), "49000");

    tap(m->slots()[0].sign);
    ASSERT_TRUE(settle());
    EXPECT_EQ(MNetData::share()->squad.players.count(8602), 1u) << "the signed player is in the squad";
    EXPECT_TRUE(m->slots()[0].draw->isVisible());

    tap(m->turnTableTab());
    ASSERT_TRUE(settle());
    ASSERT_NE(m->turnTableFrame(), nullptr);
    EXPECT_EQ(m->cellCount(), 12);
    EXPECT_EQ(m->pageLabel()->getString(), "1/2");

    tap(m->spinButton());
    ASSERT_TRUE(settle());
    run(4.0);  // lit 1, won 2: 37 steps of 0.1 s
    EXPECT_EQ(m->litCell(), 2);
    EXPECT_NE(ml->getChildByTag(kItemPrompt), nullptr);
    ml->hideItemPromptBox();

    tap(m->nextPageButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(m->pageLabel()->getString(), "2/2");
    EXPECT_EQ(m->rankRows()[0].place->getString(), "10");

    // Among the calls, in this order (the city's own may come between).
    const std::vector<std::string> road = {"hsjy/getInfo", "hsjy/buy",     "hsjy/qianyue",  "hsjy/lotShow", "init/config",
                                           "hsjy/lotRank", "hsjy/lottery", "mail/getTotal", "hsjy/lotRank"};
    std::vector<testsupport::RecordedRequest> seen;
    size_t next = 0;
    for (const testsupport::RecordedRequest& r : server.requests())
        if (next < road.size() && r.call == road[next]) {
            seen.push_back(r);
            ++next;
        }
    ASSERT_EQ(next, road.size()) << ::testing::PrintToString(calls());
    EXPECT_EQ(seen[1].param("id"), "0");
    EXPECT_EQ(seen[4].param("key"), "qiutan@lotAdd");
    EXPECT_EQ(seen[5].param("pag"), "1");
    EXPECT_EQ(seen[8].param("pag"), "2");
}

TEST_F(MarketRoad, MiddlemanDeal) {
    openRow(4);
    CMiddlemanDeal* d = screen<CMiddlemanDeal>(kPlan);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->legendNameLabel()->getString(), "The Legend");
    ASSERT_EQ(d->options().size(), 2u);
    const struct { MButton* slot; unsigned cell; } picks[] = {
        {d->options()[0].first, 0}, {d->options()[1].first, 1}, {d->options()[1].second, 2}};
    for (const auto& p : picks) {
        ASSERT_NE(p.slot, nullptr);
        tap(p.slot);
        ASSERT_TRUE(settle());
        CMiddlemanChooseLegend* list = screen<CMiddlemanChooseLegend>(kHearts);
        ASSERT_NE(list, nullptr);
        tapCell(list->getTable(), p.cell);
        tap(list->confirmButton());
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen<CMiddlemanChooseLegend>(kHearts), nullptr);
    }
    ASSERT_TRUE(d->dealButton()->isVisible());
    tap(d->dealButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen<CMiddlemanDeal>(kPlan), nullptr);
    EXPECT_EQ(MNetData::share()->squad.players.count(87001), 1u) << "the legend joined the club";

    EXPECT_EQ(calls(), (std::vector<std::string>{"qiutan/hHero", "qiutan/hearts", "qiutan/hopHeart", "qiutan/hearts",
                                                 "qiutan/hopHeart", "qiutan/hearts", "qiutan/hopHeart",
                                                 "qiutan/exHero"}));
    const std::vector<testsupport::RecordedRequest> r = server.requests();
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[1].param("type"), "A:1");
    EXPECT_EQ(r[3].param("type"), "B:2");
    EXPECT_EQ(r[2].param("pos"), "7");
    EXPECT_EQ(r.back().param("item"), "A:7,B:3:9");
}
