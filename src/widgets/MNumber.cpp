/*
 * Shows a number as a row of sprites cut from one digit texture. init() finds the texture and the
 * origin of the digits, then calls setNumber(), which throws away the old digit sprites and lays
 * out new ones. The texture, cell size and minimum digit count stay in members, so a later
 * setNumber() or setNumberBits() can rebuild the row without loading again.
 */
#include "widgets/MNumber.h"

#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/SpriteFrame.h"
#include "widgets/WidgetMath.h"

MNumber* MNumber::create(long long number, const std::string& image, float digitWidth, float digitHeight,
                         bool fromFrame) {
    return eng::createAutoreleased<MNumber>(number, image, digitWidth, digitHeight, fromFrame);
}

MNumber::~MNumber() {
    if (mTexture) mTexture->release();
}

bool MNumber::init(long long number, const std::string& image, float digitWidth, float digitHeight,
                   bool fromFrame) {
    if (!eng::Layer::init()) return false;
    setAnchorPoint(eng::Vec2(0, 0));
    eng::Texture2D* t = nullptr;
    if (fromFrame) {
        if (eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance()->spriteFrameByName(image)) {
            t = f->getTexture();
            // The frame is a part of a larger texture, so its corner is added when digits are cut.
            // For a picture file the origin stays (0, 0).
            mOriginX = static_cast<int>(f->getRect().origin.x);
            mOriginY = static_cast<int>(f->getRect().origin.y);
        }
    } else {
        t = eng::TextureCache::getInstance()->addImage(image);
    }
    if (t) {
        // Held for the widget's lifetime, because each setNumber() cuts new sprites from it. A
        // missing picture is logged but does not fail init(): the widget exists and draws no
        // digits.
        t->retain();
        mTexture = t;
    } else {
        eng::logMissing(eng::LogLevel::Error, "MNumber", image, "digit picture missing: %s", image.c_str());
    }
    mDigitW = static_cast<int>(digitWidth);
    mDigitH = static_cast<int>(digitHeight);
    setNumber(number);
    return true;
}

void MNumber::setNumber(long long number) {
    mNumber = number;
    removeAllChildren();
    const std::vector<int> digits = widgetmath::numberDigits(number, mMinDigits);
    const int count = static_cast<int>(digits.size());
    // Set before the early return, so getSize() is right even without a picture: three digits of
    // 20 by 30 give 60 by 30.
    mSize = eng::Size(static_cast<float>(count * mDigitW), static_cast<float>(mDigitH));
    if (!mTexture || mDigitW <= 0 || mDigitH <= 0) return;
    // Whole digits across the texture: 100 pixels at 20 per digit give 5 per row. The check above
    // keeps this division from a zero width.
    const int perRow = mTexture->getPixelsWide() / mDigitW;
    for (int i = 0; i < count; ++i) {
        const eng::Rect r = widgetmath::digitRect(digits[static_cast<size_t>(i)], perRow, mDigitW, mDigitH,
                                                  mOriginX, mOriginY);
        eng::Sprite* s = eng::Sprite::createWithTexture(mTexture, r);
        if (!s) continue;
        s->setAnchorPoint(eng::Vec2(0, 0.5f));
        s->setPosition(widgetmath::digitX(i, count, mDigitW), 0);
        addChild(s);
    }
}

// Stores the count that setNumber() hands to numberDigits() and lays the current number out again,
// so the two setters can be called in either order.
void MNumber::setNumberBits(int count) {
    mMinDigits = count;
    setNumber(mNumber);
}
