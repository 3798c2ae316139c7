/*
 * Implements three buttons that turn touches into a selector call on a target. MButton and
 * MToggleButton show one of up to three child pictures (normal, selected, disabled), found by tag
 * when scale or anchor changes; MLabelButton recolours an underlined text instead. MButton springs
 * back on release, while MToggleButton keeps its selected state between taps. The pictures belong
 * to the node as children, and the member pointers only refer to them. When no disabled picture is
 * given, a grey copy of the normal one is made inside setEnabled().
 */
#include "widgets/MButton.h"

#include <cmath>

#include "eng/Touch.h"
#include "framework/Utils.h"
#include "widgets/MGraySprite.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetUtil.h"

namespace {

// In frame mode the name is looked up among the loaded sprite frames, otherwise it is a file path.
eng::Sprite* imageFrom(const char* name, bool frameMode) {
    if (!name) return nullptr;
    return frameMode ? eng::Sprite::createWithSpriteFrameName(name) : eng::Sprite::create(name);
}

// Swaps a child image: the old one goes (with cleanup), the new one comes in
// at its z and tag. Nothing happens when the sprite is already installed.
bool swapImage(eng::Node* owner, eng::Sprite*& slot, eng::Sprite* sprite, int z, int tag) {
    // Without this check, setting the installed sprite again would remove it first, which could
    // destroy it before it is added back.
    if (sprite == slot) return false;
    if (slot) slot->removeFromParentAndCleanup(true);
    slot = sprite;
    if (sprite) owner->addChild(sprite, z, tag);
    return true;
}

// The disabled look made from the normal image when no disabled image was
// given, placed like the normal image; null when there is no normal image.
eng::Sprite* greyCopyOf(eng::Sprite* normal, const std::string& normalName, bool frameMode, float scale) {
    if (!normal) return nullptr;
    eng::Sprite* grey = nullptr;
    if (!normal->getPlaceholderName().empty()) {
        // A stand-in has no texture to grey: the disabled look stands in too,
        // dimmed, so a disabled button without its artwork is still seen.
        grey = eng::Sprite::createPlaceholder(normal->getPlaceholderName(), normal->getContentSize());
        grey->setColor(eng::Color3B(128, 128, 128));
    } else {
        // A sprite frame is only a part of a larger texture, so the copy takes the normal
        // picture's texture and rectangle; a picture from its own file is made again from the file
        // name.
        grey = frameMode ? MGraySprite::createWithTexture(normal->getTexture(), normal->getTextureRect())
                         : Utils::createSpriteWithGrayColor(normalName);
    }
    if (grey) {
        // setAnchorPoint() and setScale() reach only the pictures that exist when they are called,
        // so a copy made later has to be given the current values here.
        grey->setAnchorPoint(normal->getAnchorPoint());
        grey->setScale(scale);
    }
    return grey;
}

// Does nothing unless both target and selector are set, so a button without a call-back can still
// be pressed.
void call(eng::Ref* target, eng::SEL_MenuHandler selector, eng::Ref* sender) {
    if (target && selector) (target->*selector)(sender);
}

}  // namespace

// ---------------------------------------------------------------- MButton

MButton* MButton::create(float x, float y, const char* normal, const char* selected, const char* disabled,
                         eng::Ref* target, eng::SEL_MenuHandler selector, bool frameMode) {
    return eng::createAutoreleased<MButton>(x, y, normal, selected, disabled, target, selector, frameMode);
}

// The order matters. The pictures come first, because the label is centred by the content size and
// the grey copy is made from the normal picture. setEnabled() precedes unSelected(), which does
// nothing on a disabled button, and the anchor is set last so that it reaches every picture, the
// grey copy included.
bool MButton::init(float x, float y, const char* normal, const char* selected, const char* disabled,
                   eng::Ref* target, eng::SEL_MenuHandler selector, bool frameMode) {
    if (!LBase::init()) return false;
    mFrameMode = frameMode;
    setTarget(target, selector);
    setTouchEnabled(true);
    setPosition(x, y);
    if (normal) mNormalName = normal;
    // A grey copy is wanted only when there is a normal picture to make it from and no disabled
    // picture was named.
    mGreyDisabled = normal && !disabled;
    setNormalImg(makeImage(normal));
    setSelectedImg(makeImage(selected));
    swapImage(this, mDisabled, makeImage(disabled), kDisabledZ, kTagDisabled);
    if (mNormal) setContentSize(mNormal->getContentSize());
    setString(" ", "Arial", 20);
    setEnabled(true, false);
    unSelected();
    setAnchorPoint(eng::Vec2(0, 0));
    return true;
}

