// The glory road's screens over a root layer with nothing on the wire:
// the entry's balls and battle button, the two buff screens, the opponent
// choice with its refresh price, the ranking's pages and the battle reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "competitions/GloryRoadConfig.h"
#include "competitions/GloryScreens.h"
#include "data/EntryBlocks.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/Image.h"
#include "eng/Snapshot.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "framework/MLanguage.h"
#include "framework/ScreenRect.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "standin/SceneQuery.h"
#include "support/Layout.h"
#include "support/PictureSizes.h"
#include "support/Pixels.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"

namespace {

// The pixels drawn in `c` inside `r`, grown by 4 points for the glyphs'
// overhang: the box they fill and how many they are (a bold face inks more
// of its cells than a plain one).
struct Ink {
    pixels::Box box;
    int pixels = 0;
};
Ink inkOf(const eng::SnapshotImage& img, const eng::Rect& r, const eng::Color3B& c) {
    auto close = [](int a, int b) { return a - b < 40 && b - a < 40; };
    Ink ink;
    ink.box = pixels::boxOf(img, static_cast<int>(r.getMinX()) - 4, static_cast<int>(r.getMinY()) - 4,
                            static_cast<int>(r.getMaxX()) + 4, static_cast<int>(r.getMaxY()) + 4,
                            [&](const eng::Color4B& p) {
                                const bool in = close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
                                ink.pixels += in;
                                return in;
                            });
    return ink;
}

class GloryScreens : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        GloryRoadConfig::destroy();
        GloryRoadConfig::share()->loadFromBytes(R"(<root>
          <rewards><r><g>1</g><k>1</k><t>gold</t></r><r><g>1</g><k>13</k><t>silver</t></r></rewards>
          <teams><t><i>11</i><n>Road A</n><c>a</c><b>ba</b></t><t><i>12</i><n>Road B</n><c>b</c><b>bb</b></t></teams>
        </root>)");
        using screens::Op;
        screens::fill<Op::gotoGloryRoad>(&GloryRoad::create);
        screens::fill<Op::gotoGloryRoadRewardOption>(&RewardOption::create);
        screens::fill<Op::gotoGloryRoadBuyOption>(&BuyOption::create);
        screens::fill<Op::gotoGloryRoadTeamOption>(&TeamOption::create);
        screens::fill<Op::gotoGloryRanking>(&GloryRanking::create);
        screens::fill<Op::gotoGloryRoadBattleReward>(&BattleReward::create);
    }
    void TearDown() override {
        GloryRoadConfig::destroy();
        rootworld::NoWireFixture::TearDown();
    }
    static GloryRoadBlock& glory() { return MNetData::share()->block<GloryRoadBlock>(); }
    // The queue taken, its request ended as the answer would end it.
    static std::vector<std::string> queued() {
        std::vector<std::string> out = rootworld::NoWireFixture::queued();
        taps::endOpenRequests();
        return out;
    }
    // A tap on the button, then a frame.
    void tapOn(const MButton* b) {
        ASSERT_TRUE(taps::tap(b));
        frames(1);
    }
    // Expects `shown` drawn as its text in `font` at `size` and `colour`: its
    // ink in that colour covers what a reference text of that string, face,
    // size and colour covers, standing on the scene beside the screen.
    static void expectDrawnAs(const MLabel* shown, const char* font, float size, const eng::Color3B& colour) {
        ASSERT_NE(shown, nullptr);
        MLabel* reference = MLabel::create(shown->getString(), font, size);
        ASSERT_NE(reference, nullptr);
        reference->setColor(colour);
        reference->setPosition(60, 30);
        MainScene::share()->addChild(reference, 10000);
        const eng::SnapshotImage img = pixels::picture();
        const Ink got = inkOf(img, scenequery::worldRect(shown), colour);
        const Ink want = inkOf(img, scenequery::worldRect(reference), colour);
        reference->removeFromParent();
        ASSERT_GT(want.box.width(), 0);
        EXPECT_NEAR(got.box.width(), want.box.width(), 1) << shown->getString();
        EXPECT_NEAR(got.box.height(), want.box.height(), 1) << shown->getString();
        EXPECT_NEAR(got.pixels, want.pixels, want.pixels / 10) << shown->getString();
    }
    // A frame `name` of one opaque colour, w x h, in the frame cache.
    static void solidFrame(const std::string& name, const eng::Color4B& c, int w, int h) {
        std::vector<unsigned char> px;
        for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
        eng::Image* img = new eng::Image();
        ASSERT_TRUE(img->initWithRawData(px.data(), px.size(), w, h));
        eng::Texture2D* t = eng::TextureCache::getInstance()->addUIImage(img, "test/" + name);
        img->release();
        ASSERT_NE(t, nullptr);
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(t, eng::Rect(0, 0, static_cast<float>(w), static_cast<float>(h))), name);
    }
    // The shown text under `root` that reads `shown`; null when none does.
    static const layout::ShownText* shownText(const std::vector<layout::ShownText>& texts, const std::string& shown) {
        for (const layout::ShownText& t : texts)
            if (t.label->getString() == shown) return &t;
        return nullptr;
    }
    static eng::Rect drawn(eng::Node* root, const std::string& picture) {
        const std::vector<eng::Node*> found = scenequery::findByDescription(root, picture);
        EXPECT_FALSE(found.empty()) << picture;
        return found.empty() ? eng::Rect() : scenequery::worldRect(found.front());
    }
};

}  // namespace

