// The training ground's screens with nothing on the wire: each opens on an
// empty state and leaves the dimming masks as it found them; the menu's
// rows by level; the type pages; the countdown giving way to collect; the
// inheritance preview with and without the item.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "city/Building.h"
#include "city/OpenFuncConfig.h"
#include "support/RootWorld.h"
#include "training/CAssembleTrain.h"
#include "training/CBaseTrain.h"
#include "training/CPlayerInherit.h"
#include "training/CStrengthenTrain.h"
#include "training/CTrainGround.h"
#include "training/TrainingBlock.h"
#include "training/TrainingWorld.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

class TrainingScreens : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        NoWireFixture::SetUp();
        trainingworld::fillScreens();
        OpenFuncConfig::destroy();
    }
    void TearDown() override {
        OpenFuncConfig::destroy();
        NoWireFixture::TearDown();
    }
    static void addPlayer(int key, int slv = 1, int lv = 1) {
        SPlayerBaseInfo p;
        p.key = key;
        p.slv = slv;
        p.lv = lv;
        p.qlv = 5;
        MNetData::share()->squad.players[key] = p;
    }
};

}  // namespace

TEST_F(TrainingScreens, EveryScreenOpensEmptyAndLeavesTheMasks) {
    struct Case { int tag; std::function<void()> open, close; };
    MainLayer* m = ml;
    const std::vector<Case> cases = {
        {1095, [m] { m->gotoTrainGround(); }, [m] { m->goOutTrainGround(); }},
        {1096, [m] { m->gotoBaseTrain(); }, [m] { m->goOutBaseTrain(); }},
        {1097, [m] { m->gotoTrainType(); }, [m] { m->goOutTrainType(); }},
        {1098, [m] { m->gotoStrengthenTrain(); }, [m] { m->goOutStrengthenTrain(); }},
        {1099, [m] { m->gotoAssembleTrain(); }, [m] { m->goOutAssembleTrain(); }},
        {1100, [m] { m->gotoPlayerInherit(); }, [m] { m->goOutPlayerInherit(); }},
        {1155, [m] { m->gotoTGRestarLayer(); }, [m] { m->goOutTGRestarLayer(); }},
    };
    for (const Case& c : cases) {
        const size_t masks = DialogOps::maskCount();
        c.open();
        frames(2);
        EXPECT_NE(ml->getChildByTag(c.tag), nullptr) << c.tag;
        c.close();
        frames(2);
        EXPECT_EQ(ml->getChildByTag(c.tag), nullptr) << c.tag;
        EXPECT_EQ(DialogOps::maskCount(), masks) << c.tag;
    }
    ml->gotoChooseInheritPlayer(true);
    frames(1);
    EXPECT_NE(screen<CChooseInheritPlayer>(1101), nullptr);
    EXPECT_EQ(screen<CChooseInheritPlayer>(1101)->pageCount(), 1);
}

TEST_F(TrainingScreens, MenuRowsByLevelAndTheBuildingItRaises) {
    struct Case { int lv, rows, placed; };
    // Functions 1, 2 and 5 open at 5, 10 and 15.
    for (const Case& c : std::vector<Case>{{1, 3, 0}, {5, 1, 1}, {9, 1, 1}, {10, 3, 3}, {15, 3, 3}}) {
        EXPECT_EQ(training::groundRows(c.lv, 5, 10, 15), c.rows) << c.lv;
        EXPECT_EQ(training::groundPlacedRows(c.lv, 5, 10, 15), c.placed) << c.lv;
    }
    Building::mCurrentBuildingId = 103;
    ml->gotoTrainGround();
    frames(1);
    CTrainGround* g = screen<CTrainGround>(1095);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Building::mCurrentBuildingId, 101);
    EXPECT_EQ(g->getOption()->cellCount(), 3);  // no function-open rows: every row open
    g->getOption()->tableCellTouched(g->getOption()->getTable(), g->getOption()->getTable()->cellAtIndex(0));
    EXPECT_EQ(queued(), (std::vector<std::string>{"train/getPlaces&sid=s1&dbc=7"}));
    answer(PT_GetTrainInfo);
    EXPECT_EQ(screen<CTrainGround>(1095), nullptr);
    EXPECT_NE(screen<CBaseTrain>(1096), nullptr);
}

