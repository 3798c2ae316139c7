#pragma once
// Award texts "public/award_config.xml": the lines the prompt dialogs show
// for award events, by event type and key.
#include <map>
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct AC_AwardItem {
    std::string key;
    std::string text;
    std::string extra1;
    int extra2 = 0;
    std::string extra3;
};

class AwardConfig : public StaticTable<AwardConfig> {
public:
    static constexpr const char* kFile = "public/award_config.xml";

    // Section element names by award type (0 "member_exit" ... 14 "formation_up").
    static int typeOfSection(const std::string& element);  // -1 when unknown

    // First row of that type with that key; null when none.
    AC_AwardItem* getAwardItem(int type, const std::string& key) const;

    void clear();

private:
    friend class StaticTable<AwardConfig>;
    AwardConfig() = default;
    ~AwardConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::map<int, std::vector<AC_AwardItem*>> m_sections;
};
