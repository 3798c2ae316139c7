// The star-up calls: the two configuration tables (init/config "hero@slv"
// and "hero@star") and the star-up itself (hero/RStar); retiring and
// inheriting (hero/delcb, hero/del, hero/inherit); the squad parsers'
// player upsert.
#include <string>

#include "data/Fillers.h"
#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "squad/PlayerRules.h"
#include "squad/SquadBlock.h"
#include "squad/SquadParse.h"

using jsonscalar::member;
using squadparse::parse;

namespace squadparse {

// Starts from a fresh record and stores it whole under its own key, adding the player if the key
// is new. Nothing of the old entry is merged in, so the answer has to carry the full player. A
// value that is not an object leaves the map as it was.
void replacePlayer(const Json::Value& hero) {
    if (!hero.isObject()) return;
    SPlayerBaseInfo p;
    fill::FillPlayerBaseInfoByData(hero, &p);
    MNetData::share()->squad.players[p.key] = p;
}

// Handles two independent parts of "upsert", either of which may be absent. From "I" only "AP" is
// copied to the user record, and from "H" only the first element reaches the squad map.
void playerUpsert(const Json::Value& root) {
    const Json::Value& up = member(root, "upsert");
    if (up.isNull()) return;
    const Json::Value& info = member(up, "I");
    if (info.isObject() && info.isMember("AP")) MNetData::share()->mUserInfo.AP = jsonscalar::toInt(info["AP"]);
    const Json::Value& h = member(up, "H");
    if (h.isArray() && !h.empty()) replacePlayer(h[0u]);
}

}  // namespace squadparse

// Returns a copy. A star without a row gives a default-built configuration instead of an error, so
// callers cannot tell a missing row from one that holds the defaults.
SPlayerUpStarConfig SquadBlock::getPlayerUpStarConfigByLevel(int star) const {
    auto it = m_upStarConfig.find(star);
    return it == m_upStarConfig.end() ? SPlayerUpStarConfig() : it->second;
}

// Costs are grouped by qlv, and within a group the first row whose id equals the star wins. For
// star 3 and qlv 2 the list under 2 is scanned for id 3, and its sub is returned, or sub2 when
// second is set. Both a missing group and a missing row end in an empty text.
std::string SquadBlock::getPlayerUpStarCostConfig(int star, int qlv, bool second) const {
    auto it = m_upStarCost.find(qlv);
    if (it == m_upStarCost.end()) return std::string();
    for (const SPlayerUpStarCostConfig& row : it->second)
        if (row.id == star) return second ? row.sub2 : row.sub;
    return std::string();
}

// The key is a fixed text of the call, sent as it stands.
void MyDatabase::RInitPlayerUpStartConfigPacket() {
    // The key is joined on with "&", so sessionUrl has to return an address that already has its
    // query part.
    sendRequest(InitPlayerUpStartConfigReq::mInstance, sessionUrl("init/config") + "&key=hero@slv");
}

void MyDatabase::RInitPlayerUpStartCostConfigPacket() {
    sendRequest(InitPlayerUpStartCostConfigReq::mInstance, sessionUrl("init/config") + "&key=hero@star");
}

void MyDatabase::RPlayerUpStartPacket(int key) {
    std::string url = sessionUrl("hero/RStar");
    addParam(url, "key", key);
    sendRequest(PlayerUpStartReq::mInstance, url);
}

void MyDatabase::ParseInitPlayerUpStartConfig(const NetAnswer& answer) {
    parse("ParseInitPlayerUpStartConfig", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (!data.isArray()) return;
        for (const Json::Value& e : data) {
            SPlayerUpStarConfig row;
            row.att = jsonscalar::toInt(member(e, "att"));
            row.ilv = jsonscalar::toInt(member(e, "ilv"));
            row.lv = jsonscalar::toInt(member(e, "lv"));
            row.skn = jsonscalar::toInt(member(e, "skn"));
            // Assigning by id makes a repeated load overwrite rows instead of doubling them, so
            // this table needs no clearing. An id that the new answer leaves out keeps its earlier
            // row.
            b.m_upStarConfig[jsonscalar::toInt(member(e, "id"))] = row;
        }
    });
}

