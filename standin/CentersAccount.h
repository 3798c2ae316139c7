#pragma once
// What the stand-in game server answers of the logistics centre
// ("yunying/...") and the business centre ("fans/..."), over one small
// state of its own: ticket levels 1 -> 2 -> 3, four stands (east and south
// open), eight rows a stand over five row levels, a celebrity team, five
// petition tasks (the second unknown to the packaged task table) and the
// three fixed souvenirs with one special. Builds are priced in research
// points, which the build's upsert sets; an upgrade's upsert names no
// research points, so the client takes the upgrade's price off itself.
#include <memory>

#include "standin/StandInServer.h"

namespace testsupport {

struct CentersAccountConfig {
    int honor = 400;        // prestige
    int yanjiu = 700;       // research points, as init/main sends them
    int buildPrice = 50;    // research points a build costs
    int upgradePrice = 30;  // research points an upgrade costs
    int saleSeconds = 600;  // how long a sale runs
};

class CentersAccount {
public:
    explicit CentersAccount(const CentersAccountConfig& config = CentersAccountConfig());
    void install(StandInServer& server);

    // The research points the server holds now (thread-safe).
    int yanjiu() const;

private:
    struct State;
    std::shared_ptr<State> mState;
};

}  // namespace testsupport
