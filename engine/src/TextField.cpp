/*
 * Lets a label take typed text, with the real text in mText and the placeholder shown while that
 * is empty. At most one field, sAttached, receives input, and the static ime functions pass text,
 * deletion and Enter on to it. The delegate is asked before typed changes and before attaching or
 * detaching, and its true answer stops the step.
 */
#include "eng/TextField.h"

namespace eng {

// Holds no reference; the destructor and onExit clear it so that it does not outlive the field.
TextField* TextField::sAttached = nullptr;

TextField* TextField::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                               TextHAlignment alignment, const std::string& fontName,
                                               float fontSize) {
    return createAutoreleasedWith<TextField>(
        [&](TextField* t) { return t->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize); });
}

TextField* TextField::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                               float fontSize) {
    return createAutoreleasedWith<TextField>(
        [&](TextField* t) { return t->initWithPlaceHolder(placeholder, fontName, fontSize); });
}

TextField::~TextField() {
    if (sAttached == this) sAttached = nullptr;
}

bool TextField::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                    TextHAlignment alignment, const std::string& fontName, float fontSize) {
    mPlaceHolder = placeholder;
    return initWithString("", fontName, fontSize, dimensions, alignment, TextVAlignment::TOP);
}

bool TextField::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize) {
    mPlaceHolder = placeholder;
    return initWithString("", fontName, fontSize);
}

void TextField::setString(const std::string& text) {
    // mText never holds the placeholder, so an empty field can be told from one where the same
    // words were typed.
    mText = text;
    showText(mText.empty() ? mPlaceHolder : mText);
}

void TextField::setPlaceHolder(const std::string& text) {
    mPlaceHolder = text;
    if (mText.empty()) showText(mPlaceHolder);
}

bool TextField::attachWithIME() {
    // A field already attached succeeds without asking the delegate again.
    if (sAttached == this) return true;
    if (mDelegate && mDelegate->onTextFieldAttachWithIME(this)) return false;
    if (sAttached) sAttached->detachWithIME();
    sAttached = this;
    return true;
}

bool TextField::detachWithIME() {
    if (sAttached != this) return true;
    if (mDelegate && mDelegate->onTextFieldDetachWithIME(this)) return false;
    sAttached = nullptr;
    return true;
}

void TextField::insertText(const char* text, int len) {
    if (!text || len <= 0) return;
    // Copied by length, so the input needs no terminator.
    std::string in(text, static_cast<size_t>(len));
    size_t nl = in.find('\n');
    // Only the part up to the first newline is inserted: "ab\ncd" adds "ab", then the newline ends
    // input and "cd" is dropped.
    std::string before = nl == std::string::npos ? in : in.substr(0, nl);
    if (!before.empty()) {
        if (mDelegate && mDelegate->onTextFieldInsertText(this, before.c_str(), static_cast<int>(before.size())))
            return;
        setString(mText + before);
    }
    if (nl == std::string::npos) return;
    // A delegate that takes the newline keeps the field attached.
    if (mDelegate && mDelegate->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void TextField::deleteBackward() {
    if (mText.empty()) return;
    // Step back over continuation bytes to the start of the last character.
    size_t start = mText.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(mText[start]) & 0xC0) == 0x80) --start;
    int n = static_cast<int>(mText.size() - start);
    // For "aé", bytes 61 C3 A9, start steps back from 2 to 1, so the delegate gets 2 bytes and "a"
    // remains.
    if (mDelegate && mDelegate->onTextFieldDeleteBackward(this, mText.c_str() + start, n)) return;
    setString(mText.substr(0, start));
}

bool TextField::imeInsertText(const std::string& text) {
    if (!sAttached) return false;
    sAttached->insertText(text.c_str(), static_cast<int>(text.size()));
    return true;
}

bool TextField::imeDeleteBackward() {
    if (!sAttached) return false;
    sAttached->deleteBackward();
    // True means that a field was attached, not that something was deleted.
    return true;
}

bool TextField::imePressEnter() { return imeInsertText("\n"); }

void TextField::onExit() {
    // Cleared directly and not through detachWithIME, so the delegate cannot refuse.
    if (sAttached == this) sAttached = nullptr;
    Label::onExit();
}

void TextField::describe(std::string& out) const {
    Label::describe(out);
    if (mText.empty()) out += " placeholder";
    if (sAttached == this) out += " ime";
}

}  // namespace eng
