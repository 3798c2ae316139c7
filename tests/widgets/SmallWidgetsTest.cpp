/*
 * Exercises the small widgets one by one: digits cut from a strip, two-part progress bars, a grey
 * sprite, a hexagon chart, and the shortcuts for actions and audio. Several widgets are tested
 * from two sides, first by the geometry of their nodes or recorded lines and then by the colours
 * of pixels in a rendered picture. Picture tests add the widget to the scene before calling
 * wtest::picture() and sample points on both sides of its edges. Recorder and audio state is
 * shared, so those tests reset it themselves.
 */
#include "WidgetFixture.h"

#include <cmath>

#include "eng/Layer.h"
#include "eng/Audio.h"
#include "eng/DrawRecorder.h"
#include "eng/Sprite.h"
#include "widgets/Hexagon.h"
#include "widgets/MActions.h"
#include "widgets/MAudio.h"
#include "widgets/MDoubleProgressBar.h"
#include "widgets/MGraySprite.h"
#include "widgets/MNumber.h"

namespace {

class SmallWidgetsTest : public wtest::SceneTest {
protected:
    // Lists the digits' cuts in child order, which is left to right. The cast is unchecked, so
    // every child of the number has to be a sprite.
    static std::vector<eng::Rect> digitRects(MNumber* n) {
        std::vector<eng::Rect> out;
        for (eng::Node* c : n->getChildren()) out.push_back(static_cast<eng::Sprite*>(c)->getTextureRect());
        return out;
    }
};

TEST_F(SmallWidgetsTest, NumberDigitRectangles) {
    MNumber* n = MNumber::create(7, "digits/digits270.png", 27, 30, false);
    ASSERT_NE(n, nullptr);
    // Pads to three places: 7 shows as 007, and digit 7 is cut at 7 x 27 = 189.
    n->setNumberBits(3);
    EXPECT_EQ(n->getSize(), eng::Size(81, 30));
    ASSERT_EQ(n->getChildrenCount(), 3);
    EXPECT_EQ(digitRects(n), (std::vector<eng::Rect>{{0, 0, 27, 30}, {0, 0, 27, 30}, {189, 0, 27, 30}}));
    // Centred on the position: -40, -13, 14; anchored left middle.
    EXPECT_EQ(n->getChildren()[0]->getPosition(), eng::Vec2(-40, 0));
    // Half of 81 is 40.5, but the row starts at the whole number -40, so the third digit stands at
    // -40 + 2 x 27 = 14.
    EXPECT_EQ(n->getChildren()[2]->getPosition(), eng::Vec2(14, 0));
    EXPECT_EQ(n->getChildren()[0]->getAnchorPoint(), eng::Vec2(0, 0.5f));

    // The number of places is a minimum: five digits are all shown although three were asked for.
    n->setNumber(12345);
    EXPECT_EQ(n->getChildrenCount(), 5);
    n->setNumber(9);
    // With no minimum, one digit still remains, cut at 9 x 27 = 243.
    n->setNumberBits(0);
    ASSERT_EQ(n->getChildrenCount(), 1);
    EXPECT_EQ(digitRects(n)[0], eng::Rect(243, 0, 27, 30));
    n->setNumber(-5);
    // A negative number takes one more place: the first child uses the cut at 0, the second the
    // digit 5 at 5 x 27 = 135.
    EXPECT_EQ(digitRects(n), (std::vector<eng::Rect>{{0, 0, 27, 30}, {135, 0, 27, 30}}));

    // Five digits a row: 7 in the second row.
    MNumber* two = MNumber::create(7, "digits/digits135.png", 27, 30, false);
    // Seven is one full row of five plus two, so the cut is at (2 x 27, 1 x 30).
    EXPECT_EQ(digitRects(two)[0], eng::Rect(54, 30, 27, 30));
}

// The picture shows each digit's own cut of the strip, side by side and
// centred on the number's position, and nothing around them.
TEST_F(SmallWidgetsTest, NumberShowsItsDigitsInThePicture) {
    // digits_colours.png: ten 10 x 10 digits, each one colour.
    const eng::Color4B colour[10] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},   {255, 255, 0, 255},
                                     {0, 255, 255, 255}, {255, 0, 255, 255}, {255, 128, 0, 255}, {128, 0, 255, 255},
                                     {255, 255, 255, 255}, {0, 128, 0, 255}};
    // Opaque black is what the picture holds where nothing was drawn.
    const eng::Color4B none(0, 0, 0, 255);
    MNumber* n = MNumber::create(307, "digits/digits_colours.png", 10, 10, false);
    ASSERT_NE(n, nullptr);
    n->setPosition(200, 100);  // 30 wide: 185 to 215, 95 to 105
    scene->addChild(n);
    eng::SnapshotImage img = wtest::picture();
    // The digits 3, 0 and 7 fill 185 to 195, 195 to 205 and 205 to 215. The empty samples lie two
    // units outside that box.
    EXPECT_TRUE(wtest::shows(img, {
                                      {186, 100, colour[3]}, {194, 96, colour[3]}, {200, 100, colour[0]},
                                      {214, 104, colour[7]}, {183, 100, none}, {217, 100, none},
                                      {200, 107, none}, {200, 93, none},
                                  }));

    n->setNumber(58);  // 20 wide: 190 to 210
    img = wtest::picture();
    // The points 187 and 212 were covered by 307, so they also show that the old digits are gone.
    EXPECT_TRUE(wtest::shows(img, {{195, 100, colour[5]}, {205, 100, colour[8]}, {187, 100, none}, {212, 100, none}}));
}

