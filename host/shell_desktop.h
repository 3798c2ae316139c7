#pragma once
// Installs the desktop stand-in Java shell for the host's run, and the
// host's own settings around it.
#include <string>

#include "platform/desktop/DesktopShell.h"

class HostArgs;

// What a command line's shell and server options say (shellHostOptions and
// serverHostOptions, judged by the line's check), or what a road sets.
struct HostSettings {
    // --install-dir DIR (resources under DIR/res/, updates under
    // DIR/res/update/; default "host-install"), --account NAME (the account
    // the stand-in channel login signs in), --offline (the network check
    // fails), --no-storage (the storage check fails).
    DesktopShellConfig shell;
    // The game server: --url-root URL (ending where "__rnt=" follows, e.g.
    // "http://host/index.php?t=json&"), --chat-host H, --chat-port P; "" keeps
    // the build's own.
    std::string urlRoot, chatHost, chatPort;
    // --update-url URL: a packaged "natural/version.xml" aiming at that update
    // server is written into DIR/package/ (DIR: the installation folder) and
    // searched before the resource folder. --so-key HEX: the public key the
    // replacement library is checked against (the built-in one is a
    // placeholder).
    std::string updateUrl, soKey;
    HostSettings();
};

HostSettings hostSettings(const HostArgs& args);

// Registers the shell; returns it.
DesktopShell* installDesktopShell(const HostSettings& settings);

// The game server's settings, into the library.
void applyServerSettings(const HostSettings& settings);

// The update settings; false (said as a fault of `host COMMAND`) when the
// packaged version file cannot be written.
bool applyUpdateSettings(const HostSettings& settings, const char* command = "run");

// The resource folder, then the packaged client texts, as the start-up reads
// them: for a command that plays without starting the app.
void useResourceFolder(const std::string& dir);

// One frame of the director. While a transfer, a shell job, a state file's
// write or the chat connection is open, or the kit packs parse, the frame
// lasts at least its
// 1/60 s of real time, so the virtual clock never outruns the work it
// waits for.
void stepFramePaced(DesktopShell* shell);
