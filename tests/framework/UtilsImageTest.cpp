/*
 * Checks two helpers against a real file and a real node. A PNG is written to the fixture's
 * temporary directory, turned into a grey sprite and read back pixel by pixel, and a node's
 * rectangle is worked out from its position, anchor and size. Both tests also pin bad input: a
 * missing file gives a null sprite, a null node the zero rectangle.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "eng/Image.h"
#include "eng/Sprite.h"
#include "eng/Texture.h"
#include "framework/Utils.h"

namespace {

class UtilsImageTest : public fwtest::ResourceTest {};

TEST_F(UtilsImageTest, GreySpriteMixesTheChannelsAndKeepsAlpha) {
    // 3 x 1: red, green, and a half-transparent blue.
    const unsigned char rgba[] = {200, 0, 0, 255, 0, 250, 0, 255, 0, 0, 200, 128};
    eng::Image src;
    ASSERT_TRUE(src.initWithRawData(rgba, sizeof rgba, 3, 1));
    std::string path = tmp.string() + "/two.png";
    ASSERT_TRUE(src.saveToFile(path));

    eng::Sprite* sprite = Utils::createSpriteWithGrayColor(path);
    ASSERT_NE(sprite, nullptr);
    eng::Image* grey = sprite->getTexture()->getImage();
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->getPixel(0, 0), eng::Color4B(60, 60, 60, 255));    // 0.3 * 200
    EXPECT_EQ(grey->getPixel(1, 0), eng::Color4B(100, 100, 100, 255)); // 0.4 * 250
    eng::Color4B blue = grey->getPixel(2, 0);  // the file keeps colour under alpha only roughly
    EXPECT_EQ(blue.a, 128);
    EXPECT_EQ(blue.r, blue.g);
    EXPECT_EQ(blue.g, blue.b);
    // Blue weighs 0.3 as red does: 0.3 * 200 = 60.
    EXPECT_NEAR(blue.r, 60, 1);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(3, 1));
    EXPECT_EQ(Utils::createSpriteWithGrayColor(tmp.string() + "/missing.png"), nullptr);
}

TEST_F(UtilsImageTest, RectIsPositionLessAnchoredSize) {
    eng::Node* n = eng::Node::create();
    n->setContentSize(eng::Size(100, 40));
    n->setAnchorPoint(eng::Vec2(0.5f, 0.25f));
    n->setPosition(200, 100);
    // x is 200 - 0.5 * 100 = 150, y is 100 - 0.25 * 40 = 90.
    EXPECT_EQ(Utils::getRect(n), eng::Rect(150, 90, 100, 40));
    EXPECT_EQ(Utils::getRect(nullptr), eng::Rect::ZERO);
}

}  // namespace
