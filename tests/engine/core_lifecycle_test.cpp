/*
 * Checks who owns a node and when it dies, how children are ordered, which events a subtree
 * receives, and what the scene dump, the scene queries and the stepped clock report. Small node
 * types count themselves or log their events into globals, which the fixture clears after
 * resetting the director. Created objects begin with one reference that belongs to the autorelease
 * pool, and stepping a frame drops it. The order of retain, add, step and count in a test
 * therefore decides the expected numbers.
 */
#include <string>
#include <vector>

#include "standin/SceneQuery.h"
#include "core_fixture.h"

using namespace eng;

namespace {

// Constructions minus destructions since SetUp, so tests can prove that an object is gone without
// touching its pointer.
int gAlive = 0;

struct Counted : Node {
    Counted() { ++gAlive; }
    ~Counted() override { --gAlive; }
    ENG_CREATE_FUNC(Counted)
};

// Its init refuses, so create must destroy the half-made object and return null without leaving it
// in the pool.
struct Failing : Node {
    bool init() override { return false; }
    ENG_CREATE_FUNC(Failing)
};

std::vector<std::string> gEvents;

// Each override logs before it calls the base class. The base call is what walks the children, so
// a parent's line always comes before those of its children.
struct Tracked : Layer {
    std::string name;
    // Does by hand what a create function does, so that a name can be set. The result is owned
    // only by the pool: add it to a parent or retain it before the next frame ends.
    static Tracked* make(const std::string& n) {
        auto* t = new Tracked();
        t->init();
        t->name = n;
        t->autorelease();
        return t;
    }
    void onEnter() override {
        gEvents.push_back(name + ".enter");
        Layer::onEnter();
    }
    void onExit() override {
        gEvents.push_back(name + ".exit");
        Layer::onExit();
    }
    void onEnterTransitionDidFinish() override {
        gEvents.push_back(name + ".finish");
        Layer::onEnterTransitionDidFinish();
    }
};

// Reads tags in stored child order, which lets a test compare the whole order with one vector.
std::vector<int> tagsOf(Node* n) {
    std::vector<int> out;
    for (Node* c : n->getChildren()) out.push_back(c->getTag());
    return out;
}

}  // namespace

class LifecycleTest : public EngineTest {
protected:
    // The reset has to come first. It can destroy nodes left over from before, and their
    // destructors and exit handlers would otherwise change the counter and the event list after
    // they were cleared.
    void SetUp() override {
        EngineTest::SetUp();
        gAlive = 0;
        gEvents.clear();
    }
};

TEST_F(LifecycleTest, AutoreleasedObjectsLiveUntilTheFrameEnds) {
    Counted* loose = Counted::create();
    Counted* kept = Counted::create();
    // Raises the count to 2, the pool's and ours. The step takes the pool's away, which leaves the
    // 1 checked below.
    kept->retain();
    Node* parent = Node::create();
    parent->retain();
    parent->addChild(Counted::create());
    EXPECT_EQ(gAlive, 3);
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    step(1);
    EXPECT_EQ(gAlive, 2);  // the loose one is gone
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // The child made inline has no owner but this parent once the pool has let go, so removing it
    // destroys it at once and the count drops from 2 to 1.
    parent->removeAllChildren();
    EXPECT_EQ(gAlive, 1);
    kept->release();
    EXPECT_EQ(gAlive, 0);
    parent->release();
    EXPECT_EQ(PoolManager::pendingCount(), 0u);
}

TEST_F(LifecycleTest, CreateReturnsNullWhenInitFails) {
    EXPECT_EQ(Failing::create(), nullptr);
    EXPECT_EQ(PoolManager::pendingCount(), 0u);
}

TEST_F(LifecycleTest, RefPtrHoldsAReference) {
    // The pointer takes its own reference beside the pool's. After the step it is the sole owner,
    // the copy into q makes 2, and the object dies only when the second pointer is cleared.
    RefPtr<Counted> p(Counted::create());
    step(1);
    EXPECT_EQ(gAlive, 1);
    RefPtr<Counted> q = p;
    EXPECT_EQ(p->getReferenceCount(), 2u);
    p.reset();
    EXPECT_EQ(gAlive, 1);
    q = nullptr;
    EXPECT_EQ(gAlive, 0);
}

