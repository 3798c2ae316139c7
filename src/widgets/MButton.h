#pragma once
// The three button classes every screen builds its controls from: the image
// button MButton, the two-state MToggleButton and the underlined text button
// MLabelButton. Each handles its own touches (targeted, at the layer's
// priority minus 128; MButton and MToggleButton swallow, MLabelButton does
// not) and calls target->selector(button) when clicked. A null target means
// no call. Screens pass menu_selector(Screen::onSomething), a member taking
// an eng::Ref* (the button).
#include <string>

#include "eng/Label.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"

class MLabel;

class MButton : public LBase {
public:
    enum { kTagNormal = 1, kTagSelected = 2, kTagDisabled = 3, kTagLabel = 4 };
    static constexpr int kDisabledZ = -100;

    // Image names are sprite-frame names in frame mode, else file names; a
    // null name means no such image.
    static MButton* create(float x, float y, const char* normal, const char* selected, const char* disabled,
                           eng::Ref* target, eng::SEL_MenuHandler selector, bool frameMode);
    using LBase::init;
    bool init(float x, float y, const char* normal, const char* selected, const char* disabled, eng::Ref* target,
              eng::SEL_MenuHandler selector, bool frameMode);
    void CreateLayer() override {}

    void setTarget(eng::Ref* target, eng::SEL_MenuHandler selector);
    void setNormalImg(eng::Sprite* sprite);
    void setSelectedImg(eng::Sprite* sprite);
    void setDisabledImg(eng::Sprite* sprite);
    eng::Sprite* getNormalImg() const { return mNormal; }
    eng::Sprite* getSelectedImg() const { return mSelected; }
    eng::Sprite* getDisabledImg() const { return mDisabled; }

    void setEnabled(bool enabled, bool clickWhenDisabled = false);
    bool isEnabled() const { return mEnabled; }
    bool isClickWhenDisabled() const { return mClickWhenDisabled; }
    void selected();
    void unSelected();

    void setString(const std::string& text, const std::string& font, float size);
    void setStringColor(const eng::Color3B& color);
    MLabel* getLabel() const;

    // Scales the images (and the touch area), not the node or the label.
    void setScale(float s) override;
    float getButtonScale() const { return mScale; }
    // Applied to the images; the node itself keeps its own anchor.
    void setAnchorPoint(const eng::Vec2& anchor) override;
    const eng::Vec2& getButtonAnchor() const { return mAnchor; }

    // The normal image's texture; an empty texture when there is none.
    eng::Texture2D* getTexture();
    void click();
    // True once after a touch ended.
    bool getClickUp();
    bool isTouching() const { return mTouching; }
    const eng::Vec2& getTouchLocation() const { return mTouchLocation; }
    void setPressMode(bool on) { mPressMode = on; }

    // The button registers at `priority` (dialogs put their buttons at -1000).
    void setHandlerPriority(int priority) { setTouchPriority(priority + 128); }

    // World-space touch area.
    eng::Rect touchRect() const;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override {}
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

    const char* kindName() const override { return "MButton"; }

    int mUserNumber = 0;
    std::string mUserText;

protected:
    eng::Sprite* makeImage(const char* name) const;

    eng::Ref* mTarget = nullptr;
    eng::SEL_MenuHandler mSelector = nullptr;
    eng::Vec2 mTouchLocation;
    eng::Vec2 mAnchor;
    float mScale = 1.f;
    bool mEnabled = false;
    bool mClickWhenDisabled = false;
    bool mTouching = false;
    bool mClickUp = false;
    eng::Sprite* mNormal = nullptr;  // children, not retained
    eng::Sprite* mSelected = nullptr;
    eng::Sprite* mDisabled = nullptr;
    bool mPressMode = false;
    std::string mNormalName;     // file name the grey copy is made from
    bool mGreyDisabled = false;  // a normal but no disabled image was given
    bool mFrameMode = false;
};

class MToggleButton : public LBase {
public:
    enum { kTagNormal = 1, kTagSelected = 2, kTagDisabled = 3 };

