/*
 * Pins down the exact frame on which actions, updates and timers run and the values they have
 * reached by then. A recording node writes each call as a name with the director's frame number,
 * so a test can compare a whole log at once. One frame is a sixtieth of a second; it runs actions,
 * then updates, then timers, and work added by an update waits for the next frame. Tests attach
 * nodes to a running scene first, because outside it their schedules and actions stand still, and
 * then step a counted number of frames.
 */
#include <string>
#include <vector>

#include "core_fixture.h"

using namespace eng;

namespace {

// A node whose update and selectors log the frame they ran in.
struct Recorder : Node {
    // Entries are in the order of the calls, so it shows both the frame and the order within a
    // frame.
    std::vector<std::string> log;
    // Runs after the update has been logged, so whatever it starts is logged later than the update
    // itself.
    std::function<void(Recorder*)> onUpdate;
    int ticks = 0;
    // The pool owns the result, so it must be added to a parent or retained before a frame ends.
    static Recorder* make() {
        auto* r = new Recorder();
        r->init();
        r->autorelease();
        return r;
    }
    // For example "tick@30". The number is the director's total, so it counts every step since the
    // last reset and not since the action or timer began.
    std::string at(const char* what) const {
        return std::string(what) + "@" + std::to_string(Director::getInstance()->getTotalFrames());
    }
    void update(float) override {
        log.push_back(at("update"));
        if (onUpdate) onUpdate(this);
    }
    void tick(float) {
        ++ticks;
        log.push_back(at("tick"));
    }
    // Timers and actions log under names of their own, which tells them apart when they run on one
    // frame.
    void once(float) { log.push_back(at("once")); }
    void called() { log.push_back(at("call")); }
};

}  // namespace

class TimingTest : public EngineTest {};

TEST_F(TimingTest, HalfSecondActionEndsOnFrame30) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveTo::create(0.5f, Vec2(60, 30)));
    // Half of the 30 frames, so x is half of 60.
    step(15);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    // On frame 29 the move is at 29/30 of the way and still counts as running; one more frame has
    // to finish it.
    step(14);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    EXPECT_LT(n->getPositionX(), 60);
    step(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    // An exact comparison: the last frame must land on the target itself, not on a sum of small
    // steps.
    EXPECT_EQ(n->getPosition(), Vec2(60, 30));
    EXPECT_NEAR(Clock::monotonicSeconds(), 0.5, 1e-9);
}

TEST_F(TimingTest, FrameOrderIsActionsThenUpdatesThenTimers) {
    Scene* scene = runScene();
    Recorder* r = Recorder::make();
    scene->addChild(r);
    // The three are registered as update, timer, action, but must run as action, update, timer.
    // The log therefore shows the frame's own order and not that of registration.
    r->scheduleUpdate();
    r->scheduleOnce(schedule_selector(Recorder::once), 0.f);
    r->runAction(CallFunc::create(r, callfunc_selector(Recorder::called)));
    step(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"call@1", "update@1", "once@1"}));
}

TEST_F(TimingTest, WhatAnUpdateAddsRunsOnTheNextFrame) {
    Scene* scene = runScene();
    Recorder* r = Recorder::make();
    scene->addChild(r);
    r->onUpdate = [](Recorder* self) {
        // Acts on the second frame only, so the additions happen once and the log shows a frame
        // before and a frame after them.
        if (Director::getInstance()->getTotalFrames() != 2) return;
        self->runAction(CallFunc::create(self, callfunc_selector(Recorder::called)));
        // Timers run after updates, so this one could still fire on frame 2. It must be held back
        // to frame 3.
        self->scheduleOnce(schedule_selector(Recorder::once), 0.f);
    };
    r->scheduleUpdate();
    step(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"update@1", "update@2", "call@3", "update@3", "once@3"}));
}

