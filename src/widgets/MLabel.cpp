/*
 * Builds a text label that can turn itself into its own shadow. While the shadow is on, the text
 * is drawn by mFront, a child label, so the overrides of setString(), setColor() and setVisible()
 * decide which of the two labels a change reaches. Text and visibility go to both, and colour goes
 * to the front one alone. Turning the shadow off copies the front colour back before the child is
 * dropped.
 */
#include "widgets/MLabel.h"

MLabel* MLabel::create(const std::string& text, const std::string& font, float size) {
    return create(text, font, size, eng::Size(), eng::TextHAlignment::CENTER, eng::TextVAlignment::TOP);
}

MLabel* MLabel::create(const std::string& text, const std::string& font, float size, const eng::Size& dimensions,
                       eng::TextHAlignment hAlign) {
    return create(text, font, size, dimensions, hAlign, eng::TextVAlignment::TOP);
}

MLabel* MLabel::create(const std::string& text, const std::string& font, float size, const eng::Size& dimensions,
                       eng::TextHAlignment hAlign, eng::TextVAlignment vAlign) {
    MLabel* l = new MLabel();
    if (l->initWithString(text, font, size, dimensions, hAlign, vAlign)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

MLabel::~MLabel() = default;

void MLabel::setString(const std::string& text) {
    eng::Label::setString(text);
    if (mFront) mFront->setString(text);
}

void MLabel::setColor(const eng::Color3B& color) {
    if (mShadowOn && mFront)
        mFront->setColor(color);
    else
        eng::Label::setColor(color);
}

void MLabel::setVisible(bool visible) {
    eng::Label::setVisible(visible);
    if (mShadowOn && mFront) mFront->setVisible(visible);
}

void MLabel::createShadowLabel(const eng::Color3B&) {
    if (mShadowOn) return;  // one front label at most
    // Set first because setShadowColor() and setShadowOpacity() return without effect while the
    // flag is off.
    mShadowOn = true;
    setShadowColor(eng::Color3B::BLACK);
    setShadowOpacity(kShadowOpacity);
    mFront = eng::Label::create(getString(), getFontName(), getFontSize(), getDimensions(), getHorizontalAlignment(),
                                getVerticalAlignment());
    // Without a front label the flag stays on, and setColor() and textColor() fall back to this
    // label.
    if (!mFront) return;
    mFront->setAnchorPoint(eng::Vec2(0, 0));
    mFront->setPosition(1, 1);
    mFront->setColor(eng::Color3B(255, 255, 255));
    addChild(mFront);
}

void MLabel::removeShadowLabel() {
    if (!mShadowOn) return;
    mShadowOn = false;
    if (mFront) {
        // The colour is read before the removal, which may free the front label. The base
        // setColor() is named to write to this label directly.
        eng::Label::setColor(mFront->getColor());
        mFront->removeFromParentAndCleanup(true);
        mFront = nullptr;
    }
}

void MLabel::setShadowOpacity(int opacity) {
    if (!mShadowOn) return;
    // The value is kept as passed, while the opacity applied is clamped to 0..255: 300 is drawn as
    // 255 and -5 as 0.
    mShadowOpacity = opacity;
    setOpacity(static_cast<uint8_t>(opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity)));
}

void MLabel::setShadowColor(const eng::Color3B& color) {
    if (mShadowOn) eng::Label::setColor(color);
}

eng::Color3B MLabel::textColor() const { return (mShadowOn && mFront) ? mFront->getColor() : getColor(); }
