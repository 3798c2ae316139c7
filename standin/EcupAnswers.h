#pragma once
// The e-cup's screens as the stand-in account answers them: an overview
// whose stage ends on the server clock, a bracket through the last eight,
// the sign-up, a group, two pages of champions and the club's own matches.
#include "standin/StandInServer.h"

namespace testsupport {

void installEcupAnswers(StandInServer& server);

}  // namespace testsupport
