/*
 * Logs audio requests and tracks what would be playing, without making a sound. Requests go
 * through record() into a call list that callsNamed() searches, while the music fields and the
 * effect list model the resulting state. Nothing here notices a sound running out: an effect stays
 * listed until it is stopped, its file is unloaded or the engine ends.
 */
#include "eng/Audio.h"

#include <algorithm>

namespace eng {
namespace {
float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

// The call log, the volumes and the id counter survive, so effects played later do not get the ids
// of earlier ones.
void AudioEngine::end() {
    AudioEngine* a = getInstance();
    a->record("end");
    a->mEffects.clear();
    a->mMusicFile.clear();
    a->mMusicPlaying = false;
}

void AudioEngine::record(const char* op, const char* file, bool loop, unsigned id, float value) {
    AudioCall c;
    c.op = op;
    // A std::string must not be built from a null pointer, so a call without a file is logged with
    // an empty name.
    c.file = file ? file : "";
    c.loop = loop;
    c.id = id;
    c.value = value;
    mCalls.push_back(std::move(c));
}

void AudioEngine::preloadBackgroundMusic(const char* file) { record("preloadBackgroundMusic", file); }

void AudioEngine::playBackgroundMusic(const char* file, bool loop) {
    record("playBackgroundMusic", file, loop);
    // Such a call is logged, but the current music stays as it was.
    if (!file || !*file) return;
    mMusicFile = file;
    mMusicPlaying = true;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    // The log entry carries releaseData in its loop field.
    record("stopBackgroundMusic", nullptr, releaseData);
    mMusicPlaying = false;
    // With the name gone, resumeBackgroundMusic() has nothing to resume; if it is kept, resuming
    // marks the music as playing again.
    if (releaseData) mMusicFile.clear();
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    mMusicPlaying = false;
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    if (!mMusicFile.empty()) mMusicPlaying = true;
}

void AudioEngine::rewindBackgroundMusic() { record("rewindBackgroundMusic"); }

void AudioEngine::setBackgroundMusicVolume(float v) {
    mMusicVolume = clamp01(v);
    // Logged after clamping, so a request for 1.5 appears as 1.
    record("setBackgroundMusicVolume", nullptr, false, 0, mMusicVolume);
}

void AudioEngine::preloadEffect(const char* file) { record("preloadEffect", file); }

unsigned AudioEngine::playEffect(const char* file, bool loop) {
    unsigned id = mNextId++;
    record("playEffect", file, loop, id);
    mEffects.push_back({id, file ? file : "", false});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    record("stopEffect", nullptr, false, id);
    // An id that is not in the list changes nothing beyond the log.
    mEffects.erase(std::remove_if(mEffects.begin(), mEffects.end(), [id](const Effect& e) { return e.id == id; }),
                   mEffects.end());
}

void AudioEngine::pauseEffect(unsigned id) {
    record("pauseEffect", nullptr, false, id);
    for (Effect& e : mEffects)
        if (e.id == id) e.paused = true;
}

void AudioEngine::resumeEffect(unsigned id) {
    record("resumeEffect", nullptr, false, id);
    for (Effect& e : mEffects)
        if (e.id == id) e.paused = false;
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    for (Effect& e : mEffects) e.paused = true;
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    for (Effect& e : mEffects) e.paused = false;
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    mEffects.clear();
}

// Drops every listed effect that was played from this file, paused ones too.
void AudioEngine::unloadEffect(const char* file) {
    record("unloadEffect", file);
    std::string f = file ? file : "";
    mEffects.erase(std::remove_if(mEffects.begin(), mEffects.end(), [&f](const Effect& e) { return e.file == f; }),
                   mEffects.end());
}

void AudioEngine::setEffectsVolume(float v) {
    mEffectsVolume = clamp01(v);
    record("setEffectsVolume", nullptr, false, 0, mEffectsVolume);
}

// The ids come in the order the effects were started, without the paused ones.
std::vector<unsigned> AudioEngine::playingEffects() const {
    std::vector<unsigned> ids;
    for (const Effect& e : mEffects)
        if (!e.paused) ids.push_back(e.id);
    return ids;
}

std::vector<AudioCall> AudioEngine::callsNamed(const std::string& op) const {
    std::vector<AudioCall> out;
    for (const AudioCall& c : mCalls)
        if (c.op == op) out.push_back(c);
    return out;
}

}  // namespace eng
