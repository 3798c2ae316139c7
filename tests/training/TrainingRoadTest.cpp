// The training ground through the root layer's own pump against the
// stand-in game server (real worker thread, real loopback HTTP): base
// training (train, fast train, collect), strengthen training (roll, save,
// cancel, reset), the assemble plan (make, save) and a retirement and an
// inheritance, each road checked by the calls the server saw and the state
// the answers left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/OpenFuncConfig.h"
#include "data/CLevel.h"
#include "support/Layout.h"
#include "support/RootWorld.h"
#include "support/PictureSizes.h"
#include "support/Pixels.h"
#include "support/Taps.h"
#include "training/CAssembleTrain.h"
#include "training/CBaseTrain.h"
#include "training/CPlayerInherit.h"
#include "training/CStrengthenTrain.h"
#include "training/CTrainGround.h"
#include "training/TrainingBlock.h"
#include "training/TrainingWorld.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

class TrainingRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        trainingworld::fillScreens();
        OpenFuncConfig::destroy();  // no rows: every row is open
        ASSERT_TRUE(CLevel::share()->loadFromFile(GAME_FIXTURES "/data/level.xml"));
        startRoot();
        ASSERT_TRUE(settle());
        taps::loadDialogArt();
        server.clearRequests();
        MNetData* d = MNetData::share();
        for (int key : {31, 32, 33}) {
            SPlayerBaseInfo p;
            p.key = key;
            p.fname = "P" + std::to_string(key);
            p.lv = 1;
            p.slv = key - 30;
            p.qlv = 5;
            d->squad.players[key] = p;
        }
        d->formation.lineup = {32, 31};
    }
    void TearDown() override {
        CLevel::destroy();
        LoopbackFixture::TearDown();
    }
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    template <class T>
    T* screen(int tag) const {
        return dynamic_cast<T*>(ml->getChildByTag(tag));
    }
    // The training ground's calls and the bag reload, in order (the city's
    // own calls on money upserts left out).
    std::vector<testsupport::RecordedRequest> ours() const {
        std::vector<testsupport::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.call.rfind("train/", 0) == 0 || r.call.rfind("hero/", 0) == 0 || r.call == "init/data")
                out.push_back(r);
        return out;
    }
    std::vector<std::string> ourCalls() const {
        std::vector<std::string> out;
        for (const auto& r : ours()) out.push_back(r.call);
        return out;
    }
    // The leaving player's choose button stands on the screen itself (the
    // inheritor's, with the same picture, on the inheritor's panel).
    // The OK of the two-button dialog on show, as a player confirms.
    void confirm() {
        ASSERT_TRUE(stepUntil([this] { return taps::childrenStill(ml); }));  // scaled in
        ASSERT_TRUE(taps::tap(taps::dialogOk(ml)));
    }
    void touchRow(int row) {
        CTrainGround* g = screen<CTrainGround>(1095);
        ASSERT_NE(g, nullptr);
        CTrainGroundOption* o = g->getOption();
        ASSERT_TRUE(taps::tapCell(o->getTable(), static_cast<unsigned>(row)));
        ASSERT_TRUE(settle());
        // The screen it opened slides in before a finger can meet its buttons.
        ASSERT_TRUE(stepUntil([this] { return taps::childrenStill(ml); }));
    }
};

}  // namespace

