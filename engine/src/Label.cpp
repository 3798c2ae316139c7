/*
 * Keeps a text with its font and box and turns them into a sprite-sized rectangle. Text changes
 * run from setString through showText to relayout, and font or box changes go to relayout
 * directly, so the layout and the node's size stay in step with the settings.
 */
#include "eng/Label.h"

#include <cstdio>

namespace eng {

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::CENTER, TextVAlignment::TOP);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign) {
    return create(text, fontName, fontSize, dimensions, hAlign, TextVAlignment::TOP);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign) {
    return createAutoreleasedWith<Label>(
        [&](Label* l) { return l->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign); });
}

bool Label::init() { return initWithString("", "Arial", 12.0f); }

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Sprite::init()) return false;
    mFontName = fontName;
    // A negative size becomes 0. The settings are stored before setString because it lays the text
    // out with them.
    mFontSize = fontSize > 0 ? fontSize : 0;
    mDimensions = dimensions;
    mHAlign = hAlign;
    mVAlign = vAlign;
    setString(text);
    return true;
}

// mText keeps the string that was set, while mShown is what gets laid out, so showText can display
// something else without losing the original.
void Label::setString(const std::string& text) {
    mText = text;
    showText(text);
}

void Label::showText(const std::string& shown) {
    mShown = shown;
    relayout();
}

// Each box side that is above zero wins over the measured one: a box of 200 by 0 around text
// measuring 150 by 24 gives 200 by 24.
void Label::relayout() {
    mLayout = layoutText(mShown, mFontSize, mDimensions.width);
    Size s(mDimensions.width > 0 ? mDimensions.width : mLayout.width,
           mDimensions.height > 0 ? mDimensions.height : mLayout.height);
    setTextureRect(Rect(Vec2(), s), false, s);
}

void Label::setFontName(const std::string& name) {
    mFontName = name;
    relayout();
}

void Label::setFontSize(float size) {
    mFontSize = size > 0 ? size : 0;
    relayout();
}

void Label::setDimensions(const Size& dim) {
    mDimensions = dim;
    relayout();
}

void Label::describe(std::string& out) const {
    Node::describe(out);
    appendQuoted(out, "text", mShown);
    appendQuoted(out, "font", mFontName);
    char buf[96];
    std::snprintf(buf, sizeof buf, " size=%g", static_cast<double>(mFontSize));
    out += buf;
    // The box is written only if a side was set.
    if (mDimensions.width > 0 || mDimensions.height > 0) {
        std::snprintf(buf, sizeof buf, " dim=(%.1f,%.1f)", static_cast<double>(mDimensions.width),
                      static_cast<double>(mDimensions.height));
        out += buf;
    }
}

}  // namespace eng
