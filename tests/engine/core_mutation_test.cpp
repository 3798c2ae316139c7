// Callbacks that change what is running while it runs.
#include <string>
#include <vector>

#include "core_fixture.h"

using namespace eng;

namespace {

// Victims now alive. Tests read this once a node may be gone, because its pointer can no longer be
// used.
int gAlive = 0;

// A counted node whose callback can be swapped by each test, so the same type can remove itself,
// stop others or just count.
struct Victim : Node {
    int ticks = 0;
    std::function<void(Victim*)> onTick;
    Victim() { ++gAlive; }
    ~Victim() override { --gAlive; }
    static Victim* make() {
        auto* v = new Victim();
        v->init();
        v->autorelease();
        return v;
    }
    // The count is raised before the callback runs, and nothing of the node is touched afterwards,
    // because the callback may have dropped its last owner.
    void tick(float) {
        ++ticks;
        if (onTick) onTick(this);
    }
    // Shares the counter with tick, so the notification tests read ticks as the number of posts
    // received.
    void heard(Ref*) { ++ticks; }
};

}  // namespace

class MutationTest : public EngineTest {
protected:
    void SetUp() override {
        // Reset before zeroing, since nodes destroyed by the reset would push the counter below
        // zero.
        EngineTest::SetUp();
        gAlive = 0;
    }
};

TEST_F(MutationTest, TimerRemovesItsOwnTargetFromTheScene) {
    Scene* scene = runScene();
    Victim* v = Victim::make();
    scene->addChild(v);
    v->onTick = [](Victim* self) { self->removeFromParent(); };  // drops the last owner
    // The scheduler is still inside this node's timer when the node leaves the scene. It has to
    // finish that call and then drop the timer, and v must not be used after the step.
    v->schedule(schedule_selector(Victim::tick), 0.f);
    step(1);
    EXPECT_EQ(gAlive, 0);
    step(2);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
}

TEST_F(MutationTest, TimerUnschedulesALaterTimerAndAddsANewOne) {
    Scene* scene = runScene();
    Victim* a = Victim::make();
    Victim* b = Victim::make();
    Victim* c = Victim::make();
    for (Victim* v : {a, b, c}) scene->addChild(v);
    // Timers run in the order they were scheduled, so a acts before b has had its turn. The
    // callback runs again on the second frame and schedules c once more; that repeat must not put
    // off the tick c is due.
    a->onTick = [b, c](Victim*) {
        b->unschedule(schedule_selector(Victim::tick));
        c->schedule(schedule_selector(Victim::tick));
    };
    a->schedule(schedule_selector(Victim::tick));
    b->schedule(schedule_selector(Victim::tick));
    step(1);
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(b->ticks, 0);  // removed before its turn
    EXPECT_EQ(c->ticks, 0);  // added during the frame: next frame
    step(1);
    EXPECT_EQ(c->ticks, 1);
}

TEST_F(MutationTest, UpdateUnschedulesAllAndRemovesSiblings) {
    struct Updater : Node {
        std::function<void()> fn;
        int n = 0;
        void update(float) override {
            ++n;
            if (fn) fn();
        }
    };
    Scene* scene = runScene();
    auto* first = new Updater();
    auto* second = new Updater();
    scene->addChild(first);
    scene->addChild(second);
    // Each object was made with one reference and the scene added its own. Giving up ours leaves
    // the scene as sole owner, so the removal in the callback really takes away the last reference
    // the test knows of.
    first->release();
    second->release();
    first->fn = [first, second]() {
        second->removeFromParent();
        // Leaving and rejoining within its own update must not make the node run twice in one
        // frame, hence the count of 1.
        first->unscheduleUpdate();
        first->scheduleUpdate();  // back again, from the next frame
    };
    first->scheduleUpdate();
    second->scheduleUpdate();
    step(1);
    EXPECT_EQ(first->n, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1);
    // The callback would use second again, and that node is no longer owned by the scene.
    first->fn = nullptr;
    step(1);
    EXPECT_EQ(first->n, 2);
    EXPECT_EQ(Director::getInstance()->getScheduler()->updateCount(), 1u);
}

