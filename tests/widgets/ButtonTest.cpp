#include "widgets/MButton.h"

#include "WidgetFixture.h"
#include "widgets/MGraySprite.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

using wtest::Recorder;
namespace ti = touchinjector;

namespace {

class ButtonTest : public wtest::SceneTest {
protected:
    MButton* fileButton(Recorder* r, const char* selected = nullptr, float x = 100, float y = 100) {
        MButton* b = MButton::create(x, y, "btn/normal.png", selected, nullptr, r,
                                     menu_selector(Recorder::onClick), false);
        scene->addChild(b);
        return b;
    }
    Recorder rec;
};

struct TouchCase {
    const char* name;
    eng::Vec2 down, up;
    bool enabled, clickWhenDisabled;
    int clicks;
};

TEST_F(ButtonTest, TouchTable) {
    // The button covers (100, 100) to (200, 140).
    const TouchCase cases[] = {
        {"inside, released inside", {150, 120}, {150, 120}, true, false, 1},
        {"inside, released outside", {150, 120}, {400, 400}, true, false, 1},
        {"edge counts as inside", {100, 100}, {100, 100}, true, false, 1},
        {"outside", {99, 120}, {150, 120}, true, false, 0},
        {"above", {150, 141}, {150, 141}, true, false, 0},
        {"disabled", {150, 120}, {150, 120}, false, false, 0},
        {"disabled, click when disabled", {150, 120}, {150, 120}, false, true, 1},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        MButton* b = fileButton(&r);
        b->setEnabled(c.enabled, c.clickWhenDisabled);
        ti::begin(c.down.x, c.down.y);
        ti::move(c.up.x, c.up.y);
        ti::end(c.up.x, c.up.y);
        EXPECT_EQ(r.clicks, c.clicks);
        if (c.clicks) {
            EXPECT_EQ(r.last, b);
        }
        EXPECT_FALSE(b->isTouching());
        b->removeFromParent();
    }
}

TEST_F(ButtonTest, PressShowsSelectedImageOrKeepsNormal) {
    MButton* plain = fileButton(&rec);
    ti::begin(150, 120);
    EXPECT_TRUE(plain->isTouching());
    EXPECT_TRUE(plain->getNormalImg()->isVisible());
    ti::end(150, 120);
    EXPECT_TRUE(plain->getClickUp());
    EXPECT_FALSE(plain->getClickUp());  // once
    plain->removeFromParent();

    MButton* b = fileButton(&rec, "btn/pressed.png");
    ti::begin(150, 120);
    EXPECT_FALSE(b->getNormalImg()->isVisible());
    EXPECT_TRUE(b->getSelectedImg()->isVisible());
    ti::end(150, 120);
    EXPECT_TRUE(b->getNormalImg()->isVisible());
    EXPECT_FALSE(b->getSelectedImg()->isVisible());
}

TEST_F(ButtonTest, DisabledLookDoesNotChangeOnTouch) {
    MButton* b = fileButton(&rec, "btn/pressed.png");
    b->setEnabled(false, true);
    ti::begin(150, 120);
    EXPECT_FALSE(b->getNormalImg()->isVisible());
    EXPECT_FALSE(b->getSelectedImg()->isVisible());
    EXPECT_TRUE(b->getDisabledImg()->isVisible());
    ti::end(150, 120);
    EXPECT_EQ(rec.clicks, 1);
    EXPECT_TRUE(b->getDisabledImg()->isVisible());
}

TEST_F(ButtonTest, CancelledTouchDoesNotClick) {
    MButton* b = fileButton(&rec);
    ti::begin(150, 120);
    ti::cancel(150, 120);
    EXPECT_EQ(rec.clicks, 0);
    EXPECT_TRUE(b->getClickUp());
}

TEST_F(ButtonTest, GreyDisabledImageIsRebuiltEachTime) {
    MButton* b = fileButton(&rec);
    b->setEnabled(false);
    eng::Sprite* first = b->getDisabledImg();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(b->getChildByTag(MButton::kTagDisabled), first);
    EXPECT_EQ(first->getZOrder(), MButton::kDisabledZ);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getContentSize(), eng::Size(100, 40));
    b->setEnabled(false);
    EXPECT_NE(b->getDisabledImg(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 3);  // normal, disabled, label: the old grey copy went
}

// A disabled picture set after creation is kept through later enable
// changes, for both kinds of button; no grey copy takes its place.
TEST_F(ButtonTest, AGivenDisabledPictureOutlivesEnableChanges) {
    MButton* b = fileButton(&rec);
    MToggleButton* t = MToggleButton::create(300, 100, "btn/normal.png", nullptr, nullptr, &rec,
                                             menu_selector(Recorder::onClick), false);
    scene->addChild(t);
    eng::Sprite* own = eng::Sprite::createPlaceholder("own_over.png", eng::Size(100, 40));
    eng::Sprite* ownToggle = eng::Sprite::createPlaceholder("own_over.png", eng::Size(100, 40));
    b->setDisabledImg(own);
    t->setDisabledImg(ownToggle);
    for (bool enabled : {false, true, false}) {
        b->setEnabled(enabled);
        t->setEnabled(enabled);
        EXPECT_EQ(b->getDisabledImg(), own);
        EXPECT_EQ(t->getDisabledImg(), ownToggle);
        EXPECT_EQ(own->isVisible(), !enabled);
        EXPECT_EQ(ownToggle->isVisible(), !enabled);
    }
}

TEST_F(ButtonTest, FrameModeGreyIsAGreySprite) {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("public/public_res3.plist");
    MButton* b = MButton::create(10, 10, "public_sureBtn.png", nullptr, nullptr, &rec,
                                 menu_selector(Recorder::onClick), true);
    ASSERT_NE(b, nullptr);
    b->setEnabled(false);
    auto* grey = dynamic_cast<MGraySprite*>(b->getDisabledImg());
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->getTextureRect(), b->getNormalImg()->getTextureRect());
    ASSERT_NE(grey->getShaderProgram(), nullptr);
    EXPECT_TRUE(grey->getShaderProgram()->isLinked());
    EXPECT_EQ(grey->getShaderProgram()->attributeIndex("a_texCoord"), 2);
}

