// The snapshot renderer: what lands where in the picture of a scene.
#include "eng/Snapshot.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core_fixture.h"
#include "standin/TestFiles.h"
#include "support/Pixels.h"
#include "eng/Actions.h"
#include "eng/DrawRecorder.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Label.h"
#include "eng/Layer.h"
#include "eng/ProgressTimer.h"
#include "eng/RenderTexture.h"
#include "eng/Scale9Sprite.h"
#include "eng/ScrollView.h"
#include "eng/Sprite.h"
#include "eng/TextField.h"

using namespace eng;
using pixels::at;
using pixels::inked;
using pixels::isInk;
using pixels::near;
using pixels::picture;
using pixels::shows;

namespace {

constexpr int kFiltered = 16;  // magnified pictures are filtered: neighbours bleed a little
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kBlack(0, 0, 0, 255);

class Snapshot : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        char tmpl[] = "/tmp/snapshot_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        mDir = tmpl;
        FileUtils::resetForTests();
        FileUtils::getInstance()->setResourceRoot(mDir);
        TextureCache::getInstance()->removeAllTextures();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        clearSnapshotCache();
        mScene = runScene();
    }
    void TearDown() override {
        EngineTest::TearDown();
        PoolManager::drain();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::resetForTests();
        clearSnapshotCache();
        std::error_code ec;
        std::filesystem::remove_all(mDir, ec);
    }

    // Writes a PNG of the given pixels (rows from the top) under the test's root.
    std::string writePng(const std::string& name, int w, int h, const std::vector<Color4B>& px) {
        std::vector<unsigned char> raw;
        for (const Color4B& c : px) raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
        Image img;
        EXPECT_TRUE(img.initWithRawData(raw.data(), raw.size(), w, h));
        EXPECT_TRUE(img.saveToFile(mDir + "/" + name));
        return name;
    }

    std::string mDir;
    Scene* mScene = nullptr;
};

// Colours compared within kTolerance: blending and rounding move a channel a little.
constexpr int kTolerance = 6;

LayerColor* layer(const Color4B& c, float w, float h, float x, float y) {
    LayerColor* l = LayerColor::create(c, w, h);
    l->setPosition(x, y);
    return l;
}

}  // namespace

TEST_F(Snapshot, DesignSizeBlackBackgroundAndScale) {
    SnapshotImage img = picture();
    EXPECT_EQ(img.width, 800);
    EXPECT_EQ(img.height, 480);
    EXPECT_TRUE(near(img.pixel(400, 240), kBlack, kTolerance));

    mScene->addChild(layer(kRed, 100, 100, 0, 0));
    SnapshotImage half = picture(0.5);
    EXPECT_EQ(half.width, 400);
    EXPECT_EQ(half.height, 240);
    EXPECT_TRUE(near(half.pixel(25, 239 - 25), kRed, kTolerance));  // scene (50, 50)
    EXPECT_TRUE(near(half.pixel(60, 239 - 25), kBlack, kTolerance));  // scene (120, 50)

    for (double bad : {0.0, -1.0, 20.0, std::nan("")}) {
        SnapshotImage none;
        EXPECT_FALSE(renderSnapshot(nullptr, none, bad)) << bad;
        EXPECT_TRUE(none.rgba.empty());
    }
}

TEST_F(Snapshot, ColourLayerFillsItsRectangleWithItsColourAndOpacity) {
    mScene->addChild(layer(Color4B(10, 200, 30, 255), 200, 100, 50, 60));
    mScene->addChild(layer(Color4B(255, 0, 0, 128), 50, 50, 600, 300));
    SnapshotImage img = picture();
    EXPECT_TRUE(shows(img,
                      {
                          {51, 61, Color4B(10, 200, 30, 255)},
                          {248, 158, Color4B(10, 200, 30, 255)},
                          {252, 100, kBlack},
                          {100, 162, kBlack},
                          {100, 58, kBlack},
                          {625, 325, Color4B(128, 0, 0, 255)},  // half red over black
                      },
                      kTolerance));
}

TEST_F(Snapshot, SpriteShowsItsPictureUprightWhereItStands) {
    // Quadrants, rows from the top: red green / blue white.
    std::string pic = writePng("quad.png", 2, 2, {kRed, kGreen, kBlue, kWhite});
    Sprite* s = Sprite::create(pic);
    ASSERT_NE(s, nullptr);
    s->setPosition(400, 240);
    s->setScale(20);  // 40 x 40 about its centre
    mScene->addChild(s);
    SnapshotImage img = picture();
    EXPECT_TRUE(near(at(img, 390, 250), kRed, kFiltered));
    EXPECT_TRUE(near(at(img, 410, 250), kGreen, kFiltered));
    EXPECT_TRUE(near(at(img, 390, 230), kBlue, kFiltered));
    EXPECT_TRUE(near(at(img, 410, 230), kWhite, kFiltered));
    EXPECT_TRUE(near(at(img, 376, 240), kBlack, kFiltered));
    EXPECT_TRUE(near(at(img, 400, 263), kBlack, kFiltered));

    s->setFlipX(true);
    s->setColor(Color3B(255, 0, 0));  // tint: white becomes red, green black
    img = picture();
    EXPECT_TRUE(near(at(img, 390, 250), kBlack, kFiltered));  // green, flipped over and tinted
    EXPECT_TRUE(near(at(img, 410, 250), kRed, kFiltered));
    EXPECT_TRUE(near(at(img, 390, 230), kRed, kFiltered));   // white tinted
    EXPECT_TRUE(near(at(img, 410, 230), kBlack, kFiltered));  // blue tinted
}

