#pragma once
// A running scene over the widget fixture resources, fresh for every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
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

inline eng::SnapshotImage picture() {
    eng::SnapshotImage img;
    EXPECT_TRUE(eng::renderSnapshot(nullptr, img, 1.0));
    return img;
}

// The pixel covering scene point (x, y) (y-up), as the picture shows it.
inline eng::Color4B at(const eng::SnapshotImage& img, float x, float y) {
    return img.pixel(static_cast<int>(x), img.height - 1 - static_cast<int>(y));
}

inline bool near(const eng::Color4B& a, const eng::Color4B& b, int tolerance = 2) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance &&
           d(a.a, b.a) <= tolerance;
}

// The scene x of the pixel columns on row y, from x0 to x1 (exclusive),
// whose pixel is near `c`.
inline std::vector<int> columnsOf(const eng::SnapshotImage& img, int y, int x0, int x1, const eng::Color4B& c,
                                  int tolerance = 2) {
    std::vector<int> out;
    for (int x = x0; x < x1; ++x)
        if (near(at(img, x + 0.5f, y + 0.5f), c, tolerance)) out.push_back(x);
    return out;
}

// The scene y of the pixel rows in column x, from y0 to y1 (exclusive),
// whose pixel is near `c`.
inline std::vector<int> rowsOf(const eng::SnapshotImage& img, int x, int y0, int y1, const eng::Color4B& c,
                               int tolerance = 2) {
    std::vector<int> out;
    for (int y = y0; y < y1; ++y)
        if (near(at(img, x + 0.5f, y + 0.5f), c, tolerance)) out.push_back(y);
    return out;
}

// An in-memory texture of one colour, w x h, under `key`.
inline eng::Texture2D* plainTexture(const std::string& key, int w, int h, const eng::Color4B& c) {
    std::vector<unsigned char> raw;
    for (int i = 0; i < w * h; ++i) raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
    eng::Image* img = new eng::Image();
    eng::Texture2D* t = nullptr;
    if (img->initWithRawData(raw.data(), raw.size(), w, h)) t = eng::TextureCache::getInstance()->addUIImage(img, key);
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
    eng::Ref* last = nullptr;
};

}  // namespace wtest
