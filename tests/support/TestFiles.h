#pragma once
// Small file helpers for tests: whole-file read and write, and fresh temp
// folders.
#include <string>

namespace testsupport {

// The whole file; "" when it cannot be read.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
// A new empty folder under the system temp folder, ending with '/'.
std::string makeTempDir(const std::string& prefix);

}  // namespace testsupport
