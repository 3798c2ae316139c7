#pragma once
// What the scripted account answers of the training ground (installed
// beside the account's own answers): base training's seven types and eight
// places (the last two locked; a player put to training takes the first
// free place, its experience claimed once), strengthen training's rolls,
// the assemble plan, the reset offer.
#include "standin/ScriptedAccount.h"
#include "standin/StandInServer.h"

namespace testsupport {

void installTrainingAnswers(StandInServer& server, const ScriptedAccount& account);

}  // namespace testsupport
