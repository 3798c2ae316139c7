// The player book over small tables with nothing on the wire: area and club
// paging, the locks, the players' request and panel, where closing leads in
// each mode, and the area table's short rows and repeated ids.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/Scheduler.h"
#include "data/WorldTourData.h"
#include "data/MatchRoadState.h"
#include "stadium/PlayerBook.h"
#include "stadium/PlayerBookAreaConfig.h"
#include "support/Layout.h"
#include "support/RootWorld.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"

namespace {

constexpr int kTag = 1025;

// Seven areas (ids 1..7); area 1 holds the clubs 101..104 (stage teams 1..4),
// area 2 the club 201 and one the club table lacks, area 3 none.
const char* const kAreas =
    "<z><a><id>1</id><t/><p>a1</p><c>101,102,103,104</c></a><a><id>2</id><t/><p>a2</p><c>201,999,202</c></a>"
    "<a><id>3</id><t/><p>a3</p><c></c></a><a><id>4</id><t/><p>a4</p><c>1</c></a><a><id>5</id><t/><p>a5</p><c>1</c></a>"
    "<a><id>6</id><t/><p>a6</p><c>1</c></a><a><id>7</id><t/><p>a7</p><c>1</c></a></z>";
const char* const kClubs =
    "<c><r><id>101</id><n>A</n><l>1</l><i>Intro</i><b>1</b><s>1</s><p>11,12,13</p></r>"
    "<r><id>102</id><n>B</n><l>2</l><i/><b/><s>2</s><p>21</p></r>"
    "<r><id>103</id><n>C</n><l>2</l><i/><b/><s>3</s><p>31</p></r>"
    "<r><id>104</id><n>D</n><l>3</l><i/><b/><s>4</s><p>41</p></r>"
    "<r><id>201</id><n>E</n><l>3</l><i/><b/><s>6</s><p>51</p></r>"
    "<r><id>202</id><n>F</n><l>3</l><i/><b/><s>7</s><p>61</p></r></c>";

class PlayerBookTest : public rootworld::NoWireFixture {
protected:
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    // A finger on the button, then a frame.
    template <class B>
    void press(const B* b) {
        ASSERT_TRUE(taps::tapAnswered(b));
        frames(1);
    }
    void SetUp() override {
        NoWireFixture::SetUp();
        screens::fill<screens::Op::gotoPlayerBook>(&PlayerBook::create);
        screens::fillAs<screens::Op::gotoNewWorldTourLayer, LBase>([this]() -> LBase* {
            opened.push_back("chapter screen");
            return nullptr;
        });
        screens::fillAs<screens::Op::gotoPlayerSeek, LBase>([this]() -> LBase* {
            opened.push_back("seek");
            return nullptr;
        });
        PlayerBookAreaConfig::destroy();
        PlayerBookClubConfig::destroy();
        ASSERT_TRUE(PlayerBookAreaConfig::share()->loadFromBytes(kAreas));
        ASSERT_TRUE(PlayerBookClubConfig::share()->loadFromBytes(kClubs));
        road().mOpenStage = {1, 1, 3};
        road().mWT_NowPath = {1, 4};
    }
    void TearDown() override {
        PlayerBookAreaConfig::destroy();
        PlayerBookClubConfig::destroy();
        NoWireFixture::TearDown();
    }
    static MatchRoadBlock& road() { return MNetData::share()->block<MatchRoadBlock>(); }
    PlayerBook* open(int mode) {
        ml->gotoPlayerBook(mode);
        return screen<PlayerBook>(kTag);
    }
    static std::vector<int> ids(const std::vector<MToggleButton*>& v) {
        std::vector<int> out;
        for (MToggleButton* b : v) out.push_back(b ? b->mUserNumber : -1);
        return out;
    }
    std::vector<std::string> opened;
};

}  // namespace