TEST_F(Snapshot, SpriteHonoursTheTextureRectAndRotatedFrames) {
    std::string pic = writePng("strip.png", 4, 1, {kRed, kGreen, kBlue, kWhite});
    Sprite* part = Sprite::create(pic, Rect(1, 0, 2, 1));  // green, blue
    ASSERT_NE(part, nullptr);
    part->setAnchorPoint(Vec2(0, 0));
    part->setPosition(100, 100);
    part->setScale(20);  // 40 x 20
    mScene->addChild(part);

    // A frame packed a quarter turn clockwise: the texture's left is its
    // bottom, so it stands one wide and two high, green under blue.
    Texture2D* tex = TextureCache::getInstance()->addImage(pic);
    ASSERT_NE(tex, nullptr);
    SpriteFrame* f = SpriteFrame::createWithTexture(tex, Rect(1, 0, 1, 2), true, Vec2(), Size(1, 2));
    Sprite* turned = Sprite::createWithSpriteFrame(f);
    ASSERT_NE(turned, nullptr);
    turned->setAnchorPoint(Vec2(0, 0));
    turned->setPosition(300, 100);
    turned->setScale(20);  // 20 x 40
    mScene->addChild(turned);

    // Trimmed: the 2 x 2 picture kept of a 4 x 4 one, offset up and right
    // from the untrimmed centre, so it fills the top-right quarter.
    SpriteFrame* trim = SpriteFrame::createWithTexture(tex, Rect(0, 0, 2, 1), false, Vec2(1, 1.5f), Size(4, 4));
    Sprite* trimmed = Sprite::createWithSpriteFrame(trim);
    ASSERT_NE(trimmed, nullptr);
    trimmed->setAnchorPoint(Vec2(0, 0));
    trimmed->setPosition(500, 100);
    trimmed->setScale(10);  // 40 x 40; the picture 20 x 10 at (520, 130)
    mScene->addChild(trimmed);

    SnapshotImage img = picture();
    EXPECT_TRUE(near(at(img, 525, 135), kRed, kFiltered));
    EXPECT_TRUE(near(at(img, 535, 135), kGreen, kFiltered));
    EXPECT_EQ(inked(img, 490, 90, 550, 150), 20 * 10);
    EXPECT_TRUE(shows(img,
                      {
                          {110, 110, kGreen},
                          {130, 110, kBlue},
                          {143, 110, kBlack},
                          {310, 110, kGreen},
                          {310, 130, kBlue},
                          {323, 110, kBlack},
                      },
                      kTolerance));
}

