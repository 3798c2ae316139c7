#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "standin/TouchInjector.h"
#include "eng/Director.h"
#include "eng/Keypad.h"
#include "eng/Scene.h"
#include "eng/ScrollView.h"
#include "eng/Touch.h"
#include "framework/LBase.h"
#include "framework/SBase.h"
#include "framework/ScreenRect.h"

namespace {

// A screen that records its build hooks and, when asked, claims touches.
class Probe : public LBase {
public:
    static Probe* create(bool claims = false, int priority = 0) {
        Probe* p = new Probe();
        p->claims = claims;
        p->presetPriority = priority;
        if (!p->init()) {
            delete p;
            return nullptr;
        }
        p->autorelease();
        return p;
    }
    void CreateLayer() override {
        order += "C";
        if (presetPriority) setTouchPriority(presetPriority);
        touchOnDuringBuild = isTouchEnabled();
    }
    void AfterCreateLayer() override { order += "A"; }
    bool onTouchBegan(eng::Touch*) override {
        ++began;
        return claims;
    }
    void keyBackClicked() override { ++backs; }

    std::string order;
    bool claims = false;
    int presetPriority = 0;
    bool touchOnDuringBuild = true;
    int began = 0;
    int backs = 0;
};

// Counts the touches that get past the screens.
class Below : public eng::Layer {
public:
    ENG_CREATE_FUNC(Below)
    bool init() override {
        if (!eng::Layer::init()) return false;
        setTouchMode(eng::TouchMode::OneByOne);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(eng::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class TestScene : public SBase {
public:
    ENG_CREATE_FUNC(TestScene)
    void CreateScene() override { ++built; }
    int built = 0;
};

class LBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        scene = TestScene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { eng::Director::getInstance()->reset(); }
    TestScene* scene = nullptr;
};

TEST_F(LBaseTest, InitBuildsThenTurnsTouchAndKeysOn) {
    Probe* p = Probe::create();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->order, "CA");
    EXPECT_FALSE(p->touchOnDuringBuild);
    EXPECT_TRUE(p->isTouchEnabled());
    EXPECT_TRUE(p->isKeypadEnabled());
    EXPECT_EQ(scene->built, 1);
}

TEST_F(LBaseTest, RegistersSwallowingAtItsPriorityMinus128) {
    Probe* plain = Probe::create();
    Probe* ten = Probe::create(false, 10);
    scene->addLayer(plain);
    scene->addLayer(ten);
    int pri = 0;
    ASSERT_TRUE(eng::TouchDispatcher::getInstance()->getPriority(plain, &pri));
    EXPECT_EQ(pri, -128);
    ASSERT_TRUE(eng::TouchDispatcher::getInstance()->getPriority(ten, &pri));
    EXPECT_EQ(pri, -118);
    scene->removeLayer(ten);
    EXPECT_FALSE(eng::TouchDispatcher::getInstance()->isRegistered(ten));
}

TEST_F(LBaseTest, ClaimingScreenSwallowsEverywhereAndBaseLetsThrough) {
    Below* below = Below::create();
    scene->addChild(below);
    Probe* passive = Probe::create(false);
    scene->addLayer(passive);
    touchinjector::tap(10, 10);
    EXPECT_EQ(passive->began, 1);
    EXPECT_EQ(below->began, 1);

    Probe* blocking = Probe::create(true);
    scene->addLayer(blocking);
    touchinjector::tap(790, 470);  // outside any content: still swallowed
    touchinjector::tap(-50, -50);
    EXPECT_EQ(blocking->began, 2);
    EXPECT_EQ(below->began, 1);
}

TEST_F(LBaseTest, EveryOpenLayerGetsTheBackKey) {
    Probe* a = Probe::create();
    Probe* b = Probe::create();
    scene->addLayer(a);
    scene->addLayer(b);
    touchinjector::back();
    EXPECT_EQ(a->backs, 1);
    EXPECT_EQ(b->backs, 1);
}

int masks(eng::Node* n) {
    int count = 0;
    for (eng::Node* c : n->getChildren())
        if (std::string(c->kindName()) == "LayerColor" && c->getZOrder() == LBase::kMaskZ) ++count;
    return count;
}

TEST_F(LBaseTest, MoveToRightAddsTheMaskOnlyWhenAskedAndOnlyAtTheEnd) {
    Probe* plain = Probe::create();
    scene->addLayer(plain);
    plain->openWithMoveToRight();
    EXPECT_FLOAT_EQ(plain->getPositionX(), -2.f * ScreenRect::GetScreenRect().size.width);
    eng::Director::getInstance()->step(90);
    EXPECT_EQ(masks(plain), 0);
    EXPECT_FLOAT_EQ(plain->getPositionX(), 0.f);

    Probe* masked = Probe::create();
    scene->addLayer(masked);
    masked->showMaskAfterAction();
    masked->openWithMoveToRight();
    eng::Director::getInstance()->step(30);
    EXPECT_EQ(masks(masked), 0);  // the move still runs
    eng::Director::getInstance()->step(60);
    EXPECT_EQ(masks(masked), 1);
    EXPECT_FLOAT_EQ(masked->getPositionX(), 0.f);
}

TEST_F(LBaseTest, OpeningsEndAtFullScale) {
    Probe* s = Probe::create();
    Probe* r = Probe::create();
    scene->addLayer(s);
    scene->addLayer(r);
    s->openWithScale();
    r->openWithRotate();
    EXPECT_FLOAT_EQ(s->getScale(), 0.f);
    eng::Director::getInstance()->step(60);
    EXPECT_FLOAT_EQ(s->getScale(), 1.f);
    EXPECT_FLOAT_EQ(r->getScale(), 1.f);
    EXPECT_NEAR(std::fmod(r->getRotation(), 360.f), 0.f, 1e-3);
    r->closeWithRotate();
    eng::Director::getInstance()->step(30);
    EXPECT_FLOAT_EQ(r->getScale(), 0.f);
    EXPECT_EQ(r->getParent(), scene);  // closing does not remove
}

TEST_F(LBaseTest, NameAndLocation) {
    Probe* p = Probe::create();
    EXPECT_EQ(p->getName(), "");
    p->setName("club");
    p->setName(nullptr);
    EXPECT_EQ(p->getName(), "");
    p->showLocation(eng::Vec2(12, 34));
    EXPECT_EQ(p->getPosition(), eng::Vec2(12, 34));
}

TEST_F(LBaseTest, SceneLayerOperations) {
    scene->addLayer(nullptr);
    scene->addLayer(nullptr, 3);
    scene->addLayer(nullptr, 3, 7);
    scene->ReplaceFuncLayer(nullptr);  // nothing held: nothing happens
    EXPECT_EQ(scene->getChildrenCount(), 0);

    Probe* f1 = Probe::create();
    scene->ReplaceFuncLayer(f1);
    EXPECT_EQ(f1->getZOrder(), SBase::kFuncLayerZ);
    Probe* f2 = Probe::create();
    f2->retain();
    scene->ReplaceFuncLayer(f2);
    EXPECT_EQ(scene->getChildrenCount(), 1);
    EXPECT_EQ(scene->getFuncLayer(), f2);
    scene->ReplaceFuncLayer(nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0);
    EXPECT_EQ(scene->getFuncLayer(), nullptr);
    f2->release();

    Probe* tagged = Probe::create();
    scene->addLayer(tagged, 2, 42);
    EXPECT_EQ(scene->getLayerByTag(42), tagged);
    EXPECT_EQ(scene->getLayerByTag(43), nullptr);
    scene->removeLayerByTag(42, true);
    EXPECT_EQ(scene->getLayerByTag(42), nullptr);
    scene->addLayer(Probe::create());
    scene->addLayer(Probe::create(), 1);
    scene->removeAllLayer();
    EXPECT_EQ(scene->getChildrenCount(), 0);
}

TEST_F(LBaseTest, ScreenRectIsTheVisibleDesignArea) {
    eng::Director* d = eng::Director::getInstance();
    d->setDesignResolutionSize(800, 480, eng::ResolutionPolicy::SHOW_ALL);
    d->setFrameSize(1920, 1080);  // 16:9
    eng::Rect r = ScreenRect::GetScreenRect();
    EXPECT_GE(r.size.width, 800.f);
    EXPECT_GE(r.size.height, 480.f);
    EXPECT_EQ(ScreenRect::Center(), eng::Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2));
    EXPECT_EQ(ScreenRect::RightTop(), eng::Vec2(r.getMaxX(), r.getMaxY()));
    EXPECT_EQ(ScreenRect::LeftBottom(), r.origin);
    EXPECT_EQ(ScreenRect::Top(), eng::Vec2(r.getMidX(), r.getMaxY()));
}

}  // namespace

