// The combine screen on the root layer's real pump against the stand-in game
// server: the up-star tab (star options, materials, targets, the two methods,
// the guarantee, combine at random and targeted) and the equipment compose
// tab (nine recipes in two groups, compose). After each combine or compose
// exactly one full pack load follows, and the counts shown are the pack's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ItemData.h"
#include "items/ItemCombine.h"
#include "items/ItemsBlock.h"
#include "net/NetQueue.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

const std::string kRes = std::string(GAME_FIXTURES) + "/items/res";

void addRow(int id, const char* name) {
    auto* it = new Item();
    it->id = id;
    it->icon = "ball";  // a picture the fixtures hold
    it->name = name;
    ItemData::share()->addItem(std::to_string(id), it);
}

ItemsBlock& ws() { return MNetData::share()->block<ItemsBlock>(); }

// Split stacks of one item: the count shown is their sum.
const char* kPack =
    R"({"code":0,"data":[{"id":1301,"key":70,"num":2,"bag":1,"pos":101},{"id":1301,"key":71,"num":3,"bag":1,"pos":102},)"
    R"({"id":1201,"key":72,"num":4,"bag":1,"pos":103},{"id":1202,"key":73,"num":5,"bag":1,"pos":104}]})";

class CombineBase : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(kRes);
        ItemData::destroy();
        for (int id : {1201, 1202, 1203, 1299, 1301, 1302, 1303, 1304, 5607, 5608, 5609, 5610, 5611, 5612, 5613, 5614, 5615})
            addRow(id, ("Item " + std::to_string(id)).c_str());
        screens::fill<screens::Op::gotoItemCombine>(&ItemCombine::create);
        screens::fillAs<screens::Op::gotoPublicItemDes, eng::Node>([this](int id, bool) {
            popups.push_back(id);
            return eng::Node::create();
        });
        server.answer("props/getNum", R"({"code":0,"data":[{"star":3,"num":2,"honor":0},{"star":4,"num":1,"honor":10},)"
                                      R"({"star":5,"num":0,"honor":5000}]})");
        server.answer("props/getInfo",
                      R"({"code":0,"data":[{"key":1201,"num":5,"own":2,"ratio":60,"need":"P:1299:1","cost":"M:qiubi:1000",)"
                      R"("costX":"M:qiubi:3000,P:1299:2","get":"P:1301:1,P:1302:1,P:1303:1,P:1304:1"},)"
                      R"({"key":1202,"num":3,"own":9,"ratio":40},{"key":1203,"num":1,"own":1,"ratio":10}]})");
        server.answer("init/data", kPack);
        server.answer("mail/getTotal", R"({"code":0,"data":{"totol":0}})");
        MNetData::share()->money.honor = 100;
        startRoot();
        frames(2);
    }
    void TearDown() override {
        ItemData::destroy();
        rootworld::LoopbackFixture::TearDown();
    }
    ItemCombine* open() {
        ml->gotoItemCombine();
        frames(1);
        settle();
        return dynamic_cast<ItemCombine*>(ml->getChildByTag(1128));
    }
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls()) n += c == call;
        return n;
    }
    std::vector<int> popups;
};
class ItemCombineScreen : public CombineBase {};
class EquipCompose : public CombineBase {};

}  // namespace

TEST_F(ItemCombineScreen, StarOptionsMaterialsAndTargets) {
    ItemCombine* c = open();
    ASSERT_NE(c, nullptr);
    const ItemCombine::PanelUpStar& p = c->upStar();
    ASSERT_EQ(p.stars.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(p.stars[static_cast<size_t>(i)].toggle->getPositionY(), -108.f - 42.f * i);
    EXPECT_EQ(c->chosenStar(), 3);
    EXPECT_EQ(server.requests()[1].param("star"), "3");
    EXPECT_EQ(p.stars[0].label->getString(), "3c_combine_starItem(2)");
    EXPECT_FALSE(p.stars[2].toggle->isEnabled());  // 5000 prestige needed, 100 held
    EXPECT_EQ(p.stars[2].label->getString(), "c_combine_need5000c_moneyType_honor");
    ASSERT_EQ(p.materials.size(), 3u);
    EXPECT_FLOAT_EQ(p.materials[0].frame->getPositionY() - p.materials[1].frame->getPositionY(), 75.f);
    EXPECT_EQ(p.materials[0].count->getString(), "2/5");
    EXPECT_EQ(p.materials[1].count->getString(), "9/3");
    EXPECT_EQ(c->chosenMaterial(), 1201);
    ASSERT_EQ(p.targets.size(), 4u);
    EXPECT_FLOAT_EQ(p.targets[0].frame->getPositionY() - p.targets[1].frame->getPositionY(), 71.f);
    EXPECT_TRUE(p.randomCover->isVisible());
    EXPECT_EQ(p.rate->getString(), "60%");
    EXPECT_EQ(p.costAmount->getString(), "1000");
}

TEST_F(ItemCombineScreen, RandomCombineSucceedsAndThePackReloadsOnce) {
    server.answer("props/combProp", R"({"code":0,"data":1,"upsert":{"M":"M:qiubi:9000"}})");
    ItemCombine* c = open();
    ASSERT_NE(c, nullptr);
    tapButton(c->upStar().combine);
    ASSERT_TRUE(settle());
    const std::vector<testsupport::RecordedRequest> seen = server.requests();
    const testsupport::RecordedRequest* sent = nullptr;
    for (const auto& r : seen)
        if (r.call == "props/combProp") sent = &r;
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->param("flag"), "0");
    EXPECT_EQ(sent->param("key"), "1201");
    EXPECT_EQ(count("init/data"), 1);
    EXPECT_EQ(MNetData::share()->money.qiubi, 9000);
    const ItemCombine::PanelUpStar& p = c->upStar();
    EXPECT_EQ(ws().getCombineOpenInfoByStar(3)->num, 1);
    EXPECT_EQ(p.materials[0].count->getString(), "0/5");
    EXPECT_EQ(p.materials[0].count->textColor(), eng::Color3B(255, 0, 0));
    // The targets show the reloaded pack: every stack of an item counted.
    EXPECT_EQ(p.targets[0].count->getString(), "5");
    EXPECT_EQ(p.targets[1].count->getString(), "0");
}

