#pragma once
// The club city as `host city` enters it, for tests that walk a screen on
// the stand-in account's scripted answers: the in-process stand-in game
// server with every answer the host installs, c=init/main, the staged load
// into the city; then a screen opened by the call its opener sends, touched
// where a finger would touch it, with frames stepped until the answers are in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CityVisit.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "platform/desktop/DesktopShell.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"

namespace cityworld {

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        eng::FileUtils::getInstance()->setResourceRoot(GAME_DEMO_RES);
        ASSERT_TRUE(visit.startServer());
        ASSERT_TRUE(visit.enterCity({}));
        root = MainLayer::share();
        // The seven-day targets open by themselves after login.
        if (root->getChildByTag(cityvisit::kSevenDayTargets)) ASSERT_TRUE(cityvisit::closeSevenDayTargets());
        else eng::Director::getInstance()->step(1);
        visit.server().clearRequests();
        city = root->getChildren();
    }
    void TearDown() override {
        // The answers still owed come in; then nothing is left queued, sent
        // or owed for the next test's city.
        cityvisit::framesUntil(cityvisit::networkIdle);
        MyDatabase* db = MyDatabase::share();
        db->abandonRequests();
        visit.leave();
        db->setHeartbeatOn(false);
        db->setUrlRootSetting(MyDatabase::kDefaultUrlRoot);
        db->setSid("");
        db->setServerAreaId("");
        DesktopShell::uninstall();
        MNetData::destroy();
        // What the clean-up above woke (a root layer asked for again) goes too.
        MainScene::purge();
        MainLayer::purge();
        eng::Director::getInstance()->reset();
        eng::setLogSink(nullptr);
    }

    // Sends what a screen's opener sends, then frames until the screen
    // `tag` stands on the answers, past its slide-in.
    bool open(const std::function<void()>& send, int tag) {
        send();
        return until(tag);
    }
    bool until(int tag) {
        const bool ok = cityvisit::framesUntil([&] { return cityvisit::networkIdle() && root->getChildByTag(tag); });
        eng::Director::getInstance()->step(cityvisit::kSlideInFrames);
        return ok && cityvisit::framesUntil(cityvisit::networkIdle);
    }
    // Frames until the network has stayed idle a while (the answers a tap
    // started and the calls they chain are in).
    bool settle() {
        int idle = 0;
        return cityvisit::framesUntil([&] { return (idle = cityvisit::networkIdle() ? idle + 1 : 0) > 10; });
    }
    // A finger on the middle of what the button answers, then the answers.
    template <class B>
    bool tap(const B* button) {
        if (!button) return false;
        touchinjector::tapRect(button->touchRect());
        return settle();
    }
    eng::Node* screen(int tag) const { return root->getChildByTag(tag); }
    // Whether the screen shows `text` (a label or a drawn text).
    bool shows(int tag, const std::string& text) const {
        eng::Node* s = screen(tag);
        return s && scenequery::findByText(s, text) != nullptr;
    }
    // The calls the server saw since the city stood, heartbeats left out.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const auto& r : visit.server().requests())
            if (r.call != "init/timer") out.push_back(r.call);
        return out;
    }
    bool called(const std::string& call) {
        for (const std::string& c : calls())
            if (c == call) return true;
        return false;
    }

    cityvisit::CityVisit visit;
    MainLayer* root = nullptr;
    std::vector<eng::Node*> city;  // the root layer's children in the city
};

}  // namespace cityworld
