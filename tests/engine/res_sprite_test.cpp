// Textures, sprite sheets, sprites and the nodes built on them.
#include "eng/Animation.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/ProgressTimer.h"
#include "eng/RenderTexture.h"
#include "eng/Scale9Sprite.h"
#include "eng/Scene.h"
#include "eng/SceneDump.h"
#include "eng/Sprite.h"

#include <gtest/gtest.h>

#include "standin/TestFiles.h"
#include "support/LoggedLines.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace eng;

namespace {
// The root has no slash at its end, so paths built from it add their own.
const std::string kRes = std::string(GAME_FIXTURES) + "/engine/res";

// Files, frames, textures and image sizes live in shared singletons. The fixture empties them on
// both sides, so the exact counts in these tests do not depend on which test ran before.
class ResSprite : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the root is set, so that the new root stands for the test.
        FileUtils::resetForTests();
        FileUtils::getInstance()->setResourceRoot(kRes);
        Image::resetSizeManifest();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        // Autoreleased nodes go first, while the caches still hold the frames and textures those
        // nodes use.
        PoolManager::drain();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::resetForTests();
        Image::resetSizeManifest();
    }
};
}  // namespace

TEST_F(ResSprite, TextureCacheKeysByResolvedPathAndDropsOnlyUnused) {
    TextureCache* tc = TextureCache::getInstance();
    Texture2D* a = tc->addImage("pics/badge.png");
    ASSERT_NE(a, nullptr);
    // The relative and the absolute path resolve to one file. The cache must compare resolved
    // paths, or the same picture would be loaded twice.
    EXPECT_EQ(tc->addImage(kRes + "/pics/badge.png"), a);  // same file, same texture
    EXPECT_EQ(tc->textureForKey("pics/badge.png"), a);
    EXPECT_EQ(a->getPixelsWide(), 40);
    EXPECT_EQ(a->getPixelsHigh(), 24);
    ASSERT_NE(a->getImage(), nullptr);
    EXPECT_EQ(a->getImage()->getPixel(3, 3), Color4B(255, 0, 0, 255));
    // A failed load adds no entry, as the count of two further down confirms.
    EXPECT_EQ(tc->addImage("pics/none.png"), nullptr);

    Texture2D* b = tc->addImage("sheet/icons.png");
    ASSERT_NE(b, nullptr);
    Sprite* holder = Sprite::createWithTexture(b);
    // The sprite is autoreleased. Without this retain, the drain would free it, and the icons
    // texture would then count as unused too.
    holder->retain();
    PoolManager::drain();
    EXPECT_EQ(tc->textureCount(), 2u);
    tc->removeUnusedTextures();  // badge is held by the cache alone; icons by the sprite too
    EXPECT_EQ(tc->textureCount(), 1u);
    EXPECT_EQ(tc->textureForKey("pics/badge.png"), nullptr);
    EXPECT_EQ(tc->textureForKey("sheet/icons.png"), b);
    // Removing from the cache does not pull the texture from under the sprite.
    tc->removeTextureForKey("sheet/icons.png");
    EXPECT_EQ(tc->textureCount(), 0u);
    // The sprite has its own reference, so the texture can still be read after the cache has let
    // go of it.
    EXPECT_EQ(holder->getTexture()->getPixelsWide(), 64);
    // Balances the retain above.
    holder->release();
}

TEST_F(ResSprite, TexturesFromMemoryImages) {
    TextureCache* tc = TextureCache::getInstance();
    const unsigned char px[4] = {1, 2, 3, 4};
    Image* img = new Image();
    // Four bytes make one pixel of 1 x 1: red, green, blue and alpha in that order.
    ASSERT_TRUE(img->initWithRawData(px, 4, 1, 1));
    Texture2D* t = tc->addUIImage(img, "dot");
    ASSERT_NE(t, nullptr);
    // The image is not needed when the key is already there, so null is accepted here.
    EXPECT_EQ(tc->addUIImage(nullptr, "dot"), t);  // cached key wins
    EXPECT_EQ(t->getImage()->getPixel(0, 0), Color4B(1, 2, 3, 4));
    // The image came from new, so the test gives up its own reference. The texture stays in the
    // cache under its key.
    img->release();
    EXPECT_EQ(tc->textureForKey("dot"), t);
    tc->removeTexture(t);
    EXPECT_EQ(tc->textureForKey("dot"), nullptr);
}

