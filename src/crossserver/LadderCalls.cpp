// The ladder's calls: the queue (join, leave), the state, the ranking pages,
// the honour shop, the honour log with its collection and the rank reward.
// Their answers fill the ladder block of the game state; the ladder's
// screens read it. None of them applies the common upsert: the shop and
// the reward credit their money list only.
#include <string>

#include "competitions/CompetitionParse.h"
#include "crossserver/LadderBlock.h"
#include "data/MNetData.h"
#include "framework/Utils.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {
using namespace competitionparse;
using jsonscalar::member;

// Copies the first three elements into `out`. A null list returns early and leaves the old values
// standing, so such an answer does not turn the win record or the season dates into zeros.
void readTriple(const Json::Value& list, std::array<int, 3>& out) {
    if (list.isNull()) return;
    for (Json::ArrayIndex i = 0; i < 3; ++i) out[i] = jsonscalar::toInt(jsonscalar::element(list, i));
}

// The money list of the answer's upsert, and nothing else of it.
void applyMoney(const NetAnswer& answer) {
    if (!answer.isJson()) return;
    // The two lookups are nested, upsert first and its "M" list second. A null list skips the
    // call, so an answer that brings no money changes nothing.
    const Json::Value& money = member(member(answer.root(), "upsert"), "M");
    if (!money.isNull()) MyDatabase::share()->upsertMyMoney(money);
}

// The honour log as ladder/lryulogs and ladder/shop_buy both report it.
void readLog(const NetAnswer& answer) {
    // Without a data object the three log fields keep what the previous answer set.
    const Json::Value* data = dataOf(answer);
    if (!data) return;
    LadderBlock& b = ladder::state();
    b.mLadderLogLryu = intOf(*data, "lryu");
    // The reward table passes this rank through ladder::rankRow to find the one row that may offer
    // a claim, so a wrong rank here would move the claim button to another row.
    b.mLadderLogOrder = jsonscalar::intIn(*data, "order", jsonscalar::kPlace);
    b.mLadderLogAward = MyDatabase::JsonValueToBool(member(*data, "award"));
}
}  // namespace

namespace ladder {

LadderBlock& state() { return MNetData::share()->block<LadderBlock>(); }

// For "k1|a|b,k2|a,k3|a|b" the result is k1 and k3: the middle entry splits into two fields and is
// passed over. The order of the text is kept, which newReportKey relies on to pick the last one.
std::vector<std::string> reportKeys(const std::string& ladderText) {
    std::vector<std::string> keys;
    for (const std::string& entry : Utils::split(ladderText, ",")) {
        const std::vector<std::string> fields = Utils::split(entry, "|");
        if (fields.size() == 3) keys.push_back(fields[0]);
    }
    return keys;
}

// Each key unknown to `before` overwrites the one found earlier, so the last new key wins. With 7
// in `before` and the keys 7, 8, 9 in the text, the result is 9.
std::string newReportKey(const std::string& ladderText, const std::vector<std::string>& before) {
    std::string found;
    for (const std::string& k : reportKeys(ladderText)) {
        bool old = false;
        for (const std::string& b : before) old = old || b == k;
        if (!old) found = k;
    }
    return found;
}

// A record of {3, 1, 2} has 3 others and 6 matches in all, and 300 / 6 gives 50. {1, 2, 0} gives
// 100 / 3, cut to 33.
int winRate(const std::array<int, 3>& record) {
    if (record[0] == 0) return 0;
    // Widened before adding, so two large counts from the server cannot overflow an int; the
    // product with 100 below is widened for the same reason.
    const long long others = static_cast<long long>(record[1]) + record[2];
    if (others == 0) return 100;
    const long long all = static_cast<long long>(record[0]) + others;
    // Wins and others are both non-zero here, yet they can cancel out when the record holds a
    // negative, as 2 and -2 do. The test keeps that case from dividing by zero.
    return all == 0 ? 0 : static_cast<int>(static_cast<long long>(record[0]) * 100 / all);
}

// Ranks 1 to 5 have a row each, 0 to 4. From there on a row covers a range with an inclusive upper
// end: rank 10 gives row 5, rank 11 row 6, rank 2000 row 14, and whatever lies beyond falls into
// row 15. The -1 equals no table row, so an unranked player is offered no claim.
int rankRow(int rank) {
    if (rank < 1) return -1;
    if (rank <= 5) return rank - 1;
    static const int kUpTo[] = {10, 20, 50, 100, 200, 300, 400, 500, 1000, 2000};
    for (int i = 0; i < 10; ++i)
        if (rank <= kUpTo[i]) return 5 + i;
    return 15;
}

// 25 rows at 9 a page make 2 full pages and a rest of 7, so 3 pages; 18 rows make exactly 2. The
// total is tested first, so an empty ranking has 0 pages even when the size is 0 too.
int pageCount(int total, int size) {
    if (total <= 0) return 0;
    if (size <= 0) return 1;
    return total / size + (total % size > 0 ? 1 : 0);
}

// Looks up with find, because operator[] would insert an empty row for a missing key and change
// the size by which the main screen counts its lines. The row is returned as a copy, which stays
// valid when the next answer clears the map.
TTsortRowMap sortRow(int key) {
    const std::map<int, TTsortRowMap>& rows = state().mLadderSortRows;
    auto it = rows.find(key);
    return it == rows.end() ? TTsortRowMap() : it->second;
}

void reopenMain() {
    // The flag is set before the call goes out, so it is already there whenever the answer is
    // handled.
    MyDatabase::share()->mOpenLadderPending = true;
    MyDatabase::share()->RTiantisaiInfoPacket();
}

}  // namespace ladder

