#include "standin/AnswerKit.h"

#include <json/reader.h>
#include <json/writer.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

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
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<int>(v);
}

namespace {
Json::Value sideOf(const std::string& name, const char* ico, int team, const char* const* players, int count,
                   int firstId, int firstKey) {
    Json::Value side(Json::objectValue);
    side["ico"] = ico;
    side["name"] = name;
    side["team"] = team;
    Json::Value heroes(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value h(Json::objectValue);
        h["id"] = firstId + i;
        h["key"] = firstKey + i;
        h["qlv"] = 2 + i % 4;
        h["AP"] = 900 + 37 * i;
        h["name"] = players[i];
        h["fname"] = players[i];
        heroes.append(h);
    }
    side["hero"] = heroes;
    return side;
}
}  // namespace

Json::Value clubSide(const std::string& managerName) {
    static const char* const kSquad[] = {"Keeper", "Back", "Midfielder", "Winger", "Striker"};
    return sideOf(managerName, "m01", 9, kSquad, 5, 1201, 9001);
}

Json::Value rivalSide(const std::string& name, int team, int firstKey) {
    static const char* const kRivals[] = {"Gatekeeper", "Stopper", "Anchor", "Runner", "Finisher"};
    return sideOf(name, "t2", team, kRivals, 5, 1301, firstKey);
}

void respondChecked(StandInServer& server, const SessionCheck& session, const std::string& call, Responder answer) {
    if (!session) {
        server.respond(call, std::move(answer));
        return;
    }
    server.respond(call, [session, answer](const RecordedRequest& r) {
        const std::string bad = session(r);
        return bad.empty() ? answer(r) : refusal(bad);
    });
}

Wallet::Wallet() {
    // c=init/main counts the balances up from 100 in steps of 150.
    int amount = 100;
    for (const char* k : {"fans", "honor", "qiubi", "yanjiu", "meijin", "euro", "chouma", "jingli"})
        mBalance[k] = amount += 150;
    mBalance["fship"] = 300;  // the glory score, as the ball bet reports it
}

bool Wallet::spend(const std::string& key, int amount) {
    std::lock_guard<std::mutex> g(mLock);
    int& b = mBalance[key];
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
