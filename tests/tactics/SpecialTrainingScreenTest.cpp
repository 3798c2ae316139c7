// The special-training screen over the root layer with no wire: the empty
// state, the trainers and their prices, VIP training's gate and note, the
// card strip as clicks and picks change it, and the card dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "eng/Log.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "tactics/PositionGuideFixture.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "support/Layout.h"

namespace {

using pgtest::block;

std::string cards(const std::vector<int>& bids) {
    std::string out = "[";
    for (size_t i = 0; i < bids.size(); ++i)
        out += std::string(i ? "," : "") + "{\"id\":" + std::to_string(bids[i]) + ",\"lv\":1,\"buff\":\"P1:1\"}";
    return out + "]";
}

class SpecialTrainingScreen : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        setting.setUp();
    }
    // The screens go first: their sheets are named through the fixtures'
    // resource root, which the setting then puts back.
    void TearDown() override {
        ItemData::destroy();
        rootworld::NoWireFixture::TearDown();
        setting.tearDown();
    }
    PositionSpecialTraining* open() {
        ml->gotoTacticsPGSpecialTraining();
        frames(2);
        return screen<PositionSpecialTraining>(1070);
    }
    std::vector<int> stripBids(const PositionSpecialTraining* s) const {
        std::vector<int> out;
        for (const MiddleCard* c : s->cards()) out.push_back(c->bookType);
        return out;
    }
    // The answer's data through its parser, then its number dispatched.
    template <class Parse>
    void play(MProtocolType type, Parse parse, const std::string& data) {
        parse(std::string(R"({"code":0,"data":)") + data + "}");
        answer(type);
    }
    // A finger on the first trainer's head, then the server's answer with
    // the card list `mp`, and the strip's second of sliding.
    void click(PositionSpecialTraining* s, const std::vector<int>& mp) {
        ASSERT_TRUE(touchinjector::tapRect(s->trainer(0).head->touchRect()));
        frames(1);
        ASSERT_EQ(queued(), std::vector<std::string>{"posguide/clkIcon&sid=s1&dbc=7&icon=1"});
        play(PT_TacticsPositionGuideClickIcon, [this](const std::string& body) { db->ParseTacticsPositionGuideClickIcon(body); },
             R"({"qiubi":500,"icon":[1],"mp":)" + cards(mp) + "}");
        frames(61);
    }
    // Where each card's left edge stands from the view's left edge, newest first.
    static std::vector<float> shownAt(const PositionSpecialTraining* s) {
        const float left = s->strip()->getViewRect().getMinX();
        std::vector<float> out;
        for (auto it = s->cards().rbegin(); it != s->cards().rend(); ++it)
            out.push_back(scenequery::worldRect((*it)->picture).getMinX() - left);
        return out;
    }
    // A card's place per step of 144 points, from the left edge on.
    static std::vector<float> steps(size_t n) {
        std::vector<float> out;
        for (size_t i = 0; i < n; ++i) out.push_back(144.f * static_cast<float>(i));
        return out;
    }
    // Whether the whole card lies inside the strip's view on the screen.
    static ::testing::AssertionResult inView(const PositionSpecialTraining* s, const MiddleCard* card) {
        const eng::Rect r = scenequery::worldRect(card->picture);
        const eng::Rect view = s->strip()->getViewRect();
        if (r.size.width > 0 && layout::inside(r, view)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "card " << card->bookType << " spans x " << r.getMinX() << ".."
                                             << r.getMaxX() << ", the view " << view.getMinX() << ".." << view.getMaxX();
    }

    pgtest::Setting setting;
};

}  // namespace

TEST_F(SpecialTrainingScreen, EmptyStateShowsFiveDarkTrainers) {
    PositionSpecialTraining* s = open();
    ASSERT_NE(s, nullptr);
    for (int k = 0; k < PositionSpecialTraining::kTrainers; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(s->trainer(k).head, nullptr);
        EXPECT_EQ(s->trainer(k).head->mUserNumber, k + 1);
        EXPECT_FALSE(s->trainer(k).head->isEnabled());
        EXPECT_TRUE(s->trainer(k).grey->isVisible());
        EXPECT_FALSE(s->trainer(k).light->isVisible());
    }
    EXPECT_TRUE(s->cards().empty());
    EXPECT_EQ(s->shownPicked(), 0);
    EXPECT_EQ(s->qiubiLabel()->getString(), "0");
    EXPECT_FALSE(s->vipNote()->isVisible());  // no cost item known
}

