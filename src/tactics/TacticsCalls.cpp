// The tactics department's calls: skill research (getJNInfo, getJN),
// formation research (getZXInfo, getZX), the formation effect (showInfo)
// and the training formation (goUp, upZX, buyYqh, flyOZ).
#include <string>

#include "data/Fillers.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/NetAnswer.h"
#include "tactics/TacticsBlock.h"
#include "tactics/TacticsParse.h"

using jsonscalar::member;
using tacticsparse::intOf;
using tacticsparse::parse;
using tacticsparse::textOf;

namespace {

// "upsert"."M": the money the server took.
void moneyUpsert(const Json::Value& root) {
    // An answer without an upsert block leaves the stored money as it was.
    const Json::Value& up = member(root, "upsert");
    if (!up.isNull()) upsert::myMoney(member(up, "M"));
}

// Parts 2 and 3 of a "kind:key:count" text, only when it has all three.
void colonPair(const Json::Value& data, const char* key, int* second, int* third) {
    // "1:2:300" gives second = 2 and third = 300. A shorter text leaves both targets with their
    // earlier values, and a null target skips that part.
    const std::vector<std::string> parts = Utils::split(textOf(data, key), ":");
    if (parts.size() < 3) return;
    if (second) *second = datatext::toIntTrunc(parts[1]);
    if (third) *third = datatext::toIntTrunc(parts[2]);
}

// Fills the trained formation's fields of the level-up state. An answer without "zxinfo" keeps the
// formation read before instead of blanking it.
void readZxInfo(const Json::Value& data, TacticsFormationLevelUpSC& s) {
    const Json::Value& zx = member(data, "zxinfo");
    if (zx.isNull()) return;
    s.id = intOf(zx, "id");
    s.exp = intOf(zx, "exp");
    s.lv = intOf(zx, "lv");
    s.maxexp = intOf(zx, "maxexp");
}

// Builds a fresh list, so the caller replaces its old one whole. Pointers obtained earlier from
// getTeam() point into the old list and must not be kept across an answer. Anything but an array
// gives an empty list.
std::vector<TacticsFormationLevelUpTeamSC> readTeams(const Json::Value& team) {
    std::vector<TacticsFormationLevelUpTeamSC> out;
    if (!team.isArray()) return out;
    for (const Json::Value& t : team) {
        TacticsFormationLevelUpTeamSC row;
        row.id = intOf(t, "id");
        row.dlid = intOf(t, "dlid");
        row.icon = textOf(t, "icon");
        row.exp = intOf(t, "exp");
        row.name = textOf(t, "name");
        out.push_back(row);
    }
    return out;
}

// A non-empty "team" list means a new race area: the flag tells the screen
// to fly on after the draw.
void landChange(const Json::Value& data, TacticsFormationLevelUpSC& s) {
    // Cleared first, so a flag set by an earlier answer does not outlive it. Without new teams the
    // old list stays, since the race area has not changed.
    s.landChange = false;
    const Json::Value& team = member(data, "team");
    if (!team.isArray() || team.empty()) return;
    s.landChange = true;
    s.team = readTeams(team);
}

// Shared by the full list and the single research answer, so both produce rows of the same shape.
TacticsFormationSC formationOf(const Json::Value& v) {
    TacticsFormationSC f;
    f.id = intOf(v, "id");
    f.exp = intOf(v, "exp");
    f.lv = intOf(v, "lv");
    return f;
}

}  // namespace

