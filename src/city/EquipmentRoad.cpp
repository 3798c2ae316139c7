/*
 * Leads to the equipment reform screen, directly or after a chain of three requests. It keeps no
 * progress of its own: the caller hands each answer to next(), which picks the following request
 * from the answer's type alone, so `leave` has to be passed in again at every step.
 */
#include "city/EquipmentRoad.h"

#include "app/MainLayer.h"
#include "data/MNetData.h"
#include "items/ItemsBlock.h"
#include "net/MyDatabase.h"

namespace equipmentroad {

namespace {

void leaveAndOpen(const std::function<void()>& leave) {
    // An empty std::function would throw when called, hence the test.
    if (leave) leave();
    MainLayer::share()->gotoEquipmentReform();
}

}  // namespace

bool open(const std::function<void()>& leave) {
    if (MNetData::share()->block<ItemsBlock>().m_equipConfig.empty()) {
        MyDatabase::share()->RGetEquipmentConfigInfo();
        return false;
    }
    leaveAndOpen(leave);
    return true;
}

bool inChain(MProtocolType answer) {
    return answer == PT_GetEquipmentConfigInfo || answer == PT_GetEquipmentCostConfigInfo ||
           answer == PT_GetStrengthenEquipmentCDTime;
}

int next(MProtocolType answer, const std::function<void()>& leave) {
    switch (answer) {
    case PT_GetEquipmentConfigInfo:
        MyDatabase::share()->RGetEquipmentStrengthenCostInfo();
        return PT_GetEquipmentCostConfigInfo;
    case PT_GetEquipmentCostConfigInfo:
        MyDatabase::share()->RGetStrengthenEquipmentCDTime();
        return PT_GetStrengthenEquipmentCDTime;
    case PT_GetStrengthenEquipmentCDTime: leaveAndOpen(leave); return 0;
    default: return 0;
    }
}

}  // namespace equipmentroad
