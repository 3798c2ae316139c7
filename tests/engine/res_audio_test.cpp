// The silent audio engine records what was asked of it.
#include "eng/Audio.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(ResAudio, MusicStateAndCallLog) {
    AudioEngine* a = AudioEngine::getInstance();
    // The engine is one shared instance, so music, effects and calls from an earlier test would
    // still be there; clearing the log after end() also drops anything end() itself may have
    // recorded.
    AudioEngine::end();
    a->clearCalls();
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    a->playBackgroundMusic("music/fg_loop.mp3", true);
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    a->pauseBackgroundMusic();
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    a->resumeBackgroundMusic();
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    a->stopBackgroundMusic();
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    a->resumeBackgroundMusic();  // data kept: resume plays again
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    // A volume above the range is clamped: 1.5 reads back as 1.0.
    a->setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(a->getBackgroundMusicVolume(), 1.0f);

    auto plays = a->callsNamed("playBackgroundMusic");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].file, "music/fg_loop.mp3");
    EXPECT_TRUE(plays[0].loop);
    // The playing query made before the first play left no entry, so only requests are logged, not
    // state checks.
    EXPECT_EQ(a->calls().front().op, "playBackgroundMusic");
    a->clearCalls();
    EXPECT_TRUE(a->calls().empty());
}

TEST(ResAudio, EffectsGetFreshIdsAndObeyPauseStop) {
    AudioEngine* a = AudioEngine::getInstance();
    AudioEngine::end();
    a->clearCalls();
    unsigned e1 = a->playEffect("music/click_button.mp3");
    unsigned e2 = a->playEffect("music/click_button.mp3");
    EXPECT_NE(e1, 0u);
    EXPECT_NE(e1, e2);
    a->pauseAllEffects();
    // Paused effects drop out of this list but keep their place: resuming brings both back.
    EXPECT_TRUE(a->playingEffects().empty());
    a->resumeAllEffects();
    EXPECT_EQ(a->playingEffects().size(), 2u);
    a->stopEffect(e1);
    EXPECT_EQ(a->playingEffects(), std::vector<unsigned>{e2});
    // Unloading goes by file, so it ends e2 without its id and adds no stopEffect entry; the log
    // below still holds only e1's.
    a->unloadEffect("music/click_button.mp3");
    EXPECT_TRUE(a->playingEffects().empty());
    ASSERT_EQ(a->callsNamed("stopEffect").size(), 1u);
    EXPECT_EQ(a->callsNamed("stopEffect")[0].id, e1);
}
