// The login road's calls: the server list, the login on the chosen server,
// the account's main check and the manager's registration.
#include <algorithm>

#include "data/MNetData.h"
#include "data/Records.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "update/MVersionManager.h"

namespace {
constexpr const char* kTag = "MyDatabase";

// The channel's login pair is "snsid-time": cut at the last "-", so an
// snsid that holds "-" itself stays whole. No "-": all snsid, no time.
void splitLoginPair(const std::string& pair, std::string& snsid, std::string& time) {
    // For example, "a-b-17" gives snsid "a-b" and time "17"; a pair that ends in "-" gives an
    // empty time.
    size_t dash = pair.rfind('-');
    if (dash == std::string::npos) {
        snsid = pair;
        time.clear();
    } else {
        snsid = pair.substr(0, dash);
        time = pair.substr(dash + 1);
    }
}

// The null is static so that the returned reference outlives the call. An answer that is not JSON
// does not stop the parsers: they read their fields from this null and store what the conversions
// make of it. Do not keep the reference after the answer is gone.
const Json::Value& dataOf(const NetAnswer& answer) {
    static const Json::Value null;
    return answer.isJson() ? jsonscalar::member(answer.root(), "data") : null;
}

void applyUpsert(MyDatabase* db, const NetAnswer& answer) {
    // The upsert part sits at the root of the answer, beside "data", so it cannot be reached
    // through dataOf.
    if (answer.isJson()) db->upsertMailAndMoney(jsonscalar::member(answer.root(), "upsert"));
}

// The index is not read from the answer: the caller chooses it, and the rest comes from the JSON.
ServerItemSC serverOf(const Json::Value& v, int index) {
    ServerItemSC s;
    s.index = index;
    s.sid = MyDatabase::JsonValueToString(jsonscalar::member(v, "sid"));
    s.name = MyDatabase::JsonValueToString(jsonscalar::member(v, "name"));
    return s;
}
}  // namespace

bool MyDatabase::lessmark(const ServerItemSC& a, const ServerItemSC& b) { return ServerItemSC::lessmark(a, b); }

void MyDatabase::RGameServicePacket(const std::string& loginPair, const std::string& session, const std::string& dbc) {
    std::string snsid, time;
    splitLoginPair(loginPair, snsid, time);
    std::string url = getURLRoot() + "c=game/service";
    addParam(url, "session", session);
    addParam(url, "snsid", snsid);
    addParam(url, "time", time);
    addParam(url, "dbc", dbc);
    addParam(url, "pf", std::string(kLoginPlatform));
    addParam(url, "ver", MVersionManager::share()->getLocalClientVersion());
    logUrl("MyDatabase::RGameServicePacket", url);
    sendRequest(GameServiceReq::mInstance, url);
}

void MyDatabase::RGameLoginPacket(const std::string& loginPair, const std::string& session) {
    std::string snsid, time;
    splitLoginPair(loginPair, snsid, time);
    std::string url = getURLRoot() + "c=game/login";
    addParam(url, "snsid", snsid);
    addParam(url, "session", session);
    addParam(url, "time", time);
    // RGameServicePacket is handed its dbc by the caller, but here it comes from
    // getServerAreaId(), so that value must be in place before the login is sent.
    addParam(url, "dbc", getServerAreaId());
    addParam(url, "pf", std::string(kLoginPlatform));
    addParam(url, "ver", MVersionManager::share()->getLocalClientVersion());
    logUrl("MyDatabase::RGameLoginPacket", url);
    sendRequest(GameLoginReq::mInstance, url);
}

void MyDatabase::RGameMainPacket() {
    // Takes the bare route, without the "c=" that the service and login calls write themselves
    // because they start from getURLRoot().
    std::string url = sessionUrl("game/main");
    logUrl("MyDatabase::RGameMainPacket", url);
    sendRequest(GameMainReq::mInstance, url);
}

void MyDatabase::RGameRegisterPacket(const std::string& key, const std::string& name, const std::string& hero) {
    std::string url = sessionUrl("game/register");
    addParam(url, "key", key);
    addParam(url, "name", name);
    addParam(url, "hero", hero);
    logUrl("MyDatabase::RGameRegisterPacket", url);
    sendRequest(GameRegisterReq::mInstance, url);
}

// Neither the body nor the token is logged.
void MyDatabase::ParseGameService(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseGameService ------ start");
    const Json::Value& data = dataOf(answer);
    SelServerSC& out = MNetData::share()->login.servers;
    out.token = JsonValueToString(jsonscalar::member(data, "token"));
    // One numbering runs through all the servers: newest is 1, recent is 2 and the platform list
    // starts at 3, so its third entry gets 5.
    out.newest = serverOf(jsonscalar::member(data, "newest"), 1);
    out.recent = serverOf(jsonscalar::member(data, "recent"), 2);
    // The list is filled by appending, so without this a second answer would add to the first. It
    // also means that an answer with no platform array leaves the list empty.
    out.platform.clear();
    const Json::Value& list = jsonscalar::member(data, "platform");
    if (list.isArray()) {
        for (Json::ArrayIndex i = 0; i < list.size(); ++i)
            out.platform.push_back(serverOf(list[i], static_cast<int>(i) + 3));
    }
    // Sorting comes after numbering, so index still tells an entry's place in the received array,
    // not its place in the sorted list. std::sort may put entries that lessmark holds equal in
    // either order.
    std::sort(out.platform.begin(), out.platform.end(), &MyDatabase::lessmark);
    ENG_LOGD(kTag, "MyDatabase::ParseGameService ------ %zu servers", out.platform.size());
    applyUpsert(this, answer);
    ENG_LOGD(kTag, "MyDatabase::ParseGameService ------ end");
}

void MyDatabase::ParseGameLogin(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseGameLogin ------ start");
    const Json::Value& data = dataOf(answer);
    setSid(JsonValueToString(jsonscalar::member(data, "sid")));
    MNetData* nd = MNetData::share();
    // ParseGameMain writes the same flag, so the later of the two answers stands.
    nd->mGameMain.mRegister = JsonValueToBool(jsonscalar::member(data, "regchk"));
    ENG_LOGD(kTag, "MyDatabase::ParseGameLogin  MNetData::share()->mGameMain.mRegister : %d",
             nd->mGameMain.mRegister ? 1 : 0);
    applyUpsert(this, answer);
    ENG_LOGD(kTag, "MyDatabase::ParseGameLogin ------ end");
}

void MyDatabase::ParseGameMain(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseGameMain ------ start");
    // Only a real JSON boolean is taken at its word: false gives false, but 0 or the string
    // "false" gives true. ParseGameLogin leaves such values to JsonValueToBool, so the two can
    // read the same field differently.
    const Json::Value& regchk = jsonscalar::member(dataOf(answer), "regchk");
    // Absent or not a boolean: the account counts as having a manager.
    MNetData::share()->mGameMain.mRegister = regchk.isBool() ? regchk.asBool() : true;
    applyUpsert(this, answer);
    ENG_LOGD(kTag, "MyDatabase::ParseGameMain ------ end");
}

// Stores nothing from the answer: mRegister keeps its earlier value and, unlike in the other
// parsers here, no upsert part is applied.
void MyDatabase::ParseGameRegister(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseGameRegister ------ start");
    ENG_LOGD(kTag, "MyDatabase::ParseGameRegister ------ data : %s", answer.body().c_str());
    ENG_LOGD(kTag, "MyDatabase::ParseGameRegister ------ end");
}