TEST_F(TimingTest, TimerIntervalsRepeatsAndDelays) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<std::string> expected;  // over 100 frames
    };
    // The repeat number counts runs after the first, so 1 gives two ticks and 0 gives one. A delay
    // replaces the first interval instead of adding to it: with 0.5 s and a delay of 1 s the first
    // tick is on frame 60, not 90, and the next follows 30 frames later. An interval of 0 means
    // every frame.
    const Case cases[] = {
        {0.5f, kRepeatForever, 0.f, {"tick@30", "tick@60", "tick@90"}},
        {0.5f, 1, 0.f, {"tick@30", "tick@60"}},
        {0.5f, 1, 1.0f, {"tick@60", "tick@90"}},
        {0.f, 2, 0.f, {"tick@1", "tick@2", "tick@3"}},
        {0.f, 0, 0.25f, {"tick@15"}},
    };
    for (const Case& c : cases) {
        // Puts the frame count back to 0, so the frame numbers in every row count from its own
        // start.
        Director::getInstance()->reset();
        Scene* scene = runScene();
        Recorder* r = Recorder::make();
        scene->addChild(r);
        r->schedule(schedule_selector(Recorder::tick), c.interval, c.repeat, c.delay);
        step(100);
        EXPECT_EQ(r->log, c.expected) << c.interval << " " << c.repeat << " " << c.delay;
        // A timer with a limited number of runs must have removed itself by now; the endless one
        // is exempt.
        EXPECT_FALSE(c.repeat != kRepeatForever && r->isScheduled(schedule_selector(Recorder::tick)));
    }
}

TEST_F(TimingTest, FunctionTimersAndRescheduling) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int runs = 0;
    n->schedule([&runs](float) { ++runs; }, 0.25f, "count");
    // A quarter of a second is 15 frames, so the first run falls on the last of these.
    step(15);
    EXPECT_EQ(runs, 1);
    // The same key again changes the interval only.
    n->schedule([&runs](float) { ++runs; }, 0.5f, "count");
    // With the longer interval the next run comes 30 frames after the first, on frame 45.
    step(30);
    EXPECT_EQ(runs, 2);
    n->unschedule("count");
    step(60);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
}

TEST_F(TimingTest, NodesOutsideTheRunningSceneArePaused) {
    Scene* scene = runScene();
    Recorder* r = Recorder::make();
    // The node has no parent during the first steps, and the pool would free it at the end of the
    // first frame.
    r->retain();
    r->scheduleUpdate();
    r->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    // Both were started outside the running scene, so two frames pass without an update or any
    // movement.
    step(2);
    EXPECT_TRUE(r->log.empty());
    EXPECT_EQ(r->getPositionX(), 0);
    // Entering the scene resumes both. The move begins from its start, at 60/60 = 1 unit per
    // frame, and the two frames spent waiting are not counted.
    scene->addChild(r);
    step(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"update@3"}));
    EXPECT_NEAR(r->getPositionX(), 1, 1e-3);
    r->removeFromParentAndCleanup(false);  // kept schedules and actions, paused
    step(5);
    EXPECT_EQ(r->log.size(), 1u);
    // Coming back continues where the node left off: the next frame takes x from 1 to 2, and the
    // five frames outside are lost to the move.
    scene->addChild(r);
    step(1);
    EXPECT_EQ(r->log.size(), 2u);
    EXPECT_NEAR(r->getPositionX(), 2, 1e-3);
    r->removeFromParent();  // cleanup stops everything
    EXPECT_EQ(r->numberOfRunningActions(), 0);
    // Reads false because cleanup left no entry for this target, not because it was resumed.
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isTargetPaused(r));
    EXPECT_EQ(Director::getInstance()->getScheduler()->updateCount(), 0u);
    r->release();
}

