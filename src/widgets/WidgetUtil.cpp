#include "widgets/WidgetUtil.h"

#include <set>

#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"

namespace widgetutil {

eng::Texture2D* solidPixelTexture() {
    static const char* kKey = "widgets/solid_pixel";
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    if (eng::Texture2D* t = cache->textureForKey(kKey)) return t;
    const unsigned char white[4] = {255, 255, 255, 255};
    eng::Image* img = new eng::Image();
    eng::Texture2D* t = nullptr;
    if (img->initWithRawData(white, sizeof white, 1, 1)) t = cache->addUIImage(img, kKey);
    img->release();
    return t;
}

eng::Sprite* frameSprite(const std::string& frameName) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    if (frames->hasSpriteFrame(frameName))
        if (eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frameName)) return s;
    static std::set<std::string> logged;
    if (logged.insert(frameName).second) ENG_LOGW("widgets", "no sprite frame %s: placeholder", frameName.c_str());
    return missingSprite(frameName, eng::Image::pictureSize(frameName));
}

eng::Sprite* missingSprite(const std::string& name, const eng::Size& size, eng::Texture2D* batchTexture) {
    eng::Sprite* s = eng::Sprite::createPlaceholder(name, eng::Size());
    if (batchTexture) s->setTexture(batchTexture);
    s->setTextureRect(eng::Rect(eng::Vec2(), size));  // after the texture, which would take its own size
    return s;
}

eng::Sprite* solidSprite(float width, float height, const eng::Color3B& color) {
    eng::Texture2D* t = solidPixelTexture();
    eng::Sprite* s = t ? eng::Sprite::createWithTexture(t, eng::Rect(0, 0, 1, 1)) : eng::Sprite::create();
    if (!s) return nullptr;
    s->setTextureRect(eng::Rect(0, 0, 1, 1), false, eng::Size(width, height));
    s->setContentSize(eng::Size(width, height));
    s->setColor(color);
    return s;
}

eng::Rect anchoredWorldRect(const eng::Node* node, const eng::Vec2& anchor, float scale) {
    const eng::Size& cs = node->getContentSize();
    eng::Vec2 origin = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                         : node->getPosition();
    const float w = cs.width * scale;
    const float h = cs.height * scale;
    return eng::Rect(origin.x - w * anchor.x, origin.y - h * anchor.y, w, h);
}

bool selfAndParentVisible(const eng::Node* node) {
    if (!node->isVisible()) return false;
    return !node->getParent() || node->getParent()->isVisible();
}

}  // namespace widgetutil
