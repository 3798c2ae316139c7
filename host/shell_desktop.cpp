#include "shell_desktop.h"

#include "eng/Log.h"
#include "platform/desktop/DesktopShell.h"

DesktopShell* installDesktopShell(const std::vector<std::string>& args) {
    DesktopShellConfig config;
    config.installDir = "host-install";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--install-dir" && i + 1 < args.size()) {
            config.installDir = args[++i];
        } else if (args[i] == "--offline") {
            config.online = false;
        } else if (args[i] == "--no-storage") {
            config.storagePresent = false;
        }
    }
    return DesktopShell::install(config);
}
