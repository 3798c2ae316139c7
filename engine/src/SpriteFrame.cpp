/*
 * Describes pieces of textures as frames and keeps a cache of frames by name, filled from plist
 * sprite sheets. A frame made from a file name loads its texture on the first getTexture call,
 * while one made from a texture holds a reference from the start. Loading a sheet reads its frames
 * into plain records, settles the texture, and then stores each frame under its name and aliases.
 * mFrames owns one reference per name, mSheets lists the names each sheet path brought, and
 * mSheetTextures keeps the texture file; removing a sheet works from that list of names.
 */
#include "eng/SpriteFrame.h"

#include "Plist.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Numbers.h"

namespace eng {

// ---- SpriteFrame ----

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    // The short form stands for an untrimmed frame: not rotated, no offset, and an original size
    // equal to the rect's.
    return create(textureFile, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    return createAutoreleasedWith<SpriteFrame>([&](SpriteFrame* f) {
        return f->initWithTextureFilename(textureFile, rect, rotated, offset, originalSize);
    });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    return createAutoreleasedWith<SpriteFrame>(
        [&](SpriteFrame* f) { return f->initWithTexture(texture, rect, rotated, offset, originalSize); });
}

SpriteFrame::~SpriteFrame() {
    // Balances the retain in setTexture. A frame whose file was never loaded has nothing to
    // release.
    if (mTexture) mTexture->release();
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    setTexture(texture);
    // Skipped for a null texture, which is why clone copies the file name itself.
    if (texture) mTextureFile = texture->getFileName();
    mRect = rect;
    mRotated = rotated;
    mOffset = offset;
    mOriginalSize = originalSize;
    return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& file, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
    // Only the name is kept, so this succeeds even when the file does not exist; the load waits
    // for getTexture.
    mTextureFile = file;
    mRect = rect;
    mRotated = rotated;
    mOffset = offset;
    mOriginalSize = originalSize;
    return true;
}

Texture2D* SpriteFrame::getTexture() {
    // If the load fails mTexture stays null, so the next call tries again.
    if (!mTexture && !mTextureFile.empty()) setTexture(TextureCache::getInstance()->addImage(mTextureFile));
    return mTexture;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    // Retain before release: when the same texture is set again, its last reference is not dropped
    // in between.
    if (texture) texture->retain();
    if (mTexture) mTexture->release();
    mTexture = texture;
}

SpriteFrame* SpriteFrame::clone() const {
    auto* f = new SpriteFrame();
    f->initWithTexture(mTexture, mRect, mRotated, mOffset, mOriginalSize);
    // Needed when the source has not loaded its texture yet: the copy can then load it from the
    // same file.
    f->mTextureFile = mTextureFile;
    f->mName = mName;
    f->autorelease();
    return f;
}

// ---- SpriteFrameCache ----

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Built on the first call and destroyed at program exit.
    static SpriteFrameCache instance;
    return &instance;
}

