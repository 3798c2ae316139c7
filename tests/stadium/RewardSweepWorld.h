#pragma once
// The world the chapter reward, stage reward and sweep screens are tried
// in: the root layer on its scene with nothing on the wire, the three rows
// filled, a session, and a small world tour: chapter 1 ("Opening Cup",
// 50 euro) holds stage teams 1011 to 1014 (or those a test names).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "data/MatchRoadState.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/NetPacketReqBase.h"
#include "stadium/FellReward.h"
#include "stadium/NWTJiangliLayer.h"
#include "stadium/WorldTourFastLayer.h"
#include "support/RootWorld.h"

namespace rewardsweepworld {

inline void addTeam(const char* id, const char* name) {
    auto* t = new Team;
    t->id = id;
    t->str1 = name;
    t->chapter = "1";
    WorldTourData::share()->addTeam(t);
}

// Stage teams "1011" "Rovers", "1012" "United", "1013" "Athletic", "1014"
// "City", or the given ones.
inline void table(const std::vector<std::pair<const char*, const char*>>& teams = {
                      {"1011", "Rovers"}, {"1012", "United"}, {"1013", "Athletic"}, {"1014", "City"}}) {
    WorldTourData::destroy();
    WorldTourData* w = WorldTourData::share();
    auto* area = new Race_Area;
    area->id = "1";
    area->chapters = {1, 2};
    w->addRaceArea(area);
    auto* c = new Chapter;
    c->id = "1";
    c->str1 = "Opening Cup";
    c->str7 = "50";
    w->addChapter("1", c);
    for (const auto& t : teams) addTeam(t.first, t.second);
}

class ScreenWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        rootworld::reset();
        eng::UserDefault::resetForTests();
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
        screens::fill<screens::Op::gotoNWTJLLayer>(&NWTJiangliLayer::create);
        screens::fill<screens::Op::gotoFellReward>(&FellReward::create);
        screens::fill<screens::Op::gotoWorldTourFast>(&WorldTourFastLayer::create);
        db->setSid("s1");
        db->setServerAreaId("7");
        table();
    }
    void TearDown() override {
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->setSid("");
        db->setServerAreaId("");
        WorldTourData::destroy();
        ItemData::destroy();
        rootworld::reset();
        eng::UserDefault::resetForTests();
        eng::setLogSink(nullptr);
    }
    void frames(int n, double dt = 0.0) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(1, dt);
    }
    // The URLs queued, in order, and the queue emptied as if answered.
    std::vector<std::string> takeQueued() {
        std::vector<std::string> out;
        while (NetPacketReqBase* r = NetQueue::share()->getCommandBegin()) {
            const std::string& url = r->getUrl();
            const size_t c = url.find("c=");
            out.push_back(c == std::string::npos ? url : url.substr(c));
            NetQueue::share()->removeCommandBegin();
            db->NetRequestEnd();
        }
        return out;
    }
    // An answer as the network step hands it on: parsed, then dispatched.
    template <class Parse>
    void answer(Parse parse, MProtocolType type, const std::string& body) {
        (db->*parse)(NetAnswer(body));
        int ok = 0;
        db->Dispatch(type, &ok);
    }
    static void page(int id, std::vector<int> val) {
        WR_Page p;
        p.id = id;
        p.val = val;
        for (int v : val) p.starNum += v == 1;
        MNetData::share()->block<MatchRoadBlock>().page[std::to_string(id)] = p;
    }

    MyDatabase* db = MyDatabase::share();
    MainLayer* ml = nullptr;
};

}  // namespace rewardsweepworld
