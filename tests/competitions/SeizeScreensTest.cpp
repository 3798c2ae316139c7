// The seize screen and its side panels over a root layer with nothing on
// the wire: the protection countdown and its questions, the result after
// the 1.5 s animation, the gains and report texts, and the four panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "city/OpenFuncConfig.h"
#include "competitions/SeizeScreens.h"
#include "competitions/SeizeState.h"
#include "competitions/TorobRuleConfig.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "framework/MLanguage.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "support/Layout.h"
#include "support/PictureSizes.h"
#include "support/RootWorld.h"
#include "standin/TouchInjector.h"
#include "support/Taps.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// Runs the seize screen and its side panels without a server. A test writes the state it needs
// into the shared SeizeBlock, opens a screen through the root layer, then moves it on with taps,
// frames, countdown ticks or a bare answer. The outcome is read from labels, buttons, row lists
// and the requests left in the queue. State is written before the screen opens or the answer
// arrives, because that is when the screens are expected to pick it up.
class SeizeScreens : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        auto* item = new Item();
        item->id = 1001;
        item->name = "Boots";
        // Gives item 1001 a name, so that a gain such as P:1001:2 can be written out as "Boots*2".
        ItemData::share()->addItem("1001", item);
        screens::fill<screens::Op::gotoTorobLayer>(&TorobLayer::create);
        screens::fill<screens::Op::gotoTorobChildLayer>(&TorobChildLayer::create);
    }
    // These singletons outlive a single test, so they are dropped here to keep one test's items
    // and rules out of the next.
    void TearDown() override {
        ItemData::destroy();
        TorobRuleConfig::destroy();
        OpenFuncConfig::destroy();
        rootworld::NoWireFixture::TearDown();
    }
    static SeizeBlock& seizeState() { return MNetData::share()->block<SeizeBlock>(); }
    // The protection ends `ahead` seconds after now.
    static void protectFor(int ahead) { seizeState().info.safe = MNetData::share()->currentServerTime() + ahead; }
    TorobLayer* open() {
        ml->gotoTorobLayer();
        return screen<TorobLayer>(1147);
    }
    // Looks the panel up afresh on each call, so it turns null once the panel has closed, where a
    // kept pointer would not.
    TorobChildLayer* panel() const { return screen<TorobChildLayer>(1149); }
    // The queue taken, its request ended as the answer would end it.
    static std::vector<std::string> queued() {
        // The qualified name is needed: this function hides the base one, and a plain queued()
        // would call itself without end.
        std::vector<std::string> out = rootworld::NoWireFixture::queued();
        taps::endOpenRequests();
        return out;
    }
    // A tap on the control, then a frame.
    template <class B>
    void tapOn(const B* b) {
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(taps::tap(b));
        frames(1);
    }
};

}  // namespace

TEST_F(SeizeScreens, TheProtectionCountsDownAndAsksBeforeItIsGivenUp) {
    protectFor(3600);
    TorobLayer* t = open();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->countdownLabel()->getString(), "00:00:00");
    // The label shows zeros until the first tick, which takes 3600 down to 3599 seconds, or
    // 00:59:59.
    t->countdownTick(1.f);
    EXPECT_EQ(t->countdownLabel()->getString(), "00:59:59");
    EXPECT_FALSE(t->startButton()->isEnabled());
    taps::loadDialogArt();
    tapOn(t->findButton());
    EXPECT_TRUE(queued().empty());  // asked first
    frames(15);                     // the dialog has opened
    ASSERT_TRUE(taps::tapDialogOk(DialogOps::kTagTwoButtonDialog));  // its confirm
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"seize/search&sid=s1&dbc=7"}));
    // Confirming gives the protection up on the screen at once: no search answer has been fed in,
    // yet the start is enabled and the countdown cleared.
    EXPECT_TRUE(t->startButton()->isEnabled());
    EXPECT_EQ(t->countdownLabel()->getString(), "00:00:00");
    ml->hideDialogWithStringAndTwoBtn();

    // Without protection: at once.
    protectFor(0);
    tapOn(t->startButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"seize/start&sid=s1&dbc=7"}));
}

