#pragma once
// The program's modal pop-ups: the message / confirmation box Dialog (one or
// two buttons, the not-today box, and the two "not enough" layouts), the
// picture box PopDialog, the item prompt CItemPromptBox and the spinner
// Waiting. They are opened and closed through the root layer (DialogOps).
#include <string>
#include <vector>

#include "framework/LBase.h"

class MButton;
class MLabel;

class Dialog : public LBase {
public:
    enum Type { kOneButton = 0, kTwoButtons = 1 };
    enum HintType { kHintNone = 0, kHintPropsNotEnough = 100, kHintEuroNotEnough = 101 };
    static constexpr int kButtonPriority = -1000;
    // Modal dialogs take touches at their priority minus this.
    static constexpr int kTouchOffset = 130;

    // The content ("|" separates lines) and the special layout travel with
    // the dialog, so nothing is left behind for the next one.
    static Dialog* create(int type, eng::Ref* okTarget, eng::SEL_CallFunc okSelector, eng::Ref* cancelTarget,
                          eng::SEL_CallFunc cancelSelector, const std::string& key, const std::string& content,
                          int hintType = kHintNone);

    void CreateLayer() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(eng::Touch* touch) override { return isVisible(); }

    void hideDialog();

    // Button handlers.
    void onOk(eng::Ref* sender);
    void onCancel(eng::Ref* sender);
    void onNotToday(eng::Ref* sender);
    void onBuyEuro(eng::Ref* sender);
    void onBuyItem(eng::Ref* sender);

    // Whether a not-today mark stored under `key` names the current server
    // day (the caller then skips the dialog).
    static bool isMarkedToday(const std::string& key);

    int getType() const { return mType; }
    int getNotToday() const { return mNotToday; }
    MButton* getRightButton() const { return mRight; }  // OK / buy / close
    MButton* getLeftButton() const { return mLeft; }    // cancel (null with one button)
    MButton* getNotTodayButton() const { return mBox; }
    const std::vector<MLabel*>& getLines() const { return mLines; }
    MLabel* getMessageLabel() const { return mMessage; }
    // Where the background's top-left corner stands, and its size.
    float left() const { return mX0; }
    float top() const { return mTop; }
    eng::Size backgroundSize() const { return mBgSize; }

    const char* kindName() const override { return "Dialog"; }

private:
    Dialog() = default;
    MButton* addButton(float x, float y, const char* normal, const char* pressed, eng::SEL_MenuHandler handler);
    // False when the text carries no usable item marker.
    bool buildPropsNotEnough();
    void buildButtons();
    void buildLines(const std::string& text);
    void buildNotTodayBox();

    int mType = 0;
    int mNotToday = 0;
    std::string mKey;
    MButton* mBox = nullptr;
    eng::Ref* mOkTarget = nullptr;
    eng::SEL_CallFunc mOkSelector = nullptr;
    eng::Ref* mCancelTarget = nullptr;
    eng::SEL_CallFunc mCancelSelector = nullptr;
    std::string mContent;
    int mHintType = 0;

    float mX0 = 0, mTop = 0, mMid = 0;
    eng::Size mBgSize;
    MButton* mRight = nullptr;
    MButton* mLeft = nullptr;
    MLabel* mMessage = nullptr;
    std::vector<MLabel*> mLines;
};

class PopDialog : public LBase {
public:
    static PopDialog* create(int kind, const std::string& btn1Normal, const std::string& btn1Pressed,
                             eng::Ref* target1, eng::SEL_CallFunc selector1, const std::string& btn2Normal,
                             const std::string& btn2Pressed, eng::Ref* target2, eng::SEL_CallFunc selector2,
                             const std::string& picture);
    ~PopDialog() override;

    void CreateLayer() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(eng::Touch* touch) override { return isVisible(); }
    void hidePopDialog();
    void onFirst(eng::Ref* sender);
    void onSecond(eng::Ref* sender);

    MButton* getFirstButton() const { return mBtn1; }
    MButton* getSecondButton() const { return mBtn2; }
    const char* kindName() const override { return "PopDialog"; }

private:
    PopDialog() = default;
    int mKind = 0;
    std::string mBtn1Normal, mBtn1Pressed;
    eng::Ref* mTarget1 = nullptr;
    eng::SEL_CallFunc mSelector1 = nullptr;
    std::string mBtn2Normal, mBtn2Pressed;
    eng::Ref* mTarget2 = nullptr;
    eng::SEL_CallFunc mSelector2 = nullptr;
    std::string mPicture;
    bool mMaskShown = false;
    MButton* mBtn1 = nullptr;
    MButton* mBtn2 = nullptr;
};

class CItemPromptBox : public LBase {
public:
    static CItemPromptBox* create(const std::string& text, const std::string& items);
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch* touch) override { return isVisible(); }
    void onClose(eng::Ref* sender);
    void onItem(eng::Ref* sender);

    // The item buttons by slot (null for an empty slot).
    const std::vector<MButton*>& getItemButtons() const { return mItems; }
    MButton* getOkButton() const { return mOk; }
    MButton* getCloseButton() const { return mClose; }
    const char* kindName() const override { return "CItemPromptBox"; }

private:
    CItemPromptBox() = default;
    std::string mText;
    std::string mItemText;
    std::vector<MButton*> mItems;
    MButton* mOk = nullptr;
    MButton* mClose = nullptr;
};

class Waiting : public LBase {
public:
    ENG_CREATE_FUNC(Waiting)
    void CreateLayer() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    static float angle() { return sAngle; }
    eng::Node* getSpinner() const { return mSpinner; }
    const char* kindName() const override { return "Waiting"; }

private:
    eng::Node* mSpinner = nullptr;
    static float sAngle;
};
