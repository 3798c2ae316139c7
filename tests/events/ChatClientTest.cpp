// The chat client against the stand-in chat server over loopback: the
// bytes it writes, how it frames what it reads, its bounds, and how each
// way of failing ends (logged only, the thread and descriptor gone).
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "eng/Log.h"
#include "events/ChatLineReader.h"
#include "events/ChatSocket.h"
#include "net/MyDatabase.h"
#include "standin/StandInChatServer.h"
#include "standin/StandInServer.h"

namespace {

using namespace std::chrono_literals;

// Everything the connection hands over within `timeout`, until `done` says so.
template <class Done>
std::vector<std::string> collect(ChatConnection& c, std::chrono::milliseconds timeout, Done done) {
    // Running out of time is not an error here: whatever has arrived is returned, so callers check
    // the size themselves. Taking removes the entries from the connection, and `done` is asked
    // only between takes, so the result can hold more than it asked for.
    std::vector<std::string> all;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done(all) && std::chrono::steady_clock::now() < end) {
        for (auto& e : c.take(1000)) all.push_back(std::move(e));
        std::this_thread::sleep_for(2ms);
    }
    return all;
}

// Waits (bounded) until `done` holds.
template <class Done>
bool waitFor(Done done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
    // Asked once more after the loop, so a condition that came true during the last sleep still
    // counts.
    return done();
}

// Text that does not parse is recorded as a test failure, and the test carries on with the value
// as the reader left it.
Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    std::string errors;
    EXPECT_TRUE(r->parse(text.data(), text.data() + text.size(), &v, &errors)) << text;
    return v;
}

// Besides its own checks, each test must leave as many chat threads and open descriptors as it
// found. TearDown compares both counts, so a connection that leaks its thread or socket fails the
// test that caused it.
class ChatClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Log lines can come from the connection's thread while the test reads `log`, hence the
        // mutex. A test must hold it while reading and let it go before waiting for that thread,
        // or the two would block each other.
        eng::setLogSink([this](eng::LogLevel, const std::string&, const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            log += line + "\n";
        });
        // Waits for chat threads of an earlier test to go before counting, so that one still
        // ending does not raise the starting number.
        threadsBefore = testsupport::awaitThreadsNamed("chat", 0);
        fdsBefore = testsupport::openDescriptors();
    }
    // The order matters: both clients and the server are shut down before anything is counted, and
    // the sink is removed last because its lambda points at this fixture, which is about to be
    // destroyed.
    void TearDown() override {
        conn.close();
        server.stop();
        SocketThread::getInstance()->stop();
        EXPECT_EQ(testsupport::awaitThreadsNamed("chat", threadsBefore), threadsBefore);
        EXPECT_EQ(testsupport::openDescriptors(), fdsBefore);
        eng::setLogSink(nullptr);
    }
    ChatConnection::Settings settings(const std::string& host, const std::string& port) {
        ChatConnection::Settings s;
        s.host = host;
        s.port = port;
        s.connectTimeoutMs = 2000;
        return s;
    }
    // Starts the server, opens the connection and waits until the server has accepted it, so a
    // test can send from either side straight away. Server options such as setNeverRead must be
    // set before this call.
    bool openToServer(const std::string& first = "{\"dbc\":1,\"id\":0,\"sid\":\"s\"}\n") {
        if (!server.start()) return false;
        return conn.open(settings(server.host(), std::to_string(server.port())), first) &&
               server.waitForConnections(1, 3s);
    }

    // The mutex and the log are declared before the connection and so destroyed after it; the
    // connection can still log while it goes away.
    std::mutex logMutex;
    std::string log;
    size_t threadsBefore = 0;
    size_t fdsBefore = 0;
    testsupport::StandInChatServer server;
    ChatConnection conn;
};

}  // namespace

