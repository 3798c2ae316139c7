// The training ground's screens with nothing on the wire: each opens on an
// empty state and leaves the dimming masks as it found them; the menu's
// rows by level; the type pages; the countdown giving way to collect; the
// inheritance preview with and without the item.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "city/Building.h"
#include "city/OpenFuncConfig.h"
#include "data/FormationData.h"
#include "data/ItemData.h"
#include "framework/MLanguage.h"
#include "framework/ScreenRect.h"
#include "net/NetAnswer.h"
#include "standin/SceneQuery.h"
#include "support/Layout.h"
#include "support/RootWorld.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "training/CAssembleTrain.h"
#include "training/CBaseTrain.h"
#include "training/CPlayerInherit.h"
#include "training/CStrengthenTrain.h"
#include "training/CStrengthenTrainTypeData.h"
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
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    // Touch comes back once the answer is in; nothing answers here, so the
    // open request is closed as the pump would on its answer.
    void requestDone() {
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
    }
    // The type choice over base training for player 31, with `count` types.
    CTrainType* openTypes(int count) {
        addPlayer(31);
        for (int t = 1; t <= count; ++t) training::state().mBaseTrainTypeConfigs[t] = {t, 60 * t, t, 0, 10 * t, 0, 0, 0};
        ml->gotoBaseTrain();
        ml->gotoTrainType();
        frames(1);
        return screen<CTrainType>(1097);
    }
    static void addPlayer(int key, int slv = 1, int lv = 1) {
        SPlayerBaseInfo p;
        p.key = key;
        p.slv = slv;
        p.lv = lv;
        p.qlv = 5;
        p.fname = "Player " + std::to_string(key);
        MNetData::share()->squad.players[key] = p;
    }
    // A finger on `opener`, then on the choose button of the chooser's
    // cell that names player `key`; the chooser closes.
    void chooseByTouch(const MButton* opener, int key) {
        ASSERT_TRUE(taps::tap(opener));
        frames(2);
        auto* c = screen<CChooseInheritPlayer>(1101);
        ASSERT_NE(c, nullptr);
        const MButton* choose = nullptr;
        for (int i = 0; i < CChooseInheritPlayer::kCells; ++i) {
            const MLabel* name = c->cell(i).name;
            if (name && name->isVisible() && name->getString() == "Player " + std::to_string(key))
                choose = c->cell(i).choose;
        }
        ASSERT_NE(choose, nullptr);
        ASSERT_TRUE(taps::tap(choose));
        frames(2);
        EXPECT_EQ(screen<CChooseInheritPlayer>(1101), nullptr);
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
    ASSERT_TRUE(taps::tapCell(g->getOption()->getTable(), 0));
    EXPECT_EQ(queued(), (std::vector<std::string>{"train/getPlaces&sid=s1&dbc=7"}));
    answer(PT_GetTrainInfo);
    EXPECT_EQ(screen<CTrainGround>(1095), nullptr);
    EXPECT_NE(screen<CBaseTrain>(1096), nullptr);
}

TEST_F(TrainingScreens, TypePagesAndPartialLastPage) {
    CTrainType* types = openTypes(7);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->pageCount(), 3);
    EXPECT_FALSE(types->leftButton()->isEnabled());
    ASSERT_TRUE(taps::tap(types->rightButton()));
    ASSERT_TRUE(taps::tap(types->slot(1).train));  // page 2, slot 2: type 5
    EXPECT_EQ(queued(), (std::vector<std::string>{"train/baseTrain&sid=s1&dbc=7&key=31&type=5"}));
    requestDone();
    ASSERT_TRUE(taps::tap(types->rightButton()));
    EXPECT_FALSE(types->rightButton()->isEnabled());
    EXPECT_TRUE(types->slot(0).train->isVisible());
    EXPECT_FALSE(types->slot(1).train->isVisible());  // past the last type
    EXPECT_FALSE(types->slot(2).train->isVisible());
}

