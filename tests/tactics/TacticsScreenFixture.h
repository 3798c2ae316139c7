#pragma once
// The root layer without a wire, for the department's screens: the shared
// no-wire fixture with a function-open table of the department's gates and
// every department screen's row filled.
#include <gtest/gtest.h>

#include <string>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "city/OpenFuncConfig.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "support/RootWorld.h"
#include "tactics/FormationDevelop.h"
#include "tactics/TacticsEntry.h"
#include "tactics/TacticsTables.h"
#include "tactics/TrainingFormation.h"

namespace tacticstest {

// Functions 20 (skill research) at level 14 and 23 (the guide) at 32.
inline const char* openFun() {
    return "<openFun><levels></levels><funcs>"
           "<f><id>20</id><name>Skill research</name><lv>14</lv></f>"
           "<f><id>23</id><name>Position guide</name><lv>32</lv></f>"
           "</funcs></openFun>";
}

class ScreenFixture : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        OpenFuncConfig::destroy();
        FormationDevelopConfig::destroy();
        screens::fill<screens::Op::gotoTacticsDepartment>(&TacticsEntry::create);
        screens::fill<screens::Op::gotoTacticsFormationDevelop>(&FormationDevelop::create);
        screens::fill<screens::Op::gotoTacticsTrainingFormation>(&TrainingFormation::create);
        ASSERT_TRUE(OpenFuncConfig::share()->loadFromBytes(openFun()));
    }
    void TearDown() override {
        OpenFuncConfig::destroy();
        FormationDevelopConfig::destroy();
        rootworld::NoWireFixture::TearDown();
    }
    void clearQueue() {
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
    }
    std::string lastUrl() const {
        NetPacketReqBase* r = NetQueue::share()->getCommandBegin();
        return r ? r->getUrl() : "";
    }
    int countTag(int tag) const { return countUnder(tag); }
};

}  // namespace tacticstest
