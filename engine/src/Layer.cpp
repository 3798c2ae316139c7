/*
 * Gives a node the size of the visible area and connects it to touch and key input, and adds a
 * coloured variant that records itself as a filled rectangle. The enable flags and touch settings
 * can be changed at any time, but registration with the dispatchers happens only while the layer
 * is running: onEnter registers what is enabled, onExit takes it back, and setters called in
 * between apply at once.
 */
#include "eng/Layer.h"

#include <cstdio>

#include "eng/Director.h"
#include "eng/DrawRecorder.h"

namespace eng {

// A handler that goes away takes its registration with it.
TouchDelegate::~TouchDelegate() { TouchDispatcher::getInstance()->removeDelegate(this); }
// Runs after the derived parts are gone, so the removal can use nothing but the pointer, which is
// the key the dispatcher looks up.
KeypadDelegate::~KeypadDelegate() { KeypadDispatcher::getInstance()->removeDelegate(this); }

Layer::Layer() = default;

Layer::~Layer() {
    TouchDispatcher::getInstance()->removeDelegate(this);
    KeypadDispatcher::getInstance()->removeDelegate(this);
}

bool Layer::init() {
    if (!Node::init()) return false;
    // The position now places the lower-left corner, while scaling and rotation still turn about
    // the anchor, here the centre.
    ignoreAnchorPointForPosition(true);
    // The node's own anchor, not a subclass's override: a control that keeps
    // an anchor of its own (a label button's tap area) must not take this
    // default before it has built itself.
    Node::setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

// Only the one-by-one registration carries the swallow flag; in the other mode it has no effect.
void Layer::registerWithTouchDispatcher() {
    auto* d = TouchDispatcher::getInstance();
    if (_touchMode == TouchMode::OneByOne)
        d->addTargetedDelegate(this, _touchPriority, _swallowsTouches);
    else
        d->addStandardDelegate(this, _touchPriority);
}

void Layer::unregisterWithTouchDispatcher() { TouchDispatcher::getInstance()->removeDelegate(this); }

// A registered layer registers again so a changed setting takes effect.
void Layer::reregisterTouch() {
    // Otherwise the new setting just waits in its field until the layer is next registered.
    if (!_touchEnabled || !_running) return;
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled) {
    // Without this check, enabling twice while running would register the layer twice.
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    // Off stage the flag alone is stored, and onEnter acts on it later.
    if (!_running) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::setTouchPriority(int priority) {
    if (_touchPriority == priority) return;
    _touchPriority = priority;
    reregisterTouch();
}

void Layer::setTouchMode(TouchMode mode) {
    if (_touchMode == mode) return;
    _touchMode = mode;
    reregisterTouch();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (_swallowsTouches == swallows) return;
    _swallowsTouches = swallows;
    reregisterTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (_keypadEnabled == enabled) return;
    _keypadEnabled = enabled;
    if (!_running) return;
    if (enabled)
        KeypadDispatcher::getInstance()->addDelegate(this);
    else
        KeypadDispatcher::getInstance()->removeDelegate(this);
}

void Layer::onEnter() {
    // The layer registers before its children enter, so at equal priority
    // its children (registered later) are served first.
    if (_touchEnabled) registerWithTouchDispatcher();
    if (_keypadEnabled) KeypadDispatcher::getInstance()->addDelegate(this);
    Node::onEnter();
}

// The layer stops receiving input before its children begin to exit, so their exit handlers run
// with it already disconnected.
void Layer::onExit() {
    if (_touchEnabled) unregisterWithTouchDispatcher();
    if (_keypadEnabled) KeypadDispatcher::getInstance()->removeDelegate(this);
    Node::onExit();
}

// ---- LayerColor ----

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleasedWith<LayerColor>([&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

// Alpha 0 makes the default layer fully transparent.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    Size s = Director::getInstance()->getVisibleSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the visible size and would overwrite the requested one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float w) { setContentSize(Size(w, _contentSize.height)); }
void LayerColor::changeHeight(float h) { setContentSize(Size(_contentSize.width, h)); }
void LayerColor::changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

void LayerColor::draw() {
    if (DrawRecorder::target().empty()) return;  // on screen only the picture paints it
    const AffineTransform t = nodeToWorldTransform();
    const float w = _contentSize.width, h = _contentSize.height;
    DrawRecord r;
    r.kind = DrawRecord::Kind::SolidRect;
    // Corners run round the rectangle from the local origin. Each one is transformed by itself, so
    // a rotated or scaled layer is recorded as the right quadrilateral instead of an upright box.
    r.points = {t.apply(Vec2(0, 0)), t.apply(Vec2(w, 0)), t.apply(Vec2(w, h)), t.apply(Vec2(0, h))};
    // Alpha comes from the current opacity, so a later setOpacity shows in the record.
    r.color = Color4B(_color, _opacity);
    r.closed = true;
    r.blend = _blendFunc;
    DrawRecorder::record(std::move(r));
}

void LayerColor::describe(std::string& out) const {
    char buf[48];
    std::snprintf(buf, sizeof buf, " color=%d,%d,%d", _color.r, _color.g, _color.b);
    out += buf;
}

}  // namespace eng
