#pragma once
// One world-road stage match played headless from a city-less start: a
// stand-in stage screen sends c=stage/ready, then the pre-match screen,
// start, report, intro, the match (to full time, or skipped after a number
// of ticks), the results, continue, the city load, the settlement, the card
// draw and continue. Against an in-process stand-in game server with the
// scripted account, whose report is a synthetic battle log. One line per
// screen opened and per request sent, the results as shown, a snapshot per
// screen.
#include <ostream>
#include <string>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

// Stands where the world road's stage list will: sends c=stage/ready for
// its stage and on the answer opens the pre-match screen.
class StandInStage : public LBase, public MDispatchDelegate {
public:
    static StandInStage* create(int area, int chapter, int team);
    void CreateLayer() override {}
    void ready();
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "StandInStage"; }

private:
    int mArea = 0, mChapter = 0, mTeam = 0;
};

struct MatchRoadOptions {
    std::string res;     // resource folder
    std::string outDir;  // snapshots ("" for none)
    unsigned seed = 1;   // the first seed tried for the synthetic log
    bool homeWins = true;  // the log is one the home side wins (else draws or loses)
    long ticks = -1;       // frames of the match before skip; -1: to full time
    long frameLimit = 30000;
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