TEST_F(TrainingScreens, TypePagesAndPartialLastPage) {
    addPlayer(31);
    for (int t = 1; t <= 7; ++t) training::state().mBaseTrainTypeConfigs[t] = {t, 60 * t, t, 0, 10 * t, 0, 0, 0};
    ml->gotoBaseTrain();
    ml->gotoTrainType();
    frames(1);
    CTrainType* types = screen<CTrainType>(1097);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->pageCount(), 3);
    EXPECT_FALSE(types->leftButton()->isEnabled());
    types->btn_Right_Callback(nullptr);
    types->slot(1).train->click();  // page 2, slot 2: type 5
    EXPECT_EQ(queued(), (std::vector<std::string>{"train/baseTrain&sid=s1&dbc=7&key=31&type=5"}));
    types->btn_Right_Callback(nullptr);
    EXPECT_FALSE(types->rightButton()->isEnabled());
    EXPECT_TRUE(types->slot(0).train->isVisible());
    EXPECT_FALSE(types->slot(1).train->isVisible());  // past the last type
    EXPECT_FALSE(types->slot(2).train->isVisible());
}

TEST_F(TrainingScreens, CountdownGivesWayToCollectWithoutACall) {
    addPlayer(31);
    const int now = MNetData::share()->currentServerTime();
    training::state().mPlayerTrainInfos[31] = {31, 0, now + 2, 1, false};
    training::state().mPosTrainInfos[0] = {31, 0, now + 2, 1, false};
    ml->gotoBaseTrain();
    frames(1);
    CBaseTrain* base = screen<CBaseTrain>(1096);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->fastTrainButton()->isVisible());
    EXPECT_EQ(base->countdownLabel()->getString().substr(0, 6), "00:00:");
    EXPECT_EQ(base->runner(0).state, 1);
    EXPECT_EQ(base->placesLabel()->getString(), "1/8");
    for (int i = 0; i < 4; ++i) eng::Director::getInstance()->step(1, 1.0);
    EXPECT_TRUE(base->collectButton()->isVisible());
    EXPECT_FALSE(base->fastTrainButton()->isVisible());
    EXPECT_FALSE(base->countdownLabel()->isVisible());
    EXPECT_TRUE(queued().empty());
}

TEST_F(TrainingScreens, InheritPreviewWithAndWithoutTheItem) {
    addPlayer(31, 4, 50);
    addPlayer(32, 2, 45);
    ml->gotoPlayerInherit();
    frames(1);
    CPlayerInherit* p = screen<CPlayerInherit>(1100);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->inheritButton()->isVisible());
    p->chooseLeaving(31);
    EXPECT_EQ(queued(), (std::vector<std::string>{"hero/delcb&sid=s1&dbc=7&key=31"}));
    p->chooseInheritor(32);
    EXPECT_EQ(p->afterLevelLabel()->getString(), "45");
    EXPECT_EQ(p->afterStars(), 5u);  // lit 3 of qlv 5
    p->useItemToggle()->selected();
    p->btn_useItem_Callback(nullptr);
    EXPECT_EQ(p->afterLevelLabel()->getString(), "50");
    p->btn_inherit_Callback(nullptr);
    EXPECT_EQ(queued(), (std::vector<std::string>{"hero/inherit&sid=s1&dbc=7&key=31&tar=32&type=1"}));
}

TEST_F(TrainingScreens, ChooserPagesAndAnUnknownLayout) {
    for (int k = 1; k <= 25; ++k) addPlayer(k);
    MNetData::share()->formation.tid = 999;  // no such layout: every type 5
    ml->gotoPlayerInherit();
    ml->gotoChooseInheritPlayer(false);
    frames(1);
    CChooseInheritPlayer* c = screen<CChooseInheritPlayer>(1101);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pageCount(), 3);
    c->btn_Right_Callback(nullptr);
    c->btn_Right_Callback(nullptr);
    EXPECT_TRUE(c->cell(0).frame->isVisible());
    EXPECT_FALSE(c->cell(1).frame->isVisible());
}

TEST_F(TrainingScreens, ARetiredLineupPlayerLeavesEveryList) {
    for (int k : {5, 6, 7}) addPlayer(k);
    MNetData::share()->formation.lineup = {7, 5};
    training::removeLeavingPlayer(7);
    ml->gotoBaseTrain();
    frames(1);
    CBaseTrain* base = screen<CBaseTrain>(1096);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->keys(), (std::vector<int>{5, 6}));
    ml->goOutBaseTrain();
    ml->gotoStrengthenTrain();
    frames(1);
    ASSERT_NE(screen<CStrengthenTrain>(1098), nullptr);
    EXPECT_EQ(screen<CStrengthenTrain>(1098)->selectedKey(), 5);
    ml->goOutStrengthenTrain();
    ml->gotoPlayerInherit();
    ml->gotoChooseInheritPlayer(true);
    frames(1);
    const std::vector<CChooseInheritPlayer::Candidate> c = CChooseInheritPlayer::candidates();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].key, 5);
    EXPECT_EQ(c[1].key, 6);
}
