// The rewards pop-up: merging a reward text by kind and key, the rows each
// kind draws, the arrows, and a list that scrolls whenever it is taller than
// its view, so every row can be brought into view.
#include <gtest/gtest.h>

#include <string>

#include "data/ItemData.h"
#include "items/CCombineItemDes.h"
#include "items/ViewGetAwardItemDes.h"
#include "support/RootWorld.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

class RewardsPopup : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/items/res");
        ItemData::destroy();
        for (int id : {6001, 6002, 6003}) {
            auto* it = new Item();
            it->id = id;
            it->icon = "ball";
            it->name = "Item" + std::to_string(id);
            ItemData::share()->addItem(std::to_string(id), it);
        }
        SPlayerBaseInfo p;
        p.key = 1;
        p.id = 900;
        p.qlv = 3;
        p.name = "Striker";
        MNetData::share()->squad.players[1] = p;
        screens::fill<screens::Op::gotoViewGetAwardItemDes>(
            [](std::string r) { return ViewGetAwardItemDes::create(r); });
        screens::fill<screens::Op::gotoPublicItemDes>(
            [](int id, bool temporary) { return CCombineItemDes::create(id, temporary); });
        startRoot();
        frames(2);
    }
    void TearDown() override {
        ItemData::destroy();
        rootworld::LoopbackFixture::TearDown();
    }
    ViewGetAwardItemDes* open(const std::string& rewards) {
        ml->gotoViewGetAwardItemDes(rewards);
        frames(2);
        return dynamic_cast<ViewGetAwardItemDes*>(ml->getChildByTag(1138));
    }
    void close() {
        ml->gooutViewGetAwardItemDes();
        frames(1);
    }
    // Every drawn row lies inside the list, and the list scrolls when taller than the view.
    static void expectReachable(const ViewGetAwardItemDes* v, size_t n) {
        const float h = v->listHeight();
        for (size_t i = 0; i < n; ++i) {
            const eng::Node* r = v->row(i);
            if (!r) continue;
            const float y = r->getPosition().y;
            EXPECT_GE(y - r->getContentSize().height / 2, -0.5f) << i;
            EXPECT_LE(y, h) << i;
        }
        EXPECT_FLOAT_EQ(v->scrollView()->minContainerOffset().y, ViewGetAwardItemDes::kViewHeight - h);
    }
};

}  // namespace

TEST_F(RewardsPopup, MergeTable) {
    struct Case {
        std::string in, merged;
    } cases[] = {
        {"P:6001:2,P:6001:3", "P:6001:5"},
        {"P:6001:2,P:6002:1,M:qiubi:50,M:qiubi:25", "M:qiubi:75,P:6001:2,P:6002:1"},
        {"I:jingli:5,I:jingli:7,G:900:1", "G:900:0,I:jingli:12"},
        {"P:6001:2,P:6001,X:a:1,", "P:6001:2"},  // two fields counted nowhere, other kinds dropped
        {"", ""},
    };
    ViewGetAwardItemDes* v = open("");
    ASSERT_NE(v, nullptr);
    for (const Case& c : cases) {
        v->ManagerDataVec(c.in);
        EXPECT_EQ(v->mergedText(), c.merged) << c.in;
    }
    v->ManagerDataVec("P:6001:2");
    EXPECT_TRUE(v->breakloop({"P", "6001", "2"}));
    EXPECT_FALSE(v->breakloop({"P", "6009", "2"}));
}

TEST_F(RewardsPopup, MoneyAndThreeItems) {
    ViewGetAwardItemDes* v = open("P:6001:1,P:6002:2,P:6003:3,M:euro:100");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mergedText(), "M:euro:100,P:6001:1,P:6002:2,P:6003:3");
    EXPECT_GT(v->listHeight(), ViewGetAwardItemDes::kViewHeight);  // money no longer freezes the list
    expectReachable(v, 4);
    ASSERT_NE(v->upArrow(), nullptr);
    EXPECT_TRUE(v->upArrow()->isVisible());   // at the top of the list
    EXPECT_FALSE(v->downArrow()->isVisible());
    v->scrollView()->setContentOffset(eng::Vec2(0, 0));
    frames(1);
    EXPECT_FALSE(v->upArrow()->isVisible());
    EXPECT_TRUE(v->downArrow()->isVisible());
    // The last item, scrolled to the bottom, lies inside the view.
    const float lastY = v->row(3)->getPosition().y;
    EXPECT_GE(lastY, 0.f);
    EXPECT_LE(lastY, ViewGetAwardItemDes::kViewHeight);
    auto* money = dynamic_cast<MLabel*>(v->row(0));
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->getString(), "c_Public_getAward_lab_Congratulations\n100c_moneyType_euro");
}

TEST_F(RewardsPopup, RowsOfEachKindStandApart) {
    ViewGetAwardItemDes* v = open("G:900:1,G:901:1,I:jingli:4,P:6001:2");
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->row(0), nullptr);
    EXPECT_EQ(v->row(1), nullptr);  // player 901 is not in the squad
    ASSERT_NE(v->row(2), nullptr);
    EXPECT_EQ(dynamic_cast<MLabel*>(v->row(0))->getString(),
              "c_Public_getAward_lab_Congratulations3c_Public_playerStriker");
    EXPECT_GT(v->row(0)->getPosition().y, v->row(2)->getPosition().y);
    EXPECT_GT(v->row(2)->getPosition().y, v->row(3)->getPosition().y);
    expectReachable(v, 4);
    close();

    v = open("P:6001:4");  // one entry: no arrows, no scrolling
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->upArrow(), nullptr);
    EXPECT_FLOAT_EQ(v->listHeight(), ViewGetAwardItemDes::kViewHeight);
    EXPECT_EQ(dynamic_cast<MLabel*>(v->row(0))->getString(), "Item60014c_playerSeek_SeekCostGe");
    MButton* pic = nullptr;
    for (eng::Node* n : v->listNode()->getChildren())
        if (auto* b = dynamic_cast<MButton*>(n)) pic = b;
    ASSERT_NE(pic, nullptr);
    tapButton(pic);
    frames(15);
    auto* des = dynamic_cast<CCombineItemDes*>(ml->getChildByTag(1129));
    ASSERT_NE(des, nullptr);
    tapButton(des->closeButton());  // the description covers the popup until closed
    EXPECT_EQ(ml->getChildByTag(1129), nullptr);
    tapButton(v->sureButton());
    frames(1);
    EXPECT_EQ(ml->getChildByTag(1138), nullptr);
}
