#pragma once
// The football star of the stand-in game server: c=fbhero/getInfo, subJl,
// ready, enlist and again for any chapter, as one series of `max` matches
// (fbhero/start is ScriptedAccount's: a battle key like the other starts).
// A series begins with subJl (its energy taken), each ready counts as a
// match played, enlist signs the star (its price taken from the ball coins
// the answer's upsert reports). Used by the tests and by `host city`.
#include <memory>
#include <string>

#include "standin/StandInServer.h"

namespace testsupport {

struct FootballStarConfig {
    int max = 1;           // matches in a series
    int seriesAllowed = 3;
    std::string starId = "1";
    int off = 3;           // chapter stars from which the cheaper price holds
    int seriesEnergy = 10;
    int energy = 80;       // the manager's energy as init/main reports it
    int qiubi = 400;       // the ball coins as init/main reports them
    std::string price = "M:qiubi:500";
    std::string offPrice = "M:qiubi:300";
    int heroId = 9101;
    std::string heroName = "Marco Vela";
    int signedKey = 7001;  // the squad key the signed star gets
};

class FootballStarAnswers {
public:
    explicit FootballStarAnswers(const FootballStarConfig& config = FootballStarConfig());
    void install(StandInServer& server);
    // What the server saw (thread-safe).
    int seriesBegun() const;
    int starsSigned() const;

private:
    struct State;
    std::shared_ptr<State> mState;
};

}  // namespace testsupport