TEST_F(SeizeScreens, TheCountdownReachingZeroEnablesTheStart) {
    // Two seconds take two ticks: 2 to 1 keeps the start disabled, 1 to 0 enables it.
    protectFor(2);
    TorobLayer* t = open();
    ASSERT_NE(t, nullptr);
    t->countdownTick(1.f);
    EXPECT_FALSE(t->startButton()->isEnabled());
    t->countdownTick(1.f);
    EXPECT_TRUE(t->startButton()->isEnabled());
    EXPECT_EQ(t->countdown(), 0);
}

TEST_F(SeizeScreens, TheResultFollowsTheAnimation) {
    struct Case {
        // Own score above, equal to and below the other's must lead to views 2, 3 and 4.
        int own, other;
        int shown;
    } cases[] = {{3, 1, 2}, {2, 2, 3}, {0, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.own) + "-" + std::to_string(c.other));
        TorobLayer* t = open();
        ASSERT_NE(t, nullptr);
        // The answer below is given without a body, so the score and the gains have to be in the
        // block before it arrives.
        seizeState().start.result[0] = c.own;
        seizeState().start.result[1] = c.other;
        seizeState().start.item = "M:yanjiu:30,P:1001:2";
        answer(PT_TorobStart);
        EXPECT_FALSE(t->findButton()->isVisible());
        frames(60);  // 1.0 s of virtual time: still running
        EXPECT_EQ(t->shown(), 0);
        // Together with the 60 frames before, this makes 100, about 1.67 s at 60 frames a second,
        // which is past the 1.5 s animation.
        frames(40);
        EXPECT_EQ(t->shown(), c.shown);
        EXPECT_TRUE(t->findButton()->isVisible());
        // The gains string is the same in all three cases, so the score alone decides: 3-1 lists
        // gains, while 2-2 and 0-1 list none.
        EXPECT_EQ(t->gains().empty(), c.own <= c.other);
        ml->goOutTorobLayer();
    }
}

TEST_F(SeizeScreens, GainsAndReportTexts) {
    const std::string yj = MLanguage::share()->getLocalLang("c_yjpoint");
    // An M entry is written as amount and unit, a P entry as item name and count, and each is
    // followed by " ,", the last one too.
    EXPECT_EQ(seize::gainsText("M:yanjiu:30,P:1001:2"),
              MLanguage::share()->getLocalLang("c_torob_getName") + "30" + yj + " ,Boots*2 ,");
    const std::string draw = seize::reportText("A", 2, 2, "M:yanjiu:9");
    // A draw ends with its score: the gains passed in are left out of the text.
    EXPECT_EQ(draw.substr(draw.size() - 3), "2-2");
    const std::string won = seize::reportText("A", 3, 1, "M:yanjiu:9,P:1001:1");
    EXPECT_NE(won.find("3-1"), std::string::npos);
    // A won report ends with the first gain, "9" and the unit word; the second entry, P:1001:1,
    // adds nothing after it. The length is one digit plus the bytes of the unit word.
    EXPECT_EQ(won.substr(won.size() - (1 + yj.size())), "9" + yj);
}

