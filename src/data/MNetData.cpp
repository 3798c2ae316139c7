/*
 * Holds the single copy of the game state and changes it between server answers. The mutators
 * write a value first and then call the installed GameStateHooks, so a screen that reads the store
 * from a hook sees the new value. The bag exists twice, as a map by item key and as copies in a
 * grid by position, and takeFromItem keeps the two in step when a count falls. Lookups return
 * copies, so changing a result does not change the store.
 */
#include "data/MNetData.h"
#include "eng/Numbers.h"

#include <climits>
#include <cstdlib>

#include "data/CLevel.h"
#include "data/GameStateHooks.h"
#include "data/Upserts.h"
#include "framework/Utils.h"

namespace {

// Stands in while gHooks is null, so callers can use gameStateHooks() without a null check.
GameStateHooks gNoHooks;
GameStateHooks* gHooks = nullptr;

MNetData* gInstance = nullptr;

using Display = GameStateHooks::Display;

using eng::clampToInt;
// |n| without the overflow of abs(INT_MIN).
long long magnitude(int n) { return n < 0 ? -static_cast<long long>(n) : n; }
// Balances saturate instead of wrapping when a server value is extreme.
void addTo(int& member, int n) { member = clampToInt(static_cast<long long>(member) + magnitude(n)); }
// There is no floor at 0: taking 8 from 5 gives -3. The sign of n is dropped, so -8 takes 8 as
// well. The 64-bit difference is clamped only when stored.
void takeFrom(int& member, int n) { member = clampToInt(static_cast<long long>(member) - magnitude(n)); }

void refresh(Display d) { gameStateHooks().refreshDisplay(d); }

}  // namespace

GameStateHooks& gameStateHooks() { return gHooks ? *gHooks : gNoHooks; }

GameStateHooks* setGameStateHooks(GameStateHooks* hooks) {
    GameStateHooks* old = gHooks;
    gHooks = hooks;
    return old;
}

MNetData* MNetData::share() {
    if (!gInstance) {
        // The pointer is set before init and the sink installation, so a nested call to share()
        // during either finds this instance instead of making a second one.
        gInstance = new MNetData();
        gInstance->init();
        // From now on the network layer's upserts write into the store.
        installGameStateSink();
    }
    return gInstance;
}

// Pointers from share() and references from block() end here. The next share() starts with a
// default store. Calling it with no instance does nothing.
void MNetData::destroy() {
    delete gInstance;
    gInstance = nullptr;
}

// ---- currencies

void MNetData::setQiuBi(int n) {
    // A negative n keeps the balance, yet the display is still refreshed. The other currency
    // setters work the same way.
    if (n >= 0) money.qiubi = n;
    refresh(Display::QiuBi);
}
void MNetData::setYanJiu(int n) {
    if (n >= 0) money.yanjiu = n;
    refresh(Display::ResearchPoint);
}
void MNetData::setDollar(int n) {
    if (n >= 0) money.meijin = n;
    refresh(Display::Dollar);
}
void MNetData::setEuro(int n) {
    if (n >= 0) money.euro = n;
    // Euro has no display of its own and shares the dollar one. The open shop shows money too, so
    // each euro change also refreshes it.
    refresh(Display::Dollar);
    gameStateHooks().refreshShopMoney();
}
void MNetData::setHonour(int n) {
    if (n >= 0) money.honour = n;
    refresh(Display::Honour);
}
void MNetData::setPrestige(int n) {
    if (n >= 0) money.honor = n;
    refresh(Display::Renown);
}

void MNetData::addQiuBi(int n) { addTo(money.qiubi, n); refresh(Display::QiuBi); }
void MNetData::addYanJiu(int n) { addTo(money.yanjiu, n); refresh(Display::ResearchPoint); }
void MNetData::addDollar(int n) { addTo(money.meijin, n); refresh(Display::Dollar); }
void MNetData::addEuro(int n) {
    addTo(money.euro, n);
    refresh(Display::Dollar);
    gameStateHooks().refreshShopMoney();
}
void MNetData::addHonour(int n) { addTo(money.honour, n); refresh(Display::Honour); }
// Chips are shown by the honour display, so that is the one refreshed.
void MNetData::addChip(int n) { addTo(money.chouma, n); refresh(Display::Honour); }
void MNetData::addPrestige(int n) { addTo(money.honor, n); refresh(Display::Renown); }
void MNetData::addEnergy(int n) { addTo(mUserInfo.curJingli, n); refresh(Display::Energy); }
void MNetData::addFans(int n) { addTo(money.fans, n); refresh(Display::Fans); }
void MNetData::addPoint(int n) { addTo(money.point, n); }

