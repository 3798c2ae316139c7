#pragma once
// The football star of a world-road chapter: what the c=fbhero/* answers
// leave (MNetData::share()->block<FootballStarBlock>(), dropped with the game
// state), the star table, and the rules the football-star screen computes
// from them. The calls live in FootballStarCalls.cpp.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Records.h"
#include "data/StaticTable.h"

// The c=fbhero/getInfo answer.
struct FootballStarGetInfo {
    int step = 0;  // matches of the current series played
    int end = 0;
    int num = 0;   // series used
    int MNum = 0;  // series allowed
    std::string FID;  // the star's id in the star table
    int MAX = 0;      // matches in a series
    int cost = 0;
    std::string subJl;  // the energy one series costs: the count of the price
    int off = 0;        // chapter stars from which signing is cheaper and asks nothing
    int zm = 0;         // 0 series not complete, 2 complete and not signed, 1 signed
    std::string resi;     // the signing price "kind:key:count"
    std::string offResi;  // the cheaper price, in the same form
    int heroId = 0;
    std::string heroFname;
    std::string heroIco;
};

struct FootballStarBlock {
    FootballStarGetInfo info;
    bool energyFlag = false;  // the data of the last c=fbhero/subJl answer
    SPlayerBaseInfo scratch;  // the player the last c=fbhero/enlist answer signed
    // The currencies the last enlist answer's upsert set (the keys of its
    // "M" entries): the client charges none of them itself.
    std::vector<std::string> enlistSetMoney;
};

// One star of "mainui/stadium/worldroad/footballstar/worldRoad_config.xml".
struct Ball_Star {
    int id = 0;
    std::string str1;
    std::string name;         // the second text
    std::string str3;
    std::string description;  // the fourth text
    std::string icon;         // the fifth text: the star's team icon file stem
    std::string str6;
    int value = 0;
};

class PvePlayersData : public StaticTable<PvePlayersData> {
public:
    static constexpr const char* kFile = "mainui/stadium/worldroad/footballstar/worldRoad_config.xml";
    static constexpr size_t kChildren = 8;
    const Ball_Star* getBallStar(const std::string& id) const;
    // Inserts when the id is new; an id already present keeps its record.
    void addBallStar(const std::string& id, std::unique_ptr<Ball_Star> star);
    size_t size() const { return m_stars.size(); }
    void clear() { m_stars.clear(); }

private:
    friend class StaticTable<PvePlayersData>;
    PvePlayersData() = default;
    ~PvePlayersData() = default;
    void readRoot(const TiXmlElement* root);
    std::map<std::string, std::unique_ptr<Ball_Star>> m_stars;
};

namespace footballstar {

FootballStarBlock& block();

// The page the screen opens on.
enum class Page { Begin, Challenge, Sign };
Page openingPage(int step, int cost, int max);

// A price "kind:key:count": its parts, `ok` false under three parts.
struct Price {
    bool ok = false;
    std::string kind, key;
    int count = 0;
};
Price price(const std::string& text);

// What signing charges on the client: the price chosen by the chapter's
// stars (nothing below `starNeed`, `resi` below `off`, `offResi` from it),
// and only a currency (kind "M") that the enlist answer's upsert did not set.
struct Charge {
    std::string key;  // empty: nothing
    int count = 0;
};
Charge chargeFor(int stars, int starNeed, int off, const std::string& resi, const std::string& offResi,
                 const std::vector<std::string>& setByUpsert);
// Takes the charge off the balance it names; false for a currency the
// client keeps no balance of (logged).
bool applyCharge(const Charge& c);

}  // namespace footballstar
