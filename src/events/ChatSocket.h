#pragma once
// The chat client: one TCP connection to the chat server carrying one JSON
// object a line. One thread per connection connects, writes the queued
// lines one whole line at a time and reads what the server sends; the main
// thread queues lines to send and takes the received ones once a frame.
// Nothing of the game state is read and no observer is told anything off
// the main thread.
#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/MObserver.h"

namespace chat {

constexpr size_t kSendQueueMax = 64;
constexpr size_t kReceiveQueueMax = 256;
constexpr size_t kReadChunk = 10240;
// A port text that is a whole number in 1..65535, else 0 (never wrapped).
unsigned short parsePort(const std::string& text);

}  // namespace chat

// A thin owner of one stream socket descriptor (-1 when none). Destroying
// it does not close the descriptor: its owner calls Close.
class ODSocket {
public:
    explicit ODSocket(int fd = -1) : mFd(fd) {}
    int Init() { return 0; }
    int Clean() { return 0; }
    // A non-blocking socket of that family and type.
    bool Create(int af, int type, int protocol);
    // Connects to a dotted IPv4 address; waits at most `timeoutMs`. When
    // `wakeFd` (when not -1) becomes readable it is drained and the connect
    // gives up if `stopRequested` says so.
    bool Connect(const char* ip, unsigned short port, long timeoutMs = 20000, int wakeFd = -1,
                 const std::function<bool()>& stopRequested = nullptr);
    // One send without blocking and without SIGPIPE: bytes sent, or -1.
    int Send(const char* buf, int len, int flags);
    // One receive: bytes read, 0 when the peer closed, -1 on error.
    int Recv(char* buf, int len, int flags);
    void Shutdown();
    int Close();
    int fd() const { return mFd; }
    // Resolves `host` to its first IPv4 address as "%u.%u.%u.%u" in `out`
    // (room for 64 bytes); false (and `out` unchanged) when it does not.
    static bool DnsParse(const char* host, char* out);
    // The same for a host that must already be a dotted address.
    static bool NumericParse(const char* host, char* out);

private:
    int mFd;
};

// One connection and its thread. Opened once; after it ends (connect
// failed, peer closed, closed here) a new one is made.
class ChatConnection {
public:
    struct Settings {
        std::string host;
        std::string port;
        int connectMode = 0;  // 0 resolve the name, 1 a dotted address, other: refused
        long connectTimeoutMs = 20000;
    };
    enum class SendResult { Queued, Full, Closed };

    ChatConnection();
    ~ChatConnection();
    ChatConnection(const ChatConnection&) = delete;
    ChatConnection& operator=(const ChatConnection&) = delete;

    // Starts the thread with `firstLine` (the login) first in the send
    // queue. Unusable settings start nothing (and are logged). What goes
    // wrong with the connection is logged only: the player sees none of it.
    bool open(const Settings& settings, std::string firstLine);
    // Queues one whole line (its "\n" included). Full: the line is dropped
    // and logged; Closed (never opened, or ended): nothing.
    SendResult send(std::string line);
    // Up to `max` received lines, oldest first.
    std::vector<std::string> take(size_t max);
    // Ends the thread and closes the descriptor; returns once both are done.
    void close();

    bool running() const { return mRunning.load(); }
    bool failed() const { return mFailed.load(); }
    bool connected() const { return mConnected.load(); }
    size_t queuedSends() const;
    size_t queuedIncoming() const;
    size_t droppedIncoming() const;

private:
    void run(Settings settings);
    bool connectTo(const Settings& settings);
    void serve();
    void pushIncoming(std::string line);
    void wake();

    mutable std::mutex mMutex;
    std::deque<std::string> mSends;
    std::deque<std::string> mIncoming;
    size_t mDroppedIncoming = 0;
    bool mStopping = false;
    ODSocket mSocket;
    int mWakeFd = -1;
    std::thread mThread;
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mFailed{false};
    std::atomic<bool> mConnected{false};
};

// The owner of the one connection (a single instance for the whole run).
class SocketThread : public MObservable {
public:
    static SocketThread* getInstance();
    // Opens the connection to `host`:`port` unless one is already running.
    // The login is built here, on the calling (main) thread.
    void start(const std::string& host, const std::string& port);
    // Ends the connection and its thread.
    void stop();
    ChatConnection& connection() { return mConnection; }
    int failed() const { return mConnection.failed() ? 1 : 0; }
    void setConnectMode(int mode) { mConnectMode = mode; }
    int getConnectMode() const { return mConnectMode; }
    // Texts are used as received.
    int GBKToUTF8(std::string&, const char*, const char*) { return 0; }

private:
    SocketThread() = default;
    ChatConnection mConnection;
    int mConnectMode = 0;
};

// The reading side as the main thread sees it: what the connection thread
// received, handed over a few at a time.
class ResponseThread {
public:
    static constexpr size_t kPerFrame = 32;
    static ResponseThread* getInstance();
    void start() {}
    void stop() {}
    std::vector<std::string> takeReceived(size_t max = kPerFrame) {
        return SocketThread::getInstance()->connection().take(max);
    }
};

// The two messages the client writes, one JSON object a line: members in
// ascending key order, no spaces, UTF-8 as it is, then "\n".
class SocketMessage {
public:
    static SocketMessage* getInstance();
    std::string encodeLoginMessage(const std::string& sid) const;
    std::string encodeChatMessage(const std::string& text, int uid, const std::string& name) const;
    // From the session and the player's own record (main thread).
    std::string encodeLoginMessage() const;
    std::string encodeChatMessage(const char* text) const;
};

class SocketRequest {
public:
    static SocketRequest* getInstance();
    ChatConnection::SendResult sendChatMessage(const char* text);
};

// Hands every received text to its observers (the open chat screen).
class SocketParse : public MObservable {
public:
    static SocketParse* getInstance();
    void decodeSocketData(const char* text) { notifyObserversWithString(text ? text : ""); }
    void decodeLogin(const char*) {}
};
