// The world tour's chapter screen: what it shows and asks for on opening
// (also with a state the table does not hold), the paging, the area list,
// the stage cards (lock, stars, energy, challenge, sweep, reward), its
// buttons, and the answers it acts on one frame later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "framework/MLanguage.h"
#include "data/MatchRoadState.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "stadium/MainStadium.h"
#include "stadium/NewWorldTourLayer.h"
#include "support/RootWorld.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// Area 1 holds chapters 11 to 13, area 2 chapters 21 and 22 (then `extra`
// areas without chapters); chapter 11 the teams 1011 to 1013, 12 the team
// 1021, 21 the team 2011. Chapter 12 has a ball star at 12 stars.
std::string tour(int extraAreas = 0) {
    // Two areas are always present. Only these two carry a chapter list, so any test that needs a
    // chapter works in area 1 or 2.
    std::string areas =
        "<a><id>1</id><n>North</n><i/><m/><p>0_0</p><d/><s/><c>11,12,13</c></a>"
        "<a><id>2</id><n>South</n><i/><m/><p>0_0</p><d/><s/><c>21,22</c></a>";
    // Extra ids continue from 3, so tour(4) yields areas 1 to 6. These rows hold just an id and a
    // name, which also has the table load rows with the other fields absent.
    for (int i = 0; i < extraAreas; ++i)
        areas += "<a><id>" + std::to_string(3 + i) + "</id><n>Far " + std::to_string(i) + "</n></a>";
    // need is the star count that the chapter's ball star asks for; 0 stands for a chapter without
    // one, as the hidden ball-star button for chapter 11 shows.
    auto chapter = [](int id, int need) {
        return "<c><id>" + std::to_string(id) + "</id><n>Chapter " + std::to_string(id) +
               "</n><t/><p/><s/><f/><need>" + std::to_string(need) + "</need></c>";
    };
    // The energy differs between the three teams of chapter 11 (4, 5, 6), so a card that took its
    // cost from a neighbouring row would show the wrong number.
    auto team = [](int id, int chapter, int race, int energy) {
        return "<t><id>" + std::to_string(id) + "</id><n>Team " + std::to_string(id) + "</n><x/><ico>none</ico><ch>" +
               std::to_string(chapter) + "</ch><r>" + std::to_string(race) + "</r><e>" + std::to_string(energy) +
               "</e></t>";
    };
    return "<wr><areas>" + areas + "</areas><chapters>" + chapter(11, 0) + chapter(12, 12) + chapter(13, 0) +
           chapter(21, 0) + chapter(22, 0) + "</chapters><teams>" + team(1011, 11, 1, 4) + team(1012, 11, 1, 5) +
           team(1013, 11, 1, 6) + team(1021, 12, 1, 6) + team(2011, 21, 2, 8) + "</teams></wr>";
}

// Builds one team's saved result. Only entries equal to 1 count as stars, so {1, 0, 1, 1, 0} gives
// starNum 3 and five zeros give 0.
WR_Page page(int id, std::vector<int> val) {
    WR_Page p;
    p.id = id;
    // Counted before val is moved into the page on the next line; afterwards the parameter could
    // no longer be relied on to hold its entries.
    for (int v : val) p.starNum += v == 1;
    p.val = std::move(val);
    return p;
}

