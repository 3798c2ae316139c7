// The league's reward table: the two sections by position, a short row
// skipped with a warning, a group's number from its first attribute of any
// name, the lookup by group, and the loader's binding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LoaderWork.h"
#include "eng/Log.h"
#include "worldclub/LeagueConfig.h"

namespace {

// The reward table is a shared single object, so it is destroyed before and after each test.
// Otherwise rows loaded by one test would show up in the next.
class LeagueConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        LeagueConfig::destroy();
        eng::setLogSink([this](eng::LogLevel level, const std::string& tag, const std::string& text) {
            // Only warnings under the table's own tag are kept, so messages from other parts of
            // the program cannot upset the count.
            if (level == eng::LogLevel::Warn && tag == "LeagueConfig") warnings.push_back(text);
        });
    }
    void TearDown() override {
        LeagueConfig::destroy();
        // The sink holds a pointer to this fixture and must be removed before the fixture is gone,
        // or a later log line would write into freed memory.
        eng::setLogSink(nullptr);
    }
    static std::vector<int> items(const LeagueFirstUp& line) {
        std::vector<int> out;
        // Item and count are packed into one number for short comparisons: item 1001 with count 2
        // becomes 100102. This is unambiguous while counts stay below 100.
        for (const LeagueProp& p : line.props) out.push_back(p.item * 100 + p.count);
        return out;
    }
    std::vector<std::string> warnings;
};

}  // namespace

TEST_F(LeagueConfigTest, ReadsBothSectionsAndSkipsAShortRow) {
    LeagueConfig* t = LeagueConfig::share();
    ASSERT_TRUE(t->loadFromFile(std::string(GAME_FIXTURES) + "/worldclub/arena_config.xml"));
    ASSERT_EQ(t->firstUps().size(), 2u);  // the row without counts is left out
    EXPECT_EQ(t->firstUps()[0]->id, 1);
    EXPECT_EQ(items(*t->firstUps()[0]), (std::vector<int>{100102, 100205}));
    EXPECT_EQ(t->firstUps()[1]->id, 3);
    EXPECT_EQ(items(*t->firstUps()[1]), (std::vector<int>{100201, 999901, 100103}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("skipped"), std::string::npos);

    ASSERT_EQ(t->hegemonies().size(), 2u);
    const LeagueHegemony* s = t->getLeagueHegemony(5);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->entries.size(), 2u);
    EXPECT_EQ(items(s->entries[1]), (std::vector<int>{100204, 100106}));
    ASSERT_NE(t->getLeagueHegemony(2), nullptr);  // its number under another attribute name
    // A group number without an entry gives null, so callers have to check the result.
    EXPECT_EQ(t->getLeagueHegemony(0), nullptr);
}

TEST_F(LeagueConfigTest, BrokenFilesGiveNoGroupsAndNoUnmatchedRewards) {
    const char* cases[] = {"", "<arena>", "<arena/>", "<arena><firstUp/></arena>",
                           "<arena><a><r><i>1</i><n/><x>1,2,3</x><c>4</c></r></a></arena>"};
    // The last case lists three items but a single count, so at most one reward may come out of
    // it.
    for (const char* bytes : cases) {
        SCOPED_TRACE(bytes);
        // Each case starts from a new table, so rows of the case before cannot hide a failed load.
        LeagueConfig::destroy();
        LeagueConfig* t = LeagueConfig::share();
        t->loadFromBytes(bytes);
        EXPECT_TRUE(t->hegemonies().empty());
        EXPECT_EQ(t->getLeagueHegemony(1), nullptr);
        for (const LeagueFirstUp* line : t->firstUps()) EXPECT_LE(line->props.size(), 1u);  // counts bound the list
    }
}

TEST_F(LeagueConfigTest, TheCityLoaderReadsIt) {
    int count = 0;
    const loader::StepInfo* steps = loader::steps(&count);
    const loader::StepInfo* line = nullptr;
    // The step is searched by its work, so the test does not depend on its index in the list.
    for (int i = 0; i < count; ++i)
        if (steps[i].work == LoadWork::LeagueConfig) line = &steps[i];
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->mode, 1);
    EXPECT_EQ(line->step, 30);
    EXPECT_TRUE(static_cast<bool>(loader::slot(LoadWork::LeagueConfig)));
}
