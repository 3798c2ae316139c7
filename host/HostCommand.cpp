// The registry of the host's commands and the check of their command lines.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "HostCommand.h"

namespace {
std::map<std::string, HostCommand>& registry() {
    static std::map<std::string, HostCommand> r;
    return r;
}

bool number(const std::string& v, long long& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(v.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// The last --res value of the line ("" for none), when the usage takes one.
std::string resFolder(const HostUsage& usage, const std::vector<std::string>& args) {
    bool takes = false;
    for (const HostOption& o : usage.options) takes = takes || std::string(o.name) == "--res";
    std::string res;
    for (size_t i = 0; takes && i + 1 < args.size(); ++i)
        if (args[i] == "--res") res = args[++i];
    return res;
}
}  // namespace

bool isHostOption(const std::string& a) { return a.size() > 2 && a.compare(0, 2, "--") == 0; }

HostCommandRegistrar::HostCommandRegistrar(const char* name, const char* help, HostUsage usage, HostCommandFn fn) {
    registry()[name] = HostCommand{help, std::move(usage), fn};
}

std::string hostUsageLine(const std::string& name, const HostUsage& usage) {
    std::string line = "usage: host " + name;
    for (const char* a : usage.arguments) line += std::string(" ") + a;
    for (const HostOption& o : usage.options) {
        line += std::string(" [") + o.name;
        if (o.kind != HostOption::Flag) line += std::string(" ") + o.value;
        line += "]";
    }
    return line;
}

int refuseHostLine(const std::string& name, const std::string& fault) {
    auto it = registry().find(name);
    const std::string usage = it == registry().end() ? std::string() : "; " + hostUsageLine(name, it->second.usage);
    std::fprintf(stderr, "host %s: %s%s\n", name.c_str(), fault.c_str(), usage.c_str());
    return 2;
}

std::string checkHostArgs(const HostUsage& usage, const std::vector<std::string>& args) {
    size_t plain = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!isHostOption(a)) {
            if (plain == usage.arguments.size()) return "unexpected argument '" + a + "'";
            ++plain;
            continue;
        }
        const HostOption* opt = nullptr;
        for (const HostOption& o : usage.options)
            if (a == o.name) opt = &o;
        if (!opt) return "unknown option '" + a + "'";
        if (opt->kind == HostOption::Flag) continue;
        // An option name where the value should be is a forgotten value.
        if (i + 1 >= args.size() || args[i + 1].empty() || isHostOption(args[i + 1]))
            return a + " needs a value (" + opt->value + ")";
        const std::string& v = args[++i];
        long long n = 0;
        if (opt->kind == HostOption::Number && !number(v, n))
            return a + " wants a whole number (" + opt->value + "), got '" + v + "'";
        if (opt->kind == HostOption::Number && (n < opt->lo || n > opt->hi))
            return a + " wants a whole number from " + std::to_string(opt->lo) + " to " + std::to_string(opt->hi) +
                   " (" + opt->value + "), got '" + v + "'";
    }
    if (plain < usage.arguments.size()) return std::string("missing ") + usage.arguments[plain];
    const std::string res = resFolder(usage, args);
    std::error_code ec;
    if (!res.empty() && !std::filesystem::is_directory(res, ec)) return "no resource folder " + res;
    return "";
}

const std::vector<HostOption>& shellHostOptions() {
    static const std::vector<HostOption> o = {
        {"--install-dir", HostOption::Text, "DIR", "the installation folder (default host-install)"},
        {"--account", HostOption::Text, "NAME", "the account the stand-in channel login signs in"},
        {"--offline", HostOption::Flag, nullptr, "the shell's network check fails"},
        {"--no-storage", HostOption::Flag, nullptr, "the shell's storage check fails"}};
    return o;
}

const std::vector<HostOption>& serverHostOptions() {
    static const std::vector<HostOption> o = {
        {"--url-root", HostOption::Text, "URL", "the game server's URL root (as `host serve` prints it)"},
        {"--chat-host", HostOption::Text, "H", "the chat server's host"},
        {"--chat-port", HostOption::Number, "P", "the chat server's port", 1, 65535},
        {"--update-url", HostOption::Text, "URL", "the update server the packaged version file aims at"},
        {"--so-key", HostOption::Text, "HEX", "the public key (64 hex digits) the replacement library is checked with"}};
    return o;
}

const std::map<std::string, HostCommand>& hostCommands() { return registry(); }