// The destructor puts a new object into the pool while the pool is being emptied. One step must
// keep draining until nothing is pending, otherwise the new object would survive into the next
// frame.
TEST_F(LifecycleTest, ObjectsAutoreleasedWhileDrainingAreDrainedToo) {
    struct Chain : Node {
        ~Chain() override { Counted::create(); }
    };
    auto* c = new Chain();
    c->autorelease();
    step(1);
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(PoolManager::pendingCount(), 0u);
}

TEST_F(LifecycleTest, ChildrenOrderByZThenInsertion) {
    Node* p = Node::create();
    auto add = [p](int z, int tag) {
        Node* n = Node::create();
        p->addChild(n, z, tag);
        return n;
    };
    add(0, 1);
    Node* two = add(-1, 2);
    add(0, 3);
    add(5, 4);
    add(-1, 5);
    // Children are sorted by z, and equal z keeps the order of adding: 2 and 5 at -1, then 1 and 3
    // at 0, then 4 at 5.
    EXPECT_EQ(tagsOf(p), (std::vector<int>{2, 5, 1, 3, 4}));
    p->reorderChild(two, -1);  // to the end of its group
    EXPECT_EQ(tagsOf(p), (std::vector<int>{5, 2, 1, 3, 4}));
    // At z 1 the node moves behind the group at 0 and stays in front of tag 4 at 5.
    two->setZOrder(1);
    EXPECT_EQ(tagsOf(p), (std::vector<int>{5, 1, 3, 2, 4}));
    add(0, 3);
    EXPECT_EQ(p->getChildByTag(3), p->getChildren()[2]);  // the first of two
    // Two children now carry tag 3, at indexes 2 and 3. Removing by tag takes only the first
    // match, so a later lookup has to find this one.
    Node* newer = p->getChildren()[3];
    p->removeChildByTag(3);
    EXPECT_EQ(tagsOf(p), (std::vector<int>{5, 1, 3, 2, 4}));
    EXPECT_EQ(p->getChildByTag(3), newer);
    EXPECT_EQ(p->getChildByTag(99), nullptr);
    // A null child is ignored. The five children left plus the orphan added next give the 6
    // counted below.
    p->addChild(nullptr);
    Node* orphan = Node::create();
    p->addChild(orphan);
    Node* other = Node::create();
    other->addChild(orphan);  // already has a parent: refused
    EXPECT_EQ(orphan->getParent(), p);
    EXPECT_EQ(p->getChildrenCount(), 6);
    // p has no parent, so the check for an existing parent cannot stop this call. The refusal has
    // to come from noticing that p is already an ancestor of orphan.
    orphan->addChild(p);  // a cycle: refused
    orphan->addChild(orphan);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(orphan->getChildrenCount(), 0);
}

TEST_F(LifecycleTest, EnterAndExitReachTheWholeSubtreeInOrder) {
    Scene* scene = runScene();
    Tracked* a = Tracked::make("a");
    // Adding to a parent outside the running scene logs nothing. Both nodes enter when a joins the
    // scene, and the finish events follow once the whole subtree has entered.
    a->addChild(Tracked::make("a1"));
    scene->addChild(a);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.enter", "a1.enter", "a.finish", "a1.finish"}));
    EXPECT_TRUE(a->isRunning());
    gEvents.clear();
    a->removeFromParent();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.exit", "a1.exit"}));
}

TEST_F(LifecycleTest, CleanupStopsActionsAndSchedulesOfTheSubtree) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(MoveBy::create(1, Vec2(10, 0)));
    int runs = 0;
    child->schedule([&runs](float) { ++runs; }, "c");
    child->retain();
    // Only the parent is removed, so the checks on the child show that cleanup goes down through
    // the subtree.
    parent->removeFromParent();
    EXPECT_EQ(child->numberOfRunningActions(), 0);
    EXPECT_FALSE(child->isScheduled("c"));
    child->release();
    step(3);
    EXPECT_EQ(runs, 0);
}

