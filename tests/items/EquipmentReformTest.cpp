// The equipment reform screen on the root layer's real pump against the
// stand-in game server: the two lists with their paging, the strengthen tab
// with its cool-down, refining with locks, the batch chooser, degree-up and
// recast. After every answer the pack and the squad record agree with what
// the server sent.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/FormationData.h"
#include "data/ItemData.h"
#include "items/CBatchRefineEquipment.h"
#include "items/CEquipmentReform.h"
#include "items/ItemsBlock.h"
#include "standin/SceneQuery.h"
#include "support/Layout.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/TouchInjector.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

ItemsBlock& ws() { return MNetData::share()->block<ItemsBlock>(); }

// The table is keyed by the id written as text. equipLevel is the star level, which picks the row
// of m_equipConfig that applies to a piece: id 3001 has star level 3 and so follows
// m_equipConfig[3].
void addRow(int id, const char* name, int equipLevel) {
    auto* it = new Item();
    it->id = id;
    it->icon = "none";
    it->name = name;
    it->type = 1;
    it->equipLevel = equipLevel;
    ItemData::share()->addItem(std::to_string(id), it);
}

// Writes a piece the way the scripted server sends it. With lines = 2 the equ list is
// ["P11",10,"",0],["P12",20,"",0]. A pos other than 0 puts the piece in bag 1, pos 0 in bag 2. No
// growth is written, so a test that needs sgr inserts it into the text itself.
std::string equipJson(int key, int id, int lv, int lines, int pos = 0) {
    std::string equ;
    for (int i = 0; i < lines; ++i) equ += std::string(i ? "," : "") + "[\"P" + std::to_string(11 + i) + "\"," + std::to_string(10 * (i + 1)) + ",\"\",0]";
    return "{\"id\":" + std::to_string(id) + ",\"key\":" + std::to_string(key) + ",\"number\":1,\"lv\":" +
           std::to_string(lv) + ",\"bag\":" + (pos ? "1" : "2") + ",\"pos\":" + std::to_string(pos) + ",\"equ\":[" + equ + "]}";
}

// The same piece as equipJson describes, but as the client's own record, so a piece held at the
// start and one answered later agree line by line. The growth of 1.5 is what the panel adds per
// level: a first line of 10 shows 11.5 as its next value.
SItemInfo equipment(int key, int id, int lv, int lines, int bag = 2, int pos = 0) {
    SItemInfo it;
    it.key = key;
    it.id = id;
    it.num = 1;
    it.lv = lv;
    it.bag = bag;
    it.pos = pos;
    it.sgr = 1.5f;
    for (int i = 0; i < lines; ++i) {
        SEquipmentAttr a;
        a.name1 = "P" + std::to_string(11 + i);
        a.value1 = 10.f * static_cast<float>(i + 1);
        it.equ.push_back(a);
    }
    return it;
}

// Puts a piece into the client's data directly, without an answer from the server. Holding a key
// again replaces its record, which is how the open helpers give key 32 other levels and lines; the
// key is then appended to m_allItemkey once more.
void hold(const SItemInfo& it) {
    BagState& bag = MNetData::share()->bag;
    bag.m_allItemInfo[it.key] = it;
    bag.m_allItemkey.push_back(it.key);
    MNetData::share()->fileIntoPack(it);
}


// The position in equip is the slot and the value is the key of the piece worn there, 0 for an
// empty slot. The keys must also be held in the bag for the screen to find the pieces.
void addPlayer(int key, const std::string& name, std::vector<int> equip) {
    SPlayerBaseInfo p;
    p.key = key;
    p.id = key;
    p.fname = name;
    p.qlv = 1;
    p.equip = std::move(equip);
    MNetData::share()->squad.players[key] = p;
}

