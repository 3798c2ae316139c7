#include "FrameReport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

#include "eng/FrameStats.h"

namespace framereport {

bool begin(const std::vector<std::string>& args) {
    const bool on = std::find(args.begin(), args.end(), "--frame-stats") != args.end();
    eng::framestats::enable(on);
    return on;
}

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
