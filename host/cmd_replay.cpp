// host replay FILE --summary, host synth --seed N OUT
#include <iostream>
#include <sstream>
#include <string>

#include "HostCommand.h"
#include "match/ReplayCommand.h"
#include "match/ReplayPlay.h"

namespace {

// The commands' own "error: ..." lines, said as every refusal of the host
// is: "host CMD: <fault>", with the usage when the line itself was wrong.
int said(const char* name, int status, const std::ostringstream& err) {
    std::istringstream lines(err.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("error: ", 0) != 0) {
            std::cerr << line << "\n";
            continue;
        }
        line.erase(0, 7);
        if (line.rfind("usage: ", 0) == 0) line = "the line lacks what the usage asks for";
        if (status == 2 && line.rfind("cannot ", 0) != 0) refuseHostLine(name, line);
        else std::cerr << "host " << name << ": " << line << "\n";
    }
    return status;
}

// --summary (and the other reading modes) read the log; without one the log
// plays through the replay engine.
int replay(const std::vector<std::string>& args) {
    std::ostringstream err;
    bool summary = false;
    for (const std::string& a : args) summary = summary || a == "--summary";
    const int status = summary ? runReplayCommand(args, std::cout, err) : runReplayPlayCommand(args, std::cout, err);
    return said("replay", status, err);
}
int synth(const std::vector<std::string>& args) {
    bool seeded = false;
    for (const std::string& a : args) seeded = seeded || a == "--seed";
    if (!seeded) return refuseHostLine("synth", "missing --seed N");
    std::ostringstream err;
    const int status = runSynthCommand(args, std::cout, err);
    return said("synth", status, err);
}

HostCommandRegistrar regReplay(
    "replay", "read a battle log (--summary), or play it through the replay engine",
    HostUsage{{"FILE"},
              {{"--summary", HostOption::Flag, nullptr, "print the log as one JSON object instead of playing it"},
               {"--realtime", HostOption::Flag, nullptr, "play at the speed of the clock"},
               {"--snapshots", HostOption::Text, "DIR", "write pictures of the pitch into DIR"},
               {"--every", HostOption::Number, "N", "a picture every N ticks (with --snapshots)", 1, 10000000}}},
    &replay);
HostCommandRegistrar regSynth("synth", "write a synthetic battle log to OUT",
                              HostUsage{{"OUT"},
                                        {{"--seed", HostOption::Number, "N", "the match's seed (needed)", 0,
                                          UINT32_MAX}}},
                              &synth);

}  // namespace
