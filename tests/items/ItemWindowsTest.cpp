// The item description and the count chooser on the root layer's real pump
// against the stand-in game server: use, batch use and discard reflected in
// the pack, the layout of equipment and other items, the chooser's count
// rules, blueprints and experience cards, failed answers, and take-off while
// the player equipment page is open.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "items/CItemDes.h"
#include "items/CItembatchUse.h"
#include "items/CMyPack.h"
#include "items/CPackOpenInfoData.h"
#include "items/EquipmentPageHooks.h"
#include "items/ViewGetAwardItemDes.h"
#include "squad/CPlayerEquipment.h"
#include "support/PackItems.h"
#include "support/RootWorld.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

const std::string kRes = std::string(GAME_FIXTURES) + "/items/res";
constexpr int kTagDes = 1126;
constexpr int kTagBatch = 1127;
constexpr int kTagMake = 1130;
constexpr int kTagRewards = 1138;

void addRow(int id, int type, int stack, int sellPrice = 40) {
    auto* it = new Item();
    it->id = id;
    it->icon = "ball";
    it->type = type;
    it->name = "Item" + std::to_string(id);
    it->desc = "About " + std::to_string(id);
    it->stackLimit = stack;
    it->equipPos = 3;
    it->posRequire = 2;
    it->sellPrice = sellPrice;
    it->packTab = 2;
    ItemData::share()->addItem(std::to_string(id), it);
}

using packitems::putInBag;
using packitems::record;

std::vector<std::string> texts(const std::vector<MLabel*>& labels) {
    std::vector<std::string> out;
    for (const MLabel* l : labels) out.push_back(l->getString());
    return out;
}

// What the stand-in server holds of the pack: counts by key, lowered by the
// calls it answers, and sent whole on a full load.
struct ServerPack {
    struct Entry {
        int id, num, pos;
    };
    std::mutex lock;
    std::map<int, Entry> items;
    bool reloadAsked = false;  // the first use asks for a reload

    testsupport::CannedAnswer use(const testsupport::RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        const int key = std::stoi(r.param("key"));
        const int num = std::stoi(r.param("num"));
        items[key].num -= num;
        std::string data = "\"num\":" + std::to_string(num) + ",\"add\":\"M:qiubi:50\"";
        if (!reloadAsked) {  // the first use gives two more of the item in a new cell
            data += ",\"props\":1";
            items[13] = {5001, 2, 102};
        }
        reloadAsked = true;
        return testsupport::CannedAnswer::json("{\"code\":0,\"data\":{" + data + "}}");
    }
    testsupport::CannedAnswer del(const testsupport::RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        const int key = std::stoi(r.param("key"));
        items[key].num -= std::stoi(r.param("num"));
        if (items[key].num < 1) items.erase(key);
        return testsupport::CannedAnswer::json(R"({"code":0,"data":{}})");
    }
    testsupport::CannedAnswer load(const testsupport::RecordedRequest&) {
        std::lock_guard<std::mutex> g(lock);
        std::string list;
        for (const auto& kv : items) {
            if (kv.second.num < 1) continue;
            if (!list.empty()) list += ",";
            list += "{\"id\":" + std::to_string(kv.second.id) + ",\"key\":" + std::to_string(kv.first) +
                    ",\"num\":" + std::to_string(kv.second.num) + ",\"pos\":" + std::to_string(kv.second.pos) +
                    ",\"bag\":1}";
        }
        return testsupport::CannedAnswer::json("{\"code\":0,\"data\":[" + list + "]}");
    }
    int count(int key) {
        std::lock_guard<std::mutex> g(lock);
        auto it = items.find(key);
        return it == items.end() ? 0 : it->second.num;
    }
};

