/*
 * Builds the progress bar and the loading screen around it. LoadingBar stacks a full background, a
 * growing bar, a growing figure and a rolling icon, and setProgress() moves them together with the
 * percent text; a part that could not be made stays null and is skipped. Loading is a single
 * instance that owns itself until destroy(), passes its progress on to its bar and changes its tip
 * through a repeating action.
 */
#include "widgets/Loading.h"

#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetMath.h"
#include "widgets/WidgetUtil.h"

namespace {

// A named picture this device lacks is drawn as a placeholder of its size,
// so the bar keeps its place and shows its progress.
eng::Sprite* picture(const char* name, bool fromFrames) {
    // A null name means the caller wants no such part, so it gets no placeholder either.
    if (!name) return nullptr;
    return widgetutil::pictureOrPlaceholder(name, fromFrames);
}

// Holds the reference that new created; null before the first share() and again after destroy().
Loading* gLoading = nullptr;

}  // namespace

// -------------------------------------------------------------- LoadingBar

LoadingBar* LoadingBar::create(const char* down, const char* up, const char* people, const char* icon,
                               const eng::Rect& rect, bool fromFrames) {
    return eng::createAutoreleased<LoadingBar>(down, up, people, icon, rect, fromFrames);
}

eng::ProgressTimer* LoadingBar::makeTimer(const char* name, bool fromFrames) {
    eng::Sprite* s = picture(name, fromFrames);
    if (!s) return nullptr;
    eng::ProgressTimer* t = eng::ProgressTimer::create(s);
    if (!t) return nullptr;
    t->setType(eng::ProgressTimerType::BAR);
    // Anchored at the bottom left, so a timer's position is its lower left corner.
    t->setAnchorPoint(eng::Vec2(0, 0));
    return t;
}

// Positions are computed from rect, which is kept because setProgress() and the two text setters
// need it later. The background must be made before the figure, whose height above the bar comes
// from it.
bool LoadingBar::init(const char* down, const char* up, const char* people, const char* icon,
                      const eng::Rect& rect, bool fromFrames) {
    if (!eng::Layer::init()) return false;
    mRect = rect;
    if ((mBackground = makeTimer(down, fromFrames))) {
        // The background is a timer too, held at full so the whole picture shows.
        mBackground->setPercentage(mMax);
        mBackground->setPosition(rect.origin);
        addChild(mBackground);
    }
    if ((mBar = makeTimer(up, fromFrames))) {
        mBar->setPercentage(0);
        // Midpoint at the left and change along x only: the picture is uncovered from left to
        // right.
        mBar->setMidpoint(eng::Vec2(0, 0));
        mBar->setBarChangeRate(eng::Vec2(1, 0));
        mBar->setPosition(rect.origin);
        addChild(mBar);
    }
    if ((mFigure = makeTimer(people, fromFrames))) {
        mFigure->setPercentage(0);
        mFigure->setMidpoint(eng::Vec2(0, 0));
        mFigure->setBarChangeRate(eng::Vec2(1, 0));
        // The figure stands on top of the background; without one it stands on the bar's lower
        // edge.
        const float bgHeight = mBackground ? mBackground->getContentSize().height : 0.f;
        mFigure->setPosition(rect.origin.x, rect.origin.y + bgHeight);
        addChild(mFigure);
    }
    if ((mIcon = picture(icon, fromFrames))) {
        mIcon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // The icon is anchored at its centre, so half its height is added to rest it on the bar's
        // lower edge.
        mIcon->setPosition(rect.origin.x, rect.origin.y + mIcon->getContentSize().height / 2);
        addChild(mIcon);
    }
    if ((mPercent = MLabel::create("", "Arial", 20))) {
        mPercent->setColor(eng::Color3B(0, 0, 0));
        mPercent->setPosition(rect.getMidX(), rect.getMidY() - 5);
        addChild(mPercent);
    }
    return true;
}

void LoadingBar::setProgress(float p) {
    // Written as a negation so that NaN is refused as well as values outside the range; the bar
    // then keeps its last state.
    if (!(p >= 0.f && p <= mMax)) return;
    if (mBar) mBar->setPercentage(p);
    if (mFigure) mFigure->setPercentage(p);
    if (mIcon) {
        // The icon's centre runs along the whole bar width while it makes three full turns. At p =
        // 50 on a bar 687 wide it is 343.5 from the left end and turned by 540 degrees.
        mIcon->setPosition(mRect.origin.x + p / 100.f * mRect.size.width,
                           mRect.origin.y + mIcon->getContentSize().height / 2);
        mIcon->setRotation(p / 100.f * 1080.f);
    }
    if (mPercent) mPercent->setString(widgetmath::percentText(p));
}

