// The game state store: defaults, currency mutators, experience, the bag
// and the lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "StateTestSupport.h"

using Display = GameStateHooks::Display;

TEST(MNetData, StartsEmptyWithUnknownCounts) {
    StateFixture f;
    // These two counts start at -1, which keeps "not told yet" apart from a real count of 0. The
    // unread mail count has no such mark and starts at 0.
    EXPECT_EQ(f.d->counts.taskCount, -1);
    EXPECT_EQ(f.d->counts.mailTotal, -1);
    EXPECT_EQ(f.d->counts.unreadMail, 0);
    EXPECT_EQ(f.d->money.qiubi, 0);
    EXPECT_EQ(f.d->money.hsjy, 0.0);
    EXPECT_EQ(f.d->mUserInfo.lv, 0);
    EXPECT_FALSE(f.d->mGameMain.mRegister);
    EXPECT_TRUE(f.d->bag.m_allItemInfo.empty());
    EXPECT_EQ(f.d->init(), 1);
}

// A block type known only to this test, to show that the store can hold any feature's data. The
// default 7 tells a newly constructed block from one that was merely zeroed.
struct FeatureBlock {
    int value = 7;
    std::vector<int> list;
};

TEST(MNetData, DestroyGivesAFreshStoreWithFreshFeatureBlocks) {
    StateFixture f;
    f.d->money.qiubi = 50;
    f.d->counts.taskCount = 3;
    f.d->block<FeatureBlock>().value = 99;
    f.d->block<FeatureBlock>().list.push_back(1);
    // The 99 was written through an earlier call, so repeated calls for one type return the same
    // object and not a new one.
    EXPECT_EQ(f.d->block<FeatureBlock>().value, 99);
    MNetData::destroy();
    // The pointer in f.d was taken before destroy, so the checks fetch the new store through
    // share().
    MNetData* d = MNetData::share();
    EXPECT_EQ(d->money.qiubi, 0);
    EXPECT_EQ(d->counts.taskCount, -1);
    EXPECT_EQ(d->block<FeatureBlock>().value, 7);
    EXPECT_TRUE(d->block<FeatureBlock>().list.empty());
}

