// The main of every test binary. ctest runs each test case as its own
// process, many at once: each process gets a fresh temporary folder (as
// TMPDIR and TEST_TMPDIR, so ::testing::TempDir() and the engine's default
// writable path both point there), and no two processes share a user-defaults
// file or a scratch file by accident.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    char pattern[] = "/tmp/gametest-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir) {
        setenv("TMPDIR", dir, 1);
        setenv("TEST_TMPDIR", dir, 1);
    }
    ::testing::InitGoogleMock(&argc, argv);
    int rc = RUN_ALL_TESTS();
    if (dir) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return rc;
}
