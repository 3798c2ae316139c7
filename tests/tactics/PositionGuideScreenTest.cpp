// The position guide screen and its book dialog over the root layer with no
// wire: what it draws of the state held, which touches send which request,
// the equip cursor, the set-position flag, the pack's pages, the strengthen
// and resolve areas, and a second answer 102 replacing the open guide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RootWorld.h"
#include "standin/TouchInjector.h"
#include "support/TapControls.h"
#include "tactics/PositionGuideFixture.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

using pgtest::block;
using pgtest::book;
using pgtest::centre;
using pgtest::slot;

class PositionGuideScreen : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        setting.setUp();
        PositionGuideGetInfoSC& s = block().info;
        s.exp = 300;
        s.jq = 9;
        s.num = 3;
        s.page = 1;
        s.max = 20;
        s.pos = pgtest::frontSlots();
        s.book = {book(50, 2001, 1, 2), book(51, 2002, 2, 1), book(52, 2001, 3, 4)};
    }
    void TearDown() override {
        setting.tearDown();
        rootworld::NoWireFixture::TearDown();
    }
    // Opened as the root layer opens it, past its slide-in.
    PositionGuide* open() {
        ml->gotoTacticsPositionGuide();
        frames(70);
        return guide();
    }
    PositionGuide* guide() const { return screen<PositionGuide>(1068); }
    PgPropDialog* dialog() const { return screen<PgPropDialog>(1069); }
    void clearQueue() {
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
    }
    // Opens the book dialog of a pack position by a tap on its cell.
    PgPropDialog* tapBook(int pos) {
        const PackItem* cell = guide()->packCell(pos);
        if (!cell || !cell->icon) return nullptr;
        touchinjector::tap(centre(cell->icon));
        frames(2);
        return dialog();
    }

    pgtest::Setting setting;
};

}  // namespace

TEST_F(PositionGuideScreen, DrawsTheFrontPositionAndThePackHeld) {
    PositionGuide* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->tabs().size(), 4u);
    EXPECT_TRUE(g->tabs()[0]->isSelected());
    EXPECT_EQ(g->tabs()[0]->mUserNumber, 4);
    EXPECT_EQ(g->currentType(), 4);
    EXPECT_TRUE(g->panel(4)->isVisible());
    ASSERT_NE(g->slot(4, 0).book, nullptr);  // a book with its picture: the unload button
    EXPECT_EQ(g->slot(4, 0).book->mUserNumber, 1);
    EXPECT_EQ(g->slot(4, 1).book, nullptr);
    ASSERT_NE(g->slot(4, 2).requirement, nullptr);
    EXPECT_EQ(g->slot(4, 2).requirement->getString(), "c_td_touch_open");
    EXPECT_EQ(g->slot(4, 3).requirement->getString(), "c_td_need_tactics_roomc_cl_lv5");
    EXPECT_EQ(g->slot(4, 3).shownState, 1);
    // Two open slots reach the first tier.
    EXPECT_EQ(g->tierLabel(4, 1)->getColor(), eng::Color3B(255, 255, 0));
    EXPECT_EQ(g->tierLabel(4, 2)->getColor(), eng::Color3B::WHITE);
    for (int pos = 1; pos <= 3; ++pos) {
        ASSERT_NE(g->packCell(pos), nullptr);
        EXPECT_NE(g->packCell(pos)->icon, nullptr) << pos;
    }
    EXPECT_EQ(g->packCell(4)->icon, nullptr);  // an empty cell
    EXPECT_EQ(g->packCell(1)->bookId, 50);
    EXPECT_EQ(g->pageLabel()->getString(), "1/1");
    EXPECT_FALSE(g->pageLeft()->isEnabled());
    EXPECT_FALSE(g->pageRight()->isEnabled());
    EXPECT_EQ(g->expLabel()->getString(), "300");
    EXPECT_EQ(g->jqLabel()->getString(), "9");
    EXPECT_TRUE(g->strengthenArea().panel->isVisible());
}

