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
#include "eng/ScrollView.h"
#include "eng/Touch.h"
#include "widgets/MButton.h"
#include "support/Layout.h"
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

// The one check of drawn texts the screen tests and the walk share: what
// counts as drawn over, what as a shadow, what a scroll view hides, and a
// rectangle inside another.
TEST(LayoutCheck, TextsAreJudgedByTheGlyphsASeenPartDraws) {
    walk::BuiltScene built;
    eng::Layer* screen = built.screen;
    auto text = [&](eng::Node* parent, const char* s, float x, float y) {
        MLabel* l = MLabel::create(s, "Arial", 20);
        l->setPosition(x, y);
        parent->addChild(l);
        return l;
    };
    const eng::Rect window(0, 0, 800, 480);
    text(screen, "First line", 200, 300);
    text(screen, "Second line", 230, 303);  // over the first
    // A copy drawn with its text: a label under it, or beside it by a point.
    MLabel* outlined = text(screen, "Outlined", 500, 300);
    text(outlined, "Outlined", 1, 1);
    text(screen, "Shadowed", 500, 200);
    text(screen, "Shadowed", 501, 199);
    // A label under a label of another text is a text of its own.
    MLabel* line = text(screen, "A chat line here", 200, 100);
    text(line, "Other", 20, 10);
    // A list's text scrolled out of its view draws nothing over the text
    // beside the view.
    eng::ScrollView* list = eng::ScrollView::create(eng::Size(100, 40));
    list->setPosition(600, 400);
    screen->addChild(list);
    text(list->getContainer(), "Scrolled away", 250, 20);  // right of the view
    text(screen, "Beside the list", 760, 420);

    const std::vector<std::string> over = layout::overprints(screen, {}, window);
    ASSERT_EQ(over.size(), 2u) << ::testing::PrintToString(over);
    EXPECT_NE(over[0].find("\"First line\""), std::string::npos) << over[0];
    EXPECT_NE(over[0].find("\"Second line\""), std::string::npos) << over[0];
    EXPECT_NE(over[1].find("\"Other\""), std::string::npos) << over[1];
    // Only the pairs with a text under the nodes asked about.
    EXPECT_EQ(layout::overprints(screen, {outlined}, window), std::vector<std::string>{});
    EXPECT_EQ(layout::overprints(screen, {line}, window).size(), 1u);

    // Past the window: the text whose glyphs reach over the right edge.
    const std::vector<std::string> out = layout::outside(screen, window);
    ASSERT_EQ(out.size(), 1u) << ::testing::PrintToString(out);
    EXPECT_NE(out[0].find("\"Beside the list\""), std::string::npos) << out[0];

    // A rectangle inside another: within half a point of each edge.
    struct Case {
        eng::Rect inner;
        bool in;
    };
    const Case cases[] = {{{10, 10, 20, 20}, true},  {{-0.4f, 10, 20, 20}, true}, {{-0.6f, 10, 20, 20}, false},
                          {{10, 10, 90.4f, 20}, true}, {{10, 10, 91, 20}, false},  {{10, 79, 20, 22}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<bool>(layout::inside(c.inner, eng::Rect(0, 0, 100, 100))), c.in) << layout::describe(c.inner);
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
