/*
 * Keeps one in-memory game state per install and registers a handler for each cup, sweep,
 * friendly, glory-road and seize call that reads or changes it. A request passes through
 * respondChecked with the session check. Handlers that touch the state then take its lock, refuse
 * what the state does not allow, charge or credit the wallet, update the counters and build the
 * JSON reply. The calls depend on each other's order: a cup is selected before it is readied, a
 * sweep started before its results are fetched, and a club searched before it is seized. Replies
 * that move money carry the new balance as an upsert.
 */
#include "standin/CompetitionAnswers.h"

#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

namespace {

constexpr int kCupFree = 3;         // free challenges of every cup (the demo's cup table)
constexpr int kPaidChallenge = 20;  // euro
constexpr int kSweepRuns = 5;
constexpr int kSeizeBuyPrice = 20;  // ball coins

// A result other than "0" counts as played and won; groupScore, play and the refresh check all
// rest on that marker.
struct Match {
    int team;
    std::string result;  // "0" while unplayed
};

// The methods here take no lock themselves. The calling handler must already hold `lock`, and
// since std::mutex is not recursive, locking again inside a method would hang the request.
struct Competitions {
    std::mutex lock;
    std::shared_ptr<Wallet> wallet;

    // ---- cups
    int cupProgress = 1;                   // cups 1 and 2 open
    // Indexed by cup id minus 1. Cup 2 starts with its three free challenges gone, so selecting it
    // takes the paid path at once, while cup 3 is untouched.
    std::vector<int> used = {1, kCupFree, 0};  // challenges used per cup
    int running = 0;                       // the running cup, 0 for none
    // From stage 2 on, stage - 2 is the index of the current match in `knockout`: stage 2 plays
    // entry 0 and stage 4 plays entry 2.
    int stage = 1;                         // 1 group, 2.. knock-out round + 1
    int fail = 0;
    std::vector<Match> group, knockout;
    // One run of the day counts as used from the start, so at most four of the five can still be
    // started.
    int sweepUsed = 1;
    int sweepLeft = 0;  // runs of the sweep under way