TEST_F(ItemCombineScreen, TargetedCombineNeedsATargetAndAFailureChangesNothing) {
    server.answer("props/selectCombProp", R"({"code":0,"data":""})");
    ItemCombine* c = open();
    ASSERT_NE(c, nullptr);
    const ItemCombine::PanelUpStar& p = c->upStar();
    const float randomX = p.costCaption->getPositionX();
    tapButton(p.randomBtn);  // to targeted
    EXPECT_EQ(c->method(), 1);
    EXPECT_FALSE(p.randomCover->isVisible());
    EXPECT_FLOAT_EQ(randomX - p.costCaption->getPositionX(), 58.f);
    EXPECT_EQ(p.costAmount->getString(), "3000");
    EXPECT_EQ(p.itemCost->getString(), "Item 1299x2");
    tapButton(p.guarantee);  // on
    EXPECT_EQ(p.rate->getString(), "100%");
    tapButton(p.guarantee);  // off
    EXPECT_EQ(p.rate->getString(), "60%");
    const size_t before = server.requests().size();
    tapButton(c->upStar().combine);  // no target chosen
    frames(3);
    EXPECT_EQ(server.requests().size(), before);
    // Its message takes every touch until its button closes it.
    Dialog* told = taps::dialog(DialogOps::kTagDialog);
    ASSERT_NE(told, nullptr);
    ASSERT_TRUE(stepUntil([told] { return told->getNumberOfRunningActions() == 0; }, 60));
    tapButton(told->getRightButton());
    EXPECT_EQ(taps::dialog(DialogOps::kTagDialog), nullptr);
    const MToggleButton* target = nullptr;
    for (const auto& t : p.targets)
        if (t.itemId == 1302) target = t.toggle;
    tapButton(target);
    tapButton(c->upStar().combine);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests().back().call, "props/selectCombProp");
    EXPECT_EQ(server.requests().back().param("id"), "1302");
    EXPECT_EQ(count("init/data"), 0);  // an empty text is a failure
    EXPECT_EQ(p.materials[0].count->getString(), "2/5");
    EXPECT_EQ(ws().getCombineOpenInfoByStar(3)->num, 2);
    // Back to random: the targets are covered, none stays chosen.
    tapButton(p.targetedBtn);
    EXPECT_EQ(c->chosenTarget(), 0);
    EXPECT_TRUE(p.randomCover->isVisible());
}

// Counts outside any account's range (a broken or hostile answer) are read
// into it: the material line shows no negative count, and a successful
// combine takes what it needs without running past the int range.
TEST_F(ItemCombineScreen, MaterialCountsOutsideTheirRangeAreReadIntoIt) {
    struct Case {
        const char* own;
        const char* num;
        const char* shown;
        const char* afterCombine;
    } cases[] = {
        {"2147483647", "-2147483648", "100000000/0", "100000000/0"},
        {"-5", "3", "0/3", "0/3"},
        {"7", "-1", "7/0", "7/0"},
    };
    server.answer("props/combProp", R"({"code":0,"data":1})");
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.own) + " own, " + k.num + " needed");
        server.answer("props/getInfo", std::string(R"({"code":0,"data":[{"key":1201,"num":)") + k.num +
                                           R"(,"own":)" + k.own + R"(,"ratio":60,"cost":"M:qiubi:1000"}]})");
        ml->removeChildByTag(1128);
        ItemCombine* c = open();
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->upStar().materials.size(), 1u);
        EXPECT_EQ(c->upStar().materials[0].count->getString(), k.shown);
        tapButton(c->upStar().combine);
        ASSERT_TRUE(settle());
        EXPECT_EQ(c->upStar().materials[0].count->getString(), k.afterCombine);
    }
}

