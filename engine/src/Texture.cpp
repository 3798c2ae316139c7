/*
 * Loads images into reference-counted textures and shares them through a map. The map owns the
 * creation reference of its textures, so a caller that keeps one beyond its removal must hold its
 * own. Textures loaded from a file are stored under the resolved path, those made from a ready
 * image under the caller's key as given, which is why lookups try both forms.
 */
#include "eng/Texture.h"

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace eng {
namespace {
unsigned gNextName = 1;
}

Texture2D::Texture2D() : mName(gNextName++) {}

Texture2D::~Texture2D() {
    if (mImage) mImage->release();
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    mWidth = image->getWidth();
    mHeight = image->getHeight();
    if (image->mayHavePixels()) {
        // Retaining before the old image is released keeps the object alive when the same image is
        // passed in again.
        image->retain();
        if (mImage) mImage->release();
        mImage = image;
    }
    return true;
}

bool Texture2D::initWithSize(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    mWidth = w;
    mHeight = h;
    return true;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::~TextureCache() {
    for (auto& kv : mTextures) kv.second->release();
}

std::string TextureCache::keyFor(const std::string& name) const { return FileUtils::getInstance()->resolve(name); }

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    // Keyed by the resolved path, so two names that resolve to one file share one texture.
    std::string key = keyFor(name);
    auto it = mTextures.find(key);
    if (it != mTextures.end()) return it->second;
    Image* image = new Image();
    Texture2D* tex = nullptr;
    if (image->initWithImageFile(name)) {
        tex = new Texture2D();
        if (tex->initWithImage(image)) {
            tex->setKeyAndFileName(key, name);
            mTextures[key] = tex;
        } else {
            tex->release();
            tex = nullptr;
        }
    }
    // Drops the creation reference; a texture that keeps the image took its own in initWithImage.
    // A failed load leaves no entry, so the next call tries the file again.
    image->release();
    if (!tex) eng::logMissing(eng::LogLevel::Error, "TextureCache", name, "cannot load texture %s", name.c_str());
    return tex;
}

Texture2D* TextureCache::addUIImage(Image* image, const std::string& key) {
    // A hit returns the stored texture and ignores the image, even a null one.
    if (!key.empty()) {
        auto it = mTextures.find(key);
        if (it != mTextures.end()) return it->second;
    }
    if (!image) return nullptr;
    auto* tex = new Texture2D();
    if (!tex->initWithImage(image)) {
        tex->release();
        ENG_LOGE("TextureCache", "cannot make a texture from an image (key '%s')", key.c_str());
        return nullptr;
    }
    tex->setKeyAndFileName(key, key);
    if (key.empty()) {
        // Without a key no map entry owns the texture, so its creation reference goes to the
        // autorelease pool and the caller must retain it to keep it.
        tex->autorelease();
        return tex;
    }
    mTextures[key] = tex;
    return tex;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = mTextures.find(name);
    // The name as given comes first, since addUIImage keys are stored unresolved; the resolved
    // path then finds what addImage stored.
    if (it == mTextures.end()) it = mTextures.find(keyFor(name));
    return it == mTextures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = mTextures.begin(); it != mTextures.end(); ++it) {
        if (it->second == texture) {
            mTextures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = mTextures.find(name);
    if (it == mTextures.end()) it = mTextures.find(keyFor(name));
    if (it == mTextures.end()) return;
    Texture2D* t = it->second;
    mTextures.erase(it);
    t->release();
}

void TextureCache::removeAllTextures() {
    // The map is emptied before the releases, so code run by a texture's destruction finds no
    // entry that is about to go.
    auto all = std::move(mTextures);
    mTextures.clear();
    for (auto& kv : all) kv.second->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        // A count of 1 means the map holds the last reference; a texture retained elsewhere stays
        // cached.
        if (it->second->getReferenceCount() == 1) {
            Texture2D* t = it->second;
            it = mTextures.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

std::vector<std::string> TextureCache::keys() const {
    std::vector<std::string> k;
    for (const auto& kv : mTextures) k.push_back(kv.first);
    return k;
}

}  // namespace eng
