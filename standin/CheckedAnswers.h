#pragma once
// What the feature answers beside the scripted account share: a canned
// answer served through the account's session check, and JSON read once.
#include <json/value.h>

#include <string>

#include "standin/ScriptedAccount.h"
#include "standin/StandInServer.h"

namespace testsupport {

// `json` read as a JSON value (null when it is not JSON).
Json::Value readJson(const std::string& json);

// Every request of `call` answered with the "data" (and "upsert") of the
// whole answer `json` when its session is right, else refused as the
// account refuses.
void answerChecked(StandInServer& server, const ScriptedAccount& account, const std::string& call,
                   const std::string& json);

// The "M:key:n" entries of a price list ("M:euro:20,P:1001:1"): true when
// the club holds each money price, which is then taken (callers hold the
// club's lock); items are not counted.
bool payPrice(ClubState& club, const std::string& price);

}  // namespace testsupport
