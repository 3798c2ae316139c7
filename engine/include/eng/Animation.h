#pragma once
// Frame animations: a list of sprite frames, each shown for a number of
// delay units, and the Animate action that shows them on a sprite.
#include "eng/Actions.h"
#include "eng/Sprite.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;
    SpriteFrame* getSpriteFrame() const { return mFrame; }
    float getDelayUnits() const { return mDelayUnits; }
    void setDelayUnits(float u) { mDelayUnits = u; }

private:
    SpriteFrame* mFrame = nullptr;  // retained
    float mDelayUnits = 1;
};

class Animation : public Ref {
public:
    static Animation* create();
    // Each frame one unit.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture as a frame; a missing file adds nothing.
    void addSpriteFrameWithFileName(const std::string& file);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    void setDelayPerUnit(float d) { mDelayPerUnit = d; }
    float getDelayPerUnit() const { return mDelayPerUnit; }
    void setLoops(unsigned n) { mLoops = n; }
    unsigned getLoops() const { return mLoops; }
    void setRestoreOriginalFrame(bool r) { mRestoreOriginalFrame = r; }
    bool getRestoreOriginalFrame() const { return mRestoreOriginalFrame; }
    float getTotalDelayUnits() const;
    // One loop.
    float getDuration() const { return getTotalDelayUnits() * mDelayPerUnit; }
    const std::vector<AnimationFrame*>& getFrames() const { return mFrames; }
    Animation* clone() const;

private:
    std::vector<AnimationFrame*> mFrames;  // retained
    float mDelayPerUnit = 0;
    unsigned mLoops = 1;
    bool mRestoreOriginalFrame = false;
};

// Shows the animation's frames on the target sprite, loops times; at the
// end (or when stopped) the sprite gets its original frame back when the
// animation asks for it.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    bool initWithAnimation(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animation* getAnimation() const { return mAnimation; }
    // Index of the frame shown last, -1 before the first.
    int currentFrameIndex() const { return mCurrent; }

private:
    Animation* mAnimation = nullptr;      // retained
    SpriteFrame* mOriginal = nullptr;     // retained while running
    std::vector<float> mSplitTimes;       // start of each frame within one loop, 0..1
    int mCurrent = -1;
};

class AnimationCache {
public:
    static AnimationCache* getInstance();
    void addAnimation(Animation* animation, const std::string& name);
    Animation* animationByName(const std::string& name) const;  // null when missing
    Animation* getAnimation(const std::string& name) const { return animationByName(name); }
    void removeAnimationByName(const std::string& name);
    void removeAll();

private:
    AnimationCache() = default;
    ~AnimationCache();
    std::map<std::string, Animation*> mAnimations;  // retained
};

}  // namespace eng
