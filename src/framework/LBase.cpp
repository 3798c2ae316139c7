#include "framework/LBase.h"

#include "eng/Actions.h"
#include "eng/Touch.h"
#include "framework/ScreenRect.h"

bool LBase::init() {
    if (!eng::Layer::init()) return false;
    CreateLayer();
    AfterCreateLayer();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void LBase::onEnter() { eng::Layer::onEnter(); }

void LBase::onExit() { eng::Layer::onExit(); }

void LBase::showLocation(const eng::Vec2& point) { setPosition(point); }

void LBase::registerWithTouchDispatcher() {
    eng::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority() - 128, true);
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
