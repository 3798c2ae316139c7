#pragma once
// Shared helpers of the battle-log tests.
#include <string>
#include <vector>

#include "match/BattleLogWriter.h"
#include "match/GameVideo.h"
#include "match/MatchData.h"

namespace blogtest {

// A small complete match: named teams and players, no half content.
inline battlelog::MatchDesc baseMatch(const std::string& homeName = "Reds") {
    battlelog::MatchDesc m;
    m.home.name = homeName;
    m.home.icon = "12";
    m.away.name = "Blues";
    m.away.icon = "7";
    m.home.shots = 9;
    m.home.onTarget = 4;
    m.home.possessionTenths = 523;
    m.home.passSuccess = 81;
    m.home.steals = 6;
    m.home.saves = 2;
    m.away.shots = 5;
    m.away.onTarget = 1;
    m.away.possessionTenths = 525;
    m.away.passSuccess = 70;
    m.away.steals = 3;
    m.away.saves = 3;
    for (int id = 1; id <= 22; ++id) {
        m.players[id - 1].name = "P" + std::to_string(id);
        m.players[id - 1].secondName = "S" + std::to_string(id);
        m.players[id - 1].star = static_cast<uint16_t>(id % 6);
    }
    return m;
}

inline bool parse(const std::vector<uint8_t>& bytes) {
    return GameVideo::share()->ParseData(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

inline bool parse(const battlelog::MatchDesc& m) { return parse(battlelog::writeBattleLog(m)); }

// Size of a log whose halves are both empty.
constexpr size_t kEmptyLogSize = battlelog::kFirstHalfOffset + 2 * (2 + 2 + 22 * 2 + 2);

}  // namespace blogtest
