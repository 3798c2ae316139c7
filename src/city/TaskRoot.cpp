// The chapter tasks and the building level-up bound into the root layer:
// their tables in the staged loader and the task screen's part of closing it.
#include "app/LoaderWork.h"
#include "app/MainLayer.h"
#include "city/BuildingLevelUp.h"
#include "city/CMyTask.h"
#include "city/ChaptTask.h"
#include "city/TaskRoot.h"

GAME_LOADER_WORK(CChaptTaskInfoData, [] { CChaptTaskInfoData::share()->load(); });
GAME_LOADER_WORK(BuildingLevelUpConfig, [] { BuildingLevelUpConfig::share()->load(); });

namespace mytask {

void bindToRoot() {
    screens::fill<screens::Op::gotoMyTask>(&CMyTask::create);
    screens::fill<screens::Op::gotoBuildingLevelUp>(&BuildingLevelUp::create);
    // Closing a task screen that got task data asks for the city's count.
    MainLayer::featureHooks().myTaskChanged = [](eng::Node* n) {
        auto* t = dynamic_cast<CMyTask*>(n);
        return t && t->isRefreshed();
    };
}

namespace {
const bool kBound = (bindToRoot(), true);
}  // namespace

}  // namespace mytask
