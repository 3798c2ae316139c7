#pragma once
// A single-line text field: a label that shows its text, or its placeholder
// while empty, and takes typed text while it is attached to the input
// method. Only one field is attached at a time. The host and tests type
// through the static ime* hooks, which go to the attached field.
#include "eng/Label.h"

namespace eng {

class TextField;

// Each answer returns true to refuse (veto) what is about to happen.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextField* sender) { return false; }
    virtual bool onTextFieldDetachWithIME(TextField* sender) { return false; }
    virtual bool onTextFieldInsertText(TextField* sender, const char* text, int len) { return false; }
    virtual bool onTextFieldDeleteBackward(TextField* sender, const char* delText, int len) { return false; }
};

class TextField : public Label {
public:
    static TextField* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                               TextHAlignment alignment, const std::string& fontName,
                                               float fontSize);
    static TextField* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                               float fontSize);
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize) {
        return textFieldWithPlaceHolder(placeholder, fontName, fontSize);
    }
    ~TextField() override;

    bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize);
    bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize);

    // The typed text (not the placeholder).
    void setString(const std::string& text) override;
    const std::string& getString() const override { return mText; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return mPlaceHolder; }
    void setColorSpaceHolder(const Color3B& c) { mPlaceHolderColor = c; }
    const Color3B& getColorSpaceHolder() const { return mPlaceHolderColor; }
    int getCharCount() const { return static_cast<int>(utf8Length(mText)); }
    bool isShowingPlaceHolder() const { return mText.empty(); }

    void setDelegate(TextFieldDelegate* d) { mDelegate = d; }
    TextFieldDelegate* getDelegate() const { return mDelegate; }

    // False when the delegate refuses.
    virtual bool attachWithIME();
    virtual bool detachWithIME();
    bool isAttachedWithIME() const { return sAttached == this; }
    static TextField* attachedField() { return sAttached; }

    // What the input method delivers. Text up to a "\n" is inserted; the
    // "\n" itself closes the input method (after asking the delegate).
    void insertText(const char* text, int len);
    // Removes the last UTF-8 character.
    void deleteBackward();

    // Test and host hooks; false when no field is attached.
    static bool imeInsertText(const std::string& text);
    static bool imeDeleteBackward();
    static bool imePressEnter();

    void onExit() override;
    const char* kindName() const override { return "TextField"; }
    void describe(std::string& out) const override;

private:
    std::string mPlaceHolder;
    Color3B mPlaceHolderColor = Color3B(127, 127, 127);
    TextFieldDelegate* mDelegate = nullptr;
    static TextField* sAttached;
};

}  // namespace eng
