#include "city/CityArt.h"

#include "framework/MLanguage.h"
#include "framework/ScreenRect.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetUtil.h"

namespace cityart {

eng::Sprite* frame(const std::string& name) { return widgetutil::pictureOrPlaceholder(name, true); }

MButton* button(float x, float y, const char* up, const char* down, eng::Ref* target,
                eng::SEL_MenuHandler selector) {
    MButton* b = MButton::create(x, y, up, down, nullptr, target, selector, true);
    if (!b) return nullptr;
    if (up && !b->getNormalImg()) b->setNormalImg(frame(up));
    if (down && !b->getSelectedImg()) {
        b->setSelectedImg(frame(down));
        b->unSelected();
    }
    b->setAnchorPoint(b->getButtonAnchor());  // places the stand-ins like real images
    return b;
}

MLabel* label(const std::string& shown, float size) { return MLabel::create(shown, "Arial", size); }

MLabel* text(const std::string& key, float size) { return label(MLanguage::share()->getLocalLang(key), size); }

eng::Rect blueWindow(eng::Node* parent, const std::string& titleKey, eng::Ref* target, eng::SEL_MenuHandler onBack,
                     eng::SEL_MenuHandler onClose) {
    const eng::Rect screen = ScreenRect::GetScreenRect();
    eng::Sprite* bg = frame("public_bluebackground.png");
    const eng::Size s = bg->getContentSize();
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
    if (MButton* close = button(0, 0, "public_blueLayerCloseBtn_up.png", "public_blueLayerCloseBtn_down.png", target,
                                onClose)) {
        close->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        const eng::Size c = close->getContentSize();
        close->setPosition(left + s.width - 1 - c.width / 2, top - 1 - c.height / 2);
        parent->addChild(close, 100);
    }
    return eng::Rect(left, top - s.height, s.width, s.height);
}

}  // namespace cityart
