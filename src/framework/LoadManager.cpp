#include "framework/LoadManager.h"

#include <string>

#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "framework/ResManager.h"

namespace {
const char* const kPublicDialog[] = {"public/public_res3.plist", "public/public_res4.plist"};
const char* const kPublic[] = {"public/public_a4res1.plist", "public/public_a8res1.plist",
                               "public/public_res2.plist",   "public/playerHeadFrame.plist",
                               "public/old_public_Img.plist", "public/pb_shangguang_a4.plist"};
const char* const kMainUI[] = {"mainui/deskcontroller/deskfuncbtns.plist", "mainui/deskcontroller/userpanel.plist"};
const char* const kGuide[] = {"guide/xm_walk_a8.plist", "guide/openfunction_panel_a8.plist",
                              "guide/openfunc_icon.plist", "guide/openfunc_info.plist"};

template <size_t N>
void append(std::vector<const char*>& out, const char* const (&names)[N]) {
    // One by one: gcc 12 at -O3 misreads a range insert into an empty vector
    // as an overflow.
    for (const char* n : names) out.push_back(n);
}

}  // namespace

LoadManager* LoadManager::share() {
    static LoadManager instance;
    return &instance;
}

std::vector<const char*> LoadManager::sheets(Group group) {
    std::vector<const char*> out;
    switch (group) {
        case PublicDialog: append(out, kPublicDialog); break;
        case Public: append(out, kPublic); append(out, kPublicDialog); break;
        case MainUI: append(out, kMainUI); break;
        case Guide: append(out, kGuide); break;
    }
    return out;
}

void LoadManager::load(Group group) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : sheets(group)) {
        std::string path = ResManager::share()->getResPath(sheet);
        if (!path.empty()) frames->addSpriteFramesWithFile(path);
    }
}

void LoadManager::unload(Group group) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    for (const char* sheet : sheets(group)) {
        std::string path = ResManager::share()->getResPath(sheet);
        if (path.empty()) continue;
        // The texture the sheet really loaded (its picture need not share
        // the plist's name), asked before the sheet is forgotten.
        const std::string texture = frames->textureFileForSheet(path);
        frames->removeSpriteFramesFromFile(path);
        if (!texture.empty()) textures->removeTextureForKey(texture);
    }
}
