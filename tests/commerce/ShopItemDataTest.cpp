// The shop's item table read from small files: the pair list with its
// skipped and repeated pairs, and files that are broken or lack the list.
#include <gtest/gtest.h>

#include <string>

#include "commerce/CShopItemData.h"
#include "framework/ResManager.h"

namespace {

std::string fixture(const char* name) { return std::string(GAME_FIXTURES) + "/commerce/" + name; }

struct FreshTable {
    CShopItemData* t;
    FreshTable() {
        CShopItemData::destroy();
        t = CShopItemData::share();
    }
    ~FreshTable() { CShopItemData::destroy(); }
};

}  // namespace

TEST(CShopItemData, ReadsThePairsOfTheFirstChild) {
    FreshTable f;
    ASSERT_TRUE(f.t->loadFromFile(fixture("shopItem_config.xml")));
    EXPECT_TRUE(f.t->isLoaded());
    struct Case {
        int item;
        bool sold;
        int shopId;
    } cases[] = {
        {1001, true, 5},    // the later pair of the same item wins
        {1002, false, 0},   // a lone id is skipped
        {1003, true, 4},
        {2001, true, 7},    // 7.9 truncated
        {4001, false, 0},   // only the first child is read
        {9999, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(f.t->isShopItem(c.item), c.sold);
        EXPECT_EQ(f.t->getItemShopID(c.item), c.shopId);
    }
    EXPECT_EQ(f.t->size(), 3u);
}

TEST(CShopItemData, BrokenOrMissingFileLeavesItEmptyAndALaterLoadTriesAgain) {
    FreshTable f;
    EXPECT_FALSE(f.t->loadFromFile(fixture("no_such_file.xml")));
    EXPECT_FALSE(f.t->loadFromFile(fixture("shopItem_broken.xml")));
    EXPECT_FALSE(f.t->isLoaded());
    EXPECT_FALSE(f.t->isShopItem(1001));
    ASSERT_TRUE(f.t->loadFromFile(fixture("shopItem_config.xml")));
    EXPECT_TRUE(f.t->isShopItem(1001));
}

TEST(CShopItemData, RootWithoutChildrenLoadsEmpty) {
    FreshTable f;
    // The root's own text is not the list.
    ASSERT_TRUE(f.t->loadFromFile(fixture("shopItem_no_children.xml")));
    EXPECT_TRUE(f.t->isLoaded());
    EXPECT_EQ(f.t->size(), 0u);
    EXPECT_FALSE(f.t->isShopItem(1001));
}

TEST(CShopItemData, LoadsOnceClearKeepsTheFlagDestroyStartsOver) {
    FreshTable f;
    ASSERT_TRUE(f.t->loadFromFile(fixture("shopItem_no_children.xml")));
    // Loaded already: a second file is not read.
    EXPECT_TRUE(f.t->loadFromFile(fixture("shopItem_config.xml")));
    EXPECT_FALSE(f.t->isShopItem(1001));

    CShopItemData::destroy();
    CShopItemData* t = CShopItemData::share();
    ASSERT_TRUE(t->loadFromFile(fixture("shopItem_config.xml")));
    t->clear();
    EXPECT_TRUE(t->isLoaded());
    EXPECT_FALSE(t->isShopItem(1001));
    EXPECT_EQ(t->getItemShopID(1001), 0);
}

TEST(CShopItemData, LoadReadsThePackagedNameThroughTheResourcePath) {
    FreshTable f;
    ResManager::resetRoots();
    ResManager::setRootSources(nullptr, [] { return std::string(GAME_FIXTURES "/commerce/update/"); });
    f.t->load();
    ResManager::resetRoots();
    EXPECT_TRUE(f.t->isLoaded());
    EXPECT_EQ(f.t->getItemShopID(1005), 2);
}
