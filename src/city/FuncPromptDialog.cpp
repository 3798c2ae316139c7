/*
 * Shows one modal prompt and carries out what follows when it is confirmed. The type picks the
 * title, and type and key together pick the award text, in which one piece may be replaced.
 * CreateLayer builds the picture, the texts and the OK button; btn_OK_Callback then closes the
 * prompt and, for some types, asks for the bag again or opens the newly unlocked function.
 */
#include "city/FuncPromptDialog.h"

#include <cstdlib>

#include "city/CityArt.h"
#include "city/CityHooks.h"
#include "data/AwardConfig.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "eng/Touch.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "net/MyDatabase.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {
// Title keys by type; the award section of each type has the same number.
const char* const kTitleKeys[FuncPromptDialog::kTypes] = {
    "c_fpd_retire_success", "c_fpd_get_first",   "c_fpd_rise_success", "c_fpd_cup_unlock",  "c_fpd_chapter_unlock",
    "c_fpd_levelup",        "c_fpd_building_lv", "c_fpd_race_unlock",  "c_fpd_star_success", "c_fpd_sign_success",
    "c_fpd_cup_fail1",      "c_fpd_cup_fail2",   "c_fpd_league_up",    "c_fpd_league_down", "c_fpd_formation_lv",
};
}  // namespace

// The range test comes before the array access, so a type such as -1 or 15 gives null and the
// dialog simply has no title.
const char* FuncPromptDialog::titleKey(int t) { return t >= 0 && t < kTypes ? kTitleKeys[t] : nullptr; }

FuncPromptDialog* FuncPromptDialog::create(int type, const std::string& awardKey, const std::string& replaceFrom,
                                           const std::string& replaceTo) {
    auto* d = new FuncPromptDialog();
    // CreateLayer reads these fields, so they are filled before init().
    d->type = type;
    d->awardKey = awardKey;
    d->replaceFrom = replaceFrom;
    d->replaceTo = replaceTo;
    if (d->init()) {
        d->autorelease();
        return d;
    }
    delete d;
    return nullptr;
}

FuncPromptDialog::~FuncPromptDialog() {
    eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(ResManager::share()->getResPath(kSheet));
}

void FuncPromptDialog::CreateLayer() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(kSheet));
    const eng::Rect screen = ScreenRect::GetScreenRect();
    eng::Sprite* base = cityart::frame("fpd_dialog_base.png");
    const eng::Size bs = base->getContentSize();
    // Centres the base, which hangs from its top left corner: on an 800 by 480 screen a 400 by 300
    // base gets left 200, top 390 and mid 400. All later positions are offsets from these three.
    const float left = (screen.size.width - bs.width) / 2;
    const float top = (screen.size.height + bs.height) / 2;
    const float mid = left + bs.width / 2;
    base->setAnchorPoint(eng::Vec2(0, 1));
    base->setPosition(left, top);
    addChild(base);

    if (const char* key = titleKey(type)) {
        mTitle = cityart::text(key, 25);
        mTitle->setColor(eng::Color3B(85, 0, 104));
        mTitle->setPosition(mid, top - 106);
        addChild(mTitle);
    }
    // Without an award item the prompt still opens, only without a body.
    if (const AC_AwardItem* item = AwardConfig::share()->getAwardItem(type, awardKey)) {
        std::string text = item->text;
        // Both strings must be given, and only the first match is replaced: with "#" and "7",
        // "Level # of #" becomes "Level 7 of #".
        if (!replaceFrom.empty() && !replaceTo.empty()) {
            size_t at = text.find(replaceFrom);
            if (at != std::string::npos) text.replace(at, replaceFrom.size(), replaceTo);
        }
        mBody = MLabel::create(text, "Arial", 16, eng::Size(333, 0), eng::TextHAlignment::LEFT);
        mBody->setColor(eng::Color3B(0, 0, 0));
        mBody->setAnchorPoint(eng::Vec2(0, 1));
        mBody->setPosition(left + 36, top - 190);
        addChild(mBody);
    }
    mOK = cityart::button(mid, top - 292, "fpd_btn_ok_up.png", "fpd_btn_ok_down.png", this,
                          menu_selector(FuncPromptDialog::btn_OK_Callback));
    if (mOK) {
        mOK->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        mOK->setHandlerPriority(Dialog::kButtonPriority);
        addChild(mOK);
    }
    openWithScaleAndMask();
}

void FuncPromptDialog::registerWithTouchDispatcher() {
    // The priority lies kTouchOffset below the layer's own, and as onTouchBegan returns true the
    // prompt claims each touch that reaches it.
    eng::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority() - Dialog::kTouchOffset, true);
}

void FuncPromptDialog::btn_OK_Callback(eng::Ref*) {
    const int t = type;
    // Only the level-up type uses this number; there the key is the level itself, so "12" opens
    // the function for level 12. A key that does not start with a number gives 0.
    const int level = std::atoi(awardKey.c_str());
    retain();  // the callbacks below may run after this layer left its parent
    city::promptClosed();
    removeFromParentAndCleanup(true);
    if (t >= 1 && t <= 3) MyDatabase::share()->RInitPackData("", "", "");  // a cup reward went into the bag
    if (t == kTypeLevelUp) city::open(city::kTagOpenFunction, level);
    autorelease();  // gone at the end of the frame, after the button's handler
}
