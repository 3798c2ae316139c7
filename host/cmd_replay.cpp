// host replay FILE --summary, host synth --seed N OUT
#include <iostream>

#include "HostCommand.h"
#include "match/ReplayCommand.h"
#include "match/ReplayPlay.h"

namespace {

// --summary (and the other reading modes) read the log; without one the log
// plays through the replay engine.
int replay(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--summary") return runReplayCommand(args, std::cout, std::cerr);
    return runReplayPlayCommand(args, std::cout, std::cerr);
}
int synth(const std::vector<std::string>& args) { return runSynthCommand(args, std::cout, std::cerr); }

HostCommandRegistrar regReplay("replay", "read a battle log: replay FILE --summary, or play it: replay FILE [--realtime]",
                             HostUsage{{"FILE"},
                                       {{"--summary", HostOption::Flag, nullptr},
                                        {"--realtime", HostOption::Flag, nullptr},
                                        {"--snapshots", HostOption::Text, "DIR"},
                                        {"--every", HostOption::Number, "N"}}},
                             &replay);
HostCommandRegistrar regSynth("synth", "write a synthetic battle log: synth --seed N OUT",
                            HostUsage{{"OUT"}, {{"--seed", HostOption::Number, "N"}}}, &synth);

}  // namespace
