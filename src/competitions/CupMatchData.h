#pragma once
// The two cup tables: the cups ("mainui/stadium/cupmatch/cupmatch_config.xml")
// and the computer teams they field ("mainui/stadium/cupmatch/cupmatch_team_config.xml").
// Loaded once by the city's staged loader; the cup screens only read them.
#include <map>
#include <string>
#include <vector>

class TiXmlElement;

// A prize of a cup: the item key and count of one "kind:a:b" entry.
struct CM_Item {
    int a = 0;
    int b = 0;
};

struct CupMatchInfo {
    int id = 0;                      // 1 to 3
    std::vector<std::string> texts;  // seven texts; the third is the description
    int freeNum = 0;                 // free challenges
    std::vector<CM_Item> rewards;
};

struct CupMatchTeam {
    int id = 0;
    std::string name;
    std::string icon;  // "public/teamicon/" + icon + ".bin"
    std::string extra;
};

class CupMatchData {
public:
    static constexpr const char* kCupFile = "mainui/stadium/cupmatch/cupmatch_config.xml";
    static constexpr const char* kTeamFile = "mainui/stadium/cupmatch/cupmatch_team_config.xml";

    static CupMatchData* share();
    static void destroy();

    // Reads both packaged files once; a file that cannot be read leaves its
    // half empty (logged).
    void load();
    // The same from the files' bytes (tests, tools); an empty text is a
    // missing file.
    void loadFromBytes(const std::string& cupBytes, const std::string& teamBytes);
    bool isLoaded() const { return m_loaded; }

    const std::vector<CupMatchInfo*>& cups() const { return m_cups; }
    CupMatchInfo* getCupMatch(int id) const;
    CupMatchTeam* getTeam(const std::string& id) const;
    CupMatchTeam* getTeam(int id) const;
    void addCupMatch(CupMatchInfo* info);
    // Only when the id is new: the first row of an id wins (the record is
    // deleted otherwise).
    void addTeam(const std::string& id, CupMatchTeam* team);
    void clearCupMatchData();
    void clearCupMatchTeamData();

    CupMatchData(const CupMatchData&) = delete;
    CupMatchData& operator=(const CupMatchData&) = delete;

private:
    void readTables(const std::string* cupBytes, const std::string* teamBytes);
    CupMatchData() = default;
    ~CupMatchData();
    void readCups(const TiXmlElement* root);
    void readTeams(const TiXmlElement* root);

    std::vector<CupMatchInfo*> m_cups;
    std::map<std::string, CupMatchTeam*> m_teams;
    bool m_loaded = false;
};
