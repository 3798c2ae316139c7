// The pack window on the root layer's real pump against the stand-in game
// server: its lock table, the container grid, the category pages, sort, and
// the city's pack button opening it on the pack's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "city/CityHooks.h"
#include "city/FunctionButtons.h"
#include "data/ItemData.h"
#include "items/CMyPack.h"
#include "items/CPackOpenInfoData.h"
#include "standin/SceneQuery.h"
#include "support/PackItems.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {


const std::string kRes = std::string(GAME_FIXTURES) + "/items/res";

void addRow(int id, const char* icon, int stack, int tab) {
    auto* it = new Item();
    it->id = id;
    it->icon = icon;
    it->stackLimit = stack;
    it->packTab = tab;
    ItemData::share()->addItem(std::to_string(id), it);
}

using packitems::putInBag;
SItemInfo item(int key, int id, int num, int pos, int bag = 1) { return packitems::record(key, id, num, pos, bag); }

class PackScreen : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(kRes);
        CPackOpenInfoData::destroy();
        ASSERT_TRUE(CPackOpenInfoData::share()->loadFromFile(kRes + "/" + CPackOpenInfoData::kFile));
        ItemData::destroy();
        addRow(5001, "ball", 99, 2);    // picture present, counts shown
        addRow(5002, "boots", 1, 1);    // picture missing, never counted
        addRow(5003, "ball", 1, 3);
        screens::fill<screens::Op::gotoMyPack>(&CMyPack::create);
        screens::fillAs<screens::Op::gotoItemInfoDes, eng::Node>([this](SItemInfo i) {
            opened.push_back(i);
            return eng::Node::create();
        });
        MNetData::share()->mUserInfo.lv = 29;
        MNetData::share()->mUserInfo.maxvip = 0;
        startRoot();
        frames(2);
    }
    void TearDown() override {
        CPackOpenInfoData::destroy();
        ItemData::destroy();
        rootworld::LoopbackFixture::TearDown();
    }
    CMyPack* open() {
        ml->gotoMyPack();
        frames(1);
        return ml->getMyPack();
    }
    // A tap on the container's toggle, unless it is the one shown (a tap there
    // only lets it go).
    void showContainer(CMyPack* pack, int container) {
        if (!pack->containerToggle(container)->isSelected()) tapButton(pack->containerToggle(container));
    }
    std::vector<SItemInfo> opened;
};

}  // namespace

TEST_F(PackScreen, TableRowsCellLevelsAndShortRows) {
    CPackOpenInfoData* t = CPackOpenInfoData::share();
    EXPECT_EQ(t->size(), 3u);  // row 3 has no VIP cell; the second row 4 replaces the first
    const SPackOpenLimitInfo* r1 = t->getSPackOpenLimitInfo(1);
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->cellLevels, (std::map<int, int>{{28, 30}, {29, 40}}));  // "bad" and "5" skipped
    const SPackOpenLimitInfo* r4 = t->getSPackOpenLimitInfo(4);
    ASSERT_NE(r4, nullptr);
    EXPECT_EQ(r4->vip, 5);
    EXPECT_EQ(r4->lockedText, "Reach VIP 5");
    EXPECT_EQ(t->getSPackOpenLimitInfo(3), nullptr);
    CPackOpenInfoData::destroy();
    EXPECT_FALSE(CPackOpenInfoData::share()->loadFromFile(kRes + "/missing.xml"));
    EXPECT_EQ(CPackOpenInfoData::share()->getSPackOpenLimitInfo(1), nullptr);
}