eng::Sprite* MButton::makeImage(const char* name) const { return imageFrom(name, mFrameMode); }

void MButton::setTarget(eng::Ref* target, eng::SEL_MenuHandler selector) {
    mTarget = target;
    mSelector = selector;
}

// The button's size follows the normal picture; null removes the picture and leaves the size as it
// was. A grey copy is brought up to date by the next setEnabled().
void MButton::setNormalImg(eng::Sprite* sprite) {
    if (swapImage(this, mNormal, sprite, 0, kTagNormal) && sprite) setContentSize(sprite->getContentSize());
}

void MButton::setSelectedImg(eng::Sprite* sprite) { swapImage(this, mSelected, sprite, 0, kTagSelected); }

// A disabled picture given after creation is the button's own from then on:
// no grey copy of the normal image replaces it.
void MButton::setDisabledImg(eng::Sprite* sprite) {
    if (sprite) mGreyDisabled = false;
    swapImage(this, mDisabled, sprite, kDisabledZ, kTagDisabled);
}

void MButton::setEnabled(bool enabled, bool clickWhenDisabled) {
    mEnabled = enabled;
    mClickWhenDisabled = clickWhenDisabled;
    // Built again on every call, so it always matches the normal image.
    if (mGreyDisabled) {
        // When no copy can be made, the disabled picture already installed stays.
        if (eng::Sprite* grey = greyCopyOf(mNormal, mNormalName, mFrameMode, mScale))
            swapImage(this, mDisabled, grey, kDisabledZ, kTagDisabled);
    }
    if (mDisabled) mDisabled->setVisible(!enabled);
    // Normal and disabled pictures are shown in turn, never both.
    if (mNormal) mNormal->setVisible(enabled);
}

// Swaps the normal picture for the selected one; with no selected picture the normal one stays, so
// the button does not vanish while pressed.
void MButton::selected() {
    if (!mEnabled) return;
    if (mSelected) {
        if (mNormal) mNormal->setVisible(false);
        mSelected->setVisible(true);
    } else if (mNormal) {
        mNormal->setVisible(true);
    }
}

void MButton::unSelected() {
    // A disabled button is left alone, since showing the normal picture here would put it together
    // with the disabled one.
    if (!mEnabled) return;
    if (mNormal) mNormal->setVisible(true);
    if (mSelected) mSelected->setVisible(false);
}

// Replaces the label rather than changing its text, because font and size may differ; the old
// z-order is carried over. The new label is always red, so setStringColor() has to be called after
// this, not before.
void MButton::setString(const std::string& text, const std::string& font, float size) {
    int z = 0;
    if (eng::Node* old = getChildByTag(kTagLabel)) {
        z = old->getZOrder();
        old->removeFromParentAndCleanup(true);
    }
    MLabel* label = MLabel::create(text, font, size);
    if (!label) return;
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size& cs = getContentSize();
    // The pictures hang on the node's origin by their anchor, so their centre depends on it. For a
    // 100 x 40 button the label goes to (50, 20) with anchor (0, 0) and to (0, 0) with anchor
    // (0.5, 0.5).
    label->setPosition(cs.width * (0.5f - mAnchor.x), cs.height * (0.5f - mAnchor.y));
    label->setColor(eng::Color3B(255, 0, 0));
    addChild(label, z, kTagLabel);
}

void MButton::setStringColor(const eng::Color3B& color) {
    if (MLabel* l = getLabel()) l->setColor(color);
}

MLabel* MButton::getLabel() const { return dynamic_cast<MLabel*>(getChildByTag(kTagLabel)); }

// Scales the pictures, not the node, so the label keeps its size. The factor is remembered for
// touchRect() and for grey copies made later.
void MButton::setScale(float s) {
    mScale = s;
    for (int tag : {kTagNormal, kTagSelected, kTagDisabled})
        if (eng::Node* n = getChildByTag(tag)) n->setScale(s);
}

// Kept in the button and applied to the pictures; the node's own anchor is not changed, which is
// why touchRect() passes mAnchor along.
void MButton::setAnchorPoint(const eng::Vec2& anchor) {
    mAnchor = anchor;
    for (int tag : {kTagNormal, kTagSelected, kTagDisabled})
        if (eng::Node* n = getChildByTag(tag)) n->setAnchorPoint(anchor);
}

