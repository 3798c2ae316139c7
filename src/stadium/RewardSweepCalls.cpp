// The chapter rewards' calls (c=stage/showAd, getAd, divAd) and the stage
// sweep's (c=stage/sweepReady, startSweep, sweep), their answers, and the
// rules the two screens compute from what those answers leave.
#include <algorithm>
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/MLanguage.h"
#include "framework/Utils.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "stadium/RewardSweepState.h"

namespace {

constexpr const char* kTag = "MyDatabase";
using jsonscalar::member;

int intOf(const Json::Value& o, const char* key) { return jsonscalar::toInt(member(o, key)); }
std::string textOf(const Json::Value& o, const char* key) { return jsonscalar::toString(member(o, key)); }

// The start, data and end lines every parser here writes; the root of a
// JSON answer, or null (logged) for one that is not JSON.
class ParseFrame {
public:
    // Keeps pointers to the name and into the answer, so both must outlive the frame. Parsers pass
    // a literal and build the frame on their own stack.
    ParseFrame(const char* name, const NetAnswer& answer) : mName(name) {
        ENG_LOGD(kTag, "MyDatabase::%s ------ start", mName);
        if (!answer.isJson()) {
            ENG_LOGW(kTag, "MyDatabase::%s ------ answer is not JSON, nothing kept", mName);
            return;
        }
        ENG_LOGD(kTag, "MyDatabase::%s   data   %s", mName, answer.logBody());
        mRoot = &answer.root();
    }
    // Being in the destructor, the end line is logged on each way out of a parser, early returns
    // included.
    ~ParseFrame() { ENG_LOGD(kTag, "MyDatabase::%s ------ end", mName); }
    ParseFrame(const ParseFrame&) = delete;
    ParseFrame& operator=(const ParseFrame&) = delete;
    const Json::Value* root() const { return mRoot; }

private:
    const char* mName;
    const Json::Value* mRoot = nullptr;
};

// A reward list's entries of at least three parts, split at ":".
std::vector<std::vector<std::string>> entries(const std::string& list) {
    std::vector<std::vector<std::string>> out;
    if (list.empty()) return out;
    for (const std::string& e : datatext::split(list, ',')) {
        std::vector<std::string> p = datatext::split(e, ':');
        // "P:12:3" gives the parts P, 12 and 3, while "M:5" is dropped. Callers may therefore read
        // parts 0 to 2 without checking the size.
        if (p.size() >= 3) out.push_back(std::move(p));
    }
    return out;
}

std::string lang(const char* key) { return MLanguage::share()->getLocalLang(key); }

}  // namespace

// ---------------------------------------------------------------- builders

void MyDatabase::RshowAdPacket(int id) { sendCall(PT_ShowAd, {{"id", Utils::longtostr(id)}}); }

void MyDatabase::RgetAdPacket(int id) { sendCall(PT_GetAd, {{"id", Utils::longtostr(id)}}); }

void MyDatabase::RdivAdPacker() { sendCall(PT_DivAd, {}); }

void MyDatabase::RSweepReadyPacker(int id) { sendCall(PT_SweepReady, {{"id", Utils::longtostr(id)}}); }

void MyDatabase::RSweepStartPacker(int num) { sendCall(PT_SweepStart, {{"num", Utils::longtostr(num)}}); }

void MyDatabase::RSweepResultPacker(int id) { sendCall(PT_SweepResult, {{"id", Utils::longtostr(id)}}); }

// ---------------------------------------------------------------- parsers

