#pragma once
// The full-screen loading screen of the staged loads (background, progress
// bar with a running figure and a rolling football, and a tip that changes
// every 3 s) and its progress bar, which the update screen uses too.
#include "eng/Layer.h"
#include "eng/ProgressTimer.h"
#include "framework/LBase.h"

class MLabel;

class LoadingBar : public eng::Layer {
public:
    static constexpr float kMaxProgress = 100.f;

    // Pictures are sprite-frame names when fromFrames, else file paths; a
    // null picture is left out. rect is in the parent's coordinates.
    static LoadingBar* create(const char* down, const char* up, const char* people, const char* icon,
                              const eng::Rect& rect, bool fromFrames);
    using eng::Layer::init;
    bool init(const char* down, const char* up, const char* people, const char* icon, const eng::Rect& rect,
              bool fromFrames);

    // Ignored outside 0..100.
    void setProgress(float p);
    void setDescription(const char* text);
    void setHint(const char* text);

    eng::ProgressTimer* getBar() const { return mBar; }
    eng::ProgressTimer* getBackground() const { return mBackground; }
    eng::ProgressTimer* getFigure() const { return mFigure; }
    eng::Sprite* getIcon() const { return mIcon; }
    MLabel* getPercentLabel() const { return mPercent; }
    MLabel* getDescriptionLabel() const { return mDescription; }
    MLabel* getHintLabel() const { return mHint; }
    const eng::Rect& getBarRect() const { return mRect; }

    const char* kindName() const override { return "LoadingBar"; }

private:
    eng::ProgressTimer* makeTimer(const char* picture, bool fromFrames);

    eng::Rect mRect;
    eng::ProgressTimer* mBar = nullptr;
    eng::ProgressTimer* mBackground = nullptr;
    eng::ProgressTimer* mFigure = nullptr;
    eng::Sprite* mIcon = nullptr;
    MLabel* mPercent = nullptr;
    MLabel* mDescription = nullptr;
    MLabel* mHint = nullptr;
    float mMax = kMaxProgress;
};

class Loading : public LBase {
public:
    enum { kTagTip = 1005 };
    static constexpr float kTipSeconds = 3.f;

    // One instance for the whole run; it survives being removed from its
    // parent and keeps its state.
    static Loading* share();
    static void destroy();

    void CreateLayer() override;
    // Restarts the tip cycle when a parent's cleanup (an account switch
    // removes every child of the root) has stopped it.
    void onEnter() override;
    void setProgress(float p);
    float getProgress() const { return mProgress; }
    void reset() { setProgress(0); }
    void show();
    void hide() { setVisible(false); }
    void resetTips();

    LoadingBar* getBar() const { return mBar; }
    MLabel* getTipLabel() const;
    const char* kindName() const override { return "Loading"; }

private:
    enum { kTagTipCycle = 1 };
    Loading() = default;
    void startTipCycle();
    float mProgress = 0.f;
    LoadingBar* mBar = nullptr;
};
