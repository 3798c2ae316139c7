#pragma once
// Installs the desktop stand-in Java shell for the host's run, and the
// host's own settings around it.
#include <string>
#include <vector>

class DesktopShell;

// Reads the shell's options from the command line and registers the shell:
//   --install-dir DIR   installation folder (resources under DIR/res/,
//                       updates under DIR/res/update/); default "host-install"
//   --account NAME      the account the stand-in channel login signs in
//   --offline           the network check fails
//   --no-storage        the storage check fails
// Other arguments are ignored. Returns the installed shell.
DesktopShell* installDesktopShell(const std::vector<std::string>& args);

// The game server settings: --url-root URL (http or https, ending where
// "__rnt=" follows, e.g. "http://host/index.php?t=json&"), --chat-host H,
// --chat-port P. False (with a message) for a malformed one.
bool applyServerSettings(const std::vector<std::string>& args, const char* command = "run");

// The update settings:
//   --update-url URL  writes a packaged "natural/version.xml" aiming at that
//                     update server into DIR/package/ (DIR: --install-dir)
//                     and searches it before the resource folder
//   --so-key HEX      the public key (64 hex digits) the replacement library
//                     is checked against; the built-in one is a placeholder
// False (refused as a line of `host COMMAND`) for a malformed one.
bool applyUpdateSettings(const std::vector<std::string>& args, const char* command = "run");

// The fault of the server and update settings of a command line ("" for
// none), as the two above would refuse it, without applying anything.
std::string settingsFault(const std::vector<std::string>& args);

// One frame of the director. While a transfer, a shell job, a state file's
// write or the chat connection is open, or the kit packs parse, the frame
// lasts at least its
// 1/60 s of real time, so the virtual clock never outruns the work it
// waits for.
void stepFramePaced(DesktopShell* shell);
