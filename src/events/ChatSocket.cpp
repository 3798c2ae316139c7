/*
 * Runs one chat connection on its own thread and exchanges JSON lines with the owner through two
 * bounded queues. open() queues the login line and starts run(), which connects and then stays in
 * serve() until a stop or an error; send() fills the outgoing queue and take() empties the
 * incoming one. mMutex guards both queues, mStopping and the points where the socket is published,
 * shut down or closed. The eventfd mWakeFd interrupts the thread's poll when a line is queued or
 * close() is called. The singletons at the end encode the messages and feed them to the one
 * connection.
 */
#include "events/ChatSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <json/value.h>
#include <json/writer.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

#include "data/MNetData.h"
#include "eng/Log.h"
#include "events/ChatLineReader.h"
#include "net/MyDatabase.h"

namespace chat {

unsigned short parsePort(const std::string& text) {
    // Five digits at most keep the value at 99999 or less, so the sum below cannot overflow.
    // "00080" gives 80, while "65536", "0" and "+80" give 0, which callers take as "no port".
    if (text.empty() || text.size() > 5) return 0;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value >= 1 && value <= 65535 ? static_cast<unsigned short>(value) : 0;
}

}  // namespace chat

namespace {

constexpr const char* kTag = "chat";

// Writes the first IPv4 address found in dotted form; `out` must have room for 64 bytes and stays
// untouched on failure. With numericOnly, AI_NUMERICHOST makes getaddrinfo refuse names, so no DNS
// query is sent.
bool resolveIpv4(const char* host, char* out, bool numericOnly) {
    if (!host || !*host) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = numericOnly ? AI_NUMERICHOST : 0;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return false;
    bool ok = false;
    for (addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family != AF_INET || !a->ai_addr) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        // s_addr is in network order, so its bytes in memory are already the four numbers from
        // left to right on any processor.
        const auto* b = reinterpret_cast<const unsigned char*>(&in->sin_addr.s_addr);
        std::snprintf(out, 64, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
        ok = true;
        break;
    }
    ::freeaddrinfo(found);
    return ok;
}

}  // namespace

// ---- ODSocket