TEST_F(TimingTest, StopAnimationStopsThePump) {
    Scene* scene = runScene();
    Recorder* r = Recorder::make();
    scene->addChild(r);
    r->scheduleUpdate();
    r->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    Node* pooled = Node::create();
    pooled->retain();  // 2: ours and the pool's
    Director::getInstance()->stopAnimation();
    step(10);
    EXPECT_TRUE(r->log.empty());
    EXPECT_EQ(r->getPositionX(), 0);
    // The pool is not drained either while the pump is stopped, so its reference is still there.
    EXPECT_EQ(pooled->getReferenceCount(), 2u);
    EXPECT_NEAR(Clock::monotonicSeconds(), 10.0 / 60.0, 1e-9);  // time still passes
    Director::getInstance()->startAnimation();
    // The move advances by one frame's worth, not by eleven, so the stopped time is not made up.
    // The pool drains on this frame as well.
    step(1);
    EXPECT_EQ(r->log.size(), 1u);
    EXPECT_NEAR(r->getPositionX(), 1, 1e-3);
    EXPECT_EQ(pooled->getReferenceCount(), 1u);
    pooled->release();
}

TEST_F(TimingTest, SequenceSpawnRepeatTiming) {
    Scene* scene = runScene();
    Recorder* r = Recorder::make();
    scene->addChild(r);
    // The trailing null ends the argument list and adds no part. The call takes no time, so the
    // length is 0.5 + 0.25 s.
    auto* seq = Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)),
                                 CallFunc::create(r, callfunc_selector(Recorder::called)),
                                 MoveBy::create(0.25f, Vec2(0, 40)), nullptr);
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.75f);
    r->runAction(seq);
    // The call runs on the very frame that completes the first move, and does not wait for frame
    // 31.
    step(30);
    EXPECT_EQ(r->log, (std::vector<std::string>{"call@30"}));
    EXPECT_EQ(r->getPosition(), Vec2(100, 0));
    step(15);
    EXPECT_EQ(r->getPosition(), Vec2(100, 40));
    EXPECT_EQ(r->numberOfRunningActions(), 0);

    // Spawn lasts as long as its longest part.
    r->setPosition(0, 0);
    r->setOpacity(255);
    auto* sp = Spawn::create(MoveBy::create(0.5f, Vec2(30, 0)), FadeTo::create(1.f, 55));
    EXPECT_FLOAT_EQ(sp->getDuration(), 1.f);
    r->runAction(sp);
    // Halfway through, the shorter move is complete and holds its end, while the fade has gone
    // from 255 halfway to 55, which is 155.
    step(30);
    EXPECT_EQ(r->getPosition(), Vec2(30, 0));
    EXPECT_EQ(r->getOpacity(), 155);
    step(30);
    EXPECT_EQ(r->getOpacity(), 55);
    EXPECT_EQ(r->numberOfRunningActions(), 0);

    // Repeat of a delay-then-call runs the call once per round.
    r->log.clear();
    r->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create(r, callfunc_selector(Recorder::called))), 3));
    // Frames 1 to 105 are used up by the parts above, so the rounds of 15 frames end on 120, 135
    // and 150. The 15 frames to spare show that no fourth round follows.
    step(60);
    EXPECT_EQ(r->log, (std::vector<std::string>{"call@120", "call@135", "call@150"}));
    EXPECT_EQ(r->numberOfRunningActions(), 0);

    // RepeatForever keeps time across rounds.
    r->log.clear();
    r->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create(r, callfunc_selector(Recorder::called)))));
    // Begins after frame 165, so the calls fall on 195, 225 and 255, exactly 30 apart. A frame
    // lost between rounds would shift the later ones.
    step(90);
    EXPECT_EQ(r->log, (std::vector<std::string>{"call@195", "call@225", "call@255"}));
    EXPECT_EQ(r->numberOfRunningActions(), 1);
}

