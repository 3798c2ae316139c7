/*
 * Gives eight screen slots the create function of the class that opens in each, and builds paths
 * into the centres' fixture folder.
 */
#pragma once
// The centres' screens bound to the navigator, as the program binds them.
#include "app/ScreenSlots.h"
#include "centers/BusinessCenter.h"
#include "centers/CelebrityBox.h"
#include "centers/LogisticsCenter.h"
#include "centers/PetitionBox.h"
#include "centers/SouvenirSell.h"
#include "centers/StadiumBuild.h"
#include "centers/TicketSystem.h"

namespace centersworld {

inline void fillScreens() {
    screens::fill<screens::Op::gotoLogisticsCenter>(&CLogisticsCenter::create);
    screens::fill<screens::Op::gotoTicketSystem>(&CTicketSystem::create);
    screens::fill<screens::Op::gotoStadiumBuild>(&CStadiumBuild::create);
    // CStandSeat has no header of its own name in the list above; its declaration comes in through
    // one of the others.
    screens::fill<screens::Op::gotoStandSeat>(&CStandSeat::create);
    screens::fill<screens::Op::gotoCelebrityBox>(&CCelebrityBox::create);
    screens::fill<screens::Op::gotoBusinessCenter>(&CBusinessCenter::create);
    screens::fill<screens::Op::gotoPetitionBox>(&CPetitionBox::create);
    screens::fill<screens::Op::gotoSouvenirSell>(&CSouvenirSell::create);
}

// GAME_FIXTURES is a macro; fixture("a.xml") ends in "/centers/a.xml". The name must not be null.
inline std::string fixture(const char* name) { return std::string(GAME_FIXTURES) + "/centers/" + name; }

}  // namespace centersworld
