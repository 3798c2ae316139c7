#pragma once
// What the scripted account answers of the tactics department (installed
// beside the account's own answers): skill research (skills 1 and 2 known;
// researching one costs 100 research points), talent points, formation
// research (formations 1 and 2, researching one costs 100 research
// points), the training formation with its invitations (bought for 20
// euro) and flights, the formation effect, and the position guide with its
// books and special training.
#include "standin/ScriptedAccount.h"
#include "standin/StandInServer.h"

namespace testsupport {

void installTacticsAnswers(StandInServer& server, const ScriptedAccount& account);

}  // namespace testsupport
