// The mysterious shop's refresh (301) and purchase (302) builders, and the
// parsers of show (300), refresh and purchase.
#include "commerce/MysticCalls.h"

#include <string>
#include <utility>

#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"

namespace {

constexpr const char* kTag = "MyDatabase";

// Reads an entry of the offer list and the `res` of a purchase alike, so `bought` holds the same
// five fields as a listed offer.
mysteriousShow readOffer(const Json::Value& e) {
    mysteriousShow o;
    o.id = jsonscalar::toInt(jsonscalar::member(e, "id"));
    o.item = jsonscalar::toString(jsonscalar::member(e, "item"));
    o.price = jsonscalar::toString(jsonscalar::member(e, "price"));
    o.pro = jsonscalar::toInt(jsonscalar::member(e, "pro"));
    o.buy = jsonscalar::toInt(jsonscalar::member(e, "buy"));
    return o;
}

// Show and refresh read alike. The offers are emptied before the body is
// read, so an answer that cannot be read leaves none; false when the answer
// is not JSON (then it has no upsert either).
bool readOffers(const NetAnswer& answer, const char* who) {
    MysticState& m = MNetData::share()->block<MysticState>();
    m.list.clear();
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::%s ------ answer is not JSON, no offers", who);
        return false;
    }
    const Json::Value& data = jsonscalar::member(answer.root(), "data");
    // An answer without data still counts as read: the list stays empty, while free, adv, next and
    // refresh keep their earlier values.
    if (data.isNull()) return true;
    m.free = jsonscalar::toInt(jsonscalar::member(data, "free"));
    m.adv = jsonscalar::toInt(jsonscalar::member(data, "adv"));
    m.next = jsonscalar::toInt(jsonscalar::member(data, "next"));
    m.refresh = jsonscalar::toString(jsonscalar::member(data, "refresh"));
    const Json::Value& list = jsonscalar::member(data, "list");
    if (list.isArray()) {
        for (const Json::Value& e : answerbounds::first(list, answerbounds::kShopOffers, "mystic list"))
            m.list.push_back(readOffer(e));
    } else if (!list.isNull()) {
        ENG_LOGW(kTag, "MyDatabase::%s ------ list is not a list, no offers", who);
    }
    // True even when the list had the wrong type, because the refresh parser must still apply the
    // upsert of a readable body.
    return true;
}

}  // namespace

// Only an `adv` of exactly 1 is sent as "1"; 0, 2 or -1 all go out as "0".
void MyDatabase::RMySteriousRefreshInfoPacker(int adv) {
    sendCall(PT_MySteriousRefreshinfo, {{"adv", adv == 1 ? "1" : "0"}});
}

void MyDatabase::RMySteriousBuyInfoPacker(int id) { sendCall(PT_MySteriousBuyinfo, {{"id", std::to_string(id)}}); }

// The result is dropped on purpose of the call: a show answer fills the offers and applies no
// upsert.
void MyDatabase::ParseMySteriousShowPacker(const NetAnswer& answer) { readOffers(answer, "ParseMySteriousShowPacker"); }

void MyDatabase::ParseMySteriousRefreshPacker(const NetAnswer& answer) {
    if (readOffers(answer, "ParseMySteriousRefreshPacker"))
        upsert::mailAndMoney(jsonscalar::member(answer.root(), "upsert"));
}

// Leaves the offer list as it was; only `bought`, mail and money can change here.
void MyDatabase::ParseMySteriousBuyPacker(const NetAnswer& answer) {
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::ParseMySteriousBuyPacker ------ answer is not JSON");
        return;
    }
    const Json::Value& root = answer.root();
    const Json::Value& data = jsonscalar::member(root, "data");
    // With null data `bought` keeps the previous purchase, yet the upsert below is still applied.
    if (!data.isNull()) MNetData::share()->block<MysticState>().bought = readOffer(jsonscalar::member(data, "res"));
    upsert::mailAndMoney(jsonscalar::member(root, "upsert"));
}
