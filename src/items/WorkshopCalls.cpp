// The equipment workshop's calls: the reform screen's (strengthen, refine,
// degree-up and recast), the combine screen's up-star materials and the
// equipment compose recipes. Their state lives in ItemsBlock; the items they
// return replace the pack's records by key.
#include <string>
#include <vector>

#include "data/Fillers.h"
#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "items/ItemsBlock.h"
#include "items/ItemsParse.h"
#include "items/WorkshopRules.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {

using itemsparse::parse;
using jsonscalar::member;

std::string dec(long long v) { return std::to_string(v); }

ItemsBlock& wstate() { return MNetData::share()->block<ItemsBlock>(); }

int toInt(const Json::Value& o, const char* key) { return jsonscalar::toInt(member(o, key)); }

// An item as the workshop answers send it: the count is "number", and the
// growth values "sgr" and "cgr" come only with some answers. What the answer
// leaves out of the growth is kept from the record it replaces.
SItemInfo readWorkshopItem(const Json::Value& o) {
    // The held record is looked up by the key just read, so this has to run before replaceItem
    // overwrites that record; afterwards the old growth values would be gone.
    SItemInfo it = fill::FillItemInfo(o, true);
    // Set after the filler, because these answers carry the count under "number" and that value
    // has to win over whatever the filler left in num.
    it.num = toInt(o, "number");
    const std::map<int, SItemInfo>& all = MNetData::share()->bag.m_allItemInfo;
    auto old = all.find(it.key);
    const Json::Value& sgr = member(o, "sgr");
    const Json::Value& cgr = member(o, "cgr");
    // The two growth values are decided separately. An answer with "sgr" but no "cgr" gives the
    // new sgr and the held cgr; for a key the pack doesn't hold, a value left out stays as the
    // filler set it.
    if (!sgr.isNull()) it.sgr = static_cast<float>(jsonscalar::toDouble(sgr));
    else if (old != all.end()) it.sgr = old->second.sgr;
    if (!cgr.isNull()) it.cgr = static_cast<float>(jsonscalar::toDouble(cgr));
    else if (old != all.end()) it.cgr = old->second.cgr;
    return it;
}

// Replaces (or, unless onlyHeld, inserts) the pack record of the item's key,
// in the map, the key list and the container grid alike.
bool replaceItem(const SItemInfo& it, bool onlyHeld) {
    // Key 0 counts as no key at all. Filing it would add a record to the map and the key list that
    // belongs to no item.
    if (it.key == 0) {
        ENG_LOGW("MyDatabase", "an equipment answer without an item key; the pack is left as it was");
        return false;
    }
    MNetData* d = MNetData::share();
    BagState& bag = d->bag;
    auto old = bag.m_allItemInfo.find(it.key);
    if (old == bag.m_allItemInfo.end()) {
        // Returns before anything is touched, so with onlyHeld an item that has left the pack is
        // not brought back by a late answer.
        if (onlyHeld) return false;
        // Reached only when the map has no record of the key, which keeps a replacement from
        // listing the same key twice.
        bag.m_allItemkey.push_back(it.key);
    } else if (old->second.pos != it.pos) {
        // The grid slot the old record stood in no longer holds it.
        auto c = bag.m_packItemInfo.find(old->second.pos / 100);
        // A position packs container and slot into one number: 203 is container 2, slot 3. Either
        // lookup may find nothing, and then there is nothing to clear.
        if (c != bag.m_packItemInfo.end()) {
            auto s = c->second.find(old->second.pos % 100);
            // Another item may already have been filed into that slot, so it is emptied only while
            // it still holds this key.
            if (s != c->second.end() && s->second.key == it.key) c->second.erase(s);
        }
    }
    // Must come after the slot clean-up: old points into this same map, and the assignment would
    // overwrite the old position that the clean-up reads.
    bag.m_allItemInfo[it.key] = it;
    d->fileIntoPack(it);
    return true;
}

