// The seize calls: the seize block of the game state is filled here; the
// seize screen and its side panels read it.
#include <string>

#include "competitions/CompetitionParse.h"
#include "eng/Numbers.h"
#include "competitions/SeizeState.h"
#include "data/MNetData.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {
using namespace competitionparse;
using jsonscalar::member;

// The same block type is fetched in the screens' file, so whatever a parser here stores is what
// the seize screen and its panels read. It is looked up through MNetData on each call and no
// reference is kept between calls.
SeizeBlock& seizeState() { return MNetData::share()->block<SeizeBlock>(); }

// This family's log lines: a start and the body, no end line.
void logStart(const char* name, const NetAnswer& answer) {
    ENG_LOGD("MyDatabase", "MyDatabase::%s ------ start", name);
    ENG_LOGD("MyDatabase", "MyDatabase::%s   data   %s", name, answer.logBody());
}
}  // namespace

namespace seize {

// info.safe is an end time on the server's clock, not a duration: with safe at 10000 and the
// server at 4000, 6000 seconds remain. satSub keeps the difference from wrapping. Callers test for
// a result above zero, so storing 0 in safe ends the protection.
int remainingProtection() { return eng::satSub(seizeState().info.safe, MNetData::share()->currentServerTime()); }

// Two more hours can be taken only when at most 7200 seconds, two hours, are left: 7200 passes,
// 7201 does not. The free count plays no part in the answer.
bool twoHourProtectionOpen(int remaining, int) { return remaining <= 7200; }

// Type 0 is sent while the free count is above zero, type 1 once it has run out. Type 2 belongs to
// the twelve-hour button and is chosen in btn_Use_Callback.
int twoHourProtectionType(int freeLeft) { return freeLeft > 0 ? 0 : 1; }

}  // namespace seize

void MyDatabase::RTorobSearchPacket() { sendCall(PT_TorobSearch); }
void MyDatabase::RTotobGetLogPacker() { sendCall(PT_TorobGetLog); }
void MyDatabase::RTotobStartPacker() { sendCall(PT_TorobStart); }
void MyDatabase::RTorobBuynumPacker() { sendCall(PT_TorobBuynum); }
void MyDatabase::RTorobOpenSafePacker(int type) { sendCall(PT_TorobOpenSafe, {{"type", std::to_string(type)}}); }
void MyDatabase::RTorobSortPacker() { sendCall(PT_TorobSort); }

void MyDatabase::ParseTorobPacket(const NetAnswer& answer) {
    logStart("ParseTorobPacket", answer);
    // Without a data object the block keeps its earlier values, and applyUpsert still runs. The
    // other parsers here keep the same order: block first, applyUpsert last.
    if (const Json::Value* data = dataOf(answer)) {
        TorobGetInfo& i = seizeState().info;
        i.num = intOf(*data, "num");
        i.add = intOf(*data, "add");
        i.sub = textOf(*data, "sub");
        i.safe = intOf(*data, "safe");
        i.success = intOf(*data, "success");
        i.buynumitem = textOf(*data, "buynumitem");
        i.name = textOf(*data, "name");
        i.free_safe_num = intOf(*data, "free_safe_num");
        i.isOpen = jsonscalar::toBool(member(*data, "isOpen"));
    }
    applyUpsert(answer);
}

void MyDatabase::ParseTorobOpenSafePacker(const NetAnswer& answer) {
    logStart("ParseTorobOpenSafePacker", answer);
    // The answer's time replaces the end time in the block, so remainingProtection gives the new
    // span at once when the screen restarts its countdown.
    if (const Json::Value* data = dataOf(answer)) seizeState().info.safe = intOf(*data, "time");
    applyUpsert(answer);
}

void MyDatabase::ParseTorobBuynumPacker(const NetAnswer& answer) {
    logStart("ParseTorobBuynumPacker", answer);
    if (const Json::Value* data = dataOf(answer)) {
        // Kept apart from info.num; the screen's PT_TorobBuynum branch writes this number into the
        // attempts label.
        seizeState().mTorobBuyNum = intOf(*data, "num");
        seizeState().mTorobBuySub = textOf(*data, "sub");
    }
    applyUpsert(answer);
}