TEST_F(ResSprite, SheetFramesFormat2) {
    SpriteFrameCache* fc = SpriteFrameCache::getInstance();
    ASSERT_TRUE(fc->addSpriteFramesWithFile("sheet/icons.plist"));
    EXPECT_EQ(fc->frameCount(), 3u);
    SpriteFrame* ok = fc->spriteFrameByName("btn_ok.png");
    ASSERT_NE(ok, nullptr);
    // The rect is the trimmed area in the sheet, 32 x 16. The original size, 34 x 20, is the
    // picture before trimming, and the offset places one within the other.
    EXPECT_EQ(ok->getRect(), Rect(0, 0, 32, 16));
    EXPECT_FALSE(ok->isRotated());
    EXPECT_EQ(ok->getOffset(), Vec2(1, -2));
    EXPECT_EQ(ok->getOriginalSize(), Size(34, 20));
    ASSERT_NE(ok->getTexture(), nullptr);
    // The sheet loads its picture through the texture cache, under a path in the sheet's own
    // folder. Anything else that asks for that path shares the texture.
    EXPECT_EQ(ok->getTexture(), TextureCache::getInstance()->textureForKey("sheet/icons.png"));
    SpriteFrame* cancel = fc->spriteFrameByName("btn_cancel.png");
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isRotated());
    // The size of a rotated frame is given as 16 x 30, the same size a sprite takes on when it
    // shows this frame.
    EXPECT_EQ(cancel->getRect(), Rect(32, 0, 16, 30));

    // Twice is harmless: same frames, same objects.
    ASSERT_TRUE(fc->addSpriteFramesWithFile("sheet/icons.plist"));
    EXPECT_EQ(fc->frameCount(), 3u);
    // The same object must come back, so that sprites and animations already using a frame stay in
    // step with the cache.
    EXPECT_EQ(fc->spriteFrameByName("btn_ok.png"), ok);
    EXPECT_EQ(fc->spriteFrameByName("nope.png"), nullptr);
}

TEST_F(ResSprite, SheetFormat0AndRemovalPerSheet) {
    SpriteFrameCache* fc = SpriteFrameCache::getInstance();
    ASSERT_TRUE(fc->addSpriteFramesWithFile("sheet/icons.plist"));
    ASSERT_TRUE(fc->addSpriteFramesWithFile("sheet/legacy.plist"));
    SpriteFrame* old = fc->spriteFrameByName("old_a.png");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->getRect(), Rect(0, 0, 10, 12));
    EXPECT_EQ(old->getOriginalSize(), Size(14, 12));  // negative widths read as their size
    // Offsets may be fractions, so they must not be cut to whole numbers.
    EXPECT_EQ(old->getOffset(), Vec2(0.5f, 0));
    // legacy.plist replaced "star.png".
    EXPECT_EQ(fc->spriteFrameByName("star.png")->getRect(), Rect(10, 0, 8, 8));
    // Three frames from the first sheet and two from the second share the name "star.png": 3 + 2 -
    // 1 = 4.
    EXPECT_EQ(fc->frameCount(), 4u);

    // Removal goes by the sheet a frame now belongs to, not by the names listed in the file. Going
    // by names would take away the replaced star as well.
    fc->removeSpriteFramesFromFile("sheet/icons.plist");
    EXPECT_FALSE(fc->hasSpriteFrame("btn_ok.png"));
    EXPECT_FALSE(fc->hasSpriteFrame("btn_cancel.png"));
    EXPECT_TRUE(fc->hasSpriteFrame("old_a.png"));
    EXPECT_TRUE(fc->hasSpriteFrame("star.png"));  // the other sheet's frame stays
    // Loaded again after removal.
    ASSERT_TRUE(fc->addSpriteFramesWithFile("sheet/icons.plist"));
    // Removal must also forget that the sheet was loaded. Otherwise the second load could be
    // skipped as already done, and the frame would stay missing.
    EXPECT_TRUE(fc->hasSpriteFrame("btn_ok.png"));
    fc->removeSpriteFrames();
    EXPECT_EQ(fc->frameCount(), 0u);
}

