#pragma once
// An integer drawn with digit pictures cut from one image: digits 0..9 run
// left to right from the image's origin, wrapping into rows when the image
// is narrower than ten digits. The number is centred on the widget's
// position.
#include "eng/Layer.h"
#include "eng/Texture.h"

class MNumber : public eng::Layer {
public:
    // fromFrame: `image` is a sprite-frame name (its texture and origin are
    // used), else a picture file.
    static MNumber* create(long long number, const std::string& image, float digitWidth, float digitHeight,
                           bool fromFrame);
    using eng::Layer::init;
    bool init(long long number, const std::string& image, float digitWidth, float digitHeight, bool fromFrame);
    ~MNumber() override;

    void setNumber(long long number);
    long long getNumber() const { return mNumber; }
    void setNumberBits(int count);
    const eng::Size& getSize() const { return mSize; }
    void showLocation(const eng::Vec2& point) { setPosition(point); }

    const char* kindName() const override { return "MNumber"; }

private:
    eng::Texture2D* mTexture = nullptr;  // retained
    int mOriginX = 0, mOriginY = 0;
    int mDigitW = 0, mDigitH = 0;
    long long mNumber = 0;
    int mMinDigits = 0;
    eng::Size mSize;
};
