// The glory road's calls: the glory-road block of the game state is filled
// here; the root layer's routing of 75 and 85 and the climb's screens read it.
#include <string>

#include "competitions/CompetitionParse.h"
#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {
using namespace competitionparse;
using jsonscalar::member;

// The parsers write into this one block, each to its own part, so the order of the answers matters
// only for teamArr, which two of them fill.
GloryRoadBlock& glory() { return MNetData::share()->block<GloryRoadBlock>(); }
using answerbounds::refill;

RewardBuff readBuff(const Json::Value& v) { return RewardBuff{intOf(v, "type"), intOf(v, "buff")}; }
// Shared by the challenge and the refresh answers, so a team has the same fields whichever of them
// brought it.
GloryRoadChallengeTeam readTeam(const Json::Value& v) {
    return GloryRoadChallengeTeam{intOf(v, "star"), intOf(v, "tid"), textOf(v, "award")};
}
}  // namespace

// Numbers travel as text: group 2, page 1 is sent as gid "2" and page "1".
void MyDatabase::RGloryRankingPacket(int group, int page) {
    sendCall(PT_GloryRanking, {{"gid", std::to_string(group)}, {"page", std::to_string(page)}});
}
void MyDatabase::RGloryRoadGetCRbuffPacket(int type) { sendCall(PT_GloryRoadGetCRbuff, {{"type", std::to_string(type)}}); }
void MyDatabase::RGloryRoadRefreshPacket() { sendCall(PT_GloryRoadRefresh); }
void MyDatabase::RGloryRoadReadyPacket(int team) { sendCall(PT_GloryRoadReady, {{"tid", std::to_string(team)}}); }
void MyDatabase::RGloryRoadBuyBuffPacket(int id) { sendCall(PT_GloryRoadBuyBuff, {{"id", std::to_string(id)}}); }

// Fills the state of the entry screen. Without data the block stays as it was, while applyUpsert
// still runs, as it does in the parsers below.
void MyDatabase::ParseGloryRoadGetInfo(const NetAnswer& answer) {
    ParserLog log("ParseGloryRoadGetInfo", answer);
    if (const Json::Value* data = dataOf(answer)) {
        GloryRoadBlock& g = glory();
        g.freeTime = intOf(*data, "freeTime");
        g.flag = intOf(*data, "flag");
        g.star = intOf(*data, "star");
        // These buffs go to ciriBuff; those of a running challenge go to buff, so neither answer
        // overwrites the other's list.
        refill(member(*data, "ciriBuff"), g.ciriBuff, readBuff, answerbounds::kGloryBuffs, "climb/getInfo ciriBuff");
        // The reader for an offer stands here because no other answer has this shape; the id is
        // the value RGloryRoadBuyBuffPacket sends to buy one.
        refill(
            member(*data, "buy"), g.buy,
            [](const Json::Value& v) {
                return BuyBuff{intOf(v, "id"), intOf(v, "type"), intOf(v, "cost"), intOf(v, "buff")};
            },
            answerbounds::kGloryOffers, "climb/getInfo buy");
    }
    applyUpsert(answer);
}

// Takes the climb's progress and the teams on offer from one answer, so the storeys, stars and
// opponents belong together.
void MyDatabase::ParseGloryRoadChallenge(const NetAnswer& answer) {
    ParserLog log("ParseGloryRoadChallenge", answer);
    if (const Json::Value* data = dataOf(answer)) {
        GloryRoadBlock& g = glory();
        g.maxStar = intOf(*data, "maxStar");
        g.maxStorey = intOf(*data, "maxStorey");
        g.nowStorey = intOf(*data, "nowStorey");
        g.blMaxStar = intOf(*data, "blMaxStar");
        g.blEndStar = intOf(*data, "blEndStar");
        g.cost = intOf(*data, "cost");
        // The tid of each team is what RGloryRoadReadyPacket takes.
        refill(member(*data, "teamArr"), g.teamArr, readTeam, answerbounds::kGloryOffers, "climb/challenge teamArr");
        refill(member(*data, "buff"), g.buff, readBuff, answerbounds::kGloryBuffs, "climb/challenge buff");
    }
    applyUpsert(answer);
}