// setter/adder/reducer x argument -> member and display refreshed.
TEST(MNetData, CurrencyMutators) {
    // One row is one call on a fresh store: the field starts at start, op runs with arg, and the
    // field has to end at expect with exactly one display refreshed.
    struct Case {
        const char* name;
        void (MNetData::*op)(int);
        int start, arg, expect;
        int MoneyBlock::*member;  // null: the current energy
        Display display;
        bool shop;
    };
    // The QiuBi and Euro setters ignore a negative value but still refresh. Adders and reducers
    // use the size of the argument without its sign: adding -5 to 10 gives 15, reducing by -5
    // gives 5. A reducer may go below zero, 3 - 5 = -2, while an adder stops at INT_MAX. INT_MIN
    // has a row of its own because its size does not fit an int.
    const Case cases[] = {
        {"setQiuBi", &MNetData::setQiuBi, 10, 25, 25, &MoneyBlock::qiubi, Display::QiuBi, false},
        {"setQiuBi -1", &MNetData::setQiuBi, 10, -1, 10, &MoneyBlock::qiubi, Display::QiuBi, false},
        {"addQiuBi -5", &MNetData::addQiuBi, 10, -5, 15, &MoneyBlock::qiubi, Display::QiuBi, false},
        {"reduceQiuBi -5", &MNetData::reduceQiuBi, 10, -5, 5, &MoneyBlock::qiubi, Display::QiuBi, false},
        {"reduceQiuBi below 0", &MNetData::reduceQiuBi, 3, 5, -2, &MoneyBlock::qiubi, Display::QiuBi, false},
        {"addQiuBi saturates", &MNetData::addQiuBi, INT_MAX - 1, 5, INT_MAX, &MoneyBlock::qiubi, Display::QiuBi, false},
        {"addQiuBi INT_MIN", &MNetData::addQiuBi, 0, INT_MIN, INT_MAX, &MoneyBlock::qiubi, Display::QiuBi, false},
        {"setYanJiu", &MNetData::setYanJiu, 0, 4, 4, &MoneyBlock::yanjiu, Display::ResearchPoint, false},
        {"reduceYanJiu", &MNetData::reduceYanJiu, 9, 4, 5, &MoneyBlock::yanjiu, Display::ResearchPoint, false},
        {"setDollar", &MNetData::setDollar, 0, 8, 8, &MoneyBlock::meijin, Display::Dollar, false},
        {"addDollar", &MNetData::addDollar, 1, 8, 9, &MoneyBlock::meijin, Display::Dollar, false},
        {"setEuro", &MNetData::setEuro, 0, 30, 30, &MoneyBlock::euro, Display::Dollar, true},
        {"setEuro -3", &MNetData::setEuro, 12, -3, 12, &MoneyBlock::euro, Display::Dollar, true},
        {"addEuro", &MNetData::addEuro, 12, 3, 15, &MoneyBlock::euro, Display::Dollar, true},
        {"reduceEuro", &MNetData::reduceEuro, 12, 3, 9, &MoneyBlock::euro, Display::Dollar, true},
        {"setHonour", &MNetData::setHonour, 0, 6, 6, &MoneyBlock::honour, Display::Honour, false},
        {"addChip", &MNetData::addChip, 2, -2, 4, &MoneyBlock::chouma, Display::Honour, false},
        {"reduceChip", &MNetData::reduceChip, 2, 2, 0, &MoneyBlock::chouma, Display::Honour, false},
        {"setPrestige", &MNetData::setPrestige, 0, 70, 70, &MoneyBlock::honor, Display::Renown, false},
        {"reducePrestige", &MNetData::reducePrestige, 70, 71, -1, &MoneyBlock::honor, Display::Renown, false},
        {"addFans", &MNetData::addFans, 1, 1, 2, &MoneyBlock::fans, Display::Fans, false},
        {"addEnergy", &MNetData::addEnergy, 5, -3, 8, nullptr, Display::Energy, false},
        {"reduceEnergy", &MNetData::reduceEnergy, 5, 3, 2, nullptr, Display::Energy, false},
    };
    for (const Case& c : cases) {
        // Built inside the loop, so the recorded refreshes of one row are not counted in the next.
        StateFixture f;
        // A reference into the store and not a copy, so reading m after the call shows what the
        // call wrote.
        int& m = c.member ? f.d->money.*c.member : f.d->mUserInfo.curJingli;
        m = c.start;
        (f.d->*c.op)(c.arg);
        EXPECT_EQ(m, c.expect) << c.name;
        EXPECT_EQ(f.hooks.count(c.display), 1) << c.name;
        // Together with the check above this says that the right display was refreshed and no
        // other one.
        EXPECT_EQ(f.hooks.displays.size(), 1u) << c.name;
        EXPECT_EQ(f.hooks.shopRefreshes, c.shop ? 1 : 0) << c.name;
    }
}

TEST(MNetData, PointsAndBlackMarketRefreshNothing) {
    StateFixture f;
    f.d->addPoint(-4);
    // The sign is dropped here too: 0 + 3 - 1 leaves 2.0.
    f.d->addHsjy(-3);
    f.d->reduceHsjy(1);
    EXPECT_EQ(f.d->money.point, 4);
    EXPECT_DOUBLE_EQ(f.d->money.hsjy, 2.0);
    EXPECT_TRUE(f.hooks.displays.empty());
}

TEST(MNetData, EnergySettersTakeAnyValue) {
    StateFixture f;
    // Unlike the QiuBi and Euro setters, this one stores a negative value as it is.
    f.d->setCurEnergy(-4);
    f.d->setMaxEnergy(120);
    EXPECT_EQ(f.d->mUserInfo.curJingli, -4);
    EXPECT_EQ(f.d->mUserInfo.maxJingli, 120);
    EXPECT_EQ(f.hooks.count(Display::Energy), 2);
}

