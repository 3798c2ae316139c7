// A chapter reward claimed and a three-run sweep played from the world
// tour's chapter screen through the root layer's own pump against the
// stand-in game server's scripted account: real worker thread, real
// loopback HTTP, taps on the screens' buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "city/ManagerInfo.h"
#include "net/Requests.h"
#include "stadium/NewWorldTourLayer.h"
#include "stadium/RewardSweepState.h"
#include "stadium/RewardSweepWorld.h"
#include "standin/SceneQuery.h"
#include "standin/ScriptedAccount.h"
#include "standin/TouchInjector.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"

namespace {

class RewardAndSweepRoad : public rootworld::LoopbackFixture {
protected:
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    void SetUp() override {
        LoopbackFixture::SetUp();
        account.install(server);
        db->setSid(account.openSession("10"));
        db->setServerAreaId("10");
        screens::fill<screens::Op::gotoNWTJLLayer>(&NWTJiangliLayer::create);
        screens::fill<screens::Op::gotoWorldTourFast>(&WorldTourFastLayer::create);
        screens::fill<screens::Op::gotoNewWorldTourLayer>(&NewWorldTourLayer::create);
        screens::fill<screens::Op::gotoFellReward>(&FellReward::create);
        screens::fill<screens::Op::gotoManagerInfo>(&ManagerInfo::create);
        // The account's road: chapter 1 holds stage teams 1 to 5, team 3 is the next to beat.
        rewardsweepworld::table({{"1", "Rovers"}, {"2", "United"}, {"3", "Athletic"}, {"4", "City"}, {"5", "Town"}});
        startRoot();
        MNetData* d = MNetData::share();
        d->mUserInfo.lv = 27;  // as init/main reports the account
        d->mUserInfo.exp = 5100;
        d->mUserInfo.curJingli = 80;
        d->money.euro = 1000;
        d->money.qiubi = 550;
        ASSERT_TRUE(settle());
        db->RWorldTourStagePacket();  // how far the account has come
        ASSERT_TRUE(settle());
        ml->gotoNewWorldTourLayer();  // as the hub does on that answer; it asks for the chapter
        ASSERT_TRUE(settle());
        chapter = ml->getNewWorldTourLayer();
        ASSERT_NE(chapter, nullptr);
        frames(70);  // the opening move has ended
    }
    void TearDown() override {
        WorldTourData::destroy();
        LoopbackFixture::TearDown();
    }
    template <class B>
    void tapButton(const B* b) {
        ASSERT_NE(b, nullptr);
        const eng::Rect r = b->touchRect();
        touchinjector::tap(r.getMidX(), r.getMidY());
    }
    // Seconds of game time, one frame each, letting transfers finish.
    template <class F>
    bool secondsUntil(F done, int maxSeconds) {
        for (int i = 0; i < maxSeconds && !done(); ++i) {
            eng::Director::getInstance()->step(1, 1.0);
            for (int w = 0; w < 50 && db->isTransferOpen(); ++w)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    std::vector<std::string> callsOf(const std::string& call) const {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            if (r.call == call) out.push_back(r.target);
        return out;
    }

    // The enabled sweep button of a stage card.
    MButton* sweepButtonOf(int team) const {
        for (MButton* b : scenequery::findAll<MButton>(chapter->stageList()))
            if (b->mUserNumber == RightItemOption::kSweepButton && b->getTag() == team && b->isEnabled()) return b;
        return nullptr;
    }
    // The reward button of a stage card: the one button of the card that is
    // neither its challenge nor its sweep, and sits above the challenge.
    MButton* rewardButtonOf(int team) const {
        MButton* found = nullptr;
        for (MButton* b : scenequery::findAll<MButton>(chapter->stageList()))
            if (b->getTag() == team && b->mUserNumber != RightItemOption::kSweepButton &&
                (!found || b->getPositionY() > found->getPositionY()))
                found = b;
        return found;
    }

    NewWorldTourLayer* chapter = nullptr;
    testsupport::ScriptedAccount account{[] {
        testsupport::ScriptedAccountConfig c;
        c.registered = true;
        return c;
    }()};
};

}  // namespace

TEST_F(RewardAndSweepRoad, ChapterRewardIsClaimedOnce) {
    tapButton(chapter->rewardButton());  // c=stage/showAd for area 1, whose answer opens the layer
    ASSERT_TRUE(settle());
    auto* l = dynamic_cast<NWTJiangliLayer*>(ml->getChildByTag(1022));
    ASSERT_NE(l, nullptr);
    frames(70);  // the opening move has ended
    EXPECT_EQ(l->fansLabel()->getString(), "120c_nwt_jl_saiqufans_count");
    ASSERT_TRUE(l->euroButton()->isEnabled());
    ASSERT_TRUE(l->fansButton()->isEnabled());

    tapButton(l->euroButton());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(l->euroButton()->isEnabled());
    EXPECT_EQ(MNetData::share()->money.euro, 1050);
    tapButton(l->fansButton());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(l->fansButton()->isEnabled());
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 3);
    EXPECT_EQ(callsOf("stage/getAd").size(), 1u);
    EXPECT_EQ(callsOf("stage/divAd").size(), 1u);

