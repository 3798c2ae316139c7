// Transfers that go wrong, against the stand-in server and real sockets.
#include "NetTestKit.h"

#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace nettest {
namespace {

using testsupport::CannedAnswer;

struct FaultCase {
    const char* name;
    // A root given here must end so that parameters can be appended directly, as in "...?t=json&".
    std::string root;     // "" = the stand-in server
    CannedAnswer answer;
    long connectMs, limitMs;
    // Also chooses the set of checks: with a text the request must fail and deliver nothing, with
    // null it must be delivered and show no dialog.
    const char* dialog;   // the dialog's text, or null when the answer is good
};

class Transport : public NetFixture {};

TEST_F(Transport, Faults) {
    // The answer takes 1200 ms against a connect limit of 200 ms and a total limit of 5000 ms. It
    // must succeed, which shows that the connect limit does not cover the wait for an answer once
    // connected.
    CannedAnswer late = CannedAnswer::json(R"({"code":0})");
    late.delayMs = 1200;
    // The same good body, but 1500 ms late against a total limit of 400 ms, so this time the
    // transfer must be given up.
    CannedAnswer tooLate = late;
    tooLate.delayMs = 1500;
    // Leading spaces are legal in JSON, so the whole body would parse. It is cut after 100 of its
    // more than 4000 bytes, and the short read itself must count as a failure.
    CannedAnswer dropped = CannedAnswer::json(std::string(4000, ' ') + "{\"code\":0}");
    dropped.dropAfterBytes = 100;
    CannedAnswer chunked;
    // The cuts fall inside the names "data" and "ladder", so no piece is valid JSON alone; only
    // the joined text gives feast 2 and ladder "x".
    chunked.chunks = {R"({"code":0,"da)", R"(ta":{"feast":2,"lad)", R"(der":"x"}})"};
    chunked.chunkGapMs = 60;
    // Must outlive the loop, because one of the cases connects to its address.
    testsupport::HangingListener hanging;
    ASSERT_TRUE(hanging.ok());
    const std::string refused = "http://127.0.0.1:" + std::to_string(testsupport::StandInServer::refusedPort()) +
                                "/index.php?t=json&";
    // The two rows with status 500 expect the same dialog whether the body is a page or valid JSON
    // with code 0: the status decides, not the body. The timeout rows have their own text, so the
    // two kinds of failure cannot be mixed up.
    const FaultCase cases[] = {
        {"refused port", refused, CannedAnswer(), 20000, 30000, "Connection error"},
        {"unresolvable host", "http://no-such-host.invalid/index.php?t=json&", CannedAnswer(), 20000, 30000,
         "Connection error"},
        {"connect hangs", hanging.urlRoot(), CannedAnswer(), 300, 30000, "Connection timed out"},
        {"late within the limit", "", late, 200, 5000, nullptr},
        {"later than the total limit", "", tooLate, 20000, 400, "Connection timed out"},
        {"status 500 with a page", "", CannedAnswer::htmlError(500, "<html>down</html>"), 20000, 30000,
         "Connection error"},
        {"status 500 with JSON", "", CannedAnswer::htmlError(500, R"({"code":0})"), 20000, 30000,
         "Connection error"},
        {"empty body", "", CannedAnswer::json(""), 20000, 30000, "Connection error"},
        {"dropped connection", "", dropped, 20000, 30000, "Connection error"},
        {"chunked answer", "", chunked, 20000, 30000, nullptr},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        hooks = RecordingHooks();
        // Emptied for each case, so the check after the loop sees the heartbeats of the last case
        // alone. The chunked answer therefore has to stay last in the table.
        sink.heartbeats.clear();
        // A new receiver for each case, so its lists of delivered and failed types start empty.
        Receiver r;
        db->setUrlRootSetting(c.root.empty() ? server.urlRoot() : c.root);
        db->setConnectTimeoutMs(c.connectMs);
        db->setTransferLimitMs(c.limitMs);
        server.answer("init/timer", c.answer);
        db->RInitTimerPacket();
        build(GameServiceReq::mInstance, "test/next");  // waits behind it
        // One frame starts one request at most, so this sends the heartbeat and leaves test/next
        // waiting.
        frame();
        awaitAnswer();
        if (c.dialog) {
            EXPECT_TRUE(r.got.empty());
            EXPECT_EQ(r.failed, std::vector<int>{PT_InitTimer});
            EXPECT_EQ(hooks.laterDialogs, std::vector<std::string>{c.dialog});
            // Checked while test/next is still in the queue: a failure must leave touch on and no
            // request open even with more work waiting.
            EXPECT_TRUE(hooks.touchOn());
            EXPECT_EQ(db->getOpenRequests(), 0);
        } else {
            ASSERT_EQ(r.got.size(), 1u);
            EXPECT_EQ(r.got[0].type, PT_InitTimer);
            EXPECT_TRUE(hooks.laterDialogs.empty());
            EXPECT_TRUE(r.failed.empty());
        }
        // The failed request leaves at the next frame; the next one goes on.
        frame();
        ASSERT_EQ(NetQueue::share()->size(), 1u);
        EXPECT_EQ(NetQueue::share()->getCommandBegin(), &GameServiceReq::mInstance);
        db->setUrlRootSetting(server.urlRoot());
        settle();
    }
    // The chunked answer was parsed once, as a whole.
    ASSERT_EQ(sink.heartbeats.size(), 1u);
    EXPECT_EQ(sink.heartbeats[0], std::make_pair(2, std::string("x")));
}

// A failure, then the next request: its parser sees its own body only.
TEST_F(Transport, AnErrorThenTheNextRequest) {
    // The body of the failed answer is itself a well-formed heartbeat. If it were parsed, or left
    // in a buffer, the sink would show "stale" or a second entry.
    server.answer("test/bad", CannedAnswer::htmlError(500, R"({"code":0,"data":{"feast":9,"ladder":"stale"}})"));
    server.answer("init/timer", R"({"code":0,"data":{"feast":1,"ladder":"fresh"}})");
    Receiver r;
    // Both trips use the same instance and differ in the URL alone, so any state the failure
    // leaves on the instance would disturb the second one.
    roundTrip(InitTimerReq::mInstance, "test/bad");
    roundTrip(InitTimerReq::mInstance, "init/timer");
    ASSERT_EQ(sink.heartbeats.size(), 1u);
    EXPECT_EQ(sink.heartbeats[0].second, "fresh");
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].type, PT_InitTimer);
}