// ---------------------------------------------------------------- builders

void MyDatabase::RTiantisaiAddPacket() { sendCall(PT_TiantisaiAdd); }
void MyDatabase::RTiantisaiLeavePacket() { sendCall(PT_TiantisaiLeave); }
void MyDatabase::RTiantisaiShopRowsPacket(int type) {
    sendCall(PT_TiantisaiShopRows, {{"type", std::to_string(type)}});
}
void MyDatabase::RTiantisaiShopBuyPacket(int id) { sendCall(PT_TiantisaiShopBuy, {{"id", std::to_string(id)}}); }
// `n` is the reward zone whose log is wanted. The claim call below takes the same number, so a
// claim must name the zone whose table the player tapped.
void MyDatabase::RTiantisaiJLPacket(int n) { sendCall(PT_TiantisaiJL, {{"n", std::to_string(n)}}); }
void MyDatabase::RTiantisaiJLGetPacket() { sendCall(PT_TiantisaiJLGet); }
void MyDatabase::RTiantisaiJLAwardPacket(int n) { sendCall(PT_TiantisaiJLAward, {{"n", std::to_string(n)}}); }

// ---------------------------------------------------------------- parsers

void MyDatabase::ParseTiantisaiAddPacket(const NetAnswer& answer) { ParserLog log("ParseTiantisaiAddPacket", answer); }

void MyDatabase::ParseTiantisaiLeavePacket(const NetAnswer& answer) {
    ParserLog log("ParseTiantisaiLeavePacket", answer);
}

void MyDatabase::ParseTiantisaiInfoPacket(const NetAnswer& answer) {
    ParserLog log("ParseTiantisaiInfoPacket", answer);
    const Json::Value* data = dataOf(answer);
    if (!data) return;
    LadderBlock& b = ladder::state();
    MNetData::share()->lryu = intOf(*data, "lryu");
    b.mLadderScore = intOf(*data, "score");
    // Both positions count from 0; the main screen adds one when it draws them.
    b.mLadderSort1 = jsonscalar::intIn(*data, "sort1", jsonscalar::kPlace);
    b.mLadderSort2 = jsonscalar::intIn(*data, "sort2", jsonscalar::kPlace);
    b.mLadderStep = intOf(*data, "step");
    b.mLadderTitle = intOf(*data, "title");
    b.mLadderMaybe = intOf(*data, "maybe");
    b.mLadderMnum = jsonscalar::intIn(*data, "mnum", jsonscalar::kCount);
    readTriple(member(*data, "lwin"), b.mLadderLwin);
    readTriple(member(*data, "time"), b.mLadderTime);
}

