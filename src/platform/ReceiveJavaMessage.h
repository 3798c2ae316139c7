#pragma once
// The mailbox between the Java shell's threads and the frame thread. The
// exported call-backs only post a message (a type and up to two texts)
// under the mailbox's lock; receive(), called once per frame on the frame
// thread, takes the oldest message and runs its handler outside the lock.
#include <deque>
#include <mutex>
#include <string>

struct RJMessage {
    std::string first;
    std::string second;
};

// A fixed underlying type: the shell passes any int, and an unknown one must
// still be a valid value to queue and skip.
enum ReceiveMessageType : int {
    RMT_NONE = 0,
    RMT_DOWNLOAD_ZIP_COUNT = 1,
    RMT_DECOMPRESS_ZIP_COUNT = 2,
    RMT_COMPLETE_CLIENT_UPDATE_FILE = 3,
    RMT_COMPLETE_RESOURCE_UPDATE_FILE = 4,
    RMT_COMPLETE_GAME_SO_FILE = 5,
    RMT_LOGIN_SUCCESS = 6,
    RMT_SET_AUTHORIZATION_CODE = 7,
    RMT_SET_QOF_PARAM = 8,
    RMT_SWITCH_ACCOUNT = 9,
    RMT_PAY_OK = 10,
    RMT_SET_PLATFORM = 11,
    RMT_DOWNLOAD_PLAYING_UPDATE_FILE = 12,
    RMT_COMPLETE_PLAYING_UPDATE_FILE = 13,
    RMT_DOWNLOAD_PLAYING_ZIP_COUNT = 14,
    RMT_SET_ACCESS_TOKEN = 15,
};

// What the handlers act on: the update tasks implement it (the platform
// layer cannot name them) and install themselves with setTarget.
class JavaMessageTarget {
public:
    virtual ~JavaMessageTarget() = default;
    virtual void downloadAllUpdateRes() = 0;       // 1
    virtual void decompressAllUpdateRes() = 0;     // 2
    virtual void completeClientUpdateFile() = 0;   // 3
    virtual void completeResourceUpdateFile() = 0; // 4
    virtual void completeGameSoFile() = 0;         // 5
    virtual void loginSuccess() = 0;               // 6
    virtual void setAuthorizationCode(const std::string& code) = 0;                 // 7
    virtual void setQOFParam(const std::string& first, const std::string& second) = 0;  // 8
    virtual void switchAccount() = 0;              // 9
    virtual void setPlatform(const std::string& platform) = 0;  // 11
    virtual void downloadPlayingUpdateFile() = 0;  // 12
    virtual void completePlayingUpdateFile() = 0;  // 13
    virtual void downloadPlayingRes() = 0;         // 14
};

// Who hears the shell's payment notice (the open recharge screen, which
// lets its buy buttons hand an offer over again). Frame thread only.
class PayNoticeListener {
public:
    virtual ~PayNoticeListener() = default;
    virtual void payNoticed() = 0;
};

class ReceiveJavaMessage {
public:
    static ReceiveJavaMessage* share();

    // The two halves of posting, from a shell thread: the payload, then the
    // type, which appends both as one message.
    void setReciveMessage(const RJMessage& message);
    void setReciveMessageType(ReceiveMessageType type);
    // Posts one message atomically (what the exported call-backs use).
    void post(ReceiveMessageType type, const RJMessage& message = RJMessage());

    // Frame thread: handles the oldest message, if any. While no target is
    // installed, messages wait in the queue.
    void receive();

    void setTarget(JavaMessageTarget* target);
    JavaMessageTarget* target() const { return mTarget; }
    // The one listener of the payment notice; dropping names the listener, so
    // a screen on its way out cannot drop the one that replaced it.
    void setPayNoticeListener(PayNoticeListener* listener) { mPayListener = listener; }
    void dropPayNoticeListener(PayNoticeListener* listener) {
        if (mPayListener == listener) mPayListener = nullptr;
    }
    PayNoticeListener* payNoticeListener() const { return mPayListener; }
    size_t pendingCount();
    // Drops every waiting message (tests).
    void clear();

    // The handlers, by type.
    void downloadZipCount();
    void decompressZipCount();
    void completeClientUpdateFile();
    void completeResourceUpdateFile();
    void completeGameSoFile();
    void loginSuccess();
    void setAuthorizationCode(const RJMessage& m);
    void setQOFParam(const RJMessage& m);
    void switchAccount();
    void setPayOk();
    void setPlatform(const RJMessage& m);
    void downloadPlayingUpdateFile();
    void completePlayingUpdateFile();
    void downloadPlayingZipCount();
    void setAccessToken(const RJMessage& m);

private:
    ReceiveJavaMessage() = default;
    void handle(int type, const RJMessage& m);

    struct Entry {
        int type;
        RJMessage message;
    };
    std::mutex mMutex;
    std::deque<Entry> mQueue;
    // Payload set by setReciveMessage, per posting thread.
    static thread_local RJMessage tPending;
    JavaMessageTarget* mTarget = nullptr;  // frame thread only
    PayNoticeListener* mPayListener = nullptr;  // frame thread only
};
