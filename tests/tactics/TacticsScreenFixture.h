#pragma once
// The root layer without a wire, for the department's screens: a session,
// a function-open table with the department's gates, every department
// screen's row filled, frames stepped by hand.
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

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        rootworld::reset();
        OpenFuncConfig::destroy();
        FormationDevelopConfig::destroy();
        eng::UserDefault::resetForTests();
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
        screens::fill<screens::Op::gotoTacticsDepartment>(&TacticsEntry::create);
        screens::fill<screens::Op::gotoTacticsFormationDevelop>(&FormationDevelop::create);
        screens::fill<screens::Op::gotoTacticsTrainingFormation>(&TrainingFormation::create);
        ASSERT_TRUE(OpenFuncConfig::share()->loadFromBytes(openFun()));
        db->setSid("s1");
        db->setServerAreaId("7");
    }
    void TearDown() override {
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->setSid("");
        db->setServerAreaId("");
        OpenFuncConfig::destroy();
        FormationDevelopConfig::destroy();
        rootworld::reset();
        eng::UserDefault::resetForTests();
        eng::setLogSink(nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(1);
    }
    void clearQueue() {
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
    }
    std::string lastUrl() const {
        NetPacketReqBase* r = NetQueue::share()->getCommandBegin();
        return r ? r->getUrl() : "";
    }
    template <class T>
    T* screen(int tag) const {
        return dynamic_cast<T*>(ml->getChildByTag(tag));
    }
    int countTag(int tag) const {
        int n = 0;
        for (eng::Node* c : ml->getChildren())
            if (c->getTag() == tag) ++n;
        return n;
    }

    MyDatabase* db = MyDatabase::share();
    MainLayer* ml = nullptr;
};

}  // namespace tacticstest