// The answer of a request abandoned in flight is never taken for the next one.
TEST_F(Transport, ALateAnswerOfAnAbandonedRequestIsDropped) {
    // Both answers have the same shape and go to the same parser; the ladder text, "old" or
    // "mine", tells which one was taken.
    CannedAnswer slow = CannedAnswer::json(R"({"code":0,"data":{"feast":9,"ladder":"old"}})");
    slow.delayMs = 300;
    server.answer("test/slow", slow);
    server.answer("init/timer", R"({"code":0,"data":{"feast":1,"ladder":"mine"}})");
    build(InitTimerReq::mInstance, "test/slow");
    frame();
    ASSERT_TRUE(db->isTransferOpen());
    // Without this wait the request might be abandoned before it reached the server, and the count
    // of 2 at the end would depend on timing.
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::milliseconds(2000)));  // on the wire
    // Something ends the request without its answer (as a switch of account would).
    NetQueue::share()->getCommandBegin()->setState(NetPacketReqBase::kAnswered);
    // Takes the abandoned node off while its answer is still up to 300 ms away, so the next
    // request is built on an empty queue.
    frame();
    build(InitTimerReq::mInstance, "init/timer");
    frame();
    awaitAnswer();
    ASSERT_EQ(sink.heartbeats.size(), 1u);
    EXPECT_EQ(sink.heartbeats[0].second, "mine");
    EXPECT_EQ(server.requestCount(), 2u);
}

// The abandoned answer finishes only after the next request is queued and in
// the very frame that puts that request on the wire: it must not be parsed
// as the new request's answer.
TEST_F(Transport, AnAbandonedAnswerFinishingAsTheNextIsSentIsDropped) {
    CannedAnswer slow = CannedAnswer::json(R"({"code":0,"data":{"feast":9,"ladder":"old"}})");
    slow.delayMs = 150;
    server.answer("test/slow", slow);
    server.answer("init/timer", R"({"code":0,"data":{"feast":1,"ladder":"mine"}})");
    Receiver r;
    // A different request type from the one that follows, so the old answer would show either as a
    // second heartbeat or as a second notice.
    build(InitDataReq::mInstance, "test/slow");
    frame();
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::milliseconds(2000)));
    NetQueue::share()->getCommandBegin()->setState(NetPacketReqBase::kAnswered);
    // Queued before the abandoned node is taken off, so the new request moves to the front in the
    // very frame that drops the old one.
    build(InitTimerReq::mInstance, "init/timer");
    frame();  // drops the abandoned node; its answer is still on the way
    ASSERT_EQ(NetQueue::share()->getCommandBegin(), &InitTimerReq::mInstance);
    // The sleep of 400 ms is well above the delay of 150 ms, and no frame runs meanwhile, so the
    // finished old answer is still waiting when the next frame sends.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the slow answer is in
    frame();  // sends the heartbeat
    awaitAnswer();
    ASSERT_EQ(sink.heartbeats.size(), 1u);
    EXPECT_EQ(sink.heartbeats[0].second, "mine");
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].type, PT_InitTimer);
}

