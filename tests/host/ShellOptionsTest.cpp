// The host's shell and update options, read from a checked line of the
// commands that take them. (A malformed value is refused by the line's
// check: the command-line test runs those.)
#include <gtest/gtest.h>

#include "HostCommand.h"
#include "eng/FileUtils.h"
#include "platform/desktop/DesktopShell.h"
#include "shell_desktop.h"
#include "standin/TestFiles.h"
#include "update/SoSignature.h"

namespace {

// Both option tables are joined before the check, so one line may mix server and shell options. A
// refused line fails the test at the EXPECT_EQ, but the function still returns settings, read from
// whatever the check left in args.
HostSettings settingsOf(const std::vector<std::string>& line) {
    HostUsage usage;
    for (const auto* more : {&serverHostOptions(), &shellHostOptions()})
        usage.options.insert(usage.options.end(), more->begin(), more->end());
    HostArgs args;
    const std::string fault = checkHostArgs(usage, line, args);
    EXPECT_EQ(fault, "");
    return hostSettings(args);
}

TEST(ShellOptions, AccountAndInstallFolderReachTheShell) {
    std::string dir = testsupport::makeTempDir("shell_opts");
    DesktopShell* shell = installDesktopShell(settingsOf({"--account", "alice-01", "--install-dir", dir, "--offline"}));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->config().channelUserId, "alice-01");
    EXPECT_EQ(shell->config().installDir, dir);
    EXPECT_FALSE(shell->config().online);
    DesktopShell::uninstall();
    std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(ShellOptions, UpdateUrlWritesThePackagedRecordAndSoKeyIsChecked) {
    std::string dir = testsupport::makeTempDir("update_opts");
    // The key is state the whole process shares, so the one in use is kept here and put back at
    // the end; otherwise later tests would run with 64 letters a as their key.
    const std::string before = sosignature::publicKeyHex();
    const std::string key(64, 'a');
    ASSERT_TRUE(
        applyUpdateSettings(settingsOf({"--install-dir", dir, "--update-url", "http://127.0.0.1:9/", "--so-key", key})));
    EXPECT_EQ(sosignature::publicKeyHex(), key);
    // The folder and the relative path are joined with no slash between, so this relies on
    // makeTempDir returning a path that ends in one.
    std::string xml = testsupport::readFile(dir + "package/natural/version.xml");
    EXPECT_NE(xml.find("<client_update_url>http://127.0.0.1:9/cfg/client_version.xml</client_update_url>"),
              std::string::npos)
        << xml;
    // Found before the resource folder's own.
    EXPECT_EQ(eng::FileUtils::getInstance()->resolve("natural/version.xml"), dir + "package/natural/version.xml");
    // The resolve above found the temporary folder's file, so the search paths are emptied before
    // that folder is deleted.
    eng::FileUtils::getInstance()->setSearchPaths({});
    sosignature::setPublicKeyHex(before);
    std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
