#pragma once
// One player's account on the stand-in game server, answering the login
// road and the first calls in the city as the real server would:
//   c=game/service   the server list (newest, recent, every server)
//   c=game/login     a fresh sid; "regchk" false until c=game/register
//   c=game/register  creates the manager (name and avatar kept)
//   c=init/main      a plausible club under the registered name: sixteen
//                    players (the line-up of lineupKeys() and three more),
//                    the pack, the buildings and balances of ClubState
//   the account login  c=passport/time, user, register, login (a passport
//                    user id), c=game/main ("regchk" as registered),
//                    c=game/token
//   c=init/data      the pack by "hash" props, the claimed VIP gifts by
//                    "hash" info
//   c=init/timer, c=award/onlineInfo, c=state/getNum, c=mail/getTotal,
//   c=award/dayInfo  small answers of the city's first calls
//   the match road   c=stage/ready, c=stage/start (a new battle key each
//                    time), c=battle/getReport (the configured battle log
//                    under any key the account issued), c=stage/FC,
//                    c=battle/result, c=battle/lottery (the cards in order),
//                    c=stage/getStage, c=init/getTeam
//   the stadium      c=init/hedge, c=stage/getInfo (the stages of chapter
//                    P2: chapter c holds the teams 5c-4 to 5c, team 3 is
//                    the next to beat), c=user/info (a rival's card,
//                    or the manager's own with the club of init/main)
//   chapter rewards  c=stage/showAd, getAd, divAd (each euro reward once),
//   and the sweep    c=stage/sweepReady, startSweep, sweep (energy per run)
//   the ladder       c=ladder/info, sort (type 2 the top ten, type 1 twenty
//                    managers by page), add (paired at once: a new battle
//                    key joins init/timer's "ladder" text, which holds an
//                    old match of an earlier session before), leave,
//                    shop_rows (six goods, the second sold), shop_buy,
//                    lryulogs, lryuget, award (claimable once)
// Each request is checked: the channel session on the two login calls, a
// known server as "dbc", then the issued sid and the chosen dbc on every
// later call; a wrong one is answered with a non-zero code and a message
// key ("session_error", "dbc_error", "sid_error", "user_notExist").
// The feature answers of standin/*Answers.h are installed beside these and
// share the account's session check and its ClubState.
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

#include "standin/StandInServer.h"

namespace testsupport {

// What init/main reports of the club and the feature answers change: the
// buildings under the ids the city files them by (the main stadium 109, the
// scout centre 103, the training field 101, the logistics centre 105, the
// tactics centre 106 and the business centre 102; the tactics centre not
// built yet; a rise to level n needs the manager at level 10n, so the
// level-27 manager can raise the level-1 buildings), and the balances by
// money key.
struct ClubState {
    // Taken before the account's own lock (a feature answer may ask the
    // account for its answer while it holds this one), never inside it.
    std::mutex lock;
    std::map<int, int> buildings = {{109, 2}, {103, 2}, {101, 1}, {105, 1}, {106, 0}, {102, 1}};
    std::map<std::string, long long> money = {{"fans", 250},   {"honor", 400}, {"qiubi", 550},   {"yanjiu", 700},
                                              {"meijin", 850}, {"euro", 1000}, {"chouma", 1150}, {"jingli", 1300}};
    // How many of each stacked pack item the club holds, by item key: the
    // training balls (10), the boots blueprint (11) and the leather (12); a
    // key at 0 has left the pack. Made boots join under key 27.
    std::map<int, int> pack = {{10, 3}, {11, 1}, {12, 3}};
    bool madeBoots = false;
    // The VIP levels whose gift was claimed.
    std::vector<int> vipClaimed = {1, 2};
    // "M:key:balance" of each key given, for an answer's money upsert.
    std::string moneyUpsert(std::initializer_list<const char*> keys) const;
};

// The line-up init/main and team/getInfo send: the eleven starters by
// slot, then the two players on the bench.
std::vector<int> lineupKeys();

// The club's sixteen players as init/main and the manager's own card
// (c=user/info) send them: keys 9001 to 9016, each with his position, his
// introduction, his three skill slots and the five ability groups.
Json::Value squadPlayers();

// The pack init/main, init/data ("hash" props) and the sort send for `club`
// (callers hold its lock).
Json::Value packItems(const ClubState& club);

struct ScriptedAccountConfig {
    // The channel session the shell delivers (DesktopShellConfig::channelSession).
    std::string session = "desktop-session";
    // Whether the account already has a manager on every server.
    bool registered = false;
    // The servers in the order the server sends them: (sid, name).
    std::vector<std::pair<std::string, std::string>> servers = {
        {"10", "Stand-in 10"}, {"9", "Stand-in 9"}, {"100", "Stand-in 100"}};
    std::string newestSid = "100";
    std::string recentSid = "9";
    // The manager name init/main reports for an account registered from the start.
    std::string managerName = "Coach";
    // The battle log c=battle/getReport sends (the caller writes one, e.g.
    // with battlelog::makeSyntheticMatch); empty: the report is missing.
    std::string matchReport;
    // The card list ("cj") c=battle/result offers; "0" for no draw.
    std::string cards = "P:1001:2,M:qiubi:500,M:yanjiu:30,P:1002:1,M:qiubi:200";
};

class ScriptedAccount {
public:
    explicit ScriptedAccount(const ScriptedAccountConfig& config = ScriptedAccountConfig());
    // Installs the account's answers on `server` (before or after it starts).
    // The answers share the account's state, so either may go first.
    void install(StandInServer& server);

    // Signs in on server `dbc` as c=game/login would and returns the issued
    // sid, for a caller that starts past the login: give it to
    // MyDatabase::setSid and `dbc` to setServerAreaId. "" for an unknown server.
    std::string openSession(const std::string& dbc);

    // What the account saw (thread-safe).
    bool registered() const;
    std::string managerName() const;
    std::string heroId() const;
    std::string issuedSid() const;
    std::string chosenDbc() const;
    // The battle keys c=stage/start issued, in order.
    std::vector<std::string> battleKeys() const;
    // Requests answered with an error code, by message key, in order.
    std::vector<std::string> refusals() const;

    // The club the feature answers share with init/main.
    std::shared_ptr<ClubState> club() const;
    // The account's answer to `r`: `data` (with `upsert` unless it is null)
    // when the session is right, else its refusal. For the feature answers
    // installed beside the account's own.
    CannedAnswer answer(const RecordedRequest& r, const Json::Value& data, const Json::Value& upsert) const;
    // The refusal of `r` with the message key `key` (recorded in refusals()).
    CannedAnswer refuse(const std::string& key) const;

private:
    struct State;
    std::shared_ptr<State> mState;
};

}  // namespace testsupport
