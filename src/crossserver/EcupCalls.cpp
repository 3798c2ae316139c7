// The e-cup calls: the overview and bracket (274, built by the city), the
// sign-up (275, 276), the group page (279), the champions (280) and the
// club's own matches (281), filed into the e-cup block; bet show, bet and
// next (277, 278, 282) are sent by nothing and take only the upsert.
#include <json/value.h>

#include <algorithm>
#include <string>

#include "competitions/CompetitionParse.h"
#include "eng/Numbers.h"
#include "crossserver/EcupBlock.h"
#include "data/MNetData.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {
using namespace competitionparse;
using jsonscalar::member;

// A new map of one record per element of `list` (none when it is not an
// array), keyed by position.
template <class T, class Read>
std::map<int, T> listByPosition(const Json::Value& list, Read one) {
    std::map<int, T> out;
    // The isArray test matters because size() also counts the members of a JSON object. out[i]
    // creates a default record which `one` then fills in place, so three elements give keys 0, 1
    // and 2 without gaps.
    for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) one(list[i], out[static_cast<int>(i)]);
    return out;
}

// Reads one element of the overview's bracket. The element's place in the array becomes its
// bracket key; `pos` is stored but plays no part in the keying.
EcupMap bracketEntry(const Json::Value& o) {
    EcupMap m;
    m.uid = intOf(o, "uid");
    m.pos = intOf(o, "pos");
    m.bet = intOf(o, "bet");
    m.name = textOf(o, "name");
    m.ico = textOf(o, "ico");
    m.score = textOf(o, "score");
    m.report = textOf(o, "report");
    return m;
}

// The two clubs sit in nested objects, P1 and P2, while the score and the report belong to the
// match itself.
groupRecordInfo groupMatch(const Json::Value& o) {
    groupRecordInfo g;
    g.p1Uid = intOf(member(o, "P1"), "uid");
    g.p2Uid = intOf(member(o, "P2"), "uid");
    g.p1Name = textOf(member(o, "P1"), "name");
    g.p2Name = textOf(member(o, "P2"), "name");
    g.score = textOf(o, "score");
    g.report = textOf(o, "report");
    return g;
}
}  // namespace

// ---------------------------------------------------------------- rules

namespace ecup {

// Hands out a reference to the one block the parsers write and the screens read. Hold it by
// reference: changes made to a copy would not reach the other users.
EcupBlock& state() { return MNetData::share()->block<EcupBlock>(); }

std::string groupLetter(int index) {
    if (index < 1 || index > kGroups) return std::string();
    // Index 3 gives 'A' + 2, which is "C". The range check above turns 0 and 9 into an empty
    // string instead of a character outside the groups.
    return std::string(1, static_cast<char>('A' + index - 1));
}

int groupIndex(const std::string& letter) {
    // The upper bound is exclusive: 'A' + 8 is 'I', the first letter refused. "C" comes back as 3,
    // while "c", "I" and "AB" give 0, so this undoes groupLetter for 1 to 8.
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] >= 'A' + kGroups) return 0;
    return letter[0] - 'A' + 1;
}

bool lineLit(const std::map<int, EcupMap>& bracket, int pair, bool second) {
    if (pair < 0 || pair >= kWinnerPairs) return false;
    const auto winner = bracket.find(16 + pair);
    // An empty winner slot has to be ruled out before the comparison, or its uid 0 would match an
    // empty side slot and light a line for nobody.
    if (winner == bracket.end() || winner->second.uid == 0) return false;
    // Pair 3 has its winner under key 19 and its sides under keys 6 and 7. If keys 19 and 7 both
    // hold uid 42, the second line is lit and the first is not, unless key 6 holds 42 as well.
    const auto side = bracket.find(2 * pair + (second ? 1 : 0));
    return side != bracket.end() && side->second.uid == winner->second.uid;
}

int restSeconds(int endMoment, int serverNow) {
    // An end at 1000 seen at 940 leaves 60 seconds; seen at 1010 the difference is -10 and the
    // result 0, so callers can count down without checking the sign.
    return std::max(0, eng::satSub(endMoment, serverNow));
}

}  // namespace ecup

// ---------------------------------------------------------------- builders

void MyDatabase::REcupSignShowPacket() { sendCall(PT_EcupSignShow); }

