#pragma once
// Pack items for tests: a record and its filing into the game state's pack
// (the item map, the key list and the containers), as a full load files it.
// Header only.
#include "data/MNetData.h"
#include "data/Records.h"

namespace packitems {

inline SItemInfo record(int key, int id, int num, int pos, int bag = 1) {
    SItemInfo i;
    i.key = key;
    i.id = id;
    i.num = num;
    i.pos = pos;
    i.bag = bag;
    return i;
}

inline void putInBag(const SItemInfo& i) {
    MNetData* d = MNetData::share();
    d->bag.m_allItemInfo[i.key] = i;
    d->bag.m_allItemkey.push_back(i.key);
    d->fileIntoPack(i);
}

}  // namespace packitems
