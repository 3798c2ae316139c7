/*
 * Checks the root scene and layer frame by frame: what the layer's pump calls and in which order,
 * how it handles an account switch, idle frames and the waiting indicator, and how launch,
 * background and foreground affect it. PumpRecorder supplies the pump's hooks; a test sets its
 * fields as input, steps the director and reads the logged calls. The hooks point into the
 * recorder, so no frame may be stepped once it is gone. The fixture resets the shared singletons
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/SceneDump.h"
#include "eng/Texture.h"
#include "eng/UserDefault.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"

namespace {

// Names each pump hook as it runs.
struct PumpRecorder {
    std::vector<std::string> calls;
    // The three fields below are the answers the hooks give to the pump. The two flags go back to
    // false once read; openRequests keeps its value until the test changes it.
    bool switchAccount = false;
    bool playingResDone = false;
    int openRequests = 0;

    // Each hook logs its name before doing anything else, so calls shows the order in which the
    // pump asked. They capture this, which ties them to the recorder's lifetime.
    MainLayer::PumpHooks hooks() {
        MainLayer::PumpHooks h;
        // Builds a hook that does nothing but log. It keeps the bare pointer to the name, which is
        // enough because the names passed are string literals.
        auto rec = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        h.netExecute = rec("netExecute");
        h.receiveJavaMessage = rec("receiveJavaMessage");
        h.isSwitchAccount = [this] {
            calls.push_back("isSwitchAccount");
            // Copy first, then clear: the caller sees true once, and the next frame gets false.
            bool v = switchAccount;
            switchAccount = false;  // a one-shot flag
            return v;
        };
        h.dropGameState = rec("dropGameState");
        h.receiveData = rec("receiveData");
        h.openRequests = [this] {
            calls.push_back("openRequests");
            return openRequests;
        };
        h.showJavaWaiting = rec("showJavaWaiting");
        h.hideJavaWaiting = rec("hideJavaWaiting");
        h.pauseGuide = rec("pauseGuide");
        h.endGuide = rec("endGuide");
        h.isPlayingResDone = [this] {
            calls.push_back("isPlayingResDone");
            bool v = playingResDone;
            playingResDone = false;
            return v;
        };
        h.readPlayingResList = rec("readPlayingResList");
        h.downloadPlayingRes = rec("downloadPlayingRes");
        return h;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c == name;
        return n;
    }
};

class MainLayerTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    // Does not touch the user defaults; the account switch test resets those itself.
    static void resetAll() {
        MainScene::purge();
        MainLayer::purge();
        eng::Director::getInstance()->reset();
        eng::FileUtils::resetForTests();
        ResManager::resetRoots();
        MLanguage::destroy();
        AudioManager::destroy();
        eng::TextureCache::getInstance()->removeAllTextures();
    }
    // MainScene running with the recorder in MainLayer's pump.
    MainLayer* runWith(PumpRecorder& rec) {
        // The hooks are set before the first step, so the recorder sees the pump from its first
        // frame.
        eng::Director::getInstance()->runWithScene(MainScene::share());
        MainLayer::share()->setPumpHooks(rec.hooks());
        return MainLayer::share();
    }
    static void step(int frames = 1) { eng::Director::getInstance()->step(frames); }
};

TEST_F(MainLayerTest, ShareTwiceGivesOneSceneWithOneMainLayer) {
    MainScene* a = MainScene::share();
    MainScene* b = MainScene::share();
    EXPECT_EQ(a, b);
    ASSERT_EQ(a->getChildrenCount(), 1);
    EXPECT_EQ(a->getChildren()[0], MainLayer::share());
    EXPECT_EQ(MainLayer::share()->getDoAfterEntering(), 0);
    EXPECT_TRUE(MainLayer::share()->isFirstEntry());
}

// The first frame has everything for the pump to react to except an account switch: a guide
// overlay, an open request and finished playing resources. Hence eleven calls, without
// dropGameState and hideJavaWaiting.
TEST_F(MainLayerTest, PumpRunsItsStepsInOrder) {
    PumpRecorder rec;
    MainLayer* ml = runWith(rec);
    ml->addChild(eng::Layer::create(), 10000, MainLayer::kTagGuide);
    rec.openRequests = 1;
    rec.playingResDone = true;
    step();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"netExecute", "receiveJavaMessage", "isSwitchAccount",
                                                   "receiveData", "openRequests", "showJavaWaiting", "pauseGuide",
                                                   "endGuide", "isPlayingResDone", "readPlayingResList",
                                                   "downloadPlayingRes"}));
    // On the next frame only the six standing calls are left. The request is still open, but its
    // indicator is already shown; the overlay is gone; and the resource flag was used up by the
    // first frame.
    rec.calls.clear();
    ml->goOutGuide();
    step();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"netExecute", "receiveJavaMessage", "isSwitchAccount",
                                                   "receiveData", "openRequests", "isPlayingResDone"}));
}

TEST_F(MainLayerTest, WaitingIndicatorIsAskedOncePerRequest) {
    PumpRecorder rec;
    MainLayer* ml = runWith(rec);
    // Three frames without a request come first. Were the pump to hide an indicator that is not
    // shown, the hide count at the end would exceed 1.
    step(3);
    rec.openRequests = 1;
    // The request stays open for five frames, yet the show hook may be called on the first of them
    // only.
    step(5);
    EXPECT_TRUE(ml->isWaitingShown());
    rec.openRequests = 0;
    step(5);
    EXPECT_FALSE(ml->isWaitingShown());
    EXPECT_EQ(rec.count("showJavaWaiting"), 1);
    EXPECT_EQ(rec.count("hideJavaWaiting"), 1);
}

TEST_F(MainLayerTest, AccountSwitchEmptiesTheLayerAndStopsTheMusic) {
    eng::FileUtils::getInstance()->setWritablePath(::testing::TempDir());
    eng::UserDefault::resetForTests();
    PumpRecorder rec;
    MainLayer* ml = runWith(rec);
    // Three children with different tags and z orders, the guide overlay among them, show that the
    // switch removes everything and not just the screens.
    ml->addChild(eng::Layer::create(), 0, 1045);
    ml->addChild(eng::Layer::create(), 10000, MainLayer::kTagGuide);
    ml->addChild(eng::Layer::create(), 10006, 1014);
    // Forgets earlier audio calls, so the single stopBackgroundMusic below must come from the
    // switch.
    eng::AudioEngine::getInstance()->clearCalls();
    rec.switchAccount = true;
    step();
    EXPECT_EQ(ml->getChildrenCount(), 0);
    EXPECT_FALSE(ml->isLoading());
    EXPECT_EQ(rec.count("dropGameState"), 1);
    EXPECT_EQ(rec.count("pauseGuide"), 0);  // the overlay went with the rest, on the same frame
    EXPECT_EQ(eng::AudioEngine::getInstance()->callsNamed("stopBackgroundMusic").size(), 1u);
    // Only the children go; the layer itself stays attached to the running scene.
    EXPECT_EQ(ml->getParent(), MainScene::share());

    rec.calls.clear();
    step();  // the flag was one-shot
    EXPECT_EQ(rec.count("dropGameState"), 0);
    eng::UserDefault::resetForTests();
}

TEST_F(MainLayerTest, UnusedTexturesAreDroppedEvery51IdleFrames) {
    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/framework/res");
    PumpRecorder rec;
    MainLayer* ml = runWith(rec);
    int before = ml->getIdleFrames();
    // The starting count is subtracted because it need not be zero: from 3, for example, 47 steps
    // reach 50. The textures are loaded after this, one frame before the purge.
    step(50 - before);  // idle count now 50
    ASSERT_NE(eng::TextureCache::getInstance()->addImage("public/public_res3.png"), nullptr);
    eng::Texture2D* held = eng::TextureCache::getInstance()->addImage("public/public_res4.png");
    // Adds a reference beside the cache's own, which is what makes this texture count as used. The
    // other texture has the cache's reference alone and is dropped.
    held->retain();
    step();  // the 51st idle frame
    EXPECT_EQ(eng::TextureCache::getInstance()->textureForKey("public/public_res3.png"), nullptr);
    EXPECT_EQ(eng::TextureCache::getInstance()->textureForKey("public/public_res4.png"), held);
    EXPECT_EQ(ml->getIdleFrames(), 0);
    ASSERT_NE(eng::TextureCache::getInstance()->addImage("public/public_res3.png"), nullptr);
    // Counting restarted at 0, so 50 frames leave the texture in the cache and the next one, the
    // 51st, removes it.
    step(50);
    EXPECT_NE(eng::TextureCache::getInstance()->textureForKey("public/public_res3.png"), nullptr);
    step();
    EXPECT_EQ(eng::TextureCache::getInstance()->textureForKey("public/public_res3.png"), nullptr);
    // Gives back the reference taken by retain above.
    held->release();
}

TEST_F(MainLayerTest, LaunchSetsTheViewReadsTextsAndRunsMainScene) {
    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/framework/res");
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    eng::Director* d = eng::Director::getInstance();
    EXPECT_EQ(d->getDesignResolutionSize(), eng::Size(800, 480));
    EXPECT_EQ(d->getResolutionPolicy(), eng::ResolutionPolicy::SHOW_ALL);
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 1.0f);
    EXPECT_EQ(d->getRunningScene(), MainScene::share());
    // The text comes from the fixture's resources, which shows that launch reads the language
    // table from the resource root set beforehand.
    EXPECT_EQ(MLanguage::share()->getLocalLang("c_net_con_timeout"), "Connection timed out");
    step(2);
    std::string dump = eng::dumpScene(d->getRunningScene());
    size_t scene = dump.find("MainScene");
    // The line break and two spaces ask for a MainLayer one level below the scene, not merely for
    // the name somewhere in the dump.
    size_t layer = dump.find("\n  MainLayer");
    EXPECT_EQ(scene, 0u) << dump;
    EXPECT_NE(layer, std::string::npos) << dump;
}

TEST_F(MainLayerTest, BackgroundStopsThePumpAndPausesAudio) {
    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/framework/res");
    AppDelegate app;
    app.applicationDidFinishLaunching();
    PumpRecorder rec;
    // Set after launch and before the first step, so that the counts below cover each frame
    // stepped.
    MainLayer::share()->setPumpHooks(rec.hooks());
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->playBackgroundMusic("music/fg_loop.mp3", true);
    unsigned effect = audio->playEffect("music/click_button.mp3");
    step(3);
    EXPECT_EQ(rec.count("netExecute"), 3);

    app.applicationDidEnterBackground();
    step(10);
    EXPECT_EQ(rec.count("netExecute"), 3);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->playingEffects().empty());

    app.applicationWillEnterForeground();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "music/fg_loop.mp3");
    // The same id as before going to the background means the effect was resumed, not played anew
    // under another id.
    EXPECT_EQ(audio->playingEffects(), std::vector<unsigned>{effect});
    step(2);
    // 3 frames before and 2 after make 5; the 10 frames spent in the background are not caught up.
    EXPECT_EQ(rec.count("netExecute"), 5);
}

TEST_F(MainLayerTest, MainLayerLetsTouchesPass) {
    PumpRecorder rec;
    MainLayer* ml = runWith(rec);
    // Declining the touch leaves it to other nodes. A null touch works here, so the layer must
    // answer without reading it.
    EXPECT_FALSE(ml->onTouchBegan(nullptr));
    // Wrapped in a string because comparing two char pointers with EXPECT_EQ would compare
    // addresses, not text.
    EXPECT_EQ(std::string(ml->kindName()), "MainLayer");
}

}  // namespace
