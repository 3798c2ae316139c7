#pragma once
// Base of every screen, panel and dialog layer. A screen builds its content
// in CreateLayer (called from init), takes part in touch handling as one
// swallowing targeted handler at its priority minus 128, and receives the
// back and menu keys. A screen that wants the touches it gets overrides
// onTouchBegan and returns true, which blocks the screens under it.
//
// Such a swallowing screen would also starve its own scroll views and table
// views, which register at lower priorities or after it: so a touch the
// screen claims that begins inside one of them is handed on to it as well
// (moves, end and cancel included). A view that already follows the touch,
// or whose touch is off, is left alone.
#include <string>
#include <vector>

#include "eng/Layer.h"

namespace eng {
class ScrollView;
}

class LBase : public eng::Layer {
public:
    LBase() = default;
    ~LBase() override;

    // Layer init, CreateLayer, AfterCreateLayer, then touch and keys on.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void showLocation(const eng::Vec2& point);
    virtual void CreateLayer() = 0;
    virtual void BindData() {}
    virtual void AfterCreateLayer() {}

    void setName(const char* name) { mName = name ? name : ""; }
    const std::string& getName() const { return mName; }

    // Touch: the base claims nothing, so every touch passes on.
    bool onTouchBegan(eng::Touch* touch) override { return false; }
    void onTouchMoved(eng::Touch* touch) override {}
    void onTouchEnded(eng::Touch* touch) override {}
    void onTouchCancelled(eng::Touch* touch) override {}
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override {}
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override {}
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override {}
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override {}
    // Targeted, swallowing, at the layer's own priority minus 128.
    void registerWithTouchDispatcher() override;
    // The screen's own handlers, then the hand-on to its scroll views above.
    bool dispatchTouchBegan(eng::Touch* touch) final;
    void dispatchTouchMoved(eng::Touch* touch) final;
    void dispatchTouchEnded(eng::Touch* touch) final;
    void dispatchTouchCancelled(eng::Touch* touch) final;

    void keyBackClicked() override {}
    void keyMenuClicked() override {}

    // Opening and closing animations shared by screens.
    static constexpr int kMaskZ = -100;
    static constexpr uint8_t kMaskAlpha = 165;
    void openWithMoveToRight();
    void openWithScale();
    void openWithRotate();
    // Grows from nothing in 0.2 s, then dims what lies under it.
    void openWithScaleAndMask();
    void closeWithRotate();
    // A black dimming layer under the screen's own content.
    void showMask();
    // The next openWithMoveToRight ends with showMask.
    void showMaskAfterAction() { mMaskAfterAction = true; }

private:
    void addWhiteFlash();
    // A claimed touch given to the first scroll view under it that takes it.
    void handToScrollView(eng::Touch* touch);
    struct Handed {
        eng::Touch* touch;      // retained while listed, so its address is not
        eng::ScrollView* view;  // given to a later touch; both retained
    };
    // The hold of the touch, taken off the list; false when there is none.
    bool takeHanded(const eng::Touch* touch, Handed& out);
    // Tells the held view the touch ended or was cancelled, then lets go.
    static void finishHanded(const Handed& h, bool cancelled);
    // The holds of touches that are no longer down (their end or cancel
    // never reached this screen), and of `beginning` if it is held: their
    // views let go of them.
    void dropLostTouches(const eng::Touch* beginning);
    void dropHanded();

    std::string mName;
    bool mMaskAfterAction = false;
    std::vector<Handed> mHanded;
};