// The cost table is emptied first, so a second load does not double it.
void MyDatabase::ParseInitPlayerUpStartCostConfig(const NetAnswer& answer) {
    parse("ParseInitPlayerUpStartCostConfig", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        // Tested before the clear below, so an answer without an array leaves the loaded costs in
        // place.
        if (!data.isArray()) return;
        b.m_upStarCost.clear();
        for (const Json::Value& e : data) {
            SPlayerUpStarCostConfig row;
            row.id = jsonscalar::toInt(member(e, "id"));
            row.sub = jsonscalar::toString(member(e, "sub"));
            row.sub2 = jsonscalar::toString(member(e, "sub2"));
            b.m_upStarCost[jsonscalar::toInt(member(e, "qlv"))].push_back(row);
        }
    });
}

// The money a star took comes off here; the items come back with a full
// pack reload, which keeps every entry of an id right (lowering one entry by
// hand took the whole count off the first entry only).
void MyDatabase::ParsePlayerUpStart(const NetAnswer& answer) {
    parse("ParsePlayerUpStart", answer, true, [](const Json::Value& root, SquadBlock&) {
        const Json::Value& data = member(root, "data");
        // Without data nothing else happens: no money comes off, the upsert is not read and the
        // pack is not reloaded.
        if (data.isNull()) return;
        squadparse::replacePlayer(member(data, "hero"));
        // The cost arrives as one text and is split into its two money parts. An empty part means
        // that money is left alone.
        const playerrules::CostText cost = playerrules::readCostText(jsonscalar::toString(member(data, "sub")));
        MNetData* d = MNetData::share();
        if (!cost.qiubi.empty()) d->reduceQiuBi(static_cast<int>(Utils::strtolong(cost.qiubi)));
        if (!cost.yanjiu.empty()) d->reduceYanJiu(static_cast<int>(Utils::strtolong(cost.yanjiu)));
        // Runs after the hero from data was stored, so if both describe the same player, the
        // upsert's record is the one that stays.
        squadparse::playerUpsert(root);
        MyDatabase::share()->RInitPackData("", "", "");
    });
}

void MyDatabase::RPlayerRetireInfo(int key) { sendCall(PT_PlayerRetireInfo, {{"key", std::to_string(key)}}); }

void MyDatabase::RPlayerRetire(int key) { sendCall(PT_PlayerRetire, {{"key", std::to_string(key)}}); }

void MyDatabase::RPlayerInherit(int key, int tar, int type) {
    sendCall(PT_PlayerInherit, {{"key", std::to_string(key)}, {"tar", std::to_string(tar)}, {"type", std::to_string(type)}});
}

void MyDatabase::ParsePlayerRetireInfo(const NetAnswer& answer) {
    ENG_LOGD("MyDatabase", "MyDatabase::ParsePlayerRetireInfo ------ start");
    ENG_LOGD("MyDatabase", "MyDatabase::ParsePlayerRetireInfo   data   %s", answer.logBody());
    if (!answer.isJson()) {
        ENG_LOGW("MyDatabase", "MyDatabase::ParsePlayerRetireInfo ------ answer is not JSON");
        return;
    }
    const Json::Value& data = member(answer.root(), "data");
    // The two texts are kept unparsed in the squad block for whoever shows them. When data is
    // null, the texts of the previous answer remain.
    if (!data.isNull()) {
        SquadBlock& b = MNetData::share()->block<SquadBlock>();
        b.m_retireItem = jsonscalar::toString(member(data, "item"));
        b.m_retireSub = jsonscalar::toString(member(data, "sub"));
    }
    // Outside the data test on purpose of effect: mail and money are applied even when the answer
    // has no retire data.
    upsert::mailAndMoney(member(answer.root(), "upsert"));
}

// The retired player stays in the squad map: the calling screen removes him.
void MyDatabase::ParsePlayerRetire(const NetAnswer& answer) {
    parse("ParsePlayerRetire", answer, true, [](const Json::Value& root, SquadBlock&) {
        const Json::Value& up = member(root, "upsert");
        // The object test comes first because isMember may only be asked of an object or a null
        // value. Of this upsert only the money part is applied.
        if (up.isObject() && up.isMember("M")) upsert::myMoney(up["M"]);
    });
}

void MyDatabase::ParsePlayerInherit(const NetAnswer& answer) {
    parse("ParsePlayerInherit", answer, false, [](const Json::Value& root, SquadBlock&) {
        // The changed player comes back in the upsert, not in data. Without a filled "H" array the
        // squad map stays unchanged.
        const Json::Value& h = member(member(root, "upsert"), "H");
        if (h.isArray() && !h.empty()) squadparse::replacePlayer(h[0u]);
    });
}
