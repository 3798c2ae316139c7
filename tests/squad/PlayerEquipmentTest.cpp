// The equipment page on the root layer's real pump against the stand-in
// game server: the pack equipment that fits the player, its pages, the
// put-on gate, putting on and taking off (hero/Equip, then one pack
// reload), and the mask stack left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "city/OpenFuncConfig.h"
#include "data/ItemData.h"
#include "framework/MLanguage.h"
#include "squad/CPlayerEquipment.h"
#include "net/Requests.h"
#include "support/PictureSizes.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

const char* const kOpenFun = R"(<openFun><levels></levels><funcs>
    <f><id>48</id><name>Equipping</name><lv>8</lv></f></funcs></openFun>)";

void addRow(int id, int equipPos, int posRequire, const char* name) {
    auto* it = new Item();
    it->id = id;
    it->icon = "ball";
    it->type = 1;
    it->name = name;
    it->equipPos = equipPos;
    it->posRequire = posRequire;
    ItemData::share()->addItem(std::to_string(id), it);
}

// A pack entry as the pack answer writes it, with one attribute line when `equ`.
std::string itemJson(int key, int id, bool equ = true) {
    return "{\"id\":" + std::to_string(id) + ",\"key\":" + std::to_string(key) + ",\"num\":1,\"lv\":3,\"bag\":1,\"pos\":" +
           std::to_string(100 + key % 100) + ",\"equ\":" + (equ ? "[[\"atk\",5,\"def\",1]]" : "[]") + "}";
}

class PlayerEquipment : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/items/res");
        ASSERT_TRUE(OpenFuncConfig::share()->loadFromBytes(kOpenFun));
        ItemData::destroy();
        addRow(6001, 2, 0, "Any boots");
        addRow(6002, 3, 4, "Forward shirt");
        addRow(6003, 1, 1, "Keeper gloves");
        screens::fill<screens::Op::gotoPlayerEquipment>(&CPlayerEquipment::create);
        MNetData* d = MNetData::share();
        d->mUserInfo.lv = 10;
        SPlayerBaseInfo p;
        p.key = 21;
        p.pt = 4;
        p.P11 = 61;
        p.P3avg = 47;
        p.P89 = 9;
        p.equip = {0, 0, 0, 0, 0, 0};
        d->squad.players[21] = p;
        startRoot();
        frames(2);
    }
    void TearDown() override {
        ItemData::destroy();
        OpenFuncConfig::destroy();
        rootworld::LoopbackFixture::TearDown();
    }
    // Fills the pack through its own answer, as the server sends it.
    void loadPack(const std::vector<std::string>& items) {
        std::string body = "{\"code\":0,\"data\":[";
        for (size_t i = 0; i < items.size(); ++i) body += (i ? "," : "") + items[i];
        db->ParseInitPackData(std::string(body + "]}"));
    }
    CPlayerEquipment* open() {
        ml->gotoPlayerEquipment(21);
        CPlayerEquipment* page = ml->getPlayerEquipment();
        // Taps land once the page has slid in.
        if (page) stepUntil([page] { return page->getNumberOfRunningActions() == 0; }, 300);
        frames(1);
        return page;
    }
    static std::vector<int> keys(const CPlayerEquipment* page) {
        std::vector<int> out;
        for (const SItemInfo& i : page->packEquipment()) out.push_back(i.key);
        return out;
    }
    static int shownCells(const CPlayerEquipment* page) {
        int n = 0;
        for (int d = 0; d < CPlayerEquipment::kCellsPerPage; ++d) n += page->cell(d).putOn->isVisible() ? 1 : 0;
        return n;
    }
};

}  // namespace

// A forward sees the pieces for any position and for forwards, never one
// without attribute lines or outside the pack; attack and quality light up.
TEST_F(PlayerEquipment, ListsWhatFitsAndLightsThePositionsGroups) {
    loadPack({itemJson(1, 6001), itemJson(2, 6003), itemJson(3, 6002), itemJson(4, 6002, false), itemJson(5, 7777),
              R"({"id":6001,"key":6,"num":1,"bag":2,"pos":1,"equ":[["atk",1,"def",1]]})"});
    CPlayerEquipment* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(keys(page), (std::vector<int>{1, 3}));
    EXPECT_EQ(shownCells(page), 2);
    EXPECT_EQ(page->cell(0).name->getString(), "Any boots");
    EXPECT_EQ(page->pageLabel()->getString(), "1/1");
    const bool lit[5] = {true, false, false, true, false};
    for (int g = 0; g < 5; ++g) EXPECT_EQ(page->groupTitle(g)->isVisible(), lit[g]) << g;
    EXPECT_EQ(page->mainValueLabel(0)->getString(), "61");
    EXPECT_EQ(page->mainValueLabel(11)->getString(), "47");  // the defend average
    EXPECT_EQ(page->specialValueLabel(9)->getString(), "9");
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(page->slot(n).button->isEnabled()) << n;
}