TEST_F(SpecialTrainingScreen, TrainersPricesAndTheVipGate) {
    ASSERT_TRUE(ItemData::share()->loadFromBytes(
        "<items><i><id>3001</id><icon>x</icon><type>2</type><name>Whistle</name></i></items>"));
    MNetData::share()->mUserInfo.vip = 2;
    db->ParseTacticsPositionGuideSpecialTraining(std::string(
        R"({"code":0,"data":{"exp":70,"limit":"V:vip:5","cost":"P:3001:2","qiubi":900,"icon":[1,3],)"
        R"("mp":[],"config":[{"id":1,"cost":"M:qiubi:100"},{"id":3,"cost":"bad"}]}})"));
    PositionSpecialTraining* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->trainer(0).head->isEnabled());
    EXPECT_FALSE(s->trainer(1).head->isEnabled());
    EXPECT_TRUE(s->trainer(2).head->isEnabled());
    EXPECT_EQ(s->trainer(0).price->getString(), "c_playerInfo_costQiubi100");
    EXPECT_EQ(s->trainer(2).price->getString(), "");  // fewer than three parts
    EXPECT_EQ(s->qiubiLabel()->getString(), "900");
    EXPECT_EQ(s->expLabel()->getString(), "70");
    // Below the VIP level: disabled with the gate's note, whatever the item.
    EXPECT_FALSE(s->vipButton()->isEnabled());
    EXPECT_EQ(s->vipNote()->getString(), "c_td_vip_limit");
    // At the level: enabled, the note names the item.
    MNetData::share()->mUserInfo.vip = 5;
    play(PT_TacticsPositionGuideMGTexun, [this](const std::string& body) { db->ParseTacticsPositionGuideMGTexun(body); }, R"({"icon":[2]})");
    EXPECT_TRUE(s->vipButton()->isEnabled());
    EXPECT_TRUE(s->vipNote()->isVisible());
    EXPECT_EQ(s->vipNote()->getString(), "c_td_prop_need");
    EXPECT_TRUE(s->trainer(1).head->isEnabled());
    EXPECT_FALSE(s->trainer(0).head->isEnabled());
    EXPECT_EQ(s->trainer(0).price->getString(), "c_playerInfo_costQiubi100");  // kept without a new entry

    // A lit trainer's head sends its click.
    touchinjector::tapRect(s->trainer(1).head->touchRect());
    frames(1);
    EXPECT_EQ(queued(), std::vector<std::string>{"posguide/clkIcon&sid=s1&dbc=7&icon=2"});
}

