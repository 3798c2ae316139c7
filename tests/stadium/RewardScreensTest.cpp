// The chapter reward layer and the stage team reward panel: what they show
// of the table and the last answers, their claim, item and manager buttons,
// and the empty panel an unknown id opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ItemData.h"
#include "framework/ResManager.h"
#include "net/Requests.h"
#include "stadium/RewardSweepState.h"
#include "stadium/RewardSweepWorld.h"
#include "standin/SceneQuery.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/DialogOps.h"
#include "widgets/WidgetUtil.h"
#include "eng/SpriteFrame.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"

namespace {

class RewardScreens : public rewardsweepworld::ScreenWorld {
protected:
    NWTJiangliLayer* chapterLayer() const { return dynamic_cast<NWTJiangliLayer*>(ml->getChildByTag(1022)); }
    FellReward* panel() const { return dynamic_cast<FellReward*>(ml->getChildByTag(1024)); }
    // A finger on the button, then a frame.
    template <class B>
    void press(const B* b) {
        ASSERT_TRUE(taps::tapAnswered(b));
        frames(1);
    }
    static FansShowAd& fans() { return MNetData::share()->block<FansShowAd>(); }
};

std::string text(const MLabel* l) { return l ? l->getString() : std::string("<none>"); }
std::string described(const eng::Node* n) {
    std::string out;
    n->describe(out);
    return out;
}

}  // namespace

TEST_F(RewardScreens, ChapterLayerShowsStarsEuroAndFans) {
    page(1011, {1, 1, 1, 1, 0});
    page(1012, {1, 1, 1, 0, 0});
    page(9999, {1, 1, 1, 1, 1});  // another chapter's stage: not counted
    struct Case {
        const char* sumAd;
        int re;
        const char* fansShown;
        bool fansEnabled;
    } cases[] = {
        {"M:fans:120,M:euro:50", 1, "120c_nwt_jl_saiqufans_count", true},
        {"M:euro:50", 1, "c_nwt_jl_saiqufans_count", true},
        {"M:fans:120", 0, "120c_nwt_jl_saiqufans_count", false},
        {"", 2, "c_nwt_jl_saiqufans_count", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sumAd);
        fans().sumAd = c.sumAd;
        fans().re = c.re;
        ml->gotoNWTJLLayer(1);
        NWTJiangliLayer* l = chapterLayer();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(text(l->starsLabel()), "7/20");  // four teams, 7 stars won
        EXPECT_EQ(text(l->euroLabel()), "50c_moneyType_euro");
        EXPECT_EQ(text(l->fansLabel()), c.fansShown);
        ASSERT_NE(l->euroButton(), nullptr);
        ASSERT_NE(l->fansButton(), nullptr);
        EXPECT_TRUE(l->euroButton()->isEnabled());
        EXPECT_EQ(l->fansButton()->isEnabled(), c.fansEnabled);
        EXPECT_NE(scenequery::findByText(l, "Opening Cup"), nullptr);
        EXPECT_TRUE(l->onTouchBegan(nullptr));  // modal
        ml->goOutNWTJLLayer();
        frames(1);
        EXPECT_EQ(chapterLayer(), nullptr);
    }
}