// Types the ground is too low for show what they need, each in its own
// column however long the language's text, on every page a tap turns to.
TEST_F(TrainingScreens, LockedTypesShowTheirNeedsApart) {
    MLanguage::share()->recordLocalLang("c_train_trainNeedBuild", "Needs the training ground at level ");
    MLanguage::share()->recordLocalLang("c_level", " lv");
    CTrainType* types = openTypes(6);
    ASSERT_NE(types, nullptr);
    for (int t = 1; t <= 6; ++t) {
        training::state().mBaseTrainTypeConfigs[t].buildingId = 105;
        training::state().mBaseTrainTypeConfigs[t].buildingLevel = 3 + t;
    }
    ASSERT_TRUE(taps::tap(types->rightButton()));
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(types->slot(k).need->isVisible()) << k;
        EXPECT_FALSE(types->slot(k).train->isVisible()) << k;
    }
    EXPECT_EQ(types->slot(2).need->getString(), "Needs the training ground at level 9 lv");
    EXPECT_EQ(layout::overprints(types), std::vector<std::string>{});
    EXPECT_EQ(layout::outside(types), std::vector<std::string>{});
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
    frames(70);  // slid in
    CPlayerInherit* p = screen<CPlayerInherit>(1100);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->inheritButton()->isVisible());
    ASSERT_NO_FATAL_FAILURE(chooseByTouch(p->leaveChooseButton(), 31));
    EXPECT_EQ(queued(), (std::vector<std::string>{"hero/delcb&sid=s1&dbc=7&key=31"}));
    requestDone();
    // The leaving player's panel has strength and level pictures; the
    // inheritor's panel, built now, has its own.
    EXPECT_EQ(scenequery::findByDescription(p, "playerInherit_playerStrength.png").size(), 1u);
    ASSERT_NO_FATAL_FAILURE(chooseByTouch(p->inheritChooseButton(), 32));
    EXPECT_EQ(scenequery::findByDescription(p, "playerInherit_playerStrength.png").size(), 2u);
    EXPECT_EQ(scenequery::findByDescription(p, "playerInherit_playerLevel.png").size(), 2u);
    EXPECT_EQ(p->afterLevelLabel()->getString(), "45");
    EXPECT_EQ(p->afterStars(), 5u);  // lit 3 of qlv 5
    ASSERT_TRUE(taps::tap(p->useItemToggle()));  // the toggle turns on
    EXPECT_EQ(p->afterLevelLabel()->getString(), "50");
    ASSERT_TRUE(taps::tap(p->inheritButton()));
    EXPECT_EQ(queued(), (std::vector<std::string>{"hero/inherit&sid=s1&dbc=7&key=31&tar=32&type=1"}));
}

