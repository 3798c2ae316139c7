#pragma once
// The two packaged tables of the recharge promotions: the recharge offers
// (RechargeConfig, loaded by the city loader) and the double-feedback packs
// (DoubleFeedbackConfig, loaded when the double-feedback window is first
// built).
#include <map>
#include <vector>

#include "data/StaticTable.h"
#include "platform/RechargeItem.h"

// Every child of the root is one offer; its first five children, by
// position, are the offer's texts (id, amount, unused, name, icon). A row
// with fewer than five is kept with the missing texts empty; a row whose id
// is no whole number can never be bought and is left out. Both are logged.
class RechargeConfig : public StaticTable<RechargeConfig> {
public:
    static constexpr const char* kFile = "mainui/deskcontroller/mobile_buy.xml";
    const std::vector<RechargeItem>& getRechargeItemVec() const { return m_items; }
    // The first offer whose id is `id`, or null.
    const RechargeItem* getRechargeItem(int id) const;
    void clear() { m_items.clear(); }

private:
    friend class StaticTable<RechargeConfig>;
    RechargeConfig() = default;
    ~RechargeConfig() = default;
    void readRoot(const TiXmlElement* root);
    std::vector<RechargeItem> m_items;
};

// One double-feedback pack: the item shown, the recharge value it stands
// for and its price text.
struct DoufeedConfigInfo {
    int id = 0;
    int itemId = 0;
    int payValue = 0;
    std::string price;
};

// Every child of the root is one pack of four children (id, item id, pay
// value, price); an empty child reads as empty (0 for the numbers). A row
// with fewer than four children is skipped and logged; a later row of the
// same id replaces an earlier one.
class DoubleFeedbackConfig : public StaticTable<DoubleFeedbackConfig> {
public:
    static constexpr const char* kFile = "mainui/deskcontroller/Doublefeedback/doubleeuro_config.xml";
    const DoufeedConfigInfo* getConfig(int id) const;
    size_t size() const { return m_packs.size(); }
    void clear() { m_packs.clear(); }

private:
    friend class StaticTable<DoubleFeedbackConfig>;
    DoubleFeedbackConfig() = default;
    ~DoubleFeedbackConfig() = default;
    void readRoot(const TiXmlElement* root);
    std::map<int, DoufeedConfigInfo> m_packs;
};
