/*
 * Copies parsed JSON into the game's records for players, equipment, bag items, the user and
 * money. A player object is indexed once by PlayerFields, and its fields are then picked out by
 * key, with the modifiers in P0 read before the attributes that need them. Bag items are built by
 * FillItemInfo, which takes their bonus rows from FillEquipmentAttrs, and FillPackDataInfo puts
 * them into the shared bag state. The other fillers touch only the record they are given or
 * return.
 */
#include "data/Fillers.h"
#include "eng/Numbers.h"

#include <climits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"

namespace fill {

namespace {

using jsonscalar::member;

int toInt(const Json::Value& obj, const char* key) { return jsonscalar::toInt(member(obj, key)); }
std::string text(const Json::Value& obj, const char* key) { return jsonscalar::toString(member(obj, key)); }

std::vector<int> intArray(const Json::Value& arr) {
    std::vector<int> out;
    // Anything but an array gives an empty list, so callers need no check of their own.
    if (!arr.isArray()) return out;
    // Iterators: indexing a jsoncpp array is a tree lookup per element.
    for (const Json::Value& e : arr) out.push_back(jsonscalar::toInt(e));
    return out;
}

// A P0 with fewer than three entries is allowed: the missing modifiers count as 0 and change
// nothing.
int modifier(const std::vector<int>& p0, size_t i) { return i < p0.size() ? p0[i] : 0; }

// The keys of a player object. A card has some seventy of them, and one
// tree lookup per key costs more than the parse of the card itself, so the
// object is walked once and its values are found by key from a hash table.
const char* const kPlayerKeys[] = {
    "id", "key", "AP", "slv", "ilv", "iq", "lv", "qlv", "height", "weight", "robust", "country", "team", "gr",
    "pt", "pay", "S1", "S3", "hair", "body", "color", "state", "stop", "train", "morale", "exp", "type", "adv",
    "talent", "S2", "ads", "P0", "P11", "P12", "P13", "P21", "P22", "P23", "P31", "P32", "P33", "P41", "P42",
    "P43", "P51", "P52", "P53", "P80", "P81", "P82", "P83", "P84", "P85", "P86", "P87", "P88", "P89", "ico",
    "name", "fname", "pos", "desc", "res", "equip", "skill", "group", "grp"};
constexpr size_t kPlayerKeyCount = sizeof(kPlayerKeys) / sizeof(kPlayerKeys[0]);

const std::unordered_map<std::string_view, size_t>& playerKeyIndex() {
    // Built once, on first use. The views point at string literals, which live as long as the
    // program, so no key text is copied.
    static const std::unordered_map<std::string_view, size_t> index = [] {
        std::unordered_map<std::string_view, size_t> m;
        for (size_t i = 0; i < kPlayerKeyCount; ++i) m.emplace(kPlayerKeys[i], i);
        return m;
    }();
    return index;
}

// A lookup view over one player object. The slots point into the caller's JSON instead of copying
// it, so the object must stay alive and unchanged while this is in use.
class PlayerFields {
public:
    explicit PlayerFields(const Json::Value& obj) {
        for (const Json::Value*& s : m_slots) s = nullptr;
        // With a non-object every slot stays null, and each field then reads as a null value.
        if (!obj.isObject()) return;
        const auto& index = playerKeyIndex();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const char* end = nullptr;
            const char* name = it.memberName(&end);
            if (!name || !end) continue;
            // The name is taken by its begin and end pointers, which avoids building a string for
            // each key.
            auto found = index.find(std::string_view(name, static_cast<size_t>(end - name)));
            if (found != index.end()) m_slots[found->second] = &*it;
        }
    }
    const Json::Value& operator[](const char* key) const {
        auto found = playerKeyIndex().find(key);
        // A key that is not in kPlayerKeys reads as null even if the object has it, so a newly
        // read field must be added to that list as well.
        if (found == playerKeyIndex().end() || !m_slots[found->second]) return nullJson();
        return *m_slots[found->second];
    }

private:
    static const Json::Value& nullJson() {
        // A static value, because operator[] returns a reference that must stay valid after the
        // call.
        static const Json::Value v;
        return v;
    }
    const Json::Value* m_slots[kPlayerKeyCount];
};

}  // namespace

