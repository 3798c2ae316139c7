#include "eng/ScrollView.h"

#include "eng/Actions.h"
#include "eng/Sprite.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
constexpr int kOffsetAnimationTag = 0x5C011;
const char* const kAnimationWatch = "eng.ScrollView.animation";
}  // namespace

ScrollView* ScrollView::create() { return create(Size(200, 200), nullptr); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleasedWith<ScrollView>([&](ScrollView* v) { return v->initWithViewSize(viewSize, container); });
}

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    mViewSize = viewSize;
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    setContainer(container);
    Node::setContentSize(container->getContentSize());
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == mContainer) return;
    if (mContainer) removeChild(mContainer, true);
    mContainer = container;
    mContainer->ignoreAnchorPointForPosition(false);
    mContainer->setAnchorPoint(Vec2(0, 0));
    addChild(mContainer);
    mContainer->setPosition(Vec2(0, 0));
}

void ScrollView::setViewSize(const Size& size) {
    mViewSize = size;
    setContentOffset(clampOffset(getContentOffset()));
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (mContainer) mContainer->setContentSize(size);
}

Vec2 ScrollView::getContentOffset() const { return mContainer ? mContainer->getPosition() : Vec2(); }

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

Vec2 ScrollView::minContainerOffset() const {
    if (!mContainer) return Vec2();
    const Size& c = mContainer->getContentSize();
    return Vec2(mViewSize.width - c.width * mContainer->getScaleX(),
                mViewSize.height - c.height * mContainer->getScaleY());
}

// Content smaller than the view stays at its minimum offset (top-aligned
// vertically, as the table views expect).
Vec2 ScrollView::clampOffset(const Vec2& o) const {
    Vec2 mn = minContainerOffset(), mx = maxContainerOffset();
    return Vec2(std::max(mn.x, std::min(mx.x, o.x)), std::max(mn.y, std::min(mx.y, o.y)));
}

bool ScrollView::isWithinBounds() const { return clampOffset(getContentOffset()) == getContentOffset(); }

// Only along the directions a finger moves the content.
Vec2 ScrollView::settledOffset() const {
    const Vec2 o = getContentOffset();
    Vec2 rest = clampOffset(o);
    if (mDirection == ScrollViewDirection::HORIZONTAL || mDirection == ScrollViewDirection::NONE) rest.y = o.y;
    if (mDirection == ScrollViewDirection::VERTICAL || mDirection == ScrollViewDirection::NONE) rest.x = o.x;
    return rest;
}

// Within the bounds the finger moves the content freely; from an offset the
// screen set outside them it may bring it back towards them, never further out.
Vec2 ScrollView::dragOffset(const Vec2& o) const {
    const Vec2 mn = minContainerOffset(), mx = maxContainerOffset();
    const auto along = [](float v, float start, float lo, float hi) {
        hi = std::max(lo, hi);  // content smaller than the view rests at its minimum
        return std::max(std::min(lo, start), std::min(std::max(hi, start), v));
    };
    return Vec2(along(o.x, mOffsetAtStart.x, mn.x, mx.x), along(o.y, mOffsetAtStart.y, mn.y, mx.y));
}

void ScrollView::stopOffsetAnimation() {
    if (!mContainer) return;
    mContainer->stopActionByTag(kOffsetAnimationTag);
    unschedule(kAnimationWatch);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kScrollAnimationDuration);
        return;
    }
    if (!mContainer) return;
    stopOffsetAnimation();
    mContainer->setPosition(offset);
    didScroll();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    if (!mContainer) return;
    stopOffsetAnimation();
    Action* move = MoveTo::create(duration, offset);
    move->setTag(kOffsetAnimationTag);
    mContainer->runAction(move);
    // Report every frame of the animation, and once more when it has ended.
    schedule(
        [this](float) {
            didScroll();
            if (!mContainer->getActionByTag(kOffsetAnimationTag)) unschedule(kAnimationWatch);
        },
        kAnimationWatch);
}