TEST_F(PackScreen, LockTable) {
    const std::string levelText = "c_MyPack_myLevel30c_MyPack_posOpen";
    struct Case {
        int container, maxvip, lv, cell;
        bool locked;
        std::string text;
    } cases[] = {
        {1, 0, 29, 28, true, levelText},  // cell level 30, manager 29
        {1, 0, 30, 28, false, ""},        // reached
        {1, 0, 29, 27, false, ""},        // no level for this cell
        {1, 0, 39, 29, true, "c_MyPack_myLevel40c_MyPack_posOpen"},
        {2, 2, 99, 0, true, "VIP 3 opens this bag"},  // the whole container, any cell
        {2, 2, 99, 29, true, "VIP 3 opens this bag"},
        {2, 3, 1, 0, false, ""},
        {3, 0, 1, 0, false, ""},            // no row: never locked
        {4, 5, 9, 0, true, "c_MyPack_myLevel10c_MyPack_posOpen"},  // VIP passed, the cell still needs 10
        {4, 4, 10, 0, true, "Reach VIP 5"},
        {4, 5, 10, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("container " + std::to_string(c.container) + " cell " + std::to_string(c.cell));
        MNetData::share()->mUserInfo.maxvip = c.maxvip;
        MNetData::share()->mUserInfo.lv = c.lv;
        // Opened anew, so the container shown first is drawn for this manager too.
        CMyPack* pack = open();
        ASSERT_NE(pack, nullptr);
        showContainer(pack, c.container);
        std::string text = "stale";
        EXPECT_EQ(pack->IsPackPosLock(c.cell, text), c.locked);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(pack->cell(c.cell).pictureName, c.locked ? "pack_sockImg.png" : "Mypack_itemBase.png");
        EXPECT_TRUE(pack->cell(c.cell).button->isEnabled() == c.locked);  // a free empty cell is disabled
    }
}

TEST_F(PackScreen, ContainerGridCellsAndTaps) {
    putInBag(item(11, 5001, 5, 100));  // container 1 cell 0: picture and count
    putInBag(item(12, 5002, 5, 101));  // no picture file, stack 1: no count
    putInBag(item(13, 7777, 2, 102));  // unknown to the item table
    putInBag(item(14, 5001, 3, 205));  // container 2 cell 5
    putInBag(item(15, 5001, 1, 99));   // in no container
    CMyPack* pack = open();
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(pack->getTag(), 0);
    EXPECT_EQ(pack->cell(0).pictureName, "public/item/ball.bin");
    EXPECT_EQ(pack->cell(0).count->getString(), "5");
    EXPECT_EQ(pack->cell(1).pictureName, "Mypack_itemBase.png");
    EXPECT_EQ(pack->cell(1).count->getString(), "");
    EXPECT_TRUE(pack->cell(1).button->isEnabled());
    EXPECT_EQ(pack->cell(2).pictureName, "public_packItemFrame.png");
    EXPECT_FALSE(pack->cell(3).button->isEnabled());
    EXPECT_EQ(pack->cell(28).pictureName, "pack_sockImg.png");  // level 30 needed

    tapButton(pack->cell(0).button);
    frames(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].key, 11);
    tapButton(pack->cell(28).button);  // locked: the hint, no description
    frames(1);
    EXPECT_EQ(opened.size(), 1u);
    auto* hint = dynamic_cast<Dialog*>(ml->getChildByTag(1014));
    ASSERT_NE(hint, nullptr);
    // The hint takes every touch until its button closes it.
    ASSERT_TRUE(stepUntil([hint] { return hint->getNumberOfRunningActions() == 0; }, 60));
    tapButton(hint->getRightButton());
    EXPECT_EQ(ml->getChildByTag(1014), nullptr);

    MNetData::share()->mUserInfo.maxvip = 3;  // container 2 opens at VIP 3
    tapButton(pack->containerToggle(2));
    EXPECT_EQ(pack->packIndex(), 2);
    EXPECT_EQ(pack->cell(5).count->getString(), "3");
    EXPECT_EQ(pack->cell(0).pictureName, "Mypack_itemBase.png");
    EXPECT_TRUE(pack->containerToggle(2)->isSelected());
    EXPECT_FALSE(pack->containerToggle(1)->isSelected());
}

