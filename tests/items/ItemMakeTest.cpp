// The equipment recipe table (rows by position, a short row skipped and
// logged, a later blueprint replacing an earlier one, the optional numbers)
// and the making window over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ItemData.h"
#include "eng/Log.h"
#include "items/CEquipMakeConfig.h"
#include "items/CItemMake.h"
#include "support/PackItems.h"
#include "support/RootWorld.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

TEST(ItemMake, RecipeTable) {
    std::vector<std::string> warnings;
    eng::setLogSink([&](eng::LogLevel l, const std::string&, const std::string& m) {
        if (l == eng::LogLevel::Warn) warnings.push_back(m);
    });
    CEquipMakeConfig::destroy();
    ASSERT_TRUE(CEquipMakeConfig::share()->loadFromFile(GAME_FIXTURES "/items/res/mainui/pack/equipmake_config.xml"));
    CEquipMakeConfig* t = CEquipMakeConfig::share();
    EXPECT_EQ(t->size(), 3u);
    const SEquipMakeConfigInfo* r = t->getEquipMakeConfigInfoByItemID(4001);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->materials, "P:7001:4");  // the later row of the id
    EXPECT_EQ(r->costs, "M:qiubi:600");
    EXPECT_EQ(r->makeId, 1102);
    EXPECT_EQ(r->value5, 5);
    EXPECT_EQ(r->value6, 6);
    r = t->getEquipMakeConfigInfoByItemID(4003);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->makeId, 1103);
    EXPECT_EQ(r->value5, 0);
    EXPECT_EQ(t->getEquipMakeConfigInfoByItemID(4002), nullptr);  // three cells: skipped
    EXPECT_EQ(warnings.size(), 1u);
    CEquipMakeConfig::destroy();
    EXPECT_FALSE(CEquipMakeConfig::share()->loadFromFile(GAME_FIXTURES "/items/res/missing.xml"));
    CEquipMakeConfig::destroy();
    eng::setLogSink(nullptr);
}

// ---- The making window against the stand-in game server.

namespace {

const std::string kMakeRes = std::string(GAME_FIXTURES) + "/items/res";

void addItemRow(int id, const char* icon) {
    auto* it = new Item();
    it->id = id;
    it->icon = icon;
    it->name = "Item" + std::to_string(id);
    it->stackLimit = 99;
    ItemData::share()->addItem(std::to_string(id), it);
}

void putItem(int key, int id, int num) { packitems::putInBag(packitems::record(key, id, num, 100 + key % 30)); }

class ItemMakeScreen : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(kMakeRes);
        CEquipMakeConfig::destroy();
        ASSERT_TRUE(CEquipMakeConfig::share()->loadFromFile(kMakeRes + "/" + CEquipMakeConfig::kFile));
        ItemData::destroy();
        for (int id : {4001, 4003, 4004, 7001, 7003}) addItemRow(id, "ball");
        addItemRow(1101, "missing");  // the made piece, without a picture file
        screens::fill<screens::Op::gotoItemMake>([](int key) { return CItemMake::create(key); });
        screens::fillAs<screens::Op::gotoPublicItemDes, eng::Node>([this](int id, bool temporary) {
            popups.push_back(temporary ? -id : id);
            return eng::Node::create();
        });
        server.answer("mail/getTotal", R"({"code":0,"data":0})");
        startRoot();
        frames(2);
    }
    void TearDown() override {
        CEquipMakeConfig::destroy();
        ItemData::destroy();
        rootworld::LoopbackFixture::TearDown();
    }
    CItemMake* open(int key) {
        ml->gotoItemMake(key);
        frames(1);
        return screen();
    }
    CItemMake* screen() const { return dynamic_cast<CItemMake*>(ml->getChildByTag(1130)); }
    // The calls the server saw, without the daily-info call the root layer
    // sends after each mail count.
    std::vector<std::string> itemCalls() const {
        std::vector<std::string> out;
        for (const std::string& c : calls())
            if (c != "award/dayInfo") out.push_back(c);
        return out;
    }
    std::vector<int> popups;
};

}  // namespace

