#pragma once
// Shared pieces of the pitch's pictures: the region record of the pack
// files, their reader, and the texture and sprite look-ups that fall back to
// placeholders when a picture is missing on this device, so the replay runs
// (and is logged) without its artwork.
#include <functional>
#include <string>

#include "eng/Sprite.h"

// One atlas region of a pack file: name, x, y, width, height, then four
// placement values.
struct Frame_Data {
    std::string name;
    int a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0, a7 = 0, a8 = 0;
    eng::Rect rect() const {
        return eng::Rect(static_cast<float>(a1), static_cast<float>(a2), static_cast<float>(a3),
                         static_cast<float>(a4));
    }
};

namespace matchassets {

// Reads a pack file (name through ResManager): the root's first attribute is
// the atlas picture, returned as "ground/" + value; each child element is a
// region read by attribute position. False (logged) when unreadable.
bool readPack(const std::string& name, std::string& atlas, const std::function<void(const Frame_Data&)>& onRegion);
// The same over a pack's bytes already read (`name` for the log lines).
// Touches nothing shared but the log, so any thread may call it.
bool parsePack(const std::string& bytes, const std::string& name, std::string& atlas,
               const std::function<void(const Frame_Data&)>& onRegion);

// Parses an XML resource; false (logged under `tag`) when missing or broken.
bool loadXml(const std::string& name, std::string& bytes, const char* tag);

// The texture of an atlas path (resolved through ResManager): the cached one,
// else loaded, else a 1 x 1 placeholder (logged once per path).
eng::Texture2D* atlasTexture(const std::string& atlasPath);
bool isPlaceholder(const eng::Texture2D* t);

// A sprite of a sprite-sheet frame, or (logged) a placeholder of the frame's
// manifest size when the frame is not in the cache. Never null.
eng::Sprite* frameSprite(const std::string& frameName);
// A placeholder sprite standing in for the missing picture `name`, `size`
// big. It carries `batchTexture` (may be null) so that a batch node of that
// texture takes it as a child.
eng::Sprite* missingSprite(const std::string& name, const eng::Size& size, eng::Texture2D* batchTexture = nullptr);
// A sprite showing a region of a texture. Never null.
eng::Sprite* regionSprite(eng::Texture2D* texture, const eng::Rect& rect);

// "%04d" for frame numbers of the phase animations and "%05d" of skills.
std::string padded(int n, int width);

}  // namespace matchassets