void MyDatabase::ParseTorobSearchPacket(const NetAnswer& answer) {
    logStart("ParseTorobSearchPacket", answer);
    if (const Json::Value* data = dataOf(answer)) {
        TorobSearchInfo& s = seizeState().search;
        s.sub = textOf(*data, "sub");
        const Json::Value& user = member(*data, "user");
        s.uid = intOf(user, "uid");
        s.lv = intOf(user, "lv");
        s.ico = textOf(user, "ico");
        s.name = textOf(user, "name");
        s.itemNum = intOf(*data, "itemNum");
        s.per = intOf(*data, "per");
        SPlayerBaseInfo hero;
        FillPlayerBaseInfoByData(member(*data, "hero"), &hero);
        // One opponent is held, under key 0, which is the key showSearch looks up to draw the
        // photo.
        s.hero[0] = hero;
    }
    applyUpsert(answer);
}

void MyDatabase::ParseTotobStartPacker(const NetAnswer& answer) {
    logStart("ParseTotobStartPacker", answer);
    if (const Json::Value* data = dataOf(answer)) {
        TorobStartInfo& s = seizeState().start;
        s.key = textOf(*data, "key");
        s.item = textOf(*data, "item");
        const Json::Value& user = member(*data, "user");
        s.name = textOf(user, "name");
        s.lv = intOf(user, "lv");
        s.ico = textOf(user, "ico");
        s.uid = intOf(user, "uid");
        const Json::Value& result = member(*data, "result");
        if (!result.isNull()) {
            // Element 0 is the manager's own score and element 1 the opponent's; showResult
            // decides win, draw or loss from that order.
            s.result[0] = jsonscalar::toInt(jsonscalar::element(result, 0));
            s.result[1] = jsonscalar::toInt(jsonscalar::element(result, 1));
        }
    }
    applyUpsert(answer);
}

void MyDatabase::ParseTotobGetLogPacker(const NetAnswer& answer) {
    logStart("ParseTotobGetLogPacker", answer);
    if (const Json::Value* data = dataOf(answer)) {
        // Only an array replaces the stored reports. An empty array clears them, while any other
        // data leaves the old list standing.
        if (data->isArray()) {
            std::map<int, reportMapInfo>& logs = seizeState().mTorobLogs;
            logs.clear();
            // The loop runs to the bounded count rather than to the array's own size, so a long
            // answer cannot fill the map without limit.
            const size_t n = answerbounds::count(*data, answerbounds::kSeizeReports, "seize/getLog");
            for (Json::ArrayIndex i = 0; i < n; ++i) {
                const Json::Value& e = (*data)[i];
                reportMapInfo r;
                r.uid = intOf(e, "uid");
                r.name = textOf(e, "name");
                r.key = intOf(e, "key");
                const Json::Value& sc = member(e, "sc");
                if (!sc.isNull()) {
                    r.sc[0] = jsonscalar::toInt(jsonscalar::element(sc, 0));
                    r.sc[1] = jsonscalar::toInt(jsonscalar::element(sc, 1));
                }
                r.init = intOf(e, "init");
                r.item = textOf(e, "item");
                // The array position is the key, so walking the map later gives the reports in the
                // order they were received.
                logs[static_cast<int>(i)] = r;
            }
        }
    }
    applyUpsert(answer);
}

void MyDatabase::ParseTorobSortPacker(const NetAnswer& answer) {
    logStart("ParseTorobSortPacker", answer);
    if (const Json::Value* data = dataOf(answer)) {
        if (data->isArray()) {
            std::map<int, SortMapInfo>& sorts = seizeState().mTorobSorts;
            sorts.clear();
            const size_t n = answerbounds::count(*data, answerbounds::kRankingRows, "seize/sort");
            for (Json::ArrayIndex i = 0; i < n; ++i) {
                const Json::Value& e = (*data)[i];
                // Position is the key here too: buildRanking numbers its rows by walking the map,
                // so this order is the ranking shown. The braces fill SortMapInfo in its declared
                // order: uid, name, ico, val.
                sorts[static_cast<int>(i)] = SortMapInfo{intOf(e, "uid"), textOf(e, "name"), textOf(e, "ico"), intOf(e, "val")};
            }
        }
    }
    applyUpsert(answer);
}
