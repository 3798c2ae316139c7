#pragma once
// The calls of the recharge promotions (defined in RechargeCalls.cpp):
//   14  c=game/zelk          a channel's pay order, built and never sent
//   15  c=game/mpomraOrder   another channel's pay order, built and never sent
//   286 c=award/costInfo     the first-recharge gift (builder in the city's calls)
//   287 c=award/getCost      claiming it
// The pay orders fill MNetData::login (zelk, payNum, submitTime); the gift
// fills the block below and MNetData::firstRecharge.
#include <string>

#include "data/Records.h"

// What the last c=award/costInfo answer said of the first-recharge gift
// (MNetData::share()->block<FirstRechargeBlock>()).
struct FirstRechargeBlock {
    int state = 0;      // 1 not yet recharged, 2 the gift can be taken
    std::string award;  // reward triples "kind:id:count" joined by ","
    SPlayerBaseInfo hero;  // the gift's star player
};
