#pragma once
// The training ground's rows of the navigator, filled for the tests that
// run the root layer. Header only.
#include "app/ScreenSlots.h"
#include "training/CAssembleTrain.h"
#include "training/CBaseTrain.h"
#include "training/CPlayerInherit.h"
#include "training/CStrengthenTrain.h"
#include "training/CTrainGround.h"

namespace trainingworld {

inline void fillScreens() {
    screens::fill<screens::Op::gotoTrainGround>(&CTrainGround::create);
    screens::fill<screens::Op::gotoBaseTrain>(&CBaseTrain::create);
    screens::fill<screens::Op::gotoTrainType>(&CTrainType::create);
    screens::fill<screens::Op::gotoStrengthenTrain>(&CStrengthenTrain::create);
    screens::fill<screens::Op::gotoAssembleTrain>(&CAssembleTrain::create);
    screens::fill<screens::Op::gotoPlayerInherit>(&CPlayerInherit::create);
    screens::fill<screens::Op::gotoChooseInheritPlayer>(&CChooseInheritPlayer::create);
    screens::fill<screens::Op::gotoTGRestarLayer>(&StrangStartLayer::create);
}

}  // namespace trainingworld