// The group goes out under "G" just as it was passed in; nothing here checks that it is a letter
// from A to H.
void MyDatabase::REcupSignPacket(const std::string& group) { sendCall(PT_EcupSign, {{"G", group}}); }

// The server takes no parameter for these two: the arguments are not sent.
void MyDatabase::REcupBetShowPacket(int) { sendCall(PT_EcupBetShow); }
void MyDatabase::REcupBetPacket(int, int) { sendCall(PT_EcupBet); }

void MyDatabase::REcupGroupPacket(const std::string& group) { sendCall(PT_EcupGroup, {{"G", group}}); }

// Pages count from 1: the main screen's champion door asks for page 1, and the champions screen
// moves from there by one.
void MyDatabase::REcupChamPacket(int page) { sendCall(PT_EcupCham, {{"page", std::to_string(page)}}); }

void MyDatabase::REcupMinePacket() { sendCall(PT_EcupMine); }

void MyDatabase::REcupNextPacket() { sendCall(PT_EcupNext); }

// ---------------------------------------------------------------- parsers

void MyDatabase::ParseEcup(const NetAnswer& answer) {
    ParserLog log("ParseEcup", answer);
    if (const Json::Value* data = dataOf(answer)) {
        EcupShowInfo& shown = ecup::state().mEcupShowInfo;
        shown.map.clear();
        // Filled from scratch and copied over the stored overview at the end, so a field this
        // answer lacks does not keep its value from the previous one.
        EcupShowInfo s;
        s.award_sign = textOf(*data, "award_sign");
        s.award_out = textOf(*data, "award_out");
        s.award_16 = textOf(*data, "award_16");
        s.award_8 = textOf(*data, "award_8");
        s.award_4 = textOf(*data, "award_4");
        s.award_2 = textOf(*data, "award_2");
        s.award_1 = textOf(*data, "award_1");
        s.next = intOf(*data, "next");
        s.time = intOf(*data, "time");
        // The club's own sign-up comes as a nested object, "signed", and is flattened into `group`
        // and `ok`.
        s.group = textOf(member(*data, "signed"), "group");
        s.ok = intOf(member(*data, "signed"), "ok");
        // Array order decides the bracket keys, with the first element under key 0. The length is
        // not limited here; the screen that draws the bracket skips keys above 30.
        s.map = listByPosition<EcupMap>(member(*data, "map"),
                                        [](const Json::Value& o, EcupMap& m) { m = bracketEntry(o); });
        shown = s;
    }
    // Stands outside the data check, as in the other parsers here, so the upsert is applied even
    // when the answer brings no data of its own.
    applyUpsert(answer);
}

void MyDatabase::ParseEcupSignShow(const NetAnswer& answer) {
    ParserLog log("ParseEcupSignShow", answer);
    if (const Json::Value* data = dataOf(answer)) {
        EcupBlock& e = ecup::state();
        e.mEcupSignGroup = textOf(*data, "group");
        // The list is replaced whole. An answer without a list leaves the map empty, unlike the
        // group and own-match parsers, which keep what they had.
        e.mEcupSignList = listByPosition<EcupSignShowList>(member(*data, "list"),
                                                           [](const Json::Value& o, EcupSignShowList& r) {
                                                               r.uid = intOf(o, "uid");
                                                               r.AP = intOf(o, "AP");
                                                               r.name = textOf(o, "name");
                                                               r.ico = textOf(o, "ico");
                                                               r.group = textOf(o, "group");
                                                           });
    }
    applyUpsert(answer);
}

void MyDatabase::ParseEcupSign(const NetAnswer& answer) {
    ParserLog log("ParseEcupSign", answer);
    // Only the "add" text is filed here; the signed-up group and the list of seeds stay as
    // ParseEcupSignShow left them.
    if (const Json::Value* data = dataOf(answer)) ecup::state().mEcupSignAdd = textOf(*data, "add");
    // The root is read directly here, not through dataOf, so the answer must first be known to be
    // JSON. The money part, "M", is passed on separately before the general upsert below.
    if (answer.isJson()) {
        const Json::Value& up = member(answer.root(), "upsert");
        if (!up.isNull()) upsertMyMoney(member(up, "M"));
    }
    applyUpsert(answer);
}

