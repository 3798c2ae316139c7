/*
 * Reads pack files into region records and finds the textures and sprites that show them. A pack
 * goes from resource name to bytes to XML, and each region is handed to the caller's function as
 * it is read, so nothing is gathered here. The look-ups try the caches first and end in a
 * placeholder, which lets callers use the result without a null check of the sprite.
 */
#include "match/MatchAssets.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include <tinyxml.h>

#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "framework/ResManager.h"
#include "framework/XmlUtil.h"

namespace matchassets {

namespace {
const char* const kPlaceholderKey = "<match placeholder>";
}

// Only fetches the bytes; parsing them is left to the caller.
bool loadXml(const std::string& name, std::string& bytes, const char* tag) {
    std::string path = ResManager::share()->getResPath(name);
    if (path.empty() || !eng::FileUtils::getInstance()->getFileData(path, bytes)) {
        eng::logMissing(eng::LogLevel::Warn, tag, name, "cannot read %s", name.c_str());
        return false;
    }
    return true;
}

bool readPack(const std::string& name, std::string& atlas, const std::function<void(const Frame_Data&)>& onRegion) {
    std::string bytes;
    return loadXml(name, bytes, "MatchAssets") && parsePack(bytes, name, atlas, onRegion);
}

bool parsePack(const std::string& bytes, const std::string& name, std::string& atlas,
               const std::function<void(const Frame_Data&)>& onRegion) {
    TiXmlDocument doc;
    // A broken document returns before `atlas` is written or `onRegion` is called, so the caller's
    // values stay as they were.
    if (!xmlutil::parse(doc, bytes, name)) return false;
    const TiXmlElement* root = doc.RootElement();
    atlas = "ground/" + xmlutil::attrAt(root, 0);
    for (const TiXmlElement* e : xmlutil::children(root)) {
        Frame_Data f;
        f.name = xmlutil::attrAt(e, 0);
        int* slots[8] = {&f.a1, &f.a2, &f.a3, &f.a4, &f.a5, &f.a6, &f.a7, &f.a8};
        // Attribute 0 is the name, so slot i takes attribute i + 1: a1 comes from attribute 1 and
        // a8 from attribute 8. The order of attributes in the file therefore matters, not their
        // names; atoi turns text without a leading number into 0.
        for (int i = 0; i < 8; ++i) *slots[i] = std::atoi(xmlutil::attrAt(e, i + 1).c_str());
        onRegion(f);
    }
    return true;
}

// Textures are cached under the resolved path, while the log remembers the unresolved one. The set
// of logged paths has no lock, so unlike parsePack this belongs on one thread.
eng::Texture2D* atlasTexture(const std::string& atlasPath) {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    // No name: the pack that names the atlas was not read (and said so), so
    // there is no file to look up; every sprite of it is a placeholder.
    if (!atlasPath.empty()) {
        std::string path = ResManager::share()->getResPath(atlasPath);
        if (!path.empty()) {
            if (eng::Texture2D* t = cache->textureForKey(path)) return t;
            if (ResManager::share()->fileIsExsit(atlasPath))
                if (eng::Texture2D* t = cache->addImage(path)) return t;
        }
        static std::set<std::string> logged;
        if (logged.insert(atlasPath).second)
            eng::logMissing(eng::LogLevel::Warn, "MatchAssets", atlasPath, "no atlas %s: placeholder", atlasPath.c_str());
    }
    // One placeholder serves every missing atlas: it is made on the first miss and found by its
    // key afterwards.
    if (eng::Texture2D* t = cache->textureForKey(kPlaceholderKey)) return t;
    auto* img = new eng::Image();
    const unsigned char px[4] = {0, 0, 0, 0};
    img->initWithRawData(px, 4, 1, 1);
    eng::Texture2D* t = cache->addUIImage(img, kPlaceholderKey);
    // Gives up the reference that `new` created.
    img->release();
    return t;
}

bool isPlaceholder(const eng::Texture2D* t) { return t && t->getKey() == kPlaceholderKey; }

eng::Sprite* frameSprite(const std::string& frameName) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // Asking first keeps an absent frame from being requested; a failed creation also falls
    // through to the placeholder.
    if (frames->hasSpriteFrame(frameName))
        if (eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frameName)) return s;
    eng::logMissing(eng::LogLevel::Warn, "MatchAssets", frameName, "no sprite frame %s: placeholder", frameName.c_str());
    return missingSprite(frameName, eng::Image::pictureSize(frameName));
}

eng::Sprite* missingSprite(const std::string& name, const eng::Size& size, eng::Texture2D* batchTexture) {
    // Starts with an empty size because the wanted one is set last, below.
    eng::Sprite* s = eng::Sprite::createPlaceholder(name, eng::Size());
    if (batchTexture) s->setTexture(batchTexture);
    s->setTextureRect(eng::Rect(eng::Vec2(), size));  // after the texture, which would take its own size
    return s;
}

eng::Sprite* regionSprite(eng::Texture2D* texture, const eng::Rect& rect) {
    // A null texture and a failed creation both end in an empty sprite.
    eng::Sprite* s = texture ? eng::Sprite::createWithTexture(texture, rect) : nullptr;
    return s ? s : eng::Sprite::create();
}

std::string padded(int n, int width) {
    char buf[32];
    // The width is a minimum: padded(7, 4) gives "0007", but padded(12345, 4) keeps all five
    // digits. Output is cut at 31 characters.
    std::snprintf(buf, sizeof buf, "%0*d", width, n);
    return buf;
}

}  // namespace matchassets
