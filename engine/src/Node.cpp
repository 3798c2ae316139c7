/*
 * Implements the scene tree: each parent retains its children and keeps them sorted by z order,
 * which drawing depends on. Enter, exit and cleanup calls travel down the tree, and _running tells
 * whether a node is on stage. Actions and schedules are handed to the Director's managers with the
 * node as target; they start paused on a node that is not running, and onEnter resumes them.
 * Because handlers may change the tree, those walks work on retained copies of the child list.
 * Transforms are computed afresh on every query by climbing the parents.
 */
#include "eng/Node.h"

#include <algorithm>
#include <cmath>

#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/NotificationCenter.h"
#include "eng/Scheduler.h"
#include "eng/Touch.h"

namespace eng {
namespace {
// Grows by one with each insertion anywhere in the tree, so a later arrival has a higher number.
unsigned gArrival = 0;

Scheduler* sched() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }

// Exact sine/cosine for whole quarter turns, so rotated layouts stay exact.
void sinCos(float degrees, float* s, float* c) {
    float r = std::fmod(degrees, 360.f);
    // fmod keeps the sign of its input, so -90 becomes 270 here and takes the exact branch with
    // sine -1 and cosine 0. Computed in radians, a cosine that should be 0 would come out as a
    // tiny non-zero number.
    if (r < 0) r += 360.f;
    if (r == 0.f) { *s = 0.f; *c = 1.f; return; }
    if (r == 90.f) { *s = 1.f; *c = 0.f; return; }
    if (r == 180.f) { *s = 0.f; *c = -1.f; return; }
    if (r == 270.f) { *s = -1.f; *c = 0.f; return; }
    double rad = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    *s = static_cast<float>(std::sin(rad));
    *c = static_cast<float>(std::cos(rad));
}
}  // namespace

Node::Node() = default;

Node::~Node() {
    // The flags spare a node that ran no action or schedule from reaching for the Director at all.
    // For one that did, the managers hold its bare pointer and must forget it now.
    if (_usedActions) actions()->removeAllActionsFromTarget(this);
    if (_usedScheduler) sched()->unscheduleAllForTarget(this);
    for (Node* child : _children) {
        // A child retained elsewhere outlives this node, so its parent pointer must not be left
        // dangling.
        child->setParent(nullptr);
        child->release();
    }
    _children.clear();
    if (_userObject) _userObject->release();
    // An observer that is destroyed must not be called any more.
    NotificationCenter* nc = NotificationCenter::getInstance();
    if (nc->observerCount() > 0) nc->removeAllObservers(this);
}

bool Node::init() { return true; }

// ---- hierarchy ----

void Node::addChild(Node* child) {
    if (!child) return;
    // Uses the z order and tag the child already carries, so values set before adding are kept.
    addChild(child, child->_zOrder, child->_tag);
}

void Node::addChild(Node* child, int zOrder) {
    if (!child) return;
    addChild(child, zOrder, child->_tag);
}

// The other two overloads end here. A child that already has a parent is refused, not moved, and
// has to be removed from the old parent first.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        ENG_LOGW("Node", "addChild: null child ignored");
        return;
    }
    if (child->_parent) {
        ENG_LOGE("Node", "addChild: child %p already has a parent", static_cast<void*>(child));
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused as well. A cycle would
    // make the parent loops in nodeToWorldTransform run forever.
    for (const Node* p = this; p; p = p->_parent) {
        if (p == child) {
            ENG_LOGE("Node", "addChild: %p would become its own ancestor", static_cast<void*>(child));
            return;
        }
    }
    child->retain();
    child->_tag = tag;
    insertChild(child, zOrder);
    // The parent is set before onEnter, so the child's handler can already use it.
    child->setParent(this);
    // Under a parent that is not running the child waits, and the parent's onEnter brings it in
    // later.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->_zOrder = z;
    child->_orderOfArrival = ++gArrival;
    // Finds the place after every sibling of equal z: inserting 0 among -1, 0, 0, 2 puts the child
    // just before the 2. Equal nodes therefore draw in order of arrival. The search needs the list
    // to be sorted, so z must not change while a node is in it except through reorderChild.
    auto pos = std::upper_bound(_children.begin(), _children.end(), z,
                                [](int zz, const Node* n) { return zz < n->_zOrder; });
    _children.insert(pos, child);
}

