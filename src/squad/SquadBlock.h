#pragma once
// The line-up state the team calls fill, beside what init/main already keeps
// in MNetData::formation (layout key, tactic id and the player keys of the
// line-up). Reached as MNetData::share()->block<SquadBlock>().
#include <map>
#include <string>
#include <vector>

// A price of the server: which item and how many of it.
struct SquadPrice {
    int id = 0;
    int count = 0;
};

// One row of the star table: what a star adds and the limits it sets.
struct SPlayerUpStarConfig {
    int att = 0;  // added to each ability average
    int ilv = 0;  // potentiality limit
    int lv = 0;   // training-level limit
    int skn = 0;  // kept, not shown
};

// One row of the star cost table: the star level bought and its two prices.
struct SPlayerUpStarCostConfig {
    int id = 0;
    std::string sub;   // what most players pay
    std::string sub2;  // what a player of type 1 pays
};

// The candidates of a skill understanding in progress.
struct SPlayerCache {
    std::map<int, int> rs;  // candidate index -> skill id, in answer order
    int id = 0;             // the skill the last grasp gave
    int pos = 0;            // the slot (0..2) the understanding belongs to
    int num = 0;            // kept, not shown
};

// The understanding state of the player whose skills are open.
struct SPlayerSkillInfo {
    int sknum = 0;
    std::string sub;  // costs of the last study, refresh or reset
    std::string add;  // gains of the last study or reset
    int ttl = 0;      // seconds left for the current candidates
    int free = 0;     // free understandings left
    std::string refreshSub;  // what a refresh costs
    std::map<int, SPlayerCache> cache;  // only entry 0 is used
};

// One skill-up item a level-up needs.
struct SSkillUpNeedItemInfo {
    int own = 0;
    std::string sub;  // "kind:item id:count needed"
};

// One sandglass the manager owns.
struct SProtectSandglassInfo {
    int key = 0;   // pack key
    int cost = 0;  // item id
    int safe = 0;  // seconds of protection it adds
};

// One team a skill-up item can be snatched from.
struct SSnatchTeamInfo {
    int AP = 0;     // team strength
    int uid = 0;    // the opponent's user id
    int type = 0;   // snatch chance: 1 high, 2 middle, 3 low
    bool robot = false;
    std::string name;
    std::string ico;  // team icon name, "" for none
};

// The last snatch the server played.
struct SSnatchGameInfo {
    int key = 0;
    int user = 0;
    std::string award;  // reward triples joined by ","
    std::string name;
    std::string ico;
    std::vector<int> res;  // own score, opponent score
};

struct SquadBlock {
    int m_teamWage = 0;          // wage cap of the line-up
    SquadPrice m_teamWageItem;   // price of the next wage-cap rise
    int m_teamNum = 0;           // open substitute slots
    int m_teamBuy = 0;           // substitute slots bought so far
    int m_teamBuyMax = 0;        // most substitute slots that can be bought
    SquadPrice m_teamCost;       // price of the next substitute slot
    std::vector<int> m_teamZx;   // layouts the manager can choose from
    std::vector<int> m_teamEffectGroup;  // relation groups active in the line-up
    bool m_teamSetInfoOk = false;        // the last save was accepted
    bool m_teamEnableOk = false;         // the last team switch was accepted

    // Star-up tables (init/config "hero@slv" and "hero@star"); empty until
    // the first star-up page asks for them.
    std::map<int, SPlayerUpStarConfig> m_upStarConfig;                  // by star
    std::map<int, std::vector<SPlayerUpStarCostConfig>> m_upStarCost;  // by quality level
    // The star row of that star, zeros when absent.
    SPlayerUpStarConfig getPlayerUpStarConfigByLevel(int star) const;
    // sub2 (second) or sub of the first cost row of that star for quality
    // level qlv; "" when absent.
    std::string getPlayerUpStarCostConfig(int star, int qlv, bool second) const;

    // Skill calls.
    int m_skillNum = 0;
    int m_skillMaxLv = 0;
    std::string m_skillMeijin;
    std::vector<int> m_skillSub;
    int m_studySkill = 0;  // the skill the last study gave; the pop-up sets it back to 0
    SPlayerSkillInfo m_playerSkillInfo;
    SPlayerCache m_playerCache;
    int m_skillUpSafe = 0;  // server time the protection ends
    int m_skillUpFlag = 0;  // 1 allowed, 2 not allowed, 3 running, 4 ended
    int m_skillUpCd = 0;
    int m_skillUpId = 0;
    int m_skillUpLv = 0;
    int m_skillUpEnd = 0;  // server time the running level-up ends
    int m_skillUpMaxlv = 0;
    std::string m_skillUpCost;
    std::vector<SSkillUpNeedItemInfo> m_skillUpSub;
    std::vector<SProtectSandglassInfo> m_safeInfo;

    // Snatching skill-up items.
    int m_snatchNum = 0;     // snatches used; never above m_snatchMax
    int m_snatchMax = 0;     // snatches allowed
    int m_snatchEid = 0;     // the item being snatched
    bool m_snatchFlag = false;  // more snatches can be bought
    std::string m_snatchCost;   // "kind:key:count" of the next purchase
    std::vector<SSnatchTeamInfo> m_snatchTeam;
    SSnatchGameInfo m_snatchGame;

    // What retiring the chosen player gives (hero/delcb): reward triples.
    std::string m_retireItem;
    std::string m_retireSub;  // kept, not shown
};
