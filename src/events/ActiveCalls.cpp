/*
 * Sends the three daily activity calls and stores their answers in the single ActiveState block of
 * MNetData, which the rest of the program reads. Answer 240 refills the whole day's state, 241
 * leaves the rewards of a claimed box and 242 renews the sign-in part; the last two can also make
 * the bag reload. The activity table decides which counts are picked out of answer 240, so it has
 * to be loaded for them to appear. The helpers in `active` interpret the table's packed text
 * cells.
 */
#include "events/ActiveCalls.h"

#include <algorithm>

#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "events/EventParse.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {

using jsonscalar::member;

int intOf(const Json::Value& v, const char* key) { return MyDatabase::JsonValueToInt(member(v, key)); }

// The sign-in part both 240 and 242 carry.
void readSignIn(ActiveState& a, const Json::Value& data) {
    a.mActiveSignNum = intOf(data, "num");
    a.mActiveSignNeed = intOf(data, "need");
    a.mActiveSigned = intOf(data, "flag") > 0;
    a.mActiveShowSign = intOf(data, "show") > 0;
    a.mActiveSignAward = MyDatabase::JsonValueToString(member(data, "award"));
}

using eventparse::parse;

}  // namespace

// A key without an entry reads as 0 and is not added, as operator[] would do.
int ActiveState::getActiveTypeValue(const std::string& key) const {
    auto it = mActiveTypeValues.find(key);
    return it == mActiveTypeValues.end() ? 0 : it->second;
}

bool ActiveState::boxGot(int box) const {
    return std::find(mActiveBoxesGot.begin(), mActiveBoxesGot.end(), box) != mActiveBoxesGot.end();
}

const SActiveConfigInfo* CDailyRegisterConfig::getSActiveConfigInfo(const std::string& key) const {
    auto it = m_rows.find(key);
    return it == m_rows.end() ? nullptr : &it->second;
}

std::string CDailyRegisterConfig::getSActiveConfigKey(size_t i) const {
    if (i >= m_rows.size()) return std::string();
    auto it = m_rows.begin();
    // Map iterators only move step by step, so a call costs i steps; the index follows the sorted
    // keys, not the row order of the XML.
    std::advance(it, static_cast<long>(i));
    return it->first;
}

// The root's first child holds the key list, the second the rows; a row
// with fewer than six cells is skipped (a later row of a key replaces an
// earlier one).
void CDailyRegisterConfig::readRoot(const TiXmlElement* root) {
    m_keyList.clear();
    for (const std::string& k : Utils::split(xmlutil::text(xmlutil::childAt(root, 0)), "|"))
        if (!k.empty()) m_keyList.push_back(k);
    for (const TiXmlElement* e : xmlutil::children(xmlutil::childAt(root, 1))) {
        XmlRow row(e);
        if (row.size() < 6) {
            ENG_LOGW("CDailyRegisterConfig", "an activity row of %zu cells is skipped", row.size());
            continue;
        }
        // The braces fill the struct by position, so the members of SActiveConfigInfo must stay in
        // the order of the cells.
        SActiveConfigInfo info{row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5)};
        // std::move is only a cast, so info.key is still intact when the index copies it into the
        // map.
        m_rows[info.key] = std::move(info);
    }
}

