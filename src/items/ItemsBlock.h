#pragma once
// The items subsystem's state beside the pack, which MNetData::bag holds
// (every item by key, the keys in load order, the four containers, the
// temporary items and the last use). Reached as
// MNetData::share()->block<ItemsBlock>() and
// MNetData::share()->block<CollectBagsBlock>().
#include <vector>

// Filled by the item windows as they are built.
struct ItemsBlock {};

// How many of an item the player owns, as c=bag/ids answers it.
struct OwnedCount {
    int id = 0;
    int num = 0;
};

// The last answer of c=bag/ids, in its order; read by position.
struct CollectBagsBlock {
    std::vector<OwnedCount> ActivitiesCollectWordBagsList;
};
