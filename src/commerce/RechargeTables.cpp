/*
 * Turns the rows of two XML tables into records, each checked before it is stored. Offers go into
 * a vector in file order and are searched from the front; packs go into a map by id. A rejected
 * row is logged with its position and the loop goes on, so one bad row does not cost the rest.
 */
#include "commerce/RechargeTables.h"

#include <climits>
#include <string>

#include "eng/Log.h"
#include "framework/XmlUtil.h"

namespace {

constexpr size_t kOfferTexts = 5;
constexpr size_t kPackCells = 4;

// Decimal digits only, within int: what a buy button can hold.
bool wholeNumber(const std::string& s) {
    // Ten characters at most keep the sum below far from overflowing a long long; the last line
    // then refuses what an int cannot hold, so "2147483647" passes and "2147483648" does not.
    if (s.empty() || s.size() > 10) return false;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return v <= INT_MAX;
}

}  // namespace

// The pointer leads into the vector, so it must not be kept across clear() or another load.
const RechargeItem* RechargeConfig::getRechargeItem(int id) const {
    for (const RechargeItem& item : m_items)
        if (item.id() == id) return &item;
    return nullptr;
}

void RechargeConfig::readRoot(const TiXmlElement* root) {
    int n = 0;
    for (const TiXmlElement* e : xmlutil::children(root)) {
        // Counted before any check, so the logged number is the row's place in the file, from 1.
        ++n;
        XmlRow row(e);
        RechargeItem item;
        for (size_t i = 0; i < kOfferTexts; ++i) item.texts[i] = row.text(i);
        if (!wholeNumber(item.text(0))) {
            ENG_LOGW("RechargeConfig", "offer row %d: id \"%s\" is no whole number, row left out", n,
                     item.text(0).c_str());
            continue;
        }
        if (row.size() < kOfferTexts)
            ENG_LOGW("RechargeConfig", "offer row %d (id %s) has %zu of its %zu texts", n, item.text(0).c_str(),
                     row.size(), kOfferTexts);
        m_items.push_back(std::move(item));
    }
}

const DoufeedConfigInfo* DoubleFeedbackConfig::getConfig(int id) const {
    auto it = m_packs.find(id);
    return it == m_packs.end() ? nullptr : &it->second;
}

void DoubleFeedbackConfig::readRoot(const TiXmlElement* root) {
    int n = 0;
    for (const TiXmlElement* e : xmlutil::children(root)) {
        ++n;
        XmlRow row(e);
        if (row.size() < kPackCells) {
            ENG_LOGW("DoubleFeedbackConfig", "pack row %d has %zu of its %zu cells, skipped", n, row.size(), kPackCells);
            continue;
        }
        DoufeedConfigInfo info;
        info.id = row.integer(0);
        info.itemId = row.integer(1);
        info.payValue = row.integer(2);
        info.price = row.text(3);
        m_packs[info.id] = std::move(info);
    }
}