    static MToggleButton* create(float x, float y, const char* normal, const char* selected, const char* disabled,
                                 eng::Ref* target, eng::SEL_MenuHandler selector, bool frameMode);
    using LBase::init;
    bool init(float x, float y, const char* normal, const char* selected, const char* disabled, eng::Ref* target,
              eng::SEL_MenuHandler selector, bool frameMode);
    void CreateLayer() override {}

    void setTarget(eng::Ref* target, eng::SEL_MenuHandler selector);
    void setLockOffSelector(eng::Ref* target, eng::SEL_MenuHandler selector);
    void setNormalImg(eng::Sprite* sprite);
    void setSelectedImg(eng::Sprite* sprite);
    void setDisabledImg(eng::Sprite* sprite);
    eng::Sprite* getNormalImg() const { return mNormal; }
    eng::Sprite* getSelectedImg() const { return mSelected; }
    eng::Sprite* getDisabledImg() const { return mDisabled; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    void selected();
    void unSelected();
    bool isSelected() const { return mIsSelected; }

    void adjustOffset();
    void setAnchorPoint(const eng::Vec2& anchor) override;
    void showLocation(const eng::Vec2& point) override;
    void setScale(float s) override;

    void click();
    void clickWithLockOff();
    // Registers again, swallowing or not.
    void registerTouchDispatcher(bool swallow);
    void registerWithTouchDispatcher() override;
    void setHandlerPriority(int priority) { setTouchPriority(priority + 128); }

    eng::Rect touchRect() const;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override {}
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override {}

    const char* kindName() const override { return "MToggleButton"; }

    // Set by screens directly.
    bool mLockOffMode = false;   // touching a selected button calls the lock-off selector
    bool mPassive = false;       // touches only call back
    bool mClickOnUnselect = false;
    bool mTouchOff = false;      // ignores touches
    int mUserNumber = 0;
    std::string mUserText;

private:
    eng::Sprite* makeImage(const char* name) const;

    eng::Ref* mTarget = nullptr;
    eng::SEL_MenuHandler mSelector = nullptr;
    eng::Ref* mLockOffTarget = nullptr;
    eng::SEL_MenuHandler mLockOffSelector = nullptr;
    bool mEnabled = false;
    eng::Sprite* mNormal = nullptr;
    eng::Sprite* mSelected = nullptr;
    eng::Sprite* mDisabled = nullptr;
    bool mIsSelected = false;
    eng::Vec2 mAnchor;
    float mScale = 1.f;
    bool mSwallow = true;
    std::string mNormalName;     // file name the grey copy is made from
    bool mGreyDisabled = false;  // a normal but no disabled image was given
    bool mFrameMode = false;
};

class MLabelButton : public LBase {
public:
    static MLabelButton* create(const std::string& text, const std::string& font, float size,
                                const eng::Color3B& normal, const eng::Color3B& pressed, eng::Ref* target,
                                eng::SEL_MenuHandler selector);
    static MLabelButton* create(const std::string& text, const std::string& font, float size,
                                const eng::Size& dimensions, eng::TextHAlignment hAlign, eng::TextVAlignment vAlign,
                                const eng::Color3B& normal, const eng::Color3B& pressed, eng::Ref* target,
                                eng::SEL_MenuHandler selector);
    using LBase::init;
    bool init(MLabel* label, const eng::Color3B& normal, const eng::Color3B& pressed, eng::Ref* target,
              eng::SEL_MenuHandler selector);
    void CreateLayer() override {}

    void setAnchorPoint(const eng::Vec2& anchor) override;
    void setUnderLineVisibility(bool visible);
    void setString(const std::string& text);
    std::string getString() const;
    MLabel* getLabel() const { return mLabel; }
    eng::Sprite* getUnderLine() const { return mUnderLine; }

    void clickDown();
    void clickUp();
    void click();

    eng::Rect touchRect() const;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override { clickUp(); }
    void onTouchCancelled(eng::Touch* touch) override { clickUp(); }

    const char* kindName() const override { return "MLabelButton"; }

private:
    void layoutUnderLine();

    eng::Color3B mNormalColor, mPressedColor;
    eng::Vec2 mAnchor;
    eng::Ref* mTarget = nullptr;
    eng::SEL_MenuHandler mSelector = nullptr;
    MLabel* mLabel = nullptr;
    eng::Sprite* mUnderLine = nullptr;
};
