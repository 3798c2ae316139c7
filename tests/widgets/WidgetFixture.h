/*
 * Gives each widget test a running scene with the engine's shared state reset before and after it,
 * so no test sees what another left behind. Tests derive from the fixture, add nodes to its scene
 * and step frames by hand. Helpers supply one-colour textures, pixel queries on the rendered
 * picture and a target that counts call-backs.
 */
#pragma once
// A running scene over the widget fixture resources, fresh for every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "support/Pixels.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/Snapshot.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "eng/Touch.h"
#include "eng/UserDefault.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "widgets/DialogHooks.h"

namespace wtest {

inline std::string res() { return GAME_FIXTURES "/widgets/res"; }

class SceneTest : public ::testing::Test {
protected:
    // Shared state is reset first and the scene is run last, so that nodes a test creates find the
    // fixture's resource root. An override has to call this before it uses the scene.
    void SetUp() override {
        eng::Director::getInstance()->reset();
        eng::FileUtils::resetForTests();
        eng::FileUtils::getInstance()->setResourceRoot(res());
        ResManager::resetRoots();
        MLanguage::destroy();
        eng::UserDefault::resetForTests();
        DialogHooks::reset();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
    // The director is reset before the sprite frames and textures are dropped, so the scene is
    // taken down ahead of the caches it drew from.
    void TearDown() override {
        eng::Director::getInstance()->reset();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        DialogHooks::reset();
        MLanguage::destroy();
        ResManager::resetRoots();
        eng::FileUtils::resetForTests();
    }
    void frames(int n = 1) { eng::Director::getInstance()->step(n); }
    eng::Scene* scene = nullptr;
};

// ---- the picture the renderer makes of the running scene ----
using pixels::at;
using pixels::columnsOf;
using pixels::near;
using pixels::picture;
using pixels::rowsOf;
using pixels::shows;

// An in-memory texture of one colour, w x h, under `key`.
inline eng::Texture2D* plainTexture(const std::string& key, int w, int h, const eng::Color4B& c) {
    std::vector<unsigned char> raw;
    // Four bytes a pixel in the order r, g, b, a: a 2 x 3 texture needs 24 bytes.
    for (int i = 0; i < w * h; ++i) raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
    eng::Image* img = new eng::Image();
    eng::Texture2D* t = nullptr;
    // The result stays null if the image rejects the data.
    if (img->initWithRawData(raw.data(), raw.size(), w, h)) t = eng::TextureCache::getInstance()->addUIImage(img, key);
    // Gives up the reference that came with new; the caller gets the texture, not the image.
    img->release();
    return t;
}

// Counts call-backs by sender.
class Recorder : public eng::Ref {
public:
    void onClick(eng::Ref* sender) {
        ++clicks;
        last = sender;
    }
    void onOther(eng::Ref* sender) { ++others; }
    void onPlain() { ++plain; }
    int clicks = 0;
    int others = 0;
    int plain = 0;
    // Not retained, so it is good for comparing senders but may outlive the node it points to.
    eng::Ref* last = nullptr;
};

}  // namespace wtest