TEST_F(MutationTest, ActionRemovesItsNodeAndStopsAnotherNodesAction) {
    Scene* scene = runScene();
    Victim* a = Victim::make();
    Victim* b = Victim::make();
    scene->addChild(a);
    scene->addChild(b);
    // Both parts are instant, so they finish in one frame: b loses its action before that action's
    // turn, and then a leaves the scene. Had b's move run for that frame, it would have gone 60/60
    // = 1 unit.
    a->runAction(Sequence::create(CallFunc::create([b]() { b->stopAllActions(); }), RemoveSelf::create()));
    b->runAction(MoveBy::create(1, Vec2(60, 0)));
    step(1);
    EXPECT_EQ(gAlive, 1);
    EXPECT_EQ(b->getPositionX(), 0);  // stopped before its turn
    EXPECT_EQ(Director::getInstance()->getActionManager()->actionCount(), 0u);
}

TEST_F(MutationTest, ActionStopsItselfAndRunsANewOne) {
    Scene* scene = runScene();
    Victim* a = Victim::make();
    scene->addChild(a);
    a->runAction(Sequence::create(CallFunc::create([a]() {
                                      a->stopAllActions();
                                      a->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
                                  }),
                                  MoveBy::create(1, Vec2(0, 50))));
    step(1);
    // The one action left is the new move, not the sequence that was stopped from inside.
    EXPECT_EQ(a->numberOfRunningActions(), 1);
    step(30);
    // The new move starts on the frame after the callback and needs 30 frames for its half second.
    // A y of 0 proves that the stopped sequence never went on to its upward move.
    EXPECT_EQ(a->getPosition(), Vec2(30, 0));
}

TEST_F(MutationTest, ActionOnANodeWhoseLastOwnerGoesMidFrame) {
    Scene* scene = runScene();
    Victim* a = Victim::make();
    scene->addChild(a);
    // The delay is 6 frames, so the pool's reference is long gone when the callback fires and the
    // scene is the last owner. The endless action must not begin another round on the freed node.
    a->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([a]() {
                                                            a->removeFromParent();
                                                        }))));
    step(10);
    EXPECT_EQ(gAlive, 0);
}