// Looks at direct children only; if tags repeat, the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child) detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The exit calls come while the child still has its parent, so its handlers can reach it.
    if (_running && child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit handlers may have detached it already.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _children.erase(it);
    // Cleared before the release, which may destroy the child.
    child->setParent(nullptr);
    child->release();
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> old;
    // Taking the list away first lets handlers add or remove children without disturbing this
    // loop. If a handler removes a sibling that is still waiting in old, detachChild does not find
    // it in _children and returns without a second release. Children added by a handler stay.
    old.swap(_children);
    for (Node* child : old) {
        if (_running && child->_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
        child->release();
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->_parent != this) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    // The reference held by this parent carries over, so there is no retain or release. Even with
    // an unchanged z the child moves behind its equals and is drawn after them.
    _children.erase(it);
    insertChild(child, zOrder);
}

// A parented node must go through the parent to keep the list sorted; without one the value is
// stored for a later addChild.
void Node::setZOrder(int z) {
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _zOrder = z;
}

// ---- geometry ----

void Node::setPosition(const Vec2& pos) { _position = pos; }
void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
Vec2 Node::getAnchorPointInPoints() const {
    // Scales the anchor fraction by the content size: (0.5, 0.5) on 100 by 50 gives (50, 25).
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}
void Node::ignoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
void Node::setContentSize(const Size& size) { _contentSize = size; }
void Node::setScale(float scale) { _scaleX = _scaleY = scale; }
void Node::setScaleX(float sx) { _scaleX = sx; }
void Node::setScaleY(float sy) { _scaleY = sy; }
void Node::setRotation(float degrees) { _rotation = degrees; }
void Node::setVisible(bool visible) { _visible = visible; }
void Node::setOpacity(uint8_t opacity) { _opacity = opacity; }
void Node::setColor(const Color3B& color) { _color = color; }

void Node::setUserObject(Ref* obj) {
    // Retaining the new object first keeps it alive when it is the same as the old one.
    if (obj) obj->retain();
    if (_userObject) _userObject->release();
    _userObject = obj;
}

// ---- transforms ----

AffineTransform Node::nodeToParentTransform() const {
    Vec2 ap = getAnchorPointInPoints();
    float x = _position.x, y = _position.y;
    if (_ignoreAnchorPointForPosition) {
        x += ap.x;
        y += ap.y;
    }
    // Clockwise rotation in a y-up space.
    float s, c;
    sinCos(-_rotation, &s, &c);
    // Shifts the origin so that the anchor lands on the position. With size 100 by 50, anchor
    // (0.5, 0.5), position (200, 100), scale 2 and no rotation, the origin goes to (100, 50), and
    // the centre (50, 25) maps to (200, 100).
    if (ap.x != 0.f || ap.y != 0.f) {
        x += c * -ap.x * _scaleX + -s * -ap.y * _scaleY;
        y += s * -ap.x * _scaleX + c * -ap.y * _scaleY;
    }
    return AffineTransform(c * _scaleX, s * _scaleX, -s * _scaleY, c * _scaleY, x, y);
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().invert(); }

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Applies the node's own transform first and then each parent's in turn up to the root.
    for (const Node* p = _parent; p; p = p->_parent) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().invert(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
// Same as the plain conversion but measured from the anchor, so a point on the anchor gives (0,
// 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}
Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

// The node's own content rectangle in its parent's coordinates; children that reach outside it are
// not counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
}

// ---- lifecycle ----

namespace {
// The children as they stand, each held until the walk ends: a child's enter
// or exit handler may remove a sibling (a screen closing its dimming mask),
// which must not be freed while the walk still holds its pointer.
class HeldChildren {
public:
    explicit HeldChildren(const std::vector<Node*>& kids) : mKids(kids) {
        for (Node* c : mKids) c->retain();
    }
    ~HeldChildren() {
        for (Node* c : mKids) c->release();
    }
    // A copy would release children it had never retained.
    HeldChildren(const HeldChildren&) = delete;
    HeldChildren& operator=(const HeldChildren&) = delete;
    std::vector<Node*>::const_iterator begin() const { return mKids.begin(); }
    std::vector<Node*>::const_iterator end() const { return mKids.end(); }

private:
    std::vector<Node*> mKids;
};
}  // namespace

void Node::onEnter() {
    // Set before the children are walked, so a child added by a handler enters at once through
    // addChild. The _running check below then keeps a child that has already entered from entering
    // twice.
    _running = true;
    resumeSchedulerAndActions();
    HeldChildren kids(_children);
    for (Node* c : kids)
        if (c->_parent == this && !c->_running) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    HeldChildren kids(_children);
    for (Node* c : kids)
        if (c->_parent == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    HeldChildren kids(_children);
    for (Node* c : kids)
        if (c->_parent == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by an exit handler is not entered.
    _running = false;
    HeldChildren kids(_children);
    for (Node* c : kids)
        if (c->_parent == this && c->_running) c->onExit();
}

// Works down the whole subtree and drops actions and schedules for good, unlike onExit, which
// merely pauses them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    HeldChildren kids(_children);
    for (Node* c : kids) c->cleanup();
}

void Node::draw() {}

void Node::visit() {
    // Hides the children too, since they are reached only from here.
    if (!_visible) return;
    size_t i = 0;
    // Relies on the sorted list: with children at -1, 0 and 3, the -1 child is drawn first, then
    // this node, then the other two on top. Indexing with a fresh size check keeps the loop in
    // bounds if a visit changes the list.
    for (; i < _children.size() && _children[i]->_zOrder < 0; ++i) _children[i]->visit();
    draw();
    for (; i < _children.size(); ++i) _children[i]->visit();
}

void Node::describe(std::string&) const {}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) {
        ENG_LOGW("Node", "runAction: null action ignored");
        return nullptr;
    }
    // Set before the action is added, because pausing, stopping and the destructor skip the
    // manager while it is false.
    _usedActions = true;
    actions()->addAction(action, this, !_running);
    return action;
}