TEST_F(Transport, TheBodyIsOneSpaceAndValuesArePercentEncoded) {
    // If this value went out unencoded, the server would read "x=1" as a parameter of its own,
    // which the check on "x" below would show.
    db->setSid("s id&x=1");
    db->setServerAreaId("7");
    std::string url = db->sessionUrl("test/url");
    MyDatabase::addParam(url, "name", "K\xC3\xA9n & Co=1%");
    MyDatabase::addParam(url, "n", 42);
    db->sendRequest(GameServiceReq::mInstance, url);
    frame();
    awaitAnswer();
    frame();
    ASSERT_EQ(server.requestCount(), 1u);
    testsupport::RecordedRequest got = server.requests()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.body, " ");
    EXPECT_EQ(got.call, "test/url");
    EXPECT_EQ(got.param("sid"), "s id&x=1");
    EXPECT_EQ(got.param("x"), "");  // no parameter was smuggled in
    EXPECT_EQ(got.param("dbc"), "7");
    EXPECT_EQ(got.param("name"), "K\xC3\xA9n & Co=1%");
    EXPECT_EQ(got.param("n"), "42");
    // param() gives decoded values, so the exact form is checked on the raw target: the two bytes
    // of the accented letter become %C3%A9, the space %20 and the percent sign %25.
    EXPECT_NE(got.target.find("&name=K%C3%A9n%20%26%20Co%3D1%25&"), std::string::npos) << got.target;
}

TEST_F(Transport, UrlForm) {
    std::string a = db->sessionUrl("init/timer");
    std::string b = db->sessionUrl("init/timer");
    const std::string root = server.urlRoot() + "__rnt=";
    // Stops the test if the start differs, because the number is read further down from the
    // position just after this root.
    ASSERT_EQ(a.compare(0, root.size(), root), 0);
    // Cuts off everything before "&c=", since the __rnt number may differ between two calls while
    // the rest must be equal.
    auto tail = [&](const std::string& u) { return u.substr(u.find("&c=")); };
    EXPECT_EQ(tail(a), "&c=init/timer&sid=&dbc=");  // before login
    EXPECT_EQ(tail(a), tail(b));
    // std::stoi stops at the first character that is not a digit, so "57&c=init/timer" gives 57.
    int n = std::stoi(a.substr(root.size()));
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 9999);
}

TEST_F(Transport, NoSecretReachesTheLog) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local list, so the old sink has to be put back before this
    // function is left.
    eng::LogSink old = eng::setLogSink([&](eng::LogLevel, const std::string& tag, const std::string& text) {
        lines.push_back(tag + ": " + text);
    });
    eng::setLogVerbose(true);
    const std::string sid = "SessXyZ123", pwd = "Pa55w0rdQ", token = "TokAbc987", sign = "SigQwe456";
    // The answer carries the session and the token too, so a logged response body would be caught
    // as well as a logged URL.
    server.answer("game/login", R"({"code":0,"data":{"sid":")" + sid + R"(","token":")" + token + R"("}})");
    std::string url = db->getURLRoot() + "c=game/login";
    MyDatabase::addParam(url, "dbc", "1");
    MyDatabase::addParam(url, "uname", "player");
    MyDatabase::addParam(url, "pwd", pwd);
    MyDatabase::addParam(url, "token", token);
    MyDatabase::addParam(url, "sign", sign);
    MyDatabase::logUrl("MyDatabase::RGameLoginPacket", url);
    db->sendRequest(GameLoginReq::mInstance, url);
    frame();
    awaitAnswer();
    frame();
    // Set after the login trip, so that the heartbeat which follows is the request that carries
    // the session.
    db->setSid(sid);
    server.answer("init/timer", R"({"code":0,"data":{"feast":0,"ladder":""}})");
    db->RInitTimerPacket();
    frame();
    awaitAnswer();
    frame();
    db->savePassword(pwd);
    db->readUser();
    EXPECT_EQ(db->getUserPasswrod(), pwd);
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("userpassword").find(pwd), std::string::npos);
    // Put back before the ASSERT below, which leaves the function on failure and would otherwise
    // keep a sink that points to a dead list.
    eng::setLogSink(old);
    eng::setLogVerbose(false);
    ASSERT_EQ(server.requestCount(), 2u);
    // The server must still get the real values: masking applies to the log text and not to the
    // request.
    EXPECT_EQ(server.requests()[0].param("pwd"), pwd);
    EXPECT_EQ(server.requests()[1].param("sid"), sid);
    bool sawUrl = false;
    for (const std::string& l : lines) {
        for (const std::string& secret : {sid, pwd, token, sign}) EXPECT_EQ(l.find(secret), std::string::npos) << l;
        // An empty log would pass the search for secrets, so at least one line has to show the
        // login URL.
        sawUrl |= l.find("uname=player") != std::string::npos;
    }
    EXPECT_TRUE(sawUrl);  // the URL itself is logged, without its secrets
}

