/*
 * Turns the engine's frame statistics on and prints their summary with the process's peak memory,
 * which reads 0 when getrusage fails.
 */
#include "FrameReport.h"

#include <sys/resource.h>

#include <cstdio>

#include "eng/FrameStats.h"

namespace framereport {

void begin(bool on) { eng::framestats::enable(on); }

void print() {
    if (!eng::framestats::enabled()) return;
    std::fputs(eng::framestats::report(eng::framestats::summary(), peakResidentKb()).c_str(), stdout);
    std::fflush(stdout);
}

long peakResidentKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // KB on Linux
}

}  // namespace framereport
