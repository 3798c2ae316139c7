/*
 * Drives the picture button, the toggle and the text button through injected touches and checks
 * clicks, images and drawn pixels. A test puts a control into the fixture's scene with a Recorder
 * as its target, sends begin, move, end or cancel at world points, then reads the Recorder's
 * counts and the control's images. The normal picture file is 100 x 40, so expected touch areas
 * follow from position, anchor and scale. Tests that reuse one spot remove the earlier control
 * first unless the overlap itself is being tested, because a control left there could take the
 * touch.
 */
#include "widgets/MButton.h"

#include <cmath>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "widgets/MGraySprite.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

using wtest::Recorder;
namespace ti = touchinjector;

namespace {

class ButtonTest : public wtest::SceneTest {
protected:
    // Builds a button from picture files (the last argument, false, selects file names rather than
    // sheet frames) and adds it to the scene at once, so it can be tapped as soon as this returns.
    // With the defaults it covers (100, 100) to (200, 140), which is why (150, 120) serves as the
    // middle in the tests below.
    MButton* fileButton(Recorder* r, const char* selected = nullptr, float x = 100, float y = 100) {
        MButton* b = MButton::create(x, y, "btn/normal.png", selected, nullptr, r,
                                     menu_selector(Recorder::onClick), false);
        scene->addChild(b);
        return b;
    }
    // Taps one point past each edge's middle of `drawn` (in world points) and one
    // short of it, a frame stepped before each, and expects a click exactly for
    // the points inside.
    void expectTapsFollow(const eng::Rect& drawn, const Recorder& r) {
        const float mx = drawn.getMidX(), my = drawn.getMidY();
        struct Probe {
            const char* name;
            eng::Vec2 at;
            bool hits;
        };
        // Each pair sits at the middle of one edge, so a wrong result points to that edge alone.
        // For an area from (100, 100) to (200, 140) the left pair is (101, 120), which must click,
        // and (99, 120), which must not.
        const Probe probes[] = {
            {"inside the left edge", {drawn.getMinX() + 1, my}, true},
            {"outside the left edge", {drawn.getMinX() - 1, my}, false},
            {"inside the right edge", {drawn.getMaxX() - 1, my}, true},
            {"outside the right edge", {drawn.getMaxX() + 1, my}, false},
            {"inside the lower edge", {mx, drawn.getMinY() + 1}, true},
            {"outside the lower edge", {mx, drawn.getMinY() - 1}, false},
            {"inside the upper edge", {mx, drawn.getMaxY() - 1}, true},
            {"outside the upper edge", {mx, drawn.getMaxY() + 1}, false},
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.name);
            frames();
            // The Recorder keeps counting across the eight probes, so a probe is judged by the
            // difference, not by the total. An area that answered twice for one tap would fail as
            // well as one that did not answer.
            const int before = r.clicks;
            ti::tap(p.at);
            EXPECT_EQ(r.clicks - before, p.hits ? 1 : 0) << "at " << p.at.x << ", " << p.at.y;
        }
    }
    // The target for tests that need a single count. Tests that compare two controls, or start
    // from zero in each loop pass, declare their own Recorder instead.
    Recorder rec;
};

// One row of the table below: where the finger goes down and comes up, the two arguments handed to
// setEnabled, and the number of clicks the whole touch must produce.
struct TouchCase {
    const char* name;
    eng::Vec2 down, up;
    bool enabled, clickWhenDisabled;
    int clicks;
};

// Whether a touch clicks is settled where it begins. A press at (150, 120) released at (400, 400)
// still clicks, while one that begins at (99, 120), one point left of the button, and is released
// inside does not. The lower left corner (100, 100) belongs to the button; y = 141 is one point
// past its upper edge.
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
        // A new Recorder for each row lets the expected clicks be absolute numbers. It is declared
        // before the button and outlives it, since the button is removed before the loop pass
        // ends.
        Recorder r;
        MButton* b = fileButton(&r);
        b->setEnabled(c.enabled, c.clickWhenDisabled);
        ti::begin(c.down.x, c.down.y);
        ti::move(c.up.x, c.up.y);
        ti::end(c.up.x, c.up.y);
        EXPECT_EQ(r.clicks, c.clicks);
        // Without a click there is no sender to compare, so the sender is looked at only in rows
        // that expect one.
        if (c.clicks) {
            EXPECT_EQ(r.last, b);
        }
        EXPECT_FALSE(b->isTouching());
        // The next row puts its button on the same spot. This one has to go first, or two
        // overlapping buttons would compete for the touch.
        b->removeFromParent();
    }
}