// Made as a screen is: constructed, told whether it claims touches, built.
template <class S>
S* createScreen(bool claims) {
    auto* s = new S();
    s->claims = claims;
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

// A vertical list: 300 points of content in a 200 by 100 view at (100,
// 100), first shown from its top.
static eng::ScrollView* makeTallList() {
    eng::ScrollView* list = eng::ScrollView::create(eng::Size(200, 100), eng::Node::create());
    list->setDirection(eng::ScrollViewDirection::VERTICAL);
    list->setContentSize(eng::Size(200, 300));
    list->setContentOffset(eng::Vec2(0, -200));
    list->setPosition(100, 100);
    return list;
}

// A screen holding one such list.
class ListScreen : public LBase {
public:
    static ListScreen* create(bool claims) { return createScreen<ListScreen>(claims); }
    void CreateLayer() override {
        view = makeTallList();
        addChild(view);
    }
    bool onTouchBegan(eng::Touch*) override {
        ++began;
        return claims;
    }
    void onTouchEnded(eng::Touch*) override { ++ended; }
    float offsetY() const { return view->getContentOffset().y; }

    eng::ScrollView* view = nullptr;
    bool claims = false;
    int began = 0;
    int ended = 0;
};

TEST_F(LBaseTest, ASwallowingScreenHandsATouchInsideItsListToTheList) {
    struct Case {
        const char* name;
        bool claims;
        bool listTouchOn;
        eng::Vec2 from;
        float dy;
        float moved;  // how far the list moves
    } cases[] = {
        {"dragged up inside the list", true, true, {150, 120}, 60, 60},
        {"dragged past its end", true, true, {150, 110}, 250, 200},
        {"begun outside the list", true, true, {150, 250}, 60, 0},
        {"a list whose touch is off", true, false, {150, 120}, 60, 0},
        {"a screen that lets touches pass", false, true, {150, 120}, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Below* below = Below::create();
        scene->addChild(below);
        ListScreen* s = ListScreen::create(c.claims);
        s->view->setTouchEnabled(c.listTouchOn);
        scene->addLayer(s);
        touchinjector::drag(c.from, c.from + eng::Vec2(0, c.dy), 6);
        EXPECT_FLOAT_EQ(s->offsetY(), -200 + c.moved);
        EXPECT_EQ(s->began, 1);
        EXPECT_EQ(s->ended, c.claims ? 1 : 0);  // the screen keeps its own handlers
        EXPECT_EQ(below->began, c.claims ? 0 : 1);
        scene->removeLayer(s);
        below->removeFromParent();
    }
}

TEST_F(LBaseTest, AListTakenAwayMidDragGetsNoMoreOfTheTouch) {
    ListScreen* s = ListScreen::create(true);
    scene->addLayer(s);
    eng::ScrollView* view = s->view;
    view->retain();
    touchinjector::begin(150, 120);
    touchinjector::move(150, 150);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -170);
    view->removeFromParent();  // the list rebuilt while the finger is down
    touchinjector::move(150, 190);
    touchinjector::end(150, 190);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -170);
    EXPECT_FALSE(view->isDragging());
    view->release();
}