    Json::Value teams(const std::vector<Match>& list) const {
        // Created as an array explicitly, so an empty list is written as [] and not as null.
        Json::Value out(Json::arrayValue);
        for (const Match& m : list) {
            Json::Value t(Json::objectValue);
            t["id"] = m.team;
            t["val"] = m.result;
            out.append(t);
        }
        return out;
    }
    // Three points for each played match, so the score runs from 0 to 9, and a score above 0 also
    // means that the draw can no longer be changed.
    int groupScore() const {
        int score = 0;
        for (const Match& m : group) score += m.result == "0" ? 0 : 3;
        return score;
    }
    // The running cup as cup/select and a type-1 cup/getInfo carry it.
    Json::Value runningCup(bool refreshInVal) const {
        Json::Value d(Json::objectValue);
        d["type"] = 1;
        d["id"] = std::to_string(running);
        d["step"] = stage;
        // Needs running to be 1 to 3, because 0 would index before the first entry; cupInfo checks
        // this first and select sets it. The number already includes the challenge under way, as
        // select counts it before building the answer.
        d["num"] = used[static_cast<size_t>(running - 1)];
        d["time"] = 0;
        d["BH1"] = groupScore() > 0 ? 1 : 0;  // no redraw once a group match is played
        d["fail"] = fail;
        d["score"] = groupScore();
        d["item"] = running == 1 ? "P:1001:2,P:1002:1" : running == 2 ? "P:1001:3" : "P:1002:2";
        // The two calls carry the redraw price in different shapes: cup/select nests it under
        // "val", cup/getInfo gives the plain string.
        if (refreshInVal) d["refresh"]["val"] = "P:3001:1";
        else d["refresh"] = "P:3001:1";
        d["relive"]["sub"] = "P:3001:2";
        d["H1"] = teams(group);
        d["H2"] = teams(knockout);
        d["BOX"] = "";
        return d;
    }
    Json::Value cupInfo() const {
        // Type 1 describes the running cup and type 0 the choice of cups, so the reply changes its
        // whole layout as soon as a cup is selected, won or given up.
        if (running) return runningCup(false);
        Json::Value d(Json::objectValue);
        d["type"] = 0;
        d["maxNum"] = kCupFree;
        d["step"] = cupProgress;
        d["refresh"] = "P:3001:1";
        for (int id = 1; id <= 3; ++id) {
            Json::Value c(Json::objectValue);
            c["id"] = id;
            c["num"] = used[static_cast<size_t>(id - 1)];
            c["sub"] = "M:euro:" + std::to_string(kPaidChallenge);
            c["limit"] = "";
            d["cup"].append(c);
        }
        d["BOX"] = "";
        return d;
    }
    CannedAnswer select(int cup) {
        if (running) return refusal("cup_running");
        // One cup beyond cupProgress is open too: with progress 1, cup 2 passes (2 - 1 is not
        // above 1) and cup 3 is refused until progress reaches 2.
        if (cup < 1 || cup > 3 || cup - 1 > cupProgress) return refusal("cup_locked");
        int& n = used[static_cast<size_t>(cup - 1)];
        Json::Value upsert;
        // The charge comes before any change of state, so a refusal for lack of euro leaves the
        // counter and the running cup as they were. For a free challenge `upsert` stays null.
        if (n >= kCupFree) {
            if (!wallet->spend("euro", kPaidChallenge)) return refusal("euro_notEnough");
            upsert = wallet->upsert("euro");
        }
        ++n;
        running = cup;
        stage = 1;
        fail = 0;
        // Both draws start over with every match unplayed, so nothing of an earlier cup carries
        // into this one.
        group = {{101, "0"}, {102, "0"}, {103, "0"}};
        knockout = {{104, "0"}, {102, "0"}, {101, "0"}};
        return okAnswer(runningCup(true), upsert);
    }
    // The stand-in plays a readied cup match at once: it is won.
    void play(int team) {
        if (stage == 1) {
            // A team outside the group, or one already beaten, changes nothing.
            for (Match& m : group)
                if (m.team == team && m.result == "0") m.result = "2:1";
            // The group is left only when all three matches have a result; the third win moves
            // stage from 1 to 2, and the next ready plays the first knock-out match.
            bool done = true;
            for (const Match& m : group) done = done && m.result != "0";
            if (done) stage = 2;
        } else if (stage - 2 < static_cast<int>(knockout.size()) && knockout[static_cast<size_t>(stage - 2)].team == team) {
            // The rounds are won strictly in order, because the condition above accepts only the
            // team of the current round: 104 first, then 102, then 101.
            knockout[static_cast<size_t>(stage - 2)].result = "1:0";
            // The stage is raised before the comparison. Winning the third match takes it from 4
            // to 5, and 5 - 2 equals the three knock-out entries, which ends the cup.
            if (++stage - 2 == static_cast<int>(knockout.size())) {  // the cup is won
                running = 0;
                // Held at 3, the id of the last cup; cupInfo and sweepInfo both report this value
                // as "step".
                if (cupProgress < 3) ++cupProgress;
            }
        }
    }

    // The euro price of sweep run `run` (counted from 1): the first two free.
    static int sweepRunPrice(int run) { return run < 3 ? 0 : 10 * (run - 2); }
    Json::Value sweepInfo() const {
        Json::Value d(Json::objectValue);
        d["step"] = cupProgress;
        d["maxNum"] = kSweepRuns;
        d["time"] = 30;
        d["finish"] = "M:euro:5";
        Json::Value c(Json::objectValue);
        c["id"] = 1;
        c["num"] = sweepUsed;
        d["cup"].append(c);
        // The listed prices come from sweepRunPrice, which cupFast/start also charges by, so the
        // table and the bill agree: 0, 0, 10, 20 and 30 euro for runs 1 to 5.
        for (int run = 1; run <= kSweepRuns; ++run) {
            Json::Value cost(Json::objectValue);
            cost["id"] = run;
            cost["sub"] = "M:euro:" + std::to_string(sweepRunPrice(run));
            cost["limit"] = "";
            d["config"].append(cost);
        }
        return d;
    }

    // ---- friendlies
    int friendlies = 10;
    bool friendlyRewardTaken = false;

