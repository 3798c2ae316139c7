// The stadium hub: its rows at each gate's edge (and without a row in the
// function-open table), the requests its rows send, the answers that close
// it, its buttons and its modal touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "framework/LBase.h"
#include "city/Building.h"
#include "city/OpenFuncConfig.h"
#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "stadium/MainStadium.h"
#include "support/RootWorld.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "standin/TouchInjector.h"

namespace {

// Levels of functions 29 (cups), 31 (arena), 30 (glory road, seize above it).
std::string openFun(const char* rows) {
    // An empty `rows` still gives a well-formed table, only without functions, which the rows test
    // uses for the case where nothing is gated.
    return std::string("<openFun><levels></levels><funcs>") + rows + "</funcs></openFun>";
}
// Cups open at 10, the arena at 15 and the glory road at 20, so 21 is the lowest level with all
// five rows.
const char* const kGates =
    "<f><id>29</id><name>Cup</name><lv>10</lv></f>"
    "<f><id>31</id><name>Arena</name><lv>15</lv></f>"
    "<f><id>30</id><name>Glory</name><lv>20</lv></f>";

// The layer, the queue, the database and the tables are singletons shared by all tests of the
// process, so they are reset on both sides of a test. With empty pump hooks the requests stay in
// NetQueue, where lastUrl() and the size check read them.
class MainStadiumTest : public ::testing::Test {
protected:
    // As a member it exists before SetUp runs and until after TearDown, so the picture sizes hold
    // for the whole life of the hub.
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        rootworld::reset();
        OpenFuncConfig::destroy();
        eng::UserDefault::resetForTests();
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
        screens::fill<screens::Op::gotoMainStadium>(&MainStadium::create);
        // These two values are the sid=s1 and dbc=7 at the end of the expected requests.
        db->setSid("s1");
        db->setServerAreaId("7");
    }
    void TearDown() override {
        // Emptying the queue and ending the open requests are separate steps. The count of open
        // requests lives in the shared database and would otherwise carry over into the next test.
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->setSid("");
        db->setServerAreaId("");
        OpenFuncConfig::destroy();
        rootworld::reset();
        eng::UserDefault::resetForTests();
        eng::setLogSink(nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(1);
    }
    // The table and the level are set before the hub opens, since its rows follow from them. The
    // old table is destroyed first so that a case's gates are its own. The load is checked with
    // EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
    MainStadium* open(int level, const char* rows = kGates) {
        OpenFuncConfig::destroy();
        EXPECT_TRUE(OpenFuncConfig::share()->loadFromBytes(openFun(rows)));
        MNetData::share()->mUserInfo.lv = level;
        ml->gotoMainStadium();
        return hub();
    }
    // Null once the hub has closed, as dynamic_cast passes a null child through, so the tests also
    // use it to ask whether the hub is open.
    MainStadium* hub() const { return dynamic_cast<MainStadium*>(ml->getChildByTag(1019)); }
    // An empty queue gives an empty string, which the callers' size checks then report.
    std::string lastUrl() const {
        NetPacketReqBase* r = NetQueue::share()->getCommandBegin();
        return r ? r->getUrl() : "";
    }

    MyDatabase* db = MyDatabase::share();
    MainLayer* ml = nullptr;
};

}  // namespace

// The steps are applied in order and each one passed sets the count anew instead of adding to it:
// 1 row, then 2 for the cups, 3 for the arena, 4 for the glory road, 5 above it. At level 12 with
// gates 15, 20 and 11 only the last two steps pass, yet the count is 5; adding up would give 3.
// The visible rows stop at 4.
TEST(StadiumRows, LastPassingStepDecides) {
    struct Case {
        int lv, l29, l31, l30;
        int cells, visible;
    } cases[] = {
        {9, 10, 15, 20, 1, 1},   // below every gate
        {10, 10, 15, 20, 2, 2},  // at the cups' edge
        {15, 10, 15, 20, 3, 3},
        {20, 10, 15, 20, 4, 4},  // at exactly the glory road's level: no seize yet
        {21, 10, 15, 20, 5, 4},  // one above: five rows, four in view
        {12, 15, 20, 11, 5, 4},  // out of order: the glory road's steps still decide
        {11, 15, 20, 11, 4, 4},
        {0, 0, 0, 0, 4, 4},      // every gate open at 0, but seize needs more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lv) + " " + std::to_string(c.l29) + " " + std::to_string(c.l31) + " " +
                     std::to_string(c.l30));
        const stadium::RowCount r = stadium::competitionRows(c.lv, c.l29, c.l31, c.l30);
        EXPECT_EQ(r.cells, c.cells);
        EXPECT_EQ(r.visible, c.visible);
    }
}