// The screen closes while a finger drags its list: the list stops where the
// finger left it, nothing keeps it, and the next touch reaches what lies
// under the closed screen.
TEST_F(LBaseTest, AScreenClosedMidDragLeavesItsListAndTheTouchFree) {
    Below* below = Below::create();
    scene->addChild(below);
    ListScreen* t = ListScreen::create(true);
    scene->addLayer(t);
    eng::Director::getInstance()->step(1);
    eng::ScrollView* list = t->view;
    list->retain();
    touchinjector::begin(150, 120);
    touchinjector::move(150, 150);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, -170);
    scene->removeLayer(t);
    touchinjector::move(150, 190);
    touchinjector::end(150, 190);
    eng::Director::getInstance()->step(1);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, -170);
    EXPECT_FALSE(list->isDragging());
    EXPECT_EQ(list->getReferenceCount(), 1u);  // only this test holds it: the screen and its holds are gone
    EXPECT_EQ(below->began, 0);                // the touch begun on the screen stays its own
    touchinjector::tap(150, 120);
    EXPECT_EQ(below->began, 1);
    list->release();
}

// While touch is off (a request on the wire) a touch's end is lost; the
// next drag still moves the list.
TEST_F(LBaseTest, AListDragsAgainAfterATouchWhoseEndWasLost) {
    ListScreen* s = ListScreen::create(true);
    scene->addLayer(s);
    eng::TouchDispatcher* d = eng::TouchDispatcher::getInstance();
    touchinjector::begin(150, 120);
    touchinjector::move(150, 140);
    d->setDispatchEvents(false);
    touchinjector::end(150, 140);
    d->setDispatchEvents(true);
    EXPECT_FLOAT_EQ(s->offsetY(), -180);
    touchinjector::drag(eng::Vec2(150, 120), eng::Vec2(150, 170), 5);
    EXPECT_FLOAT_EQ(s->offsetY(), -130);
}

