/*
 * Runs the city in a real scene while everything outside it is replaced by something a test can
 * read. The hooks write what the city asks for into the fixture's vectors and counters, and
 * requests stay in the queue, where a test can look at them or hand over an answer itself.
 * CityServerTest instead sends the queue to a local server and runs frames until all is answered.
 * The game's singletons are shared by all tests, so they are cleared both before and after each
 * one; the city is built only when a test calls buildCity().
 */
#pragma once
// A running scene over the city fixture resources (sheets, slice files and
// tables written by host/demo_res/make_city.py), a game state of a manager
// at level 10, and city hooks that record what the city asks to open.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "city/Building.h"
#include "city/CityCalls.h"
#include "city/CityHooks.h"
#include "city/DeskController.h"
#include "city/FunctionButtons.h"
#include "city/MainBottom.h"
#include "city/MainUI.h"
#include "city/OpenFuncConfig.h"
#include "city/UserPanel.h"
#include "data/AwardConfig.h"
#include "data/CLevel.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "eng/UserDefault.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "standin/SceneQuery.h"
#include "standin/StandInServer.h"
#include "standin/TouchInjector.h"
#include "widgets/DialogOps.h"

namespace citytest {

inline std::string res() { return GAME_FIXTURES "/city/res"; }

// The equality lets a test compare the whole record with a list of expected pairs, order included.
struct Opened {
    int tag;
    int arg;
    bool operator==(const Opened& o) const { return tag == o.tag && arg == o.arg; }
};

class CityTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        // Cleared at the start as well, because a test of another fixture may have left state
        // behind. It must come before the resource root is set, since it resets FileUtils too.
        resetWorld();
        eng::FileUtils::getInstance()->setResourceRoot(res());
        for (const char* sheet : {"mainui/deskcontroller/userpanel.plist", "mainui/deskcontroller/deskfuncbtns.plist",
                                  "public/public_res2.plist", "guide/openfunction_panel_a8.plist"})
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        ASSERT_TRUE(OpenFuncConfig::share()->loadFromFile(res() + "/mainui/openFun.xml"));
        city::CityHooks h;
        // The hooks only record and open nothing. They hold this fixture's address, so
        // resetWorld() has to take them out before the fixture goes.
        h.open = [this](int tag, int arg) { opened.push_back({tag, arg}); };
        h.close = [this](int tag) { closed.push_back(tag); };
        // Answers from openScreens, which the test fills itself; a call to open does not add to
        // it.
        h.isOpen = [this](int tag) {
            for (int t : openScreens)
                if (t == tag) return true;
            return false;
        };
        h.refresh = [this](int tag) { refreshed.push_back(tag); };
        h.guiding = [this] { ++guidings; };
        h.startGuide = [this] { ++guideStarts; };
        h.prompt = [this](int type, const std::string& key, const std::string&, const std::string&) {
            prompts.emplace_back(type, key);
        };
        city::setHooks(h);
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        DialogOps::setRoot(scene);
        MNetData* d = MNetData::share();
        d->mUserInfo.lv = 10;
        d->mUserInfo.name = "Rovers FC";
        d->mUserInfo.uid = 4711;
        d->mUserInfo.team = 12;
        // The city is not built yet, so a test can still change these values before it calls
        // buildCity().
        d->city.buildings = {{109, 3}, {103, 2}, {101, 1}, {105, 1}};
    }
    void TearDown() override {
        NetQueue::share()->clear();
        MyDatabase* db = MyDatabase::share();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->mOpenLadderPending = false;
        resetWorld();
        eng::setLogSink(nullptr);
    }
    // The hooks and the dialog root go first, as they point to the fixture and to the scene that
    // the director's reset lets go. The singletons come after them.
    void resetWorld() {
        city::setHooks(city::CityHooks());
        DialogOps::setRoot(nullptr);
        DialogOps::clearMasks();
        eng::Director::getInstance()->reset();
        NetQueue::share()->clear();
        MNetData::destroy();
        OpenFuncConfig::destroy();
        AwardConfig::destroy();
        ItemData::destroy();
        CLevel::destroy();
        MLanguage::destroy();
        AudioManager::destroy();
        // These are static members that no destroy() above resets, so they are set back by hand.
        Building::mCurrentBuildingId = 0;
        FunctionButtons::m_bopenAnnounce = false;
        FunctionButtons::m_bSevenDayOpened = false;
        // Sprite frames refer to textures, so the frames are dropped before the textures.
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::UserDefault::resetForTests();
        eng::Image::resetSizeManifest();
        ResManager::resetRoots();
        eng::FileUtils::resetForTests();
    }
    MainUI* buildCity() {
        MainUI* ui = MainUI::create();
        scene->addChild(ui);
        // One frame, so that what the city puts off until the next frame has happened before the
        // test looks.
        frames(1);
        return ui;
    }
    void frames(int n = 1) { eng::Director::getInstance()->step(n); }
    // The requests queued so far, in order (the queue is left as it was).
    static std::vector<NetPacketReqBase*> queued() {
        // The queue can only be read at its front, so it is emptied and then filled again in the
        // same order. The requests must survive their removal, as the same pointers go back in.
        NetQueue* q = NetQueue::share();
        std::vector<NetPacketReqBase*> all;
        while (NetPacketReqBase* r = q->getCommandBegin()) {
            all.push_back(r);
            q->removeCommandBegin();
        }
        for (NetPacketReqBase* r : all) q->addCommand(r);
        return all;
    }
    // The calls queued so far, by key, in order.
    static std::vector<std::string> queuedCalls() {
        std::vector<std::string> out;
        for (NetPacketReqBase* r : queued()) {
            const std::string& url = r->getUrl();
            // Takes what lies between "c=" and the next "&", or the end. For "x?c=user/info&k=1" c
            // is 2 and amp is 13, so 9 characters from position 4 give "user/info". Each URL is
            // expected to have a "c=".
            size_t c = url.find("c=");
            size_t amp = url.find('&', c);
            out.push_back(url.substr(c + 2, amp == std::string::npos ? std::string::npos : amp - c - 2));
        }
        return out;
    }
    static std::string lastUrl() {
        std::vector<NetPacketReqBase*> all = queued();
        return all.empty() ? std::string() : all.back()->getUrl();
    }
    static void dropQueue() {
        NetQueue::share()->clear();
        MyDatabase* db = MyDatabase::share();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
    }
    // A good answer of that number reaching every receiver, as the dispatch
    // hands it over, then the frame its callbacks run in.
    void answer(MProtocolType type) {
        // A result of 0 stands for success.
        int ok = 0;
        MyDatabase::share()->Dispatch(type, &ok);
        frames(1);
    }

    eng::Scene* scene = nullptr;
    std::vector<Opened> opened;
    std::vector<int> closed;
    // The one list here that is input: the test writes it and the isOpen hook reads it.
    std::vector<int> openScreens;
    std::vector<int> refreshed;
    std::vector<std::pair<int, std::string>> prompts;
    int guidings = 0;
    int guideStarts = 0;
};