// Each row pairs three JSON keys with three members in the same order, plus the group's own avg
// member. The keys also stand in kPlayerKeys, without which PlayerFields would return null for
// them.
const AttrGroupFields kAttrGroups[5] = {
    {{"P11", "P12", "P13"}, &SPlayerBaseInfo::P1avg, {&SPlayerBaseInfo::P11, &SPlayerBaseInfo::P12, &SPlayerBaseInfo::P13}},
    {{"P21", "P22", "P23"}, &SPlayerBaseInfo::P2avg, {&SPlayerBaseInfo::P21, &SPlayerBaseInfo::P22, &SPlayerBaseInfo::P23}},
    {{"P31", "P32", "P33"}, &SPlayerBaseInfo::P3avg, {&SPlayerBaseInfo::P31, &SPlayerBaseInfo::P32, &SPlayerBaseInfo::P33}},
    {{"P41", "P42", "P43"}, &SPlayerBaseInfo::P4avg, {&SPlayerBaseInfo::P41, &SPlayerBaseInfo::P42, &SPlayerBaseInfo::P43}},
    {{"P51", "P52", "P53"}, &SPlayerBaseInfo::P5avg, {&SPlayerBaseInfo::P51, &SPlayerBaseInfo::P52, &SPlayerBaseInfo::P53}},
};

// Combines a triple [x, y, z] and the modifiers as (x + m1 + y + m2) * (z + m3 + 100) / 100, so z
// and m3 act as percentages on top of 100. For [50, 10, 20] with modifiers 5, 0 and 10 that is 65
// * 130 / 100 = 84, the fraction being dropped. Missing elements count as 0, and elements after
// the third are ignored.
int getPlayerAttrData(const Json::Value& raw, int m1, int m2, int m3) {
    long long xyz[3] = {0, 0, 0};
    if (raw.isArray()) {
        int n = 0;
        for (auto it = raw.begin(); it != raw.end() && n < 3; ++it) xyz[n++] = jsonscalar::toInt(*it);
    }
    // Four ints summed fit in 64 bits; their product with a third sum may not.
    const long long v = eng::satMul64(xyz[0] + m1 + xyz[1] + m2, xyz[2] + m3 + 100) / 100;
    // A product cut at the 64-bit limit is still far outside the int range after the division, so
    // the clamp gives the same result as the exact product would.
    return eng::clampToInt(v);
}

