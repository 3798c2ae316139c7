// The item pop-up by item id and by temporary key: equipment and other
// items, the item table's level column, a missing picture, an unknown id,
// and an item tap in the item prompt box opening it over the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ItemData.h"
#include "items/CCombineItemDes.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

void addRow(int id, const char* icon, int type, int equipLevel) {
    auto* it = new Item();
    it->id = id;
    it->icon = icon;
    it->type = type;
    it->name = "Item" + std::to_string(id);
    it->desc = "About " + std::to_string(id);
    it->stackLimit = 99;
    it->equipPos = 3;
    it->posRequire = 2;
    it->sellPrice = 40;
    it->equipLevel = equipLevel;
    ItemData::share()->addItem(std::to_string(id), it);
}

std::vector<std::string> texts(const CCombineItemDes* p) {
    std::vector<std::string> out;
    for (const MLabel* l : p->lines()) out.push_back(l->getString());
    return out;
}

class ItemPopup : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/items/res");
        ItemData::destroy();
        addRow(6001, "ball", 2, 0);   // picture present
        addRow(6002, "boots", 1, 0);  // equipment, no column 14, no picture
        addRow(6003, "boots", 1, 4);  // equipment of level 4
        screens::fill<screens::Op::gotoPublicItemDes>(
            [](int id, bool temporary) { return CCombineItemDes::create(id, temporary); });
        startRoot();
        frames(2);
    }
    void TearDown() override {
        ItemData::destroy();
        rootworld::LoopbackFixture::TearDown();
    }
    CCombineItemDes* open(int id, bool temporary) {
        ml->gotoPublicItemDes(id, temporary);
        frames(15);  // the grow-in is over
        auto* p = dynamic_cast<CCombineItemDes*>(ml->getChildByTag(1129));
        EXPECT_NE(p, nullptr);
        return p;
    }
};

}  // namespace

TEST_F(ItemPopup, ByItemId) {
    struct Case {
        int id;
        std::string picture;
        std::vector<std::string> lines;
    } cases[] = {
        {6001, "public/item/ball.bin",
         {"Item6001", "c_MyPack_stackNum99", "About 6001", "c_sell_money40c_moneyType_qiubi"}},
        {6002, "public/item/item_default.bin",
         {"Item6002", "c_equipment_equip_level1c_level", "c_equipment_equip_posc_equipment_pos3",
          "c_equipment_posRequirec_equipment_type2", "c_sell_money40c_moneyType_qiubi"}},
        {6003, "public/item/item_default.bin",
         {"Item6003", "c_equipment_equip_level4c_level", "c_equipment_equip_posc_equipment_pos3",
          "c_equipment_posRequirec_equipment_type2", "c_sell_money40c_moneyType_qiubi"}},
        {7777, "", {}},  // no row: the empty window
        {0, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CCombineItemDes* p = open(c.id, false);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getLocalZOrder(), 1000);
        EXPECT_FLOAT_EQ(p->getScale(), 1.f);
        EXPECT_EQ(p->pictureName(), c.picture);
        EXPECT_EQ(texts(p), c.lines);
        tapButton(p->closeButton());
        frames(1);
        EXPECT_EQ(ml->getChildByTag(1129), nullptr);
    }
}

TEST_F(ItemPopup, ByTemporaryKey) {
    MNetData* d = MNetData::share();
    SItemInfo plain;
    plain.key = 31;
    plain.id = 6001;
    d->bag.m_temporaryItemInfo[31] = plain;
    SItemInfo equip;
    equip.key = 32;
    equip.id = 6002;
    equip.lv = 7;
    for (int i = 0; i < 4; ++i) {
        SEquipmentAttr a;
        a.name1 = "P" + std::to_string(11 + i);
        a.value1 = 10.f + i;
        equip.equ.push_back(a);
    }
    d->bag.m_temporaryItemInfo[32] = equip;

    CCombineItemDes* p = open(31, true);  // no stack line, no description
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(texts(p), (std::vector<std::string>{"Item6001", "c_sell_money40c_moneyType_qiubi"}));
    tapButton(p->closeButton());
    frames(1);

    p = open(32, true);
    ASSERT_NE(p, nullptr);
    const std::vector<std::string> t = texts(p);
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t[1], "c_MyPack_reformLevel7c_level");
    EXPECT_EQ(t[4], "c_MyPack_equipmentAttr");
    EXPECT_EQ(t[5], "c_MyPack_refineAttr");
    EXPECT_EQ(t[9], "c_playerInfo_P14        +13");
    // The fourth line heads the right column, level with the first.
    const MLabel* first = p->lines()[6];
    const MLabel* fourth = p->lines()[9];
    EXPECT_FLOAT_EQ(fourth->getPosition().y, first->getPosition().y);
    EXPECT_GT(fourth->getPosition().x, first->getPosition().x);
    EXPECT_EQ(p->lines()[0]->getColor(), eng::Color3B(255, 80, 0));
    tapButton(p->closeButton());
    frames(1);

    p = open(99, true);  // no such temporary item
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->lines().empty());
}

TEST_F(ItemPopup, PromptBoxItemTapOpensIt) {
    // The box's own pictures, so its close button and item slot each answer
    // their own place (without them every button covers the screen).
    ASSERT_TRUE(taps::loadDialogArt());
    CItemPromptBox* box = CItemPromptBox::create("Not enough", "P:6003:2");
    ASSERT_NE(box, nullptr);
    ml->addChild(box, 500);
    ASSERT_EQ(box->getItemButtons().size(), 1u);
    ASSERT_NE(box->getItemButtons()[0], nullptr);
    tapButton(box->getItemButtons()[0]);
    frames(15);
    auto* p = dynamic_cast<CCombineItemDes*>(ml->getChildByTag(1129));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->lines().front()->getString(), "Item6003");
}
