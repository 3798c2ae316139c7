#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "HostCommand.h"
#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace {
struct Entry {
    const char* help;
    HostUsage usage;
    HostCommandFn fn;
};
std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> r;
    return r;
}

bool isOption(const std::string& a) { return a.size() > 2 && a.compare(0, 2, "--") == 0; }

bool isNumber(const std::string& v) {
    if (v.empty()) return false;
    char* end = nullptr;
    errno = 0;
    (void)std::strtoll(v.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}
}  // namespace

HostCommandRegistrar::HostCommandRegistrar(const char* name, const char* help, HostUsage usage, HostCommandFn fn) {
    registry()[name] = Entry{help, std::move(usage), fn};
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

std::string checkHostArgs(const HostUsage& usage, const std::vector<std::string>& args) {
    size_t plain = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!isOption(a)) {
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
        if (i + 1 >= args.size() || args[i + 1].empty() || isOption(args[i + 1]))
            return a + " needs a value (" + opt->value + ")";
        const std::string& v = args[++i];
        if (opt->kind == HostOption::Number && !isNumber(v))
            return a + " wants a whole number (" + opt->value + "), got '" + v + "'";
    }
    if (plain < usage.arguments.size()) return std::string("missing ") + usage.arguments[plain];
    return "";
}

const std::vector<HostOption>& shellHostOptions() {
    static const std::vector<HostOption> o = {{"--install-dir", HostOption::Text, "DIR"},
                                              {"--account", HostOption::Text, "NAME"},
                                              {"--offline", HostOption::Flag, nullptr},
                                              {"--no-storage", HostOption::Flag, nullptr}};
    return o;
}

const std::vector<HostOption>& serverHostOptions() {
    static const std::vector<HostOption> o = {{"--url-root", HostOption::Text, "URL"},
                                              {"--chat-host", HostOption::Text, "H"},
                                              {"--chat-port", HostOption::Number, "P"},
                                              {"--update-url", HostOption::Text, "URL"},
                                              {"--so-key", HostOption::Text, "HEX"}};
    return o;
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string name = "run";
    if (!args.empty() && registry().count(args[0])) {
        name = args[0];
        args.erase(args.begin());
    } else if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::printf("usage: host [command] [options]   (host COMMAND --help: its options)\n");
        for (const auto& [n, e] : registry()) std::printf("  %-10s %s\n", n.c_str(), e.help);
        return 0;
    }
    auto it = registry().find(name);
    if (it == registry().end()) {
        std::fprintf(stderr, "error: no command '%s'\n", name.c_str());
        return 2;
    }
    const Entry& e = it->second;
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::printf("%s\n  %s\n", hostUsageLine(name, e.usage).c_str(), e.help);
            return 0;
        }
    const std::string fault = checkHostArgs(e.usage, args);
    if (!fault.empty()) {
        std::fprintf(stderr, "error: host %s: %s; %s\n", name.c_str(), fault.c_str(), hostUsageLine(name, e.usage).c_str());
        return 2;
    }
    const int status = e.fn(args);
    // The state files a command handed over are on disk before it exits.
    eng::DurableWriter::instance().drain(eng::DurableWriter::kShutdownLimit);
    // The missing pictures and tables, said once each during the run, summed.
    const std::string missing = eng::missingFilesSummary(eng::FileUtils::getInstance()->getResourceRoot());
    if (!missing.empty()) std::fprintf(stderr, "%s\n", missing.c_str());
    return status;
}
