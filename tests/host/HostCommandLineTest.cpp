// The host's command lines, through the real host binary: a line it does not
// understand is refused before anything runs (one line naming the fault and
// the command's usage, exit status 2), and --help prints the usage.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "standin/TestFiles.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::string& path) {
    std::string s;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

// Runs `host ARGS` (words split on spaces) in a fresh folder, so nothing it
// might write lands in the tree.
Outcome runHost(const std::string& args) {
    static const std::string dir = testsupport::makeTempDir("host_cmdline");
    const std::string cmd = "cd '" + dir + "' && '" GAME_HOST_BINARY "' " + args + " >'" + dir + "/out' 2>'" + dir +
                            "/err' </dev/null";
    Outcome o;
    const int rc = std::system(cmd.c_str());
    o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    o.out = slurp(dir + "/out");
    o.err = slurp(dir + "/err");
    return o;
}

TEST(HostCommandLine, AWrongLineIsRefusedInOneLineNamingItAndTheUsage) {
    struct Case {
        const char* args;
        const char* fault;  // what the line names
        const char* usage;  // the usage it gives
    };
    const Case cases[] = {
        // Options a command does not take (city used to run on, ignoring them).
        {"city --frames 5", "host city: unknown option '--frames'", "usage: host city "},
        {"city --open 1009 --bogus", "unknown option '--bogus'", "usage: host city "},
        {"demo --open 1009", "host demo: unknown option '--open'", "usage: host demo "},
        {"serve --res x", "host serve: unknown option '--res'", "usage: host serve "},
        {"replay a.bin --frames 3", "host replay: unknown option '--frames'", "usage: host replay FILE "},
        // A value left out, at the end or before the next option.
        {"city --arg", "--arg needs a value (N)", "usage: host city "},
        {"city --snapshot --dump", "--snapshot needs a value (FILE.png)", "usage: host city "},
        {"run --res", "host run: --res needs a value (DIR)", "usage: host run "},
        {"demo --out", "--out needs a value (DIR)", "usage: host demo "},
        // A number that is none.
        {"city --arg one", "--arg wants a whole number (N), got 'one'", "usage: host city "},
        {"city --open 10x9", "--open wants a whole number (TAG), got '10x9'", "usage: host city "},
        {"demo --ticks 3.5", "--ticks wants a whole number (N), got '3.5'", "usage: host demo "},
        {"serve --port http", "--port wants a whole number (P), got 'http'", "usage: host serve "},
        {"run --frames 99999999999999999999", "--frames wants a whole number (N)", "usage: host run "},
        // Plain arguments: one too many, or the one asked for missing.
        {"replay a.bin b.bin", "unexpected argument 'b.bin'", "usage: host replay FILE "},
        {"synth --seed 1", "host synth: missing OUT", "usage: host synth OUT "},
        {"city stray", "host city: unexpected argument 'stray'", "usage: host city "},
        // Without a known command the line is the default run's.
        {"--frames 2 --bogus", "host run: unknown option '--bogus'", "usage: host run "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome o = runHost(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "") << "nothing ran";
        ASSERT_FALSE(o.err.empty());
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
        EXPECT_NE(o.err.find(c.fault), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(c.usage), std::string::npos) << o.err;
    }
}

TEST(HostCommandLine, HelpPrintsTheCommandsUsageAndRunsNothing) {
    struct Case {
        const char* args;
        const char* usage;     // the start of the usage line
        const char* mentions;  // an option it lists
    };
    const Case cases[] = {
        {"city --help", "usage: host city ", "[--arg N]"},
        {"city --open 1009 --help", "usage: host city ", "[--guide-step N]"},
        {"demo --help", "usage: host demo ", "[--ticks N]"},
        {"run --help", "usage: host run ", "[--install-dir DIR]"},
        {"serve --help", "usage: host serve ", "[--seconds N]"},
        {"replay --help", "usage: host replay FILE ", "[--every N]"},
        {"synth -h", "usage: host synth OUT ", "[--seed N]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome o = runHost(c.args);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out.rfind(c.usage, 0), 0u) << o.out;
        EXPECT_NE(o.out.find(c.mentions), std::string::npos) << o.out;
        EXPECT_EQ(o.out.find("calls:"), std::string::npos) << "the city did not run";
        EXPECT_EQ(o.err, "");
    }
}

// Right lines still run: repeated --arg values and a negative number pass
// the check (the command judges the range), and the run's status is its own.
TEST(HostCommandLine, AGoodLinePassesTheCheck) {
    const Outcome synth = runHost("synth --seed 7 match.bin");
    EXPECT_EQ(synth.status, 0) << synth.err;
    const Outcome replay = runHost("replay match.bin --summary");
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_NE(replay.out.find("\"final_score\""), std::string::npos);
    const Outcome step = runHost("city --guide-step -1");
    EXPECT_EQ(step.status, 2);
    EXPECT_NE(step.err.find("--guide-step wants a step number"), std::string::npos) << step.err;
}

}  // namespace
