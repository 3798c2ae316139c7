// The my-players hub on the root layer's real pump against the stand-in game
// server: a squad of 20 listed line-up first with the slot types of the
// layout, paged six at a time by taps on the arrows, and each of the seven
// sub-page buttons opening its page, asking the server first (star-up: the
// two star tables; skills: the skill call) or showing the gate dialog. The
// card and the skill dialog it leads to are checked beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityHooks.h"
#include "city/FunctionButtons.h"
#include "city/OpenFuncConfig.h"
#include "data/FormationData.h"
#include "squad/CMyPlayerInfo.h"
#include "squad/PlayerArt.h"
#include "squad/PlayerIntroduce.h"
#include "squad/PlayerTables.h"
#include "squad/SkillInstDialog.h"
#include "squad/SquadBlock.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

constexpr int kHub = 1102;
constexpr int kManagerLevel = 20;  // star-up (12) and skills (16) open, break-up (40) not

// What a sub-page opener was asked: the opener and the player it got.
struct Opened {
    std::string page;
    int arg = 0;
    int key = 0;
};

class PlayerHub : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/city/res");
        ASSERT_TRUE(FormationData::share()->loadFromFile(GAME_FIXTURES "/squad/teamFormation_config.xml"));
        ASSERT_TRUE(OpenFuncConfig::share()->loadFromFile(GAME_FIXTURES "/city/res/mainui/openFun.xml"));
        ASSERT_TRUE(PlayerAbilityValueConfig::share()->loadFromFile(GAME_FIXTURES "/squad/skillPro.xml"));
        screens::fill<screens::Op::gotoMyPlayerInfo>(&CMyPlayerInfo::create);
        screens::fill<screens::Op::gotoMyPlayerIntroduce>([](SPlayerBaseInfo p) { return playerIntroduce::create(p); });
        record<screens::Op::gotoMyPlayerRelations>("relations");
        record<screens::Op::gotoMyPlayerItem>("items");
        record<screens::Op::gotoMyPlayerUpStar>("upStar");
        record<screens::Op::gotoMyPlayerBreakUp>("breakUp");
        screens::fillAs<screens::Op::gotoPlayerEquipment, eng::Node>([this](int key) {
            opened.push_back({"equipment", 0, key});
            return eng::Node::create();
        });
        screens::fillAs<screens::Op::gotoMyPlayerOtherInfo, eng::Node>([this](int index, SPlayerBaseInfo p) {
            opened.push_back({"skills", index, p.key});
            return eng::Node::create();
        });
        MNetData* d = MNetData::share();
        d->mUserInfo.lv = kManagerLevel;
        // Keys 101..120; the line-up of layout 77 (4-4-2) with an empty
        // second slot and an empty bench slot between two substitutes.
        for (int k = 101; k <= 120; ++k) {
            SPlayerBaseInfo p;
            p.key = k;
            p.fname = "F" + std::to_string(k);
            p.name = "N" + std::to_string(k);
            p.qlv = 3;
            p.slv = 2;
            p.lv = 15;
            d->squad.players[k] = p;
        }
        d->formation.key = 77;
        d->formation.lineup = {101, 0, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 0, 112};
        server.answerWhen("init/config", "key", "hero@slv", R"({"code":0,"data":[{"id":3,"att":5,"ilv":30,"lv":30}]})");
        server.answerWhen("init/config", "key", "hero@star",
                          R"({"code":0,"data":[{"qlv":3,"id":3,"sub":"M:qiubi:300","sub2":"M:qiubi:100"}]})");
        server.answer("skill/getInfo", R"({"code":0,"data":{"num":2,"maxlv":5,"meijin":"0","sub":[]}})");
        city::bindToRoot();
        startRoot();
        buttons = FunctionButtons::create();
        ml->addChild(buttons, -1);
        frames(2);
    }
    void TearDown() override {
        FormationData::destroy();
        OpenFuncConfig::destroy();
        PlayerAbilityValueConfig::destroy();
        CSkillInfoData::destroy();
        rootworld::LoopbackFixture::TearDown();
    }
    template <screens::Op op>
    void record(const char* page) {
        screens::fillAs<op, eng::Node>([this, page](SPlayerBaseInfo p) {
            opened.push_back({page, 0, p.key});
            return eng::Node::create();
        });
    }
    // As the city's players button opens it.
    CMyPlayerInfo* open() {
        tapButton(taps::buttonShowing(buttons, "desk_btn_player_up.png"));
        frames(70);  // past the slide-in
        return ml->getMyPlayerInfo();
    }
    std::vector<int> shownKeys(CMyPlayerInfo* hub) const {
        std::vector<int> keys;
        for (int n = 1; n <= CMyPlayerInfo::kRows; ++n)
            if (hub->rowShown(n)) keys.push_back(hub->list()[(hub->page() - 1) * 6 + n - 1].key);
        return keys;
    }
    Dialog* gateDialog() const { return dynamic_cast<Dialog*>(ml->getChildByTag(DialogOps::kTagDialog)); }

    std::vector<Opened> opened;
    FunctionButtons* buttons = nullptr;
};

}  // namespace

