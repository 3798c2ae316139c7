#pragma once
// A fixture for tests of request builders and parsers: a fresh game state,
// an empty queue and a session (sid "s1", server area "7"); everything put
// back afterwards, touch blocking included. Header only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/MNetData.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/NetPacketReqBase.h"

namespace testsupport {

class CallsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        MNetData::destroy();
        NetQueue::share()->clear();
        db->setSid("s1");
        db->setServerAreaId("7");
    }
    void TearDown() override {
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->setSid("");
        db->setServerAreaId("");
        db->setUrlRootSetting(MyDatabase::kDefaultUrlRoot);
        MNetData::destroy();
        eng::setLogSink(nullptr);
    }
    MyDatabase* db = MyDatabase::share();
};

// A builder call and what it must queue: the protocol number and the end of
// the URL (the URL root first).
struct UrlCase {
    std::function<void()> send;
    MProtocolType type;
    const char* tail;
};

// Sends each case into an empty queue and checks the one request it queued.
inline void expectQueuedUrls(const std::vector<UrlCase>& cases) {
    MyDatabase* db = MyDatabase::share();
    for (const UrlCase& c : cases) {
        NetQueue::share()->clear();
        c.send();
        ASSERT_EQ(NetQueue::share()->size(), 1u) << c.tail;
        NetPacketReqBase* req = NetQueue::share()->getCommandBegin();
        EXPECT_EQ(req->getCmd(), c.type) << c.tail;
        const std::string& url = req->getUrl();
        const std::string tail = c.tail;
        ASSERT_GE(url.size(), tail.size()) << url;
        EXPECT_EQ(url.substr(url.size() - tail.size()), tail) << url;
        EXPECT_EQ(url.rfind(db->getUrlRootSetting(), 0), 0u) << url;
    }
}

}  // namespace testsupport