class ItemWindows : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(kRes);
        CPackOpenInfoData::destroy();
        ItemData::destroy();
        addRow(5001, 2, 99);               // used by the server directly
        addRow(5002, CItemDes::kEquipment, 1);
        addRow(5004, CItemDes::kBlueprint, 99);
        addRow(5006, CItemDes::kExpCard, 99);
        screens::fill<screens::Op::gotoMyPack>(&CMyPack::create);
        screens::fill<screens::Op::gotoItemInfoDes>([](SItemInfo i) { return CItemDes::create(i); });
        screens::fill<screens::Op::gotoItembatchUse>(
            [](int key, EItemBatchType t) { return CItembatchUse::create(key, t); });
        screens::fill<screens::Op::gotoViewGetAwardItemDes>(
            [](std::string r) { return ViewGetAwardItemDes::create(r); });
        screens::fillAs<screens::Op::gotoItemMake, eng::Node>([this](int key) {
            makeOpened.push_back(key);
            return eng::Node::create();
        });
        server.answer("mail/getTotal", R"({"code":0,"data":0})");
        startRoot();
        frames(2);
    }
    void TearDown() override {
        equipmentPageHooks() = boundHooks;
        ItemData::destroy();
        rootworld::LoopbackFixture::TearDown();
    }
    CItemDes* des() const { return dynamic_cast<CItemDes*>(ml->getChildByTag(kTagDes)); }
    CItembatchUse* chooser() const { return dynamic_cast<CItembatchUse*>(ml->getChildByTag(kTagBatch)); }
    CItemDes* describe(const SItemInfo& item) {
        ml->gotoItemInfoDes(item);
        frames(1);
        return des();
    }
    bool tap(MButton* b) {
        const bool ok = touchinjector::tapNode(b);
        frames(1);
        return ok;
    }
    // The requests the server saw for one call, as "call num".
    std::vector<std::string> packCalls() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            if (r.call == "bag/onuse" || r.call == "bag/del") out.push_back(r.call + " " + r.param("num"));
        return out;
    }
    // The calls the server saw, without the daily-info call the root layer
    // sends after each mail count.
    std::vector<std::string> itemCalls() const {
        std::vector<std::string> out;
        for (const std::string& c : calls())
            if (c != "award/dayInfo") out.push_back(c);
        return out;
    }
    std::vector<int> makeOpened;
    const EquipmentPageHooks boundHooks = equipmentPageHooks();  // as the squad module binds them
};

// Model and containers hold what the server holds, for every key.
void expectPackHolds(ServerPack& sp, const std::vector<std::pair<int, int>>& keyPos) {
    MNetData* d = MNetData::share();
    for (const auto& kp : keyPos) {
        SCOPED_TRACE("key " + std::to_string(kp.first));
        const int n = sp.count(kp.first);
        EXPECT_EQ(d->getItemInfoByKey(kp.first).num, n);
        const SItemInfo cell = d->getPackItemInfo(kp.second / 100, kp.second % 100);
        EXPECT_EQ(cell.num, n);
        EXPECT_EQ(cell.key, n ? kp.first : 0);
    }
}

}  // namespace

