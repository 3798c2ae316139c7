// A seize raid against the stand-in game server over loopback: search,
// seize (the result after its animation), buy attempts, and the ranking,
// report and protection panels opened by their answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "competitions/SeizeScreens.h"
#include "competitions/SeizeState.h"
#include "support/RootWorld.h"
#include "support/TapControls.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

class SeizeRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        screens::fill<screens::Op::gotoTorobLayer>(&TorobLayer::create);
        screens::fill<screens::Op::gotoTorobChildLayer>(&TorobChildLayer::create);
        server.answer("seize/getInfo", R"({"code":0,"data":{"num":3,"safe":0,"free_safe_num":1}})");
        server.answer("seize/search",
                      R"({"code":0,"data":{"user":{"uid":1000000,"lv":22,"ico":"x","name":"Rival"},"itemNum":8,"per":35,)"
                      R"("hero":{"key":5,"id":9}}})");
        server.answer("seize/start", R"({"code":0,"data":{"key":"s1","item":"M:yanjiu:30","result":[2,1]}})");
        server.answer("seize/buynum", R"({"code":0,"data":{"num":4,"sub":"M:qiubi:20"}})");
        server.answer("seize/sort", R"({"code":0,"data":[{"uid":1,"name":"Top","val":9},{"uid":2,"name":"Next","val":7}]})");
        server.answer("seize/getLog", R"({"code":0,"data":[{"uid":1000000,"name":"Rival","key":1,"sc":[1,2],"item":""}]})");
        server.answer("seize/openSafe", R"({"code":0,"data":{"time":2000000000}})");
        startRoot();
    }
    // The seize screen's button showing `picture` (the `nth` of those that do).
    static MButton* button(eng::Node* root, const char* picture, size_t nth = 0) {
        const std::vector<MButton*> all = tapcontrols::buttonsShowing(root, picture);
        return nth < all.size() ? all[nth] : nullptr;
    }
    TorobChildLayer* panel() const { return dynamic_cast<TorobChildLayer*>(ml->getChildByTag(1149)); }
    // The one parameter the server saw on the last request of `call`.
    std::string last(const std::string& call) const {
        std::string out;
        for (const auto& r : server.requests())
            if (r.call == call) out = call == "user/info" ? r.param("key") : r.param("type");
        return out;
    }
};

}  // namespace

TEST_F(SeizeRoad, SearchSeizeBuyAndThePanels) {
    ASSERT_TRUE(settle());
    server.clearRequests();
    db->RTorobPacket();
    ASSERT_TRUE(settle());
    ml->gotoTorobLayer();
    TorobLayer* t = dynamic_cast<TorobLayer*>(ml->getChildByTag(1147));
    ASSERT_NE(t, nullptr);

    tapButton(t->findButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(t->shown(), 1);
    tapButton(t->startButton());
    ASSERT_TRUE(settle());
    frames(100);  // past the 1.5 s animation
    EXPECT_EQ(t->shown(), 2);
    EXPECT_FALSE(t->gains().empty());

    tapButton(button(t, "torob_addBtn.png", 1));  // the attempts' plus, right of the protection's
    ASSERT_TRUE(settle());
    EXPECT_NE(t->attemptsLabel()->getString().find('4'), std::string::npos);

    tapButton(button(t, "torob_Rank_Btn.png"));
    ASSERT_TRUE(settle());
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->kind(), TorobChildLayer::kRanking);
    EXPECT_EQ(panel()->rows().size(), 2u);
    ml->goOutTorobChildLayer();
    tapButton(button(t, "torob_Report_Btn.png"));
    ASSERT_TRUE(settle());
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->kind(), TorobChildLayer::kReports);
    tapButton(dynamic_cast<MLabelButton*>(panel()->rows()[0]));
    ASSERT_TRUE(settle());
    ml->goOutTorobChildLayer();
    tapButton(button(t, "torob_addBtn.png", 0));
    ASSERT_NE(panel(), nullptr);
    tapButton(panel()->useButton(302));
    ASSERT_TRUE(settle());
    EXPECT_EQ(panel(), nullptr);  // the answer closes the panel
    EXPECT_GT(t->countdown(), 0);  // and the countdown runs from the new end

    std::vector<std::string> seizeCalls;
    for (const std::string& c : calls())
        if (c.rfind("seize/", 0) == 0 || c == "user/info") seizeCalls.push_back(c);
    EXPECT_EQ(seizeCalls, (std::vector<std::string>{"seize/getInfo", "seize/search", "seize/start", "seize/buynum",
                                                     "seize/sort", "seize/getLog", "user/info", "seize/openSafe"}));
    EXPECT_EQ(last("user/info"), "1000000");
    EXPECT_EQ(last("seize/openSafe"), "2");
}