TEST_F(SpecialTrainingScreen, StripKeepsTheNewestSixAndFollowsPicks) {
    db->ParseTacticsPositionGuideSpecialTraining(
        std::string(R"({"code":0,"data":{"icon":[1],"mp":)") + cards({2001, 2002}) + "}}");
    PositionSpecialTraining* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(stripBids(s), (std::vector<int>{2001, 2002}));
    // Each click's newest card comes in on the left as the strip slides 144
    // points right per card, and stands whole in the view; a seventh drops
    // the oldest.
    std::vector<int> mp = {2001, 2002};
    EXPECT_EQ(shownAt(s), steps(2));
    const int more[] = {2003, 2004, 2001, 2002, 2003};
    for (size_t k = 0; k < std::size(more); ++k) {
        SCOPED_TRACE(k);
        mp.push_back(more[k]);
        click(s, mp);
        EXPECT_EQ(shownAt(s), steps(std::min<size_t>(k + 3, 6)));
        ASSERT_FALSE(s->cards().empty());
        EXPECT_EQ(s->cards().back()->bookType, more[k]);
        EXPECT_TRUE(inView(s, s->cards().back()));
    }
    // Nothing jumps when a card comes in: the cards shown slide from where
    // they stood, the new one from beyond the left edge.
    ASSERT_TRUE(touchinjector::tapRect(s->trainer(0).head->touchRect()));
    frames(1);
    queued();
    mp.push_back(2004);
    play(PT_TacticsPositionGuideClickIcon, [this](const std::string& body) { db->ParseTacticsPositionGuideClickIcon(body); },
         R"({"qiubi":500,"icon":[1],"mp":)" + cards(mp) + "}");
    std::vector<float> at = shownAt(s);
    ASSERT_EQ(at.size(), 6u);
    EXPECT_LT(at[0], -130.f);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i], 144.f * static_cast<float>(i - 1), 5.f) << i;
    frames(60);
    EXPECT_EQ(shownAt(s), steps(6));
    EXPECT_EQ(s->cards().back()->bookType, 2004);
    EXPECT_EQ(s->cards().size(), 6u);
    EXPECT_EQ(stripBids(s), (std::vector<int>{2003, 2004, 2001, 2002, 2003, 2004}));
    EXPECT_EQ(s->qiubiLabel()->getString(), "500");
    EXPECT_EQ(MNetData::share()->money.qiubi, 500);

    // A pick: the strip is the server's list again, the newest card on the
    // left of the view, the pick on the top row.
    play(PT_TacticsPositionGuidePickupOne, [this](const std::string& body) { db->ParseTacticsPositionGuidePickupOne(body); },
         R"({"exp":3,"icon":[1],"mp":)" + cards({2001, 2002}) + R"(,"tp":)" + cards({2003}) + "}");
    EXPECT_EQ(stripBids(s), (std::vector<int>{2001, 2002}));
    EXPECT_EQ(shownAt(s), steps(2));
    EXPECT_EQ(s->shownPicked(), 1);
    EXPECT_EQ(s->expLabel()->getString(), "3");

    // The card dialog picks its card and closes.
    touchinjector::tapRect(s->cards()[0]->icon->touchRect());
    frames(2);
    auto* d = screen<PstPropDialog>(1071);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(taps::tapShowing(d, "posTrain_btn_pickup_up.png"));
    frames(1);
    EXPECT_EQ(screen<PstPropDialog>(1071), nullptr);
    EXPECT_EQ(queued(), std::vector<std::string>{"posguide/pickOne&sid=s1&dbc=7&bid=2001"});

    // Pick all empties the strip; a click with an empty list too.
    play(PT_TacticsPositionGuidePickupAll, [this](const std::string& body) { db->ParseTacticsPositionGuidePickupAll(body); },
         R"({"exp":4,"mp":[],"tp":)" + cards({2003, 2001, 2002}) + "}");
    EXPECT_TRUE(s->cards().empty());
    EXPECT_EQ(s->shownPicked(), 3);
    play(PT_TacticsPositionGuideClickIcon, [this](const std::string& body) { db->ParseTacticsPositionGuideClickIcon(body); }, R"({"mp":[2001]})");
    EXPECT_EQ(s->cards().size(), 1u);  // a card of an unknown shape reads as book type 0
    play(PT_TacticsPositionGuideClickIcon, [this](const std::string& body) { db->ParseTacticsPositionGuideClickIcon(body); }, R"({"mp":[]})");
    EXPECT_TRUE(s->cards().empty());
    EXPECT_EQ(s->strip()->getContentOffset(), eng::Vec2(0, 0));
}

// Six cards run past the view's right edge. A finger drags the strip to
// either end and, let go, it rests there: the oldest card, then the newest,
// stand whole in the view, and a card won after a drag comes in on the left.
TEST_F(SpecialTrainingScreen, AFingerReachesEveryCard) {
    db->ParseTacticsPositionGuideSpecialTraining(
        std::string(R"({"code":0,"data":{"icon":[1],"mp":)") + cards({2001}) + "}}");
    PositionSpecialTraining* s = open();
    ASSERT_NE(s, nullptr);
    std::vector<int> mp = {2001};
    for (int bid : {2002, 2003, 2004, 2001, 2002}) {
        mp.push_back(bid);
        click(s, mp);
    }
    ASSERT_EQ(s->cards().size(), 6u);
    const eng::Rect view = s->strip()->getViewRect();
    ASSERT_LT(view.size.width, 6 * 144.f);  // the oldest card starts past the right edge
    EXPECT_FALSE(inView(s, s->cards().front()));
    // Between the cards' buttons, on their name labels.
    const eng::Vec2 at(view.getMidX(), view.getMinY() + 80);
    touchinjector::drag(at, at - eng::Vec2(300, 0), 10);
    frames(30);
    EXPECT_TRUE(inView(s, s->cards().front()));
    const float oldest = shownAt(s).back();
    EXPECT_NEAR(oldest + scenequery::worldRect(s->cards().front()->picture).size.width, view.size.width, 144.f);
    touchinjector::drag(at, at + eng::Vec2(300, 0), 10);
    frames(30);
    EXPECT_EQ(shownAt(s), steps(6));
    EXPECT_TRUE(queued().empty());  // dragging clicked nothing

    // Dragged part way, then a win: the strip slides to the newest.
    touchinjector::drag(at, at - eng::Vec2(50, 0), 5);
    frames(30);
    mp.push_back(2003);
    click(s, mp);
    EXPECT_EQ(shownAt(s), steps(6));
    EXPECT_EQ(s->cards().back()->bookType, 2003);
}