void FillPlayerBaseInfoByData(const Json::Value& player, SPlayerBaseInfo* out) {
    if (!out) return;
    SPlayerBaseInfo& r = *out;
    const PlayerFields p(player);
    // The scalar fields, each key read once.
    struct IntField { const char* key; int SPlayerBaseInfo::*field; };
    static const IntField kInts[] = {
        {"id", &SPlayerBaseInfo::id},         {"key", &SPlayerBaseInfo::key},
        {"AP", &SPlayerBaseInfo::AP},         {"slv", &SPlayerBaseInfo::slv},
        {"ilv", &SPlayerBaseInfo::ilv},       {"iq", &SPlayerBaseInfo::iq},
        {"lv", &SPlayerBaseInfo::lv},         {"qlv", &SPlayerBaseInfo::qlv},
        {"height", &SPlayerBaseInfo::height}, {"weight", &SPlayerBaseInfo::weight},
        {"robust", &SPlayerBaseInfo::robust}, {"country", &SPlayerBaseInfo::country},
        {"team", &SPlayerBaseInfo::team},     {"pt", &SPlayerBaseInfo::pt},
        {"pay", &SPlayerBaseInfo::pay},       {"S1", &SPlayerBaseInfo::S1},
        {"S3", &SPlayerBaseInfo::S3},         {"hair", &SPlayerBaseInfo::hair},
        {"body", &SPlayerBaseInfo::body},     {"color", &SPlayerBaseInfo::color},
        {"state", &SPlayerBaseInfo::state},   {"stop", &SPlayerBaseInfo::stop},
        {"train", &SPlayerBaseInfo::train},   {"morale", &SPlayerBaseInfo::morale},
        {"exp", &SPlayerBaseInfo::exp},       {"type", &SPlayerBaseInfo::type},
        {"adv", &SPlayerBaseInfo::adv},
    };
    // Each listed field is assigned even when its key is absent, so a reused record keeps no value
    // from an earlier player here.
    for (const IntField& f : kInts) r.*f.field = jsonscalar::toInt(p[f.key]);
    r.gr = static_cast<float>(jsonscalar::toDouble(p["gr"]));
    r.talent = jsonscalar::toString(p["talent"]);
    r.S2 = jsonscalar::toString(p["S2"]);
    r.ads = jsonscalar::toString(p["ads"]);

    r.P0 = intArray(p["P0"]);
    // P0 has to be filled before this line, since the three modifiers come from it.
    const int m1 = modifier(r.P0, 0), m2 = modifier(r.P0, 1), m3 = modifier(r.P0, 2);

    // The explicit reference return type matters: without it the lambda would return a copy of the
    // JSON value on each lookup.
    fillAttrGroups([&p](const char* key) -> const Json::Value& { return p[key]; }, m1, m2, m3, r);
    static const char* const kExtraKeys[] = {"P80", "P81", "P82", "P83", "P84", "P85", "P86", "P87", "P88", "P89"};
    static int SPlayerBaseInfo::*const kExtra[] = {
        &SPlayerBaseInfo::P80, &SPlayerBaseInfo::P81, &SPlayerBaseInfo::P82, &SPlayerBaseInfo::P83,
        &SPlayerBaseInfo::P84, &SPlayerBaseInfo::P85, &SPlayerBaseInfo::P86, &SPlayerBaseInfo::P87,
        &SPlayerBaseInfo::P88, &SPlayerBaseInfo::P89};
    // These ten take no modifiers, so a triple [40, 5, 10] becomes 45 * 110 / 100 = 49. The two
    // arrays above are matched by position and must stay in step.
    for (int i = 0; i < 10; ++i) r.*kExtra[i] = getPlayerAttrData(p[kExtraKeys[i]], 0, 0, 0);

    r.ico = jsonscalar::toString(p["ico"]);
    r.name = jsonscalar::toString(p["name"]);
    r.fname = jsonscalar::toString(p["fname"]);
    r.pos = jsonscalar::toString(p["pos"]);
    r.desc = jsonscalar::toString(p["desc"]);
    r.res = jsonscalar::toString(p["res"]);

    r.equip = intArray(p["equip"]);
    // Lists that grow by push_back are emptied first, or a refilled record would collect the
    // previous player's entries.
    r.skill.clear();
    const Json::Value& skills = p["skill"];
    if (skills.isArray())
        for (const Json::Value& sk : skills) r.skill.push_back({toInt(sk, "id"), 0, toInt(sk, "lv")});
    r.group.clear();
    const std::string group = jsonscalar::toString(p["group"]);
    if (!group.empty()) {
        const std::vector<std::string> parts = datatext::split(group, ',');
        // The loop indexes parts up to n, so n must never exceed the size passed in; the limit
        // keeps an overlong text from growing the record without bound.
        const size_t n = answerbounds::count(parts.size(), answerbounds::kPlayerGroups, "a player's groups");
        for (size_t i = 0; i < n; ++i) r.group.push_back(datatext::toIntTrunc(parts[i]));
    }
    r.grp = intArray(p["grp"]);
}

std::vector<SEquipmentAttr> FillEquipmentAttrs(const Json::Value& equ) {
    std::vector<SEquipmentAttr> out;
    if (!equ.isArray()) return out;
    // Each row gives exactly one entry, even when it is short or not an array, so the result's
    // positions match those of the answer.
    for (const Json::Value& row : equ) {
        const Json::Value* cell[4] = {nullptr, nullptr, nullptr, nullptr};
        if (row.isArray()) {
            int n = 0;
            // Cells are taken in the order name, value, name, value; those after the fourth are
            // ignored, and a missing one keeps its null pointer and is read as a null value below.
            for (auto c = row.begin(); c != row.end() && n < 4; ++c) cell[n++] = &*c;
        }
        static const Json::Value none;
        SEquipmentAttr a;
        a.name1 = jsonscalar::toString(cell[0] ? *cell[0] : none);
        a.value1 = static_cast<float>(jsonscalar::toDouble(cell[1] ? *cell[1] : none));
        a.name2 = jsonscalar::toString(cell[2] ? *cell[2] : none);
        a.value2 = static_cast<float>(jsonscalar::toDouble(cell[3] ? *cell[3] : none));
        out.push_back(a);
    }
    return out;
}

SItemInfo FillItemInfo(const Json::Value& o, bool withSellAndSgr) {
    SItemInfo it;
    it.id = toInt(o, "id");
    it.key = toInt(o, "key");
    it.num = jsonscalar::intIn(o, "num", jsonscalar::kCount);
    it.lv = jsonscalar::intIn(o, "lv", jsonscalar::kLevel);
    it.slv = jsonscalar::intIn(o, "slv", jsonscalar::kLevel);
    it.bag = toInt(o, "bag");
    it.pos = toInt(o, "pos");
    // When the flag is off, sgr and sell keep the defaults of SItemInfo, even if the object
    // carries them.
    if (withSellAndSgr) {
        it.sgr = static_cast<float>(jsonscalar::toDouble(member(o, "sgr")));
        it.sell = toInt(o, "sell");
    }
    it.equ = FillEquipmentAttrs(member(o, "equ"));
    return it;
}