// Covers both kinds of press feedback. A button without a selected picture keeps its normal one
// visible while held, and one that has a selected picture swaps the two on begin and swaps them
// back on end.
TEST_F(ButtonTest, PressShowsSelectedImageOrKeepsNormal) {
    MButton* plain = fileButton(&rec);
    ti::begin(150, 120);
    EXPECT_TRUE(plain->isTouching());
    EXPECT_TRUE(plain->getNormalImg()->isVisible());
    ti::end(150, 120);
    // Reading the flag also clears it: the first call after a release gives true and the next
    // gives false until another touch ends. A caller that polls it must therefore keep the result
    // if it needs it twice.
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
    // The second argument lets a disabled button go on clicking. The touch is thus really handled
    // here, and the click counted at the end proves that the unchanged pictures are not just the
    // result of an ignored touch.
    b->setEnabled(false, true);
    ti::begin(150, 120);
    EXPECT_FALSE(b->getNormalImg()->isVisible());
    EXPECT_FALSE(b->getSelectedImg()->isVisible());
    EXPECT_TRUE(b->getDisabledImg()->isVisible());
    ti::end(150, 120);
    EXPECT_EQ(rec.clicks, 1);
    EXPECT_TRUE(b->getDisabledImg()->isVisible());
}

// A cancel differs from an end in one way only as far as this test sees: the target is not called.
// The click-up flag is still raised, so code that polls getClickUp sees the touch finish although
// no click was sent.
TEST_F(ButtonTest, CancelledTouchDoesNotClick) {
    MButton* b = fileButton(&rec);
    ti::begin(150, 120);
    ti::cancel(150, 120);
    EXPECT_EQ(rec.clicks, 0);
    EXPECT_TRUE(b->getClickUp());
}

// With no disabled picture given, setEnabled(false) makes a grey one, adds it as a child under
// kTagDisabled at kDisabledZ, and keeps it the size of the normal picture, 100 x 40.
TEST_F(ButtonTest, GreyDisabledImageIsRebuiltEachTime) {
    MButton* b = fileButton(&rec);
    b->setEnabled(false);
    eng::Sprite* first = b->getDisabledImg();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(b->getChildByTag(MButton::kTagDisabled), first);
    EXPECT_EQ(first->getZOrder(), MButton::kDisabledZ);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getContentSize(), eng::Size(100, 40));
    // Disabling a button that is already disabled runs the rebuild again. The new copy is not
    // compared with the old pointer, which may no longer point to a live sprite; the child count
    // shows instead that copies do not pile up.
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
    // Each control gets its own sprite, because a node can hang under only one parent. Separate
    // pointers also let each button be checked for exactly the picture it was given.
    eng::Sprite* own = eng::Sprite::createPlaceholder("own_over.png", eng::Size(100, 40));
    eng::Sprite* ownToggle = eng::Sprite::createPlaceholder("own_over.png", eng::Size(100, 40));
    b->setDisabledImg(own);
    t->setDisabledImg(ownToggle);
    // The order matters: the first disable could replace the given picture with a grey copy,
    // enabling could drop it, and the second disable shows that it is still there after a full
    // round. The pointer must stay the same in all three steps and only its visibility may change.
    for (bool enabled : {false, true, false}) {
        b->setEnabled(enabled);
        t->setEnabled(enabled);
        EXPECT_EQ(b->getDisabledImg(), own);
        EXPECT_EQ(t->getDisabledImg(), ownToggle);
        EXPECT_EQ(own->isVisible(), !enabled);
        EXPECT_EQ(ownToggle->isVisible(), !enabled);
    }
}

