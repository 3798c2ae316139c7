#include "widgets/WidgetUtil.h"

#include <set>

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