// The retirement gains and the inheritor's preview shown together: the
// preview stands between the two players' frames, clear of the gains panel;
// no shown text runs over another or off the screen, and every control of
// the screen answers a rectangle of its own.
TEST_F(TrainingScreens, TheInheritPreviewAndTheRetirementGainsStandApart) {
    addPlayer(31, 4, 50);
    addPlayer(32, 2, 45);
    MNetData::share()->squad.players[32].adv = 2;  // a row of seven stars
    for (const char* id : {"1001", "1101"}) {
        auto* item = new Item();
        item->id = std::stoi(id);
        item->name = std::string("Item ") + id;
        item->icon = "ball";
        ItemData::share()->addItem(id, item);
    }
    ml->gotoPlayerInherit();
    frames(70);  // slid in
    CPlayerInherit* p = screen<CPlayerInherit>(1100);
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseByTouch(p->leaveChooseButton(), 31));
    (void)queued();  // the gains asked for
    db->ParsePlayerRetireInfo(NetAnswer(R"({"code":0,"data":{"item":"M:qdxld:20,M:yanjiu:300,P:1001:2,P:1101:1"}})"));
    answer(PT_PlayerRetireInfo);
    ASSERT_NO_FATAL_FAILURE(chooseByTouch(p->inheritChooseButton(), 32));
    ASSERT_EQ(p->gainItems(), 2u);
    ASSERT_NE(p->retireButton(), nullptr);
    ASSERT_EQ(p->afterStars(), 7u);

    const std::vector<eng::Node*> gains = scenequery::findByDescription(p, "playerInherit_propFrame.png");
    ASSERT_EQ(gains.size(), 1u);
    const eng::Rect panel = scenequery::worldRect(gains[0]);
    std::vector<const eng::Node*> preview = {p->afterLevelLabel()};
    for (const char* picture : {"playerInherit_inheritBefore.png", "playerInherit_inheritAfter.png",
                                "playerInherit_arrowsImg.png", "public_star_yellow.png", "public_star_gray.png",
                                "public_breakStarImg.png"})
        for (const eng::Node* n : scenequery::findByDescription(p, picture)) preview.push_back(n);
    for (const eng::Node* n : preview)
        EXPECT_FALSE(layout::overlap(scenequery::worldRect(n), panel)) << layout::describe(scenequery::worldRect(n));
    EXPECT_EQ(layout::overprints(p), std::vector<std::string>{});
    EXPECT_EQ(layout::outside(p), std::vector<std::string>{});

    std::vector<eng::Rect> controls = {p->inheritButton()->touchRect(), p->retireButton()->touchRect(),
                                       p->useItemToggle()->touchRect(), p->leaveChooseButton()->touchRect(),
                                       p->inheritChooseButton()->touchRect()};
    const eng::Rect screenRect = ScreenRect::GetScreenRect();
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(screenRect.containsPoint(controls[i].origin) &&
                    screenRect.containsPoint(eng::Vec2(controls[i].getMaxX(), controls[i].getMaxY())))
            << i << " " << layout::describe(controls[i]);
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(layout::overlap(controls[i], controls[j]))
                << i << " " << j << " " << layout::describe(controls[i]) << " " << layout::describe(controls[j]);
    }
    // A finger on the inherit button sends the pair.
    ASSERT_TRUE(taps::tap(p->inheritButton()));
    EXPECT_EQ(queued(), (std::vector<std::string>{"hero/inherit&sid=s1&dbc=7&key=31&tar=32&type=0"}));
    ItemData::destroy();
}

// The inheritor can be chosen first, with no leaving player: his choose
// button stands before his panel does, centred on his place, and moves to
// the panel's corner once he is chosen; the inherit then carries key 0.
TEST_F(TrainingScreens, TheFirstInheritorIsChosenByAFingerWithNoLeavingPlayer) {
    addPlayer(31, 4, 50);
    ml->gotoPlayerInherit();
    frames(70);  // slid in
    CPlayerInherit* p = screen<CPlayerInherit>(1100);
    ASSERT_NE(p, nullptr);
    MButton* choose = p->inheritChooseButton();
    ASSERT_NE(choose, nullptr);
    ASSERT_TRUE(scenequery::isShown(choose));
    const eng::Vec2 centred = choose->getPosition();
    ASSERT_TRUE(taps::tap(choose));
    frames(2);
    CChooseInheritPlayer* c = screen<CChooseInheritPlayer>(1101);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(taps::tap(c->cell(0).choose));
    frames(2);
    EXPECT_EQ(screen<CChooseInheritPlayer>(1101), nullptr);
    EXPECT_EQ(p->inheritorKey(), 31);
    EXPECT_EQ(p->leavingKey(), 0);
    EXPECT_NE(choose->getPosition(), centred);  // in the panel's corner now
    ASSERT_TRUE(p->inheritButton()->isVisible());
    ASSERT_TRUE(taps::tap(p->inheritButton()));
    EXPECT_EQ(queued(), (std::vector<std::string>{"hero/inherit&sid=s1&dbc=7&key=0&tar=31&type=0"}));
}