    // ---- glory road
    int climbsLeft = 3;
    bool climbing = false;
    // Any value above 0 offers the choice of a reward buff; making the choice sets it to 0.
    int rewardStars = 2;  // reward buffs to choose before the climb
    int storey = 1, bestStorey = 7, climbStars = 0, starsLeft = 0;
    std::vector<int> offersLeft = {1, 2, 3};
    std::vector<std::pair<int, int>> buffs;  // (line, percent) gained in this climb
    int teamTurn = 0;

    Json::Value gloryInfo() const {
        Json::Value d(Json::objectValue);
        d["freeTime"] = climbsLeft;
        d["flag"] = climbing ? 1 : 0;
        d["star"] = rewardStars;
        d["ciriBuff"] = Json::Value(Json::arrayValue);
        // The four lines are offered at 3, 4, 5 and 6 percent. climb/getCRbuff grants 2 + line as
        // well, so the two formulas have to change together. Once the choice is made the array
        // stays empty.
        for (int line = 1; rewardStars > 0 && line <= 4; ++line) {
            Json::Value b(Json::objectValue);
            b["type"] = line;
            b["buff"] = 2 + line;
            d["ciriBuff"].append(b);
        }
        d["buy"] = Json::Value(Json::arrayValue);
        // Offer ids count from 1, so id - 1 is the row. climb/buyBuff holds the same table, and an
        // edit to one must be made in the other or the shop would show a price it does not charge.
        static const int kOffers[][3] = {{1, 1, 5}, {2, 2, 8}, {3, 4, 12}};  // line, stars, percent
        for (int id : offersLeft) {
            Json::Value b(Json::objectValue);
            b["id"] = id;
            b["type"] = kOffers[id - 1][0];
            b["cost"] = kOffers[id - 1][1];
            b["buff"] = kOffers[id - 1][2];
            d["buy"].append(b);
        }
        return d;
    }
    Json::Value gloryTeams() {
        Json::Value out(Json::arrayValue);
        for (int i = 0; i < 3; ++i) {
            Json::Value t(Json::objectValue);
            t["star"] = i + 1;
            // Each refresh turns the three teams by one place while stars and awards stay with the
            // slot: turn 0 lists 11, 12, 13 and turn 1 lists 12, 13, 11.
            t["tid"] = 11 + (teamTurn + i) % 3;
            t["award"] = "M:qiubi:" + std::to_string(100 * (i + 1)) + ",P:1001:" + std::to_string(i + 1);
            out.append(t);
        }
        return out;
    }
    Json::Value gloryChallenge() {
        Json::Value d(Json::objectValue);
        d["maxStar"] = 21;
        d["maxStorey"] = bestStorey;
        d["nowStorey"] = storey;
        d["blMaxStar"] = climbStars;
        d["blEndStar"] = starsLeft;
        d["cost"] = 0;
        d["teamArr"] = gloryTeams();
        d["buff"] = Json::Value(Json::arrayValue);
        // Holds the reward buff chosen before the climb as well as the one bought in the shop, in
        // the order they were gained.
        for (const auto& [line, percent] : buffs) {
            Json::Value b(Json::objectValue);
            b["type"] = line;
            b["buff"] = percent;
            d["buff"].append(b);
        }
        return d;
    }

    // ---- seize
    int seizeNum = 5;
    // Seconds on the std::time clock; 0 means no protection.
    long long protectedUntil = 0;
    int freeProtection = 1;
    // An index into kSeizeClubs, or -1 until the first search, which seize/start refuses.
    int found = -1;  // the club found last
    std::vector<Json::Value> reports;
};

// seize/search steps through these rows modulo 4, so a club added here also needs that number
// changed.
const char* const kSeizeClubs[][2] = {
    {"Harbour Town", "t1"}, {"Riverside", "t2"}, {"Old Mill", "t3"}, {"Hillcrest", "t1"}};

Json::Value seizeInfo(const Competitions& c) {
    Json::Value d(Json::objectValue);
    d["num"] = c.seizeNum;
    d["add"] = 1;
    d["sub"] = "M:qiubi:" + std::to_string(kSeizeBuyPrice);
    d["safe"] = static_cast<Json::Int64>(c.protectedUntil);
    // seize/start files one report for each seize it wins, so the number of reports is the number
    // of successes. The two fixed entries of seize/getLog are not in this list and do not count.
    d["success"] = static_cast<int>(c.reports.size());
    d["buynumitem"] = "";
    d["name"] = "";
    d["free_safe_num"] = c.freeProtection;
    d["isOpen"] = true;
    return d;
}

// Needs n from 0 to 3, the rows of kSeizeClubs. Search and start both build the club here, so the
// club that is seized has the same uid, level and name as the one found.
Json::Value seizeClub(int n) {
    Json::Value user(Json::objectValue);
    user["uid"] = 6001 + n;
    user["lv"] = 24 + 2 * n;
    user["name"] = kSeizeClubs[n][0];
    user["ico"] = kSeizeClubs[n][1];
    return user;
}

}  // namespace