TEST_F(MainStadiumTest, RowsAndArrowsFollowTheLevel) {
    struct Case {
        int level;
        const char* rows;
        int cells;
        // A row is 101 high and at most four are in view, so the height stops at 404 and the fifth
        // row has to be scrolled to.
        int viewHeight;
        bool arrows;
    } cases[] = {
        {9, kGates, 1, 101, false},
        {20, kGates, 4, 404, false},
        {21, kGates, 5, 404, true},
        {1, "", 5, 404, true},  // no rows at all: every feature reads as open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        MainStadium* h = open(c.level, c.rows);
        ASSERT_NE(h, nullptr);
        MatchOption* o = h->getOption();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->cellCount(), c.cells);
        EXPECT_EQ(o->viewHeight(), c.viewHeight);
        // The count the table itself is given has to agree with the one the option reports.
        EXPECT_EQ(o->numberOfCellsInTableView(o->getTable()), static_cast<unsigned>(c.cells));
        // When all rows fit, the arrows are not merely hidden: there are none, and the getters
        // return null.
        EXPECT_EQ(o->upArrow() != nullptr, c.arrows);
        EXPECT_EQ(o->downArrow() != nullptr, c.arrows);
        EXPECT_EQ(Building::mCurrentBuildingId, MainStadium::kBuildingId);
        ml->goOutMainStadium();
        frames(1);
        EXPECT_EQ(hub(), nullptr);
    }
}

TEST_F(MainStadiumTest, ArrowsShowWhichEndIsInView) {
    MainStadium* h = open(21);
    ASSERT_NE(h, nullptr);
    MatchOption* o = h->getOption();
    ASSERT_NE(o->upArrow(), nullptr);
    MTableView* t = o->getTable();
    // The smallest offset shows the top of the list and offset 0 its bottom. The up arrow belongs
    // to the bottom end and the down arrow to the top end; halfway between them neither shows.
    t->setContentOffset(t->minContainerOffset());  // first rows in view
    frames(1);
    EXPECT_FALSE(o->upArrow()->isVisible());
    EXPECT_TRUE(o->downArrow()->isVisible());
    t->setContentOffset(eng::Vec2(0, 0));  // last rows in view
    frames(1);
    EXPECT_TRUE(o->upArrow()->isVisible());
    EXPECT_FALSE(o->downArrow()->isVisible());
    t->setContentOffset(eng::Vec2(0, t->minContainerOffset().y / 2));
    frames(1);
    EXPECT_FALSE(o->upArrow()->isVisible());
    EXPECT_FALSE(o->downArrow()->isVisible());
}

TEST_F(MainStadiumTest, EachRowSendsItsCompetitionsRequest) {
    // In row order: the entry at index i is what row i sends.
    const char* tails[] = {"c=stage/getStage&sid=s1&dbc=7", "c=cup/getInfo&sid=s1&dbc=7",
                           "c=init/hedge&sid=s1&dbc=7", "c=climb/getInfo&sid=s1&dbc=7",
                           "c=seize/getInfo&sid=s1&dbc=7"};
    MainStadium* h = open(21);
    ASSERT_NE(h, nullptr);
    MatchOption* o = h->getOption();
    for (unsigned i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Each row starts with nothing queued and no request open, so the address read after the
        // tap can only be that row's.
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        MTableView* t = o->getTable();
        // The fifth row is in view once the list shows its end.
        t->setContentOffset(i < 4 ? t->minContainerOffset() : eng::Vec2(0, 0));
        // Fetched after the scroll, because a table view keeps cells only for the rows around its
        // view and the fifth would be missing at the other end.
        eng::TableViewCell* cell = t->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(taps::tapCell(t, i));
        const std::string url = lastUrl();
        const std::string tail = tails[i];
        // Must come before the substr: with a shorter address the unsigned subtraction would wrap
        // round and substr would throw.
        ASSERT_GE(url.size(), tail.size());
        EXPECT_EQ(url.substr(url.size() - tail.size()), tail);
        EXPECT_EQ(o->selectedIndex(), static_cast<int>(i));
        EXPECT_TRUE(cell->getChildByTag(MatchOption::kTagSelected)->isVisible());
    }
}