TEST_F(RewardScreens, ClaimsSendTheirCallsAndDisableOnTheirAnswer) {
    fans().re = 1;
    ml->gotoNWTJLLayer(1);
    NWTJiangliLayer* l = chapterLayer();
    ASSERT_NE(l, nullptr);
    takeQueued();
    press(l->euroButton());
    press(l->fansButton());
    EXPECT_EQ(takeQueued(), (std::vector<std::string>{"c=stage/getAd&sid=s1&dbc=7&id=1", "c=stage/divAd&sid=s1&dbc=7"}));

    // A refused claim leaves its button; an answer disables it on the next frame.
    int code = 1;
    db->Dispatch(static_cast<MProtocolType>(-2), &code);
    db->DispatchFailed(PT_GetAd);
    frames(2);
    EXPECT_TRUE(l->euroButton()->isEnabled());
    answer(&MyDatabase::ParsegetAdPacket, PT_GetAd, R"({"code":0,"upsert":{"M":"M:euro:1050"}})");
    EXPECT_TRUE(l->euroButton()->isEnabled());  // never inside the dispatch
    frames(1);
    EXPECT_FALSE(l->euroButton()->isEnabled());
    EXPECT_TRUE(l->fansButton()->isEnabled());
    EXPECT_EQ(MNetData::share()->money.euro, 1050);
    answer(&MyDatabase::ParsedivAdPacker, PT_DivAd, R"({"code":0})");
    frames(1);
    EXPECT_FALSE(l->fansButton()->isEnabled());

    // Reopened on a showAd answer that lists the chapter as claimed: the euro button starts off.
    ml->goOutNWTJLLayer();
    answer(&MyDatabase::ParseshowAdPacket, PT_ShowAd,
           R"({"code":0,"data":{"award":{"re":0,"sumAd":""},"list":[{"id":1,"re":2},{"id":2,"re":1}]}})");
    ml->gotoNWTJLLayer(1);
    ASSERT_NE(chapterLayer(), nullptr);
    EXPECT_FALSE(chapterLayer()->euroButton()->isEnabled());
    ml->gotoNWTJLLayer(2);  // the other chapter's reward is still to take (chapter 2 is not in the table)
    ASSERT_NE(chapterLayer(), nullptr);
}

TEST_F(RewardScreens, UnknownChapterOpensAnEmptyLayer) {
    for (int id : {0, 77, -1}) {
        SCOPED_TRACE(id);
        ml->gotoNWTJLLayer(id);
        NWTJiangliLayer* l = chapterLayer();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->euroButton(), nullptr);
        EXPECT_EQ(l->fansButton(), nullptr);
        EXPECT_EQ(l->starsLabel(), nullptr);
        frames(70);  // the opening move ends, nothing runs on missing parts
        press(taps::buttonShowing<MButton>(l, "public_blueLayerCloseBtn_up.png"));
        EXPECT_EQ(chapterLayer(), nullptr);
    }
}

TEST_F(RewardScreens, PanelShowsConditionsRewardsAndTheManager) {
    // The items' pictures over the demo's picture sizes, so the panel's
    // buttons lie apart as the art lays them.
    const testsupport::PictureSizes sizes{taps::kDemoPictures};
    struct SearchPathsBack {
        std::vector<std::string> old = eng::FileUtils::getInstance()->getSearchPaths();
        ~SearchPathsBack() { eng::FileUtils::getInstance()->setSearchPaths(old); }
    } back;
    eng::FileUtils::getInstance()->addSearchPath(GAME_FIXTURES "/items/res");
    ItemData::destroy();
    for (const auto& row : {std::pair<int, const char*>{6001, "ball"}, {6002, "boots"}}) {
        auto* it = new Item;
        it->id = row.first;
        it->icon = row.second;  // ball.bin exists, boots.bin does not
        ItemData::share()->addItem(std::to_string(row.first), it);
    }
    Team* t = WorldTourData::share()->getTeam(1011);
    t->rewardI = 40;
    t->rewardH = 25;
    t->matchRewards = {{6001, 2}, {6002, 1}, {8888, 1}, {6001, 1}};
    t->texts = {"Win", "Score three", "Keep a clean sheet"};
    t->textRewards = {{0, 0}, {6001, 1}, {6002, 1}};
    page(1011, {0, 1, 1});
    WR_Page& p = MNetData::share()->block<MatchRoadBlock>().page["1011"];
    p.uid = 4242;
    p.name = "Rival";
    p.goal = {3, 1};

    ml->gotoFellReward(1011);
    FellReward* f = panel();
    ASSERT_NE(f, nullptr);
    // Items only with a row and a picture, each holding its id.
    ASSERT_EQ(f->matchItems().size(), 2u);
    EXPECT_EQ(f->matchItems()[0]->mUserNumber, 6001);
    EXPECT_GT(f->matchItems()[1]->getPositionX(), f->matchItems()[0]->getPositionX());
    ASSERT_EQ(f->stars().size(), 3u);
    // Gray for a condition not met, yellow for one met (sprite names as the dump shows them).
    std::vector<std::string> starNames;
    for (eng::Sprite* s : f->stars()) starNames.push_back(described(s));
    EXPECT_NE(starNames[0].find("public_star_gray.png"), std::string::npos) << starNames[0];
    EXPECT_NE(starNames[1].find("public_star_yellow.png"), std::string::npos) << starNames[1];
    for (const char* shown : {"40", "25", "Win", "Score three", "Keep a clean sheet", "3:1"})
        EXPECT_NE(scenequery::findByText(f, shown), nullptr) << shown;
    // The first reward names no item and its mark is not in a loaded sheet;
    // the third is an item without a picture: neither shows.
    ASSERT_EQ(f->conditionRewards().size(), 3u);
    EXPECT_EQ(f->conditionRewards()[0], nullptr);
    ASSERT_NE(f->conditionRewards()[1], nullptr);
    EXPECT_EQ(f->conditionRewards()[1]->mUserNumber, 6001);
    EXPECT_FLOAT_EQ(f->conditionRewards()[1]->getButtonScale(), 0.7f);
    EXPECT_EQ(f->conditionRewards()[2], nullptr);

    // An item opens its description; the manager's name asks for his card.
    bool described = false;
    screens::fillAs<screens::Op::gotoPublicItemDes, LBase>([&described](int id, bool temporary) -> LBase* {
        described = id == 6001 && !temporary;
        return nullptr;
    });
    press(f->matchItems()[0]);
    EXPECT_TRUE(described);
    takeQueued();
    ASSERT_NE(f->managerButton(), nullptr);
    EXPECT_EQ(f->managerButton()->getString(), "Rival");
    press(f->managerButton());
    EXPECT_EQ(takeQueued(), std::vector<std::string>{"c=user/info&sid=s1&dbc=7&key=4242"});

    // The mask goes with the panel.
    const size_t masks = DialogOps::maskCount();
    press(taps::buttonShowing<MButton>(f, "btn_close_up.png"));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(DialogOps::maskCount(), masks - 1);
}