TEST_F(ResSprite, BrokenOrMissingSheetLoadsNothing) {
    SpriteFrameCache* fc = SpriteFrameCache::getInstance();
    // Turns off the notice for files that cannot be read, as the absent sheet is meant to fail.
    FileUtils::getInstance()->setPopupNotify(false);
    EXPECT_FALSE(fc->addSpriteFramesWithFile("sheet/broken.plist"));
    EXPECT_FALSE(fc->addSpriteFramesWithFile("sheet/absent.plist"));
    // Cut inside a multi-byte character: fails, reading nothing past the end.
    EXPECT_FALSE(fc->addSpriteFramesWithFile("sheet/cut_utf8.plist"));
    // One check covers all three failures: none may leave part of a sheet behind.
    EXPECT_EQ(fc->frameCount(), 0u);
}

// A sheet with a number that does not read loads none of its frames, and
// says so naming the sheet: read as 0, its frames would be 0 x 0, drawn
// nowhere and never hit by a finger. The sheet on disk: a good frame, then a
// width "abc"; the others are written here in each of the sheet's formats.
TEST_F(ResSprite, ASheetWithANumberThatDoesNotReadLoadsNothing) {
    // Collects the error lines logged from here on, so that each case can check what was reported.
    logged::Lines errors(LogLevel::Error);
    // Builds a sheet with one frame, "a.png". The format is passed as a whole XML element, so a
    // case can also give a format that is not a number.
    auto sheet = [](const std::string& format, const std::string& frame) {
        return "<plist><dict><key>frames</key><dict><key>a.png</key><dict>" + frame +
               "</dict></dict><key>metadata</key><dict><key>format</key>" + format +
               "<key>textureFileName</key><string>icons.png</string></dict></dict></plist>";
    };
    // The name labels the case in a failure message and also names its temporary file, so it must
    // be unique. Each case spoils one value: a cut exponent, a number too large, a nan, letters in
    // a size, or a unit after a digit.
    const struct {
        const char* name;
        std::string xml;  // empty: the fixture
    } cases[] = {
        {"unreadable_number", ""},
        {"format0_real", sheet("<integer>0</integer>", "<key>x</key><real>1.5e</real><key>width</key><integer>8</integer>")},
        {"format0_huge", sheet("<integer>0</integer>", "<key>width</key><real>1e300</real><key>height</key><integer>8</integer>")},
        {"format0_nan", sheet("<integer>0</integer>", "<key>offsetX</key><real>nan</real><key>width</key><integer>8</integer>")},
        {"format2_frame", sheet("<integer>2</integer>", "<key>frame</key><string>{{0,0},{abc,16}}</string>")},
        {"format2_offset", sheet("<integer>2</integer>", "<key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{1px,0}</string>")},
        {"format3_size", sheet("<integer>3</integer>", "<key>textureRect</key><string>{{0,0},{8,8}}</string><key>spriteSize</key><string>{8,x}</string>")},
        {"format_text", sheet("<integer>abc</integer>", "<key>frame</key><string>{{0,0},{8,8}}</string>")},
    };
    SpriteFrameCache* fc = SpriteFrameCache::getInstance();
    const std::string tmp = ::testing::TempDir();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lines of the previous case must go, as each case expects exactly one.
        errors.texts.clear();
        std::string file = "sheet/unreadable_number.plist";
        if (!c.xml.empty()) {
            file = tmp + "/" + c.name + ".plist";
            testsupport::writeFile(file, c.xml);
        }
        EXPECT_FALSE(fc->addSpriteFramesWithFile(file));
        // The fixture sheet has a good frame before the bad one, so a loader that added frames
        // while reading would leave one here.
        EXPECT_EQ(fc->frameCount(), 0u);
        // A failed sheet must not be marked as loaded, or a later call could take it for done and
        // report success without frames.
        EXPECT_FALSE(fc->isSpriteFramesWithFileLoaded(file));
        // One bad number gives one line, and the check also guards the index on the next line.
        ASSERT_EQ(errors.texts.size(), 1u);
        EXPECT_NE(errors.texts[0].find(file), std::string::npos) << errors.texts[0];
        if (!c.xml.empty()) std::remove(file.c_str());
    }
    // Numbers that read, in any of their written forms, still load.
    const std::string fine = tmp + "/fine.plist";
    // The written forms are spaces around a digit, a fraction, a negative zero and an exponent.
    testsupport::writeFile(fine, sheet("<integer>0</integer>",
                                       "<key>x</key><integer> 2 </integer><key>width</key><real>8.5</real>"
                                       "<key>height</key><integer>-0</integer><key>offsetX</key><real>1e1</real>"));
    ASSERT_TRUE(fc->addSpriteFramesWithFile(fine));
    // " 2 " reads as 2 and "-0" as 0, while the y that is not given counts as 0. A height of zero
    // is accepted here because it was read, not put in place of a bad number.
    EXPECT_EQ(fc->spriteFrameByName("a.png")->getRect(), Rect(2, 0, 8.5f, 0));
    // 1e1 reads as 10, and the offsetY that is not given counts as 0.
    EXPECT_EQ(fc->spriteFrameByName("a.png")->getOffset(), Vec2(10, 0));
    std::remove(fine.c_str());
}