TEST(GloryRules, LayersToTheNextReward) {
    struct Case {
        int now, left;
    } cases[] = {{1, 5}, {4, 2}, {5, 1}, {6, 5}, {10, 1}, {0, 1}};
    for (const Case& c : cases) EXPECT_EQ(glory::layersToReward(c.now), c.left) << c.now;
}

TEST_F(GloryScreens, EntryBallsAndBattle) {
    struct Case {
        int freeTime, star;
        std::vector<bool> balls;
        std::vector<std::string> sent;
        bool choiceOpens;
    } cases[] = {
        {0, 0, {false, false, false}, {}, false},
        {2, 0, {true, true, false}, {"climb/challenge&sid=s1&dbc=7"}, false},
        {5, 0, {true, true, true}, {"climb/challenge&sid=s1&dbc=7"}, false},
        {1, 3, {true, false, false}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.freeTime) + " " + std::to_string(c.star));
        glory().freeTime = c.freeTime;
        glory().star = c.star;
        ml->gotoGloryRoad();
        GloryRoad* g = screen<GloryRoad>(1051);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->balls(), c.balls);
        tapOn(g->battleButton());
        EXPECT_EQ(queued(), c.sent);
        EXPECT_EQ(screen<RewardOption>(1052) != nullptr, c.choiceOpens);
        EXPECT_EQ(screen<GloryRoad>(1051) == nullptr, c.choiceOpens);
        ml->hideDialog();
        ml->goOutGloryRoad();
        ml->goOutGloryRoadRewardOption();
    }
}

TEST_F(GloryScreens, RewardChoiceShowsTheFirstOfferPerLineAndAlwaysCloses) {
    testsupport::PictureSizes sizes{taps::kDemoPictures};  // laid out on the window, as on a phone
    glory().ciriBuff = {RewardBuff{3, 5}, RewardBuff{3, 9}};
    ml->gotoGloryRoadRewardOption();
    RewardOption* r = screen<RewardOption>(1052);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->buffLabel(3), nullptr);
    EXPECT_EQ(r->buffLabel(3)->getString(), "+5%");
    frames(75);  // past the slide-in
    expectDrawnAs(r->buffLabel(3), "Arial Bold", 25, eng::Color3B(0, 213, 7));  // the line's bold text
    // Centred under its own line's button.
    const eng::Rect button = scenequery::worldRect(r->lineButton(3));
    const eng::Rect shown = scenequery::worldRect(r->buffLabel(3));
    EXPECT_FLOAT_EQ(shown.getMidX(), button.getMidX());
    EXPECT_LT(shown.getMaxY(), button.getMinY());
    EXPECT_EQ(r->buffLabel(4), nullptr);
    tapOn(r->lineButton(4));  // a line without an offer still asks
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/getCRbuff&sid=s1&dbc=7&type=4"}));
    glory().crBuffDone = false;
    answer(PT_GloryRoadGetCRbuff);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/challenge&sid=s1&dbc=7"}));
    answer(PT_GloryRoadChallenge);
    EXPECT_EQ(screen<RewardOption>(1052), nullptr);  // a refused choice no longer stays behind
}