bool ODSocket::Create(int af, int type, int protocol) {
    // Non-blocking from the start, so that connect() returns at once and Connect can wait in poll
    // with its own time limit.
    mFd = ::socket(af, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    return mFd >= 0;
}

bool ODSocket::Connect(const char* ip, unsigned short port, long timeoutMs, int wakeFd,
                       const std::function<bool()>& stopRequested) {
    if (mFd < 0 || !ip || !*ip) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    if (::inet_pton(AF_INET, ip, &a.sin_addr) != 1) return false;
    if (::connect(mFd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0) return true;
    // EINPROGRESS is the normal answer of a non-blocking connect; any other error is final.
    if (errno != EINPROGRESS) return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The remaining time is worked out anew on each round, so signals and wake-ups do not
        // stretch the limit: after a wake-up at 2000 of 5000 ms the next poll waits at most 3000
        // ms.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd p[2] = {{mFd, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
        const int r = ::poll(p, wakeFd >= 0 ? 2 : 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        if (wakeFd >= 0 && p[1].revents) {
            uint64_t count = 0;
            // Reading sets the eventfd counter back to zero; otherwise the next poll would return
            // at once. The wake-up of a queued line may be used up here, because serve() looks
            // into mSends before its first poll.
            const ssize_t n = ::read(wakeFd, &count, sizeof(count));
            (void)n;
            if (stopRequested && stopRequested()) return false;
            if (!p[0].revents) continue;  // a line queued meanwhile: it waits for the connection
        }
        int err = 0;
        socklen_t len = sizeof(err);
        // A socket also turns ready when the attempt has failed; only SO_ERROR tells a made
        // connection from a refused one.
        if (::getsockopt(mFd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return false;
        return err == 0;
    }
}

int ODSocket::Send(const char* buf, int len, int flags) {
    if (mFd < 0 || len < 0) return -1;
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error, where the default SIGPIPE
    // would end the process. The result may be smaller than len, and the caller has to send the
    // rest.
    const ssize_t n = ::send(mFd, buf, static_cast<size_t>(len), flags | MSG_NOSIGNAL | MSG_DONTWAIT);
    return n < 0 ? -1 : static_cast<int>(n);
}

int ODSocket::Recv(char* buf, int len, int flags) {
    // A length of 0 is refused because recv would then return 0, which serve() reads as the peer
    // having closed.
    if (mFd < 0 || len <= 0) return -1;
    return static_cast<int>(::recv(mFd, buf, static_cast<size_t>(len), flags | MSG_DONTWAIT));
}

// Ends the traffic but keeps the descriptor open, so another thread can call it while the chat
// thread still uses the number; Close gives the number back.
void ODSocket::Shutdown() {
    if (mFd >= 0) ::shutdown(mFd, SHUT_RDWR);
}

int ODSocket::Close() {
    if (mFd < 0) return 0;
    const int r = ::close(mFd);
    // Marks the socket as closed, so a second Close returns 0 and does not close a number the
    // system may have reused.
    mFd = -1;
    return r;
}

bool ODSocket::DnsParse(const char* host, char* out) { return resolveIpv4(host, out, false); }
bool ODSocket::NumericParse(const char* host, char* out) { return resolveIpv4(host, out, true); }

// ---- ChatConnection

ChatConnection::ChatConnection() = default;

// The thread uses this object's members, so it has to be joined before they go; destroying a
// joinable std::thread would also terminate the program.
ChatConnection::~ChatConnection() { close(); }

bool ChatConnection::open(const Settings& settings, std::string firstLine) {
    close();  // an ended connection's thread is joined first
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSends.clear();
        mIncoming.clear();
        mDroppedIncoming = 0;
        // Must come after close(), which sets the flag; left true, it would make the new thread
        // stop at once.
        mStopping = false;
    }
    mFailed = false;
    mConnected = false;
    const unsigned short port = chat::parsePort(settings.port);
    const char* refusal = nullptr;
    if (settings.host.empty())
        refusal = "no chat host set";
    else if (!port)
        refusal = "the chat port is not a whole number in 1..65535";
    else if (settings.connectMode != 0 && settings.connectMode != 1)
        refusal = "unknown connect mode";
    if (refusal) {
        ENG_LOGW(kTag, "not connecting: %s", refusal);
        mFailed = true;
        return false;
    }
    mWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (mWakeFd < 0) {
        ENG_LOGE(kTag, "no wake-up descriptor: %s", std::strerror(errno));
        mFailed = true;
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Queued before mRunning is set: send() still answers Closed until then, so no other line
        // can get ahead of the login.
        mSends.push_back(std::move(firstLine));
    }
    // Set before the thread exists. Set afterwards, it could overwrite the false that a quickly
    // failing run() writes at its end, and the connection would count as running for good.
    mRunning = true;
    mThread = std::thread(&ChatConnection::run, this, settings);
    return true;
}

// Queued only means that the thread has been given the line; lines still waiting when the
// connection ends are discarded. On Full and Closed the line is not kept, so the caller has to
// hold its own copy to try again.
ChatConnection::SendResult ChatConnection::send(std::string line) {
    bool full = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mRunning.load() || mStopping) return SendResult::Closed;
        full = mSends.size() >= chat::kSendQueueMax;
        if (!full) mSends.push_back(std::move(line));
    }
    if (full) {
        ENG_LOGW(kTag, "send queue full (%zu lines): line not sent", chat::kSendQueueMax);
        return SendResult::Full;
    }
    wake();
    return SendResult::Queued;
}

// Hands over up to `max` of the oldest lines and leaves the rest for the next call. Lines received
// before the connection ended can still be taken, as only open() empties this queue.
std::vector<std::string> ChatConnection::take(size_t max) {
    std::vector<std::string> out;
    std::lock_guard<std::mutex> lock(mMutex);
    while (!mIncoming.empty() && out.size() < max) {
        out.push_back(std::move(mIncoming.front()));
        mIncoming.pop_front();
    }
    return out;
}

void ChatConnection::close() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Set in the same locked section as the shutdown: connectTo() checks the flag when it
        // publishes its socket, so it either sees the stop or has its descriptor shut down here.
        mStopping = true;
        // Ends a send blocked on a peer that does not read, and the reads.
        mSocket.Shutdown();
    }
    wake();
    // Joined before the wake descriptor is closed, since the thread polls it until it ends. For
    // the same reason close() must not be called from the chat thread, which cannot join itself.
    if (mThread.joinable()) mThread.join();
    if (mWakeFd >= 0) {
        ::close(mWakeFd);
        mWakeFd = -1;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mSends.clear();
}

size_t ChatConnection::queuedSends() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mSends.size();
}

