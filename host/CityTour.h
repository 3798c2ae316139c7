#pragma once
// The demo's walk through the city's side screens once the login road has
// reached the city: the manager card (team icon, c=user/info), the VIP
// screen (the VIP button, its two calls), the chat screen with the stand-in
// chat server's exchange, the settings with the help texts,
// music off, and the switch of account back to the update screen. One line
// per screen opened, a snapshot of each.
#include <functional>
#include <ostream>

class MainLayer;
namespace testsupport {
class StandInChatServer;
}

class CityTour {
public:
    using Snapshot = std::function<void(const char* name)>;
    // One frame's step; false once the tour has asked for the switch of account.
    bool step(MainLayer* root, std::ostream& out, const Snapshot& snapshot);
    // The chat server the chat screen talks to (checks the login it got);
    // without one the tour leaves the chat out.
    void setChatServer(const testsupport::StandInChatServer* server) { mChat = server; }

private:
    bool waitFor(MainLayer* root, int tag);
    int mStep = 0;
    int mFrames = 0;
    const testsupport::StandInChatServer* mChat = nullptr;
};
