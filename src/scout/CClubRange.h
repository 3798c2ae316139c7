#pragma once
// The club levels player seek offers, by the manager's progress:
// "mainui/ScoutCenter/PlayerSeek/club_range.xml". Each row is a progress key
// and a comma list of club levels, entry N for seek type N (1-based); the
// key is the manager's progress, the third number of the user record's
// `stage` ("a|b|key", kept as `stage3`).
#include <map>
#include <string>

#include "data/StaticTable.h"

class CClubRange : public StaticTable<CClubRange> {
public:
    static constexpr const char* kFile = "mainui/ScoutCenter/PlayerSeek/club_range.xml";

    // The level list of exactly that key; "" when there is none.
    std::string getCurSeekLevel(int key) const;
    const std::map<int, std::string>& rows() const { return m_rows; }
    void clear() { m_rows.clear(); }

private:
    friend class StaticTable<CClubRange>;
    CClubRange() = default;
    ~CClubRange() = default;
    void readRoot(const TiXmlElement* root);

    std::map<int, std::string> m_rows;
};

namespace seek {

// The club level of seek type `type` (1-based) for the manager now, or 0
// when the row is missing or has fewer than three entries.
int seekTypeLevel(int type);

}  // namespace seek
