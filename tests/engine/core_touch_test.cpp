/*
 * Sends injected touches and keys through the engine and checks which handlers hear of them, in
 * what order, and what happens when a handler joins, leaves or is destroyed partway. Probes and
 * the small Screen and Button layers append each call to the shared log gLog, and several tests
 * compare that log as a whole, so a missing, extra or misordered call fails. Other tests read
 * counters, stored points or the dispatcher's registration state. The log outlives a single test,
 * so the fixture empties it before each one, and tests that check in stages clear it again in
 * between.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "standin/TouchInjector.h"
#include "core_fixture.h"

using namespace eng;

namespace {

std::vector<std::string> gLog;

// A bare handler that logs what it receives.
struct Probe : TouchDelegate {
    std::string name;
    bool claim;
    std::function<void(Probe*)> onEnd;
    std::vector<std::string> yields;  // the names it gives way to
    Probe(std::string n, bool c) : name(std::move(n)), claim(c) {}
    // The cast gives null for a handler that is not a Probe, and such a handler is never given way
    // to. Probes are matched by name, so names within one routing row must differ.
    bool givesWayTo(const TouchDelegate* later) const override {
        const auto* p = dynamic_cast<const Probe*>(later);
        return p && std::find(yields.begin(), yields.end(), p->name) != yields.end();
    }
    bool onTouchBegan(Touch*) override {
        gLog.push_back(name + ".began");
        return claim;
    }
    void onTouchMoved(Touch*) override { gLog.push_back(name + ".moved"); }
    void onTouchEnded(Touch*) override {
        gLog.push_back(name + ".ended");
        // Runs after the log entry is written, so the end is on record even when the callback
        // takes this probe off the dispatcher.
        if (onEnd) onEnd(this);
    }
    void onTouchCancelled(Touch*) override { gLog.push_back(name + ".cancelled"); }
    void onTouchesBegan(const std::vector<Touch*>&) override { gLog.push_back(name + ".all-began"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { gLog.push_back(name + ".all-ended"); }
};

struct Reg {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
    bool standard;
    // Rows that stop after the fifth value leave this empty, and RoutingTable then doesn't switch
    // giving way on for that probe.
    std::vector<std::string> yields = {};  // given way to, when not empty
};

struct RoutingCase {
    const char* title;
    std::vector<Reg> regs;  // in order of registration
    std::vector<std::string> expected;
};

// Each row is one tap against a fresh set of probes. In the row where "field" gives way to "over"
// and "overButton", priority alone would serve first (-130), field (-129), then overButton, over
// and own (-128, last registered first). Field has to wait for both names, so it moves behind over
// but stays ahead of own, which it doesn't name.
const RoutingCase kRouting[] = {
    {"equal priority: last registered served first and swallows",
     {{"a", -128, true, true, false}, {"b", -128, true, true, false}},
     {"b.began", "b.ended"}},
    {"equal priority, other order",
     {{"b", -128, true, true, false}, {"a", -128, true, true, false}},
     {"a.began", "a.ended"}},
    {"lower number first, nobody claims",
     {{"p0", 0, true, false, false}, {"p128", -128, true, false, false}, {"p131", -131, true, false, false},
      {"p129", -129, true, false, false}, {"p130", -130, true, false, false}},
     {"p131.began", "p130.began", "p129.began", "p128.began", "p0.began"}},
    {"a swallowing claim stops lower handlers and standard ones",
     {{"low", -128, true, true, false}, {"unclaimed", -131, true, false, false}, {"dialog", -130, true, true, false},
      {"std", 0, false, false, true}},
     {"unclaimed.began", "dialog.began", "dialog.ended"}},
    {"a claim without swallowing lets the touch go on",
     {{"screen", -128, true, true, false}, {"label", -128, false, true, false}, {"std", 0, false, false, true}},
     {"label.began", "screen.began", "label.ended", "screen.ended"}},
    {"non-swallowing claims reach standard handlers",
     {{"label", -128, false, true, false}, {"std", 0, false, false, true}},
     {"label.began", "std.all-began", "label.ended", "std.all-ended"}},
    {"unclaimed touch: only standard handlers get its end",
     {{"t", -128, true, false, false}, {"std", 0, false, false, true}},
     {"t.began", "std.all-began", "std.all-ended"}},
    {"a handler giving way goes behind what it gives way to, ahead of the rest",
     {{"own", -128, true, false, false},
      {"field", -129, true, false, false, {"over", "overButton"}},
      {"over", -128, true, false, false},
      {"overButton", -128, true, false, false},
      {"first", -130, true, false, false}},
     {"first.began", "overButton.began", "over.began", "field.began", "own.began"}},
    {"what it gives way to comes before it, its own screen's handlers stay after it",
     {{"over", -128, true, false, false}, {"own", -128, true, false, false},
      {"field", -129, true, false, false, {"over"}}},
     {"over.began", "field.began", "own.began"}},
    {"what it gives way to swallows the touch, so it never hears of it",
     {{"field", -129, true, true, false, {"over"}}, {"over", -128, true, true, false}},
     {"over.began", "over.ended"}},
    {"two giving way, one to the other",
     {{"a", -129, true, false, false, {"b", "top"}}, {"b", -129, true, false, false, {"top"}},
      {"top", -128, true, false, false}},
     {"top.began", "b.began", "a.began"}},
};

}  // namespace

// Clears the log after the base fixture is set up, so nothing logged before the test body starts
// can show up in a comparison.
class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLog.clear();
    }
};

TEST_F(TouchTest, RoutingTable) {
    for (const RoutingCase& c : kRouting) {
        gLog.clear();
        // The probes are owned here and the dispatcher is handed plain pointers to them. Holding
        // each one through a unique_ptr keeps its address fixed while the vector grows.
        std::vector<std::unique_ptr<Probe>> probes;
        auto* td = TouchDispatcher::getInstance();
        for (const Reg& r : c.regs) {
            probes.push_back(std::make_unique<Probe>(r.name, r.claims));
            probes.back()->yields = r.yields;
            if (r.standard)
                td->addStandardDelegate(probes.back().get(), r.priority);
            else
                td->addTargetedDelegate(probes.back().get(), r.priority, r.swallows);
            // The probe given way to may not be registered yet: in the swallowing row "field"
            // comes before "over". The expected order therefore has to hold for handlers added
            // after this call too.
            if (!r.yields.empty()) td->setGivesWay(probes.back().get(), true);
        }
        touchinjector::tap(10, 10);
        EXPECT_EQ(gLog, c.expected) << c.title;
        // Must come before the end of the loop body, where the probes are destroyed and the
        // registered pointers would be left dangling. It also keeps one row's handlers out of the
        // next.
        td->removeAllDelegates();
    }
}

// The handler is settled when a touch begins. Although b has the lower number, the open touch goes
// on to a, and b is served first from the next touch on, swallowing it so that a hears nothing.
TEST_F(TouchTest, ClaimedTouchKeepsItsHandlerWhenOthersAreAdded) {
    Probe a("a", true), b("b", true);
    auto* td = TouchDispatcher::getInstance();
    td->addTargetedDelegate(&a, -128, true);
    touchinjector::begin(5, 5);
    td->addTargetedDelegate(&b, -200, true);  // would be served first from now on
    touchinjector::move(6, 6);
    touchinjector::end(7, 7);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.began", "a.moved", "a.ended"}));
    gLog.clear();
    touchinjector::tap(1, 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"b.began", "b.ended"}));
}

TEST_F(TouchTest, HandlerRemovedInsideItsOwnEndHandler) {
    Probe first("first", true), second("second", true);
    auto* td = TouchDispatcher::getInstance();
    // The callback gets the probe as an argument and captures just the dispatcher pointer.
    second.onEnd = [td](Probe* self) { td->removeDelegate(self); };
    // Neither handler swallows, so both claim the same touch. That way second, served first at
    // -129, removes itself while first is still waiting for the end, and first must not be
    // skipped.
    td->addTargetedDelegate(&first, -128, false);
    td->addTargetedDelegate(&second, -129, false);
    touchinjector::tap(1, 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"second.began", "first.began", "second.ended", "first.ended"}));
    EXPECT_FALSE(td->isRegistered(&second));
    gLog.clear();
    touchinjector::tap(1, 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"first.began", "first.ended"}));
}

TEST_F(TouchTest, LayerDestroyedInsideItsOwnHandlerIsSafe) {
    // Claims every touch, because a handler that refused the beginning would not be sent the end,
    // where the removal takes place.
    struct SelfRemoving : Layer {
        int ended = 0;
        void registerWithTouchDispatcher() override {
            TouchDispatcher::getInstance()->addTargetedDelegate(this, -128, true);
        }
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchEnded(Touch*) override {
            // Counted before the removal, since the object may no longer exist once
            // removeFromParent returns and no member may be used after that.
            ++ended;
            removeFromParent();  // the last owner lets go here
        }
    };
    Scene* scene = runScene();
    auto* l = new SelfRemoving();
    l->init();
    l->setTouchEnabled(true);
    scene->addChild(l);
    l->release();  // the scene holds the only reference
    touchinjector::tap(3, 3);
    // The layer is gone by now, so the checks go through the scene and the dispatcher and leave l
    // alone. A handler count of 0 shows that leaving the scene also ended its registration.
    EXPECT_EQ(scene->getChildrenCount(), 0);
    EXPECT_EQ(TouchDispatcher::getInstance()->handlerCount(), 0u);
}

// Events that arrive while dispatch is off are dropped, not saved up. The claimed touch ends
// unseen, so a gets neither an end nor a cancel for it, and a later move with no touch down
// reaches nobody.
TEST_F(TouchTest, DispatchSwitchedOffMidTouch) {
    Probe a("a", true);
    auto* td = TouchDispatcher::getInstance();
    td->addTargetedDelegate(&a, -128, true);
    touchinjector::begin(1, 1);
    td->setDispatchEvents(false);
    touchinjector::move(2, 2);
    touchinjector::end(3, 3);
    touchinjector::tap(4, 4);  // a whole touch while off
    td->setDispatchEvents(true);
    touchinjector::move(5, 5);  // the ended touch is gone: nothing
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.began"}));
    touchinjector::tap(6, 6);
    // The log was not cleared, so the first entry still belongs to the interrupted touch and the
    // last two to the new tap.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.began", "a.began", "a.ended"}));
}

TEST_F(TouchTest, TouchLocations) {
    struct Where : TouchDelegate {
        // Overwritten on every move, so after the gesture they hold what the last move reported.
        Vec2 start, prev, loc;
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchMoved(Touch* t) override {
            start = t->getStartLocation();
            prev = t->getPreviousLocation();
            loc = t->getLocation();
        }
    } w;
    TouchDispatcher::getInstance()->addTargetedDelegate(&w, 0, true);
    touchinjector::begin(10, 20);
    touchinjector::move(15, 25);
    // A second move is needed to tell the previous location from the start: after one move both
    // would be (10, 20), after two the previous one is (15, 25).
    touchinjector::move(30, 40);
    EXPECT_EQ(w.start, Vec2(10, 20));
    EXPECT_EQ(w.prev, Vec2(15, 25));
    EXPECT_EQ(w.loc, Vec2(30, 40));
    touchinjector::end(30, 40);
}

namespace {

// A screen: registers at its priority - 128, swallows, claims everything.
struct Screen : Layer {
    std::string name;
    // The result is autoreleased, so the caller owns no reference and adding it to a parent is
    // what keeps it. Touch is enabled before the layer is in a scene, and registration waits until
    // it enters one.
    static Screen* make(const std::string& n) {
        auto* s = new Screen();
        s->init();
        s->name = n;
        s->setTouchEnabled(true);
        s->autorelease();
        return s;
    }
    void registerWithTouchDispatcher() override {
        TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority() - 128, true);
    }
    bool onTouchBegan(Touch*) override {
        gLog.push_back(name + ".began");
        return true;
    }
};

// A button: same registration, claims touches inside its rectangle.
struct Button : Layer {
    std::string name;
    static Button* make(const std::string& n, const Rect& r) {
        auto* b = new Button();
        b->init();
        b->name = n;
        // The rectangle is split into position and size, so in the button's own space it starts at
        // (0, 0), which is what onTouchBegan tests against.
        b->setPosition(r.origin);
        b->setContentSize(r.size);
        b->setTouchEnabled(true);
        b->autorelease();
        return b;
    }
    void registerWithTouchDispatcher() override {
        TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority() - 128, true);
    }
    bool onTouchBegan(Touch* t) override {
        // For b1 at (100, 100) sized 50 x 30, a touch at (110, 110) becomes (10, 10) and is
        // claimed. One at (10, 10) becomes (-90, -90) and is refused without a log entry, so it
        // passes on to the screen.
        Vec2 p = convertTouchToNodeSpace(t);
        if (!Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(p)) return false;
        gLog.push_back(name + ".began");
        return true;
    }
    // The end is logged as a click wherever the touch is lifted, as the rectangle is tested at the
    // beginning alone.
    void onTouchEnded(Touch*) override { gLog.push_back(name + ".click"); }
};

}  // namespace

// Screens and buttons all register at -128 here, so the order rests on the last registered being
// served first. A button has to register after its screen, or the screen would swallow the touch
// before it.
TEST_F(TouchTest, ButtonsBeforeTheirScreenAndNewerScreensBlockOlderButtons) {
    Scene* scene = runScene();
    Screen* s1 = Screen::make("s1");
    s1->addChild(Button::make("b1", Rect(100, 100, 50, 30)));
    scene->addChild(s1);

    touchinjector::tap(110, 110);
    touchinjector::tap(10, 10);
    EXPECT_EQ(gLog, (std::vector<std::string>{"b1.began", "b1.click", "s1.began"}));

    gLog.clear();
    Screen* s2 = Screen::make("s2");
    s2->addChild(Button::make("b2", Rect(300, 100, 50, 30)));
    scene->addChild(s2);
    // This point lies inside b1, but b2 refuses it and s2 then claims and swallows it, so b1 is
    // not asked.
    touchinjector::tap(110, 110);
    touchinjector::tap(310, 110);
    EXPECT_EQ(gLog, (std::vector<std::string>{"s2.began", "b2.began", "b2.click"}));

    // Closing the newer screen gives the older one its touches back.
    gLog.clear();
    s2->removeFromParent();
    touchinjector::tap(110, 110);
    EXPECT_EQ(gLog, (std::vector<std::string>{"b1.began", "b1.click"}));
}

TEST_F(TouchTest, LayerRegistersOnEnterAtItsPriorityAndUnregistersOnExit) {
    Scene* scene = runScene();
    Screen* s = Screen::make("s");
    s->setTouchPriority(10);
    auto* td = TouchDispatcher::getInstance();
    EXPECT_FALSE(td->isRegistered(s));  // not in the scene yet
    scene->addChild(s);
    int p = 0;
    // An assertion that stops the test, because p means nothing when the handler was not found.
    // Priority 10 less 128 gives the -118 expected next.
    ASSERT_TRUE(td->getPriority(s, &p));
    EXPECT_EQ(p, -118);
    s->setTouchEnabled(false);
    EXPECT_FALSE(td->isRegistered(s));
    s->setTouchEnabled(true);
    EXPECT_TRUE(td->isRegistered(s));
    // Passing false leaves out the cleanup, which shows that leaving the scene is enough to
    // unregister.
    s->removeFromParentAndCleanup(false);
    EXPECT_FALSE(td->isRegistered(s));
}

TEST_F(TouchTest, DefaultLayerIsAStandardHandler) {
    // Doesn't override registerWithTouchDispatcher, so the registration tested is the one Layer
    // makes by itself. Touches then arrive as a list, and one tap adds 1 to the count.
    struct AllTouches : Layer {
        int began = 0;
        void onTouchesBegan(const std::vector<Touch*>& t) override { began += static_cast<int>(t.size()); }
    };
    Scene* scene = runScene();
    auto* l = new AllTouches();
    l->init();
    l->setTouchEnabled(true);
    scene->addChild(l);
    l->release();
    touchinjector::tap(1, 1);
    EXPECT_EQ(l->began, 1);
}

TEST_F(TouchTest, KeysReachEveryKeypadLayerInTheScene) {
    struct Keys : Layer {
        int back = 0, menu = 0;
        std::function<void()> onBack;
        void keyBackClicked() override {
            ++back;
            if (onBack) onBack();
        }
        void keyMenuClicked() override { ++menu; }
    };
    Scene* scene = runScene();
    auto* a = new Keys();
    auto* b = new Keys();
    auto* off = new Keys();
    for (Keys* k : {a, b, off}) {
        k->init();
        k->autorelease();
    }
    // Both a and b get the keypad enabled, while off joins the scene without it and must count
    // nothing.
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(off);
    // The first removes the second while the key is being delivered.
    a->onBack = [b]() { b->removeFromParentAndCleanup(false); };
    // The extra reference keeps b alive after the scene lets go of it, so its counters can be read
    // below. It is given back at the end.
    b->retain();
    touchinjector::back();
    touchinjector::menu();
    EXPECT_EQ(a->back, 1);
    // b was still in the scene when the key was pressed, yet it must not be called once a has
    // removed it.
    EXPECT_EQ(b->back, 0);
    EXPECT_EQ(off->back, 0);
    EXPECT_EQ(a->menu, 1);
    EXPECT_EQ(b->menu, 0);
    b->release();
}

TEST_F(TouchTest, CancelAndDragGoToTheClaimingHandler) {
    Probe a("a", true), other("other", false);
    auto* td = TouchDispatcher::getInstance();
    td->addTargetedDelegate(&a, -128, true);
    // This one is asked first but refuses, so its swallowing flag has no effect and a still gets
    // the touch. After each beginning it hears nothing more.
    td->addTargetedDelegate(&other, -129, true);
    touchinjector::begin(1, 1);
    touchinjector::cancel(1, 1);
    // Two steps give two moves between the beginning and the end, which accounts for the repeated
    // a.moved.
    touchinjector::drag(Vec2(0, 0), Vec2(10, 0), 2);
    EXPECT_EQ(gLog, (std::vector<std::string>{"other.began", "a.began", "a.cancelled", "other.began", "a.began",
                                              "a.moved", "a.moved", "a.ended"}));
}

TEST_F(TouchTest, TwoTouchesAreRoutedByTheirIds) {
    Probe a("a", true);
    struct Picky : TouchDelegate {
        int moves = 0;
        bool onTouchBegan(Touch* t) override { return t->getID() == 2; }
        // A move of any other touch adds 100, so wrong routing can't pass for the single expected
        // move.
        void onTouchMoved(Touch* t) override { moves += t->getID() == 2 ? 1 : 100; }
    } b;
    auto* td = TouchDispatcher::getInstance();
    td->addTargetedDelegate(&a, 0, true);
    td->addTargetedDelegate(&b, -1, true);
    touchinjector::begin(1, 1, 1);  // b refuses, a claims
    touchinjector::begin(2, 2, 2);  // b claims and swallows
    touchinjector::move(3, 3, 1);
    touchinjector::move(4, 4, 2);
    EXPECT_EQ(b.moves, 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.began", "a.moved"}));
}