// Returns an empty texture instead of null when there is no picture, so the result can be used
// unchecked. That one is autoreleased: a caller that keeps it must retain it.
eng::Texture2D* MButton::getTexture() {
    if (mNormal && mNormal->getTexture()) return mNormal->getTexture();
    eng::Texture2D* empty = new eng::Texture2D();
    empty->autorelease();
    return empty;
}

void MButton::click() {
    // A disabled button still calls back if setEnabled() was given clickWhenDisabled.
    if (mEnabled || mClickWhenDisabled) call(mTarget, mSelector, this);
}

// Reading clears the mark, so each release is reported once to code that polls; a new touch clears
// it too.
bool MButton::getClickUp() {
    bool up = mClickUp;
    mClickUp = false;
    return up;
}

eng::Rect MButton::touchRect() const { return widgetutil::anchoredWorldRect(this, mAnchor, mScale); }

// A disabled button claims the touch as well: selected() then changes nothing, and click() decides
// whether a call is made.
bool MButton::onTouchBegan(eng::Touch* touch) {
    if (!widgetutil::visibleUpToRoot(this)) return false;
    if (!touchRect().containsPoint(touch->getLocation())) return false;
    mTouchLocation = touch->getLocation();
    mTouching = true;
    mClickUp = false;
    selected();
    // In press mode the call-back comes at touch down, after the touch state is set, and
    // onTouchEnded() does not call it again.
    if (mPressMode) click();
    return true;
}

void MButton::onTouchEnded(eng::Touch* touch) {
    unSelected();
    mTouching = false;
    // Set before click(), so a call-back that asks getClickUp() already sees this release.
    mClickUp = true;
    // Last: the call-back may close the screen that owns this button.
    if (!mPressMode) click();
}

void MButton::onTouchCancelled(eng::Touch* touch) {
    mTouching = false;
    mClickUp = true;
}

// ---------------------------------------------------------- MToggleButton

MToggleButton* MToggleButton::create(float x, float y, const char* normal, const char* selected,
                                     const char* disabled, eng::Ref* target, eng::SEL_MenuHandler selector,
                                     bool frameMode) {
    return eng::createAutoreleased<MToggleButton>(x, y, normal, selected, disabled, target, selector, frameMode);
}

// Follows the same order as MButton::init() for the same reasons, but makes no label. unSelected()
// also puts the selection state to off.
bool MToggleButton::init(float x, float y, const char* normal, const char* selected, const char* disabled,
                         eng::Ref* target, eng::SEL_MenuHandler selector, bool frameMode) {
    if (!LBase::init()) return false;
    mFrameMode = frameMode;
    setTarget(target, selector);
    setTouchEnabled(true);
    setPosition(x, y);
    if (normal) mNormalName = normal;
    mGreyDisabled = normal && !disabled;
    setNormalImg(makeImage(normal));
    setSelectedImg(makeImage(selected));
    swapImage(this, mDisabled, makeImage(disabled), MButton::kDisabledZ, kTagDisabled);
    setEnabled(true);
    unSelected();
    setAnchorPoint(eng::Vec2(0, 0));
    return true;
}

eng::Sprite* MToggleButton::makeImage(const char* name) const { return imageFrom(name, mFrameMode); }

void MToggleButton::setTarget(eng::Ref* target, eng::SEL_MenuHandler selector) {
    mTarget = target;
    mSelector = selector;
}

// This pair is called instead of the normal one when a selected toggle in lock-off mode is tapped.
void MToggleButton::setLockOffSelector(eng::Ref* target, eng::SEL_MenuHandler selector) {
    mLockOffTarget = target;
    mLockOffSelector = selector;
}

void MToggleButton::setNormalImg(eng::Sprite* sprite) {
    if (swapImage(this, mNormal, sprite, 0, kTagNormal) && sprite) setContentSize(sprite->getContentSize());
}

void MToggleButton::setSelectedImg(eng::Sprite* sprite) { swapImage(this, mSelected, sprite, 0, kTagSelected); }

// As for MButton: a disabled picture given after creation stays.
void MToggleButton::setDisabledImg(eng::Sprite* sprite) {
    if (sprite) mGreyDisabled = false;
    swapImage(this, mDisabled, sprite, MButton::kDisabledZ, kTagDisabled);
}