void installCompetitionAnswers(StandInServer& server, const std::shared_ptr<Wallet>& wallet, const SessionCheck& session) {
    // The references are used only while this function runs; the handlers themselves hold shared
    // pointers.
    auto on = [&server, &session](const std::string& call, Responder answer) {
        respondChecked(server, session, call, std::move(answer));
    };
    // Every handler that needs the state captures this pointer by value, which keeps the state
    // alive after the install has returned.
    auto c = std::make_shared<Competitions>();
    c->wallet = wallet;
    using Guard = std::lock_guard<std::mutex>;

    // ---- cups
    on("cup/getInfo", [c](const RecordedRequest&) {
        Guard g(c->lock);
        return okAnswer(c->cupInfo());
    });
    on("cup/select", [c](const RecordedRequest& r) {
        Guard g(c->lock);
        return c->select(intParam(r, "cup"));
    });
    on("cup/refresh", [c](const RecordedRequest&) {
        Guard g(c->lock);
        // A redraw is possible only in the group stage and before the first win, since replacing
        // the group later would wipe results already gained.
        if (!c->running || c->stage != 1 || c->groupScore() > 0) return refusal("cup_cannotRefresh");
        c->group = {{103, "0"}, {101, "0"}, {104, "0"}};
        Json::Value d(Json::objectValue);
        d["sub"] = "P:3001:1";
        d["H1"] = c->teams(c->group);
        return okAnswer(d);
    });
    on("cup/clear", [c](const RecordedRequest&) {
        Guard g(c->lock);
        // The reply tells whether there was a cup to give up. Its challenge stays counted in
        // `used`, so giving up does not hand it back.
        const bool was = c->running != 0;
        c->running = 0;
        return okAnswer(Json::Value(was));
    });
    on("cup/ready", [c](const RecordedRequest& r) {
        Guard g(c->lock);
        if (!c->running || c->fail) return refusal("cup_notRunning");
        const int team = intParam(r, "id");
        // The match is decided here, before the line-ups are sent. The next cup/getInfo therefore
        // already shows the win, or the list of cups if this was the last round.
        c->play(team);
        Json::Value d(Json::objectValue);
        d["P1"] = clubSide("Coach");
        d["P2"] = rivalSide("Cup side " + std::to_string(team), team, 7101);
        return okAnswer(d);
    });
    on("cup/relive", [c](const RecordedRequest&) {
        Guard g(c->lock);
        if (!c->fail) return refusal("cup_notFailed");
        c->fail = 0;
        return okAnswer(Json::Value(Json::objectValue));
    });
    on("cupFast/getInfo", [c](const RecordedRequest&) {
        Guard g(c->lock);
        return okAnswer(c->sweepInfo());
    });
    on("cupFast/start", [c, wallet](const RecordedRequest& r) {
        Guard g(c->lock);
        const int runs = intParam(r, "num");
        // The day's runs are shared: with one used, four more fit (1 + 4 = 5) and five are
        // refused.
        if (runs < 1 || c->sweepUsed + runs > kSweepRuns) return refusal("cupFast_numNotEnough");
        if (intParam(r, "id") > c->cupProgress) return refusal("cup_locked");
        // The runs are paid when the sweep starts, at the price table's
        // euro price of each run.
        int price = 0;
        // Adds up the price of each run by its place in the day. With one used and four asked for,
        // runs 2 to 5 cost 0 + 10 + 20 + 30 = 60 euro.
        for (int run = c->sweepUsed + 1; run <= c->sweepUsed + runs; ++run) price += Competitions::sweepRunPrice(run);
        if (!wallet->spend("euro", price)) return refusal("money_euroNotEnough");
        c->sweepLeft = runs;
        return okAnswer(Json::Value(Json::objectValue), wallet->upsert("euro"));
    });
    on("cupFast/result", [c, wallet](const RecordedRequest&) {
        Guard g(c->lock);
        if (c->sweepLeft < 1) return refusal("cupFast_notStart");
        // Each result moves one run from left to used, so their sum stays the same until the sweep
        // is over, and a result asked for beyond that is refused.
        --c->sweepLeft;
        ++c->sweepUsed;
        wallet->gain("qiubi", 100);
        Json::Value d(Json::objectValue);
        d["add"] = "M:qiubi:100,P:1001:1";
        d["sub"] = "M:jingli:5";
        return okAnswer(d, wallet->upsert("qiubi"));
    });
    on("cupFast/finish", [c](const RecordedRequest&) {
        Guard g(c->lock);
        // The runs still open count as used, so they cannot be started a second time.
        c->sweepUsed += c->sweepLeft;
        c->sweepLeft = 0;
        return okAnswer(Json::Value(Json::objectValue));
    });

    // ---- friendlies
    on("pvpfship/getInfo", [c](const RecordedRequest&) {
        Guard g(c->lock);
        Json::Value d(Json::objectValue);
        d["num"] = c->friendlies;
        d["lj"] = c->friendlyRewardTaken ? 1 : 0;
        d["sort"] = 4;
        d["slvl"] = "B";
        return okAnswer(d);
    });
    on("pvpfship/search", [](const RecordedRequest& r) {
        static const char* const kClubs[] = {"North End", "Lakeside", "Bay Rangers", "Castle Park", "Elm Street",
                                             "Kings Road"};
        const std::string name = r.param("name");
        Json::Value rows(Json::arrayValue);
        for (int i = 0; i < 6; ++i) {
            // An empty name lists all six clubs; otherwise the text must occur in the name, with
            // upper and lower case distinct. Ids come from the position in the full table, so a
            // filtered club keeps its uid: "Lake" finds only Lakeside, still 3102.
            if (!name.empty() && std::string(kClubs[i]).find(name) == std::string::npos) continue;
            Json::Value t(Json::objectValue);
            t["uid"] = 3101 + i;
            t["lv"] = 22 + i;
            t["name"] = kClubs[i];
            t["ico"] = "t" + std::to_string(1 + i % 3);
            t["AP"] = 4100 + 90 * i;
            t["isfriend"] = i < 2 ? 1 : 0;
            rows.append(t);
        }
        Json::Value d(Json::objectValue);
        d["rows"] = rows;
        return okAnswer(d);
    });
    on("pvpfship/getLog", [](const RecordedRequest&) {
        return okAnswer(parseJson(
            R"([{"uid":3101,"name":"North End","sc":[2,1],"key":"friendly-1","init":1,"seise":0},)"
            R"({"uid":3103,"name":"Bay Rangers","sc":[0,0],"key":"friendly-2","init":0,"seise":0},)"
            R"({"uid":3102,"name":"Lakeside","sc":[1,3],"key":"friendly-3","init":1,"seise":0}])"));
    });
    on("pvpfship/getReward", [c, wallet](const RecordedRequest&) {
        Guard g(c->lock);
        // The flag makes the reward a one-time claim: it is set before the wallet is credited, all
        // under the lock, so two requests at once cannot both collect.
        if (c->friendlies < 10 || c->friendlyRewardTaken) return refusal("award_got");
        c->friendlyRewardTaken = true;
        wallet->gain("qiubi", 200);
        return okAnswer(Json::Value("P:1001:2,M:qiubi:200"), wallet->upsert("qiubi"));
    });
    on("pvpfship/ready", [](const RecordedRequest& r) {
        Json::Value d(Json::objectValue);
        d["P1"] = clubSide("Coach");
        d["P2"] = rivalSide("Friendly " + r.param("user"), 9, kRivalManagerKeys);
        return okAnswer(d);
    });

    // ---- glory road
    on("climb/getInfo", [c](const RecordedRequest&) {
        Guard g(c->lock);
        return okAnswer(c->gloryInfo());
    });
    on("climb/getCRbuff", [c](const RecordedRequest& r) {
        Guard g(c->lock);
        const int line = intParam(r, "type");
        if (c->rewardStars < 1 || line < 1 || line > 4) return okAnswer(Json::Value(false));
        c->buffs.push_back({line, 2 + line});
        // One choice uses up the whole offer, and a second request answers false.
        c->rewardStars = 0;
        return okAnswer(Json::Value(true));
    });
    on("climb/challenge", [c](const RecordedRequest&) {
        Guard g(c->lock);
        // Only the call that begins the climb uses one of the three; later calls during it just
        // report where it stands. `buffs` is not cleared here, so a reward buff picked beforehand
        // shows in the answer.
        if (!c->climbing) {
            if (c->climbsLeft < 1) return refusal("league_numNotEnough");
            --c->climbsLeft;
            c->climbing = true;
            c->storey = 1;
            c->climbStars = c->starsLeft = 6;  // the stars the layers before brought
        }
        return okAnswer(c->gloryChallenge());
    });
    on("climb/buyBuff", [c](const RecordedRequest& r) {
        Guard g(c->lock);
        static const int kOffers[][3] = {{1, 1, 5}, {2, 2, 8}, {3, 4, 12}};
        const int id = intParam(r, "id");
        bool onSale = false;
        for (int o : c->offersLeft) onSale = onSale || o == id;
        if (!onSale || c->starsLeft < kOffers[id - 1][1]) return okAnswer(Json::Value(false));
        c->starsLeft -= kOffers[id - 1][1];
        c->buffs.push_back({kOffers[id - 1][0], kOffers[id - 1][2]});
        c->offersLeft.clear();  // one buff a visit of the shop
        return okAnswer(Json::Value(true));
    });
    on("climb/refresh", [c](const RecordedRequest&) {
        Guard g(c->lock);
        ++c->teamTurn;
        return okAnswer(c->gloryTeams());
    });
    on("climb/ready", [](const RecordedRequest& r) {
        Json::Value d(Json::objectValue);
        d["P1"] = clubSide("Coach");
        d["P2"] = rivalSide("Glory side " + r.param("tid"), intParam(r, "tid"), 7301);
        return okAnswer(d);
    });
    on("climb/showSort", [](const RecordedRequest& r) {
        static const char* const kNames[] = {"North End", "Lakeside", "Harbour Town", "Riverside", "Old Mill",
                                             "Hillcrest"};
        const int group = intParam(r, "gid") < 1 ? 1 : intParam(r, "gid");
        const int page = intParam(r, "page") < 1 ? 1 : intParam(r, "page");
        Json::Value rows(Json::arrayValue);
        // Pages 1 and 2 hold twelve rows each; a later page answers an empty array, which marks
        // the end of the ranking.
        for (int i = 0; i < 12 && page <= 2; ++i) {
            const int n = (page - 1) * 12 + i;
            Json::Value row(Json::objectValue);
            row["sort"] = n;
            row["name"] = std::string(kNames[n % 6]) + " " + std::to_string(group) + "-" + std::to_string(n + 1);
            // Falls by 2 a place and 5 a group: group 1 starts at 55, and its last row (n = 23)
            // has 9, so no value there drops below zero.
            row["max"] = 60 - 2 * n - 5 * group;
            rows.append(row);
        }
        return okAnswer(rows);
    });

    // ---- seize
    on("seize/getInfo", [c](const RecordedRequest&) {
        Guard g(c->lock);
        return okAnswer(seizeInfo(*c));
    });
    on("seize/search", [c](const RecordedRequest&) {
        Guard g(c->lock);
        c->protectedUntil = 0;  // searching gives the protection up
        // From -1 the first search gives club 0, then 1, 2, 3 and 0 again, so the order of
        // opponents is predictable.
        c->found = (c->found + 1) % 4;
        Json::Value d(Json::objectValue);
        d["sub"] = "";
        d["user"] = seizeClub(c->found);
        // The points promised here, 40, 55, 70 or 85 by club, are worked out by the same formula
        // in seize/start; the two must stay equal for the gain to match the offer.
        d["itemNum"] = 40 + 15 * c->found;
        d["per"] = 75 - 10 * c->found;
        Json::Value hero(Json::objectValue);
        hero["id"] = 1401 + c->found;
        hero["key"] = 7401 + c->found;
        hero["name"] = hero["fname"] = std::string("Captain of ") + kSeizeClubs[c->found][0];
        hero["pt"] = 3;
        hero["qlv"] = 3;
        hero["lv"] = 20;
        hero["AP"] = 1100 + 40 * c->found;
        d["hero"] = hero;
        return okAnswer(d);
    });
    on("seize/start", [c, wallet](const RecordedRequest&) {
        Guard g(c->lock);
        if (c->found < 0) return refusal("seize_noTarget");
        if (c->seizeNum < 1) return refusal("seize_numNotEnough");
        --c->seizeNum;
        c->protectedUntil = 0;
        const int gained = 40 + 15 * c->found;
        wallet->gain("yanjiu", gained);
        Json::Value d(Json::objectValue);
        // Numbered before the report is filed, so the first seize is "seize-1" and its report has
        // key 1.
        d["key"] = "seize-" + std::to_string(c->reports.size() + 1);
        d["item"] = "M:yanjiu:" + std::to_string(gained);
        d["user"] = seizeClub(c->found);
        d["result"].append(2);
        d["result"].append(1);
        Json::Value report(Json::objectValue);
        report["uid"] = d["user"]["uid"];
        report["name"] = d["user"]["name"];
        report["key"] = static_cast<int>(c->reports.size()) + 1;
        report["sc"] = d["result"];
        report["init"] = 1;
        report["item"] = d["item"];
        // Newest first; seize/getLog keeps this order and puts its two fixed entries after it.
        c->reports.insert(c->reports.begin(), report);
        return okAnswer(d, wallet->upsert("yanjiu"));
    });
    on("seize/buynum", [c, wallet](const RecordedRequest&) {
        Guard g(c->lock);
        if (!wallet->spend("qiubi", kSeizeBuyPrice)) return refusal("qiubi_notEnough");
        ++c->seizeNum;
        Json::Value d(Json::objectValue);
        d["num"] = c->seizeNum;
        d["sub"] = "M:qiubi:" + std::to_string(kSeizeBuyPrice);
        return okAnswer(d, wallet->upsert("qiubi"));
    });
    on("seize/openSafe", [c, wallet](const RecordedRequest& r) {
        Guard g(c->lock);
        const int type = intParam(r, "type");
        const long long now = static_cast<long long>(std::time(nullptr));
        Json::Value upsert;
        if (type == 0) {
            if (c->freeProtection < 1) return refusal("seize_noFreeSafe");
            --c->freeProtection;
        } else {
            if (!wallet->spend("euro", type == 1 ? 10 : 40)) return refusal("euro_notEnough");
            upsert = wallet->upsert("euro");
        }
        // Time is added to protection still running and otherwise counted from now: with one hour
        // left, two more hours make three, while an expired end is ignored.
        c->protectedUntil = (c->protectedUntil > now ? c->protectedUntil : now) + (type == 2 ? 8 : 2) * 3600;
        Json::Value d(Json::objectValue);
        d["time"] = static_cast<Json::Int64>(c->protectedUntil);
        return okAnswer(d, upsert);
    });
    on("seize/sort", [](const RecordedRequest&) {
        static const char* const kNames[] = {"Kings Road", "North End", "Lakeside", "Castle Park", "Harbour Town",
                                             "Elm Street", "Riverside", "Old Mill", "Bay Rangers", "Hillcrest"};
        Json::Value rows(Json::arrayValue);
        for (int i = 0; i < 10; ++i) {
            Json::Value row(Json::objectValue);
            row["uid"] = 6101 + i;
            row["name"] = kNames[i];
            row["ico"] = "t" + std::to_string(1 + i % 3);
            row["val"] = 48 - 4 * i;
            rows.append(row);
        }
        return okAnswer(rows);
    });
    on("seize/getLog", [c](const RecordedRequest&) {
        Guard g(c->lock);
        Json::Value rows(Json::arrayValue);
        for (const Json::Value& r : c->reports) rows.append(r);
        rows.append(parseJson(R"({"uid":6102,"name":"North End","key":91,"sc":[1,2],"init":0,"item":"M:yanjiu:-25"})"));
        rows.append(parseJson(R"({"uid":6105,"name":"Harbour Town","key":92,"sc":[3,0],"init":1,"item":"M:yanjiu:60"})"));
        return okAnswer(rows);
    });
}

}  // namespace testsupport
