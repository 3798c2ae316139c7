// The pack calls beside the full load: named items into the temporary map,
// sorting, using and discarding, the owned counts of a list of items, and
// equipment making.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "data/Fillers.h"
#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "items/ItemsBlock.h"
#include "items/ItemsParse.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {

using itemsparse::parse;
using jsonscalar::member;

std::string dec(long long v) { return std::to_string(v); }

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The gains a use reports: "kind:currency:amount" entries joined by ",".
void addGains(const std::string& add) {
    // The gains are differences, applied with the add... methods, whereas useUpsert writes final
    // amounts with the set... methods. For example, "M:exp:50,M:euro:3" adds 50 experience and 3
    // euro.
    MNetData* d = MNetData::share();
    for (const std::string& part : Utils::split(add, ",")) {
        const std::vector<std::string> f = Utils::split(part, ":");
        // Entries with fewer than three fields are skipped, which also makes an empty gains string
        // do nothing. The first field is not looked at, and a currency outside the chain below is
        // ignored.
        if (f.size() < 3) continue;
        const int n = clampToInt(Utils::strtolonglong(f[2]));
        if (f[1] == "exp") d->addExp(n);
        else if (f[1] == "qiubi") d->addQiuBi(n);
        else if (f[1] == "yanjiu") d->addYanJiu(n);
        else if (f[1] == "honor") d->addPrestige(n);
        else if (f[1] == "euro") d->addEuro(n);
    }
}

// What the use answer's upsert says itself, before the common upsert.
void useUpsert(const Json::Value& upsert) {
    MNetData* d = MNetData::share();
    const Json::Value& info = member(upsert, "I");
    if (info.isObject()) {
        // Each member is tested on its own, so a partial "I" object leaves the other value as it
        // was.
        if (info.isMember("AP")) d->mUserInfo.AP = jsonscalar::toInt(info["AP"]);
        if (info.isMember("curJingli")) {
            d->mUserInfo.curJingli = jsonscalar::toInt(info["curJingli"]);
            // The energy is held in mUserInfo and also passed to setCurEnergy; change both
            // together or they will disagree.
            d->setCurEnergy(d->mUserInfo.curJingli);
        }
    }
    const Json::Value& players = member(upsert, "H");
    if (!players.isNull()) {
        // Only the first player of "H" is taken, and it replaces the whole squad record stored
        // under the same key.
        const Json::Value& first = jsonscalar::element(players, 0);
        if (first.isObject()) {
            SPlayerBaseInfo p;
            fill::FillPlayerBaseInfoByData(first, &p);
            d->squad.players[p.key] = std::move(p);
        }
    }
    const Json::Value& money = member(upsert, "M");
    if (!money.isNull()) {
        // Only the first triple of the list is read here.
        const std::vector<std::string> f = Utils::split(jsonscalar::toString(money), ":");
        if (f.size() >= 3) {
            const int n = static_cast<int>(Utils::strtolong(f[2]));
            if (f[1] == "qiubi") d->setQiuBi(n);
            else if (f[1] == "yanjiu") d->setYanJiu(n);
            else if (f[1] == "honor") d->setPrestige(n);
            else if (f[1] == "euro") d->setEuro(n);
        }
    }
}

// The money list "M" of an upsert, then the common mail and money part.
void moneyUpsert(const Json::Value& up) {
    // The guard covers the money list only; mailAndMoney is called with a null upsert too, as the
    // other parsers here also do.
    if (!up.isNull()) upsert::myMoney(member(up, "M"));
    upsert::mailAndMoney(up);
}

}  // namespace

void MyDatabase::RItemsData(const std::string& key, const std::string& sk, const std::string& sv) {
    sendCall(PT_ItemsData, {{"hash", "props"}, {"key", key}, {"sk", sk}, {"sv", sv}});
}

void MyDatabase::RSortPackItem() { sendCall(PT_SortPackItem); }

void MyDatabase::RUsePackItem(int key, int num, int hkey) {
    BagState& bag = MNetData::share()->bag;
    // Key and count are stored before the call goes out, because ParseUsePackItem takes the item
    // key from the bag and not from the answer.
    bag.m_useItemKey = key;
    bag.m_useItemNum = num;
    sendCall(PT_UsePackItem, {{"key", dec(key)}, {"num", dec(num)}, {"HKey", dec(hkey)}});
}

void MyDatabase::RDelPackItem(int key, int num) {
    BagState& bag = MNetData::share()->bag;
    // These are the same two fields RUsePackItem writes, so they describe the latest of the two
    // calls. ParseDelPackItem reads both of them back.
    bag.m_useItemKey = key;
    bag.m_useItemNum = num;
    sendCall(PT_DelPackItem, {{"key", dec(key)}, {"num", dec(num)}});
}

