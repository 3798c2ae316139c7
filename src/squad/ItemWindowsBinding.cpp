// What the item windows (items folder, below this one) do to the open
// player equipment page and players hub: they reach them through these hooks.
#include "app/MainLayer.h"
#include "items/EquipmentPageHooks.h"
#include "squad/CPlayerEquipment.h"
#include "squad/PlayerPageArt.h"

namespace {

CPlayerEquipment* page() { return MainLayer::share()->getPlayerEquipment(); }

EquipmentPageHooks pageHooks() {
    EquipmentPageHooks h;
    h.playerKey = [] {
        CPlayerEquipment* p = page();
        return p ? p->playerKey() : 0;
    };
    h.refillPackList = [] {
        if (CPlayerEquipment* p = page()) {
            p->fillPackEquipmentDateInfo();
            p->refreshPackEquipmentInfo();
        }
    };
    h.refreshWornAndAttrs = [] {
        if (CPlayerEquipment* p = page()) {
            p->refreshPlayerEquipmentInfo();
            p->refreshPlayerAttrData();
        }
    };
    h.reloadPlayerHub = &playerpage::refreshHubCurrent;
    return h;
}

[[maybe_unused]] const bool bound = (equipmentPageHooks() = pageHooks(), true);

}  // namespace
