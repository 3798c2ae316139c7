// Screens whose parts stand where the project placed them, opened as a
// player reaches them in the demo city (its pictures, its texts and the
// stand-in account's data): no shown text is drawn over another or past the
// window, and the controls named stand clear of one another inside the
// window, each answering its own taps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CityVisit.h"
#include "CityWorld.h"
#include "OpenScreen.h"
#include "framework/ScreenRect.h"
#include "standin/SceneQuery.h"
#include "support/Layout.h"
#include "support/Taps.h"
#include "widgets/MButton.h"

namespace {

struct Row {
    int tag;
    const char* name;
    std::vector<const char*> controls;  // pictures of buttons that must not cover one another
    // Whether each text keeps inside the picture it stands on. The e-cup's
    // outer bracket columns stand across the bracket picture's edges, at
    // the screen's sides: their names keep inside the window instead.
    bool inFrames = true;
    std::vector<const char*> uncovered = {};  // pictures no text may be drawn over
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.tag << " " << row.name; }

const Row kRows[] = {
    {1037, "friendlies", {"fm_btn_get_up.png", "fm_btn_hh_shop_up.png", "btn_zb_check_up.png", "btn_zb_revenge_up.png"}},
    {1124, "souvenir sale", {"btn_left_up.png", "btn_right_up.png", "businesscenter_itemFrame.png"}},
    // No day of the stand-in's seven is claimed yet (the demo has no
    // picture of the claimed state), so the three states it shows.
    {1139, "seven-day targets", {}, true, {"notbegin.png", "ongoing.png", "can_get_award.png"}},
    {1033, "cups", {}},
    {1077, "shop center", {"shop_btn_buy_up.png"}},
    {1117, "tickets", {}},
    {1128, "item combine", {}},
    {1051, "glory road", {"gr_btn_rank.png", "gr_btn_challenge_up.png"}},
    {1141, "e-cup", {}, false},
};

class ScreenLayout : public cityworld::Fixture, public ::testing::WithParamInterface<Row> {};

TEST_P(ScreenLayout, TextsStandApartInsideTheWindow) {
    const Row& row = GetParam();
    ASSERT_TRUE(cityvisit::openScreen(visit, row.tag, {})) << row.name;
    eng::Node* s = screen(row.tag);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(layout::overprints(s), std::vector<std::string>{});
    EXPECT_EQ(layout::outside(s), std::vector<std::string>{});
    if (row.inFrames) {
        EXPECT_EQ(layout::outsideTheirFrames(s), std::vector<std::string>{});
    }

    for (const char* picture : row.uncovered) {
        size_t shown = 0;
        for (const eng::Node* p : scenequery::findByDescription(s, picture)) {
            if (!scenequery::isShown(p)) continue;
            ++shown;
            const eng::Rect r = scenequery::worldRect(p);
            for (const layout::ShownText& t : layout::shownTexts(s))
                EXPECT_FALSE(layout::overlap(t.rect, r)) << layout::describe(t) << " over " << layout::describe(r);
        }
        EXPECT_GT(shown, 0u) << picture << " is not shown: nothing is checked against it";
    }

    const eng::Rect window = ScreenRect::GetScreenRect();
    std::vector<const MButton*> buttons;
    for (const char* picture : row.controls) {
        const size_t before = buttons.size();
        for (const MButton* b : taps::buttonsShowing(s, picture))
            if (scenequery::isShown(b)) buttons.push_back(b);
        EXPECT_GT(buttons.size(), before) << "no shown button carries " << picture;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        const eng::Rect r = buttons[i]->touchRect();
        EXPECT_TRUE(window.containsPoint(r.origin) && window.containsPoint(eng::Vec2(r.getMaxX(), r.getMaxY())))
            << layout::describe(r);
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(layout::overlap(r, buttons[j]->touchRect()))
                << layout::describe(r) << " " << layout::describe(buttons[j]->touchRect());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) { return "tag" + std::to_string(i.param.tag); });

}  // namespace
