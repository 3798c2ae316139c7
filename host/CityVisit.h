#pragma once
// The club city as a player reaches it after logging in, against an
// in-process stand-in game server with a scripted account: the session set
// as the login leaves it, c=init/main, the staged load into the city and the
// calls that follow it. `host city` shows it; bench_screens opens every
// screen over it.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/ScreenSlots.h"
#include "eng/Director.h"
#include "eng/Node.h"
#include "shell_desktop.h"
#include "standin/CentersAccount.h"
#include "standin/StandInChatServer.h"
#include "standin/ScriptedAccount.h"
#include "standin/StandInServer.h"

namespace cityvisit {

constexpr int kWaitMs = 15000;
// Frames that take a screen past its one-second slide-in (or slide-out).
constexpr int kSlideInFrames = 75;

bool networkIdle();

// Frames (with the wall clock running for the HTTP worker) until `done`
// holds or the time is up; `paced`: one frame per 1/60 s of the wall clock.
template <class Done>
bool framesUntil(Done done, bool paced = false);

class CityVisit {
public:
    CityVisit();
    // The stand-in game server with the demo account's answers, and the
    // stand-in chat server; false when either cannot listen.
    bool startServer();
    // The application started over the desktop shell of these settings,
    // then the city entered; guideStep >= 0 puts the account at that
    // tutorial step. False (with a message on stderr) when the city is not
    // reached in time.
    bool enterCity(const HostSettings& shell, int guideStep = -1);
    // The calls the server has answered, "init/main award/onlineInfo ...".
    std::string calls() const;
    // Scene, root layer and director cleared, the server stopped.
    void leave();

    testsupport::StandInServer& server() { return mServer; }
    // The in-process chat server the chat screen talks to (started with the game server).
    testsupport::StandInChatServer* chat() { return mChat.get(); }
    const testsupport::ScriptedAccount& account() const { return mAccount; }

private:
    testsupport::StandInServer mServer;
    testsupport::ScriptedAccount mAccount;
    testsupport::CentersAccount mCenters;  // the logistics and business centres
    std::unique_ptr<testsupport::StandInChatServer> mChat;
    std::unique_ptr<AppDelegate> mApp;
};

void stepFrame(bool paced);

// A finger on what shows `picture` under `under`: the shown button that
// carries it (whichever of its pictures it shows now), else the shown node
// that draws it. False when nothing shown carries it.
bool tapPicture(eng::Node* under, const char* picture);

// The seven-day targets, which open by themselves after the first entry.
constexpr int kSevenDayTargets = screens::Opener<screens::Op::gotoDayInfo>::kTag;

// The welfare events, which closing the seven-day targets after login opens.
constexpr int kWelfareEvents = screens::Opener<screens::Op::gotoAnnoucement>::kTag;

// Puts the seven-day targets away as a player does: a finger on their shown
// close button, the frame that takes them off, then the welfare events they
// ask for closed the same way. True when both went; false when the targets
// are not open or a tap did not close what it was aimed at.
bool closeSevenDayTargets();

// The city as it was before a screen opened: its requests answered, then
// every child of the root layer not in `city` (the screen and whatever it
// or its answers opened) closed, and the frame that frees them.
void backToCity(const std::vector<eng::Node*>& city);

template <class Done>
bool framesUntil(Done done, bool paced) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        stepFrame(paced);
    }
    return true;
}

}  // namespace cityvisit
