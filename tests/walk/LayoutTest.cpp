// The layout check over a screen built for it: two texts printed over each
// other, a text past the window's edge, a text's shadow (no finding), a
// button whose centre a later button takes and one whose corner only a later
// button takes, found through the real touch dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BuiltScene.h"
#include "Layout.h"
#include "WalkTree.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/Touch.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

MButton* plainButton(eng::Node* parent, float x, float y, float w, float h) {
    MButton* b = MButton::create(x, y, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    b->setContentSize(eng::Size(w, h));
    b->setEnabled(true);
    parent->addChild(b);
    return b;
}

size_t countKind(const std::vector<walk::Finding>& all, const std::string& kind, const std::string& text) {
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const walk::Finding& f) {
        return f.kind == kind && (f.a + f.b).find(text) != std::string::npos;
    }));
}

TEST(LayoutCheck, FindsOverprintsTextsOffTheWindowAndCoveredControls) {
    walk::BuiltScene built;
    eng::Layer* screen = built.screen;
    eng::Director* director = eng::Director::getInstance();
    const eng::Size win = director->getWinSize();

    auto text = [&](const char* s, float x, float y) {
        MLabel* l = MLabel::create(s, "Arial", 20);
        l->setPosition(x, y);
        screen->addChild(l);
        return l;
    };
    text("Left words", 200, 300);
    text("Right words", 230, 302);                // over the one before
    text("Alone here", 200, 100);                 // clear of every other
    text("Shadowed", 500, 200);
    text("Shadowed", 501, 199);                   // its shadow, one point off
    text("Past the edge", win.width - 10, 400);  // half of it right of the window

    MButton* under = plainButton(screen, 100, 50, 80, 40);
    MButton* over = plainButton(screen, 110, 55, 80, 40);  // registered later: served first
    MButton* corner = plainButton(screen, 400, 50, 60, 40);
    // Over its top right corner only, clear of its centre: of the 9 x 9
    // points across it (x at 456.7, y at 83.3 and 87.8 inside this one) two.
    MButton* onCorner = plainButton(screen, 452, 82, 30, 30);
    director->step(1);
    ASSERT_TRUE(eng::TouchDispatcher::getInstance()->isRegistered(over));

    std::vector<walk::Finding> found;
    walk::checkTexts({screen}, found);
    EXPECT_EQ(countKind(found, "overprint", "Left words"), 1u);
    EXPECT_EQ(countKind(found, "overprint", "Right words"), 1u);
    EXPECT_EQ(countKind(found, "overprint", "Shadowed"), 0u);
    EXPECT_EQ(countKind(found, "overprint", "Alone here"), 0u);
    EXPECT_EQ(countKind(found, "off screen", "Past the edge"), 1u);

    std::vector<walk::Control> controls;
    walk::collectControls(screen, controls);
    ASSERT_EQ(controls.size(), 4u);
    found.clear();
    walk::checkControls(controls, found);
    // The first button's centre reaches the second, the third's corner the
    // fourth; the others reach themselves at every point.
    ASSERT_EQ(countKind(found, "covered", ""), 2u);
    EXPECT_NE(found[0].a.find(" at " + walk::placeOf(under) + " "), std::string::npos) << found[0].text();
    EXPECT_NE(found[0].b.find(" at " + walk::placeOf(over) + " "), std::string::npos) << found[0].text();
    EXPECT_NE(found[1].a.find(" at " + walk::placeOf(corner) + " "), std::string::npos) << found[1].text();
    EXPECT_NE(found[1].b.find(" at " + walk::placeOf(onCorner) + " "), std::string::npos) << found[1].text();
    EXPECT_NE(found[1].b.find("first at 2 of 81 points"), std::string::npos) << found[1].text();
    // The probes leave touch on.
    EXPECT_TRUE(eng::TouchDispatcher::getInstance()->isDispatchEvents());
}

}  // namespace