    // Closed and asked again: the server lists the euro reward as taken and no fans ready.
    tapButton(taps::buttonShowing<MButton>(l, "public_blueLayerCloseBtn_up.png"));
    frames(1);
    tapButton(chapter->rewardButton());
    ASSERT_TRUE(settle());
    l = dynamic_cast<NWTJiangliLayer*>(ml->getChildByTag(1022));
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->euroButton()->isEnabled());
    EXPECT_FALSE(l->fansButton()->isEnabled());
    EXPECT_NE(callsOf("stage/showAd").at(0).find("id=1"), std::string::npos);
    EXPECT_TRUE(account.refusals().empty());
}

TEST_F(RewardAndSweepRoad, ThreeRunSweep) {
    EXPECT_EQ(sweepButtonOf(3), nullptr);  // the stage not yet beaten cannot be swept
    tapButton(sweepButtonOf(1));          // c=stage/sweepReady, whose answer opens the sweep
    ASSERT_TRUE(settle());
    const StageSweepBlock& s = MNetData::share()->block<StageSweepBlock>();
    EXPECT_EQ(s.time, 60);
    EXPECT_EQ(s.subJingli, 6);
    EXPECT_EQ(s.subEuro, 5);
    EXPECT_EQ(s.freeNum, 2);
    auto* w = dynamic_cast<WorldTourFastLayer*>(ml->getChildByTag(1081));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->stageId(), 1);
    EXPECT_EQ(ml->getNewWorldTourLayer(), chapter);  // the chapter screen stays beneath
    frames(2);

    for (int i = 0; i < 3; ++i) tapButton(w->plusButton());
    EXPECT_EQ(w->editBox()->getInputText(), "3");
    ASSERT_TRUE(secondsUntil([w] { return w->costLabel()->getString() != "0"; }, 3));  // the next tick
    EXPECT_EQ(w->costLabel()->getString(), "c_energy_add18  c_moneyType_euro*5");
    tapButton(w->startButton());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(w->showsRunning());

    ASSERT_TRUE(secondsUntil([w] { return !w->showsRunning(); }, 400));
    ASSERT_TRUE(settle());
    ASSERT_EQ(callsOf("stage/startSweep").size(), 1u);
    EXPECT_NE(callsOf("stage/startSweep").at(0).find("num=3"), std::string::npos);
    ASSERT_EQ(callsOf("stage/sweep").size(), 3u);
    for (const std::string& target : callsOf("stage/sweep"))
        EXPECT_EQ(target.substr(target.size() - 5), "&id=1") << target;
    // Each run's upsert: energy, experience and ball coins as the server counts them.
    const MNetData* d = MNetData::share();
    EXPECT_EQ(d->mUserInfo.curJingli, 80 - 3 * 6);
    EXPECT_EQ(d->mUserInfo.exp, 5100 + 3 * 40);
    EXPECT_EQ(d->mUserInfo.lv, 27);
    EXPECT_EQ(d->money.qiubi, 550 + 3 * 300);
    // The status line, then each run's line and its three reward lines.
    ASSERT_EQ(w->logLines().size(), 13u);
    EXPECT_EQ(w->logLines().front()->getString(), "c_cup_fast_overState");
    EXPECT_EQ(w->logLines()[2]->getString(), "c_moneyType_qiubi*300");
    EXPECT_EQ(w->editBox()->getInputText(), "0");
    EXPECT_TRUE(account.refusals().empty());
}

TEST_F(RewardAndSweepRoad, StagePanelOpensTheStagesManagerCard) {
    MButton* reward = rewardButtonOf(2);
    ASSERT_NE(reward, nullptr);
    tapButton(reward);  // the card's reward button opens the stage's panel
    frames(1);
    auto* panel = dynamic_cast<FellReward*>(ml->getChildByTag(1024));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->managerButton(), nullptr);
    EXPECT_EQ(panel->managerButton()->getString(), "First winner 2");
    EXPECT_EQ(panel->stars().size(), 5u);
    tapButton(panel->managerButton());
    ASSERT_TRUE(settle());
    ASSERT_EQ(callsOf("user/info").size(), 1u);
    EXPECT_NE(callsOf("user/info").at(0).find("key=5002"), std::string::npos);
    // The root layer opens the card on the answer, over the panel.
    EXPECT_NE(dynamic_cast<ManagerInfo*>(ml->getChildByTag(1045)), nullptr);
    EXPECT_EQ(ml->getChildByTag(1024), panel);
    EXPECT_TRUE(account.refusals().empty());
}
