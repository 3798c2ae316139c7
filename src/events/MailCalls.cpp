#include "events/MailCalls.h"

#include <climits>
#include <string>

#include "data/MNetData.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "events/EventParse.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {

using jsonscalar::member;

int intOf(const Json::Value& v, const char* key) { return MyDatabase::JsonValueToInt(member(v, key)); }
std::string textOf(const Json::Value& v, const char* key) { return MyDatabase::JsonValueToString(member(v, key)); }

// A claimed count as the state takes it: its size, whatever its sign, and
// no more than an int holds.
int creditOf(const std::string& count) {
    const long n = Utils::strtolong(count);
    if (n > INT_MAX || n < -static_cast<long>(INT_MAX)) return INT_MAX;
    return static_cast<int>(n < 0 ? -n : n);
}

// The money and points a claim pays at once, by key; items, players and
// other keys come with the upsert and the bag reload.
void credit(const std::string& key, int n) {
    MNetData* s = MNetData::share();
    if (key == "exp") s->addExp(n);
    else if (key == "qiubi") s->addQiuBi(n);
    else if (key == "yanjiu") s->addYanJiu(n);
    else if (key == "honor") s->addPrestige(n);
    else if (key == "meijin") s->addDollar(n);
    else if (key == "point") s->addPoint(n);
}

using eventparse::parse;

}  // namespace

void MyDatabase::RGetMailMessageInfo(int type, int page) {
    sendCall(PT_GetMailMessageInfo, {{"type", std::to_string(type)}, {"page", std::to_string(page)}});
}

void MyDatabase::RGetMailMessageReward(int key) { sendCall(PT_GetMailMessageReward, {{"key", std::to_string(key)}}); }

// Answer 212: one page of mails replaces the stored page.
void MyDatabase::ParseGetMailMessageInfo(const NetAnswer& answer) {
    parse("ParseGetMailMessageInfo", answer, [](const Json::Value& data) {
        MailState& m = MNetData::share()->block<MailState>();
        m.mMailNum = intOf(data, "num");
        m.mMailPage = intOf(data, "page");
        m.mMailMax = intOf(data, "max");
        m.mMailList.clear();
        const Json::Value& rows = member(data, "rows");
        if (!rows.isArray()) return;
        for (const Json::Value& r : rows) {
            SMessageDateInfo mail;
            mail.key = intOf(r, "key");
            mail.type = intOf(r, "type");
            mail.uid = intOf(r, "uid");
            mail.state = intOf(r, "state") > 0;
            mail.msg = textOf(r, "msg");
            mail.item = textOf(r, "item");
            mail.result = textOf(r, "result");
            m.mMailList.push_back(std::move(mail));
        }
    });
}

// Answer 213: the claimed mail leaves the page and its money is paid at once.
void MyDatabase::ParseGetMailMessageReward(const NetAnswer& answer) {
    parse("ParseGetMailMessageReward", answer, [](const Json::Value& data) {
        std::vector<SMessageDateInfo>& list = MNetData::share()->block<MailState>().mMailList;
        const int key = intOf(data, "key");
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->key == key) {
                list.erase(it);
                break;
            }
        }
        for (const std::vector<std::string>& t : Utils::rewardTriples(textOf(data, "item")))
            if (t[0] != "P") credit(t[1], creditOf(t[2]));
    });
}