TEST_F(PlayerHub, FixtureSquad) {
    CMyPlayerInfo* hub = open();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->pageCount(), 4);
    // The line-up first with its slot's type (the empty slot lists nobody and
    // moves no one off his own type), the bench 5, then the rest ascending.
    std::vector<int> keys, types;
    for (const CMyPlayerInfo::Entry& e : hub->list()) {
        keys.push_back(e.key);
        types.push_back(e.type);
    }
    EXPECT_EQ(keys, (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116,
                                      117, 118, 119, 120}));
    EXPECT_EQ(types, (std::vector<int>{1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(hub->currentKey(), 101);
    EXPECT_FALSE(scenequery::findByDescription(hub, "playerInfo_posImage1").empty());

    // Paging by taps: 6, 6, 6 and 2 rows; the arrows stop at the ends.
    const std::vector<std::vector<int>> pages = {{101, 102, 103, 104, 105, 106},
                                                 {107, 108, 109, 110, 111, 112},
                                                 {113, 114, 115, 116, 117, 118},
                                                 {119, 120}};
    EXPECT_FALSE(hub->leftArrow()->isEnabled());
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(hub->page(), static_cast<int>(p) + 1);
        EXPECT_EQ(shownKeys(hub), pages[p]) << "page " << p + 1;
        EXPECT_EQ(hub->currentKey(), pages[p].front());
        EXPECT_TRUE(hub->row(1)->isSelected());
        EXPECT_NE(scenequery::findByText(hub, std::to_string(p + 1) + "/4"), nullptr);
        if (p + 1 < pages.size()) tapButton(hub->rightArrow());
    }
    EXPECT_FALSE(hub->rightArrow()->isEnabled());
    tapButton(hub->rightArrow());
    EXPECT_EQ(hub->page(), 4);
    tapButton(hub->leftArrow());
    EXPECT_EQ(hub->page(), 3);
    // A row tap shows that player.
    tapButton(hub->row(3));
    EXPECT_EQ(hub->currentKey(), 115);
    EXPECT_EQ(hub->shownPlayer().name, "N115");
    EXPECT_TRUE(hub->row(3)->isSelected());
    EXPECT_FALSE(hub->row(1)->isSelected());

    // The seven sub-page buttons, for player 115.
    tapButton(hub->subPageButton(1));
    auto* card = dynamic_cast<playerIntroduce*>(ml->getChildByTag(1104));
    ASSERT_NE(card, nullptr);
    EXPECT_NE(scenequery::findByText(card, "N115"), nullptr);
    ml->goOutMyPlayerIntroduce();
    frames(1);
    for (int n : {2, 3, 4}) tapButton(hub->subPageButton(n));
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].page, "relations");  // 1008 has no row: open
    EXPECT_EQ(opened[1].page, "equipment");
    EXPECT_EQ(opened[2].page, "items");
    for (const Opened& o : opened) EXPECT_EQ(o.key, 115) << o.page;

    // Star-up: the two star tables first, then the page.
    opened.clear();
    tapButton(hub->subPageButton(5));
    ASSERT_TRUE(settle());
    frames(2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].page, "upStar");
    EXPECT_EQ(opened[0].key, 115);
    const auto reqs = server.requests();
    std::vector<std::string> configKeys;
    for (const auto& r : reqs)
        if (r.call == "init/config") configKeys.push_back(r.param("key"));
    EXPECT_EQ(configKeys, (std::vector<std::string>{"hero@slv", "hero@star"}));
    // With the tables held, the page opens at once.
    opened.clear();
    tapButton(hub->subPageButton(5));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(server.requests().size(), reqs.size());

    // Skills: the skill call, then the skill page with the sub-page index.
    opened.clear();
    tapButton(hub->subPageButton(6));
    ASSERT_TRUE(settle());
    frames(2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].page, "skills");
    EXPECT_EQ(opened[0].arg, 6);
    EXPECT_EQ(opened[0].key, 115);
    EXPECT_EQ(server.requests().back().param("key"), "115");

    // Break-up is closed below level 40: the gate dialog, nothing opened.
    opened.clear();
    EXPECT_EQ(gateDialog(), nullptr);
    tapButton(hub->subPageButton(7));
    EXPECT_TRUE(opened.empty());
    ASSERT_NE(gateDialog(), nullptr);
    EXPECT_FALSE(scenequery::findByDescription(gateDialog(), "40").empty());
    EXPECT_EQ(hub->subPageIndex(), 7);
}

