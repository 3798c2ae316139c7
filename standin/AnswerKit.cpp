#include "standin/AnswerKit.h"
#include "standin/ScriptedAccount.h"

#include <json/reader.h>
#include <json/writer.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace testsupport {

namespace {
std::string compact(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}
}  // namespace

CannedAnswer okAnswer(const Json::Value& data, const Json::Value& upsert) {
    Json::Value root(Json::objectValue);
    root["code"] = 0;
    root["msg"] = "";
    root["data"] = data;
    if (!upsert.isNull()) root["upsert"] = upsert;
    return CannedAnswer::json(compact(root));
}

CannedAnswer refusal(const std::string& key) {
    Json::Value root(Json::objectValue);
    root["code"] = 1;
    root["msg"] = key;
    return CannedAnswer::json(compact(root));
}

Json::Value parseJson(const std::string& text) {
    Json::Value v;
    std::istringstream in(text);
    std::string errors;
    if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &v, &errors)) {
        std::fprintf(stderr, "stand-in answer is no JSON: %s\n", errors.c_str());
        return Json::Value();
    }
    return v;
}

int intParam(const RecordedRequest& r, const char* name) {
    const std::string text = r.param(name);
    char* end = nullptr;
    // strtoll reads the leading digits, so "12x" gives 12, while a text without digits leaves end
    // at its start and gives 0. Reading into a long long lets a number beyond int's range be
    // noticed and turned into 0 instead of being cut by the cast.
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<int>(v);
}

namespace {
Json::Value sideOf(const std::string& name, const char* ico, int team, const Json::Value& players) {
    Json::Value side(Json::objectValue);
    side["ico"] = ico;
    side["name"] = name;
    side["team"] = team;
    Json::Value heroes(Json::arrayValue);
    for (const Json::Value& p : players) {
        Json::Value h(Json::objectValue);
        for (const char* k : {"id", "key", "qlv", "AP", "name", "fname"}) h[k] = p[k];
        heroes.append(h);
    }
    side["hero"] = heroes;
    return side;
}

// The club's eleven starters, whole, in the line-up's slot order.
Json::Value starters() {
    const Json::Value squad = squadPlayers();
    Json::Value out(Json::arrayValue);
    const std::vector<int> keys = lineupKeys();
    // Slots outside and players inside is what gives the slot order. A key without a player in the
    // squad is skipped, so later starters move up and the array may be shorter than eleven.
    for (size_t slot = 0; slot < 11 && slot < keys.size(); ++slot)
        for (const Json::Value& p : squad)
            if (p["key"].asInt() == keys[slot]) out.append(p);
    return out;
}
}  // namespace

Json::Value clubSide(const std::string& managerName, const char* ico, int team) {
    return sideOf(managerName, ico, team, starters());
}

Json::Value rivalSquad(int firstKey) {
    // Eleven names, to match the eleven slots starters() reads; a higher limit there needs more
    // names here.
    static const char* const kRivals[] = {"Goalie",  "Wing back", "Stopper",  "Sweeper", "Full back", "Runner",
                                          "Schemer", "Anchor",    "Wide man", "Target",  "Finisher"};
    const Json::Value own = starters();
    Json::Value rivals(Json::arrayValue);
    for (Json::ArrayIndex i = 0; i < own.size(); ++i) {
        Json::Value p = own[i];
        const int k = static_cast<int>(i);
        p["id"] = 1301 + k;
        p["key"] = firstKey + k;
        p["name"] = p["fname"] = kRivals[i];
        p["AP"] = 880 + 29 * k;
        // Each rival a little weaker or stronger than the club's player in
        // his place (85 to 114 in a hundred), so the two charts differ.
        const int percent = 85 + (k * 7) % 30;
        // Rescales the first element of P11 to P53 (five groups of three) in whole numbers,
        // rounding towards zero. For k = 5, percent is 85 + 35 % 30 = 90, so a 77 becomes 6930 /
        // 100 = 69.
        for (int g = 1; g <= 5; ++g)
            for (int a = 1; a <= 3; ++a) {
                Json::Value& v = p["P" + std::to_string(g * 10 + a)][0];
                v = v.asInt() * percent / 100;
            }
        rivals.append(p);
    }
    return rivals;
}

Json::Value rivalSide(const std::string& name, int team, int firstKey, const char* ico) {
    return sideOf(name, ico, team, rivalSquad(firstKey));
}

void respondChecked(StandInServer& server, const SessionCheck& session, const std::string& call, Responder answer) {
    if (!session) {
        server.respond(call, std::move(answer));
        return;
    }
    // The lambda keeps its own copies of both functions. The check runs first, so a refused
    // request never reaches `answer`.
    server.respond(call, [session, answer](const RecordedRequest& r) {
        const std::string bad = session(r);
        return bad.empty() ? answer(r) : refusal(bad);
    });
}

Wallet::Wallet() {
    // c=init/main counts the balances up from 100 in steps of 150.
    int amount = 100;
    // The step is added before the value is stored, so fans starts at 250, honor at 400 and
    // jingli, the eighth, at 1300.
    for (const char* k : {"fans", "honor", "qiubi", "yanjiu", "meijin", "euro", "chouma", "jingli"})
        mBalance[k] = amount += 150;
    mBalance["fship"] = 300;  // the glory score, as the ball bet reports it
}

bool Wallet::spend(const std::string& key, int amount) {
    std::lock_guard<std::mutex> g(mLock);
    int& b = mBalance[key];
    // Test and deduction share one lock, so two purchases cannot both use the last of a balance.
    // An unknown key counts as 0, and a price of 0 succeeds.
    if (amount < 0 || b < amount) return false;
    b -= amount;
    return true;
}

void Wallet::gain(const std::string& key, int amount) {
    std::lock_guard<std::mutex> g(mLock);
    if (amount > 0) mBalance[key] += amount;
}

int Wallet::balance(const std::string& key) const {
    std::lock_guard<std::mutex> g(mLock);
    auto it = mBalance.find(key);
    return it == mBalance.end() ? 0 : it->second;
}

// Takes no lock here because balance() locks mLock, which is not recursive; holding it around this
// call would deadlock.
Json::Value Wallet::upsert(const std::string& key) const {
    Json::Value u(Json::objectValue);
    u["M"] = "M:" + key + ":" + std::to_string(balance(key));
    return u;
}

Json::Value Wallet::upsert(const std::string& key, const std::string& other) const {
    Json::Value u(Json::objectValue);
    u["M"] = "M:" + key + ":" + std::to_string(balance(key)) + ",M:" + other + ":" + std::to_string(balance(other));
    return u;
}

}  // namespace testsupport