void MyDatabase::RMakeEquipment(int blueprintKey, int type) {
    sendCall(PT_MakeEquipment, {{"Bkey", dec(blueprintKey)}, {"type", Utils::numtostr(type)}});
}

void MyDatabase::RActivitiesCollectbag(const std::string& ids) { sendCall(PT_Activitiescollectbags, {{"ids", ids}}); }

void MyDatabase::ParseItemsData(const NetAnswer& answer) {
    parse("ParseItemsData", answer, false, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        // Without "data" the earlier temporary items stay. With "data" they are dropped first, so
        // an empty array, or a value that is not an array, leaves the map empty.
        if (!data.isNull()) {
            std::map<int, SItemInfo>& temp = MNetData::share()->bag.m_temporaryItemInfo;
            temp.clear();
            if (data.isArray())
                for (const Json::Value& o : data) {
                    if (o.isNull()) continue;
                    SItemInfo it = fill::FillItemInfo(o, false);
                    // Stored by item key, so if a key comes twice the later entry wins.
                    temp[it.key] = std::move(it);
                }
        }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseSortPackItem(const NetAnswer& answer) {
    parse("ParseSortPackItem", answer, false, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) {
            MNetData* d = MNetData::share();
            // Only the pack container is emptied. m_allItemInfo keeps its other entries, and the
            // items in the answer overwrite their own records there.
            d->bag.m_packItemInfo.clear();
            if (data.isArray())
                for (const Json::Value& o : data) {
                    if (o.isNull()) continue;
                    // The sort sends the sell price but not the value.
                    SItemInfo it = fill::FillItemInfo(o, false);
                    it.sell = jsonscalar::toInt(member(o, "sell"));
                    // This has to come before the next line, which moves the item away and leaves
                    // its contents unspecified.
                    d->fileIntoPack(it);
                    d->bag.m_allItemInfo[it.key] = std::move(it);
                }
        }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseUsePackItem(const NetAnswer& answer) {
    parse("ParseUsePackItem", answer, true, [this](const Json::Value& root) {
        MNetData* d = MNetData::share();
        const Json::Value& data = member(root, "data");
        // When the answer has "props", the whole pack is requested again; otherwise the count is
        // only lowered locally below.
        if (!member(data, "props").isNull()) RInitPackData("", "", "");
        const Json::Value& add = member(data, "add");
        // A use without gains leaves none for the rewards pop-up to show.
        d->bag.m_useItemAdd = add.isNull() ? std::string() : jsonscalar::toString(add);
        addGains(d->bag.m_useItemAdd);
        // The amount removed is the "num" of the answer, not the number asked for in RUsePackItem.
        d->reduceItemNumberByKey(d->bag.m_useItemKey, jsonscalar::toInt(member(data, "num")));
        const Json::Value& up = member(root, "upsert");
        // Runs after addGains, so where the upsert states a final amount for a currency, that
        // amount replaces the locally added sum.
        if (!up.isNull()) useUpsert(up);
        upsert::mailAndMoney(up);
    });
}

void MyDatabase::ParseDelPackItem(const NetAnswer& answer) {
    parse("ParseDelPackItem", answer, false, [](const Json::Value& root) {
        MNetData* d = MNetData::share();
        // Unlike a use, a discard takes the count from the request, since this parser reads no
        // number from the answer.
        d->reduceItemNumberByKey(d->bag.m_useItemKey, d->bag.m_useItemNum);
        moneyUpsert(member(root, "upsert"));
    });
}

// Materials, blueprint and the made piece change the pack only through the
// reload that follows.
void MyDatabase::ParseMakeEquipment(const NetAnswer& answer) {
    parse("ParseMakeEquipment", answer, false, [this](const Json::Value& root) {
        moneyUpsert(member(root, "upsert"));
        RInitPackData("", "", "");
    });
}

// The counts are emptied before anything is read: an answer that is not
// JSON leaves none.
void MyDatabase::ParseActivitiesCollectWordbags(const NetAnswer& answer) {
    MNetData::share()->block<CollectBagsBlock>().ActivitiesCollectWordBagsList.clear();
    parse("ParseActivitiesCollectWordbags", answer, false, [](const Json::Value& root) {
        std::vector<OwnedCount>& list = MNetData::share()->block<CollectBagsBlock>().ActivitiesCollectWordBagsList;
        const Json::Value& data = member(root, "data");
        if (data.isArray())
            for (const Json::Value& o : data) {
                if (!o.isObject()) continue;
                // Appended in the order of the answer, because the list is read by position and
                // not searched by id.
                list.push_back({jsonscalar::toInt(member(o, "id")), jsonscalar::toInt(member(o, "num"))});
            }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}