SpriteFrameCache::~SpriteFrameCache() {
    // A frame stored under several names is released once for each, matching the retain per name
    // in addSpriteFrame.
    for (auto& kv : mFrames) kv.second->release();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Retained before the old entry is released, so adding a frame again under its own name keeps
    // it alive: a count of 1 goes to 2 and back to 1.
    frame->retain();
    // The first name stays; an alias added later does not rename the frame.
    if (frame->getName().empty()) frame->setName(name);
    auto it = mFrames.find(name);
    if (it != mFrames.end()) {
        // On a duplicate name the later frame wins. Code that retained the old frame still has it.
        it->second->release();
        it->second = frame;
    } else {
        mFrames[name] = frame;
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    // mSheets is keyed by path, so the name is resolved before the lookup.
    return mSheets.count(FileUtils::getInstance()->resolve(plist)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return loadSheet(plist, nullptr, ""); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return loadSheet(plist, nullptr, textureFile);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    return loadSheet(plist, texture, "");
}

// The public overloads all end here. A given texture wins over textureFile, and with neither the
// file is worked out from the sheet. A sheet already loaded returns true and keeps its frames and
// texture, whatever is passed now. The cache is not touched until all frames have been read, so a
// false return leaves it as it was.
bool SpriteFrameCache::loadSheet(const std::string& plistName, Texture2D* texture, const std::string& textureFile) {
    FileUtils* fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(plistName);
    if (mSheets.count(path)) return true;  // already loaded
    std::string xml;
    if (!fu->getFileData(path, xml)) {
        eng::logMissing(eng::LogLevel::Error, "SpriteFrameCache", plistName, "sprite sheet not found: %s", plistName.c_str());
        return false;
    }
    plist::Value root;
    if (!plist::parse(xml, root) || !root.isDict()) {
        ENG_LOGE("SpriteFrameCache", "sprite sheet unreadable: %s", plistName.c_str());
        return false;
    }
    const plist::Value* frames = root.get("frames");
    const plist::Value* meta = root.get("metadata");
    // A format that is no whole number (not a number, NaN, huge) counts as unknown.
    int format = 0;
    // Stays true without metadata, which leaves the format at 0.
    bool formatRead = true;
    if (meta) {
        const double f = meta->num("format", 0, formatRead);
        // -1 lies outside 0 to 3, so the range test below turns away unreadable and unknown
        // formats alike.
        if (!formatRead || !toIntChecked(f, format, "sprite sheet metadata/format")) format = -1;
    }
    if (!frames || !frames->isDict() || format < 0 || format > 3) {
        ENG_LOGE("SpriteFrameCache", "sprite sheet %s: no frames or unknown format %d", plistName.c_str(), format);
        return false;
    }

    // Every frame read first: a sheet with a number that does not read
    // (a frame at 0 x 0 could never be seen or touched) loads nothing.
    struct Read {
        std::string name;
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size source;
        // Filled for format 3 only.
        std::vector<std::string> aliases;
    };
    std::vector<Read> read;
    for (const auto& kv : frames->dict) {
        const plist::Value& f = kv.second;
        // An entry that is no dictionary is passed over and does not fail the sheet.
        if (!f.isDict()) continue;
        Read r;
        r.name = kv.first;
        // One flag goes through all the reads of this frame and is tested once after the branches.
        bool ok = true;
        if (format == 0) {
            auto number = [&f, &ok](const char* key) { return static_cast<float>(f.num(key, 0, ok)); };
            r.rect = Rect(number("x"), number("y"), number("width"), number("height"));
            r.offset = Vec2(number("offsetX"), number("offsetY"));
            r.source = Size(number("originalWidth"), number("originalHeight"));
            // The sign of a format 0 size is dropped: -64 becomes 64.
            if (r.source.width < 0) r.source.width = -r.source.width;
            if (r.source.height < 0) r.source.height = -r.source.height;
        } else if (format == 1 || format == 2) {
            r.rect = plist::rectFromString(f.str("frame"), ok);
            // The rotated flag is looked at for format 2 only; a format 1 frame is never rotated.
            r.rotated = format == 2 && f.boolean("rotated");
            r.offset = plist::pointFromString(f.str("offset"), ok);
            r.source = plist::sizeFromString(f.str("sourceSize"), ok);
        } else {
            Size sz = plist::sizeFromString(f.str("spriteSize"), ok);
            Rect tr = plist::rectFromString(f.str("textureRect"), ok);
            // The origin comes from textureRect and the size from spriteSize when that has a
            // width. A textureRect at (10, 20) of 30 x 40 with a spriteSize of 40 x 30 gives a
            // rect at (10, 20) of 40 x 30.
            r.rect = Rect(tr.origin, sz.width > 0 ? sz : tr.size);
            r.rotated = f.boolean("textureRotated");
            r.offset = plist::pointFromString(f.str("spriteOffset"), ok);
            r.source = plist::sizeFromString(f.str("spriteSourceSize"), ok);
            if (const plist::Value* a = f.get("aliases"))
                for (const plist::Value& al : a->array) r.aliases.push_back(al.text);
        }
        if (!ok) {
            ENG_LOGE("SpriteFrameCache", "sprite sheet %s: frame %s has a number that does not read", plistName.c_str(),
                     r.name.c_str());
            return false;
        }
        // A source size with a side at zero or below falls back to the rect's: 0 x 32 with a 64 x
        // 32 rect becomes 64 x 32.
        if (r.source.width <= 0 || r.source.height <= 0) r.source = r.rect.size;
        read.push_back(std::move(r));
    }

    // The texture file: given, else the metadata's name next to the plist
    // (taken as it stands when it has no folder part resolving there), else the
    // plist name with ".png".
    std::string texFile = textureFile;
    // For "ui/icons.plist", a metadata name of "sheet.png" gives "ui/sheet.png", and no metadata
    // name gives "ui/icons.png".
    if (!texture && texFile.empty()) {
        std::string dirOfName;
        size_t slash = plistName.find_last_of('/');
        if (slash != std::string::npos) dirOfName = plistName.substr(0, slash + 1);
        std::string metaName = meta ? meta->str("textureFileName") : "";
        if (!metaName.empty()) {
            texFile = dirOfName + metaName;
        } else {
            size_t dot = plistName.find_last_of('.');
            texFile = (dot == std::string::npos ? plistName : plistName.substr(0, dot)) + ".png";
        }
    }
    if (!texture) {
        // Saved and put back, so a change made to the setting during the load does not outlast it.
        bool popup = fu->isPopupNotify();
        texture = TextureCache::getInstance()->addImage(texFile);
        fu->setPopupNotify(popup);
        // A missing texture does not fail the sheet: the frames are made from the file name, and
        // getTexture tries the load again when they are used.
        if (!texture) eng::logMissing(eng::LogLevel::Warn, "SpriteFrameCache", texFile, "sheet %s: texture %s missing", plistName.c_str(), texFile.c_str());
    } else {
        texFile = texture->getFileName();
    }

    mSheetTextures[path] = texFile;
    // Creating the entry marks the sheet as loaded, even with no frames in it. The reference stays
    // valid through the loop because addSpriteFrame changes mFrames only.
    std::vector<std::string>& names = mSheets[path];
    for (const Read& r : read) {
        auto* frame = new SpriteFrame();
        if (texture)
            frame->initWithTexture(texture, r.rect, r.rotated, r.offset, r.source);
        else
            frame->initWithTextureFilename(texFile, r.rect, r.rotated, r.offset, r.source);
        frame->setName(r.name);
        addSpriteFrame(frame, r.name);
        names.push_back(r.name);
        for (const std::string& alias : r.aliases) {
            addSpriteFrame(frame, alias);
            names.push_back(alias);
        }
        // Gives up the reference from new, leaving one per stored name: a frame with two aliases
        // ends at 3.
        frame->release();
    }
    // The count includes aliases: 10 frames with 2 aliases in all are logged as 12.
    ENG_LOGD("SpriteFrameCache", "sheet %s: %zu frames", plistName.c_str(), names.size());
    return true;
}

// The pointer is borrowed from the cache. A caller that needs the frame after it is removed must
// retain it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = mFrames.find(name);
    if (it == mFrames.end()) {
        eng::logMissing(eng::LogLevel::Warn, "SpriteFrameCache", name, "frame not found: %s", name.c_str());
        return nullptr;
    }
    return it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = mSheets.find(FileUtils::getInstance()->resolve(plist));
    if (sheet == mSheets.end()) return;
    // Copied because erasing the mSheets entry destroys the key, which is still needed for
    // mSheetTextures.
    std::string sheetPath = sheet->first;
    for (const std::string& name : sheet->second) {
        auto it = mFrames.find(name);
        // The name may have gone already, through removal by name or the purge of unused frames.
        if (it == mFrames.end()) continue;
        // A frame of that name added later by another sheet stays.
        bool ownedElsewhere = false;
        // Another loaded sheet that lists the name keeps the entry, so the name goes with the last
        // sheet listing it.
        for (const auto& other : mSheets) {
            if (other.first == sheetPath) continue;
            for (const std::string& n : other.second)
                if (n == name) ownedElsewhere = true;
        }
        if (ownedElsewhere) continue;
        it->second->release();
        mFrames.erase(it);
    }
    mSheets.erase(sheetPath);
    mSheetTextures.erase(sheetPath);
}

std::string SpriteFrameCache::textureFileForSheet(const std::string& plist) const {
    auto it = mSheetTextures.find(FileUtils::getInstance()->resolve(plist));
    // A sheet that is not loaded gives an empty string.
    return it == mSheetTextures.end() ? std::string() : it->second;
}

void SpriteFrameCache::removeSpriteFrames() {
    // The map is emptied before the first release, so code run by a frame's destruction finds an
    // empty cache and not one half released. The clear is needed because a moved-from map has no
    // promised content.
    auto all = std::move(mFrames);
    mFrames.clear();
    mSheets.clear();
    mSheetTextures.clear();
    for (auto& kv : all) kv.second->release();
}

// The name stays in its sheet's list and the sheet still counts as loaded, so loading it again
// does not bring the frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = mFrames.find(name);
    if (it == mFrames.end()) return;
    it->second->release();
    mFrames.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = mFrames.begin(); it != mFrames.end();) {
        // A count of 1 means that the cache's own reference is the last one.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = mFrames.erase(it);
        } else {
            ++it;
        }
    }
    // Forget sheets whose frames are all gone so they can be loaded again.
    for (auto s = mSheets.begin(); s != mSheets.end();) {
        bool any = false;
        for (const std::string& n : s->second) any = any || mFrames.count(n);
        // Must come before mSheets.erase, which destroys the key that s->first refers to.
        if (!any) mSheetTextures.erase(s->first);
        s = any ? std::next(s) : mSheets.erase(s);
    }
}

}  // namespace eng