TEST_F(Snapshot, SpriteWithoutAPngIsAnOutlinedPlaceholder) {
    {
        FILE* f = std::fopen((mDir + "/photo.jpg").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not decoded", f);
        std::fclose(f);
    }
    Sprite* s = Sprite::create("photo.jpg");  // the default 64 x 64
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(200, 200);
    mScene->addChild(s);
    SnapshotImage img = picture();
    Color4B fill = at(img, 205, 205);
    EXPECT_TRUE(isInk(fill));
    EXPECT_GT(at(img, 200, 205).r, fill.r + 40);  // the outline
    EXPECT_GT(at(img, 205, 263).r, fill.r + 40);
    int bright = 0;  // the name, across the middle
    for (int y = 222; y < 242; ++y)
        for (int x = 203; x < 261; ++x) bright += at(img, x, y).r > 120;
    EXPECT_GT(bright, 20);
    EXPECT_EQ(inked(img, 205, 245, 259, 259), 54 * 14);  // only the fill up there
    EXPECT_EQ(inked(img, 150, 150, 198, 300), 0);
    EXPECT_EQ(inked(img, 266, 150, 320, 300), 0);
}

TEST_F(Snapshot, PlaceholderSpriteIsALabelledBoxOfItsSizeWithItsTransformAndColour) {
    // 120 x 50 around (100, 100): the box spans x 40..160, y 75..125.
    Sprite* s = Sprite::createPlaceholder("goal_left.png", Size(120, 50));
    s->setPosition(100, 100);
    s->setColor(Color3B(255, 0, 0));
    mScene->addChild(s);
    // Scaled twice over from its bottom-left corner: x 300..360, y 300..340.
    Sprite* big = Sprite::createPlaceholder("b", Size(30, 20));
    big->setAnchorPoint(Vec2(0, 0));
    big->setPosition(300, 300);
    big->setScale(2);
    big->setOpacity(128);
    mScene->addChild(big);
    // Too small to read: outline and fill, no label.
    Sprite* tiny = Sprite::createPlaceholder("a_rather_long_name.png", Size(10, 6));
    tiny->setAnchorPoint(Vec2(0, 0));
    tiny->setPosition(400, 100);
    mScene->addChild(tiny);
    SnapshotImage img = picture();

    Color4B fill = at(img, 45, 80);
    EXPECT_TRUE(isInk(fill));
    EXPECT_LT(fill.r, 120);  // light and translucent
    EXPECT_EQ(fill.g, 0);
    for (auto [x, y] : {std::pair<float, float>{40, 100}, {159, 100}, {100, 75}, {100, 124}})
        EXPECT_GT(at(img, x, y).r, fill.r + 100) << "outline at " << x << "," << y;
    int label = 0;  // bright red text across the middle, inside the box
    for (int y = 90; y < 112; ++y)
        for (int x = 42; x < 158; ++x) label += at(img, x, y).r > fill.r + 60;
    EXPECT_GT(label, 40);
    int above = 0;  // only the fill between the label and the top edge
    for (int y = 114; y < 123; ++y)
        for (int x = 42; x < 158; ++x) above += at(img, x, y).r > fill.r + 30;
    EXPECT_EQ(above, 0);
    EXPECT_EQ(inked(img, 42, 114, 158, 123), 116 * 9);
    EXPECT_EQ(inked(img, 0, 0, 38, 200), 0);
    EXPECT_EQ(inked(img, 162, 0, 298, 200), 0);
    EXPECT_EQ(inked(img, 40, 127, 160, 200), 0);

    EXPECT_TRUE(isInk(at(img, 305, 305)));
    EXPECT_GT(at(img, 359, 320).r, 40);   // outline at the scaled edge
    EXPECT_LT(at(img, 359, 320).r, 200);  // at half opacity
    EXPECT_EQ(inked(img, 362, 290, 400, 350), 0);
    EXPECT_EQ(inked(img, 290, 342, 370, 360), 0);

    int tinyBright = 0;
    for (int y = 101; y < 105; ++y)
        for (int x = 401; x < 409; ++x) tinyBright += at(img, x, y).r > 120;
    EXPECT_EQ(tinyBright, 0);
    EXPECT_GT(at(img, 400, 103).r, 120);
    EXPECT_EQ(inked(img, 412, 90, 460, 120), 0);  // the label is not drawn past the box
}

// A panel or background the size list marks opaque covers what lies under
// it, as its picture would; an unmarked box (a button, say) stays a light
// veil, so the picture under it shows, and a button's box on a covering
// panel still stands out from it.
TEST_F(Snapshot, PlaceholderMarkedOpaqueCoversWhatLiesUnderIt) {
    testsupport::writeFile(mDir + "/sizes.txt", "panel_bg.png 300 200 opaque\nbtn_ok.png 80 30\n");
    Image::resetSizeManifest();
    // A red square under the left box (the panel) and under the right one.
    mScene->addChild(layer(kRed, 100, 100, 100, 100));
    mScene->addChild(layer(kRed, 100, 100, 500, 100));
    // Boxes by their bottom-left corner: the panel, a button on it, and a
    // larger unmarked box over the right square.
    const struct { const char* name; Size size; float x, y; } boxes[] = {
        {"panel_bg.png", Image::pictureSize("panel_bg.png"), 50, 50},
        {"btn_ok.png", Image::pictureSize("btn_ok.png"), 200, 200},
        {"btn_ok.png", Size(200, 150), 450, 50},
    };
    for (const auto& b : boxes) {
        Sprite* s = Sprite::createPlaceholder(b.name, b.size);
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(b.x, b.y);
        mScene->addChild(s);
    }
    SnapshotImage img = picture();

    const Color4B covered = at(img, 110, 110), elsewhere = at(img, 60, 60);
    EXPECT_TRUE(near(covered, elsewhere, 2)) << "the red square shows through the panel";
    EXPECT_LT(covered.r, 120);
    EXPECT_TRUE(isInk(covered));
    const Color4B through = at(img, 510, 110);
    EXPECT_GT(through.r, 180) << "the unmarked box hides what is under it";
    EXPECT_GT(through.g, 20);  // under its light fill
    const Color4B button = at(img, 205, 205);
    EXPECT_GT(button.r + button.g + button.b, covered.r + covered.g + covered.b + 60) << "the button melts into its panel";
    Image::resetSizeManifest();
}

// A placeholder's name is a faint hint: well under its outline's strength,
// and left out where a text of the screen lies over the name's place (a
// title over a missing frame would otherwise print through it).
TEST_F(Snapshot, PlaceholderNameIsFaintAndGivesWayToTheScreensText) {
    // Two boxes of 300 x 60, white; the second has a short text over its
    // middle (an 80 x 20 label, the name's place is wider).
    for (float y : {100.f, 300.f}) {
        Sprite* s = Sprite::createPlaceholder("whiteBorder_with_a_long_name.png", Size(300, 60));
        s->setPosition(400.5f, y + 0.5f);  // edges on pixel centres: a crisp outline
        mScene->addChild(s);
    }
    Label* title = Label::create("Day", "Arial", 16, Size(80, 20), TextHAlignment::CENTER, TextVAlignment::CENTER);
    ASSERT_NE(title, nullptr);
    title->setPosition(400, 300);
    title->setColor(Color3B(0, 255, 0));  // green: told apart from the white name
    mScene->addChild(title);
    SnapshotImage img = picture();

    auto brightest = [&](float y0, float y1) {
        int most = 0;  // the name's strongest red outside the label's box
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = 255; x < 545; ++x)
                if (x < 358 || x > 442) most = std::max(most, int(at(img, x, y).r));
        return most;
    };
    auto outlineAt = [&](float y) {  // the left edge's strongest pixel
        int most = 0;
        for (int x = 247; x <= 253; ++x) most = std::max(most, int(at(img, x, y).r));
        return most;
    };
    const int fill = at(img, 260, 80).r;
    const int outline = outlineAt(100);
    const int alone = brightest(92, 108), covered = brightest(292, 308);
    EXPECT_GT(alone, fill + 40) << "the lone box shows its name";
    EXPECT_LT(alone, outline - 80) << "the name is fainter than the outline";
    EXPECT_LE(covered, fill + 4) << "no name under the screen's text";
    EXPECT_EQ(outlineAt(300), outline) << "the covered box keeps its outline";
}

