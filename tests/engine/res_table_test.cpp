// Scroll view offsets and drags and the table view's cells, reuse and taps,
// driven through the real touch dispatcher.
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/TableView.h"
#include "eng/Touch.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
struct Rows : TableViewDataSource, TableViewDelegate {
    unsigned count = 20;
    float rowHeight = 50;
    int created = 0;
    int reused = 0;
    int scrolled = 0;
    std::vector<unsigned> touched;
    std::vector<std::string> log;

    Size tableCellSizeForIndex(TableView*, unsigned) override { return Size(200, rowHeight); }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* t, unsigned idx) override {
        TableViewCell* c = t->dequeueCell();
        if (c) {
            ++reused;
        } else {
            c = TableViewCell::create();
            ++created;
        }
        c->setTag(static_cast<int>(idx));
        return c;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellHighlight(TableView*, TableViewCell* c) override { log.push_back("hi" + std::to_string(c->getIdx())); }
    void tableCellUnhighlight(TableView*, TableViewCell* c) override { log.push_back("un" + std::to_string(c->getIdx())); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }
};

class ResTable : public ::testing::Test {
protected:
    void SetUp() override {
        TouchDispatcher::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->step(1, 1.0 / 60);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        TouchDispatcher::getInstance()->reset();
        PoolManager::drain();
    }
    // A 200 x 200 table at (100, 100), rows top-down.
    TableView* makeTable(Rows& rows) {
        TableView* t = TableView::create(&rows, Size(200, 200));
        t->setDirection(ScrollViewDirection::VERTICAL);
        t->setVerticalFillOrder(TableViewVerticalFillOrder::TOP_DOWN);
        t->setDelegate(&rows);
        t->setPosition(Vec2(100, 100));
        t->reloadData();
        scene->addChild(t);
        return t;
    }
    void drag(float x0, float y0, float dx, float dy, int steps = 1) {
        TouchDispatcher* d = TouchDispatcher::getInstance();
        d->touchesBegan(1, x0, y0);
        for (int i = 1; i <= steps; ++i) d->touchesMoved(1, x0 + dx * i / steps, y0 + dy * i / steps);
        d->touchesEnded(1, x0 + dx, y0 + dy);
    }
    Scene* scene = nullptr;
};
}  // namespace

// What a screen sets stands, inside the bounds or outside them (galleries
// and strips rest outside on purpose); the bounds are still reported.
TEST_F(ResTable, ScreenSetOffsetStandsAsSet) {
    ScrollView* v = ScrollView::create(Size(100, 100));
    v->setContentSize(Size(300, 250));
    scene->addChild(v);
    EXPECT_EQ(v->getContainer()->getContentSize(), Size(300, 250));
    EXPECT_EQ(v->minContainerOffset(), Vec2(-200, -150));
    EXPECT_EQ(v->maxContainerOffset(), Vec2(0, 0));
    const Vec2 offsets[] = {{-50, -50}, {20, 10}, {66, 0}, {-500, -500}, {-200, 5}};
    for (const Vec2& o : offsets) {
        SCOPED_TRACE(std::to_string(o.x) + "," + std::to_string(o.y));
        v->setContentOffset(o);
        EXPECT_EQ(v->getContentOffset(), o);
        EXPECT_EQ(v->getContainer()->getPosition(), o);
        v->setContentOffset(Vec2(-10, -10));
        v->setContentOffsetInDuration(o, 0.5f);
        Director::getInstance()->step(40, 1.0 / 60);
        EXPECT_EQ(v->getContentOffset(), o);
    }
    // Content smaller than the view: the offset set stands too.
    v->setContentSize(Size(100, 40));
    v->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    v->setContentOffset(Vec2(0, 60));
    std::string d;
    v->describe(d);
    EXPECT_NE(d.find("offset=(0.0,60.0)"), std::string::npos) << d;
}

TEST_F(ResTable, AnimatedOffsetMovesOverAShortTime) {
    ScrollView* v = ScrollView::create(Size(100, 100));
    v->setContentSize(Size(100, 500));
    scene->addChild(v);
    v->setContentOffset(Vec2(0, -400), true);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    Director::getInstance()->step(3, 1.0 / 60);
    float mid = v->getContentOffset().y;
    EXPECT_LT(mid, 0);
    EXPECT_GT(mid, -400);
    Director::getInstance()->step(20, 1.0 / 60);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -400));
}

TEST_F(ResTable, DragScrollsAlongItsDirectionOnly) {
    ScrollView* v = ScrollView::create(Size(100, 100));
    v->setContentSize(Size(400, 400));
    v->setDirection(ScrollViewDirection::VERTICAL);
    v->setPosition(Vec2(0, 0));
    scene->addChild(v);
    v->setContentOffset(Vec2(0, -300));
    drag(50, 50, 30, 40, 4);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -260));
    drag(50, 50, 0, 500);  // clamped at the end
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    drag(150, 150, 0, -50);  // began outside the view: not claimed
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
}

