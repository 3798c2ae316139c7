#pragma once
// Installs the desktop stand-in Java shell for the host's run.
#include <string>
#include <vector>

class DesktopShell;

// Reads the shell's options from the command line and registers the shell:
//   --install-dir DIR   installation folder (resources under DIR/res/,
//                       updates under DIR/res/update/); default "host-install"
//   --offline           the network check fails
//   --no-storage        the storage check fails
// Other arguments are ignored. Returns the installed shell.
DesktopShell* installDesktopShell(const std::vector<std::string>& args);