TEST(ChatPort, OnlyWholeNumbersInRangeAreTaken) {
    // 0 stands for "no usable port", so the text "0" and malformed text give the same result. A
    // sign, a leading space or a trailing letter spoils the whole text: "80a" is not read as 80.
    struct Case {
        const char* text;
        unsigned short port;
    } cases[] = {{"8000", 8000}, {"1", 1},     {"65535", 65535}, {"0", 0},  {"65536", 0}, {"70000", 0},
                 {"-1", 0},      {"80a", 0},   {"", 0},          {" 80", 0}, {"123456", 0}, {"+80", 0}};
    for (const Case& c : cases) EXPECT_EQ(chat::parsePort(c.text), c.port) << c.text;
}

TEST(ChatLineReaderTest, SplitsAtLineFeedsAndKeepsOnlyWholeLines) {
    // Empty lines produce no entry: "a\n\n\nb" yields only "a" and keeps the one byte of "b"
    // waiting. An unfinished tail stays buffered, 16 bytes for "tail without end", until a line
    // feed arrives.
    struct Case {
        std::vector<std::string> writes;
        std::vector<std::string> lines;
        size_t buffered;
    } cases[] = {
        {{"a\nb\n"}, {"a", "b"}, 0},
        {{"ab", "c\n"}, {"abc"}, 0},
        {{"a\n\n\nb"}, {"a"}, 1},
        {{"", "\n", "x"}, {}, 1},
        {{"tail without end"}, {}, 16},
    };
    for (const Case& c : cases) {
        ChatLineReader r;
        std::vector<std::string> got;
        for (const std::string& w : c.writes) r.feed(w.data(), w.size(), [&](std::string&& l) { got.push_back(l); });
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(r.buffered(), c.buffered);
    }
}

