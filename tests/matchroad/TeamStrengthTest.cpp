// The six-axis strengths of a line-up against hand-computed values, the
// pre-match markers when a side has more heroes than slots or no layout,
// and the fail-guide hint table.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "data/FormationData.h"
#include "eng/Log.h"
#include "matchroad/FailGuideConfig.h"
#include "matchroad/TeamStrength.h"

namespace {

// A 1-2-1-1 layout: slot 1 keeper, 2 and 3 backs, 4 midfield, 5 forward.
const char* kLayout = R"(<formations>
  <layoutType><id>1</id><name>small</name><lines>2,1,1</lines><text/><methods/>
    <show/><ready>1|GK|1|0|0,2|LB|2|10|10,3|RB|2|10|20,4|CM|3|20|15,5|ST|4|30|15</ready></layoutType>
</formations>)";

class TeamStrength : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        FormationData::destroy();
        ASSERT_TRUE(FormationData::share()->loadFromBytes(kLayout));
    }
    void TearDown() override {
        FormationData::destroy();
        FailGuideConfig::destroy();
        eng::setLogSink(nullptr);
    }
};

SPlayerBaseInfo card(int key) {
    SPlayerBaseInfo p;
    p.key = key;
    // Attribute a of player k is k * 100 + a, so every term is told apart.
    p.P11 = key * 100 + 11, p.P12 = key * 100 + 12, p.P13 = key * 100 + 13;
    p.P21 = key * 100 + 21, p.P22 = key * 100 + 22, p.P23 = key * 100 + 23;
    p.P31 = key * 100 + 31, p.P32 = key * 100 + 32, p.P33 = key * 100 + 33;
    p.P41 = key * 100 + 41, p.P42 = key * 100 + 42, p.P43 = key * 100 + 43;
    p.P51 = key * 100 + 51, p.P52 = key * 100 + 52, p.P53 = key * 100 + 53;
    return p;
}

Pmr_Team team(int layout, int heroes) {
    Pmr_Team t;
    t.team = layout;
    for (int i = 1; i <= heroes; ++i) {
        Pmr_Hero h;
        h.key = i;
        t.hero.push_back(h);
    }
    return t;
}

TEST_F(TeamStrength, AxesMatchTheFormulaOverTheLinesOfTheLayout) {
    // Keeper 1, backs 2 and 3, midfield 4, forward 5.
    const std::array<float, 6> v = teamstrength::axes(team(1, 5), &card);
    auto A = [](int a, std::initializer_list<int> keys) {
        float s = 0;
        for (int k : keys) s += k * 100 + a;
        return s;
    };
    EXPECT_FLOAT_EQ(v[0], (A(11, {5}) + A(12, {5}) + A(13, {5})) * 2 / 100);
    // Axis 2 takes attribute 51 of the backs, not 33.
    EXPECT_FLOAT_EQ(v[1], (A(31, {2, 3}) + A(32, {2, 3}) + A(51, {2, 3}) +
                           2 * (A(51, {1}) + A(52, {1}) + A(53, {1}))) / 1.5f / 100);
    EXPECT_FLOAT_EQ(v[2], (A(21, {4}) + A(22, {4}) + A(23, {4}) + A(21, {2, 3}) + A(22, {2, 3}) + A(23, {2, 3})) *
                              0.5f / 100);
    EXPECT_FLOAT_EQ(v[3], (A(21, {5}) + A(22, {5}) + A(23, {5}) + A(41, {2, 3}) + A(42, {2, 3}) + A(43, {2, 3})) /
                              1.5f / 100);
    EXPECT_FLOAT_EQ(v[4], (A(31, {5}) + A(32, {5}) + A(33, {5}) + A(11, {4}) + A(12, {4}) + A(13, {4})) / 1.5f / 100);
    EXPECT_FLOAT_EQ(v[5], (A(41, {5}) + A(42, {5}) + A(43, {5}) + A(31, {4}) + A(32, {4}) + A(33, {4})) / 1.5f / 100);
}

TEST_F(TeamStrength, HeroesBeyondTheSlotsAndAMissingLayout) {
    // Two heroes more than slots count not; an unknown layout falls back to layout 1.
    EXPECT_EQ(teamstrength::axes(team(1, 7), &card), teamstrength::axes(team(1, 5), &card));
    EXPECT_EQ(teamstrength::axes(team(99, 5), &card), teamstrength::axes(team(1, 5), &card));
    // Without any layout every axis is 0.
    FormationData::destroy();
    for (float a : teamstrength::axes(team(1, 5), &card)) EXPECT_EQ(a, 0.f);
}

TEST_F(TeamStrength, FailGuideHintsByTheirFirstAttribute) {
    FailGuideConfig* c = FailGuideConfig::share();
    ASSERT_TRUE(c->loadFromBytes(R"(<root><list>
        <msg id="2">Train your backs</msg>
        <msg key="3" extra="9">Buy a striker</msg>
        <msg>no id: skipped</msg>
        <msg id="2">a second hint of id 2</msg>
      </list></root>)"));
    ASSERT_EQ(c->msgs().size(), 3u);
    ASSERT_NE(c->getMsg(2), nullptr);
    EXPECT_EQ(c->getMsg(2)->text, "Train your backs");  // the first of equal ids
    ASSERT_NE(c->getMsg(3), nullptr);
    EXPECT_EQ(c->getMsg(3)->text, "Buy a striker");
    EXPECT_EQ(c->getMsg(4), nullptr);
    // A missing file leaves it empty and unloaded, so a later load tries again.
    FailGuideConfig::destroy();
    FailGuideConfig::share()->load();
    EXPECT_FALSE(FailGuideConfig::share()->isLoaded());
    EXPECT_EQ(FailGuideConfig::share()->getMsg(2), nullptr);
}

}  // namespace