TEST_F(TimingTest, ReversesUndoTheirActions) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->setPosition(10, 10);
    auto* path = Sequence::create(MoveBy::create(0.5f, Vec2(40, 0)), MoveBy::create(0.5f, Vec2(0, 20)));
    // Reversing a sequence turns each part around and also swaps their order. From (50,30) it
    // first undoes the 20 up and then the 40 to the right, and so returns along the same path.
    n->runAction(Sequence::create(path, path->reverse()));
    step(60);
    EXPECT_EQ(n->getPosition(), Vec2(50, 30));
    step(30);  // the reverse goes down first
    EXPECT_EQ(n->getPosition(), Vec2(50, 10));
    step(30);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));

    auto* jump = JumpBy::create(0.5f, Vec2(30, 0), 20, 2);
    n->runAction(Sequence::create(jump, jump->reverse()));
    // Half of the jump's time is one whole hop of the two: x has gained 15 of its 30, and y is
    // back at the height it started from.
    step(15);
    EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 10, 1e-3);  // between two hops
    step(45);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));

    auto* turn = RotateBy::create(0.5f, 90);
    n->runAction(Sequence::create(turn, turn->reverse()));
    // The first 30 frames are the turn and the next 30 its reverse, which must bring the angle
    // back to 0.
    step(30);
    EXPECT_FLOAT_EQ(n->getRotation(), 90);
    step(30);
    EXPECT_FLOAT_EQ(n->getRotation(), 0);
}

