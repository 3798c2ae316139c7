#pragma once
// The resident size of this process, for tests that bound memory.
#include <cstddef>

namespace testsupport {

// Resident set size now, in KiB (0 when it cannot be read).
size_t residentKb();
// The highest resident set size since the process started, in KiB.
size_t peakResidentKb();

}  // namespace testsupport
