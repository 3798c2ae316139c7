// The training formation's pop-ups over their tables: an area's opponent
// lines (missing ids, flight slots), the second text of a line, and the
// closing of each.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framework/MLanguage.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "support/Taps.h"
#include "tactics/TacticsPopups.h"
#include "widgets/MLabel.h"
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
        int area;
        const char* title;                           // null: no row, nothing drawn
        std::vector<std::pair<std::string, int>> names;  // each opponent's name and the line it is drawn on
    } cases[] = {
        {1, "Asia", {{"Lions", 1}, {"To Africa", 3}}},  // 99 has no row: its line 2 stays empty
        {5, "Glory", {{"To Africa", 1}}},
        {2, nullptr, {}},  // a row without its team list is no row
        {9, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        ml->gotoTacticsMainLandDescription(c.area);
        auto* m = screen<MainLandDescription>(1065);
        ASSERT_NE(m, nullptr);
        const std::vector<eng::Node*> bg = scenequery::findByDescription(m, "mainland_intro_dialog.png");
        ASSERT_EQ(bg.size(), 1u);
        const eng::Rect panel = scenequery::worldRect(bg.front());
        EXPECT_EQ(c.title != nullptr, c.title && scenequery::findByText(m, c.title) != nullptr);
        // The texts of the name column, by the line their top stands on
        // (line k 40 + 20 k below the panel's top).
        std::vector<std::pair<std::string, int>> drawn;
        for (MLabel* l : scenequery::findAll<MLabel>(m)) {
            const eng::Rect r = scenequery::worldRect(l);
            if (!scenequery::isShown(l) || std::fabs(r.getMinX() - (panel.getMinX() + 20)) > 0.5f) continue;
            const float below = panel.getMaxY() - r.getMaxY() - 40;
            drawn.emplace_back(l->getString(), static_cast<int>(std::lround(below / 20)));
            EXPECT_NEAR(below, 20.f * static_cast<float>(drawn.back().second), 0.5f) << l->getString();
        }
        EXPECT_EQ(drawn, c.names);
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
    ASSERT_TRUE(taps::tap(r->closeButton()));
    frames(1);
    EXPECT_EQ(screen<RuleDeclaration>(1066), nullptr);
}
