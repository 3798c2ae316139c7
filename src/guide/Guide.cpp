/*
 * Draws a dark veil with one clear hole and plays a tutorial step's events on top of it.
 * startEvent() pulls the next event from GuideKey and doEvent() swaps the panels and the mask for
 * it. A talk then moves on by taps on the overlay itself, while a click event waits until a tap
 * has gone through the hole and guiding() is called. When no event is left only a flag is set on
 * GuideKey, whose endGuide() does the closing.
 */
#include "guide/Guide.h"

#include "app/MainLayer.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Touch.h"
#include "framework/LoadManager.h"
#include "guide/GuideConfig.h"
#include "guide/GuideKey.h"
#include "guide/GuidePanels.h"
#include "data/MNetData.h"
#include "widgets/MButton.h"
#include "widgets/WidgetUtil.h"

namespace {

const char* const kSheets[] = {"guide/guide_a4.plist", "guide/xmsayhello_a8.plist",
                               "guide/guide_clickpanel_a8.plist"};
constexpr int kSkipZ = 1000000;
constexpr int kSkipPriority = -1000000;
// The hole erases the veil where it is drawn.
const eng::BlendFunc kHoleBlend{eng::BLEND_ZERO, eng::BLEND_ONE_MINUS_SRC_ALPHA};

}  // namespace

// ---------------------------------------------------------------- GuideMask

GuideMask::~GuideMask() {
    // The hole is never added as a child, so nothing but this reference keeps it; the veil is a
    // child and goes with the layer.
    if (hole) hole->release();
}

void GuideMask::registerWithTouchDispatcher() {
    eng::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority() - 129, true);
}

void GuideMask::showMask(const eng::Vec2& pos, float w, float h) {
    // Returns before anything is touched, so a mask already on show stays as it was.
    if (w == 0 || h == 0) return;
    holeW = w;
    holeH = h;
    if (hole) hole->release();
    // Alpha must be 255: kHoleBlend multiplies what is already in the veil by 1 - source alpha, so
    // 0.5 * (1 - 1) = 0 and the hole comes out clear. A lower alpha would leave part of the veil
    // behind.
    hole = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), w, h);
    hole->retain();
    hole->setPosition(pos);
    hole->setBlendFunc(kHoleBlend);
    if (veil) veil->removeFromParentAndCleanup(true);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    veil = eng::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    veil->setPosition(win.width / 2, win.height / 2);
    if (veil->getSprite()) veil->getSprite()->setBlendFunc(eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    addChild(veil, -1);
    // The clear has to come first and the hole be drawn before end(), since the hole only erases
    // what the texture already holds.
    veil->beginWithClear(0, 0, 0, 0.5f);
    hole->visit();
    veil->end();
}

void GuideMask::hideMask() {
    if (hole) {
        hole->release();
        hole = nullptr;
    }
    if (veil) {
        veil->removeFromParentAndCleanup(true);
        veil = nullptr;
    }
    holeW = holeH = 0;
}

bool GuideMask::insideHole(const eng::Vec2& p) const {
    return hole && hole->getBoundingBox().containsPoint(p);
}

bool GuideMask::onTouchBegan(eng::Touch* touch) {
    // True claims the touch and keeps it from the screen below; false lets it through.
    if (!hole) return true;
    return !insideHole(touch->getLocation());
}

// ---------------------------------------------------------------- Guide

Guide::Guide() {
    for (const char* sheet : kSheets) LoadManager::loadSheet(sheet);
}

Guide::~Guide() {
    for (const char* sheet : kSheets) LoadManager::unloadSheet(sheet);
}

Guide* Guide::create() {
    auto* g = new Guide();
    if (g->init()) {
        g->autorelease();
        return g;
    }
    delete g;
    return nullptr;
}

void Guide::startEvent() {
    if (GuideEvent* e = GuideKey::share()->nextEvent())
        doEvent(e);
    else
        endEvent();
}

// Set after nextEvent() has returned null, because its clearGuideData() resets this same flag.
void Guide::endEvent() { GuideKey::share()->ended = true; }

void Guide::doEvent(GuideEvent* event) {
    clearPanel();
    hideMask();
    currentEventId = event->getEventId();
    switch (currentEventId) {
    case GuideEvent::Talk: {
        setTouchRect(eng::Rect(0, 0, 1000, 1000));
        talkPanel = TalkPanel::create(static_cast<TalkEvent*>(event));
        if (talkPanel) addChild(talkPanel, 0, kTagTalkPanel);
        addSkipButton();
        break;
    }
    case GuideEvent::Click: {
        auto* click = static_cast<ClickEvent*>(event);
        showMask(eng::Vec2(click->x, click->y), click->w, click->h);
        if (ClickPanel* panel = ClickPanel::create(click)) addChild(panel, 0, kTagClickPanel);
        addSkipButton();
        break;
    }
    // This event and the ones below show nothing, so each goes straight on to the next through
    // startEvent(). The calls nest until a talk or click is shown or the list runs out.
    case GuideEvent::CommitStep:
        GuideKey::share()->reportStep(MNetData::share()->mUserInfo.guideStep);
        startEvent();
        break;
    case GuideEvent::SetStep:
        // endGuide() works with the counter as it stands at the end of the step: after a jump to 7
        // it pops and reports 7, then moves on to 8.
        MNetData::share()->mUserInfo.guideStep = static_cast<SetStepEvent*>(event)->step;
        startEvent();
        break;
    default:
        ENG_LOGW("Guide", "unknown tutorial event %d", currentEventId);
        startEvent();
        break;
    }
}

void Guide::guiding() {
    GuideKey* k = GuideKey::share();
    if (!k->guiding || k->paused || !waitForTarget) return;
    // Cleared before the next event starts, so one tap in the hole advances the script once
    // however often this is called.
    waitForTarget = false;
    startEvent();
}

void Guide::clearPanel() {
    removeChildByTag(kTagTalkPanel, true);
    removeChildByTag(kTagClickPanel, true);
    removeChildByTag(kTagSkip, true);
    // The panel was owned by the layer and is gone after the removal, so the pointer must not
    // outlive it.
    talkPanel = nullptr;
}

void Guide::addSkipButton() {
    removeChildByTag(kTagSkip, true);  // one at a time
    MButton* skip = MButton::create(700, 100, "gd_btn_skip_up.png", "gd_btn_skip_down.png", nullptr, this,
                                    menu_selector(Guide::btn_skip_Callback), true);
    if (!skip) return;
    if (!skip->getNormalImg()) skip->setNormalImg(widgetutil::pictureOrPlaceholder("gd_btn_skip_up.png", true));
    skip->setAnchorPoint(skip->getButtonAnchor());
    skip->setHandlerPriority(kSkipPriority);
    addChild(skip, kSkipZ, kTagSkip);
}

void Guide::btn_skip_Callback(eng::Ref*) { GuideKey::share()->requestSkip(); }

bool Guide::onTouchBegan(eng::Touch* touch) {
    const eng::Vec2 p = touch->getLocation();
    if (currentEventId == GuideEvent::Talk) {
        if (touchRect.containsPoint(p)) {
            // While the text is still being typed out, the first tap completes it and the next one
            // moves on.
            if (!talkPanel || talkPanel->isTypeWordOver())
                startEvent();
            else
                talkPanel->setTypeWordsOver();
        }
        return true;
    }
    if (!hole) return true;
    if (insideHole(p)) {
        // The script stays on this event: the tap goes to the control below, and guiding()
        // advances only when this flag is set.
        waitForTarget = true;
        return false;
    }
    return true;
}
