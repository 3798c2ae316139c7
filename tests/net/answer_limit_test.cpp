// Answers longer than the limit, against the stand-in server: each ends the
// request as a transport failure, and memory stays near the limit.
#include "NetTestKit.h"

#include <algorithm>
#include <cstdio>

#include "support/ProcessMemory.h"

namespace nettest {
namespace {

using testsupport::CannedAnswer;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocators keep freed blocks resident before reuse
// (AddressSanitizer's quarantine is 256 MB by default; ThreadSanitizer holds
// its shadow and per-thread caches); the tight figure comes from a plain build.
constexpr size_t kQuarantineKb = 256 * 1024;
#else
constexpr size_t kQuarantineKb = 0;
#endif

class AnswerLimit : public NetFixture {
protected:
    void TearDown() override {
        db->setAnswerLimitBytes(MyDatabase::kDefaultAnswerLimitBytes);
        NetFixture::TearDown();
    }

    // Sends a heartbeat-class request (touch off while open) and waits for
    // its end; true when it was answered, false when it failed.
    bool send(const CannedAnswer& a, Receiver& r) {
        hooks = RecordingHooks();
        server.answer("init/timer", a);
        build(InitTimerReq::mInstance, "init/timer");
        frame();
        awaitAnswer(20000);
        frame();
        EXPECT_EQ(NetQueue::share()->size(), 0u);  // gone either way
        EXPECT_TRUE(hooks.touchOn());
        EXPECT_EQ(db->getOpenRequests(), 0);
        return !r.got.empty();
    }

    void expectTransportFailure(const Receiver& r, size_t heartbeatsBefore) {
        EXPECT_TRUE(r.got.empty());
        EXPECT_EQ(hooks.laterDialogs, std::vector<std::string>{"Connection error"});
        EXPECT_EQ(sink.heartbeats.size(), heartbeatsBefore);  // nothing was parsed
    }
};

TEST_F(AnswerLimit, OneByteOverTheLimitIsATransportFailure) {
    const size_t limit = 4096;
    db->setAnswerLimitBytes(limit);
    std::string exact = R"({"code":0,"data":{"feast":3,"ladder":"ok"}})";
    exact.resize(limit, ' ');  // still JSON: trailing blanks
    auto chunked = [](const std::string& body) {
        CannedAnswer a;
        for (size_t at = 0; at < body.size(); at += 1000) a.chunks.push_back(body.substr(at, 1000));
        return a;
    };
    struct Case {
        const char* name;
        CannedAnswer answer;
        bool good;
    } cases[] = {
        {"exactly the limit, with its length", CannedAnswer::json(exact), true},
        {"exactly the limit, chunked", chunked(exact), true},
        {"one byte over, with its length", CannedAnswer::json(exact + " "), false},
        {"one byte over, chunked", chunked(exact + " "), false},
        {"endless, at full speed", CannedAnswer::endlessBody(), false},
        {"ten times the limit, with its length", CannedAnswer::sized(10 * limit), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver r;
        const size_t before = sink.heartbeats.size();
        const bool answered = send(c.answer, r);
        EXPECT_EQ(answered, c.good);
        if (c.good) {
            EXPECT_TRUE(hooks.laterDialogs.empty());
            ASSERT_EQ(sink.heartbeats.size(), before + 1);
            EXPECT_EQ(sink.heartbeats.back(), std::make_pair(3, std::string("ok")));
        } else {
            expectTransportFailure(r, before);
        }
    }
    // The road is whole again: the next answer is taken.
    Receiver r;
    EXPECT_TRUE(send(CannedAnswer::json(R"({"code":0})"), r));
}

// With the default limit: every JSON answer is taken up to its own, smaller
// limit (it is parsed on the frame thread), the battle log up to the whole.
TEST_F(AnswerLimit, JsonAnswersHaveTheirOwnLimitAndTheBattleLogTheWhole) {
    const size_t json = MyDatabase::kJsonAnswerLimitBytes;
    std::string exact = R"({"code":0,"data":{"feast":3,"ladder":"ok"}})";
    exact.resize(json, ' ');
    {
        SCOPED_TRACE("a JSON answer of exactly its limit");
        Receiver r;
        EXPECT_TRUE(send(CannedAnswer::json(exact), r));
    }
    {
        SCOPED_TRACE("a JSON answer one byte over");
        Receiver r;
        const size_t before = sink.heartbeats.size();
        EXPECT_FALSE(send(CannedAnswer::json(exact + " "), r));
        expectTransportFailure(r, before);
    }
    // A battle log far over the JSON limit still reaches its reader (which
    // refuses these bytes as a log: not a transport failure).
    hooks = RecordingHooks();
    server.answer("battle/getReport", CannedAnswer::sized(4 * json));
    roundTrip(GetReportReq::mInstance, "battle/getReport");
    EXPECT_EQ(std::count(hooks.laterDialogs.begin(), hooks.laterDialogs.end(), "Connection error"), 0);
}

// With the default limit, an endless body and a 50 MB body with its true
// length: the process grows by a small multiple of the limit at most.
TEST_F(AnswerLimit, PeakMemoryOfHugeAnswersStaysNearTheLimit) {
    const size_t limitKb = MyDatabase::kDefaultAnswerLimitBytes / 1024;
    const size_t baseKb = testsupport::residentKb();
    struct Case {
        const char* name;
        CannedAnswer answer;
    } cases[] = {
        {"endless, at full speed", CannedAnswer::endlessBody()},
        {"50 MB with its length", CannedAnswer::sized(50u * 1024 * 1024)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver r;
        const size_t before = sink.heartbeats.size();
        EXPECT_FALSE(send(c.answer, r));
        expectTransportFailure(r, before);
    }
    const size_t grownKb = testsupport::peakResidentKb() > baseKb ? testsupport::peakResidentKb() - baseKb : 0;
    std::printf("answer limit %zu KiB: peak resident size grew by %zu KiB\n", limitKb, grownKb);
    RecordProperty("peak_growth_kib", static_cast<int>(grownKb));
    EXPECT_LT(grownKb, 3 * limitKb + 32 * 1024 + kQuarantineKb);
}

}  // namespace
}  // namespace nettest
