// The business center's builders (196-204) and parsers: the fans' petition
// box and the souvenir sale. Costs and proceeds are taken from the answer
// just parsed, never from an earlier one.
#include "commerce/BusinessCalls.h"

#include <string>
#include <vector>

#include "commerce/AnswerSteps.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"

using jsonscalar::member;
using jsonscalar::toInt;
using jsonscalar::toString;

int BusinessState::getSouvenirIndexByID(int id) const {
    // The first match wins. The index holds only until the next sale info answer, which rebuilds
    // the list.
    for (size_t i = 0; i < mSouvenirList.size(); ++i)
        if (mSouvenirList[i].id == id) return static_cast<int>(i);
    return -1;
}

namespace {

// The one block that the parsers below share; they change it in place, so what one answer stores
// is there for the next.
BusinessState& state() { return MNetData::share()->block<BusinessState>(); }

// A "kind:key:count" text of the answer, split; empty when the key is absent.
std::vector<std::string> triple(const Json::Value& data, const char* key) {
    // An absent key gives an empty list, so the callers' size test covers both a missing text and
    // a malformed one.
    const Json::Value& v = member(data, key);
    if (v.isNull()) return {};
    return datatext::split(toString(v), ':');
}

void readPetitions(const Json::Value& data) {
    BusinessState& s = state();
    s.mPetitionFtime = toInt(member(data, "ftime"));
    s.mPetitionFree = toInt(member(data, "free"));
    s.mPetitionSum = toInt(member(data, "sum"));
    s.mPetitionOk = toInt(member(data, "ok"));
    // The tasks are replaced, not merged: an answer whose "task" is absent or not a list leaves
    // the box empty.
    s.mPetitionTasks.clear();
    for (const Json::Value& e : answersteps::list(member(data, "task")))
        s.mPetitionTasks.push_back({toInt(member(e, "id")), toInt(member(e, "val"))});
    // An empty or absent price keeps the one shown before.
    const std::string sub = toString(member(data, "sub"));
    if (!sub.empty()) s.mPetitionSub = sub;

    MNetData* net = MNetData::share();
    const std::vector<std::string> cost = triple(data, "tasksub");
    // The middle part names the currency and the last the amount, so "a:meijin:50" takes 50
    // dollars. A text with more or fewer than three parts, or with another currency, charges
    // nothing.
    if (cost.size() == 3) {
        const int n = datatext::toInt(cost[2]);
        if (cost[1] == "meijin") net->reduceDollar(n);
        else if (cost[1] == "yanjiu") net->reduceYanJiu(n);
    }
    const std::vector<std::string> gain = triple(data, "taskadd");
    // Only honor is credited here; a gain of another kind is left out.
    if (gain.size() == 3 && gain[1] == "honor") net->addPrestige(datatext::toInt(gain[2]));
}

// The shared path of the petition answers. run calls readPetitions first, so the cost and gain are
// booked before the upsert's money list is applied.
void petitions(const NetAnswer& answer, const char* who) {
    answersteps::run(answer, who, readPetitions, /*myMoneyToo=*/true);
}

// "cd", "free", "usd" and "shop": every sale answer carries them.
void readSaleHead(const Json::Value& data) {
    BusinessState& s = state();
    // Kept apart from the prices because the answer to a collection is read for these four values
    // only.
    s.mSouvenirCd = toInt(member(data, "cd"));
    s.mSouvenirFree = toInt(member(data, "free"));
    s.mSouvenirUsd = toInt(member(data, "usd"));
    s.mSouvenirShop = toInt(member(data, "shop"));
}

void readSalePrices(const Json::Value& data) {
    BusinessState& s = state();
    // Not read on a collection, so the prices of the last sale info or sale start stay in place
    // until one of those answers comes again.
    s.mSouvenirYanjiu = toInt(member(data, "yanjiu"));
    s.mSouvenirNextUsd = toString(member(data, "nextUsd"));
    s.mSouvenirCdusd = toInt(member(data, "cdusd"));
}

// Used where a sale may have changed the bag: the pack is asked for again instead of being
// adjusted locally.
void requestPack() { MyDatabase::share()->RInitPackData("", "", ""); }

}  // namespace

void MyDatabase::RGetPetitionBoxInfo() { sendCall(PT_GetPetitionBoxInfo); }
void MyDatabase::RRefreshPetitionBoxInfo(int type) {
    // Any type other than 1 is sent as "0", so the request never carries another value.
    sendCall(PT_RefreshPetitionBoxInfo, {{"type", type == 1 ? "1" : "0"}});
}
void MyDatabase::RAcceptPetitionBoxTask(int key) { sendCall(PT_AcceptPetitionBoxTask, {{"key", std::to_string(key)}}); }
void MyDatabase::RCancelPetitionBoxTask() { sendCall(PT_CancelPetitionBoxTask); }
void MyDatabase::RGetPetitionBoxReward() { sendCall(PT_GetPetitionBoxReward); }
void MyDatabase::RGetSouvenirSellInfo() { sendCall(PT_GetSouvenirSellInfo); }
void MyDatabase::RSelSouvenir(int key) { sendCall(PT_SelSouvenir, {{"key", std::to_string(key)}}); }
void MyDatabase::RGetSouvenirSellReward() { sendCall(PT_GetSouvenirSellReward); }
void MyDatabase::RClearSouvenirSellCD() { sendCall(PT_ClearSouvenirSellCD); }

