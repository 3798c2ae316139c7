#pragma once
// An off-screen picture to draw into. Nothing is rasterised: begin() and
// end() open and close a pass in the draw log, and what is drawn in between
// (lines, colour layers' fills, sprites' quads) is logged with this render
// texture as its target and kept as its content, in order, until the next
// clear. What is drawn lands point for point, the texture covering the
// middle of the window (a texture of the window's size, centred on it, shows
// each draw where it was drawn). The sprite child shows the result (flipped
// in y, as render targets are).
#include "eng/DrawRecorder.h"
#include "eng/Sprite.h"

#include <vector>

namespace eng {

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Outside a pass: opens one, clears, closes it.
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return mDrawing; }
    Sprite* getSprite() const { return mSprite; }
    // "rt<N>", the target name in the draw log.
    const std::string& getId() const { return mId; }
    const Color4F& getClearColor() const { return mClearColor; }
    // What was drawn since the last clear (points in window coordinates).
    const std::vector<DrawRecord>& content() const { return mContent; }
    // A picture of the size, filled with the last clear colour.
    Image* newImage() const;
    int passCount() const { return mPasses; }

    const char* kindName() const override { return "RenderTexture"; }
    void describe(std::string& out) const override;

private:
    // Keeps the colour and records the clear into this texture's pass.
    void recordClear(float r, float g, float b, float a);

    Sprite* mSprite = nullptr;  // child
    Texture2D* mTexture = nullptr;  // retained
    std::string mId;
    std::string mPreviousTarget;
    std::vector<DrawRecord>* mPreviousContent = nullptr;
    std::vector<DrawRecord> mContent;
    bool mDrawing = false;
    int mPasses = 0;
    Color4F mClearColor = Color4F(0, 0, 0, 0);
};

}  // namespace eng
