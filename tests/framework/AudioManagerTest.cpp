/*
 * Checks when the audio manager really starts or stops a sound, by reading the calls that the
 * audio engine records instead of listening for output. A sound has to pass several conditions:
 * the music gate must be open, the switch for its type must be on and its file must be found. The
 * switches are kept in the user defaults, so every test starts with those reset and with no
 * manager. The manager is then created by the first share(), which reads or sets up the switches.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "FrameworkFixture.h"
#include "eng/Audio.h"
#include "eng/UserDefault.h"
#include "framework/AudioManager.h"

namespace {

class AudioManagerTest : public fwtest::ResourceTest {
protected:
    // The base set-up runs first, and the defaults are then pointed at the temporary directory.
    // The manager is destroyed after the defaults are reset, so the next share() finds no stored
    // switches. The call log is cleared last, to drop whatever the reset itself recorded.
    void SetUp() override {
        ResourceTest::SetUp();
        eng::FileUtils::getInstance()->setWritablePath(tmp.string());
        eng::UserDefault::resetForTests();
        AudioManager::destroy();
        eng::AudioEngine::end();
        audio()->clearCalls();
    }
    // The manager and the defaults go before the base tears down its own set-up, so neither
    // carries over into the next test.
    void TearDown() override {
        AudioManager::destroy();
        eng::UserDefault::resetForTests();
        ResourceTest::TearDown();
    }
    static eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }
    static size_t count(const char* op) { return audio()->callsNamed(op).size(); }
    static bool stored(const char* key) { return eng::UserDefault::getInstance()->getBoolForKey(key); }
};

TEST_F(AudioManagerTest, FirstRunSwitchesBothOnAndStoresThat) {
    AudioManager* am = AudioManager::share();
    EXPECT_TRUE(am->isMusicEnabled());
    EXPECT_TRUE(am->isEffectEnabled());
    for (const char* key : {AudioManager::kMusicSaved, AudioManager::kMusicOn, AudioManager::kEffectSaved,
                            AudioManager::kEffectOn})
        EXPECT_TRUE(stored(key)) << key;
    EXPECT_EQ(count("playBackgroundMusic"), 0u);  // gate still closed
}

TEST_F(AudioManagerTest, StoredSwitchesSurviveARestart) {
    AudioManager::share()->setMusicEnabled(false);
    AudioManager::share()->setEffectEnabled(false);
    // Both steps are needed to imitate a restart: this drops the switches held by the manager, the
    // purge drops the values held in memory by the defaults.
    AudioManager::destroy();
    eng::UserDefault::purgeSharedUserDefault();  // as after a restart: read back from the file
    AudioManager* am = AudioManager::share();
    EXPECT_FALSE(am->isMusicEnabled());
    EXPECT_FALSE(am->isEffectEnabled());
}

TEST_F(AudioManagerTest, EverySoundIsSilentUntilTheGateOpens) {
    AudioManager* am = AudioManager::share();
    am->playEffectClickButton();  // a click on the login screen
    am->playGroundBackgroundMusic();
    am->playMainUIBackgroundMusic();
    EXPECT_EQ(count("playEffect"), 0u);
    EXPECT_EQ(count("playBackgroundMusic"), 0u);
    EXPECT_FALSE(am->isMusicGateOpen());

    // Opening the gate does not replay what was asked for earlier: the counts of 1 below belong to
    // the two calls that follow it.
    am->openMusicGate();
    am->playEffectClickButton();
    am->playGroundBackgroundMusic();
    EXPECT_EQ(count("playEffect"), 1u);
    ASSERT_EQ(count("playBackgroundMusic"), 1u);
    auto music = audio()->callsNamed("playBackgroundMusic")[0];
    EXPECT_EQ(music.file, "music/fg_loop.mp3");
    EXPECT_TRUE(music.loop);
}

TEST_F(AudioManagerTest, UpdatedCopyIsPlayedAndMissingFilesAreSkipped) {
    useUpdateRoot(fwtest::fixtureUpdate());
    AudioManager* am = AudioManager::share();
    am->openMusicGate();
    am->playGroundBackgroundMusic();
    ASSERT_EQ(count("playBackgroundMusic"), 1u);
    // A copy under the update root wins over the packaged file, and the engine gets its full path.
    EXPECT_EQ(audio()->callsNamed("playBackgroundMusic")[0].file, fwtest::fixtureUpdate() + "music/fg_loop.mp3");

    am->playEffectOpenBox();          // file not in the fixture tree
    am->playAudioEffect("ef_no_such", false);
    am->playAudioEffect(nullptr, false);
    // The gate is open and effects are on by default, so the zero comes from the files not being
    // found and from the null name, which is accepted and ignored.
    EXPECT_EQ(count("playEffect"), 0u);
}

TEST_F(AudioManagerTest, MusicOffThenOnStartsACityTrack) {
    AudioManager* am = AudioManager::share();
    am->setMusicEnabled(false);
    am->openMusicGate();
    am->playMainUIBackgroundMusic();  // entering the city with music off
    EXPECT_EQ(count("playBackgroundMusic"), 0u);
    // Switching music on starts a city track by itself, with no further play call.
    am->setMusicEnabled(true);
    ASSERT_EQ(count("playBackgroundMusic"), 1u);
    auto call = audio()->callsNamed("playBackgroundMusic")[0];
    EXPECT_TRUE(call.loop);
    EXPECT_TRUE(call.file == "music/background1.mp3" || call.file == "music/background2.mp3" ||
                call.file == "music/background3.mp3")
        << call.file;
    EXPECT_TRUE(stored(AudioManager::kMusicOn));
    am->setMusicEnabled(false);
    // At least one, since switching music off at the start of the test may have recorded a stop as
    // well.
    EXPECT_GE(count("stopBackgroundMusic"), 1u);
    EXPECT_FALSE(stored(AudioManager::kMusicOn));
}

TEST_F(AudioManagerTest, CityTracksAreChosenAmongAllThree) {
    AudioManager* am = AudioManager::share();
    am->openMusicGate();
    // A fixed seed makes the drand48 family repeat its sequence, so draws taken from it are the
    // same on every run.
    srand48(3);
    std::set<std::string> files;
    for (int i = 0; i < 60; ++i) am->playMainUIBackgroundMusic();
    for (const auto& c : audio()->callsNamed("playBackgroundMusic")) files.insert(c.file);
    // Comparing whole sets checks both ways: each of the three tracks came up in 60 starts, and no
    // other file did.
    EXPECT_EQ(files, (std::set<std::string>{"music/background1.mp3", "music/background2.mp3",
                                            "music/background3.mp3"}));
}

TEST_F(AudioManagerTest, SecondStartReplacesTheStoredSoundId) {
    AudioManager* am = AudioManager::share();
    am->openMusicGate();
    am->playEffectClickButton();
    unsigned first = am->playingEffectId("ef_clickbutton");
    am->playEffectClickButton();
    unsigned second = am->playingEffectId("ef_clickbutton");
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    am->stopAudioEffect("ef_clickbutton");
    auto stops = audio()->callsNamed("stopEffect");
    ASSERT_EQ(stops.size(), 1u);
    // One id is kept per effect name and a new start overwrites it, so the stop reaches only the
    // latest sound.
    EXPECT_EQ(stops[0].id, second);
    // An id of 0 means that nothing is recorded under the name, which is why the second stop never
    // reaches the engine.
    EXPECT_EQ(am->playingEffectId("ef_clickbutton"), 0u);
    am->stopAudioEffect("ef_clickbutton");  // nothing recorded any more
    EXPECT_EQ(audio()->callsNamed("stopEffect").size(), 1u);
}

TEST_F(AudioManagerTest, EffectsOffSilencesEffectsOnly) {
    AudioManager* am = AudioManager::share();
    am->openMusicGate();
    am->setEffectEnabled(false);
    am->playEffectPromptTone();
    am->playMatchReadyMusic();
    EXPECT_EQ(count("playEffect"), 0u);
    // The match-ready sound goes through the background music path, so the effect switch does not
    // hold it back.
    EXPECT_EQ(count("playBackgroundMusic"), 1u);
    EXPECT_FALSE(stored(AudioManager::kEffectOn));
}

TEST_F(AudioManagerTest, AnEarlierTableEntryIsKept) {
    AudioManager* am = AudioManager::share();
    am->openMusicGate();
    // The name is already in the table, so this add changes nothing and the click still plays its
    // first file.
    am->addMusicEffect("ef_clickbutton", "music/elsewhere.mp3");
    am->playEffectClickButton();
    ASSERT_EQ(count("playEffect"), 1u);
    EXPECT_EQ(audio()->callsNamed("playEffect")[0].file, "music/click_button.mp3");
}

}  // namespace
