#pragma once
// Cut-out (slice) animations from the program's own XML format (see
// SliceFormat.h): one container sprite per frame holding the placed module
// sprites; playback shows one frame of the current action at a time.
// MSequenceAnimation plays a strip of equal frames cut from one picture.
#include <string>
#include <vector>

#include "eng/Animation.h"
#include "eng/Layer.h"
#include "eng/Sprite.h"
#include "widgets/SliceFormat.h"

class MSliceAnimation : public eng::Layer {
public:
    static MSliceAnimation* create();
    bool init() override;
    ~MSliceAnimation() override;

    // sheet: a sprite-sheet plist whose frames are named like the images
    // (null: the images are pictures next to the XML file).
    void loadFromXml(const std::string& xmlPath, const char* sheet);
    void createAnimation();
    eng::Sprite* getModule(int moduleIndex);
    static int getTrans(int m00, int m01, int m10, int m11) { return slice::transCode(m00, m01, m10, m11); }

    void play(int loops);
    void update(float dt) override;
    void stop();
    void pause() { mPaused = true; }
    void resume() { mPaused = false; }
    bool isDone() const { return false; }  // cycles until stopped

    void setAction(int index);
    void setActionVisibility(int index, bool visible);
    void setFrame(int index);
    void setIntervalTime(float seconds) { mInterval = seconds; }
    void showLocation(const eng::Vec2& point) { setPosition(point); }
    // Whether a world point lies on a module of the frame shown now
    // (rotation, flip and scale are not taken into account).
    bool isClicked(const eng::Vec2& point) const;
    void destroy();

    // One advance of the current action.
    void updateFrameVisibility();

    int getCurrentAction() const { return mAction; }
    int getCurrentFrame() const { return mFrame; }
    // Index of the frame sprite shown, -1 for none.
    int shownFrameIndex() const;
    const std::vector<eng::Sprite*>& getFrameSprites() const { return mFrameSprites; }
    const slice::Document& getDocument() const { return mDoc; }
    const std::string& getBaseDirectory() const { return mBaseDir; }
    const char* kindName() const override { return "MSliceAnimation"; }

    MSliceAnimation() = default;

private:
    // Drops the frame sprites and the per-image textures this holds.
    void releaseHeld();

    int mAction = 0;
    int mFrame = 0;
    float mInterval = 0.f;
    int mLoops = 0;
    bool mPaused = false;
    int64_t mLastTick = 0;
    std::string mBaseDir;
    std::string mSheet;  // resolved plist path, empty without a sheet
    bool mHasSheet = false;
    slice::Document mDoc;
    std::vector<eng::Texture2D*> mTextures;  // per image, retained (no sheet)
    std::vector<eng::Sprite*> mFrameSprites;  // retained, children
    eng::Sprite* mCurrent = nullptr;
};

class MSequenceAnimation : public eng::Node {
public:
    // Null when the picture cannot be loaded or holds no whole frame.
    static MSequenceAnimation* create(const std::string& imagePath, float frameWidth, float frameHeight);
    using eng::Node::init;
    bool init(const std::string& imagePath, float frameWidth, float frameHeight);
    ~MSequenceAnimation() override;

    void play(unsigned times);
    void update(float dt) override;
    void setTime(float seconds);
    void stop();
    bool isDone() const;
    void showLocation(const eng::Vec2& point);

    int getFrameCount() const { return mCount; }
    eng::Animation* getAnimation() const { return mAnimation; }
    eng::Sprite* getSprite() const { return mSprite; }
    const char* kindName() const override { return "MSequenceAnimation"; }

private:
    MSequenceAnimation() = default;
    void remakeAnimate();

    eng::Animation* mAnimation = nullptr;
    eng::Animate* mAnimate = nullptr;
    eng::Repeat* mRepeat = nullptr;
    eng::Sprite* mSprite = nullptr;
    int mCount = 0;
};