// The world the three suites share: scripted tables, eight players and three worn pieces, with the
// root layer already running. A test adds its own pieces and server answers first and then calls
// open() or one of the open helpers.
class EquipmentReformBase : public rootworld::LoopbackFixture {
protected:
    // The order matters: the base fixture comes first, then tables left by an earlier test are
    // dropped and filled anew, and startRoot() runs last, so that the root layer starts with its
    // screens, tables and player data in place.
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        ItemData::destroy();
        FormationData::destroy();
        addRow(3001, "Blue boots", 3);
        addRow(3002, "Green shirt", 1);
        addRow(2001, "Star 2 gloves", 2);
        addRow(4001, "Purple boots", 4);
        addRow(1201, "Blue stone", 0);
        addRow(1202, "Red stone", 0);
        auto* layout = new LayoutType();
        layout->id = 442;
        layout->lines = {4, 4, 2};
        FormationData::share()->addLayoutType(layout);
        // The demo's pictures and sizes: the screen lays out at its real size, so
        // each control answers only its own place.
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/../../host/demo_res");
        // The root layer opens screens through these registered factories, so both real screens
        // have to be filled in before a test asks for them. The item description is replaced by an
        // empty node that just notes which id was asked for.
        screens::fill<screens::Op::gotoEquipmentReform>(&CEquipmentReform::create);
        screens::fill<screens::Op::gotoBatchRefineEquipment>(&CBatchRefineEquipment::create);
        screens::fillAs<screens::Op::gotoPublicItemDes, eng::Node>([this](int id, bool) {
            popups.push_back(id);
            return eng::Node::create();
        });
        MNetData* d = MNetData::share();
        ItemsBlock& w = ws();
        // The index is the star level and the second number is the highest level a piece of that
        // star level can reach: 40 for star 3, 50 for star 4. Key 32 at level 40 is therefore at
        // its maximum, while key 31 at level 9 is not.
        w.m_equipConfig[3] = {3, 40, 1.5f, 1.5f};
        w.m_equipConfig[4] = {4, 50, 2.f, 0.33f};
        w.m_equipConfig[1] = {1, 10, 1.f, 1.f};
        w.m_equipConfig[2] = {2, 30, 1.f, 1.f};
        // Prices are filed under the level to be reached, so a level 9 piece reads entry 10. Entry
        // 41 gives the level 40 piece a price too, so when its cost is hidden the reason is the
        // maximum and not a missing price.
        w.m_equipCost[10] = 1500;
        w.m_equipCost[41] = 3000;
        // Starters in slots 0, 2 and 5; slots 1, 3 and 4 are open.
        d->formation.key = 442;
        // A 0 is an open slot. The three starters stand at slots 0, 2 and 5, so a list that
        // stopped at the first gap, or drew a cell for it, would show the wrong players.
        d->formation.lineup = {501, 0, 502, 0, 0, 503};
        addPlayer(501, "Keeper", {0, 31, 0, 0, 0, 0});
        addPlayer(502, "Back", {0, 0, 0, 0, 0, 0});
        // This list has three places where those of the other two starters have six, so the screen
        // also meets a player whose record is shorter than the row of slots it draws.
        addPlayer(503, "Mid", {0, 32, 33});
        for (int k = 510; k < 515; ++k) addPlayer(k, "Sub" + std::to_string(k), {0});
        hold(equipment(31, 3001, 9, 3));
        hold(equipment(32, 3001, 40, 4));
        hold(equipment(33, 3002, 5, 3));
        startRoot();
        frames(2);
    }
    // Undone in the reverse order of SetUp: the two static tables go first, then the base fixture
    // takes down the rest.
    void TearDown() override {
        ItemData::destroy();
        FormationData::destroy();
        rootworld::LoopbackFixture::TearDown();
    }
    // Returns null when the screen did not come up, so callers check the pointer before use. The
    // two frames let the root layer put the screen in place; answers from the server need settle()
    // on top of that.
    CEquipmentReform* open() {
        ml->gotoEquipmentReform();
        frames(2);
        return ml->getEquipmentReform();
    }
    // Looked up anew at each call, so a null result is how the tests see that the chooser has
    // closed. A pointer kept from before the closing must not be used after it.
    CBatchRefineEquipment* chooser() const { return dynamic_cast<CBatchRefineEquipment*>(ml->getChildByTag(1116)); }
    // Key 32 (star 3, level 40, six lines) chosen on the refine tab.
    CEquipmentReform* openOnRefine() {
        // A count that is already known keeps the refine tab from asking the server, so the
        // requests a test reads are those of its own taps. Six lines open all three balls of the
        // refine tab, since ball 0 belongs to the fourth line.
        ws().m_refineFree = 3;
        hold(equipment(32, 3001, 40, 6));
        CEquipmentReform* r = open();
        if (!r) return nullptr;
        // Cell 2 is the third starter, key 503. Choosing a player selects the first piece worn,
        // here key 32, and the tab tapped next is drawn for that piece.
        tapButton(r->playerCell(2).toggle);
        tapButton(r->tab(2));
        frames(1);
        return r;
    }
    // Key 32 (star 3, level 11, four lines) drawn on the recast tab.
    CEquipmentReform* openOnRecast() {
        hold(equipment(32, 3001, 11, 4));
        CEquipmentReform* r = open();
        if (!r) return nullptr;
        tapButton(r->playerCell(2).toggle);
        tapButton(r->tab(4));
        // The recast tab asks for its price and for the owned materials, so the screen is handed
        // back once those answers are in. Null stands for a screen that did not open as well as
        // for answers that did not arrive.
        return settle() ? r : nullptr;
    }
    // The OK of the dialog on top: it takes every touch until closed.
    void tapDialogOk() {
        // A failed ASSERT in this void helper leaves just the helper; the calling test goes on.
        // The wait of up to 60 steps lets the opening animation end, because a button that is
        // still growing is not yet at its final place.
        auto* d = scenequery::findFirst<Dialog>(eng::Director::getInstance()->getRunningScene());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(stepUntil([d] { return d->getNumberOfRunningActions() == 0; }, 60));  // grown in
        tapButton(d->getRightButton());
    }
    std::vector<int> popups;
};
class EquipmentReform : public EquipmentReformBase {};
class EquipmentRefine : public EquipmentReformBase {};
class DegreeUpRecast : public EquipmentReformBase {};

}  // namespace

