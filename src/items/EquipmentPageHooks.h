#pragma once
// What the item windows ask of the player equipment page and the my-players
// screen when those are open. The squad pages live above this folder; the
// squad module fills these (an unset hook does nothing, a null playerKey
// reads as no page).
#include <functional>

struct EquipmentPageHooks {
    std::function<int()> playerKey;            // the open equipment page's player
    std::function<void()> refillPackList;      // its fitting pack pieces rebuilt from the pack
    std::function<void()> refreshWornAndAttrs; // its slots and attribute values redrawn
    std::function<void()> reloadPlayerHub;     // the open my-players screen reloads its player
};

EquipmentPageHooks& equipmentPageHooks();