TEST_F(TrainingRoad, TrainFastTrainAndCollect) {
    server.answer("train/getPlaces",
                  R"({"code":0,"data":{"configType":[{"id":1,"cd":600,"exp":50}],)"
                  R"("trainPlace":[{"hero":0,"id":0},{"hero":0,"id":1}]}})");
    server.answer("train/baseTrain", R"({"code":0,"data":{"key":32,"pos":1,"time":2000000000}})");
    server.answer("train/getExp", R"({"code":0,"data":{"key":32,"exp":35}})");
    ml->gotoTrainGround();
    touchRow(0);
    EXPECT_EQ(screen<CTrainGround>(1095), nullptr);
    CBaseTrain* base = screen<CBaseTrain>(1096);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getTrainPlayerKey(), 31);  // all idle: ascending keys
    base->refreshTopFrame(1);
    ASSERT_EQ(base->getTrainPlayerKey(), 32);
    EXPECT_TRUE(base->trainButton()->isVisible());

    ASSERT_TRUE(taps::tap(base->trainButton()));
    frames(2);
    CTrainType* types = screen<CTrainType>(1097);
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(taps::tap(types->slot(0).train));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen<CTrainType>(1097), nullptr);
    // The new training sorts first and is selected.
    EXPECT_EQ(base->getTrainPlayerKey(), 32);
    EXPECT_TRUE(base->fastTrainButton()->isVisible());
    EXPECT_TRUE(base->countdownLabel()->isVisible());
    EXPECT_EQ(base->runner(0).state, 1);

    ASSERT_TRUE(taps::tap(base->fastTrainButton()));
    frames(1);
    confirm();
    ASSERT_TRUE(settle());
    EXPECT_EQ(training::state().getPlayerTrainInfoByKey(32).time, 0);
    EXPECT_TRUE(base->collectButton()->isVisible());
    EXPECT_EQ(base->getTrainPlayerKey(), 32);  // finished sorts above idle

    ASSERT_TRUE(taps::tap(base->collectButton()));
    ASSERT_TRUE(settle());
    EXPECT_EQ(MNetData::share()->squad.players[32].exp, 35);
    EXPECT_EQ(MNetData::share()->squad.players[32].lv, 3);
    EXPECT_TRUE(base->trainButton()->isVisible());
    EXPECT_EQ(base->runner(0).state, 0);
    EXPECT_EQ(ourCalls(), (std::vector<std::string>{"train/getPlaces", "train/baseTrain", "train/fastTrain", "init/data",
                                                 "train/getExp"}));
    const std::vector<testsupport::RecordedRequest> r = ours();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[1].param("key"), "32");
    EXPECT_EQ(r[1].param("type"), "1");
    EXPECT_EQ(r[4].param("key"), "32");
}

