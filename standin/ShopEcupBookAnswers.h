#pragma once
// The canned answers `host city` served before the feature answers had
// files of their own: the item shop's goods and the mysterious shop's
// offers, the e-cup's screens, and the players of a player-book club
// (init/config "hero").
#include "standin/StandInServer.h"

namespace testsupport {

void installShopEcupBookAnswers(StandInServer& server);

}  // namespace testsupport