// The page figures are taken over first. Null rows then leave the old rows in place, while rows of
// some other kind than an array empty the list.
void MyDatabase::ParseTiantisaiSortPacket(const NetAnswer& answer) {
    ParserLog log("ParseTiantisaiSortPacket", answer);
    const Json::Value* data = dataOf(answer);
    if (!data) return;
    LadderBlock& b = ladder::state();
    b.mLadderSortN = intOf(*data, "n");
    b.mLadderSortTot = jsonscalar::intIn(*data, "tot", jsonscalar::kCount);
    b.mLadderSortPage = jsonscalar::intIn(*data, "page", jsonscalar::kCount);
    b.mLadderSortSize = jsonscalar::intIn(*data, "size", jsonscalar::kCount);
    const Json::Value& rows = member(*data, "rows");
    if (rows.isNull()) return;
    // Cleared before filling because the keys are plain indexes: after a page of 9 rows a page of
    // 4 would otherwise keep the old rows 4 to 8.
    b.mLadderSortRows.clear();
    if (!rows.isArray()) return;
    const size_t n = answerbounds::count(rows, answerbounds::kRankingRows, "ladder/sort rows");
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value& e = rows[i];
        b.mLadderSortRows[static_cast<int>(i)] =
            TTsortRowMap{intOf(e, "uid"), textOf(e, "name"), textOf(e, "dbc"), intOf(e, "sort"), intOf(e, "score")};
    }
}

void MyDatabase::ParseTiantisaiShopRowsPacket(const NetAnswer& answer) {
    ParserLog log("ParseTiantisaiShopRowsPacket", answer);
    // A missing data object does not end the method as it does in the other parsers, because the
    // money list at the end stands outside the data and is still to be applied.
    if (const Json::Value* data = dataOf(answer)) {
        LadderBlock& b = ladder::state();
        b.mLadderShopSub = textOf(*data, "sub");
        b.mLadderShopTtl = intOf(*data, "ttl");
        const Json::Value& rows = member(*data, "rows");
        if (!rows.isNull()) {
            b.mLadderShopRows.clear();
            // Rows that are not null but no array count as 0, so the shop is then left empty.
            const size_t n =
                rows.isArray() ? answerbounds::count(rows, answerbounds::kShopOffers, "ladder/shop_rows rows") : 0;
            for (Json::ArrayIndex i = 0; i < n; ++i) {
                const Json::Value& e = rows[i];
                b.mLadderShopRows[static_cast<int>(i)] =
                    TTshopRowsMap{intOf(e, "id"),  textOf(e, "item"), textOf(e, "price"),
                                  intOf(e, "pro"), intOf(e, "type"),  intOf(e, "buy")};
            }
        }
    }
    applyMoney(answer);
}

// The answer carries the honour log and the money list. The rows in mLadderShopRows are not
// touched here.
void MyDatabase::ParseTiantisaiShopBuyPacket(const NetAnswer& answer) {
    ParserLog log("ParseTiantisaiShopBuyPacket", answer);
    readLog(answer);
    applyMoney(answer);
}

void MyDatabase::ParseTiantisaiJLPacket(const NetAnswer& answer) {
    ParserLog log("ParseTiantisaiJLPacket", answer);
    readLog(answer);
}

void MyDatabase::ParseTiantisaiJLGetPacket(const NetAnswer& answer) {
    ParserLog log("ParseTiantisaiJLGetPacket", answer);
}

// A claimed reward is claimed: a table built after this answer offers it no
// more, whatever the last honour log said.
void MyDatabase::ParseTiantisaiJLAwardPacket(const NetAnswer& answer) {
    ParserLog log("ParseTiantisaiJLAwardPacket", answer);
    if (!answer.isJson()) return;
    ladder::state().mLadderLogAward = false;
    applyMoney(answer);
}
