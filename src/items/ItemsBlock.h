#pragma once
// The items subsystem's state beside the pack, which MNetData::bag holds
// (every item by key, the keys in load order, the four containers, the
// temporary items and the last use). Reached as
// MNetData::share()->block<ItemsBlock>() and
// MNetData::share()->block<CollectBagsBlock>().
#include <map>
#include <string>
#include <vector>

#include "data/Records.h"

// ---- the equipment workshop (reform screen, combine screen)

// One row of the equipment level config, for one item star level.
struct SEquipmentConfig {
    int id = 0;      // the item star level (item table column 14)
    int maxLv = 0;   // highest strengthen level
    float A2 = 0.f;  // attribute gain of one strengthen level
    float sub = 0.f; // cost factor of strengthening
};

// One row of the combine-open table.
struct SCombineOpenInfo {
    int star = 0;
    int num = 0;    // shown in brackets, lowered by one after a success
    int honor = 0;  // prestige needed
};

// One material of the chosen star's combine list.
struct SCombineNeedItemDataInfo {
    int key = 0;    // the material's item id
    int num = 0;    // needed for one combine
    int own = 0;
    int ratio = 0;  // success rate in percent
    std::string need;   // guarantee "kind:item id:count"
    std::string cost;   // random combine "kind:money:amount"
    std::string costX;  // targeted combine, a comma list of triples
    std::string get;    // the items that may come out, a comma list of triples
};

// One equipment compose recipe.
struct CombineEquipConfig {
    int type = 0;  // 3 blue material, 4 purple material
    int id = 0;    // the equipment made, and the id sent
    std::string sub;
};

// Filled by the item windows as they are built.
struct ItemsBlock {
    // Workshop state, written by the reform, combine and compose parsers.
    std::map<int, SEquipmentConfig> m_equipConfig;  // star level -> row
    std::map<int, int> m_equipCost;                 // strengthen level -> base price
    int m_equipStime = 0;                           // server time the cool-down ends; 0 none
    bool m_equipSlock = false;
    std::map<int, float> m_equipSgr;                // houqin/getEquip: item key -> sgr
    int m_refineFree = -1;                          // -1 until houqin/rfree answers
    std::vector<std::vector<SEquipmentAttr>> m_batchRefineResults;
    int m_degreeUpId = 0;
    int m_degreeUpTar = 0;
    std::string m_degreeUpSub1;  // degree-up price
    std::string m_degreeUpSub2;  // recast price
    // The candidate growth of the last recast, kept apart from the record:
    // the full pack reload that follows the recast does not carry it.
    int m_recastKey = 0;
    float m_recastCgr = 0.f;
    std::map<int, SCombineOpenInfo> m_combineOpen;  // star -> row
    std::vector<SCombineNeedItemDataInfo> m_combineNeed;
    bool m_combineSuccess = false;
    std::vector<CombineEquipConfig> m_composeRecipes;  // answer order

    // A copy of the row of that star level, zeros when absent.
    SEquipmentConfig getEquipmentConfigByLevel(int id) const {
        auto it = m_equipConfig.find(id);
        return it == m_equipConfig.end() ? SEquipmentConfig() : it->second;
    }
    int getEquipmentCostByLevel(int level) const {
        auto it = m_equipCost.find(level);
        return it == m_equipCost.end() ? 0 : it->second;
    }
    SCombineOpenInfo* getCombineOpenInfoByStar(int star) {
        auto it = m_combineOpen.find(star);
        return it == m_combineOpen.end() ? nullptr : &it->second;
    }
    SCombineNeedItemDataInfo* getCombineNeedItemInfo(int itemId) {
        for (SCombineNeedItemDataInfo& r : m_combineNeed)
            if (r.key == itemId) return &r;
        return nullptr;
    }
    // Copies of the recipes of one group, in order.
    std::vector<CombineEquipConfig> getEquipConfigVec(int type) const {
        std::vector<CombineEquipConfig> out;
        for (const CombineEquipConfig& c : m_composeRecipes)
            if (c.type == type) out.push_back(c);
        return out;
    }
};

// How many of an item the player owns, as c=bag/ids answers it.
struct OwnedCount {
    int id = 0;
    int num = 0;
};

// The last answer of c=bag/ids, in its order; read by position.
struct CollectBagsBlock {
    std::vector<OwnedCount> ActivitiesCollectWordBagsList;
};
