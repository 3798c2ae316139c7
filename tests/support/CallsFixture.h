#pragma once
// A fixture for tests of request builders and parsers: a fresh game state,
// an empty queue and a session (sid "s1", server area "7"); everything put
// back afterwards, touch blocking included. Header only.
#include <gtest/gtest.h>

#include <string>

#include "data/MNetData.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"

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

}  // namespace testsupport
