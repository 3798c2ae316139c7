/*
 * Builds the pieces the two screens draw with: level labels, pictures from files or loaded sheets,
 * and buttons. A level label attaches itself to its parent, while sprites and buttons come back
 * without one, so the caller adds them. Labels and buttons are null when they cannot be created.
 */
#include "tactics/PositionGuideArt.h"

#include "framework/Utils.h"
#include "widgets/MButton.h"
#include "widgets/MGraySprite.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/WidgetUtil.h"

namespace posguideart {

MLabel* levelLabel(eng::Node* parent, int lv, float x, float y) {
    MLabel* l = MLabel::create("", "Arial", 12);
    if (!l) return nullptr;
    setLevelText(l, lv);
    l->setColor(eng::Color3B(0, 255, 0));
    // The right edge stays at x, so a longer number grows to the left.
    l->setAnchorPoint(eng::Vec2(1, 0));
    l->setPosition(x, y);
    parent->addChild(l, 2);
    return l;
}

void setLevelText(MLabel* label, int lv) {
    if (label) label->setString(screenart::lang("c_cl_lv") + std::to_string(lv));
}

eng::Sprite* filePicture(const std::string& file, bool grey) {
    if (file.empty()) return nullptr;
    return grey ? Utils::createSpriteWithGrayColor(file) : eng::Sprite::create(file);
}

eng::Sprite* greyFrame(const std::string& frame) {
    eng::Sprite* normal = screenart::frame(frame);
    // A grey copy needs the sheet's texture and the frame's rectangle in it. Without a texture, or
    // when the copy fails, the normal sprite is tinted to half brightness instead.
    if (normal->getTexture()) {
        if (eng::Sprite* grey = MGraySprite::createWithTexture(normal->getTexture(), normal->getTextureRect()))
            return grey;
    }
    normal->setColor(eng::Color3B(128, 128, 128));
    return normal;
}

MButton* frameButton(float x, float y, const char* up, const char* down, const char* disabled, eng::Ref* target,
                     eng::SEL_MenuHandler selector) {
    MButton* b = MButton::create(x, y, up, down, disabled, target, selector, true);
    if (!b) return nullptr;
    // Fills in only pictures that were named but not found; a null name stays without one.
    if (up && !b->getNormalImg()) b->setNormalImg(screenart::frame(up));
    if (down && !b->getSelectedImg()) b->setSelectedImg(screenart::frame(down));
    if (disabled && !b->getDisabledImg()) b->setDisabledImg(screenart::frame(disabled));
    b->unSelected();
    b->setEnabled(true);
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return b;
}

MButton* fileButton(float x, float y, const std::string& file, eng::Ref* target, eng::SEL_MenuHandler selector) {
    MButton* b = MButton::create(x, y, nullptr, nullptr, nullptr, target, selector, false);
    if (!b) return nullptr;
    b->setNormalImg(widgetutil::pictureOrPlaceholder(file, false));
    b->setSelectedImg(widgetutil::pictureOrPlaceholder(file, false));
    b->unSelected();
    b->setEnabled(true);
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return b;
}

}  // namespace posguideart
