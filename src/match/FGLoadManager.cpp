/*
 * Loads and unloads the match's sprite sheets through the shared sprite frame cache and keeps a
 * name-to-region table read from a pack file. Skill sheets follow the replay's id list, with
 * mSkillIndex remembering how far the staged loading has come.
 */
#include "match/FGLoadManager.h"

#include "eng/SpriteFrame.h"
#include "framework/ResManager.h"
#include "match/GameVideo.h"

namespace {
FGLoadManager* gShared = nullptr;
const char* const kPhaseSheets[] = {"ground/ground_ani_match_start.plist", "ground/ground_ani_first_half_over.plist",
                                    "ground/ground_ani_second_half_start.plist", "ground/gr_ani_goalin.plist"};
}  // namespace

FGLoadManager* FGLoadManager::share() {
    if (!gShared) gShared = new FGLoadManager();
    return gShared;
}

// Frees the region table and the progress index only; sheets stay in the cache unless the loadOff
// calls ran before.
void FGLoadManager::destroy() {
    delete gShared;
    gShared = nullptr;
}

void FGLoadManager::loadAnimation() {
    for (const char* s : kPhaseSheets)
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(s));
}

void FGLoadManager::loadOffAnimation() {
    for (const char* s : kPhaseSheets)
        eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(ResManager::share()->getResPath(s));
}

void FGLoadManager::loadSkillAnimation() {
    const std::vector<int>& ids = GameVideo::share()->getSkillIds();
    // Past the last id a call does nothing, so a loader may keep calling.
    if (mSkillIndex >= ids.size()) return;
    std::string sheet = skillSheet(ids[mSkillIndex]);
    if (ResManager::share()->fileIsExsit(sheet))
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(sheet));
    // Advances even when the sheet file is absent; otherwise one missing sheet would hold up all
    // later ones and loadAllSkillAnimations() would never end.
    ++mSkillIndex;
}

void FGLoadManager::loadAllSkillAnimations() {
    while (mSkillIndex < GameVideo::share()->getSkillIds().size()) loadSkillAnimation();
}

// Goes by the current id list, so it must run before the replay's ids change, or the old sheets
// stay cached.
void FGLoadManager::loadOffSkillAnimation() {
    mSkillIndex = 0;
    for (int id : GameVideo::share()->getSkillIds()) {
        std::string sheet = skillSheet(id);
        if (ResManager::share()->fileIsExsit(sheet))
            eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(ResManager::share()->getResPath(sheet));
    }
}

void FGLoadManager::loadFrameDataByPath(const std::string& path, int keep) {
    std::string atlas;
    bool ok = matchassets::readPack(path, atlas, [this](const Frame_Data& f) { addFrameData(f.name, f); });
    // The atlas path is taken over only on success and with keep equal to 1; other packs just add
    // regions.
    if (ok && keep == 1) mAtlas = atlas;
}

void FGLoadManager::loadOffFrameData() { mFrames.clear(); }

const Frame_Data* FGLoadManager::getFrameData(const std::string& name) const {
    auto it = mFrames.find(name);
    return it == mFrames.end() ? nullptr : &it->second;
}

// The first entry under a name wins: emplace leaves an existing one untouched, so reloading
// changed data needs loadOffFrameData() first.
void FGLoadManager::addFrameData(const std::string& name, const Frame_Data& data) { mFrames.emplace(name, data); }