// Replaces the offered teams only; stars, storeys and cost keep the values of the last challenge
// answer.
void MyDatabase::ParseGloryRoadRefresh(const NetAnswer& answer) {
    ParserLog log("ParseGloryRoadRefresh", answer);
    if (const Json::Value* data = dataOf(answer)) {
        // Here the data is the list itself, not an object with teamArr in it. Anything but an
        // array leaves the current teams in place.
        if (data->isArray())
            refill(*data, glory().teamArr, readTeam, answerbounds::kGloryOffers, "climb/refresh teams");
    }
    applyUpsert(answer);
}

void MyDatabase::ParseGloryRanking(const NetAnswer& answer) {
    ParserLog log("ParseGloryRanking", answer);
    if (const Json::Value* data = dataOf(answer)) {
        // As with a refresh, the rows are the data itself, and another kind of value keeps the
        // ranking already held. The row limit comes from the block, not from answerbounds.
        if (data->isArray())
            refill(
                *data, glory().ranking,
                [](const Json::Value& v) { return GloryRankingUser{intOf(v, "sort"), textOf(v, "name"), intOf(v, "max")}; },
                GloryRoadBlock::kRankingRows, "climb/ranking rows");
    }
    applyUpsert(answer);
}

// The data is a plain yes or no. A no is stored as well, so an earlier success does not linger.
void MyDatabase::ParseGloryRoadGetCRbuff(const NetAnswer& answer) {
    ParserLog log("ParseGloryRoadGetCRbuff", answer);
    if (const Json::Value* data = dataOf(answer)) glory().crBuffDone = jsonscalar::toBool(*data);
    applyUpsert(answer);
}

// Works like the parser above but has its own flag, so a purchase and a claimed buff can be told
// apart.
void MyDatabase::ParseGloryRoadBuyBuff(const NetAnswer& answer) {
    ParserLog log("ParseGloryRoadBuyBuff", answer);
    if (const Json::Value* data = dataOf(answer)) glory().buyBuffDone = jsonscalar::toBool(*data);
    applyUpsert(answer);
}

// Nothing sends climb/ready; the answer is read all the same, into the
// pre-match sides (the players' names stay empty).
void MyDatabase::ParseGloryRoadReady(const NetAnswer& answer) {
    ParserLog log("ParseGloryRoadReady", answer);
    if (const Json::Value* data = dataOf(answer)) {
        PreMatchState& pm = MNetData::share()->prematch;
        // Each pair joins a JSON key to a pointer into the pre-match state, so the copied pair
        // still writes to the real side.
        for (auto side : {std::make_pair("P1", &pm.P1), std::make_pair("P2", &pm.P2)}) {
            const Json::Value& p = member(*data, side.first);
            // A side the answer leaves out keeps what it had, and the other side is still read.
            if (p.isNull()) continue;
            side.second->ico = textOf(p, "ico");
            side.second->team = intOf(p, "team");
            side.second->name = textOf(p, "name");
            const Json::Value& heroes = member(p, "hero");
            // No hero list keeps the earlier heroes, although the icon, team and name above are
            // already replaced.
            if (heroes.isNull()) continue;
            side.second->hero.clear();
            // The array test sits in the loop condition, so a hero value of another kind ends with
            // an empty list, the old one having just been cleared.
            for (Json::ArrayIndex i = 0; heroes.isArray() && i < heroes.size(); ++i) {
                Pmr_Hero h;
                h.id = intOf(heroes[i], "id");
                h.key = intOf(heroes[i], "key");
                h.qlv = intOf(heroes[i], "qlv");
                h.AP = intOf(heroes[i], "AP");
                h.fname = textOf(heroes[i], "fname");
                side.second->hero.push_back(h);
            }
        }
    }
    applyUpsert(answer);
}
