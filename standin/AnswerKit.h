#pragma once
// What the feature answers of the stand-in game server share: an answer
// body from a data value (and an upsert), a refusal by message key, a JSON
// literal read into a value, and the club's wallet, whose balances start
// where c=init/main puts them and which every purchase of these answers
// draws on, so the money a screen shows falls with each one.
#include <json/value.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "standin/StandInServer.h"

namespace testsupport {

// {"code":0,"data":data} and, when `upsert` is not null, its "upsert".
CannedAnswer okAnswer(const Json::Value& data, const Json::Value& upsert = Json::Value());
// {"code":1,"msg":key}: the server refused the call.
CannedAnswer refusal(const std::string& key);
// A JSON literal of our own answers; null (logged to stderr) when it does not parse.
Json::Value parseJson(const std::string& text);
// The query parameter `name` as an int (0 when absent or not a number).
int intParam(const RecordedRequest& r, const char* name);

// A pre-match side as the ready answers carry it ({"ico","name","team","hero"}):
// the scripted club's eleven starters under their init/main keys, or the
// eleven of a rival of `team`, keyed from `firstKey`.
Json::Value clubSide(const std::string& managerName, const char* ico = "m01", int team = 9);
Json::Value rivalSide(const std::string& name, int team, int firstKey, const char* ico = "t2");
// A rival's eleven as init/getTeam sends them, keyed from `firstKey`: the
// club's starters' positions and abilities, each somewhat weaker or
// stronger, so the pre-match charts of the two sides compare.
Json::Value rivalSquad(int firstKey);
// The keys of the rival manager's players in the friendly and club-league
// ready answers and in init/getTeam, which the pre-match chart joins.
constexpr int kRivalManagerKeys = 7201;

// The session check of the account the answers belong to: the message key
// of the refusal for a request whose sid or dbc is wrong, "" for a right one.
using SessionCheck = std::function<std::string(const RecordedRequest&)>;
// Installs `answer` for `call`, behind `session` when there is one.
void respondChecked(StandInServer& server, const SessionCheck& session, const std::string& call, Responder answer);

class Wallet {
public:
    // The balances c=init/main reports for the scripted club.
    Wallet();
    // Takes `amount` of `key` ("euro", "qiubi", ...); false, taking
    // nothing, when the balance is short.
    bool spend(const std::string& key, int amount);
    void gain(const std::string& key, int amount);
    int balance(const std::string& key) const;
    // {"M":"M:<key>:<balance>"}: the new balance as an answer's upsert carries it.
    Json::Value upsert(const std::string& key) const;
    // The same for two balances (a price in one, a gain in the other).
    Json::Value upsert(const std::string& key, const std::string& other) const;

private:
    mutable std::mutex mLock;
    std::map<std::string, int> mBalance;
};

}  // namespace testsupport
