#pragma once
// Shared pieces of the login screens.
#include "eng/Node.h"
#include "eng/Sprite.h"
#include "framework/ScreenRect.h"
#include "widgets/WidgetUtil.h"

// The engine's create-and-initialise pattern: the new screen autoreleased,
// or null (and deleted) when its init fails.
template <class T>
T* finishCreate(T* screen) {
    if (screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// Adds the sprite-frame picture `frame` to `screen`, centred on the visible
// screen and anchored at its top-left corner, which it returns: the origin
// the screen lays out its parts from.
inline eng::Vec2 addCentredBackground(eng::Node* screen, const char* frame, eng::Size* size = nullptr) {
    eng::Sprite* bg = widgetutil::pictureOrPlaceholder(frame, true);
    const eng::Size bs = bg->getContentSize();
    const eng::Vec2 c = ScreenRect::Center();
    const eng::Vec2 topLeft(c.x - bs.width / 2, c.y + bs.height / 2);
    bg->setAnchorPoint(eng::Vec2(0, 1));
    bg->setPosition(topLeft);
    screen->addChild(bg);
    if (size) *size = bs;
    return topLeft;
}