TEST_F(ResSprite, SpriteCreationAndNullOnMissing) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet/icons.plist");
    Sprite* s = Sprite::createWithSpriteFrameName("btn_ok.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(34, 20));  // untrimmed size
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The texture rect stays the trimmed 32 x 16, while the content size above covers the
    // untrimmed 34 x 20. Layout therefore does not shift when a sheet is trimmed.
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 32, 16));
    EXPECT_EQ(s->getFrameName(), "btn_ok.png");
    s->setDisplayFrameWithName("btn_cancel.png");
    EXPECT_TRUE(s->isTextureRectRotated());
    // The new frame replaces the size as well as the picture.
    EXPECT_EQ(s->getContentSize(), Size(16, 30));
    EXPECT_TRUE(s->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName("btn_cancel.png")));
    EXPECT_EQ(s->displayFrame(), SpriteFrameCache::getInstance()->spriteFrameByName("btn_cancel.png"));
    s->setDisplayFrameWithName("missing.png");  // nothing changes
    EXPECT_EQ(s->getFrameName(), "btn_cancel.png");

    Sprite* f = Sprite::create("pics/badge.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getContentSize(), Size(40, 24));
    // A rect picks part of a texture, and the sprite takes the size of that part rather than the
    // full 40 x 24.
    Sprite* part = Sprite::createWithTexture(f->getTexture(), Rect(0, 0, 10, 5));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(10, 5));

    // Each factory returns null for a missing picture, frame or texture, so callers must check the
    // result before using it.
    EXPECT_EQ(Sprite::create("pics/none.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("none.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    // A sprite without a picture is valid and has no size until it gets a texture, whose full size
    // it then takes.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    empty->setTexture(f->getTexture());
    EXPECT_EQ(empty->getContentSize(), Size(40, 24));
}

TEST_F(ResSprite, BatchNodeTakesOnlyItsTexture) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet/icons.plist");
    // The sheet has already put this picture in the texture cache. The batch therefore gets the
    // same texture object as the star frame, which is why the star is accepted.
    SpriteBatchNode* batch = SpriteBatchNode::create("sheet/icons.png");
    ASSERT_NE(batch, nullptr);
    batch->addChild(Sprite::createWithSpriteFrameName("star.png"));
    batch->addChild(Sprite::create("pics/badge.png"));  // other texture: refused
    batch->addChild(Node::create());                    // not a sprite: refused
    // Refused children are dropped without an error, so the count is what shows that the star
    // alone went in.
    EXPECT_EQ(batch->getChildrenCount(), 1);
    EXPECT_EQ(SpriteBatchNode::create("pics/none.png"), nullptr);
}

