// The relation group table: rows by position, short rows skipped, a later id
// replacing an earlier one, an unknown id absent, and a missing file leaving
// the table unloaded so a later load tries again.
#include <gtest/gtest.h>

#include <string>

#include "eng/Log.h"
#include "squad/CGroupConfig.h"

namespace {
const std::string kFile = std::string(GAME_FIXTURES) + "/squad/group_config.xml";
}

TEST(GroupConfig, RowsByPositionShortRowsSkipped) {
    std::vector<std::string> warnings;
    eng::setLogSink([&](eng::LogLevel l, const std::string&, const std::string& m) {
        if (l == eng::LogLevel::Warn) warnings.push_back(m);
    });
    CGroupConfig::destroy();
    ASSERT_TRUE(CGroupConfig::share()->loadFromFile(kFile));
    CGroupConfig* t = CGroupConfig::share();
    EXPECT_EQ(t->size(), 2u);
    const SGroupConfigInfo* g = t->getSGroupConfigInfo(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->groupName, "Old Friends II");  // the later row of the id
    EXPECT_EQ(g->groupDesc, "Replaced");
    EXPECT_TRUE(g->text1.empty());
    g = t->getSGroupConfigInfo(3);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->groupDesc, "Fast on both sides");
    EXPECT_EQ(g->text1, "x");
    EXPECT_EQ(g->text2, "y");
    EXPECT_EQ(t->getSGroupConfigInfo(2), nullptr);  // three cells: skipped
    EXPECT_EQ(t->getSGroupConfigInfo(99), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
    CGroupConfig::destroy();
    eng::setLogSink(nullptr);
}

TEST(GroupConfig, MissingOrBrokenFileLeavesItUnloaded) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    CGroupConfig::destroy();
    EXPECT_FALSE(CGroupConfig::share()->loadFromFile(kFile + ".missing"));
    EXPECT_FALSE(CGroupConfig::share()->isLoaded());
    EXPECT_FALSE(CGroupConfig::share()->loadFromBytes("<root><groups><group><id>1"));
    EXPECT_FALSE(CGroupConfig::share()->isLoaded());
    EXPECT_TRUE(CGroupConfig::share()->loadFromBytes("<root/>"));  // readable, no groups
    EXPECT_EQ(CGroupConfig::share()->size(), 0u);
    CGroupConfig::destroy();
    eng::setLogSink(nullptr);
}
