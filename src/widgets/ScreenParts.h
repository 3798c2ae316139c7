#pragma once
// Pieces every screen's construction shares.
#include "eng/Node.h"
#include "eng/Sprite.h"
#include "framework/ScreenRect.h"
#include "widgets/ScreenArt.h"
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
    return screenart::centredBackground(screen, frame, size);
}
