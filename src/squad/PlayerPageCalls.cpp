// The calls of the player pages that change one player: the six break
// types and the star break (hero/sover, hero/over) and putting a piece of
// equipment on or taking it off (hero/Equip, item key 0 takes off).
#include <string>

#include "data/MNetData.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "squad/PlayerRules.h"
#include "squad/SquadParse.h"

using jsonscalar::member;
using squadparse::parse;

void MyDatabase::RPlayerBreakAttr(int key, int type) {
    sendCall(PT_PlayerBreakAttr, {{"Hkey", std::to_string(key)}, {"key", std::to_string(type)}});
}

void MyDatabase::RPlayerBreakStar(int key) { sendCall(PT_PlayerBreakStar, {{"Hkey", std::to_string(key)}}); }

void MyDatabase::REquipPlayerEquipment(int playerKey, int pos, int itemKey) {
    sendCall(PT_EquipPlayerEquipment,
             {{"Hkey", std::to_string(playerKey)}, {"pos", std::to_string(pos)}, {"Pkey", std::to_string(itemKey)}});
}

// An item cost means the pack changed: one full reload per answer, however
// many item entries the cost lists. Money entries are not taken off here.
void MyDatabase::ParsePlayerBreakAttr(const NetAnswer& answer) {
    parse("ParsePlayerBreakAttr", answer, false, [](const Json::Value& root, SquadBlock&) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        const playerrules::CostText cost = playerrules::readCostText(jsonscalar::toString(member(data, "sub")));
        if (!cost.items.empty()) MyDatabase::share()->RInitPackData("", "", "");
        squadparse::playerUpsert(root);
    });
}

void MyDatabase::ParsePlayerBreakStar(const NetAnswer& answer) {
    parse("ParsePlayerBreakStar", answer, false,
          [](const Json::Value& root, SquadBlock&) { squadparse::playerUpsert(root); });
}

void MyDatabase::ParseEquipPlayerEquipment(const NetAnswer& answer) {
    parse("ParseEquipPlayerEquipment", answer, true,
          [](const Json::Value& root, SquadBlock&) { squadparse::playerUpsert(root); });
}
