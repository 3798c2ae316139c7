#pragma once
// The welfare events that are running (c=huodong/show) and the ball-bet
// games (c=ballbet/getGame), as their answers leave them. Blocks of MNetData
// (MNetData::share()->block<ActivitiesState>(), block<BallbetState>()).
#include <map>
#include <string>
#include <vector>

struct ShowActivitiesTypeId {
    std::string type;  // the kind: "uplv", "money", "order", "change", ...
    int id = 0;        // the activity id the kind's calls send
    std::string name;
    std::string html;
    int start = 0;
    int end = 0;
};

struct ActivitiesState {
    std::vector<std::string> ShowActivitiesKinds;      // kinds in list order
    std::map<std::string, int> ShowActivitiesIds;      // kind -> id (the later wins; never emptied)
    std::vector<ShowActivitiesTypeId> ShowActivitiesList;
    // The activity id of a kind: the last one an event list named, 0 when
    // none named the kind.
    int GetIdforReq(const std::string& kind) const;
};

struct BallbetGameInfo {
    int id = 0;
    std::string time;
    std::string Aconcedepoints, Bconcedepoints;
    std::string APodds, BPodds;
    int Apid = 0, Bpid = 0;
    int end = 0;
    int Aaward = 0, Baward = 0;
    int Abetcost = 0, Bbetcost = 0;
    std::string Agoal, Bgoal;
    int state = 0;
    int re = 0;       // 1: an award waits to be collected
    int history = 0;  // 1: a game of the history tab
    std::string betendtime;
};

struct BallbetState {
    std::map<int, BallbetGameInfo> mBallbetGames;  // by game id
    int mBallbetFship = 0;
    // Whether some game has an award waiting (re 1).
    bool hasAwardWaiting() const;
};

namespace eventcalls {
// The info call of a running event of that kind, with its id. False for a
// kind that has no info call ("code", "text" and unknown kinds).
bool sendKindInfo(const std::string& kind, int id);
}  // namespace eventcalls