TEST_F(Snapshot, LabelTextLandsInsideItsBoxOnTheLaidOutLines) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        int inkX0, inkX1;  // where the one line may be (box x from 500 to 700)
        int inkY0, inkY1;  // box y from 300 to 400; line height 25
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 500, 552, 375, 400},
        {TextHAlignment::RIGHT, TextVAlignment::TOP, 648, 700, 375, 400},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 574, 626, 337, 363},
        {TextHAlignment::LEFT, TextVAlignment::BOTTOM, 500, 552, 300, 325},
    };
    for (const Case& c : cases) {
        mScene->removeAllChildren();
        Label* l = Label::create("Hello", "Arial", 20, Size(200, 100), c.h, c.v);  // 50 wide
        ASSERT_NE(l, nullptr);
        l->setPosition(600, 350);
        l->setColor(Color3B(255, 255, 0));
        mScene->addChild(l);
        SnapshotImage img = picture();
        int inside = inked(img, c.inkX0, c.inkY0, c.inkX1, c.inkY1);
        EXPECT_GT(inside, 40) << int(c.h) << "/" << int(c.v);
        EXPECT_EQ(inked(img, 400, 250, 800, 450), inside) << int(c.h) << "/" << int(c.v);
    }

    // Wrapped lines stack from the top of the box.
    mScene->removeAllChildren();
    Label* wrapped = Label::create("aaaa bbbb cccc", "Arial", 20, Size(60, 0), TextHAlignment::LEFT);
    ASSERT_EQ(wrapped->getLayout().lines.size(), 3u);
    wrapped->setAnchorPoint(Vec2(0, 0));
    wrapped->setPosition(100, 100);  // 60 x 75, lines 40 wide
    mScene->addChild(wrapped);
    SnapshotImage img = picture();
    for (int line = 0; line < 3; ++line) EXPECT_GT(inked(img, 100, 150 - 25 * line, 142, 175 - 25 * line), 30);
    EXPECT_EQ(inked(img, 50, 50, 250, 250), inked(img, 100, 100, 142, 175));
}

// Each character is drawn in the cell the metric measured for it, so what
// follows it stands where the layout put it: a space, an accented letter and
// a CJK character each move the next one by their own measured width.
TEST_F(Snapshot, EachCharacterLandsInTheCellTheMetricMeasured) {
    struct Case {
        const char* text;
        int cellsBefore;  // 10-point cells (half an em at size 20) before the M
    } cases[] = {
        {"          M", 10},
        {"\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBCM", 4},  // four u-umlauts, one cell each
        {"\xE4\xB8\xADM", 2},                        // one CJK character, two cells
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        mScene->removeAllChildren();
        Label* l = Label::create(c.text, "Arial", 20);
        l->setAnchorPoint(Vec2(0, 0));
        l->setPosition(100, 200);
        mScene->addChild(l);
        SnapshotImage img = picture();
        const int m = 100 + 10 * c.cellsBefore;
        EXPECT_GT(inked(img, m, 200, m + 10, 225), 20);      // the M in its cell
        EXPECT_EQ(inked(img, m + 10, 190, 800, 235), 0);     // nothing after it
        if (c.cellsBefore == 4) {
            for (int k = 0; k < 4; ++k) EXPECT_GT(inked(img, 100 + 10 * k, 200, 110 + 10 * k, 225), 10) << k;
        }
    }
}

// A bold face is drawn bold in the cells the regular face has.
TEST_F(Snapshot, ABoldFaceDrawsHeavierInTheSameCells) {
    int ink[2] = {0, 0};
    const char* faces[2] = {"Arial", "Arial Bold"};
    for (int i = 0; i < 2; ++i) {
        mScene->removeAllChildren();
        Label* l = Label::create("HHHHHH", faces[i], 20);
        l->setAnchorPoint(Vec2(0, 0));
        l->setPosition(100, 200);
        mScene->addChild(l);
        EXPECT_EQ(l->getContentSize(), Size(60, 25)) << faces[i];
        SnapshotImage img = picture();
        ink[i] = inked(img, 100, 200, 160, 225);
        EXPECT_EQ(inked(img, 0, 0, 800, 480), ink[i]) << faces[i];
    }
    EXPECT_GT(ink[0], 40);
    EXPECT_GT(ink[1], ink[0] * 6 / 5);
}

// An empty text field shows its placeholder in the placeholder's colour,
// not in the colour its typed text takes.
TEST_F(Snapshot, AnEmptyTextFieldShowsItsPlaceholderInItsOwnColour) {
    TextField* f = TextField::textFieldWithPlaceHolder("name", "Arial", 20);
    ASSERT_NE(f, nullptr);
    f->setColor(Color3B(255, 0, 0));
    f->setAnchorPoint(Vec2(0, 0));
    f->setPosition(100, 200);
    mScene->addChild(f);
    auto count = [](const SnapshotImage& img, auto pick) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) n += pick(img.pixel(x, y)) ? 1 : 0;
        return n;
    };
    auto reddish = [](const Color4B& c) { return c.r > c.g + 40; };
    auto grey = [](const Color4B& c) { return c.r > 60 && std::abs(c.r - c.g) < 8 && std::abs(c.r - c.b) < 8; };
    SnapshotImage img = picture();
    EXPECT_GT(count(img, grey), 20);
    EXPECT_EQ(count(img, reddish), 0);

    f->setString("Bob");
    img = picture();
    EXPECT_GT(count(img, reddish), 20);
    EXPECT_EQ(count(img, grey), 0);
}

