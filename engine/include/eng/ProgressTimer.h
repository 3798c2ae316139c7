#pragma once
// Shows part of a sprite: a radial sweep or a bar, by percentage (0..100).
#include "eng/Actions.h"
#include "eng/Sprite.h"

namespace eng {

enum class ProgressTimerType { RADIAL, BAR };

class ProgressTimer : public Node {
public:
    // Null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return mSprite; }
    void setType(ProgressTimerType t) { mType = t; }
    ProgressTimerType getType() const { return mType; }
    // Clamped to 0..100.
    void setPercentage(float p);
    float getPercentage() const { return mPercentage; }
    // Radial: the centre; bar: where the bar grows from.
    void setMidpoint(const Vec2& p);
    const Vec2& getMidpoint() const { return mMidpoint; }
    // Bar: which axes change (1 = that axis grows, 0 = full all along).
    void setBarChangeRate(const Vec2& r) { mBarChangeRate = r; }
    const Vec2& getBarChangeRate() const { return mBarChangeRate; }
    void setReverseDirection(bool r) { mReverse = r; }
    void setReverseProgress(bool r) { mReverse = r; }
    bool isReverseDirection() const { return mReverse; }

    void setColor(const Color3B& c) override;
    void setOpacity(uint8_t o) override;

    const char* kindName() const override { return "ProgressTimer"; }
    void describe(std::string& out) const override;

private:
    Sprite* mSprite = nullptr;  // retained, not a child
    ProgressTimerType mType = ProgressTimerType::RADIAL;
    float mPercentage = 0.0f;
    Vec2 mMidpoint = Vec2(0.5f, 0.5f);
    Vec2 mBarChangeRate = Vec2(1, 1);
    bool mReverse = false;
};

// Changes a ProgressTimer's percentage from its current value.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

private:
    float mTo = 0, mFrom = 0;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool init(float duration, float fromPercent, float toPercent);
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    float mFrom = 0, mTo = 0;
};

}  // namespace eng