TEST_F(ResSprite, Scale9SpriteSizes) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet/icons.plist");
    // The rect is the stretchable middle of the 34 x 20 frame. What is left at the right is 34 - 4
    // - 26 = 4.
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrameName("btn_ok.png", Rect(4, 4, 26, 12));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(34, 20));
    s->setPreferredSize(Size(200, 50));
    EXPECT_EQ(s->getContentSize(), Size(200, 50));
    // Stretching changes the content size and leaves the original size, from which the insets are
    // worked out.
    EXPECT_EQ(s->getOriginalSize(), Size(34, 20));
    EXPECT_FLOAT_EQ(s->getInsetRight(), 4);
    Scale9Sprite* f = Scale9Sprite::create(Rect(), "pics/badge.png");
    ASSERT_NE(f, nullptr);
    // An empty rect asks for the default. The picture is 40 x 24, so a third is 40 / 3 wide and 24
    // / 3 = 8 high.
    EXPECT_EQ(f->getCapInsets(), Rect(40.f / 3, 8, 40.f / 3, 8));  // middle third by default
    EXPECT_EQ(Scale9Sprite::create("pics/none.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("none.png"), nullptr);
}

TEST_F(ResSprite, ProgressTimerAndItsActions) {
    Sprite* bar = Sprite::create("pics/badge.png");
    ProgressTimer* p = ProgressTimer::create(bar);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_EQ(p->getContentSize(), Size(40, 24));
    p->setType(ProgressTimerType::BAR);
    // A midpoint at x = 0 with a change rate along x alone makes the bar grow from its left edge
    // at full height.
    p->setMidpoint(Vec2(0, 0.5f));
    p->setBarChangeRate(Vec2(1, 0));
    p->setPercentage(150);
    // Values above 100 are cut to 100.
    EXPECT_FLOAT_EQ(p->getPercentage(), 100);
    p->setPercentage(20);

    Scene* scene = Scene::create();
    // Actions advance with the running scene, so the timer has to be in one before the steps below
    // can move it.
    Director::getInstance()->runWithScene(scene);
    scene->addChild(p);
    p->runAction(ProgressTo::create(1.0f, 70));
    Director::getInstance()->step(30, 1.0 / 60);
    // Thirty steps of 1/60 are half a second: 20 + (70 - 20) / 2 = 45. One step is worth about
    // 0.83, so the tolerance of 0.5 would not hide a step lost at the start.
    EXPECT_NEAR(p->getPercentage(), 45, 0.5);
    // Ten steps more than the action needs, to show that it stops at exactly 70 and does not run
    // past it.
    Director::getInstance()->step(40, 1.0 / 60);
    EXPECT_FLOAT_EQ(p->getPercentage(), 70);
    // This action sets its own start. After one of its 30 steps the value is about 100 - 3.3 =
    // 96.7, which it could not be if it went on from 70.
    p->runAction(ProgressFromTo::create(0.5f, 100, 0));
    Director::getInstance()->step(1, 1.0 / 60);
    EXPECT_GT(p->getPercentage(), 90);
    Director::getInstance()->step(40, 1.0 / 60);
    EXPECT_FLOAT_EQ(p->getPercentage(), 0);
    std::string d;
    p->describe(d);
    EXPECT_NE(d.find("type=bar progress=0.0"), std::string::npos) << d;
    EXPECT_NE(d.find("texture=\"pics/badge.png\""), std::string::npos) << d;
    // The director is shared, so without this the scene would go on running in the tests that
    // follow.
    Director::getInstance()->reset();
}

TEST_F(ResSprite, AnimateShowsFramesAndRestores) {
    SpriteFrameCache* fc = SpriteFrameCache::getInstance();
    fc->addSpriteFramesWithFile("sheet/icons.plist");
    Animation* anim = Animation::createWithSpriteFrames(
        {fc->spriteFrameByName("btn_ok.png"), fc->spriteFrameByName("btn_cancel.png"), fc->spriteFrameByName("star.png")},
        0.1f, 2);
    anim->setRestoreOriginalFrame(true);
    // The duration of an Animation is a single pass: 3 x 0.1. The loop count comes in with
    // Animate, which lasts 2 x 0.3 = 0.6.
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);
    Sprite* s = Sprite::createWithSpriteFrameName("star.png");
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(s);
    Animate* a = Animate::create(anim);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.6f);
    s->runAction(a);
    std::vector<std::string> seen;
    // A frame lasts 0.1 and a step is 0.05, so each frame is sampled about twice and none is
    // skipped. The 40 steps make 2 seconds, well past the 0.6 of the action.
    for (int i = 0; i < 40; ++i) {
        Director::getInstance()->step(1, 0.05);
        // A name is stored when it differs from the last one, which turns the samples into a list
        // of changes.
        if (seen.empty() || seen.back() != s->getFrameName()) seen.push_back(s->getFrameName());
    }
    // Two loops of three frames, then the original frame again.
    std::vector<std::string> want = {"btn_ok.png", "btn_cancel.png", "star.png", "btn_ok.png", "btn_cancel.png", "star.png"};
    // Guards the begin() + 6 below, which needs at least six entries.
    ASSERT_GE(seen.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6), want);
    EXPECT_EQ(s->getFrameName(), "star.png");
    EXPECT_EQ(s->numberOfRunningActions(), 0);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    Director::getInstance()->reset();
}