TEST_F(RewardScreens, PanelConditionMarksHoldNothingToOpen) {
    // Marks show once their sheet's frames are loaded; pressing one opens nothing.
    Team* t = WorldTourData::share()->getTeam(1012);
    t->texts = {"Win", "Score"};
    t->textRewards = {{0, 0}, {0, 0}};
    page(1012, {0, 1});
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (const char* mark : {"fr_icon_team_visitation_right_gray.png", "fr_icon_team_visitation_right_light.png"})
        cache->addSpriteFrame(eng::SpriteFrame::createWithTexture(widgetutil::solidPixelTexture(), eng::Rect(0, 0, 1, 1)),
                              mark);
    ml->gotoFellReward(1012);
    FellReward* f = panel();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->conditionRewards().size(), 2u);
    for (MButton* mark : f->conditionRewards()) {
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->mUserNumber, -1);
    }
    bool opened = false;
    screens::fillAs<screens::Op::gotoPublicItemDes, LBase>([&opened](int, bool) -> LBase* {
        opened = true;
        return nullptr;
    });
    press(f->conditionRewards()[0]);
    EXPECT_FALSE(opened);
    for (const char* mark : {"fr_icon_team_visitation_right_gray.png", "fr_icon_team_visitation_right_light.png"})
        cache->removeSpriteFrameByName(mark);
}

TEST_F(RewardScreens, PanelForAnUnknownTeamOrWithoutItsRecord) {
    struct Case {
        int team;
        bool withPage;
    } cases[] = {
        {0, false},
        {5555, false},
        {5555, true},  // no table row: marks, stars and the manager line only
        {1013, false},  // in the table, no record: no stars, conditions or manager
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        auto& pages = MNetData::share()->block<MatchRoadBlock>().page;
        pages.clear();
        if (c.withPage) {
            page(c.team, {1, 0, 1, 0, 1, 1, 1});
            pages.begin()->second.goal = {1};
        }
        ml->gotoFellReward(c.team);
        FellReward* f = panel();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->matchItems().empty());
        EXPECT_EQ(f->stars().size(), c.withPage ? 7u : 0u);
        EXPECT_EQ(f->managerButton() != nullptr, c.withPage);
        EXPECT_EQ(scenequery::findByText(f, "1:"), nullptr);  // a goal of one value shows no label
        ml->goOutFellReward();
        frames(1);
    }
}
