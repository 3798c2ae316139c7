#pragma once
// The picture of the pitch: four tiles laid out as one; their combined size
// is the pitch layer's size. It also keeps the replay camera's point.
#include "framework/LBase.h"

class Map : public LBase {
public:
    ENG_CREATE_FUNC(Map)
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return false; }

    float cameraX = 0, cameraY = 0;
    float getMapWidth() const { return mWidth; }
    float getMapHeight() const { return mHeight; }

private:
    float mWidth = 0, mHeight = 0;
};
