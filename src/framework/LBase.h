#pragma once
// Base of every screen, panel and dialog layer. A screen builds its content
// in CreateLayer (called from init), takes part in touch handling as one
// swallowing targeted handler at its priority minus 128, and receives the
// back and menu keys. A screen that wants the touches it gets overrides
// onTouchBegan and returns true, which blocks the screens under it.
#include <string>

#include "eng/Layer.h"

class LBase : public eng::Layer {
public:
    LBase() = default;
    ~LBase() override = default;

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

    std::string mName;
    bool mMaskAfterAction = false;
};