// Changes only which picture shows; mIsSelected is not touched. While disabled, selected() and
// unSelected() do nothing, so the selection state is frozen until the toggle is enabled again.
void MToggleButton::setEnabled(bool enabled) {
    mEnabled = enabled;
    if (mGreyDisabled) {
        if (eng::Sprite* grey = greyCopyOf(mNormal, mNormalName, mFrameMode, mScale))
            swapImage(this, mDisabled, grey, MButton::kDisabledZ, kTagDisabled);
    }
    if (enabled) {
        if (mDisabled && mDisabled->isVisible()) mDisabled->setVisible(false);
        if (mNormal) mNormal->setVisible(true);
    } else {
        if (mDisabled) mDisabled->setVisible(true);
        if (mNormal) mNormal->setVisible(false);
    }
}

// Unlike MButton, the normal picture stays visible together with the selected one, so the selected
// picture can be a frame or glow around it. adjustOffset() lines the two up.
void MToggleButton::selected() {
    if (!mEnabled) return;
    if (mNormal) mNormal->setVisible(true);
    if (mSelected) mSelected->setVisible(true);
    mIsSelected = true;
}

void MToggleButton::unSelected() {
    if (!mEnabled) return;
    if (mNormal) mNormal->setVisible(true);
    if (mSelected) mSelected->setVisible(false);
    mIsSelected = false;
}

// Centres a larger selected picture on the normal one when both share a corner anchor. With widths
// 60 and 40 and anchor x = 0 the offset is -10: the selected picture spans -10 to 50, the normal
// one 0 to 40, and both have their middle at 20. At anchor 0.5 the middles already coincide, so
// the offset is 0.
void MToggleButton::adjustOffset() {
    if (!mNormal || !mSelected) return;
    const eng::Size n = mNormal->getContentSize();
    const eng::Size s = mSelected->getContentSize();
    auto offset = [](float a, float b, float anchor) {
        if (anchor == 0.5f) return 0.f;
        float d = std::fabs(a - b) * 0.5f;
        return anchor < 0.5f ? -d : d;
    };
    mSelected->setPosition(offset(s.width, n.width, mAnchor.x), offset(s.height, n.height, mAnchor.y));
}

void MToggleButton::setAnchorPoint(const eng::Vec2& anchor) {
    mAnchor = anchor;
    for (int tag : {kTagNormal, kTagSelected, kTagDisabled})
        if (eng::Node* n = getChildByTag(tag)) n->setAnchorPoint(anchor);
    // Must follow the new anchor, since the direction of the offset depends on it.
    adjustOffset();
}

void MToggleButton::showLocation(const eng::Vec2& point) {
    setPosition(point);
    adjustOffset();
}

void MToggleButton::setScale(float s) {
    mScale = s;
    for (int tag : {kTagNormal, kTagSelected, kTagDisabled})
        if (eng::Node* n = getChildByTag(tag)) n->setScale(s);
}

void MToggleButton::click() {
    if (mEnabled) call(mTarget, mSelector, this);
}

void MToggleButton::clickWithLockOff() {
    if (mEnabled) call(mLockOffTarget, mLockOffSelector, this);
}

void MToggleButton::registerWithTouchDispatcher() {
    // Registers 128 below the button's own touch priority; mSwallow decides whether a claimed
    // touch is kept from other receivers.
    eng::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority() - 128, mSwallow);
}

