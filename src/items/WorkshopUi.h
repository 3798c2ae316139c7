#pragma once
// What the workshop's screens (reform, batch refine, combine) build alike.
#include <string>

#include "data/MNetData.h"
#include "eng/Node.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "items/ItemsBlock.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace workshopui {

inline ItemsBlock& state() { return MNetData::share()->block<ItemsBlock>(); }
inline std::string lang(const std::string& key) { return MLanguage::share()->getLocalLang(key); }
inline void click() { AudioManager::share()->playEffectClickButton(); }

// The user value of the button or toggle that called back; -1 for anything else.
inline int userOf(eng::Ref* sender) {
    if (auto* b = dynamic_cast<MButton*>(sender)) return b->mUserNumber;
    if (auto* t = dynamic_cast<MToggleButton*>(sender)) return t->mUserNumber;
    return -1;
}

// An Arial label added to `parent` above its pictures.
inline MLabel* label(eng::Node* parent, const std::string& text, float size, const eng::Color3B& color, float x,
                     float y, const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f), bool shadow = false) {
    MLabel* l = MLabel::create(text, "Arial", size);
    // The shadow first: making it gives the text its default colour.
    if (shadow) l->createShadowLabel();
    l->setColor(color);
    l->setAnchorPoint(anchor);
    l->setPosition(x, y);
    parent->addChild(l, 3);
    return l;
}

}  // namespace workshopui
