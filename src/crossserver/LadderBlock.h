#pragma once
// What the ladder's answers leave in the game state
// (MNetData::share()->block<LadderBlock>()), filled by LadderCalls.cpp; the
// ladder's four screens read it. The honour total is MNetData::lryu (the
// money upsert sets it too) and the finished matches are the heartbeat's
// MNetData::heartbeat.ladder.
#include <array>
#include <map>
#include <string>
#include <vector>

// One row of a ladder ranking list; a row looked up and not found is all
// zero and empty.
struct TTsortRowMap {
    int uid = 0;
    std::string name;
    std::string dbc;  // the manager's server area
    int sort = 0;
    int score = 0;
};

// One goods row of the honour shop.
struct TTshopRowsMap {
    int id = 0;         // sent when buying
    std::string item;   // the goods, "kind:key:count" triples
    std::string price;  // the price, same form
    int pro = 0;
    int type = 0;
    int buy = 0;  // 1: already bought
};

struct LadderBlock {
    // ladder/info
    int mLadderScore = 0;
    int mLadderSort1 = 0;  // own 0-based position in list type 1
    int mLadderSort2 = 0;  // own 0-based position in list type 2
    int mLadderStep = 0;
    int mLadderTitle = 0;  // the division badge's number
    int mLadderMaybe = 0;  // honour expected for the season
    int mLadderMnum = 0;   // matches still to play for it
    std::array<int, 3> mLadderTime{};  // season number, start, end
    std::array<int, 3> mLadderLwin{};  // match record; 0 counts the wins
    // ladder/sort
    int mLadderSortN = 0;
    int mLadderSortTot = 0;
    int mLadderSortPage = 0;
    int mLadderSortSize = 0;
    std::map<int, TTsortRowMap> mLadderSortRows;
    // ladder/shop_rows
    std::string mLadderShopSub;
    int mLadderShopTtl = 0;  // seconds until the goods change
    std::map<int, TTshopRowsMap> mLadderShopRows;
    // ladder/lryulogs and ladder/shop_buy
    int mLadderLogLryu = 0;   // honour waiting to be collected
    int mLadderLogOrder = 0;  // rank in the reward zone asked for
    bool mLadderLogAward = false;
};

namespace ladder {

LadderBlock& state();

// The battle-report keys of the heartbeat's ladder text, in order: entries
// joined by ",", fields by "|"; an entry of exactly three fields is a
// finished match whose first field is its key, any other is ignored.
std::vector<std::string> reportKeys(const std::string& ladderText);
// The key to replay: the last key of `ladderText` that `before` (the keys
// there when the join was answered) did not hold; "" when there is none.
std::string newReportKey(const std::string& ladderText, const std::vector<std::string>& before);

// Wins times 100 over all matches, cut; 0 without a win, 100 without a loss
// or draw.
int winRate(const std::array<int, 3>& record);
// The reward table's row of a rank (0 .. 15), -1 for a rank below 1.
int rankRow(int rank);
// The pages of a ranking of `total` rows at `size` a page; a size of 0 or
// less counts as one page holding every row.
int pageCount(int total, int size);
// A row of a map by its key, or an empty row.
TTsortRowMap sortRow(int key);

// The ladder main screen is opened again through its road: the flag set and
// ladder/info sent (its answer asks for the top ten, whose answer opens it).
void reopenMain();

}  // namespace ladder
