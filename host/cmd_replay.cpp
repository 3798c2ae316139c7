// host replay FILE, host synth OUT --seed N (their --help lists the options).
#include <climits>
#include <cstdint>
#include <iostream>
#include <string>

#include "HostCommand.h"
#include "match/ReplayCommand.h"
#include "match/ReplayPlay.h"
#include "shell_desktop.h"

namespace {

// A fault of the library's call, said as every refusal of the host is:
// "host CMD: <fault>", with the usage when the line itself was wrong.
int said(const char* name, const ReplayFault& fault) {
    if (fault.kind == ReplayFault::Line) return refuseHostLine(name, fault.why);
    if (fault) std::cerr << "host " << name << ": " << fault.why << "\n";
    return fault.status();
}

// --summary reads the log; without it the log plays through the replay
// engine, over the texts and the commentary table of the resource folder.
int replay(const HostArgs& args) {
    const std::string& file = args.plain().front();
    if (args.has("--summary")) {
        // What only playing uses would be dropped without a word.
        for (const char* playing : {"--realtime", "--snapshots", "--every", "--res"})
            if (args.has(playing)) return refuseHostLine("replay", std::string(playing) + " does not go with --summary");
        return said("replay", summariseBattleLog(file, std::cout));
    }
    useResourceFolder(args.text("--res", GAME_DEMO_RES));
    ReplayPlayOptions opt;
    opt.file = file;
    opt.realtime = args.has("--realtime");
    opt.snapshotDir = args.text("--snapshots");
    opt.every = static_cast<long>(args.number("--every", 0));
    return said("replay", playBattleLog(opt, std::cout));
}

int synth(const HostArgs& args) {
    const auto seed = static_cast<uint32_t>(args.number("--seed", 0));
    return said("synth", writeSyntheticLog(seed, args.plain().front(), std::cout));
}

HostCommandRegistrar regReplay(
    "replay", "read a battle log (--summary), or play it through the replay engine",
    HostUsage{{"FILE"},
              {{"--summary", HostOption::Flag, nullptr, "print the log as one JSON object instead of playing it"},
               {"--realtime", HostOption::Flag, nullptr, "play at the speed of the clock"},
               {"--snapshots", HostOption::Text, "DIR", "write pictures of the pitch into DIR"},
               {"--every", HostOption::Number, "N", "a picture every N ticks (with --snapshots)", 1, 10000000},
               {"--res", HostOption::Text, "DIR", "the resource folder (default: host/demo_res)"}}},
    &replay);
HostCommandRegistrar regSynth("synth", "write a synthetic battle log to OUT",
                              HostUsage{{"OUT"},
                                        {{"--seed", HostOption::Number, "N", "the match's seed (needed)", 0,
                                          UINT32_MAX}},
                                        {"--seed"}},
                              &synth);

}  // namespace