TEST_F(TrainingScreens, ChooserPagesAndAnUnknownLayout) {
    for (int k = 1; k <= 25; ++k) addPlayer(k);
    ASSERT_TRUE(FormationData::share()->loadFromFile(GAME_FIXTURES "/squad/teamFormation_config.xml"));
    MNetData* d = MNetData::share();
    d->formation.lineup = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    d->formation.tid = 77;  // the tactic; it happens to name a layout too
    d->formation.key = 999;  // the layout id: none such, so every badge is 5
    ml->gotoPlayerInherit();
    ml->gotoChooseInheritPlayer(false);
    frames(1);
    CChooseInheritPlayer* c = screen<CChooseInheritPlayer>(1101);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pageCount(), 3);
    for (int i : {0, 1, 5, 10}) EXPECT_EQ(CChooseInheritPlayer::candidates()[static_cast<size_t>(i)].type, 5) << i;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(taps::tap(taps::buttonShowing<MButton>(c, "playerInherit_rightBtn.png")));
    EXPECT_TRUE(c->cell(0).frame->isVisible());
    EXPECT_FALSE(c->cell(1).frame->isVisible());
    FormationData::destroy();
}

// The badges follow the layout the team key names (4-4-2 here), not the
// tactic id: keeper, four backs, four midfielders, two forwards, then the bench.
TEST_F(TrainingScreens, ChooserBadgesReadTheLayoutOfTheTeamKey) {
    for (int k = 1; k <= 13; ++k) addPlayer(k);
    ASSERT_TRUE(FormationData::share()->loadFromFile(GAME_FIXTURES "/squad/teamFormation_config.xml"));
    MNetData* d = MNetData::share();
    d->formation.lineup = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    d->formation.key = 77;
    d->formation.tid = 2;
    ml->gotoPlayerInherit();
    ml->gotoChooseInheritPlayer(true);
    frames(1);
    CChooseInheritPlayer* c = screen<CChooseInheritPlayer>(1101);
    ASSERT_NE(c, nullptr);
    const int expected[12] = {1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5};
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(c->cell(i).pos, nullptr) << i;
        const std::string badge = "playerInherit_newPosImg" + std::to_string(expected[i]) + ".png";
        EXPECT_FALSE(scenequery::findByDescription(c->cell(i).pos, badge).empty()) << i << " wants " << badge;
    }
    FormationData::destroy();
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