void MyDatabase::RTacticsGetSkillInfoPacket() { sendCall(PT_TacticsGetSkillInfo); }
void MyDatabase::RTacticsSkillResearchedPacket(int jid) {
    sendCall(PT_TacticsSkillResearched, {{"jid", std::to_string(jid)}});
}
// This call and the three others that take a zid send the same single parameter, the id as decimal
// text; only the protocol type tells the server which action is meant.
void MyDatabase::RTacticsFormationResearchPacket(int zid) {
    sendCall(PT_TacticsFormationResearch, {{"zid", std::to_string(zid)}});
}
void MyDatabase::RTacticsFormationLevelUpPacket(int zid) {
    sendCall(PT_TacticsFormationLevelUp, {{"zid", std::to_string(zid)}});
}
void MyDatabase::RTacticsTrainingFormationPacket(int zid) {
    sendCall(PT_TacticsTrainingFormation, {{"zid", std::to_string(zid)}});
}
void MyDatabase::RTacticsBuyInvitationPacket() { sendCall(PT_TacticsBuyInvitation); }
void MyDatabase::RTacticsFlyToGloryLandPacket() { sendCall(PT_TacticsFlyToGloryLand); }
void MyDatabase::RTacticsFormationEffectPacket(int zid) {
    sendCall(PT_TacticsFormationEffect, {{"zid", std::to_string(zid)}});
}

void MyDatabase::ParseTacticsGetSkillInfo(const NetAnswer& answer) {
    parse("ParseTacticsGetSkillInfo", answer, true, [](const Json::Value& root, TacticsBlock& b) {
        const Json::Value& data = member(root, "data");
        // Returning here leaves only the body: parse() still applies the common upsert and logs
        // its end line. Missing data keeps the ids already held.
        if (data.isNull()) return;
        // Cleared before the array test, so an empty list from the server really empties the ids,
        // and a repeated answer does not add them twice.
        b.skillInfo.ids.clear();
        if (data.isArray())
            for (const Json::Value& v : data) b.skillInfo.ids.push_back(jsonscalar::toInt(v));
    });
}

// The flag reads "0" and "false" sent as text as false: a refusal must not
// become a researched skill.
void MyDatabase::ParseTacticsSkillResearched(const NetAnswer& answer) {
    parse("ParseTacticsSkillResearched", answer, true, [](const Json::Value& root, TacticsBlock& b) {
        const Json::Value& data = member(root, "data");
        // Without data the flag keeps the value of the previous answer.
        if (!data.isNull()) b.skillResearched = jsonscalar::toBool(data);
        moneyUpsert(root);
    });
}

// Replaces the whole list, as for the skills: missing data keeps the old rows, an empty array
// removes them. Pointers from findFormation() do not survive this.
void MyDatabase::ParseTacticsGetFormationInfo(const NetAnswer& answer) {
    parse("ParseTacticsGetFormationInfo", answer, true, [](const Json::Value& root, TacticsBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        b.formations.clear();
        if (data.isArray())
            for (const Json::Value& v : data) b.formations.push_back(formationOf(v));
    });
}

void MyDatabase::ParseTacticsFormationResearch(const NetAnswer& answer) {
    parse("ParseTacticsFormationResearch", answer, true, [](const Json::Value& root, TacticsBlock& b) {
        const Json::Value& data = member(root, "data");
        // The answer carries just the one formation, so it is appended to the list instead of
        // replacing it. Data that is not an object, such as a plain flag, adds no row. Appending
        // may move the rows in memory, so earlier findFormation() pointers must be fetched again.
        if (data.isObject()) b.formations.push_back(formationOf(data));
        moneyUpsert(root);
    });
}

void MyDatabase::ParseTacticsFormationEffect(const NetAnswer& answer) {
    parse("ParseTacticsFormationEffect", answer, true, [](const Json::Value& root, TacticsBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        b.effect.id = intOf(data, "id");
        b.effect.exp = intOf(data, "exp");
        // The level is read through the kLevel range, unlike the neighbouring fields, which are
        // taken as plain integers.
        b.effect.lv = jsonscalar::intIn(data, "lv", jsonscalar::kLevel);
        b.effect.state = intOf(data, "state");
        b.effect.maxexp = intOf(data, "maxexp");
        ENG_LOGD("MyDatabase", "MyDatabase::ParseTacticsFormationEffect -- MNetData::share()->mTacticsFormationEffectSC.lv : %d",
                 b.effect.lv);
    });
}