TEST_F(EquipmentReform, PlayerListSkipsOpenSlotsAndPages) {
    CEquipmentReform* r = open();
    ASSERT_NE(r, nullptr);
    // Starters come first in lineup order, with the open slots left out, then the other players by
    // key. Eight players at six to a page make two pages, and the second holds 513 and 514 alone,
    // hence its visible cell 1 and hidden cell 2.
    EXPECT_EQ(r->playerKeys(), (std::vector<int>{501, 502, 503, 510, 511, 512, 513, 514}));
    EXPECT_EQ(r->playerPages(), 2);
    // Every player after an open slot is drawn.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(r->playerCell(i).toggle->isVisible()) << i;
    EXPECT_EQ(r->playerCell(2).name->getString(), "Mid");
    EXPECT_EQ(r->pageLabel()->getString(), "1/2");
    EXPECT_EQ(r->selectedKey(), 31);  // the first filled slot of the first player
    tapButton(taps::buttonShowing(r, "btn_right_up.png"));
    EXPECT_EQ(r->pageLabel()->getString(), "2/2");
    EXPECT_TRUE(r->playerCell(1).toggle->isVisible());
    EXPECT_FALSE(r->playerCell(2).toggle->isVisible());
    // A player without equipment keeps the previous selection.
    EXPECT_EQ(r->selectedKey(), 31);
}

// The list buttons, the four tabs and the cells of both lists each answer
// their own part of the screen, and the list buttons switch the lists where
// they are drawn.
TEST_F(EquipmentReform, ListButtonsTabsAndCellsAnswerApart) {
    CEquipmentReform* r = open();
    ASSERT_NE(r, nullptr);
    frames(70);  // slid in
    MButton* playerList = taps::buttonShowing(r, "equipmentReform_playerOptionFrame.png");
    MButton* packList = taps::buttonShowing(r, "equipmentReform_bagOptionFrame.png");
    ASSERT_NE(playerList, nullptr);
    ASSERT_NE(packList, nullptr);
    // Compares each pair once, as j starts after i, and names both areas on failure. Overlapping
    // touch areas would let one control take the taps meant for another, which the eye may miss
    // because the pictures can be smaller than the areas.
    auto apart = [](const std::vector<std::pair<std::string, eng::Rect>>& c) {
        for (size_t i = 0; i < c.size(); ++i)
            for (size_t j = i + 1; j < c.size(); ++j)
                EXPECT_FALSE(layout::overlap(c[i].second, c[j].second))
                    << c[i].first << " " << layout::describe(c[i].second) << " and " << c[j].first << " "
                    << layout::describe(c[j].second);
    };
    std::vector<std::pair<std::string, eng::Rect>> top = {{"player list", playerList->touchRect()},
                                                          {"pack list", packList->touchRect()}};
    for (int t = 1; t <= 4; ++t) top.push_back({"tab " + std::to_string(t), r->tab(t)->touchRect()});
    // Copies the list buttons and tabs and adds the cells of one list. The two lists share the
    // same part of the screen and are never shown together, so they are checked in two rounds and
    // not against each other.
    auto withCells = [&](bool pack) {
        std::vector<std::pair<std::string, eng::Rect>> c = top;
        if (pack)
            for (int i = 0; i < 10; ++i) c.push_back({"pack " + std::to_string(i), r->packCell(i).toggle->touchRect()});
        else {
            for (int i = 0; i < 6; ++i) c.push_back({"player " + std::to_string(i), r->playerCell(i).toggle->touchRect()});
            for (int i = 0; i < 5; ++i) c.push_back({"slot " + std::to_string(i), r->slotCell(i).toggle->touchRect()});
        }
        return c;
    };
    apart(withCells(false));
    apart(withCells(true));

    // A finger on each list button's foot switches the lists.
    const eng::Rect pr = packList->touchRect();
    // The taps land a few points inside a corner, not in the middle, because an edge is where a
    // neighbour lying on top would take the touch first.
    touchinjector::tap(pr.getMaxX() - 3, pr.getMinY() + 2);
    frames(1);
    EXPECT_TRUE(scenequery::isShown(r->packCell(0).toggle));
    EXPECT_FALSE(scenequery::isShown(r->playerCell(0).toggle));
    const eng::Rect lr = playerList->touchRect();
    touchinjector::tap(lr.getMinX() + 3, lr.getMinY() + 2);
    frames(1);
    EXPECT_TRUE(scenequery::isShown(r->playerCell(0).toggle));
    // The strengthen tab's left end picks it back from the refine tab.
    ws().m_refineFree = 3;  // known: the refine tab asks for nothing
    tapButton(r->tab(2));
    ASSERT_TRUE(r->tab(2)->isSelected());
    const eng::Rect sr = r->tab(1)->touchRect();
    touchinjector::tap(sr.getMinX() + 2, sr.getMidY());
    frames(1);
    EXPECT_TRUE(r->tab(1)->isSelected());
    EXPECT_FALSE(r->tab(2)->isSelected());
}