TEST_F(TrainingScreens, TheFirstPageHidesTheSlotsPastTheLastType) {
    CTrainType* types = openTypes(2);
    ASSERT_NE(types, nullptr);
    EXPECT_TRUE(types->slot(0).train->isVisible());
    EXPECT_TRUE(types->slot(1).train->isVisible());
    EXPECT_FALSE(types->slot(2).train->isVisible());  // type 3 does not exist
    EXPECT_FALSE(types->slot(2).lock->isVisible());
    EXPECT_FALSE(types->slot(2).need->isVisible());
    const eng::Rect r = types->slot(2).train->touchRect();
    touchinjector::tap(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    frames(1);
    EXPECT_TRUE(queued().empty());
}

// The list's arrows by where a drag leaves it: at its first rows the up
// arrow, at its last the down arrow, in between both.
TEST_F(TrainingScreens, BaseTrainingListArrowsFollowTheDrag) {
    for (int k = 1; k <= 9; ++k) addPlayer(k);  // 1080 points of rows in 429
    ml->gotoBaseTrain();
    frames(70);  // slid in
    CBaseTrain* base = screen<CBaseTrain>(1096);
    ASSERT_NE(base, nullptr);
    auto* list = dynamic_cast<BaseTrainOption*>(base->getChildByTag(CBaseTrain::kListTag));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->upArrow(), nullptr);
    const eng::Rect r = list->getTable()->getViewRect();
    const eng::Vec2 at(r.origin.x + r.size.width / 2, r.origin.y + 30);
    struct Case {
        float dy;
        float offset;
        bool up, down;
    } cases[] = {{0, -651, true, false}, {200, -451, true, true}, {500, 0, false, true}, {-100, -100, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        if (c.dy != 0) touchinjector::drag(at, at + eng::Vec2(0, c.dy), 8);
        frames(1);
        EXPECT_NEAR(list->getTable()->getContentOffset().y, c.offset, 0.01);
        EXPECT_EQ(list->upArrow()->isVisible(), c.up);
        EXPECT_EQ(list->downArrow()->isVisible(), c.down);
    }
}

namespace {
// Six strengthen types: the gallery is wider than its view.
const char* const kSixTypes =
    "<types>"
    "<type><id>1</id><name>A</name><cost>1</cost><affect>a</affect><icon>a</icon><lock>l</lock></type>"
    "<type><id>2</id><name>B</name><cost>2</cost><affect>b</affect><icon>b</icon><lock>l</lock></type>"
    "<type><id>3</id><name>C</name><cost>3</cost><affect>c</affect><icon>c</icon><lock>l</lock></type>"
    "<type><id>4</id><name>D</name><cost>4</cost><affect>d</affect><icon>d</icon><lock>l</lock></type>"
    "<type><id>5</id><name>E</name><cost>5</cost><affect>e</affect><icon>e</icon><lock>l</lock></type>"
    "<type><id>6</id><name>F</name><cost>6</cost><affect>f</affect><icon>f</icon><lock>l</lock></type>"
    "</types>";

// The middle of gallery card `i` on the screen, where the gallery stands now.
eng::Vec2 cardCentre(CStringthenTrainSelect* g, int i) {
    eng::Node* container = g->getTable()->getContainer();
    return container->convertToWorldSpace(
        eng::Vec2(CStringthenTrainSelect::kCardWidth * (i + 0.5f), CStringthenTrainSelect::kViewHeight / 2.f));
}

// Whether the whole picture of gallery card `i` lies inside the gallery's
// view on the screen.
::testing::AssertionResult cardInView(CStringthenTrainSelect* g, int i) {
    eng::TableViewCell* cell = g->getTable()->cellAtIndex(static_cast<unsigned>(i));
    eng::Node* card = cell ? cell->getChildByTag(100) : nullptr;
    if (!card) return ::testing::AssertionFailure() << "card " << i << " is not built";
    const eng::Rect r = scenequery::worldRect(card);
    const eng::Rect view = g->getTable()->getViewRect();
    if (r.size.width > 0 && layout::inside(r, view)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "card " << i << " spans x " << r.getMinX() << ".." << r.getMaxX()
                                         << ", the view " << view.getMinX() << ".." << view.getMaxX();
}
}  // namespace

// The gallery stands with its first card 66 points in and moves a card's
// width per step, by a touched card (one step toward it) or a type button,
// also where that puts it past the ends a drag would stop at; a drag moves
// nothing. The selected card is whole in the view; the type buttons follow.
TEST_F(TrainingScreens, StrengthenGalleryMovesByATouchedCardNotByADrag) {
    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/../../host/demo_res");  // the cards' size
    ASSERT_TRUE(CStrengthenTrainTypeData::share()->loadFromBytes(kSixTypes));
    training::state().mStrengthenTrainTypes = {1, 2, 3};
    addPlayer(31);
    ml->gotoStrengthenTrain();
    frames(70);  // slid in
    CStrengthenTrain* s = screen<CStrengthenTrain>(1098);
    ASSERT_NE(s, nullptr);
    CStringthenTrainSelect* g = s->gallery();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->cardCount(), 6);
    EXPECT_EQ(g->getTable()->getContentOffset(), eng::Vec2(66, 0));
    EXPECT_TRUE(cardInView(g, 0));
    // A drag from the selected card across two cards: nothing moves.
    touchinjector::drag(cardCentre(g, 0), cardCentre(g, 0) + eng::Vec2(-140, 0), 8);
    frames(20);
    EXPECT_EQ(g->selectedIndex(), 0);
    EXPECT_EQ(g->getTable()->getContentOffset(), eng::Vec2(66, 0));
    constexpr int kTypeLeft = -1, kTypeRight = -2;
    struct Case {
        int touch;  // a card, or a type button
        int selected;
        bool leftOn, rightOn;
    } cases[] = {{kTypeRight, 1, true, true}, {2, 2, true, true},       {kTypeRight, 3, true, true},
                 {kTypeRight, 4, true, true}, {5, 5, true, false},      {kTypeRight, 5, true, false},
                 {4, 4, true, true},          {kTypeLeft, 3, true, true}, {kTypeLeft, 2, true, true},
                 {1, 1, true, true},          {kTypeLeft, 0, false, true}, {kTypeLeft, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touch);
        if (c.touch == kTypeLeft)
            taps::tap(s->typeLeftButton());
        else if (c.touch == kTypeRight)
            taps::tap(s->typeRightButton());
        else
            touchinjector::tap(cardCentre(g, c.touch));
        frames(20);  // the 0.2 s move
        EXPECT_EQ(g->selectedIndex(), c.selected);
        EXPECT_EQ(g->getSelectTrainType(), c.selected + 1);
        EXPECT_EQ(g->getTable()->getContentOffset(), eng::Vec2(66.f - 67.f * static_cast<float>(c.selected), 0));
        EXPECT_TRUE(cardInView(g, c.selected));
        EXPECT_EQ(s->typeLeftButton()->isEnabled(), c.leftOn);
        EXPECT_EQ(s->typeRightButton()->isEnabled(), c.rightOn);
    }
    CStrengthenTrainTypeData::destroy();
    eng::FileUtils::resetForTests();
}

namespace {
// True when the two rectangles share more than a sliver.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 1 && h > 1;
}
}  // namespace