// The attribute panel as drawn with the pictures' own sizes: the group
// blocks 90 apart (the last 95), rows 25 apart, each value ending 120 right
// of its name's start; no text over another, each inside its frame.
TEST_F(PlayerEquipment, TheAttributePanelKeepsItsBlocksApart) {
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    MLanguage::share()->ReadLangClient(false);  // the demo's attribute names
    ASSERT_NE(MLanguage::share()->getLocalLang("c_playerInfo_P11"), "c_playerInfo_P11");
    CPlayerEquipment* page = open();
    ASSERT_NE(page, nullptr);
    eng::Node* content = page->attributePanel()->getContainer();
    std::vector<MLabel*> texts;
    for (MLabel* l : scenequery::findAll<MLabel>(content))
        if (scenequery::isShown(l)) texts.push_back(l);
    auto top = [](const MLabel* l) { return scenequery::worldRect(l).getMaxY(); };
    // The name drawn on the row of a value: the text starting leftmost on its line.
    auto nameOf = [&](const MLabel* value) -> const MLabel* {
        const MLabel* name = nullptr;
        for (const MLabel* l : texts)
            if (l != value && std::abs(top(l) - top(value)) < 0.5f &&
                (!name || scenequery::worldRect(l).getMinX() < scenequery::worldRect(name).getMinX()))
                name = l;
        return name;
    };
    const float blockSteps[4] = {90, 90, 90, 95};
    for (int g = 0; g < 5; ++g) {
        SCOPED_TRACE(g);
        if (g < 4) {
            EXPECT_FLOAT_EQ(top(page->mainValueLabel(g * 4)) - top(page->mainValueLabel(g * 4 + 4)), blockSteps[g]);
        }
        for (int r = 0; r < 3; ++r) {
            const MLabel* value = page->mainValueLabel(g * 4 + r);
            if (r > 0) {
                EXPECT_FLOAT_EQ(top(page->mainValueLabel(g * 4 + r - 1)) - top(value), 25.f);
            }
            const MLabel* name = nameOf(value);
            ASSERT_NE(name, nullptr);
            EXPECT_FLOAT_EQ(scenequery::worldRect(value).getMaxX() - scenequery::worldRect(name).getMinX(), 120.f);
        }
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(scenequery::worldRect(texts[i]).intersectsRect(scenequery::worldRect(texts[j])))
                << texts[i]->getString() << " / " << texts[j]->getString();
    // The group blocks' texts lie inside the main frame; the special
    // block's (from its title down) all below it.
    const std::vector<eng::Node*> found = scenequery::findByDescription(content, "Playinfo_equ_Info.png");
    ASSERT_EQ(found.size(), 1u);
    const eng::Rect main = scenequery::worldRect(found[0]);
    const eng::Node* specialTitle = scenequery::findByText(content, MLanguage::share()->getLocalLang("c_playerInfo_specialAttr"));
    ASSERT_NE(specialTitle, nullptr);
    const float specialTop = scenequery::worldRect(specialTitle).getMaxY();
    for (const MLabel* l : texts) {
        const eng::Rect r = scenequery::worldRect(l);
        if (r.getMinY() >= main.getMaxY()) continue;  // the main title above its frame
        if (r.getMaxY() <= specialTop) {
            EXPECT_LE(r.getMaxY(), main.getMinY()) << l->getString();
        } else {
            EXPECT_TRUE(r.getMinX() >= main.getMinX() && r.getMaxX() <= main.getMaxX() && r.getMinY() >= main.getMinY())
                << l->getString();
        }
    }
}

TEST_F(PlayerEquipment, NinePiecesPageByFour) {
    std::vector<std::string> items;
    for (int k = 1; k <= 9; ++k) items.push_back(itemJson(k, 6001));
    loadPack(items);
    CPlayerEquipment* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pageCount(), 3);
    EXPECT_FALSE(page->previousButton()->isEnabled());
    ASSERT_TRUE(touchinjector::tapRect(page->nextButton()->touchRect()));
    ASSERT_TRUE(touchinjector::tapRect(page->nextButton()->touchRect()));
    EXPECT_EQ(page->page(), 3);
    EXPECT_EQ(page->pageLabel()->getString(), "3/3");
    EXPECT_EQ(shownCells(page), 1);
    EXPECT_EQ(page->cell(0).putOn->mUserNumber, 9);
    EXPECT_FALSE(page->nextButton()->isEnabled());
    EXPECT_TRUE(page->previousButton()->isEnabled());
}

TEST_F(PlayerEquipment, NoFittingPieceHidesTheColumn) {
    loadPack({itemJson(1, 6003)});
    CPlayerEquipment* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shownCells(page), 0);
    EXPECT_FALSE(page->pageLabel()->isVisible());
    EXPECT_FALSE(page->nextButton()->isVisible());
    EXPECT_FALSE(page->previousButton()->isVisible());
}