TEST_F(ItemWindows, UseBatchDiscard) {
    ServerPack sp;
    sp.items = {{11, {5001, 12, 100}}, {12, {5001, 1, 101}}};
    for (const auto& kv : sp.items) putInBag(record(kv.first, kv.second.id, kv.second.num, kv.second.pos));
    server.respond("bag/onuse", [&sp](const testsupport::RecordedRequest& r) { return sp.use(r); });
    server.respond("bag/del", [&sp](const testsupport::RecordedRequest& r) { return sp.del(r); });
    server.respond("init/data", [&sp](const testsupport::RecordedRequest& r) { return sp.load(r); });
    const std::vector<std::pair<int, int>> where = {{11, 100}, {12, 101}, {13, 102}};
    ml->gotoMyPack();
    frames(1);
    CMyPack* pack = ml->getMyPack();
    ASSERT_NE(pack, nullptr);

    // Use one from the description: the answer asks for the pack again.
    ASSERT_TRUE(tap(pack->cell(0).button));
    ASSERT_NE(des(), nullptr);
    EXPECT_EQ(des()->item().key, 11);
    ASSERT_TRUE(tap(des()->useButton()));
    ASSERT_TRUE(settle());
    EXPECT_EQ(des(), nullptr);
    auto* rewards = dynamic_cast<ViewGetAwardItemDes*>(ml->getChildByTag(kTagRewards));
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->mergedText(), "M:qiubi:50");
    EXPECT_EQ(itemCalls(), (std::vector<std::string>{"bag/onuse", "init/data", "mail/getTotal"}));
    expectPackHolds(sp, where);
    EXPECT_EQ(pack->cell(0).count->getString(), "11");
    EXPECT_EQ(pack->cell(2).count->getString(), "2");  // the open pack follows the reload
    ml->gooutViewGetAwardItemDes();
    frames(1);

    // Batch use of 5: the chooser starts at the whole count.
    ASSERT_TRUE(tap(pack->cell(0).button));
    ASSERT_TRUE(tap(des()->batchUseButton()));
    EXPECT_EQ(des(), nullptr);
    ASSERT_NE(chooser(), nullptr);
    EXPECT_EQ(chooser()->count(), 11);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(tap(chooser()->reduceButton()));
    EXPECT_EQ(chooser()->countLabel()->getString(), "5");
    ASSERT_TRUE(tap(chooser()->sureButton()));
    ASSERT_TRUE(settle());
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_NE(ml->getChildByTag(kTagRewards), nullptr);
    expectPackHolds(sp, where);
    EXPECT_EQ(pack->cell(0).count->getString(), "6");
    ml->gooutViewGetAwardItemDes();
    frames(1);

    // Discard of 3 through the chooser.
    ASSERT_TRUE(tap(pack->cell(0).button));
    ASSERT_TRUE(tap(des()->discardButton()));
    ASSERT_NE(chooser(), nullptr);
    EXPECT_EQ(chooser()->count(), 6);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tap(chooser()->reduceButton()));
    ASSERT_TRUE(tap(chooser()->sureButton()));
    ASSERT_TRUE(settle());
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_EQ(ml->getChildByTag(kTagRewards), nullptr);
    expectPackHolds(sp, where);
    EXPECT_EQ(pack->cell(0).count->getString(), "3");

    // Discard of a single item goes at once, without the chooser.
    ASSERT_TRUE(tap(pack->cell(1).button));
    ASSERT_TRUE(tap(des()->discardButton()));
    EXPECT_EQ(chooser(), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(des(), nullptr);
    expectPackHolds(sp, where);
    EXPECT_EQ(MNetData::share()->bag.m_allItemInfo.count(12), 0u);
    EXPECT_FALSE(pack->cell(1).button->isEnabled());  // an empty cell

    EXPECT_EQ(packCalls(), (std::vector<std::string>{"bag/onuse 1", "bag/onuse 5", "bag/del 3", "bag/del 1"}));
    for (const auto& r : server.requests())
        if (r.call == "bag/onuse") {
            EXPECT_EQ(r.param("HKey"), "0");
        }
}

