#pragma once
// A nine-slice sprite: the picture's corners keep their size and the middle
// stretches to the preferred size (its content size). Made from a file or a
// sheet frame and a cap-insets rectangle; a zero rectangle means the middle
// third of the picture.
#include "eng/Sprite.h"

namespace eng {

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    Scale9Sprite();
    ~Scale9Sprite() override;

    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setContentSize(const Size& size) override;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return mOriginalSize; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return mCapInsets; }
    float getInsetLeft() const { return mCapInsets.origin.x; }
    float getInsetTop() const { return mCapInsets.origin.y; }
    float getInsetRight() const { return mOriginalSize.width - mCapInsets.getMaxX(); }
    float getInsetBottom() const { return mOriginalSize.height - mCapInsets.getMaxY(); }
    SpriteFrame* getSpriteFrame() const { return mFrame; }
    // Shows another frame, keeping the preferred size.
    void setSpriteFrame(SpriteFrame* frame);

    const char* kindName() const override { return "Scale9Sprite"; }
    void describe(std::string& out) const override;

private:
    SpriteFrame* mFrame = nullptr;  // retained
    std::string mName;              // frame or file name for the dump
    Rect mCapInsets;
    Size mOriginalSize;
};

}  // namespace eng