namespace active {

// "5:1|10:3" gives {"5", 1} and {"10", 3}. An entry without ":" gets count 0, which stripPercent
// treats as reached by a value of 0 or more.
std::vector<Milestone> milestones(const std::string& text) {
    std::vector<Milestone> out;
    for (const std::string& entry : Utils::split(text, "|")) {
        const std::vector<std::string> parts = Utils::split(entry, ":");
        Milestone m;
        m.points = parts.empty() ? std::string() : parts[0];
        m.count = parts.size() >= 2 ? datatext::toIntTrunc(parts[1]) : 0;
        out.push_back(std::move(m));
    }
    return out;
}

float stripPercent(const std::vector<Milestone>& ms, int value) {
    float percent = 0;
    const size_t n = ms.size();
    // The loop does not stop at the first unreached milestone, so the counts are expected to
    // ascend. With counts 1, 3, 5, 10 and value 5 the last hit is k = 2, giving 3 * 100 / 4 = 75.
    // An empty list never enters the loop, so nothing is divided by zero.
    for (size_t k = 0; k < n; ++k)
        if (value >= ms[k].count) percent = static_cast<float>(k + 1) * 100.f / static_cast<float>(n);
    return percent;
}

int openLevel(const std::string& open) {
    const std::vector<std::string> parts = Utils::split(open, ":");
    // An empty condition has fewer than two parts and ends here too, so -1 covers both "no
    // condition" and a condition of another kind.
    if (parts.size() < 2 || parts[0] != "lv") return -1;
    return datatext::toIntTrunc(parts[1]);
}

int signPoints() {
    const SActiveConfigInfo* sign = CDailyRegisterConfig::share()->getSActiveConfigInfo("sign");
    if (!sign) return 0;
    const std::vector<Milestone> ms = milestones(sign->milestones);
    return ms.empty() ? 0 : datatext::toIntTrunc(ms[0].points);
}

}  // namespace active

void MyDatabase::RActiveGetReward(int box) { sendCall(PT_ActiveGetReward, {{"id", std::to_string(box)}}); }

void MyDatabase::RActiveSignin() { sendCall(PT_ActiveSignin); }

// Answer 240: the day's activity. Every key of the activity table is looked
// up in "acInfo", so a tile past the answer's member count still reads its
// value.
void MyDatabase::ParseActiveInfo(const NetAnswer& answer) {
    parse("ParseActiveInfo", answer, [](const Json::Value& data) {
        ActiveState& a = MNetData::share()->block<ActiveState>();
        readSignIn(a, data);
        a.mActivePoints = intOf(data, "acNum");
        // Emptied first, so that boxes claimed according to an earlier answer do not stay marked
        // when "acGet" is shorter or is no array.
        a.mActiveBoxesGot.clear();
        const Json::Value& got = member(data, "acGet");
        if (got.isArray())
            for (const Json::Value& b : got) a.mActiveBoxesGot.push_back(MyDatabase::JsonValueToInt(b));
        a.mActiveTypeValues.clear();
        const Json::Value& info = member(data, "acInfo");
        const CDailyRegisterConfig* table = CDailyRegisterConfig::share();
        for (size_t j = 0; j < table->rowCount(); ++j) {
            const std::string key = table->getSActiveConfigKey(j);
            const Json::Value& v = member(info, key.c_str());
            // A key the answer lacks gets no entry; getActiveTypeValue then reports 0 for it.
            if (!v.isNull()) a.mActiveTypeValues[key] = MyDatabase::JsonValueToInt(v);
        }
    });
}

// Answer 241: the box's rewards, then the bag reloads.
void MyDatabase::ParseActiveGetReward(const NetAnswer& answer) {
    parse("ParseActiveGetReward", answer, [this](const Json::Value& data) {
        // The whole data value is the reward text here, not a member of it. The list of claimed
        // boxes is left as it is; ParseActiveInfo is what refills it.
        MNetData::share()->block<ActiveState>().mActiveBoxAward = MyDatabase::JsonValueToString(data);
        RInitPackData("", "", "");
    });
}

// Answer 242: the sign-in part again; a reward ("get") reloads the bag.
void MyDatabase::ParseActiveSignin(const NetAnswer& answer) {
    parse("ParseActiveSignin", answer, [this](const Json::Value& data) {
        readSignIn(MNetData::share()->block<ActiveState>(), data);
        // isMember may only be asked of an object or null in JsonCpp, hence the isObject test
        // before it.
        if (data.isObject() && data.isMember("get")) RInitPackData("", "", "");
    });
}
