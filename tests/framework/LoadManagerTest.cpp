/*
 * Checks that sheet groups load their frames and textures into the engine's two shared caches and
 * that unloading takes them out again. The tests walk the plist names given by LoadManager::sheets
 * and work out from each name which frames and texture to look for. Because the caches are
 * process-wide, the fixture empties them before and after each test, which is what lets the tests
 * compare total counts. Two tests put altered sheets under the update root, which must be set
 * before the load.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "FrameworkFixture.h"
#include "eng/Image.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "framework/LoadManager.h"

namespace {

class LoadManagerTest : public fwtest::ResourceTest {
protected:
    // The base SetUp runs first to set the resource root, and TearDown undoes things in the
    // reverse order.
    void SetUp() override {
        ResourceTest::SetUp();
        eng::Image::resetSizeManifest();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::Image::resetSizeManifest();
        ResourceTest::TearDown();
    }
    // Turns "guide/openfunc_icon.plist" into "openfunc_icon": the folder goes first, then the six
    // characters of ".plist". A name without a slash also works, because npos + 1 wraps to 0.
    static std::string base(const char* plist) {
        std::string s = plist;
        s = s.substr(s.find_last_of('/') + 1);
        return s.substr(0, s.size() - 6);
    }
    // Relies on the fixture sheets naming their frames after the plist, with _1.png and _2.png
    // added. It is false as soon as either frame is absent.
    static bool hasFrames(const char* plist) {
        auto* c = eng::SpriteFrameCache::getInstance();
        return c->hasSpriteFrame(base(plist) + "_1.png") && c->hasSpriteFrame(base(plist) + "_2.png");
    }
    // Unlike base, this keeps the folder, because the texture key is the path:
    // "guide/openfunc_icon.plist" gives "guide/openfunc_icon.png". It fits packaged sheets whose
    // picture shares the plist's name.
    static bool hasTexture(const char* plist) {
        std::string png = std::string(plist).substr(0, std::strlen(plist) - 6) + ".png";
        return eng::TextureCache::getInstance()->textureForKey(png) != nullptr;
    }
};

TEST_F(LoadManagerTest, PublicGroupEndsWithTheDialogGroup) {
    auto pub = LoadManager::sheets(LoadManager::Public);
    ASSERT_EQ(pub.size(), 8u);
    EXPECT_STREQ(pub.front(), "public/public_a4res1.plist");
    EXPECT_STREQ(pub[6], "public/public_res3.plist");
    EXPECT_STREQ(pub[7], "public/public_res4.plist");
}

TEST_F(LoadManagerTest, LoadTwiceThenUnloadLeavesNothingOfThePublicSheets) {
    LoadManager* lm = LoadManager::share();
    lm->loadPublic();
    lm->loadPublic();  // harmless
    for (const char* s : LoadManager::sheets(LoadManager::Public)) {
        EXPECT_TRUE(hasFrames(s)) << s;
        EXPECT_TRUE(hasTexture(s)) << s;
    }
    // Eight sheets of two frames each; the second load added none.
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->frameCount(), 16u);

    // A second group is loaded so that the check at the end can show that unloading the public
    // group leaves other groups' frames in place.
    lm->loadMainUI();
    lm->loadOffPublic();
    for (const char* s : LoadManager::sheets(LoadManager::Public)) {
        EXPECT_FALSE(hasFrames(s)) << s;
        EXPECT_FALSE(hasTexture(s)) << s;
    }
    for (const char* s : LoadManager::sheets(LoadManager::MainUI)) EXPECT_TRUE(hasFrames(s)) << s;
}

TEST_F(LoadManagerTest, UpdatedSheetIsLoadedFromTheUpdateRoot) {
    std::string root = tmp.string() + "/update/";
    useUpdateRoot(root);
    std::string sheet = eng::FileUtils::getInstance()->getStringFromFile("guide/openfunc_icon.plist");
    fwtest::writeFile(root + "guide/openfunc_icon.plist", sheet);
    fwtest::writeFile(root + "guide/openfunc_icon.png", "placeholder");
    LoadManager::share()->loadGuide();
    for (const char* s : LoadManager::sheets(LoadManager::Guide)) EXPECT_TRUE(hasFrames(s)) << s;
    // An updated picture is cached under its full path in the update root, so hasTexture, which
    // builds the relative key, would not find it.
    EXPECT_NE(eng::TextureCache::getInstance()->textureForKey(root + "guide/openfunc_icon.png"), nullptr);
    LoadManager::share()->loadOffGuide();
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->frameCount(), 0u);
    EXPECT_EQ(eng::TextureCache::getInstance()->textureCount(), 0u);
}

// A sheet's picture is named by the plist's metadata and need not share the
// plist's name; unloading must still let go of it.
TEST_F(LoadManagerTest, UnloadReleasesTheTextureTheMetadataNames) {
    std::string root = tmp.string() + "/update/";
    useUpdateRoot(root);
    std::string sheet = eng::FileUtils::getInstance()->getStringFromFile("guide/openfunc_icon.plist");
    const std::string from = "<string>openfunc_icon.png</string>";
    const size_t at = sheet.find(from);
    // Stops here if the fixture's text has changed, since replace throws when given npos as a
    // position.
    ASSERT_NE(at, std::string::npos);
    sheet.replace(at, from.size(), "<string>openfunc_icon_a8.pvr.ccz</string>");
    fwtest::writeFile(root + "guide/openfunc_icon.plist", sheet);
    fwtest::writeFile(root + "guide/openfunc_icon_a8.pvr.ccz", "placeholder");
    LoadManager::share()->loadGuide();
    ASSERT_NE(eng::TextureCache::getInstance()->textureForKey(root + "guide/openfunc_icon_a8.pvr.ccz"), nullptr);
    LoadManager::share()->loadOffGuide();
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->frameCount(), 0u);
    EXPECT_EQ(eng::TextureCache::getInstance()->textureCount(), 0u);
}

TEST_F(LoadManagerTest, MissingSheetsLeaveTheirFramesAbsent) {
    // The scratch folder holds no sheets, so the load finds nothing, and the unload below has to
    // cope with a group that never got in.
    eng::FileUtils::getInstance()->setResourceRoot(tmp.string());
    LoadManager::share()->loadPublicDialog();
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->frameCount(), 0u);
    LoadManager::share()->loadOffPublicDialog();
}

}  // namespace
