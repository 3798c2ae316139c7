#pragma once
// The stadium hub's own calls: the world club arena's entry c=init/hedge
// (protocol 25, MyDatabase::RInitHedgePacket, parsed by
// MyDatabase::ParseInitHedge) and the seize entry c=seize/getInfo
// (protocol 76, MyDatabase::RTorobPacket). Both are defined in
// StadiumCalls.cpp.

// What the arena entry answers. A block of MNetData
// (MNetData::share()->block<StadiumBlock>()), dropped with the game state.
struct StadiumBlock {
    // Minutes from the arena's opening until the hegemony match; 0 while it
    // runs; negative when there is none to announce.
    int mInitHedge = 0;
};