// The swallow flag is handed over only at registration, so a toggle already registered is taken
// out and added again. Otherwise the value is just stored for the next registration.
void MToggleButton::registerTouchDispatcher(bool swallow) {
    mSwallow = swallow;
    eng::TouchDispatcher* d = eng::TouchDispatcher::getInstance();
    if (d->isRegistered(this)) {
        d->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

eng::Rect MToggleButton::touchRect() const { return widgetutil::anchoredWorldRect(this, mAnchor, mScale); }

bool MToggleButton::onTouchBegan(eng::Touch* touch) {
    // mTouchOff turns touches off without the disabled look. Nothing is changed at touch down; the
    // whole reaction is in onTouchEnded().
    if (mTouchOff || !widgetutil::visibleUpToRoot(this)) return false;
    return touchRect().containsPoint(touch->getLocation());
}

void MToggleButton::onTouchEnded(eng::Touch* touch) {
    // A passive toggle only reports the tap and leaves its state to the owner, who calls
    // selected() or unSelected().
    if (mPassive) {
        click();
        return;
    }
    if (mIsSelected) {
        // In lock-off mode a tap cannot switch a selected toggle off: it stays selected and the
        // lock-off call-back runs instead.
        if (mLockOffMode) {
            clickWithLockOff();
            return;
        }
        unSelected();
        // Switching off is silent unless mClickOnUnselect is set.
        if (mClickOnUnselect) click();
        return;
    }
    // The state changes before the call, so the call-back sees the toggle as selected.
    selected();
    click();
}

// ----------------------------------------------------------- MLabelButton

MLabelButton* MLabelButton::create(const std::string& text, const std::string& font, float size,
                                   const eng::Color3B& normal, const eng::Color3B& pressed, eng::Ref* target,
                                   eng::SEL_MenuHandler selector) {
    MLabel* label = MLabel::create(text, font, size);
    if (!label) return nullptr;
    return eng::createAutoreleased<MLabelButton>(label, normal, pressed, target, selector);
}

MLabelButton* MLabelButton::create(const std::string& text, const std::string& font, float size,
                                   const eng::Size& dimensions, eng::TextHAlignment hAlign,
                                   eng::TextVAlignment vAlign, const eng::Color3B& normal,
                                   const eng::Color3B& pressed, eng::Ref* target, eng::SEL_MenuHandler selector) {
    MLabel* label = MLabel::create(text, font, size, dimensions, hAlign, vAlign);
    if (!label) return nullptr;
    return eng::createAutoreleased<MLabelButton>(label, normal, pressed, target, selector);
}

// The label must not be null; both create() functions check that before coming here. The underline
// is optional and is skipped wherever it is used if it could not be made.
bool MLabelButton::init(MLabel* label, const eng::Color3B& normal, const eng::Color3B& pressed, eng::Ref* target,
                        eng::SEL_MenuHandler selector) {
    if (!LBase::init()) return false;
    mLabel = label;
    mLabel->setColor(normal);
    mLabel->setAnchorPoint(eng::Vec2(0, 0));
    addChild(mLabel);
    setContentSize(mLabel->getContentSize());
    mNormalColor = normal;
    mPressedColor = pressed;
    mTarget = target;
    mSelector = selector;
    mUnderLine = widgetutil::solidSprite(10, 2, normal);
    if (mUnderLine) {
        mUnderLine->setAnchorPoint(mAnchor);
        addChild(mUnderLine);
    }
    layoutUnderLine();
    return true;
}

void MLabelButton::layoutUnderLine() {
    if (!mUnderLine || !mLabel) return;
    const eng::Size ls = mLabel->getContentSize();
    // The line is made 10 wide and stretched to the text: a label 85 wide gives a scale of 8.5.
    mUnderLine->setScaleX(ls.width / 10.f);
    // This is the label's lower edge: with anchor y = 0.5 and height 24 it lies at -12, with
    // anchor y = 0 at 0.
    mUnderLine->setPosition(0, -mAnchor.y * ls.height);
}

void MLabelButton::setAnchorPoint(const eng::Vec2& anchor) {
    mAnchor = anchor;
    if (mLabel) mLabel->setAnchorPoint(anchor);
    if (mUnderLine) mUnderLine->setAnchorPoint(anchor);
    layoutUnderLine();
}

void MLabelButton::setUnderLineVisibility(bool visible) {
    if (mUnderLine) mUnderLine->setVisible(visible);
}

void MLabelButton::setString(const std::string& text) {
    if (!mLabel) return;
    mLabel->setString(text);
    // The new text may be wider or narrower, so the button's size and the underline are both
    // brought in line with it.
    setContentSize(mLabel->getContentSize());
    layoutUnderLine();
}

std::string MLabelButton::getString() const { return mLabel ? mLabel->getString() : std::string(); }

void MLabelButton::clickDown() {
    if (mLabel) mLabel->setColor(mPressedColor);
}

// The colour is restored before click(), because the call-back may close the screen that owns this
// button.
void MLabelButton::clickUp() {
    if (mLabel) mLabel->setColor(mNormalColor);
    click();
}

void MLabelButton::click() { call(mTarget, mSelector, this); }

// This button keeps no scale factor of its own, hence the fixed 1.
eng::Rect MLabelButton::touchRect() const { return widgetutil::anchoredWorldRect(this, mAnchor, 1.f); }

void MLabelButton::registerWithTouchDispatcher() {
    eng::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority() - 128, false);
}

bool MLabelButton::onTouchBegan(eng::Touch* touch) {
    if (!widgetutil::visibleUpToRoot(this)) return false;
    if (!touchRect().containsPoint(touch->getLocation())) return false;
    // Only the colour changes at touch down; the call-back waits for clickUp().
    clickDown();
    return true;
}
