#include "widgets/WidgetUtil.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"

namespace widgetutil {

eng::Sprite* pictureOrPlaceholder(const std::string& name, bool fromFrame) {
    eng::Sprite* s = nullptr;
    if (fromFrame) {
        if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) s = eng::Sprite::createWithSpriteFrameName(name);
    } else if (eng::FileUtils::getInstance()->isFileExist(name)) {
        s = eng::Sprite::create(name);
    }
    if (s) return s;
    static std::set<std::string> logged;
    if (logged.insert(name).second) eng::logMissing(eng::LogLevel::Warn, "widgets", name, "no picture %s: placeholder", name.c_str());
    return eng::Sprite::createPlaceholder(name, eng::Image::pictureSize(name));
}

namespace {
// An opaque white picture of w x h pixels, cached by its size.
eng::Texture2D* whiteTexture(int w, int h) {
    const std::string key = "widgets/solid_" + std::to_string(w) + "x" + std::to_string(h);
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    if (eng::Texture2D* t = cache->textureForKey(key)) return t;
    const std::vector<unsigned char> white(static_cast<size_t>(w) * h * 4, 255);
    eng::Image* img = new eng::Image();
    eng::Texture2D* t = nullptr;
    if (img->initWithRawData(white.data(), white.size(), w, h)) t = cache->addUIImage(img, key);
    img->release();
    return t;
}

// A box side as whole texture pixels: at least one, at most kMostSide.
constexpr int kMostSide = 2048;
int pixelsFor(float side) {
    if (!(side > 1.f)) return 1;
    if (side >= kMostSide) return kMostSide;
    return static_cast<int>(std::ceil(side));
}
}  // namespace

eng::Texture2D* solidPixelTexture() { return whiteTexture(1, 1); }

eng::Sprite* solidSprite(float width, float height, const eng::Color3B& color) {
    // The texture rectangle is the box itself, so the quad drawn covers the
    // whole box (a one-pixel rectangle in a larger box draws one dot in its
    // middle). Its picture is white and at least the box's size, so the
    // rectangle never reaches past it.
    const float w = std::isfinite(width) && width > 0 ? std::min(width, static_cast<float>(kMostSide)) : 0.f;
    const float h = std::isfinite(height) && height > 0 ? std::min(height, static_cast<float>(kMostSide)) : 0.f;
    eng::Texture2D* t = whiteTexture(pixelsFor(w), pixelsFor(h));
    eng::Sprite* s = t ? eng::Sprite::createWithTexture(t, eng::Rect(0, 0, w, h)) : eng::Sprite::create();
    if (!s) return nullptr;
    s->setTextureRect(eng::Rect(0, 0, w, h));
    s->setColor(color);
    return s;
}

eng::Rect anchoredWorldRect(const eng::Node* node, const eng::Vec2& anchor, float scale) {
    const eng::Size& cs = node->getContentSize();
    const float w = cs.width * scale;
    const float h = cs.height * scale;
    // The node's own point that sits at its position: its origin for a layer
    // (which ignores its anchor for placement, as the buttons do), else its
    // anchor point.
    const eng::Vec2 at = node->isIgnoreAnchorPointForPosition() ? eng::Vec2() : node->getAnchorPointInPoints();
    const eng::Rect local(at.x - w * anchor.x, at.y - h * anchor.y, w, h);
    // Every scale and place above the node moves what is drawn, so the
    // corners go through the whole transform to the world.
    return node->nodeToWorldTransform().apply(local);
}

bool visibleUpToRoot(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace widgetutil
