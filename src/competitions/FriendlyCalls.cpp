// The friendly matches' calls: the friendly block of the game state is filled
// here; the root layer's entry chain and the friendly screens read it.
#include <string>

#include "data/CupState.h"
#include "data/MNetData.h"
#include "competitions/CompetitionParse.h"
#include "eng/Log.h"
#include "matchroad/MatchRoadCalls.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {
using namespace competitionparse;
using jsonscalar::member;

// The parsers below share this one block in MNetData; what they write here is what the friendly
// screens later read.
FriendlyBlock& friendly() { return MNetData::share()->block<FriendlyBlock>(); }

// True just for an array or object with no members; a number, a string or a boolean is not an
// empty result.
bool emptyContainer(const Json::Value& v) { return (v.isArray() || v.isObject()) && v.empty(); }
}  // namespace

void MyDatabase::RFriendlyGetRewardPacket() { sendCall(PT_FriendlyGetReward); }
void MyDatabase::RFriendlyReadyPacket(int user) { sendCall(PT_FriendlyReady, {{"user", std::to_string(user)}}); }

// Without data the four fields keep their old values, while applyUpsert still gets the answer.
void MyDatabase::ParseFriendlyGetInfo(const NetAnswer& answer) {
    ParserLog log("ParseFriendlyGetInfo", answer);
    if (const Json::Value* data = dataOf(answer)) {
        FriendlyBlock& f = friendly();
        f.num = intOf(*data, "num");
        f.lj = intOf(*data, "lj");
        f.sort = intOf(*data, "sort");
        f.slvl = textOf(*data, "slvl");
    }
    applyUpsert(answer);
}

void MyDatabase::ParseFriendlySearch(const NetAnswer& answer) {
    ParserLog log("ParseFriendlySearch", answer);
    const Json::Value* data = dataOf(answer);
    if (!data) return;
    FriendlyBlock& f = friendly();
    // An empty container means that nobody was found, so the old opponents go and the call ends
    // before applyUpsert.
    if (emptyContainer(*data)) {
        f.teams.clear();
        return;
    }
    const Json::Value& rows = member(*data, "rows");
    // When rows reads as null the earlier teams stay; rows of another non-array kind clear the
    // list and add nothing, since n is then 0.
    if (!rows.isNull()) {
        f.teams.clear();
        const size_t n =
            rows.isArray() ? answerbounds::count(rows, answerbounds::kOpponents, "pvpfship/search rows") : 0;
        for (Json::ArrayIndex i = 0; i < n; ++i) {
            const Json::Value& r = rows[i];
            if (!r.isObject()) continue;  // the server pads with booleans
            f.teams.push_back(FriendlyMatchTeam{intOf(r, "uid"), intOf(r, "lv"), textOf(r, "name"),
                                                textOf(r, "ico"), intOf(r, "AP"), intOf(r, "isfriend")});
        }
    }
    applyUpsert(answer);
}

// Replaces the whole log. It is cleared before the empty check, so an empty answer leaves no old
// matches, but an answer without data changes nothing.
void MyDatabase::ParseFriendlyGetLog(const NetAnswer& answer) {
    ParserLog log("ParseFriendlyGetLog", answer);
    const Json::Value* data = dataOf(answer);
    if (!data) return;
    FriendlyBlock& f = friendly();
    f.logs.clear();
    if (emptyContainer(*data)) return;
    const size_t n = data->isArray() ? answerbounds::count(*data, answerbounds::kFriendlyLog, "pvpfship/getLog") : 0;
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value& r = (*data)[i];
        FriendlyMatchLog row;
        row.uid = intOf(r, "uid");
        row.name = textOf(r, "name");
        const Json::Value& sc = member(r, "sc");
        // The order of the pair matters: FriendReport shows a win when sc[0] is the larger, so 3
        // and 1 reads as a won 3-1.
        row.sc[0] = jsonscalar::toInt(jsonscalar::element(sc, 0));
        row.sc[1] = jsonscalar::toInt(jsonscalar::element(sc, 1));
        row.key = textOf(r, "key");
        row.init = intOf(r, "init");
        row.seise = intOf(r, "seise");
        f.logs.push_back(row);
    }
    applyUpsert(answer);
}

// The data value itself is the reward, kept as text for the prompt that FriendlyMatch opens.
void MyDatabase::ParseFriendlyGetReward(const NetAnswer& answer) {
    ParserLog log("ParseFriendlyGetReward", answer);
    if (const Json::Value* data = dataOf(answer)) friendly().reward = jsonscalar::toString(*data);
    applyUpsert(answer);
}

// Fills the pre-match sides and leaves the friendly block alone; both a challenge and a revenge
// get their answer through here.
void MyDatabase::ParseFriendlyReady(const NetAnswer& answer) {
    ParserLog log("ParseFriendlyReady", answer);
    if (const Json::Value* data = dataOf(answer)) matchroad::fillPreMatchSides(*data);
    applyUpsert(answer);
}
