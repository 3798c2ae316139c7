#pragma once
// Small file helpers for tests: whole-file read and write, and fresh temp
// folders.
#include <cstddef>
#include <functional>
#include <string>

namespace testsupport {

// The whole file; "" when it cannot be read.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
// A new empty folder under the system temp folder, ending with '/'.
std::string makeTempDir(const std::string& prefix);

// Runs `write` in a child process whose files may not grow past
// `limitBytes`, as on a full disk (a write past it fails with EFBIG instead
// of killing the child). The child's exit status: 0 when `write` returned
// true, 1 when it returned false, 2 when the child ended otherwise.
int writeUnderFileSizeLimit(size_t limitBytes, const std::function<bool()>& write);

}  // namespace testsupport