// A money triple the answer says was taken, off the balance it names.
void takeDollars(const Json::Value& v) {
    // moneyAmount gives -1 unless the text is exactly one triple of this currency, so the test for
    // a positive amount also turns away an empty text, several triples and another currency.
    const long long n = workshop::moneyAmount(jsonscalar::toString(v), "meijin");
    // The amount is cut to the int range before the cast: 3000000000 is taken as 2147483647
    // instead of wrapping to a negative number.
    if (n > 0) MNetData::share()->reduceDollar(static_cast<int>(n > 2147483647LL ? 2147483647LL : n));
}
void takeBallCoins(const Json::Value& v) {
    // Same reading as takeDollars, but the triple has to name "qiubi"; one that names "meijin"
    // takes nothing here.
    const long long n = workshop::moneyAmount(jsonscalar::toString(v), "qiubi");
    if (n > 0) MNetData::share()->reduceQiuBi(static_cast<int>(n > 2147483647LL ? 2147483647LL : n));
}

// "upsert"."M" as one triple setting the balance of one currency.
void setBalanceFromUpsert(const Json::Value& up) {
    const Json::Value& m = member(up, "M");
    if (m.isNull()) return;
    // The third field is the new balance, not a difference: "M:qiubi:500" leaves the balance at
    // 500 whatever it was before. The first field is not checked, and a currency other than the
    // two below changes nothing.
    const std::vector<std::string> p = Utils::split(jsonscalar::toString(m), ":");
    if (p.size() < 3) return;
    const int n = static_cast<int>(Utils::strtolong(p[2]));
    if (p[1] == "qiubi") MNetData::share()->setQiuBi(n);
    else if (p[1] == "yanjiu") MNetData::share()->setYanJiu(n);
}

// The refine answers: the item, then the dollars taken.
void refineAnswer(const Json::Value& data, bool money) {
    if (data.isNull()) return;
    const Json::Value& equip = member(data, "equip");
    // An item the pack doesn't hold yet is inserted here, since onlyHeld is false.
    if (equip.isObject()) replaceItem(readWorkshopItem(equip), false);
    // The save of a batch result passes false, so a "sub" in that answer is not deducted.
    if (money) takeDollars(member(data, "sub"));
}

}  // namespace

// ---------------------------------------------------------------- builders

