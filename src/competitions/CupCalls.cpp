// The cups' calls: the cup state of the game state is filled here and only
// read by the cup screens and the root layer's routing.
#include "competitions/CupCalls.h"

#include <string>
#include <vector>

#include "data/CupState.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "competitions/CompetitionParse.h"
#include "eng/Log.h"
#include "eng/Numbers.h"
#include "matchroad/MatchRoadCalls.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {
using namespace competitionparse;
using jsonscalar::member;

CupBlock& cups() { return MNetData::share()->block<CupBlock>(); }

// Field n (from 0) of a colon-separated text, 0 when missing.
int fieldOf(const std::string& text, size_t n) {
    std::vector<std::string> f = datatext::split(text, ':');
    return n < f.size() ? datatext::toIntTrunc(f[n]) : 0;
}

// The item id of a price "kind:id:count": only a whole price names one.
bool priceItem(const std::string& text, int* id) {
    std::vector<std::string> f = datatext::split(text, ':');
    if (f.size() < 3) return false;
    *id = datatext::toIntTrunc(f[1]);
    return true;
}

// An opponent's result: an integer as its decimal text, a text as it is,
// anything else empty.
std::string resultText(const Json::Value& v) {
    if (v.isString()) return v.asString();
    if (v.isIntegral()) return jsonscalar::toString(v);
    return std::string();
}

void readTeams(const Json::Value& list, std::vector<CupMatchTeamInfo>& out) {
    if (list.isNull()) return;
    out.clear();
    if (!list.isArray()) return;
    for (const Json::Value& t : answerbounds::first(list, answerbounds::kCupTeams, "cup teams"))
        out.push_back(CupMatchTeamInfo{resultText(member(t, "val")), intOf(t, "id")});
}

// The running cup's members common to cup/getInfo (type 1) and cup/select;
// the redraw price comes as a text or as {"val": text}.
void readRunningCup(const Json::Value& data, bool refreshInVal) {
    CupMatchInBattle& b = cups().inBattle;
    b.num = intOf(data, "num");
    b.time = intOf(data, "time");
    b.step = intOf(data, "step");
    b.id = textOf(data, "id");
    b.BH1 = intOf(data, "BH1");
    b.fail = intOf(data, "fail");
    b.score = intOf(data, "score");
    const Json::Value& item = member(data, "item");
    if (!item.isNull()) b.item = ParseItem(jsonscalar::toString(item));
    const Json::Value& relive = member(data, "relive");
    if (!relive.isNull()) priceItem(textOf(relive, "sub"), &b.relive);
    const Json::Value& refresh = member(data, "refresh");
    if (!refresh.isNull())
        priceItem(refreshInVal ? textOf(refresh, "val") : jsonscalar::toString(refresh), &b.refresh);
    readTeams(member(data, "H1"), b.H1);
    readTeams(member(data, "H2"), b.H2);
}

// Answers that the screens react to by their number alone.
void logOnly(const char* name, const NetAnswer& answer) { ParserLog log(name, answer); }
}  // namespace

std::vector<RewardItem> ParseItem(const std::string& text) {
    std::vector<RewardItem> out;
    if (text.empty()) return out;
    for (const std::string& piece : datatext::split(text, ',')) {
        std::vector<std::string> f = datatext::split(piece, ':');
        auto at = [&f](size_t i) { return i < f.size() ? datatext::toIntTrunc(f[i]) : 0; };
        out.push_back(RewardItem{at(1), at(2), at(3)});
    }
    return out;
}

// ---------------------------------------------------------------- builders

void MyDatabase::RCupSelectPacket(int cup) { sendCall(PT_CupSelect, {{"cup", std::to_string(cup)}}); }
void MyDatabase::RCupRefreshPacket() { sendCall(PT_CupRefresh); }
void MyDatabase::RCupGiveUpPacket() { sendCall(PT_CupGiveUp); }
void MyDatabase::RCupReadyPacket(int team) { sendCall(PT_CupReady, {{"id", std::to_string(team)}}); }
void MyDatabase::RCupRelivePacket() { sendCall(PT_CupRelive); }
void MyDatabase::RGetCupFastInfo() { sendCall(PT_GetCupFastInfo); }
void MyDatabase::RStartCupFast(int cup, int num) {
    sendCall(PT_StartCupFast, {{"id", std::to_string(cup)}, {"num", std::to_string(num)}});
}
void MyDatabase::RResultCupFast() { sendCall(PT_ResultCupFast); }
void MyDatabase::RFinishCupFast() { sendCall(PT_FinishCupFast); }

// ---------------------------------------------------------------- parsers

