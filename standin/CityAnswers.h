#pragma once
// What the scripted account answers of the city, its buildings, the chapter
// tasks and the tutorial (installed beside the account's own answers):
//   c=build/lvup     raises the building by one level (at most 10) for its
//                    price in euro, and answers the level reached ("lv");
//                    init/main then files it at that level
//   c=info/buyjingli fills the energy to its maximum for 20 euro
//   c=user/vipInfo, c=award/gpvip  the VIP level and its gifts: a claim
//                    files the level as claimed (once)
//   c=task/leadStep, c=task/mainTask, c=task/tjTask, c=state/getNum  the
//                    tutorial's progress reports and chapter 2's tasks: the
//                    second one done, its reward claimed once
#include "standin/ScriptedAccount.h"
#include "standin/StandInServer.h"

namespace testsupport {

void installCityAnswers(StandInServer& server, const ScriptedAccount& account);

// What a construction costs in euro, by the level it reaches.
constexpr long long buildingPrice(int level) { return 40LL * level; }

}  // namespace testsupport
