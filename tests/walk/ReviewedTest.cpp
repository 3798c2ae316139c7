// A reviewed entry accepts the one node it names: on a screen built for it
// with two buttons that show the same text, each partly under a cover of
// its own, an entry naming one button and its cover accepts that finding
// and neither the other button's nor one at a place that only begins like
// the named one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltScene.h"
#include "Layout.h"
#include "Reviewed.h"
#include "WalkTree.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

MButton* labelledButton(eng::Node* parent, float x, float y, const char* text) {
    MButton* b = MButton::create(x, y, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    b->setContentSize(eng::Size(80, 40));
    b->setEnabled(true);
    if (text) b->addChild(MLabel::create(text, "Arial", 16));
    parent->addChild(b);
    return b;
}

TEST(ReviewedCases, AnEntryAcceptsTheNodeItNamesOnly) {
    walk::BuiltScene built;
    eng::Layer* screen = built.screen;
    eng::Director* director = eng::Director::getInstance();

    // Eleven children, so one box stands at .../1 and the other at .../10.
    labelledButton(screen, 0, 400, nullptr);
    MButton* box = labelledButton(screen, 100, 50, "Box");
    for (int i = 0; i < 8; ++i) screen->addChild(eng::Node::create());
    MButton* otherBox = labelledButton(screen, 400, 50, "Box");
    MButton* cover = labelledButton(screen, 150, 60, nullptr);      // over the first box's right part
    MButton* otherCover = labelledButton(screen, 450, 60, nullptr);  // over the second's
    director->step(1);
    ASSERT_EQ(walk::placeOf(otherBox), walk::placeOf(box) + "0");

    std::vector<walk::Control> controls;
    walk::collectControls(screen, controls);
    std::vector<walk::Finding> found;
    walk::checkControls(controls, found);
    const walk::Finding* onBox = nullptr;
    const walk::Finding* onOther = nullptr;
    for (const walk::Finding& f : found) {
        if (f.kind != "covered") continue;
        if (f.a.find(" at " + walk::placeOf(box) + " ") != std::string::npos) onBox = &f;
        if (f.a.find(" at " + walk::placeOf(otherBox) + " ") != std::string::npos) onOther = &f;
    }
    ASSERT_TRUE(onBox && onOther) << found.size() << " findings";

    const std::string boxAt = "\"Box\" at " + walk::placeOf(box);
    const std::string coverAt = "MButton tag=-1 at " + walk::placeOf(cover);
    const std::string otherCoverAt = "MButton tag=-1 at " + walk::placeOf(otherCover);
    const walk::Case named{"plain", 7, "covered", boxAt.c_str(), coverAt.c_str(), "test"};
    EXPECT_TRUE(named.matches("plain", 7, *onBox)) << onBox->text();
    // The same text at another place, whose place begins as the named one's.
    EXPECT_FALSE(named.matches("plain", 7, *onOther)) << onOther->text();
    // The right box, another cover.
    const walk::Case wrongCover{"plain", 7, "covered", boxAt.c_str(), otherCoverAt.c_str(), "test"};
    EXPECT_FALSE(wrongCover.matches("plain", 7, *onBox));
    // Another row, another walk, another kind.
    EXPECT_FALSE(named.matches("plain", 8, *onBox));
    EXPECT_FALSE(named.matches("hostile", 7, *onBox));
    const walk::Case offScreen{"plain", 7, "off screen", boxAt.c_str(), coverAt.c_str(), "test"};
    EXPECT_FALSE(offScreen.matches("plain", 7, *onBox));
    // A name the node does not show, at its place.
    const std::string wrongName = "\"Bin\" at " + walk::placeOf(box);
    const walk::Case misnamed{"plain", 7, "covered", wrongName.c_str(), coverAt.c_str(), "test"};
    EXPECT_FALSE(misnamed.matches("plain", 7, *onBox));
}

TEST(ReviewedCases, EveryEntryNamesItsNodeByNameAndPlace) {
    for (const std::vector<walk::Case>* table : {&walk::acceptedCases(), &walk::knownFailures()})
        for (const walk::Case& c : *table) {
            SCOPED_TRACE(std::to_string(c.tag) + " " + c.kind + ": " + c.a + " | " + c.b);
            // A finding about a control or a text names its node: so must the
            // entry, by a name and a place, which the matcher takes as one.
            const std::string kind = c.kind;
            if (kind != "covered" && kind != "off screen" && kind != "overprint" && kind != "did nothing" &&
                kind != "no touch")
                continue;
            EXPECT_TRUE(walk::namesNode(c.a, std::string(c.a) + " (0,0 1x1)"));
            EXPECT_NE(std::string(c.a).find(" at /"), std::string::npos);
            EXPECT_NE(std::string(c.a).find(" at /"), 0u);  // a name before the place
        }
}

}  // namespace
