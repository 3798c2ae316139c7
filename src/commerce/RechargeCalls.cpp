/*
 * Builds two channels' pay orders and the claim of the first-recharge gift, and files the answers
 * in MNetData. The four parsers go through one template, which does the logging and hands the
 * answer's "data" to a lambda that copies the fields. The upsert stands beside "data" at the root,
 * so the two gift parsers apply it themselves after the template returns. The pay orders put their
 * URL together by hand, whereas the claim goes out through sendCall.
 */
#include "commerce/RechargeCalls.h"

#include <string>

#include "data/Fillers.h"
#include "data/MNetData.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/NetUrl.h"
#include "net/Requests.h"

namespace {

constexpr const char* kTag = "MyDatabase";

using jsonscalar::member;

// The frame every parser here shares: start and end lines, the data line
// (its body left out where it carries credentials), and the answer's
// "data" given to `read` when it is not null; an answer that is not JSON
// is logged and read no further.
template <class F>
void parse(const char* name, const NetAnswer& answer, F read) {
    ENG_LOGD(kTag, "MyDatabase::%s ------ start", name);
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::%s ------ answer is not JSON", name);
    } else {
        ENG_LOGD(kTag, "MyDatabase::%s ------ data : %s", name, answer.logBody());
        const Json::Value& data = member(answer.root(), "data");
        // With null data `read` is not called, so the state it would fill keeps the values of an
        // earlier answer.
        if (!data.isNull()) read(data);
    }
    ENG_LOGD(kTag, "MyDatabase::%s ------ end", name);
}

std::string text(const Json::Value& data, const char* key) { return MyDatabase::JsonValueToString(member(data, key)); }

}  // namespace

// ---------------------------------------------------------------- pay orders

void MyDatabase::RGameZelkPacket(const std::string& snsid, const std::string& itemNo, const std::string& price,
                                 const std::string& itemName, const std::string& itemDes) {
    // The channel's own order of parameters: "pf" stands between sid and dbc.
    std::string url = getURLRoot() + "c=game/zelk&sid=" + neturl::encodeValue(getSid()) + "&pf=zelk&dbc=" +
                      neturl::encodeValue(getServerAreaId());
    addParam(url, "snsid", snsid);
    addParam(url, "itemNo", itemNo);
    addParam(url, "price", price);
    addParam(url, "itemName", itemName);
    addParam(url, "itemDes", itemDes);
    logUrl("MyDatabase::RGameZelkPacket", url);
    sendRequest(GameZelkReq::mInstance, url, false);
}

void MyDatabase::RGamePomRaPacket(const std::string& snsid, const std::string& id, const std::string& price,
                                  const std::string& name) {
    // Unlike the zelk order this URL carries no sid, and its pf stands directly after the call
    // name.
    std::string url = getURLRoot() + "c=game/mpomraOrder&pf=mpomra&dbc=" + neturl::encodeValue(getServerAreaId());
    addParam(url, "snsid", snsid);
    addParam(url, "id", id);
    addParam(url, "price", price);
    addParam(url, "name", name);
    logUrl("MyDatabase::RGamePomRaPacket", url);
    sendRequest(GamePomRaReq::mInstance, url, false);
}

void MyDatabase::ParseGameZelk(const NetAnswer& answer) {
    parse("ParseGameZelk", answer, [](const Json::Value& data) {
        GameZelk& z = MNetData::share()->login.zelk;
        z.orderAmount = text(data, "orderAmount");
        z.signMethod = text(data, "signMethod");
        z.signature = text(data, "signature");
        z.zelkOrder = text(data, "zelkOrder");
        z.zelkSignature = text(data, "zelkSignature");
    });
}

void MyDatabase::ParseGamePomRa(const NetAnswer& answer) {
    parse("ParseGamePomRa", answer, [](const Json::Value& data) {
        LoginState& l = MNetData::share()->login;
        // The answer spells its keys "paynum" and "submit_time"; the fields they fill are spelled
        // differently, so a search for one does not find the other.
        l.payNum = text(data, "paynum");
        l.submitTime = text(data, "submit_time");
    });
}

// ---------------------------------------------------------------- first recharge

void MyDatabase::RFirstRechageGetAwardPacker() { sendCall(PT_FirstRechageInfoGetAward); }

void MyDatabase::ParstFirstRechageInfo(const NetAnswer& answer) {
    parse("ParstFirstRechageInfo", answer, [](const Json::Value& data) {
        FirstRechargeBlock& b = MNetData::share()->block<FirstRechargeBlock>();
        b.state = JsonValueToInt(member(data, "state"));
        b.award = text(data, "award");
        // Emptied first, so an answer whose hero is missing or no object leaves a blank record and
        // not the star of an earlier answer.
        b.hero = SPlayerBaseInfo();
        const Json::Value& hero = member(data, "hero");
        if (hero.isObject()) fill::FillPlayerBaseInfoByData(hero, &b.hero);
    });
    // Tested again because parse() does not tell its caller whether the answer was JSON. The
    // upsert is applied even when "data" was null.
    if (answer.isJson()) upsertMailAndMoney(member(answer.root(), "upsert"));
}

// Works in two steps: the state in "data" may raise the flag, then the upsert brings the claimed
// players and money. The flag is only ever set here, so a state other than 3 leaves it as it was.
void MyDatabase::ParstFirstRechageInfoGetAward(const NetAnswer& answer) {
    parse("ParstFirstRechageInfoGetAward", answer, [](const Json::Value& data) {
        // A state of 3 sets the flag that shows the city's first-recharge button.
        if (JsonValueToInt(member(data, "state")) == 3) MNetData::share()->firstRecharge = true;
    });
    if (!answer.isJson()) return;
    const Json::Value& upsert = member(answer.root(), "upsert");
    const Json::Value& heroes = member(upsert, "H");
    if (heroes.isArray()) {
        for (const Json::Value& h : heroes) {
            // One malformed entry is passed over and the players after it are still filed.
            if (!h.isObject()) continue;
            SPlayerBaseInfo p;
            fill::FillPlayerBaseInfoByData(h, &p);
            // The key comes from the record just filled, so the fill must run first. A player
            // already held under that key is replaced whole. std::move is only a cast, so p.key is
            // still intact when it picks the slot.
            MNetData::share()->squad.players[p.key] = std::move(p);
        }
    }
    upsertMailAndMoney(upsert);
}