TEST_F(PlayerHub, CanUpStarMarkAndSelectionOpenStarUp) {
    MNetData* d = MNetData::share();
    d->squad.players[103].lv = 20;  // lv 20, slv 2, 3 stars: can up-star
    d->block<SquadBlock>().m_upStarConfig[3] = SPlayerUpStarConfig();
    CMyPlayerInfo* hub = open();
    ASSERT_NE(hub, nullptr);
    std::vector<eng::Node*> marks = scenequery::findByDescription(hub, "public_playerCanUpStar");
    int visible = 0;
    for (eng::Node* m : marks) visible += m->isVisible() && m->getParent()->isVisible();
    EXPECT_EQ(visible, 1);
    // A second tap on a selected row that cannot up-star does nothing.
    tapButton(hub->row(1));
    tapButton(hub->row(1));
    EXPECT_TRUE(opened.empty());
    // Selecting the player who can opens the star-up page at once, and so
    // does the second tap on his row.
    tapButton(hub->row(3));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].page, "upStar");
    EXPECT_EQ(opened[0].key, 103);
    tapButton(hub->row(3));
    EXPECT_EQ(opened.size(), 2u);
    // Star counts past int when added: no mark, a bounded row.
    d->squad.players[104].qlv = d->squad.players[104].adv = 2000000000;
    opened.clear();
    tapButton(hub->rightArrow());
    tapButton(hub->leftArrow());
    tapButton(hub->row(4));
    EXPECT_EQ(hub->currentKey(), 104);
    EXPECT_EQ(hub->stars().size(), static_cast<size_t>(playerart::kMostStars));
}

TEST_F(PlayerHub, EmptySquadOnePageNoRows) {
    MNetData::share()->squad.players.clear();
    MNetData::share()->formation.lineup.clear();
    CMyPlayerInfo* hub = open();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->pageCount(), 1);
    EXPECT_TRUE(shownKeys(hub).empty());
    EXPECT_EQ(hub->currentKey(), 0);
    EXPECT_TRUE(hub->stars().empty());  // a default record has no stars
    ml->goOutMyPlayerInfo();
    EXPECT_EQ(ml->getChildByTag(kHub), nullptr);
}

TEST_F(PlayerHub, AttributePanelAndStarsOfTheShownPlayer) {
    SPlayerBaseInfo& p = MNetData::share()->squad.players[101];
    p.qlv = 3;
    p.adv = 2;
    p.slv = 4;
    p.P1avg = 25;  // thresholds 10, 20, 30: grade 2
    p.P2avg = 7;   // threshold 5: grade 1
    CMyPlayerInfo* hub = open();
    ASSERT_NE(hub, nullptr);
    std::vector<std::string> stars;
    for (eng::Sprite* s : hub->stars()) {
        std::string d;
        s->describe(d);
        stars.push_back(d.find("yellow") != std::string::npos  ? "Y"
                        : d.find("break") != std::string::npos ? "B"
                                                               : "G");
    }
    EXPECT_EQ(stars, (std::vector<std::string>{"Y", "Y", "Y", "B", "G"}));
    const char* want[5] = {"ability_2.png", "ability_1.png", "ability_0.png", "ability_0.png", "ability_0.png"};
    for (int k = 0; k < 5; ++k) {
        std::string d;
        hub->gradePicture(k)->describe(d);
        EXPECT_NE(d.find(want[k]), std::string::npos) << k << ": " << d;
    }
    // A sub-page changed the player: the hub redraws from the squad.
    p.P1avg = 31;
    hub->setPlayerBaseInfoByKey(101);
    hub->refreshCurPageAllInfo();
    std::string d;
    hub->gradePicture(0)->describe(d);
    EXPECT_NE(d.find("ability_3.png"), std::string::npos) << d;
}

