// The host's entry: picks the command named first (see HostCommand.h), checks
// its line and runs it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "HostCommand.h"
#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace {

// The command a bare `host` (or a line of options alone) runs.
const char* const kDefaultCommand = "run";

std::string commandNames() {
    std::string names;
    for (const auto& [n, e] : hostCommands()) names += (names.empty() ? "" : ", ") + n;
    return names;
}

void printCommands() {
    std::printf("usage: host [COMMAND] [OPTION]...\n");
    std::printf("commands:\n");
    for (const auto& [n, e] : hostCommands()) std::printf("  %-8s %s\n", n.c_str(), e.help);
    std::printf("A bare `host` (or a line of options alone) runs `host %s`: the library's start-up, headless,"
                " for 60 frames, with the resources of the current folder.\n",
                kDefaultCommand);
    std::printf("`host COMMAND --help` lists a command's options.\n");
}

// The usage line spells out the arguments and the required options, and ends in "[OPTION]..." if
// the command has more options than it requires. synth has one option, --seed, and requires it, so
// its line ends there; replay requires none of its five and gets the suffix.
void printCommandHelp(const std::string& name, const HostCommand& e) {
    std::string line = "usage: host " + name;
    for (const char* a : e.usage.arguments) line += std::string(" ") + a;
    for (const char* r : e.usage.required)
        if (const HostOption* o = hostOption(e.usage, r)) line += " " + optionHead(*o);
    if (e.usage.options.size() > e.usage.required.size()) line += " [OPTION]...";
    std::printf("%s\n%s\n", line.c_str(), e.help);
    // The widest head has to be known before the first row is printed, so the heads are collected
    // first and the help texts then line up in one column.
    size_t width = 0;
    std::vector<std::string> heads;
    for (const HostOption& o : e.usage.options) {
        heads.push_back(optionHead(o));
        width = std::max(width, heads.back().size());
    }
    for (size_t i = 0; i < heads.size(); ++i)
        std::printf("  %-*s  %s\n", static_cast<int>(width), heads[i].c_str(), e.usage.options[i].help);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string name = kDefaultCommand;
    // This answers for the host as a whole, when help is the first word. `host run --help` passes
    // by here and gets its answer after the line's check.
    if (!args.empty() && (args[0] == "help" || isHostHelp(args[0]))) {
        printCommands();
        return 0;
    }
    // The command's name is taken off, so the check sees just what follows it. With no name the
    // list stays whole: `host --frames 5` runs the default command with both words.
    if (!args.empty() && hostCommands().count(args[0])) {
        name = args[0];
        args.erase(args.begin());
    } else if (!args.empty() && !isHostOption(args[0])) {
        std::fprintf(stderr, "host: no command '%s'; the commands: %s (host help says what each does)\n",
                     args[0].c_str(), commandNames().c_str());
        return 2;
    }
    // at() throws on an unknown name, but here the name was either found in the table just above
    // or is the default, which cmd_run.cpp registers.
    const HostCommand& e = hostCommands().at(name);
    HostArgs checked;
    const std::string fault = checkHostArgs(e.usage, args, checked);
    // Help comes before the fault, so a line that asks for it gets the usage even when the check
    // also found something wrong.
    if (checked.help()) {
        printCommandHelp(name, e);
        return 0;
    }
    if (!fault.empty()) return refuseHostLine(name, fault);
    // The status is kept rather than returned at once, so the steps below run for a failed command
    // too; neither of them changes it.
    const int status = e.fn(checked);
    // The state files a command handed over are on disk before it exits.
    eng::DurableWriter::instance().drain(eng::DurableWriter::kShutdownLimit);
    // The missing pictures and tables, said once each during the run, summed.
    const std::string missing = eng::missingFilesSummary(eng::FileUtils::getInstance()->getResourceRoot());
    // The summary goes to stderr, which keeps it out of what a command prints on stdout, such as
    // the JSON of `host replay --summary`.
    if (!missing.empty()) std::fprintf(stderr, "%s\n", missing.c_str());
    return status;
}
