/*
 * Answers the engine's launch, background and foreground callbacks. Launch sets up the view,
 * registers where resources are looked up, reads the client texts and the version record, and
 * hands over the scene last, so all of that is in place before MainScene runs. The background and
 * foreground handlers mirror each other: whatever one stops or pauses, the other must start or
 * resume.
 */
#include "app/AppDelegate.h"

#include <string>

#include "app/MainScene.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/NotificationCenter.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "platform/CallJava.h"
#include "update/MVersionManager.h"

namespace {
constexpr float kDesignWidth = 800.f;
constexpr float kDesignHeight = 480.f;
constexpr float kResourceHeight = 480.f;

// The shell may hand back a null pointer, and building a std::string from null is undefined, so
// null becomes an empty root.
std::string orEmpty(const char* s) { return s ? std::string(s) : std::string(); }
}  // namespace

AppDelegate::~AppDelegate() { eng::AudioEngine::end(); }

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    // The stand-in engine has no GL view to hand over.
    director->setProjection(eng::Projection::_2D);
    director->setAnimationInterval(1.0 / 60.0);
    // The ratio is 480 / 480 = 1, so changing only one of the two height constants rescales the
    // artwork.
    director->setContentScaleFactor(kResourceHeight / kDesignHeight);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::SHOW_ALL);

    // Resource roots come from the Java shell, asked once per run.
    ResManager::setRootSources([] { return orEmpty(CallJava::CallJava::getSdCardResRoot()); },
                               [] { return orEmpty(CallJava::CallJava::getSdCardResUpdateRoot()); });

    MLanguage::share()->ReadLangClient(false);
    MVersionManager::share()->readAppVersion();
    director->runWithScene(MainScene::share());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::getInstance()->pauseBackgroundMusic();
    eng::AudioEngine::getInstance()->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine::getInstance()->resumeBackgroundMusic();
    eng::AudioEngine::getInstance()->resumeAllEffects();
    eng::NotificationCenter::getInstance()->postNotification(kEnterForeground);
}