// The root layer purged (the city left) with the book still open stays
// gone: the book's going asks for no root layer again. One made then stood
// in no scene with its pump never run, under the next city entered.
TEST_F(PlayerBookTest, LeavingWithTheBookOpenMakesNoNewRootLayer) {
    ASSERT_NE(open(0), nullptr);
    MainScene::purge();
    MainLayer::purge();
    eng::Director::getInstance()->reset();  // the book goes with the release pool
    EXPECT_EQ(eng::Director::getInstance()->getScheduler()->updateCount(), 0u);
}

TEST_F(PlayerBookTest, AreasAndClubsPageInThrees) {
    PlayerBook* b = open(0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->areaPages(), 3);
    EXPECT_EQ(ids(b->shownAreas()), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(b->areaButton(false)->isEnabled());
    EXPECT_TRUE(b->areaButton(true)->isEnabled());
    // The page's first area and its first club are chosen at once, and that club's players asked for.
    EXPECT_EQ(b->chosenArea(), 1);
    EXPECT_EQ(ids(b->shownClubs()), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(b->chosenClub(), 101);
    EXPECT_EQ(queued(), std::vector<std::string>{"init/config&sid=s1&dbc=7&key=hero&id=11%2C12%2C13"});
    EXPECT_EQ(b->clubPages(), 2);
    // A club page button that cannot turn shows its "_over" picture.
    const auto over = [](const MButton* button, const char* picture) {
        eng::Sprite* d = button->getDisabledImg();
        return d && d->isVisible() && !scenequery::findByDescription(d, picture).empty();
    };
    EXPECT_TRUE(over(b->clubButton(false), "pb_btn_to_left_over.png"));
    EXPECT_FALSE(over(b->clubButton(true), "pb_btn_to_right_over.png"));
    press(b->clubButton(true));
    EXPECT_EQ(ids(b->shownClubs()), std::vector<int>{104});
    EXPECT_FALSE(b->clubButton(true)->isEnabled());
    EXPECT_TRUE(over(b->clubButton(true), "pb_btn_to_right_over.png"));
    EXPECT_FALSE(over(b->clubButton(false), "pb_btn_to_left_over.png"));
    press(b->clubButton(true));  // past the last page: stays
    EXPECT_EQ(b->clubPage(), 2);
    queued();

    press(b->areaButton(true));
    press(b->areaButton(true));
    EXPECT_EQ(b->areaPage(), 3);
    EXPECT_EQ(ids(b->shownAreas()), std::vector<int>{7});
    EXPECT_TRUE(b->areaButton(false)->isEnabled());
    EXPECT_FALSE(b->areaButton(true)->isEnabled());
    press(b->areaButton(false));
    press(b->areaButton(false));
    press(b->areaButton(false));  // not below page 1
    EXPECT_EQ(b->areaPage(), 1);
    // Area 2: the walk stops at the club the table lacks.
    press(b->shownAreas()[1]);
    EXPECT_EQ(ids(b->shownClubs()), std::vector<int>{201});
    // Area 3 has no clubs: nothing shown, nothing asked.
    queued();
    press(b->shownAreas()[2]);
    EXPECT_TRUE(b->shownClubs().empty());
    EXPECT_TRUE(queued().empty());
}

// The club page buttons, the clubs and the area buttons each answer their
// own part of the screen: a finger on the first club's left edge picks that
// club, and the previous page button still turns the page back.
TEST_F(PlayerBookTest, ClubPageButtonsStandClearOfTheClubs) {
    PlayerBook* b = open(0);
    ASSERT_NE(b, nullptr);
    frames(70);  // slid in
    std::vector<std::pair<std::string, eng::Rect>> controls = {{"previous", b->clubButton(false)->touchRect()},
                                                               {"next", b->clubButton(true)->touchRect()}};
    for (MToggleButton* c : b->shownClubs()) controls.push_back({"club " + std::to_string(c->mUserNumber), c->touchRect()});
    for (MToggleButton* a : b->shownAreas()) controls.push_back({"area " + std::to_string(a->mUserNumber), a->touchRect()});
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(layout::overlap(controls[i].second, controls[j].second))
                << controls[i].first << " " << layout::describe(controls[i].second) << " and " << controls[j].first
                << " " << layout::describe(controls[j].second);

    press(b->shownClubs()[2]);
    ASSERT_EQ(b->chosenClub(), 103);
    const eng::Rect first = b->shownClubs()[0]->touchRect();
    taps::endOpenRequests();
    touchinjector::tap(first.getMinX() + 3, first.getMidY());
    frames(1);
    EXPECT_EQ(b->chosenClub(), 101);
    press(b->clubButton(true));
    press(b->clubButton(false));
    EXPECT_EQ(b->clubPage(), 1);
    EXPECT_EQ(ids(b->shownClubs()), (std::vector<int>{101, 102, 103}));
}

TEST_F(PlayerBookTest, ClubsOpenWithTheWorldTour) {
    struct Case {
        const char* name;
        int openRace, openTeam;
        std::vector<bool> locks;  // clubs 101..103, stage teams 1..3
    } cases[] = {
        {"stage team 3 is next: 101 and 102 searchable", 1, 3, {false, false, true}},
        {"stage team 1 is next: all locked", 1, 1, {true, true, true}},
        {"the area not yet reached: all locked", 0, 9, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        road().mOpenStage = {c.openRace, 1, c.openTeam};
        PlayerBook* b = open(0);
        EXPECT_EQ(b->shownLocks(), c.locks);
        ml->goOutPlayerBook();
    }
}

TEST_F(PlayerBookTest, PlayersArriveAsOneSet) {
    PlayerBook* b = open(0);
    std::vector<SPlayerBaseInfo>& list = MNetData::share()->squad.playerBook;
    list.resize(2);
    list[0].qlv = 12;  // outside 1..10: the first head frame
    list[0].fname = "Keeper";
    list[1].qlv = 3;
    answer(PT_InitConfig);
    answer(PT_InitConfig);
    ASSERT_NE(b->playersPanel(), nullptr);
    std::vector<MButton*> heads = scenequery::findAll<MButton>(b->playersPanel());
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[1]->mUserNumber, 1);
}

TEST_F(PlayerBookTest, ClosingLeadsWhereTheModeSays) {
    struct Case {
        int mode;
        std::vector<std::string> sent;
    } cases[] = {
        {500, {"stage/getInfo&sid=s1&dbc=7&P1=1&P2=4"}},
        {501, {"qiutan/getInfo&sid=s1&dbc=7"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PlayerBook* b = open(c.mode);
        queued();
        press(taps::buttonShowing<MButton>(b, "btn_old_close_up.png"));
        EXPECT_EQ(queued(), c.sent);
        ml->goOutPlayerBook();
    }
    // The answers close the book whatever the mode.
    open(0);
    answer(PT_WorldRoadGetInfo);
    EXPECT_EQ(ml->getChildByTag(kTag), nullptr);
    open(0);
    answer(PT_SeekClubInfo);
    EXPECT_EQ(ml->getChildByTag(kTag), nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"chapter screen", "seek"}));
}

TEST_F(PlayerBookTest, EmptyTablesShowNothing) {
    PlayerBookAreaConfig::destroy();
    PlayerBookClubConfig::destroy();
    PlayerBook* b = open(500);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->shownAreas().empty());
    EXPECT_FALSE(b->areaButton(false)->isEnabled());
    EXPECT_FALSE(b->areaButton(true)->isEnabled());
    EXPECT_TRUE(queued().empty());
}

TEST(PlayerBookAreaConfigTest, ShortRowsAreSkippedRepeatedIdsStay) {
    PlayerBookAreaConfig::destroy();
    PlayerBookAreaConfig* t = PlayerBookAreaConfig::share();
    ASSERT_TRUE(t->loadFromFile(std::string(GAME_FIXTURES) + "/stadium/explore_zone_short_rows.xml"));
    ASSERT_EQ(t->areas().size(), 2u);
    EXPECT_EQ(t->areas()[0]->clubs, (std::vector<int>{101, 102}));
    EXPECT_EQ(t->areas()[1]->id, 1);
    EXPECT_EQ(t->getPlayerBookArea(1)->picture, "pb_area_1");
    EXPECT_EQ(t->getPlayerBookArea(2), nullptr);
    PlayerBookAreaConfig::destroy();
}