TEST(ChatLineReaderTest, AnOverlongLineIsDroppedAloneAndMemoryStaysBounded) {
    // The limit is 65536 bytes, so the seventh chunk of 10000 already passes it; the reader has to
    // throw bytes away long before the million is through.
    ChatLineReader r(64 * 1024);
    std::vector<std::string> got;
    auto out = [&](std::string&& l) { got.push_back(l); };
    r.feed("before\n", 7, out);
    const std::string chunk(10000, 'x');
    size_t most = 0;
    for (int i = 0; i < 100; ++i) {  // 1 MB without a line feed
        r.feed(chunk.data(), chunk.size(), out);
        // Measured after every feed, since the final size alone would not show a peak in between.
        most = std::max(most, r.buffered());
    }
    EXPECT_LE(most, 64u * 1024);
    // The first line feed closes the overlong line, of which "xx" is the end and not a line of its
    // own. Reading then resumes with "after", and the whole run counts as one dropped line, not
    // one per chunk.
    r.feed("xx\nafter\n", 9, out);
    EXPECT_EQ(got, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(r.droppedLines(), 1u);
}

TEST_F(ChatClientTest, TheLoginGoesOutByteForByteAndItsSessionIsNeverLogged) {
    ASSERT_TRUE(server.start());
    // The quote in the session forces the login to escape it, as the expected bytes below show.
    MyDatabase::share()->setSid("S-7f3a\"9");
    SocketThread::getInstance()->start(server.host(), std::to_string(server.port()));
    ASSERT_TRUE(server.waitForLines(1, 3s));
    EXPECT_EQ(server.bytes(), "{\"dbc\":1,\"id\":0,\"sid\":\"S-7f3a\\\"9\"}\n");
    // Starting again while connected keeps the one connection.
    SocketThread::getInstance()->start(server.host(), std::to_string(server.port()));
    // A second connection that must not appear cannot be waited for, so a short pause gives it the
    // chance to show up.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(server.connectionsAccepted(), 1u);
    EXPECT_EQ(testsupport::threadsNamed("chat"), threadsBefore + 1);
    // Stopped before the log is locked: the ending thread may still log, and would otherwise wait
    // for a mutex held here.
    SocketThread::getInstance()->stop();
    MyDatabase::share()->setSid("");
    std::lock_guard<std::mutex> lock(logMutex);
    // The part before the quote is searched for, because it would be found whether the session had
    // been logged raw or escaped.
    EXPECT_EQ(log.find("S-7f3a"), std::string::npos) << log;
    EXPECT_NE(log.find("login sent"), std::string::npos);
}

TEST_F(ChatClientTest, ChatLinesAreWrittenSoThatAnyTextSurvivesTheFraming) {
    ASSERT_TRUE(openToServer());
    // Both texts contain a quote, a backslash and a line feed. An unescaped line feed would cut
    // the message in two, since the line feed is what ends a line on the wire.
    const std::string name = "Q\"uote\\back\nline é";
    const std::string msg = "say \"hi\"\\\n\u00e9t\u00e9";
    SocketMessage* m = SocketMessage::getInstance();
    EXPECT_EQ(conn.send(m->encodeChatMessage(msg, 42, name)), ChatConnection::SendResult::Queued);
    // An empty message is not swallowed: it goes out as a full line with "msg":"".
    EXPECT_EQ(conn.send(m->encodeChatMessage("", 42, name)), ChatConnection::SendResult::Queued);
    ASSERT_TRUE(server.waitForLines(3, 3s));
    const std::vector<std::string> lines = server.lines();
    // rfind with position 0 tests only the start of the text, so this is a prefix check.
    EXPECT_EQ(lines[1].rfind("{\"dbc\":1,\"id\":2,\"msg\":", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("\u00e9t\u00e9"), std::string::npos) << "UTF-8 as it is, not \\u escapes";
    const Json::Value v = parse(lines[1]);
    EXPECT_EQ(v["msg"].asString(), msg);
    EXPECT_EQ(v["name"].asString(), name);
    EXPECT_EQ(v["uid"].asInt(), 42);
    EXPECT_EQ(lines[2], "{\"dbc\":1,\"id\":2,\"msg\":\"\",\"name\":\"Q\\\"uote\\\\back\\nline \u00e9\",\"uid\":42}");
    // The server sends each chat line back: it arrives whole.
    auto got = collect(conn, 3s, [](const auto& v) { return v.size() >= 3; });
    ASSERT_EQ(got.size(), 3u);  // login answer, two echoes
    EXPECT_EQ(parse(got[1])["name"].asString(), name);
}

TEST_F(ChatClientTest, ReceivedBytesBecomeOneEntryPerLine) {
    ASSERT_TRUE(openToServer());
    auto first = collect(conn, 3s, [](const auto& v) { return !v.empty(); });  // the login answer
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], "{\"id\":0,\"msg\":\"ok\",\"uid\":1}");
    // Three ways for lines to arrive: two in one write, one split over two writes 30 ms apart, and
    // a tail that never gets its line feed.
    server.sendAll("{\"id\":2,\"msg\":\"a\"}\n{\"id\":2,\"msg\":\"b\"}\n");
    server.sendInPieces({"{\"id\":2,\"ms", "g\":\"c\"}\n"}, 30ms);
    server.sendAll("no end yet");
    auto got = collect(conn, 3s, [](const auto& v) { return v.size() >= 3; });
    // Once three entries are in, a little more time is given so that the unfinished tail, if it
    // were handed over, would show as a fourth.
    std::this_thread::sleep_for(50ms);
    for (auto& e : conn.take(100)) got.push_back(e);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "{\"id\":2,\"msg\":\"a\"}");
    EXPECT_EQ(got[1], "{\"id\":2,\"msg\":\"b\"}");
    EXPECT_EQ(got[2], "{\"id\":2,\"msg\":\"c\"}");
}

TEST_F(ChatClientTest, AMegabyteWithoutLineFeedIsLostAloneAndTheNextLineArrives) {
    ASSERT_TRUE(openToServer());
    // The login answer is taken out first, so that what is collected later comes only from the
    // send below.
    collect(conn, 3s, [](const auto& v) { return !v.empty(); });
    server.sendAll(std::string(1024 * 1024, 'z') + "\n{\"id\":2,\"msg\":\"after\"}\n");
    auto got = collect(conn, 5s, [](const auto& v) { return !v.empty(); });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "{\"id\":2,\"msg\":\"after\"}");
    std::lock_guard<std::mutex> lock(logMutex);
    EXPECT_NE(log.find("longer than 65536 bytes"), std::string::npos);
}