// From an offset the screen set outside the bounds, a finger may bring the
// content back towards them but never push it further out; let go outside
// the bounds, the content settles within them.
TEST_F(ResTable, DragFromAnOffsetOutsideTheBounds) {
    ScrollView* v = ScrollView::create(Size(100, 100));
    v->setContentSize(Size(300, 100));  // offsets -200..0
    v->setDirection(ScrollViewDirection::HORIZONTAL);
    scene->addChild(v);
    TouchDispatcher* d = TouchDispatcher::getInstance();
    struct Case {
        float set, dx, held, settled;
    } cases[] = {
        {66, 40, 66, 0},         // further out: the finger cannot
        {66, -30, 36, 0},        // back towards the bounds, then settles
        {66, -100, -34, -34},    // into the bounds: stays where let go
        {-250, -40, -250, -200}, // past the other end: the same
        {-250, 20, -230, -200},
        {-50, 300, 0, 0},        // from inside: bounded as ever
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.set) + " by " + std::to_string(c.dx));
        v->setContentOffset(Vec2(c.set, 0));
        d->touchesBegan(1, 50, 50);
        for (int i = 1; i <= 4; ++i) d->touchesMoved(1, 50 + c.dx * i / 4, 50);
        EXPECT_EQ(v->getContentOffset(), Vec2(c.held, 0));
        d->touchesEnded(1, 50 + c.dx, 50);
        Director::getInstance()->step(30, 1.0 / 60);
        EXPECT_EQ(v->getContentOffset(), Vec2(c.settled, 0));
    }
    // The settle keeps to the view's direction: the other axis stays as set.
    v->setContentOffset(Vec2(66, 30));
    drag(50, 50, -30, 0, 3);
    Director::getInstance()->step(30, 1.0 / 60);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 30));
    // A tap (no drag) leaves an offset outside the bounds alone, and so does
    // a finger that wobbles across the strip, however far.
    for (Vec2 by : {Vec2(3, 0), Vec2(0, 8), Vec2(2, -40)}) {
        SCOPED_TRACE(std::to_string(by.x) + "," + std::to_string(by.y));
        v->setContentOffset(Vec2(66, 0));
        drag(50, 50, by.x, by.y);
        Director::getInstance()->step(30, 1.0 / 60);
        EXPECT_EQ(v->getContentOffset(), Vec2(66, 0));
    }
}

// A tap during a screen's move lets the move end where the screen sent it;
// a drag takes the content over from where it stands.
TEST_F(ResTable, TapLeavesAMoveRunningADragTakesOver) {
    ScrollView* v = ScrollView::create(Size(100, 100));
    v->setContentSize(Size(300, 100));
    v->setDirection(ScrollViewDirection::HORIZONTAL);
    scene->addChild(v);
    v->setContentOffsetInDuration(Vec2(144, 0), 1.0f);
    Director::getInstance()->step(20, 1.0 / 60);
    drag(50, 50, 0, 0);
    Director::getInstance()->step(60, 1.0 / 60);
    EXPECT_EQ(v->getContentOffset(), Vec2(144, 0));

    v->setContentOffset(Vec2(0, 0));
    v->setContentOffsetInDuration(Vec2(144, 0), 1.0f);
    Director::getInstance()->step(30, 1.0 / 60);
    const float mid = v->getContentOffset().x;
    ASSERT_GT(mid, 0);
    ASSERT_LT(mid, 144);
    TouchDispatcher* d = TouchDispatcher::getInstance();
    d->touchesBegan(1, 50, 50);
    d->touchesMoved(1, 40, 50);
    EXPECT_EQ(v->getContentOffset(), Vec2(mid - 10, 0));
    Director::getInstance()->step(5, 1.0 / 60);
    EXPECT_EQ(v->getContentOffset(), Vec2(mid - 10, 0));  // the move is over
    d->touchesEnded(1, 40, 50);
    Director::getInstance()->step(30, 1.0 / 60);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
}

TEST_F(ResTable, CellsFillTopDownAndAreReused) {
    Rows rows;
    TableView* t = makeTable(rows);
    EXPECT_EQ(t->getContainer()->getContentSize(), Size(200, 1000));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -800));  // the first row at the top
    EXPECT_EQ(t->usedCellCount(), 4u);
    ASSERT_NE(t->cellAtIndex(0), nullptr);
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Vec2(0, 950));
    EXPECT_EQ(t->cellAtIndex(4), nullptr);
    int createdFirst = rows.created;

    t->setContentOffset(Vec2(0, -700));  // two rows further down
    EXPECT_NE(t->cellAtIndex(5), nullptr);
    EXPECT_EQ(t->cellAtIndex(0), nullptr);
    EXPECT_GT(rows.reused, 0);
    for (int i = 0; i < 20; ++i) t->setContentOffset(Vec2(0, -800 + 40.0f * i));
    EXPECT_LE(rows.created, createdFirst + 2);  // scrolling reuses cells
    EXPECT_GT(rows.scrolled, 0);

    // Bottom-up: row 0 at the bottom, the list starts at offset 0.
    t->setVerticalFillOrder(TableViewVerticalFillOrder::BOTTOM_UP);
    t->reloadData();
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    ASSERT_NE(t->cellAtIndex(0), nullptr);
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Vec2(0, 0));
}

