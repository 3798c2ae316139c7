#pragma once
// One world-tour stage match played headless from the city: the stadium
// building opens the hub, its world-tour row the chapter screen, whose
// challenge button on the open stage sends c=stage/ready; then the pre-match
// screen, start, report, intro, the match (to full time, or skipped after a
// number of ticks), the results, continue, the city load, the settlement,
// the card draw and continue, which opens the chapter screen again; its
// close button ends the road in the city. Against an in-process stand-in
// game server with the scripted account, whose report is a synthetic battle
// log. One line per screen opened and per request sent, the results as
// shown, a snapshot per screen.
#include <ostream>
#include <string>
#include <vector>

struct MatchRoadOptions {
    std::string res;     // resource folder
    std::string outDir;  // snapshots ("" for none)
    unsigned seed = 1;   // the first seed tried for the synthetic log
    bool homeWins = true;  // the log is one the home side wins (else draws or loses)
    long ticks = -1;       // frames of the match before skip; -1: to full time
    long frameLimit = 30000;
    // The desktop shell's installation folder (as the login road installs
    // it); "" for one under the system's temporary folder.
    std::string installDir;
};

struct MatchRoadResult {
    bool finished = false;               // back in the city after the draw's continue
    std::vector<std::string> screens;    // class names in the order they opened
    std::vector<std::string> requests;   // request lines in order sent
    std::vector<std::string> snapshots;  // files written
    std::vector<std::string> resultLines;  // the results screen as shown
    int afterEntering = -1;              // the after-entering action continue set
    bool skipped = false;
    unsigned seed = 0;                   // the seed of the log played
    std::string failure;
};

bool playMatchRoad(const MatchRoadOptions& options, MatchRoadResult& result, std::ostream& out);
