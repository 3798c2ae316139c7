#pragma once
// The login road played headless from the first frame to the city load:
// logo, update (packages downloaded and unzipped), channel login, server
// list with the recent server, start, manager creation with a rolled name
// when the account has none, c=init/main, and the staged loader to step 100.
// A driver taps through the screens as a player would, prints one line per
// screen and per request (URLs with their secrets masked) and writes a
// snapshot of each screen.
#include <ostream>
#include <string>
#include <vector>

struct LoginRoadOptions {
    std::string res;         // resource folder
    std::string outDir;      // snapshots; also holds the fresh installation ("install/")
    std::string account = "demo-player";
    // Empty: the stand-in servers run in-process. Otherwise the game server's
    // URL root, the update server and its library key (as "host serve"
    // prints them).
    std::string urlRoot, updateUrl, soKey;
    bool registered = false;  // the in-process account already has a manager
    // Once in the city: the side screens, music off and the switch of
    // account, then the road again up to the city load (CityTour).
    bool cityTour = false;
    bool snapshots = true;  // false: the road's pictures are not drawn
    long frameLimit = 20000;
};

struct LoginRoadResult {
    bool reachedCity = false;      // the loader reached step 100
    bool restartRequested = false;
    std::vector<std::string> screens;   // class names in the order they opened
    std::vector<std::string> requests;  // masked request lines, in order sent
    std::vector<std::string> snapshots; // files written, in the order taken
    std::string cityScene;              // the scene dump when the city's picture was taken
    std::string failure;                // why the road stopped short
};

// Plays the road; true when it reached the city load.
bool playLoginRoad(const LoginRoadOptions& options, LoginRoadResult& result, std::ostream& out);
