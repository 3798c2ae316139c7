#pragma once
// Sprite frames (a rectangle of a texture) and the cache of frames loaded
// from sprite-sheet plists.
#include "eng/Ref.h"
#include "eng/Texture.h"
#include "eng/Types.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    bool initWithTextureFilename(const std::string& file, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize);

    // The texture; loaded through the texture cache on first use when the
    // frame was made from a file name (null when that file is missing).
    Texture2D* getTexture();
    void setTexture(Texture2D* texture);
    const std::string& getTextureFilename() const { return mTextureFile; }
    // Rectangle in the texture, unrotated size.
    const Rect& getRect() const { return mRect; }
    void setRect(const Rect& r) { mRect = r; }
    bool isRotated() const { return mRotated; }
    void setRotated(bool r) { mRotated = r; }
    const Vec2& getOffset() const { return mOffset; }
    void setOffset(const Vec2& o) { mOffset = o; }
    // The untrimmed size of the picture.
    const Size& getOriginalSize() const { return mOriginalSize; }
    void setOriginalSize(const Size& s) { mOriginalSize = s; }
    // The name it was cached under (empty for frames made directly).
    const std::string& getName() const { return mName; }
    void setName(const std::string& n) { mName = n; }

    SpriteFrame* clone() const;

private:
    Texture2D* mTexture = nullptr;  // retained
    std::string mTextureFile;
    Rect mRect;
    bool mRotated = false;
    Vec2 mOffset;
    Size mOriginalSize;
    std::string mName;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static SpriteFrameCache* sharedSpriteFrameCache() { return getInstance(); }

    // Loads every frame of a sheet. The texture is the plist's metadata
    // "textureFileName" (next to the plist), else the plist name with ".png".
    // Adding a sheet again is harmless. Returns false when the plist is
    // missing or unreadable.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames of the same name are replaced.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // The texture file a loaded sheet uses (its metadata's "textureFileName"
    // beside the plist, the file given when it was added, or the plist's name
    // with ".png"); "" when the sheet is not loaded.
    std::string textureFileForSheet(const std::string& plist) const;

    // Null (logged) when missing.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    SpriteFrame* getSpriteFrameByName(const std::string& name) const { return spriteFrameByName(name); }
    bool hasSpriteFrame(const std::string& name) const { return mFrames.count(name) != 0; }

    // Removes the frames the sheet added (unless replaced since by another).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    // Frames that only the cache holds.
    void removeUnusedSpriteFrames();
    size_t frameCount() const { return mFrames.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    bool loadSheet(const std::string& plist, Texture2D* texture, const std::string& textureFile);

    std::map<std::string, SpriteFrame*> mFrames;  // each retained once
    // Sheet (resolved plist path) -> names it added.
    std::map<std::string, std::vector<std::string>> mSheets;
    // Sheet (resolved plist path) -> its texture file.
    std::map<std::string, std::string> mSheetTextures;
};

}  // namespace eng
