#include <gtest/gtest.h>

#include <cmath>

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

// A screen holding one vertical list: 300 points of content in a 100-point
// view at (100, 100), first shown from its top.
class ListScreen : public LBase {
public:
    static ListScreen* create(bool claims) {
        auto* s = new ListScreen();
        s->claims = claims;
        if (!s->init()) {
            delete s;
            return nullptr;
        }
        s->autorelease();
        return s;
    }
    void CreateLayer() override {
        view = eng::ScrollView::create(eng::Size(200, 100), eng::Node::create());
        view->setDirection(eng::ScrollViewDirection::VERTICAL);
        view->setContentSize(eng::Size(200, 300));
        view->setContentOffset(eng::Vec2(0, -200));
        view->setPosition(100, 100);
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
    // The screen itself goes while a touch is handed on: nothing is left held.
    ListScreen* t = ListScreen::create(true);
    scene->addLayer(t);
    touchinjector::begin(150, 120);
    scene->removeLayer(t);
    touchinjector::end(150, 120);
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
