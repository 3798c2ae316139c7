/*
 * Reads and writes whole files and makes temp folders for tests; a failure is not reported beyond
 * an empty string from the two that return one.
 */
#include "TestFiles.h"

#include <stdlib.h>

#include <fstream>
#include <vector>

#include "eng/FileUtils.h"

namespace testsupport {

std::string readFile(const std::string& path) {
    std::string bytes;
    eng::FileUtils::readWholeFile(path, bytes);
    return bytes;
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string makeTempDir(const std::string& prefix) {
    std::string tmpl = "/tmp/" + prefix + "XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char* d = mkdtemp(buf.data());
    return d ? std::string(d) + "/" : std::string();
}

}  // namespace testsupport
