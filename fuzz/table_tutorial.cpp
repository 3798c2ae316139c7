// The tutorial script, the chapter-task table and the building level texts
// read arbitrary bytes without crashing, and their lookups stay safe.
#include <cstddef>
#include <cstdint>
#include <string>

#include "TableFuzz.h"

#include "city/BuildingLevelUp.h"
#include "city/ChaptTask.h"
#include "guide/GuideConfig.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    run<GuideConfig>(bytes, [](GuideConfig* t) {
        (void)t->getGuideStepFromSLAndNotLinkFront(1, 1);
        t->popGuideStep(1, 1);
        for (const GuideStep* s : t->steps())
            for (GuideEvent* e : s->events)
                if (e->getEventId() == GuideEvent::Talk) (void)static_cast<TalkEvent*>(e)->getContentNodeVec().size();
    });
    run<CChaptTaskInfoData>(bytes, [](CChaptTaskInfoData* t) {
        if (const SChaptTaskInfo* task = t->getTask(1)) (void)chapttask::rewardTriples(task->reward);
        (void)t->getChapt(1);
    });
    run<BuildingLevelUpConfig>(bytes, [](BuildingLevelUpConfig* t) { (void)t->getLevelDesc(101, 10); });
    return 0;
}