TEST_F(GloryScreens, BuffShopPaysWithTheClimbsStars) {
    glory().blEndStar = 6;
    glory().buy = {BuyBuff{1, 4, 6, 10}, BuyBuff{2, 3, 7, 5}, BuyBuff{3, 1, 2, 3}};
    ml->gotoGloryRoadBuyOption();
    BuyOption* b = screen<BuyOption>(1053);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->offerButtons().size(), 3u);
    EXPECT_FLOAT_EQ(b->offerButtons()[1]->getPositionX() - b->offerButtons()[0]->getPositionX(), 233.f);
    tapOn(b->offerButtons()[1]);  // one star short
    EXPECT_TRUE(queued().empty());
    ml->hideDialog();
    tapOn(b->offerButtons()[0]);  // exactly enough
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/buyBuff&sid=s1&dbc=7&id=1"}));
    glory().buyBuffDone = false;
    answer(PT_GloryRoadBuyBuff);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(glory().buy.size(), 3u);
    glory().buyBuffDone = true;
    answer(PT_GloryRoadBuyBuff);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/getInfo&sid=s1&dbc=7"}));
    EXPECT_TRUE(glory().buy.empty());

    // Two answers 85 while a shop is open: the root replaces, one shop stays.
    glory().buy = {BuyBuff{4, 2, 1, 1}};
    db->Dispatch(PT_GloryRoadChallenge, nullptr);
    db->Dispatch(PT_GloryRoadChallenge, nullptr);
    frames(3);
    EXPECT_LE(countUnder(1053), 1);
    ml->gotoGloryRoadBuyOption();
    ml->gotoGloryRoadBuyOption();
    EXPECT_EQ(countUnder(1053), 1);
}

TEST_F(GloryScreens, OpponentChoiceSlotsAndTheRefreshPrice) {
    glory().nowStorey = 4;
    glory().teamArr = {GloryRoadChallengeTeam{1, 11, ""}, GloryRoadChallengeTeam{3, 99, "P:1001:1"}};
    ml->gotoGloryRoadTeamOption();
    TeamOption* t = screen<TeamOption>(1054);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rewardHint()->getString(), "2");
    ASSERT_EQ(t->slots().size(), 2u);
    EXPECT_EQ(t->slots()[0]->name->getString(), "Road A");
    EXPECT_EQ(t->slots()[1]->button->getTag(), 99);  // unknown team: the button alone
    EXPECT_EQ(t->slots()[1]->name, nullptr);
    EXPECT_FLOAT_EQ(t->slots()[1]->button->getPositionX() - t->slots()[0]->button->getPositionX(), 236.f);

    tapOn(t->slots()[0]->button);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/start&sid=s1&dbc=7&tid=11"}));
    MNetData::share()->prematch.battleKey = "bk-1";
    answer(PT_GloryRoadStart);
    EXPECT_EQ(queued(), (std::vector<std::string>{"battle/getReport&sid=s1&dbc=7&key=bk-1&step=0"}));

    struct Case {
        const char* name;
        int setByUpsert;  // -1: the answer leaves the dollars alone
        int after;
    } cases[] = {{"the client takes the price", -1, 950}, {"the server's balance stands", 930, 930}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MNetData::share()->money.meijin = 1000;
        tapOn(taps::buttonShowing(t, "to_btn_refresh_up.png"));
        queued();
        glory().teamArr = {GloryRoadChallengeTeam{2, 12, ""}};
        if (c.setByUpsert >= 0) MNetData::share()->money.meijin = c.setByUpsert;
        answer(PT_GloryRoadRefresh);
        EXPECT_EQ(MNetData::share()->money.meijin, c.after);
        EXPECT_EQ(t->slots()[0]->name->getString(), "Road B");
    }
}

