// The team controller's calls: the line-up, its save and switch, the active
// relation groups, and the purchases of wage cap and substitute slots. The
// line-up's own request (team/getInfo) is built with the city's buttons.
#include <string>
#include <vector>

#include "data/Fillers.h"
#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "squad/SquadBlock.h"
#include "squad/SquadParse.h"

namespace {

using jsonscalar::member;

std::string dec(long long v) { return std::to_string(v); }

// A price triple "kind:item:count"; fewer than three pieces leave it as it was.
void readPrice(const Json::Value& v, SquadPrice& out) {
    const std::vector<std::string> p = Utils::split(jsonscalar::toString(v), ":");
    if (p.size() < 3) return;
    // The first piece is checked for presence but not kept: "2:1001:50" gives id 1001 and count
    // 50, while "2:1001" splits into two and leaves the old price standing.
    out.id = static_cast<int>(Utils::strtolong(p[1]));
    out.count = static_cast<int>(Utils::strtolong(p[2]));
}

// Anything but an array gives an empty list, so a caller that must keep its old value has to test
// the element before calling, as ParseFormationGetInfo does for "hero".
std::vector<int> intsOf(const Json::Value& arr, size_t bound, const char* what) {
    std::vector<int> out;
    if (!arr.isArray()) return out;
    for (const Json::Value& v : answerbounds::first(arr, bound, what)) out.push_back(jsonscalar::toInt(v));
    return out;
}

// "num", "buy", "buyMax" and "cost": the substitute slots, in 117 and 122.
void readSlots(const Json::Value& data, SquadBlock& b) {
    // ParseFormationGetInfo and ParseBuyPos both come through here, so a purchase refreshes the
    // same four fields as the line-up's answer.
    b.m_teamNum = jsonscalar::toInt(member(data, "num"));
    b.m_teamBuy = jsonscalar::toInt(member(data, "buy"));
    b.m_teamBuyMax = jsonscalar::toInt(member(data, "buyMax"));
    readPrice(member(data, "cost"), b.m_teamCost);
}

// The answer of a save or a team switch: its flag, and the team strength.
void readAccepted(const Json::Value& root, bool& flag) {
    const Json::Value& data = member(root, "data");
    // Without "data" the flag keeps its former value; with it, 1 sets the flag and 0 or a negative
    // number clears it.
    if (!data.isNull()) flag = jsonscalar::toInt(data) > 0;
    const Json::Value& info = member(member(root, "upsert"), "I");
    // The strength is overwritten only when the answer carries "AP"; otherwise the value already
    // held stands.
    if (!info.isNull() && info.isMember("AP")) MNetData::share()->mUserInfo.AP = jsonscalar::toInt(info["AP"]);
}

using squadparse::parse;

}  // namespace

void MyDatabase::RFormationSetInfoPacket(int id, int key, int tid, const std::string& team) {
    sendCall(PT_FormationSetInfo, {{"id", dec(id)}, {"key", dec(key)}, {"tid", dec(tid)}, {"team", team}});
}

void MyDatabase::RFormationEnablePacket(int id) { sendCall(PT_FormationEnable, {{"id", dec(id)}}); }

void MyDatabase::RGetEffectGroup() { sendCall(PT_GetEffectGroup); }

void MyDatabase::RBuyWage() { sendCall(PT_BuyWage); }

void MyDatabase::RBuyPos() { sendCall(PT_BuyPos); }

void MyDatabase::ParseFormationGetInfo(const NetAnswer& answer) {
    parse("ParseFormationGetInfo", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        // Returning here leaves only the lambda: the line-up and the prices stay as they were, and
        // parse still applies the common upsert.
        if (data.isNull()) return;
        FormationState& f = MNetData::share()->formation;
        f.key = jsonscalar::toInt(member(data, "key"));
        f.tid = jsonscalar::toInt(member(data, "tid"));
        b.m_teamWage = jsonscalar::toInt(member(data, "wage"));
        readSlots(data, b);
        readPrice(member(data, "buywageitem"), b.m_teamWageItem);
        const Json::Value& hero = member(data, "hero");
        // An empty "hero" array is ignored, so the line-up already held is kept, whereas "zx"
        // below replaces its list whenever the key is present, even by an empty one.
        if (hero.isArray() && !hero.empty()) f.lineup = intsOf(hero, answerbounds::kLineupKeys, "team/getInfo hero");
        if (data.isObject() && data.isMember("zx"))
            b.m_teamZx = intsOf(data["zx"], answerbounds::kLayouts, "team/getInfo zx");
    });
}

void MyDatabase::ParseFormationSetInfo(const NetAnswer& answer) {
    parse("ParseFormationSetInfo", answer, false,
          [](const Json::Value& root, SquadBlock& b) { readAccepted(root, b.m_teamSetInfoOk); });
}

void MyDatabase::ParseFormationEnable(const NetAnswer& answer) {
    parse("ParseFormationEnable", answer, false,
          [](const Json::Value& root, SquadBlock& b) { readAccepted(root, b.m_teamEnableOk); });
}

void MyDatabase::ParseGetEffectGroup(const NetAnswer& answer) {
    parse("ParseGetEffectGroup", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        // The matching below works on the line-up and the squad held at this moment, so both have
        // to be loaded before this answer is parsed.
        b.m_teamEffectGroup = intsOf(data, answerbounds::kLineupKeys * answerbounds::kPlayerGroups, "active groups");
        MNetData* d = MNetData::share();
        for (int key : d->formation.lineup) {
            if (key == 0) continue;
            auto it = d->squad.players.find(key);
            if (it == d->squad.players.end()) continue;
            SPlayerBaseInfo& p = it->second;
            // Cleared first, so a repeated answer rebuilds the list instead of adding to it. For a
            // player of groups 3, 5 and 7 with 5, 7 and 9 active, grp becomes 5 and 7.
            p.grp.clear();
            for (int g : p.group)
                for (int active : b.m_teamEffectGroup)
                    if (g == active) {
                        p.grp.push_back(g);
                        // One match is enough; without the break an id listed twice among the
                        // active groups would be pushed twice.
                        break;
                    }
        }
    });
}

void MyDatabase::ParseBuyWage(const NetAnswer& answer) {
    parse("ParseBuyWage", answer, true, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        b.m_teamWage = jsonscalar::toInt(member(data, "wage"));
        // "next" lands in the same field that "buywageitem" fills in ParseFormationGetInfo, so the
        // held price moves on with the purchase.
        readPrice(member(data, "next"), b.m_teamWageItem);
    });
}

void MyDatabase::ParseBuyPos(const NetAnswer& answer) {
    parse("ParseBuyPos", answer, true, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) readSlots(data, b);
    });
}
