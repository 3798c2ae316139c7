#pragma once
// --frame-stats of the host's commands: the wall time of each frame's work
// and the run's peak memory, printed as one block at the end of the run.
#include <string>
#include <vector>

namespace framereport {

// Turns the statistics on when --frame-stats is among the options.
bool begin(const std::vector<std::string>& args);
// The block, when the statistics are on (nothing otherwise).
void print();
// The peak resident memory of the process so far, in KB.
long peakResidentKb();

}  // namespace framereport
