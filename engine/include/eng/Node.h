#pragma once
// The scene-graph node: hierarchy, geometry, transforms, lifecycle, actions
// and schedules.
#include <functional>
#include <string>
#include <vector>

#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

class Action;
class Touch;

class Node : public Ref {
public:
    ENG_CREATE_FUNC(Node)

    Node();
    ~Node() override;
    virtual bool init();

    // ---- hierarchy: children ordered by z, then by order of insertion ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // The first child (in child order) with the tag, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    int getChildrenCount() const { return static_cast<int>(_children.size()); }
    Node* getParent() const { return _parent; }

    virtual void removeFromParent();                  // with cleanup
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();                 // with cleanup
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves the child to the end of its new z group.
    virtual void reorderChild(Node* child, int zOrder);

    // ---- geometry ----
    virtual void setPosition(const Vec2& pos);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);  // both axes
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // The x scale (meaningful as "the" scale when both axes agree).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    // Each node keeps its own opacity and colour (no cascading).
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }

    // Sets the z; in a parent this reorders the node among its siblings.
    virtual void setZOrder(int z);
    int getZOrder() const { return _zOrder; }
    void setLocalZOrder(int z) { setZOrder(z); }
    int getLocalZOrder() const { return _zOrder; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // Retained while set.
    void setUserObject(Ref* obj);
    Ref* getUserObject() const { return _userObject; }

    // ---- transforms ----
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // AR: relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // (0, 0, content size) in the parent's space.
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }

    // ---- lifecycle ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops actions and schedules of this node and of its whole subtree.
    virtual void cleanup();

    // Nodes may record what they draw; the base draws nothing.
    virtual void draw();
    // draw() of this node and its visible subtree in child order.
    virtual void visit();

    // ---- scene dump ----
    virtual const char* kindName() const { return "Node"; }
    // Appends extra properties (" frame=..." etc); the base appends nothing.
    virtual void describe(std::string& out) const;

    // ---- actions ----
    // Runs the action on this node (null is ignored); returns it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;
    int getNumberOfRunningActions() const { return numberOfRunningActions(); }

    // ---- schedules ----
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // interval 0 = every frame; repeat = extra runs after the first
    // (kRepeatForever for no end); delay before the first run.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;

    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // Removes every schedule of this node, the per-frame update included.
    void unscheduleAllSelectors();
    void unscheduleAllCallbacks() { unscheduleAllSelectors(); }

    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    unsigned getOrderOfArrival() const { return _orderOfArrival; }

    // Where the orbit camera (OrbitCamera) left its eye, in degrees: the
    // angle from straight in front (z) and the direction it turned in (x).
    void setOrbitEye(float angleZ, float angleX) {
        _orbitZ = angleZ;
        _orbitX = angleX;
    }
    float getOrbitAngleZ() const { return _orbitZ; }
    float getOrbitAngleX() const { return _orbitX; }

protected:
    virtual void setParent(Node* parent) { _parent = parent; }

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;
    bool _running = false;
    uint8_t _opacity = 255;
    Color3B _color;
    int _zOrder = 0;
    int _tag = -1;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    Node* _parent = nullptr;
    float _orbitZ = 0.f, _orbitX = 0.f;
    std::vector<Node*> _children;
    unsigned _orderOfArrival = 0;
    // Set once the node ever scheduled or ran something, so nodes that never
    // did cost nothing in the scheduler and action manager on enter/exit.
    bool _usedScheduler = false;
    bool _usedActions = false;
};

// Tag of a node that was given none.
constexpr int kNodeTagInvalid = -1;

}  // namespace eng
