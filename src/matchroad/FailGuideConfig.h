#pragma once
// The hint texts shown after a lost world-road stage, by id
// ("mainui/stadium/worldroad/fightResult_config.xml").
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct FGMsg {
    int id = 0;
    std::string text;
};

class FailGuideConfig : public StaticTable<FailGuideConfig> {
public:
    static constexpr const char* kFile = "mainui/stadium/worldroad/fightResult_config.xml";
    // The first hint with that id; null when none.
    const FGMsg* getMsg(int id) const;
    const std::vector<FGMsg>& msgs() const { return m_msgs; }
    void clear() { m_msgs.clear(); }

private:
    friend class StaticTable<FailGuideConfig>;
    FailGuideConfig() = default;
    ~FailGuideConfig() = default;
    void readRoot(const TiXmlElement* root);
    std::vector<FGMsg> m_msgs;
};
