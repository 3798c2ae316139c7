// The training formation's pop-ups over their tables: an area's opponent
// lines (missing ids, flight slots), the second text of a line, and the
// closing of each.
#include <gtest/gtest.h>

#include <string>

#include "framework/MLanguage.h"
#include "standin/TouchInjector.h"
#include "support/TapControls.h"
#include "tactics/TacticsPopups.h"
#include "TacticsScreenFixture.h"

namespace {

class TacticsTablesPopups : public tacticstest::ScreenFixture {
protected:
    void SetUp() override {
        tacticstest::ScreenFixture::SetUp();
        TrainingTeamConfig::destroy();
        MainLandTeamConfig::destroy();
        const std::string dir = std::string(GAME_FIXTURES) + "/tactics/";
        ASSERT_TRUE(TrainingTeamConfig::share()->loadFromFile(dir + "team_config.xml"));
        ASSERT_TRUE(MainLandTeamConfig::share()->loadFromFile(dir + "zone_config.xml"));
        screens::fill<screens::Op::gotoTacticsTeamDescription>(&TeamDescription::create);
        screens::fill<screens::Op::gotoTacticsMainLandDescription>(&MainLandDescription::create);
        screens::fill<screens::Op::gotoTacticsRuleDeclaration>(&RuleDeclaration::create);
    }
    void TearDown() override {
        TrainingTeamConfig::destroy();
        MainLandTeamConfig::destroy();
        tacticstest::ScreenFixture::TearDown();
    }
};

}  // namespace

TEST_F(TacticsTablesPopups, OpponentLineText) {
    struct Case {
        int degree, area;
        const char* key;  // the text it starts with; null for none
    } cases[] = {
        {15, 1, "c_td_skilled_degree"}, {0, 1, "c_td_fly_to_africa"}, {0, 2, "c_td_fly_to_america"},
        {0, 3, "c_td_fly_to_europe"},   {0, 4, "c_td_fly_to_glory"},  {0, 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degree) + " in " + std::to_string(c.area));
        const std::string got = tactics::opponentLineText(c.degree, c.area);
        if (!c.key) {
            EXPECT_EQ(got, "");
            continue;
        }
        const std::string start = MLanguage::share()->getLocalLang(c.key);
        EXPECT_EQ(got.rfind(start, 0), 0u) << got;
    }
    EXPECT_EQ(tactics::opponentLineText(15, 1), MLanguage::share()->getLocalLang("c_td_skilled_degree") + "15");
}

TEST_F(TacticsTablesPopups, AreaLines) {
    struct Case {
        int area, lines;
    } cases[] = {{1, 2}, {5, 1}, {2, 0}, {9, 0}};  // 1 holds an id without a row; 2 and 9 have no row
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        ml->gotoTacticsMainLandDescription(c.area);
        auto* m = screen<MainLandDescription>(1065);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->areaId(), c.area);
        EXPECT_EQ(m->lineCount(), c.lines);
        touchinjector::tap(400, 240);  // any touch closes it
        frames(1);
        EXPECT_EQ(screen<MainLandDescription>(1065), nullptr);
    }
}

TEST_F(TacticsTablesPopups, TeamAndRules) {
    ml->gotoTacticsTeamDescription(11);
    ASSERT_NE(screen<TeamDescription>(1064), nullptr);
    EXPECT_EQ(screen<TeamDescription>(1064)->teamId(), 11);
    touchinjector::tap(10, 10);
    frames(1);
    EXPECT_EQ(screen<TeamDescription>(1064), nullptr);

    ml->gotoTacticsRuleDeclaration();
    auto* r = screen<RuleDeclaration>(1066);
    ASSERT_NE(r, nullptr);
    touchinjector::tap(10, 10);  // not closed by a touch
    frames(1);
    ASSERT_EQ(screen<RuleDeclaration>(1066), r);
    ASSERT_TRUE(tapcontrols::tap(r->closeButton()));
    frames(1);
    EXPECT_EQ(screen<RuleDeclaration>(1066), nullptr);
}