TEST_F(SmallWidgetsTest, NumberFromAFrameUsesItsOrigin) {
    eng::Texture2D* t = eng::TextureCache::getInstance()->addImage("digits/digits270.png");
    // The frame starts at (3, 4) inside the texture, and each digit's cut must be moved by that
    // much.
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(eng::SpriteFrame::createWithTexture(t, eng::Rect(3, 4, 270, 30)),
                                                         "num.png");
    MNumber* n = MNumber::create(9, "num.png", 27, 30, true);
    EXPECT_EQ(digitRects(n)[0], eng::Rect(243 + 3, 4, 27, 30));
    MNumber* missing = MNumber::create(9, "nothing.png", 27, 30, true);
    // An unknown frame name still gives a number object, but one without digits; callers cannot
    // detect it by a null check.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0);
}

TEST_F(SmallWidgetsTest, DoubleProgressBar) {
    // Background 100 x 40, bar 120 x 50, an 85 x 20 rectangle at (10, 10).
    MDoubleProgressBar* b = MDoubleProgressBar::create("btn/normal.png", "btn/pressed.png",
                                                       eng::Rect(10, 10, 85, 20), false);
    ASSERT_NE(b->getBar(), nullptr);
    EXPECT_EQ(b->getBackground()->getPosition(), eng::Vec2(10, 10));
    // The two pictures share a centre before scaling: the bar is 20 wider and 10 higher than the
    // background, so it starts half of that, (10, 5), before (10, 10).
    EXPECT_EQ(b->getBar()->getPosition(), eng::Vec2(0, 5));
    // The background is stretched to the rectangle: 85 / 100 across and 20 / 40 up.
    EXPECT_FLOAT_EQ(b->getBackground()->getScaleX(), 0.85f);
    EXPECT_FLOAT_EQ(b->getBackground()->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(b->getBar()->getScaleX(), 0);
    b->setProgress(0.5f);
    // Progress multiplies the background's scale, 0.85 x 0.5, and not a scale taken from the bar's
    // own width of 120.
    EXPECT_FLOAT_EQ(b->getBar()->getScaleX(), 0.425f);
    EXPECT_FLOAT_EQ(b->getBar()->getScaleY(), 0.5f);

    MDoubleProgressBarWithScale9* s = MDoubleProgressBarWithScale9::create("btn/normal.png", "btn/pressed.png",
                                                                           eng::Rect(5, 5, 200, 16), false);
    ASSERT_NE(s->getBar(), nullptr);
    EXPECT_EQ(s->getBackground()->getContentSize(), eng::Size(200, 16));
    s->setProgress(0.25f);
    // This variant changes the content size instead of the scale: 200 x 0.25 = 50 wide, at full
    // height.
    EXPECT_EQ(s->getBar()->getContentSize(), eng::Size(50, 16));
}

// In the picture the bar covers its rectangle from the left edge as far as
// its progress, the background the rest, and nothing lies outside.
TEST_F(SmallWidgetsTest, DoubleProgressBarShowsItsFilledPartInThePicture) {
    const eng::Color4B blue(0, 0, 255, 255), green(0, 255, 0, 255), none(0, 0, 0, 255);
    // Both textures have the same size, so bar and background line up and one scale fits both.
    wtest::plainTexture("bar_back", 50, 10, blue);
    wtest::plainTexture("bar_fill", 50, 10, green);
    MDoubleProgressBar* b = MDoubleProgressBar::create("bar_back", "bar_fill", eng::Rect(100, 100, 200, 20), false);
    ASSERT_NE(b, nullptr);
    scene->addChild(b);
    for (float p : {0.f, 0.25f, 0.5f, 1.f}) {
        SCOPED_TRACE(p);
        b->setProgress(p);
        const eng::SnapshotImage img = wtest::picture();
        const int filled = static_cast<int>(200 * p);
        // Rows near the bottom, the middle and the top of the bar, which spans y 100 to 120.
        for (int y : {101, 110, 118}) {
            // The sampled span of 220 columns has 10 spare on each side. Green and blue must add
            // up to exactly 200, so a bar that is too long or a gap between the parts fails.
            EXPECT_EQ(static_cast<int>(wtest::columnsOf(img, y, 90, 310, green).size()), filled) << y;
            EXPECT_EQ(static_cast<int>(wtest::columnsOf(img, y, 90, 310, blue).size()), 200 - filled) << y;
        }
        // The counts do not tell which side is filled; the leftmost column does.
        EXPECT_TRUE(wtest::near(wtest::at(img, 100.5f, 110), filled > 0 ? green : blue));
        EXPECT_EQ(wtest::columnsOf(img, 121, 90, 310, none).size(), 220u);  // nothing above
        EXPECT_EQ(wtest::columnsOf(img, 98, 90, 310, none).size(), 220u);   // nor below
    }
}

TEST_F(SmallWidgetsTest, GreySpriteDrawsGreyInThePicture) {
    eng::Texture2D* t = eng::TextureCache::getInstance()->addImage("btn/red.png");  // 4 x 2, red at alpha 128
    MGraySprite* g = MGraySprite::create();
    ASSERT_NE(g->getShaderProgram(), nullptr);  // even the empty one has its program
    ASSERT_TRUE(g->initWithTexture(t, eng::Rect(0, 0, 4, 2)));
    eng::GLProgram* p = g->getShaderProgram();
    ASSERT_NE(p, nullptr);
    // Vertex data is passed by attribute index, so a program with other indices would read the
    // wrong values.
    EXPECT_EQ(p->attributeIndex("a_position"), 0);
    EXPECT_EQ(p->attributeIndex("a_color"), 1);
    EXPECT_EQ(p->attributeIndex("a_texCoord"), 2);
    // The half-transparent sprite needs a known backdrop, and this layer covers its whole box, x
    // 30 to 70 and y 40 to 60.
    scene->addChild(eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), 100, 100));
    g->setScale(10);  // 40 x 20 on the screen
    g->setPosition(50, 50);
    // Neither the sprite's colour nor its opacity reach the grey program.
    g->setColor(eng::Color3B(0, 0, 255));
    // Either one would show: blue times a red texel is black, and an opacity of 60 would leave the
    // sprite almost white.
    g->setOpacity(60);
    scene->addChild(g);
    // Red 0.299 at the texel's alpha over white: 0.5 x 76 + 0.5 x 255.
    const eng::Color4B grey(166, 166, 166, 255);
    // Run once for the first program and again after the rebuild, with the same expectations. It
    // samples the middle, two opposite corners just inside the box, and two points just outside.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const eng::SnapshotImage img = wtest::picture();
        const eng::Color4B mid = wtest::at(img, 50, 50);
        EXPECT_TRUE(wtest::near(mid, grey)) << int(mid.r) << "," << int(mid.g) << "," << int(mid.b);
        EXPECT_TRUE(wtest::near(wtest::at(img, 32, 42), grey));
        EXPECT_TRUE(wtest::near(wtest::at(img, 68, 58), grey));
        EXPECT_EQ(wtest::at(img, 28, 50), eng::Color4B(255, 255, 255, 255));  // nothing past its box
        EXPECT_EQ(wtest::at(img, 50, 62), eng::Color4B(255, 255, 255, 255));
    };
    check("built");
    // Rebuilt after the context comes back, it still draws grey.
    g->listenBackToForeground(nullptr);
    // The program is asked for again because p was fetched before the rebuild and may no longer be
    // the sprite's.
    ASSERT_NE(g->getShaderProgram(), nullptr);
    EXPECT_TRUE(g->getShaderProgram()->isLinked());
    check("rebuilt");
    // A plain sprite of the same texel is red: the grey comes from the program.
    g->setShaderProgram(nullptr);
    // Without the grey program, colour and opacity count again, so the blue and the 60 set above
    // have to be undone first.
    g->setColor(eng::Color3B(255, 255, 255));
    g->setOpacity(255);
    const eng::Color4B plain = wtest::at(wtest::picture(), 50, 50);
    // Half-transparent red over white keeps full red and about half green, so a margin of 50 is
    // easily met, while a grey would have none.
    EXPECT_GT(plain.r, plain.g + 50);
}