// The label is made on the first call and only gets new text afterwards. Null leaves the old text
// in place; an empty string clears it.
void LoadingBar::setDescription(const char* text) {
    if (!text) return;
    if (mDescription) {
        mDescription->setString(text);
        return;
    }
    mDescription = MLabel::create(text, "Arial", 20, eng::Size(mRect.size.width, 0), eng::TextHAlignment::CENTER);
    if (!mDescription) return;
    mDescription->createShadowLabel(eng::Color3B::BLACK);
    mDescription->setColor(eng::Color3B(0, 0, 0));
    // Anchored at its bottom edge, so a text that wraps to more lines grows upwards, away from the
    // bar.
    mDescription->setAnchorPoint(eng::Vec2(0.5f, 0));
    mDescription->setPosition(mRect.getMidX(), mRect.origin.y + mRect.size.height - 5);
    addChild(mDescription);
}

void LoadingBar::setHint(const char* text) {
    if (!text) return;
    if (mHint) {
        mHint->setString(text);
        return;
    }
    mHint = MLabel::create(text, "Arial", 16, eng::Size(mRect.size.width, 0), eng::TextHAlignment::CENTER);
    if (!mHint) return;
    mHint->setColor(eng::Color3B(0, 0, 0));
    // Anchored at its top edge, so extra lines grow downwards, below the bar.
    mHint->setAnchorPoint(eng::Vec2(0.5f, 1));
    mHint->setPosition(mRect.getMidX(), mRect.origin.y);
    addChild(mHint);
}

// ----------------------------------------------------------------- Loading

Loading* Loading::share() {
    // A failed init() is logged but the instance is kept and returned, so callers get a non-null
    // pointer and init() is not tried again until after destroy().
    if (!gLoading) {
        gLoading = new Loading();  // the one reference is the instance's own
        if (!gLoading->init()) ENG_LOGE("Loading", "loading screen could not be built");
    }
    return gLoading;
}

void Loading::destroy() {
    if (!gLoading) return;
    Loading* l = gLoading;
    // Cleared before the teardown, so nothing reached from it can get the dying instance through
    // share(). The instance's own reference keeps it alive while it leaves its parent.
    gLoading = nullptr;
    l->removeFromParentAndCleanup(true);
    l->release();
}

void Loading::CreateLayer() {
    const eng::Rect screen = ScreenRect::GetScreenRect();
    const float W = screen.size.width;
    ResManager* res = ResManager::share();
    if (eng::Sprite* bg = eng::Sprite::create(res->getResPath("loading/ld_loading_bg.pvr.ccz"))) {
        bg->setAnchorPoint(eng::Vec2(0, 0));
        bg->setPosition(0, 0);
        addChild(bg);
    }
    // Kept in named strings because the pointers passed to LoadingBar::create() must stay valid
    // during that call.
    const std::string down = res->getResPath("loading/ld_loading_down.pvr.ccz");
    const std::string up = res->getResPath("loading/ld_loading_up.pvr.ccz");
    const std::string people = res->getResPath("loading/ld_loading_people.pvr.ccz");
    const std::string icon = res->getResPath("loading/ld_icon_football.pvr.ccz");
    mBar = LoadingBar::create(down.c_str(), up.c_str(), people.c_str(), icon.c_str(),
                              eng::Rect((W - 687) / 2, 25, 687, 30), false);
    if (mBar) addChild(mBar);
    if (eng::Sprite* base = eng::Sprite::create(res->getResPath("loading/ld_hint_base.pvr.ccz"))) {
        base->setAnchorPoint(eng::Vec2(0.5f, 0));
        base->setPosition(W / 2, 235);
        addChild(base);
    }
    if (MLabel* tip = MLabel::create(MLanguage::share()->getRandTip(), "Arial", 20)) {
        tip->setAnchorPoint(eng::Vec2(0.5f, 0));
        tip->setPosition(W / 2, 250);
        // The tag is how getTipLabel() finds the label again; no pointer to it is stored.
        addChild(tip, 0, kTagTip);
    }
    startTipCycle();
}

// Called from both CreateLayer() and onEnter(), so it first looks for a running cycle by tag;
// without that check two cycles would change the tip at once. The delay comes first, so the first
// tip stays for the full 3 seconds.
void Loading::startTipCycle() {
    if (getActionByTag(kTagTipCycle)) return;
    eng::Action* cycle = eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(kTipSeconds), eng::CallFunc::create(this, callfunc_selector(Loading::resetTips))));
    if (!cycle) return;
    cycle->setTag(kTagTipCycle);
    runAction(cycle);
}

void Loading::onEnter() {
    LBase::onEnter();
    startTipCycle();
}

void Loading::setProgress(float p) {
    // Kept before the bar sees it, so getProgress() also answers when there is no bar; the range
    // check is the bar's own.
    mProgress = p;
    if (mBar) mBar->setProgress(p);
}

void Loading::show() {
    // Already on screen means a load may be under way, so its progress must not fall back to 0.
    if (isVisible()) return;
    reset();
    setVisible(true);
}

MLabel* Loading::getTipLabel() const { return dynamic_cast<MLabel*>(getChildByTag(kTagTip)); }

void Loading::resetTips() {
    if (MLabel* tip = getTipLabel()) tip->setString(MLanguage::share()->getRandTip());
}
