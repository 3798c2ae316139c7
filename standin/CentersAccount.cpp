/*
 * Answers the yunying/ and fans/ calls from one mutable State, so that a purchase, a petition or a
 * sale shows in later answers. install() registers one handler per call; each shares the State
 * through a shared_ptr, locks it for its whole run, and changes it where the request allows. A row
 * is first built by createSeat and then raised by upSeat. A sale goes from csSell, optionally
 * through clearSell, to jsSell, and the next can start only after that.
 */
#include "standin/CentersAccount.h"

#include "standin/AnswerKit.h"

#include <json/json.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

namespace {

constexpr int kRows = 8;
constexpr int kLevels = 5;

CannedAnswer ok(const Json::Value& data, const std::string& money = "") {
    Json::Value upsert;
    // Assigning a member turns the null value into an object; with no money it stays null and
    // okAnswer() leaves "upsert" out.
    if (!money.empty()) upsert["M"] = money;
    return okAnswer(data, upsert);
}

// "stand|row" -> (stand, row); (0, 0) when not two numbers.
std::pair<int, int> splitKey(const std::string& key) {
    // "2|5" gives (2, 5): the first atoi stops at the bar and the second starts behind it. The
    // callers refuse anything below 1, so (0, 0) serves as the mark of a bad key.
    const size_t bar = key.find('|');
    if (bar == std::string::npos) return {0, 0};
    return {std::atoi(key.c_str()), std::atoi(key.c_str() + bar + 1)};
}

}  // namespace

// The methods take no lock themselves; the caller holds `lock`, which is not recursive. The
// handlers share ownership, so the state can outlive the CentersAccount that installed them.
struct CentersAccount::State {
    CentersAccountConfig config;
    mutable std::mutex lock;
    int ticketNow = 1, ticketNext = 2;
    int score = 120, seats = 3000;
    std::map<int, std::vector<int>> rowLevels;  // stand -> level of rows 1..8
    // Petitions: ids and states in the server's order.
    std::vector<std::pair<int, int>> tasks = {{1, 0}, {99, 0}, {3, 0}, {4, 2}, {5, 3}};
    // petitionOk equals the number of tasks in state 3: one at the start, and tjTask raises it
    // with each task it moves there.
    int petitionFree = 1, petitionOk = 1;
    // Souvenirs: id, stock, key, proceeds.
    struct Souvenir {
        int id, num, key;
        const char* add;
    };
    // Seven specials after the three fixed ones: two pages of them.
    std::vector<Souvenir> souvenirs = {{-1, 3, 1, "M:yanjiu:40"}, {-2, 2, 2, "M:yanjiu:80"}, {-3, 1, 3, "M:qiubi:200"},
                                       {1001, 1, 4, ""},          {1101, 2, 5, ""},          {2101, 1, 6, ""},
                                       {3001, 3, 7, ""},          {927, 1, 8, ""},           {979, 2, 9, ""},
                                       {4001, 1, 10, ""}};
    // The id of the souvenir on sale, 0 for none. The fixed ones have negative ids, so tests
    // compare with 0 and not by sign.
    int shop = 0;
    // Unix time in seconds at which the sale ends; 0 when there is none or clearSell has ended the
    // wait.
    long long saleEnd = 0;

    Json::Value ticket() const {
        Json::Value d(Json::objectValue);
        d["honor"] = config.honor;
        d["now"] = ticketNow;
        d["next"] = ticketNext;
        return d;
    }
    std::vector<int>& rows(int stand) {
        // A stand's rows appear on first use, at their starting levels: row 1 unbuilt, row 5
        // already at the top. The returned reference stays valid while other stands are added, as
        // std::map does not move its elements.
        std::vector<int>& r = rowLevels[stand];
        if (r.empty()) r = {0, 1, 2, 0, kLevels, 0, 0, 0};
        return r;
    }
    Json::Value petitions() const {
        Json::Value d(Json::objectValue);
        // Reckoned anew for each answer, so it stays an hour ahead and does not count down between
        // calls.
        d["ftime"] = static_cast<Json::Int64>(std::time(nullptr) + 3600);
        d["free"] = petitionFree;
        d["sum"] = 5;
        d["ok"] = petitionOk;
        d["sub"] = "M:meijin:20";
        Json::Value list(Json::arrayValue);
        for (const auto& [id, val] : tasks) {
            Json::Value t(Json::objectValue);
            t["id"] = id;
            t["val"] = val;
            list.append(t);
        }
        d["task"] = list;
        return d;
    }
    Json::Value sale() const {
        Json::Value d(Json::objectValue);
        d["cd"] = static_cast<Json::Int64>(saleEnd);
        d["free"] = 3;
        d["usd"] = 2;
        d["shop"] = shop;
        d["yanjiu"] = 0;
        d["nextUsd"] = "M:meijin:20";
        d["cdusd"] = 10;
        Json::Value res(Json::arrayValue);
        for (const Souvenir& s : souvenirs) {
            Json::Value e(Json::objectValue);
            e["id"] = s.id;
            e["num"] = s.num;
            e["key"] = s.key;
            e["add"] = s.add;
            res.append(e);
        }
        d["res"] = res;
        return d;
    }
};

