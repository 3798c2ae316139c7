// Sprite-sheet property lists: any bytes read as a sheet file load or fail
// cleanly, and the frames they add can be looked up and removed again.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "eng/Log.h"
#include "eng/Ref.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"

namespace {
// The cache reads sheets by path only. Each input goes into one anonymous
// in-memory file of this process, read through its /proc path: it has no
// name on any disk, so nothing is left behind, whatever way a run ends.
struct MemoryFile {
    int fd;
    std::string path;
};
const MemoryFile& scratch() {
    static const MemoryFile file = [] {
        int fd = memfd_create("fuzz_plist", MFD_CLOEXEC);
        if (fd < 0) std::abort();
        return MemoryFile{fd, "/proc/self/fd/" + std::to_string(fd)};
    }();
    return file;
}
void fill(const MemoryFile& f, const uint8_t* data, size_t size) {
    if (ftruncate(f.fd, 0) != 0) std::abort();
    size_t done = 0;
    while (done < size) {
        ssize_t n = pwrite(f.fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::Texture2D* texture = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        auto* t = new eng::Texture2D();
        t->initWithSize(64, 64);
        return t;
    }();
    const MemoryFile& file = scratch();
    fill(file, data, size);
    const std::string& path = file.path;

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
