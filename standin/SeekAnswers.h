#pragma once
// What the stand-in game server answers of player seek and the negotiation
// rooms, over one small state per install (thread-safe):
//   seek    four clubs of the player-book table (101-104) renewed in an
//           hour; a refresh of the list costs 50 ball coins (type 2) or 10
//           dollars (type 3) and brings 15 of the market currency and the
//           next clubs; a club shows its table players, a refresh of them
//           costs 30 ball coins (a special one counts towards five); an
//           invited player takes the first free common room; the players
//           of those clubs as c=init/config (key "hero") gives them
//   rooms   four rooms: a common room where Marco Vela (60 of 100 points)
//           stays two more hours, an empty common room, an empty VIP room
//           and a locked one; his talk task (task 1) brings 20 points, or
//           all of them at once for 20 dollars; an agreed player signs and
//           joins the squad under a new key (9101 up)
// The prices draw on `wallet`.
#include <memory>

#include "standin/AnswerKit.h"
#include "standin/StandInServer.h"

namespace testsupport {

// `session`, when given, refuses a request of another session.
void installSeekAnswers(StandInServer& server, const std::shared_ptr<Wallet>& wallet,
                        const SessionCheck& session = nullptr);

}  // namespace testsupport