void MyDatabase::ParseshowAdPacket(const NetAnswer& answer) {
    ParseFrame f("ParseshowAdPacket", answer);
    if (!f.root()) return;
    const Json::Value& data = member(*f.root(), "data");
    if (data.isObject()) {
        FansShowAd& s = MNetData::share()->block<FansShowAd>();
        const Json::Value& award = member(data, "award");
        // Without an award object the values of an earlier answer stay.
        if (award.isObject()) {
            s.sum = intOf(award, "sum");
            s.score = intOf(award, "score");
            s.ad = textOf(award, "ad");
            s.re = intOf(award, "re");
            s.sumAd = textOf(award, "sumAd");
        }
        const Json::Value& list = member(data, "list");
        for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) {
            // Entries are keyed by their position in the answer, not by id, which is why
            // euroClaimed has to search the whole map.
            ShowAdListMap& e = s.list[static_cast<int>(i)];
            e.id = intOf(list[i], "id");
            e.sum = intOf(list[i], "sum");
            e.score = intOf(list[i], "score");
            e.ad = textOf(list[i], "ad");
            e.re = intOf(list[i], "re");
        }
    } else if (!data.isNull()) {
        ENG_LOGW(kTag, "MyDatabase::ParseshowAdPacket ------ data is not an object, kept");
    }
    // Applied whatever the form of data, so balance changes count even when the reward list is
    // absent.
    upsertMailAndMoney(member(*f.root(), "upsert"));
}

void MyDatabase::ParsegetAdPacket(const NetAnswer& answer) {
    ParseFrame f("ParsegetAdPacket", answer);
    if (!f.root()) return;
    const Json::Value& upsert = member(*f.root(), "upsert");
    if (!upsert.isNull()) upsertMyMoney(member(upsert, "M"));
    upsertMailAndMoney(upsert);
}

void MyDatabase::ParsedivAdPacker(const NetAnswer& answer) {
    ParseFrame f("ParsedivAdPacker", answer);
    if (f.root()) upsertMailAndMoney(member(*f.root(), "upsert"));
}

void MyDatabase::ParseSweepReadyPacker(const NetAnswer& answer) {
    ParseFrame f("ParseSweepReadyPacker", answer);
    if (!f.root()) return;
    const Json::Value& data = member(*f.root(), "data");
    // Any other form of data leaves the whole sweep block as it was.
    if (!data.isObject()) {
        if (!data.isNull()) ENG_LOGW(kTag, "MyDatabase::ParseSweepReadyPacker ------ data is not an object, kept");
        return;
    }
    StageSweepBlock& s = MNetData::share()->block<StageSweepBlock>();
    s.step = intOf(data, "step");
    s.freeNum = intOf(data, "freeNum");
    const Json::Value& config = member(data, "config");
    s.subJingli = intOf(config, "subJingli");
    // Only a price in euros is one: "M:euro:<n>".
    const std::vector<std::string> sub = Utils::split(textOf(config, "sub"), ":");
    // "M:euro:5" sets subEuro to 5; a text of another form leaves the earlier price in place.
    if (sub.size() >= 3 && sub[0] == "M" && sub[1] == "euro") s.subEuro = datatext::toInt(sub[2]);
    s.time = intOf(data, "time");
}

void MyDatabase::ParseSweepStartPacker(const NetAnswer& answer) {
    // The start is only acknowledged; the runs' answers carry the changes.
    ParseFrame f("ParseSweepStartPacker", answer);
}

void MyDatabase::ParseSweepResultPacker(const NetAnswer& answer) {
    ParseFrame f("ParseSweepResultPacker", answer);
    if (!f.root()) return;
    StageSweepBlock& s = MNetData::share()->block<StageSweepBlock>();
    const Json::Value& data = member(*f.root(), "data");
    // Records whether this answer carried a result. When it did not, the reward texts below keep
    // their old content, so the flag is what tells old from new.
    s.resultFresh = data.isObject();
    if (!s.resultFresh) return;  // nothing of the answer is applied, not even its upsert
    s.price = textOf(data, "price");
    s.IExp = textOf(data, "IExp");
    s.item = textOf(data, "item");
    s.HExp = textOf(data, "HExp");
    s.mr = textOf(data, "mr");
    const Json::Value& upsert = member(*f.root(), "upsert");
    // The reward texts are stored by now, so they can be shown even when no balances come with
    // them.
    if (upsert.isNull()) return;
    upsertMyMoney(member(upsert, "M"));
    // Energy, experience and level only as far as "I" sends them; a level
    // reached here raises its prompt like any other.
    upsertMyselfInfo(member(upsert, "I"));
    upsertMailAndMoney(upsert);
}

// ---------------------------------------------------------------- rules

