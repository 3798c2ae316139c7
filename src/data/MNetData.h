#pragma once
// The client copy of the game state. Parsers write it, screens read it. It
// keeps only what the server sent last, plus the mutators that keep money,
// energy, experience and the bag consistent between two answers.
//
// The core blocks are members below. A feature keeps its own block without
// touching this class: define a struct with a default constructor anywhere
// and use MNetData::share()->block<MyFeatureState>() — made empty on first
// use, discarded with the store.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "data/Records.h"

// Bag: every owned item by key, and the grid of four containers.
struct BagState {
    std::map<int, SItemInfo> m_allItemInfo;                  // item key -> item
    int lastRaisedItem = 0;                                   // key of the item last raised a degree
    bool bagReloadPending = false;                            // chapter-task item reward seen
    std::map<int, std::map<int, SItemInfo>> m_packItemInfo;   // container (1..4) -> slot -> item
    std::vector<int> m_allItemkey;                            // keys in the order of the last full load
    std::map<int, SItemInfo> m_temporaryItemInfo;             // received, not yet in the bag
    int m_useItemKey = 0;                                     // pending use or discard
    int m_useItemNum = 0;
    std::string m_useItemAdd;                                 // gains of the last use
};

// Squad, another manager's squad, and the catalogue of player cards.
struct SquadState {
    std::map<int, SPlayerBaseInfo> players;    // own squad by player key
    std::map<int, SPlayerBaseInfo> otherTeam;  // init/getTeam, by player key
    std::vector<SPlayerBaseInfo> playerBook;   // init/config "data", in answer order
};

// What init/main "team" sends of the formation; the squad screens keep the
// rest of their formation state in their own block.
struct FormationState {
    int key = 0;              // team key
    int tid = 0;              // formation id
    std::vector<int> lineup;  // player keys
};

// City buildings, the server clock and energy regeneration and purchase.
struct CityState {
    std::map<int, int> buildings;  // building id -> level
    int buildingLevelReached = 0;
    int serverTime = 0;            // "time" of init/main
    int receiptTime = 0;           // local clock when init/main was parsed
    int jingli_hot = 0;
    int buyJlItem = 0;             // item id the energy purchase consumes
    int buyJlCount = 0;
};

// Pre-match sides and the last match.
struct PreMatchState {
    Pmr_Team P1;
    Pmr_Team P2;
    std::string battleKey;
    int subJingli = 0;
    MatchBalance balance;
    int lotteryKind = 0;  // 0 item, 1 research points, 2 ball coins
    int lotteryItemId = 0;
    int lotteryItemCount = 0;
    int lotteryYanjiu = 0;
    int lotteryQiubi = 0;
};

// Purchase prompts and the shop goods.
struct PurchaseState {
    int buyDialogValue = 0;
    int missingItemCount = 0;  // "props_notEnough" shortfall
    bool friendlySearchPending = false;
    int shopType = 0;
    std::map<int, std::vector<ShopCenterSellItemInfo>> shopGoods;  // shop type -> goods
};

// Channel login, the server list, pay orders and passport texts.
struct LoginState {
    std::string token;  // never logged or shown
    std::string snsid;
    SelServerSC servers;
    GameZelk zelk;
    std::string payNum;      // "paynum" of the PomRa pay order
    std::string submitTime;  // "submit_time"
    std::string passportTime;
    std::string passportUserId;  // handed to the payment kit after init/main
    std::string passportLoginTime;
};

// Counts that are "not known yet" (-1) until their first answer.
struct CountsState {
    int taskCount = -1;  // answer of the task number call
    int mailTotal = -1;  // "totol" of the mail number call
    int unreadMail = 0;  // "mail" of the common upsert
};

// What the heartbeat (init/timer) brings.
struct HeartbeatState {
    int feast = 0;       // energy feast on offer when 1
    std::string ladder;  // matched ladder games
};

struct GameMainState {
    bool mRegister = false;  // the account has a manager on this server
};