TEST_F(ButtonTest, DisabledStandInStaysAStandIn) {
    MButton* b = screenart::button(10, 10, "no_such_frame.png", nullptr, &rec, menu_selector(Recorder::onClick));
    ASSERT_NE(b, nullptr);
    b->setEnabled(false);
    eng::Sprite* grey = b->getDisabledImg();
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->isVisible());
    EXPECT_EQ(grey->getPlaceholderName(), "no_such_frame.png");
    EXPECT_EQ(grey->getContentSize(), b->getNormalImg()->getContentSize());
}

TEST_F(ButtonTest, ScaleAndAnchorMoveTheTouchArea) {
    MButton* b = fileButton(&rec);
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    b->setScale(2.f);
    // Centred on (100, 100), 200 x 80.
    EXPECT_EQ(b->touchRect(), eng::Rect(0, 60, 200, 80));
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.f);  // the node itself is not scaled
    EXPECT_FLOAT_EQ(b->getNormalImg()->getScaleX(), 2.f);
    ti::tap(5, 65);
    EXPECT_EQ(rec.clicks, 1);
}

TEST_F(ButtonTest, HiddenParentRefusesTouches) {
    eng::Node* holder = eng::Node::create();
    scene->addChild(holder);
    MButton* b = MButton::create(100, 100, "btn/normal.png", nullptr, nullptr, &rec,
                                 menu_selector(Recorder::onClick), false);
    holder->addChild(b);
    holder->setVisible(false);
    ti::tap(150, 120);
    EXPECT_EQ(rec.clicks, 0);
}

TEST_F(ButtonTest, OverlappingButtonsOnlyOneClicks) {
    Recorder a, c;
    MButton* first = fileButton(&a);
    MButton* second = fileButton(&c, nullptr, 150, 110);
    ti::tap(160, 120);  // in both
    EXPECT_EQ(a.clicks + c.clicks, 1);

    // A lower priority value is served first and swallows.
    first->removeFromParent();
    second->removeFromParent();
    Recorder lo, hi;
    MButton* p1 = MButton::create(100, 100, "btn/normal.png", nullptr, nullptr, &hi,
                                  menu_selector(Recorder::onClick), false);
    MButton* p2 = MButton::create(150, 110, "btn/normal.png", nullptr, nullptr, &lo,
                                  menu_selector(Recorder::onClick), false);
    p2->setHandlerPriority(-1000);
    scene->addChild(p1);
    scene->addChild(p2);
    ti::tap(160, 120);
    EXPECT_EQ(lo.clicks, 1);
    EXPECT_EQ(hi.clicks, 0);
    int pr = 0;
    ASSERT_TRUE(eng::TouchDispatcher::getInstance()->getPriority(p2, &pr));
    EXPECT_EQ(pr, -1000);
}

TEST_F(ButtonTest, LabelSitsInTheMiddle) {
    MButton* b = fileButton(&rec);
    b->setString("Go", "Arial", 20);
    MLabel* l = b->getLabel();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getString(), "Go");
    EXPECT_EQ(l->getPosition(), eng::Vec2(50, 20));
    EXPECT_EQ(l->getColor(), eng::Color3B(255, 0, 0));
    b->setStringColor(eng::Color3B(1, 2, 3));
    EXPECT_EQ(l->getColor(), eng::Color3B(1, 2, 3));
}

TEST_F(ButtonTest, ToggleStatesAndLockOff) {
    Recorder lock;
    MToggleButton* t = MToggleButton::create(100, 100, "btn/normal.png", "btn/pressed.png", nullptr, &rec,
                                             menu_selector(Recorder::onClick), false);
    scene->addChild(t);
    ti::tap(150, 120);
    EXPECT_TRUE(t->isSelected());
    EXPECT_EQ(rec.clicks, 1);
    ti::tap(150, 120);  // unselect: no call-back unless asked for
    EXPECT_FALSE(t->isSelected());
    EXPECT_EQ(rec.clicks, 1);

    t->mClickOnUnselect = true;
    ti::tap(150, 120);
    ti::tap(150, 120);
    EXPECT_EQ(rec.clicks, 3);

    t->setLockOffSelector(&lock, menu_selector(Recorder::onClick));
    t->mLockOffMode = true;
    ti::tap(150, 120);  // selects
    ti::tap(150, 120);  // stays selected, lock-off call
    EXPECT_TRUE(t->isSelected());
    EXPECT_EQ(lock.clicks, 1);
    EXPECT_EQ(rec.clicks, 4);

    t->mPassive = true;
    ti::tap(150, 120);
    EXPECT_TRUE(t->isSelected());
    EXPECT_EQ(rec.clicks, 5);

    t->mTouchOff = true;
    ti::tap(150, 120);
    EXPECT_EQ(rec.clicks, 5);
}

