#pragma once
// A sprite drawn in grey (BT.601 luma, alpha kept) through its own shader
// program: disabled buttons and locked items. Make it with create(), then
// initialise it with a texture and a rectangle.
#include "eng/Sprite.h"

class MGraySprite : public eng::Sprite {
public:
    static MGraySprite* create();
    static MGraySprite* createWithTexture(eng::Texture2D* texture, const eng::Rect& rect);

    using eng::Sprite::initWithTexture;
    bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated) override;
    void draw() override;
    // Drops the program and builds it again (after the GL context was lost).
    void listenBackToForeground(eng::Ref* object);

    const char* kindName() const override { return "MGraySprite"; }

private:
    void initProgram();
};