// For a button cut from a sheet, the grey look comes from a sprite with its own shader rather than
// from a second picture. It must use the same texture rectangle as the normal image, or the
// disabled button would show another part of the sheet.
TEST_F(ButtonTest, FrameModeGreyIsAGreySprite) {
    // The frame name used next is looked up in the frame cache, so the sheet has to be loaded
    // before the button is created.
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

// A button cut from a sheet frame, with no disabled picture of its own,
// shows its frame in grey when disabled (BT.601 weights, the texel's alpha
// kept) and in colour again when enabled; nothing outside its box.
TEST_F(ButtonTest, DisabledSheetButtonIsGreyInThePicture) {
    struct Case {
        const char* name;
        eng::Color4B texel, enabled, disabled;  // the last two over the black background
    };
    // Grey is 0.299 R + 0.587 G + 0.114 B. Red gives 0.299 x 255 = 76 and orange 76.2 + 0.587 x
    // 128 = 151. Half-clear blue gives 29, which alpha 128 over black brings down to 29 x 128 /
    // 255 = 15, while in colour the same blending turns 255 into 128. The background is opaque, so
    // the resulting alpha is 255 in each row.
    const Case cases[] = {
        {"red", {255, 0, 0, 255}, {255, 0, 0, 255}, {76, 76, 76, 255}},
        {"green", {0, 255, 0, 255}, {0, 255, 0, 255}, {150, 150, 150, 255}},
        {"orange", {255, 128, 0, 255}, {255, 128, 0, 255}, {151, 151, 151, 255}},
        {"half-clear blue", {0, 0, 255, 128}, {0, 0, 128, 255}, {15, 15, 15, 255}},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string frame = "tinted_btn_" + std::to_string(i) + ".png";
        // The counter moves on here, after the frame name above has used it, so that texture and
        // frame carry the same number. Names that differ from row to row keep a cached picture of
        // an earlier colour from being used again.
        eng::Texture2D* t = wtest::plainTexture("test/tinted_sheet_" + std::to_string(i++), 100, 40, c.texel);
        ASSERT_NE(t, nullptr);
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(t, eng::Rect(0, 0, 100, 40)), frame);
        MButton* b = MButton::create(200, 200, frame.c_str(), nullptr, nullptr, &rec,
                                     menu_selector(Recorder::onClick), true);
        ASSERT_NE(b, nullptr);
        scene->addChild(b);
        // The button covers (200, 200) to (300, 240), so this is its centre. The colour is read
        // while the button is enabled, to show that the frame draws properly before its grey
        // version is judged.
        const eng::Color4B on = wtest::at(wtest::picture(), 250, 220);
        EXPECT_TRUE(wtest::near(on, c.enabled)) << int(on.r) << "," << int(on.g) << "," << int(on.b);
        b->setEnabled(false);
        // One picture serves all the disabled checks: the centre, two points near opposite
        // corners, and two points just outside the left and upper edges that must still show the
        // black background.
        const eng::SnapshotImage off = wtest::picture();
        const eng::Color4B grey = wtest::at(off, 250, 220);
        EXPECT_TRUE(wtest::near(grey, c.disabled)) << int(grey.r) << "," << int(grey.g) << "," << int(grey.b);
        EXPECT_NE(grey, on);
        EXPECT_TRUE(wtest::near(wtest::at(off, 201, 201), c.disabled));  // the whole frame
        EXPECT_TRUE(wtest::near(wtest::at(off, 298, 238), c.disabled));
        EXPECT_EQ(wtest::at(off, 198, 220), eng::Color4B(0, 0, 0, 255));  // and nothing beside it
        EXPECT_EQ(wtest::at(off, 250, 242), eng::Color4B(0, 0, 0, 255));
        b->setEnabled(true);
        EXPECT_TRUE(wtest::near(wtest::at(wtest::picture(), 250, 220), c.enabled));
        b->removeFromParent();
    }
}

// When the frame does not exist, the normal image is a placeholder that carries the missing name.
// Its disabled version has to keep that name and size, so that a missing picture can still be
// recognised when the button is off.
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

// The scale is handed to the images and the node stays at 1, so code that reads getScaleX from the
// button does not get the value that was set. Position and anchor still decide where the enlarged
// area lies.
TEST_F(ButtonTest, ScaleAndAnchorMoveTheTouchArea) {
    MButton* b = fileButton(&rec);
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    b->setScale(2.f);
    // Centred on (100, 100), 200 x 80.
    EXPECT_EQ(b->touchRect(), eng::Rect(0, 60, 200, 80));
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.f);  // the node itself is not scaled
    EXPECT_FLOAT_EQ(b->getNormalImg()->getScaleX(), 2.f);
    // Only the enlarged area contains this point. At scale 1 the centred button would cover (50,
    // 80) to (150, 120), and (5, 65) would miss it.
    ti::tap(5, 65);
    EXPECT_EQ(rec.clicks, 1);
}

