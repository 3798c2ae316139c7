// The level table: comma lists of level and total pairs in element texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/CLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CLevel::destroy();
    CLevel* l = CLevel::share();
    l->loadFromBytes(bytes);
    const int probes[] = {-2147483647 - 1, -1, 0, 1, 99, 100, 1000000, 2147483647};
    for (int e : probes) {
        (void)l->getSelfLevelByExp(e);
        (void)l->getSelfRemainExp(e);
        (void)l->getPlayerLevelByExp(e);
        (void)l->getPlayerRemainExp(e);
    }
    CLevel::destroy();
    return 0;
}