TEST_F(Snapshot, RotatedAndScaledNodesLandWhereTheTransformSays) {
    Node* parent = Node::create();
    parent->setPosition(200, 300);
    parent->setRotation(90);  // clockwise
    parent->setScale(2);
    LayerColor* bar = layer(kGreen, 40, 10, 0, 0);
    bar->ignoreAnchorPointForPosition(false);
    bar->setAnchorPoint(Vec2(0, 0));
    parent->addChild(bar);
    mScene->addChild(parent);
    // Local (u, v) lands at (200 + 2v, 300 - 2u): x 200..220, y 220..300.
    SnapshotImage img = picture();
    Vec2 centre = bar->convertToWorldSpace(Vec2(20, 5));
    EXPECT_NEAR(centre.x, 210, 0.01);
    EXPECT_NEAR(centre.y, 260, 0.01);
    EXPECT_TRUE(shows(img,
                      {
                          {210, 260, kGreen},
                          {202, 222, kGreen},
                          {218, 298, kGreen},
                          {224, 260, kBlack},
                          {210, 304, kBlack},
                          {190, 340, kBlack},  // where an anticlockwise turn would put it
                          {240, 305, kBlack},  // where no turn would put it
                      },
                      kTolerance));
}

TEST_F(Snapshot, InvisibleNodesAndTheirChildrenDrawNothing) {
    LayerColor* hidden = layer(kRed, 100, 100, 100, 100);
    hidden->addChild(layer(kGreen, 50, 50, 300, 0));
    hidden->setVisible(false);
    mScene->addChild(hidden);
    mScene->addChild(layer(kBlue, 20, 20, 600, 50));
    SnapshotImage img = picture();
    EXPECT_EQ(inked(img, 0, 0, 590, 480), 0);
    EXPECT_TRUE(near(at(img, 610, 60), kBlue, kTolerance));

    hidden->setVisible(true);
    img = picture();
    EXPECT_TRUE(near(at(img, 150, 150), kRed, kTolerance));
    EXPECT_TRUE(near(at(img, 420, 120), kGreen, kTolerance));
}

TEST_F(Snapshot, ChildrenDrawByZThenInsertionAroundTheirParent) {
    struct Case {
        int childZ;
        Color4B seen;
    };
    for (const Case& c : {Case{-1, kRed}, Case{0, kGreen}, Case{2, kGreen}}) {
        mScene->removeAllChildren();
        LayerColor* parent = layer(kRed, 100, 100, 100, 100);
        parent->addChild(layer(kGreen, 50, 50, 0, 0), c.childZ);
        mScene->addChild(parent);
        EXPECT_TRUE(near(at(picture(), 125, 125), c.seen, kTolerance)) << c.childZ;
    }
    // Same z: the later sibling covers the earlier; a lower z goes under.
    mScene->removeAllChildren();
    mScene->addChild(layer(kBlue, 50, 50, 300, 300), 1);
    mScene->addChild(layer(kWhite, 50, 50, 300, 300), 1);
    mScene->addChild(layer(kRed, 50, 50, 300, 300), 0);
    EXPECT_TRUE(near(at(picture(), 325, 325), kWhite, kTolerance));
}

TEST_F(Snapshot, ProgressTimersShowTheirFilledPart) {
    std::string pic = writePng("white.png", 2, 2, {kWhite, kWhite, kWhite, kWhite});
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(pic));
    ASSERT_NE(bar, nullptr);
    bar->setType(ProgressTimerType::BAR);
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(30);
    bar->setScale(50);  // 100 x 100 about (150, 150)
    bar->setPosition(150, 150);
    mScene->addChild(bar);

    ProgressTimer* pie = ProgressTimer::create(Sprite::create(pic));
    pie->setType(ProgressTimerType::RADIAL);
    pie->setPercentage(25);  // from twelve o'clock to three
    pie->setScale(50);
    pie->setPosition(450, 150);
    mScene->addChild(pie);

    SnapshotImage img = picture();
    EXPECT_TRUE(shows(img,
                      {
                          {105, 150, kWhite},
                          {125, 190, kWhite},
                          {135, 150, kBlack},
                          {190, 110, kBlack},
                          {475, 175, kWhite},  // the pie: top right
                          {425, 175, kBlack},
                          {475, 125, kBlack},
                          {425, 125, kBlack},
                      },
                      kTolerance));

    pie->setPercentage(75);
    img = picture();
    EXPECT_TRUE(shows(img,
                      {
                          {475, 125, kWhite},
                          {425, 125, kWhite},
                          {425, 175, kBlack},
                      },
                      kTolerance));
}