TEST_F(ItemWindows, DescriptionLayout) {
    auto attr = [](const char* name, float v) {
        SEquipmentAttr a;
        a.name1 = name;
        a.value1 = v;
        return a;
    };
    SItemInfo three = record(21, 5002, 1, 100);
    three.lv = 1;
    three.sell = 999;
    three.equ = {attr("P11", 5), attr("P12", 6), attr("P13", 7)};
    SItemInfo four = three;
    four.lv = 2;
    four.equ.push_back(attr("P80", 2.5f));
    SItemInfo worn = four;
    worn.bag = 2;
    struct Case {
        const char* name;
        SItemInfo item;
        std::vector<std::string> lines;
        int sell;
        bool use, batch, discard, takeOff;
    } cases[] = {
        {"equipment, three lines, level 1", three,
         {"Item5002", "c_MyPack_reformLevel1c_level", "c_MyPack_reformPosc_equipment_pos3",
          "c_equipment_posRequirec_equipment_type2", "c_MyPack_equipmentAttr", "c_playerInfo_P11        +5",
          "c_playerInfo_P12        +6", "c_playerInfo_P13        +7", "c_sell_money40c_moneyType_qiubi"},
         40, false, false, true, false},
        {"equipment, four lines, level 2", four,
         {"Item5002", "c_MyPack_reformLevel2c_level", "c_MyPack_reformPosc_equipment_pos3",
          "c_equipment_posRequirec_equipment_type2", "c_MyPack_equipmentAttr", "c_MyPack_refineAttr",
          "c_playerInfo_P11        +5", "c_playerInfo_P12        +6", "c_playerInfo_P13        +7",
          "c_playerInfo_P80        +2.5", "c_sell_money999c_moneyType_qiubi"},
         999, false, false, true, false},
        {"worn equipment", worn, {}, 999, false, false, false, true},
        {"one ordinary item", record(22, 5001, 1, 101),
         {"Item5001", "c_MyPack_stackNum99", "About 5001", "c_sell_money40c_moneyType_qiubi"}, 40, true, false, true,
         false},
        {"several", record(23, 5001, 7, 102), {}, 40, true, true, true, false},
        {"unknown to the item table", record(24, 7777, 3, 103), {}, 0, false, false, false, false},
        {"no item", SItemInfo(), {}, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItemDes* d = describe(c.item);
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->closeButton(), nullptr);
        if (!c.lines.empty()) {
            EXPECT_EQ(texts(d->lines()), c.lines);
        }
        EXPECT_EQ(d->sellPrice(), c.sell);
        EXPECT_EQ(d->useButton() != nullptr, c.use);
        EXPECT_EQ(d->batchUseButton() != nullptr, c.batch);
        EXPECT_EQ(d->discardButton() != nullptr, c.discard);
        EXPECT_EQ(d->takeOffButton() != nullptr, c.takeOff);
        if (c.item.id == 7777 || c.item.id == 0) {
            EXPECT_TRUE(d->lines().empty());
        }
        ml->goOutItemInfoDes();
        frames(1);
    }
    // Where the columns stand: the fourth line goes right, in light blue.
    CItemDes* d = describe(four);
    const std::vector<MLabel*>& l = d->lines();
    ASSERT_EQ(l.size(), 11u);
    const float left = l[4]->getPosition().x;   // the main heading at x0 + 10
    EXPECT_FLOAT_EQ(l[6]->getPosition().x, left);
    EXPECT_FLOAT_EQ(l[9]->getPosition().x, l[5]->getPosition().x);  // under the refine heading
    EXPECT_FLOAT_EQ(l[9]->getPosition().y, l[6]->getPosition().y);
    EXPECT_EQ(l[9]->getColor(), eng::Color3B(63, 203, 255));
    EXPECT_EQ(l[8]->getColor(), eng::Color3B(0, 255, 0));
    EXPECT_EQ(l[0]->getColor(), eng::Color3B(255, 80, 0));
    ml->goOutItemInfoDes();
    frames(1);
    d = describe(three);
    EXPECT_FLOAT_EQ(d->lines()[5]->getPosition().x, d->lines()[4]->getPosition().x);  // one column at x0 + 120
    EXPECT_FLOAT_EQ(d->lines()[4]->getPosition().x - left, 110);
    EXPECT_EQ(d->pictureName(), "public/item/ball.bin");
}

TEST_F(ItemWindows, ChooserCountRules) {
    putInBag(record(31, 5001, 2, 100));
    CItemDes* d = describe(MNetData::share()->getItemInfoByKey(31));
    ASSERT_TRUE(tap(d->discardButton()));
    CItembatchUse* c = chooser();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->titleLabel()->getString(), "c_MyPack_delItem");
    EXPECT_EQ(c->questionLabel()->getString(), "c_MyPack_delItem5001?");
    struct Step {
        MButton* (CItembatchUse::*button)() const;
        int count;
        bool add, reduce;
    } steps[] = {
        {nullptr, 2, false, true},                    // opens at the whole count
        {&CItembatchUse::reduceButton, 1, true, false},
        {&CItembatchUse::reduceButton, 1, true, false},  // disabled: stays at 1
        {&CItembatchUse::addButton, 2, false, true},
        {&CItembatchUse::reduceButton, 1, true, false},
        {&CItembatchUse::allButton, 2, false, true},
        {&CItembatchUse::addButton, 2, false, true},  // disabled: stays at the count
    };
    for (const Step& s : steps) {
        if (s.button) tap((c->*s.button)());
        EXPECT_EQ(c->count(), s.count);
        EXPECT_EQ(c->countLabel()->getString(), std::to_string(s.count));
        EXPECT_EQ(c->addButton()->isEnabled(), s.add);
        EXPECT_EQ(c->allButton()->isEnabled(), s.add);
        EXPECT_EQ(c->reduceButton()->isEnabled(), s.reduce);
    }
    ASSERT_TRUE(tap(c->cancelButton()));
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_TRUE(itemCalls().empty());

    ml->gotoItembatchUse(31, kItemBatchUse);
    frames(1);
    EXPECT_EQ(chooser()->titleLabel()->getString(), "c_MyPack_batchUse");
    EXPECT_EQ(chooser()->questionLabel()->getString(), "c_MyPack_useItem5001?");
    ml->goOutItembatchUse();
    frames(1);
    ml->gotoItembatchUse(999, kItemBatchUse);  // no such key: background and close only
    frames(1);
    ASSERT_NE(chooser(), nullptr);
    EXPECT_EQ(chooser()->sureButton(), nullptr);
    EXPECT_EQ(chooser()->titleLabel(), nullptr);
}