void FillPackDataInfo(const Json::Value& items) {
    // A null value means the answer says nothing about the bag, so the current content stays. Any
    // other value replaces it, and one that is not an array leaves the three containers empty.
    if (items.isNull()) return;
    MNetData* d = MNetData::share();
    BagState& bag = d->bag;
    bag.m_allItemkey.clear();
    bag.m_allItemInfo.clear();
    bag.m_packItemInfo.clear();
    if (items.isArray()) {
        for (const Json::Value& o : answerbounds::first(items, answerbounds::kPackItems, "pack items")) {
            if (o.isNull()) continue;
            SItemInfo it = FillItemInfo(o);
            // Filing must come before the move below, after which the item's contents can no
            // longer be relied on.
            d->fileIntoPack(it);
            bag.m_allItemkey.push_back(it.key);
            // Of several items with one key, this map keeps the last, while m_allItemkey lists the
            // key once for each item. The two sizes logged below can therefore differ.
            bag.m_allItemInfo[it.key] = std::move(it);
        }
    }
    ENG_LOGD("MyDatabase", "MNetData::share()->m_allItemInfo  %d", static_cast<int>(bag.m_allItemInfo.size()));
    ENG_LOGD("MyDatabase", "MNetData::share()->m_allItemkey  %d", static_cast<int>(bag.m_allItemkey.size()));
}

void FillUserInfo(const Json::Value& info, User& u) {
    u.uid = toInt(info, "uid");
    u.vip = jsonscalar::intIn(info, "vip", jsonscalar::kLevel);
    u.maxvip = jsonscalar::intIn(info, "maxvip", jsonscalar::kLevel);
    u.lv = jsonscalar::intIn(info, "lv", jsonscalar::kLevel);
    u.exp = toInt(info, "exp");
    u.name = text(info, "name");
    u.area = toInt(info, "area");
    u.ico = text(info, "ico");
    u.team = toInt(info, "team");
    u.stage = text(info, "stage");
    u.slvl = text(info, "slvl");
    u.AP = toInt(info, "AP");
    u.qxpos = toInt(info, "qxpos");
    u.curJingli = jsonscalar::intIn(info, "curJingli", jsonscalar::kCount);
    u.maxJingli = jsonscalar::intIn(info, "maxJingli", jsonscalar::kCount);
    u.jlTime = jsonscalar::intIn(info, "jlTime", jsonscalar::kMoment);
    u.tcap = toInt(info, "tcap");
    u.wage = toInt(info, "wage");
    u.rmb = toInt(info, "rmb");
    std::vector<std::string> stage = datatext::split(u.stage, '|');
    // A stage of "4|2|7" sets stage1 to 4, stage2 to 2 and stage3 to 7. With fewer than three
    // parts the numbers keep their earlier values although the stage text has already been
    // replaced, and parts after the third are ignored.
    if (stage.size() >= 3) {
        u.stage1 = datatext::toInt(stage[0]);
        u.stage2 = datatext::toInt(stage[1]);
        u.stage3 = datatext::toInt(stage[2]);
    }
}

// Every balance is overwritten, also when its key is absent from m, so this needs the full money
// object and does not suit one that carries only the changes.
void FillMoney(const Json::Value& m, MoneyBlock& b) {
    b.fans = toInt(m, "fans");
    b.honor = toInt(m, "honor");
    b.qiubi = toInt(m, "qiubi");
    b.yanjiu = toInt(m, "yanjiu");
    b.meijin = toInt(m, "meijin");
    b.euro = toInt(m, "euro");
    b.chouma = toInt(m, "chouma");
    b.jingli = toInt(m, "jingli");
    // Read and stored as a double, unlike its neighbours, so a fractional part is kept.
    b.hsjy = jsonscalar::toDouble(member(m, "hsjy"));
    b.jixun = toInt(m, "jixun");
    b.jxnum = toInt(m, "jxnum");
    b.qdxld = toInt(m, "qdxld");
    b.jspy = toInt(m, "jspy");
    b.fship = toInt(m, "fship");
    b.point = toInt(m, "point");
}

}  // namespace fill
