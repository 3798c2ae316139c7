// The shell's call-backs post to the mailbox; the frame thread handles one
// message per frame, in posting order.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "eng/JavaCall.h"
#include "platform/ReceiveJavaMessage.h"
#include "platform/ShellCallbacks.h"

namespace {

// Every override appends exactly one string, and the calls that carry text put a prefix before it,
// so a log entry shows which call came and with what. There is no method for a payment here, so a
// frame that takes a payment message adds no entry.
struct Recorder : JavaMessageTarget {
    std::vector<std::string> log;
    void downloadAllUpdateRes() override { log.push_back("downloadAllUpdateRes"); }
    void decompressAllUpdateRes() override { log.push_back("decompressAllUpdateRes"); }
    void completeClientUpdateFile() override { log.push_back("completeClientUpdateFile"); }
    void completeResourceUpdateFile() override { log.push_back("completeResourceUpdateFile"); }
    void completeGameSoFile() override { log.push_back("completeGameSoFile"); }
    void loginSuccess() override { log.push_back("loginSuccess"); }
    void setAuthorizationCode(const std::string& c) override { log.push_back("code:" + c); }
    // The thread test cuts these lines apart again: it skips the four characters of "qof:" and
    // splits at '|'. Changing this format means changing that parsing too.
    void setQOFParam(const std::string& a, const std::string& b) override { log.push_back("qof:" + a + "|" + b); }
    void switchAccount() override { log.push_back("switchAccount"); }
    void setPlatform(const std::string& p) override { log.push_back("platform:" + p); }
    void downloadPlayingUpdateFile() override { log.push_back("downloadPlayingUpdateFile"); }
    void completePlayingUpdateFile() override { log.push_back("completePlayingUpdateFile"); }
    void downloadPlayingRes() override { log.push_back("downloadPlayingRes"); }
};

class MailboxTest : public ::testing::Test {
protected:
    // The mailbox is shared by the whole process, so messages left by earlier code are dropped
    // first, and the target found there is remembered for TearDown to put back.
    void SetUp() override {
        box = ReceiveJavaMessage::share();
        previous = box->target();
        box->clear();
        box->setTarget(&rec);
    }
    // Leftovers are cleared before the old target returns, so it does not receive this test's
    // messages. `rec` dies with the fixture, so the mailbox must not go on pointing to it.
    void TearDown() override {
        box->clear();
        box->setTarget(previous);
    }
    // Runs `frames` frames; returns what each handled.
    std::vector<std::string> frames(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            // What a frame handled is seen from the growth of the log. "-" stands for no growth:
            // either nothing was pending, or the message taken led to no call on the target.
            size_t before = rec.log.size();
            box->receive();
            out.push_back(rec.log.size() > before ? rec.log.back() : "-");
        }
        return out;
    }
    ReceiveJavaMessage* box = nullptr;
    JavaMessageTarget* previous = nullptr;
    Recorder rec;
};

jstring js(const char* s) { return eng::JavaCall::getEnv()->NewStringUTF(s); }