// A touch acts only where it began: a cancelled one, or one dragged onto a
// closed slot, sends nothing.
TEST_F(PositionGuideScreen, TouchesActWhereTheyBegan) {
    PositionGuide* g = open();
    ASSERT_NE(g, nullptr);
    const eng::Vec2 closed = centre(g->slot(4, 2).base);
    const eng::Vec2 waiting = centre(g->slot(4, 3).base);
    const eng::Vec2 bookCell = centre(g->packCell(1)->icon);
    const eng::Vec2 nothing = centre(g->panel(4)) + eng::Vec2(0, 150);  // above the tabs
    struct Case {
        const char* name;
        eng::Vec2 from, to;
        bool cancel;
        std::vector<std::string> sent;
        bool dialogOpens;
    } cases[] = {
        {"tap on the state-0 slot", closed, closed, false, {"posguide/unlockPos&sid=s1&dbc=7&pos=13"}, false},
        {"began there, ended elsewhere", closed, nothing, false, {}, false},
        {"began there, cancelled", closed, closed, true, {}, false},
        {"dragged from a book onto the state-0 slot", bookCell, closed, false, {}, false},
        {"dragged from nothing onto the state-0 slot", nothing, closed, false, {}, false},
        {"tap on a state-1 slot", waiting, waiting, false, {}, false},
        {"tap on a book, cancelled", bookCell, bookCell, true, {}, false},
        {"tap on a book", bookCell, bookCell, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touchinjector::begin(c.from.x, c.from.y);
        if (c.cancel)
            touchinjector::cancel(c.to.x, c.to.y);
        else
            touchinjector::end(c.to.x, c.to.y);
        frames(2);
        EXPECT_EQ(queued(), c.sent);
        EXPECT_EQ(dialog() != nullptr, c.dialogOpens);
        if (dialog()) {
            EXPECT_TRUE(dialog()->showsBook());
            EXPECT_EQ(g->chosenCell(), g->packCell(1));
            ml->goOutTacticsPGPropDialog();
            frames(1);
        }
        clearQueue();
    }
}

TEST_F(PositionGuideScreen, EquipTargetsOpenSlotsOnly) {
    PositionGuide* g = open();
    ASSERT_NE(g, nullptr);
    // The dialog's equip: the last empty open slot (slot 2, pos 12).
    PgPropDialog* d = tapBook(2);
    ASSERT_NE(d, nullptr);
    touchinjector::tapRect(d->equipButton()->touchRect());
    frames(2);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(queued(), std::vector<std::string>{"posguide/setPos&sid=s1&dbc=7&from=2&to=12"});
    clearQueue();

    // No empty open slot and the cursor on the closed first slot: nothing.
    block().info.pos = {slot(1, 0, 0, "B:x:1"), slot(2, 2, 2001), slot(3, 2, 2002)};
    db->Dispatch(PT_TacticsPositionGuideShowPosition, nullptr);
    frames(2);
    clearQueue();
    ASSERT_TRUE(tapcontrols::tap(g->tabs()[0]));  // a tab puts the cursor back to 0
    frames(1);
    clearQueue();
    ASSERT_NE(tapBook(1), nullptr);
    touchinjector::tapRect(dialog()->equipButton()->touchRect());
    frames(2);
    EXPECT_TRUE(queued().empty());
    // The cursor moved on to an open slot: the next equip goes there.
    EXPECT_EQ(g->equipCursor(), 1);
    ASSERT_NE(tapBook(1), nullptr);
    touchinjector::tapRect(dialog()->equipButton()->touchRect());
    frames(2);
    EXPECT_EQ(queued(), std::vector<std::string>{"posguide/setPos&sid=s1&dbc=7&from=1&to=12"});
    EXPECT_EQ(g->equipCursor(), 2);
}

// Only a true set-position answer asks for the position again.
TEST_F(PositionGuideScreen, SetPositionFlagDecidesTheReload) {
    PositionGuide* g = open();
    ASSERT_NE(g, nullptr);
    struct Case {
        const char* data;
        bool reload;
    } cases[] = {{"true", true}, {"1", true}, {"0", false}, {"\"0\"", false}, {"\"false\"", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data ? c.data : "absent");
        block().setPosOk = false;
        db->ParseTacticsPositionGuideSetPosition(c.data ? std::string(R"({"code":0,"data":)") + c.data + "}"
                                                        : std::string(R"({"code":0})"));
        answer(PT_TacticsPositionGuideSetPosition);
        EXPECT_EQ(queued(), c.reload ? std::vector<std::string>{"posguide/showPos&sid=s1&dbc=7&type=4"}
                                     : std::vector<std::string>{});
        clearQueue();
    }
}

TEST_F(PositionGuideScreen, PagesOfTheOddSizesTheServerSends) {
    struct Case {
        int num, max, page;
        const char* label;
        bool cells;
    } cases[] = {
        {3, 0, 1, "1/1", false},  // no page size: one page, no cells
        {0, 20, 1, "1/1", true},
        {45, 20, 2, "2/3", true},
        {45, -5, 1, "1/1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        block().info.num = c.num;
        block().info.max = c.max;
        block().info.page = c.page;
        PositionGuide* g = open();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->pageLabel()->getString(), c.label);
        EXPECT_EQ(g->packCell(20 * (c.page - 1) + 1) != nullptr, c.cells);
        EXPECT_EQ(g->pageLeft()->isEnabled(), c.page > 1);
        EXPECT_EQ(g->pageRight()->isEnabled(), g->page() < g->pageCount());
        ml->goOutTacticsPositionGuide();
        frames(1);
    }
    // Turning the page clears the areas and asks for the page.
    block().info.num = 45;
    block().info.max = 20;
    block().info.page = 1;
    PositionGuide* g = open();
    ASSERT_TRUE(tapcontrols::tap(g->pageRight()));
    frames(1);
    EXPECT_EQ(queued(), std::vector<std::string>{"posguide/showBooks&sid=s1&dbc=7&page=2"});
    EXPECT_EQ(g->page(), 2);
    EXPECT_TRUE(g->pageLeft()->isEnabled());
}

// A tier once reached stays lit: a touch opens the third slot (the second
// tier lit beside the first), then a position answer with fewer open slots
// takes neither back, and a tier never reached stays white.
TEST_F(PositionGuideScreen, TierStaysLitOnceReached) {
    PositionGuide* g = open();
    ASSERT_NE(g, nullptr);
    const eng::Color3B yellow(255, 255, 0);
    ASSERT_EQ(g->tierLabel(4, 1)->getColor(), yellow);
    touchinjector::tap(centre(g->slot(4, 2).base));
    frames(2);
    EXPECT_EQ(queued(), std::vector<std::string>{"posguide/unlockPos&sid=s1&dbc=7&pos=13"});
    clearQueue();
    db->ParseTacticsPositionGuideUnlockPosition(std::string(R"({"code":0,"data":{"id":3,"pos":13}})"));
    answer(PT_TacticsPositionGuideUnlockPosition);
    EXPECT_EQ(g->slot(4, 2).shownState, 2);
    EXPECT_EQ(g->slot(4, 2).requirement, nullptr);
    EXPECT_EQ(g->tierLabel(4, 1)->getColor(), yellow);
    EXPECT_EQ(g->tierLabel(4, 2)->getColor(), yellow);

    // One open slot left: no tier is reached now, the lit ones stay.
    block().info.pos = {slot(1, 2, 2001), slot(2, 1, 0, "B:x:3"), slot(3, 1, 0, "B:x:3"), slot(4, 1, 0, "B:x:5"),
                        slot(5, 1, 0, "I:rmb:x:4")};
    block().info.type = 4;
    answer(PT_TacticsPositionGuideShowPosition);
    clearQueue();
    EXPECT_EQ(g->slot(4, 1).shownState, 1);
    EXPECT_EQ(g->tierLabel(4, 1)->getColor(), yellow);
    EXPECT_EQ(g->tierLabel(4, 2)->getColor(), yellow);
    EXPECT_EQ(g->tierLabel(4, 3)->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(g->tierLabel(4, 4)->getColor(), eng::Color3B::WHITE);
}

TEST_F(PositionGuideScreen, StrengthenWithAndWithoutTheKnack) {
    PositionGuide* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(tapBook(1), nullptr);
    touchinjector::tapRect(dialog()->strengthenButton()->touchRect());
    frames(2);
    EXPECT_EQ(queued(), std::vector<std::string>{"posguide/goUp&sid=s1&dbc=7&key=50"});
    clearQueue();
    EXPECT_FALSE(g->packCell(1)->enabled);  // the chosen book is drawn grey
    EXPECT_FALSE(g->packCell(1)->normalLook);
    const ResolveStrengthenSC& a = g->strengthenArea();
    EXPECT_NE(a.chosenIcon, nullptr);

    struct Case {
        int exp, nexp;
        bool knack;
        bool arrow;
        const char* rate;
        const char* sent;
    } cases[] = {
        {100, 120, false, false, "65%", nullptr},  // too little experience
        {300, 120, false, true, "65%", "posguide/upBook&sid=s1&dbc=7&flag=0&key=50"},
        {300, 120, true, true, "100%", "posguide/upBook&sid=s1&dbc=7&flag=1&key=50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        db->ParseTacticsPositionGuideGotoUpBooks(std::string(R"({"code":0,"data":{"njq":4,"nexp":)") +
                                                 std::to_string(c.nexp) + R"(,"ratio":65,"key":50,"exp":)" +
                                                 std::to_string(c.exp) + R"(,"jq":9}})");
        answer(PT_TacticsPositionGuideGotoUpBooks);
        if (c.knack != (g->knackFlag() == 1)) {
            ASSERT_TRUE(tapcontrols::tap(a.knack));
            frames(1);
        }
        EXPECT_EQ(g->knackFlag(), c.knack ? 1 : 0);
        EXPECT_EQ(a.arrow->isEnabled(), c.arrow);
        EXPECT_EQ(a.rate->getString(), c.rate);
        if (c.arrow) {
            ASSERT_TRUE(tapcontrols::tap(a.arrow));
            frames(1);
        }
        EXPECT_EQ(queued(), c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
        clearQueue();
    }
    // The answer: new labels, the strengthened book in the result cell.
    db->ParseTacticsPositionGuideUpBooks(std::string(
        R"({"code":0,"data":{"exp":180,"jq":5,"book":{"id":50,"bid":2001,"lv":3,"pos":1}}})"));
    answer(PT_TacticsPositionGuideUpBooks);
    EXPECT_EQ(g->expLabel()->getString(), "180");
    EXPECT_EQ(g->jqLabel()->getString(), "5");
    EXPECT_NE(a.resultIcon, nullptr);
    EXPECT_TRUE(g->packCell(1)->enabled);
}

TEST_F(PositionGuideScreen, ResolveCollectsFiveAndTotalsRestartWithTheSelection) {
    PositionGuideGetInfoSC& s = block().info;
    s.num = 6;
    s.book.clear();
    for (int i = 0; i < 6; ++i) s.book.push_back(book(60 + i, i % 2 ? 2002 : 2001, i + 1));
    PositionGuide* g = open();
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(tapBook(i + 1), nullptr);
        EXPECT_TRUE(dialog()->resolveButton()->isEnabled());
        touchinjector::tapRect(dialog()->resolveButton()->touchRect());
        frames(2);
        EXPECT_EQ(queued(), std::vector<std::string>{"posguide/goBreak&sid=s1&dbc=7&key=" + std::to_string(60 + i)});
        clearQueue();
        db->ParseTacticsPositionGuideGotoBreakBooks(std::string(R"({"code":0,"data":{"exp":10,"jq":0,"key":)") +
                                                   std::to_string(60 + i) + "}}");
        answer(PT_TacticsPositionGuideGotoBreakBooks);
        EXPECT_EQ(g->resolveCursor(), i);
        EXPECT_EQ(g->resolveCell(i).bookId, 60 + i);
        EXPECT_EQ(g->expTotal(), 10 * (i + 1));
        for (int k = 0; k <= i; ++k) EXPECT_FALSE(g->packCell(k + 1)->enabled);
    }
    // Five are in: the sixth book's dialog offers no resolve.
    ASSERT_NE(tapBook(6), nullptr);
    EXPECT_FALSE(dialog()->resolveButton()->isEnabled());
    EXPECT_TRUE(dialog()->equipButton()->isEnabled());
    ml->goOutTacticsPGPropDialog();
    frames(1);
    ASSERT_TRUE(tapcontrols::tap(g->resolveArea().resolve));
    frames(1);
    EXPECT_EQ(queued(), std::vector<std::string>{"posguide/breakBook&sid=s1&dbc=7&str=60%2C61%2C62%2C63%2C64"});
    clearQueue();

    // Sorting clears the selection and its totals.
    ASSERT_TRUE(tapcontrols::tap(g->sortButton()));
    frames(1);
    clearQueue();
    EXPECT_EQ(g->expTotal(), 0);
    EXPECT_EQ(g->resolveCell(0).bookId, 0);
    EXPECT_EQ(g->chosenCell(), nullptr);
    // The next book lands in the first cell and adds to a fresh total.
    ASSERT_NE(tapBook(2), nullptr);
    touchinjector::tapRect(dialog()->resolveButton()->touchRect());
    frames(2);
    clearQueue();
    db->ParseTacticsPositionGuideGotoBreakBooks(std::string(R"({"code":0,"data":{"exp":7,"jq":0,"key":61}})"));
    answer(PT_TacticsPositionGuideGotoBreakBooks);
    EXPECT_EQ(g->resolveCell(0).bookId, 61);
    EXPECT_EQ(g->expTotal(), 7);

    // The resolve answer takes the books off the page and starts over.
    db->ParseTacticsPositionGuideBreakBook(std::string(R"({"code":0,"data":{"exp":400,"jq":9,"str":"61"}})"));
    answer(PT_TacticsPositionGuideBreakBook);
    EXPECT_EQ(block().info.getPositionGuideBook(61), nullptr);
    EXPECT_EQ(g->resolveCursor(), -1);
    EXPECT_EQ(g->expTotal(), 0);
    EXPECT_EQ(g->expLabel()->getString(), "400");
    EXPECT_EQ(g->packCell(2)->icon, nullptr);
    EXPECT_FALSE(g->resolveArea().resolve->isEnabled());
}

// The root layer opens the guide on every answer 102: a second one leaves
// one guide, drawn from the new answer.
TEST_F(PositionGuideScreen, SecondGetInfoAnswerLeavesOneGuide) {
    db->ParseTacticsPositionGuideGetInfo(std::string(R"({"code":0,"data":{"exp":11,"jq":1,"num":0,"page":1,"max":20}})"));
    answer(PT_TacticsPositionGuideGetInfo);
    frames(70);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->expLabel()->getString(), "11");
    db->ParseTacticsPositionGuideGetInfo(std::string(R"({"code":0,"data":{"exp":22,"jq":1,"num":0,"page":1,"max":20}})"));
    answer(PT_TacticsPositionGuideGetInfo);
    frames(2);
    EXPECT_EQ(countUnder(1068), 1);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->expLabel()->getString(), "22");
    EXPECT_EQ(PositionGuide::liveCount(), 1);
}

TEST_F(PositionGuideScreen, DialogWithoutItsBookShowsButtonsOnly) {
    PositionGuide* g = open();
    ASSERT_NE(g, nullptr);
    ml->gotoTacticsPGPropDialog(999, g);
    frames(2);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(dialog()->showsBook());
    touchinjector::tapRect(dialog()->equipButton()->touchRect());
    frames(2);
    EXPECT_TRUE(queued().empty());  // no chosen cell: nothing to equip
}