// Loads the complete training state when the screen is opened or refreshed; the training,
// invitation and flight answers then update parts of the same levelUp record.
void MyDatabase::ParseTacticsFormationLevelUp(const NetAnswer& answer) {
    parse("ParseTacticsFormationLevelUp", answer, true, [](const Json::Value& root, TacticsBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        TacticsFormationLevelUpSC& s = b.levelUp;
        s.autoFly = intOf(data, "autoFly");
        s.yqh = intOf(data, "yqh");
        s.time = intOf(data, "time");
        s.mid = intOf(data, "mid");
        colonPair(data, "buyCost", &s.buyCost[0], &s.buyCost[1]);
        colonPair(data, "flyCost", &s.flyCost[0], &s.flyCost[1]);
        // Only the third part is wanted here, so the second target is null: "1:2:5" sets flyLimit
        // to 5.
        colonPair(data, "flyLimit", nullptr, &s.flyLimit);
        readZxInfo(data, s);
        // The team list read next is the starting state and not a move to another area, so it must
        // not make the screen fly on. That is why landChange() is not used here.
        s.landChange = false;
        const Json::Value& team = member(data, "team");
        // Unlike in landChange(), an empty array is accepted and empties the list; only a missing
        // "team" keeps the old one.
        if (!team.isNull()) s.team = readTeams(team);
    });
}

// Takes in the result of one training round: first the training state, then the user's AP and the
// heroes from the upsert block. The two parts are independent, so an answer without data still
// updates AP and heroes. The answer text is not logged, as the false argument asks.
void MyDatabase::ParseTacticsTrainingFormation(const NetAnswer& answer) {
    parse("ParseTacticsTrainingFormation", answer, false, [](const Json::Value& root, TacticsBlock& b) {
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) {
            TacticsFormationLevelUpSC& s = b.levelUp;
            s.yqh = intOf(data, "yqh");
            s.time = intOf(data, "time");
            s.mid = intOf(data, "mid");
            readZxInfo(data, s);
            landChange(data, s);
            const Json::Value& rand = member(data, "randTeam");
            // The drawn team may come as a plain id or as a list whose first element is the id:
            // both 12 and [12] give 12. When it is absent the earlier draw stays.
            if (!rand.isNull()) s.randTeam = jsonscalar::toInt(rand.isArray() ? jsonscalar::element(rand, 0) : rand);
            s.extra = intOf(data, "extra");
        }
        const Json::Value& up = member(root, "upsert");
        if (up.isNull()) return;
        const Json::Value& info = member(up, "I");
        // The value is assigned, not added: the server sends the new total.
        if (info.isObject() && info.isMember("AP")) MNetData::share()->mUserInfo.AP = jsonscalar::toInt(info["AP"]);
        const Json::Value& heroes = member(up, "H");
        if (!heroes.isArray()) return;
        for (const Json::Value& h : heroes) {
            if (!h.isObject()) continue;
            // A new record for each hero, so fields of one cannot carry over into the next.
            SPlayerBaseInfo p;
            fill::FillPlayerBaseInfoByData(h, &p);
            // Stored under the hero's key: a known hero is overwritten whole, an unknown one is
            // inserted.
            MNetData::share()->squad.players[p.key] = p;
        }
    });
}

void MyDatabase::ParseTacticsBuyInvitation(const NetAnswer& answer) {
    parse("ParseTacticsBuyInvitation", answer, true, [](const Json::Value& root, TacticsBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        // Only the invitation count and its cost change; area, teams and trained formation stay as
        // they were.
        b.levelUp.yqh = intOf(data, "yqh");
        colonPair(data, "buyCost", &b.levelUp.buyCost[0], &b.levelUp.buyCost[1]);
    });
}

void MyDatabase::ParseTacticsFlyToGloryLand(const NetAnswer& answer) {
    parse("ParseTacticsFlyToGloryLand", answer, true, [](const Json::Value& root, TacticsBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        b.levelUp.mid = intOf(data, "mid");
        // A flight answer with teams replaces the list and raises the same flag as a training
        // round; one without teams clears the flag and keeps the list.
        landChange(data, b.levelUp);
    });
}
