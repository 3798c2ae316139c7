// The equipment recipe table: rows by position, a short row skipped and
// logged, a later blueprint replacing an earlier one, the optional numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/Log.h"
#include "items/CEquipMakeConfig.h"

TEST(ItemMake, RecipeTable) {
    std::vector<std::string> warnings;
    eng::setLogSink([&](eng::LogLevel l, const std::string&, const std::string& m) {
        if (l == eng::LogLevel::Warn) warnings.push_back(m);
    });
    CEquipMakeConfig::destroy();
    ASSERT_TRUE(CEquipMakeConfig::share()->loadFromFile(GAME_FIXTURES "/items/res/mainui/pack/equipmake_config.xml"));
    CEquipMakeConfig* t = CEquipMakeConfig::share();
    EXPECT_EQ(t->size(), 2u);
    const SEquipMakeConfigInfo* r = t->getEquipMakeConfigInfoByItemID(4001);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->materials, "P:7001:4");  // the later row of the id
    EXPECT_EQ(r->costs, "M:qiubi:600");
    EXPECT_EQ(r->makeId, 1102);
    EXPECT_EQ(r->value5, 5);
    EXPECT_EQ(r->value6, 6);
    r = t->getEquipMakeConfigInfoByItemID(4003);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->makeId, 1103);
    EXPECT_EQ(r->value5, 0);
    EXPECT_EQ(t->getEquipMakeConfigInfoByItemID(4002), nullptr);  // three cells: skipped
    EXPECT_EQ(warnings.size(), 1u);
    CEquipMakeConfig::destroy();
    EXPECT_FALSE(CEquipMakeConfig::share()->loadFromFile(GAME_FIXTURES "/items/res/missing.xml"));
    CEquipMakeConfig::destroy();
    eng::setLogSink(nullptr);
}