// Runs the real chapter screen on the real root layer, while the screens it leads to are replaced
// by recorders and its requests stay in the queue. A test therefore checks two logs: queued() for
// what would be sent and opened for where the player would be taken.
class NewWorldTourLayerTest : public ::testing::Test {
protected:
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        rootworld::reset();
        WorldTourData::destroy();
        eng::UserDefault::resetForTests();
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
        MLanguage::share()->recordLocalLang("c_wr_cost_energy", "Energy {0}");
        // The one opener filled with the real screen. The openers below write a line to opened and
        // return null, so a test sees the target and its arguments without building that screen.
        screens::fill<screens::Op::gotoNewWorldTourLayer>(&NewWorldTourLayer::create);
        screens::fillAs<screens::Op::gotoPreMatchReadyFromWorldRoad, LBase>([this](int a, int b, int c) -> LBase* {
            opened.push_back("prematch " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
            return nullptr;
        });
        screens::fillAs<screens::Op::gotoWorldTourFast, LBase>([this](int id) -> LBase* {
            opened.push_back("sweep " + std::to_string(id));
            return nullptr;
        });
        screens::fillAs<screens::Op::gotoNWTJLLayer, LBase>([this](int id) -> LBase* {
            opened.push_back("chapter reward " + std::to_string(id));
            return nullptr;
        });
        screens::fillAs<screens::Op::gotoFellReward, LBase>([this](int id) -> LBase* {
            opened.push_back("team reward " + std::to_string(id));
            return nullptr;
        });
        screens::fillAs<screens::Op::gotoMainStadium, LBase>([this]() -> LBase* {
            opened.push_back("hub");
            return nullptr;
        });
        // These two values reappear in the expected URLs as sid=s1 and dbc=7, so changing them
        // here means changing every expected request.
        db->setSid("s1");
        db->setServerAreaId("7");
        // Both fields live in the shared database object and outlast a test. Without the reset, an
        // area or team picked earlier could satisfy a later check.
        db->mWTRaceIndex = 0;
        db->mWTTeamId = 0;
    }
    void TearDown() override {
        // Requests that a test left unread are dropped, and the open-request count is then brought
        // down to zero one call at a time, so the next test does not begin with requests pending.
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->setSid("");
        db->setServerAreaId("");
        WorldTourData::destroy();
        rootworld::reset();
        eng::UserDefault::resetForTests();
        eng::setLogSink(nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(1);
    }
    // Returns a reference to the shared block, so what a test writes through it is the state the
    // screen reads.
    MatchRoadBlock& road() { return MNetData::share()->block<MatchRoadBlock>(); }
    // Loads the table and sets the open stage before the screen is created, because the screen
    // picks its area and chapter while opening. race is the area's id counted from 1, whereas
    // mWTRaceIndex and P1 count from 0.
    NewWorldTourLayer* open(int race, int chapter, int team, int extraAreas = 0) {
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which compiles only in
        // a void function. Callers check the returned pointer instead.
        EXPECT_TRUE(WorldTourData::share()->loadFromBytes(tour(extraAreas)));
        road().mOpenStage = {race, chapter, team};
        // Emptied just before opening, so the first queued() call reports only what the opening
        // itself asked for.
        NetQueue::share()->clear();
        ml->gotoNewWorldTourLayer();
        return screen();
    }
    NewWorldTourLayer* screen() const { return ml->getNewWorldTourLayer(); }
    // A finger on the button, then a frame.
    void press(const MButton* b) {
        // A fatal failure here leaves only press(), not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(taps::tapAnswered(b));
        frames(1);
    }
    // A finger on the area list's row.
    void touchArea(LeftItemOption* areas, unsigned row) {
        ASSERT_TRUE(taps::tapCell(areas->getTable(), row));
        frames(1);
    }
    // The queued URLs after the common head ("c=..." on); the queue is then
    // empty and touch on again, as once their answers have come.
    std::vector<std::string> queued() {
        // Reading is destructive: a second call returns nothing until new requests are made. Tests
        // call it bare to throw away requests they do not care about, and store the result when
        // they need it twice.
        std::vector<std::string> out;
        while (NetPacketReqBase* r = NetQueue::share()->getCommandBegin()) {
            const std::string& url = r->getUrl();
            // Each URL must contain "c=", since substr throws when find has no match. The tail is
            // copied out before the request leaves the queue on the next line.
            out.push_back(url.substr(url.find("c=")));
            NetQueue::share()->removeCommandBegin();
        }
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        return out;
    }
    // The stage cards' answer arrives: the cards are rebuilt on the next frame.
    void stagesArrive(NewWorldTourLayer* s) {
        // Pending requests are discarded first, so a test that wants to check them must call
        // queued() before this. Page data has to be in road().page by now as well, because the
        // answer is delivered with a null packet and the cards read the shared state.
        queued();
        s->NetCmdReceived(PT_WorldRoadGetInfo, nullptr);
        frames(1);
    }
    // The challenge (at the card's foot) or the sweep button of a team's card.
    MButton* cardButton(NewWorldTourLayer* s, int teamId, bool sweep) {
        // Buttons on a card share the team id as their tag, so the tag finds the card and a second
        // mark tells the buttons apart: mUserNumber for sweep, height 20 for challenge. A locked
        // card has no buttons, so its team gives null.
        for (MButton* b : scenequery::findAll<MButton>(s->stageList())) {
            if (b->getTag() != teamId) continue;
            if (sweep ? b->mUserNumber == RightItemOption::kSweepButton : b->getPositionY() == 20) return b;
        }
        return nullptr;
    }

    MyDatabase* db = MyDatabase::share();
    MainLayer* ml = nullptr;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(NewWorldTourLayerTest, OpeningShowsTheOpenChapterAndAsksForIt) {
    // areas is the number of rows expected on screen, not the size of the table, which holds two
    // areas in each case. With race 1 one row shows, with race 2 both, and with race 0 or 3, which
    // match no area, none.
    struct Case {
        const char* name;
        int race, chapter, team;
        int areas;
        std::string label;
        std::vector<std::string> sent;
        bool ballStar;
    } cases[] = {
        {"fresh state: nothing in the table", 0, 0, 0, 0, "", {}, false},
        {"an area past the table", 3, 31, 3011, 0, "", {}, false},
        {"first area, first chapter", 1, 11, 1011, 1, "Chapter 11", {"c=stage/getInfo&sid=s1&dbc=7&P1=0&P2=11"}, false},
        {"first area, the ball-star chapter", 1, 12, 1021, 1, "Chapter 12",
         {"c=stage/getInfo&sid=s1&dbc=7&P1=0&P2=12"}, true},
        {"second area", 2, 21, 2011, 2, "Chapter 21", {"c=stage/getInfo&sid=s1&dbc=7&P1=1&P2=21"}, false},
        {"open chapter not in the table", 2, 29, 2011, 2, "", {"c=stage/getInfo&sid=s1&dbc=7&P1=1&P2=29"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorldTourLayer* s = open(c.race, c.chapter, c.team);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->areaList()->cellCount(), c.areas);
        EXPECT_EQ(s->chapterLabel()->getString(), c.label);
        EXPECT_EQ(s->ballStarButton()->isVisible(), c.ballStar);
        // The index follows the open stage even when the table has no such area: race 0 gives -1
        // and race 3 gives 2. Code using mWTRaceIndex must therefore expect values outside the
        // table.
        EXPECT_EQ(db->mWTRaceIndex, c.race - 1);
        EXPECT_EQ(queued(), c.sent);
        ml->goOutNewWorldTourLayer();
    }
}

// Two limits are checked: paging never leaves the shown area, and it never passes the open
// chapter. In the last case chapter 13 ends area 1, so next stays put although area 2 is already
// open.
TEST_F(NewWorldTourLayerTest, PagingStaysInsideTheAreaAndTheOpenChapters) {
    struct Case {
        const char* name;
        int openRace, openChapter;
        int showArea;  // -1: the open chapter as opened, else that area's first chapter
        int walkTo;    // walked to with the arrows before the tested tap
        bool next;
        int shown;  // 0: nothing moved, nothing sent
    } cases[] = {
        {"only one chapter open: previous", 1, 11, -1, 11, false, 0},
        {"only one chapter open: next", 1, 11, -1, 11, true, 0},
        {"next on the open chapter, more in the area", 1, 12, -1, 12, true, 0},
        {"previous from the open chapter", 1, 13, -1, 13, false, 12},
        {"previous on the area's first chapter", 1, 13, -1, 11, false, 0},
        {"next below the open chapter", 1, 13, -1, 11, true, 12},
        {"next on the area's last chapter, more open beyond", 2, 21, 0, 13, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorldTourLayer* s = open(c.openRace, c.openChapter, 1011);
        ASSERT_NE(s, nullptr);
        if (c.showArea >= 0) s->refreshLeftItem(c.showArea);
        // At most one of the two walks runs, depending on which side of walkTo the screen starts.
        // From chapter 13 to 11 takes two presses; the bound of 5 ends the loop if a button stops
        // moving the page, and the ASSERT below then reports it.
        for (int i = 0; i < 5 && s->currentChapter() > c.walkTo; ++i) press(s->pageButton(false));
        for (int i = 0; i < 5 && s->currentChapter() < c.walkTo; ++i) press(s->pageButton(true));
        ASSERT_EQ(s->currentChapter(), c.walkTo);
        // Drops the requests made by opening and walking, so that sent holds only what the tested
        // tap caused.
        queued();
        press(s->pageButton(c.next));
        const std::vector<std::string> sent = queued();
        if (c.shown == 0) {
            EXPECT_EQ(s->currentChapter(), c.walkTo);
            EXPECT_TRUE(sent.empty());
        } else {
            EXPECT_EQ(s->currentChapter(), c.shown);
            EXPECT_EQ(s->chapterLabel()->getString(), "Chapter " + std::to_string(c.shown));
            // P1 can be taken from openRace because the cases that move all stay in the open area;
            // a moving case with showArea set to another area would need its own index here.
            EXPECT_EQ(sent, std::vector<std::string>{"c=stage/getInfo&sid=s1&dbc=7&P1=" +
                                                     std::to_string(c.openRace - 1) + "&P2=" +
                                                     std::to_string(c.shown)});
        }
        ml->goOutNewWorldTourLayer();
    }
}

TEST_F(NewWorldTourLayerTest, ChoosingAnAreaShowsItsFirstChapter) {
    // Opens on the second chapter of area 2, so that a jump to the area's first chapter, 21, can
    // be told from staying on the open one, 22.
    NewWorldTourLayer* s = open(2, 22, 2011);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->currentChapter(), 22);
    queued();
    LeftItemOption* areas = s->areaList();
    EXPECT_EQ(areas->highlightedIndex(), 1);
    // Area 2 (index 1) again: its first chapter, though the open one is there too.
    eng::TableViewCell* cell = areas->getTable()->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    touchArea(areas, static_cast<unsigned>(cell->getIdx()));
    EXPECT_EQ(s->currentChapter(), 21);
    EXPECT_EQ(queued(), std::vector<std::string>{"c=stage/getInfo&sid=s1&dbc=7&P1=1&P2=21"});
    // Area 1: the index goes out as P1.
    cell = areas->getTable()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    touchArea(areas, static_cast<unsigned>(cell->getIdx()));
    EXPECT_EQ(db->mWTRaceIndex, 0);
    EXPECT_EQ(areas->highlightedIndex(), 0);
    // cell was fetched before the tap and is read after it, so this relies on the row surviving
    // the choice, with only its highlight switched.
    EXPECT_TRUE(cell->getChildByTag(LeftItemOption::kTagHighlight)->isVisible());
    EXPECT_FALSE(areas->getTable()->cellAtIndex(1)->getChildByTag(LeftItemOption::kTagHighlight)->isVisible());
    EXPECT_EQ(s->currentChapter(), 11);
    EXPECT_EQ(s->chapterLabel()->getString(), "Chapter 11");
    EXPECT_EQ(queued(), std::vector<std::string>{"c=stage/getInfo&sid=s1&dbc=7&P1=0&P2=11"});
}

TEST_F(NewWorldTourLayerTest, SixAreasShowFiveRowsAndTheArrows) {
    // Four extra areas make six in total, and race 6 opens them all. Chapter 11 belongs to area 1,
    // but this test looks only at the area list.
    NewWorldTourLayer* s = open(6, 11, 1011, 4);
    ASSERT_NE(s, nullptr);
    LeftItemOption* areas = s->areaList();
    EXPECT_EQ(areas->cellCount(), 6);
    // The view is capped at five rows while the list still counts six, so the sixth is reached by
    // scrolling.
    EXPECT_EQ(areas->viewHeight(), 5 * LeftItemOption::kCellHeight);
    ASSERT_TRUE(areas->arrows().added());
    // The comma operator closes the first screen before the second one opens. s and areas point
    // into the closed screen and must not be used from here on.
    NewWorldTourLayer* two = (ml->goOutNewWorldTourLayer(), open(2, 21, 2011));
    EXPECT_FALSE(two->areaList()->arrows().added());
}

TEST_F(NewWorldTourLayerTest, StageCardsFollowTheOpenStage) {
    NewWorldTourLayer* s = open(1, 11, 1012);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->stageList(), nullptr);  // the cards wait for the chapter's answer
    // Pages are keyed by the team id as text. Team 1013 gets none, since its card is expected to
    // be locked.
    road().page = {{"1011", page(1011, {1, 0, 1, 1, 0})}, {"1012", page(1012, {0, 0, 0, 0, 0})}};
    stagesArrive(s);
    RightItemOption* cards = s->stageList();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->chapterId(), "11");
    // The locked stage still takes a cell, so the count is that of the chapter's teams and not of
    // the open ones.
    EXPECT_EQ(cards->cellCount(), 3);
    struct Case {
        int team;
        unsigned cell;
        bool locked;
        bool sweepable;
        int lit;
        const char* energy;
    } cases[] = {
        {1011, 0, false, true, 3, "4"},   // beaten: swept
        {1012, 1, false, false, 0, "5"},  // the next to beat: no sweep
        {1013, 2, true, false, 0, ""},    // beyond: only the lock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        eng::TableViewCell* cell = cards->getTable()->cellAtIndex(c.cell);
        ASSERT_NE(cell, nullptr);
        std::vector<MButton*> buttons = scenequery::findAll<MButton>(cell);
        if (c.locked) {
            EXPECT_TRUE(buttons.empty());
            EXPECT_FALSE(scenequery::findByDescription(cell, "nwt_lock.png").empty());
            // A locked cell has no sweep button or energy text to look up, so the remaining checks
            // do not apply to it.
            continue;
        }
        ASSERT_EQ(buttons.size(), 3u);  // challenge, reward, sweep
        MButton* sweep = nullptr;
        for (MButton* b : buttons) {
            EXPECT_EQ(b->getTag(), c.team);
            if (b->mUserNumber == RightItemOption::kSweepButton) sweep = b;
        }
        ASSERT_NE(sweep, nullptr);
        // The sweep button exists on both open cards; on the stage still to be beaten it is
        // disabled and not left out.
        EXPECT_EQ(sweep->isEnabled(), c.sweepable);
        int lit = 0;
        // Visibility is summed rather than matches counted, because a lit-star picture may be in
        // the cell but hidden. Team 1011 has {1, 0, 1, 1, 0}, hence 3.
        for (eng::Node* n : scenequery::findByDescription(cell, "nwt_star_1.png")) lit += n->isVisible();
        EXPECT_EQ(lit, c.lit);
        // The text comes from the "Energy {0}" pattern recorded in SetUp, so team 1011 with cost 4
        // must read "Energy 4".
        EXPECT_NE(scenequery::findByText(cell, std::string("Energy ") + c.energy), nullptr)
            << "c_wr_cost_energy with {0} = " << c.energy;
        EXPECT_NE(scenequery::findByText(cell, "Team " + std::to_string(c.team)), nullptr);
    }
}

TEST_F(NewWorldTourLayerTest, ChallengeAndSweepOfACard) {
    struct Case {
        const char* name;
        // The two sweep cases sit on either side of the limit: level 19 gets a dialog and no
        // request, level 20 gets the request. The challenge goes through at level 1.
        int level;
        bool sweep;
        std::vector<std::string> sent;
        bool dialog;
    } cases[] = {
        {"challenge", 1, false, {"c=stage/ready&sid=s1&dbc=7&id=1011"}, false},
        {"sweep at level 19", 19, true, {}, true},
        {"sweep at level 20", 20, true, {"c=stage/sweepReady&sid=s1&dbc=7&id=1011"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The open stage is 1012, which leaves 1011 beaten and its sweep button enabled; otherwise
        // the level check could not be reached by a tap.
        NewWorldTourLayer* s = open(1, 11, 1012);
        ASSERT_NE(s, nullptr);
        stagesArrive(s);
        // Cleared in each pass, or the 1011 stored by the challenge case would still be there when
        // the refused sweep is expected to leave 0.
        db->mWTTeamId = 0;
        // Set after the cards are built, so the level has to be read when the button is tapped and
        // not when the card is made.
        MNetData::share()->mUserInfo.lv = c.level;
        MButton* b = cardButton(s, 1011, c.sweep);
        ASSERT_NE(b, nullptr);
        press(b);
        EXPECT_EQ(queued(), c.sent);
        EXPECT_EQ(db->mWTTeamId, c.sent.empty() ? 0 : 1011);
        EXPECT_EQ(ml->getChildByTag(1014) != nullptr, c.dialog);
        // The dialog hangs on the root layer, not on this screen, so closing the screen alone
        // would leave it to be found by the next pass.
        if (c.dialog) ml->hideDialog();
        ml->goOutNewWorldTourLayer();
    }
}

TEST_F(NewWorldTourLayerTest, ButtonsAboveAndOnTheCards) {
    NewWorldTourLayer* s = open(1, 12, 1021);
    ASSERT_NE(s, nullptr);
    queued();
    press(s->rewardButton());
    press(s->ballStarButton());
    // The requests must come in the order of the presses. The first press does not open the reward
    // screen; that waits for the PT_ShowAd answer.
    EXPECT_EQ(queued(), (std::vector<std::string>{"c=stage/showAd&sid=s1&dbc=7&id=1",
                                                  "c=fbhero/getInfo&sid=s1&dbc=7&P2=12"}));
    stagesArrive(s);
    // The reward button is picked by its height, 100, as the challenge is by 20. Moving a card's
    // buttons means updating both this line and cardButton().
    for (MButton* b : scenequery::findAll<MButton>(s->stageList()))
        if (b->getTag() == 1021 && b->getPositionY() == 100) press(b);
    EXPECT_EQ(opened, std::vector<std::string>{"team reward 1021"});
    opened.clear();
    // Leaving takes one frame and does two things: the chapter screen is gone from the root layer
    // and the hub is asked for.
    press(s->backButton());
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"hub"});
}

TEST_F(NewWorldTourLayerTest, AnswersActOnTheNextFrame) {
    struct Case {
        const char* name;
        MProtocolType answer;
        int teamId;
        bool stays;
        std::vector<std::string> opened;
    } cases[] = {
        {"ready: the stage's own area and chapter", PT_PreMatchReady, 2011, false, {"prematch 2 21 2011"}},
        {"ready for a team the table lacks", PT_PreMatchReady, 999, true, {}},
        {"chapter reward", PT_ShowAd, 1011, true, {"chapter reward 11"}},
        {"sweep", PT_SweepReady, 1011, true, {"sweep 1011"}},
        {"someone else's answer", PT_WorldTourGetStage, 1011, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        NewWorldTourLayer* s = open(2, 11, 2011);
        ASSERT_NE(s, nullptr);
        s->refreshLeftItem(0);  // shows chapter 11 of area 1
        db->mWTTeamId = c.teamId;
        s->NetCmdReceived(c.answer, nullptr);
        EXPECT_TRUE(opened.empty());  // never inside the dispatch
        frames(1);
        // Only a ready answer for a known team closes the screen. With team 999 there is no row to
        // take the area and chapter from, so the screen stays and nothing opens.
        EXPECT_EQ(screen() != nullptr, c.stays);
        EXPECT_EQ(opened, c.opened);
        if (screen()) ml->goOutNewWorldTourLayer();
        frames(1);
    }
}

// Real taps through the modal screen: an area row of the list and a card's
// challenge button take them; the screen itself takes the rest.
TEST_F(NewWorldTourLayerTest, TapsReachTheAreaRowsAndTheCards) {
    NewWorldTourLayer* s = open(2, 21, 2011);
    ASSERT_NE(s, nullptr);
    stagesArrive(s);
    // The rectangles read below must be the final ones; a position taken while the screen still
    // moves would send the taps to the wrong place.
    frames(70);  // the opening movement has ended
    const eng::Rect areas = s->areaList()->getTable()->getViewRect();
    // Area 1 is the lowest row.
    touchinjector::tap(areas.getMidX(), areas.getMinY() + LeftItemOption::kCellHeight / 2.f);
    EXPECT_EQ(db->mWTRaceIndex, 0);
    EXPECT_EQ(queued(), std::vector<std::string>{"c=stage/getInfo&sid=s1&dbc=7&P1=0&P2=11"});
    // The tap moved the screen to chapter 11, and its cards exist only after that chapter's
    // answer; without this there would be no card for team 1011.
    stagesArrive(s);
    MButton* challenge = cardButton(s, 1011, false);
    ASSERT_NE(challenge, nullptr);
    ASSERT_TRUE(touchinjector::tapNode(challenge));
    EXPECT_EQ(queued(), std::vector<std::string>{"c=stage/ready&sid=s1&dbc=7&id=1011"});
    EXPECT_EQ(db->mWTTeamId, 1011);
    // Off the lists and buttons: nothing is sent.
    touchinjector::tap(areas.getMidX(), 10);
    EXPECT_TRUE(queued().empty());
    // The highest row's top edge, right under the back button, is the row's.
    const eng::Rect back = s->backButton()->touchRect();
    // The back button must begin at or above the list's top edge. Otherwise the two taps below,
    // one unit to either side of that edge, would not tell the row from the button.
    ASSERT_GE(back.getMinY(), areas.getMaxY());
    touchinjector::tap(back.getMidX(), areas.getMaxY() - 1);
    // The highest row is area 2, so the index becomes 1 and its first chapter, 21, is asked for.
    // Had the back button taken this finger, no such request would be queued.
    EXPECT_EQ(db->mWTRaceIndex, 1);
    EXPECT_EQ(queued(), std::vector<std::string>{"c=stage/getInfo&sid=s1&dbc=7&P1=1&P2=21"});
    EXPECT_TRUE(opened.empty());
    // The back button's own foot still takes the finger back to the hub.
    touchinjector::tap(back.getMidX(), back.getMinY() + 1);
    // The button acts on the following frame, so the hub is recorded only after this step.
    frames(1);
    EXPECT_EQ(opened, std::vector<std::string>{"hub"});
}
