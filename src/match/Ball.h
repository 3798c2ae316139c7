#pragma once
// The ball on the replay pitch: a spin of frames with a shadow under it, cut
// from one atlas and drawn as one batch node. BallManager owns the balls of
// the current pitch (the pitch makes one) and the frame table.
#include <memory>
#include <string>
#include <vector>

#include "eng/Sprite.h"

struct BallFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

class Ball : public eng::Ref {
public:
    static constexpr int kShadowTag = 560;
    // Not autoreleased; the caller hands it to BallManager. Null on failure.
    static Ball* create();
    ~Ball() override;
    bool init();

    void nextFrame();
    void updateFrameVisibility();
    void setShadowPosition(const eng::Vec2& p) { mShadowOffset = p; }
    void resetShadowPosition() { mShadowOffset = eng::Vec2(0, -4); }
    const eng::Vec2& getShadowPosition() const { return mShadowOffset; }

    int getCurrentActionType() const { return mActionType; }
    void setCurrentActionType(int t) { mActionType = t; }
    int getFrameIndex() const { return mFrameIndex; }
    size_t holderCount() const { return mHolders.size(); }
    // The holder shown (null without holders).
    eng::Sprite* shownHolder() const;
    // The ball as drawn; belongs to the layer it is added to.
    eng::SpriteBatchNode* getNode() const { return mNode; }
    void reset();

private:
    Ball() = default;
    int mFrameIndex = 0;
    int mActionType = 0;
    std::vector<eng::Sprite*> mHolders;
    eng::Vec2 mShadowOffset{0, -4};
    eng::SpriteBatchNode* mNode = nullptr;  // retained while the ball lives
};

class BallManager : public eng::Ref {
public:
    static BallManager* share();
    static void destroy();

    void load() { LoadData_Frame(); }
    void LoadData_Frame();
    void addBallFrame(BallFrame* frame);  // takes ownership; null ignored
    void loadBallTexture();
    void loadOffBallTexture();
    void clearBallVec();
    void run();

    void addBall(Ball* b) { if (b) mBalls.push_back(b); }
    Ball* firstBall() const { return mBalls.empty() ? nullptr : mBalls.front(); }
    const std::vector<Ball*>& balls() const { return mBalls; }
    static const std::vector<std::unique_ptr<BallFrame>>& frames() { return mFrameVec; }
    const std::string& atlasPath() const { return mAtlas; }
    bool isLoaded() const { return mLoaded; }
    // Empties the frame table and the loaded flag (tests).
    static void clearFramesForTests();

private:
    BallManager() = default;
    ~BallManager() override;
    // Owned, so the table is freed with the program rather than left behind.
    static std::vector<std::unique_ptr<BallFrame>> mFrameVec;
    bool mLoaded = false;
    std::vector<Ball*> mBalls;
    std::string mAtlas;
};