void MNetData::reduceQiuBi(int n) { takeFrom(money.qiubi, n); refresh(Display::QiuBi); }
void MNetData::reduceYanJiu(int n) { takeFrom(money.yanjiu, n); refresh(Display::ResearchPoint); }
void MNetData::reduceDollar(int n) { takeFrom(money.meijin, n); refresh(Display::Dollar); }
void MNetData::reduceEuro(int n) {
    takeFrom(money.euro, n);
    refresh(Display::Dollar);
    gameStateHooks().refreshShopMoney();
}
void MNetData::reduceHonour(int n) { takeFrom(money.honour, n); refresh(Display::Honour); }
void MNetData::reduceChip(int n) { takeFrom(money.chouma, n); refresh(Display::Honour); }
void MNetData::reducePrestige(int n) { takeFrom(money.honor, n); refresh(Display::Renown); }
void MNetData::reduceEnergy(int n) { takeFrom(mUserInfo.curJingli, n); refresh(Display::Energy); }

// Works in double, so the int clamp of the other balances does not apply.
void MNetData::addHsjy(int n) { money.hsjy += static_cast<double>(magnitude(n)); }
void MNetData::reduceHsjy(int n) { money.hsjy -= static_cast<double>(magnitude(n)); }

void MNetData::setCurEnergy(int n) {
    mUserInfo.curJingli = n;
    refresh(Display::Energy);
}
void MNetData::setMaxEnergy(int n) {
    mUserInfo.maxJingli = n;
    refresh(Display::Energy);
}

// ---- experience

void MNetData::addExp(int n) {
    // A negative n changes nothing but still refreshes both displays. From level 100 on,
    // experience is held at 0 and the level is left alone.
    if (n >= 0) {
        if (mUserInfo.lv >= 100) {
            mUserInfo.exp = 0;
        } else {
            mUserInfo.exp = clampToInt(static_cast<long long>(mUserInfo.exp) + n);
            // The level is derived from the new total, not stepped up by one, so a large gain can
            // pass several levels at once.
            int level = CLevel::share()->getSelfLevelByExp(mUserInfo.exp);
            // An empty level table knows no level: keep the one we have.
            if (level > 0) {
                int old = mUserInfo.lv;
                mUserInfo.lv = level;
                // Fires once per call with the final level: going from 12 to 15 reports 15 only.
                // lv is already stored, so the hook can read it.
                if (level > old) gameStateHooks().managerLevelRose(level);
            }
        }
    }
    refresh(Display::Exp);
    refresh(Display::Level);
}

void MNetData::setExp(int exp, int level) {
    if (mUserInfo.lv < 100) {
        mUserInfo.exp = exp;
        // A positive level from the caller wins over the table; 0 or less asks the table for it.
        // If that also gives no positive level, the old one stays, although exp has been replaced.
        int next = level > 0 ? level : CLevel::share()->getSelfLevelByExp(exp);
        if (next > 0) {
            int old = mUserInfo.lv;
            mUserInfo.lv = next;
            if (next > old) gameStateHooks().managerLevelRose(next);
        }
    }
    refresh(Display::Exp);
    refresh(Display::Level);
}

void MNetData::updateMessageFlag() { gameStateHooks().refreshMailFlag(); }

int MNetData::currentServerTime() const {
    // With serverTime 1000, receiptTime 400 and a local clock of 460 the result is 1060. Starting
    // from a long long keeps the sum from overflowing before the clamp.
    return clampToInt(static_cast<long long>(city.serverTime) + Utils::getCurrentTime() - city.receiptTime);
}

// ---- bag

SItemInfo MNetData::getItemInfoByKey(int key) const {
    auto it = bag.m_allItemInfo.find(key);
    return it == bag.m_allItemInfo.end() ? SItemInfo() : it->second;
}

// Several stacks can share an item id. The map is walked in key order, so the stack with the
// lowest key is returned.
SItemInfo MNetData::getItemInfoByID(int itemId) const {
    for (const auto& kv : bag.m_allItemInfo)
        if (kv.second.id == itemId) return kv.second;
    return {};
}

SItemInfo MNetData::getItemInfoByPos(int pos) const {
    for (const auto& kv : bag.m_allItemInfo)
        if (kv.second.pos == pos) return kv.second;
    return {};
}

SItemInfo MNetData::getTemporaryItemInfoByKey(int key) const {
    auto it = bag.m_temporaryItemInfo.find(key);
    return it == bag.m_temporaryItemInfo.end() ? SItemInfo() : it->second;
}

SItemInfo MNetData::getPackItemInfo(int container, int slot) const {
    // Uses find, not [], at both levels, so that asking for an empty slot does not create one.
    auto c = bag.m_packItemInfo.find(container);
    if (c == bag.m_packItemInfo.end()) return {};
    auto s = c->second.find(slot);
    return s == c->second.end() ? SItemInfo() : s->second;
}

