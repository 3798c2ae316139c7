// The hegemony calls: the tournament of a level group (71), the bet state
// (72), the bet (73) and the past champions (74), filed into the hegemony
// block; and the bracket drawn from that block.
#include <json/value.h>

#include <string>

#include "competitions/CompetitionParse.h"
#include "data/MNetData.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "worldclub/HegemonyState.h"

namespace {
using namespace competitionparse;
using jsonscalar::member;

// Up to the first two elements of an array of numbers.
std::vector<int> firstTwo(const Json::Value& arr) {
    std::vector<int> out;
    // Anything but an array gives an empty result, and elements after the second are ignored: [3,
    // 1, 5] becomes 3, 1.
    for (Json::ArrayIndex i = 0; arr.isArray() && i < arr.size() && i < 2; ++i)
        out.push_back(jsonscalar::toInt(arr[i]));
    return out;
}

// `out` emptied, then one record per element of `list`, read by `one`.
template <class T, class Read>
void readList(const Json::Value& list, std::vector<T>& out, Read one) {
    // Emptied even when the list is no array. A caller that wants to keep its old records must
    // test for null first, as the quiz and champions parsers do.
    out.clear();
    for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) {
        out.emplace_back();
        // The record is filled in place, so the reference passed to the reader is valid only
        // during this call.
        one(list[i], out.back());
    }
}

// What every club record of these answers carries.
template <class R>
void readClub(const Json::Value& o, R& r) {
    r.name = textOf(o, "name");
    r.lv = intOf(o, "lv");
    r.AP = intOf(o, "AP");
    r.ico = textOf(o, "ico");
    r.uid = intOf(o, "uid");
}

// Fills one stage of the bracket: two uids, two scores and the report key of each pairing. Without
// an array under the key the stage ends up empty.
void readResults(const Json::Value& data, const char* key, std::vector<HegemonyMatchResultsSC>& out) {
    readList(member(data, key), out, [](const Json::Value& o, HegemonyMatchResultsSC& r) {
        r.u = firstTwo(member(o, "u"));
        r.s = firstTwo(member(o, "s"));
        r.k = textOf(o, "k");
    });
}
}  // namespace

// ---------------------------------------------------------------- the bracket

