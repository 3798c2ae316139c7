/*
 * Checks the geometry behind nodes: how position, anchor, scale and rotation map local points to
 * the world and back, how a parent's transform is applied on top, and how Director maps frame
 * points to design coordinates. Most expected values are worked out by hand and compared through
 * expectRect and expectPoint, which allow a small error. Nodes in the table have no parent, so
 * their parent space and world space are the same and one set of numbers serves both.
 */
#include <cmath>

#include "core_fixture.h"

using namespace eng;

namespace {

struct TransformCase {
    const char* name;
    Vec2 anchor;
    // When set, the position places the lower left corner, but scale and rotation still turn about
    // the anchor. In ignoreAnchorHalf the anchor sits at (120, 60), and half of 40 x 20 around it
    // puts the origin at (110, 55).
    bool ignoreAnchor;
    // Rotation is in degrees, clockwise. For rot90Corner local (40, 20) turns into (20, -40),
    // which from (100, 50) lands at (120, 10).
    float scaleX, scaleY, rotation;
    // Sizes stay positive under mirroring: mirrorX sends the origin to x = 100 and the far corner
    // to x = 60, so the box starts at 60 and is 40 wide.
    Rect expectedBox;           // in the parent
    Vec2 expectedOrigin;        // where local (0,0) lands
    Vec2 expectedFar;           // where local (w,h) lands
};

// Node at (100, 50) of size 40 x 20 in each case.
const TransformCase kCases[] = {
    {"plain", {0, 0}, false, 1, 1, 0, {100, 50, 40, 20}, {100, 50}, {140, 70}},
    {"centreAnchor", {0.5f, 0.5f}, false, 1, 1, 0, {80, 40, 40, 20}, {80, 40}, {120, 60}},
    {"centreHalf", {0.5f, 0.5f}, false, 0.5f, 0.5f, 0, {90, 45, 20, 10}, {90, 45}, {110, 55}},
    {"mirrorX", {0, 0}, false, -1, 1, 0, {60, 50, 40, 20}, {100, 50}, {60, 70}},
    {"mirrorBothCentre", {0.5f, 0.5f}, false, -1, -1, 0, {80, 40, 40, 20}, {120, 60}, {80, 40}},
    {"rot90Corner", {0, 0}, false, 1, 1, 90, {100, 10, 20, 40}, {100, 50}, {120, 10}},
    {"rot90Centre", {0.5f, 0.5f}, false, 1, 1, 90, {90, 30, 20, 40}, {90, 70}, {110, 30}},
    {"ignoreAnchor", {0.5f, 0.5f}, true, 1, 1, 0, {100, 50, 40, 20}, {100, 50}, {140, 70}},
    {"ignoreAnchorHalf", {0.5f, 0.5f}, true, 0.5f, 0.5f, 0, {110, 55, 20, 10}, {110, 55}, {130, 65}},
    {"ignoreAnchorRot90", {0.5f, 0.5f}, true, 1, 1, 90, {110, 40, 20, 40}, {110, 80}, {130, 40}},
    {"ignoreAnchorAtCorner", {0, 0}, true, 2, 2, 0, {100, 50, 80, 40}, {100, 50}, {180, 90}},
};

// The tolerance absorbs rounding, as a quarter turn is not exact in floating point. The name tells
// which row failed.
void expectRect(const Rect& got, const Rect& want, const char* name) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3) << name;
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3) << name;
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3) << name;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3) << name;
}

void expectPoint(const Vec2& got, const Vec2& want, const char* name) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << name;
    EXPECT_NEAR(got.y, want.y, 1e-3) << name;
}

}  // namespace

class TransformTest : public EngineTest {};

TEST_F(TransformTest, TableOfSingleNodeTransforms) {
    for (const TransformCase& c : kCases) {
        Node* n = Node::create();
        n->setPosition(100, 50);
        n->setContentSize(Size(40, 20));
        n->setAnchorPoint(c.anchor);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        expectRect(n->boundingBox(), c.expectedBox, c.name);
        expectPoint(n->convertToWorldSpace(Vec2(0, 0)), c.expectedOrigin, c.name);
        expectPoint(n->convertToWorldSpace(Vec2(40, 20)), c.expectedFar, c.name);
        // And back again.
        expectPoint(n->convertToNodeSpace(c.expectedFar), Vec2(40, 20), c.name);
        // The AR variant measures from the anchor instead of the corner, so with a centre anchor
        // the local origin reads (-20, -10), even when the position ignores the anchor.
        expectPoint(n->convertToNodeSpaceAR(c.expectedOrigin), Vec2(-40 * c.anchor.x, -20 * c.anchor.y), c.name);
    }
}

