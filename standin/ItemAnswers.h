#pragma once
// What the scripted account answers of the pack and the equipment workshop
// (installed beside the account's own answers), over the pack init/main
// sends: sort, use (a training ball gives 20 ball coins), discard, each
// changing the pack the next init/data sends; the workshop's tables and cool-down, the
// strengthening of a piece (one level for 100 qiubi), making the boots from
// their blueprint and three leather (for 90 qiubi), refining, recasting, degree-up, compose,
// and the item combine.
#include "standin/ScriptedAccount.h"
#include "standin/StandInServer.h"

namespace testsupport {

void installItemAnswers(StandInServer& server, const ScriptedAccount& account);

}  // namespace testsupport
