#pragma once
// The longest list the client keeps from one answer, per kind of record.
// Each bound is far above what a real account holds; an answer listing more
// is cut to it with one warning, so a broken or hostile answer costs a
// bounded amount of memory, and a screen that draws a node per entry draws
// a bounded number of nodes.
#include <json/value.h>

#include <cstddef>
#include <vector>

namespace answerbounds {

constexpr size_t kBuildings = 100;         // a manager card's buildings
constexpr size_t kShopOffers = 200;        // the mysterious shop's offers, the honour shop's rows
constexpr size_t kRankingRows = 500;       // one ranking answer's rows
constexpr size_t kCupTeams = 256;          // the teams of one cup round
constexpr size_t kPlayerBook = 1000;       // the player book's configured stars
constexpr size_t kOpponents = 200;         // the friendly match's search rows
constexpr size_t kActivityTiers = 200;     // the tiers of one welfare activity
constexpr size_t kTrainingProjects = 100;  // the assembled training's projects
constexpr size_t kSeatRows = 200;          // a stand's seat rows and the seat scores
constexpr size_t kCombineRows = 500;       // the item combination's rows
constexpr size_t kBlackMarketSlots = 16;   // the black market's slots
constexpr size_t kSquadPlayers = 1000;     // the own players: about twice the largest account
constexpr size_t kPackItems = 5000;        // the pack's 120 cells and what a thousand players wear
constexpr size_t kLayouts = 50;            // the layouts a manager may choose (a row each in the window)
constexpr size_t kLineupKeys = 18;         // a line-up: eleven starters and the seven bench slots
constexpr size_t kPlayerGroups = 16;       // one player's relation groups (a row shows six)
constexpr size_t kStageStars = 5;          // a stage's conditions, one star each on the settlement's arc
constexpr size_t kCelebrities = 4;         // the settlement's visitors: its box holds two rows of two
constexpr size_t kGloryOffers = 4;         // the climb's teams and buffs on sale: three, and room for one more
constexpr size_t kGloryBuffs = 16;         // a climb's granted buffs, a few per line of the squad
constexpr size_t kRewardPieces = 4;        // the rewards named in one offered team's award text
constexpr size_t kFriendlyLog = 10;        // the friendly log's rows: the recent matches the panel scrolls over
constexpr size_t kLeagueLogs = 100;        // one league week's past games: far more than a week holds
constexpr size_t kSeizeReports = 50;       // the seize reports: a row each down their panel

// The entries of `list` (an array or object) to read: all of them up to
// `bound`. A longer list logs one warning naming `what` and its length.
size_t count(const Json::Value& list, size_t bound, const char* what);
// The same for a list of `n` entries that is no JSON value (a split text).
size_t count(size_t n, size_t bound, const char* what);

// The first entries of `list`, as many as count() gives, for a range loop:
//   for (const Json::Value& e : answerbounds::first(list, kShopOffers, "mystic/show list"))
class First {
public:
    class Iter {
    public:
        Iter(Json::Value::const_iterator it, size_t left) : mIt(it), mLeft(left) {}
        const Json::Value& operator*() const { return *mIt; }
        Iter& operator++() {
            ++mIt;
            --mLeft;
            return *this;
        }
        bool operator!=(const Iter&) const { return mLeft != 0; }

    private:
        Json::Value::const_iterator mIt;
        size_t mLeft;
    };
    First(const Json::Value& list, size_t n) : mList(list), mN(n) {}
    Iter begin() const { return Iter(mList.begin(), mN); }
    Iter end() const { return Iter(mList.end(), 0); }

private:
    const Json::Value& mList;
    size_t mN;
};
inline First first(const Json::Value& list, size_t bound, const char* what) {
    return First(list, count(list, bound, what));
}

// A present list refills `out` with read(entry) of its first entries (an
// empty or non-array one empties it); an absent (null) one leaves it as it
// was, so an answer that does not name a list keeps the stored one.
template <class T, class Read>
void refill(const Json::Value& list, std::vector<T>& out, Read read, size_t bound, const char* what) {
    if (list.isNull()) return;
    out.clear();
    if (!list.isArray()) return;
    for (const Json::Value& e : first(list, bound, what)) out.push_back(read(e));
}

}  // namespace answerbounds