TEST_F(EquipmentReform, StrengthenPanelCostsAndMaximum) {
    CEquipmentReform* r = open();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->currentTab(), 1);
    EXPECT_EQ(r->lower().cost->getString(), "2250");  // 1500 x 1.5
    EXPECT_TRUE(r->lower().strengthen->isEnabled());
    // The cool-down line: "VIP7" ends 115 left of the panel's middle (the
    // strengthen button's x), the cancel text starts 70 left of it.
    const float middle = r->lower().strengthen->getPositionX();
    const eng::Rect vip = scenequery::worldRect(r->lower().vip);
    const eng::Rect cancel = scenequery::worldRect(r->lower().cancelText);
    // The labels are measured in world coordinates but the layout is given within the panel, so
    // the panel's own left origin is subtracted. A vip label ending at world x 400 in a panel that
    // starts at 100 ends at 300 in the panel.
    const float toWorld = r->lower().node->convertToWorldSpace(eng::Vec2()).x;
    EXPECT_NEAR(vip.getMaxX() - toWorld, middle - 115, 0.5);
    EXPECT_NEAR(cancel.getMinX() - toWorld, middle - 70, 0.5);
    EXPECT_FLOAT_EQ(r->lower().vip->getPositionY(), r->lower().cancelText->getPositionY());
    EXPECT_EQ(r->panel().nextLevel->getString(), "10");
    // The first line's 10 plus the growth of 1.5 for one level. The arrow and the next level
    // belong to this preview and vanish with it at the maximum, while the current value stays.
    EXPECT_EQ(r->panel().balls[0].nextValue->getString(), "11.5");
    // Player 3 wears a level 40 piece of star level 3: at the maximum.
    tapButton(r->playerCell(2).toggle);
    EXPECT_EQ(r->selectedKey(), 32);
    EXPECT_FALSE(r->lower().strengthen->isEnabled());
    EXPECT_FALSE(r->lower().cost->isVisible());
    EXPECT_FALSE(r->panel().nextLevel->isVisible());
    EXPECT_FALSE(r->panel().balls[0].arrow->isVisible());
    EXPECT_TRUE(r->panel().balls[0].value->isVisible());
    // The price is the entry for the next level times the star level's factor: 1500 x 0.33 = 495.
    // Both are set here so that the sum can be read in one place.
    ws().m_equipConfig[4].sub = 0.33f;
    ws().m_equipCost[10] = 1500;
    hold(equipment(34, 4001, 9, 1));
    r->refreshReformInfo(34);
    EXPECT_EQ(r->lower().cost->getString(), "495");
    // A key the pack no longer holds shows the empty panel.
    r->refreshReformInfo(999);
    EXPECT_FALSE(r->lower().strengthen->isEnabled());
    EXPECT_FALSE(r->panel().level->isVisible());
}

TEST_F(EquipmentReform, StrengthenUnderACoolDownThenClearIt) {
    MNetData* d = MNetData::share();
    d->money.qiubi = 10000;
    d->money.meijin = 100;
    // One second more than the 600 tested below, so the check still holds if the server clock
    // moves on by a second while the screen opens. The lock flag is separate from the end time and
    // both must be set for the locked state.
    ws().m_equipStime = d->currentServerTime() + 601;
    ws().m_equipSlock = true;
    // Two answers for two steps: the first clears the cool-down and takes 2 meijin, 100 to 98; the
    // second returns the piece at level 10 and takes 2250 qiubi, 10000 to 7750. The client takes
    // both prices from the answers' M: texts.
    server.answer("houqin/ASequip", R"({"code":0,"data":{"equip":31,"info":"M:meijin:2"}})");
    server.answer("houqin/Sequip", std::string(R"({"code":0,"data":{"equip":)") + equipJson(31, 3001, 10, 3) +
                                       R"(,"info":{"stime":0,"slock":0},"sub":"M:qiubi:2250"}})");
    CEquipmentReform* r = open();
    ASSERT_NE(r, nullptr);
    EXPECT_GE(r->remainingCoolDown(), 600);
    EXPECT_TRUE(r->lower().clearCd->isVisible());
    // Locked: the strengthen button asks to clear instead of sending.
    tapButton(r->lower().strengthen);
    frames(2);
    EXPECT_TRUE(calls().empty());
    tapDialogOk();
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls(), (std::vector<std::string>{"houqin/ASequip"}));
    EXPECT_EQ(server.requests().back().param("Bkey"), "31");
    EXPECT_FALSE(ws().m_equipSlock);
    EXPECT_EQ(d->money.meijin, 98);
    EXPECT_EQ(r->remainingCoolDown(), 0);
    // The remaining time is 0 at once, but the clear button is checked after 61 frames, just over
    // a second at sixty frames a second, to give the screen's periodic update time to hide it.
    frames(61);
    EXPECT_FALSE(r->lower().clearCd->isVisible());

    tapButton(r->lower().strengthen);
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls().back(), "houqin/Sequip");
    EXPECT_EQ(d->getItemInfoByKey(31).lv, 10);
    EXPECT_EQ(d->money.qiubi, 7750);
    EXPECT_EQ(r->panel().level->getString(), "10");
    EXPECT_EQ(r->slotCell(0).level->getString(), "c_equipmentReform_level   10");
    // The squad record still names the key the pack holds.
    EXPECT_EQ(d->getPlayerBaseInfoByKey(501).equip[1], d->getItemInfoByKey(31).key);
}

