/*
 * Plays sound through the engine's audio player, with both switches kept in the user defaults.
 * share() builds the single instance and runs init(), which restores the switches and fills the
 * effect table. Music and effects start only after the same checks: switch on, gate open, file
 * present; otherwise the request returns silently. Effect starts record their sound id by name,
 * and stopAudioEffect works from that record.
 */
#include "framework/AudioManager.h"

#include "eng/Audio.h"
#include "eng/UserDefault.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"

namespace {
AudioManager* gInstance = nullptr;

eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }

// The stored switch, or on (and remembered as stored) on the very first run.
bool storedSwitch(const char* savedKey, const char* valueKey) {
    eng::UserDefault* ud = eng::UserDefault::getInstance();
    if (ud->getBoolForKey(savedKey)) return ud->getBoolForKey(valueKey);
    // Only the marker is written here; the value key is filled when init() hands the result to the
    // setter, and later runs read it.
    ud->setBoolForKey(savedKey, true);
    return true;
}
}  // namespace

AudioManager* AudioManager::share() {
    if (!gInstance) {
        gInstance = new AudioManager();
        // The pointer is set before init() runs, so a share() call made during init() gets this
        // object instead of building another.
        gInstance->init();
    }
    return gInstance;
}

void AudioManager::destroy() {
    delete gInstance;
    gInstance = nullptr;
}

void AudioManager::init() {
    // The gate is still closed on a new instance, so switching music on here starts no track.
    setMusicEnabled(storedSwitch(kMusicSaved, kMusicOn));
    setEffectEnabled(storedSwitch(kEffectSaved, kEffectOn));
#define AUDIO_MANAGER_REGISTER(fn, name, file) addMusicEffect(name, file);
    AUDIO_MANAGER_EFFECTS(AUDIO_MANAGER_REGISTER)
#undef AUDIO_MANAGER_REGISTER
    audio()->setBackgroundMusicVolume(1.0f);
    audio()->setEffectsVolume(1.0f);
}

void AudioManager::setMusicEnabled(bool on) {
    // Set first, because the playback started below tests this flag.
    mMusicEnabled = on;
    eng::UserDefault::getInstance()->setBoolForKey(kMusicOn, on);
    if (on)
        playMainUIBackgroundMusic();
    else
        stopBackgroundMusic();
}

void AudioManager::setEffectEnabled(bool on) {
    mEffectEnabled = on;
    eng::UserDefault::getInstance()->setBoolForKey(kEffectOn, on);
}

void AudioManager::playBackgroundMusic(const char* file, bool loop) {
    if (!file || !mMusicEnabled || !mMusicGate) return;
    ResManager* rm = ResManager::share();
    if (!rm->fileIsExsit(file)) return;
    audio()->playBackgroundMusic(rm->getResPath(file).c_str(), loop);
}

void AudioManager::stopBackgroundMusic() { audio()->stopBackgroundMusic(); }

void AudioManager::preLoadBackgroundMusic(const char* file) {
    if (!file) return;
    ResManager* rm = ResManager::share();
    if (rm->fileIsExsit(file)) audio()->preloadBackgroundMusic(rm->getResPath(file).c_str());
}

void AudioManager::playMainUIBackgroundMusic() {
    static const char* const tracks[] = {"music/background1.mp3", "music/background2.mp3", "music/background3.mp3"};
    int n = static_cast<int>(Utils::random(1, 3));
    // The clamp keeps the index inside the array: a draw of 3 gives tracks[2], background3.mp3.
    if (n < 1) n = 1;
    if (n > 3) n = 3;
    playBackgroundMusic(tracks[n - 1], true);
}

void AudioManager::playGroundBackgroundMusic() { playBackgroundMusic("music/fg_loop.mp3", true); }

void AudioManager::playMatchReadyMusic() { playBackgroundMusic("music/matchready.mp3", true); }

void AudioManager::playMusicGoalin() { playBackgroundMusic("music/fg_goalin.mp3", false); }

void AudioManager::addMusicEffect(const std::string& name, const std::string& file) {
    mEffectFiles.emplace(name, file);
}

void AudioManager::playAudioEffect(const char* name, bool loop) {
    if (!name || !mEffectEnabled || !mMusicGate) return;
    auto it = mEffectFiles.find(name);
    if (it == mEffectFiles.end() || it->second.empty()) return;
    ResManager* rm = ResManager::share();
    if (!rm->fileIsExsit(it->second)) return;
    // A second start under the same name replaces the id, so stopAudioEffect reaches only the
    // latest one. A sound that ends by itself leaves its entry here.
    mPlaying[name] = audio()->playEffect(rm->getResPath(it->second).c_str(), loop);
}

void AudioManager::stopAudioEffect(const char* name) {
    if (!name) return;
    auto it = mPlaying.find(name);
    if (it == mPlaying.end()) return;
    audio()->stopEffect(it->second);
    mPlaying.erase(it);
}

unsigned AudioManager::playingEffectId(const std::string& name) const {
    auto it = mPlaying.find(name);
    return it == mPlaying.end() ? 0 : it->second;
}
