#pragma once
// What the shop screens draw alike: an item's icon button (its picture, or
// the default item picture) carrying the item id.
#include <string>

#include "data/ItemData.h"
#include "eng/Node.h"
#include "eng/Types.h"
#include "items/ItemArt.h"
#include "widgets/MButton.h"
#include "widgets/ScreenArt.h"

namespace shopart {

inline MButton* itemIcon(eng::Node* parent, const Item* row, float x, float y, eng::Ref* target,
                         eng::SEL_MenuHandler selector, int z = 4) {
    MButton* b = MButton::create(x, y, nullptr, nullptr, nullptr, target, selector, false);
    if (!b) return nullptr;
    b->setNormalImg(itemart::picture(row, eng::Size(60, 60)));
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    b->mUserNumber = row ? row->id : 0;
    parent->addChild(b, z);
    return b;
}

// Puts the frame `name` in place of the picture `s` (same parent, place,
// anchor and z), also where either is a placeholder.
inline void swapPicture(eng::Sprite*& s, const char* name) {
    eng::Node* parent = s ? s->getParent() : nullptr;
    if (!parent) return;
    eng::Sprite* next = screenart::frame(name);
    next->setAnchorPoint(s->getAnchorPoint());
    next->setPosition(s->getPosition());
    parent->addChild(next, s->getLocalZOrder());
    s->removeFromParentAndCleanup(true);
    s = next;
}

// The name of the picture a sprite shows (its frame, or the placeholder's).
inline std::string pictureName(const eng::Sprite* s) {
    if (!s) return "";
    return s->getPlaceholderName().empty() ? s->getFrameName() : s->getPlaceholderName();
}

}  // namespace shopart
