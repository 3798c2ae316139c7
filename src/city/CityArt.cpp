/*
 * Builds the city's sprites, labels and buttons, and assembles two kinds of window from them.
 * blueWindow works out its own centring and adds its pieces straight to the parent, while
 * entryPanel takes the corner and size from screenart and then slides the whole panel in. Both
 * measure from the background's top-left corner with y growing upwards, so a distance down is
 * subtracted.
 */
#include "city/CityArt.h"

#include "eng/Actions.h"
#include "eng/Director.h"
#include "framework/MLanguage.h"
#include "framework/ScreenRect.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/WidgetUtil.h"

namespace cityart {

eng::Sprite* frame(const std::string& name) { return widgetutil::pictureOrPlaceholder(name, true); }

MButton* button(float x, float y, const char* up, const char* down, eng::Ref* target,
                eng::SEL_MenuHandler selector) {
    return screenart::button(x, y, up, down, target, selector);
}

MLabel* label(const std::string& shown, float size) { return MLabel::create(shown, "Arial", size); }

// Takes a language key, whereas label shows its string as given; a key passed there would appear
// on screen untranslated.
MLabel* text(const std::string& key, float size) { return label(MLanguage::share()->getLocalLang(key), size); }

eng::Rect blueWindow(eng::Node* parent, const std::string& titleKey, eng::Ref* target, eng::SEL_MenuHandler onBack,
                     eng::SEL_MenuHandler onClose) {
    const eng::Rect screen = ScreenRect::GetScreenRect();
    eng::Sprite* bg = frame("public_bluebackground.png");
    const eng::Size s = bg->getContentSize();
    // On a 960x640 screen an 800x500 background gets left = 80 and top = 640 - 70 = 570.
    const float left = (screen.size.width - s.width) / 2;
    const float top = screen.size.height - (screen.size.height - s.height) / 2;
    bg->setAnchorPoint(eng::Vec2(0, 1));
    bg->setPosition(left, top);
    parent->addChild(bg);
    if (MButton* back = button(left, top, "public_blueLayerBackBtn_up.png", "public_blueLayerBackBtn_down.png", target,
                               onBack)) {
        back->setAnchorPoint(eng::Vec2(0, 1));
        parent->addChild(back, 100);
    }
    MLabel* title = text(titleKey, 28);
    title->setAnchorPoint(eng::Vec2(0.5f, 1));
    title->setPosition(left + s.width / 2, top - 5);
    parent->addChild(title, 100);
    // Made at 0,0 and placed afterwards, because the inset needs the button's own size. With left
    // 80, top 570, width 800 and a 60x60 button the centre lands at 849, 539, one point inside
    // both edges.
    if (MButton* close = button(0, 0, "public_blueLayerCloseBtn_up.png", "public_blueLayerCloseBtn_down.png", target,
                                onClose)) {
        close->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        const eng::Size c = close->getContentSize();
        close->setPosition(left + s.width - 1 - c.width / 2, top - 1 - c.height / 2);
        parent->addChild(close, 100);
    }
    // A rectangle starts at its bottom-left corner, hence top minus the height.
    return eng::Rect(left, top - s.height, s.width, s.height);
}

EntryPanel entryPanel(eng::Node* panel, const char* title, eng::Ref* target, eng::SEL_MenuHandler onClose,
                      eng::SEL_MenuHandler onLevelUp) {
    EntryPanel p;
    constexpr int kTagBackground = 7654;
    p.topLeft = screenart::centredBackground(panel, "public_bluebackground.png", &p.size, kTagBackground);
    // The tag is how the background is found again, since the call above returns only its corner.
    // The title becomes its child and so uses the background's own coordinates; the buttons below
    // are the panel's children and are offset from topLeft.
    if (eng::Node* bg = panel->getChildByTag(kTagBackground)) {
        eng::Sprite* t = screenart::frame(title);
        t->setAnchorPoint(eng::Vec2(0.5f, 1));
        t->setPosition(p.size.width / 2, p.size.height);
        bg->addChild(t, 1);
    }
    const eng::Vec2& o = p.topLeft;
    p.close = screenart::button(o.x + p.size.width - 45, o.y - 22, "public_blueLayerCloseBtn_up.png",
                                "public_blueLayerCloseBtn_down.png", target, onClose);
    if (p.close) {
        p.close->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        panel->addChild(p.close, 10);
    }
    p.levelUp = screenart::button(o.x, o.y - 44.5f, "btn_building_newlevelup_up.png",
                                  "btn_building_newlevelup_down.png", target, onLevelUp);
    if (p.levelUp) panel->addChild(p.levelUp, 10);
    const float h = eng::Director::getInstance()->getVisibleSize().height;
    // The pieces are laid out for a panel resting at 0,0, so the slide has to end there.
    panel->setPosition(0, h);
    panel->runAction(eng::EaseExponentialOut::create(eng::MoveTo::create(0.6f, eng::Vec2(0, 0))));
    return p;
}

}  // namespace cityart
