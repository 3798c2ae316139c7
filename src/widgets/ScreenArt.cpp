#include "widgets/ScreenArt.h"

#include "eng/SpriteFrame.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetUtil.h"

namespace screenart {

// A sheet that resolves to an empty path is skipped without an error; its frames then come out as
// placeholders.
void addSheet(const std::string& plist) {
    const std::string path = ResManager::share()->getResPath(plist);
    if (!path.empty()) eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
}

void removeSheet(const std::string& plist) {
    // Resolved the same way as in addSheet, so the cache is given the same path as long as the
    // lookup still gives the same answer.
    const std::string path = ResManager::share()->getResPath(plist);
    if (!path.empty()) eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(path);
}

bool hasFrame(const std::string& name) { return eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name); }

eng::Sprite* frame(const std::string& name) { return widgetutil::pictureOrPlaceholder(name, true); }

MButton* button(float x, float y, const char* up, const char* down, eng::Ref* target,
                eng::SEL_MenuHandler selector, const char* disabled) {
    MButton* b = MButton::create(x, y, up, down, disabled, target, selector, true);
    if (!b) return nullptr;
    // A name was given but the button holds no image for it: that gap alone is filled, and images
    // that did load stay.
    if (up && !b->getNormalImg()) b->setNormalImg(frame(up));
    if (down && !b->getSelectedImg()) {
        b->setSelectedImg(frame(down));
        // Puts the button back in its released state now that it has a pressed picture.
        b->unSelected();
    }
    if (disabled && !b->getDisabledImg()) {
        b->setDisabledImg(frame(disabled));
        b->setEnabled(b->isEnabled());  // shown only while disabled
    }
    b->setAnchorPoint(b->getButtonAnchor());  // places the stand-ins like real images
    return b;
}

MToggleButton* toggle(float x, float y, const char* up, const char* down, eng::Ref* target,
                      eng::SEL_MenuHandler selector) {
    MToggleButton* t = MToggleButton::create(x, y, up, down, nullptr, target, selector, true);
    if (!t) return nullptr;
    if (up && !t->getNormalImg()) t->setNormalImg(frame(up));
    if (down && !t->getSelectedImg()) t->setSelectedImg(frame(down));
    t->unSelected();
    return t;
}

std::string lang(const std::string& key) { return MLanguage::share()->getLocalLang(key); }

MLabel* label(const std::string& shown, float size) { return MLabel::create(shown, "Arial", size); }

MLabel* text(const std::string& key, float size) { return label(lang(key), size); }

eng::Vec2 centredBackground(eng::Node* parent, const std::string& name, eng::Size* size, int tag) {
    eng::Sprite* bg = frame(name);
    const eng::Size s = bg->getContentSize();
    const eng::Vec2 c = ScreenRect::Center();
    // y grows upwards, so the top edge is added: centre (480, 320) and a 400 x 200 picture give
    // (280, 420). The point is used unconverted as a position in the parent, which suits a parent
    // whose origin is the screen's.
    const eng::Vec2 topLeft(c.x - s.width / 2, c.y + s.height / 2);
    bg->setAnchorPoint(eng::Vec2(0, 1));
    bg->setPosition(topLeft);
    if (tag)
        parent->addChild(bg, 0, tag);
    else
        parent->addChild(bg);
    if (size) *size = s;
    return topLeft;
}

void placeAtTopRight(MButton* button, const eng::Vec2& topLeft, const eng::Size& size, float inX, float downY) {
    if (!button) return;
    button->setAnchorPoint(eng::Vec2(1, 1));
    // With the corner at (280, 420), a 400 x 200 area, inX 10 and downY 5, the button's top-right
    // corner lands on (670, 415).
    button->setPosition(topLeft.x + size.width - inX, topLeft.y - downY);
}

eng::Sprite* placePicture(eng::Node* parent, const std::string& name, const eng::Vec2& anchor, float x, float y,
                          int z) {
    eng::Sprite* s = frame(name);
    s->setAnchorPoint(anchor);
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

MLabel* placeText(eng::Node* parent, const std::string& shown, const char* font, float size, const eng::Color3B& color,
                  const eng::Vec2& anchor, float x, float y, int z) {
    MLabel* l = MLabel::create(shown, font, size);
    if (!l) return nullptr;
    l->setColor(color);
    l->setAnchorPoint(anchor);
    l->setPosition(x, y);
    parent->addChild(l, z);
    return l;
}

MButton* placeButton(eng::Node* parent, const char* up, const char* down, eng::Ref* target, eng::SEL_MenuHandler sel,
                     float x, float y, const eng::Vec2& anchor, int z) {
    MButton* b = button(x, y, up, down, target, sel);
    if (!b) return nullptr;
    // Replaces the anchor button() has just applied, so it must come after that call.
    b->setAnchorPoint(anchor);
    parent->addChild(b, z);
    return b;
}

MButton* placeFileButton(eng::Node* parent, const std::string& path, eng::Ref* target, eng::SEL_MenuHandler sel,
                         float x, float y, int z) {
    ResManager* res = ResManager::share();
    if (!res->fileIsExsit(path)) return nullptr;
    const std::string file = res->getResPath(path);
    // The final false marks the name as a file, where button() passes true for frame names.
    MButton* b = MButton::create(x, y, file.c_str(), nullptr, nullptr, target, sel, false);
    if (!b) return nullptr;
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    parent->addChild(b, z);
    return b;
}

}  // namespace screenart