TEST_F(GloryScreens, RankingPagesAndGroups) {
    ml->gotoGloryRanking();
    GloryRanking* r = screen<GloryRanking>(1055);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/showSort&sid=s1&dbc=7&gid=1&page=1"}));
    EXPECT_FALSE(r->leftButton()->isEnabled());
    EXPECT_TRUE(r->rightButton()->isEnabled());
    // The arrow that cannot turn shows its disabled picture.
    EXPECT_NE(taps::pictureDrawn(r->leftButton()).find("pb_page_btn_left_over.png"), std::string::npos);
    EXPECT_NE(taps::pictureDrawn(r->rightButton()).find("pb_page_btn_right_up.png"), std::string::npos);
    glory().ranking = {GloryRankingUser{1, "a", 90}, GloryRankingUser{2, "b", 80}, GloryRankingUser{3, "c", 70},
                       GloryRankingUser{4, "d", 60}, GloryRankingUser{5, "e", 50}};
    answer(PT_GloryRanking);
    ASSERT_EQ(r->rows().size(), 12u);
    EXPECT_TRUE(r->rows()[0]->medal && r->rows()[0]->medal->isVisible());
    EXPECT_EQ(r->rows()[0]->rank->getString(), "");
    EXPECT_EQ(r->rows()[0]->reward->getString(), "gold");
    EXPECT_EQ(r->rows()[3]->rank->getString(), "4");
    EXPECT_EQ(r->rows()[4]->name->getString(), "e");
    EXPECT_EQ(r->rows()[5]->name->getString(), "");  // beyond the answer: rank and reward only

    tapOn(r->rightButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/showSort&sid=s1&dbc=7&gid=1&page=2"}));
    EXPECT_FALSE(r->rightButton()->isEnabled());
    EXPECT_NE(taps::pictureDrawn(r->rightButton()).find("pb_page_btn_right_over.png"), std::string::npos);
    EXPECT_NE(taps::pictureDrawn(r->leftButton()).find("pb_page_btn_left_up.png"), std::string::npos);
    glory().ranking.clear();
    answer(PT_GloryRanking);
    EXPECT_FALSE(r->rows()[0]->medal->isVisible());
    EXPECT_EQ(r->rows()[0]->rank->getString(), "13");
    EXPECT_EQ(r->rows()[0]->reward->getString(), "silver");
    ASSERT_TRUE(taps::tap(r->groupToggles()[2]));
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/showSort&sid=s1&dbc=7&gid=3&page=2"}));
    tapOn(r->rightButton());  // already on the last page
    EXPECT_EQ(r->page(), 2);
}

// The chosen group draws its chosen picture, the others their plain one;
// a tap on the chosen group takes its mark off and asks for nothing.
TEST_F(GloryScreens, RankingShowsTheChosenGroup) {
    ml->gotoGloryRanking();
    GloryRanking* r = screen<GloryRanking>(1055);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->groupToggles().size(), 4u);
    queued();
    auto chosenDrawn = [&] {
        std::vector<bool> out;
        for (const MToggleButton* t : r->groupToggles())
            out.push_back(t->getSelectedImg() && t->getSelectedImg()->isVisible());
        return out;
    };
    EXPECT_EQ(chosenDrawn(), (std::vector<bool>{true, false, false, false}));
    ASSERT_TRUE(taps::tap(r->groupToggles()[2]));
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/showSort&sid=s1&dbc=7&gid=3&page=1"}));
    EXPECT_EQ(chosenDrawn(), (std::vector<bool>{false, false, true, false}));
    ASSERT_TRUE(taps::tap(r->groupToggles()[1]));
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/showSort&sid=s1&dbc=7&gid=2&page=1"}));
    EXPECT_EQ(chosenDrawn(), (std::vector<bool>{false, true, false, false}));
    ASSERT_TRUE(taps::tap(r->groupToggles()[1]));
    frames(1);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(chosenDrawn(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(GloryScreens, TheBattleRewardShowsOnce) {
    glory().rewards = {RewardItem{1001, 2, 0}, RewardItem{4242, 1, 0}};
    glory().rewardQiubi = 0;
    ml->gotoGloryRoadBattleReward();
    BattleReward* b = screen<BattleReward>(1056);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->counts().size(), 2u);  // an unknown item keeps its frame and count
    EXPECT_EQ(b->counts()[0]->getString(), "2");
    EXPECT_TRUE(glory().rewards.empty());
    tapOn(b->continueButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/getInfo&sid=s1&dbc=7"}));
    answer(PT_GloryRoadChallenge);
    EXPECT_EQ(screen<BattleReward>(1056), nullptr);

    // A later match without rewards: action 1 no longer opens the old screen.
    glory().buy.clear();
    ml->setDoAfterEntering(1);
    ml->doSomethingAfterEntering();
    EXPECT_EQ(screen<BattleReward>(1056), nullptr);
    EXPECT_EQ(queued(), (std::vector<std::string>{"climb/getInfo&sid=s1&dbc=7"}));
}

// The entry's balls as the picture shows them: a challenge left is the ball
// in its colour, one used up the same ball in grey; the introduction's texts
// stand on a black shadow in their own colours.
TEST_F(GloryScreens, EntryBallsAreDrawnGreyWhenUsedAndTheIntroductionIsShadowed) {
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    MLanguage::share()->ReadLangClient(false);
    solidFrame("gr_icon_ball.png", eng::Color4B(0, 0, 255, 255), 30, 30);
    glory().freeTime = 2;
    ml->gotoGloryRoad();
    GloryRoad* g = screen<GloryRoad>(1051);
    ASSERT_NE(g, nullptr);
    taps::endMoves();
    frames(1);
    std::vector<eng::Sprite*> balls;
    for (eng::Sprite* s : scenequery::findAll<eng::Sprite>(g))
        if (s->getContentSize().equals(eng::Size(30, 30)) && s->getTexture() &&
            s->getTexture() == eng::SpriteFrameCache::getInstance()->spriteFrameByName("gr_icon_ball.png")->getTexture())
            balls.push_back(s);
    ASSERT_EQ(balls.size(), 3u);
    std::sort(balls.begin(), balls.end(), [](eng::Sprite* a, eng::Sprite* b) { return a->getPositionX() < b->getPositionX(); });
    const eng::SnapshotImage img = pixels::picture();
    for (size_t i = 0; i < balls.size(); ++i) {
        SCOPED_TRACE(i);
        const eng::Rect r = scenequery::worldRect(balls[i]);
        const eng::Color4B px = pixels::at(img, r.getMidX(), r.getMidY());
        if (i < 2) {
            EXPECT_TRUE(px.b > 200 && px.r < 40 && px.g < 40) << int(px.r) << "," << int(px.g) << "," << int(px.b);
        } else {  // blue in grey: its luma on every channel
            EXPECT_TRUE(px.r == px.g && px.g == px.b && px.r > 20 && px.r < 40)
                << int(px.r) << "," << int(px.g) << "," << int(px.b);
        }
    }
    const eng::Color3B colours[] = {{21, 217, 4}, {0, 108, 255}, {253, 53, 255}, {218, 168, 15}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::string key = "c_hm_intro_group" + std::to_string(i + 1);
        MLabel* intro = nullptr;
        for (MLabel* l : scenequery::findAll<MLabel>(g))
            if (l->getString() == MLanguage::share()->getLocalLang(key)) intro = l;
        ASSERT_NE(intro, nullptr);
        ASSERT_NE(intro->getFrontLabel(), nullptr);  // the text over its shadow
        EXPECT_EQ(intro->getColor(), eng::Color3B::BLACK);
        EXPECT_EQ(intro->getFrontLabel()->getColor(), colours[i]);
    }
    ml->goOutGloryRoad();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName("gr_icon_ball.png");
}

// The battle reward with the demo's picture sizes: every text inside the
// window and clear of the others; the star counters at the top right, right
// aligned, 23 px apart; the congratulation, the layer and its word in one
// line from 217 px left of the middle, the layer drawn in its digits or, when
// the digit picture is missing, as text.
TEST_F(GloryScreens, TheBattleRewardLinesStandInsideTheWindow) {
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    MLanguage::share()->ReadLangClient(false);
    for (bool digits : {false, true}) {
        SCOPED_TRACE(digits ? "digit picture" : "no digit picture");
        if (digits) solidFrame("to_number.png", eng::Color4B(255, 255, 255, 255), 280, 35);
        glory().nowStorey = 7;
        glory().blMaxStar = 12;
        glory().blEndStar = 4;
        glory().rewards = {RewardItem{1001, 2, 0}, RewardItem{1002, 1, 0}, RewardItem{1003, 5, 0}};
        ml->gotoGloryRoadBattleReward();
        BattleReward* b = screen<BattleReward>(1056);
        ASSERT_NE(b, nullptr);
        taps::endMoves();
        EXPECT_EQ(layout::outside(b), std::vector<std::string>{});
        EXPECT_EQ(layout::overprints(b), std::vector<std::string>{});
        const eng::Rect window = ScreenRect::GetScreenRect();
        const std::vector<layout::ShownText> texts = layout::shownTexts(b);

        const layout::ShownText* nowMax = shownText(texts, MLanguage::share()->getLocalLang("c_hm_now_max") + ": 12");
        const layout::ShownText* surplus = shownText(texts, MLanguage::share()->getLocalLang("c_hm_surplus") + ": 4");
        ASSERT_NE(nowMax, nullptr);
        ASSERT_NE(surplus, nullptr);
        EXPECT_GT(nowMax->rect.getMinX(), window.getMidX());
        EXPECT_NEAR(nowMax->rect.getMaxX(), surplus->rect.getMaxX(), 0.5f);
        EXPECT_NEAR(nowMax->rect.getMaxY() - surplus->rect.getMaxY(), 23.f, 0.5f);
        EXPECT_GT(nowMax->rect.getMaxY(), window.getMaxY() - 40);
        MButton* close = taps::buttonShowing(b, "btn_close_up.png");
        ASSERT_NE(close, nullptr);
        for (const layout::ShownText* t : {nowMax, surplus})
            EXPECT_FALSE(layout::overlap(t->rect, close->touchRect())) << layout::describe(*t);

        const eng::Rect congratulation = drawn(b, "br_word_congratulation.png");
        const eng::Rect word = drawn(b, "br_word_layer.png");
        EXPECT_NEAR(congratulation.getMinX(), window.getMidX() - 217, 0.5f);
        eng::Rect number;
        const std::vector<MNumber*> numbers = scenequery::findAll<MNumber>(b);
        const layout::ShownText* text = shownText(texts, "7");
        if (digits) {
            ASSERT_EQ(numbers.size(), 1u);
            EXPECT_EQ(text, nullptr);
            EXPECT_EQ(numbers[0]->getNumber(), 7);
            const float w = numbers[0]->getSize().width;
            EXPECT_FLOAT_EQ(w, 3 * 28.f);  // "007"
            const eng::Vec2 at = numbers[0]->getParent()->convertToWorldSpace(numbers[0]->getPosition());
            number = eng::Rect(at.x - w / 2, at.y - 17.5f, w, 35);
        } else {
            EXPECT_TRUE(numbers.empty());
            ASSERT_NE(text, nullptr);
            number = text->rect;
        }
        EXPECT_NEAR(number.getMinX(), congratulation.getMaxX(), 0.5f);
        EXPECT_NEAR(word.getMinX(), number.getMaxX(), 0.5f);
        for (const eng::Rect& r : {number, word}) EXPECT_NEAR(r.getMidY(), congratulation.getMidY(), 0.5f);
        EXPECT_FALSE(scenequery::findByDescription(b, "to_word_di.png").size() > 0);
        ml->goOutGloryRoadBattleReward();
    }
    eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName("to_number.png");
}

// The opponent choice's reward hint is one line centred on the page whatever
// the count's length, its three labels 2 px apart; the gained-bonus names are
// bold 20 in their line's colours.
TEST_F(GloryScreens, TheRewardHintIsCentredAndTheBonusNamesAreBold) {
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    MLanguage::share()->ReadLangClient(false);
    MLanguage* lang = MLanguage::share();
    for (int now : {1, 5}) {
        SCOPED_TRACE(now);
        glory().nowStorey = now;
        ml->gotoGloryRoadTeamOption();
        TeamOption* t = screen<TeamOption>(1054);
        ASSERT_NE(t, nullptr);
        taps::endMoves();
        const std::vector<layout::ShownText> texts = layout::shownTexts(t);
        const layout::ShownText* a = shownText(texts, lang->getLocalLang("c_hm_reward_hint1"));
        const layout::ShownText* n = shownText(texts, std::to_string(glory::layersToReward(now)));
        const layout::ShownText* b = shownText(texts, lang->getLocalLang("c_hm_reward_hint2"));
        ASSERT_TRUE(a && n && b);
        // The labels' boxes stand 2 apart (a text's own end space, as "Reward
        // in ", is part of its box), and the line's boxes centre on the page.
        const eng::Rect ab = scenequery::worldRect(a->label), nb = scenequery::worldRect(n->label),
                        bb = scenequery::worldRect(b->label);
        EXPECT_NEAR(nb.getMinX() - ab.getMaxX(), 2.f, 0.5f);
        EXPECT_NEAR(bb.getMinX() - nb.getMaxX(), 2.f, 0.5f);
        EXPECT_NEAR((ab.getMinX() + bb.getMaxX()) / 2, ScreenRect::GetScreenRect().getMidX(), 0.5f);
        for (const layout::ShownText* l : {n, b}) EXPECT_NEAR(l->rect.getMidY(), a->rect.getMidY(), 0.5f);
        EXPECT_EQ(layout::overprints(t, {a->label, n->label, b->label}), std::vector<std::string>{});

        const struct {
            const char* key;
            eng::Color3B colour;
        } names[] = {{"c_front", {255, 0, 0}}, {"c_center", {0, 255, 59}}, {"c_behind", {0, 177, 237}},
                     {"c_goal_keeper", {212, 90, 4}}};
        for (const auto& name : names) {
            SCOPED_TRACE(name.key);
            const layout::ShownText* l = shownText(texts, lang->getLocalLang(name.key));
            ASSERT_NE(l, nullptr);
            expectDrawnAs(dynamic_cast<const MLabel*>(l->label), "Arial Bold", 20, name.colour);
        }
        ml->goOutGloryRoadTeamOption();
    }
}