// A touch whose end never reached the screen (touch was off when it ended)
// or that was cancelled leaves no hold on the list: after many such drags
// and the next touch, the list follows no finger, and once taken off the
// screen nothing keeps it. A second finger that begins while the first
// still drags leaves the first one's drag be.
TEST_F(LBaseTest, AListIsNotHeldByTouchesThatAreGone) {
    eng::TouchDispatcher* d = eng::TouchDispatcher::getInstance();
    struct Case {
        const char* name;
        bool cancelled;  // else the end is lost
    } cases[] = {{"ends lost while touch was off", false}, {"touches cancelled", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListScreen* s = ListScreen::create(true);
        scene->addLayer(s);
        eng::Director::getInstance()->step(1);
        eng::ScrollView* list = s->view;
        list->retain();
        for (int i = 0; i < 20; ++i) {
            list->setContentOffset(eng::Vec2(0, -200));
            touchinjector::begin(150, 120);
            touchinjector::move(150, 140);
            if (c.cancelled) {
                touchinjector::cancel(150, 140);
            } else {
                d->setDispatchEvents(false);
                touchinjector::end(150, 140);
                d->setDispatchEvents(true);
            }
            eng::Director::getInstance()->step(1);
        }
        EXPECT_FLOAT_EQ(s->offsetY(), -180);
        touchinjector::tap(150, 300);  // outside the list
        EXPECT_FALSE(list->isDragging());
        list->removeFromParent();  // the page rebuilt
        eng::Director::getInstance()->step(1);
        EXPECT_EQ(list->getReferenceCount(), 1u);
        list->release();
        scene->removeLayer(s);
    }

    ListScreen* s = ListScreen::create(true);
    scene->addLayer(s);
    touchinjector::begin(150, 120, 1);
    touchinjector::move(150, 140, 1);
    touchinjector::tap(150, 300, 2);
    touchinjector::move(150, 170, 1);
    touchinjector::end(150, 170, 1);
    EXPECT_FLOAT_EQ(s->offsetY(), -150);
}

// A screen with a vertical list (200 by 100 at (100, 100), 300 high, shown
// from its top) holding a horizontal list 150 by 80 whose upper half the
// outer list clips away: world x 125 to 275, y 160 to 240, of which y 160
// to 200 shows.
class NestedListScreen : public LBase {
public:
    static NestedListScreen* create(bool claims) { return createScreen<NestedListScreen>(claims); }
    void CreateLayer() override {
        outer = makeTallList();
        addChild(outer);
        inner = eng::ScrollView::create(eng::Size(150, 80), eng::Node::create());
        inner->setDirection(eng::ScrollViewDirection::HORIZONTAL);
        inner->setContentSize(eng::Size(400, 80));
        inner->setPosition(25, 260);
        outer->getContainer()->addChild(inner);
    }
    bool onTouchBegan(eng::Touch*) override { return claims; }

    eng::ScrollView* outer = nullptr;
    eng::ScrollView* inner = nullptr;
    bool claims = false;
};

// A list inside a list takes a touch only where it shows: the part the
// outer list clips away takes none, handed on by the screen or not.
TEST_F(LBaseTest, AListInsideAListTakesTouchesOnlyWhereItShows) {
    struct Case {
        const char* name;
        eng::Vec2 from, to;
        float innerX, outerY;  // the offsets after the drag
    } cases[] = {
        {"on the inner list where it shows", {200, 180}, {160, 180}, -40, -200},
        {"on the inner list where the outer clips it", {200, 220}, {160, 220}, 0, -200},
        {"on the outer list only", {150, 120}, {150, 150}, 0, -170},
    };
    for (bool claims : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (claims ? ", screen claims" : ", screen lets pass"));
            NestedListScreen* s = NestedListScreen::create(claims);
            scene->addLayer(s);
            eng::Director::getInstance()->step(1);
            eng::Rect shown = s->inner->getVisibleRect();
            EXPECT_FLOAT_EQ(shown.getMinY(), 160);
            EXPECT_FLOAT_EQ(shown.getMaxY(), 200);
            touchinjector::drag(c.from, c.to, 6);
            eng::Director::getInstance()->step(1);
            EXPECT_FLOAT_EQ(s->inner->getContentOffset().x, c.innerX);
            EXPECT_FLOAT_EQ(s->outer->getContentOffset().y, c.outerY);
            scene->removeLayer(s);
        }
}
