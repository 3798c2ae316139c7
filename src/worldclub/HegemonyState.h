#pragma once
// The hegemony tournament's state (hedge/getInfo, hebet/getInfo,
// hebet/doBet, hedge/getHecha) in its own block of the game state, and the
// bracket drawn from it as plain functions: eight clubs in four pre-four
// pairings, two semifinals and the final, each filled by the winners of the
// stage before it.
#include <optional>
#include <string>
#include <vector>

#include "data/Records.h"

// One pairing's result: the two clubs' user ids, their goals in the same
// order, and the key of the match's report ("" for none).
struct HegemonyMatchResultsSC {
    std::vector<int> u;
    std::vector<int> s;
    std::string k;
};

// One level group's tournament.
struct HegemonyMatchSC {
    std::string slvl;
    int step = 0;  // 0 pre-four, 1 semifinals, 2 final; larger: the final is played
    int time = 0;  // minutes left in the current stage
    std::vector<User> user;  // bracket order: 2i and 2i+1 meet in pairing i
    std::vector<HegemonyMatchResultsSC> S1;
    std::vector<HegemonyMatchResultsSC> S2;
    std::vector<HegemonyMatchResultsSC> S3;

    // The first club with this user id, or null.
    const User* getUser(int uid) const;
};

// A club of the bet gallery.
struct HegemonyMatchQuizUserSC {
    std::string name;
    int lv = 0;
    int AP = 0;
    std::string ico;
    int fans = 0;
    int first = 0;
    int uid = 0;
};

// One past champion.
struct HegemonyMatchAllPreChampionUserSC {
    int i = 0;  // the edition
    int uid = 0;
    std::string name;
    int lv = 0;
    int AP = 0;
    std::string ico;
};

struct HegemonyBlock {
    HegemonyMatchSC mHegemonyMatch;

    int mHegemonyQuizBet = 0;  // the bet buttons work only while it is below 1
    std::string mHegemonyQuizSlvl;
    int mHegemonyQuizOdds = 0;
    std::vector<int> mHegemonyQuizRs;  // the prices of bet kinds 1 and 2 (both or none)
    std::vector<HegemonyMatchQuizUserSC> mHegemonyQuizUsers;

    int mHegemonyBetFans = 0;
    int mHegemonyBetCost = 0;  // chips of the bet just answered; 0 when the answer named none

    int mHegemonyChampionPage = 0;
    int mHegemonyChampionTotPage = 0;
    std::vector<HegemonyMatchAllPreChampionUserSC> mHegemonyChampions;
};

namespace hegemony {

HegemonyBlock& state();

// The winner's user id: u[0] when it scored more, else u[1] (a draw goes to
// the second club); none when the result lacks two ids or two goals.
std::optional<int> winnerOf(const HegemonyMatchResultsSC& r);
// The club that won element i of a stage's results: null when the stage has
// no such result, it has no winner, or the winner is not among the clubs.
const User* winnerAt(const HegemonyMatchSC& m, const std::vector<HegemonyMatchResultsSC>& stage, size_t i);

// One pairing of the bracket: its two clubs (null for an empty slot) and
// its result (null when the stage has none for it).
struct Pairing {
    const User* a = nullptr;
    const User* b = nullptr;
    const HegemonyMatchResultsSC* result = nullptr;
};

constexpr int kStages = 3;
// Pairings of a stage: 4 for the pre-four stage, 2 semifinals, 1 final.
int pairingsOf(int stage);
// Pairing i of stage 0, 1 or 2 (an empty pairing when out of range).
Pairing pairing(const HegemonyMatchSC& m, int stage, int i);
// The winner of the final, or null.
const User* champion(const HegemonyMatchSC& m);

}  // namespace hegemony