TEST_F(SmallWidgetsTest, HexagonDrawsSixLines) {
    // The recorder is shared, so it is cleared before drawing, to count only this chart's lines,
    // and is cleared and switched off again at the end.
    eng::DrawRecorder::setEnabled(true);
    eng::DrawRecorder::clear();
    Hexagon* h = Hexagon::create();
    h->r = 255;
    h->a = 255;
    h->a1 = h->a2 = h->a3 = h->a4 = h->a5 = h->a6 = 100;
    scene->addChild(h);
    h->draw();
    auto lines = eng::DrawRecorder::recordsOfKind(eng::DrawRecord::Kind::Line);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].points[0], eng::Vec2(0, 48));
    // A value of 100 puts a corner 48 from the centre. The second corner lies on the diagonal, at
    // 48 x 0.7071 = 33.94.
    EXPECT_NEAR(lines[0].points[1].x, 33.94f, 0.01);
    // The sixth line ends where the first began, so the outline is closed.
    EXPECT_EQ(lines[5].points[1], eng::Vec2(0, 48));
    // Green and blue were not set here and are expected to be 0.
    EXPECT_EQ(lines[0].color, eng::Color4B(255, 0, 0, 255));
    EXPECT_FLOAT_EQ(lines[0].lineWidth, 2.0f);
    eng::DrawRecorder::clear();
    eng::DrawRecorder::setEnabled(false);
}