// Once no cool-down is left the lock is lifted, whether the server gave
// it an end or not: the strengthen button then sends the strengthen
// instead of offering to clear a cool-down.
TEST_F(EquipmentReform, NoCoolDownLeftLiftsTheLock) {
    server.answer("houqin/Sequip", std::string(R"({"code":0,"data":{"equip":)") + equipJson(31, 3001, 10, 3) +
                                       R"(,"info":{"stime":0,"slock":0},"sub":"M:qiubi:0"}})");
    const struct {
        const char* what;
        int endsIn;  // seconds from now; -1 for no end time
    } cases[] = {{"a cool-down that runs out", 2}, {"a lock without an end time", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ws().m_equipStime = c.endsIn < 0 ? 0 : MNetData::share()->currentServerTime() + c.endsIn;
        ws().m_equipSlock = true;
        CEquipmentReform* r = open();
        ASSERT_NE(r, nullptr);
        // The cool-down of two seconds gets 120 frames and a margin of 200, so 320 in all; the
        // lock without an end time gets the margin alone. No request is scripted for this wait,
        // since the screen lifts the lock by itself.
        frames(60 * (c.endsIn < 0 ? 0 : c.endsIn) + 200);
        EXPECT_EQ(r->remainingCoolDown(), 0);
        EXPECT_FALSE(scenequery::isShown(r->lower().clearCd));
        server.clearRequests();
        tapButton(r->lower().strengthen);
        ASSERT_TRUE(settle());
        EXPECT_EQ(scenequery::findFirst<Dialog>(eng::Director::getInstance()->getRunningScene()), nullptr);
        EXPECT_EQ(calls(), (std::vector<std::string>{"houqin/Sequip"}));
        // The screen is closed between the cases so that the next one opens with the time and lock
        // set at the top of the loop, not with what the last one left.
        ml->goOutEquipmentReform();
        ASSERT_TRUE(settle());
    }
}

TEST_F(EquipmentReform, PackListPagesAndPlaceholders) {
    // Keys 100 to 119 lie in bag 1, each at its own place. The three worn pieces were held in bag
    // 2, so they stay out of the pack list and the count is exactly 20.
    for (int k = 0; k < 20; ++k) hold(equipment(100 + k, 3001, 1, 1, 1, 100 + k));
    hold(equipment(200, 3001, 1, 0, 1, 130));  // no attribute line: not equipment
    CEquipmentReform* r = open();
    ASSERT_NE(r, nullptr);
    tapButton(taps::buttonShowing(r, "equipmentReform_bagOptionFrame.png"));
    EXPECT_EQ(r->packList().size(), 20u);  // bag 1 with lines only
    EXPECT_EQ(r->packPages(), 2);
    EXPECT_EQ(r->selectedKey(), 100);
    tapButton(taps::buttonShowing(r, "btn_right_up.png"));
    tapButton(taps::buttonShowing(r, "btn_right_up.png"));  // no third page
    EXPECT_EQ(r->packPage(), 2);
    EXPECT_TRUE(r->packCell(9).toggle->isEnabled());
    tapButton(r->packCell(9).toggle);
    // Ten cells to a page: cell 9 of page 2 is entry 10 + 9 = 19, which is key 119. The second tap
    // on the arrow must therefore have left the page at 2.
    EXPECT_EQ(r->selectedKey(), 119);
}

TEST_F(EquipmentReform, RefineWithTwoLocksThenAnotherItemDropsThem) {
    // A count of -1 means not known yet, so opening the refine tab asks houqin/rfree and shows the
    // 2 it answers. The refine answer carries no count, so the 1 shown afterwards is counted down
    // by the client.
    ws().m_refineFree = -1;
    server.answer("houqin/rfree", R"({"code":0,"data":{"free":2}})");
    server.answer("houqin/refine", std::string(R"({"code":0,"data":{"equip":)") + equipJson(32, 3001, 40, 6) +
                                       R"(,"sub":"M:meijin:0"}})");
    hold(equipment(32, 3001, 40, 6));
    CEquipmentReform* r = open();
    ASSERT_NE(r, nullptr);
    tapButton(r->playerCell(2).toggle);
    ASSERT_EQ(r->selectedKey(), 32);
    tapButton(r->tab(2));
    ASSERT_TRUE(settle());
    EXPECT_EQ(r->currentTab(), 2);
    EXPECT_EQ(r->panel().freeCount->getString(), "2");
    EXPECT_TRUE(r->lower().refine->isEnabled());
    for (int b : {0, 1}) tapButton(r->panel().balls[static_cast<size_t>(b)].lock);
    // Locks are sent by number counted from one: the first two balls give 1 and 2, joined with a 0
    // between them as 102. A single lock on the third ball is sent as plain 3, as the batch test
    // shows.
    EXPECT_EQ(r->lockText(), "102");
    tapButton(r->lower().refine);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests().back().param("lock"), "102");
    EXPECT_EQ(r->panel().freeCount->getString(), "1");
    // Another item: the locks are gone.
    tapButton(r->slotCell(1).toggle);
    EXPECT_EQ(r->selectedKey(), 33);
    EXPECT_EQ(r->lockText(), "");
    // Going back to the first piece must not bring its locks back either; they belong to the
    // current selection and are not remembered per piece.
    tapButton(r->slotCell(0).toggle);
    EXPECT_EQ(r->lockText(), "");
}