TEST_F(MainStadiumTest, AnswersCloseTheHubOnTheNextFrame) {
    struct Case {
        const char* name;
        MProtocolType answer;
        // Matters for the glory road's info answer alone: at 0 the hub closes, at 1 it stays. The
        // challenge answer closes it even with the flag at 1.
        int gloryFlag;
        bool closes;
        int opens;  // tag of the screen opened after, 0 for none
    } cases[] = {
        {"world tour", PT_WorldTourGetStage, 0, true, 1021},
        {"cups", PT_CupGetInfo, 0, true, 0},
        {"arena", PT_InitHedge, 0, true, 1038},
        {"glory road, no climb", PT_GloryRoadGetInfo, 0, true, 0},
        {"glory road, climb under way", PT_GloryRoadGetInfo, 1, false, 0},
        {"glory challenge", PT_GloryRoadChallenge, 1, true, 0},
        {"seize", PT_Torob, 0, true, 1147},
        {"friendly info", PT_FriendlyGetInfo, 0, false, 0},
        {"friendly search", PT_FriendlySearch, 0, false, 0},
        {"friendly log", PT_FriendlyGetLog, 0, false, 0},
        {"someone else's answer", PT_ShopCenterGetGoodsList, 0, false, 0},
    };
    std::vector<int> opened;
    // A recorder in place of the world tour screen, so the case can tell that it was asked for
    // without building it.
    screens::fillAs<screens::Op::gotoNewWorldTourLayer, LBase>([&opened]() -> LBase* {
        opened.push_back(1021);
        return nullptr;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        MainStadium* h = open(21);
        ASSERT_NE(h, nullptr);
        // Set after the hub has opened and before the answer, which is when the hub looks at it.
        MNetData::share()->block<GloryRoadBlock>().flag = c.gloryFlag;
        h->NetCmdReceived(c.answer, nullptr);
        // Closing at once would remove the hub while its own method is still running, so it has to
        // be there still when the call returns.
        EXPECT_EQ(hub(), h);  // never inside the dispatch
        frames(2);
        EXPECT_EQ(hub() == nullptr, c.closes);
        if (c.opens == 1021) {
            EXPECT_EQ(opened, std::vector<int>{1021});
        }
        // Half of these answers leave the hub open; it is taken down here so that the next case
        // opens its own.
        if (hub()) ml->goOutMainStadium();
        frames(1);
    }
}

TEST_F(MainStadiumTest, ModalAndItsButtons) {
    MainStadium* h = open(9);
    ASSERT_NE(h, nullptr);
    frames(60);  // the drop has ended
    // The hub claims the touch without looking at where it is, so a null touch does here.
    EXPECT_TRUE(h->onTouchBegan(nullptr));
    ASSERT_NE(h->closeButton(), nullptr);
    ASSERT_NE(h->levelUpButton(), nullptr);
    bool levelUp = false;
    // The lambda holds a reference to the local levelUp, so the tap has to come while this test is
    // still running.
    screens::fillAs<screens::Op::gotoBuildingLevelUp, LBase>([&levelUp]() -> LBase* {
        levelUp = true;
        return nullptr;
    });
    ASSERT_TRUE(taps::tap(h->levelUpButton()));
    EXPECT_TRUE(levelUp);
    EXPECT_EQ(hub(), h);  // the level-up opens over the hub
    ASSERT_TRUE(taps::tapAnswered(h->closeButton()));
    frames(1);
    EXPECT_EQ(hub(), nullptr);
}

TEST_F(MainStadiumTest, ATapOnARowReachesTheListThroughTheModalPanel) {
    MainStadium* h = open(9);
    ASSERT_NE(h, nullptr);
    frames(60);  // the drop has ended
    // Level 9 gives a single row that fills the view, so the middle of the view is sure to hit the
    // world tour's row.
    const eng::Rect view = h->getOption()->getTable()->getViewRect();
    touchinjector::tap(view.getMidX(), view.getMidY());
    const std::string url = lastUrl();
    const std::string tail = "c=stage/getStage&sid=s1&dbc=7";
    ASSERT_GE(url.size(), tail.size());
    EXPECT_EQ(url.substr(url.size() - tail.size()), tail);
    // Outside the list the panel takes the touch: nothing else is sent.
    NetQueue::share()->clear();
    // The y axis points up, so this is 40 above the list's top edge. The queue was emptied just
    // before, and a size of 0 shows that the tap sent nothing.
    touchinjector::tap(view.getMidX(), view.getMaxY() + 40);
    EXPECT_EQ(NetQueue::share()->size(), 0u);
}
