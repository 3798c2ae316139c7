#pragma once
// The host's sub-commands. Each lives in its own file and registers itself
// with the options it takes:
//   static HostCommandRegistrar reg("replay", "replay a battle log", kReplayUsage, &runReplay);
// `host` without a known sub-command runs the default "run" command.
// Before a command runs, its command line is checked against its usage: an
// option it does not take, an option without its value, a number that is not
// one or too many plain arguments end the host with one line naming the fault
// and the usage (exit status 2); `host CMD --help` prints the usage (exit 0).
#include <string>
#include <vector>

using HostCommandFn = int (*)(const std::vector<std::string>& args);

struct HostOption {
    enum Kind { Flag, Text, Number };
    const char* name;   // "--res"
    Kind kind;
    const char* value;  // the value's name in the usage ("DIR"); unused for a flag
};

struct HostUsage {
    std::vector<const char*> arguments;  // the plain arguments' names, in order ("FILE")
    std::vector<HostOption> options;     // any may be given more than once
};

struct HostCommandRegistrar {
    HostCommandRegistrar(const char* name, const char* help, HostUsage usage, HostCommandFn fn);
};

// "usage: host NAME ARG... [--opt VALUE]..." in one line.
std::string hostUsageLine(const std::string& name, const HostUsage& usage);

// "" when the command line fits the usage; else the fault, naming the option
// or argument ("unknown option '--frames'").
std::string checkHostArgs(const HostUsage& usage, const std::vector<std::string>& args);

// The options every command that drives the desktop shell takes (see
// shell_desktop.h), to append to its own.
const std::vector<HostOption>& shellHostOptions();
const std::vector<HostOption>& serverHostOptions();