// A button in a scaled box (a row of heads shown smaller) answers the area
// it draws, which every scale above it shrinks or grows, not its picture's
// size at its own scale alone.
TEST_F(ButtonTest, AButtonUnderAScaledParentAnswersTheAreaItDraws) {
    struct Case {
        const char* name;
        float grandScale, parentScale, ownScale;
        eng::Vec2 anchor;
    };
    // The rows vary one thing after another: shrinking and growing parents, three anchors, a scale
    // of the button's own, and two scaled nodes above it. An area that took only the nearest
    // parent's scale into account would pass the first four and fail the last.
    const Case cases[] = {
        {"parent at 0.5, bottom-left anchor", 1, 0.5f, 1, {0, 0}},
        {"parent at 0.5, centre anchor, own scale 1.5", 1, 0.5f, 1.5f, {0.5f, 0.5f}},
        {"parent at 2, bottom-left anchor", 1, 2, 1, {0, 0}},
        {"parent at 2, top-right anchor", 1, 2, 1, {1, 1}},
        {"parent at 2 in a grandparent at 0.75, centre anchor", 0.75f, 2, 1, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        eng::Node* grand = eng::Node::create();
        grand->setPosition(100, 50);
        grand->setScale(c.grandScale);
        scene->addChild(grand);
        eng::Node* parent = eng::Node::create();
        parent->setPosition(120, 100);
        parent->setScale(c.parentScale);
        grand->addChild(parent);
        MButton* b = MButton::create(30, 20, "btn/normal.png", nullptr, nullptr, &r,
                                     menu_selector(Recorder::onClick), false);
        b->setAnchorPoint(c.anchor);
        b->setScale(c.ownScale);
        parent->addChild(b);
        // The 100 x 40 picture, its anchor part at (30, 20) in the parent.
        const float k = c.grandScale * c.parentScale;
        const float w = 100 * c.ownScale * k, h = 40 * c.ownScale * k;
        const eng::Vec2 at(100 + c.grandScale * (120 + c.parentScale * 30),
                           50 + c.grandScale * (100 + c.parentScale * 20));
        const eng::Rect drawn(at.x - w * c.anchor.x, at.y - h * c.anchor.y, w, h);
        // The drawn picture is compared with the calculated rectangle first. If the taps then
        // fail, the touch area is wrong and not the expectation.
        const eng::Rect picture = scenequery::worldRect(b->getNormalImg());
        EXPECT_NEAR(picture.getMinX(), drawn.getMinX(), 1e-3);
        EXPECT_NEAR(picture.getMinY(), drawn.getMinY(), 1e-3);
        EXPECT_NEAR(picture.size.width, w, 1e-3);
        EXPECT_NEAR(picture.size.height, h, 1e-3);
        expectTapsFollow(drawn, r);
        // Removing the outermost node takes the parent and the button with it, so the next row
        // starts with an empty spot and a new Recorder.
        grand->removeFromParent();
    }
}

// The toggle and the text button follow the same rule.
TEST_F(ButtonTest, ToggleAndLabelButtonsUnderAScaledParentAnswerTheAreaTheyDraw) {
    for (float scale : {0.5f, 2.f}) {
        SCOPED_TRACE("parent at " + std::to_string(scale));
        eng::Node* parent = eng::Node::create();
        parent->setPosition(150, 120);
        parent->setScale(scale);
        scene->addChild(parent);

        Recorder toggled;
        MToggleButton* t = MToggleButton::create(40, 30, "btn/normal.png", nullptr, nullptr, &toggled,
                                                 menu_selector(Recorder::onClick), false);
        t->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Without this, a tap inside would select the toggle and the next one inside would
        // unselect it without a call, so the probes would count 0 where they expect 1.
        t->mPassive = true;  // every tap calls back
        parent->addChild(t);
        const eng::Rect drawnToggle = scenequery::worldRect(t->getNormalImg());
        EXPECT_NEAR(drawnToggle.size.width, 100 * scale, 1e-3);
        EXPECT_NEAR(drawnToggle.getMidX(), 150 + 40 * scale, 1e-3);
        expectTapsFollow(drawnToggle, toggled);
        t->removeFromParent();

        Recorder pressed;
        MLabelButton* lb = MLabelButton::create("Rankings", "Arial", 20, eng::Color3B(0, 0, 255),
                                                eng::Color3B(255, 0, 0), &pressed, menu_selector(Recorder::onClick));
        // Anchored by its lower right corner, the label ends at x = 150 + 40 x scale, which is 170
        // at 0.5 and 230 at 2. Its width depends on the font, so the test fixes the right edge and
        // asks only for a minimum width, enough for the probes one point inside the edges.
        lb->setAnchorPoint(eng::Vec2(1, 0));
        lb->setPosition(40, 30);
        parent->addChild(lb);
        const eng::Rect drawnLabel = scenequery::worldRect(lb->getLabel());
        ASSERT_GT(drawnLabel.size.width, 20 * scale);
        EXPECT_NEAR(drawnLabel.getMaxX(), 150 + 40 * scale, 1e-3);
        expectTapsFollow(drawnLabel, pressed);
        parent->removeFromParent();
    }
}

// A button inside a hidden page is not drawn and takes no tap, however deep
// under the hidden node it sits: the tap reaches the shown button below it
// (a page of player heads hidden over a row of building icons).
TEST_F(ButtonTest, AButtonUnderAHiddenNodeAtAnyDepthLeavesTheTapToTheOneBelow) {
    for (int depth : {1, 2, 3}) {
        SCOPED_TRACE("hidden node " + std::to_string(depth) + " above the button");
        Recorder below, hidden;
        MButton* under = fileButton(&below);
        eng::Node* page = eng::Node::create();
        scene->addChild(page);
        eng::Node* parent = page;
        // Adds depth - 1 plain nodes between the page and the button. At depth 1 the button hangs
        // directly under the page; at depth 3 two cells stand in between, so looking at the
        // button's own parent is not enough to find the hidden node.
        for (int i = 1; i < depth; ++i) {
            eng::Node* cell = eng::Node::create();
            parent->addChild(cell);
            parent = cell;
        }
        MButton* b = MButton::create(100, 100, "btn/normal.png", nullptr, nullptr, &hidden,
                                     menu_selector(Recorder::onClick), false);
        parent->addChild(b);  // registered after the one below: served first
        page->setVisible(false);
        ti::tap(150, 120);
        EXPECT_EQ(hidden.clicks, 0);
        EXPECT_EQ(below.clicks, 1);
        // Nothing is registered anew here. Showing the page must be enough to give the button its
        // touches back, and the lower button's count has to stay at 1.
        page->setVisible(true);
        ti::tap(150, 120);
        EXPECT_EQ(hidden.clicks, 1) << "shown again, it takes the tap";
        EXPECT_EQ(below.clicks, 1);
        page->removeFromParent();
        under->removeFromParent();
    }
}

// Where two buttons overlap, a tap must not reach both. The first half leaves open which one
// answers and asks only for a total of one click; the second half settles it by priority.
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
    // The priority is set before the button enters the scene, and reading it back from the
    // dispatcher at the end shows that the value was used when the button was registered.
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

// The label is placed in the button's own coordinates, so (50, 20) is half of 100 x 40 and does
// not depend on where the button stands. The text starts out red, and changing the colour acts on
// the label already made, as the same pointer shows.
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

// The flags are switched on one after another and never off again, so each step also shows which
// flag wins over the earlier ones. The count of rec runs 1, 1, 3, 4, 4, 5, 5 through the steps and
// is the easiest way to follow the test.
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

    // The lock-off call has its own target. A tap on a selected toggle then leaves it selected and
    // calls this target instead of the normal one, even though mClickOnUnselect is still set.
    t->setLockOffSelector(&lock, menu_selector(Recorder::onClick));
    t->mLockOffMode = true;
    ti::tap(150, 120);  // selects
    ti::tap(150, 120);  // stays selected, lock-off call
    EXPECT_TRUE(t->isSelected());
    EXPECT_EQ(lock.clicks, 1);
    EXPECT_EQ(rec.clicks, 4);

    // A passive toggle calls its normal target on a tap and leaves its state alone. This holds
    // although lock-off mode is still on and the toggle is selected.
    t->mPassive = true;
    ti::tap(150, 120);
    EXPECT_TRUE(t->isSelected());
    EXPECT_EQ(rec.clicks, 5);

    t->mTouchOff = true;
    ti::tap(150, 120);
    EXPECT_EQ(rec.clicks, 5);
}

