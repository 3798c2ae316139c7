// The host's command lines, through the real host binary: a line it does not
// understand is refused before anything runs (one line, "host CMD: <fault>;
// usage: ...", exit status 2), a word that names no command is refused with
// the list of commands, and --help prints the commands or a command's
// options, each once with what it does.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "standin/TestFiles.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

// The fresh folder the host runs in, so nothing it might write lands in the tree.
const std::string& workDir() {
    static const std::string dir = testsupport::makeTempDir("host_cmdline");
    return dir;
}

// Runs `host ARGS` (words split on spaces) in the work folder.
Outcome runHost(const std::string& args) {
    const std::string& dir = workDir();
    const std::string cmd = "cd '" + dir + "' && '" GAME_HOST_BINARY "' " + args + " >'" + dir + "/out' 2>'" + dir +
                            "/err' </dev/null";
    Outcome o;
    const int rc = std::system(cmd.c_str());
    o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    o.out = testsupport::onDisk(dir + "/out");
    o.err = testsupport::onDisk(dir + "/err");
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
        {"synth --seed 1", "host synth: missing OUT", "usage: host synth OUT --seed N\n"},
        {"city stray", "host city: unexpected argument 'stray'", "usage: host city "},
        // Without a known command the line is the default run's.
        {"--frames 2 --bogus", "host run: unknown option '--bogus'", "usage: host run "},
        // A resource folder that does not exist, in every command that takes one.
        {"city --res /nonexistent/res", "host city: no resource folder /nonexistent/res", "usage: host city "},
        {"run --res /nonexistent/res --frames 5", "host run: no resource folder /nonexistent/res", "usage: host run "},
        {"demo --res /nonexistent/res", "host demo: no resource folder /nonexistent/res", "usage: host demo "},
        {"--res /nonexistent/res", "host run: no resource folder", "usage: host run "},
        {"replay a.bin --res /nonexistent/res", "host replay: no resource folder /nonexistent/res",
         "usage: host replay FILE "},
        // Numbers out of their range, and values only the command can judge.
        {"run --frames -3", "host run: --frames wants a whole number from 0 to 10000000 (N), got '-3'",
         "usage: host run "},
        {"demo --ticks 0", "host demo: --ticks wants a whole number from 1", "usage: host demo "},
        {"serve --port 70000", "host serve: --port wants a whole number from 1 to 65535", "usage: host serve "},
        {"city --guide-step -1", "host city: --guide-step wants a whole number from 0", "usage: host city "},
        {"city --open 9999", "host city: --open wants a screen tag of the table (1000..1155), got '9999'",
         "usage: host city "},
        {"run --open 9999", "host run: --open wants a screen tag of the table", "usage: host run "},
        {"city --arg 3", "host city: --arg gives an argument of --open TAG", "usage: host city "},
        {"run --url-root ftp://x", "host run: --url-root wants an http:// or https:// URL", "usage: host run "},
        {"run --so-key abc", "host run: --so-key wants 64 hex digits", "usage: host run "},
        {"run --update-url file:///etc", "host run: --update-url wants an http:// or https:// URL", "usage: host run "},
        {"run --chat-port 0", "host run: --chat-port wants a whole number from 1 to 65535 (P), got '0'",
         "usage: host run "},
        {"demo --url-root file:///x", "host demo: --url-root wants an http:// or https:// URL", "usage: host demo "},
        // The seed is needed, and the usage says so: not in brackets.
        {"synth out.bin", "host synth: missing --seed N", "usage: host synth OUT --seed N\n"},
        {"synth --seed x out.bin", "host synth: --seed wants a whole number (N), got 'x'", "usage: host synth OUT --seed N\n"},
        {"synth --seed -1 out.bin", "--seed wants a whole number from 0 to 4294967295 (N), got '-1'",
         "usage: host synth OUT --seed N\n"},
        {"synth --seed 4294967296 out.bin", "got '4294967296'", "usage: host synth OUT --seed N\n"},
        {"replay", "host replay: missing FILE", "usage: host replay "},
        {"replay a.bin --snapshots", "host replay: --snapshots needs a value (DIR)", "usage: host replay "},
        {"replay a.bin --every", "host replay: --every needs a value (N)", "usage: host replay "},
        {"replay a.bin --every 0 --snapshots d", "--every wants a whole number from 1 to 10000000 (N), got '0'",
         "usage: host replay "},
        {"replay a.bin --every 5x --snapshots d", "--every wants a whole number (N), got '5x'", "usage: host replay "},
        {"replay a.bin --every 3", "host replay: --snapshots DIR and --every N go together", "usage: host replay "},
        {"replay a.bin --snapshots d", "host replay: --snapshots DIR and --every N go together", "usage: host replay "},
        {"replay a.bin --summary --realtime", "host replay: --realtime does not go with --summary",
         "usage: host replay "},
        {"replay a.bin --snapshots d --every 2 --summary", "host replay: --snapshots does not go with --summary",
         "usage: host replay "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome o = runHost(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "") << "nothing ran";
        ASSERT_FALSE(o.err.empty());
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
        const std::string first = std::string(c.args).substr(0, std::string(c.args).find(' '));
        const std::string cmd = first.rfind("--", 0) == 0 ? "run" : first;
        EXPECT_EQ(o.err.rfind("host " + cmd + ": ", 0), 0u) << "starts with its command: " << o.err;
        EXPECT_NE(o.err.find(c.fault), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("; " + std::string(c.usage)), std::string::npos) << o.err;
    }
}

