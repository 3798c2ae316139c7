#pragma once
// The two centres' packaged tables: the ticket price levels
// ("mainui/logisticsCenter/ticketSystem/ticket_config.xml", loader step 45)
// and the fans' petition tasks
// ("mainui/businessCenter/petitionBox/everytask_config.xml", loader step 20).
// Each row's cells are read by position, whatever their element names.
#include <map>
#include <string>

#include "data/StaticTable.h"

// One ticket level; every field is text, empty where the file leaves it out.
struct STicketConfig {
    std::string id;
    std::string price;
    std::string needPrestige;
    std::string rewardKey;
    std::string rewardCount;
    std::string needBuildId;
    std::string needBuildLevel;
};

class CTicketInfoData : public StaticTable<CTicketInfoData> {
public:
    static constexpr const char* kFile = "mainui/logisticsCenter/ticketSystem/ticket_config.xml";

    // The level's row, or null.
    const STicketConfig* getSTicketConfig(int id) const;
    size_t size() const { return m_rows.size(); }
    void clear();

private:
    friend class StaticTable<CTicketInfoData>;
    CTicketInfoData() = default;
    ~CTicketInfoData() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::map<int, STicketConfig*> m_rows;
};

// One petition task.
struct SPetitionBoxTaskInfo {
    int id = 0;
    int star = 0;  // yellow stars, 0-5
    std::string name;
    std::string desc;
    std::string rewardKey;  // the reward's money kind, such as "honor"
    std::string rewardCount;
};

class CPetitionBoxTaskInfoData : public StaticTable<CPetitionBoxTaskInfoData> {
public:
    static constexpr const char* kFile = "mainui/businessCenter/petitionBox/everytask_config.xml";

    // The task's row, or null.
    const SPetitionBoxTaskInfo* getSPetitionBoxTaskInfo(int id) const;
    size_t size() const { return m_rows.size(); }
    void clear();

private:
    friend class StaticTable<CPetitionBoxTaskInfoData>;
    CPetitionBoxTaskInfoData() = default;
    ~CPetitionBoxTaskInfoData() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::map<int, SPetitionBoxTaskInfo*> m_rows;
};
