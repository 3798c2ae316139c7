/*
 * Serves fixed answers through the scripted account and takes prices out of the club's money. The
 * JSON of a fixed answer is parsed at installation, so its requests reuse the same values.
 */
#include "standin/CheckedAnswers.h"

#include <json/reader.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace testsupport {

Json::Value readJson(const std::string& json) {
    Json::Value v;
    std::istringstream in(json);
    std::string errors;
    if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &v, &errors)) return Json::Value();
    return v;
}

void answerChecked(StandInServer& server, const ScriptedAccount& account, const std::string& call,
                   const std::string& json) {
    const Json::Value whole = readJson(json);
    const Json::Value data = whole.get("data", Json::Value());
    const Json::Value upsert = whole.get("upsert", Json::Value());
    // Copied into the handler, which may run after the caller's reference is gone.
    ScriptedAccount a = account;
    server.respond(call, [a, data, upsert](const RecordedRequest& r) { return a.answer(r, data, upsert); });
}

bool payPrice(ClubState& club, const std::string& price) {
    std::map<std::string, long long> due;
    std::stringstream list(price);
    for (std::string entry; std::getline(list, entry, ',');) {
        std::vector<std::string> parts;
        std::stringstream e(entry);
        for (std::string p; std::getline(e, p, ':');) parts.push_back(p);
        if (parts.size() == 3 && parts[0] == "M") due[parts[1]] += std::atoll(parts[2].c_str());
    }
    // All prices are checked before any is taken, so a refusal leaves the money whole. Entries of
    // one key were summed first: "M:euro:20,M:euro:30" needs 50, not 30.
    for (const auto& d : due) {
        auto it = club.money.find(d.first);
        if (it == club.money.end() || it->second < d.second) return false;
    }
    for (const auto& d : due) club.money[d.first] -= d.second;
    return true;
}

}  // namespace testsupport
