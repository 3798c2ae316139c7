// The manager card: its answer's parser, the value rows, the two pages,
// the player buttons and the ability chart of the viewed manager's players.
#include <algorithm>
#include <string>
#include <vector>

#include "SideScreens.h"
#include "data/MNetData.h"
#include "data/Records.h"
#include "matchroad/AbilityChart.h"
#include "net/MyDatabase.h"
#include "scout/SeekPlayerInfo.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "support/Layout.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "widgets/Hexagon.h"
#include "widgets/MButton.h"

namespace {

class ManagerInfoTest : public SideScreens {
protected:
    ManagerInfoSC& card() { return MNetData::share()->block<ManagerInfoSC>(); }
    ManagerInfo* open() {
        ml->gotoManagerInfo();
        return card70();
    }
    ManagerInfo* card70() { return dynamic_cast<ManagerInfo*>(ml->getChildByTag(1045));
    }
    void addBuildings(int n) {
        for (int i = 0; i < n; ++i) card().buildings.emplace_back(101 + i, i == 2 ? 0 : i + 1);
    }
    void addPlayers(int n) {
        for (int i = 0; i < n; ++i) {
            SPlayerBaseInfo p;
            p.key = 100 + i;
            p.name = "P" + std::to_string(i);
            p.slv = 3;
            card().hero[p.key] = p;
        }
    }
};

// Pages of one kind: the label, both buttons and what the panel shows.
struct PageCase {
    int count;
    int pages;
};

TEST_F(ManagerInfoTest, BuildingPagesOfSix) {
    const PageCase cases[] = {{0, 1}, {6, 1}, {7, 2}, {13, 3}};
    for (const PageCase& c : cases) {
        card().buildings.clear();
        addBuildings(c.count);
        ManagerInfo* mi = open();
        ASSERT_NE(mi, nullptr);
        EXPECT_EQ(mi->buildingPageText(), "1/" + std::to_string(c.pages)) << c.count;
        EXPECT_FALSE(mi->buildingPrev()->isEnabled()) << c.count;
        EXPECT_EQ(mi->buildingNext()->isEnabled(), c.pages > 1) << c.count;
    }
    // Seven: page two shows only the seventh, previous on, next off.
    card().buildings.clear();
    addBuildings(7);
    ManagerInfo* mi = open();
    mi->nextBuildingPage();
    EXPECT_EQ(mi->buildingPageText(), "2/2");
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(mi->buildingButton(i)->isVisible(), i == 6) << i;
    EXPECT_TRUE(mi->buildingPrev()->isEnabled());
    EXPECT_FALSE(mi->buildingNext()->isEnabled());
    mi->nextBuildingPage();  // stays on the last page
    EXPECT_EQ(mi->getBuildingPage(), 2);
    mi->preBuildingPage();
    mi->preBuildingPage();
    EXPECT_EQ(mi->getBuildingPage(), 1);
    // A building of level 0 is dark; the others are lit.
    EXPECT_FALSE(mi->buildingButton(2)->isEnabled());
    EXPECT_TRUE(mi->buildingButton(1)->isEnabled());
}

TEST_F(ManagerInfoTest, PlayerPagesOfTenAndTheirButtons) {
    addPlayers(10);
    ManagerInfo* mi = open();
    EXPECT_EQ(mi->playerPageText(), "1/1");
    EXPECT_FALSE(mi->playerPrev()->isEnabled());
    EXPECT_FALSE(mi->playerNext()->isEnabled());

    addPlayers(11);
    mi = open();
    EXPECT_EQ(mi->playerPageText(), "1/2");
    EXPECT_TRUE(mi->playerNext()->isEnabled());
    mi->nextPlayerPage();
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(mi->playerCell(i)->isVisible(), i == 10) << i;
    // The eleventh sits where the first did: column 0, row 0.
    EXPECT_EQ(mi->playerCell(10)->getPosition(), mi->playerCell(0)->getPosition());
    EXPECT_EQ(mi->playerCell(6)->getPosition(), eng::Vec2(145, -342));
}

TEST_F(ManagerInfoTest, PlayerButtonOnlyWithItsStarFrameAndItOpensTheCard) {
    addFrame("publicHeadFrame_star3.png");
    addPlayers(2);
    card().hero[101].slv = 9;  // no frame of that star level
    screens::fill<screens::Op::gotoSeekPlayerInfo>(
        [](int index, int source) { return SeekPlayerInfo::create(index, source); });
    // The card's player: the viewed manager's player of the button (source 7).
    auto opened = [this] {
        auto* s = dynamic_cast<SeekPlayerInfo*>(ml->getChildByTag(1089));
        return s ? s->player().name : std::string();
    };
    ManagerInfo* mi = open();
    ASSERT_NE(mi->playerButton(0), nullptr);
    EXPECT_EQ(mi->playerButton(1), nullptr);

    // Hidden behind the building page, the button opens nothing.
    frames(1);
    touchinjector::tapNode(mi->playerButton(0)->getNormalImg());
    EXPECT_TRUE(opened().empty());
    mi->selectToggleBtn(1);
    EXPECT_FALSE(mi->buildingPanel()->isVisible());
    EXPECT_TRUE(mi->playerPanel()->isVisible());
    EXPECT_TRUE(mi->toggles()[1]->isSelected());
    EXPECT_FALSE(mi->toggles()[0]->isSelected());
    frames(1);
    touchinjector::tapNode(mi->playerButton(0)->getNormalImg());
    EXPECT_EQ(opened(), "P0");
}

// With the demo's picture sizes, the players' page column (its two hints,
// the page label and both arrows) stands on the card beside the heads, its
// texts apart, and the next arrow turns the page where it is drawn.
TEST_F(ManagerInfoTest, PlayerPageColumnStandsOnTheCard) {
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    addPlayers(16);
    ManagerInfo* mi = open();
    frames(1);
    ASSERT_TRUE(taps::tap(mi->toggles()[1]));
    ASSERT_TRUE(mi->playerPanel()->isVisible());

    const eng::Rect cardRect = scenequery::worldRect(mi->getChildByTag(1008));
    // The right end of what the first row's last head draws.
    float headsRight = 0;
    for (const eng::Node* n : scenequery::findAll<eng::Node>(mi->playerCell(4)))
        if (scenequery::isShown(n)) headsRight = std::max(headsRight, scenequery::worldRect(n).getMaxX());
    std::vector<eng::Rect> column = {mi->playerPrev()->touchRect(), mi->playerNext()->touchRect()};
    for (eng::Node* n : mi->playerPanel()->getChildren())
        if (auto* l = dynamic_cast<const eng::Label*>(n)) column.push_back(layout::inkRect(l));
    ASSERT_EQ(column.size(), 5u);  // two arrows, two hints, the page label
    for (const eng::Rect& r : column) {
        EXPECT_TRUE(layout::inside(r, cardRect));
        EXPECT_GE(r.getMinX(), headsRight) << layout::describe(r);
    }
    EXPECT_FALSE(layout::overlap(mi->playerPrev()->touchRect(), mi->playerNext()->touchRect()));
    EXPECT_EQ(layout::overprints(mi->playerPanel()), std::vector<std::string>());

    EXPECT_EQ(mi->playerPageText(), "1/2");
    ASSERT_TRUE(taps::tap(mi->playerNext()));
    EXPECT_EQ(mi->playerPageText(), "2/2");
    EXPECT_TRUE(mi->playerCell(10)->isVisible());
    EXPECT_FALSE(mi->playerCell(0)->isVisible());
}

TEST_F(ManagerInfoTest, ValueRows) {
    ManagerInfoSC& c = card();
    c.info.name = "Coach";
    c.info.lv = 12;
    c.rank = 4;
    c.wage = 900;
    c.money.fans = 77;
    c.info.AP = 3456;
    c.info.slvl = "";
    ManagerInfo* mi = open();
    EXPECT_EQ(mi->valueText("mi_word_manager_name.png"), "Coach");
    EXPECT_EQ(mi->valueText("mi_word_team_week_pay.png"), "900");
    EXPECT_EQ(mi->valueText("mi_word_rank.png"), "c_friendly_no_rank");
    EXPECT_EQ(mi->valueText("mi_word_manager_level.png"), "c_cl_lv12");
    EXPECT_EQ(mi->valueText("mi_word_fans.png"), "77");
    EXPECT_EQ(mi->valueText("mi_word_team_strength.png"), "3456");
    EXPECT_EQ(mi->valueText("mi_word_sociaty.png"), "c_cl_not_have");
    c.info.slvl = "League B";
    mi = open();
    EXPECT_EQ(mi->valueText("mi_word_rank.png"), "League Bc_cl_rank15c_cl_rank2");
}

// The chart reads the viewed manager's first eleven players in key order,
// not the own squad.
TEST_F(ManagerInfoTest, ChartFromTheViewedPlayersTwelfthIgnored) {
    auto player = [](int key, int pt) {
        SPlayerBaseInfo p;
        p.key = key;
        p.pt = pt;
        return p;
    };
    ManagerInfoSC& c = card();
    // Forwards (line 4): P11..P13 = 100, 200, 300 each, three of them.
    for (int k = 1; k <= 3; ++k) {
        SPlayerBaseInfo p = player(k, 4);
        p.P11 = 100, p.P12 = 200, p.P13 = 300, p.P21 = 30, p.P31 = 60, p.P41 = 90;
        c.hero[k] = p;
    }
    // Midfielders (line 3) and defenders (line 2), keeper (line 1).
    for (int k = 4; k <= 7; ++k) {
        SPlayerBaseInfo p = player(k, 3);
        p.P21 = 50, p.P11 = 10, p.P31 = 20;
        c.hero[k] = p;
    }
    for (int k = 8; k <= 10; ++k) {
        SPlayerBaseInfo p = player(k, 2);
        p.P21 = 40, p.P31 = 15, p.P51 = 30, p.P41 = 60;
        c.hero[k] = p;
    }
    SPlayerBaseInfo keeper = player(11, 1);
    keeper.P51 = 150, keeper.P52 = 75, keeper.P53 = 75;
    c.hero[11] = keeper;
    SPlayerBaseInfo twelfth = player(12, 4);
    twelfth.P11 = 100000;
    c.hero[12] = twelfth;
    // The own squad would give a very different chart.
    SPlayerBaseInfo own = player(1, 4);
    own.P11 = 9999;
    MNetData::share()->squad.players[1] = own;

    ManagerInfo* mi = open();
    EXPECT_EQ(mi->getPValueFromPlayer(11, 4), 300);
    Hexagon* h = mi->chart();
    ASSERT_NE(h, nullptr);
    // Worked by hand:
    // 1: 2 x (300 + 600 + 900) / 100 = 36
    // 2: (45 + 0 + 90 + 2 x (150 + 75 + 75)) / 1.5 / 100 = 4.9
    // 3: (200 + 120) x 0.5 / 100 = 1.6
    // 4: (90 + 180) / 1.5 / 100 = 1.8
    // 5: (180 + 40) / 1.5 / 100 = 1.4666..
    // 6: (270 + 80) / 1.5 / 100 = 2.3333..
    EXPECT_FLOAT_EQ(h->a1, 36.f);
    EXPECT_FLOAT_EQ(h->a2, 4.9f);
    EXPECT_FLOAT_EQ(h->a3, 1.6f);
    EXPECT_FLOAT_EQ(h->a4, 1.8f);
    EXPECT_NEAR(h->a5, 220.f / 150.f, 1e-5);
    EXPECT_NEAR(h->a6, 350.f / 150.f, 1e-5);
    EXPECT_EQ(h->r, 255.f);
    EXPECT_EQ(h->g, 0.f);
}

TEST_F(ManagerInfoTest, ParseUserInfo) {
    MyDatabase* db = MyDatabase::share();
    db->ParseUserInfo(R"({"code":0,"data":{"wage":5,"price":7,"rank":"2",
        "info":{"uid":9,"name":"Rival","lv":"30","slvl":"Gold","ico":"t3","AP":1500},
        "money":{"fans":12,"honor":4,"hsjy":"2.5"},
        "hero":[{"key":31,"name":"A","pt":4},{"key":5,"name":"B","pt":2}],
        "build":[{"id":101,"val":3},{"id":109,"val":0}]}})");
    ManagerInfoSC& c = card();
    EXPECT_EQ(c.wage, 5);
    EXPECT_EQ(c.rank, 2);
    EXPECT_EQ(c.info.name, "Rival");
    EXPECT_EQ(c.info.lv, 30);
    EXPECT_EQ(c.info.slvl, "Gold");
    EXPECT_EQ(c.money.fans, 12);
    EXPECT_DOUBLE_EQ(c.money.hsjy, 2.5);
    ASSERT_EQ(c.hero.size(), 2u);
    EXPECT_EQ(c.hero.begin()->first, 5);
    EXPECT_EQ(c.hero.at(31).name, "A");
    EXPECT_EQ(c.buildings, (std::vector<std::pair<int, int>>{{101, 3}, {109, 0}}));

    // Another manager past the top level keeps the experience the server
    // sends (only the own manager's is shown as 0 there), and the card
    // leaves the own manager's record alone.
    MNetData::share()->mUserInfo.exp = 77;
    db->ParseUserInfo(R"({"code":0,"data":{"info":{"name":"Veteran","lv":120,"exp":4500}}})");
    EXPECT_EQ(c.info.lv, 120);
    EXPECT_EQ(c.info.exp, 4500);
    EXPECT_EQ(MNetData::share()->mUserInfo.exp, 77);

    // A later answer is another manager's card: the blocks it leaves out
    // (info, money, a players list, a buildings list) are empty, never the
    // previous manager's.
    db->ParseUserInfo(R"({"code":0,"data":{"wage":6,"hero":{"31":{}},"build":"none"}})");
    EXPECT_EQ(c.wage, 6);
    EXPECT_EQ(c.price, 0);
    EXPECT_EQ(c.info.name, "");
    EXPECT_EQ(c.info.lv, 0);
    EXPECT_EQ(c.money.fans, 0);
    EXPECT_DOUBLE_EQ(c.money.hsjy, 0);
    EXPECT_TRUE(c.hero.empty());
    EXPECT_TRUE(c.buildings.empty());
    // Without "data", with a data that is not an object, or not JSON: nothing changes.
    db->ParseUserInfo(R"({"code":0,"data":"busy"})");
    db->ParseUserInfo(R"({"code":0})");
    db->ParseUserInfo("<html>");
    EXPECT_EQ(c.wage, 6);
}

// A second answer 70 while a card is open: one card, built from the new answer.
TEST_F(ManagerInfoTest, SecondAnswerReplacesTheOpenCard) {
    MyDatabase* db = MyDatabase::share();
    int zero = 0;
    db->ParseUserInfo(R"({"code":0,"data":{"info":{"name":"First"}}})");
    db->Dispatch(PT_UserInfo, &zero);
    frames(2);
    ASSERT_NE(card70(), nullptr);
    EXPECT_EQ(card70()->valueText("mi_word_manager_name.png"), "First");
    db->ParseUserInfo(R"({"code":0,"data":{"info":{"name":"Second"}}})");
    db->Dispatch(PT_UserInfo, &zero);
    frames(2);
    EXPECT_EQ(card70()->valueText("mi_word_manager_name.png"), "Second");
    int cards = 0;
    for (eng::Node* n : ml->getChildren()) cards += dynamic_cast<ManagerInfo*>(n) != nullptr;
    EXPECT_EQ(cards, 1);
    ml->goOutManagerInfo();
    EXPECT_EQ(card70(), nullptr);
}

}  // namespace
