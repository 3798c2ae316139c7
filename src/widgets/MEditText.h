#pragma once
// The single-line text input: the engine's text field acting as its own
// input-method delegate and touch handler (-129, swallowing, giving way to
// the screens drawn over its own), with a blinking cursor, an optional
// background, a password mode, and a group rule that keeps only one cursor
// visible on screen.
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "eng/TextField.h"
#include "eng/Touch.h"

class MEditText : public eng::TextField, public eng::TextFieldDelegate, public eng::TouchDelegate {
public:
    static constexpr int kTouchPriority = -129;

    static MEditText* create(eng::Node* node, const char* placeholder, const eng::Size& dimensions,
                             eng::TextHAlignment alignment, const std::string& font, float fontSize);
    static MEditText* create(eng::Node* node, const char* placeholder, const std::string& font, float fontSize);
    ~MEditText() override;

    void initCursorSprite(int height);
    void setBackground(eng::Sprite* sprite);
    eng::Sprite* getBackground() const { return mBackground; }

    const std::string& getInputText() const { return mInputText; }
    // An empty text leaves the field as it is.
    void setInputText(const std::string& text);
    // Empties the field: the placeholder shows again.
    void clearInputText();
    void setContent(const std::string&) {}
    void setPasswordMode(bool on) { mPassword = on; }
    bool isPasswordMode() const { return mPassword; }
    void setEditable(bool on) { mEditable = on; }
    bool isEditable() const { return mEditable; }

    eng::Rect getRect() const;
    bool isInEditText(eng::Touch* touch) const;
    void openIME();
    void closeIME();
    void showCursor();
    void hideCursor();
    void updateCursor(const std::string& text);
    eng::Sprite* getCursor() const { return mCursor; }

    void setString(const std::string& text) override;
    // What the field shows: the text, stars in password mode, or the placeholder.
    const std::string& getShownText() const { return shownText(); }

    static void addGroupMember(MEditText* e);
    static void removeGroupMember(MEditText* e);
    static void hideAllGroupMemberCursor();
    static const std::vector<MEditText*>& group() { return mGroupEditTextVec; }

    // Input-method delegate.
    bool onTextFieldAttachWithIME(eng::TextField*) override { return false; }
    bool onTextFieldDetachWithIME(eng::TextField*) override { return false; }
    bool onTextFieldInsertText(eng::TextField* sender, const char* text, int len) override;
    bool onTextFieldDeleteBackward(eng::TextField* sender, const char* delText, int len) override;

    // Touch handler.
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    bool givesWayTo(const eng::TouchDelegate* later) const override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override {}  // the followed node has no visible effect

    const char* kindName() const override { return "MEditText"; }

private:
    MEditText() = default;
    using eng::TextField::init;
    void init(eng::Node* node);

    std::string mInputText;
    eng::Sprite* mBackground = nullptr;  // retained
    bool mPassword = false;
    eng::Node* mFollowed = nullptr;
    eng::Sprite* mCursor = nullptr;
    eng::Vec2 mCursorPos;
    bool mEditable = true;

    static std::vector<MEditText*> mGroupEditTextVec;
};
