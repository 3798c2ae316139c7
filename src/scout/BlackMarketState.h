#pragma once
// The black market and its gold-ball turntable as the c=hsjy/* answers leave
// them: the slots with their prices, the faces of the last draw, the
// turntable's cells, the rank rewards and the last rank page. One block of
// MNetData (MNetData::share()->block<BlackMarketBlock>()), dropped with the
// game state. The calls live in BlackMarketCalls.cpp.
#include <map>
#include <string>
#include <vector>

#include "data/Records.h"

struct SBlackMarketePlayerOtherInfo {
    int price = 0;  // the slot's price in hsjy
};

struct STurnTableInfo {
    int id = 0;
    bool type = false;  // a gold-ball cell
    std::string award;  // one reward triple "kind:key:count"
};

struct SGoldBallReward {
    int id = 0;
    int start = 0;  // rank range of the row
    int end = 0;
    std::string award;  // comma-separated reward triples
};

struct SPlayerGoldBallInfo {
    int uid = 0;
    int sort = 0;  // 0-based place
    int num = 0;   // gold balls
    std::string name;
};

struct BlackMarketBlock {
    // Slot index -> player; an id of 0 or less is an undrawn slot.
    std::map<int, SPlayerBaseInfo> mBlackMarketPlayers;
    std::vector<SBlackMarketePlayerOtherInfo> mBlackMarketPrices;  // one per slot
    std::vector<SPlayerBaseInfo> mBlackMarketDrawPlayers;          // faces of the last draw
    std::map<int, STurnTableInfo> mTurnTable;
    std::map<int, SGoldBallReward> mGoldBallRewards;
    int mGoldBallSelfSort = -1;  // negative: not ranked
    int mGoldBallSelfNum = 0;
    int mGoldBallPageCount = 0;
    int mGoldBallPage = 0;
    std::map<int, SPlayerGoldBallInfo> mGoldBallRanks;  // the last page only, by sort
    int mTurnTableWonId = 0;
    bool mTurnTableWonGoldBall = false;
    // The slot the last sign request named: an answer that leaves out its
    // `pos` empties that slot, not the first one.
    int mSigningSlot = 0;

    // Copies; the default record when absent.
    SPlayerBaseInfo getBlackMaarketPlayerBaseInfo(int slot) const;
    STurnTableInfo getTurnTableInfo(int id) const;
    SGoldBallReward getGoldBallReward(int id) const;
    SPlayerGoldBallInfo getPlayerGoldBallInfo(int sort) const;
};

namespace blackmarket {

BlackMarketBlock& block();

// The hsjy price of a "kind:hsjy:count" triple, truncated; 0 for another
// currency, fewer than three parts or a missing value.
int priceOf(const std::string& sub);

}  // namespace blackmarket
