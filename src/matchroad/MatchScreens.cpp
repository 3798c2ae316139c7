/*
 * Creates pictures, buttons, labels and team icons, placing and anchoring them before adding them
 * to the given parent, which then keeps them alive. The returned pointer is for further changes,
 * such as a colour or a tag, and is null where a label has no text or an icon cannot be had.
 * Sprite sheets go into a shared frame cache, so a screen calls addSheet before it asks for frames
 * and removeSheet when it is done.
 */
#include "matchroad/MatchScreens.h"

#include "eng/SpriteFrame.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetUtil.h"

namespace matchscreens {

eng::Sprite* addFrame(eng::Node* parent, const char* frame, const eng::Vec2& pos, const eng::Vec2& anchor, int z,
                      int tag) {
    eng::Sprite* s = widgetutil::pictureOrPlaceholder(frame, true);
    s->setAnchorPoint(anchor);
    s->setPosition(pos);
    parent->addChild(s, z, tag);
    return s;
}

MButton* addButton(eng::Node* parent, const char* up, const char* down, const eng::Vec2& pos,
                   const eng::Vec2& anchor, eng::Ref* target, eng::SEL_MenuHandler selector) {
    // Created without pictures, because both states are set from sprite frames right after;
    // unSelected then puts the button in its normal state.
    MButton* b = MButton::create(pos.x, pos.y, nullptr, nullptr, nullptr, target, selector, true);
    b->setNormalImg(widgetutil::pictureOrPlaceholder(up, true));
    b->setSelectedImg(widgetutil::pictureOrPlaceholder(down, true));
    b->unSelected();
    b->setAnchorPoint(anchor);
    parent->addChild(b);
    return b;
}

MLabel* addLabel(eng::Node* parent, const std::string& text, const char* font, float size, const eng::Vec2& pos,
                 const eng::Vec2& anchor, int z) {
    if (text.empty()) return nullptr;
    MLabel* l = MLabel::create(text, font, size);
    l->setAnchorPoint(anchor);
    l->setPosition(pos);
    parent->addChild(l, z);
    return l;
}

eng::Sprite* addTeamIcon(eng::Node* parent, const std::string& ico, const eng::Vec2& pos, const eng::Vec2& anchor) {
    const std::string file = "public/teamicon/" + ico + ".bin";
    // An empty `ico` would otherwise ask for "public/teamicon/.bin".
    if (ico.empty() || !ResManager::share()->fileIsExsit(file)) return nullptr;
    eng::Sprite* s = eng::Sprite::create(ResManager::share()->getResPath(file));
    // The file can exist and still not load as a picture, so this case also ends in null.
    if (!s) return nullptr;
    s->setAnchorPoint(anchor);
    s->setPosition(pos);
    parent->addChild(s);
    return s;
}

void addSheet(const char* plist) {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(plist));
}

void removeSheet(const char* plist) {
    // Must resolve the same plist path as addSheet. The cache is shared, so other screens lose
    // these frames for later lookups too.
    eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(ResManager::share()->getResPath(plist));
}

}  // namespace matchscreens