TEST_F(TransformTest, NestedNodesCombineParentTransforms) {
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(5, 5);
    child->setContentSize(Size(10, 10));
    parent->addChild(child);

    Rect world = child->nodeToWorldTransform().apply(Rect(0, 0, 10, 10));
    // The parent doubles the child's offset as well as its size: 10 + 2 * 5 = 20 and 20 + 2 * 5 =
    // 30.
    expectRect(world, Rect(20, 30, 20, 20), "nested");
    expectPoint(child->convertToNodeSpace(Vec2(30, 40)), Vec2(5, 5), "nested back");

    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The centre anchor moves the child's corner back by 5 to the parent's origin, which is (10,
    // 20) in the world.
    expectPoint(child->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20), "anchored child");
    expectPoint(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(20, 30), "AR");
    expectPoint(child->convertToNodeSpaceAR(Vec2(20, 30)), Vec2(0, 0), "AR back");

    // A rotated parent turns its children clockwise with it.
    parent->setScale(1);
    parent->setRotation(90);
    child->setAnchorPoint(Vec2(0, 0));
    // The offset (5, 5) turns clockwise into (5, -5), and adding (10, 20) gives (15, 15).
    expectPoint(child->convertToWorldSpace(Vec2(0, 0)), Vec2(15, 15), "rotated parent");
}

TEST_F(TransformTest, ScaleZeroNodeContainsNoPoint) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 100));
    n->setScale(0);
    // A zero scale has no inverse. Whatever comes back must fall outside the rectangle, and (0, 0)
    // would not do, since edges count as inside.
    Vec2 local = n->convertToNodeSpace(Vec2(0, 0));
    Rect r(0, 0, 100, 100);
    EXPECT_FALSE(r.containsPoint(local));
}

TEST_F(TransformTest, RectHelpers) {
    Rect r(10, 20, 30, 40);
    EXPECT_FLOAT_EQ(r.getMidX(), 25);
    EXPECT_FLOAT_EQ(r.getMaxY(), 60);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));
    EXPECT_TRUE(r.containsPoint(Vec2(40, 60)));
    EXPECT_FALSE(r.containsPoint(Vec2(40.01f, 60)));
    // Touching at the corner (40, 60) is enough to intersect.
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(41, 0, 5, 5)));
    EXPECT_EQ(r.unionWithRect(Rect(0, 0, 1, 1)), Rect(0, 0, 40, 60));

    AffineTransform t(2, 0, 0, 3, 5, 7);
    AffineTransform inv = t.invert();
    Vec2 p = inv.apply(t.apply(Vec2(1.5f, -2)));
    expectPoint(p, Vec2(1.5f, -2), "invert");
    // The matrix it is called on applies first: (1, 1) becomes (7, 10), then shifts to (17, 10).
    // The other order would give (27, 10).
    expectPoint(t.concat(AffineTransform(1, 0, 0, 1, 10, 0)).apply(Vec2(1, 1)), Vec2(17, 10), "concat");
}

TEST_F(TransformTest, DirectorShowAllKeepsDesignVisible) {
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getVisibleSize(), Size(800, 480));
    d->setFrameSize(1280, 720);
    d->setDesignResolutionSize(800, 480, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(d->getVisibleSize(), Size(800, 480));
    EXPECT_EQ(d->getVisibleOrigin(), Vec2(0, 0));
    // The smaller of 1280 / 800 = 1.6 and 720 / 480 = 1.5, so that the whole design fits.
    EXPECT_FLOAT_EQ(d->getScaleX(), 1.5f);
    // 1280 x 720 at scale 1.5 leaves bars of 40 pixels left and right.
    expectPoint(d->convertToGL(Vec2(40, 0)), Vec2(0, 480), "frame corner");
    expectPoint(d->convertToGL(Vec2(640, 360)), Vec2(400, 240), "frame centre");

    d->setDesignResolutionSize(800, 480, ResolutionPolicy::NO_BORDER);
    // Here the larger ratio, 1.6, fills the frame. It shows 720 / 1.6 = 450 of the 480 units,
    // cutting 15 off the bottom and the top.
    EXPECT_EQ(d->getVisibleSize(), Size(800, 450));
    EXPECT_EQ(d->getVisibleOrigin(), Vec2(0, 15));

    // Director is a shared instance, so the frame and policy set above would otherwise still apply
    // to the layer created next.
    d->reset();
    Layer* l = Layer::create();
    EXPECT_EQ(l->getContentSize(), Size(800, 480));
    EXPECT_TRUE(l->isIgnoreAnchorPointForPosition());
}
