/*
 * Keeps a music switch and the last music name in front of the shared audio engine. The switch
 * starts off, so nothing plays before turnOnOffMusic(true).
 */
#include "widgets/MAudio.h"

#include "eng/Audio.h"

namespace {
MAudio* gAudio = nullptr;
}

MAudio* MAudio::share() {
    if (!gAudio) gAudio = new MAudio();
    return gAudio;
}

void MAudio::destroy() {
    delete gAudio;
    gAudio = nullptr;
}

void MAudio::playBackgroundMusic(const char* name, bool loop) {
    // While the switch is off the name is not remembered either, so a later switch-on does not
    // start it.
    if (!mMusicOn || !name) return;
    mMusic = name;
    eng::AudioEngine::getInstance()->playBackgroundMusic(name, loop);
}

void MAudio::turnOnOffMusic(bool on) {
    mMusicOn = on;
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    if (on) {
        // Starts the remembered music again, looped whatever loop value it was first played with.
        if (!mMusic.empty()) audio->playBackgroundMusic(mMusic.c_str(), true);
    } else if (audio->isBackgroundMusicPlaying()) {
        audio->stopBackgroundMusic();
    }
}

void MAudio::stopBackgroundMusic() { eng::AudioEngine::getInstance()->stopBackgroundMusic(false); }
void MAudio::pauseBackgroundMusic() { eng::AudioEngine::getInstance()->pauseBackgroundMusic(); }
void MAudio::resumeBackgroundMusic() { eng::AudioEngine::getInstance()->resumeBackgroundMusic(); }
bool MAudio::isBackgroundMusicPlaying() const { return eng::AudioEngine::getInstance()->isBackgroundMusicPlaying(); }
