// The registry of the host's commands and the check of their command lines.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "HostCommand.h"
#include "app/ScreenSlots.h"

namespace {
// The map is a local static, built on first use: the registrars are static objects of other files,
// whose construction order is unspecified, so a plain global could be filled before it exists.
std::map<std::string, HostCommand>& registry() {
    static std::map<std::string, HostCommand> r;
    return r;
}

// The whole text must be the number: "12x" stops at the x and is refused. The empty text is
// refused first, since strtoll would leave `end` on its terminator and pass it as 0. errno is
// cleared because strtoll sets it on overflow but never resets it.
bool number(const std::string& v, long long& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(v.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}
}  // namespace

bool isHostHelp(const std::string& a) { return a == "--help" || a == "-h"; }

const HostOption* hostOption(const HostUsage& usage, const std::string& name) {
    for (const HostOption& o : usage.options)
        if (name == o.name) return &o;
    return nullptr;
}

bool isRequired(const HostUsage& usage, const char* name) {
    for (const char* r : usage.required)
        if (std::string(r) == name) return true;
    return false;
}

std::string optionHead(const HostOption& o) {
    return o.kind == HostOption::Flag ? std::string(o.name) : std::string(o.name) + " " + o.value;
}

// Searches from the back, so a repeated option takes its later value: "--res a --res b" gives b.
const HostArgs::Value* HostArgs::last(const std::string& name) const {
    for (auto it = mValues.rbegin(); it != mValues.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

bool HostArgs::has(const std::string& name) const { return last(name) != nullptr; }

std::string HostArgs::text(const std::string& name, const std::string& fallback) const {
    const Value* v = last(name);
    return v ? v->text : fallback;
}

long long HostArgs::number(const std::string& name, long long fallback) const {
    const Value* v = last(name);
    return v ? v->number : fallback;
}

// Meant for Number options; a flag or a Text option is stored with the number 0 and would add
// zeros here.
std::vector<long long> HostArgs::numbers(const std::string& name) const {
    std::vector<long long> out;
    for (const Value& v : mValues)
        if (v.name == name) out.push_back(v.number);
    return out;
}

// A bare "--" is too short to count and is handled as a plain argument. "-5" does not count
// either, which lets a negative number follow a Number option as its value.
bool isHostOption(const std::string& a) { return a.size() > 2 && a.compare(0, 2, "--") == 0; }

// Runs before main for a static registrar. A second registration under the same name replaces the
// first.
HostCommandRegistrar::HostCommandRegistrar(const char* name, const char* help, HostUsage usage, HostCommandFn fn) {
    registry()[name] = HostCommand{help, std::move(usage), fn};
}

std::string hostUsageLine(const std::string& name, const HostUsage& usage) {
    std::string line = "usage: host " + name;
    for (const char* a : usage.arguments) line += std::string(" ") + a;
    for (const HostOption& o : usage.options)
        if (isRequired(usage, o.name)) line += " " + optionHead(o);
    for (const HostOption& o : usage.options)
        if (!isRequired(usage, o.name)) line += " [" + optionHead(o) + "]";
    return line;
}

// A name that is not registered has no usage to show, so its line ends after the fault.
int refuseHostLine(const std::string& name, const std::string& fault) {
    auto it = registry().find(name);
    const std::string usage = it == registry().end() ? std::string() : "; " + hostUsageLine(name, it->second.usage);
    std::fprintf(stderr, "host %s: %s%s\n", name.c_str(), fault.c_str(), usage.c_str());
    return 2;
}

// Reads the line from left to right and returns at the first fault; what is missing is judged
// after that, once all words are placed. On a fault `out` may hold the values read so far, so use
// it when the result is "".
std::string checkHostArgs(const HostUsage& usage, const std::vector<std::string>& args, HostArgs& out) {
    out = HostArgs();
    // Help has a pass of its own, so that a fault earlier in the line cannot hide it.
    for (const std::string& a : args)
        if (isHostHelp(a)) {
            out.mHelp = true;
            return "";
        }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!isHostOption(a)) {
            // With one argument named in the usage, the first plain word fills it and a second is
            // refused here.
            if (out.mPlain.size() == usage.arguments.size()) return "unexpected argument '" + a + "'";
            out.mPlain.push_back(a);
            continue;
        }
        const HostOption* opt = hostOption(usage, a);
        if (!opt) return "unknown option '" + a + "'";
        if (opt->kind == HostOption::Flag) {
            out.mValues.push_back({a, "", 0});
            continue;
        }
        // An option name where the value should be is a forgotten value.
        if (i + 1 >= args.size() || args[i + 1].empty() || isHostOption(args[i + 1]))
            return a + " needs a value (" + opt->value + ")";
        // Steps past the value, or the next round would take it for a plain argument.
        const std::string& v = args[++i];
        long long n = 0;
        if (opt->kind == HostOption::Number && !number(v, n))
            return a + " wants a whole number (" + opt->value + "), got '" + v + "'";
        // Compared after the parse has succeeded, when n holds the number read: "--chat-port
        // 70000" parses but lies outside 1 to 65535.
        if (opt->kind == HostOption::Number && (n < opt->lo || n > opt->hi))
            return a + " wants a whole number from " + std::to_string(opt->lo) + " to " + std::to_string(opt->hi) +
                   " (" + opt->value + "), got '" + v + "'";
        // The judge comes last, so for a Number option it sees a value already in range. For a
        // Text option n is still 0.
        const std::string judged = opt->judge ? opt->judge(v, n) : std::string();
        if (!judged.empty()) return a + " " + judged;
        out.mValues.push_back({a, v, n});
    }
    // The count of words given is also the index of the first one missing: with FILE and OUT named
    // and one word given, index 1 reports OUT.
    if (out.mPlain.size() < usage.arguments.size()) return std::string("missing ") + usage.arguments[out.mPlain.size()];
    for (const char* r : usage.required)
        if (!out.has(r)) {
            // A required name with no entry among the options is reported by its bare name.
            const HostOption* o = hostOption(usage, r);
            return "missing " + (o ? optionHead(*o) : std::string(r));
        }
    const std::string res = out.text("--res");
    std::error_code ec;
    // Passing `ec` makes a path that cannot be examined count as no folder instead of throwing.
    if (!res.empty() && !std::filesystem::is_directory(res, ec)) return "no resource folder " + res;
    return "";
}

// The range is tested before the cast, which could otherwise cut a large long long down to some
// valid tag. A tag inside the range must still have a row.
std::string judgeScreenTag(const std::string& text, long long tag) {
    if (tag >= screens::kFirstTag && tag <= screens::kLastTag && screens::row(static_cast<int>(tag))) return "";
    return "wants a screen tag of the table (" + std::to_string(screens::kFirstTag) + ".." +
           std::to_string(screens::kLastTag) + "), got '" + text + "'";
}

std::string judgeHttpUrl(const std::string& text, long long) {
    if (text.compare(0, 7, "http://") == 0 || text.compare(0, 8, "https://") == 0) return "";
    return "wants an http:// or https:// URL, got '" + text + "'";
}

// Takes upper and lower case digits. The cast matters because isxdigit is undefined for a negative
// char.
std::string judgeHexKey(const std::string& text, long long) {
    bool hex = text.size() == 64;
    for (char c : text) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    return hex ? "" : "wants 64 hex digits";
}

const std::vector<HostOption>& shellHostOptions() {
    static const std::vector<HostOption> o = {
        {"--install-dir", HostOption::Text, "DIR", "the installation folder (default host-install)"},
        {"--account", HostOption::Text, "NAME", "the account the stand-in channel login signs in"},
        {"--offline", HostOption::Flag, nullptr, "the shell's network check fails"},
        {"--no-storage", HostOption::Flag, nullptr, "the shell's storage check fails"}};
    return o;
}

// The judge is the last field of HostOption, so a row that sets one must also fill in lo and hi;
// the check does not look at them for a Text option.
const std::vector<HostOption>& serverHostOptions() {
    static const std::vector<HostOption> o = {
        {"--url-root", HostOption::Text, "URL", "the game server's URL root (as `host serve` prints it)", LLONG_MIN,
         LLONG_MAX, judgeHttpUrl},
        {"--chat-host", HostOption::Text, "H", "the chat server's host"},
        {"--chat-port", HostOption::Number, "P", "the chat server's port", 1, 65535},
        {"--update-url", HostOption::Text, "URL", "the update server the packaged version file aims at", LLONG_MIN,
         LLONG_MAX, judgeHttpUrl},
        {"--so-key", HostOption::Text, "HEX", "the public key (64 hex digits) the replacement library is checked with",
         LLONG_MIN, LLONG_MAX, judgeHexKey}};
    return o;
}

const std::map<std::string, HostCommand>& hostCommands() { return registry(); }
