// The logistics center's builders (188-195) and parsers: ticket levels,
// stands and seat rows, the celebrity box.
#include "commerce/LogisticsCalls.h"

#include <string>
#include <utility>

#include "commerce/AnswerSteps.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"

using jsonscalar::member;
using jsonscalar::toInt;
using jsonscalar::toString;

// The pointer leads into the held map, and a later build info answer writes over the same entry.
// Null means no answer has listed the stand yet.
const SStandInfo* LogisticsState::getStandInfoByID(int kid) const {
    auto it = mStandInfoMap.find(kid);
    return it == mStandInfoMap.end() ? nullptr : &it->second;
}

// Null both for a stand whose seats were not loaded and for an unknown row. Don't keep the pointer
// past the next seat list, which replaces the stand's rows.
const SStandSeatInfo* LogisticsState::getStandSeatInfo(int kid, int row) const {
    auto stand = mStandSeatInfoMap.find(kid);
    if (stand == mStandSeatInfoMap.end()) return nullptr;
    auto it = stand->second.find(row);
    return it == stand->second.end() ? nullptr : &it->second;
}

// Only changes a row already held and never adds one; false tells the caller that the stand or the
// row is not known.
bool LogisticsState::setStandSeatInfo(int kid, int row, int lv, const std::string& key) {
    auto stand = mStandSeatInfoMap.find(kid);
    if (stand == mStandSeatInfoMap.end()) return false;
    auto it = stand->second.find(row);
    if (it == stand->second.end()) return false;
    // A built or upgraded row has no build price any more: only a new seat
    // list of the stand brings prices back.
    it->second = SStandSeatInfo{};
    it->second.lv = lv;
    it->second.key = key;
    return true;
}

namespace {

LogisticsState& state() { return MNetData::share()->block<LogisticsState>(); }

void readTicket(const Json::Value& data) {
    // Written over the shared balance, not added to it, so the answer must carry the whole amount
    // and not a difference.
    MNetData::share()->money.honor = toInt(member(data, "honor"));
    state().mTicketNow = toInt(member(data, "now"));
    state().mTicketNext = toInt(member(data, "next"));
}

// The built or upgraded row ("seat" of 192 and 194): its level and key are
// written over the held row, with no build price. A key that is not
// "stand|row", or names a row not held, changes nothing.
void readChangedRow(const Json::Value& data, const char* who) {
    const Json::Value& seat = member(data, "seat");
    const std::string key = toString(member(seat, "key"));
    // "3|2" means stand 3, row 2. The size is tested first in the condition, so the parts are read
    // only when both exist; the last operand does the writing itself, and its false leads to the
    // same warning.
    const std::vector<std::string> parts = datatext::split(key, '|');
    if (parts.size() != 2 ||
        !state().setStandSeatInfo(datatext::toInt(parts[0]), datatext::toInt(parts[1]), toInt(member(seat, "lv")), key))
        ENG_LOGW("MyDatabase", "MyDatabase::%s ------ no held row for key '%s'", who, key.c_str());
}

// The two celebrity lists differ in the name of their member key, so the caller passes it in. When
// an id occurs twice, the later team replaces the earlier one.
std::map<int, SCelebrityTeamData> readTeams(const Json::Value& teams, const char* membersKey) {
    std::map<int, SCelebrityTeamData> out;
    for (const Json::Value& e : answersteps::list(teams)) {
        SCelebrityTeamData t;
        t.id = toInt(member(e, "id"));
        t.state = toInt(member(e, "state")) > 0;
        for (const Json::Value& m : answersteps::list(member(e, membersKey))) t.memberIds.push_back(toInt(m));
        out[t.id] = std::move(t);
    }
    return out;
}

// Whether the upsert's money list sets the research points.
bool upsertSetsYanjiu(const NetAnswer& answer) {
    // The money list has entries such as "a:yanjiu:30" joined by commas; the second part is the
    // one compared. Missing text gives no match and so false.
    const std::string money = toString(member(member(answer.root(), "upsert"), "M"));
    for (const std::string& entry : datatext::split(money, ',')) {
        const std::vector<std::string> p = datatext::split(entry, ':');
        if (p.size() >= 3 && p[1] == "yanjiu") return true;
    }
    return false;
}

}  // namespace

void MyDatabase::RGetTicketSystemInfo() { sendCall(PT_GetTicketSystemInfo); }
void MyDatabase::ROpenTicketPrice(int id) { sendCall(PT_OpenTicketPrice, {{"id", std::to_string(id)}}); }
void MyDatabase::RGetStadiumBuildInfo() { sendCall(PT_GetStadiumBuildInfo); }
void MyDatabase::RGetStadiumSeatInfo(int kid) { sendCall(PT_GetStadiumSeatInfo, {{"kid", std::to_string(kid)}}); }
void MyDatabase::RBuildSeat(std::string key) { sendCall(PT_BuildSeat, {{"key", std::move(key)}}); }
void MyDatabase::RGetUpSeatInfo(std::string key) { sendCall(PT_GetUpSeatInfo, {{"key", std::move(key)}}); }
void MyDatabase::RUpSeat(std::string key) { sendCall(PT_UpSeat, {{"key", std::move(key)}}); }
void MyDatabase::RGetCelebrityBoxInfo() { sendCall(PT_GetCelebrityBoxInfo); }