void MyDatabase::RGetEquipmentInfo(int playerKey) { sendCall(PT_GetEquipmentInfo, {{"Hkey", Utils::numtostr(playerKey)}}); }
// The strengthen and refine calls send the item key as "Bkey", while recast and degree-up send it
// as "key". The names are part of the request, so a builder copied from another group needs its
// own name put back.
void MyDatabase::RClearStrengthenEquipmentCDTime(int key) { sendCall(PT_ClearStrengthenEquipmentCDTime, {{"Bkey", dec(key)}}); }
void MyDatabase::RStrengthenEquipment(int key) { sendCall(PT_StrengthenEquipment, {{"Bkey", dec(key)}}); }
// Here "key" holds the fixed text "EquipUp", and the item is named by its id, not by its pack key
// as in ReqDegreeUpRise.
void MyDatabase::ReqDegreeUpInitdata(int itemId) { sendCall(PT_DegreeUpInitData, {{"key", "EquipUp"}, {"id", dec(itemId)}}); }
void MyDatabase::ReqRecastSaveEquipment(int key) { sendCall(PT_Equipment_Recast_save, {{"key", dec(key)}}); }
void MyDatabase::ReqRecastEquipment(int key) { sendCall(PT_Equipment_Recast, {{"key", dec(key)}}); }
void MyDatabase::ReqDegreeUpRise(int key) { sendCall(PT_DegreeUpRise, {{"key", dec(key)}}); }
void MyDatabase::REquipGetComPacket() { sendCall(PT_EquipGetCom); }
void MyDatabase::REquipComposePacket(int id) { sendCall(PT_EquipCompose, {{"id", dec(id)}}); }
void MyDatabase::RGetRefineFreeTimesReq() { sendCall(PT_GetRefineFreeTimes); }
void MyDatabase::ROpenRefineEquipment(int key, int line) {
    sendCall(PT_OpenRefineEquipment, {{"Bkey", dec(key)}, {"Rkey", dec(line)}});
}
// The lock text goes out exactly as given, so the caller has to have it in its final form.
void MyDatabase::RRefineEquipment(int key, const std::string& lock) {
    sendCall(PT_RefineEquipment, {{"Bkey", dec(key)}, {"lock", lock}});
}
void MyDatabase::RBatchRefineEquipment(int key, const std::string& lock) {
    sendCall(PT_BatchRefineEquipment, {{"Bkey", dec(key)}, {"lock", lock}});
}
// Two numbers travel: the item's pack key and the id of the batch result to keep.
void MyDatabase::RSaveBatchRefine(int key, int id) { sendCall(PT_SaveBatchRefine, {{"Bkey", dec(key)}, {"id", dec(id)}}); }
void MyDatabase::RGetCombineNumber() { sendCall(PT_GetCombineNumber); }
void MyDatabase::RGetCombineInfo(int star) { sendCall(PT_GetCombineInfo, {{"star", dec(star)}}); }
void MyDatabase::RCombineItem(int flag, int key) { sendCall(PT_CombineItem, {{"flag", dec(flag)}, {"key", dec(key)}}); }
void MyDatabase::RCombineTargetItem(int flag, int key, int id) {
    sendCall(PT_CombineTargetItem, {{"flag", dec(flag)}, {"key", dec(key)}, {"id", dec(id)}});
}

// ---------------------------------------------------------------- strengthen

