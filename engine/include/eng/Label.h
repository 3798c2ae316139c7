#pragma once
// A TrueType text label. Nothing is rasterised: the content size comes from
// the text metric (eng/TextMetrics.h), so layouts are deterministic.
// Content size: the dimensions where given (a zero side is measured), else
// the measured text. Anchor (0.5, 0.5).
#include "eng/Sprite.h"
#include "eng/TextMetrics.h"

#include <string>
#include <vector>

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Sprite {
public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlign);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    bool init() override;
    virtual bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::CENTER,
                                TextVAlignment vAlign = TextVAlignment::TOP);

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return mText; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return mFontName; }
    void setFontSize(float size);
    float getFontSize() const { return mFontSize; }
    void setDimensions(const Size& dim);
    const Size& getDimensions() const { return mDimensions; }
    void setHorizontalAlignment(TextHAlignment a) { mHAlign = a; }
    TextHAlignment getHorizontalAlignment() const { return mHAlign; }
    void setVerticalAlignment(TextVAlignment a) { mVAlign = a; }
    TextVAlignment getVerticalAlignment() const { return mVAlign; }

    // The lines as laid out (wrapped at the dimensions' width and at "\n").
    const TextLayout& getLayout() const { return mLayout; }
    // Measures again (after the text metric was replaced).
    void relayout();

    void draw() override {}
    const char* kindName() const override { return "Label"; }
    void describe(std::string& out) const override;

protected:
    // Lays out and sizes the label for the text shown (which a text field
    // may set to its placeholder).
    void showText(const std::string& shown);
    const std::string& shownText() const { return mShown; }

    std::string mText;
    std::string mShown;
    std::string mFontName;
    float mFontSize = 12.0f;
    Size mDimensions;
    TextHAlignment mHAlign = TextHAlignment::CENTER;
    TextVAlignment mVAlign = TextVAlignment::TOP;
    TextLayout mLayout;
};

}  // namespace eng