TEST_F(MutationTest, NotificationObserversRemovedOrAddedDuringAPost) {
    auto* nc = NotificationCenter::getInstance();
    std::vector<std::string> log;
    // Only the addresses matter, as keys that tell one owner's observers from another's.
    int owner1 = 0, owner2 = 0, owner3 = 0;
    nc->addObserver(&owner1, "zoom", [&](Ref*) {
        log.push_back("1");
        // Owner 2 is removed while its turn is still to come, so it must be skipped. Owner 3 joins
        // during the post and hears only the next one.
        nc->removeAllObservers(&owner2);
        nc->removeObserver(&owner1, "zoom");
        nc->addObserver(&owner3, "zoom", [&](Ref*) { log.push_back("3"); });
    });
    nc->addObserver(&owner2, "zoom", [&](Ref*) { log.push_back("2"); });
    nc->postNotification("zoom");
    EXPECT_EQ(log, (std::vector<std::string>{"1"}));
    nc->postNotification("zoom");
    EXPECT_EQ(log, (std::vector<std::string>{"1", "3"}));
    nc->postNotification("other");
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(MutationTest, NotificationSelectorObserversAndSenderFilter) {
    auto* nc = NotificationCenter::getInstance();
    Victim* v = Victim::make();
    Node* sender = Node::create();
    nc->addObserver(v, callfuncO_selector(Victim::heard), "n");
    nc->addObserver(v, callfuncO_selector(Victim::heard), "n");  // duplicate ignored
    nc->addObserver(v, callfuncO_selector(Victim::heard), "only", sender);
    nc->postNotification("n");
    nc->postNotification("only");          // wrong sender
    nc->postNotification("only", sender);
    // One from "n", because the second registration is dropped, and one from "only" with the right
    // sender.
    EXPECT_EQ(v->ticks, 2);
    // The two registrations that were kept, one for each name.
    EXPECT_EQ(nc->removeAllObservers(v), 2);
    nc->postNotification("n");
    EXPECT_EQ(v->ticks, 2);
}

TEST_F(MutationTest, DestroyedHandlersAndObserversUnregisterThemselves) {
    auto* nc = NotificationCenter::getInstance();
    auto* td = TouchDispatcher::getInstance();
    {
        struct Plain : TouchDelegate {} plain;
        td->addTargetedDelegate(&plain, 0, true);
        EXPECT_EQ(td->handlerCount(), 1u);
    }
    EXPECT_EQ(td->handlerCount(), 0u);
    Victim* v = Victim::make();
    // Registering takes no reference, so the pool stays the only owner and the step destroys the
    // node. Its observer has to go with it, or the last post would call into freed memory.
    nc->addObserver(v, callfuncO_selector(Victim::heard), "n");
    step(1);  // the pool frees the node
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(nc->observerCount(), 0u);
    nc->postNotification("n");
}

TEST_F(MutationTest, NonNodeTimerTargetLivesUntilItsTimerEnds) {
    // Static because a local class cannot use the automatic variables of its function. They are
    // set to zero again below so that a repeated run starts clean.
    static int alive = 0;
    static int fired = 0;
    struct Task : Ref {
        Task() { ++alive; }
        ~Task() override { --alive; }
        void run(float) { ++fired; }
    };
    alive = fired = 0;
    auto* task = new Task();
    // Interval 0, no repeats and a delay of 0.1 s mean a single run on frame 6. The timer adds a
    // reference to the task, and when it ends after that run the reference goes and the task dies.
    Director::getInstance()->getScheduler()->schedule(schedule_selector(Task::run), task, 0.f, 0, 0.1f, false);
    task->release();  // only the timer holds it now
    EXPECT_EQ(alive, 1);
    step(6);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(alive, 0);
}

// A callback that stops every action of its node ends the composite that
// called it: nothing after it in the same frame may start or run.
TEST_F(MutationTest, CompositeStoppedByItsOwnCallbackRunsNothingMore) {
    // Each row builds its action only when asked, because the action needs the victim and counter
    // that its own loop pass creates.
    struct Row {
        const char* name;
        std::function<Action*(Victim*, int*)> make;
    };
    auto stopAll = [](Victim* v) { return CallFunc::create([v]() { v->stopAllActions(); }); };
    // Placed after the stop in a composite, this raises the counter if the composite wrongly
    // carries on.
    auto count = [](int* n) { return CallFunc::create([n]() { ++*n; }); };
    const Row rows[] = {
        {"sequence of instants",
         [&](Victim* v, int* n) { return Sequence::create(stopAll(v), count(n)); }},
        {"sequence then a move",
         [&](Victim* v, int*) { return Sequence::create(stopAll(v), MoveBy::create(1, Vec2(0, 60))); }},
        {"nested sequence",
         [&](Victim* v, int* n) { return Sequence::create(Sequence::create(stopAll(v), count(n)), count(n)); }},
        {"repeat", [&](Victim* v, int* n) { return Repeat::create(Sequence::create(stopAll(v), count(n)), 3); }},
        {"repeat forever",
         [&](Victim* v, int* n) {
             // The zero delay gives the endless action a round with no length, the case where it
             // is most tempted to begin the next round in the same frame.
             return RepeatForever::create(Sequence::create(DelayTime::create(0.f), stopAll(v), count(n)));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Drops the last row's scene and actions, so rows cannot affect each other.
        Director::getInstance()->reset();
        Scene* scene = runScene();
        Victim* v = Victim::make();
        scene->addChild(v);
        int after = 0;
        v->runAction(row.make(v, &after));
        // Three frames rather than one, so a composite that comes back on a later frame is caught
        // too.
        step(3);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(v->getPosition(), Vec2(0, 0));
        EXPECT_EQ(v->numberOfRunningActions(), 0);
    }
}

// A screen that closes its dimming mask (a later sibling) as it exits: the
// walk over the parent's children must not touch the freed mask, whether the
// parent leaves the scene or is cleaned up, and each is freed once.
TEST_F(MutationTest, ExitHandlerRemovesALaterSibling) {
    // Removes its sibling before passing the exit on, then forgets the pointer, so a second exit
    // would not touch the removed node.
    struct Closer : Node {
        Node* sibling = nullptr;
        int exits = 0;
        void onExit() override {
            ++exits;
            if (sibling) sibling->removeFromParent();
            sibling = nullptr;
            Node::onExit();
        }
    };
    Scene* scene = runScene();
    Node* parent = Node::create();
    scene->addChild(parent);
    auto* closer = new Closer();
    closer->init();
    parent->addChild(closer);
    closer->release();
    Victim* mask = Victim::make();
    parent->addChild(mask);
    closer->sibling = mask;
    // Lets the pool give up its reference to the mask. Without this step the mask would outlive
    // its removal and the count of 0 below would fail.
    step(1);
    ASSERT_EQ(gAlive, 1);
    // Keeps the parent alive after it leaves the scene, so its children can still be counted.
    parent->retain();
    scene->removeChild(parent, true);
    EXPECT_EQ(closer->exits, 1);
    EXPECT_EQ(gAlive, 0);  // the mask went with the walk, not before it
    // Only the closer is left; the mask was taken out in the middle of the walk.
    EXPECT_EQ(parent->getChildrenCount(), 1);
    parent->release();
}
