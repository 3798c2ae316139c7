#pragma once
// A plausible synthetic match made from a seed, for the demo, the host's
// "synth" command, the benchmarks and the round-trip tests. The same seed
// always gives the same match (its own random generator, no library
// distributions).
//
// Per half: a kick-off (event 4) with both sides in formation; then phases
// of dribbles, passes and shots that the ball follows (ball runs, lofted
// passes and shot curves); every field player and keeper has an action on
// every frame 0..2250; goals (event 2) with rising scores, each followed by
// a kick-off; commentary lines (event 13) naming players by "[id]"; a few
// skill events and bar events; the second half ends with event 3.
// Home plays towards growing pitch x in the first half, away in the second.
#include <cstdint>

#include "match/BattleLogWriter.h"

namespace battlelog {

MatchDesc makeSyntheticMatch(uint32_t seed);

}  // namespace battlelog
