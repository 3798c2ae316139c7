// The stand-in servers as a tool: the game server with the scripted account,
// the update server with a whole update road and the chat server (a
// scripted line after each login), on loopback, until
// interrupted (or for --seconds N). Prints the options that aim "host run"
// or "host demo" at them.
//   host serve [--port P] [--update-port P] [--registered] [--library] [--seconds N]
// The chat server takes an ephemeral port; its options aim "host run" at it.
// --registered: the account already has a manager; --library: the update
// server announces its replacement library (the road then ends in a restart).
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ChatVisit.h"
#include "HostCommand.h"
#include "standin/ScriptedAccount.h"
#include "standin/StandInChatServer.h"
#include "standin/StandInServer.h"
#include "standin/UpdateServer.h"
#include "standin/UpdateSite.h"

namespace {

std::atomic<bool> gStop{false};
void onSignal(int) { gStop = true; }

int runServe(const HostArgs& args) {
    const long long port = args.number("--port", 0), updatePort = args.number("--update-port", 0);
    const long long seconds = args.number("--seconds", 0);  // 0: until interrupted
    testsupport::ScriptedAccountConfig account;
    account.registered = args.has("--registered");
    testsupport::UpdateSiteConfig siteConfig;
    siteConfig.announceLibrary = args.has("--library");
    testsupport::StandInServer game;
    testsupport::ScriptedAccount scripted(account);
    scripted.install(game);
    testsupport::UpdateServer update;
    testsupport::UpdateSite site(siteConfig);
    if (!game.start(static_cast<int>(port)) || !update.start(static_cast<int>(updatePort))) {
        std::fprintf(stderr, "error: cannot listen on loopback\n");
        return 1;
    }
    site.install(update);
    std::unique_ptr<testsupport::StandInChatServer> chat = chatvisit::startServer();
    if (!chat) {
        std::fprintf(stderr, "error: cannot listen on loopback\n");
        return 1;
    }
    std::printf("serve: game server %s (%s account)\n", game.urlRoot().c_str(),
                account.registered ? "registered" : "new");
    std::printf("serve: update server %s\n", update.url("").c_str());
    std::printf("serve: options: --url-root '%s' --update-url %s --so-key %s\n", game.urlRoot().c_str(),
                update.url("").c_str(), site.publicKeyHex().c_str());
    std::printf("serve: chat server options: --chat-host %s --chat-port %d\n", chat->host().c_str(), chat->port());
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!gStop && (seconds == 0 || std::chrono::steady_clock::now() < end))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::printf("serve: %zu game requests, %zu update requests, %zu chat connections\n", game.requestCount(),
                update.requests().size(), chat->connectionsAccepted());
    return 0;
}

HostCommandRegistrar regServe(
    "serve", "the stand-in game, update and chat servers on loopback, until interrupted",
    HostUsage{{},
              {{"--port", HostOption::Number, "P", "the game server's port (default: any free one)", 1, 65535},
               {"--update-port", HostOption::Number, "P", "the update server's port (default: any free one)", 1, 65535},
               {"--registered", HostOption::Flag, nullptr, "the account already has a manager"},
               {"--library", HostOption::Flag, nullptr, "the update server announces a replacement library"},
               {"--seconds", HostOption::Number, "N", "stop after N seconds", 1, 86400}}},
    &runServe);

}  // namespace