int MNetData::getBagItemNumber(int itemId) const {
    // Adds up all stacks of the id in 64 bits, and clamps the total once at the end.
    long long sum = 0;
    for (const auto& kv : bag.m_allItemInfo)
        if (kv.second.id == itemId) sum += kv.second.num;
    return clampToInt(sum);
}

void MNetData::addItemNumber(int itemId, int n) {
    for (auto& kv : bag.m_allItemInfo)
        if (kv.second.id == itemId) kv.second.num = clampToInt(static_cast<long long>(kv.second.num) + n);
}

// The iterator must be valid, and it is dead afterwards when the count fell below 1.
void MNetData::takeFromItem(std::map<int, SItemInfo>::iterator it, int n) {
    SItemInfo& item = it->second;
    item.num = clampToInt(static_cast<long long>(item.num) - magnitude(n));
    const bool gone = item.num < 1;
    // The grid slot of this item, when it is filed and still holds it.
    if (item.pos >= 100 && item.pos <= 499) {
        // Position 305 means container 3, slot 5. The key comparison matters because another item
        // may have been filed into that slot since; its copy must not be changed.
        auto c = bag.m_packItemInfo.find(item.pos / 100);
        if (c != bag.m_packItemInfo.end()) {
            auto s = c->second.find(item.pos % 100);
            if (s != c->second.end() && s->second.key == item.key) {
                if (gone) c->second.erase(s);
                else s->second.num = item.num;
            }
        }
    }
    // Comes last because item refers into this map entry and is still needed for the grid above.
    if (gone) bag.m_allItemInfo.erase(it);
}

void MNetData::reduceItemNumber(int itemId, int n) {
    for (auto it = bag.m_allItemInfo.begin(); it != bag.m_allItemInfo.end(); ++it) {
        if (it->second.id == itemId) {
            takeFromItem(it, n);
            // Stops at the first matching stack, and has to: takeFromItem may have erased the
            // entry, so the loop could not advance the iterator.
            return;
        }
    }
}

void MNetData::reduceItemNumberByKey(int key, int n) {
    auto it = bag.m_allItemInfo.find(key);
    if (it != bag.m_allItemInfo.end()) takeFromItem(it, n);
}

void MNetData::fileIntoPack(const SItemInfo& item) {
    // Positions 100..499: container pos / 100, slot pos % 100; others nowhere.
    if (item.pos < 100 || item.pos > 499) return;
    // Creates the container and slot when needed, and replaces whatever the slot held. It stores a
    // copy, so later changes to the item in m_allItemInfo do not reach the grid by themselves.
    bag.m_packItemInfo[item.pos / 100][item.pos % 100] = item;
}

// ---- squad

namespace {
SPlayerBaseInfo byKey(const std::map<int, SPlayerBaseInfo>& m, int key) {
    auto it = m.find(key);
    return it == m.end() ? SPlayerBaseInfo() : it->second;
}
// A linear search in player-key order: of two cards with the same id, the one with the lower key
// is returned.
SPlayerBaseInfo byId(const std::map<int, SPlayerBaseInfo>& m, int id) {
    for (const auto& kv : m)
        if (kv.second.id == id) return kv.second;
    return {};
}
}  // namespace

SPlayerBaseInfo MNetData::getPlayerBaseInfoByKey(int key) const { return byKey(squad.players, key); }
SPlayerBaseInfo MNetData::getPlayerBaseInfoById(int id) const { return byId(squad.players, id); }
SPlayerBaseInfo MNetData::getPlayerInfoFromGetTeamByKey(int key) const { return byKey(squad.otherTeam, key); }
SPlayerBaseInfo MNetData::getPlayerInfoFromGetTeamById(int id) const { return byId(squad.otherTeam, id); }

// ---- city

int MNetData::getBuildingLevelByID(int id) const {
    auto it = city.buildings.find(id);
    return it == city.buildings.end() ? 0 : it->second;
}

void MNetData::setBuildingLevel(int id, int level) {
    auto it = city.buildings.find(id);
    // An unknown id is ignored, not added, so getBuildingLevelByID goes on returning 0 for it.
    if (it != city.buildings.end()) it->second = level;
}

std::vector<ShopCenterSellItemInfo> MNetData::getShopTypeItemInfo(int shopType) const {
    // An unknown shop type gives an empty list, the same result as a shop stored without goods.
    auto it = purchase.shopGoods.find(shopType);
    return it == purchase.shopGoods.end() ? std::vector<ShopCenterSellItemInfo>() : it->second;
}