TEST_F(LifecycleTest, DumpIsStable) {
    Scene* scene = runScene();
    LayerColor* mask = LayerColor::create(Color4B(0, 0, 0, 165));
    scene->addChild(mask, -100, 7);
    Node* n = Node::create();
    // Chosen for its rounding: 12.25 must print as 12.3, and -0.04 must print as 0.0 without a
    // minus sign.
    n->setPosition(12.25f, -0.04f);
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setScaleX(-1);
    n->setRotation(90);
    n->setVisible(false);
    n->setOpacity(128);
    n->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    mask->addChild(n, 3, 42);
    // One line for each node, indented two spaces per level. The mask's alpha of 165 shows up as
    // its opacity, and the last line reports the action that is still running. Any change to the
    // format breaks this comparison.
    const std::string expected =
        "Scene tag=-1 z=0 pos=(0.0,0.0) anchor=(0.50,0.50) size=(800.0,480.0) scale=(1.00,1.00) rot=0.0 "
        "visible=1 opacity=255 actions=0\n"
        "  LayerColor tag=7 z=-100 pos=(0.0,0.0) anchor=(0.50,0.50) size=(800.0,480.0) scale=(1.00,1.00) "
        "rot=0.0 visible=1 opacity=165 color=0,0,0 actions=0\n"
        "    Node tag=42 z=3 pos=(12.3,0.0) anchor=(0.50,0.50) size=(40.0,20.0) scale=(-1.00,1.00) rot=90.0 "
        "visible=0 opacity=128 actions=1\n";
    EXPECT_EQ(dumpScene(scene), expected);
    EXPECT_EQ(dumpScene(nullptr), "");
}

TEST_F(LifecycleTest, SceneQueryFindsNodes) {
    Scene* scene = runScene();
    Layer* screen = Layer::create();
    scene->addChild(screen, 0, 1005);
    LayerColor* panel = LayerColor::create(Color4B(1, 2, 3, 255), 100, 50);
    panel->setPosition(10, 20);
    screen->addChild(panel, 0, 3);
    // The path names one tag per level, starting with a child of the scene; a level without a
    // match gives null.
    EXPECT_EQ(scenequery::findByTagPath(scene, {1005, 3}), panel);
    EXPECT_EQ(scenequery::findByTagPath(scene, {1005, 4}), nullptr);
    EXPECT_EQ(scenequery::findByTag(scene, 3), panel);
    EXPECT_EQ(scenequery::findAll<LayerColor>(scene).size(), 1u);
    // Finds two because a LayerColor is also a Layer, so the panel counts along with the screen.
    EXPECT_EQ(scenequery::findAll<Layer>(scene).size(), 2u);
    EXPECT_EQ(scenequery::findByDescription(scene, "color=1,2,3").size(), 1u);
    EXPECT_EQ(scenequery::findByText(scene, "nothing"), nullptr);
    Label* label = Label::create("Go \"now\"", "Arial", 20);
    ASSERT_NE(label, nullptr);
    panel->addChild(label);
    EXPECT_EQ(scenequery::findByText(scene, "Go \"now\""), label);
    // The position is taken as the lower left corner, although a colour layer's anchor is in its
    // middle.
    EXPECT_EQ(scenequery::worldRect(panel), Rect(10, 20, 100, 50));
    // The panel's own flag stays set; hiding an ancestor is enough to make it not shown.
    screen->setVisible(false);
    EXPECT_FALSE(scenequery::isShown(panel));
}

TEST_F(LifecycleTest, ResetDropsEverything) {
    Scene* scene = runScene();
    Counted* c = Counted::create();
    scene->addChild(c);
    c->schedule([](float) {}, "x");
    c->runAction(RepeatForever::create(RotateBy::create(1, 1)));
    Director::getInstance()->step(5);
    Clock::setTimeZoneOffset(3600);
    // No step follows, so reset itself must release the scene with its node, drop the timer and
    // the endless action, and put the clock and the time zone back to zero.
    Director::getInstance()->reset();
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->actionCount(), 0u);
    EXPECT_EQ(Clock::monotonicSeconds(), 0.0);
    EXPECT_EQ(Clock::timeZoneOffset(), 0);
}

