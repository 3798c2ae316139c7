/*
 * Answers the club league's side calls and the hegemony calls, with rows computed from small
 * formulas so that a test can predict each name, strength and uid. Read-only calls build their
 * reply from the request alone. Calls that buy, collect or bet draw on the shared wallet, and
 * those that must remember something also use one locked state created per install. Payment comes
 * before any change of that state, so a refused purchase or bet leaves it as it was.
 */
#include "standin/WorldClubAnswers.h"

#include <mutex>
#include <string>

namespace testsupport {

namespace {

constexpr int kClearPrice = 10;   // dollars
constexpr int kBuyPrice = 20;     // dollars
constexpr int kBoardChips = 36;   // what the board (league/getInfo) offers to collect
// The position is the group number used by bracketClubs, from S as 0, the strongest, to D as 4.
const char* const kGroups[] = {"S", "A", "B", "C", "D"};

// One object per install, kept alive by the responders that capture it; `lock` must be held to
// touch the other fields. `bought` starts at 1, so the first purchase reports 2.
struct WorldClub {
    std::mutex lock;
    int bought = 1;  // challenges bought today, as the board reports
    bool chipsCollected = false;
    int bet = 0;  // the kind of the bet placed, 0 for none
    int betOn = 0;
};

// There are eight names, and the index is taken modulo 8 wherever a list can run past them.
const char* const kClubs[] = {"Harbour Town", "Riverside", "Old Mill",  "Hillcrest",
                              "Bay Rangers",  "North End", "Lakeside",  "Castle Park"};

// A ranking page of a league group: 9 clubs a page, three pages.
Json::Value leaguePage(const std::string& group, int page) {
    Json::Value rows(Json::arrayValue);
    // A page outside 1 to 3 gives an empty array, not an error.
    for (int i = 0; i < 9 && page >= 1 && page <= 3; ++i) {
        // Counts from 0 across the pages. The first row of page 2 in group C has n = 9: "Riverside
        // C10", level 31, AP 4795, uid "2109".
        const int n = (page - 1) * 9 + i;
        Json::Value p(Json::objectValue);
        p["name"] = std::string(kClubs[n % 8]) + " " + group + std::to_string(n + 1);
        p["lv"] = 40 - n;
        p["AP"] = 5200 - 45 * n;
        p["ico"] = "teamicon_" + std::to_string(1 + n % 5);
        // Text here, whereas bracketClubs sends its uids as numbers.
        p["uid"] = std::to_string(2100 + n);
        p["order"] = n;
        rows.append(p);
    }
    return rows;
}

// The clubs of a level group in bracket order; uids 8100 + 10 * group + i.
Json::Value bracketClubs(int group) {
    Json::Value users(Json::arrayValue);
    for (int i = 0; i < 8; ++i) {
        Json::Value u(Json::objectValue);
        // Steps of 10 keep the eight uids of one group apart from the next. Group C is 3, so its
        // first club is 8130, Hillcrest, level 36, AP 6600.
        u["uid"] = 8100 + 10 * group + i;
        u["name"] = kClubs[(i + group) % 8];
        u["lv"] = 45 - 3 * group - i;
        u["AP"] = 7800 - 400 * group - 60 * i;
        u["ico"] = "teamicon_" + std::to_string(1 + i % 5);
        users.append(u);
    }
    return users;
}

// An empty or unknown name falls back to C, the same default the league calls use when "slvl" is
// empty.
int groupIndex(const std::string& slvl) {
    for (int i = 0; i < 5; ++i)
        if (slvl == kGroups[i]) return i;
    return 3;  // the club's own group, C
}

}  // namespace

// `wallet` is shared with the caller, so a balance changed by these calls is seen there and by
// other answers using the same wallet.
void installWorldClubAnswers(StandInServer& server, const std::shared_ptr<Wallet>& wallet, const SessionCheck& session) {
    auto on = [&server, &session](const std::string& call, Responder answer) {
        respondChecked(server, session, call, std::move(answer));
    };
    // A fresh state for this install: no bet placed and the chips not yet collected.
    auto w = std::make_shared<WorldClub>();
    using Guard = std::lock_guard<std::mutex>;

    // ---- the club league
    on("league/Page", [](const RecordedRequest& r) {
        Json::Value d(Json::objectValue);
        d["page"] = leaguePage(r.param("slvl").empty() ? "C" : r.param("slvl"), intParam(r, "page"));
        return okAnswer(d);
    });
    on("league/chSlvl", [](const RecordedRequest& r) {
        const std::string group = r.param("slvl").empty() ? "C" : r.param("slvl");
        Json::Value d(Json::objectValue);
        Json::Value base(Json::arrayValue);
        // Two clubs outside the paged table, with AP 6000 and 5850 against 5200 for its first row,
        // and uids 2010 and 2011 below the table's 2100.
        for (int i = 0; i < 2; ++i) {
            Json::Value p(Json::objectValue);
            p["name"] = std::string(i ? "Lakeside " : "North End ") + group;
            p["lv"] = 44 - i;
            p["AP"] = 6000 - 150 * i;
            p["ico"] = "teamicon_" + std::to_string(1 + i);
            p["uid"] = std::to_string(2010 + i);
            p["order"] = i;
            base.append(p);
        }
        d["base"] = base;
        d["page"] = leaguePage(group, 1);
        // Has to match the page limit in leaguePage, or a client would be offered empty pages or
        // miss some.
        d["totPage"] = 3;
        return okAnswer(d);
    });
    on("league/ready", [](const RecordedRequest& r) {
        Json::Value d(Json::objectValue);
        d["P1"] = clubSide("Coach");
        d["P2"] = rivalSide("League rival " + r.param("user"), 9, kRivalManagerKeys);
        return okAnswer(d);
    });
    // Type 1 the items, type 2 the players, both priced in chips.
    on("league/shop_list", [](const RecordedRequest& r) {
        // Any type other than "2", a missing one included, gets the items.
        if (r.param("type") == "2")
            return okAnswer(parseJson(
                R"([{"id":21,"honor":0,"money":900,"type":2,"key":{"id":1001,"key":0,"AP":1520,"slv":1,"qlv":3,)"
                R"("ico":"1","res":"0","name":"Marco Vela","fname":"Marco Vela"}},)"
                R"({"id":22,"honor":50,"money":1400,"type":2,"key":{"id":1002,"key":0,"AP":1710,"slv":2,"qlv":5,)"
                R"("ico":"2","res":"0","name":"Tomas Brandt","fname":"Tomas Brandt"}}])"));
        return okAnswer(parseJson(R"([{"id":11,"key":1001,"honor":0,"money":30,"type":1},)"
                                  R"({"id":12,"key":1101,"honor":20,"money":120,"type":1},)"
                                  R"({"id":13,"key":2101,"honor":0,"money":60,"type":1},)"
                                  R"({"id":14,"key":3001,"honor":0,"money":15,"type":1}])"));
    });
    on("league/shop_buy", [wallet](const RecordedRequest& r) {
        // The prices repeat the "money" values of the two shop lists and must change with them; id
        // 12, for example, costs 120 in both.
        static const std::pair<int, int> kPrices[] = {{11, 30}, {12, 120}, {13, 60}, {14, 15}, {21, 900}, {22, 1400}};
        const int id = intParam(r, "id");
        for (const auto& [good, price] : kPrices) {
            if (good != id) continue;
            // An id is looked up first and paid for second, so an unknown one costs nothing. There
            // is no stock count: the same good can be bought again while the chips last.
            if (!wallet->spend("chouma", price)) return refusal("chip_notEnough");
            return okAnswer(Json::Value(price));
        }
        return refusal("goods_notExist");
    });
    on("league/clear", [wallet](const RecordedRequest&) {
        if (!wallet->spend("meijin", kClearPrice)) return refusal("meijin_notEnough");
        return okAnswer(Json::Value(kClearPrice));
    });
    on("league/buyNum", [w, wallet](const RecordedRequest&) {
        // Payment and count happen under one lock, so two purchases at once cannot report the same
        // count. The first one answers [20,2].
        Guard g(w->lock);
        if (!wallet->spend("meijin", kBuyPrice)) return refusal("meijin_notEnough");
        ++w->bought;
        Json::Value d(Json::arrayValue);
        d.append(kBuyPrice);
        d.append(w->bought);
        return okAnswer(d);
    });
    on("league/getMoney", [w, wallet](const RecordedRequest&) {
        Guard g(w->lock);
        // Asking again is answered with 0 chips, not a refusal. The flag is tested and set under
        // the lock, so two simultaneous requests cannot both be paid.
        if (w->chipsCollected) return okAnswer(Json::Value(0));
        w->chipsCollected = true;
        wallet->gain("chouma", kBoardChips);
        return okAnswer(Json::Value(kBoardChips));
    });

    // ---- hegemony
    on("hedge/getInfo", [](const RecordedRequest& r) {
        const int group = groupIndex(r.param("slvl"));
        Json::Value d(Json::objectValue);
        // Sends back the group actually used, so a request for an unknown one learns that it got
        // C.
        d["slvl"] = kGroups[group];
        d["step"] = 0;  // the pre-four stage is being played: bets are open
        d["time"] = 95;
        d["user"] = bracketClubs(group);
        // The stages are sent as empty arrays, so the fields are present even without entries.
        for (const char* stage : {"S1", "S2", "S3"}) d[stage] = Json::Value(Json::arrayValue);
        return okAnswer(d);
    });
    on("hebet/getInfo", [w](const RecordedRequest&) {
        Guard g(w->lock);
        // The same clubs hedge/getInfo gives for C, uids 8130 to 8137, so an id from one screen
        // means the same club on the other.
        const Json::Value clubs = bracketClubs(3);
        Json::Value d(Json::objectValue);
        for (int i = 0; i < 8; ++i) {  // the clubs of group C
            Json::Value u = clubs[i];
            u["fans"] = 1200 - 100 * i;
            u["first"] = i % 3;
            d["user"].append(u);
        }
        d["bet"] = w->bet;
        d["slvl"] = "C";
        d["odds"] = 3;
        // The two stakes on offer, for bet kinds 1 and 2; doBet charges the same 50 and 200.
        d["rs"].append(50);
        d["rs"].append(200);
        return okAnswer(d);
    });
    on("hebet/doBet", [w, wallet](const RecordedRequest& r) {
        Guard g(w->lock);
        const int kind = intParam(r, "bet");
        // The checks run from cheapest to final: a bet already placed, an unknown kind, then the
        // payment. The bet is stored only after the chips are spent, so a refused attempt can be
        // repeated, while a second bet is refused for good.
        if (w->bet) return refusal("hebet_betDone");
        if (kind != 1 && kind != 2) return refusal("hebet_betError");
        const int price = kind == 1 ? 50 : 200;
        if (!wallet->spend("chouma", price)) return refusal("chip_notEnough");
        w->bet = kind;
        w->betOn = intParam(r, "id");
        Json::Value d(Json::objectValue);
        // 10 fans for kind 1, 20 for kind 2.
        d["fans"] = 10 * kind;
        d["bet"] = price;
        return okAnswer(d);
    });
    on("hedge/getHecha", [](const RecordedRequest& r) {
        // A missing or too small page counts as page 1; one above 2 is kept and answered with no
        // clubs.
        const int page = intParam(r, "page") < 1 ? 1 : intParam(r, "page");
        Json::Value d(Json::objectValue);
        d["curPage"] = page;
        d["totPage"] = 2;
        // Set before the loop because a page past the end appends nothing and would otherwise lack
        // the field.
        d["user"] = Json::Value(Json::arrayValue);
        for (int i = 0; i < 5 && page <= 2; ++i) {
            // Continues over both pages: page 2 starts at n = 5 with season 25, "North End", level
            // 45, AP 8450 and uid 8905.
            const int n = (page - 1) * 5 + i;
            Json::Value u(Json::objectValue);
            u["i"] = 30 - n;  // the season
            u["name"] = kClubs[n % 8];
            u["lv"] = 50 - n;
            u["AP"] = 9000 - 110 * n;
            u["ico"] = "teamicon_" + std::to_string(1 + n % 5);
            u["uid"] = 8900 + n;
            d["user"].append(u);
        }
        return okAnswer(d);
    });
}

}  // namespace testsupport