TEST_F(ResSprite, RenderTexturePassesAndDrawLog) {
    // The draw log is shared, so what earlier tests drew must go before records are counted.
    DrawRecorder::clear();
    RenderTexture* rt = RenderTexture::create(64, 32);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(64, 32));
    // Render textures are stored with their rows from the bottom up, so the sprite that shows one
    // flips it back.
    EXPECT_TRUE(rt->getSprite()->isFlipY());
    Sprite* stencil = Sprite::create("pics/badge.png");
    rt->beginWithClear(0, 0, 0, 0.5f);
    // visit() draws the sprite at once, without a scene, into whichever target is open. Between
    // begin and end that is the render texture.
    stencil->visit();
    draw::setColor4B(255, 0, 0, 255);
    draw::line(Vec2(0, 0), Vec2(10, 0));
    rt->end();
    draw::line(Vec2(1, 1), Vec2(2, 2));  // on screen again

    auto quads = DrawRecorder::recordsOfKind(DrawRecord::Kind::Quad);
    ASSERT_EQ(quads.size(), 1u);
    // The quad is tagged with the path of its texture, which is how a record can be traced to a
    // picture.
    EXPECT_EQ(quads[0].tag, "pics/badge.png");
    EXPECT_EQ(quads[0].target, rt->getId());
    auto lines = DrawRecorder::recordsOfKind(DrawRecord::Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].target, rt->getId());
    // The colour set before the line is stored with it, so a later change of colour does not alter
    // the record.
    EXPECT_EQ(lines[0].color, Color4B(255, 0, 0, 255));
    EXPECT_EQ(lines[1].target, "");
    auto clears = DrawRecorder::recordsOfKind(DrawRecord::Kind::RenderClear);
    ASSERT_EQ(clears.size(), 1u);
    // Colours are given as fractions and stored as bytes: 0.5 x 255 = 127.5, rounded to 128.
    EXPECT_EQ(clears[0].color.a, 128);
    // The caller owns the image returned here and must release it.
    Image* img = rt->newImage();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getPixel(5, 5), Color4B(0, 0, 0, 128));
    img->release();
    // The drawing colour is shared state too, so it is put back before other tests draw.
    draw::resetState();
    DrawRecorder::clear();
}