TEST(StoredLogin, FreshInstallReadsEmpty) {
    eng::UserDefault::resetForTests();
    MyDatabase* db = MyDatabase::share();
    // The database object is shared between tests and keeps what it read last, so the store is
    // reset first and then read again to replace any earlier values.
    db->readUser();
    EXPECT_EQ(db->getUserName(), "");
    EXPECT_EQ(db->getUserPasswrod(), "");
    EXPECT_FALSE(db->getUserNameStatus());
    EXPECT_FALSE(db->getUserPasswordStatus());
    db->saveUser("ann", "pw");
    // The first flag belongs to the name and the second to the password; unequal values show that
    // they are not swapped.
    db->saveUPStatus(true, false);
    db->readUser();
    EXPECT_EQ(db->getUserName(), "ann");
    EXPECT_EQ(db->getUserPasswrod(), "pw");
    EXPECT_TRUE(db->getUserNameStatus());
    EXPECT_FALSE(db->getUserPasswordStatus());
    eng::UserDefault::resetForTests();
}

}  // namespace
}  // namespace nettest

TEST(StoredLogin, PasswordIsSealedFreshEachTimeAndTamperingReadsEmpty) {
    eng::UserDefault::resetForTests();
    MyDatabase* db = MyDatabase::share();
    eng::UserDefault* ud = eng::UserDefault::getInstance();
    db->savePassword("same-secret");
    const std::string first = ud->getStringForKey("userpassword");
    db->savePassword("same-secret");
    const std::string second = ud->getStringForKey("userpassword");
    EXPECT_NE(first, second);  // a fresh IV: equal passwords do not store equal texts
    db->readUser();
    EXPECT_EQ(db->getUserPasswrod(), "same-secret");

    // Each text differs from a good one in one respect. The flipped last digit becomes "1" if it
    // was "0" and "0" otherwise, so it always changes yet stays a hex digit; "zz" replaces two
    // digits and keeps the length.
    struct Case {
        const char* what;
        std::string stored;
    } cases[] = {
        {"one byte flipped", second.substr(0, second.size() - 1) + (second.back() == '0' ? "1" : "0")},
        {"cut short", second.substr(0, 20)},
        {"odd length", second + "a"},
        {"not hex", second.substr(0, 10) + "zz" + second.substr(12)},
        {"old or foreign format", "plain-text"},
    };
    for (const Case& c : cases) {
        ud->setStringForKey("userpassword", c.stored);
        // The password read before was the right one, so a read that gave up and left the old
        // value in place would fail the check below.
        db->readUser();
        EXPECT_EQ(db->getUserPasswrod(), "") << c.what;
    }

    // Written under another protection key: unreadable rather than garbage.
    db->savePassword("same-secret");
    // The save above replaces the broken text the loop left behind. The key is kept because the
    // database object is shared, and later tests need the old one back.
    const std::string key = db->getLoginProtectKey();
    db->setLoginProtectKey(key + "-other");
    db->readUser();
    EXPECT_EQ(db->getUserPasswrod(), "");
    db->setLoginProtectKey(key);
    eng::UserDefault::resetForTests();
}
