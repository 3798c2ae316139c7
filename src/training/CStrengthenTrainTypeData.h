#pragma once
// The strengthen-training types: "mainui/trainGround/intensiveTrain_config.xml".
// Each row holds six cells read by position: id, name, price text, the
// attributes it affects, icon name ("strengthen_" + icon + ".png") and the
// text of a type not open to the club. Rows shorter than six are skipped.
#include <map>
#include <string>

#include "data/StaticTable.h"

struct SStrengthenTrainTypeInfo {
    int id = 0;
    std::string typeName;
    std::string costText;
    std::string affectText;
    std::string iconName;
    std::string lockText;
};

class CStrengthenTrainTypeData : public StaticTable<CStrengthenTrainTypeData> {
public:
    static constexpr const char* kFile = "mainui/trainGround/intensiveTrain_config.xml";

    // The record of that id, or null.
    const SStrengthenTrainTypeInfo* getSStrengthenTrainTypeInfo(int id) const;
    int getStrengthenTrainTypeCount() const { return static_cast<int>(m_rows.size()); }
    // The id of the i-th record by ascending id, from 1; 0 outside.
    int getStrengthenTrainTypeByIndex(int i) const;
    const std::map<int, SStrengthenTrainTypeInfo>& rows() const { return m_rows; }
    void clear() { m_rows.clear(); }

private:
    friend class StaticTable<CStrengthenTrainTypeData>;
    CStrengthenTrainTypeData() = default;
    ~CStrengthenTrainTypeData() = default;
    void readRoot(const TiXmlElement* root);

    std::map<int, SStrengthenTrainTypeInfo> m_rows;
};