TEST(MNetData, AddExpRaisesTheLevelOnce) {
    StateFixture f;
    f.d->mUserInfo.lv = 1;
    f.d->mUserInfo.exp = 90;
    // 90 + 20 = 110 passes the end of level 1, so the level is raised and one prompt is recorded.
    f.d->addExp(20);  // 110: level 2
    EXPECT_EQ(f.d->mUserInfo.exp, 110);
    EXPECT_EQ(f.d->mUserInfo.lv, 2);
    EXPECT_EQ(f.hooks.levelUps, (std::vector<int>{2}));
    f.d->addExp(10);  // still level 2: no prompt
    EXPECT_EQ(f.hooks.levelUps.size(), 1u);
    EXPECT_EQ(f.hooks.count(Display::Exp), 2);
    // The level display is refreshed by both calls, although only the first one changed the level.
    EXPECT_EQ(f.hooks.count(Display::Level), 2);
    // The sign matters here, other than in the currency adders: experience stays at 110 + 10 = 120
    // and is not raised by 50.
    f.d->addExp(-50);  // a negative n only refreshes
    EXPECT_EQ(f.d->mUserInfo.exp, 120);
    EXPECT_EQ(f.hooks.count(Display::Exp), 3);
}

TEST(MNetData, ExpPastTheTableKeepsTheLastLevel) {
    StateFixture f;
    f.d->mUserInfo.lv = 3;
    f.d->mUserInfo.exp = 590;
    // 590 + 500 = 1090 lies beyond the last row. The experience is not the point here: the level
    // must neither drop nor prompt.
    f.d->addExp(500);
    EXPECT_EQ(f.d->mUserInfo.lv, 3);  // never 0
    EXPECT_TRUE(f.hooks.levelUps.empty());
    // With no level table the level stays where it is.
    CLevel::destroy();
    // Level 0 asks for a lookup in the table, which is now empty and answers 0. That 0 must not
    // reach the store, so level 3 stays while the 5000 is still written.
    f.d->setExp(5000, 0);
    EXPECT_EQ(f.d->mUserInfo.lv, 3);
    EXPECT_EQ(f.d->mUserInfo.exp, 5000);
}

TEST(MNetData, LevelHundredStopsExperience) {
    StateFixture f;
    f.d->mUserInfo.lv = 100;
    f.d->mUserInfo.exp = 77;
    // At level 100 an add does not just skip the sum, it clears the 77 to 0.
    f.d->addExp(10);
    EXPECT_EQ(f.d->mUserInfo.exp, 0);
    EXPECT_EQ(f.d->mUserInfo.lv, 100);
    f.d->mUserInfo.exp = 5;
    // The setter differs from the adder at the top level: it leaves the 5 in place and does not
    // take level 101 either. Both calls still refresh the displays.
    f.d->setExp(999, 101);
    EXPECT_EQ(f.d->mUserInfo.exp, 5);
    EXPECT_EQ(f.d->mUserInfo.lv, 100);
    EXPECT_TRUE(f.hooks.levelUps.empty());
    EXPECT_EQ(f.hooks.count(Display::Exp), 2);
    EXPECT_EQ(f.hooks.count(Display::Level), 2);
}

TEST(MNetData, SetExpTakesTheGivenLevelOrTheTable) {
    StateFixture f;
    f.d->mUserInfo.lv = 1;
    f.d->setExp(350, 0);  // table: level 3
    EXPECT_EQ(f.d->mUserInfo.lv, 3);
    // A level other than 0 is taken as given, without a check against the experience.
    f.d->setExp(10, 7);
    EXPECT_EQ(f.d->mUserInfo.lv, 7);
    f.d->setExp(10, 5);  // a lower level is taken without a prompt
    EXPECT_EQ(f.d->mUserInfo.lv, 5);
    EXPECT_EQ(f.hooks.levelUps, (std::vector<int>{3, 7}));
}