// A render texture keeps what is drawn into it until its next clear, up to
// a bound: a pass that never ends its drawing cannot grow it without end.
TEST_F(ResSprite, RenderTextureKeepsItsDrawsUntilTheNextClearUpToABound) {
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 0, 1);
    draw::line(Vec2(0, 0), Vec2(1, 1));
    rt->end();
    draw::line(Vec2(2, 2), Vec2(3, 3));  // on screen: not kept
    rt->begin();                          // a pass without a clear adds to it
    draw::line(Vec2(4, 4), Vec2(5, 5));
    rt->end();
    // The two kept are the line from (0, 0) and the one from (4, 4). The line drawn between the
    // passes belongs to the screen, so it is not in between them.
    ASSERT_EQ(rt->content().size(), 2u);
    EXPECT_EQ(rt->content()[1].points[0], Vec2(4, 4));
    // A clear outside begin and end works as well, and empties the content.
    rt->clear(0, 0, 0, 0);
    EXPECT_TRUE(rt->content().empty());

    const bool logOn = DrawRecorder::isEnabled();
    // With the log off, the loop shows that a render texture keeps its content independently of
    // the log. The earlier setting is remembered and put back afterwards.
    DrawRecorder::setEnabled(false);
    rt->begin();
    // Five draws more than the bound; the extra ones are dropped.
    for (size_t i = 0; i < DrawRecorder::kMaxContent + 5; ++i) draw::line(Vec2(0, 0), Vec2(1, 1));
    rt->end();
    DrawRecorder::setEnabled(logOn);
    EXPECT_EQ(rt->content().size(), DrawRecorder::kMaxContent);
    draw::resetState();
    DrawRecorder::clear();
}

TEST_F(ResSprite, ShaderProgramKeepsWhatWasSet) {
    GLProgram* p = GLProgram::createWithByteArrays(kPositionTextureColorVert, "void main(){}");
    ASSERT_NE(p, nullptr);
    p->addAttribute(kAttributeNamePosition, kVertexAttrib_Position);
    p->addAttribute(kAttributeNameTexCoord, kVertexAttrib_TexCoords);
    // Attribute names are bound to their indexes by linking, so they must be added before it.
    ASSERT_TRUE(p->link());
    p->addAttribute(kAttributeNameColor, kVertexAttrib_Color);  // too late
    EXPECT_EQ(p->attributeIndex("a_texCoord"), 2);
    // An attribute added after linking has no index, which is reported as -1.
    EXPECT_EQ(p->attributeIndex("a_color"), -1);
    int loc = p->getUniformLocationForName("u_grey");
    p->setUniformLocationWith4f(loc, 0.299f, 0.587f, 0.114f, 1);
    ASSERT_NE(p->uniformValue("u_grey"), nullptr);
    // The value is stored by uniform name with all its parts, so index 1 is the second of the four
    // floats.
    EXPECT_FLOAT_EQ((*p->uniformValue("u_grey"))[1], 0.587f);
    EXPECT_EQ(GLProgram::createWithByteArrays("", "x"), nullptr);
    Sprite* s = Sprite::create();
    s->setShaderProgram(p);
    EXPECT_EQ(s->getShaderProgram(), p);
}