// The equip/getCom answer of the nine recipes: the first makes 5607 of
// five 1201, the others of five 1202.
std::string nineRecipes() {
    std::string config;
    for (int id = 607; id <= 615; ++id) {
        if (!config.empty()) config += ",";
        const int type = id <= 611 ? 3 : 4;
        const std::string sub = id == 607 ? "P:1201:5,M:qiubi:1000" : "P:1202:5,M:qiubi:2000";
        config += "\"" + std::to_string(id) + "\":{\"type\":" + std::to_string(type) + ",\"id\":" +
                  std::to_string(5000 + id) + ",\"sub\":\"" + sub + "\"}";
    }
    return R"({"code":0,"data":{"num":1,"config":{)" + config + "}}}";
}

TEST_F(EquipCompose, NineRecipesInTwoGroupsAndACompose) {
    server.answer("equip/getCom", nineRecipes());
    server.answer("equip/compose", R"({"code":0,"data":1})");
    MNetData* d = MNetData::share();
    db->ParseInitPackData(std::string(kPack));
    NetQueue::share()->clear();
    ItemCombine* c = open();
    ASSERT_NE(c, nullptr);
    tapButton(c->tabToggle(1));
    ASSERT_TRUE(settle());
    const ItemCombine::EquipCombine& e = c->equipPanel();
    ASSERT_EQ(e.results.size(), 5u);
    EXPECT_FALSE(c->upStar().node->isVisible());
    EXPECT_FLOAT_EQ(e.results[0].frame->getPositionY() - e.results[1].frame->getPositionY(), 95.f);
    EXPECT_EQ(e.materials[0].count->getString(), "4/5");
    EXPECT_EQ(e.materials[0].count->textColor(), eng::Color3B(255, 0, 0));
    EXPECT_EQ(e.materials[1].count->getString(), "5/5");
    EXPECT_EQ(e.materials[1].count->textColor(), eng::Color3B(0, 255, 0));
    EXPECT_EQ(e.results[0].costAmount->getString(), "1000");
    EXPECT_EQ(e.results[0].moneyKind->getString(), MLanguage::share()->getLocalLang("c_moneyType_qiubi"));
    tapButton(e.groups[1].toggle);
    EXPECT_EQ(c->equipPanel().results.size(), 4u);
    tapButton(c->equipPanel().groups[0].toggle);

    // After the compose the pack is loaded once and the counts follow it.
    server.answer("init/data",
                  R"({"code":0,"data":[{"id":1201,"key":72,"num":9,"bag":1,"pos":103},{"id":5607,"key":80,"num":1,"bag":1,"pos":105}]})");
    tapButton(c->equipPanel().results[0].compose);
    ASSERT_TRUE(settle());
    int composes = 0;
    for (const auto& r : server.requests())
        if (r.call == "equip/compose") {
            ++composes;
            EXPECT_EQ(r.param("id"), "5607");
        }
    EXPECT_EQ(composes, 1);
    EXPECT_EQ(count("init/data"), 1);
    EXPECT_EQ(d->getBagItemNumber(5607), 1);
    EXPECT_EQ(c->equipPanel().materials[0].count->getString(), "9/5");
    EXPECT_EQ(c->equipPanel().results[0].count->getString(), "1");
}

// A material the pack holds in two stacks (3 and 3 of 1201, five needed):
// the cell shows all six, in green, as the server counts them when it
// composes; the first stack alone would read 3/5 in red. The made item's
// count adds its stacks the same way.
TEST_F(EquipCompose, AMaterialInTwoStacksCountsBoth) {
    server.answer("equip/getCom", nineRecipes());
    server.answer("equip/compose", R"({"code":0,"data":1})");
    server.answer("init/data", R"({"code":0,"data":[{"id":1201,"key":72,"num":3,"bag":1,"pos":103},)"
                               R"({"id":1201,"key":74,"num":3,"bag":1,"pos":106},)"
                               R"({"id":5607,"key":80,"num":1,"bag":1,"pos":105},{"id":5607,"key":81,"num":1,"bag":1,"pos":107}]})");
    db->RInitPackData("", "", "");
    ASSERT_TRUE(settle());
    ItemCombine* c = open();
    ASSERT_NE(c, nullptr);
    tapButton(c->tabToggle(1));
    ASSERT_TRUE(settle());
    const ItemCombine::EquipCombine& e = c->equipPanel();
    ASSERT_FALSE(e.materials.empty());
    EXPECT_EQ(e.materials[0].count->getString(), "6/5");
    EXPECT_EQ(e.materials[0].count->textColor(), eng::Color3B(0, 255, 0));
    EXPECT_EQ(e.results[0].count->getString(), "2");
    server.clearRequests();
    tapButton(e.results[0].compose);
    ASSERT_TRUE(settle());
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls()[0], "equip/compose");
}