TEST(MNetData, UpdateMessageFlagReachesTheCityButtons) {
    StateFixture f;
    f.d->updateMessageFlag();
    EXPECT_EQ(f.hooks.mailFlags, 1);
}

namespace {
SItemInfo item(int key, int id, int num, int pos) {
    SItemInfo i;
    i.key = key;
    i.id = id;
    i.num = num;
    i.pos = pos;
    return i;
}
// Both writes are needed: the map serves the lookups by key, and fileIntoPack puts the item in the
// slot that getPackItemInfo reads. With only one of them the two would disagree from the start.
void put(MNetData* d, const SItemInfo& i) {
    d->bag.m_allItemInfo[i.key] = i;
    d->fileIntoPack(i);
}
}  // namespace

TEST(MNetData, BagLookups) {
    StateFixture f;
    // Position 103 means pack 1, slot 3, and 201 means pack 2, slot 1. Position 50 would be pack
    // 0, which the grid does not have.
    put(f.d, item(5, 1001, 2, 103));
    put(f.d, item(3, 1001, 4, 201));
    put(f.d, item(9, 2002, 1, 50));  // outside the grid
    EXPECT_EQ(f.d->getItemInfoByKey(5).num, 2);
    EXPECT_EQ(f.d->getItemInfoByKey(6).id, 0);
    EXPECT_EQ(f.d->getItemInfoByID(1001).key, 3);  // lowest key first
    EXPECT_EQ(f.d->getItemInfoByPos(103).key, 5);
    EXPECT_EQ(f.d->getItemInfoByPos(999).key, 0);
    // The amount is summed over every stack of the id: 2 + 4.
    EXPECT_EQ(f.d->getBagItemNumber(1001), 6);
    EXPECT_EQ(f.d->getBagItemNumber(7), 0);
    EXPECT_EQ(f.d->getPackItemInfo(1, 3).key, 5);
    EXPECT_EQ(f.d->getPackItemInfo(2, 1).key, 3);
    // A place outside the grid answers with an empty item of key 0, so callers have to check the
    // key.
    EXPECT_EQ(f.d->getPackItemInfo(0, 50).key, 0);
    EXPECT_EQ(f.d->getPackItemInfo(4, 0).key, 0);
    f.d->bag.m_temporaryItemInfo[8] = item(8, 3003, 1, 0);
    EXPECT_EQ(f.d->getTemporaryItemInfoByKey(8).id, 3003);
    EXPECT_EQ(f.d->getTemporaryItemInfoByKey(5).id, 0);
    // Adding by id raises each stack of that id, not just one: (2 + 10) + (4 + 10) = 26.
    f.d->addItemNumber(1001, 10);
    EXPECT_EQ(f.d->getBagItemNumber(1001), 26);
}

TEST(MNetData, ReduceKeepsMapAndGridInStep) {
    StateFixture f;
    put(f.d, item(5, 1001, 2, 103));
    put(f.d, item(3, 1001, 4, 201));
    // By id: only the lower key, and its slot follows.
    f.d->reduceItemNumber(1001, 1);
    // Key 3 is the lowest with this id, so it pays: 4 - 1 = 3. This is not the mirror of
    // addItemNumber, which changes all stacks.
    EXPECT_EQ(f.d->getItemInfoByKey(3).num, 3);
    EXPECT_EQ(f.d->getPackItemInfo(2, 1).num, 3);
    EXPECT_EQ(f.d->getItemInfoByKey(5).num, 2);
    f.d->reduceItemNumber(1001, 3);  // reaches 0: leaves both
    EXPECT_EQ(f.d->bag.m_allItemInfo.count(3), 0u);
    EXPECT_EQ(f.d->getPackItemInfo(2, 1).key, 0);
    // By key, more than it holds: gone from both, no negative slot left.
    f.d->reduceItemNumberByKey(5, 9);
    EXPECT_EQ(f.d->bag.m_allItemInfo.count(5), 0u);
    EXPECT_EQ(f.d->getPackItemInfo(1, 3).key, 0);
    f.d->reduceItemNumberByKey(42, 1);  // absent: nothing
    EXPECT_TRUE(f.d->bag.m_allItemInfo.empty());
}

