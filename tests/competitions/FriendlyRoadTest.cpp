// The friendly entry against the stand-in game server over loopback: the
// root layer's chain 53 -> 54 -> 55 opens the friendly screen once, a search
// the panel sent itself stops the chain, and a typed name reaches the
// server exactly as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "competitions/FriendlyScreens.h"
#include "data/CupState.h"
#include "support/RootWorld.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"

namespace {

class FriendlyRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        screens::fill<screens::Op::gotoFriendlyMatch>(&FriendlyMatch::create);
        server.answer("pvpfship/getInfo", R"({"code":0,"data":{"num":3,"lj":0,"sort":4,"slvl":"Silver"}})");
        server.answer("pvpfship/search",
                      R"({"code":0,"data":{"rows":[{"uid":7,"lv":12,"name":"Rival","ico":"x","AP":900,"isfriend":0}]}})");
        server.answer("pvpfship/getLog", R"({"code":0,"data":[{"uid":7,"name":"Rival","sc":[1,2],"key":"b1"}]})");
        startRoot();
    }
    int friendlyScreens() const {
        int n = 0;
        for (eng::Node* c : ml->getChildren())
            if (dynamic_cast<FriendlyMatch*>(c)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(FriendlyRoad, TheChainOpensTheScreenOnce) {
    ASSERT_TRUE(settle());
    server.clearRequests();
    db->RFriendlyGetInfoPacket();
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls(), (std::vector<std::string>{"pvpfship/getInfo", "pvpfship/search", "pvpfship/getLog"}));
    EXPECT_EQ(friendlyScreens(), 1);
    FriendlyMatch* f = ml->getFriendlyMatch();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->searchPanel()->cards().size(), 1u);
    EXPECT_EQ(f->searchPanel()->cards()[0]->team().name, "Rival");
    ASSERT_EQ(f->reportPanel()->revengeButtons().size(), 1u);
    EXPECT_TRUE(f->reportPanel()->revengeButtons()[0]->isVisible());  // a lost match

    // The panel's own search: answered, shown, and the chain goes no further.
    server.clearRequests();
    f->searchPanel()->input()->setInputText("a&b=c#d é");
    tapButton(f->searchPanel()->searchButton());
    ASSERT_TRUE(settle());
    ASSERT_EQ(calls(), (std::vector<std::string>{"pvpfship/search"}));
    const testsupport::RecordedRequest r = server.requests().back();
    EXPECT_EQ(r.param("val"), "a&b=c#d é");
    EXPECT_EQ(r.param("key"), "1");
    EXPECT_EQ(r.param("maxPage"), "6");
    EXPECT_FALSE(MNetData::share()->purchase.friendlySearchPending);
    EXPECT_EQ(friendlyScreens(), 1);
}

TEST_F(FriendlyRoad, AFailedStepEndsTheChain) {
    ASSERT_TRUE(settle());
    server.answer("pvpfship/search", R"({"code":1,"msg":"server_busy"})");
    server.clearRequests();
    db->RFriendlyGetInfoPacket();
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls(), (std::vector<std::string>{"pvpfship/getInfo", "pvpfship/search"}));
    EXPECT_EQ(friendlyScreens(), 0);
}