// A first word that names no command is not taken for the default run's
// argument: it is named, with the commands there are.
TEST(HostCommandLine, AWordThatNamesNoCommandIsRefusedWithTheCommands) {
    for (const char* args : {"cty", "-v", "helpme", "Run --frames 2"}) {
        SCOPED_TRACE(args);
        const Outcome o = runHost(args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        const std::string word = std::string(args).substr(0, std::string(args).find(' '));
        EXPECT_EQ(o.err, "host: no command '" + word +
                             "'; the commands: city, demo, replay, run, serve, synth (host help says what each does)\n");
    }
}

// `host help` and `host --help` list every command on its own line with
// what it does, and say what a bare `host` runs.
TEST(HostCommandLine, HelpListsEveryCommandOnALineAndTheBareHost) {
    for (const char* args : {"help", "--help", "-h"}) {
        SCOPED_TRACE(args);
        const Outcome o = runHost(args);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        for (const char* cmd : {"city", "demo", "replay", "run", "serve", "synth"}) {
            const size_t at = o.out.find(std::string("\n  ") + cmd + " ");
            ASSERT_NE(at, std::string::npos) << cmd << " listed: " << o.out;
            const std::string line = o.out.substr(at + 1, o.out.find('\n', at + 1) - at - 1);
            EXPECT_GT(line.size(), 20u) << "with what it does: " << line;
            EXPECT_EQ(line.find("[--"), std::string::npos) << "no usage in the list: " << line;
        }
        EXPECT_NE(o.out.find("A bare `host` (or a line of options alone) runs `host run`"), std::string::npos)
            << o.out;
    }
}

// `host CMD --help`: the usage, what the command does, then each option once
// on its own line with what it does; nothing runs.
TEST(HostCommandLine, CommandHelpSaysEachOptionOnceWithWhatItDoes) {
    struct Case {
        const char* args;
        const char* usage;                       // the first line
        std::vector<std::string> options;        // every option it takes
    };
    const Case cases[] = {
        {"city --help", "usage: host city [OPTION]...",
         {"--res DIR", "--dump", "--snapshot FILE.png", "--open TAG", "--arg N", "--guide-step N", "--verbose",
          "--frame-stats", "--install-dir DIR", "--account NAME", "--offline", "--no-storage"}},
        {"city --open 1009 --help", "usage: host city [OPTION]...", {"--guide-step N"}},
        {"demo --help", "usage: host demo [OPTION]...",
         {"--out DIR", "--ticks N", "--seed S", "--res DIR", "--account NAME", "--url-root URL", "--update-url URL",
          "--so-key HEX", "--frame-stats", "--no-snapshots", "--verbose"}},
        {"run --help", "usage: host run [OPTION]...",
         {"--res DIR", "--frames N", "--open TAG", "--url-root URL", "--chat-port P", "--install-dir DIR"}},
        {"serve --help", "usage: host serve [OPTION]...",
         {"--port P", "--update-port P", "--registered", "--library", "--seconds N"}},
        {"replay --help", "usage: host replay FILE [OPTION]...",
         {"--summary", "--realtime", "--snapshots DIR", "--every N", "--res DIR"}},
        {"synth -h", "usage: host synth OUT --seed N", {"--seed N"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome o = runHost(c.args);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out.rfind(std::string(c.usage) + "\n", 0), 0u) << o.out;
        EXPECT_EQ(o.out.find("calls:"), std::string::npos) << "the city did not run";
        EXPECT_EQ(o.err, "");
        // Below the usage line (which names the options a line must give).
        const std::string body = o.out.substr(o.out.find('\n'));
        for (const std::string& opt : c.options) {
            const std::string name = opt.substr(0, opt.find(' '));
            size_t seen = 0;
            for (size_t at = body.find(name + " "); at != std::string::npos; at = body.find(name + " ", at + 1)) ++seen;
            EXPECT_EQ(seen, 1u) << name << " once: " << o.out;
            const size_t at = o.out.find("\n  " + opt + " ");
            ASSERT_NE(at, std::string::npos) << opt << " on its own line: " << o.out;
            const size_t end = o.out.find('\n', at + 1);
            const std::string says = o.out.substr(at + 3 + opt.size(), end - at - 3 - opt.size());
            EXPECT_GT(says.find_first_not_of(' '), 1u) << opt;
            EXPECT_GT(says.size() - says.find_first_not_of(' '), 10u) << opt << " says what it does: " << says;
        }
    }
}

// Right lines still run, and the run's status is its own. A clean run of
// the city or the start-up over the demo's folder says no error: the folder
// holds what such a run reads, and what is normal there is no error.
TEST(HostCommandLine, AGoodLinePassesTheCheck) {
    const Outcome synth = runHost("synth --seed 7 match.bin");
    EXPECT_EQ(synth.status, 0) << synth.err;
    const Outcome replay = runHost("replay match.bin --summary");
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_NE(replay.out.find("\"final_score\""), std::string::npos);
    for (const char* args : {"city --res " GAME_DEMO_RES, "run --res " GAME_DEMO_RES " --frames 300"}) {
        SCOPED_TRACE(args);
        const Outcome clean = runHost(args);
        EXPECT_EQ(clean.status, 0) << clean.err;
        EXPECT_EQ(clean.err.rfind("E/", 0), std::string::npos) << clean.err;
        EXPECT_EQ(clean.err.find("\nE/"), std::string::npos) << clean.err;
    }
}

// `host replay` plays over the demo's folder wherever it runs, so the
// commentary reads as text; --res names another folder. A file it cannot
// read or a log the reader refuses is said as the replay's fault, without
// the usage: the line was right.
TEST(HostCommandLine, ReplayReadsItsResourceFolderAndSaysWhatItMet) {
    ASSERT_EQ(runHost("synth --seed 7 match.bin").status, 0);
    const Outcome played = runHost("replay match.bin");
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.out.find(" commentary: "), std::string::npos) << played.out;
    EXPECT_EQ(played.out.find("c_g_"), std::string::npos) << "a commentary key: " << played.out;
    EXPECT_EQ(played.err.rfind("E/", 0), std::string::npos) << played.err;
    EXPECT_EQ(played.err.find("\nE/"), std::string::npos) << played.err;
    // A folder without the commentary table: its keys show, so the folder
    // named is the one read.
    const std::string empty = testsupport::makeTempDir("replay_res");
    const Outcome bare = runHost("replay match.bin --res " + empty);
    EXPECT_EQ(bare.status, 0) << bare.err;
    EXPECT_NE(bare.out.find("c_g_"), std::string::npos) << bare.out;

    // The log cut inside its header.
    const std::string whole = testsupport::onDisk(workDir() + "/match.bin");
    ASSERT_GT(whole.size(), 100u);
    std::ofstream(workDir() + "/cut.bin", std::ios::binary) << whole.substr(0, 100);
    struct Case {
        const char* args;
        const char* said;  // the line the host ends with
    };
    const Case cases[] = {
        {"replay missing.bin", "host replay: cannot read missing.bin\n"},
        {"replay missing.bin --summary", "host replay: cannot read missing.bin\n"},
        {"synth --seed 1 no/such/dir/x.bin", "host synth: cannot write no/such/dir/x.bin\n"},
        {"replay cut.bin --summary", "host replay: log ends inside the match header at byte 0\n"},
        {"replay cut.bin", "host replay: log ends inside the match header at byte 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome o = runHost(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        // The last line (the reader may have logged its own before it).
        EXPECT_EQ(o.err.size() >= std::strlen(c.said) ? o.err.substr(o.err.size() - std::strlen(c.said)) : o.err,
                  c.said);
        EXPECT_EQ(o.err.find("usage:"), std::string::npos) << o.err;
    }
}

}  // namespace