void MyDatabase::ParseEcupBetShow(const NetAnswer& answer) {
    ParserLog log("ParseEcupBetShow", answer);
    applyUpsert(answer);
}

void MyDatabase::ParseEcupBet(const NetAnswer& answer) {
    ParserLog log("ParseEcupBet", answer);
    applyUpsert(answer);
}

void MyDatabase::ParseEcupNext(const NetAnswer& answer) {
    ParserLog log("ParseEcupNext", answer);
    applyUpsert(answer);
}

// Files the group table and the group's rounds independently of each other: a part that is missing
// or null leaves the stored one untouched, so an answer may refresh just one of them.
void MyDatabase::ParseEcupGroup(const NetAnswer& answer) {
    ParserLog log("ParseEcupGroup", answer);
    if (const Json::Value* data = dataOf(answer)) {
        EcupBlock& e = ecup::state();
        const Json::Value& team = member(*data, "team");
        if (!team.isNull()) {
            e.mEcupGroupTeams = listByPosition<GroupTeam>(team, [](const Json::Value& o, GroupTeam& t) {
                t.uid = intOf(o, "uid");
                t.name = textOf(o, "name");
                // The counters are keyed by match result: "1" for a win, "-1" for a loss and "0"
                // for a draw. A row with "1": 3, "-1": 1 and "0": 2 reads as three wins, one loss
                // and two draws.
                t.wins = intOf(o, "1");
                t.losses = intOf(o, "-1");
                t.draws = intOf(o, "0");
                t.score = intOf(o, "score");
                t.ico = textOf(o, "ico");
            });
        }
        const Json::Value& record = member(*data, "record");
        if (!record.isNull()) {
            // Rounds are added one at a time below, so the old ones must go first; otherwise a
            // round absent from this answer would still show the matches of an earlier one. A
            // record that is not an object leaves no rounds at all.
            e.mEcupGroupRecords.clear();
            // Rounds are named "1", "2", ... up to the number of members;
            // a round the answer leaves out stays absent.
            const int rounds = record.isObject() ? static_cast<int>(record.size()) : 0;
            for (int j = 1; j <= rounds; ++j) {
                const Json::Value& round = member(record, std::to_string(j).c_str());
                if (round.isNull()) continue;
                e.mEcupGroupRecords[j] = listByPosition<groupRecordInfo>(
                    round, [](const Json::Value& o, groupRecordInfo& g) { g = groupMatch(o); });
            }
        }
    }
    applyUpsert(answer);
}

void MyDatabase::ParseEcupCham(const NetAnswer& answer) {
    ParserLog log("ParseEcupCham", answer);
    if (const Json::Value* data = dataOf(answer)) {
        EcupBlock& e = ecup::state();
        // Page and total are kept as sent, 0 included; the champions screen raises them to 1 for
        // display only.
        e.mEcupChamPage = intOf(*data, "page");
        e.mEcupChamTotal = intOf(*data, "total");
        // Holds one page at a time: the new page replaces the old one and its rows are keyed from
        // 0 again, which is how the screen looks them up.
        e.mEcupChamList = listByPosition<ChamList>(member(*data, "list"), [](const Json::Value& o, ChamList& c) {
            c.uid = intOf(o, "uid");
            c.sort = intOf(o, "sort");
            c.AP = intOf(o, "AP");
            c.name = textOf(o, "name");
        });
    }
    applyUpsert(answer);
}

void MyDatabase::ParseEcupMine(const NetAnswer& answer) {
    ParserLog log("ParseEcupMine", answer);
    if (const Json::Value* data = dataOf(answer)) {
        EcupBlock& e = ecup::state();
        e.mEcupMineGroup = textOf(*data, "group");
        const Json::Value& list = member(*data, "list");
        // A missing or null list keeps the earlier matches, whereas an empty array is not null and
        // so clears them.
        if (!list.isNull()) {
            e.mEcupMineList = listByPosition<MineRecordList>(list, [](const Json::Value& o, MineRecordList& r) {
                r.uid = intOf(o, "uid");
                r.v = intOf(o, "v");
                r.name = textOf(o, "name");
                r.score = textOf(o, "score");
                r.report = textOf(o, "report");
            });
        }
    }
    applyUpsert(answer);
}
