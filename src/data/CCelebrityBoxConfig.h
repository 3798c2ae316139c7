#pragma once
// Celebrity box teams "mainui/logisticsCenter/celebrityBox/celebrity_config.xml":
// celebrity teams and senior teams with their members.
#include <map>
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct SCelebrityMemberConfig {
    int id = 0;
    int value = 0;
    std::string str1, str2, str3, str4;
};

struct SSeniorMemberConfig {
    int id = 0;
    std::string str1, str2;
};

struct SCelebrityTeamConfig {
    int id = 0;
    std::string str1, str2;
    std::vector<SCelebrityMemberConfig> members;
};

struct SSeniorTeamConfig {
    int id = 0;
    std::string str1, str2;
    std::vector<SSeniorMemberConfig> members;
};

class CCelebrityBoxConfig : public StaticTable<CCelebrityBoxConfig> {
public:
    static constexpr const char* kFile = "mainui/logisticsCenter/celebrityBox/celebrity_config.xml";

    SCelebrityTeamConfig* getCelebrityTeamConfigByID(int id) const;
    SSeniorTeamConfig* getSeniorTeamConfigByID(int id) const;
    // The n-th team in ascending id order, from 1; null out of range.
    SCelebrityTeamConfig* getCelebrityTeamConfigByIndex(int n) const;
    SSeniorTeamConfig* getSeniorTeamConfigByIndex(int n) const;
    int getCelebrityTeamMaxNumber() const { return static_cast<int>(m_celebrity.size()); }
    int getSeniorTeamMaxNumber() const { return static_cast<int>(m_senior.size()); }
    // First member with that id over the celebrity teams in id order; an
    // empty record when none.
    SCelebrityMemberConfig getCelebrityMemberConfigByID(int id) const;

    void clear();

private:
    friend class StaticTable<CCelebrityBoxConfig>;
    CCelebrityBoxConfig() = default;
    ~CCelebrityBoxConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::map<int, SCelebrityTeamConfig*> m_celebrity;
    std::map<int, SSeniorTeamConfig*> m_senior;
};