// Category 2 pages: 0, 30 and 121 items, one of them unknown to the item
// table (left out, not ending the list); cells open the item by its key.
TEST_F(PackScreen, CategoryPaging) {
    struct Case {
        int items;
        int pages;
        std::vector<bool> enabled;
    } cases[] = {{0, 0, {false, false, false, false}},
                 {30, 1, {true, false, false, false}},
                 {121, 4, {true, true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        MNetData::share()->bag = BagState();
        for (int n = 0; n < c.items; ++n)
            putInBag(item(1000 + n, n == 3 ? 7777 : 5001, n + 1, 50));  // all share pos 50, none in a container
        putInBag(item(5000, 5001, 9, 51, 2));  // bag 2: never listed
        putInBag(item(5001, 5003, 9, 51));     // another category
        CMyPack* pack = open();
        ASSERT_NE(pack, nullptr);
        tapButton(pack->viewToggle(2));
        EXPECT_EQ(pack->viewType(), 2);
        EXPECT_FALSE(pack->gridLayer()->isVisible());
        EXPECT_EQ(pack->pageCount(), c.pages);
        for (int t = 1; t <= 4; ++t) EXPECT_EQ(pack->containerToggle(t)->isEnabled(), c.enabled[t - 1]) << t;
        std::vector<MButton*> buttons;
        for (eng::Node* n : pack->categoryLayer()->getChildren())
            if (auto* b = dynamic_cast<MButton*>(n)) buttons.push_back(b);
        const int known = c.items > 3 ? c.items - 1 : c.items;  // item 3 is unknown
        EXPECT_EQ(buttons.size(), static_cast<size_t>(std::min(known, 30)));
        if (c.items == 121) {
            tapButton(pack->containerToggle(2));  // page 2
            buttons.clear();
            for (eng::Node* n : pack->categoryLayer()->getChildren())
                if (auto* b = dynamic_cast<MButton*>(n)) buttons.push_back(b);
            ASSERT_EQ(buttons.size(), 30u);
            EXPECT_FLOAT_EQ(buttons[0]->getPosition().x, 323);
            EXPECT_FLOAT_EQ(buttons[0]->getPosition().y, 380);
            opened.clear();
            tapButton(buttons[0]);
            frames(1);
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].key, 1031);  // the 31st known item: key 1030 + 1 for the skipped one
            EXPECT_EQ(opened[0].num, 32);
        }
        tapButton(pack->viewToggle(0));
        EXPECT_TRUE(pack->gridLayer()->isVisible());
        for (int t = 1; t <= 4; ++t) EXPECT_TRUE(pack->containerToggle(t)->isEnabled());
        ml->goOutMyPack();
        frames(1);
    }
}

TEST_F(PackScreen, SortRefilesTheContainers) {
    putInBag(item(11, 5001, 5, 107));
    server.answer("bag/sort",
                  R"({"code":0,"data":[{"id":5001,"key":11,"num":5,"pos":100,"bag":1,"sell":0}]})");
    CMyPack* pack = open();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->cell(7).count->getString(), "5");
    tapButton(pack->sortButton());
    settle();
    ASSERT_EQ(calls(), std::vector<std::string>{"bag/sort"});
    EXPECT_EQ(pack->cell(0).count->getString(), "5");
    EXPECT_EQ(pack->cell(7).pictureName, "Mypack_itemBase.png");
    EXPECT_FALSE(pack->cell(7).button->isEnabled());
}

// The compound callback asks for the combine table; its answer closes the
// pack and opens the combine screen.
TEST_F(PackScreen, CompoundAsksForTheCombineTableAndGoesThere) {
    server.answer("props/getNum", R"({"code":0,"data":[{"star":3,"num":2,"honor":0}]})");
    auto combines = std::make_shared<int>(0);
    screens::fillAs<screens::Op::gotoItemCombine, eng::Node>([combines] {
        ++*combines;
        return eng::Node::create();
    });
    CMyPack* pack = open();
    ASSERT_NE(pack, nullptr);
    // No control of the pack is bound to the compound call-back.
    pack->btn_compoundItemBtn_Callback(nullptr);
    settle();
    EXPECT_EQ(calls(), std::vector<std::string>{"props/getNum"});
    EXPECT_EQ(ml->getMyPack(), nullptr);
    EXPECT_EQ(*combines, 1);
}

TEST_F(PackScreen, CityPackButtonOpensOnTheAnswer) {
    server.answer("init/data",
                  R"({"code":0,"data":[{"id":5001,"key":21,"num":4,"pos":103,"bag":1}]})");
    server.answer("mail/getTotal", R"({"code":0,"data":0})");
    city::bindToRoot();
    screens::fill<screens::Op::gotoMyPack>(&CMyPack::create);
    FunctionButtons* buttons = FunctionButtons::create();
    ml->addChild(buttons, -1);
    frames(1);
    EXPECT_EQ(ml->getMyPack(), nullptr);
    tapButton(taps::buttonShowing(buttons, "desk_btn_pack_up.png"));
    settle();
    CMyPack* pack = ml->getMyPack();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getTag(), 1125);
    EXPECT_EQ(pack->cell(3).count->getString(), "4");
    tapButton(pack->closeButton());
    frames(1);
    EXPECT_EQ(ml->getMyPack(), nullptr);
}
