#pragma once
// A thin switchable shortcut over the engine's audio. The game's sound goes
// through AudioManager; this one is kept for screens that want the plain
// engine calls.
#include <string>

class MAudio {
public:
    static MAudio* share();
    static void destroy();

    void playBackgroundMusic(const char* name, bool loop);
    void turnOnOffMusic(bool on);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    void turnOnOffEffect(bool on) { mEffectsOn = on; }
    void playEffect(const char* name, bool loop) {}
    void stopAllEffects() {}

    bool isMusicOn() const { return mMusicOn; }
    bool isEffectOn() const { return mEffectsOn; }

private:
    MAudio() = default;
    bool mMusicOn = false;
    bool mEffectsOn = false;
    std::string mMusic;
};