TEST_F(Snapshot, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // 3 x 3: red corners, green edges, blue middle; insets of one pixel.
    std::string pic = writePng("nine.png", 3, 3, {kRed, kGreen, kRed, kGreen, kBlue, kGreen, kRed, kGreen, kRed});
    Scale9Sprite* s = Scale9Sprite::create(pic, Rect(), Rect(1, 1, 1, 1));
    ASSERT_NE(s, nullptr);
    s->setPreferredSize(Size(30, 10));
    s->setAnchorPoint(Vec2(0, 0));
    s->setScale(10);  // 300 x 100: corners 10 x 10
    s->setPosition(100, 100);
    mScene->addChild(s);
    SnapshotImage img = picture();
    EXPECT_TRUE(shows(img,
                      {
                          {104, 104, kRed},
                          {395, 195, kRed},
                          {250, 104, kGreen},
                          {104, 150, kGreen},
                          {250, 150, kBlue},
                          {120, 120, kBlue},
                          {405, 150, kBlack},
                      },
                      kTolerance));
}

TEST_F(Snapshot, RenderTextureShowsItsClearColour) {
    RenderTexture* rt = RenderTexture::create(40, 20);
    ASSERT_NE(rt, nullptr);
    rt->clear(0, 0, 1, 1);
    rt->setPosition(300, 300);  // its sprite is centred on it
    mScene->addChild(rt);
    SnapshotImage img = picture();
    EXPECT_TRUE(shows(img,
                      {
                          {300, 300, kBlue},
                          {282, 292, kBlue},
                          {323, 300, kBlack},
                      },
                      kTolerance));
}

// What was drawn into a render texture shows through its sprite, each draw
// with its blend: an erasing fill cuts a hole in a half-dark veil, a picture
// drawn with normal alpha lies on it, and a later clear wipes both.
TEST_F(Snapshot, RenderTextureShowsWhatWasDrawnIntoItWithItsBlend) {
    mScene->addChild(layer(kRed, 800, 480, 0, 0));  // what the veil lies over
    std::string pic = writePng("stamp.png", 2, 2, {kGreen, kGreen, kGreen, kGreen});
    RenderTexture* veil = RenderTexture::create(800, 480);
    ASSERT_NE(veil, nullptr);
    veil->setPosition(400, 240);
    mScene->addChild(veil);
    LayerColor* hole = layer(kBlack, 100, 50, 100, 100);
    hole->setBlendFunc(BlendFunc{BLEND_ZERO, BLEND_ONE_MINUS_SRC_ALPHA});
    Sprite* stamp = Sprite::create(pic);
    ASSERT_NE(stamp, nullptr);
    stamp->setScale(20);  // 40 x 40 about (500, 300)
    stamp->setPosition(500, 300);
    const bool logOn = DrawRecorder::isEnabled();
    DrawRecorder::setEnabled(false);  // what the texture keeps does not hang on the log
    veil->beginWithClear(0, 0, 1, 0.5f);
    hole->visit();
    stamp->visit();
    veil->end();
    DrawRecorder::setEnabled(logOn);

    const Color4B dimmed(128, 0, 128, 255);  // red under blue at half
    struct Case {
        float x, y;
        Color4B want;
    } cases[] = {
        {150, 125, kRed}, {101, 101, kRed}, {198, 148, kRed},  // inside the hole
        {98, 125, dimmed}, {150, 152, dimmed}, {300, 300, dimmed}, {700, 20, dimmed},
        {500, 300, kGreen}, {482, 282, kGreen}, {523, 300, dimmed},
    };
    SnapshotImage img = picture();
    for (const Case& c : cases) EXPECT_TRUE(near(at(img, c.x, c.y), c.want)) << c.x << "," << c.y;

    veil->clear(0, 0, 0, 0);
    img = picture();
    for (const Case& c : cases) EXPECT_TRUE(near(at(img, c.x, c.y), kRed)) << "after the clear " << c.x << "," << c.y;
}

TEST_F(Snapshot, ClippingScrollViewHidesContentOutsideItsView) {
    ScrollView* view = ScrollView::create(Size(100, 100));
    ASSERT_NE(view, nullptr);
    view->setPosition(200, 200);
    view->getContainer()->addChild(layer(kGreen, 300, 300, 0, 0));
    view->setContentSize(Size(300, 300));
    view->setContentOffset(Vec2(0, 0));
    mScene->addChild(view);
    SnapshotImage img = picture();
    EXPECT_TRUE(shows(img,
                      {
                          {250, 250, kGreen},
                          {350, 250, kBlack},
                          {250, 350, kBlack},
                      },
                      kTolerance));

    view->setClippingToBounds(false);
    img = picture();
    EXPECT_TRUE(near(at(img, 350, 250), kGreen, kTolerance));
}

TEST_F(Snapshot, WritesAPngAndFailsCleanlyOnABadPath) {
    mScene->addChild(layer(kRed, 100, 100, 0, 0));
    std::string out = mDir + "/shot.png";
    ASSERT_TRUE(writeSnapshot(nullptr, out));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(out));
    EXPECT_EQ(back.getWidth(), 800);
    EXPECT_EQ(back.getHeight(), 480);
    EXPECT_TRUE(near(back.getPixel(50, 430), kRed, kTolerance));
    EXPECT_TRUE(near(back.getPixel(150, 430), kBlack, kTolerance));

    EXPECT_FALSE(writeSnapshot(nullptr, mDir + "/no/such/folder/shot.png"));
    EXPECT_FALSE(writeSnapshot(nullptr, out, 0.0));
}

