#pragma once
// The six-axis ability chart: six values (100 = full radius) drawn as a
// closed outline round a centre. The user sets the fields directly.
#include "eng/Layer.h"

class Hexagon : public eng::Layer {
public:
    ENG_CREATE_FUNC(Hexagon)

    void draw() override;
    const char* kindName() const override { return "Hexagon"; }

    eng::Vec2 center;
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;  // 0..255
    float a1 = 0.f, a2 = 0.f, a3 = 0.f, a4 = 0.f, a5 = 0.f, a6 = 0.f;
};
