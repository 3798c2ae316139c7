#pragma once
// Shared pieces of the network tests: recording hooks, a recording state
// sink, a recording receiver, and a fixture that points the front at a
// stand-in server and drives the per-frame step by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "standin/StandInServer.h"
#include "framework/MLanguage.h"
#include "net/MDispatchDelegate.h"
#include "net/MyDatabase.h"
#include "net/NetHooks.h"
#include "net/NetQueue.h"
#include "net/NetStateSink.h"
#include "net/Requests.h"

namespace nettest {

struct RecordingHooks : NetHooks {
    std::vector<bool> touch;                 // every switch, in order
    std::vector<std::string> laterDialogs;   // showDialogFromAction
    std::vector<std::string> dialogs;        // showDialog
    std::vector<std::pair<int, std::string>> answerErrors;
    void setTouchDispatch(bool on) override { touch.push_back(on); }
    void showDialogFromAction(const std::string& t) override { laterDialogs.push_back(t); }
    void showDialog(const std::string& t) override { dialogs.push_back(t); }
    void showAnswerError(int hint, const std::string& t) override { answerErrors.emplace_back(hint, t); }
    bool touchOn() const { return touch.empty() || touch.back(); }
    bool touchEverOff() const {
        for (bool t : touch) if (!t) return true;
        return false;
    }
};

struct RecordingSink : NetStateSink {
    std::map<std::string, std::string> items;
    std::vector<int> missingCounts;
    std::vector<std::pair<int, std::string>> heartbeats;
    std::vector<std::string> mailAndMoney, myMoney;
    bool itemName(const std::string& id, std::string* name) override {
        auto it = items.find(id);
        if (it == items.end()) return false;
        *name = it->second;
        return true;
    }
    void setMissingItemCount(int n) override { missingCounts.push_back(n); }
    void setHeartbeatState(int feast, const std::string& ladder) override { heartbeats.emplace_back(feast, ladder); }
    void upsertMailAndMoney(const Json::Value& u) override { mailAndMoney.push_back(u.toStyledString()); }
    void upsertMyMoney(const Json::Value& m) override { myMoney.push_back(MyDatabase::JsonValueToString(m)); }
};

struct Received {
    int type;
    std::string text;  // the error text, or "" for a good answer
    int value;         // the int of a good answer
};

struct Receiver : MDispatchDelegate {
    std::vector<Received> got;
    std::vector<int> failed;  // NetCmdFailed, in order
    void NetCmdReceived(MProtocolType type, void* data) override {
        if (type < 0) got.push_back({type, static_cast<const char*>(data), 0});
        else got.push_back({type, "", *static_cast<int*>(data)});
    }
    void NetCmdFailed(MProtocolType type) override { failed.push_back(type); }
};

inline double& fakeNow() {
    static double now = 1000.0;
    return now;
}
inline double fakeClock() { return fakeNow(); }

class NetFixture : public ::testing::Test {
protected:
    testsupport::StandInServer server;
    RecordingHooks hooks;
    RecordingSink sink;
    MyDatabase* db = nullptr;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        db = MyDatabase::share();
        settle();
        setNetHooks(&hooks);
        setNetStateSink(&sink);
        db->setUrlRootSetting(server.urlRoot());
        db->setConnectTimeoutMs(MyDatabase::kDefaultConnectTimeoutMs);
        db->setTransferLimitMs(MyDatabase::kDefaultTransferLimitMs);
        db->setHeartbeatOn(false);
        db->setClock(&fakeClock);
        db->setSid("");
        db->setServerAreaId("");
        db->setBattleLogMissing(false);
        MLanguage::share()->recordLocalLang("c_net_req_con_error", "Connection error");
        MLanguage::share()->recordLocalLang("c_net_con_timeout", "Connection timed out");
    }

    void TearDown() override {
        settle();
        setNetHooks(nullptr);
        setNetStateSink(nullptr);
    }

    // Lets every open transfer finish and empties the queue.
    void settle() {
        for (int i = 0; i < 5000 && (db->isTransferOpen() || NetQueue::share()->size() > 0); ++i) {
            db->receiveData();
            NetPacketReqBase* f = NetQueue::share()->getCommandBegin();
            if (f && f->getState() != NetPacketReqBase::kSent) {
                f->setState(NetPacketReqBase::kAnswered);
                NetQueue::share()->execute();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
    }

    // One frame of the pump, as the root layer runs it.
    void frame() {
        NetQueue::share()->execute();
        db->receiveData();
    }
    // Frames without the queue step until the open transfer has been taken.
    void awaitAnswer(int timeoutMs = 10000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (db->isTransferOpen() && std::chrono::steady_clock::now() < end) {
            db->receiveData();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(db->isTransferOpen()) << "no answer in time";
    }
    // Builds a plain request of the given class on the given call.
    void build(NetPacketReqBase& req, const char* call, const std::string& tag = "") {
        std::string url = db->sessionUrl(call);
        if (!tag.empty()) MyDatabase::addParam(url, "tag", tag);
        db->sendRequest(req, url);
    }
    // Builds, sends, awaits the answer, and lets the queue drop the request.
    void roundTrip(NetPacketReqBase& req, const char* call) {
        build(req, call);
        frame();
        awaitAnswer();
        frame();
    }
};

}  // namespace nettest