TEST_F(EquipmentReform, RefineBelowMaximumAndUnopenedLines) {
    // Zero is a known count, unlike -1, so the refine tab sends no question and the last request
    // read below is the opening of the line.
    ws().m_refineFree = 0;
    server.answer("houqin/openRefine", std::string(R"({"code":0,"data":{"equip":)") + equipJson(32, 3001, 40, 5) + "}}");
    CEquipmentReform* r = open();
    ASSERT_NE(r, nullptr);
    tapButton(r->tab(2));
    frames(1);
    // Key 31 is below its maximum.
    EXPECT_TRUE(r->panel().openRefineText->isVisible());
    EXPECT_FALSE(r->lower().refine->isEnabled());
    EXPECT_FALSE(r->panel().balls[0].open->isEnabled());
    // Key 32 at its maximum with four lines: ball 1 open, balls 2 and 3 to open.
    tapButton(r->playerCell(2).toggle);
    EXPECT_TRUE(r->panel().balls[0].lock->isVisible());
    EXPECT_FALSE(r->panel().balls[0].open->isVisible());
    EXPECT_TRUE(r->panel().balls[2].open->isVisible());
    EXPECT_TRUE(r->panel().balls[2].open->isEnabled());
    // A lock on a line not opened is never sent (set directly: no finger reaches a hidden lock).
    r->panel().balls[2].lock->selected();
    EXPECT_EQ(r->lockText(), "");
    tapButton(r->panel().balls[1].open);
    ASSERT_TRUE(settle());
    // The line to open goes out counted from one, so ball index 1 is sent as 2. The answer brings
    // five lines, three basic ones and two refined, and that is what turns ball 1 from its open
    // button to its lock.
    EXPECT_EQ(server.requests().back().param("Rkey"), "2");
    EXPECT_TRUE(r->panel().balls[1].lock->isVisible());
    EXPECT_EQ(MNetData::share()->getItemInfoByKey(32).equ.size(), 5u);
}

TEST_F(DegreeUpRecast, AgainstServer) {
    // sub1 is the price of the degree-up and sub2 that of the recast. P entries name an item and a
    // number, M entries a currency and an amount, so this tab shows two materials and 20000 qiubi.
    server.answerWhen("init/config", "id", "3001",
                      R"({"code":0,"data":[{"id":3001,"tar":4001,"sub1":"P:1201:5,P:1202:3,M:qiubi:20000","sub2":"P:1201:1,P:1202:2,M:yanjiu:300"}]})");
    server.answerWhen("init/config", "id", "4001", R"({"code":0,"data":[]})");
    // Item 1202 comes as two stacks, 1 + 2 = 3, and the answer's order differs from the price's.
    // Counts taken by position instead of by id would show wrong numbers here.
    server.answer("bag/ids", R"({"code":0,"data":[{"id":1202,"num":1},{"id":1201,"num":4},{"id":1202,"num":2}]})");
    server.answer("equip/rise", std::string(R"({"code":0,"data":)") + equipJson(32, 4001, 40, 4) +
                                    R"(,"upsert":{"M":"M:qiubi:500"}})");
    // The degree-up is followed by a reload of the pack. It has to answer with the raised piece,
    // id 4001 under the unchanged key 32, or the reload would put the old one back.
    server.answer("init/data", R"({"code":0,"data":[)" + equipJson(32, 4001, 40, 4, 0) + "]}");
    server.answer("mail/getTotal", R"({"code":0,"data":{"totol":0}})");
    CEquipmentReform* r = open();
    ASSERT_NE(r, nullptr);
    // Star level 1: refused with its text, back to tab 1.
    tapButton(r->slotCell(0).toggle);
    tapButton(r->playerCell(2).toggle);
    tapButton(r->slotCell(1).toggle);
    ASSERT_EQ(r->selectedKey(), 33);
    tapButton(r->tab(3));
    frames(1);
    EXPECT_EQ(r->currentTab(), 1);
    EXPECT_TRUE(calls().empty());
    tapDialogOk();  // the refusal's text

    tapButton(r->slotCell(0).toggle);  // key 32, star 3, level 40
    tapButton(r->tab(3));
    ASSERT_TRUE(settle());
    EXPECT_EQ(r->currentTab(), 3);
    ASSERT_GE(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].param("key"), "EquipUp");
    EXPECT_EQ(server.requests()[1].param("ids"), "1201,1202");
    // Owned counts by id, split stacks summed.
    EXPECT_EQ(r->materialTexts(), (std::vector<std::string>{"4/5", "3/3"}));
    ASSERT_NE(r->degreeUpCostLabel(), nullptr);
    const std::string cost = r->degreeUpCostLabel()->getString();
    EXPECT_EQ(cost.substr(cost.size() - 5), "20000");
    // Just 4 of the 5 needed stones are owned, and the tap still sends the request: the screen
    // shows the shortage but leaves the decision to the server, which accepts it here.
    tapButton(r->degreeUpButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(MNetData::share()->bag.lastRaisedItem, 32);
    EXPECT_EQ(r->selectedKey(), 32);
    EXPECT_EQ(MNetData::share()->getItemInfoByKey(32).id, 4001);
    const std::vector<std::string> seen = calls();
    ASSERT_GE(seen.size(), 4u);
    // The first four calls are compared in order and later ones are left free, because the raised
    // piece has a new id and the tab asks for that id's price as well.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4),
              (std::vector<std::string>{"init/config", "bag/ids", "equip/rise", "init/data"}));
    int reloads = 0;
    for (const std::string& c : seen) reloads += c == "init/data";
    EXPECT_EQ(reloads, 1);
    // Star level 4 asks its own config (no rows): no price is left from before.
    EXPECT_EQ(ws().m_degreeUpId, 0);
}

