/*
 * Drives a touch table view through a real running scene: injected touches go in, and the rows the
 * delegate reports, the scroll offset and the row highlights come out. The list screen is both
 * layer and table delegate, and the table asks it for sizes and cells and calls it back on a
 * selecting tap. With the list at its top, y 250 to 300 is row 0 and y 200 to 250 is row 1, which
 * is where the taps at 270 and 220 land.
 */
#include "widgets/MTableView.h"

#include "WidgetFixture.h"
#include "framework/LBase.h"
#include "widgets/MButton.h"

using wtest::Recorder;
namespace ti = touchinjector;

namespace {

// A list screen as the game builds them: ten rows of 300 x 50 in a 300 x 200
// view at (100, 100), a hidden highlight per row.
class ListScreen : public LBase, public MScrollView {
public:
    ENG_CREATE_FUNC(ListScreen)
    void CreateLayer() override {
        // The sizes are set before the table exists, because the delegate calls made by reloadData
        // read the cell fields.
        mViewWidth = 300;
        mViewHeight = 200;
        mCellWidth = 300;
        mCellHeight = 50;
        mCellCount = 10;
        table = MTableView::create(this, eng::Size(mViewWidth, mViewHeight));
        table->setDirection(eng::ScrollViewDirection::VERTICAL);
        table->setVerticalFillOrder(eng::TableViewVerticalFillOrder::TOP_DOWN);
        table->setAnchorPoint(eng::Vec2(0, 0));
        table->setPosition(100, 100);
        // The delegate has to be in place before reloadData, which asks it for the row count, the
        // sizes and the cells.
        table->setDelegate(this);
        table->reloadData();
        addChild(table);
    }
    eng::Size tableCellSizeForIndex(eng::TableView*, unsigned) override {
        return eng::Size(mCellWidth, mCellHeight);
    }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* t, unsigned idx) override {
        // A reused cell still carries the highlight of its former row, so its children are dropped
        // before a new one is added. Without that, tag 77 could find the old sprite.
        eng::TableViewCell* cell = t->dequeueCell();
        if (cell)
            cell->removeAllChildren();
        else
            cell = MTableViewCell::create();
        eng::Sprite* light = eng::Sprite::create("btn/normal.png");
        light->setVisible(false);
        cell->addChild(light, 0, 77);
        // Registers the highlight so that setVisibility can hide it together with those of the
        // other rows. Each call adds one more, for reused cells too.
        addSelectItem(light);
        return cell;
    }
    unsigned numberOfCellsInTableView(eng::TableView*) override { return static_cast<unsigned>(mCellCount); }
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tableCellTouched(eng::TableView*, eng::TableViewCell* cell) override {
        // Hide them all first, then show the touched row's own. The other order would hide the new
        // highlight as well.
        setVisibility(false);
        if (eng::Node* light = cell->getChildByTag(77)) light->setVisible(true);
        touched.push_back(static_cast<int>(cell->getIdx()));
    }
    MTableView* table = nullptr;
    std::vector<int> touched;
};

class TableViewTest : public wtest::SceneTest {
protected:
    // The base set-up creates the scene that the list is added to, so it has to run first.
    void SetUp() override {
        SceneTest::SetUp();
        list = ListScreen::create();
        scene->addChild(list);
    }
    ListScreen* list = nullptr;
};

TEST_F(TableViewTest, RegistersSwallowingAtMinus128) {
    int pr = 0;
    // The priority is only worth reading if the table is registered, hence the assert.
    ASSERT_TRUE(eng::TouchDispatcher::getInstance()->getPriority(list->table, &pr));
    EXPECT_EQ(pr, -128);
    EXPECT_TRUE(list->table->isCreated());
}

struct DragCase {
    const char* name;
    std::vector<eng::Vec2> moves;  // relative to where the touch went down
    bool selects;
};

