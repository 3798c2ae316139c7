// host replay FILE --summary, host synth --seed N OUT
#include <iostream>

#include "HostCommand.h"
#include "match/ReplayCommand.h"

namespace {

int replay(const std::vector<std::string>& args) { return runReplayCommand(args, std::cout, std::cerr); }
int synth(const std::vector<std::string>& args) { return runSynthCommand(args, std::cout, std::cerr); }

HostCommandRegistrar regReplay("replay", "read a battle log: replay FILE --summary", &replay);
HostCommandRegistrar regSynth("synth", "write a synthetic battle log: synth --seed N OUT", &synth);

}  // namespace