TEST_F(MailboxTest, EveryCallbackPostsItsTypeOneMessagePerFrame) {
    JNIEnv* env = eng::JavaCall::getEnv();
    using namespace std::string_literals;
// Pastes the method name onto the JNI export name of the desktop package, so OWN(payOk) calls
// Java_com_kelo_football_desktop_call_CallCpp_payOk.
#define OWN(m) Java_com_kelo_football_desktop_call_CallCpp_##m
    OWN(downloadZipCount)(env, nullptr);
    OWN(decompressZipCount)(env, nullptr);
    OWN(completeClientUpdateFile)(env, nullptr);
    OWN(completeResourceUpdateFile)(env, nullptr);
    OWN(completeGameSoFile)(env, nullptr);
    OWN(loginSuccess)(env, nullptr);
    OWN(setAccessToken)(env, nullptr, js("tok"));
    OWN(setQofParam)(env, nullptr, js("sns-123"), js("sess"));
    OWN(switchAccount)(env, nullptr);
    OWN(payOk)(env, nullptr);
    OWN(downloadPlayingUpdateFile)(env, nullptr);
    OWN(completePlayingUpdateFile)(env, nullptr);
    OWN(downloadPlayingZipCount)(env, nullptr);
    // A null Java string must arrive as an empty text and not stop the post; the expected entry is
    // "qof:|only-second".
    OWN(setQofParam)(env, nullptr, nullptr, js("only-second"));
#undef OWN
    // All fourteen calls are still waiting, payOk included: the call-backs post and leave the
    // handling to receive().
    EXPECT_EQ(box->pendingCount(), 14u);
    std::vector<std::string> expected = {"downloadAllUpdateRes",
                                         "decompressAllUpdateRes",
                                         "completeClientUpdateFile",
                                         "completeResourceUpdateFile",
                                         "completeGameSoFile",
                                         "loginSuccess",
                                         "code:tok",
                                         "qof:sns-123|sess",
                                         "switchAccount",
                                         "-",  // payOk changes nothing
                                         "downloadPlayingUpdateFile",
                                         "completePlayingUpdateFile",
                                         "downloadPlayingRes",
                                         "qof:|only-second",
                                         "-"};  // nothing pending
    // Fifteen frames for fourteen messages: the last one shows that an empty mailbox makes no
    // call.
    EXPECT_EQ(frames(15), expected);
}

TEST_F(MailboxTest, LoginTextsThenSuccessOnTwoConsecutiveFrames) {
    JNIEnv* env = eng::JavaCall::getEnv();
    Java_com_kelo_football_desktop_call_CallCpp_setQofParam(env, nullptr, js("a-1"), js("s"));
    Java_com_kelo_football_desktop_call_CallCpp_loginSuccess(env, nullptr);
    EXPECT_EQ(frames(3), (std::vector<std::string>{"qof:a-1|s", "loginSuccess", "-"}));
}

TEST_F(MailboxTest, PerPackageVariantsOfTheLoginCallbacks) {
    JNIEnv* env = eng::JavaCall::getEnv();
    Java_com_kelo_football_channela_call_CallCpp_setAccessToken(env, nullptr, js("t15"));
    EXPECT_EQ(box->pendingCount(), 1u);  // posted as type 15...
    // The token message is used up by this frame although the target hears nothing, so the count
    // of 2 below starts from an empty mailbox.
    EXPECT_EQ(frames(1), (std::vector<std::string>{"-"}));  // ...which drops the token
    Java_com_kelo_football_channela_call_CallCpp_setQofParam(env, nullptr, js("x-1"), js("y"));
    Java_com_kelo_football_legacy_call_CallCpp_setAccessToken(env, nullptr, js("old"));
    Java_com_kelo_football_legacy_call_CallCpp_setQofParam(env, nullptr, js("old-1"), js("z"));
    // Of the three legacy calls this one does post; together with the texts "x-1" and "y" it makes
    // the two pending messages.
    Java_com_kelo_football_legacy_call_CallCpp_loginSuccess(env, nullptr);
    EXPECT_EQ(box->pendingCount(), 2u);  // the legacy package ignores both texts
    EXPECT_EQ(frames(2), (std::vector<std::string>{"qof:x-1|y", "loginSuccess"}));
}