TEST_F(DegreeUpRecast, RefusedRecastThenTheTabRedrawnWithoutPreview) {
    server.answerWhen("init/config", "id", "3001",
                      R"({"code":0,"data":[{"id":3001,"tar":4001,"sub1":"P:1201:5,M:qiubi:1","sub2":"P:1201:1,P:1202:2,M:yanjiu:300"}]})");
    server.answer("bag/ids", R"({"code":0,"data":[{"id":1202,"num":7},{"id":1201,"num":1}]})");
    server.answer("equip/recast", R"({"code":1,"msg":"props_notEnough"})");
    CEquipmentReform* r = openOnRecast();
    ASSERT_NE(r, nullptr);
    // Every "P" id of the recast price is asked for and matched by id.
    EXPECT_EQ(server.requests().back().param("ids"), "1201,1202");
    EXPECT_EQ(r->materialTexts(), (std::vector<std::string>{"1/1", "7/2"}));
    ASSERT_NE(r->recastButton(), nullptr);
    tapButton(r->recastButton());
    // The flag is raised by the tap itself, before any answer, and has to fall on a refusal too.
    // If it stayed up, the screen would go on waiting for an answer that has already come.
    EXPECT_TRUE(r->recastPending());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(r->recastPending());
    // The tab is tapped again while it is already chosen, so it is rebuilt from the data. The
    // refusal left no candidate, hence there is no preview node and the recast button stays
    // visible.
    tapButton(r->tab(4));
    ASSERT_TRUE(settle());
    EXPECT_EQ(r->recastPreviewNode(), nullptr);
    EXPECT_TRUE(r->recastButton()->isVisible());
}

TEST_F(DegreeUpRecast, RecastPreviewSaveAndCancel) {
    server.answerWhen("init/config", "id", "3001",
                      R"({"code":0,"data":[{"id":3001,"tar":4001,"sub1":"","sub2":"P:1201:1,M:yanjiu:300"}]})");
    server.answer("bag/ids", R"({"code":0,"data":[{"id":1201,"num":1}]})");
    // The last character is the closing brace, so inserting before it adds fields to the object.
    // sgr is the growth the piece has and cgr the one offered, which the preview turns into the
    // values shown beside the old ones.
    std::string recast = equipJson(32, 3001, 11, 4);
    recast.insert(recast.size() - 1, ",\"sgr\":1.5,\"cgr\":2.0");
    server.answer("equip/recast", std::string(R"({"code":0,"data":)") + recast + "}");
    // The reload carries the growth but not the candidate.
    std::string reloaded = equipJson(32, 3001, 11, 4);
    reloaded.insert(reloaded.size() - 1, ",\"sgr\":1.5");
    server.answer("init/data", R"({"code":0,"data":[)" + reloaded + "]}");
    server.answer("mail/getTotal", R"({"code":0,"data":{"totol":0}})");
    CEquipmentReform* r = openOnRecast();
    ASSERT_NE(r, nullptr);
    tapButton(r->recastButton());
    ASSERT_TRUE(settle());
    ASSERT_NE(r->recastPreviewNode(), nullptr);
    EXPECT_TRUE(r->recastPreviewNode()->isVisible());
    // 30 + (2.0 - 1.5) x (11 - 1) = 35 on the third line.
    ASSERT_EQ(r->previewTexts().size(), 3u);
    EXPECT_EQ(r->previewTexts()[2], "35");
    EXPECT_FALSE(r->recastButton()->isVisible());
    // Cancelling is settled in the client: the preview is hidden and the recast button returns,
    // while the number of requests stays as it was.
    const size_t sent = server.requests().size();
    tapButton(taps::buttonShowing(r, "Equipment_cancle_up.png"));
    frames(2);
    EXPECT_EQ(server.requests().size(), sent);
    EXPECT_FALSE(r->recastPreviewNode()->isVisible());
    EXPECT_TRUE(r->recastButton()->isVisible());
}

