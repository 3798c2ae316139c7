/*
 * Reports this process's resident memory in KiB, current and peak, with 0 when unavailable.
 */
#include "ProcessMemory.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace testsupport {

size_t residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // stoul skips the padding and stops at the unit: "VmRSS:   1234 kB" gives 1234.
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0) return std::stoul(line.substr(6));
    return 0;
}

// A high-water mark, so freeing memory does not lower it.
size_t peakResidentKb() {
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
    return static_cast<size_t>(u.ru_maxrss);  // KiB on Linux
}

}  // namespace testsupport