void MyDatabase::ParseEquipmentConfigInfo(const NetAnswer& answer) {
    parse("ParseEquipmentConfigInfo", answer, false, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        if (data.isArray())
            for (const Json::Value& o : data) {
                if (!o.isObject()) continue;
                SEquipmentConfig c;
                c.id = toInt(o, "id");
                c.maxLv = toInt(o, "maxLv");
                c.A2 = static_cast<float>(jsonscalar::toDouble(member(o, "A2")));
                c.sub = static_cast<float>(jsonscalar::toDouble(member(o, "sub")));
                // Rows are merged into the table by id without clearing it: a later row with the
                // same id wins, and ids this answer doesn't mention keep their earlier values.
                wstate().m_equipConfig[c.id] = c;
            }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseEquipmentCostConfigInfo(const NetAnswer& answer) {
    parse("ParseEquipmentCostConfigInfo", answer, false, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        // Merged like the config rows, by id and without a clear, so a partial answer updates only
        // the prices it lists.
        if (data.isArray())
            for (const Json::Value& o : data)
                if (o.isObject()) wstate().m_equipCost[toInt(o, "id")] = toInt(o, "val");
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseStrengthenEquipmentCDTime(const NetAnswer& answer) {
    parse("ParseStrengthenEquipmentCDTime", answer, false, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        // Without data the cool-down known so far stays; only the upsert part is applied.
        if (!data.isNull()) {
            wstate().m_equipStime = toInt(data, "stime");
            wstate().m_equipSlock = toInt(data, "slock") > 0;
        }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseClearStrengthenEquipmentCDTime(const NetAnswer& answer) {
    parse("ParseClearStrengthenEquipmentCDTime", answer, false, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) {
            // The cool-down is dropped locally only when the answer confirms it with a positive
            // "equip". The time and the lock are reset together, so neither outlives the other.
            if (toInt(data, "equip") > 0) {
                wstate().m_equipStime = 0;
                wstate().m_equipSlock = false;
            }
            // In this answer "info" is the money triple of the price paid; in the strengthen
            // answer the same name holds the cool-down values. The deduction does not depend on
            // the "equip" test above.
            takeDollars(member(data, "info"));
        }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseStrengthenEquipment(const NetAnswer& answer) {
    parse("ParseStrengthenEquipment", answer, false, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) {
            const Json::Value& equip = member(data, "equip");
            if (equip.isObject()) replaceItem(readWorkshopItem(equip), false);
            const Json::Value& info = member(data, "info");
            // Each strengthen answer with data restarts the cool-down state from "info", replacing
            // both the time and the lock even when no item came along.
            wstate().m_equipStime = toInt(info, "stime");
            wstate().m_equipSlock = toInt(info, "slock") > 0;
            // Strengthening is paid in "qiubi", whereas refining and clearing the cool-down are
            // paid in "meijin", hence the other helper.
            takeBallCoins(member(data, "sub"));
        }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseGetEquipmentInfo(const NetAnswer& answer) {
    parse("ParseGetEquipmentInfo", answer, false, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) {
            std::map<int, float>& sgr = wstate().m_equipSgr;
            // Cleared only once data has arrived, so an answer without it keeps the previous
            // values, while one with it drops items that are no longer listed.
            sgr.clear();
            for (int i = 1; i <= 5; ++i) {
                const Json::Value& slot = member(data, std::to_string(i).c_str());
                // The slots are named "1" to "5", but the map is keyed by the item key inside
                // each. emplace keeps the first value, so if two slots read the same key the later
                // one is ignored.
                sgr.emplace(toInt(slot, "key"), static_cast<float>(jsonscalar::toDouble(member(slot, "sgr"))));
            }
        }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

// ---------------------------------------------------------------- refine

void MyDatabase::ParseGetRefineFreeTimes(const NetAnswer& answer) {
    parse("ParseGetRefineFreeTimes", answer, true, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) wstate().m_refineFree = toInt(data, "free");
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseOpenRefineEquipment(const NetAnswer& answer) {
    parse("ParseOpenRefineEquipment", answer, false, [](const Json::Value& root) {
        refineAnswer(member(root, "data"), true);
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseRefineEquipment(const NetAnswer& answer) {
    parse("ParseRefineEquipment", answer, false, [](const Json::Value& root) {
        // The free count is lowered locally by each single refine answer handled here, even one
        // without data, and never goes below zero: 3 becomes 2, 0 stays 0. The batch answer
        // doesn't touch it. The next ParseGetRefineFreeTimes with data overwrites it.
        int& free = wstate().m_refineFree;
        if (free > 0) --free;
        else free = 0;
        refineAnswer(member(root, "data"), true);
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseBatchRefineEquipment(const NetAnswer& answer) {
    parse("ParseBatchRefineEquipment", answer, false, [](const Json::Value& root) {
        std::vector<std::vector<SEquipmentAttr>>& results = wstate().m_batchRefineResults;
        // Emptied before data is looked at, so an answer without results can't leave those of an
        // earlier batch on offer.
        results.clear();
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) {
            const Json::Value& equ = member(data, "equ");
            if (equ.isObject()) {
                // The results are members named from "1", not an array, so the size gives the last
                // name: size 3 reads "1", "2", "3" into indexes 0 to 2. A gap in the names still
                // adds an entry, which keeps index and name one apart.
                const Json::ArrayIndex n = equ.size();
                for (Json::ArrayIndex i = 1; i <= n; ++i)
                    results.push_back(fill::FillEquipmentAttrs(member(equ, std::to_string(i).c_str())));
            }
            // The price is taken now although the pack record is unchanged; the item itself is
            // replaced only by the answer to RSaveBatchRefine.
            takeDollars(member(data, "sub"));
        }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseSaveBatchRefine(const NetAnswer& answer) {
    parse("ParseSaveBatchRefine", answer, false, [](const Json::Value& root) {
        // The saved item replaces the record, with no deduction, because the batch answer already
        // took the dollars.
        refineAnswer(member(root, "data"), false);
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

// ---------------------------------------------------------------- degree-up and recast

void MyDatabase::ParseDegreeUpInitConfig(const NetAnswer& answer) {
    parse("ParseDegreeUpInitConfig", answer, false, [](const Json::Value& root) {
        ItemsBlock& w = wstate();
        // A config without rows leaves no price of the item asked before.
        w.m_degreeUpId = 0;
        w.m_degreeUpTar = 0;
        w.m_degreeUpSub1.clear();
        w.m_degreeUpSub2.clear();
        const Json::Value& data = member(root, "data");
        if (data.isArray())
            for (const Json::Value& o : data) {
                if (!o.isObject()) continue;
                // There is room for one item's price only, so with several rows the last object
                // row is what remains.
                w.m_degreeUpId = toInt(o, "id");
                w.m_degreeUpTar = toInt(o, "tar");
                w.m_degreeUpSub1 = jsonscalar::toString(member(o, "sub1"));
                w.m_degreeUpSub2 = jsonscalar::toString(member(o, "sub2"));
            }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseDegreeUpRise(const NetAnswer& answer) {
    parse("ParseDegreeUpRise", answer, false, [this](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        if (data.isObject()) {
            SItemInfo it = readWorkshopItem(data);
            // Remembered by key before the pack is touched, so it is set even if replaceItem turns
            // the record away for a zero key.
            MNetData::share()->bag.lastRaisedItem = it.key;
            replaceItem(it, false);
        }
        // The balance and the reload below are outside the data test, so they also run when the
        // answer brought no item.
        const Json::Value& up = member(root, "upsert");
        setBalanceFromUpsert(up);
        upsert::mailAndMoney(up);
        // The materials are gone: the one full reload that follows every change of items.
        RInitPackData("", "", "");
    });
}

void MyDatabase::ParseEquipment_recast(const NetAnswer& answer) {
    parse("ParseEquipment_recast", answer, false, [this, &answer](const Json::Value& root) {
        ENG_LOGD("MyDatabase", "MyDatabase::ParseEquipment_recast ------ data  %s", answer.logBody());
        const Json::Value& data = member(root, "data");
        if (data.isObject()) {
            const SItemInfo it = readWorkshopItem(data);
            ENG_LOGD("MyDatabase", "itemInfo.sgr1  %f", static_cast<double>(it.sgr));
            // Key and cgr are stored even when the pack no longer holds the item. If the answer
            // left "cgr" out, this is the held record's value, carried over by readWorkshopItem.
            wstate().m_recastKey = it.key;
            wstate().m_recastCgr = it.cgr;
            // Only a held record is replaced, so a recast answer for an item that is gone adds
            // nothing to the pack.
            if (replaceItem(it, true)) ENG_LOGD("MyDatabase", "itemInfo.sgr 2 %f", static_cast<double>(it.sgr));
        }
        const Json::Value& up = member(root, "upsert");
        setBalanceFromUpsert(up);
        upsert::mailAndMoney(up);
        RInitPackData("", "", "");
    });
}

void MyDatabase::ParseEquipmentRecsat_save(const NetAnswer& answer) {
    parse("ParseEquipmentRecsat_save", answer, false, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        // As with the recast itself, a saved item that is no longer held is dropped, not inserted.
        if (data.isObject()) replaceItem(readWorkshopItem(data), true);
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

// ---------------------------------------------------------------- combine and compose

void MyDatabase::ParseGetCombineNumber(const NetAnswer& answer) {
    parse("ParseGetCombineNumber", answer, true, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        if (data.isArray())
            for (const Json::Value& o : data) {
                if (!o.isObject()) continue;
                SCombineOpenInfo r;
                r.star = toInt(o, "star");
                r.num = toInt(o, "num");
                r.honor = toInt(o, "honor");
                // Keyed by star: a repeated star takes the last row, and stars missing from the
                // answer keep what they had.
                wstate().m_combineOpen[r.star] = r;
            }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseGetCombineInfo(const NetAnswer& answer) {
    parse("ParseGetCombineInfo", answer, true, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) {
            std::vector<SCombineNeedItemDataInfo>& rows = wstate().m_combineNeed;
            // Null data keeps the old rows. Any other value empties the list first, so data that
            // is not an array ends with no rows at all.
            rows.clear();
            if (data.isArray())
                for (const Json::Value& o : answerbounds::first(data, answerbounds::kCombineRows, "props/getInfo")) {
                    if (!o.isObject()) continue;
                    SCombineNeedItemDataInfo r;
                    r.key = toInt(o, "key");
                    // The two counts are read through a range limit, unlike key and ratio, because
                    // they are amounts shown and compared as numbers.
                    r.num = jsonscalar::intIn(o, "num", jsonscalar::kCount);
                    r.own = jsonscalar::intIn(o, "own", jsonscalar::kCount);
                    r.ratio = toInt(o, "ratio");
                    // The price texts are stored unparsed. workshop::combineCost later picks
                    // "cost" for a plain combine and "costX" for a targeted one.
                    r.need = jsonscalar::toString(member(o, "need"));
                    r.cost = jsonscalar::toString(member(o, "cost"));
                    r.costX = jsonscalar::toString(member(o, "costX"));
                    r.get = jsonscalar::toString(member(o, "get"));
                    rows.push_back(std::move(r));
                }
        }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

namespace {
// Both combine answers: "data" read as a text tells success (any text, "0"
// too) from failure (an empty one, or a value that is no text or integer);
// a success changed the pack.
void combineAnswer(const Json::Value& root) {
    const Json::Value& data = member(root, "data");
    // With null data the success flag of the previous combine stays as it was and no reload is
    // asked for.
    if (!data.isNull()) {
        const bool ok = !jsonscalar::toString(data).empty();
        wstate().m_combineSuccess = ok;
        if (ok) MyDatabase::share()->RInitPackData("", "", "");
    }
    // Applied whatever the outcome, so a failed combine still brings the balance up to date.
    const Json::Value& up = member(root, "upsert");
    setBalanceFromUpsert(up);
    upsert::mailAndMoney(up);
}
}  // namespace

void MyDatabase::ParseCombineItem(const NetAnswer& answer) {
    parse("ParseCombineItem", answer, true, combineAnswer);
}

void MyDatabase::ParseCombineTargetItem(const NetAnswer& answer) {
    parse("ParseCombineTargetItem", answer, true, combineAnswer);
}

void MyDatabase::ParseEquipGetCom(const NetAnswer& answer) {
    parse("ParseEquipGetCom", answer, true, [](const Json::Value& root) {
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) {
            std::vector<CombineEquipConfig>& recipes = wstate().m_composeRecipes;
            recipes.clear();
            const Json::Value& config = member(data, "config");
            if (config.isObject())
                for (int id = 607; id <= 615; ++id) {
                    const Json::Value& o = member(config, std::to_string(id).c_str());
                    CombineEquipConfig c;
                    c.type = toInt(o, "type");
                    c.id = toInt(o, "id");
                    c.sub = jsonscalar::toString(member(o, "sub"));
                    recipes.push_back(std::move(c));
                }
        }
        upsert::mailAndMoney(member(root, "upsert"));
    });
}

void MyDatabase::ParseEquipCompose(const NetAnswer& answer) {
    parse("ParseEquipCompose", answer, true, [](const Json::Value& root) {
        const Json::Value& up = member(root, "upsert");
        // The money part is handed to upsert::myMoney here, not to setBalanceFromUpsert as in the
        // combine answers.
        if (!up.isNull()) upsert::myMoney(member(up, "M"));
        upsert::mailAndMoney(up);
    });
}
