/*
 * Builds the three init requests and moves their answers into the MNetData store. ParseInitMain
 * loads the standing state through fillInitMain, ParseInitConfig rebuilds the player book and
 * ParseInitPackData refills the bag. None of them changes the store for an answer that is not
 * JSON. The config and pack answers end by applying their mail and money upsert, after their own
 * data has been stored.
 */
#include "data/InitCalls.h"

#include <string>
#include <vector>

#include "data/Fillers.h"
#include "data/GameStateHooks.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"

namespace {

constexpr const char* kTag = "MyDatabase";

using jsonscalar::member;

int intOf(const Json::Value& o, const char* key) { return jsonscalar::toInt(member(o, key)); }
std::string textOf(const Json::Value& o, const char* key) { return jsonscalar::toString(member(o, key)); }

// The clock, guide step and jingli_hot are written on every call. The info, money, hero, props,
// build and team parts are optional, and one that is null leaves its block as it was.
void fillInitMain(const Json::Value& data, MNetData& d) {
    d.city.serverTime = jsonscalar::intIn(data, "time", jsonscalar::kMoment);
    // Must be taken together with serverTime: currentServerTime adds the local time passed since
    // this moment to the server's time.
    d.city.receiptTime = Utils::getCurrentTime();
    d.mUserInfo.guideStep = jsonscalar::intIn(data, "step", jsonscalar::kCount);
    ENG_LOGD(kTag, "MyDatabase::ParseInitMain ------ MNetData::share()->mUserInfo.guideStep : %d",
             d.mUserInfo.guideStep);
    d.city.jingli_hot = intOf(data, "jingli_hot");
    std::vector<std::string> buy = datatext::split(textOf(data, "buyJl"), ':');
    // The first piece is not used: "1:20:5" gives item 20 and count 5. With fewer than three
    // pieces the previous item and count stay.
    if (buy.size() >= 3) {
        d.city.buyJlItem = datatext::toInt(buy[1]);
        d.city.buyJlCount = datatext::toInt(buy[2]);
    }
    const Json::Value& info = member(data, "info");
    if (!info.isNull()) {
        // Level and experience both belong to the record filled here, so the top-level rule below
        // has to run after it. MNetData::addExp keeps experience at 0 from level 100 on in the
        // same way.
        fill::FillUserInfo(info, d.mUserInfo);
        // The own manager past the top level gains no experience: none is shown.
        if (d.mUserInfo.lv > 99) d.mUserInfo.exp = 0;
        ENG_LOGD(kTag, "MyDatabase::ParseInitMain ------ MNetData::share()->mUserInfo.uid : %d", d.mUserInfo.uid);
    }
    const Json::Value& money = member(data, "money");
    if (!money.isNull()) fill::FillMoney(money, d.money);

    const Json::Value& hero = member(data, "hero");
    if (hero.isArray()) {
        for (const Json::Value& h : answerbounds::first(hero, answerbounds::kSquadPlayers, "init/main hero")) {
            SPlayerBaseInfo p;
            fill::FillPlayerBaseInfoByData(h, &p);
            // A card replaces the one stored under the same player key. The map is not emptied
            // first, so players whose keys are not in the answer remain.
            d.squad.players[p.key] = std::move(p);
        }
    }
    // Needs no null check here, because a null value changes nothing in the filler.
    fill::FillPackDataInfo(member(data, "props"));

    const Json::Value& build = member(data, "build");
    if (build.isArray())
        for (const Json::Value& b : answerbounds::first(build, answerbounds::kBuildings, "init/main build"))
            d.city.buildings[intOf(b, "id")] = jsonscalar::intIn(b, "val", jsonscalar::kLevel);

    const Json::Value& team = member(data, "team");
    if (!team.isNull()) {
        d.formation.key = intOf(team, "key");
        d.formation.tid = intOf(team, "tid");
        const Json::Value& line = member(team, "hero");
        // An empty line-up is treated like a missing one and keeps the previous player keys, while
        // key and tid above have already been replaced.
        if (line.isArray() && !line.empty()) {
            d.formation.lineup.clear();
            for (const Json::Value& k : answerbounds::first(line, answerbounds::kLineupKeys, "init/main team hero"))
                d.formation.lineup.push_back(jsonscalar::toInt(k));
        }
    }
}

}  // namespace