// The selected image is shifted so that both pictures share a centre whatever the anchor. The
// expected positions follow (anchor - 0.5) x (20, 10): anchor 0 gives (-10, -5), 0.5 gives (0, 0)
// and 1 gives (10, 5). The shift has to be worked out again whenever the anchor changes.
TEST_F(ButtonTest, ToggleOffsetsAlignImagesOfDifferentSizes) {
    MToggleButton* t = MToggleButton::create(0, 0, "btn/normal.png", "btn/pressed.png", nullptr, nullptr,
                                             nullptr, false);
    EXPECT_EQ(t->getSelectedImg()->getPosition(), eng::Vec2(-10, -5));
    t->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(t->getSelectedImg()->getPosition(), eng::Vec2(0, 0));
    t->setAnchorPoint(eng::Vec2(1, 1));
    EXPECT_EQ(t->getSelectedImg()->getPosition(), eng::Vec2(10, 5));
}

// A touch on the label calls back and gives the label its normal colour
// back whether it ends or is cancelled; it also reaches the control below
// (which a cancel does not click).
TEST_F(ButtonTest, LabelButtonCallsBackOnEndOrCancelAndDoesNotSwallow) {
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "ended");
        Recorder below, top;
        MButton* b = MButton::create(0, 0, "btn/normal.png", nullptr, nullptr, &below,
                                     menu_selector(Recorder::onClick), false);
        scene->addChild(b);
        MLabelButton* lb = MLabelButton::create("more", "Arial", 20, eng::Color3B(0, 0, 255),
                                                eng::Color3B(255, 0, 0), &top, menu_selector(Recorder::onClick));
        lb->setPosition(10, 10);
        scene->addChild(lb);
        // The point lies on the label, which starts at (10, 10), and also on the button below,
        // which covers (0, 0) to (100, 40). A touch that the label swallowed would therefore show
        // up as a missing click in below.
        ti::begin(15, 15);
        EXPECT_EQ(lb->getLabel()->getColor(), eng::Color3B(255, 0, 0));
        if (cancelled)
            ti::cancel(15, 15);
        else
            ti::end(15, 15);
        EXPECT_EQ(lb->getLabel()->getColor(), eng::Color3B(0, 0, 255));
        EXPECT_EQ(top.clicks, 1);
        EXPECT_EQ(top.last, lb);
        EXPECT_EQ(below.clicks, cancelled ? 0 : 1);
        lb->removeFromParent();
        b->removeFromParent();
    }
}

