#pragma once
// Daily activity and sign-in as the active calls leave them
// (c=active/acInfo, c=active/getAward, c=active/signin): a block of MNetData
// (MNetData::share()->block<ActiveState>()), and the activity table the
// tiles are drawn from.
#include <map>
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct ActiveState {
    int mActiveSignNum = 0;       // days signed in so far
    int mActiveSignNeed = 0;      // days of the sign-in series
    int mActivePoints = 0;        // today's activity points
    bool mActiveSigned = false;   // signed in today
    bool mActiveShowSign = false; // the sign-in count is shown
    std::string mActiveSignAward; // "kind:key:count" triples joined by ","
    std::vector<int> mActiveBoxesGot;            // boxes (1-5) claimed today
    std::map<std::string, int> mActiveTypeValues;  // today's count per activity key
    std::string mActiveBoxAward;  // rewards of the box just claimed
    // The count of an activity today; 0 for a key the last answer lacked.
    int getActiveTypeValue(const std::string& key) const;
    bool boxGot(int box) const;
};

// One activity row of the table, its six cells by position.
struct SActiveConfigInfo {
    std::string name;        // tile caption
    std::string jump;        // the quick jump's key
    std::string image;       // tile picture "active_type<image>.png"
    std::string key;         // activity key (the key in acInfo)
    std::string milestones;  // "points:count" entries joined by "|"
    std::string open;        // "lv:<level>" or empty
};

class CDailyRegisterConfig : public StaticTable<CDailyRegisterConfig> {
public:
    static constexpr const char* kFile = "mainui/dailyRegister/dailyregister_config.xml";
    // The row of a key, or null.
    const SActiveConfigInfo* getSActiveConfigInfo(const std::string& key) const;
    // The key of the i-th row in ascending key order; "" past the end.
    std::string getSActiveConfigKey(size_t i) const;
    size_t rowCount() const { return m_rows.size(); }
    const std::vector<std::string>& keyList() const { return m_keyList; }
    void clear() {
        m_rows.clear();
        m_keyList.clear();
    }

private:
    friend class StaticTable<CDailyRegisterConfig>;
    void readRoot(const TiXmlElement* root);
    std::map<std::string, SActiveConfigInfo> m_rows;
    std::vector<std::string> m_keyList;
};

namespace active {
// The points a box needs: 20 for box 1 ... 100 for box 5.
constexpr int kBoxes = 5;
inline int boxPoints(int box) { return 20 * box; }
// The "points:count" entries of a milestone text, split.
struct Milestone {
    std::string points;
    int count = 0;
};
std::vector<Milestone> milestones(const std::string& text);
// The strip's percentage for a count: each reached milestone k of n sets
// k * 100 / n, the last reached standing; 0 when the first is not reached.
float stripPercent(const std::vector<Milestone>& ms, int value);
// The level an open condition asks ("lv:20" -> 20); -1 when it has none.
int openLevel(const std::string& open);
// The points the sign-in gives: the first number of the "sign" row's milestones.
int signPoints();
}  // namespace active
