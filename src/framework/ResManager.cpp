/*
 * Resolves resource names against an update root and falls back to the bare name. The two root
 * sources are stored first by setRootSources; share() then runs init, which asks a source only
 * while its root is still empty. Once filled, a root stays until resetRoots, so a source set later
 * has no effect on it. The roots are static and shared by every lookup.
 */
#include "framework/ResManager.h"

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "framework/Utils.h"

std::string ResManager::mResRoot;
std::string ResManager::mResUpdateRoot;

namespace {
// Created on first use, so the holder exists even if setRootSources runs during static
// initialisation.
ResManager::RootSource& resSource() {
    static ResManager::RootSource s;
    return s;
}
ResManager::RootSource& updateSource() {
    static ResManager::RootSource s;
    return s;
}
void fillRoot(std::string& root, const ResManager::RootSource& src) {
    if (!root.empty() || !src) return;
    root = src();
    // Names are appended directly, so the slash must be there: "/data/res" becomes "/data/res/".
    if (!root.empty() && root.back() != '/') root += '/';
}
}  // namespace

void ResManager::setRootSources(RootSource resRoot, RootSource updateRoot) {
    resSource() = std::move(resRoot);
    updateSource() = std::move(updateRoot);
}

void ResManager::resetRoots() {
    mResRoot.clear();
    mResUpdateRoot.clear();
    resSource() = nullptr;
    updateSource() = nullptr;
}

ResManager* ResManager::share() {
    static ResManager* instance = new ResManager();  // lives for the whole run
    instance->init();
    return instance;
}

bool ResManager::init() {
    fillRoot(mResRoot, resSource());
    fillRoot(mResUpdateRoot, updateSource());
    return true;
}

const std::string& ResManager::getResRoot() { return mResRoot; }

const std::string& ResManager::getResUpdateRoot() { return mResUpdateRoot; }

bool ResManager::isSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    size_t from = 0;
    while (from <= name.size()) {
        size_t at = name.find_first_of("/\\", from);
        size_t end = at == std::string::npos ? name.size() : at;
        // Only a whole segment counts: "a/../b" is refused, "a..b" passes. A backslash separates
        // segments too.
        if (name.compare(from, end - from, "..") == 0 && end - from == 2) return false;
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return true;
}

std::string ResManager::getResPath(const std::string& name) {
    if (!isSafeName(name)) {
        ENG_LOGW("ResManager", "ResManager::getResPath refused resource name: %s", name.c_str());
        return std::string();
    }
    std::string full = mResUpdateRoot + name;
    ENG_LOGD("ResManager", "ResManager::getResPath --1--- mFullPath : %s", full.c_str());
    // With an empty update root the first path is already the bare name, and both steps give the
    // same result.
    if (!Utils::fileExist(full.c_str())) {
        full = name;
        ENG_LOGD("ResManager", "ResManager::getResPath --2--- mFullPath : %s", full.c_str());
    }
    return full;
}

bool ResManager::fileIsExsit(const std::string& name) {
    std::string path = getResPath(name);
    return !path.empty() && Utils::fileExist(path.c_str());
}