void MyDatabase::ParseGetTicketSystemInfo(const NetAnswer& answer) {
    answersteps::run(answer, "ParseGetTicketSystemInfo", readTicket);
}

void MyDatabase::ParseOpenTicketPrice(const NetAnswer& answer) {
    answersteps::run(answer, "ParseOpenTicketPrice", readTicket);
}

void MyDatabase::ParseStadiumBuildInfo(const NetAnswer& answer) {
    answersteps::run(answer, "ParseStadiumBuildInfo", [](const Json::Value& data) {
        LogisticsState& s = state();
        s.mStadiumScore = toInt(member(data, "score"));
        s.mStadiumSeats = toInt(member(data, "seats"));
        // Stands are written over the map one by one without clearing it, so a stand missing from
        // this answer keeps its earlier data.
        for (const Json::Value& e : answersteps::list(member(data, "kantai"))) {
            SStandInfo st;
            st.kid = toInt(member(e, "kid"));
            st.state = toInt(member(e, "state")) > 0;
            const std::vector<std::string> limit = datatext::split(toString(member(e, "limit")), ':');
            // "a:12:5" asks for building 12 at level 5. A shorter text leaves both limits at their
            // defaults.
            if (limit.size() >= 3) {
                st.limitBuildId = datatext::toInt(limit[1]);
                st.limitLevel = datatext::toInt(limit[2]);
            }
            s.mStandInfoMap[st.kid] = st;
        }
    });
}

void MyDatabase::ParseStadiumSeatInfo(const NetAnswer& answer) {
    answersteps::run(answer, "ParseStadiumSeatInfo", [](const Json::Value& data) {
        LogisticsState& s = state();
        std::map<int, SStandSeatInfo> rows;
        // Rows are numbered by their place in the list, starting at 1 because the counter is
        // raised before use. readChangedRow looks rows up by the number in the seat key, so this
        // count must agree with those keys.
        int row = 0;
        for (const Json::Value& e :
             answerbounds::first(answersteps::list(member(data, "seat")), answerbounds::kSeatRows, "showSeat seat")) {
            SStandSeatInfo r;
            r.key = toString(member(e, "key"));
            r.lv = toInt(member(e, "lv"));
            const std::vector<std::string> cost = datatext::split(toString(member(e, "cost")), ':');
            // A row without a full price text keeps the default kind and cost.
            if (cost.size() >= 3) {
                r.costKind = cost[1];
                r.cost = datatext::toInt(cost[2]);
            }
            rows[++row] = std::move(r);
        }
        // Replaces all rows of the stand at once, so rows no longer listed go away and the build
        // prices come back. The rows are gathered in a local map first, so the held ones stay
        // untouched until the list is complete.
        s.mStandSeatInfoMap[toInt(member(data, "kid"))] = std::move(rows);
        // The level scores are the same for every stand: read once a run.
        if (s.mSeatScoreList.empty())
            for (const Json::Value& e : answerbounds::first(answersteps::list(member(data, "config")),
                                                            answerbounds::kSeatRows, "showSeat config"))
                s.mSeatScoreList.push_back(toInt(member(e, "score")));
    });
}

void MyDatabase::ParseBuildSeat(const NetAnswer& answer) {
    answersteps::run(answer, "ParseBuildSeat", [](const Json::Value& data) {
        // The totals are stored even when the row below is not held, which happens if the stand's
        // seat list was never loaded.
        state().mStadiumScore = toInt(member(data, "score"));
        state().mStadiumSeats = toInt(member(data, "seats"));
        readChangedRow(data, "ParseBuildSeat");
    });
}

void MyDatabase::ParseGetUpSeatInfo(const NetAnswer& answer) {
    // Kept as the raw text and not split here; the next such answer overwrites it, whichever seat
    // it was asked for.
    answersteps::run(answer, "ParseGetUpSeatInfo",
                     [](const Json::Value& data) { state().mSeatUpCost = toString(member(data, "cost")); });
}

void MyDatabase::ParseUpSeat(const NetAnswer& answer) {
    // Done outside the reader, so the flag is renewed even when the answer has no "data". Each
    // JSON answer sets it afresh, so a true from an earlier upgrade does not linger; a body that
    // is not JSON leaves it alone.
    if (answer.isJson()) state().mUpSeatUpsertSetYanjiu = upsertSetsYanjiu(answer);
    answersteps::run(answer, "ParseUpSeat", [](const Json::Value& data) {
        // Unlike a build, an upgrade reads no seat total, so mStadiumSeats keeps its value.
        state().mStadiumScore = toInt(member(data, "score"));
        readChangedRow(data, "ParseUpSeat");
    });
}

void MyDatabase::ParseGetCelebrityBoxInfo(const NetAnswer& answer) {
    answersteps::run(answer, "ParseGetCelebrityBoxInfo", [](const Json::Value& data) {
        // Both maps are replaced as a whole, so teams absent from the answer vanish, and a missing
        // list empties its map.
        state().mCelebrityTeamMap = readTeams(member(data, "mrt"), "mrid");
        state().mSeniorTeamMap = readTeams(member(data, "sign"), "hid");
        state().mStadiumScore = toInt(member(data, "score"));
    });
}
