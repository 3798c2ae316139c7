#pragma once
// The base of the shop screens: a layer that hears the server's answers and,
// while it is open, takes every touch (the screens under it get none).
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class ShopScreen : public LBase, public MDispatchDelegate {
public:
    bool onTouchBegan(eng::Touch*) override { return true; }
};
