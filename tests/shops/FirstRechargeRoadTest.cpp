// The first-recharge gift claimed against the stand-in game server over
// loopback, through the root layer's own pump: the gift's info, the window
// in state 2, a tap on its get button, the claim and its upsert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "commerce/RechargeCalls.h"
#include "shops/RechargeGifts.h"
#include "support/RootWorld.h"
#include "widgets/MButton.h"

namespace {

class FirstRechargeRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        screens::fill<screens::Op::gotoFirstRechage>(&FristRecharge::create);
        server.answer("award/costInfo",
                      R"({"code":0,"data":{"state":2,"award":"M:euro:100","hero":{"id":301,"key":0}}})");
        server.answer("award/getCost", R"({"code":0,"data":{"state":1},)"
                                       R"("upsert":{"H":[{"id":301,"key":77,"lv":1}],"M":"M:euro:1100"}})");
        startRoot();
        ASSERT_TRUE(settle());
        server.clearRequests();
    }
};

}  // namespace

TEST_F(FirstRechargeRoad, TheEarnedGiftIsClaimedOnce) {
    MNetData::share()->money.euro = 1000;
    db->RFirstRechageInfoPacker();  // the city's first-recharge button
    ASSERT_TRUE(settle());
    EXPECT_EQ(MNetData::share()->block<FirstRechargeBlock>().state, 2);
    ml->gotoFirstRechage();  // as the function buttons do on that answer
    frames(1);
    auto* f = dynamic_cast<FristRecharge*>(ml->getChildByTag(1148));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->getButton()->isVisible());
    EXPECT_FALSE(f->rechargeButton()->isVisible());

    tapButton(f->getButton());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(f->getButton()->isEnabled());
    EXPECT_EQ(calls(), (std::vector<std::string>{"award/costInfo", "award/getCost"}));
    const testsupport::RecordedRequest claim = server.requests().back();
    EXPECT_EQ(claim.param("sid"), "s1");
    EXPECT_EQ(claim.param("dbc"), "7");
    const MNetData* d = MNetData::share();
    ASSERT_EQ(d->squad.players.count(77), 1u);
    EXPECT_EQ(d->squad.players.at(77).id, 301);
    EXPECT_EQ(d->money.euro, 1100);
    EXPECT_FALSE(d->firstRecharge);  // state 1 leaves the flag as it was
}