TEST_F(PlayerHub, CardShowsFactsAndAtLeastOneStar) {
    SPlayerBaseInfo p;
    p.name = "Card";
    p.weight = 75;
    p.height = 181;
    p.qlv = 2;
    p.adv = 1;
    p.slv = 3;
    ml->gotoMyPlayerIntroduce(p);
    auto* card = dynamic_cast<playerIntroduce*>(ml->getChildByTag(1104));
    ASSERT_NE(card, nullptr);
    EXPECT_NE(scenequery::findByText(card, "75Kg"), nullptr);
    EXPECT_NE(scenequery::findByText(card, "181"), nullptr);
    EXPECT_NE(scenequery::findByText(card, "?"), nullptr);
    ASSERT_EQ(card->stars().size(), 3u);
    std::string last;
    card->stars().back()->describe(last);
    EXPECT_NE(last.find("public_breakStarImg"), std::string::npos) << last;
    // A hostile count (past int when added) draws a bounded row.
    p.qlv = p.adv = 2000000000;
    ml->gotoMyPlayerIntroduce(p);
    card = dynamic_cast<playerIntroduce*>(ml->getChildByTag(1104));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->stars().size(), static_cast<size_t>(playerart::kMostStars));
    p.qlv = 0;
    p.adv = 0;
    ml->gotoMyPlayerIntroduce(p);
    card = dynamic_cast<playerIntroduce*>(ml->getChildByTag(1104));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->stars().size(), 1u);
    ml->goOutMyPlayerIntroduce();
    frames(2);
    EXPECT_EQ(DialogOps::maskCount(), 0u);
}

TEST_F(PlayerHub, SkillDialogViewFollowsTheLevelLines) {
    screens::fill<screens::Op::gotoTacticsSkillInstructionDialog>(
        [](int first, int id) { return SkillInstDialog::create(first, id); });
    ASSERT_TRUE(CSkillInfoData::share()->loadFromFile(GAME_FIXTURES "/squad/skill_levels.xml"));
    struct Case {
        int id;
        bool scrolls;  // lines taller than the view
    } cases[] = {{201, false}, {202, true}};
    for (const Case& c : cases) {
        ml->gotoTacticsSkillInstructionDialog(1, c.id);
        auto* dlg = dynamic_cast<SkillInstDialog*>(ml->getChildByTag(1059));
        ASSERT_NE(dlg, nullptr);
        eng::ScrollView* v = dlg->scrollView();
        ASSERT_NE(v, nullptr);
        const float h = v->getContentSize().height;
        EXPECT_FLOAT_EQ(v->getViewSize().height, c.scrolls ? SkillInstDialog::kViewHeight : h) << c.id;
        EXPECT_EQ(h > SkillInstDialog::kViewHeight, c.scrolls) << c.id << " " << h;
        EXPECT_FLOAT_EQ(v->getContentOffset().y, c.scrolls ? SkillInstDialog::kViewHeight - h : 0) << c.id;
        // Level 1 on top, the highest level at the bottom of the list.
        const eng::Node* lv1 = scenequery::findByText(dlg->levelLines(), "LV1 : first");
        ASSERT_NE(lv1, nullptr);
        for (eng::Node* l : dlg->levelLines()->getChildren()) EXPECT_LE(l->getPosition().y, lv1->getPosition().y);
        ml->goOutTacticsSkillInstructionDialog();
    }
    // No effect lines: an empty area; an unknown skill: frames and close only.
    ml->gotoTacticsSkillInstructionDialog(1, 203);
    auto* dlg = dynamic_cast<SkillInstDialog*>(ml->getChildByTag(1059));
    ASSERT_NE(dlg, nullptr);
    ASSERT_NE(dlg->scrollView(), nullptr);
    EXPECT_FLOAT_EQ(dlg->scrollView()->getViewSize().height, 0);
    ml->gotoTacticsSkillInstructionDialog(1, 999);
    dlg = dynamic_cast<SkillInstDialog*>(ml->getChildByTag(1059));
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->scrollView(), nullptr);
    EXPECT_FALSE(scenequery::findAll<MButton>(dlg).empty());
    ml->goOutTacticsSkillInstructionDialog();
    EXPECT_EQ(ml->getChildByTag(1059), nullptr);
    frames(2);
    EXPECT_EQ(DialogOps::maskCount(), 0u);
}