TEST_F(SeizeScreens, ThePanels) {
    // Ranking: five rows at most.
    for (int i = 0; i < 8; ++i) seizeState().mTorobSorts[i] = SortMapInfo{100 + i, "m", "", 10 - i};
    ml->gotoTorobChildLayer(TorobChildLayer::kRanking);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->rows().size(), 5u);
    ml->goOutTorobChildLayer();

    // Reports: as many rows as the last answer.
    seizeState().mTorobLogs.clear();
    seizeState().mTorobLogs[0] = reportMapInfo{1000000, "A", 1, {2, 2}, 0, ""};
    seizeState().mTorobLogs[1] = reportMapInfo{2, "B", 2, {1, 0}, 0, "M:yanjiu:5"};
    ml->gotoTorobChildLayer(TorobChildLayer::kReports);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->rows().size(), 2u);
    // The row asks for the manager by the uid of its log entry, here 1000000.
    tapOn(dynamic_cast<MLabelButton*>(panel()->rows()[0]));
    EXPECT_EQ(queued(), (std::vector<std::string>{"user/info&sid=s1&dbc=7&key=1000000"}));
    ml->goOutTorobChildLayer();

    // Rules: five items, a level under function 30's: the fifth is off.
    TorobRuleConfig::share()->loadFromBytes("<r><i>P:1001:1,P:1001:1,P:1001:1,P:1001:1,P:1001:1</i></r>");
    OpenFuncConfig::share()->loadFromBytes(
        "<openFun><levels></levels><funcs><f><id>30</id><name>Glory</name><lv>20</lv></f></funcs></openFun>");
    // Level 10 is below the 20 that function 30 asks for.
    MNetData::share()->mUserInfo.lv = 10;
    ml->gotoTorobChildLayer(TorobChildLayer::kRules);
    ASSERT_NE(panel(), nullptr);
    ASSERT_EQ(panel()->itemButtons().size(), 5u);
    // All five entries are the same item, so it is the position, not the item, that ties the fifth
    // to the level.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(panel()->itemButtons()[i]->isEnabled()) << i;
    EXPECT_FALSE(panel()->itemButtons()[4]->isEnabled());
    ml->goOutTorobChildLayer();
    EXPECT_EQ(TorobChildLayer::create(42), nullptr);  // no such kind
}

TEST_F(SeizeScreens, TheProtectionButtons) {
    struct Case {
        // On either side of 7200 seconds, with and without a free use: the time decides whether
        // the button works, the free count whether it sends type 0 or 1.
        int ahead, freeLeft;
        bool twoHours;
        const char* sent;  // null: a disabled button sends nothing
    } cases[] = {{7200, 1, true, "type=0"}, {7201, 1, false, nullptr}, {7200, 0, true, "type=1"},
                 {7201, 0, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ahead) + " " + std::to_string(c.freeLeft));
        protectFor(c.ahead);
        seizeState().info.free_safe_num = c.freeLeft;
        ml->gotoTorobChildLayer(TorobChildLayer::kProtection);
        ASSERT_NE(panel(), nullptr);
        ASSERT_NE(panel()->useButton(301), nullptr);
        EXPECT_EQ(panel()->useButton(301)->isEnabled(), c.twoHours);
        EXPECT_TRUE(panel()->useButton(302)->isEnabled());
        tapOn(panel()->useButton(301));
        const std::vector<std::string> sent = queued();
        // Asserted, not just expected, because sent[0] is read below.
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_NE(sent[0].find(c.sent), std::string::npos) << sent[0];
        }
        // The second button works in all four cases and sends type=2 whatever the time and the
        // free count. The queue was emptied above, so only this request can be in it.
        tapOn(panel()->useButton(302));
        EXPECT_EQ(queued(), (std::vector<std::string>{"seize/openSafe&sid=s1&dbc=7&type=2"}));
        ml->goOutTorobChildLayer();
    }
}