size_t ChatConnection::queuedIncoming() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mIncoming.size();
}

size_t ChatConnection::droppedIncoming() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mDroppedIncoming;
}

void ChatConnection::pushIncoming(std::string line) {
    std::lock_guard<std::mutex> lock(mMutex);
    // A full queue gives up its oldest line for the new one. Only the first drop since open() is
    // logged; the counter keeps the total.
    if (mIncoming.size() >= chat::kReceiveQueueMax) {
        if (mDroppedIncoming++ == 0) ENG_LOGW(kTag, "receive queue full: the oldest lines are dropped");
        mIncoming.pop_front();
    }
    mIncoming.push_back(std::move(line));
}

void ChatConnection::wake() {
    if (mWakeFd < 0) return;
    const uint64_t one = 1;
    // Adds 1 to the eventfd counter, so several wakes before the thread gets to read merge into
    // one; it then finds the lines in the queue, not in the counter.
    const ssize_t n = ::write(mWakeFd, &one, sizeof(one));
    (void)n;  // a full counter already wakes the thread
}

void ChatConnection::run(Settings settings) {
    pthread_setname_np(pthread_self(), "chat");
    if (connectTo(settings)) {
        mConnected = true;
        ENG_LOGI(kTag, "connected to %s:%s", settings.host.c_str(), settings.port.c_str());
        serve();
        mConnected = false;
    } else {
        // Also set when close() interrupted the attempt; only the warning below tells the two
        // cases apart.
        mFailed = true;
        bool stopping;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            stopping = mStopping;
        }
        if (!stopping) ENG_LOGW(kTag, "cannot connect to %s:%s", settings.host.c_str(), settings.port.c_str());
    }
    {
        // The descriptor ends with the thread; close() shuts it down only
        // under this lock, so it never touches a closed (reused) number.
        std::lock_guard<std::mutex> lock(mMutex);
        mSocket.Close();
        mSends.clear();
    }
    // Comes last, so once it is false the socket is closed and the queue has been emptied. The
    // ended thread still has to be joined, which close() does, also at the start of the next
    // open().
    mRunning = false;
}

bool ChatConnection::connectTo(const Settings& settings) {
    char address[64] = {0};
    // Name lookup can block; it happens here on the chat thread, so the caller of open() does not
    // wait for it.
    const bool resolved = settings.connectMode == 0 ? ODSocket::DnsParse(settings.host.c_str(), address)
                                                    : ODSocket::NumericParse(settings.host.c_str(), address);
    if (!resolved) {
        ENG_LOGW(kTag, "the chat host '%s' does not resolve", settings.host.c_str());
        return false;
    }
    ODSocket s(-1);
    s.Init();
    if (!s.Create(AF_INET, SOCK_STREAM, 0)) return false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // A stop requested during the lookup found no socket to shut down, so it has to be noticed
        // before this one is published.
        if (mStopping) {
            s.Close();
            return false;
        }
        mSocket = s;
    }
    return mSocket.Connect(address, chat::parsePort(settings.port), settings.connectTimeoutMs, mWakeFd, [this] {
        std::lock_guard<std::mutex> lock(mMutex);
        return mStopping;
    });
}

