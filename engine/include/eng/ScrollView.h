#pragma once
// A scrolling view: a view rectangle (the view size) over a container node
// that holds the content. The content offset is the container's position.
// An offset the screen sets (at once or over a duration) stands as set, also
// outside the bounds minContainerOffset()..maxContainerOffset(): galleries
// and strips rest there on purpose. The bounds hold what a finger does: a
// touch that begins inside the view is claimed; once it has moved
// kScrollStartDistance points from where it went down it scrolls the
// container along the allowed direction, within the bounds (from an offset
// outside them, only back towards them), and a drag let go outside the
// bounds settles within them in kScrollAnimationDuration. No inertia, no
// bounce. A tap does not stop a running move; a drag does.
#include "eng/Layer.h"

namespace eng {

class ScrollView;

// The part of `r` (world coordinates) that shows inside every clipping
// scroll view above `node`; a zero size when none of it does.
Rect clippedByScrollViews(const Node* node, Rect r);

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) {}
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

enum class ScrollViewDirection { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

constexpr float kScrollStartDistance = 5.0f;
constexpr float kScrollAnimationDuration = 0.15f;

class ScrollView : public Layer {
public:
    static ScrollView* create();
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ScrollView();
    ~ScrollView() override;

    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return mViewSize; }
    // The container's content size (the scrollable area).
    void setContentSize(const Size& size) override;
    Node* getContainer() const { return mContainer; }
    // Replaces the container (the old one is removed).
    void setContainer(Node* container);

    void setDirection(ScrollViewDirection d) { mDirection = d; }
    ScrollViewDirection getDirection() const { return mDirection; }

    // As given, not clamped; animated: a short MoveTo.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setZoomScale(float s);
    void setZoomScale(float s, bool animated) { setZoomScale(s); (void)animated; }
    float getZoomScale() const;
    void setMinScale(float s) { mMinScale = s; }
    void setMaxScale(float s) { mMaxScale = s; }

    void setBounceable(bool b) { mBounceable = b; }
    bool isBounceable() const { return mBounceable; }
    void setClippingToBounds(bool c) { mClipping = c; }
    bool isClippingToBounds() const { return mClipping; }

    void setDelegate(ScrollViewDelegate* d) { mDelegate = d; }
    ScrollViewDelegate* getDelegate() const { return mDelegate; }

    bool isDragging() const { return mDragging; }
    bool isTouchMoved() const { return mTouchMoved; }
    // True while this touch is the one the view follows.
    bool isTracking(const Touch* touch) const { return touch && touch == mTouch; }
    // The view rectangle in world coordinates.
    Rect getViewRect() const;
    // The part of the view rectangle that shows (world coordinates): what is
    // left of it inside every clipping scroll view it lies in; a zero size
    // when none of it shows. A touch is taken only there.
    Rect getVisibleRect() const { return clippedByScrollViews(this, getViewRect()); }
    bool showsPoint(const Vec2& worldPoint) const;
    // True when the node's bounding box (in world space) meets the view.
    bool isNodeVisible(Node* node) const;

    // Targeted, not swallowing, at the touch priority.
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;
    const char* kindName() const override { return "ScrollView"; }
    void describe(std::string& out) const override;

protected:
    // After every change of the offset: subclasses refresh, then the delegate.
    virtual void didScroll();
    // The nearest offset within the bounds (content smaller than the view
    // rests at its minimum offset).
    Vec2 clampOffset(const Vec2& offset) const;
    bool isWithinBounds() const;
    // Where a drag let go here settles: within the bounds along the
    // directions the view scrolls.
    Vec2 settledOffset() const;
    // Where the drag that began at mOffsetAtStart may take the content.
    Vec2 dragOffset(const Vec2& offset) const;
    void stopOffsetAnimation();

    Node* mContainer = nullptr;  // a child
    Size mViewSize;
    ScrollViewDirection mDirection = ScrollViewDirection::BOTH;
    ScrollViewDelegate* mDelegate = nullptr;
    bool mBounceable = true;
    bool mClipping = true;
    bool mDragging = false;
    bool mTouchMoved = false;
    Touch* mTouch = nullptr;   // the one touch being tracked
    Vec2 mTouchStart;          // node space, where it went down
    Vec2 mOffsetAtStart;       // content offset when the drag began
    float mMinScale = 1.0f;
    float mMaxScale = 1.0f;
};

}  // namespace eng
