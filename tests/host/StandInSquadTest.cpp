// The stand-in club's players as the screens that read them draw them, in
// the city `host city` enters: the two ability charts of the pre-match
// screen on one scale, the manager card's chart, the skill page's
// understanding reached by taps, and the player introduction's facts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CityWorld.h"
#include "OpenScreen.h"
#include "matchroad/PreMatchReady.h"
#include "net/MyDatabase.h"
#include "squad/CPlayerOtherInfo.h"
#include "support/Pixels.h"
#include "widgets/MButton.h"
#include "widgets/WidgetMath.h"

namespace {

class StandInSquad : public cityworld::Fixture {
protected:
    bool openRow(int tag) { return cityvisit::openScreen(visit, tag, {}); }
};

bool red(const eng::Color4B& c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool blue(const eng::Color4B& c) { return c.b > 200 && c.r < 60 && c.g < 60; }

// The box the chart of colour `is` draws in the picture, within the reach
// of a full chart round `centre`.
pixels::Box chartBox(const eng::SnapshotImage& img, const eng::Vec2& centre, bool (*is)(const eng::Color4B&)) {
    const int reach = 60;
    const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
    return pixels::boxOf(img, x - reach, y - reach, x + reach, y + reach, is);
}

// How wide and high a chart of 100 on every axis is drawn: the scale both
// charts are measured against.
pixels::Box fullChart() {
    const auto p = widgetmath::hexagonPoints(eng::Vec2(0, 0), {100, 100, 100, 100, 100, 100});
    pixels::Box b;
    for (const eng::Vec2& v : p)
        b = {std::min(b.x0, static_cast<int>(v.x)), std::min(b.y0, static_cast<int>(v.y)),
             std::max(b.x1, static_cast<int>(v.x)), std::max(b.y1, static_cast<int>(v.y))};
    return b;
}

}  // namespace

TEST_F(StandInSquad, ThePreMatchChartsOfBothSidesAreDrawnOnOneScale) {
    // The world road's opponent is a chart of the demo's table; a friendly's
    // and a league match's are summed over the rival's squad, which the
    // screen asks for (init/getTeam) before it draws.
    const struct {
        const char* road;
        std::function<void()> open;
    } roads[] = {
        {"world road", [this] { ASSERT_TRUE(openRow(1028)); }},
        {"friendly",
         [this] {
             MyDatabase::share()->RFriendlyReadyPacket(2001);
             ASSERT_TRUE(cityvisit::framesUntil(cityvisit::networkIdle));
             ASSERT_TRUE(open([this] { root->gotoPreMatchReadyFromFriendlyMatch(2001); }, 1028));
         }},
        {"club league",
         [this] {
             MyDatabase::share()->RLeagueReadyPacket(2001);
             ASSERT_TRUE(cityvisit::framesUntil(cityvisit::networkIdle));
             ASSERT_TRUE(open([this] { root->gotoPreMatchReadyFromClubMatch(2001); }, 1028));
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.open();
        eng::Node* anchor = scenequery::findByTagPath(root, {1028, PreMatchReady::kTagChartAnchor});
        ASSERT_NE(anchor, nullptr);
        const eng::SnapshotImage img = pixels::picture();
        const eng::Vec2 centre = scenequery::worldCenter(anchor);
        const pixels::Box own = chartBox(img, centre, red);
        const pixels::Box away = chartBox(img, centre, blue);
        const pixels::Box full = fullChart();
        // Each side spans a good part of a full chart, and neither is a dot
        // beside the other: two teams of eleven compare as teams.
        for (const pixels::Box* b : {&own, &away}) {
            EXPECT_GE(b->width(), full.width() / 3) << (b == &own ? "own" : "opponent");
            EXPECT_GE(b->height(), full.height() / 3) << (b == &own ? "own" : "opponent");
        }
        EXPECT_GE(own.width() * 2, away.width());
        EXPECT_GE(away.width() * 2, own.width());
        EXPECT_GE(own.height() * 2, away.height());
        EXPECT_GE(away.height() * 2, own.height());
        cityvisit::backToCity(city);
    }
}

TEST_F(StandInSquad, TheManagersOwnCardDrawsItsSquadsChartInItsFrame) {
    ASSERT_TRUE(openRow(1045));
    const std::vector<eng::Node*> frames = scenequery::findByDescription(screen(1045), "mi_ability_frame.png");
    ASSERT_EQ(frames.size(), 1u);
    const eng::SnapshotImage img = pixels::picture();
    const eng::Rect frame = scenequery::worldRect(frames.front());
    const pixels::Box chart = chartBox(img, scenequery::worldCenter(frames.front()), red);
    const pixels::Box full = fullChart();
    EXPECT_GE(chart.width(), full.width() / 3);
    EXPECT_GE(chart.height(), full.height() / 3);
    // On the frame, not spilling past it.
    EXPECT_GE(chart.x0, frame.getMinX() - 1);
    EXPECT_LE(chart.x1, frame.getMaxX() + 1);
    EXPECT_GE(chart.y0, frame.getMinY() - 1);
    EXPECT_LE(chart.y1, frame.getMaxY() + 1);
}

TEST_F(StandInSquad, TheSkillPagesUnderstandingIsReachedByTaps) {
    ASSERT_TRUE(openRow(1103));
    auto* page = dynamic_cast<CPlayerOtherInfo*>(screen(1103));
    ASSERT_NE(page, nullptr);
    // The centre back's three stars open his first slot, which holds his
    // skill; the two others are locked.
    EXPECT_TRUE(shows(1103, "Marking"));
    EXPECT_TRUE(shows(1103, "Opens at star 5 to understand"));
    EXPECT_TRUE(shows(1103, "Opens at star 7 to understand"));
    const CPlayerOtherInfo::SSkillInfo& first = page->slots()[0];
    ASSERT_TRUE(scenequery::isShown(first.understand));
    for (size_t i = 1; i < page->slots().size(); ++i) EXPECT_FALSE(scenequery::isShown(page->slots()[i].understand));

    visit.server().clearRequests();
    ASSERT_TRUE(tap(first.understand));
    ASSERT_TRUE(scenequery::isShown(page->board()));
    MButton* grasp = page->boardButton(CPlayerOtherInfo::kTagGrasp);
    ASSERT_NE(grasp, nullptr);
    // Nothing to grasp before the candidates are drawn.
    tap(grasp);
    EXPECT_FALSE(called("skill/study"));
    ASSERT_TRUE(tap(page->boardButton(CPlayerOtherInfo::kTagRefresh)));
    EXPECT_TRUE(called("skill/refresh"));
    ASSERT_TRUE(tap(page->boardButton(CPlayerOtherInfo::kTagGrasp)));
    EXPECT_TRUE(called("skill/study"));
    // The light runs over the candidates, then the grasped skill is offered.
    ASSERT_TRUE(cityvisit::framesUntil([&] { return page->boardButton(CPlayerOtherInfo::kTagReplace) != nullptr; }));
    ASSERT_TRUE(tap(page->boardButton(CPlayerOtherInfo::kTagReplace)));
    EXPECT_TRUE(called("skill/save"));
    // The player the save sends back is still the whole centre back.
    const SPlayerBaseInfo after = MNetData::share()->getPlayerBaseInfoByKey(9003);
    EXPECT_EQ(after.name, "Centre back");
    ASSERT_FALSE(after.skill.empty());
    EXPECT_EQ(after.skill[0].id, 303);
    EXPECT_EQ(root->getChildByTag(1014), nullptr);  // no refusal on the way
}

TEST_F(StandInSquad, ThePlayerIntroductionShowsThePlayersPosition) {
    ASSERT_TRUE(openRow(1104));
    EXPECT_TRUE(shows(1104, "Defender"));
}
