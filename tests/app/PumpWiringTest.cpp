// The pump with its real subsystems: a switch-account message from the
// shell is handled and acted on in the same frame.
#include <gtest/gtest.h>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/UserDefault.h"
#include "framework/AudioManager.h"
#include "platform/ReceiveJavaMessage.h"
#include "update/DownloadTask.h"

namespace {

// Runs the root layer inside the main scene on the shared director, stepping frames by hand and
// reading the outcome from the layer's child count and the audio engine's call record. The scene,
// layer, director and audio manager are process-wide, so they are reset both before and after the
// test.
class PumpWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        eng::FileUtils::getInstance()->setWritablePath(::testing::TempDir());
        eng::UserDefault::resetForTests();
        DownloadTask::resetForTests();
    }
    void TearDown() override {
        reset();
        eng::UserDefault::resetForTests();
    }
    static void reset() {
        MainScene::purge();
        MainLayer::purge();
        eng::Director::getInstance()->reset();
        AudioManager::destroy();
    }
};

TEST_F(PumpWiringTest, SwitchAccountMessageEmptiesTheRootOnTheFrameItIsHandled) {
    eng::Director::getInstance()->runWithScene(MainScene::share());
    MainLayer* ml = MainLayer::share();
    eng::Director::getInstance()->step(2);
    ml->addChild(eng::Layer::create(), 0, 1045);
    // A second child under the guide tag, so the zero count below covers the guide as well as an
    // ordinary screen.
    ml->addChild(eng::Layer::create(), 10000, MainLayer::kTagGuide);
    // Drops calls recorded during start-up, so the single stop counted below belongs to the
    // switch.
    eng::AudioEngine::getInstance()->clearCalls();

    ReceiveJavaMessage::share()->post(RMT_SWITCH_ACCOUNT);
    eng::Director::getInstance()->step(1);
    EXPECT_EQ(ml->getChildrenCount(), 0);
    EXPECT_EQ(eng::AudioEngine::getInstance()->callsNamed("stopBackgroundMusic").size(), 1u);

    // A fresh child exposes a repeat: a second emptying in the next three frames would bring the
    // count back to 0.
    ml->addChild(eng::Layer::create(), 0, 1045);
    eng::Director::getInstance()->step(3);  // the flag was taken once
    EXPECT_EQ(ml->getChildrenCount(), 1);
}

}  // namespace
