#pragma once
// What the stand-in game server answers of the cups, the cup sweep, the
// friendlies, the glory road and seize, over one small state per install
// (thread-safe):
//   cups        no cup running at first: cups 1 and 2 open (the Asian cup
//               also sweepable), the African cup's free challenges used up
//               (a paid one costs 20 euro); a selected cup starts its group
//               of three (teams 101-103), each readied match is played and
//               won, and three won group matches take the cup to its
//               knock-out rounds (104, 102, 101), which are won alike, so
//               no relive is ever owed (one asked for is refused); giving
//               up ends the cup
//   the sweep   five runs a day over all cups, 30 s a run, each run 5
//               energy and 100 ball coins gained; the third run on costs
//               10 euro more than the one before (the first two free),
//               paid when the sweep starts
//   friendlies  ten matches played (the reward of ten is claimable once),
//               six opponents found, three past matches
//   glory road  three climbs a day; two stars of reward buffs to choose
//               before the first climb, a buff shop of three offers paid in
//               the climb's stars, then three opponents of the glory-road
//               table (11-13) every layer; twelve managers ranked per page
//   seize       five attempts (one more for 20 ball coins), four clubs
//               found in turn, each seize won for research points, two
//               reports, a ranking of ten, protection of two hours (free
//               once, then 10 euro) or eight hours (40 euro)
// The purchases draw on `wallet`, whose balances their upserts report.
#include <memory>

#include "standin/AnswerKit.h"
#include "standin/StandInServer.h"

namespace testsupport {

// `session`, when given, refuses a request of another session.
void installCompetitionAnswers(StandInServer& server, const std::shared_ptr<Wallet>& wallet,
                               const SessionCheck& session = nullptr);

}  // namespace testsupport