// The chart's six lines, 2 wide, in its colour, and nothing filled.
TEST_F(SmallWidgetsTest, HexagonLinesShowInThePicture) {
    Hexagon* h = Hexagon::create();
    h->center = eng::Vec2(20, 10);
    h->r = 255;
    h->a = 255;
    h->a1 = h->a2 = h->a3 = h->a4 = h->a5 = h->a6 = 100;
    h->setPosition(180, 190);  // the centre stands at (200, 200)
    scene->addChild(h);
    const eng::SnapshotImage img = wtest::picture();
    const eng::Vec2 c(200, 200);
    // 48 divided by the square root of 2, the x and y distance of the four diagonal corners.
    const float k = 33.941124f;
    // Clockwise from the top, so neighbours in the array are joined by an edge; the modulo below
    // joins the last to the first.
    const eng::Vec2 corners[6] = {{c.x, c.y + 48}, {c.x + k, c.y + k}, {c.x + k, c.y - k},
                                  {c.x, c.y - 48}, {c.x - k, c.y - k}, {c.x - k, c.y + k}};
    const eng::Color4B black(0, 0, 0, 255);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const eng::Vec2 a = corners[i], b = corners[(i + 1) % 6];
        const eng::Vec2 mid((a.x + b.x) / 2, (a.y + b.y) / 2);
        // The outward normal of the edge.
        eng::Vec2 n(mid.x - c.x, mid.y - c.y);
        // All corners are equally far from the centre, so the direction from the centre to an
        // edge's middle is perpendicular to that edge. Dividing by the length makes 3 x n exactly
        // 3 points.
        const float len = std::sqrt(n.x * n.x + n.y * n.y);
        n = eng::Vec2(n.x / len, n.y / len);
        // Samples stay away from the ends, where the neighbouring line would come close to the
        // points tested as empty.
        for (float t : {0.3f, 0.5f, 0.7f}) {
            const eng::Vec2 on(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            const eng::Color4B px = wtest::at(img, on.x, on.y);  // edge pixels are partly covered
            EXPECT_TRUE(px.r >= 120 && px.g < 30 && px.b < 30) << t << ": " << int(px.r) << "," << int(px.g);
            // 2 wide: nothing 3 points off the line on either side.
            EXPECT_EQ(wtest::at(img, on.x + 3 * n.x, on.y + 3 * n.y), black) << t;
            EXPECT_EQ(wtest::at(img, on.x - 3 * n.x, on.y - 3 * n.y), black) << t;
        }
    }
    EXPECT_EQ(wtest::at(img, 200, 200), black);  // not filled
    EXPECT_EQ(wtest::at(img, 200, 252), black);  // no further than the top
}