void ChatConnection::serve() {
    // Local to one connection, so a line cut off by a disconnect is never joined to the first
    // bytes of the next connection.
    ChatLineReader reader;
    std::string out;
    size_t sent = 0;
    bool first = true;
    char buffer[chat::kReadChunk];
    const auto queueLine = [this](std::string&& line) { pushIncoming(std::move(line)); };
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mStopping) return;
            // The next line is taken only when the current one has gone out completely, so two
            // lines never mix on the wire.
            if (sent == out.size() && !mSends.empty()) {
                out = std::move(mSends.front());
                mSends.pop_front();
                sent = 0;
            }
        }
        const bool sending = sent < out.size();
        // POLLOUT is asked for only with bytes pending: an idle socket is nearly always writable,
        // and poll would return without pause.
        pollfd p[2] = {{mSocket.fd(), static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0}, {mWakeFd, POLLIN, 0}};
        const int r = ::poll(p, 2, -1);  // an idle connection sleeps until the peer or the owner speaks
        if (r < 0) {
            if (errno == EINTR) continue;
            ENG_LOGE(kTag, "poll failed: %s", std::strerror(errno));
            break;
        }
        if (p[1].revents) {
            uint64_t count = 0;
            const ssize_t n = ::read(mWakeFd, &count, sizeof(count));
            (void)n;
            continue;  // the loop's head sees a stop or a new line
        }
        // Hang-up and error are handled by reading as well: recv first hands over what is still
        // buffered and then reports the end or the error.
        if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const int n = mSocket.Recv(buffer, sizeof(buffer), 0);
            if (n > 0) {
                // One read may hold several lines or part of one; the reader calls queueLine for
                // each complete one.
                reader.feed(buffer, static_cast<size_t>(n), queueLine);
            } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                ENG_LOGI(kTag, "the chat server closed the connection");
                break;
            }
        }
        if (sending && (p[0].revents & POLLOUT)) {
            const int n = mSocket.Send(out.data() + sent, static_cast<int>(out.size() - sent), 0);
            if (n > 0) {
                // Partial sends carry on from here: if 120 of 300 bytes go out, the next round
                // offers the remaining 180.
                sent += static_cast<size_t>(n);
                if (sent == out.size() && first) {
                    first = false;
                    ENG_LOGI(kTag, "login sent");  // never its text: it carries the session id
                }
            } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                ENG_LOGI(kTag, "sending failed: %s", std::strerror(errno));
                break;
            }
        }
    }
    // Each way out of the loop above is logged; the player is told nothing.
}

// ---- the singletons

SocketThread* SocketThread::getInstance() {
    static SocketThread instance;
    return &instance;
}

void SocketThread::start(const std::string& host, const std::string& port) {
    // Calling start again while a connection runs or is still being made changes nothing, even
    // with another host or port; stop() has to come first.
    if (mConnection.running()) {
        ENG_LOGI(kTag, "already connected: the connection is kept");
        return;
    }
    ChatConnection::Settings s;
    s.host = host;
    s.port = port;
    s.connectMode = mConnectMode;
    s.connectTimeoutMs = MyDatabase::share()->getConnectTimeoutMs();
    // Returns before the connection stands, as the thread does the connecting. The login line is
    // encoded now, so it carries the session id of this moment.
    mConnection.open(s, SocketMessage::getInstance()->encodeLoginMessage());
}

void SocketThread::stop() { mConnection.close(); }

ResponseThread* ResponseThread::getInstance() {
    static ResponseThread instance;
    return &instance;
}

namespace {

std::string writeLine(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    // Empty indentation puts the whole value on one line, and JSON escapes line breaks inside
    // strings, so the only raw "\n" is the one added as the end mark. A chat text with a line
    // break therefore stays one message.
    b["indentation"] = "";
    b["emitUTF8"] = true;
    return Json::writeString(b, v) + "\n";
}

}  // namespace

SocketMessage* SocketMessage::getInstance() {
    static SocketMessage instance;
    return &instance;
}

std::string SocketMessage::encodeLoginMessage(const std::string& sid) const {
    Json::Value v(Json::objectValue);
    v["dbc"] = 1;
    v["id"] = 0;
    v["sid"] = sid;
    return writeLine(v);
}

std::string SocketMessage::encodeChatMessage(const std::string& text, int uid, const std::string& name) const {
    Json::Value v(Json::objectValue);
    v["dbc"] = 1;
    // The id tells the kinds of line apart: 0 for the login, 2 for a chat text. "hi" from uid 7
    // named "Bo" becomes {"dbc":1,"id":2,"msg":"hi","name":"Bo","uid":7}.
    v["id"] = 2;
    v["msg"] = text;
    v["name"] = name;
    v["uid"] = uid;
    return writeLine(v);
}

std::string SocketMessage::encodeLoginMessage() const { return encodeLoginMessage(MyDatabase::share()->getSid()); }

std::string SocketMessage::encodeChatMessage(const char* text) const {
    const User& me = MNetData::share()->mUserInfo;
    // A null text is sent as an empty one, since a std::string must not be built from a null
    // pointer.
    return encodeChatMessage(text ? text : "", me.uid, me.name);
}

SocketRequest* SocketRequest::getInstance() {
    static SocketRequest instance;
    return &instance;
}

ChatConnection::SendResult SocketRequest::sendChatMessage(const char* text) {
    // Does not start a connection: without a running one the result is Closed and the text is not
    // kept.
    return SocketThread::getInstance()->connection().send(SocketMessage::getInstance()->encodeChatMessage(text));
}

SocketParse* SocketParse::getInstance() {
    static SocketParse instance;
    return &instance;
}
