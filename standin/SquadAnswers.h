#pragma once
// What the scripted account answers of its squad (installed beside the
// account's own answers), over the players init/main sends:
//   c=team/getInfo   the line-up of lineupKeys() on layout 77 with two open
//                    bench slots, the wage cap and its purchase prices
//   c=team/setInfo, enable, effectGroup (groups 1 and 2 active), buywage
//                    (+200 cap each), buyPos (one more bench slot each, up
//                    to five)
//   the star tables (init/config "hero@slv", "hero@star"), c=hero/RStar,
//   c=hero/sover, c=hero/over, c=hero/Equip, c=hero/delcb, c=hero/del,
//   c=hero/inherit, the eleven skill calls and the four snatch calls
#include "standin/ScriptedAccount.h"
#include "standin/StandInServer.h"

namespace testsupport {

void installSquadAnswers(StandInServer& server, const ScriptedAccount& account);

// The wage cap team/getInfo reports before any purchase.
constexpr int kWageCap = 1200;

}  // namespace testsupport