// A blueprint leads to making and sends nothing; an experience card only
// says where it is used.
TEST_F(ItemWindows, BlueprintAndExperienceCard) {
    putInBag(record(41, 5004, 1, 100));
    putInBag(record(42, 5006, 3, 101));
    CItemDes* d = describe(MNetData::share()->getItemInfoByKey(41));
    ASSERT_TRUE(tap(d->useButton()));
    frames(1);
    EXPECT_EQ(des(), nullptr);
    EXPECT_EQ(makeOpened, std::vector<int>{41});
    EXPECT_NE(ml->getChildByTag(kTagMake), nullptr);

    d = describe(MNetData::share()->getItemInfoByKey(42));
    for (MButton* b : {d->useButton(), d->batchUseButton()}) {
        ASSERT_TRUE(tap(b));
        frames(1);
        auto* dialog = ml->getChildByTag(1014);
        ASSERT_NE(dialog, nullptr);
        ml->hideDialog();
        frames(1);
        EXPECT_NE(des(), nullptr);
    }
    EXPECT_EQ(chooser(), nullptr);
    settle();
    EXPECT_TRUE(itemCalls().empty());
}

// A refused use leaves the window open (the root layer shows the error);
// any full pack load closes it.
TEST_F(ItemWindows, FailedAnswerAndPackLoad) {
    putInBag(record(51, 5001, 1, 100));
    server.answer("bag/onuse", R"({"code":1,"msg":"props_notEnough"})");
    server.answer("init/data", R"({"code":0,"data":[{"id":5001,"key":51,"num":1,"pos":100,"bag":1}]})");
    CItemDes* d = describe(MNetData::share()->getItemInfoByKey(51));
    ASSERT_TRUE(tap(d->useButton()));
    settle();
    EXPECT_NE(des(), nullptr);
    EXPECT_EQ(ml->getChildByTag(kTagRewards), nullptr);
    EXPECT_EQ(MNetData::share()->getItemInfoByKey(51).num, 1);
    db->RInitPackData("", "", "");
    settle();
    EXPECT_EQ(des(), nullptr);
}