// Each of the four panels, drawn with the demo's picture sizes, stands inside
// the window with all its texts, and its close button is where a finger
// finds it: a tap there closes the panel.
TEST_F(SeizeScreens, EachPanelStandsInsideTheWindowAndItsCloseButtonCloses) {
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    MLanguage::share()->ReadLangClient(false);
    // The panels are filled before they are measured, with five ranking rows, two reports and five
    // rule items, so the layout checks cover their contents too.
    for (int i = 0; i < 5; ++i) seizeState().mTorobSorts[i] = SortMapInfo{100 + i, "Club " + std::to_string(i), "", 9 - i};
    seizeState().mTorobLogs[0] = reportMapInfo{7, "North End", 1, {3, 1}, 0, "M:yanjiu:5"};
    seizeState().mTorobLogs[1] = reportMapInfo{8, "Lakeside", 2, {0, 2}, 0, ""};
    TorobRuleConfig::share()->loadFromBytes("<r><i>P:1001:1,P:1001:1,P:1001:1,P:1001:1,P:1001:1</i></r>");
    const eng::Rect window = ScreenRect::GetScreenRect();
    const struct {
        int kind;
        // The ranking panel is made of two pictures side by side, so neither has to be centred by
        // itself; only their union is checked against the middle of the window.
        std::vector<const char*> images;  // what the panel is drawn of, left to right
    } kinds[] = {{TorobChildLayer::kRules, {"torobChild_ruleBg.png"}},
                 {TorobChildLayer::kRanking, {"torobChild_rankBg.png", "torobChild_rankBg2.png"}},
                 {TorobChildLayer::kReports, {"torobChild_reportBg.png"}},
                 {TorobChildLayer::kProtection, {"torobChild_addTimeBg.png"}}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        ml->gotoTorobChildLayer(k.kind);
        TorobChildLayer* p = panel();
        ASSERT_NE(p, nullptr);
        // Called before measuring, so that the rects are those of the panel at rest and not of one
        // still moving in.
        taps::endMoves();
        // The panel's pictures together, centred on the window.
        eng::Rect whole;
        for (size_t i = 0; i < k.images.size(); ++i) {
            const std::vector<eng::Node*> found = scenequery::findByDescription(p, k.images[i]);
            ASSERT_FALSE(found.empty()) << k.images[i];
            const eng::Rect r = scenequery::worldRect(found.front());
            EXPECT_TRUE(layout::inside(r, window)) << k.images[i];
            // The first picture replaces the default rect instead of joining it, so that only the
            // pictures count toward the centre.
            whole = i == 0 ? r : whole.unionWithRect(r);
        }
        EXPECT_NEAR(whole.getMidX(), window.getMidX(), 0.5f) << layout::describe(whole);
        EXPECT_NEAR(whole.getMidY(), window.getMidY(), 0.5f) << layout::describe(whole);
        EXPECT_EQ(layout::outside(p), std::vector<std::string>{});
        MButton* close = taps::buttonShowing(p, "btn_close_up.png");
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(layout::inside(close->touchRect(), window));
        // The report rows run up to the close button's height: a tap at a
        // row's right end asks for its manager and leaves the panel open.
        for (eng::Node* n : k.kind == TorobChildLayer::kReports ? p->rows() : std::vector<eng::Node*>()) {
            auto* row = dynamic_cast<MLabelButton*>(n);
            ASSERT_NE(row, nullptr);
            const eng::Rect r = row->touchRect();
            EXPECT_FALSE(r.intersectsRect(close->touchRect())) << layout::describe(r);
            // One unit inside the row's far corner, so the point still belongs to the row while
            // lying as near its right end as possible.
            touchinjector::tap(r.getMaxX() - 1, r.getMaxY() - 1);
            frames(1);
            // The row's tag serves as the manager's key: 7 for the first report, 8 for the second.
            EXPECT_EQ(queued(), (std::vector<std::string>{"user/info&sid=s1&dbc=7&key=" + std::to_string(row->getTag())}));
            EXPECT_EQ(panel(), p);
        }
        // The middle of the close button must lie on the panel's own pictures, not merely
        // somewhere in the window.
        EXPECT_TRUE(whole.containsPoint(eng::Vec2(close->touchRect().getMidX(), close->touchRect().getMidY())));
        tapOn(close);
        frames(1);
        // Looked up again rather than through p, which must not be used once the panel has closed.
        EXPECT_EQ(panel(), nullptr);
    }
}
