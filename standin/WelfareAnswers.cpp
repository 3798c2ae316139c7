#include "standin/WelfareAnswers.h"

#include "standin/AnswerKit.h"

#include <ctime>
#include <memory>
#include <mutex>
#include <string>

namespace testsupport {
namespace {

// `kind` is both the key for the lookup and the "type" sent in the event list; `name` is the title
// shown and `id` the event id.
struct KindRow {
    const char* kind;
    const char* name;
    int id;
};
// The row order is the order of the events in c=huodong/show. A new row appears there and in
// welfareEventId at once, but its info and claim calls must be installed separately below.
constexpr KindRow kKinds[] = {
    {"uplv", "Level up", 11},   {"money", "Invest", 12},   {"change", "Exchange", 13}, {"reward", "Gift", 14},
    {"code", "Code", 15},       {"text", "News of the week", 16}, {"order", "Spend", 17}, {"apup", "Strength", 18},
    {"stage", "Stages", 19},    {"sortlv", "Ranking", 20}, {"euro", "Euro", 21},      {"single", "Recharge", 22},
};

// A fixed span of 604800 seconds, seven days, that does not move with the clock. The event list,
// the exchange page and the gift page spell out the same two numbers, so a change here has to be
// made there too.
constexpr const char* kPeriod = R"({"start":1767225600,"end":1767830400})";

}  // namespace

// Compares the text exactly: "euro" gives 21, and an unknown kind gives 0, which no row uses.
// `kind` must not be null, because it is compared as a C string.
int welfareEventId(const char* kind) {
    for (const KindRow& k : kKinds)
        if (std::string(k.kind) == kind) return k.id;
    return 0;
}

// `server` is held by reference in the local helpers only, which end with this function; the
// responders own copies of `answer` and their data.
void installWelfareAnswers(StandInServer& server, const SessionAnswer& answer) {
    auto fixed = [&server, answer](const char* call, const Json::Value& data) {
        server.respond(call, [answer, data](const RecordedRequest& r) { return answer(r, data); });
    };
    // The seven days, counted from 30 hours ago.
    {
        Json::Value days(Json::arrayValue);
        for (int d = 1; d <= 7; ++d) {
            Json::Value day(Json::objectValue);
            // Day 1 gets state 3, day 2 state 2 and days 3 to 7 state 1, which has to agree with
            // the 30 hours below: one full day gone and the second under way.
            day["state"] = d == 1 ? 3 : d == 2 ? 2 : 1;
            day["get"] = 0;
            day["day"] = d;
            // Progress is `a` out of `b`: 1 of 1 on day 1, 0 of 1 on the others.
            day["jindu"]["a"] = d == 1 ? 1 : 0;
            day["jindu"]["b"] = 1;
            days.append(day);
        }
        Json::Value data(Json::objectValue);
        data["day"] = days;
        data["sum"]["state"] = 1;
        data["sum"]["get"] = 0;
        server.respond("award/dayInfo", [answer, data](const RecordedRequest& r) {
            // The captured payload is const inside the responder, so the start time goes into a
            // copy. Taking the clock per request keeps day 2 running however late the call comes,
            // since 30 hours lies between 24 and 48.
            Json::Value now = data;
            now["log"] = static_cast<Json::Int64>(std::time(nullptr)) - 30 * 3600;
            return answer(r, now);
        });
    }
    {
        Json::Value list(Json::arrayValue);
        for (const KindRow& k : kKinds) {
            Json::Value e(Json::objectValue);
            e["type"] = k.kind;
            e["id"] = k.id;
            e["name"] = k.name;
            // Only the "text" event carries a body in the list itself.
            e["html"] = std::string(k.kind) == "text" ? "The club's training week starts on Monday." : "";
            e["start"] = 1767225600;
            e["end"] = 1767830400;
            list.append(e);
        }
        Json::Value data(Json::objectValue);
        data["list"] = list;
        fixed("huodong/show", data);
    }
    // A bare member without outer braces, so that `tiers` can join it with a page's "list" member
    // and brace the two together.
    const std::string info = std::string(R"("info":)") + kPeriod;
    // A tier page and its claim: a claim takes the claimable tier it names
    // ("lv" or "key"; the ranking names none: the server picks it) and the
    // page shows it taken from then on.
    struct TierPage {
        // Held by both responders of a kind through a shared pointer, so it lives as long as
        // either of them. `lock` covers each read and write of `data`.
        std::mutex lock;
        Json::Value data;
    };
    // `body` must be a JSON member without braces, such as "list":[...], because it is pasted in
    // after the period.
    auto tiers = [&](const char* info1, const char* claim, const std::string& body) {
        auto page = std::make_shared<TierPage>();
        page->data = parseJson(("{" + info + "," + body + "}").c_str());
        server.respond(info1, [answer, page](const RecordedRequest& r) {
            // The lock stays held while the reply is built, since `answer` is given the shared
            // page itself and a claim could otherwise change it midway.
            std::lock_guard<std::mutex> g(page->lock);
            return answer(r, page->data);
        });
        server.respond(claim, [answer, page](const RecordedRequest& r) {
            std::lock_guard<std::mutex> g(page->lock);
            // A request with "lv" is matched on the tiers' "lv", any other on "key". If neither is
            // sent, `named` is empty.
            const char* field = r.param("lv").empty() ? "key" : "lv";
            const std::string named = r.param(field);
            for (Json::Value& tier : page->data["list"]) {
                const Json::Value& v = tier[field];
                // Parameters are text while the tiers hold numbers, so 20 becomes "20" before
                // comparing. A ranking tier has neither field and gives an empty text.
                const std::string have = v.isString() ? v.asString() : v.isIntegral() ? std::to_string(v.asInt()) : "";
                // An empty name fits every tier, so the first one with ok 1 is taken. On the level
                // page lv=20 is taken, while lv=10 (ok 0) and lv=30 (ok -1) change nothing and
                // still get the page back, not a refusal.
                if (!(named.empty() || have == named) || tier["ok"].asInt() != 1) continue;
                tier["ok"] = 0;  // taken
                // One claim takes one tier, which matters when no name was sent and several would
                // fit.
                break;
            }
            return answer(r, page->data);
        });
    };
    tiers("huodong/uplv", "huodong/reuplv",
          R"("list":[{"lv":10,"award":"P:1001:5,M:euro:20","ok":0},{"lv":20,"award":"P:3001:10","ok":1},)"
          R"({"lv":30,"award":"P:1101:1","ok":-1}])");
    tiers("huodong/order", "huodong/reorder",
          R"("list":[{"key":100,"award":"P:1001:3","ok":1},{"key":500,"award":"P:927:1","ok":-1}])");
    tiers("huodong/euro", "huodong/reuro",
          R"("list":[{"key":50,"award":"P:1001:2","ok":0},{"key":200,"award":"P:3001:5","ok":1}])");
    tiers("huodong/apup", "huodong/reapup",
          R"("list":[{"key":3000,"award":"P:1001:5","ok":1},{"key":6000,"award":"P:1101:1","ok":-1}])");
    tiers("huodong/stage", "huodong/restage",
          R"("list":[{"key":1,"name":"Harbour Town","award":"P:3001:4","ok":1},)"
          R"({"key":2,"name":"Riverside","award":"P:3001:8","ok":-1}])");
    // These tiers are rank ranges, 1 to 1 and 2 to 10, with neither "lv" nor "key", so a claim
    // takes the first that is open.
    tiers("huodong/sortlv", "huodong/resortlv",
          R"("list":[{"start":1,"end":1,"award":"P:1101:1","ok":1},{"start":2,"end":10,"award":"P:927:2","ok":-1}])");
    tiers("huodong/single", "huodong/resingle",
          R"("list":[{"key":1,"A":10,"B":49,"award":"P:1001:2","ok":1},{"key":2,"A":50,"B":199,"award":"P:927:1","ok":2}])");
    {
        // The list is an object keyed by plan id, not an array. All three calls share this one
        // answer, so buying or claiming leaves the plans as they are.
        const Json::Value plans = parseJson(R"({"list":{
            "3001":{"id":3001,"PC":"M:euro:100,M:point:10","day":"M:euro:20","full":"","price":100,"heroname":"","ok":-1,"buy":1,"dnum":0},
            "3002":{"id":3002,"PC":"M:euro:300,M:point:30","day":"M:euro:60","full":"","price":300,"heroname":"","ok":1,"buy":0,"dnum":2},
            "3003":{"id":3003,"PC":"M:euro:600,M:point:60","day":"M:euro:120","full":"","price":600,"heroname":"","ok":0,"buy":0,"dnum":3},
            "3004":{"id":3004,"PC":"M:euro:1000,M:point:100","day":"M:euro:200","full":"","price":1000,"heroname":"","ok":-1,"buy":1,"dnum":0}}})");
        for (const char* call : {"huodong/money", "huodong/remoney", "huodong/buymoney"}) fixed(call, plans);
    }
    // Written out in full because its "info" also holds an id and a text; the id must stay equal
    // to the "change" row of kKinds.
    fixed("huodong/change",
          parseJson(R"({"info":{"id":13,"start":1767225600,"end":1767830400,"html":"Hand in training balls and leather."},)"
                 R"("list":[{"pos":1,"con":"P:1001:5,P:3001:2","award":"P:1101:1"},{"pos":2,"con":"P:3001:5,M:euro:10","award":"P:927:1"}]})"));
    fixed("huodong/exchange", Json::Value(Json::objectValue));
    // The data is a bare array here. It lists the two ids that the first exchange asks for, 1001
    // and 3001.
    fixed("bag/ids", parseJson(R"([{"id":1001,"num":3},{"id":3001,"num":0}])"));
    fixed("huodong/reward",
          parseJson(R"({"info":{"award":"P:1001:5,P:3001:5,P:927:1","html":"A gift for every manager this week.",)"
                 R"("start":1767225600,"end":1767830400},"ok":1})"));
    for (const char* call : {"huodong/reaward", "huodong/code", "award/getDay", "award/getAll"})
        fixed(call, Json::Value(Json::objectValue));
    // The time is 600 seconds after each request, so asking again moves it on and it is not yet
    // due in any reply.
    server.respond("award/onlineAward", [answer](const RecordedRequest& r) {
        Json::Value data(Json::objectValue);
        data["time"] = static_cast<Json::Int64>(std::time(nullptr)) + 600;
        data["award"] = "P:1001:2,M:euro:50";
        return answer(r, data);
    });
    fixed("active/feast", parseJson(R"({"jingli":30})"));
}

}  // namespace testsupport
