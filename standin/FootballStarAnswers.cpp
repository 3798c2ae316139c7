/*
 * Plays the star-signing event over one shared, locked state: energy begins a series, each readied
 * match counts as played, and a full series allows the star to be signed. The replies report the
 * energy and ball coins left, which are kept in the state's own copy of the configuration. The
 * handlers share ownership of that state with the object that installed them, so the counters a
 * test reads are the ones the server changes.
 */
#include "standin/FootballStarAnswers.h"

#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace testsupport {

// `begun` and `signedCount` only grow, while `played` belongs to the current series and goes back
// to 0 when one is begun or replayed. The methods that use these fields lock for themselves, so
// they must not call each other; the static helpers take no lock and can be called from them.
struct FootballStarAnswers::State {
    FootballStarConfig config;
    mutable std::mutex lock;
    int begun = 0;
    int played = 0;
    int signedCount = 0;

    static CannedAnswer ok(const Json::Value& data, const Json::Value& upsert = Json::Value()) {
        Json::Value root(Json::objectValue);
        root["code"] = 0;
        root["msg"] = "";
        root["data"] = data;
        // Without a change to report, the key is left out altogether instead of being sent as
        // null.
        if (!upsert.isNull()) root["upsert"] = upsert;
        Json::StreamWriterBuilder w;
        w["indentation"] = "";
        return CannedAnswer::json(Json::writeString(w, root));
    }
    CannedAnswer getInfo() {
        std::lock_guard<std::mutex> g(lock);
        Json::Value d(Json::objectValue);
        const bool inSeries = begun > 0;
        // Capped because ready keeps counting past the end of a series: with a max of 3, a fourth
        // ready makes played 4 but the step stays 3.
        d["step"] = inSeries ? std::min(played, config.max) : 0;
        d["end"] = 0;
        d["num"] = begun;
        d["MNum"] = config.seriesAllowed;
        d["FID"] = config.starId;
        d["MAX"] = config.max;
        d["cost"] = inSeries ? config.seriesEnergy : 0;
        d["subJl"] = "I:jingli:" + std::to_string(config.seriesEnergy);
        d["off"] = config.off;
        d["zm"] = signedCount > 0 ? 1 : 0;
        d["resi"] = config.price;
        d["offResi"] = config.offPrice;
        Json::Value hero(Json::objectValue);
        hero["id"] = config.heroId;
        hero["fname"] = config.heroName;
        hero["ico"] = "1";
        d["hero"] = hero;
        return ok(d);
    }
    CannedAnswer subJl() {
        std::lock_guard<std::mutex> g(lock);
        ++begun;
        played = 0;
        // Lowers the state's own copy, so the caller's configuration keeps its starting energy;
        // the upsert below reports the new balance.
        config.energy -= config.seriesEnergy;
        Json::Value info(Json::objectValue);
        info["curJingli"] = config.energy;
        Json::Value upsert(Json::objectValue);
        upsert["I"] = info;
        return ok(Json::Value(true), upsert);
    }
    static Json::Value side(const char* name, int team, int firstId) {
        Json::Value s(Json::objectValue);
        s["ico"] = "1";
        s["name"] = name;
        s["team"] = team;
        Json::Value heroes(Json::arrayValue);
        // Eleven players with consecutive ids. The two sides start at 9001 and 8001, so their ids
        // and keys never overlap within a match.
        for (int i = 0; i < 11; ++i) {
            Json::Value h(Json::objectValue);
            h["id"] = firstId + i;
            h["key"] = firstId + i;
            h["qlv"] = 2;
            h["name"] = "P" + std::to_string(i + 1);
            h["fname"] = std::string(name) + " " + std::to_string(i + 1);
            heroes.append(h);
        }
        s["hero"] = heroes;
        return s;
    }
    CannedAnswer ready() {
        std::lock_guard<std::mutex> g(lock);
        if (begun == 0) return CannedAnswer::json(R"({"code":1,"msg":"fbhero_notBegin"})");
        // The match counts as soon as it is readied; no result has to be reported for the series
        // to advance.
        ++played;
        Json::Value d(Json::objectValue);
        d["P1"] = side("Coach", 1, 9001);
        d["P2"] = side(config.heroName.c_str(), 2, 8001);
        d["subJingli"] = 0;
        return ok(d);
    }
    CannedAnswer enlist() {
        std::lock_guard<std::mutex> g(lock);
        // Signing needs a begun series with at least config.max matches readied since the last
        // start or replay.
        if (begun == 0 || played < config.max) return CannedAnswer::json(R"({"code":1,"msg":"fbhero_notComplete"})");
        ++signedCount;
        Json::Value p(Json::objectValue);
        p["id"] = config.heroId;
        p["key"] = config.signedKey;
        p["qlv"] = 4;
        p["type"] = 2;
        p["pt"] = 4;
        p["name"] = config.heroName;
        p["fname"] = config.heroName;
        Json::Value upsert(Json::objectValue);
        // The amount is the text after the last colon, so a price such as "M:qiubi:500" gives 500.
        // Without a colon, rfind returns npos, adding 1 wraps to 0, and the whole string is read
        // as the number.
        const int count = std::atoi(config.offPrice.substr(config.offPrice.rfind(':') + 1).c_str());
        config.qiubi -= count;
        upsert["M"] = "M:qiubi:" + std::to_string(config.qiubi);
        return ok(p, upsert);
    }
};

FootballStarAnswers::FootballStarAnswers(const FootballStarConfig& config) : mState(std::make_shared<State>()) {
    mState->config = config;
}

void FootballStarAnswers::install(StandInServer& server) {
    // Each handler holds its own reference, so the state outlives this object if the server is
    // still answering.
    std::shared_ptr<State> s = mState;
    server.respond("fbhero/getInfo", [s](const RecordedRequest&) { return s->getInfo(); });
    server.respond("fbhero/subJl", [s](const RecordedRequest&) { return s->subJl(); });
    server.respond("fbhero/ready", [s](const RecordedRequest&) { return s->ready(); });
    server.respond("fbhero/enlist", [s](const RecordedRequest&) { return s->enlist(); });
    server.respond("fbhero/again", [s](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(s->lock);
        // Replays the current series from its first match. `begun` and the energy are left alone,
        // so a replay is free, but signing again needs the full number of matches.
        s->played = 0;
        return State::ok(Json::Value(Json::objectValue));
    });
}

int FootballStarAnswers::seriesBegun() const {
    // Takes the lock because a handler may be changing the counter on another thread while a test
    // reads it.
    std::lock_guard<std::mutex> g(mState->lock);
    return mState->begun;
}

int FootballStarAnswers::starsSigned() const {
    std::lock_guard<std::mutex> g(mState->lock);
    return mState->signedCount;
}

}  // namespace testsupport
