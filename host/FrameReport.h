#pragma once
// --frame-stats of the host's commands: the wall time of each frame's work
// and the run's peak memory, printed as one block at the end of the run.
namespace framereport {

// Turns the statistics on (or off) for the run.
void begin(bool on);
// The block, when the statistics are on (nothing otherwise).
void print();
// The peak resident memory of the process so far, in KB.
long peakResidentKb();

}  // namespace framereport
