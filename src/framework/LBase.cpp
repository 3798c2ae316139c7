#include "framework/LBase.h"

#include <algorithm>

#include "eng/Actions.h"
#include "eng/ScrollView.h"
#include "eng/Touch.h"
#include "framework/ScreenRect.h"

namespace {
// The shown scroll views under `node` that take touches, the topmost first
// (children before their parent, higher z before lower).
void collectScrollViews(eng::Node* node, std::vector<eng::ScrollView*>& out) {
    const std::vector<eng::Node*>& kids = node->getChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->isVisible()) collectScrollViews(*it, out);
    auto* view = dynamic_cast<eng::ScrollView*>(node);
    if (view && view->isTouchEnabled() && view->isRunning()) out.push_back(view);
}
}  // namespace

LBase::~LBase() { dropHanded(); }

bool LBase::init() {
    if (!eng::Layer::init()) return false;
    CreateLayer();
    AfterCreateLayer();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void LBase::onEnter() { eng::Layer::onEnter(); }

void LBase::onExit() {
    dropHanded();
    eng::Layer::onExit();
}

void LBase::showLocation(const eng::Vec2& point) { setPosition(point); }

void LBase::registerWithTouchDispatcher() {
    eng::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority() - 128, true);
}

bool LBase::dispatchTouchBegan(eng::Touch* touch) {
    dropLostTouches(touch);
    if (!onTouchBegan(touch)) return false;
    if (isRunning()) handToScrollView(touch);
    return true;
}

void LBase::dispatchTouchMoved(eng::Touch* touch) {
    onTouchMoved(touch);
    auto it = std::find_if(mHanded.begin(), mHanded.end(), [touch](const Handed& h) { return h.touch == touch; });
    if (it == mHanded.end()) return;
    eng::ScrollView* view = it->view;
    view->retain();  // what the move scrolls may close this screen
    if (view->isRunning()) view->onTouchMoved(touch);
    view->release();
}

void LBase::dispatchTouchEnded(eng::Touch* touch) {
    onTouchEnded(touch);
    Handed h{};
    if (takeHanded(touch, h)) finishHanded(h, false);
}

void LBase::dispatchTouchCancelled(eng::Touch* touch) {
    onTouchCancelled(touch);
    Handed h{};
    if (takeHanded(touch, h)) finishHanded(h, true);
}

// The engine's scroll views register at priority 0, after every screen, so
// a claiming screen reaches them only this way; a table view registered
// after its screen at the same priority is served before it and already
// follows the touch.
void LBase::handToScrollView(eng::Touch* touch) {
    std::vector<eng::ScrollView*> views;
    collectScrollViews(this, views);
    // A view served before this screen already has it.
    for (eng::ScrollView* view : views)
        if (view->isTracking(touch)) return;
    for (eng::ScrollView* view : views) {
        view->retain();
        if (view->onTouchBegan(touch)) {
            touch->retain();
            mHanded.push_back({touch, view});
            return;
        }
        view->release();
    }
}

bool LBase::takeHanded(const eng::Touch* touch, Handed& out) {
    auto it = std::find_if(mHanded.begin(), mHanded.end(), [touch](const Handed& h) { return h.touch == touch; });
    if (it == mHanded.end()) return false;
    out = *it;
    mHanded.erase(it);
    return true;
}

void LBase::finishHanded(const Handed& h, bool cancelled) {
    if (h.view->isRunning()) {
        if (cancelled) h.view->onTouchCancelled(h.touch);
        else h.view->onTouchEnded(h.touch);
    }
    h.view->release();
    h.touch->release();
}

// A touch whose end came while touch was off (a request on the wire), or
// while this screen was not listening, is gone from the dispatcher: every
// such hold goes at the next touch, whichever finger it is, so a list is not
// held by touches that ended long ago.
void LBase::dropLostTouches(const eng::Touch* beginning) {
    const eng::TouchDispatcher* dispatcher = eng::TouchDispatcher::getInstance();
    std::vector<Handed> lost;
    for (auto it = mHanded.begin(); it != mHanded.end();) {
        if (it->touch == beginning || !dispatcher->isTouchDown(it->touch)) {
            lost.push_back(*it);
            it = mHanded.erase(it);
        } else {
            ++it;
        }
    }
    for (const Handed& h : lost) {
        // A view that follows another touch by now keeps following it.
        if (h.view->isRunning() && h.view->isTracking(h.touch)) h.view->onTouchCancelled(h.touch);
        h.view->release();
        h.touch->release();
    }
}

void LBase::dropHanded() {
    std::vector<Handed> handed;
    handed.swap(mHanded);
    for (const Handed& h : handed) {
        h.view->release();
        h.touch->release();
    }
}

void LBase::openWithMoveToRight() {
    float width = ScreenRect::GetScreenRect().size.width;
    setPosition(-2.f * width, 0.f);
    eng::FiniteTimeAction* move = eng::EaseExponentialOut::create(eng::MoveTo::create(1.0f, eng::Vec2(0.f, 0.f)));
    if (mMaskAfterAction)
        runAction(eng::Sequence::create(move, eng::CallFunc::create(this, callfunc_selector(LBase::showMask))));
    else
        runAction(move);
}

void LBase::addWhiteFlash() {
    eng::Rect screen = ScreenRect::GetScreenRect();
    eng::LayerColor* flash =
        eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), screen.size.width, screen.size.height);
    if (!flash) return;
    addChild(flash);
    flash->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::FadeOut::create(0.5f)));
}

void LBase::openWithScale() {
    addWhiteFlash();
    setScale(0.f);
    runAction(eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.2f), eng::ScaleTo::create(0.2f, 1.0f)));
}

void LBase::openWithScaleAndMask() {
    setScale(0);
    runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.0f),
                                    eng::CallFunc::create(this, callfunc_selector(LBase::showMask))));
}

void LBase::openWithRotate() {
    addWhiteFlash();
    setScale(0.f);
    runAction(eng::Spawn::create(eng::ScaleTo::create(0.5f, 1.0f), eng::RotateBy::create(0.5f, 360.f)));
}

void LBase::closeWithRotate() {
    runAction(eng::Spawn::create(eng::ScaleTo::create(0.3f, 0.f), eng::RotateBy::create(0.3f, -360.f)));
}

void LBase::showMask() {
    eng::LayerColor* mask = eng::LayerColor::create(eng::Color4B(0, 0, 0, kMaskAlpha));
    if (mask) addChild(mask, kMaskZ);
}
