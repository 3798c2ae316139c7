#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "HostCommand.h"
#include "eng/DurableWriter.h"

namespace {
struct Entry {
    const char* help;
    HostCommandFn fn;
};
std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> r;
    return r;
}
}  // namespace

HostCommandRegistrar::HostCommandRegistrar(const char* name, const char* help, HostCommandFn fn) {
    registry()[name] = Entry{help, fn};
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string name = "run";
    if (!args.empty() && registry().count(args[0])) {
        name = args[0];
        args.erase(args.begin());
    } else if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::printf("usage: host [command] [options]\n");
        for (const auto& [n, e] : registry()) std::printf("  %-10s %s\n", n.c_str(), e.help);
        return 0;
    }
    auto it = registry().find(name);
    if (it == registry().end()) {
        std::fprintf(stderr, "error: no command '%s'\n", name.c_str());
        return 2;
    }
    const int status = it->second.fn(args);
    // The state files a command handed over are on disk before it exits.
    eng::DurableWriter::instance().drain(eng::DurableWriter::kShutdownLimit);
    return status;
}
