#pragma once
// The plain records the answer parsers fill and the game state keeps: the
// player card, bag items, the manager card, the pre-match sides, the server
// list and the stage settlement. Value types throughout.
#include <map>
#include <string>
#include <utility>
#include <vector>

struct SingleSkillSC {
    int id = 0;
    int type = 0;
    int lv = 0;
};

// A player card, anywhere in the client (own squad, opponents, catalogue).
struct SPlayerBaseInfo {
    int id = 0;
    int key = 0;  // unique key of an owned card: the squad map key
    int AP = 0;
    int slv = 1;
    int ilv = 0;
    int iq = 0;
    int lv = 0;
    int qlv = 0;
    int height = 0;
    int weight = 0;
    int robust = 0;
    int country = 0;
    int team = 0;
    float gr = 0.f;
    int pt = 1;
    int pay = 0;
    int S1 = 0;
    int S3 = 0;
    int hair = 0;
    int body = 0;
    int color = 0;
    int state = 0;
    int stop = 0;
    int train = 0;
    int morale = 0;
    int exp = 0;
    int type = 0;
    int adv = 0;
    std::vector<int> P0;  // the three attribute modifiers
    // Five groups of three attributes, each with its average.
    int P1avg = 0, P11 = 0, P12 = 0, P13 = 0;
    int P2avg = 0, P21 = 0, P22 = 0, P23 = 0;
    int P3avg = 0, P31 = 0, P32 = 0, P33 = 0;
    int P4avg = 0, P41 = 0, P42 = 0, P43 = 0;
    int P5avg = 0, P51 = 0, P52 = 0, P53 = 0;
    int P80 = 0, P81 = 0, P82 = 0, P83 = 0, P84 = 0, P85 = 0, P86 = 0, P87 = 0, P88 = 0, P89 = 0;
    std::string talent;
    std::string S2;
    std::string ico;
    std::string name;
    std::string fname;
    std::string pos;
    std::string desc;
    std::string res;
    std::string ads;
    std::vector<int> equip;  // keys of the items the player wears
    std::vector<SingleSkillSC> skill;
    std::vector<int> group;  // from a comma-separated text
    std::vector<int> grp;    // from a JSON array
};

// One attribute line of an equipment item; JSON [name1, value1, name2, value2].
struct SEquipmentAttr {
    float value1 = 0.f;
    float value2 = 0.f;
    std::string name1;
    std::string name2;
};

// A bag item.
struct SItemInfo {
    int id = 0;   // row of the item table
    int num = 0;
    int bag = 0;
    int pos = 0;  // container * 100 + slot
    int key = 0;  // unique per owned item
    int lv = 0;
    int slv = 0;
    float sgr = 0.f;
    float cgr = 0.f;
    int sell = 0;
    std::vector<SEquipmentAttr> equ;
};

// A manager card.
struct User {
    int uid = 0;
    int vip = 0;
    int maxvip = 0;
    int lv = 0;
    int exp = 0;
    std::string name;
    int area = 0;
    std::string ico;
    int team = 0;
    std::string stage;  // three numbers joined by "|"
    std::string slvl;
    int AP = 0;
    int jlTime = 0;
    int qxpos = 0;
    int curJingli = 0;
    int maxJingli = 0;
    int guideStep = 0;
    int tcap = 0;
    int wage = 0;
    int rmb = 0;
    int stage1 = 0, stage2 = 0, stage3 = 0;
};

struct Pmr_Hero {
    int id = 0;
    int key = 0;
    int AP = 0;
    int qlv = 0;
    std::string name;
    std::string fname;
};

struct Pmr_Team {
    std::string ico;
    std::string name;
    int team = 0;
    std::vector<Pmr_Hero> hero;
};

// A game server: index 1 newest, 2 recent, 3 and up the list position + 3.
struct ServerItemSC {
    int index = 0;
    std::string sid;
    std::string name;
    static bool lessmark(const ServerItemSC& a, const ServerItemSC& b) { return a.sid < b.sid; }
    static bool greatermark(const ServerItemSC& a, const ServerItemSC& b) { return a.sid > b.sid; }
};

struct SelServerSC {
    std::string token;
    ServerItemSC newest;
    ServerItemSC recent;
    std::vector<ServerItemSC> platform;
};

// Stage match settlement.
struct MatchBalance {
    int pr = 0;
    int gz = 0;
    std::vector<int> star;
    std::string cj;
    int qiubi = 0;      // "M:qiubi" entry of "jl"
    int managerExp = 0; // "I:exp"
    int playerExp = 0;  // "H:exp"
    int fans = 0;       // "M:fans"
    int time = 0;
    int lv = 0;
    int ic = 0;
    int rzl = 0;
    std::vector<std::string> cjList;
    std::vector<int> mr;
};

// The money block of a manager, as init/main "money" and user/info send it.
struct MoneyBlock {
    int fans = 0;
    int honor = 0;   // prestige
    int honour = 0;  // honour of the money bar (no key)
    int qiubi = 0;
    int yanjiu = 0;
    int meijin = 0;
    int euro = 0;
    int chouma = 0;
    int jingli = 0;
    double hsjy = 0;
    int jixun = 0;
    int jxnum = 0;
    int qdxld = 0;
    int jspy = 0;
    int fship = 0;
    int point = 0;
};

// Another manager's card (user/info).
struct ManagerInfoSC {
    int wage = 0;
    int price = 0;
    int rank = 0;
    User info;
    MoneyBlock money;
    std::map<int, SPlayerBaseInfo> hero;
    std::vector<std::pair<int, int>> buildings;
};

// The pay order of the zelk channel store.
struct GameZelk {
    std::string orderAmount;
    std::string signMethod;
    std::string signature;
    std::string zelkOrder;
    std::string zelkSignature;
};

// A member of the club league.
struct ClubPlayer {
    std::string name;
    int lv = 0;
    int AP = 0;
    std::string ico;
    std::string uid;
    int order = 0;
};

// Goods of the shop center (the buy dialog checks whether any are known).
struct ShopCenterSellItemInfo {
    int id = 0;
    int item = 0;
    int key = 0;
    int MVal = 0;
    int maxBuy = 0;
    bool hidden = false;
    bool hot = false;
    std::string MKey;
};

// One reward of the "fw" list of a stage result.
// A reward of the glory road's match result: the three numbers of a "P" entry.
struct RewardItem {
    int a = 0;
    int b = 0;
    int c = 0;
};

// A buff the glory road offers after a match.
struct BuyBuff {
    int id = 0;
    int type = 0;
    int cost = 0;
    int buff = 0;
};