void MyDatabase::ParseCupGetInfo(const NetAnswer& answer) {
    ParserLog log("ParseCupGetInfo", answer);
    if (const Json::Value* data = dataOf(answer)) {
        CupMatchMain& m = cups().main;
        m.type = intOf(*data, "type");
        m.maxNum = intOf(*data, "maxNum");
        m.step = intOf(*data, "step");
        m.refresh = textOf(*data, "refresh");
        if (m.type == 0) {
            const Json::Value& list = member(*data, "cup");
            if (!list.isNull()) {
                m.cup.clear();
                for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) {
                    const Json::Value& c = list[i];
                    m.cup.push_back(Cup{intOf(c, "id"), intOf(c, "num"), fieldOf(textOf(c, "sub"), 2),
                                        textOf(c, "limit")});
                }
            }
            const Json::Value& box = member(*data, "BOX");
            if (!box.isNull()) m.BOX = jsonscalar::toString(box);
        } else if (m.type == 1) {
            readRunningCup(*data, false);
            const Json::Value& box = member(*data, "BOX");
            if (!box.isNull()) cups().inBattle.BOX = jsonscalar::toString(box);
        }
    }
    applyUpsert(answer);
}

void MyDatabase::ParseCupSelect(const NetAnswer& answer) {
    ParserLog log("ParseCupSelect", answer);
    if (const Json::Value* data = dataOf(answer)) {
        readRunningCup(*data, true);
        const Json::Value& info = member(member(answer.root(), "upsert"), "I");
        if (!info.isNull()) MNetData::share()->setCurEnergy(intOf(info, "curJingli"));
    }
    applyUpsert(answer);
}

void MyDatabase::ParseCupRefresh(const NetAnswer& answer) {
    ParserLog log("ParseCupRefresh", answer);
    if (const Json::Value* data = dataOf(answer)) {
        GroupMatchRefresh& r = cups().groupRefresh;
        r.sub = textOf(*data, "sub");
        readTeams(member(*data, "H1"), r.H1);
    }
    applyUpsert(answer);
}

void MyDatabase::ParseCupGiveUp(const NetAnswer& answer) {
    ParserLog log("ParseCupGiveUp", answer);
    if (!answer.isJson()) return;
    cups().givenUp = jsonscalar::toBool(member(answer.root(), "data"));
    applyUpsert(answer);
}

void MyDatabase::ParseCupReady(const NetAnswer& answer) {
    ParserLog log("ParseCupReady", answer);
    if (const Json::Value* data = dataOf(answer)) matchroad::fillPreMatchSides(*data, true);
    applyUpsert(answer);
}

// Relive and the sweep's start and finish change balances (an item, euro)
// and may bring mail: their upsert is applied like every other cup answer's.
// Dropped, the money line would go on showing the balance from before the
// payment until some later answer happened to carry the new one.
void MyDatabase::ParseCupRelive(const NetAnswer& answer) {
    logOnly("ParseCupRelive", answer);
    applyUpsert(answer);
}
void MyDatabase::ParseStartCupFast(const NetAnswer& answer) {
    logOnly("ParseStartCupFast", answer);
    applyUpsert(answer);
}
void MyDatabase::ParseFinishCupFast(const NetAnswer& answer) {
    logOnly("ParseFinishCupFast", answer);
    applyUpsert(answer);
}

void MyDatabase::ParseGetCupFastInfo(const NetAnswer& answer) {
    ParserLog log("ParseGetCupFastInfo", answer);
    if (const Json::Value* data = dataOf(answer)) {
        CupFastState& f = cups().fast;
        f.step = intOf(*data, "step");
        // Runs allowed and used are counts: the runs left (allowed less the
        // sum of used) and the run numbers priced after them stay in int.
        f.maxNum = jsonscalar::intIn(*data, "maxNum", jsonscalar::kCount);
        f.time = intOf(*data, "time");
        f.finish = textOf(*data, "finish");
        const Json::Value& list = member(*data, "cup");
        if (!list.isNull()) {
            f.runsUsed.clear();
            f.totalRunsUsed = 0;
            for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i)
                f.runsUsed[intOf(list[i], "id")] = jsonscalar::intIn(list[i], "num", jsonscalar::kCount);
            for (const auto& kv : f.runsUsed) f.totalRunsUsed = eng::satAdd(f.totalRunsUsed, kv.second);
        }
        const Json::Value& config = member(*data, "config");
        if (!config.isNull()) {
            f.costs.clear();
            for (Json::ArrayIndex i = 0; config.isArray() && i < config.size(); ++i)
                f.costs[intOf(config[i], "id")] = SCupFastCost{textOf(config[i], "sub"), textOf(config[i], "limit")};
        }
    }
    applyUpsert(answer);
}

void MyDatabase::ParseResultCupFast(const NetAnswer& answer) {
    ParserLog log("ParseResultCupFast", answer);
    if (const Json::Value* data = dataOf(answer)) {
        CupFastState& f = cups().fast;
        f.add = textOf(*data, "add");
        f.sub = textOf(*data, "sub");
        std::vector<std::string> cost = datatext::split(f.sub, ':');
        if (cost.size() >= 3 && cost[1] == "jingli") MNetData::share()->reduceEnergy(datatext::toIntTrunc(cost[2]));
    }
    applyUpsert(answer);
}