CentersAccount::CentersAccount(const CentersAccountConfig& config) : mState(std::make_shared<State>()) {
    mState->config = config;
}

int CentersAccount::yanjiu() const {
    std::lock_guard<std::mutex> g(mState->lock);
    return mState->config.yanjiu;
}

void CentersAccount::install(StandInServer& server) {
    std::shared_ptr<State> st = mState;
    server.respond("yunying/ticketInfo", [st](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(st->lock);
        return ok(st->ticket());
    });
    server.respond("yunying/unlockPirce", [st](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(st->lock);
        // An id other than the next level changes nothing and still gets the current ticket. The
        // test for > 0 matters after level 3: ticketNext is then 0, and so is atoi of an absent
        // id.
        if (std::atoi(r.param("id").c_str()) == st->ticketNext && st->ticketNext > 0) {
            st->ticketNow = st->ticketNext;
            st->ticketNext = st->ticketNext < 3 ? st->ticketNext + 1 : 0;
        }
        return ok(st->ticket());
    });
    server.respond("yunying/qcInfo", [st](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(st->lock);
        Json::Value d(Json::objectValue);
        d["score"] = st->score;
        d["seats"] = st->seats;
        const char* limits[] = {"B:105:1", "B:105:1", "B:105:5", "B:109:8"};
        for (int kid = 1; kid <= 4; ++kid) {
            Json::Value k(Json::objectValue);
            k["kid"] = kid;
            k["state"] = kid <= 2 ? 1 : 0;
            k["limit"] = limits[kid - 1];
            d["kantai"].append(k);
        }
        return ok(d);
    });
    server.respond("yunying/showSeat", [st](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(st->lock);
        const int kid = std::atoi(r.param("kid").c_str());
        Json::Value d(Json::objectValue);
        d["kid"] = kid;
        const std::vector<int>& rows = st->rows(kid);
        for (int i = 0; i < kRows; ++i) {
            Json::Value s(Json::objectValue);
            s["key"] = std::to_string(kid) + "|" + std::to_string(i + 1);
            s["lv"] = rows[static_cast<size_t>(i)];
            s["cost"] = "M:yanjiu:" + std::to_string(st->config.buildPrice);
            d["seat"].append(s);
        }
        for (int k = 1; k <= kLevels; ++k) {
            Json::Value c(Json::objectValue);
            c["score"] = 10 * k;
            d["config"].append(c);
        }
        return ok(d);
    });
    server.respond("yunying/createSeat", [st](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(st->lock);
        const auto [kid, row] = splitKey(r.param("key"));
        // The range tests come first because rows() is indexed with row - 1. Only level 0 can be
        // built: "1|4" goes to level 1, while "1|2" starts at 1 and is refused.
        if (kid < 1 || row < 1 || row > kRows || st->rows(kid)[static_cast<size_t>(row - 1)] != 0)
            return CannedAnswer::json(R"({"code":1,"msg":"seat_cannotBuild"})");
        st->rows(kid)[static_cast<size_t>(row - 1)] = 1;
        st->score += 10;
        st->seats += 100;
        st->config.yanjiu -= st->config.buildPrice;
        Json::Value d(Json::objectValue);
        d["score"] = st->score;
        d["seats"] = st->seats;
        d["seat"]["key"] = r.param("key");
        d["seat"]["lv"] = 1;
        return ok(d, "M:yanjiu:" + std::to_string(st->config.yanjiu));
    });
    server.respond("yunying/goUp", [st](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(st->lock);
        Json::Value d(Json::objectValue);
        d["cost"] = "M:yanjiu:" + std::to_string(st->config.upgradePrice);
        return ok(d);
    });
    server.respond("yunying/upSeat", [st](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(st->lock);
        const auto [kid, row] = splitKey(r.param("key"));
        if (kid < 1 || row < 1 || row > kRows) return CannedAnswer::json(R"({"code":1,"msg":"seat_cannotUp"})");
        // A reference, so that ++lv changes the stored level. Level 0 has to be built first and
        // level 5 is the top; "1|3" goes from 2 to 3.
        int& lv = st->rows(kid)[static_cast<size_t>(row - 1)];
        if (lv < 1 || lv >= kLevels) return CannedAnswer::json(R"({"code":1,"msg":"seat_cannotUp"})");
        ++lv;
        st->score += 10;
        st->config.yanjiu -= st->config.upgradePrice;
        Json::Value d(Json::objectValue);
        d["score"] = st->score;
        d["seat"]["key"] = r.param("key");
        d["seat"]["lv"] = lv;
        return ok(d);
    });
    server.respond("yunying/getInfo", [st](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(st->lock);
        Json::Value d(Json::objectValue);
        Json::Value team(Json::objectValue);
        team["id"] = 1;
        team["state"] = 1;
        team["mrid"].append(1);
        team["mrid"].append(3);
        d["mrt"].append(team);
        d["sign"] = Json::Value(Json::arrayValue);
        d["score"] = st->score;
        return ok(d);
    });

    server.respond("fans/getTask", [st](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(st->lock);
        return ok(st->petitions());
    });
    server.respond("fans/refresh", [st](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(st->lock);
        // Only type "1" is paid; anything else uses up the free refresh and is refused when none
        // is left.
        const bool paid = r.param("type") == "1";
        if (!paid && st->petitionFree < 1) return CannedAnswer::json(R"({"code":1,"msg":"fans_noFreeRefresh"})");
        if (!paid) --st->petitionFree;
        // Finished tasks (3) stay finished, which keeps petitionOk right; the rest reopen at 0,
        // even one whose reward (2) was waiting.
        for (auto& t : st->tasks) t.second = t.second == 3 ? 3 : 0;
        Json::Value d = st->petitions();
        if (paid) d["tasksub"] = "M:meijin:20";
        return ok(d);
    });
    server.respond("fans/jsTask", [st](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(st->lock);
        // The key is a position in the list, counted from 0, not a task id: key 1 takes the task
        // with id 99. Only a task in state 0 can be taken.
        const int key = std::atoi(r.param("key").c_str());
        if (key < 0 || static_cast<size_t>(key) >= st->tasks.size() || st->tasks[static_cast<size_t>(key)].second != 0)
            return CannedAnswer::json(R"({"code":1,"msg":"fans_taskNotOpen"})");
        st->tasks[static_cast<size_t>(key)].second = 1;
        return ok(st->petitions());
    });
    server.respond("fans/fqTask", [st](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(st->lock);
        for (auto& t : st->tasks)
            if (t.second == 1) t.second = 0;
        return ok(st->petitions());
    });
    server.respond("fans/tjTask", [st](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(st->lock);
        Json::Value add;
        // Pays one waiting task (state 2) a call, the first in the list. With the starting list
        // that is id 4, and the default honor goes from 400 to 430. No handler sets state 2, so a
        // second call finds nothing and answers without "taskadd".
        for (auto& t : st->tasks)
            if (t.second == 2) {
                t.second = 3;
                ++st->petitionOk;
                st->config.honor += 30;
                add = "M:honor:30";
                break;
            }
        Json::Value d = st->petitions();
        if (!add.isNull()) d["taskadd"] = add;
        return ok(d);
    });

    server.respond("fans/getSell", [st](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(st->lock);
        return ok(st->sale());
    });
    server.respond("fans/csSell", [st](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(st->lock);
        const int key = std::atoi(r.param("key").c_str());
        // One sale at a time: a start needs shop at 0 and stock left. The stock falls now, not at
        // collection, so the first sale of key 1 takes it from 3 to 2 at once.
        for (State::Souvenir& s : st->souvenirs)
            if (s.key == key && s.num > 0 && st->shop == 0) {
                --s.num;
                st->shop = s.id;
                st->saleEnd = std::time(nullptr) + st->config.saleSeconds;
                return ok(st->sale());
            }
        return CannedAnswer::json(R"({"code":1,"msg":"fans_cannotSell"})");
    });
    server.respond("fans/clearSell", [st](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(st->lock);
        if (st->shop == 0) return CannedAnswer::json(R"({"code":1,"msg":"fans_nothingOnSale"})");
        // Ends the wait only. shop has to stay set, as jsSell finds the proceeds by it.
        st->saleEnd = 0;
        Json::Value d(Json::objectValue);
        d["sub"] = "M:meijin:10";
        return ok(d);
    });
    server.respond("fans/jsSell", [st](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(st->lock);
        if (st->shop == 0 || st->saleEnd > std::time(nullptr))
            return CannedAnswer::json(R"({"code":1,"msg":"fans_saleRunning"})");
        // The proceeds are looked up before shop is cleared, and shop is cleared before sale(), so
        // the answer already shows no sale. Souvenir -1 gives "M:yanjiu:40,P:1001:1"; one without
        // proceeds of its own gives just "P:1001:1".
        std::string add;
        for (const State::Souvenir& s : st->souvenirs)
            if (s.id == st->shop) add = s.add;
        st->shop = 0;
        st->saleEnd = 0;
        Json::Value d = st->sale();
        d["add"] = add.empty() ? "P:1001:1" : add + ",P:1001:1";
        return ok(d);
    });
}

}  // namespace testsupport
