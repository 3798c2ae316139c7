// The relation pages: the line-up pop-up's height and rows (the saved
// line-up's players with groups, active groups in orange, unknown ones left
// empty), and one player's page with at most six frames over a list as tall
// as all his groups, or the no-relations picture.
#include <gtest/gtest.h>

#include "squad/CGroupConfig.h"
#include "squad/PlayerRelations.h"
#include "support/Layout.h"
#include "support/RootWorld.h"
#include "standin/SceneQuery.h"
#include "widgets/MLabel.h"

namespace {

class PlayerRelationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        rootworld::reset();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/city/res");
        ASSERT_TRUE(CGroupConfig::share()->loadFromFile(GAME_FIXTURES "/squad/group_config.xml"));
        screens::fill<screens::Op::gotoViewAllPlayerRelation>([](int rows) { return CViewAllPlayerRelation::create(rows); });
        screens::fill<screens::Op::gotoMyPlayerRelations>([](SPlayerBaseInfo p) { return playerRelations::create(p); });
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());
    }
    void TearDown() override {
        rootworld::reset();
        CGroupConfig::destroy();
        eng::FileUtils::resetForTests();
        eng::setLogSink(nullptr);
    }
    static SPlayerBaseInfo player(int key, std::vector<int> group, std::vector<int> grp) {
        SPlayerBaseInfo p;
        p.key = key;
        p.group = group;
        p.grp = grp;
        return p;
    }
    MainLayer* ml = nullptr;
};

}  // namespace

TEST_F(PlayerRelationsTest, LineupPopUpHeightFollowsTheRowsAndRowsTheSavedLineup) {
    MNetData* d = MNetData::share();
    d->squad.players[1] = player(1, {1, 99, 3}, {3, 7});
    d->squad.players[2] = player(2, {}, {});
    d->squad.players[3] = player(3, {3}, {});
    d->formation.lineup = {1, 0, 2, 3, 42};
    struct Case {
        int rows;
        float height;
    } cases[] = {{2, 366}, {5, 610}, {0, 366}};
    for (const Case& c : cases) {
        ml->gotoViewAllPlayerRelation(c.rows);
        auto* v = dynamic_cast<CViewAllPlayerRelation*>(ml->getChildByTag(1073));
        ASSERT_NE(v, nullptr);
        EXPECT_FLOAT_EQ(v->scrollView()->getContentSize().height, c.height) << c.rows;
        EXPECT_FLOAT_EQ(v->scrollView()->getContentOffset().y, 366 - c.height) << "shown from the top";
        EXPECT_EQ(v->rowsShown(), 2);  // keys 1 and 3; 2 has no group, 42 is not in the squad
    }
    auto* v = dynamic_cast<CViewAllPlayerRelation*>(ml->getChildByTag(1073));
    // Player 1: group 3 active (orange), group 1 not (black), 99 unknown (nothing).
    auto* active = dynamic_cast<MLabel*>(scenequery::findByText(v->list(), "Wingers"));
    auto* idle = dynamic_cast<MLabel*>(scenequery::findByText(v->list(), "Old Friends II"));
    ASSERT_NE(active, nullptr);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(active->getColor(), eng::Color3B(255, 170, 0));
    EXPECT_EQ(idle->getColor(), eng::Color3B::BLACK);
    EXPECT_FLOAT_EQ(active->getPosition().y, 107 - 18 * 2);  // its third line
    ml->goOutViewAllPlayerRelation();
    EXPECT_EQ(ml->getChildByTag(1073), nullptr);
}

TEST_F(PlayerRelationsTest, OnePlayersPageShowsSixFramesOverAllHisGroups) {
    ml->gotoMyPlayerRelations(player(7, {1, 3, 1, 3, 1, 3, 1, 3}, {3}));
    auto* page = dynamic_cast<playerRelations*>(ml->getChildByTag(1105));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->framesShown(), 6);
    ASSERT_NE(page->scrollView(), nullptr);
    EXPECT_FLOAT_EQ(page->scrollView()->getContentSize().height, 960);
    EXPECT_FALSE(scenequery::findByDescription(page, "relation_activateLogo").empty());
    ml->goOutMyPlayerRelations();

    ml->gotoMyPlayerRelations(player(8, {}, {}));
    page = dynamic_cast<playerRelations*>(ml->getChildByTag(1105));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->scrollView(), nullptr);
    EXPECT_EQ(page->framesShown(), 0);
    EXPECT_FALSE(scenequery::findByDescription(page, "relation_noActivateInfoImg").empty());
    // Two groups: the list keeps the view's height.
    ml->gotoMyPlayerRelations(player(9, {1, 3}, {}));
    page = dynamic_cast<playerRelations*>(ml->getChildByTag(1105));
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(page->scrollView()->getContentSize().height, 405);
}

// The group frames stand inside the panel, in its middle: as far from its
// left edge as from its right.
TEST_F(PlayerRelationsTest, TheGroupFramesStandInTheMiddleOfThePanel) {
    ml->gotoMyPlayerRelations(player(9, {1, 3}, {3}));
    eng::Director::getInstance()->step(70);  // the page has slid in
    auto* page = dynamic_cast<playerRelations*>(ml->getChildByTag(1105));
    ASSERT_NE(page, nullptr);
    const eng::Rect panel = scenequery::worldRect(page->getChildByTag(9000));
    std::vector<eng::Node*> frames = scenequery::findByDescription(page, "relation_unActivateFrame");
    const std::vector<eng::Node*> active = scenequery::findByDescription(page, "relation_activateFrame");
    frames.insert(frames.end(), active.begin(), active.end());
    ASSERT_EQ(frames.size(), 2u);
    for (const eng::Node* f : frames) {
        const eng::Rect r = scenequery::worldRect(f);
        EXPECT_GT(r.getMinX(), panel.getMinX());
        EXPECT_LT(r.getMaxX(), panel.getMaxX());
        EXPECT_NEAR(r.getMinX() - panel.getMinX(), panel.getMaxX() - r.getMaxX(), 1.f)
            << "frame " << layout::describe(r) << " in the panel " << layout::describe(panel);
    }
}