// With the demo's picture sizes nothing of the strengthen screen lies on
// anything else: the head list, the five attribute groups, the description,
// the gallery and the buttons around it.
TEST_F(TrainingScreens, StrengthenScreenPartsDoNotOverlap) {
    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/../../host/demo_res");
    ASSERT_TRUE(CStrengthenTrainTypeData::share()->loadFromBytes(kSixTypes));
    for (int k = 1; k <= 6; ++k) addPlayer(k);
    ml->gotoStrengthenTrain();
    frames(70);
    CStrengthenTrain* s = screen<CStrengthenTrain>(1098);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->description(), nullptr);
    EXPECT_FLOAT_EQ(s->description()->getFontSize(), 15);
    struct Part {
        std::string name;
        eng::Rect rect;
    };
    std::vector<Part> parts;
    for (int i = 0; i < CStrengthenTrain::kPerPage; ++i)
        parts.push_back({"head " + std::to_string(i), s->headCard(i).toggle->touchRect()});
    int g = 0;
    for (eng::Node* frame : scenequery::findByDescription(s, "public_playerInfo_attrFrame.png"))
        parts.push_back({"group " + std::to_string(++g), scenequery::worldRect(frame)});
    ASSERT_EQ(g, 5);
    for (const char* picture : {"attackImg", "organizeImg", "defendImg", "qualityImg", "keepGoalImg"})
        for (eng::Node* n : scenequery::findByDescription(s, std::string("public_playerInfo_") + picture + ".png"))
            parts.push_back({picture, scenequery::worldRect(n)});
    parts.push_back({"description", scenequery::worldRect(s->description())});
    parts.push_back({"gallery", s->gallery()->getTable()->getViewRect()});
    parts.push_back({"type left", s->typeLeftButton()->touchRect()});
    parts.push_back({"type right", s->typeRightButton()->touchRect()});
    for (MButton* b : scenequery::findAll<MButton>(s))
        if (!scenequery::findByDescription(b, "trainGround_strengthenTrainBtn.png").empty() ||
            !scenequery::findByDescription(b, "trainGround_resetPointlBtn.png").empty())
            parts.push_back({"strengthen or reset", b->touchRect()});
    ASSERT_EQ(parts.size(), 5u + 5u + 5u + 4u + 2u);
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
            // A group's picture sits in its frame.
            const bool inFrame = parts[i].name.rfind("group ", 0) == 0 && parts[j].name.find("Img") != std::string::npos;
            if (!inFrame) {
                EXPECT_FALSE(overlap(parts[i].rect, parts[j].rect)) << parts[i].name << " on " << parts[j].name;
            }
        }
    }
    CStrengthenTrainTypeData::destroy();
    eng::FileUtils::resetForTests();
}
