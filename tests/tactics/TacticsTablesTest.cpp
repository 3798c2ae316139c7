// The department's tables read from small fixtures: formations with level
// counts 0 and 2, rows too short or of the wrong length, opponents and
// race areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/Log.h"
#include "tactics/TacticsTables.h"

namespace {

// GAME_FIXTURES names the folder the fixtures live in. The path is joined at run time because the
// file name arrives as a pointer, not a literal.
std::string fixture(const char* name) { return std::string(GAME_FIXTURES) + "/tactics/" + name; }

class TacticsTablesTest : public ::testing::Test {
protected:
    // The fixtures hold rows that are meant to be refused, so log output goes to a sink that drops
    // it. The tables are destroyed here too, so a test begins unloaded whatever ran before it.
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        destroyAll();
    }
    void TearDown() override {
        destroyAll();
        eng::setLogSink(nullptr);
    }
    // The tables are reached through share(), so loaded rows would carry over from one test to the
    // next. The checks that isLoaded() stays false need a table that no earlier test has filled.
    static void destroyAll() {
        FormationDevelopConfig::destroy();
        TrainingTeamConfig::destroy();
        MainLandTeamConfig::destroy();
    }
};

}  // namespace

TEST_F(TacticsTablesTest, FormationRowsByLevelCount) {
    FormationDevelopConfig* t = FormationDevelopConfig::share();
    ASSERT_TRUE(t->loadFromFile(fixture("formation_config.xml")));
    // The short row and the one whose count does not match are skipped; a
    // count out of int's range reads as 0 through the checked reader.
    ASSERT_EQ(t->items().size(), 3u);
    // Rows are looked up by formation id, not by place in the file. The three that are kept are 1,
    // 5 and 12, while 8 and 9 give null below.
    const FormationDevelopItem* f = t->getFormationDevelopItem(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name, "4-4-2");
    EXPECT_EQ(f->value4, 7);
    EXPECT_EQ(f->cost, 300);
    EXPECT_EQ(f->maxLevel, 2);
    EXPECT_EQ(f->way, "Wings");
    // Levels count from 1, and a level without a text gives null instead of an empty string. With
    // maxLevel 2, level 2 has its text and level 3 has none, so callers must test the pointer
    // before they read it.
    ASSERT_NE(f->getLevelIntro(2), nullptr);
    EXPECT_EQ(*f->getLevelIntro(2), "Backs +2");
    EXPECT_EQ(f->getLevelIntro(3), nullptr);
    ASSERT_NE(f->getBallNumberVec(2), nullptr);
    EXPECT_EQ(*f->getBallNumberVec(2), (std::vector<std::string>{"1", "6", "10"}));
    const FormationDevelopItem* zero = t->getFormationDevelopItem(5);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->cost, 0);  // no triple
    EXPECT_EQ(zero->getLevelIntro(1), nullptr);
    EXPECT_EQ(zero->getBallNumberVec(1), nullptr);
    EXPECT_EQ(t->getFormationDevelopItem(8), nullptr);
    EXPECT_EQ(t->getFormationDevelopItem(9), nullptr);
    // A maxLevel of 0 does not drop the row: formation 12 must still be found, and it simply has
    // no levels.
    ASSERT_NE(t->getFormationDevelopItem(12), nullptr);
    EXPECT_EQ(t->getFormationDevelopItem(12)->maxLevel, 0);
}

TEST_F(TacticsTablesTest, OpponentsAndAreas) {
    ASSERT_TRUE(TrainingTeamConfig::share()->loadFromFile(fixture("team_config.xml")));
    ASSERT_TRUE(MainLandTeamConfig::share()->loadFromFile(fixture("zone_config.xml")));
    EXPECT_EQ(TrainingTeamConfig::share()->size(), 2u);
    const TrainingTeamSC* lions = TrainingTeamConfig::share()->getTrainingTeam(11);
    ASSERT_NE(lions, nullptr);
    EXPECT_EQ(lions->desc, "Strong at the back.");
    EXPECT_EQ(lions->degree, 15);
    EXPECT_EQ(TrainingTeamConfig::share()->getTrainingTeam(13), nullptr);
    EXPECT_EQ(MainLandTeamConfig::share()->size(), 2u);
    const MainLandRaceAreaSC* asia = MainLandTeamConfig::share()->getMainLandRaceArea(1);
    ASSERT_NE(asia, nullptr);
    EXPECT_EQ(asia->name, "Asia");
    // The area keeps its three ids without checking them against the opponents. That table has two
    // rows, so at least one of 11, 99 and 12 has no opponent, and whoever walks this list must
    // expect null from getTrainingTeam.
    EXPECT_EQ(asia->teams, (std::vector<int>{11, 99, 12}));
    EXPECT_EQ(MainLandTeamConfig::share()->getMainLandRaceArea(2), nullptr);
}

TEST_F(TacticsTablesTest, BrokenFilesLeaveTheTablesUnloaded) {
    // Unclosed elements make the load fail. The table must then report itself unloaded and hold no
    // rows, so a half-read file is never taken for a short one.
    EXPECT_FALSE(FormationDevelopConfig::share()->loadFromBytes("<formations><row>"));
    EXPECT_FALSE(FormationDevelopConfig::share()->isLoaded());
    EXPECT_TRUE(FormationDevelopConfig::share()->items().empty());
    EXPECT_FALSE(TrainingTeamConfig::share()->loadFromFile(fixture("missing.xml")));
    EXPECT_FALSE(TrainingTeamConfig::share()->isLoaded());
}
