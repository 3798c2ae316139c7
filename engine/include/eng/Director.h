#pragma once
#include "eng/Types.h"

namespace eng {

class Scene;
class Scheduler;
class ActionManager;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };
enum class Projection { _2D, _3D };

// The frame pump. A frame (step) runs, in order: the actions that existed at
// its start, the per-frame updates, the interval and once timers, then the
// autorelease pool drains. The clock advances by the fixed step each frame.
class Director {
public:
    static Director* getInstance();

    void runWithScene(Scene* scene);
    // Replaces the running scene at once (the old one exits and is released).
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }

    // Design size with its policy over the frame (window) size.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return _frameSize; }
    Size getWinSize() const { return _designSize; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels per design unit on x and y.
    float getScaleX() const;
    float getScaleY() const;
    // A point in frame pixels (origin top-left) to design coordinates.
    Vec2 convertToGL(const Vec2& framePoint) const;

    void setContentScaleFactor(float f) { _contentScaleFactor = f; }
    float getContentScaleFactor() const { return _contentScaleFactor; }
    void setProjection(Projection p) { _projection = p; }
    Projection getProjection() const { return _projection; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    // While stopped, step() only advances the clock: no actions, schedules
    // or pool drain run.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    // Runs `frames` frames of `dt` seconds each (dt <= 0: the animation interval).
    void step(int frames = 1, double dt = 0.0);
    float getDeltaTime() const { return _deltaTime; }
    uint64_t getTotalFrames() const { return _totalFrames; }
    // Walks the running scene's visible tree calling draw() (on demand only).
    void drawScene();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }

    // Back to a fresh state for tests: drops the scene, every schedule,
    // action, touch and key handler and observer, drains the pool, resets
    // the clock and the view settings.
    void reset();

private:
    Director();
    void runFrame(float dt);

    Scene* _runningScene = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    Size _designSize{800.f, 480.f};
    Size _frameSize{800.f, 480.f};
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _contentScaleFactor = 1.f;
    Projection _projection = Projection::_2D;
    double _animationInterval = 1.0 / 60.0;
    bool _animating = true;
    float _deltaTime = 0.f;
    uint64_t _totalFrames = 0;
};

}  // namespace eng