namespace hegemony {

// The one block that the parsers fill and the windows read; there is no copy to keep in step.
HegemonyBlock& state() { return MNetData::share()->block<HegemonyBlock>(); }

// No winner until both uids and both scores are there. Scores of 2 and 1 give the first club;
// equal scores give the second.
std::optional<int> winnerOf(const HegemonyMatchResultsSC& r) {
    if (r.u.size() < 2 || r.s.size() < 2) return std::nullopt;
    return r.s[0] > r.s[1] ? r.u[0] : r.u[1];
}

// Null when the stage has no such result, when the result is incomplete, or when the winner's uid
// is not among the tournament's clubs.
const User* winnerAt(const HegemonyMatchSC& m, const std::vector<HegemonyMatchResultsSC>& stage, size_t i) {
    if (i >= stage.size()) return nullptr;
    const std::optional<int> uid = winnerOf(stage[i]);
    return uid ? m.getUser(*uid) : nullptr;
}

int pairingsOf(int stage) {
    switch (stage) {
    case 0: return 4;
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

// Works out who meets in pairing i of a stage. The pointers lead into m, so they hold only until
// its lists are filled again by the next tournament answer.
Pairing pairing(const HegemonyMatchSC& m, int stage, int i) {
    Pairing p;
    if (i < 0 || i >= pairingsOf(stage)) return p;
    const size_t n = static_cast<size_t>(i);
    if (stage == 0) {
        // The first stage pairs the clubs in list order: pairing 1 is clubs 2 and 3. A short list
        // leaves a side unset.
        if (2 * n < m.user.size()) p.a = &m.user[2 * n];
        if (2 * n + 1 < m.user.size()) p.b = &m.user[2 * n + 1];
    } else {
        const std::vector<HegemonyMatchResultsSC>& before = stage == 1 ? m.S1 : m.S2;
        // Pairing i joins the winners of pairings 2i and 2i + 1 of the stage before: semifinal 1
        // takes those of pairings 2 and 3, the final those of semifinals 0 and 1.
        p.a = winnerAt(m, before, 2 * n);
        p.b = winnerAt(m, before, 2 * n + 1);
    }
    const std::vector<HegemonyMatchResultsSC>& own = stage == 0 ? m.S1 : stage == 1 ? m.S2 : m.S3;
    if (n < own.size()) p.result = &own[n];
    return p;
}

const User* champion(const HegemonyMatchSC& m) { return winnerAt(m, m.S3, 0); }

}  // namespace hegemony

const User* HegemonyMatchSC::getUser(int uid) const {
    for (const User& u : user)
        if (u.uid == uid) return &u;
    return nullptr;
}

// ---------------------------------------------------------------- builders

void MyDatabase::RHegemonyMatchqQuizGetInfoPacket() { sendCall(PT_HegemonyMatchqQuizGetInfo); }

// id is the club's uid; bet is the kind of bet, 1 or 2, and not an amount of chips.
void MyDatabase::RHegemonyMatchQuizDoBetPacket(int id, int bet) {
    sendCall(PT_HegemonyMatchQuizDoBet, {{"id", std::to_string(id)}, {"bet", std::to_string(bet)}});
}

void MyDatabase::RHegemonyMatchAllPreChimpionPacket(int page) {
    sendCall(PT_HegemonyMatchAllPreChimpion, {{"page", std::to_string(page)}});
}

// ---------------------------------------------------------------- parsers

void MyDatabase::ParseHegemonyMatchGetInfo(const NetAnswer& answer) {
    ParserLog log("ParseHegemonyMatchGetInfo", answer);
    if (const Json::Value* data = dataOf(answer)) {
        // An answer with data replaces the whole tournament, so a group's clubs and results do not
        // mix with those of the group shown before. Without data the old one stays.
        HegemonyMatchSC& m = hegemony::state().mHegemonyMatch;
        m.slvl = textOf(*data, "slvl");
        m.step = intOf(*data, "step");
        m.time = intOf(*data, "time");
        readList(member(*data, "user"), m.user, [](const Json::Value& o, User& u) { readClub(o, u); });
        readResults(*data, "S1", m.S1);
        readResults(*data, "S2", m.S2);
        readResults(*data, "S3", m.S3);
    }
    applyUpsert(answer);
}

void MyDatabase::ParseHegemonyMatchqQuizGetInfo(const NetAnswer& answer) {
    ParserLog log("ParseHegemonyMatchqQuizGetInfo", answer);
    if (const Json::Value* data = dataOf(answer)) {
        HegemonyBlock& h = hegemony::state();
        const Json::Value& users = member(*data, "user");
        // An answer without a club list keeps the clubs already known, while the bet, the level
        // and the odds are overwritten each time.
        if (!users.isNull()) {
            readList(users, h.mHegemonyQuizUsers, [](const Json::Value& o, HegemonyMatchQuizUserSC& q) {
                readClub(o, q);
                q.fans = intOf(o, "fans");
                q.first = intOf(o, "first");
            });
        }
        h.mHegemonyQuizBet = intOf(*data, "bet");
        h.mHegemonyQuizSlvl = textOf(*data, "slvl");
        h.mHegemonyQuizOdds = intOf(*data, "odds");
        // Missing prices keep the old pair; prices that are present but are not an array of at
        // least two clear it.
        const Json::Value& rs = member(*data, "rs");
        if (!rs.isNull()) {
            // Both prices or none: a single price names no pair of bets.
            h.mHegemonyQuizRs.clear();
            if (rs.isArray() && rs.size() > 1) h.mHegemonyQuizRs = firstTwo(rs);
        }
    }
    applyUpsert(answer);
}

void MyDatabase::ParseHegemonyMatchQuizDoBet(const NetAnswer& answer) {
    ParserLog log("ParseHegemonyMatchQuizDoBet", answer);
    HegemonyBlock& h = hegemony::state();
    // The chips taken off on the client come from this answer alone.
    h.mHegemonyBetCost = 0;
    // Without data the cost stays at the 0 set above, so the window takes off no chips and does
    // not repeat the cost of an earlier bet.
    if (const Json::Value* data = dataOf(answer)) {
        h.mHegemonyBetFans = intOf(*data, "fans");
        h.mHegemonyBetCost = intOf(*data, "bet");
    }
    applyUpsert(answer);
}

void MyDatabase::ParseHegemonyMatchAllPreChimpion(const NetAnswer& answer) {
    ParserLog log("ParseHegemonyMatchAllPreChimpion", answer);
    const Json::Value* data = dataOf(answer);
    if (data && data->isObject()) {
        HegemonyBlock& h = hegemony::state();
        const Json::Value& users = member(*data, "user");
        if (!users.isNull()) {
            readList(users, h.mHegemonyChampions, [](const Json::Value& o, HegemonyMatchAllPreChampionUserSC& c) {
                readClub(o, c);
                c.i = intOf(o, "i");
            });
        }
        // Each page number is replaced only when the answer carries it.
        if (!member(*data, "curPage").isNull()) h.mHegemonyChampionPage = intOf(*data, "curPage");
        if (!member(*data, "totPage").isNull()) h.mHegemonyChampionTotPage = intOf(*data, "totPage");
    }
    applyUpsert(answer);
}
