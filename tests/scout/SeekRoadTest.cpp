// Player seek through the root layer's own pump against the stand-in game
// server (real worker thread, real loopback HTTP): the scout center's seek
// row, a club's players, an invitation and its prompt, and the countdown,
// which asks for a new club list once when its end moment comes and not
// again while the server's answers renew it later.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "city/OpenFuncConfig.h"
#include "eng/Touch.h"
#include "data/WorldTourData.h"
#include "scout/CPlayerSeek.h"
#include "scout/CScoutCenter.h"
#include "scout/CUISeekTeamPlayer.h"
#include "scout/SeekState.h"
#include "ScoutTaps.h"
#include "support/RootWorld.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

using scouttaps::tap;
using scouttaps::tapCell;

class SeekRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        screens::fill<screens::Op::gotoScoutCenter>(&CScoutCenter::create);
        screens::fill<screens::Op::gotoPlayerSeek>(&CPlayerSeek::create);
        screens::fill<screens::Op::gotoSeekTeamPlayer>(&CUISeekTeamPlayer::create);
        screens::fill<screens::Op::gotoNegotiatePrompt>(&CNegotiatePrompt::create);
        OpenFuncConfig::destroy();  // no rows: every row of the center is open
        PlayerBookClubConfig::destroy();
        ASSERT_TRUE(PlayerBookClubConfig::share()->loadFromBytes(
            "<r><c><id>11</id><n>Lions</n><lv>3</lv><t/><b>t1</b><i>0</i><p/></c>"
            "<c><id>12</id><n>Eagles</n><lv>5</lv><t/><b>t2</b><i>0</i><p/></c></r>"));
        // The first list renews in two seconds; every later one in five minutes.
        server.respond("qiutan/getInfo", [this](const testsupport::RecordedRequest&) {
            const int time = lists++ == 0 ? 2 : 300;
            return testsupport::CannedAnswer::json(R"({"code":0,"data":{"team":[11,12],"qtnum":3,"time":)" +
                                                   std::to_string(time) + "}}");
        });
        server.answer("qiutan/getHero",
                      R"({"code":0,"data":{"num":1,"snum":0,"msum":50,"cost":"P:927:1","member":[)"
                      R"({"id":7,"name":"Ann","qlv":5,"pt":3,"AP":640},false,{"id":8,"name":"Bo","qlv":6,"pt":4,"AP":700}]}})");
        server.answer("qiutan/invite", R"({"code":0,"data":{"team":[12,11],"time":300}})");
        startRoot();
        ASSERT_TRUE(settle());
        server.clearRequests();
    }
    void TearDown() override {
        PlayerBookClubConfig::destroy();
        LoopbackFixture::TearDown();
    }
    // Game seconds, one frame each, letting transfers finish.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Director::getInstance()->step(1, 1.0);
            for (int w = 0; w < 200 && (db->isTransferOpen() || NetQueue::share()->size() > 0); ++w) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                frameStep();
            }
        }
    }
    template <class T>
    T* screen(int tag) const {
        return dynamic_cast<T*>(ml->getChildByTag(tag));
    }

    std::atomic<int> lists{0};
};

}  // namespace

TEST_F(SeekRoad, SeekInviteAndTheCountdown) {
    ml->gotoScoutCenter();
    CScoutCenter* center = screen<CScoutCenter>(1083);
    ASSERT_NE(center, nullptr);
    CScountCenterOption* o = center->getOption();
    tapCell(o->getTable(), 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen<CScoutCenter>(1083), nullptr);
    CPlayerSeek* seekScreen = screen<CPlayerSeek>(1084);
    ASSERT_NE(seekScreen, nullptr);
    EXPECT_EQ(seekScreen->slots().at(2).name->getString(), "Eagles");
    EXPECT_EQ(seekScreen->litLampCount(), 3);

    // The list's two seconds run out: one new list, then five minutes to go.
    seconds(6);
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls(), (std::vector<std::string>{"qiutan/getInfo", "qiutan/getInfo"}));
    EXPECT_NE(seekScreen->countdownLabel()->getString().find("00:04:"), std::string::npos)
        << seekScreen->countdownLabel()->getString();

    tap(seekScreen->slots().at(2).seek);  // Eagles
    ASSERT_TRUE(settle());
    CUISeekTeamPlayer* result = screen<CUISeekTeamPlayer>(1086);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->playerSlots().size(), 2u);  // the empty place left out
    EXPECT_EQ(result->playerSlots()[1].name->getString(), "Bo");
    EXPECT_TRUE(result->playerSlots()[1].translation->isVisible());

    tap(result->playerSlots()[1].invite);
    ASSERT_TRUE(settle());
    ASSERT_NE(screen<CNegotiatePrompt>(1088), nullptr);
    EXPECT_EQ(seek::state().team, (std::vector<int>{12, 11}));

    seconds(10);
    ASSERT_TRUE(settle());
    const std::vector<std::string> all = calls();
    EXPECT_EQ(all, (std::vector<std::string>{"qiutan/getInfo", "qiutan/getInfo", "qiutan/getHero", "qiutan/invite"}));
    const std::vector<testsupport::RecordedRequest> r = server.requests();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[2].param("pos"), "1");
    EXPECT_EQ(r[3].param("pos"), "1");
    EXPECT_EQ(r[3].param("hps"), "1");
}

// A server that answers every club list as renewing in a second: the
// countdown asks once when the first runs out, then leaves the screen to the
// player, touch on, instead of asking every second or two.
TEST_F(SeekRoad, ListsAlwaysDueAtOnceAreAskedForOnce) {
    server.answer("qiutan/getInfo", R"({"code":0,"data":{"team":[11,12],"qtnum":3,"time":1}})");
    ml->gotoScoutCenter();
    CScoutCenter* center = screen<CScoutCenter>(1083);
    ASSERT_NE(center, nullptr);
    tapCell(center->getOption()->getTable(), 0);
    ASSERT_TRUE(settle());
    CPlayerSeek* seekScreen = screen<CPlayerSeek>(1084);
    ASSERT_NE(seekScreen, nullptr);
    seconds(20);
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls(), (std::vector<std::string>{"qiutan/getInfo", "qiutan/getInfo"}));
    EXPECT_TRUE(eng::TouchDispatcher::getInstance()->isDispatchEvents());
    EXPECT_FALSE(ml->isWaitingShown());
    // The player's own refresh still goes out; its list, due at once too,
    // brings no further ask.
    server.answer("qiutan/refTeam", R"({"code":0,"data":{"team":[12,11],"qtnum":4,"time":1}})");
    tap(seekScreen->refreshButton(2));
    ASSERT_TRUE(settle());
    seconds(5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls(), (std::vector<std::string>{"qiutan/getInfo", "qiutan/getInfo", "qiutan/refTeam"}));
    EXPECT_EQ(seekScreen->slots().at(1).name->getString(), "Eagles");
    EXPECT_TRUE(eng::TouchDispatcher::getInstance()->isDispatchEvents());
}