// The strip shows every card the answer lists and the top row every book
// picked up, however many; a click then makes room by dropping the oldest.
TEST_F(SpecialTrainingScreen, StripAndTopRowShowEveryEntry) {
    const std::vector<int> mp = {2001, 2002, 2003, 2004, 2001, 2002, 2003, 2004};
    std::vector<int> tp;
    for (int k = 0; k < 12; ++k) tp.push_back(2001 + k % 4);
    db->ParseTacticsPositionGuideSpecialTraining(std::string(R"({"code":0,"data":{"icon":[1],"mp":)") + cards(mp) +
                                                 R"(,"tp":)" + cards(tp) + "}}");
    PositionSpecialTraining* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(stripBids(s), mp);
    ASSERT_EQ(s->cards().size(), mp.size());
    for (size_t i = 0; i < mp.size(); ++i)  // the newest on the left
        EXPECT_FLOAT_EQ(s->cards()[i]->node->getPosition().x, static_cast<float>(mp.size() - 1 - i) * 144) << i;
    EXPECT_EQ(s->shownPicked(), 12);

    EXPECT_TRUE(inView(s, s->cards().back()));  // the newest, on the left of the view

    std::vector<int> more = mp;
    more.push_back(2002);
    click(s, more);
    EXPECT_EQ(stripBids(s), (std::vector<int>{2002, 2003, 2004, 2001, 2002, 2003, 2004, 2002}));
    EXPECT_EQ(shownAt(s), steps(8));
    EXPECT_TRUE(inView(s, s->cards().back()));
}

// A count no account reaches is drawn up to the bound, newest first, and
// said in the log.
TEST_F(SpecialTrainingScreen, HostileCountsAreBoundedAndLogged) {
    std::vector<int> mp(PositionSpecialTraining::kMaxListed + 5, 2001);
    mp.back() = 2002;
    db->ParseTacticsPositionGuideSpecialTraining(std::string(R"({"code":0,"data":{"mp":)") + cards(mp) +
                                                 R"(,"tp":)" + cards(mp) + "}}");
    std::vector<std::string> warned;
    eng::setLogSink([&warned](eng::LogLevel level, const std::string&, const std::string& text) {
        if (level == eng::LogLevel::Warn) warned.push_back(text);
    });
    PositionSpecialTraining* s = open();
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cards().size(), PositionSpecialTraining::kMaxListed);
    EXPECT_EQ(s->cards().back()->bookType, 2002);
    EXPECT_EQ(s->shownPicked(), static_cast<int>(PositionSpecialTraining::kMaxListed));
    const auto said = [&warned](const char* what) {
        for (const std::string& w : warned)
            if (w.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(said("strip cards"));
    EXPECT_TRUE(said("picked-up books"));
}

// Back opens the guide on the state held; the guide's answer closes this.
TEST_F(SpecialTrainingScreen, BackAndTheGuideAnswer) {
    PositionSpecialTraining* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(taps::tapShowing(s, "btn_back_up.png"));
    frames(2);
    EXPECT_EQ(screen<PositionSpecialTraining>(1070), nullptr);
    EXPECT_NE(screen<PositionGuide>(1068), nullptr);
    ml->goOutTacticsPositionGuide();
    s = open();
    ASSERT_NE(s, nullptr);
    answer(PT_TacticsPositionGuideGetInfo);
    frames(2);
    EXPECT_EQ(screen<PositionSpecialTraining>(1070), nullptr);
    EXPECT_NE(screen<PositionGuide>(1068), nullptr);
}

// The guide's sheets it added go with it, unless a guide draws from them.
TEST_F(SpecialTrainingScreen, ClosingDropsTheGuideSheetsAGuideDoesNotUse) {
    const char* frame = "posGuide_icon_smallExp.png";
    ASSERT_FALSE(screenart::hasFrame(frame));
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(screenart::hasFrame(frame));
    ml->goOutTacticsPGSpecialTraining();
    frames(2);
    EXPECT_FALSE(screenart::hasFrame(frame));
    PositionSpecialTraining* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(taps::tapShowing(s, "btn_back_up.png"));
    frames(2);
    ASSERT_NE(screen<PositionGuide>(1068), nullptr);
    EXPECT_TRUE(screenart::hasFrame(frame));
    ml->goOutTacticsPositionGuide();
    frames(2);
    EXPECT_FALSE(screenart::hasFrame(frame));
}
