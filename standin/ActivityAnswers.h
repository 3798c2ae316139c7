#pragma once
// What the scripted account answers of the mailbox, the daily activity,
// the ball bet and the rankings: seven reward mails (two pages), two match
// records and a system mail, whose claims leave the box; a day of activity
// with one box claimed (a box is claimed once, the day signs in once); two
// past and three current ball-bet games; three pages of each ranking.
#include <json/value.h>

#include <functional>

#include "standin/StandInServer.h"

namespace testsupport {

// The account's answer to `r` with `data` (and `upsert` when it is not
// null), or its refusal when the session is wrong.
using AccountAnswer = std::function<CannedAnswer(const RecordedRequest& r, const Json::Value& data,
                                                 const Json::Value& upsert)>;
void installActivityAnswers(StandInServer& server, const AccountAnswer& answer);

// The reward mails' keys, first page first.
constexpr int kFirstRewardMail = 501;
constexpr int kRewardMails = 7;

}  // namespace testsupport
