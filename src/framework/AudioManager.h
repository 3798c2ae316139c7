#pragma once
// The one place that plays sound: one background track at a time and short
// effects known by name. The player's two switches live in the user
// defaults. Every sound stays silent until the first city load opens the
// music gate; a file plays only when it exists (updated copy first).
#include <map>
#include <string>

// The effect table: operation, effect name, file. All play once.
#define AUDIO_MANAGER_EFFECTS(X)                                                  \
    X(playEffectClickButton, "ef_clickbutton", "music/click_button.mp3")          \
    X(playEffectPutOnEquipment, "ef_puton_equipment", "music/puton_equipment.mp3") \
    X(playEffectOpenPack, "ef_open_pack", "music/open_pack.mp3")                  \
    X(playEffectOpenBox, "ef_openbox", "music/openbox.mp3")                       \
    X(playEffectDuoXingFind, "ef_duoxing_find", "music/duoxing_find.mp3")         \
    X(playEffectTurnPage, "ef_turnpage", "music/turnpage.mp3")                    \
    X(playEffectCompoundSuccess, "ef_compound_success", "music/compound_success.mp3") \
    X(playEffectCompoundFail, "ef_compound_fail", "music/compound_fail.mp3")      \
    X(playEffectBuildingLevelUp, "ef_building_levelup", "music/building_levelup.mp3") \
    X(playEffectGetReward, "ef_get_reward", "music/get_reward.mp3")               \
    X(playEffectQiangHuaEquipment, "ef_qianghua_equipment", "music/qianghua_equipment.mp3") \
    X(playEffectPlayerTuPo, "ef_player_tupo", "music/player_tupo.mp3")            \
    X(playEffectHourGlass, "ef_use_hourglass", "music/use_hourglass.mp3")         \
    X(playEffectPromptTone, "ef_prompt_tone", "music/prompt_tone.mp3")            \
    X(playEffectRepackingPack, "ef_repacking_pack", "music/repacking_pack.mp3")   \
    X(playEffectPassBall, "ef_passball", "music/fg_passball.mp3")                 \
    X(playEffectMatchOver, "ef_fg_matchover", "music/fg_matchover.mp3")           \
    X(playEffectShootgoal, "ef_shootgoal", "music/fg_shootgoal.mp3")              \
    X(playEffectCenterOver, "ef_centerover", "music/fg_centerover.mp3")           \
    X(playCenterBall, "ef_centerball", "music/fg_centerball.mp3")

class AudioManager {
public:
    static constexpr const char* kMusicSaved = "key_music_save_status";
    static constexpr const char* kMusicOn = "key_music_status";
    static constexpr const char* kEffectSaved = "key_sound_effect_save_status";
    static constexpr const char* kEffectOn = "key_sound_effect_status";

    // First call constructs and runs init().
    static AudioManager* share();
    static void destroy();

    void init();

    void setMusicEnabled(bool on);
    bool isMusicEnabled() const { return mMusicEnabled; }
    void setEffectEnabled(bool on);
    bool isEffectEnabled() const { return mEffectEnabled; }

    // Opened by the first city load; never closed again.
    void openMusicGate() { mMusicGate = true; }
    bool isMusicGateOpen() const { return mMusicGate; }

    void playBackgroundMusic(const char* file, bool loop);
    void stopBackgroundMusic();
    void preLoadBackgroundMusic(const char* file);

    void playMainUIBackgroundMusic();
    void playGroundBackgroundMusic();
    void playMatchReadyMusic();
    void playMusicGoalin();

    // Adds the pair unless the name is already there.
    void addMusicEffect(const std::string& name, const std::string& file);
    void playAudioEffect(const char* name, bool loop);
    void stopAudioEffect(const char* name);
    // The sound id of the effect's last start; 0 when none is recorded.
    unsigned playingEffectId(const std::string& name) const;

#define AUDIO_MANAGER_DECLARE(fn, name, file) \
    void fn() { playAudioEffect(name, false); }
    AUDIO_MANAGER_EFFECTS(AUDIO_MANAGER_DECLARE)
#undef AUDIO_MANAGER_DECLARE

private:
    AudioManager() = default;
    bool mMusicEnabled = false;
    bool mEffectEnabled = false;
    bool mMusicGate = false;
    std::map<std::string, std::string> mEffectFiles;
    std::map<std::string, unsigned> mPlaying;
};