// Three materials (the middle one a short entry, still taking its place),
// one held short and one held enough; the last ball-coin cost wins.
TEST_F(ItemMakeScreen, MaterialsAndCosts) {
    putItem(21, 4004, 1);  // the blueprint
    putItem(22, 7001, 3);
    putItem(23, 7003, 1);
    putItem(24, 7003, 1);  // two keys of one item count together
    CItemMake* m = open(21);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->blueprintFrame(), nullptr);
    EXPECT_EQ(m->blueprintFrame()->itemId, 4004);
    EXPECT_EQ(m->blueprintFrame()->count, nullptr);
    ASSERT_EQ(m->materials().size(), 2u);
    const auto& a = m->materials()[0];
    const auto& b = m->materials()[1];
    EXPECT_EQ(a.itemId, 7001);
    EXPECT_EQ(a.count->getString(), "3/5");
    EXPECT_EQ(a.count->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_EQ(b.itemId, 7003);
    EXPECT_EQ(b.count->getString(), "2/2");
    EXPECT_EQ(b.count->getColor(), eng::Color3B(0, 255, 0));
    EXPECT_FLOAT_EQ(b.button->getPosition().x - a.button->getPosition().x, 200);  // places 0 and 2
    EXPECT_FLOAT_EQ(a.button->getPosition().x - m->blueprintFrame()->button->getPosition().x, 107 - 205);
    ASSERT_NE(m->madeName(), nullptr);
    EXPECT_EQ(m->madeName()->getString(), "Item1101");
    EXPECT_EQ(m->qiubiCost()->getString(), "700");
    EXPECT_EQ(m->yanjiuCost()->getString(), "20");

    tapButton(a.button);
    frames(1);
    EXPECT_EQ(popups, std::vector<int>{7001});
}

// The make call names the blueprint's key; its answer sets the money and
// asks for the pack; the window closes on the pack's answer, not before.
TEST_F(ItemMakeScreen, MakeThenReload) {
    putItem(31, 4003, 1);
    putItem(32, 7003, 1);  // short of 2: the server decides
    server.answer("houqin/Hequip", R"({"code":0,"upsert":{"M":"M:qiubi:90"}})");
    testsupport::CannedAnswer late = testsupport::CannedAnswer::json(
        R"({"code":0,"data":[{"id":1103,"key":33,"num":1,"pos":100,"bag":1}]})");
    late.delayMs = 300;
    server.answer("init/data", late);
    CItemMake* m = open(31);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->qiubiCost()->getString(), "10");
    EXPECT_EQ(m->yanjiuCost()->getString(), "");
    ASSERT_TRUE(touchinjector::tapNode(m->makeButton()));
    frames(1);
    ASSERT_TRUE(stepUntil([this] { return server.requestCount() >= 2; }));
    frames(3);
    EXPECT_NE(screen(), nullptr);  // the make answer is in; the pack's is not
    EXPECT_EQ(MNetData::share()->money.qiubi, 90);
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(itemCalls(), (std::vector<std::string>{"houqin/Hequip", "init/data", "mail/getTotal"}));
    const testsupport::RecordedRequest make = server.requests()[0];
    EXPECT_EQ(make.param("Bkey"), "31");
    EXPECT_EQ(make.param("type"), "0");
    EXPECT_EQ(MNetData::share()->getItemInfoByKey(33).id, 1103);
    EXPECT_EQ(MNetData::share()->getItemInfoByKey(31).id, 0);
}

// A blueprint gone from the pack and a blueprint without a recipe still
// build the buttons and send the call; a refused make leaves the window.
TEST_F(ItemMakeScreen, MissingBlueprintOrRecipeAndRefusal) {
    putItem(41, 7001, 1);  // an item with no recipe
    server.answer("houqin/Hequip", R"({"code":1,"msg":"props_notEnough"})");
    struct Case {
        int key;
        bool blueprint;
        const char* bkey;
    } cases[] = {{41, true, "41"}, {999, false, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        server.clearRequests();
        CItemMake* m = open(c.key);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->blueprintFrame() != nullptr, c.blueprint);
        EXPECT_TRUE(m->materials().empty());
        EXPECT_EQ(m->madeName(), nullptr);
        EXPECT_EQ(m->qiubiCost(), nullptr);
        ASSERT_NE(m->closeButton(), nullptr);
        tapButton(m->makeButton());
        settle();
        EXPECT_EQ(itemCalls(), std::vector<std::string>{"houqin/Hequip"});
        EXPECT_EQ(server.requests()[0].param("Bkey"), c.bkey);
        EXPECT_NE(screen(), nullptr);
        ml->hideDialog();
        tapButton(m->closeButton());
        frames(1);
        EXPECT_EQ(screen(), nullptr);
    }
}
