#pragma once
// Silent audio engine: nothing is heard, every call is recorded so tests can
// see what the game asked for.
#include <string>
#include <vector>

namespace eng {

struct AudioCall {
    std::string op;     // "playBackgroundMusic", "playEffect", "stopEffect", ...
    std::string file;   // file argument, when there is one
    bool loop = false;
    unsigned id = 0;    // effect id argument or result
    float value = 0.0f; // volume argument
};

class AudioEngine {
public:
    static AudioEngine* getInstance();
    static AudioEngine* sharedEngine() { return getInstance(); }
    static void end();  // stops everything and forgets state; calls are still recorded

    void preloadBackgroundMusic(const char* file);
    void playBackgroundMusic(const char* file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return mMusicPlaying; }
    float getBackgroundMusicVolume() const { return mMusicVolume; }
    void setBackgroundMusicVolume(float v);
    const std::string& currentMusic() const { return mMusicFile; }

    void preloadEffect(const char* file);
    // Returns a new non-zero id for every start.
    unsigned playEffect(const char* file, bool loop = false);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const char* file);
    float getEffectsVolume() const { return mEffectsVolume; }
    void setEffectsVolume(float v);
    // Ids of the effects that are playing (started, not stopped, not paused).
    std::vector<unsigned> playingEffects() const;

    const std::vector<AudioCall>& calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }
    // Calls with this op name.
    std::vector<AudioCall> callsNamed(const std::string& op) const;

private:
    AudioEngine() = default;
    void record(const char* op, const char* file = nullptr, bool loop = false, unsigned id = 0, float value = 0.0f);

    struct Effect { unsigned id; std::string file; bool paused; };
    std::vector<AudioCall> mCalls;
    std::vector<Effect> mEffects;
    std::string mMusicFile;
    bool mMusicPlaying = false;
    float mMusicVolume = 1.0f;
    float mEffectsVolume = 1.0f;
    unsigned mNextId = 1;
};

}  // namespace eng