TEST_F(ResSprite, SceneDumpShowsFramesAndTextures) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet/icons.plist");
    Node* root = Node::create();
    Sprite* s = Sprite::createWithSpriteFrameName("star.png");
    // The flip is set so that the dump can be checked for printing it right after the frame name.
    s->setFlipX(true);
    root->addChild(s);
    root->addChild(Sprite::create("pics/badge.png"));
    std::string dump = dumpScene(root);
    EXPECT_NE(dump.find("Sprite"), std::string::npos);
    // A sprite made from a sheet is printed with its frame name, and one made from a picture file
    // with its texture path.
    EXPECT_NE(dump.find("frame=\"star.png\" flipX"), std::string::npos) << dump;
    EXPECT_NE(dump.find("texture=\"pics/badge.png\""), std::string::npos) << dump;
}

TEST_F(ResSprite, PlaceholderKeepsTheMissingNameAndSizeUntilARealFrameShows) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet/icons.plist");
    EXPECT_EQ(Sprite::create("pics/none.png"), nullptr);  // creation still fails on a missing picture
    EXPECT_EQ(Sprite::createWithSpriteFrameName("none.png"), nullptr);

    // There is no picture to measure, so the caller gives the size, and layout around the sprite
    // stays as planned.
    Sprite* s = Sprite::createPlaceholder("gr_info_bar.png", Size(120, 40));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getPlaceholderName(), "gr_info_bar.png");
    EXPECT_EQ(s->getContentSize(), Size(120, 40));
    EXPECT_EQ(s->getTexture(), nullptr);
    // An ordinary sprite has no placeholder name, so the name tells the two kinds apart.
    EXPECT_TRUE(Sprite::createWithSpriteFrameName("star.png")->getPlaceholderName().empty());

    Node* root = Node::create();
    root->addChild(s);
    // The dump names what is missing, so a gap on the screen can be traced to its file.
    EXPECT_NE(dumpScene(root).find("missing=\"gr_info_bar.png\""), std::string::npos) << dumpScene(root);

    s->setDisplayFrameWithName("none.png");  // another missing frame changes nothing
    EXPECT_EQ(s->getPlaceholderName(), "gr_info_bar.png");
    s->setPlaceholderName("gr_other.png");  // the match fallback renames it
    EXPECT_EQ(s->getPlaceholderName(), "gr_other.png");
    // Renaming changes the name alone; the size given at creation stays.
    EXPECT_EQ(s->getContentSize(), Size(120, 40));

    s->setDisplayFrameWithName("btn_ok.png");  // a real frame: an ordinary sprite again
    EXPECT_TRUE(s->getPlaceholderName().empty());
    // The size of the real frame replaces the planned 120 x 40.
    EXPECT_EQ(s->getContentSize(), Size(34, 20));
    std::string dump = dumpScene(root);
    // The placeholder name must be gone from the dump too, or a repaired sprite would still be
    // listed as missing.
    EXPECT_EQ(dump.find("missing="), std::string::npos) << dump;
    EXPECT_NE(dump.find("frame=\"btn_ok.png\""), std::string::npos) << dump;
}

TEST(ResSpriteSheets, RememberTheTextureTheyLoaded) {
    // The texture a sheet uses is the engine's to tell: callers that unload a
    // sheet's picture ask it instead of re-reading the plist.
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    // This test does not use the fixture, so it clears the shared frames and file settings itself,
    // here and at the end.
    cache->removeSpriteFrames();
    eng::FileUtils::resetForTests();
    // The root ends in a slash here, unlike the one the fixture uses; sheets load with either
    // form.
    eng::FileUtils::getInstance()->setResourceRoot(std::string(GAME_FIXTURES) + "/engine/res/");
    EXPECT_EQ(cache->textureFileForSheet("sheet/icons.plist"), "");
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet/icons.plist"));
    // The path is given with the sheet's folder in front, the form the texture cache takes as a
    // key, so a caller can pass it on to unload the picture.
    EXPECT_EQ(cache->textureFileForSheet("sheet/icons.plist"), "sheet/icons.png");
    cache->removeSpriteFramesFromFile("sheet/icons.plist");
    EXPECT_EQ(cache->textureFileForSheet("sheet/icons.plist"), "");
    cache->removeSpriteFrames();
    eng::FileUtils::resetForTests();
}
