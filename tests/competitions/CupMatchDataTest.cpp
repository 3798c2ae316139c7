// The two cup tables read from their files' bytes: rows by position, prizes,
// short rows, duplicate and large team ids.
#include <gtest/gtest.h>

#include <string>

#include "competitions/CupMatchData.h"
#include "eng/Log.h"

namespace {

// The first two rows carry seven text cells, then the free count and the comma-separated prizes,
// so "Asia line" is the text at index 2. The third row ends after two texts and has neither a
// count nor prizes.
const char* kCups = R"(<root>
  <row><a>1</a><t>n</t><t>x</t><t>Asia line</t><t/><t/><t/><t/><f>3</f><r>P:1001:2,P:1002</r></row>
  <row><a>2</a><t/><t/><t>Africa line</t><t/><t/><t/><t/><f>2</f><r>P:1001,P:1002:1</r></row>
  <row><a>3</a><t/><t/></row>
</root>)";

// Id 100000 stands twice to show which row is kept, and 1000000 differs from it by one zero to
// show that long ids do not fall together. The last row has an id and no name.
const char* kTeams = R"(<root>
  <row><a>100000</a><n>Lions</n><i>t1</i><x>-</x></row>
  <row><a>1000000</a><n>Bears</n><i>t2</i></row>
  <row><a>100000</a><n>Second lions</n><i>t9</i></row>
  <row><a>7</a></row>
</root>)";

class CupTables : public ::testing::Test {
protected:
    // The table is a shared object that outlives a test, so it is destroyed on both sides of each
    // one. The empty sink keeps the log lines of the broken inputs out of the test output.
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        CupMatchData::destroy();
    }
    void TearDown() override {
        CupMatchData::destroy();
        eng::setLogSink(nullptr);
    }
};

}  // namespace

TEST_F(CupTables, RowsByPositionWithShortRowsSkipped) {
    CupMatchData* t = CupMatchData::share();
    t->loadFromBytes(kCups, kTeams);
    ASSERT_TRUE(t->isLoaded());
    ASSERT_EQ(t->cups().size(), 2u);  // the short third row is skipped
    const CupMatchInfo* asia = t->getCupMatch(1);
    ASSERT_NE(asia, nullptr);
    EXPECT_EQ(asia->texts.at(2), "Asia line");
    EXPECT_EQ(asia->freeNum, 3);
    ASSERT_EQ(asia->rewards.size(), 1u);  // "P:1002" has too few fields
    EXPECT_EQ(asia->rewards[0].a, 1001);
    EXPECT_EQ(asia->rewards[0].b, 2);
    const CupMatchInfo* africa = t->getCupMatch(2);
    ASSERT_NE(africa, nullptr);
    ASSERT_EQ(africa->rewards.size(), 1u);
    EXPECT_EQ(africa->rewards[0].a, 1002);
    EXPECT_EQ(africa->rewards[0].b, 1);
    EXPECT_EQ(t->getCupMatch(3), nullptr);

    ASSERT_NE(t->getTeam(100000), nullptr);
    EXPECT_EQ(t->getTeam(100000)->name, "Lions");  // the first row of an id wins
    // Asked for by string here and by number on the next line: both forms must reach the same row.
    ASSERT_NE(t->getTeam("1000000"), nullptr);     // a million keeps its own key
    EXPECT_EQ(t->getTeam(1000000)->name, "Bears");
    EXPECT_EQ(t->getTeam(7), nullptr);             // too short
    EXPECT_EQ(t->getTeam(8), nullptr);
}

TEST_F(CupTables, MissingOrBrokenFilesLeaveTheirHalfEmpty) {
    // Each case spoils one of the two inputs, or empties both, and expects the other half to load
    // as usual.
    struct Case {
        const char* cups;
        const char* teams;
        size_t cupCount;
        bool hasLions;
    } cases[] = {
        {"", kTeams, 0, true},
        {kCups, "", 2, false},
        {"<root><row>", kTeams, 0, true},
        {kCups, "not xml at all", 2, false},
        {"<root/>", "<root/>", 0, false},
    };
    for (const Case& c : cases) {
        // Without a fresh table, rows loaded by the case before could satisfy this one.
        CupMatchData::destroy();
        CupMatchData* t = CupMatchData::share();
        t->loadFromBytes(c.cups, c.teams);
        EXPECT_EQ(t->cups().size(), c.cupCount) << c.cups;
        EXPECT_EQ(t->getTeam(100000) != nullptr, c.hasLions) << c.teams;
    }
}
