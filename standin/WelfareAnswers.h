#pragma once
// The scripted account's welfare events, seven-day targets, online reward
// and energy feast (installed by ScriptedAccount::install):
//   c=award/dayInfo    day 1 reached, day 2 running, days 3-7 not begun;
//                      day 1 began 30 hours before the answer
//   c=huodong/show     one event of every kind, "uplv" first (ids 11-22)
//   the info and claim calls of every kind, c=bag/ids, c=huodong/code,
//   c=award/onlineAward, c=award/getDay, c=award/getAll, c=active/feast
#include <functional>

#include <json/json.h>

#include "standin/StandInServer.h"

namespace testsupport {

// Answers `data` to a request whose session is right, else refuses it.
using SessionAnswer = std::function<CannedAnswer(const RecordedRequest&, const Json::Value& data)>;
void installWelfareAnswers(StandInServer& server, const SessionAnswer& answer);

// The ids the event list gives each kind.
int welfareEventId(const char* kind);

}  // namespace testsupport
