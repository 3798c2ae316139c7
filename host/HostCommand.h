#pragma once
// The host's sub-commands. Each lives in its own file and registers itself:
//   static HostCommandRegistrar reg("replay", "replay a battle log", &runReplay);
// `host` without a known sub-command runs the default "run" command.
#include <string>
#include <vector>

using HostCommandFn = int (*)(const std::vector<std::string>& args);

struct HostCommandRegistrar {
    HostCommandRegistrar(const char* name, const char* help, HostCommandFn fn);
};
