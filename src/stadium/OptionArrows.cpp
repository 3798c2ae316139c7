/*
 * Places two arrows over a list and picks which of them show for a scroll offset; add() must run
 * first, since both follow methods return at once while either sprite is null.
 */
#include "stadium/OptionArrows.h"

#include "eng/Actions.h"
#include "widgets/ScreenArt.h"

namespace stadium {

namespace {

constexpr float kBob = 5.f;
constexpr float kStep = 0.5f;

void bob(eng::Sprite* arrow, float dy) {
    eng::MoveBy* m = eng::MoveBy::create(kStep, eng::Vec2(0, dy));
    // MoveBy is relative, so its reverse brings the arrow back to its start and repeating it does
    // not drift.
    arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(m, m->reverse())));
}

}  // namespace

void OptionArrows::add(eng::Node* parent, float x, float viewHeight, int z) {
    mUp = screenart::frame("public_option_uparrow.png");
    mUp->setAnchorPoint(eng::Vec2(0.5f, 0));
    mUp->setPosition(x, viewHeight - 20);
    parent->addChild(mUp, z);
    bob(mUp, kBob);
    mDown = screenart::frame("public_option_downarrow.png");
    mDown->setAnchorPoint(eng::Vec2(0.5f, 1));
    mDown->setPosition(x, 20);
    parent->addChild(mDown, z);
    bob(mDown, -kBob);
}

void OptionArrows::follow(float y, float viewHeight, float contentHeight) {
    if (!added()) return;
    const bool lastInView = y == 0.f;
    // With a view of 300 over 500 of rows, the first rows stand at offset -200.
    const bool firstInView = y == viewHeight - contentHeight;
    mUp->setVisible(lastInView);
    mDown->setVisible(firstInView && !lastInView);
}

void OptionArrows::followEnds(float y, float viewHeight, float contentHeight) const {
    if (!added()) return;
    const bool atEnd = y == 0.f;
    const bool atStart = y == viewHeight - contentHeight;
    mUp->setVisible(!atEnd);
    // When the rows exactly fill the view both ends match, and the down arrow wins.
    mDown->setVisible(!atStart || atEnd);
}

}  // namespace stadium