// The underline is drawn as wide as the label, in its colour, along the
// label's lower edge, whatever the text and the anchor.
TEST_F(ButtonTest, LabelButtonUnderlineSpansTheLabelInThePicture) {
    const eng::Color3B blue(0, 0, 255);
    MLabelButton* lb = MLabelButton::create("abcd", "Arial", 20, blue, eng::Color3B(255, 0, 0), nullptr, nullptr);
    lb->setPosition(100, 100);
    scene->addChild(lb);
    const eng::Color4B ink(blue, 255);
    // The drawn underline on row y: its first and last pixel column and its
    // pixel count (the row is searched well past both ends of the label).
    auto underline = [&](int y) {
        const std::vector<int> cols = wtest::columnsOf(wtest::picture(), y, 60, 300, ink);
        return cols;
    };
    for (const char* text : {"abcd", "abcdefhk"}) {  // no descender reaches the line
        SCOPED_TRACE(text);
        // The second text is longer, so a line that kept its first width would end too early. The
        // button's content size must follow the new text too.
        lb->setString(text);
        const float w = lb->getLabel()->getContentSize().width;
        ASSERT_GT(w, 20);
        EXPECT_EQ(lb->getContentSize(), lb->getLabel()->getContentSize());
        const std::vector<int> cols = underline(100);
        ASSERT_FALSE(cols.empty());
        EXPECT_EQ(cols.front(), 100);
        // The last column is inclusive, hence the + 1: columns 100 to 149 mean a width of 50. One
        // pixel of tolerance covers label widths that are not whole numbers.
        EXPECT_NEAR(cols.back() + 1, 100 + w, 1.0);
        EXPECT_EQ(static_cast<int>(cols.size()), cols.back() - cols.front() + 1);  // one unbroken line
        EXPECT_TRUE(underline(103).empty());  // 2 high: nothing just above it
    }
    // Anchored at its top left, the label hangs below its position and the
    // line below the label.
    lb->setAnchorPoint(eng::Vec2(0, 1));
    const eng::Size ls = lb->getLabel()->getContentSize();
    // The row just under the label's lower edge. With a label height of 24 that edge is at 76 and
    // the row is 75; floor turns a fractional height into the row that holds the line.
    const std::vector<int> cols = underline(static_cast<int>(std::floor(100 - ls.height - 1)));
    ASSERT_FALSE(cols.empty());
    EXPECT_EQ(cols.front(), 100);
    EXPECT_NEAR(cols.back() + 1, 100 + ls.width, 1.0);
    EXPECT_TRUE(underline(100).empty());
    lb->setUnderLineVisibility(false);
    EXPECT_TRUE(underline(static_cast<int>(std::floor(100 - ls.height - 1))).empty());
}

