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
// with what it does (exit 0). The check hands the command the values it
// read (HostArgs): no command reads its line again.
#include <climits>
#include <map>
#include <string>
#include <vector>

class HostArgs;
using HostCommandFn = int (*)(const HostArgs& args);

struct HostOption {
    enum Kind { Flag, Text, Number };
    const char* name;   // "--res"
    Kind kind;
    const char* value;  // the value's name in the usage ("DIR"); unused for a flag
    const char* help;   // one line on what it does
    long long lo = LLONG_MIN, hi = LLONG_MAX;  // a number's range
    // What the form alone cannot judge: "" for a good value, else what the
    // option wants ("wants 64 hex digits"). `number` is the value read as a
    // number, for a Number option.
    std::string (*judge)(const std::string& text, long long number) = nullptr;
};

struct HostUsage {
    std::vector<const char*> arguments;  // the plain arguments' names, in order ("FILE")
    std::vector<HostOption> options;     // any may be given more than once
    std::vector<const char*> required = {};  // the options a line must give ("--seed")
};

// The usage's option of that name, or null.
const HostOption* hostOption(const HostUsage& usage, const std::string& name);
// Whether the usage asks for the option on every line.
bool isRequired(const HostUsage& usage, const char* name);

// "--seed N": an option as the usage names it.
std::string optionHead(const HostOption& o);

// "--help" or "-h".
bool isHostHelp(const std::string& a);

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

// "usage: host NAME ARG... --needed VALUE [--opt VALUE]..." in one line.
std::string hostUsageLine(const std::string& name, const HostUsage& usage);

// A checked command line: its plain arguments and the values of its options.
class HostArgs {
public:
    const std::vector<std::string>& plain() const { return mPlain; }
    // The flag or option given at least once.
    bool has(const std::string& name) const;
    // The value given last to the option, or `fallback`.
    std::string text(const std::string& name, const std::string& fallback = "") const;
    long long number(const std::string& name, long long fallback) const;
    // Every value given to a repeatable option, in order.
    std::vector<long long> numbers(const std::string& name) const;
    bool help() const { return mHelp; }

private:
    friend std::string checkHostArgs(const HostUsage&, const std::vector<std::string>&, HostArgs&);
    struct Value {
        std::string name, text;
        long long number;
    };
    const Value* last(const std::string& name) const;
    std::vector<std::string> mPlain;
    std::vector<Value> mValues;  // in the line's order
    bool mHelp = false;
};

// "" when the command line fits the usage, its values in `out`; else the
// fault, naming the option or argument ("unknown option '--frames'"). A
// --help or -h anywhere asks for the usage (out.help()) whatever else the
// line holds.
std::string checkHostArgs(const HostUsage& usage, const std::vector<std::string>& args, HostArgs& out);

// Refuses the command line of command `name` as the check does: prints
// "host NAME: <fault>; usage: ..." to stderr and returns the exit status 2.
int refuseHostLine(const std::string& name, const std::string& fault);

// The options every command that drives the desktop shell takes (see
// shell_desktop.h), to append to its own.
const std::vector<HostOption>& shellHostOptions();
const std::vector<HostOption>& serverHostOptions();

// The judges of the values the commands share: a row of the screen table,
// an http(s) URL, a public key of 64 hex digits.
std::string judgeScreenTag(const std::string& text, long long tag);
std::string judgeHttpUrl(const std::string& text, long long);
std::string judgeHexKey(const std::string& text, long long);