void ScrollView::setZoomScale(float s) {
    if (!mContainer) return;
    s = std::max(mMinScale, std::min(mMaxScale, s));
    if (s == mContainer->getScale()) return;
    mContainer->setScale(s);
    if (mDelegate) mDelegate->scrollViewDidZoom(this);
    setContentOffset(clampOffset(getContentOffset()));
}

float ScrollView::getZoomScale() const { return mContainer ? mContainer->getScale() : 1.0f; }

void ScrollView::didScroll() {
    if (mDelegate) mDelegate->scrollViewDidScroll(this);
}

Rect ScrollView::getViewRect() const { return nodeToWorldTransform().apply(Rect(Vec2(), mViewSize)); }

Rect clippedByScrollViews(const Node* node, Rect r) {
    for (const Node* p = node->getParent(); p && r.size.width > 0 && r.size.height > 0; p = p->getParent())
        if (auto* v = dynamic_cast<const ScrollView*>(p); v && v->isClippingToBounds())
            r = r.intersection(v->getViewRect());
    return r;
}

bool ScrollView::showsPoint(const Vec2& worldPoint) const {
    Rect r = getVisibleRect();
    return r.size.width > 0 && r.size.height > 0 && r.containsPoint(worldPoint);
}

bool ScrollView::isNodeVisible(Node* node) const {
    if (!node) return false;
    Rect box = node->getParent() ? node->getParent()->nodeToWorldTransform().apply(node->boundingBox())
                                 : node->boundingBox();
    return getViewRect().intersectsRect(box);
}

void ScrollView::registerWithTouchDispatcher() {
    TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), isSwallowsTouches());
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!isVisible() || !touch) return false;  // a new touch replaces one whose end never came
    for (Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    if (!showsPoint(touch->getLocation())) return false;  // not where an outer list clips it away
    mTouch = touch;
    mTouchStart = convertTouchToNodeSpace(touch);
    mTouchMoved = false;
    mDragging = true;
    // A tap leaves a running move alone; only a drag takes the content over.
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch != mTouch || !mContainer) return;
    Vec2 now = convertTouchToNodeSpace(touch);
    Vec2 d = now - mTouchStart;
    // Only the movement along the view's own axes counts: a finger that
    // wobbles across a strip is still a tap, and leaves its offset alone.
    switch (mDirection) {
    case ScrollViewDirection::HORIZONTAL: d.y = 0; break;
    case ScrollViewDirection::VERTICAL: d.x = 0; break;
    case ScrollViewDirection::NONE: d = Vec2(); break;
    case ScrollViewDirection::BOTH: break;
    }
    if (!mTouchMoved && d.length() < kScrollStartDistance) return;
    if (!mTouchMoved) {
        // The drag takes the content from where it stands now.
        stopOffsetAnimation();
        mOffsetAtStart = getContentOffset();
    }
    mTouchMoved = true;
    Vec2 target = dragOffset(mOffsetAtStart + d);
    if (target != getContentOffset()) {
        mContainer->setPosition(target);
        didScroll();
    }
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch != mTouch) return;
    mTouch = nullptr;
    mDragging = false;
    // A drag that let go outside the bounds settles back within them.
    if (!mTouchMoved || !mContainer) return;
    const Vec2 rest = settledOffset();
    if (rest != getContentOffset()) setContentOffsetInDuration(rest, kScrollAnimationDuration);
}

void ScrollView::onTouchCancelled(Touch* touch) { onTouchEnded(touch); }

void ScrollView::onExit() {
    mTouch = nullptr;
    mDragging = false;
    mTouchMoved = false;
    Layer::onExit();
}

void ScrollView::describe(std::string& out) const {
    Layer::describe(out);
    Vec2 o = getContentOffset();
    char buf[128];
    std::snprintf(buf, sizeof buf, " offset=(%.1f,%.1f) view=(%.1f,%.1f)", static_cast<double>(o.x),
                  static_cast<double>(o.y), static_cast<double>(mViewSize.width),
                  static_cast<double>(mViewSize.height));
    out += buf;
}

}  // namespace eng
