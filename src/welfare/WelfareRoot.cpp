// The welfare screens' creator slots, and the online-reward pop-up behind
// the root layer's feature hook that the city's countdown calls.
#include "welfare/WelfareRoot.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "welfare/Announcement.h"
#include "welfare/CDayinfo.h"
#include "welfare/GiftPopups.h"

GAME_SCREEN(gotoAnnoucement, &Announcement::Create);
GAME_SCREEN(gotoDayInfo, &CDayinfo::create);
GAME_SCREEN(gotoOnLineReward, [](bool ready) { return COnLineReward::create(ready); });
GAME_SCREEN(gotoEnergyLayer, &EnergyLayer::create);

namespace welfare {

void bindToRoot() {
    MainLayer::featureHooks().refreshOnlineReward = [](bool ready) {
        if (COnLineReward* p = MainLayer::share()->getOnLineReward()) p->refreshBtnState(ready);
    };
}

namespace {
const bool kBound = (bindToRoot(), true);
}  // namespace

}  // namespace welfare
