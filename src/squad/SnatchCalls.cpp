// The wrest controller's calls: the teams a skill-up item can be snatched
// from (goQd, refresTeam), the snatch itself (qd) and buying snatches
// (buyNum).
#include <algorithm>
#include <string>
#include <vector>

#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "framework/Utils.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "squad/SquadBlock.h"
#include "squad/SquadParse.h"

using jsonscalar::member;
using squadparse::parse;

namespace {

int intOf(const Json::Value& obj, const char* key) { return jsonscalar::toInt(member(obj, key)); }
std::string textOf(const Json::Value& obj, const char* key) { return jsonscalar::toString(member(obj, key)); }

void readTeams(const Json::Value& data, SquadBlock& b) {
    b.m_snatchTeam.clear();
    const Json::Value& team = member(data, "team");
    if (!team.isArray()) return;
    for (const Json::Value& e : team) {
        SSnatchTeamInfo t;
        t.name = textOf(e, "name");
        t.AP = intOf(e, "AP");
        t.uid = intOf(e, "uid");
        t.ico = textOf(e, "ico");
        t.robot = intOf(e, "robot") > 0;
        t.type = intOf(e, "type");
        b.m_snatchTeam.push_back(t);
    }
}

void readCounts(const Json::Value& data, SquadBlock& b) {
    b.m_snatchNum = jsonscalar::intIn(data, "num", jsonscalar::kCount);
    b.m_snatchMax = jsonscalar::intIn(data, "max", jsonscalar::kCount);
    b.m_snatchFlag = intOf(data, "flag") == 1;
}

}  // namespace

void MyDatabase::RGoSnatchItem(int eid) { sendCall(PT_GoSnatchItem, {{"eid", std::to_string(eid)}}); }
// The stored result is emptied first: the result screen waits for this
// snatch's own answer, never shows the previous one.
void MyDatabase::RBeginSnatchItem(bool robot, int user, int eid) {
    MNetData::share()->block<SquadBlock>().m_snatchGame = SSnatchGameInfo();
    sendCall(PT_BeginSnatchItem,
             {{"robot", robot ? "1" : "0"}, {"user", std::to_string(user)}, {"eid", std::to_string(eid)}});
}
void MyDatabase::RRefreshSnatchTeam(int eid) { sendCall(PT_RefreshSnatchTeam, {{"eid", std::to_string(eid)}}); }
void MyDatabase::RBuySnatchNum() { sendCall(PT_BuySnatchNum); }

void MyDatabase::ParseGoSnatchItem(const NetAnswer& answer) {
    parse("ParseGoSnatchItem", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        readCounts(data, b);
        b.m_snatchEid = intOf(data, "eid");
        b.m_snatchCost = textOf(data, "cost");
        readTeams(data, b);
    });
}

void MyDatabase::ParseRefreshSnatchTeam(const NetAnswer& answer) {
    parse("ParseRefreshSnatchTeam", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) readTeams(data, b);
    });
}

// An item price is not taken off the pack by hand: what the purchase cost
// arrives with the pack reload, so a price stored by an earlier answer never
// takes off what the server did not.
void MyDatabase::ParseBuySnatchNum(const NetAnswer& answer) {
    parse("ParseBuySnatchNum", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        readCounts(data, b);
        const std::vector<std::string> price = Utils::split(b.m_snatchCost, ":");
        if (price.size() == 3 && price[0] == "P" && price[1] != "qiubi" && price[1] != "yanjiu")
            MyDatabase::share()->RInitPackData("", "", "");
        b.m_snatchCost = textOf(data, "cost");
    });
}

// The item of the award's third entry raises the owned count of every need
// entry for that item.
void MyDatabase::ParseBeginSnatchItem(const NetAnswer& answer) {
    parse("ParseBeginSnatchItem", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        SSnatchGameInfo& g = b.m_snatchGame;
        g.key = intOf(data, "key");
        g.user = intOf(data, "user");
        g.award = textOf(data, "award");
        const std::vector<std::string> award = Utils::split(g.award, ",");
        if (award.size() >= 3) {
            const std::vector<std::string> third = Utils::split(award[2], ":");
            if (third.size() == 3) {
                const int item = datatext::toIntTrunc(third[1]);
                const int count = std::clamp(datatext::toIntTrunc(third[2]), jsonscalar::kCount.lo, jsonscalar::kCount.hi);
                for (SSkillUpNeedItemInfo& need : b.m_skillUpSub) {
                    const std::vector<std::string> sub = Utils::split(need.sub, ":");
                    if (sub.size() >= 2 && datatext::toIntTrunc(sub[1]) == item) need.own += count;
                }
            }
        }
        g.name = textOf(data, "name");
        g.ico = textOf(data, "ico");
        g.res.clear();
        const Json::Value& res = member(data, "res");
        if (res.isArray())
            for (const Json::Value& v : res) g.res.push_back(jsonscalar::toInt(v));
        if (++b.m_snatchNum > b.m_snatchMax) b.m_snatchNum = b.m_snatchMax;
    });
}