TEST_F(ChatClientTest, AFloodKeepsOnlyTheNewestLinesQueued) {
    ASSERT_TRUE(openToServer());
    collect(conn, 3s, [](const auto& v) { return !v.empty(); });
    std::string flood;
    // Each line carries its own number, so the entries that survive show exactly which ones were
    // dropped.
    for (int i = 0; i < 100000; ++i) flood += "{\"id\":2,\"msg\":\"" + std::to_string(i) + "\"}\n";
    server.sendAll(flood);
    ASSERT_TRUE(server.waitForFlush(10s));
    // The reader drains the socket; the queue never holds more than its bound.
    const auto end = std::chrono::steady_clock::now() + 10s;
    size_t most = 0;
    // The flood is fully read once every line has either been dropped or can fit in the queue;
    // until then the queue length is sampled for its peak.
    while (conn.droppedIncoming() + chat::kReceiveQueueMax < 100000 && std::chrono::steady_clock::now() < end) {
        most = std::max(most, conn.queuedIncoming());
        std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(20ms);
    EXPECT_LE(std::max(most, conn.queuedIncoming()), chat::kReceiveQueueMax);
    auto frame = conn.take(ResponseThread::kPerFrame);
    ASSERT_EQ(frame.size(), ResponseThread::kPerFrame);
    // With room for the newest 256 of 100000 lines, the oldest one left is 99744. One frame takes
    // 32 from the front, 99744 to 99775, so the last entry of the frame is 99775.
    EXPECT_EQ(frame.back(), "{\"id\":2,\"msg\":\"" + std::to_string(100000 - 256 + 31) + "\"}");
}

// What goes wrong with the connection goes to the log; the player is handed
// nothing of it.
TEST_F(ChatClientTest, APeerCloseIsLoggedNotHandedOnAndEndsTheThread) {
    ASSERT_TRUE(openToServer());
    collect(conn, 3s, [](const auto& v) { return !v.empty(); });
    server.closeAll();
    EXPECT_TRUE(waitFor([&] { return !conn.running(); }, 3s));
    EXPECT_TRUE(conn.take(10).empty());
    {
        // Locked in its own block, so that the mutex is free again before the wait for the thread
        // below.
        std::lock_guard<std::mutex> lock(logMutex);
        EXPECT_NE(log.find("the chat server closed the connection"), std::string::npos) << log;
    }
    // The thread has ended by itself here: close() has not been called yet.
    EXPECT_EQ(testsupport::awaitThreadsNamed("chat", threadsBefore), threadsBefore);
    // Nothing more, however long one waits; a later send goes nowhere.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(conn.take(10).empty());
    EXPECT_EQ(conn.send("{\"id\":2}\n"), ChatConnection::SendResult::Closed);
    EXPECT_TRUE(conn.take(10).empty());
}

TEST_F(ChatClientTest, APeerThatNeverReadsFillsTheQueueAndClosingStillEndsAtOnce) {
    // Must come before the server starts, which happens inside openToServer.
    server.setNeverRead(true);
    ASSERT_TRUE(openToServer());
    const std::string big = "{\"dbc\":1,\"id\":2,\"msg\":\"" + std::string(64 * 1024, 'w') + "\"}\n";
    size_t full = 0;
    // 200 lines of a little over 64 KiB are about 13 MB. As the peer takes nothing, the send queue
    // reaches its bound and further lines are turned away with Full instead of making the caller
    // wait.
    for (int i = 0; i < 200; ++i) full += conn.send(big) == ChatConnection::SendResult::Full ? 1 : 0;
    EXPECT_GT(full, 0u);
    EXPECT_LE(conn.queuedSends(), chat::kSendQueueMax);
    EXPECT_TRUE(conn.take(1000).empty());  // the dropped lines are logged only
    {
        std::lock_guard<std::mutex> lock(logMutex);
        EXPECT_NE(log.find("send queue full"), std::string::npos);
    }
    // Closing must not wait for queued lines that can never be delivered, so it has to return
    // within a second.
    const auto t0 = std::chrono::steady_clock::now();
    conn.close();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 1s);
    EXPECT_FALSE(conn.running());
}

