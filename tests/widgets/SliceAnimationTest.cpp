/*
 * Loads a sliced animation from XML, or cuts a strip picture into frames, and checks what a scene
 * then shows. Tests call load() to build the animation and put it in the scene, start an action
 * with play(), let time pass with frames(), and read the outcome from shownFrameIndex(), where -1
 * means that nothing is shown. One frame counts as 1/60 s in the expected timings. The click
 * points are scene positions, so they depend on the place that load() gives the animation.
 */
#include "widgets/MSliceAnimation.h"

#include "WidgetFixture.h"

namespace {

class SliceAnimationTest : public wtest::SceneTest {
protected:
    // The numbers in the tests rest on slice/anim.xml and on the position (200, 100); changing
    // either shifts the expected frames and click points. With a null sheet, modules are cut from
    // picture files beside the XML.
    MSliceAnimation* load(const char* sheet = nullptr) {
        MSliceAnimation* a = MSliceAnimation::create();
        a->loadFromXml("slice/anim.xml", sheet);
        a->setPosition(200, 100);
        scene->addChild(a);
        return a;
    }
};

TEST_F(SliceAnimationTest, BuildsOneContainerPerFrame) {
    MSliceAnimation* a = load();
    EXPECT_EQ(a->getAnchorPoint(), eng::Vec2(0.5f, 0));
    EXPECT_EQ(a->getBaseDirectory(), "slice/");
    // A wrong count ends the test here, before the indexing below could read past the vector.
    ASSERT_EQ(a->getDocument().images.size(), 2u);
    EXPECT_EQ(a->getDocument().images[0], "b.png");
    ASSERT_EQ(a->getFrameSprites().size(), 3u);
    // The loader's own advance shows frame 1 of action 0 (its entry 1).
    EXPECT_EQ(a->shownFrameIndex(), 1);

    // The turned piece: flipped, 270 degrees, at (10, -20 - 40).
    eng::Sprite* f0 = a->getFrameSprites()[0];
    ASSERT_EQ(f0->getChildrenCount(), 1);
    auto* piece = dynamic_cast<eng::Sprite*>(f0->getChildren()[0]);
    ASSERT_NE(piece, nullptr);
    // Same turn as code 4 in the table of SliceFormatTest: y is negated, then lowered by the
    // module's width, -20 - 40 = -60.
    EXPECT_TRUE(piece->isFlipX());
    EXPECT_FLOAT_EQ(piece->getRotation(), 270);
    EXPECT_EQ(piece->getPosition(), eng::Vec2(10, -60));
    EXPECT_EQ(piece->getAnchorPoint(), eng::Vec2(0, 1));
    EXPECT_EQ(piece->getTextureRect(), eng::Rect(0, 0, 40, 30));
    EXPECT_EQ(piece->getContentSize(), eng::Size(40, 30));
    EXPECT_EQ(f0->getAnchorPoint(), eng::Vec2(0.5f, 0));

    // A module whose image index is out of range makes no sprite.
    EXPECT_EQ(a->getFrameSprites()[1]->getChildrenCount(), 1);
    EXPECT_EQ(a->getModule(2), nullptr);
    EXPECT_EQ(a->getModule(9), nullptr);
    // A negative index also gives null, so callers have to test the result.
    EXPECT_EQ(a->getModule(-1), nullptr);
    eng::Sprite* m1 = a->getModule(1);
    ASSERT_NE(m1, nullptr);
    EXPECT_NE(m1->getTexture()->getKey().find("slice/c.png"), std::string::npos);
}

TEST_F(SliceAnimationTest, PlaysAndKeepsCycling) {
    MSliceAnimation* a = load();
    a->play(1);
    // The first entry is read before any frame runs: play(1) by itself already shows frame 1. Each
    // later frame moves one on and wraps from 2 to 0.
    std::vector<int> shown{a->shownFrameIndex()};
    for (int i = 0; i < 5; ++i) {
        frames(1);
        shown.push_back(a->shownFrameIndex());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    // Exactly one frame visible at a time.
    int visible = 0;
    for (eng::Sprite* s : a->getFrameSprites()) visible += s->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 1);
    EXPECT_FALSE(a->isDone());

    a->play(0);  // one frame, no advance
    // Which frame this is does not matter, only that five more frames leave it unchanged.
    const int f = a->shownFrameIndex();
    frames(5);
    EXPECT_EQ(a->shownFrameIndex(), f);

    a->stop();
    EXPECT_EQ(a->shownFrameIndex(), -1);
}

TEST_F(SliceAnimationTest, IntervalSlowsTheAdvance) {
    MSliceAnimation* a = load();
    // At 1/60 s a frame, 5 frames stay under the interval, and 7 frames (0.117 s) pass it.
    a->setIntervalTime(0.1f);
    a->play(1);
    const int first = a->shownFrameIndex();
    frames(5);  // 0.083 s
    EXPECT_EQ(a->shownFrameIndex(), first);
    frames(2);
    EXPECT_NE(a->shownFrameIndex(), first);
    a->pause();
    const int paused = a->shownFrameIndex();
    frames(20);
    EXPECT_EQ(a->shownFrameIndex(), paused);
}

TEST_F(SliceAnimationTest, ActionsOutOfRangeAndMissingFrames) {
    MSliceAnimation* a = load();
    // An unknown action is ignored and leaves the current one in place.
    a->setAction(7);
    EXPECT_EQ(a->getCurrentAction(), 0);
    a->setAction(1);
    a->play(1);
    EXPECT_EQ(a->shownFrameIndex(), 1);
    frames(3);
    EXPECT_EQ(a->shownFrameIndex(), 1);
    a->setAction(2);  // names frame 7, which does not exist
    a->play(1);
    EXPECT_EQ(a->shownFrameIndex(), -1);
    EXPECT_FALSE(a->isClicked(eng::Vec2(205, 70)));
    a->setActionVisibility(1, true);
    EXPECT_TRUE(a->getFrameSprites()[1]->isVisible());
    // No value is checked after this call; it only has to return.
    a->setActionVisibility(5, true);
}

TEST_F(SliceAnimationTest, HitTestOnTheShownFrame) {
    MSliceAnimation* a = load();
    a->stop();
    EXPECT_FALSE(a->isClicked(eng::Vec2(220, 80)));  // nothing shown
    a->play(1);
    frames(1);  // frame 2: one 40 x 30 module, top-left at (5, -5)
    ASSERT_EQ(a->shownFrameIndex(), 2);
    // The module's top-left stands at (200 + 5, 100 - 5), so it covers x 205 to 245 and y 65 to
    // 95. Both opposite corners count as hits, while 246 and 96 lie one unit outside.
    EXPECT_TRUE(a->isClicked(eng::Vec2(205, 95)));
    EXPECT_TRUE(a->isClicked(eng::Vec2(245, 65)));
    EXPECT_FALSE(a->isClicked(eng::Vec2(246, 80)));
    EXPECT_FALSE(a->isClicked(eng::Vec2(220, 96)));
}

TEST_F(SliceAnimationTest, SheetFramesGiveTheOrigin) {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    {
        MSliceAnimation* a = load("slice/sheet.plist");
        ASSERT_TRUE(cache->hasSpriteFrame("b.png"));
        eng::Sprite* m0 = a->getModule(0);
        ASSERT_NE(m0, nullptr);
        // The rectangle starts where b.png lies in the sheet, not at the picture's own corner.
        EXPECT_EQ(m0->getTextureRect(), eng::Rect(10, 4, 40, 30));
        EXPECT_EQ(a->getModule(1), nullptr);  // c.png is not in the sheet
        a->removeFromParent();
    }
    // The cache is checked only after a frame has run since the removal. Sheet frames are expected
    // to go with the animation that loaded them.
    frames(1);
    EXPECT_FALSE(cache->hasSpriteFrame("b.png"));
}

TEST_F(SliceAnimationTest, MissingFileBuildsNothing) {
    MSliceAnimation* a = MSliceAnimation::create();
    a->loadFromXml("slice/none.xml", nullptr);
    scene->addChild(a);
    EXPECT_TRUE(a->getFrameSprites().empty());
    a->play(1);
    frames(2);
    EXPECT_EQ(a->shownFrameIndex(), -1);
    EXPECT_FALSE(a->isClicked(eng::Vec2(0, 0)));
}

TEST_F(SliceAnimationTest, SequenceStripRemovesItselfWhenDone) {
    MSequenceAnimation* s = MSequenceAnimation::create("strip/strip.png", 64, 64);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getFrameCount(), 8);
    EXPECT_FLOAT_EQ(s->getAnimation()->getDelayPerUnit(), 0.125f);
    // Frame 5 is in the second row and second column, so the strip holds four 64-wide frames a
    // row.
    EXPECT_EQ(s->getAnimation()->getFrames()[5]->getSpriteFrame()->getRect(), eng::Rect(64, 64, 64, 64));
    scene->addChild(s);
    // The strip leaves its parent by itself, so this reference keeps it alive for the getParent()
    // check afterwards.
    s->retain();
    // Eight frames of 0.125 s make one pass of 1 s, and two passes last 120 frames: still attached
    // after 100, gone after 130.
    s->play(2);
    frames(100);
    EXPECT_EQ(s->getParent(), scene);
    EXPECT_FALSE(s->isDone());
    frames(30);
    EXPECT_EQ(s->getParent(), nullptr);
    s->release();

    EXPECT_EQ(MSequenceAnimation::create("strip/none.png", 64, 64), nullptr);
    EXPECT_EQ(MSequenceAnimation::create("strip/strip.png", 0, 64), nullptr);
    // A frame wider than the strip fits no column, so nothing is created.
    EXPECT_EQ(MSequenceAnimation::create("strip/strip.png", 512, 64), nullptr);
}

}  // namespace