TEST_F(ResTable, FewRowsStayAtTheTop) {
    Rows rows;
    rows.count = 2;
    TableView* t = makeTable(rows);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 100));
    ASSERT_NE(t->cellAtIndex(1), nullptr);
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Vec2(0, 50));
    EXPECT_EQ(t->indexFromOffset(Vec2(10, 60)), 0u);
    EXPECT_EQ(t->indexFromOffset(Vec2(10, 10)), 1u);
    EXPECT_EQ(t->indexFromOffset(Vec2(10, 120)), TableViewCell::kInvalidIndex);
}

TEST_F(ResTable, TapTouchesACellButADragDoesNot) {
    Rows rows;
    TableView* t = makeTable(rows);
    // View spans y 100..300; row 0 is the top 50 points (250..300).
    drag(150, 280, 3, -3.5f);  // a shaky tap: under 5 points from where it went down
    EXPECT_EQ(rows.touched, (std::vector<unsigned>{0}));
    drag(150, 230, 0, 0);
    EXPECT_EQ(rows.touched, (std::vector<unsigned>{0, 1}));

    rows.log.clear();
    drag(150, 230, 0, 5);  // five points is a scroll
    EXPECT_EQ(rows.touched.size(), 2u);
    EXPECT_EQ(rows.log, (std::vector<std::string>{"hi1", "un1"}));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -795));

    // Many small steps that add up to a scroll count from where the touch went down.
    drag(150, 230, 0, 8, 8);
    EXPECT_EQ(rows.touched.size(), 2u);
    drag(150, 90, 0, 0);  // below the view: not claimed
    EXPECT_EQ(rows.touched.size(), 2u);
}

TEST_F(ResTable, InsertRemoveAndUpdateCells) {
    Rows rows;
    rows.count = 3;
    TableView* t = makeTable(rows);
    EXPECT_EQ(t->usedCellCount(), 3u);
    rows.count = 4;
    t->insertCellAtIndex(1);
    EXPECT_EQ(t->getContainer()->getContentSize().height, 200);
    ASSERT_NE(t->cellAtIndex(3), nullptr);
    EXPECT_EQ(t->cellAtIndex(3)->getTag(), 2);  // the old row 2 moved down
    EXPECT_EQ(t->cellAtIndex(1)->getTag(), 1);  // fresh from the data source
    rows.count = 3;
    t->removeCellAtIndex(0);
    EXPECT_EQ(t->usedCellCount(), 3u);
    EXPECT_EQ(t->cellAtIndex(0)->getTag(), 1);
    int created = rows.created;
    t->updateCellAtIndex(2);
    EXPECT_EQ(t->cellAtIndex(2)->getTag(), 2);
    EXPECT_EQ(rows.created, created);  // the old cell went to the free list and came back
    EXPECT_EQ(t->usedCellCount(), 3u);
    t->removeCellAtIndex(9);               // out of range: nothing
    EXPECT_EQ(t->usedCellCount(), 3u);
}

TEST_F(ResTable, EmptyTableIsHarmless) {
    Rows rows;
    rows.count = 0;
    TableView* t = makeTable(rows);
    EXPECT_EQ(t->usedCellCount(), 0u);
    drag(150, 200, 0, 0);
    EXPECT_TRUE(rows.touched.empty());
    EXPECT_EQ(t->dequeueCell(), nullptr);
}

TEST_F(ResTable, HorizontalTableRunsLeftToRight) {
    struct Cols : Rows {
        Size tableCellSizeForIndex(TableView*, unsigned) override { return Size(80, 100); }
    } cols;
    cols.count = 10;
    TableView* t = TableView::create(&cols, Size(200, 100));
    t->setDirection(ScrollViewDirection::HORIZONTAL);
    t->setDelegate(&cols);
    t->setPosition(Vec2(0, 0));
    t->reloadData();
    scene->addChild(t);
    EXPECT_EQ(t->getContainer()->getContentSize(), Size(800, 100));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    ASSERT_NE(t->cellAtIndex(2), nullptr);
    EXPECT_EQ(t->cellAtIndex(2)->getPosition(), Vec2(160, 0));
    EXPECT_EQ(t->cellAtIndex(3), nullptr);
    drag(150, 50, -100, 30);  // only x moves
    EXPECT_EQ(t->getContentOffset(), Vec2(-100, 0));
    EXPECT_NE(t->cellAtIndex(3), nullptr);
    drag(10, 50, 0, 0);  // x 10 in view = 110 in the list: cell 1
    EXPECT_EQ(cols.touched, (std::vector<unsigned>{1}));
}
