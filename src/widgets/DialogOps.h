#pragma once
// The dialog operations of the root layer: each shows or hides one kind of
// pop-up under its fixed child tag and z-order, plus the shared dim-mask
// stack, the floating text, frame animations and quality colours. The root
// layer forwards its own operations here; the dialogs reach the root they
// live on through root().
#include <string>

#include "eng/Animation.h"
#include "eng/Layer.h"

class DialogOps {
public:
    enum Tag {
        kTagDialog = 1014,
        kTagPopDialog = 1015,
        kTagTwoButtonDialog = 1016,
        kTagItemPromptBox = 1017,
    };
    enum Z {
        kZDialog = 10006,
        kZTwoButtonDialog = 10007,
        kZPopDialog = 10007,
        kZItemPromptBox = 0,
    };
    static constexpr uint8_t kMaskAlpha = 165;

    // The root layer the dialogs close themselves through (not retained).
    static void setRoot(eng::Node* root);
    static eng::Node* root();

    // Prompt tone, then a one-button dialog of `text` (nothing for null).
    static void showDialogWithString(eng::Node* root, const char* text);
    // The same on the next frame (for code running inside the answer
    // dispatch); the text and layout are captured now.
    static void showDialogWithStringFromAction(eng::Node* root, const char* text,
                                               int hintType = 0);
    static void showDialog(eng::Node* root, const std::string& content, int hintType = 0);
    static void hideDialog(eng::Node* root);

    static void showDialogWithStringAndTwoBtn(eng::Node* root, const char* text, eng::Ref* okTarget,
                                              eng::SEL_CallFunc okSelector, eng::Ref* cancelTarget,
                                              eng::SEL_CallFunc cancelSelector, const std::string& key);
    static void hideDialogWithStringAndTwoBtn(eng::Node* root);

    static void showDialogWithSpriteAndBtns(eng::Node* root, int kind, const std::string& btn1Normal,
                                            const std::string& btn1Pressed, eng::Ref* target1,
                                            eng::SEL_CallFunc selector1, const std::string& btn2Normal,
                                            const std::string& btn2Pressed, eng::Ref* target2,
                                            eng::SEL_CallFunc selector2, const std::string& image);
    static void hideDialogWithSpriteAndBtns(eng::Node* root);

    static void showItemPromptBox(eng::Node* root, const std::string& text, const std::string& items);
    static void hideItemPromptBox(eng::Node* root);

    // cost = kind:key:count. The confirm button calls selector on target.
    static void buttonCostDialogWithStringAndTwoBtn(eng::Node* root, const std::string& cost, eng::Ref* target,
                                                    eng::SEL_CallFunc selector);
    // The text that dialog shows.
    static std::string costText(const std::string& cost);

    // The program-wide stack of dimming layers (most recent first).
    static void showMask(eng::Node* root);
    static void hideMask();
    static size_t maskCount();
    // Forgets every mask (tests, account switch).
    static void clearMasks();

    static void showMoveWords(eng::Node* root, float duration, const std::string& text, const eng::Color3B& color,
                              int fontSize, const eng::Vec2& pos, const eng::Vec2& delta);
    static void hideMoveWords(eng::Node* node);

    // Frames prefix + "1.png" .. prefix + count + ".png" from the frame cache.
    static eng::Animate* createAnimateForFrameAni(int count, float delay, const std::string& prefix);
    static eng::Color3B getStarLevelColor(int level);
};
