#pragma once
// The shared state changes that any answer may carry in "upsert": the unread
// mail count, currency balances, and the manager's experience and energy.
// MyDatabase::upsertMailAndMoney / upsertMyMoney / upsertMyselfInfo reach
// these through the network layer's state sink (GameStateSink).
#include <json/value.h>

namespace upsert {

// "mail" and the money list "M" of the whole upsert object: qiubi, euro,
// yanjiu, fship and point.
void mailAndMoney(const Json::Value& upsert);
// The money list given as the value itself: qiubi, yanjiu, hsjy, meijin,
// euro, lryu and fship.
void myMoney(const Json::Value& money);
// "I": experience, level and energy.
void myselfInfo(const Json::Value& info);

}  // namespace upsert

// Installs the game state as the network layer's state sink (upserts, the
// heartbeat's state, item names, the missing-item count). MNetData::share()
// does it on first use; calling it again is harmless.
void installGameStateSink();