TEST_F(PlayerEquipment, BelowTheOpenLevelPutOnDoesNothing) {
    loadPack({itemJson(1, 6001)});
    MNetData::share()->mUserInfo.lv = 7;
    AudioManager::share()->openMusicGate();
    CPlayerEquipment* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(touchinjector::tapRect(page->cell(0).putOn->touchRect()));
    frames(3);
    EXPECT_FALSE(NetQueue::share()->contains(&EquipPlayerEquipment::mInstance));
    const std::vector<std::string> c = calls();
    EXPECT_EQ(std::count(c.begin(), c.end(), "hero/Equip"), 0);
    EXPECT_EQ(AudioManager::share()->playingEffectId("ef_puton_equipment"), 0u);
}

// Put on from the page's button, take off as the item window does; each
// answer redraws the slot and asks for one pack reload, whose answer puts
// the list back on page 1.
TEST_F(PlayerEquipment, PutOnAndTakeOffAgainstServer) {
    std::vector<std::string> items;
    for (int k = 1; k <= 6; ++k) items.push_back(itemJson(k, 6001));
    loadPack(items);
    std::string pack = "{\"code\":0,\"data\":[";
    for (size_t i = 0; i < items.size(); ++i) pack += (i ? "," : "") + items[i];
    server.answer("init/data", pack + "]}");
    server.answerWhen("hero/Equip", "Pkey", "5",
                      R"({"code":0,"upsert":{"I":{"AP":4000},"H":[{"key":21,"pt":4,"P11":[60,10,0],"equip":[0,0,5,0,0,0]}]}})");
    server.answerWhen("hero/Equip", "Pkey", "0",
                      R"({"code":0,"upsert":{"I":{"AP":3900},"H":[{"key":21,"pt":4,"P11":[61,0,0],"equip":[0,0,0,0,0,0]}]}})");
    CPlayerEquipment* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(touchinjector::tapRect(page->nextButton()->touchRect()));
    ASSERT_EQ(page->page(), 2);
    ASSERT_EQ(page->cell(0).putOn->mUserNumber, 5);
    ASSERT_TRUE(touchinjector::tapRect(page->cell(0).putOn->touchRect()));
    EXPECT_TRUE(NetQueue::share()->contains(&EquipPlayerEquipment::mInstance));
    ASSERT_TRUE(settle());

    auto reqs = server.requests();
    std::vector<std::string> c = calls();
    c.erase(std::remove_if(c.begin(), c.end(), [](const std::string& s) { return s != "hero/Equip" && s != "init/data"; }),
            c.end());
    EXPECT_EQ(c, (std::vector<std::string>{"hero/Equip", "init/data"}));
    const auto put = std::find_if(reqs.begin(), reqs.end(), [](const auto& r) { return r.call == "hero/Equip"; });
    ASSERT_NE(put, reqs.end());
    EXPECT_EQ(put->param("Hkey"), "21");
    EXPECT_EQ(put->param("pos"), "2");
    EXPECT_EQ(put->param("Pkey"), "5");
    EXPECT_TRUE(page->slot(2).button->isEnabled());
    EXPECT_EQ(page->slot(2).button->mUserNumber, 5);
    EXPECT_EQ(page->mainValueLabel(0)->getString(), "70");
    EXPECT_EQ(MNetData::share()->mUserInfo.AP, 4000);
    EXPECT_EQ(page->page(), 1);  // the reload's answer rebuilt the list

    db->REquipPlayerEquipment(21, 2, 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(MNetData::share()->squad.players[21].equip[2], 0);
    EXPECT_FALSE(page->slot(2).button->isEnabled());
    EXPECT_EQ(page->slot(2).button->mUserNumber, 0);
    EXPECT_EQ(page->mainValueLabel(0)->getString(), "61");
    c = calls();
    EXPECT_EQ(std::count(c.begin(), c.end(), "init/data"), 2);
}

// The page never darkens the screen: opened and closed three times by its
// close button, the mask stack below it is what it was.
TEST_F(PlayerEquipment, OpenAndCloseLeavesTheMasks) {
    DialogOps::showMask(ml);
    const size_t before = DialogOps::maskCount();
    for (int i = 0; i < 3; ++i) {
        CPlayerEquipment* page = open();
        ASSERT_NE(page, nullptr);
        MButton* close = nullptr;
        for (MButton* b : scenequery::findAll<MButton>(page))
            if (b->getParent() == page && b->getLocalZOrder() == 99) close = b;
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(touchinjector::tapRect(close->touchRect()));
        frames(2);
        EXPECT_EQ(ml->getPlayerEquipment(), nullptr);
        EXPECT_EQ(DialogOps::maskCount(), before) << i;
    }
}