TEST_F(ChatClientTest, EachWayOfNotConnectingFailsWithinTheTimeLimitAndHandsNothingOn) {
    testsupport::HangingListener hanging;
    ASSERT_TRUE(hanging.ok());
    const std::string refused = std::to_string(testsupport::StandInServer::refusedPort());
    // The failures differ in when they show: bad settings, a name that cannot resolve (.invalid is
    // reserved for that), a refusal, and a listener that leaves the attempt to run into its time
    // limit. In mode 1 the host is meant to be an address, so a name like "localhost" does not
    // belong there.
    struct Case {
        const char* what;
        std::string host;
        std::string port;
        int mode;
    } cases[] = {
        {"empty host", "", "8000", 0},
        {"name that does not resolve", "no-such-host.invalid", "8000", 0},
        {"name given as an address", "localhost", refused, 1},
        {"unknown mode", "127.0.0.1", refused, 7},
        {"refused port", "127.0.0.1", refused, 0},
        {"hanging listener", "127.0.0.1", std::to_string(hanging.port()), 0},
        {"port 0", "127.0.0.1", "0", 0},
        {"port 70000", "127.0.0.1", "70000", 0},
    };
    for (const Case& c : cases) {
        ChatConnection::Settings s = settings(c.host, c.port);
        s.connectMode = c.mode;
        s.connectTimeoutMs = 300;
        const auto t0 = std::chrono::steady_clock::now();
        // The result is not looked at, because some cases can fail at once and others only later
        // on the thread; waiting for failed() and the end of the thread covers both.
        conn.open(s, "{\"dbc\":1,\"id\":0,\"sid\":\"s\"}\n");
        EXPECT_TRUE(waitFor([&] { return conn.failed() && !conn.running(); }, 3s)) << c.what;
        const auto took = std::chrono::steady_clock::now() - t0;
        EXPECT_LT(took, 2s) << c.what;
        EXPECT_TRUE(conn.take(10).empty()) << c.what;
        EXPECT_EQ(conn.send("{}\n"), ChatConnection::SendResult::Closed) << c.what;
        // The same connection object is opened again in the next round, so each round closes it.
        conn.close();
    }
}

TEST_F(ChatClientTest, ADottedAddressConnectsInEitherMode) {
    ASSERT_TRUE(server.start());
    for (int mode : {0, 1}) {
        ChatConnection::Settings s = settings("127.0.0.1", std::to_string(server.port()));
        s.connectMode = mode;
        ASSERT_TRUE(conn.open(s, "{\"id\":0}\n"));
        // The server's lines add up over both connections: one is expected after mode 0 and two
        // after mode 1.
        ASSERT_TRUE(server.waitForLines(static_cast<size_t>(mode + 1), 3s)) << mode;
        conn.close();
    }
    char out[64] = "unchanged";
    // A failed lookup leaves the caller's buffer as it was; a dotted address comes back unchanged.
    EXPECT_FALSE(ODSocket::DnsParse("no-such-host.invalid", out));
    EXPECT_STREQ(out, "unchanged");
    EXPECT_TRUE(ODSocket::DnsParse("127.0.0.1", out));
    EXPECT_STREQ(out, "127.0.0.1");
}

TEST_F(ChatClientTest, ALineTypedBeforeTheConnectionIsUpWaitsForIt) {
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(conn.open(settings(server.host(), std::to_string(server.port())), "{\"id\":0,\"n\":1}\n"));
    // Sent straight after open, without waiting for the server. The line is queued behind the
    // login line, so the server sees them in that order.
    EXPECT_EQ(conn.send("{\"id\":2,\"n\":2}\n"), ChatConnection::SendResult::Queued);
    ASSERT_TRUE(server.waitForLines(2, 3s));
    EXPECT_EQ(server.lines(), (std::vector<std::string>{"{\"id\":0,\"n\":1}", "{\"id\":2,\"n\":2}"}));
}