// The city's calls against the stand-in game server: each frame runs the
// request queue and the answer step as the root layer's pump does.
class CityServerTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        // The server must be running before its address is read below.
        ASSERT_TRUE(server.start());
        MyDatabase* db = MyDatabase::share();
        db->setUrlRootSetting(server.urlRoot());
        // Without the heartbeat, served() lists only the calls the city caused.
        db->setHeartbeatOn(false);
        db->setSid("s1");
        db->setServerAreaId("7");
    }
    void TearDown() override {
        // Open transfers are finished first, so no answer arrives while the shared data is being
        // destroyed. The sid and area are cleared by hand because resetWorld() does not reset
        // MyDatabase.
        settle();
        MyDatabase::share()->setSid("");
        MyDatabase::share()->setServerAreaId("");
        CityTest::TearDown();
    }
    // Frames until every queued call has been answered and handled.
    void settle(int timeoutMs = 10000) {
        MyDatabase* db = MyDatabase::share();
        // When the time is up the loop just ends and reports no failure; the test's own checks
        // then show what is missing.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // Both conditions are needed: a request can have left the queue while its transfer is
        // still waiting for the answer.
        while ((NetQueue::share()->size() > 0 || db->isTransferOpen()) && std::chrono::steady_clock::now() < end) {
            NetQueue::share()->execute();
            db->receiveData();
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        frames(2);  // the answers' callbacks
    }
    // The calls as the server got them, in its order; unlike queuedCalls(), this shows what was
    // really sent.
    std::vector<std::string> served() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) out.push_back(r.call);
        return out;
    }
    testsupport::StandInServer server;
};

}  // namespace citytest