class MNetData {
public:
    static MNetData* share();
    static void destroy();
    int init() { return 1; }

    // ---- core blocks
    GameMainState mGameMain;
    User mUserInfo;
    MoneyBlock money;
    CountsState counts;
    SquadState squad;
    FormationState formation;
    BagState bag;
    CityState city;
    PreMatchState prematch;
    PurchaseState purchase;
    LoginState login;
    HeartbeatState heartbeat;
    bool firstRecharge = false;  // init/main: true when "firstType" is 0 or absent
    int lryu = 0;                // ladder honour

    // A feature's own block, made on first use.
    template <class B>
    B& block() {
        auto it = m_blocks.find(std::type_index(typeid(B)));
        if (it == m_blocks.end())
            it = m_blocks.emplace(std::type_index(typeid(B)), std::make_shared<B>()).first;
        return *static_cast<B*>(it->second.get());
    }

    // ---- currencies: set ignores a negative n; add and reduce use |n|
    void setQiuBi(int n);
    void setYanJiu(int n);
    void setDollar(int n);
    void setEuro(int n);
    void setHonour(int n);
    void setPrestige(int n);
    void addQiuBi(int n);
    void addYanJiu(int n);
    void addDollar(int n);
    void addEuro(int n);
    void addHonour(int n);
    void addChip(int n);
    void addPrestige(int n);
    void addEnergy(int n);
    void addFans(int n);
    void addPoint(int n);
    void reduceQiuBi(int n);
    void reduceYanJiu(int n);
    void reduceDollar(int n);
    void reduceEuro(int n);
    void reduceHonour(int n);
    void reduceChip(int n);
    void reducePrestige(int n);
    void reduceEnergy(int n);
    void addHsjy(int n);
    void reduceHsjy(int n);
    void setCurEnergy(int n);
    void setMaxEnergy(int n);

    // ---- experience
    void addExp(int n);
    void setExp(int exp, int level);

    // ---- messages
    void updateMessageFlag();

    // ---- server clock: the init/main time advanced by the local clock
    int currentServerTime() const;

    // ---- bag (copies; a zeroed record when absent)
    SItemInfo getItemInfoByKey(int key) const;
    SItemInfo getItemInfoByID(int itemId) const;
    SItemInfo getItemInfoByPos(int pos) const;
    SItemInfo getTemporaryItemInfoByKey(int key) const;
    SItemInfo getPackItemInfo(int container, int slot) const;
    int getBagItemNumber(int itemId) const;
    void addItemNumber(int itemId, int n);
    // Both take the count off the item and its grid slot together; an item
    // that reaches 0 leaves the map and the grid.
    void reduceItemNumber(int itemId, int n);
    void reduceItemNumberByKey(int key, int n);
    // Files a copy of the item into its container by position (100..499).
    void fileIntoPack(const SItemInfo& item);

    // ---- squad and other players (copies; a default card when absent)
    SPlayerBaseInfo getPlayerBaseInfoByKey(int key) const;
    SPlayerBaseInfo getPlayerBaseInfoById(int id) const;
    SPlayerBaseInfo getPlayerInfoFromGetTeamByKey(int key) const;
    SPlayerBaseInfo getPlayerInfoFromGetTeamById(int id) const;

    // ---- city
    int getBuildingLevelByID(int id) const;
    void setBuildingLevel(int id, int level);  // existing buildings only

    // ---- shops
    std::vector<ShopCenterSellItemInfo> getShopTypeItemInfo(int shopType) const;

private:
    MNetData() = default;
    ~MNetData() = default;
    MNetData(const MNetData&) = delete;
    MNetData& operator=(const MNetData&) = delete;

    // Takes n off the item under key in both the map and the grid.
    void takeFromItem(std::map<int, SItemInfo>::iterator it, int n);

    std::unordered_map<std::type_index, std::shared_ptr<void>> m_blocks;
};
