// Sprite-sheet property lists: any bytes read as a sheet file load or fail
// cleanly, and the frames they add can be looked up and removed again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "eng/Log.h"
#include "eng/Ref.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"

namespace {
// The cache reads sheets from files only, so each input goes through one
// scratch file of this process.
const std::string& scratchPath() {
    static const std::string path = [] {
        char name[] = "/tmp/fuzz_plist_XXXXXX";
        int fd = mkstemp(name);
        if (fd < 0) std::abort();
        close(fd);
        std::atexit([] { std::remove(scratchPath().c_str()); });
        return std::string(name);
    }();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::Texture2D* texture = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        auto* t = new eng::Texture2D();
        t->initWithSize(64, 64);
        return t;
    }();
    const std::string& path = scratchPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithFile(path, texture)) {
        (void)cache->isSpriteFramesWithFileLoaded(path);
        (void)cache->spriteFrameByName("a.png");
        cache->removeSpriteFramesFromFile(path);
    }
    cache->removeSpriteFrames();
    eng::PoolManager::drain();
    return 0;
}
