/*
 * Drives the main loop, swaps scenes and converts between window and design coordinates. step()
 * advances the clock and runs frames; a frame hands out file write outcomes, then updates actions,
 * then scheduled callbacks, and drains the autorelease pool last, so objects autoreleased during
 * those updates live until the frame's end. Drawing is not part of a frame and is asked for
 * through drawScene(). reset() leaves the running scene, empties the shared registries and
 * restores the default settings.
 */
#include "eng/Director.h"

#include <algorithm>

#include "eng/Actions.h"
#include "eng/Clock.h"
#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"
#include "eng/FrameStats.h"
#include "eng/Keypad.h"
#include "eng/Log.h"
#include "eng/NotificationCenter.h"
#include "eng/Ref.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"
#include "eng/Touch.h"

namespace eng {

Director* Director::getInstance() {
    // Never destroyed: nodes held by other singletons may outlive static
    // destruction and still reach the scheduler.
    static Director* instance = new Director();
    return instance;
}

Director::Director() : _scheduler(new Scheduler()), _actionManager(new ActionManager()) {}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENG_LOGW("Director", "runWithScene: null scene ignored");
        return;
    }
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    // The director's own reference, given back in replaceScene() or reset().
    scene->retain();
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// The new scene is retained only after the old one has left, so the caller or the pool must keep
// it alive until then. Passing the running scene does nothing: it neither exits nor enters again.
void Director::replaceScene(Scene* scene) {
    if (!scene || scene == _runningScene) return;
    Scene* old = _runningScene;
    // Must be cleared before runWithScene(), which would otherwise see a running scene and call
    // back here.
    _runningScene = nullptr;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    runWithScene(scene);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        ENG_LOGE("Director", "design size %.1f x %.1f refused", width, height);
        return;
    }
    _designSize = Size(width, height);
    _policy = policy;
    // The fixed side is kept and the other follows the window's shape: a 1920 x 1080 window with a
    // fixed height of 480 gives a width of about 853. The current frame size is used, so
    // setFrameSize() has to come first.
    if (policy == ResolutionPolicy::FIXED_HEIGHT)
        _designSize.width = _frameSize.width * height / _frameSize.height;
    else if (policy == ResolutionPolicy::FIXED_WIDTH)
        _designSize.height = _frameSize.height * width / _frameSize.width;
}

void Director::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        ENG_LOGE("Director", "frame size %.1f x %.1f refused", width, height);
        return;
    }
    _frameSize = Size(width, height);
}

// In a 1000 x 480 window with an 800 x 480 design the axes scale by 1.25 and 1. SHOW_ALL takes 1,
// so the whole design fits with bars at the sides; NO_BORDER takes 1.25, so the window is filled
// and part of the design is cut off.
float Director::getScaleX() const {
    float sx = _frameSize.width / _designSize.width;
    float sy = _frameSize.height / _designSize.height;
    switch (_policy) {
    case ResolutionPolicy::SHOW_ALL: return std::min(sx, sy);
    case ResolutionPolicy::NO_BORDER: return std::max(sx, sy);
    case ResolutionPolicy::EXACT_FIT: return sx;
    case ResolutionPolicy::FIXED_HEIGHT:
    case ResolutionPolicy::FIXED_WIDTH: return sy == sx ? sx : std::min(sx, sy);
    }
    return sx;
}

float Director::getScaleY() const {
    // Only this policy may stretch the two axes differently.
    if (_policy == ResolutionPolicy::EXACT_FIT) return _frameSize.height / _designSize.height;
    return getScaleX();
}

// The part of the design that is inside the window. For NO_BORDER with a 1000 x 480 window and an
// 800 x 480 design this is 800 x 384, and getVisibleOrigin() gives (0, 48).
Size Director::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER)
        return Size(_frameSize.width / getScaleX(), _frameSize.height / getScaleY());
    return _designSize;
}

Vec2 Director::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        Size v = getVisibleSize();
        return Vec2((_designSize.width - v.width) / 2.f, (_designSize.height - v.height) / 2.f);
    }
    return Vec2();
}

// Turns a window point, with y going down from the top, into a design point with y going up. The
// offsets are the bars around the centred design, negative where it is cut off. With SHOW_ALL, a
// 1000 x 480 window and an 800 x 480 design, offX is 100 and the point (100, 0) becomes (0, 480).
Vec2 Director::convertToGL(const Vec2& p) const {
    float sx = getScaleX(), sy = getScaleY();
    float offX = (_frameSize.width - _designSize.width * sx) / 2.f;
    float offY = (_frameSize.height - _designSize.height * sy) / 2.f;
    return Vec2((p.x - offX) / sx, _designSize.height - (p.y - offY) / sy);
}

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0) {
        ENG_LOGE("Director", "animation interval %f refused", seconds);
        return;
    }
    _animationInterval = seconds;
}

void Director::step(int frames, double dt) {
    if (dt <= 0) dt = _animationInterval;
    for (int i = 0; i < frames; ++i) {
        // Time passes even while animation is off; only the frame's work is skipped.
        Clock::advance(dt);
        if (_animating) runFrame(static_cast<float>(dt));
    }
}

void Director::runFrame(float dt) {
    // Ended on every way out, a throwing callback's too.
    struct FrameBounds {
        FrameBounds() {
            framestats::beginFrame();
            FileUtils::getInstance()->beginFrameLookups();
        }
        ~FrameBounds() {
            FileUtils::getInstance()->endFrameLookups();
            framestats::endFrame();
        }
    } bounds;
    _deltaTime = dt;
    ++_totalFrames;
    // The writer thread only queues outcomes; their callbacks run here, on the thread that runs
    // the frame.
    DurableWriter::instance().deliver();  // outcomes of state file writes
    {
        framestats::Scope s("actions");
        _actionManager->update(dt);
    }
    {
        framestats::Scope s("updates and timers");
        _scheduler->update(dt);
    }
    {
        framestats::Scope s("release pool");
        PoolManager::drain();
    }
}

void Director::drawScene() {
    if (_runningScene) _runningScene->visit();
}

void Director::reset() {
    // State files handed over are on disk before the world goes, and their
    // outcomes are heard by the callers that still stand.
    DurableWriter::instance().drain(DurableWriter::kShutdownLimit);
    DurableWriter::instance().deliver();
    if (Scene* old = _runningScene) {
        // Cleared first, so the exit callbacks find no running scene.
        _runningScene = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    // Done after the scene has left, so whatever its exit callbacks registered is swept away too.
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    TouchDispatcher::getInstance()->reset();
    KeypadDispatcher::getInstance()->removeAllDelegates();
    NotificationCenter::getInstance()->removeAll();
    // Comes after the registries are emptied, so objects autoreleased along the way are let go as
    // well.
    PoolManager::drain();
    // Also ends real time mode and clears the time zone offset.
    Clock::reset();
    _designSize = Size(800.f, 480.f);
    _frameSize = Size(800.f, 480.f);
    _policy = ResolutionPolicy::SHOW_ALL;
    _contentScaleFactor = 1.f;
    _projection = Projection::_2D;
    _animationInterval = 1.0 / 60.0;
    _animating = true;
    _deltaTime = 0.f;
    _totalFrames = 0;
}

}  // namespace eng