namespace rewardsweep {

std::string fansAmount(const std::string& list) {
    std::string amount;
    if (list.empty()) return amount;
    for (const std::string& e : datatext::split(list, ',')) {
        const std::vector<std::string> p = datatext::split(e, ':');
        // The last match wins: "M:fans:100,M:fans:250" gives "250". An entry needs exactly three
        // parts here, and a list with no such entry gives an empty text.
        if (p.size() == 3 && p[1] == "fans") amount = p[2];
    }
    return amount;
}

bool euroClaimed(int chapterId) {
    for (const auto& kv : MNetData::share()->block<FansShowAd>().list)
        if (kv.second.id == chapterId && kv.second.re == 2) return true;
    return false;
}

int affordableRuns(int energy, int subJingli) {
    // A cost below 1 gives no runs, which also keeps the division below from dividing by zero.
    // With 25 energy at 10 a run the result is 2.
    if (subJingli < 1 || energy < subJingli) return 0;
    return energy / subJingli;
}

std::string costText(int n, const StageSweepBlock& s) {
    // Widened before multiplying, so a large number of runs times a price does not overflow int.
    const long long runs = n;
    std::string text = lang("c_energy_add") + std::to_string(runs * s.subJingli);
    long long paid = runs;
    // Free runs lower the euro part, not the energy. For 5 runs with 2 free, 6 energy and 10 euros
    // each, the text shows 30 energy and 3 paid runs at 30 euros.
    if (s.freeNum > 0) paid = runs > s.freeNum ? runs - s.freeNum : 0;
    // When free runs cover everything the euro part is left out; with no free runs it is shown
    // even at 0.
    if (paid > 0 || s.freeNum <= 0) text += "  " + lang("c_moneyType_euro") + "*" + std::to_string(paid * s.subEuro);
    return text;
}

std::string runTimeText(int seconds) {
    // Negative times count as 0, for which the text comes out empty since each zero part is left
    // out. 3725 seconds give 1 hour, 2 minutes and 5 seconds; 3600 give the hour alone.
    const int t = std::max(0, seconds);
    const int h = t / 3600, m = t % 3600 / 60, sec = t % 60;
    std::string text;
    if (h > 0) text += std::to_string(h) + lang("c_hour");
    if (m > 0) text += std::to_string(m) + lang("c_minite");
    if (sec > 0) text += std::to_string(sec) + lang("c_second");
    return text;
}

std::string clockText(int seconds) {
    const int t = std::max(0, seconds);
    // Unlike runTimeText this keeps all three parts, so a zero hour or minute still takes its
    // place.
    return Utils::get_preZero_str(t / 3600) + ":" + Utils::get_preZero_str(t % 3600 / 60) + ":" +
           Utils::get_preZero_str(t % 60);
}

std::vector<std::string> rewardLines(const StageSweepBlock& s) {
    std::vector<std::string> lines;
    auto money = [&lines](const char* key, const std::string& count) {
        lines.push_back(lang(key) + "*" + count);
    };
    auto itemLine = [&lines](const std::vector<std::string>& e) {
        // An id the item table does not know gives no line.
        if (const Item* it = ItemData::share()->getItem(e[1])) lines.push_back(it->name + "x" + e[2]);
    };
    for (const auto& e : entries(s.price))
        if (e[0] == "M") money("c_moneyType_qiubi", e[2]);
    for (const auto& e : entries(s.IExp))
        if (e[0] == "I") money("c_playerInfo_exp", e[2]);
    // The item list can mix kinds, so both type and name decide the label; a combination not
    // listed here adds no line.
    for (const auto& e : entries(s.item)) {
        if (e[0] == "I" && e[1] == "exp") money("c_playerInfo_exp", e[2]);
        else if (e[0] == "P") itemLine(e);
        else if (e[0] == "M" && e[1] == "qiubi") money("c_moneyType_qiubi", e[2]);
        else if (e[0] == "M" && e[1] == "yanjiu") money("c_moneyType_yanjiu", e[2]);
    }
    // These two lists contribute item entries alone, and their lines come last. Pointers in the
    // braces avoid copying the strings.
    for (const std::string* list : {&s.HExp, &s.mr})
        for (const auto& e : entries(*list))
            if (e[0] == "P") itemLine(e);
    return lines;
}

}  // namespace rewardsweep
