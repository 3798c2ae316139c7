#pragma once
// Small building blocks the cup and friendly screens share: a text or a
// picture placed by its anchor, a club icon when its file exists, and a
// callback run on the next frame (outside the answer dispatch).
#include <string>

#include "eng/Actions.h"
#include "eng/Node.h"
#include "eng/Sprite.h"
#include "framework/ResManager.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace screenbits {

inline MLabel* addText(eng::Node* parent, const std::string& shown, float size, float x, float y,
                       const eng::Vec2& anchor, int z = 3) {
    MLabel* l = screenart::label(shown, size);
    if (!l) return nullptr;
    l->setAnchorPoint(anchor);
    l->setPosition(x, y);
    parent->addChild(l, z);
    return l;
}

inline eng::Sprite* addFrame(eng::Node* parent, const std::string& name, float x, float y,
                             const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f), int z = 1) {
    eng::Sprite* s = screenart::frame(name);
    s->setAnchorPoint(anchor);
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

// "public/teamicon/<icon>.bin" when the file exists, else null.
inline eng::Sprite* teamIcon(const std::string& icon) {
    const std::string file = "public/teamicon/" + icon + ".bin";
    if (icon.empty() || !ResManager::share()->fileIsExsit(file)) return nullptr;
    return eng::Sprite::create(ResManager::share()->getResPath(file));
}

template <class T>
void later(T* self, void (T::*cb)()) {
    self->runAction(eng::CallFunc::create([self, cb] { (self->*cb)(); }));
}

}  // namespace screenbits
