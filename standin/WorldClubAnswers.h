#pragma once
// What the stand-in game server answers of the club league's side calls
// and of the hegemony tournament (c=league/getInfo, the board itself, is
// the scripted account's), over one small state per install (thread-safe):
//   league     three ranking pages of each group, a shop of four items and
//              two players paid in chips, a cooling cleared for 10 dollars,
//              a challenge bought for 20 dollars, the board's 36 chips
//              collected once
//   hegemony   eight clubs of each level group, the pre-four stage and
//              the semifinals played, the final running for 95 more
//              minutes; a bet on the four semifinalists (one bet, 50 or 200
//              chips) and two pages of past champions
// The purchases draw on `wallet`.
#include <memory>

#include "standin/AnswerKit.h"
#include "standin/StandInServer.h"

namespace testsupport {

// `session`, when given, refuses a request of another session.
void installWorldClubAnswers(StandInServer& server, const std::shared_ptr<Wallet>& wallet,
                             const SessionCheck& session = nullptr);

}  // namespace testsupport