TEST(MNetData, ReduceByKeyLeavesAnotherItemsSlotAlone) {
    StateFixture f;
    put(f.d, item(5, 1001, 2, 103));
    SItemInfo other = item(6, 2002, 9, 103);  // a later item took the slot
    f.d->fileIntoPack(other);
    // Item 5 drops to 0 and has to leave the grid, but its slot now holds key 6. The slot may be
    // cleared only when the key in it matches, or item 6 would vanish from the pack.
    f.d->reduceItemNumberByKey(5, 2);
    EXPECT_EQ(f.d->getPackItemInfo(1, 3).key, 6);
    EXPECT_EQ(f.d->getPackItemInfo(1, 3).num, 9);
}

TEST(MNetData, SquadAndCityLookups) {
    StateFixture f;
    SPlayerBaseInfo a;
    a.key = 20;
    a.id = 7;
    SPlayerBaseInfo b;
    b.key = 10;
    b.id = 7;
    f.d->squad.players[a.key] = a;
    f.d->squad.players[b.key] = b;
    EXPECT_EQ(f.d->getPlayerBaseInfoByKey(20).key, 20);
    // Both players have id 7. The lower key 10 answers, although 20 was put in first.
    EXPECT_EQ(f.d->getPlayerBaseInfoById(7).key, 10);
    SPlayerBaseInfo none = f.d->getPlayerBaseInfoByKey(99);
    // An unknown key gives a default record whose slv and pt are 1, so a miss cannot be recognised
    // by looking for zeros in all fields.
    EXPECT_EQ(none.slv, 1);
    EXPECT_EQ(none.pt, 1);
    f.d->squad.otherTeam[3] = a;
    // The lookup goes by the key of the map, here 3, and not by the key 20 inside the record.
    EXPECT_EQ(f.d->getPlayerInfoFromGetTeamByKey(3).id, 7);
    EXPECT_EQ(f.d->getPlayerInfoFromGetTeamById(7).key, 20);
    EXPECT_EQ(f.d->getPlayerInfoFromGetTeamById(8).key, 0);

    f.d->city.buildings[4] = 2;
    EXPECT_EQ(f.d->getBuildingLevelByID(4), 2);
    EXPECT_EQ(f.d->getBuildingLevelByID(5), 0);
    f.d->setBuildingLevel(4, 3);
    // Setting a level works only for a building that is already listed: the call for 5 adds no
    // entry.
    f.d->setBuildingLevel(5, 3);
    EXPECT_EQ(f.d->getBuildingLevelByID(4), 3);
    EXPECT_EQ(f.d->city.buildings.count(5), 0u);

    EXPECT_TRUE(f.d->getShopTypeItemInfo(2).empty());
    f.d->purchase.shopGoods[2].push_back(ShopCenterSellItemInfo());
    EXPECT_EQ(f.d->getShopTypeItemInfo(2).size(), 1u);
}

TEST(Records, ServerOrderIsByteWise) {
    std::vector<ServerItemSC> s(3);
    s[0].sid = "10";
    s[1].sid = "9";
    s[2].sid = "100";
    std::sort(s.begin(), s.end(), ServerItemSC::lessmark);
    // Text is compared from the left: "10" is the beginning of "100" and comes before it, and "9"
    // comes last because '9' is greater than '1'.
    EXPECT_EQ(s[0].sid, "10");
    EXPECT_EQ(s[1].sid, "100");
    EXPECT_EQ(s[2].sid, "9");
    EXPECT_TRUE(ServerItemSC::greatermark(s[2], s[0]));
}
