#include "framework/LoadManager.h"

#include <string>

#include <tinyxml.h>

#include "eng/FileUtils.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "framework/ResManager.h"
#include "framework/XmlUtil.h"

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
    out.insert(out.end(), names, names + N);
}

// The value that follows <key>name</key> in a plist dictionary, or null.
const TiXmlElement* plistValue(const TiXmlElement* dict, const char* name) {
    for (const TiXmlElement* k = dict ? dict->FirstChildElement("key") : nullptr; k;
         k = k->NextSiblingElement("key"))
        if (xmlutil::text(k) == name) return k->NextSiblingElement();
    return nullptr;
}

// The texture the engine loaded for a sheet: the metadata's
// "textureFileName" next to the plist (a sheet's picture need not share
// its name, e.g. a compressed one), else the plist name with ".png".
std::string textureOf(const std::string& plist) {
    std::string bytes;
    TiXmlDocument doc;
    if (eng::FileUtils::getInstance()->getFileData(plist, bytes) && xmlutil::parse(doc, bytes, "LoadManager")) {
        const TiXmlElement* meta = plistValue(doc.RootElement()->FirstChildElement("dict"), "metadata");
        const std::string name = xmlutil::text(plistValue(meta, "textureFileName"));
        if (!name.empty()) {
            size_t slash = plist.find_last_of('/');
            return (slash == std::string::npos ? std::string() : plist.substr(0, slash + 1)) + name;
        }
    }
    size_t dot = plist.find_last_of('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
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
        frames->removeSpriteFramesFromFile(path);
        textures->removeTextureForKey(textureOf(path));
    }
}