TEST_F(Snapshot, AGivenNodeIsDrawnAloneWhereItStands) {
    LayerColor* a = layer(kRed, 50, 50, 100, 100);
    Node* holder = Node::create();
    holder->setPosition(300, 0);
    LayerColor* b = layer(kGreen, 50, 50, 100, 100);
    holder->addChild(b);
    mScene->addChild(a);
    mScene->addChild(holder);
    SnapshotImage img;
    ASSERT_TRUE(renderSnapshot(holder, img));
    EXPECT_TRUE(near(at(img, 425, 125), kGreen, kTolerance));
    EXPECT_TRUE(near(at(img, 125, 125), kBlack, kTolerance));
}

// Text from outside (a chat line passed through the Java side's modified
// UTF-8, a frame name from a sheet) may hold encoded surrogates or bytes that
// are no UTF-8 at all: the text is drawn with replacement marks and the rest
// of the picture is still made.
TEST_F(Snapshot, TextThatIsNoValidUtf8StillGivesAPicture) {
    LayerColor* bg = LayerColor::create(Color4B(0, 0, 255, 255), 100, 100);
    mScene->addChild(bg);
    const char* texts[] = {
        "\xED\xA0\xBD\xED\xB8\x80",  // an emoji as a surrogate pair, each half encoded alone
        "\xF4\x90\x80\x80",          // above U+10FFFF
        "bad \xFF byte",
    };
    for (const char* text : texts) {
        Label* l = Label::create(text, "Arial", 20);
        ASSERT_NE(l, nullptr);
        l->setPosition(400, 240);
        mScene->addChild(l);
        Sprite* missing = Sprite::create(std::string(text) + ".png");
        if (missing) {
            missing->setPosition(600, 240);
            mScene->addChild(missing);
        }
        SnapshotImage img;
        EXPECT_TRUE(renderSnapshot(nullptr, img, 1.0)) << text;
        EXPECT_EQ(at(img, 50, 50), kBlue) << text;
        mScene->removeChild(l, true);
        if (missing) mScene->removeChild(missing, true);
    }
}

// A sheet's frame rectangle is outside data: one that reaches past the
// picture (or lies wholly outside it) draws what there is, reads nothing
// beyond the picture, and leaves the rest of the snapshot alone.
TEST_F(Snapshot, TextureRectPastThePictureIsSafe) {
    std::string pic = writePng("small.png", 2, 2, {kRed, kRed, kRed, kRed});
    const Rect rects[] = {Rect(0, 0, 50, 50), Rect(1, 1, 40, 3), Rect(100, 100, 10, 10), Rect(-5, -5, 10, 10)};
    for (const Rect& r : rects) {
        for (bool rotated : {false, true}) {
            mScene->removeAllChildren();
            LayerColor* bg = LayerColor::create(Color4B(0, 0, 255, 255), 100, 100);
            mScene->addChild(bg);
            Texture2D* tex = TextureCache::getInstance()->addImage(pic);
            ASSERT_NE(tex, nullptr);
            Sprite* s = Sprite::createWithTexture(tex, r, rotated);
            ASSERT_NE(s, nullptr);
            s->setPosition(400, 240);
            mScene->addChild(s);
            SnapshotImage img;
            EXPECT_TRUE(renderSnapshot(nullptr, img, 1.0));
            EXPECT_EQ(at(img, 50, 50), kBlue);
            if (r.origin.x == 0 && r.size.width == 50 && !rotated) {
                // The 2 x 2 picture lands in the box's top-left corner; past it, nothing.
                EXPECT_TRUE(near(at(img, 376, 263), kRed, kFiltered));
                EXPECT_EQ(at(img, 400, 240), kBlack);
            }
        }
    }
}

namespace {

// An orbit camera's turn, as a card flip runs it: a node seen from behind
// (its eye turned past a quarter turn) is drawn mirrored about its middle
// with its children; up to a quarter turn, or turned all the way round, it
// is drawn as it stands. The turn runs as an action, frame by frame.
TEST_F(Snapshot, ANodeTurnedPastAQuarterTurnByTheOrbitCameraIsDrawnMirrored) {
    struct Case {
        float angleZ, deltaZ, angleX;
        bool mirroredAcross, mirroredUpDown;
    };
    const Case cases[] = {
        {0, 80, 0, false, false},  {0, 100, 0, true, false}, {100, 80, 0, true, false},
        {0, 360, 0, false, false}, {0, 180, 90, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angleZ) + " + " + std::to_string(c.deltaZ) + ", " + std::to_string(c.angleX));
        mScene->removeAllChildren();
        // A 200 x 100 card at (300, 200): red in its left quarter, green at its top.
        LayerColor* card = layer(kBlue, 200, 100, 300, 200);
        card->addChild(layer(kRed, 50, 60, 0, 0));
        card->addChild(layer(kGreen, 200, 20, 0, 80));
        mScene->addChild(card);
        card->runAction(OrbitCamera::create(0.25f, 1, 0, c.angleZ, c.deltaZ, c.angleX, 0));
        step(30);
        const SnapshotImage img = picture();
        // The card's own colour at a point of it, and what shows there.
        auto own = [](float x, float y) { return y >= 80 ? kGreen : x < 50 && y < 60 ? kRed : kBlue; };
        for (const Vec2& p : {Vec2(25, 10), Vec2(175, 10), Vec2(100, 90), Vec2(100, 10), Vec2(25, 50), Vec2(175, 50)}) {
            const Color4B seen = own(c.mirroredAcross ? 200 - p.x : p.x, c.mirroredUpDown ? 100 - p.y : p.y);
            EXPECT_TRUE(near(at(img, 300 + p.x, 200 + p.y), seen, kTolerance)) << p.x << ", " << p.y;
        }
        EXPECT_TRUE(near(at(img, 290, 250), kBlack, kTolerance)) << "it stays where it stands";
        EXPECT_TRUE(near(at(img, 510, 250), kBlack, kTolerance));
    }
}