// Take-off goes only while the player equipment page is open: 238 with the
// page's player, the piece's slot and key 0; its answer redraws the page and
// reloads the pack, whose answer refills the page's list and closes this.
TEST_F(ItemWindows, TakeOffWhileTheEquipmentPageIsOpen) {
    SItemInfo worn = record(61, 5002, 1, 0, 2);
    putInBag(worn);
    std::vector<std::string> seen;
    EquipmentPageHooks& hooks = equipmentPageHooks();
    hooks.playerKey = [] { return 9003; };
    hooks.refillPackList = [&seen] { seen.push_back("refill"); };
    hooks.refreshWornAndAttrs = [&seen] { seen.push_back("worn"); };
    hooks.reloadPlayerHub = [&seen] { seen.push_back("hub"); };
    server.answer("hero/Equip", R"({"code":0,"upsert":{"H":[{"key":9003,"id":1203}]}})");
    server.answer("init/data", R"({"code":0,"data":[]})");

    CItemDes* d = describe(worn);  // no page: the button does nothing
    ASSERT_NE(d->takeOffButton(), nullptr);
    EXPECT_EQ(d->takeOffButton()->mUserNumber, 3);
    ASSERT_TRUE(tap(d->takeOffButton()));
    settle();
    EXPECT_TRUE(itemCalls().empty());

    screens::fillAs<screens::Op::gotoPlayerEquipment, eng::Node>([](int) { return eng::Node::create(); });
    ml->gotoPlayerEquipment(9003);
    screens::fillAs<screens::Op::gotoMyPlayerInfo, eng::Node>([] { return eng::Node::create(); });
    ml->gotoMyPlayerInfo();
    frames(1);
    ASSERT_NE(ml->getPlayerEquipment(), nullptr);
    d = describe(worn);
    ASSERT_TRUE(tap(d->takeOffButton()));
    settle();
    EXPECT_EQ(itemCalls(), (std::vector<std::string>{"hero/Equip", "init/data", "mail/getTotal"}));
    const testsupport::RecordedRequest equip = server.requests()[0];
    EXPECT_EQ(equip.param("Hkey"), "9003");
    EXPECT_EQ(equip.param("pos"), "3");
    EXPECT_EQ(equip.param("Pkey"), "0");
    EXPECT_EQ(seen, (std::vector<std::string>{"worn", "hub", "refill"}));
    EXPECT_EQ(des(), nullptr);
}

// The same with the real equipment page: the page's slot opens the worn
// piece, take-off sends 238 with key 0; on its answer the page redraws its
// slots and both it and this window ask for the pack (one load goes, the
// queue holding the one request once it is queued), whose answer refills the
// page's list and closes this window.
TEST_F(ItemWindows, TakeOffFromTheEquipmentPage) {
    screens::fill<screens::Op::gotoPlayerEquipment>(&CPlayerEquipment::create);
    MNetData* d = MNetData::share();
    SPlayerBaseInfo p;
    p.key = 21;
    p.pt = 2;
    p.equip = {0, 0, 0, 61, 0, 0};
    d->squad.players[21] = p;
    SItemInfo worn = record(61, 5002, 1, 0, 2);
    SEquipmentAttr a;
    a.name1 = "P11";
    a.value1 = 4;
    worn.equ = {a};
    putInBag(worn);
    server.answer("hero/Equip",
                  R"({"code":0,"upsert":{"I":{"AP":777},"H":[{"key":21,"pt":2,"equip":[0,0,0,0,0,0]}]}})");
    server.answer("init/data", R"({"code":0,"data":[{"id":5002,"key":61,"num":1,"pos":100,"bag":1,)"
                               R"("equ":[["P11",4,"",0]]}]})");
    ml->gotoPlayerEquipment(21);
    CPlayerEquipment* page = ml->getPlayerEquipment();
    ASSERT_NE(page, nullptr);
    stepUntil([page] { return page->getNumberOfRunningActions() == 0; }, 300);
    EXPECT_TRUE(page->packEquipment().empty());
    ASSERT_TRUE(page->slot(3).button->isEnabled());
    ASSERT_TRUE(tap(page->slot(3).button));
    frames(1);
    ASSERT_NE(des(), nullptr);
    EXPECT_EQ(des()->item().key, 61);
    ASSERT_NE(des()->takeOffButton(), nullptr);
    ASSERT_TRUE(tap(des()->takeOffButton()));
    ASSERT_TRUE(settle());
    EXPECT_EQ(itemCalls(), (std::vector<std::string>{"hero/Equip", "init/data", "mail/getTotal"}));
    const testsupport::RecordedRequest equip = server.requests()[0];
    EXPECT_EQ(equip.param("Hkey"), "21");
    EXPECT_EQ(equip.param("pos"), "3");
    EXPECT_EQ(equip.param("Pkey"), "0");
    EXPECT_EQ(des(), nullptr);
    EXPECT_EQ(d->mUserInfo.AP, 777);
    EXPECT_FALSE(page->slot(3).button->isEnabled());  // the slot is empty now
    ASSERT_EQ(page->packEquipment().size(), 1u);      // the piece is back in the pack list
    EXPECT_EQ(page->packEquipment()[0].key, 61);
    EXPECT_EQ(db->getOpenRequests(), 0);
}
