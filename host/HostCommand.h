#pragma once
// The host's sub-commands. Each lives in its own file and registers itself
// with a line on what it does and the options it takes:
//   static HostCommandRegistrar reg("replay", "replay a battle log", kReplayUsage, &runReplay);
// A bare `host`, or a line that starts with an option, runs "run"; a first
// word that names no command is refused with the list of commands, which
// `host help` and `host --help` print.
// Before a command runs, its command line is checked against its usage: an
// option it does not take, an option without its value, a number that is not
// one or is out of its range, a --res folder that does not exist or too many
// plain arguments end the host with one line, "host CMD: <fault>; usage: ..."
// (exit status 2); `host CMD --help` prints the usage and each option once
// with what it does (exit 0).
#include <climits>
#include <map>
#include <string>
#include <vector>

using HostCommandFn = int (*)(const std::vector<std::string>& args);

struct HostOption {
    enum Kind { Flag, Text, Number };
    const char* name;   // "--res"
    Kind kind;
    const char* value;  // the value's name in the usage ("DIR"); unused for a flag
    const char* help;   // one line on what it does
    long long lo = LLONG_MIN, hi = LLONG_MAX;  // a number's range
};

struct HostUsage {
    std::vector<const char*> arguments;  // the plain arguments' names, in order ("FILE")
    std::vector<HostOption> options;     // any may be given more than once
};

struct HostCommand {
    const char* help;  // one line on what it does
    HostUsage usage;
    HostCommandFn fn;
};

struct HostCommandRegistrar {
    HostCommandRegistrar(const char* name, const char* help, HostUsage usage, HostCommandFn fn);
};

// The registered commands by name.
const std::map<std::string, HostCommand>& hostCommands();

// "--name": an option word (a single dash is none).
bool isHostOption(const std::string& a);

// "usage: host NAME ARG... [--opt VALUE]..." in one line.
std::string hostUsageLine(const std::string& name, const HostUsage& usage);

// "" when the command line fits the usage; else the fault, naming the option
// or argument ("unknown option '--frames'").
std::string checkHostArgs(const HostUsage& usage, const std::vector<std::string>& args);

// Refuses the command line of command `name` as the check does: prints
// "host NAME: <fault>; usage: ..." to stderr and returns the exit status 2.
int refuseHostLine(const std::string& name, const std::string& fault);

// The options every command that drives the desktop shell takes (see
// shell_desktop.h), to append to its own.
const std::vector<HostOption>& shellHostOptions();
const std::vector<HostOption>& serverHostOptions();