TEST_F(ButtonTest, ToggleOffsetsAlignImagesOfDifferentSizes) {
    MToggleButton* t = MToggleButton::create(0, 0, "btn/normal.png", "btn/pressed.png", nullptr, nullptr,
                                             nullptr, false);
    EXPECT_EQ(t->getSelectedImg()->getPosition(), eng::Vec2(-10, -5));
    t->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(t->getSelectedImg()->getPosition(), eng::Vec2(0, 0));
    t->setAnchorPoint(eng::Vec2(1, 1));
    EXPECT_EQ(t->getSelectedImg()->getPosition(), eng::Vec2(10, 5));
}

TEST_F(ButtonTest, LabelButtonDoesNotSwallow) {
    Recorder below;
    MButton* b = MButton::create(0, 0, "btn/normal.png", nullptr, nullptr, &below,
                                 menu_selector(Recorder::onClick), false);
    scene->addChild(b);
    MLabelButton* lb = MLabelButton::create("more", "Arial", 20, eng::Color3B(0, 0, 255), eng::Color3B(255, 0, 0),
                                            &rec, menu_selector(Recorder::onClick));
    lb->setPosition(10, 10);
    scene->addChild(lb);
    ti::begin(15, 15);
    EXPECT_EQ(lb->getLabel()->getColor(), eng::Color3B(255, 0, 0));
    ti::end(15, 15);
    EXPECT_EQ(lb->getLabel()->getColor(), eng::Color3B(0, 0, 255));
    EXPECT_EQ(rec.clicks, 1);
    EXPECT_EQ(below.clicks, 1);
}

TEST_F(ButtonTest, LabelButtonUnderlineFollowsText) {
    MLabelButton* lb = MLabelButton::create("abcd", "Arial", 20, eng::Color3B(0, 0, 255), eng::Color3B(255, 0, 0),
                                            nullptr, nullptr);
    const float w = lb->getLabel()->getContentSize().width;
    EXPECT_GT(w, 0);
    EXPECT_FLOAT_EQ(lb->getUnderLine()->getScaleX(), w / 10.f);
    EXPECT_EQ(lb->getUnderLine()->getColor(), eng::Color3B(0, 0, 255));
    lb->setString("abcdefgh");
    EXPECT_FLOAT_EQ(lb->getUnderLine()->getScaleX(), lb->getLabel()->getContentSize().width / 10.f);
    EXPECT_EQ(lb->getContentSize(), lb->getLabel()->getContentSize());
    lb->setAnchorPoint(eng::Vec2(0, 1));
    EXPECT_FLOAT_EQ(lb->getUnderLine()->getPositionY(), -lb->getLabel()->getContentSize().height);
    // A cancelled touch still calls back (and a null target is no call).
    scene->addChild(lb);
    ti::begin(1, -1);
    ti::cancel(1, -1);
}

}  // namespace

namespace {

class ToggleMoreTest : public wtest::SceneTest {};

TEST_F(ToggleMoreTest, DisabledToggleIgnoresTouchesAndCanStopSwallowing) {
    Recorder top, below;
    MButton* b = MButton::create(100, 100, "btn/normal.png", nullptr, nullptr, &below,
                                 menu_selector(Recorder::onClick), false);
    scene->addChild(b);
    MToggleButton* t = MToggleButton::create(100, 100, "btn/normal.png", nullptr, nullptr, &top,
                                             menu_selector(Recorder::onClick), false);
    scene->addChild(t);
    touchinjector::tap(150, 120);  // the toggle, registered last, swallows it
    EXPECT_EQ(top.clicks, 1);
    EXPECT_EQ(below.clicks, 0);

    t->registerTouchDispatcher(false);
    touchinjector::tap(150, 120);  // unselects the toggle and reaches the button too
    EXPECT_FALSE(t->isSelected());
    EXPECT_EQ(below.clicks, 1);

    t->setEnabled(false);
    ASSERT_NE(t->getDisabledImg(), nullptr);
    EXPECT_TRUE(t->getDisabledImg()->isVisible());
    EXPECT_FALSE(t->getNormalImg()->isVisible());
    const bool wasSelected = t->isSelected();
    touchinjector::tap(150, 120);
    EXPECT_EQ(t->isSelected(), wasSelected);
    t->setEnabled(true);
    EXPECT_FALSE(t->getDisabledImg()->isVisible());
    EXPECT_TRUE(t->getNormalImg()->isVisible());
}

}  // namespace