// The threshold holds per axis and is measured from where the touch went down, not from the
// previous move. Five steps of 1 point therefore end at 5 and scroll, while 4.9 on both axes still
// selects. Once passed, it stays passed: going 8 out and back to 0 selects nothing.
TEST_F(TableViewTest, FivePointDragThreshold) {
    const DragCase cases[] = {
        {"no move", {}, true},
        {"4.9 right and up", {{4.9f, 4.9f}}, true},
        {"4.9 down and left", {{-4.9f, -4.9f}}, true},
        {"exactly 5 up", {{0, 5}}, false},
        {"small steps adding to 5", {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}, false},
        {"out and back", {{0, 8}, {0, 0}}, false},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        list->touched.clear();
        // Earlier cases may have scrolled the list. The minimum offset, 200 - 500 = -300 for ten
        // rows of 50, puts row 0 back at the top.
        list->table->setContentOffset(list->table->minContainerOffset());
        const eng::Vec2 down(150, 270);  // the top row
        ti::begin(down.x, down.y);
        eng::Vec2 at = down;
        for (const eng::Vec2& m : c.moves) {
            // Each move is an offset from the down point, so the steps do not add up.
            at = down + m;
            ti::move(at.x, at.y);
        }
        ti::end(at.x, at.y);
        if (c.selects) {
            ASSERT_EQ(list->touched.size(), 1u);
            EXPECT_EQ(list->touched[0], 0);
        } else {
            EXPECT_TRUE(list->touched.empty());
        }
        EXPECT_EQ(list->table->getTouchDownLocation(), down);
        // Gives any movement that follows the release time to run before the next case sets the
        // offset again.
        frames(60);
    }
}

TEST_F(TableViewTest, SwallowsWhatItClaims) {
    Recorder rec;
    MButton* under = MButton::create(100, 100, "btn/normal.png", nullptr, nullptr, &rec,
                                     menu_selector(Recorder::onClick), false);
    // Priority 0 is served after the table's -128, so a touch inside the view reaches the table
    // first.
    under->setHandlerPriority(0);
    scene->addChild(under);
    ti::tap(150, 120);
    EXPECT_EQ(rec.clicks, 0);
    ti::tap(150, 90);  // below the view: the table lets it go
    EXPECT_EQ(rec.clicks, 0);
    ti::tap(150 + 0, 100 - 1);
    under->setPosition(100, 40);
    ti::tap(150, 50);
    EXPECT_EQ(rec.clicks, 1);
}

TEST_F(TableViewTest, HighlightsAreHiddenTogether) {
    ASSERT_GT(list->selectItemCount(), 0u);
    const size_t before = list->selectItemCount();
    // A null item is ignored and does not change the count.
    list->addSelectItem(nullptr);
    EXPECT_EQ(list->selectItemCount(), before);
    ti::tap(150, 270);
    ASSERT_EQ(list->touched.size(), 1u);
    eng::TableViewCell* first = list->table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getChildByTag(77)->isVisible());
    ti::tap(150, 220);
    ASSERT_EQ(list->touched.size(), 2u);
    EXPECT_EQ(list->touched[1], 1);
    EXPECT_FALSE(first->getChildByTag(77)->isVisible());
    // Recycled rows keep adding highlights; destroy empties the list.
    list->destroy();
    EXPECT_EQ(list->selectItemCount(), 0u);
    // Must also cope with the list that destroy has just emptied.
    list->setVisibility(true);
}

TEST_F(TableViewTest, TouchSwitchOffNeitherScrollsNorSelects) {
    MTableView* t = list->table;
    EXPECT_TRUE(t->isTouchSwitchOn());
    // Starting from the top gives a known offset to compare with after each drag.
    t->setContentOffset(t->minContainerOffset());
    const eng::Vec2 start = t->getContentOffset();
    t->setTouchSwitch(false);
    struct Case {
        const char* name;
        std::vector<eng::Vec2> moves;
    } cases[] = {
        {"tap", {}},
        {"drag up 60", {{0, 20}, {0, 60}}},
        {"drag down 60", {{0, -60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Vec2 down(150, 270);
        ti::begin(down.x, down.y);
        eng::Vec2 at = down;
        for (const eng::Vec2& m : c.moves) {
            at = down + m;
            ti::move(at.x, at.y);
        }
        ti::end(at.x, at.y);
        // Lets frames pass so that a delayed scroll would show up in the offset check.
        frames(30);
        EXPECT_TRUE(list->touched.empty());
        EXPECT_EQ(t->getContentOffset(), start);
        // The end location keeps its initial zero because a release with the switch off is not
        // recorded. The last check of this test sees it change once the switch is on.
        EXPECT_EQ(t->getLastEndLocation(), eng::Vec2(0, 0));
        EXPECT_FALSE(t->cellAtIndex(0)->getChildByTag(77)->isVisible());
    }
    // Back on, the view tracks new touches again: none was left behind.
    t->setTouchSwitch(true);
    ti::tap(150, 270);
    ASSERT_EQ(list->touched.size(), 1u);
    EXPECT_EQ(list->touched[0], 0);
    EXPECT_EQ(t->getLastEndLocation(), eng::Vec2(150, 270));
}

}  // namespace