void MyDatabase::RInitMainPacket() {
    std::string url = sessionUrl("init/main");
    logUrl("MyDatabase::RInitMainPacket", url);
    sendRequest(InitMainReq::mInstance, url);
}

void MyDatabase::RInitConfigPacket(const std::string& key, const std::string& id) {
    std::string url = sessionUrl("init/config");
    addParam(url, "key", key);
    addParam(url, "id", id);
    sendRequest(InitConfigReq::mInstance, url);
}

// The hash is fixed to "props", which asks for the bag. ParseInitPackData reads the answer's
// "data" as the item list.
void MyDatabase::RInitPackData(const std::string& key, const std::string& sk, const std::string& sv) {
    std::string url = sessionUrl("init/data");
    addParam(url, "hash", std::string("props"));
    addParam(url, "key", key);
    addParam(url, "sk", sk);
    addParam(url, "sv", sv);
    sendRequest(InitPackDataReq::mInstance, url);
}

void MyDatabase::FillPlayerBaseInfoByData(const Json::Value& player, SPlayerBaseInfo* out) {
    fill::FillPlayerBaseInfoByData(player, out);
}

void MyDatabase::FillPackDataInfo(const Json::Value& items) { fill::FillPackDataInfo(items); }

// The state is filled before the payment parameters are sent, because the manager's name and level
// among them are read from mUserInfo. For an answer that is not JSON they come from whatever the
// store already holds.
void MyDatabase::ParseInitMain(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseInitMain ------ start");
    MNetData* d = MNetData::share();
    if (answer.isJson()) {
        const Json::Value& root = answer.root();
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) fillInitMain(data, *d);
        const Json::Value& firstType = member(root, "firstType");
        // A missing firstType counts as 0: absent or 0 gives true, 1 gives false. It is evaluated
        // even when "data" is null.
        d->firstRecharge = firstType.isNull() || JsonValueToInt(firstType) == 0;
        // The answer's upsert is not applied: init/main carries the whole state.
    }
    // Also for an answer that is not JSON: the payment kit gets its parameters.
    gameStateHooks().setSdkPayParms({"1", "", "", "", "", getChatHost(), getServerAreaId(), d->mUserInfo.name,
                                     d->login.passportUserId, Utils::numtostr(d->mUserInfo.lv)});
    ENG_LOGD(kTag, "MyDatabase::ParseInitMain ------ end");
}

void MyDatabase::ParseInitConfig(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseInitConfig ------ start");
    ENG_LOGD(kTag, "MyDatabase::ParseInitConfig ------ data : %s", answer.logBody());
    if (answer.isJson()) {
        const Json::Value& root = answer.root();
        MNetData* d = MNetData::share();
        // Emptied before "data" is checked, so a JSON answer without an array leaves an empty book
        // instead of the cards of an earlier request.
        d->squad.playerBook.clear();
        const Json::Value& data = member(root, "data");
        if (data.isArray()) {
            for (const Json::Value& h : answerbounds::first(data, answerbounds::kPlayerBook, "init/config heroes")) {
                SPlayerBaseInfo p;
                fill::FillPlayerBaseInfoByData(h, &p);
                d->squad.playerBook.push_back(std::move(p));
            }
        }
        upsert::mailAndMoney(member(root, "upsert"));
    }
    ENG_LOGD(kTag, "MyDatabase::ParseInitConfig ------ end");
}

void MyDatabase::ParseInitPackData(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseInitPackData ------ start");
    if (answer.isJson()) {
        const Json::Value& root = answer.root();
        // With null data the bag stays as it is, but the mail-count request and the upsert below
        // still follow.
        fill::FillPackDataInfo(member(root, "data"));
        // Every full pack load is followed by a mail-count request.
        RGetMailMessageNumber();
        upsert::mailAndMoney(member(root, "upsert"));
    }
    ENG_LOGD(kTag, "MyDatabase::ParseInitPackData ------ end");
}