void MyDatabase::RefreshPetitionBoxInfo(const NetAnswer& answer) { petitions(answer, "RefreshPetitionBoxInfo"); }

void MyDatabase::ParseGetPetitionBoxInfo(const NetAnswer& answer) { petitions(answer, "ParseGetPetitionBoxInfo"); }
void MyDatabase::ParseRefreshPetitionBoxInfo(const NetAnswer& answer) {
    petitions(answer, "ParseRefreshPetitionBoxInfo");
}
void MyDatabase::ParseAcceptPetitionBoxTask(const NetAnswer& answer) {
    petitions(answer, "ParseAcceptPetitionBoxTask");
}
void MyDatabase::ParseCancelPetitionBoxTask(const NetAnswer& answer) {
    petitions(answer, "ParseCancelPetitionBoxTask");
}
void MyDatabase::ParseGetPetitionBoxReward(const NetAnswer& answer) {
    petitions(answer, "ParseGetPetitionBoxReward");
}

void MyDatabase::ParseGetSouvenirSellInfo(const NetAnswer& answer) {
    answersteps::run(answer, "ParseGetSouvenirSellInfo", [](const Json::Value& data) {
        readSaleHead(data);
        readSalePrices(data);
        BusinessState& s = state();
        // Emptied first, so souvenirs that the server no longer lists disappear and none is listed
        // twice after a second answer.
        s.mSouvenirList.clear();
        for (const Json::Value& e : answersteps::list(member(data, "res"))) {
            SSouvenirInfoData d;
            d.id = toInt(member(e, "id"));
            d.num = toInt(member(e, "num"));
            d.key = toInt(member(e, "key"));
            const std::vector<std::string> add = datatext::split(toString(member(e, "add")), ':');
            // "a:yanjiu:30" sets addYanjiu to 30. Other kinds, or a text of fewer than three
            // parts, leave both gains at their default of 0.
            if (add.size() >= 3) {
                if (add[1] == "yanjiu") d.addYanjiu = datatext::toInt(add[2]);
                else if (add[1] == "qiubi") d.addQiubi = datatext::toInt(add[2]);
            }
            s.mSouvenirList.push_back(d);
        }
    });
}

void MyDatabase::ParseSelSouvenir(const NetAnswer& answer) {
    answersteps::run(answer, "ParseSelSouvenir", [](const Json::Value& data) {
        // Has to come first: the tests below use mSouvenirShop, which must already be the souvenir
        // this answer put on sale.
        readSaleHead(data);
        BusinessState& s = state();
        if (s.mSouvenirShop == -2) requestPack();  // the shirt is a bag item too
        readSalePrices(data);
        // The stock is lowered locally, since this parser does not read the list again: a stock of
        // 3 becomes 2. Nothing changes when the id is not in the list, and the stock is not taken
        // below zero.
        const int i = s.getSouvenirIndexByID(s.mSouvenirShop);
        if (i >= 0 && s.mSouvenirList[static_cast<size_t>(i)].num > 0) --s.mSouvenirList[static_cast<size_t>(i)].num;
    });
}

void MyDatabase::ParseGetSouvenirSellReward(const NetAnswer& answer) {
    answersteps::run(answer, "ParseGetSouvenirSellReward", [](const Json::Value& data) {
        readSaleHead(data);
        BusinessState& s = state();
        s.mSouvenirAdd = toString(member(data, "add"));
        MNetData* net = MNetData::share();
        // The entries are joined by commas and handled one by one: "a:yanjiu:30,P:7:1" adds 30
        // research points and then asks for the pack. The currency in the second part is tested
        // first, so "P" matters only when neither currency matches.
        for (const std::string& entry : datatext::split(s.mSouvenirAdd, ',')) {
            const std::vector<std::string> p = datatext::split(entry, ':');
            // An entry that is too short is passed over, since the third part is read below; the
            // entries after it still count.
            if (p.size() < 3) continue;
            if (p[1] == "yanjiu") net->addYanJiu(datatext::toInt(p[2]));
            else if (p[1] == "qiubi") net->addQiuBi(datatext::toInt(p[2]));
            else if (p[0] == "P") requestPack();
        }
    });
}

void MyDatabase::ParseClearSouvenirSellCD(const NetAnswer& answer) {
    answersteps::run(answer, "ParseClearSouvenirSellCD", [](const Json::Value& data) {
        // An empty "sub" leaves the sale's time as it was. The return ends only this reader; run
        // still applies the upsert.
        if (toString(member(data, "sub")).empty()) return;
        // Set to zero here rather than read from the answer, so the sale counts as due at once.
        state().mSouvenirCd = 0;
        requestPack();
    });
}
