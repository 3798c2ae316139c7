/*
 * Lays out the bet rules as white text over a background, from the top down. All of it is built
 * once in CreateLayer, and each block is placed by the measured height of the block above, so
 * longer translations push the rest down. Closing goes through MainLayer.
 */
#include "worldclub/BetRule.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "competitions/ScreenBits.h"
#include "framework/AudioManager.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {
using screenart::lang;

const eng::Color3B kWhite(255, 255, 255);
}  // namespace

BetRule* BetRule::create() { return finishCreate(new BetRule()); }

void BetRule::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size);
    mClose = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                               menu_selector(BetRule::btn_Close_Callback));
    screenart::placeAtTopRight(mClose, o, size, 25, 27);
    if (mClose) addChild(mClose, 10);

    const float mid = o.x + size.width / 2, left = o.x + 80;
    // Returns the height of the text so that the caller can move y down, or 0 when no label was
    // made. A width of 0 gives an unwrapped label.
    auto text = [this](const std::string& shown, float size, float x, float y, const eng::Vec2& anchor,
                       float width) {
        MLabel* l = width > 0 ? MLabel::create(shown, "Arial", size, eng::Size(width, 0), eng::TextHAlignment::LEFT)
                              : MLabel::create(shown, "Arial", size);
        if (!l) return 0.f;
        l->setColor(kWhite);
        l->setAnchorPoint(anchor);
        l->setPosition(x, y);
        addChild(l, 3);
        return l->getContentSize().height;
    };
    const eng::Vec2 topLeft(0, 1);
    float y = o.y - 70;
    // y is the top of the next block. A title 30 high moves it down by 30 + 20 = 50.
    y -= text(lang("c_hm_pour_rule"), 25, mid, y, eng::Vec2(0.5f, 1), 0) + 20;
    const float baseHead = text(lang("c_hm_pour_rule_base"), 20, left, y, topLeft, 0);
    // Heading and content start at the same height, so the taller of the two decides where the
    // next row begins.
    y -= std::max(baseHead, text(lang("c_hm_pour_rule_base_content"), 20, left + 150, y, topLeft, 400)) + 16;
    float x = left;
    float timeHeight = 0;
    for (const char* key : {"c_hm_pour_time1", "c_hm_pour_time2", "c_hm_pour_time3"}) {
        MLabel* l = MLabel::create(lang(key), "Arial", 20);
        if (!l) continue;
        l->setColor(kWhite);
        l->setAnchorPoint(topLeft);
        l->setPosition(x, y);
        addChild(l, 3);
        // The three times stand side by side, each starting 30 after the end of the one before.
        x += l->getContentSize().width + 30;
        timeHeight = std::max(timeHeight, l->getContentSize().height);
    }
    y -= timeHeight + 16;
    const float oddsHead = text(lang("c_hm_pour_odds"), 20, left, y, topLeft, 0);
    (void)oddsHead;
    text(lang("c_hm_pour_odds_content"), 20, left + 150, y, topLeft, 400);
}

void BetRule::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutBetRule();
}
