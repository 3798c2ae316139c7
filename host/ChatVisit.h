#pragma once
// The chat screen as the host shows it: the stand-in chat server started
// in-process (its scripted line after each login), and what the open
// screen shows once the exchange has come through.
#include <memory>
#include <ostream>
#include <string>

class MainLayer;
namespace testsupport {
class StandInChatServer;
}

namespace chatvisit {

// The chat screen's row.
constexpr int kChatScreen = 1076;

// The scripted chat line: "[Stand-in]:hello" on screen.
constexpr const char* kGreeterName = "Stand-in";
constexpr const char* kGreeting = "hello";

// A started stand-in chat server that greets every login, with the chat
// settings aimed at it; null when it cannot listen.
std::unique_ptr<testsupport::StandInChatServer> startServer();
// The login, the greeting in channels 0 and 3: all shown.
bool exchangeShown(MainLayer* root);
// Whether the server's first line is the login for `sid` (never printed).
bool loginSentFor(const testsupport::StandInChatServer& server, const std::string& sid);
// One line per shown chat line: "chat: channel N: <text>".
void describe(MainLayer* root, std::ostream& out);
// Closes the screen (and steps the frame that ends the connection); true
// when no chat thread is left.
bool close(MainLayer* root, std::ostream& out);

}  // namespace chatvisit