TEST_F(EquipmentRefine, BatchPagesSaveAndRefresh) {
    // Eleven results numbered from 1, each with its own number as the P21 value, so the text drawn
    // in a row tells which result the row stands for.
    std::string equ;
    for (int i = 1; i <= 11; ++i)
        equ += std::string(i > 1 ? "," : "") + "\"" + std::to_string(i) + "\":[[\"P21\"," + std::to_string(i) + "],[\"P22\",1]]";
    server.answer("houqin/frefine", R"({"code":0,"data":{"equ":{)" + equ + R"(},"sub":"M:meijin:10"}})");
    server.answer("houqin/saverefine",
                  std::string(R"({"code":0,"data":{"equip":)") + equipJson(32, 3001, 40, 6) + "}}");
    CEquipmentReform* r = openOnRefine();
    ASSERT_NE(r, nullptr);
    tapButton(r->panel().balls[2].lock);
    tapButton(r->lower().batchRefine);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests().back().param("lock"), "3");
    CBatchRefineEquipment* c = chooser();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pages(), 3);
    EXPECT_EQ(c->pageLabel()->getString(), "1/3");
    tapButton(taps::buttonShowing(c, "btn_right_up.png"));
    tapButton(c->row(1).select);
    // Five rows to a page: row index 1 on page 2 is result 5 + 1 + 1 = 7. Eleven results fill two
    // pages and leave one for the third, whose row 1 is therefore hidden.
    EXPECT_EQ(c->chosen(), 7);
    EXPECT_EQ(c->row(1).labels[1]->getString(), "7");
    tapButton(taps::buttonShowing(c, "btn_right_up.png"));
    EXPECT_FALSE(c->row(1).select->isVisible());  // page 3 holds one result
    tapButton(taps::buttonShowing(c, "btn_left_up.png"));
    // The choice is kept by result number and not by row, so it survives turning to page 3 and
    // back, and the save sends 7.
    EXPECT_TRUE(c->row(1).select->isSelected());  // the choice shown on its page
    tapButton(c->confirmButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests().back().call, "houqin/saverefine");
    EXPECT_EQ(server.requests().back().param("id"), "7");
    EXPECT_EQ(chooser(), nullptr);
}

TEST_F(EquipmentRefine, BatchWithNoCandidatesStillSavesResultOneAndCloses) {
    server.answer("houqin/frefine", R"({"code":0,"data":{"equ":{}}})");
    server.answer("houqin/saverefine",
                  std::string(R"({"code":0,"data":{"equip":)") + equipJson(32, 3001, 40, 6) + "}}");
    CEquipmentReform* r = openOnRefine();
    ASSERT_NE(r, nullptr);
    tapButton(r->lower().batchRefine);
    ASSERT_TRUE(settle());
    CBatchRefineEquipment* c = chooser();
    ASSERT_NE(c, nullptr);
    // With no results the page count is still shown as one, so the label never reads 1/0, and all
    // rows are hidden.
    EXPECT_EQ(c->pageLabel()->getString(), "1/1");
    for (int i = 0; i < CBatchRefineEquipment::kRows; ++i) EXPECT_FALSE(c->row(i).select->isVisible());
    // The confirm is no dead button: the save goes for result 1, and its
    // answer closes the chooser.
    ASSERT_TRUE(touchinjector::tapNode(c->confirmButton()->getNormalImg()));
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.requests().back().call, "houqin/saverefine");
    EXPECT_EQ(server.requests().back().param("Bkey"), "32");
    EXPECT_EQ(server.requests().back().param("id"), "1");
    EXPECT_EQ(chooser(), nullptr);
}

TEST_F(EquipmentRefine, BatchCancelled) {
    server.answer("houqin/frefine", R"({"code":0,"data":{"equ":{"1":[["P21",5]]}}})");
    // The refusal is what separates this test from the one before: the chooser closes on a
    // successful save, so it must still be there after a failed one.
    server.answer("houqin/saverefine", R"({"code":1,"msg":"refused"})");
    CEquipmentReform* r = openOnRefine();
    ASSERT_NE(r, nullptr);
    tapButton(r->lower().batchRefine);
    ASSERT_TRUE(settle());
    ASSERT_NE(chooser(), nullptr);
    // A refused save leaves the chooser open; its cancel closes it.
    tapButton(chooser()->confirmButton());
    ASSERT_TRUE(settle());
    ASSERT_NE(chooser(), nullptr);
    ml->hideDialog();  // the refusal's message
    frames(1);
    // The player cell lies under the chooser. Its toggle staying unselected shows that the touch
    // was swallowed; the same tap is repeated at the end, when it has to work.
    touchinjector::tapNode(r->playerCell(1).toggle->getNormalImg());
    frames(1);
    EXPECT_FALSE(r->playerCell(1).toggle->isSelected());  // the chooser takes every touch
    ASSERT_TRUE(touchinjector::tapNode(chooser()->cancelButton()->getNormalImg()));
    frames(2);
    EXPECT_EQ(chooser(), nullptr);
    // Touches reach the reform screen again.
    EXPECT_EQ(r->listMode(), 1);
    ASSERT_TRUE(touchinjector::tapNode(r->playerCell(1).toggle->getNormalImg()));
    frames(1);
    EXPECT_TRUE(r->playerCell(1).toggle->isSelected());
}