TEST_F(LifecycleTest, ClockIsFakeAndSteppedByTheDirector) {
    EXPECT_EQ(Clock::wallSeconds(), Clock::kDefaultEpoch);
    step(60);
    EXPECT_NEAR(Clock::monotonicSeconds(), 1.0, 1e-9);
    // Sixty frames are one second, so both clocks gain the same 1000 ms here.
    EXPECT_EQ(Clock::wallMillis(), static_cast<int64_t>(Clock::kDefaultEpoch * 1000) + 1000);
    EXPECT_EQ(Clock::processorTicks(), Clock::kTicksPerSecond);
    // Moves only the wall clock, an hour back, or 3600000 ms. The monotonic clock must not notice,
    // or running timers would be disturbed by a change of date.
    Clock::jumpWall(-3600);
    EXPECT_NEAR(Clock::monotonicSeconds(), 1.0, 1e-9);
    EXPECT_EQ(Clock::wallMillis(), static_cast<int64_t>(Clock::kDefaultEpoch * 1000) + 1000 - 3600000);
    Clock::setWallSeconds(1704067200 + 23 * 3600);  // 2024-01-01 23:00 UTC
    // 23:00 plus eight hours passes midnight, so the local time is 07:00 on the 2nd.
    Clock::setTimeZoneOffset(8 * 3600);
    std::tm t = Clock::localNow();
    EXPECT_EQ(t.tm_mday, 2);
    EXPECT_EQ(t.tm_hour, 7);
    Clock::useRealTime(true);
    EXPECT_GT(Clock::wallSeconds(), 1.6e9);
    // Back to stepped time, on which the exact frame counts of the engine tests depend.
    Clock::useRealTime(false);
}

TEST_F(LifecycleTest, ReleaseTooManyIsLoggedNotACrash) {
    std::vector<std::string> errors;
    LogSink old = setLogSink([&errors](LogLevel l, const std::string& tag, const std::string&) {
        if (l == LogLevel::Error) errors.push_back(tag);
    });
    Counted* c = Counted::create();
    // The object's single reference was the pool's, so this takes away a claim that is not ours.
    // Exactly one error with the tag "Ref" is expected from the whole exchange.
    c->release();  // deletes it while the pool still holds it
    step(1);       // the drain must not touch it
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(errors, (std::vector<std::string>{"Ref"}));
    setLogSink(old);
}

TEST_F(LifecycleTest, ReplaceSceneExitsAndReleasesTheOldOne) {
    Scene* first = runScene();
    Tracked* a = Tracked::make("a");
    first->addChild(a);
    gEvents.clear();
    Scene* second = Scene::create();
    // Takes effect at once: the old scene's nodes have exited and the new scene is running before
    // any frame is stepped.
    Director::getInstance()->replaceScene(second);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.exit"}));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
}

TEST_F(LifecycleTest, LayerColorAndUserObject) {
    LayerColor* l = LayerColor::create(Color4B(10, 20, 30, 40), 100, 60);
    // One four-part colour is split here: red, green and blue become the colour and alpha becomes
    // the opacity.
    EXPECT_EQ(l->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(l->getOpacity(), 40);
    EXPECT_EQ(l->getContentSize(), Size(100, 60));
    l->changeWidth(50);
    EXPECT_EQ(l->getContentSize(), Size(50, 60));
    EXPECT_EQ(l->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Without a size the layer takes that of the window, 800 by 480.
    EXPECT_EQ(LayerColor::create(Color4B(0, 0, 0, 165))->getContentSize(), Size(800, 480));

    Counted* obj = Counted::create();
    l->setUserObject(obj);
    // Needed because the step below drops the pool's reference, which is the only other one on the
    // layer.
    l->retain();
    step(1);
    EXPECT_EQ(gAlive, 1);  // held by the layer
    l->setUserObject(nullptr);
    EXPECT_EQ(gAlive, 0);
    l->release();
}
