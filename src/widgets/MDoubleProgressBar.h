#pragma once
// A bar drawn as a background picture with a bar picture over it, both
// scaled to a rectangle; the bar grows to the right from its left edge. The
// nine-slice variant sizes its pictures instead of scaling them.
#include "eng/Layer.h"
#include "eng/Scale9Sprite.h"
#include "eng/Sprite.h"

class MDoubleProgressBar : public eng::Layer {
public:
    static MDoubleProgressBar* create(const std::string& background, const std::string& bar, const eng::Rect& rect,
                                      bool fromFrame);
    using eng::Layer::init;
    bool init(const std::string& background, const std::string& bar, const eng::Rect& rect, bool fromFrame);
    ~MDoubleProgressBar() override;

    // p is a fraction (1 = full), not clamped.
    void setProgress(float p);
    eng::Sprite* getBackground() const { return mBackground; }
    eng::Sprite* getBar() const { return mBar; }
    const char* kindName() const override { return "MDoubleProgressBar"; }

private:
    eng::Sprite* mBackground = nullptr;  // retained and a child
    eng::Sprite* mBar = nullptr;
    float mFullScale = 0.f;
    float mScaleY = 0.f;
    eng::Size mSize;
};

class MDoubleProgressBarWithScale9 : public eng::Layer {
public:
    static MDoubleProgressBarWithScale9* create(const std::string& background, const std::string& bar,
                                                const eng::Rect& rect, bool fromFrame);
    using eng::Layer::init;
    bool init(const std::string& background, const std::string& bar, const eng::Rect& rect, bool fromFrame);
    ~MDoubleProgressBarWithScale9() override;

    void setProgress(float p);
    eng::Scale9Sprite* getBackground() const { return mBackground; }
    eng::Scale9Sprite* getBar() const { return mBar; }
    const char* kindName() const override { return "MDoubleProgressBarWithScale9"; }

private:
    eng::Scale9Sprite* mBackground = nullptr;  // retained and a child
    eng::Scale9Sprite* mBar = nullptr;
    eng::Rect mRect;
};