// A label button left at its default anchor answers a finger anywhere on its
// label and nowhere else (not where a centred anchor would put the area).
TEST_F(ButtonTest, DefaultAnchorLabelButtonTakesTapsOnItsLabel) {
    MLabelButton* lb = MLabelButton::create("Rankings", "Arial", 20, eng::Color3B(0, 0, 255),
                                            eng::Color3B(255, 0, 0), &rec, menu_selector(Recorder::onClick));
    lb->setPosition(200, 150);
    scene->addChild(lb);
    // The label's box is given in the button's coordinates. Converting its origin is enough to get
    // the world rectangle, since nothing here is scaled and the size stays as it is.
    const eng::Rect box = lb->getLabel()->getBoundingBox();
    const eng::Vec2 o = lb->convertToWorldSpace(box.origin);
    const eng::Rect label(o.x, o.y, box.size.width, box.size.height);
    ASSERT_GT(label.size.width, 20);
    ASSERT_EQ(label.origin, eng::Vec2(200, 150));  // the label stands at the button's place
    const float x0 = label.getMinX(), x1 = label.getMaxX(), y0 = label.getMinY(), y1 = label.getMaxY();
    const float mx = label.getMidX(), my = label.getMidY();
    struct Case {
        const char* name;
        eng::Vec2 at;
        bool hits;
    };
    // The last point lies a quarter of the label's size below and to the left of its corner. An
    // area centred on the button's position would reach half the size that way and take the tap,
    // so this row tells the two anchors apart.
    const Case cases[] = {
        {"middle", {mx, my}, true},
        {"lower left", {x0 + 1, y0 + 1}, true},
        {"upper right", {x1 - 1, y1 - 1}, true},
        {"upper left", {x0 + 1, y1 - 1}, true},
        {"lower right", {x1 - 1, y0 + 1}, true},
        {"left of it", {x0 - 2, my}, false},
        {"right of it", {x1 + 2, my}, false},
        {"below it", {mx, y0 - 2}, false},
        {"above it", {mx, y1 + 2}, false},
        {"half a size down and left", {x0 - label.size.width / 4, y0 - label.size.height / 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = rec.clicks;
        ti::tap(c.at);
        EXPECT_EQ(rec.clicks - before, c.hits ? 1 : 0);
    }
}

}  // namespace

namespace {

class ToggleMoreTest : public wtest::SceneTest {};

// Toggle and button share one spot, and the toggle is added last. The steps depend on each other:
// the first tap selects the toggle, the second unselects it, and the disabled part starts from
// that state.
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
    // One tap has to flip the state exactly once. If registering again had left the toggle
    // registered twice, it would flip twice and still be selected here.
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