// The test's own thread plays the frame thread against six posting threads, 6 * 200 = 1200
// messages in all.
TEST_F(MailboxTest, PostsFromSeveralThreadsAreHandledOnePerFrameInPostingOrder) {
    const int kThreads = 6, kEach = 200;
    // Holds the threads back until all six exist, so that their posts overlap instead of running
    // one thread after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is copied because the loop goes on changing it; `go` can be a reference because it
        // outlives the joined threads.
        threads.emplace_back([t, &go] {
            while (!go) std::this_thread::yield();
            JNIEnv* env = eng::JavaCall::getEnv();  // each thread has its own
            for (int i = 0; i < kEach; ++i) {
                std::string a = std::to_string(t), b = std::to_string(i);
                jstring ja = env->NewStringUTF(a.c_str()), jb = env->NewStringUTF(b.c_str());
                Java_com_kelo_football_desktop_call_CallCpp_setQofParam(env, nullptr, ja, jb);
                // The references are released in every round, or 400 of them would pile up in each
                // thread. The message may be handled after this point, so it has to carry its own
                // copy of the texts.
                env->DeleteLocalRef(ja);
                env->DeleteLocalRef(jb);
            }
        });
    }
    go = true;
    // The frame thread keeps receiving while the shell threads post.
    size_t handled = 0;
    while (handled < static_cast<size_t>(kThreads * kEach)) {
        size_t before = rec.log.size();
        box->receive();
        // One receive() may add at most one entry. The log only grows, so the unsigned difference
        // cannot wrap.
        ASSERT_LE(rec.log.size() - before, 1u);
        handled = rec.log.size();
        if (rec.log.size() == before) std::this_thread::yield();
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(box->pendingCount(), 0u);
    // Every message arrived once, and each thread's posts in its own order.
    std::map<std::string, int> next;
    // `next` holds the index expected from each thread and starts at 0 for a new one. "qof:3|17"
    // has its bar at 5, which gives thread "3" and index 17, and passes if 16 was that thread's
    // previous one. The order between different threads is not checked.
    for (const std::string& line : rec.log) {
        size_t bar = line.find('|');
        std::string t = line.substr(4, bar - 4);
        int i = std::stoi(line.substr(bar + 1));
        EXPECT_EQ(i, next[t]) << "thread " << t;
        next[t] = i + 1;
    }
    EXPECT_EQ(next.size(), static_cast<size_t>(kThreads));
}

// The first message is posted in two halves: its texts are set first, then setting the type
// completes it. The unknown type 99 and RMT_NONE each use up a frame without a call, and neither
// blocks the login message behind them.
TEST_F(MailboxTest, TwoHalfPostingAndUnknownTypes) {
    RJMessage m;
    m.first = "pf";
    box->setReciveMessage(m);
    box->setReciveMessageType(RMT_SET_PLATFORM);
    box->post(static_cast<ReceiveMessageType>(99));
    box->post(RMT_NONE);
    box->post(RMT_LOGIN_SUCCESS);
    EXPECT_EQ(frames(4), (std::vector<std::string>{"platform:pf", "-", "-", "loginSuccess"}));
}

TEST_F(MailboxTest, MessagesWaitWhileNoTargetIsInstalled) {
    box->setTarget(nullptr);
    box->post(RMT_SWITCH_ACCOUNT);
    // Without a target receive() must leave the message in place; taking it here would lose the
    // account switch.
    box->receive();
    EXPECT_EQ(box->pendingCount(), 1u);
    box->setTarget(&rec);
    EXPECT_EQ(frames(1), (std::vector<std::string>{"switchAccount"}));
}

}  // namespace

// The shell's payment notice reaches the one listener on its frame; a
// listener on its way out cannot drop the one that replaced it.
TEST_F(MailboxTest, PaymentNoticeReachesTheListenerOnly) {
    struct Listener : PayNoticeListener {
        int heard = 0;
        void payNoticed() override { ++heard; }
    } older, newer;
    box->setPayNoticeListener(&older);
    box->setPayNoticeListener(&newer);
    // `older` was already replaced, so dropping it must leave `newer` registered; a drop that
    // cleared whatever was there would fail here.
    box->dropPayNoticeListener(&older);
    EXPECT_EQ(box->payNoticeListener(), &newer);
    JNIEnv* env = eng::JavaCall::getEnv();
    Java_com_kelo_football_desktop_call_CallCpp_payOk(env, nullptr);
    EXPECT_EQ(newer.heard, 0);  // posted, not yet taken
    // The log shows "-" because the notice goes to the listener and not to the target.
    EXPECT_EQ(frames(1), std::vector<std::string>{"-"});
    EXPECT_EQ(newer.heard, 1);
    EXPECT_EQ(older.heard, 0);
    // `newer` is a local and TearDown does not touch the listener, so it is dropped before the
    // test ends. The post that follows is still taken off the mailbox, with nobody to hear it.
    box->dropPayNoticeListener(&newer);
    box->post(RMT_PAY_OK);
    frames(1);
    EXPECT_EQ(newer.heard, 1);
    EXPECT_EQ(box->pendingCount(), 0u);
}