TEST_F(TrainingRoad, RollSaveCancelResetThenThePlan) {
    server.answer("train/getQHInfo", R"({"code":0,"data":{"qdxld":240,"cost":"M:qiubi:3","traintype":[1]}})");
    server.answer("train/strongTrain", R"({"code":0,"data":{"qdxld":230,"sum":6,"attr":{"P11":3,"P12":0}}})");
    server.answer("train/saveResult", R"({"code":0,"data":{"key":32,"P11":[13,0,0],"lv":1}})");
    server.answer("train/resetAttr", R"({"code":0,"upsert":{"H":[{"key":32,"P11":[1,0,0]}],"M":"M:qdxld:260"}})");
    server.answer("train/goJixun", R"({"code":0,"data":{"aimID":2,"flag":0,"jxNum":1,"getqdxld":0}})");
    server.answer("train/editProject",
                  R"({"code":0,"data":{"aimID":2,"flag":1,"jxNum":0,"getqdxld":40,"freeTimes":1,"zjProject":[2,1,2]}})");
    server.answer("train/saveProject", R"({"code":0,"data":{"aimID":3,"flag":0,"jxNum":0,"getqdxld":0}})");
    ml->gotoTrainGround();
    touchRow(1);
    CStrengthenTrain* s = screen<CStrengthenTrain>(1098);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->selectedKey(), 32);  // the line-up first
    EXPECT_EQ(s->pointsLabel()->getString(), "240");

    ASSERT_TRUE(taps::tap(taps::buttonShowing<MButton>(s, "trainGround_strengthenTrainBtn.png")));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(s->locked());
    EXPECT_EQ(s->changeLabel(0)->getString(), "+3");
    EXPECT_EQ(s->changeLabel(1)->getString(), "0");  // no "+0"
    EXPECT_FALSE(s->headCard(1).toggle->isEnabled());
    ASSERT_TRUE(taps::tap(s->saveButton()));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(s->locked());
    EXPECT_EQ(MNetData::share()->squad.players[32].P11, 13);

    ASSERT_TRUE(taps::tap(taps::buttonShowing<MButton>(s, "trainGround_strengthenTrainBtn.png")));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(taps::tap(taps::buttonShowing<MButton>(s, "trainGround_cancelBtn.png")));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(s->locked());
    EXPECT_TRUE(training::state().mStrengthenResult.empty());

    ASSERT_TRUE(taps::tap(taps::buttonShowing<MButton>(s, "trainGround_resetPointlBtn.png")));
    frames(1);
    confirm();
    ASSERT_TRUE(settle());
    EXPECT_EQ(MNetData::share()->money.qdxld, 260);
    EXPECT_EQ(s->pointsLabel()->getString(), "260");

    ASSERT_TRUE(taps::tap(taps::buttonShowing<MButton>(s, "trainGround_assembleTrainBtn.png")));
    ASSERT_TRUE(settle());
    CAssembleTrain* a = screen<CAssembleTrain>(1099);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(stepUntil([this] { return taps::childrenStill(ml); }));  // slid in
    // The description: its lines laid out within the box it is drawn in,
    // what it draws inside that box, and the box clear of every other text
    // and button of the screen.
    MLabel* desc = a->description();
    ASSERT_NE(desc, nullptr);
    const eng::Rect box = scenequery::worldRect(desc);
    EXPECT_LE(desc->getLayout().width, box.size.width);
    EXPECT_LE(desc->getLayout().height, box.size.height);
    {
        const eng::SnapshotImage with = pixels::picture();
        desc->setVisible(false);
        const eng::SnapshotImage without = pixels::picture();
        desc->setVisible(true);
        const pixels::Box drawn = pixels::changed(with, without);
        ASSERT_GT(drawn.width(), 0);
        EXPECT_GE(drawn.x0, box.getMinX() - 1);
        EXPECT_LE(drawn.x1, box.getMaxX() + 1);
        EXPECT_GE(drawn.y0, box.getMinY() - 1);
        EXPECT_LE(drawn.y1, box.getMaxY() + 1);
    }
    for (eng::Node* n : scenequery::findAll<eng::Node>(a)) {
        if (n == desc || !scenequery::isShown(n)) continue;
        const bool text = dynamic_cast<MLabel*>(n) && !dynamic_cast<MButton*>(n->getParent());
        if (!text && !dynamic_cast<MButton*>(n)) continue;
        if (dynamic_cast<MLabel*>(n) && static_cast<MLabel*>(n)->getString().find_first_not_of(' ') == std::string::npos)
            continue;  // a button's empty caption
        const auto* b = dynamic_cast<MButton*>(n);
        const eng::Rect other = b ? b->touchRect() : scenequery::worldRect(n);
        EXPECT_FALSE(box.intersectsRect(other)) << n->kindName() << " at " << other.origin.x << "," << other.origin.y;
    }
    EXPECT_TRUE(a->makeButton()->isVisible());
    ASSERT_TRUE(taps::tap(a->makeButton()));
    ASSERT_TRUE(settle());
    EXPECT_EQ(a->matches(), 2);
    EXPECT_EQ(a->icons(), 3u);  // the new plan's icons are drawn
    EXPECT_EQ(a->highlights(), 2u);
    // The plan's gain and the free changes share a line: neither prints
    // over the other.
    const std::vector<std::string> over = layout::overprints(a);
    EXPECT_TRUE(over.empty()) << over.front();
    ASSERT_TRUE(taps::tap(taps::buttonShowing<MButton>(a, "trainGround_changePlanBtn.png")));  // a free change goes at once
    ASSERT_TRUE(settle());
    ASSERT_TRUE(taps::tap(taps::buttonShowing<MButton>(a, "trainGround_savePlanBtn.png")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(MNetData::share()->money.qdxld, 300);  // 260 + the plan's 40
    EXPECT_EQ(s->pointsLabel()->getString(), "300");
    EXPECT_FALSE(a->marker()->isVisible());
    ml->goOutAssembleTrain();
    ml->goOutStrengthenTrain();
    frames(2);
    EXPECT_EQ(ourCalls(), (std::vector<std::string>{"train/getQHInfo", "train/strongTrain", "train/saveResult",
                                                 "train/strongTrain", "train/cancelResult", "train/resetAttr",
                                                 "train/goJixun", "train/editProject", "train/editProject",
                                                 "train/saveProject"}));
}

TEST_F(TrainingRoad, RetireThenInherit) {
    server.answer("hero/delcb", R"({"code":0,"data":{"item":"M:qdxld:20,M:yanjiu:300","sub":""}})");
    server.answer("hero/inherit", R"({"code":0,"upsert":{"H":[{"key":33,"slv":2,"lv":9}]}})");
    ml->gotoTrainGround();
    touchRow(2);
    CPlayerInherit* p = screen<CPlayerInherit>(1100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(screen<CTrainGround>(1095), nullptr);

    // The leaving player: the line-up's first.
    ASSERT_TRUE(taps::tap(p->leaveChooseButton()));
    frames(2);
    CChooseInheritPlayer* c = screen<CChooseInheritPlayer>(1101);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(taps::tap(c->cell(0).choose));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen<CChooseInheritPlayer>(1101), nullptr);
    EXPECT_EQ(p->leavingKey(), 32);
    ASSERT_NE(p->gainLabel(0), nullptr);
    EXPECT_EQ(p->gainLabel(0)->getString(), "*20");
    EXPECT_EQ(p->gainLabel(1)->getString(), "*300");
    ASSERT_TRUE(taps::tap(p->retireButton()));
    frames(1);
    confirm();
    ASSERT_TRUE(settle());
    EXPECT_EQ(MNetData::share()->squad.players.count(32), 0u);
    EXPECT_EQ(MNetData::share()->formation.lineup, (std::vector<int>{0, 31}));
    EXPECT_EQ(p->leavingKey(), 0);
    EXPECT_EQ(p->retireButton(), nullptr);

    // The chooser after the retirement lists the next player first.
    ASSERT_TRUE(taps::tap(p->leaveChooseButton()));
    frames(2);
    c = screen<CChooseInheritPlayer>(1101);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(taps::tap(c->cell(0).choose));
    ASSERT_TRUE(settle());
    EXPECT_EQ(p->leavingKey(), 31);
    // The first inheritor is chosen by a finger too: his choose button
    // stands before his panel does.
    ASSERT_TRUE(p->inheritChooseButton()->isVisible());
    ASSERT_TRUE(taps::tap(p->inheritChooseButton()));
    frames(2);
    c = screen<CChooseInheritPlayer>(1101);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->cell(0).chosen->isVisible());  // the leaving player is taken
    EXPECT_FALSE(c->cell(0).choose->isVisible());
    ASSERT_TRUE(taps::tap(c->cell(1).choose));
    frames(2);
    EXPECT_EQ(p->inheritorKey(), 33);
    ASSERT_TRUE(p->inheritButton()->isVisible());
    ASSERT_TRUE(taps::tap(p->inheritButton()));
    ASSERT_TRUE(settle());
    EXPECT_EQ(MNetData::share()->squad.players.count(31), 0u);
    EXPECT_EQ(MNetData::share()->squad.players[33].lv, 9);
    EXPECT_EQ(MNetData::share()->formation.lineup, (std::vector<int>{0, 0}));
    EXPECT_EQ(p->inheritorKey(), 0);
    EXPECT_FALSE(p->inheritButton()->isVisible());
    EXPECT_EQ(ourCalls(), (std::vector<std::string>{"hero/delcb", "hero/del", "hero/delcb", "hero/inherit"}));
    const std::vector<testsupport::RecordedRequest> r = ours();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[3].param("key"), "31");
    EXPECT_EQ(r[3].param("tar"), "33");
    EXPECT_EQ(r[3].param("type"), "0");
}
