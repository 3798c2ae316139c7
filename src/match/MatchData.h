#pragma once
// The current match's header, the two teams' statistics and the scores.
// Filled by GameVideo's reader, read by the intro, match and result screens;
// the live score and the scorer's names are written by the replay.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The 140-byte match header exactly as the log carries it.
struct MatchHeader {
    static constexpr size_t kSize = 140;
    std::array<uint8_t, kSize> bytes{};

    int16_t version() const;
    std::string homeName() const;  // offset 8
    std::string homeIcon() const;  // offset 40, the team icon id as text
    std::string awayName() const;  // offset 74
    std::string awayIcon() const;  // offset 106
};

// One team's statistics; possession already in whole percent.
struct TeamStats {
    uint16_t shots = 0;
    uint16_t onTarget = 0;
    uint16_t possession = 0;
    uint16_t passSuccess = 0;
    uint16_t steals = 0;
    uint16_t saves = 0;
};

// Player ids of the log: 1..10 home field players, 11..20 away field
// players, 21 home keeper, 22 away keeper.
inline bool isPlayerId(int id) { return id >= 1 && id <= 22; }
// The side of an id; the home keeper (21) plays for the home side.
inline bool isAwayId(int id) { return (id >= 11 && id <= 20) || id == 22; }

class MatchData {
public:
    static MatchData* share();
    static void destroy();

    // Null until a log has been read, and again after GameVideo::clear.
    const MatchHeader* getMatchHeader() const { return data_match_ini.get(); }
    const TeamStats* getHomeStats() const { return mHomeStats.get(); }
    const TeamStats* getAwayStats() const { return mAwayStats.get(); }

    // Scores of the last goal event read (win, draw or defeat).
    uint8_t getFinalHomeScore() const { return mFinalHome; }
    uint8_t getFinalAwayScore() const { return mFinalAway; }

    // Scores of the last goal event played.
    uint8_t getLiveHomeScore() const { return mLiveHome; }
    uint8_t getLiveAwayScore() const { return mLiveAway; }
    void setLiveScore(uint8_t home, uint8_t away) { mLiveHome = home; mLiveAway = away; }
    void clearScore() { mLiveHome = 0; mLiveAway = 0; }

    const std::string& getScorerTeamName() const { return mScorerTeam; }
    const std::string& getScorerName() const { return mScorerName; }
    void setScorer(const std::string& team, const std::string& name) { mScorerTeam = team; mScorerName = name; }

    // Used by the reader when a log has been read whole.
    void commit(std::unique_ptr<MatchHeader> header, std::unique_ptr<TeamStats> home,
                std::unique_ptr<TeamStats> away, uint8_t finalHome, uint8_t finalAway);
    // Drops the header and both statistics blocks; scores stay.
    void clearBlocks();

private:
    MatchData() = default;

    std::unique_ptr<MatchHeader> data_match_ini;
    std::unique_ptr<TeamStats> mHomeStats;
    std::unique_ptr<TeamStats> mAwayStats;
    uint8_t mFinalHome = 0;
    uint8_t mFinalAway = 0;
    uint8_t mLiveHome = 0;
    uint8_t mLiveAway = 0;
    std::string mScorerTeam;
    std::string mScorerName;
};