// A node that draws for itself with the line calls, as a chart does.
class LinesNode : public Node {
public:
    void draw() override {
        draw::setTransform(nodeToWorldTransform());
        draw::setLineWidth(4);
        draw::setColor4B(0, 255, 0, 255);
        draw::line(Vec2(0, 0), Vec2(100, 0));
        draw::solidRect(Vec2(0, 20), Vec2(10, 30), Color4F(0, 0, 1, 1));
    }
};
}  // namespace

// What a node's own draw() draws lands in the picture under its transform,
// at its width and colour; taking the picture neither writes the draw log
// nor leaves the drawing state changed.
TEST_F(Snapshot, LinesANodeDrawsShowWhereItStands) {
    auto* n = new LinesNode();
    ASSERT_TRUE(n->init());
    n->autorelease();
    n->setPosition(100, 100);
    n->setScale(2);  // the line runs to x 300; the square covers (100, 140) to (120, 160)
    mScene->addChild(n);
    const bool logOn = DrawRecorder::isEnabled();
    DrawRecorder::setEnabled(true);
    DrawRecorder::clear();
    draw::resetState();
    SnapshotImage img = picture();
    EXPECT_TRUE(shows(img,
                      {
                          {200, 100, kGreen},
                          {200, 98, kGreen},
                          {200, 101, kGreen},
                          {200, 103, kBlack},  // 4 wide (the width is not scaled with the node)
                          {200, 96, kBlack},
                          {302, 100, kBlack},  // no further than its end
                          {110, 150, kBlue},
                          {122, 150, kBlack},
                      },
                      kTolerance));
    EXPECT_TRUE(DrawRecorder::records().empty());
    EXPECT_FLOAT_EQ(draw::lineWidth(), 1.0f);
    EXPECT_EQ(draw::color(), Color4B(255, 255, 255, 255));
    n->setVisible(false);
    EXPECT_EQ(inked(picture(), 0, 0, 800, 480), 0);
    DrawRecorder::setEnabled(logOn);
}

// A sprite whose program has a texel stage of its own is drawn through it;
// the sprite's colour and opacity, which that program does not use, are not
// applied.
TEST_F(Snapshot, AProgramsTexelStageDrawsTheTexel) {
    std::string pic = writePng("red.png", 2, 2, {kRed, kRed, kRed, kRed});
    Sprite* s = Sprite::create(pic);
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(100, 100);
    s->setScale(20);
    s->setColor(Color3B(0, 0, 255));
    s->setOpacity(50);
    GLProgram* p = GLProgram::createWithByteArrays(kPositionTextureColorVert, kPositionTextureColorFrag);
    ASSERT_NE(p, nullptr);
    p->setTexelStage([](const Color4F& t) { return Color4F(t.b, t.r, t.g, t.a); });  // red becomes green
    s->setShaderProgram(p);
    mScene->addChild(s);
    SnapshotImage img = picture();
    EXPECT_TRUE(near(at(img, 120, 120), kGreen, kTolerance));
    EXPECT_TRUE(near(at(img, 145, 120), kBlack, kTolerance));
    // The sources initialised again forget it (a lost context): the standard
    // program, tinted and faded.
    p->initWithVertexShaderByteArray(kPositionTextureColorVert, kPositionTextureColorFrag);
    EXPECT_EQ(p->texelStage(), nullptr);
    s->setColor(Color3B::WHITE);
    s->setOpacity(255);
    EXPECT_TRUE(near(at(picture(), 120, 120), kRed, kTolerance));
}

// The draw log's quad of a trimmed sprite is where the picture puts it.
TEST_F(Snapshot, TheDrawLogsQuadIsWhereThePictureLies) {
    std::string pic = writePng("strip.png", 4, 1, {kRed, kGreen, kBlue, kWhite});
    Texture2D* tex = TextureCache::getInstance()->addImage(pic);
    ASSERT_NE(tex, nullptr);
    SpriteFrame* trim = SpriteFrame::createWithTexture(tex, Rect(0, 0, 2, 1), false, Vec2(1, 1.5f), Size(4, 4));
    Sprite* s = Sprite::createWithSpriteFrame(trim);
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(500, 100);
    s->setScale(10);
    mScene->addChild(s);
    const bool logOn = DrawRecorder::isEnabled();
    DrawRecorder::setEnabled(true);
    DrawRecorder::clear();
    Sprite::setRecordQuads(true);
    s->draw();
    Sprite::setRecordQuads(false);
    auto quads = DrawRecorder::recordsOfKind(DrawRecord::Kind::Quad);
    DrawRecorder::clear();
    DrawRecorder::setEnabled(logOn);
    ASSERT_EQ(quads.size(), 1u);
    ASSERT_EQ(quads[0].points.size(), 4u);
    EXPECT_EQ(quads[0].points[0], Vec2(520, 130));
    EXPECT_EQ(quads[0].points[2], Vec2(540, 140));
    SnapshotImage img = picture();
    EXPECT_EQ(inked(img, 520, 130, 540, 140), 20 * 10);
    EXPECT_EQ(inked(img, 490, 90, 550, 150), 20 * 10);
}
