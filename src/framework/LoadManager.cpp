#include "framework/LoadManager.h"

#include <string>

#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "framework/ResManager.h"

namespace {
// Every shared sheet with its group, in load order.
struct Sheet {
    LoadManager::Group group;
    const char* plist;
};
const Sheet kSheets[] = {
    {LoadManager::Public, "public/public_a4res1.plist"},
    {LoadManager::Public, "public/public_a8res1.plist"},
    {LoadManager::Public, "public/public_res2.plist"},
    {LoadManager::Public, "public/playerHeadFrame.plist"},
    {LoadManager::Public, "public/old_public_Img.plist"},
    {LoadManager::Public, "public/pb_shangguang_a4.plist"},
    {LoadManager::PublicDialog, "public/public_res3.plist"},
    {LoadManager::PublicDialog, "public/public_res4.plist"},
    {LoadManager::MainUI, "mainui/deskcontroller/deskfuncbtns.plist"},
    {LoadManager::MainUI, "mainui/deskcontroller/userpanel.plist"},
    {LoadManager::Guide, "guide/xm_walk_a8.plist"},
    {LoadManager::Guide, "guide/openfunction_panel_a8.plist"},
    {LoadManager::Guide, "guide/openfunc_icon.plist"},
    {LoadManager::Guide, "guide/openfunc_info.plist"},
};

}  // namespace

LoadManager* LoadManager::share() {
    static LoadManager instance;
    return &instance;
}

std::vector<const char*> LoadManager::sheets(Group group) {
    // The public group ends with the public dialog group, which the table
    // lists right after it.
    std::vector<const char*> out;
    for (const Sheet& s : kSheets)
        if (s.group == group || (group == Public && s.group == PublicDialog)) out.push_back(s.plist);
    return out;
}

void LoadManager::loadSheet(const char* plist) {
    std::string path = ResManager::share()->getResPath(plist);
    if (!path.empty()) eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
}

void LoadManager::unloadSheet(const char* plist) {
    std::string path = ResManager::share()->getResPath(plist);
    if (path.empty()) return;
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // The texture the sheet really loaded (its picture need not share the
    // plist's name), asked before the sheet is forgotten.
    const std::string texture = frames->textureFileForSheet(path);
    frames->removeSpriteFramesFromFile(path);
    if (!texture.empty()) eng::TextureCache::getInstance()->removeTextureForKey(texture);
}

void LoadManager::load(Group group) {
    for (const char* sheet : sheets(group)) loadSheet(sheet);
}

void LoadManager::unload(Group group) {
    for (const char* sheet : sheets(group)) unloadSheet(sheet);
}