void Node::stopAction(Action* action) {
    if (_usedActions && action) actions()->removeAction(action);
}
void Node::stopAllActions() {
    if (_usedActions) actions()->removeAllActionsFromTarget(this);
}
void Node::stopActionByTag(int tag) {
    if (_usedActions) actions()->removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return _usedActions ? actions()->getActionByTag(tag, this) : nullptr;
}
int Node::numberOfRunningActions() const {
    return _usedActions ? actions()->numberOfRunningActionsInTarget(this) : 0;
}

// ---- schedules ----

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    _usedScheduler = true;
    // The callback captures the bare pointer, so it must be unscheduled before the node dies; the
    // destructor does that.
    sched()->scheduleUpdate(this, priority, !_running, [this](float dt) { update(dt); }, this);
}

void Node::unscheduleUpdate() {
    if (_usedScheduler) sched()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.f, kRepeatForever, 0.f); }
void Node::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kRepeatForever, 0.f); }
void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    if (!selector) return;
    _usedScheduler = true;
    sched()->schedule(selector, this, interval, repeat, delay, !_running);
}
// A repeat count of 0 means a single call, made after the delay.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.f, 0, delay); }
void Node::unschedule(SEL_SCHEDULE selector) {
    if (_usedScheduler && selector) sched()->unschedule(selector, this);
}
bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return _usedScheduler && sched()->isScheduled(selector, this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.f, kRepeatForever, 0.f, key);
}
void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0.f, key);
}
// The key names the callback, since function objects cannot be compared; unschedule and
// isScheduled need the same key.
void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    if (!callback) return;
    _usedScheduler = true;
    sched()->schedule(callback, this, interval, repeat, delay, !_running, key, this);
}
void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    schedule(callback, 0.f, 0, delay, key);
}
void Node::unschedule(const std::string& key) {
    if (_usedScheduler) sched()->unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
    return _usedScheduler && sched()->isScheduled(key, this);
}

void Node::unscheduleAllSelectors() {
    if (_usedScheduler) sched()->unscheduleAllForTarget(this);
}

// Keeps the entries in place, so a node that leaves and enters again without cleanup picks up
// where it stopped.
void Node::pauseSchedulerAndActions() {
    if (_usedScheduler) sched()->pauseTarget(this);
    if (_usedActions) actions()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    if (_usedScheduler) sched()->resumeTarget(this);
    if (_usedActions) actions()->resumeTarget(this);
}

}  // namespace eng
