#pragma once
// The root layer's world for tests: one reset of everything the root layer
// and its navigator keep between tests, and a fixture that runs the root
// layer's own pump against the stand-in game server (real worker thread,
// real loopback HTTP; real time passes only while a transfer is on the wire).
// Header only (the support library stands on the engine alone).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"
#include "eng/UserDefault.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "standin/StandInServer.h"
#include "standin/TouchInjector.h"
#include "update/DownloadTask.h"
#include "widgets/DialogOps.h"

namespace rootworld {

// No root layer, no scene, no filled row or hook, no game state.
inline void reset() {
    MainScene::purge();
    MainLayer::purge();
    eng::Director::getInstance()->reset();
    screens::clearAll();
    MainLayer::featureHooks() = MainLayer::FeatureHooks();
    MainLayer::m_nFuncPromptCount = 0;
    DialogOps::clearMasks();
    NetQueue::share()->clear();
    MNetData::destroy();
    MLanguage::destroy();
    AudioManager::destroy();
    // Sheets a screen added under a resource root the test has since left
    // cannot be found again by name: none stays for the next test.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

// The root layer running with its real pump, pointed at a stand-in server.
class LoopbackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        reset();
        eng::FileUtils::getInstance()->setWritablePath(::testing::TempDir());
        eng::UserDefault::resetForTests();
        DownloadTask::resetForTests();
        ASSERT_TRUE(server.start());
        db = MyDatabase::share();
        db->setUrlRootSetting(server.urlRoot());
        db->setClock(&eng::Clock::wallSeconds);
        db->setHeartbeatOn(false);
        db->setSid("s1");
        db->setServerAreaId("7");
        NetQueue::share()->clear();
    }
    // Call after filling rows: the scene starts (and the logo is asked for).
    void startRoot() {
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
    }
    void TearDown() override {
        db->setHeartbeatOn(false);
        // Leave no transfer on the wire for the next test.
        for (int i = 0; i < 2000 && (db->isTransferOpen() || NetQueue::share()->size() > 0); ++i) {
            db->receiveData();
            NetQueue::share()->execute();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->setUrlRootSetting(MyDatabase::kDefaultUrlRoot);
        db->setSid("");
        db->setServerAreaId("");
        db->mOpenLadderPending = false;
        server.stop();
        reset();
        eng::UserDefault::resetForTests();
        eng::setLogSink(nullptr);
    }
    // One frame of the director; while a transfer is on the wire or a state
    // file is being written a little real time passes too, so the worker can
    // finish it (as it would within a device's frames).
    void frameStep() {
        ++frame;
        eng::Director::getInstance()->step(1);
        if (db->isTransferOpen() || eng::DurableWriter::instance().openWrites() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frameStep();
    }
    // Steps until `done` holds; bounded in frames (and so in real time).
    template <class F>
    bool stepUntil(F done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frameStep();
        }
        return done();
    }
    // A tap in the middle of what a button answers, then a frame for its effects.
    template <class B>
    void tapButton(const B* b) {
        ASSERT_NE(b, nullptr);
        const eng::Rect r = b->touchRect();
        touchinjector::tap(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
        frameStep();
    }
    bool netIdle() const { return NetQueue::share()->size() == 0 && !db->isTransferOpen(); }
    // Until nothing is queued or on the wire and the root layer has no work
    // left for the next frame.
    bool settle() {
        bool ok = stepUntil([this] { return netIdle() && ml->getNumberOfRunningActions() == 0; });
        frames(2);
        return ok && netIdle();
    }
    // The calls the server saw (heartbeats left out), in order.
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            if (r.call != "init/timer") out.push_back(r.call);
        return out;
    }

    testsupport::StandInServer server;
    MyDatabase* db = nullptr;
    MainLayer* ml = nullptr;
    int frame = 0;
};

// The root layer running with nothing on the wire (its pump hooks empty):
// screens open, their buttons queue requests that stay queued, and a test
// plays an answer by dispatching its number. Session sid "s1", area "7".
class NoWireFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        reset();
        eng::UserDefault::resetForTests();
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());
        db->setSid("s1");
        db->setServerAreaId("7");
    }
    void TearDown() override {
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->setSid("");
        db->setServerAreaId("");
        reset();
        eng::UserDefault::resetForTests();
        eng::setLogSink(nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(1);
    }
    // What is queued, as the URL after "c=", in order; the queue is emptied.
    static std::vector<std::string> queued() {
        std::vector<std::string> out;
        while (NetPacketReqBase* r = NetQueue::share()->getCommandBegin()) {
            const std::string& url = r->getUrl();
            const size_t c = url.find("c=");
            out.push_back(c == std::string::npos ? url : url.substr(c + 2));
            NetQueue::share()->removeCommandBegin();
        }
        return out;
    }
    // The answer of `type` dispatched, and the frames its work runs on. As
    // on the wire, the answer ends the requests that held touches off.
    void answer(MProtocolType type) {
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->Dispatch(type, nullptr);
        frames(2);
    }
    template <class T>
    T* screen(int tag) const {
        return dynamic_cast<T*>(ml->getChildByTag(tag));
    }
    // How many children of the root carry this tag.
    int countUnder(int tag) const {
        int n = 0;
        for (eng::Node* c : ml->getChildren()) n += c->getTag() == tag;
        return n;
    }

    MyDatabase* db = MyDatabase::share();
    MainLayer* ml = nullptr;
};

}  // namespace rootworld
