#pragma once
// The city's small gifts: the online reward (c=award/onlineAward; its time
// and award live in OnlineRewardBlock, data/EntryBlocks.h), the energy
// feast (c=active/feast) and the seven-day claims (c=award/getDay,
// c=award/getAll; the days live in DayInfoBlock).

// What the last feast answer granted (MNetData::share()->block<FeastBlock>()).
struct FeastBlock {
    int jingli = 0;  // the energy the answer named, as its absolute value
};
