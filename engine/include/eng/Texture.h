#pragma once
// Textures: a size, a name and, when the picture was decoded or made from
// bytes, its pixels. The cache holds one reference per texture; a texture
// that nobody else holds is "unused".
#include "eng/Image.h"
#include "eng/Ref.h"
#include "eng/Types.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    // Takes the image's size and keeps a reference to it (for its pixels).
    bool initWithImage(Image* image);
    bool initWithSize(int pixelsWide, int pixelsHigh);

    int getPixelsWide() const { return mWidth; }
    int getPixelsHigh() const { return mHeight; }
    Size getContentSize() const { return Size(static_cast<float>(mWidth), static_cast<float>(mHeight)); }
    unsigned getName() const { return mName; }  // unique per texture, like a GL name
    // The cache key (resolved path or the key given to addUIImage).
    const std::string& getKey() const { return mKey; }
    // The name the texture was asked for by (for the scene dump).
    const std::string& getFileName() const { return mFileName; }
    Image* getImage() const { return mImage; }  // null without pixels
    bool hasPremultipliedAlpha() const { return true; }
    void setAntiAliasTexParameters() { mAntiAlias = true; }
    void setAliasTexParameters() { mAntiAlias = false; }
    bool isAntiAlias() const { return mAntiAlias; }

    void setKeyAndFileName(const std::string& key, const std::string& fileName) {
        mKey = key;
        mFileName = fileName;
    }

private:
    int mWidth = 0;
    int mHeight = 0;
    unsigned mName = 0;
    bool mAntiAlias = true;
    std::string mKey;
    std::string mFileName;
    Image* mImage = nullptr;  // retained
};

class TextureCache {
public:
    static TextureCache* getInstance();
    static TextureCache* sharedTextureCache() { return getInstance(); }

    // Loads (or finds) the texture of a picture file; null (logged) when the
    // file is missing or unreadable.
    Texture2D* addImage(const std::string& name);
    // A texture from an image made in memory, cached under the key (an empty
    // key: not cached, the texture is autoreleased). An existing key returns
    // the cached texture.
    Texture2D* addUIImage(Image* image, const std::string& key);
    Texture2D* textureForKey(const std::string& name) const;
    Texture2D* getTextureForKey(const std::string& name) const { return textureForKey(name); }

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    // Drops every texture that only the cache holds.
    void removeUnusedTextures();
    size_t textureCount() const { return mTextures.size(); }
    std::vector<std::string> keys() const;

private:
    TextureCache() = default;
    ~TextureCache();
    std::string keyFor(const std::string& name) const;

    std::map<std::string, Texture2D*> mTextures;  // each retained once
};

}  // namespace eng
