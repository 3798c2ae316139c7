// Tables of sections holding rows, some rows holding member lists: the
// world tour, the celebrity box and the skill families.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/CCelebrityBoxConfig.h"
#include "data/SkillResearchConfig.h"
#include "data/WorldTourData.h"

// Feeds the same bytes to three table singletons in turn, dropping each before it loads and again
// after its lookups, so no rows carry over to the next input. Where a list can be walked, the
// lookup keys come from the loaded rows; the others are fixed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WorldTourData::destroy();
    WorldTourData* w = WorldTourData::share();
    w->loadFromBytes(bytes);
    for (const Race_Area* a : w->areas())
        for (int c : a->chapters) (void)w->getTeamVec(std::to_string(c));
    WorldTourData::destroy();

    CCelebrityBoxConfig::destroy();
    CCelebrityBoxConfig* c = CCelebrityBoxConfig::share();
    c->loadFromBytes(bytes);
    // With a maximum of 3 this asks for 0 to 4, so an index past the reported end is tried too.
    for (int i = 0; i <= c->getCelebrityTeamMaxNumber() + 1; ++i) (void)c->getCelebrityTeamConfigByIndex(i);
    (void)c->getCelebrityMemberConfigByID(1);
    CCelebrityBoxConfig::destroy();

    SkillResearchConfig::destroy();
    SkillResearchConfig::share()->loadFromBytes(bytes);
    (void)SkillResearchConfig::share()->getSkillItem(1);
    SkillResearchConfig::destroy();
    return 0;
}
