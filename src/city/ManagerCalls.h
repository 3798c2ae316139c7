#pragma once
// The game state of the manager card and the VIP screen: the card itself is
// the shared ManagerInfoSC record (MNetData::block<ManagerInfoSC>()), the
// VIP record is this block.
#include <vector>

struct VipState {
    int vip = 0;               // the manager's VIP level
    int now = 0;               // euro paid so far
    int max = 0;               // euro the next level needs
    std::vector<int> claimed;  // levels whose gift was claimed, in answer order
};