TEST_F(TimingTest, IntervalActionsValues) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);

    n->setRotation(350);
    n->runAction(RotateTo::create(0.5f, 10));  // the short way: +20
    step(15);
    // The angle is not wrapped, so it passes through 360 and ends at 370 instead of jumping to 10.
    EXPECT_NEAR(n->getRotation(), 360, 1e-3);
    step(15);
    EXPECT_NEAR(n->getRotation(), 370, 1e-3);

    // The two axes have their own targets, and y has to pass through zero to reach its negative
    // value.
    n->runAction(ScaleTo::create(0.5f, 2.f, -1.f));
    step(30);
    EXPECT_FLOAT_EQ(n->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(n->getScaleY(), -1.f);

    n->setPosition(0, 0);
    // At half time the curve gives 1 - 2^-5 = 0.96875, hence 96.875. At the end the formula alone
    // would give about 99.9, so the exact 100 checked below needs the end point to be handled
    // separately.
    n->runAction(EaseExponentialOut::create(MoveBy::create(1.f, Vec2(100, 0))));
    step(30);
    EXPECT_NEAR(n->getPositionX(), 96.875, 1e-2);
    step(30);
    EXPECT_EQ(n->getPositionX(), 100);

    n->setPosition(0, 0);
    // With rate 2 the time is squared, so halfway gives 0.5 * 0.5 = 0.25 of the distance.
    n->runAction(EaseIn::create(MoveBy::create(1.f, Vec2(100, 0)), 2.f));
    step(30);
    EXPECT_NEAR(n->getPositionX(), 25, 1e-2);
    step(30);

    n->setOpacity(200);
    n->runAction(FadeOut::create(0.5f));
    // One of 30 frames from 255 leaves about 246, inside the two bounds; starting from 200 it
    // would be near 193.
    step(1);
    EXPECT_LT(n->getOpacity(), 255);
    EXPECT_GT(n->getOpacity(), 240);  // from opaque, not from 200
    step(29);
    EXPECT_EQ(n->getOpacity(), 0);

    // Four blinks in 60 frames make slices of 15. Frame 5 is a third into a slice and hidden,
    // frame 10 is two thirds in and shown. The opacity is still 0 from the fade, but visibility is
    // a separate flag.
    n->runAction(Blink::create(1.f, 4));
    step(5);  // hidden in the first half of each of the four slices
    EXPECT_FALSE(n->isVisible());
    step(5);
    EXPECT_TRUE(n->isVisible());
    step(50);
    EXPECT_TRUE(n->isVisible());

    n->runAction(Sequence::create(Hide::create(), DelayTime::create(0.5f), Show::create()));
    // Hiding takes no time, so it happens on the first frame, and the delay still ends on frame 30
    // together with the show.
    step(1);
    EXPECT_FALSE(n->isVisible());
    step(29);
    EXPECT_TRUE(n->isVisible());

    auto* orbit = OrbitCamera::create(0.5f, 1, 0, 0, 180, 0, 0);
    n->runAction(orbit);
    // Only the length is checked for this one: still running on frame 29, gone on frame 30.
    step(29);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    step(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(TimingTest, ActionTagsAndStops) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    Action* a = MoveBy::create(1.f, Vec2(60, 0));
    a->setTag(7);
    n->runAction(a);
    n->runAction(RotateBy::create(1.f, 60));
    EXPECT_EQ(n->getActionByTag(7), a);
    EXPECT_EQ(n->getActionByTag(8), nullptr);
    EXPECT_EQ(n->numberOfRunningActions(), 2);
    step(30);
    // Stops the move at its halfway point, x 30, and leaves the untagged rotation to run to its
    // full 60 degrees.
    n->stopActionByTag(7);
    step(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(n->getRotation(), 60, 1e-3);
    EXPECT_EQ(n->runAction(nullptr), nullptr);
}

TEST_F(TimingTest, CallFuncForms) {
    Scene* scene = runScene();
    Recorder* r = Recorder::make();
    scene->addChild(r);
    Node* got = nullptr;
    int plain = 0;
    // Three instant calls finish within a single frame. The second form receives the node that
    // runs the action, and the third has no target to call.
    r->runAction(Sequence::create(CallFunc::create([&plain]() { ++plain; }),
                                  CallFuncN::create([&got](Node* n) { got = n; }),
                                  CallFunc::create(nullptr, callfunc_selector(Recorder::called))));
    step(1);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(got, r);
    EXPECT_TRUE(r->log.empty());  // null target: no call
}

TEST_F(TimingTest, SequenceAndSpawnFromVectorsAndEmpty) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    // The parts must be in a sequence to need 15 + 15 frames; the spawn with its single rotation
    // runs beside it for the same 30.
    std::vector<FiniteTimeAction*> parts{MoveBy::create(0.25f, Vec2(10, 0)), MoveBy::create(0.25f, Vec2(0, 10))};
    n->runAction(Sequence::create(parts));
    n->runAction(Spawn::create(std::vector<FiniteTimeAction*>{RotateBy::create(0.5f, 30)}));
    n->runAction(Sequence::create(std::vector<FiniteTimeAction*>{}));  // empty: ends at once
    // The empty sequence is already gone after one frame, which leaves the two real ones.
    step(1);
    EXPECT_EQ(n->numberOfRunningActions(), 2);
    step(29);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
    EXPECT_FLOAT_EQ(n->getRotation(), 30);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(TimingTest, LongRunsStayOnTheFrame) {
    Scene* scene = runScene();
    Recorder* r = Recorder::make();
    scene->addChild(r);
    r->runAction(Sequence::create(DelayTime::create(100.f), CallFunc::create(r, callfunc_selector(Recorder::called))));
    r->schedule(schedule_selector(Recorder::tick), 25.f);
    // 100 s is 6000 frames and 25 s is 1500. Over so many additions of a sixtieth, a rounding
    // error that builds up would move an event by a frame, and exact frame numbers are expected.
    // On frame 6000 the call comes before the tick because actions run before timers.
    step(6000);
    EXPECT_EQ(r->log, (std::vector<std::string>{"tick@1500", "tick@3000", "tick@4500", "call@6000", "tick@6000"}));
}

TEST_F(TimingTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    Scene* scene = runScene();
    std::vector<std::string> order;
    auto make = [&](const char* name, int priority) {
        Node* n = Node::create();
        scene->addChild(n);
        // Goes to the scheduler directly so that the callback can log a name. The name is kept as
        // a bare pointer, which is fine for the string literals passed below.
        Director::getInstance()->getScheduler()->scheduleUpdate(
            n, priority, false, [&order, name](float) { order.push_back(name); }, n);
        return n;
    };
    make("late0", 0);
    make("first", -5);
    make("next0", 0);
    make("last", 3);
    step(1);
    // Lower priorities run first. The two at 0 keep the order in which they were scheduled, even
    // though another priority was added between them.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late0", "next0", "last"}));
}