TEST_F(SmallWidgetsTest, ActionShortcuts) {
    // Null ends the argument list, so these lists are empty and give no action at all.
    EXPECT_EQ(MActions::MSpawn(nullptr), nullptr);
    EXPECT_EQ(MActions::MSequence(nullptr), nullptr);
    eng::Node* n = eng::Node::create();
    scene->addChild(n);
    std::vector<int> order;
    // The later callbacks must wait for the delay; ten frames are about 0.167 s, enough for its
    // 0.1 s.
    n->runAction(MActions::MSequence(eng::CallFunc::create([&order] { order.push_back(1); }),
                                     MActions::MDelayTime(0.1f),
                                     eng::CallFunc::create([&order] { order.push_back(2); }),
                                     eng::CallFunc::create([&order] { order.push_back(3); }), nullptr));
    frames(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    n->runAction(MActions::MSpawn(MActions::MMoveBy(0.5f, eng::Vec2(10, 0)), MActions::MScaleBy(0.5f, 2, 3),
                                  MActions::MRotateBy(0.5f, 90), nullptr));
    // Forty frames are about 0.667 s: enough for three actions of 0.5 s side by side, but not for
    // the 1.5 s they would take in turn.
    frames(40);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(n->getScaleX(), 2, 1e-3);
    EXPECT_NEAR(n->getScaleY(), 3, 1e-3);
    EXPECT_NEAR(n->getRotation(), 90, 1e-3);
}

TEST_F(SmallWidgetsTest, AudioShortcut) {
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    // The engine keeps a list of its calls, and the counts below must start from zero.
    audio->clearCalls();
    MAudio* m = MAudio::share();
    // Relies on a new MAudio starting with music switched off.
    m->playBackgroundMusic("music/a.mp3", true);  // music off: nothing
    EXPECT_TRUE(audio->callsNamed("playBackgroundMusic").empty());
    m->turnOnOffMusic(true);
    m->playBackgroundMusic("music/a.mp3", true);
    // Switching on and asking for the track together reach the engine once.
    EXPECT_EQ(audio->callsNamed("playBackgroundMusic").size(), 1u);
    m->turnOnOffMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    m->turnOnOffMusic(true);  // plays the remembered track again
    EXPECT_EQ(audio->callsNamed("playBackgroundMusic").size(), 2u);
    EXPECT_EQ(audio->currentMusic(), "music/a.mp3");
    // Drops the shared instance so that its switch and remembered track do not carry over. The
    // engine is a separate object and has to be stopped on its own.
    MAudio::destroy();
    audio->stopBackgroundMusic();
}

}  // namespace
