/*
 * Runs a chat server on the loopback address with one background thread that polls the sockets.
 * Other threads never touch a connection's socket: they change the shared state under the mutex
 * and wake the loop through an eventfd, and the loop does the accepting, reading, writing and
 * closing. After each round it signals a condition variable, on which the waitFor calls sleep.
 * Call start() before sending or closing, and setNeverRead before start() if the small receive
 * buffer is wanted. Helpers at the end count the process's threads and descriptors.
 */
#include "standin/StandInChatServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

namespace testsupport {

namespace {

// Small buffers in never-read mode, so a client's writes back up soon.
constexpr int kTinyBuffer = 4096;
// Limits the unfinished rest of a line to 4 MiB; complete lines are taken out before the check.
constexpr size_t kMaxLine = 4u * 1024 * 1024;

// The empty indentation keeps the JSON on one line, and a line break inside a string is escaped,
// so the added newline is the only one and marks the end of the message. Text beyond ASCII goes
// out as UTF-8 and not as escapes.
std::string writeLine(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    b["emitUTF8"] = true;
    return Json::writeString(b, v) + "\n";
}

// Accepts objects only, because looking up a member by name in an array or a number is an error in
// jsoncpp.
bool parseObject(const std::string& text, Json::Value* out) {
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    std::string errors;
    return r->parse(text.data(), text.data() + text.size(), out, &errors) && out->isObject();
}

}  // namespace

// State shared by the loop thread and the callers. The mutex guards all of it except the thread
// and the two descriptors, which are set before the thread starts and reset after it has ended.
struct StandInChatServer::Impl {
    struct Conn {
        // -1 marks a closed connection, which the loop drops at the start of its next round.
        int fd = -1;
        std::string in;   // partial line
        // Goes out before any scripted piece and also takes the unsent rest of one.
        std::string out;  // waiting to be written
        std::vector<std::string> pieces;  // scripted writes, each its own send
    };

    int listenFd = -1;
    int wakeFd = -1;
    std::thread thread;
    mutable std::mutex mutex;
    // Mutable, like the mutex, so that the const getters and waits can use them.
    mutable std::condition_variable changed;
    bool stopping = false;
    bool accepted = true;
    int uid = 1;
    std::string afterLogin;
    bool neverRead = false;
    bool closeRequested = false;
    std::vector<std::unique_ptr<Conn>> conns;
    // Complete lines from all connections in order of arrival, without their newline; "bytes"
    // keeps the raw input, unfinished lines included.
    std::vector<std::string> lines;
    std::string bytes;
    // Only grows, so a connection that has closed still counts.
    size_t acceptedCount = 0;

    // Needed after each change the loop must act on, since its poll has no timeout and would sleep
    // on. Several wakes add up in the eventfd and are cleared by one read.
    void wake() {
        const uint64_t one = 1;
        const ssize_t n = ::write(wakeFd, &one, sizeof(one));
        (void)n;
    }

    // Under the lock.
    void handleLine(Conn& from, const std::string& line) {
        // Recorded before parsing, so a test also sees lines that are not valid messages.
        lines.push_back(line);
        Json::Value v;
        if (!parseObject(line, &v)) return;
        const Json::Value& id = v["id"];
        // The id may be a number or text, so 2 and "2" mean the same. Any other type becomes -1
        // and gets no reply.
        const int n = id.isInt() ? id.asInt() : (id.isString() ? std::atoi(id.asCString()) : -1);
        if (n == 0) {
            Json::Value a(Json::objectValue);
            a["id"] = 0;
            a["msg"] = accepted ? "ok" : "no";
            a["uid"] = uid;
            // The scripted bytes follow the login reply in the same buffer, so the client may get
            // both in one read. They follow a refused login too, and the connection stays open.
            from.out += writeLine(a);
            from.out += afterLogin;
        } else if (n == 2) {
            // Built anew from four fields, so extra fields of the sender are dropped and a field
            // that is missing or of the wrong type becomes empty or 0.
            Json::Value a(Json::objectValue);
            a["id"] = 2;
            a["msg"] = v["msg"].isString() ? v["msg"].asString() : "";
            a["name"] = v["name"].isString() ? v["name"].asString() : "";
            a["uid"] = v["uid"].isInt() ? v["uid"].asInt() : 0;
            const std::string echo = writeLine(a);
            // The sender is among the receivers and gets its own message back.
            for (auto& c : conns) c->out += echo;
        }
    }

    // Can be called twice: the -1 keeps a descriptor number that may already be in use again from
    // being closed.
    void closeConn(Conn& c) {
        if (c.fd >= 0) ::close(c.fd);
        c.fd = -1;
    }

    // Each round builds the poll set under the lock, polls without it so that callers can get in,
    // then takes it again to handle the events.
    void run() {
        std::vector<char> buffer(65536);
        for (;;) {
            std::vector<pollfd> p;
            {
                std::unique_lock<std::mutex> lock(mutex);
                if (stopping) break;
                // The closing is done here and not in closeAll, so no descriptor is closed while
                // this thread is polling it.
                if (closeRequested) {
                    for (auto& c : conns) closeConn(*c);
                    closeRequested = false;
                }
                // Dropped before the poll set is built, so a closed connection is never polled;
                // the signal after it lets waitForOpen see the new count.
                conns.erase(std::remove_if(conns.begin(), conns.end(), [](const auto& c) { return c->fd < 0; }),
                            conns.end());
                changed.notify_all();
                // Places 0 and 1 are fixed for the wake and listen descriptors; the loop over
                // connections below starts at 2 for that reason.
                p.push_back({wakeFd, POLLIN, 0});
                p.push_back({listenFd, POLLIN, 0});
                for (auto& c : conns) {
                    // Even with no events asked for, poll still reports hang-ups and errors, which
                    // never-read mode depends on.
                    short ev = neverRead ? 0 : POLLIN;
                    // Asked for only when something is waiting. An idle socket is nearly always
                    // writable, and poll would return at once in each round.
                    if (!c->out.empty() || !c->pieces.empty()) ev |= POLLOUT;
                    p.push_back({c->fd, ev, 0});
                }
            }
            // An interrupted poll starts a new round; any other failure leaves the loop and goes
            // through the same cleanup as a stop.
            if (::poll(p.data(), p.size(), -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            std::unique_lock<std::mutex> lock(mutex);
            if (p[0].revents) {
                uint64_t count;
                // Resets the counter; left unread, it would make each later poll return at once.
                const ssize_t n = ::read(wakeFd, &count, sizeof(count));
                (void)n;
            }
            // Takes one connection a round. Others stay in the queue, and the next poll reports
            // them again.
            if (p[1].revents & POLLIN) {
                const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd >= 0) {
                    // Turns off the kernel's joining of small writes, so that scripted pieces are
                    // not held back.
                    const int one = 1;
                    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
                    auto c = std::make_unique<Conn>();
                    c->fd = fd;
                    conns.push_back(std::move(c));
                    ++acceptedCount;
                }
            }
            // Only the connections polled this round (accepted ones come after).
            for (size_t i = 2; i < p.size(); ++i) {
                Conn* c = nullptr;
                // Found by descriptor, since the poll set holds no link to the connection itself.
                for (auto& k : conns)
                    if (k->fd == p[i].fd) c = k.get();
                if (!c) continue;
                const short re = p[i].revents;
                // Nothing is read in this mode, so no recv would notice the end of the connection;
                // left open, it would make poll return without pause.
                if (neverRead && (re & (POLLHUP | POLLERR))) {
                    closeConn(*c);
                    continue;
                }
                // Hang-ups and errors go through recv as well, so data that came before the end is
                // still read.
                if ((re & (POLLIN | POLLHUP | POLLERR)) && !neverRead) {
                    const ssize_t n = ::recv(c->fd, buffer.data(), buffer.size(), 0);
                    if (n <= 0) {
                        // 0 means the client closed its side. EAGAIN and EINTR mean nothing to
                        // read just now and keep the connection.
                        if (n == 0 || (errno != EAGAIN && errno != EINTR)) closeConn(*c);
                        continue;
                    }
                    bytes.append(buffer.data(), static_cast<size_t>(n));
                    c->in.append(buffer.data(), static_cast<size_t>(n));
                    size_t nl;
                    // One read may hold several lines or part of one: "a\nb" handles "a" and keeps
                    // "b" until its newline comes.
                    while ((nl = c->in.find('\n')) != std::string::npos) {
                        const std::string line = c->in.substr(0, nl);
                        c->in.erase(0, nl + 1);
                        handleLine(*c, line);
                    }
                    // Drops the overlong text but keeps the connection.
                    if (c->in.size() > kMaxLine) c->in.clear();
                }
                if ((re & POLLOUT) && c->fd >= 0) {
                    if (!c->out.empty()) {
                        // MSG_NOSIGNAL turns a write to a closed peer into an error; the default
                        // SIGPIPE would end the whole process. Only what the kernel took is
                        // erased, and the rest waits for the next round.
                        const ssize_t n = ::send(c->fd, c->out.data(), c->out.size(), MSG_NOSIGNAL);
                        if (n > 0)
                            c->out.erase(0, static_cast<size_t>(n));
                        else if (errno != EAGAIN && errno != EINTR)
                            closeConn(*c);
                    } else if (!c->pieces.empty()) {
                        // One scripted piece per write; the caller paces them.
                        const std::string piece = c->pieces.front();
                        c->pieces.erase(c->pieces.begin());
                        const ssize_t n = ::send(c->fd, piece.data(), piece.size(), MSG_NOSIGNAL);
                        // "out" is empty in this branch, so the unsent rest can take its place; it
                        // goes out before the next piece, which keeps the order.
                        if (n >= 0 && static_cast<size_t>(n) < piece.size()) c->out = piece.substr(static_cast<size_t>(n));
                    }
                }
            }
            changed.notify_all();
        }
        // Reached by a stop and by a failed poll alike; the last signal lets waiters see that no
        // connection is left.
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& c : conns) closeConn(*c);
        conns.clear();
        changed.notify_all();
    }
};

StandInChatServer::StandInChatServer() : mImpl(new Impl) {}

// Stops first, because destroying a std::thread that is still joinable ends the program.
StandInChatServer::~StandInChatServer() { stop(); }

bool StandInChatServer::start() {
    Impl& m = *mImpl;
    m.listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m.listenFd < 0) return false;
    const int one = 1;
    ::setsockopt(m.listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    // Set on the listening socket before listen, because accepted sockets inherit the size from
    // it.
    if (m.neverRead) ::setsockopt(m.listenFd, SOL_SOCKET, SO_RCVBUF, &kTinyBuffer, sizeof(kTinyBuffer));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free one; getsockname below reads it back into the address,
    // and mPort takes it from there.
    a.sin_port = 0;
    socklen_t len = sizeof(a);
    if (::bind(m.listenFd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(m.listenFd, 16) != 0 ||
        ::getsockname(m.listenFd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(m.listenFd);
        m.listenFd = -1;
        return false;
    }
    // Must exist before the thread starts, which polls it from its first round.
    m.wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    mPort = ntohs(a.sin_port);
    m.thread = std::thread([&m] { m.run(); });
    return true;
}

void StandInChatServer::stop() {
    Impl& m = *mImpl;
    // Makes a stop without a start, or a second stop, do nothing.
    if (!m.thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        m.stopping = true;
    }
    m.wake();
    // Joined without the mutex, which the loop needs in order to see the flag and clean up. The
    // descriptors are closed only after that, when nobody polls them any more.
    m.thread.join();
    ::close(m.listenFd);
    ::close(m.wakeFd);
    m.listenFd = m.wakeFd = -1;
}

// Affects logins handled from now on; replies already queued stay as they are.
void StandInChatServer::setLoginAccepted(bool accepted) {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    mImpl->accepted = accepted;
}

void StandInChatServer::setLoginUid(int uid) {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    mImpl->uid = uid;
}

// Sent exactly as given after each login, so the caller must supply the newlines.
void StandInChatServer::setAfterLogin(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    mImpl->afterLogin = bytes;
}

// Before start() there is no descriptor to wake. On a running server this changes what is polled
// but not the size of the receive buffer.
void StandInChatServer::setNeverRead(bool on) {
    {
        std::lock_guard<std::mutex> lock(mImpl->mutex);
        mImpl->neverRead = on;
    }
    if (mImpl->wakeFd >= 0) mImpl->wake();
}

// Only queues the bytes, for the connections accepted so far, and returns before they are sent;
// waitForFlush waits for that.
void StandInChatServer::sendAll(const std::string& bytes) {
    {
        std::lock_guard<std::mutex> lock(mImpl->mutex);
        for (auto& c : mImpl->conns) c->out += bytes;
    }
    mImpl->wake();
}

// Queues a piece, waits up to two seconds for it to leave, then sleeps for the gap, so the pieces
// go out as separate writes. Three pieces with a gap of 50 ms block the caller for at least 150
// ms.
void StandInChatServer::sendInPieces(const std::vector<std::string>& pieces, std::chrono::milliseconds gap) {
    for (const std::string& piece : pieces) {
        {
            std::lock_guard<std::mutex> lock(mImpl->mutex);
            for (auto& c : mImpl->conns) c->pieces.push_back(piece);
        }
        mImpl->wake();
        waitForFlush(std::chrono::milliseconds(2000));
        std::this_thread::sleep_for(gap);
    }
}

// Asks the loop to close the connections and waits up to two seconds for it; the listening socket
// stays open, so clients can connect again.
void StandInChatServer::closeAll() {
    {
        std::lock_guard<std::mutex> lock(mImpl->mutex);
        mImpl->closeRequested = true;
    }
    mImpl->wake();
    waitForOpen(0, std::chrono::milliseconds(2000));
}

std::vector<std::string> StandInChatServer::lines() const {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    return mImpl->lines;
}

std::string StandInChatServer::bytes() const {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    return mImpl->bytes;
}

size_t StandInChatServer::connectionsAccepted() const {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    return mImpl->acceptedCount;
}

size_t StandInChatServer::connectionsOpen() const {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    size_t n = 0;
    for (auto& c : mImpl->conns) n += c->fd >= 0 ? 1 : 0;
    return n;
}

// Counts bytes not yet handed to the kernel, so a figure that stays up shows that a client is not
// reading.
size_t StandInChatServer::pendingOutput() const {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    size_t n = 0;
    for (auto& c : mImpl->conns) {
        n += c->out.size();
        for (auto& p : c->pieces) n += p.size();
    }
    return n;
}

namespace {
// Tests the condition first, so one already met returns at once, and gives false on a timeout. The
// test runs with the mutex held, so it must read the fields directly: getters such as lines()
// would lock the mutex again.
template <class Pred>
bool waitOn(std::mutex& mutex, std::condition_variable& cv, std::chrono::milliseconds timeout, Pred pred) {
    std::unique_lock<std::mutex> lock(mutex);
    return cv.wait_for(lock, timeout, pred);
}
}  // namespace

// Counts from the start of the server and not from this call; more lines than asked for also
// satisfy it.
bool StandInChatServer::waitForLines(size_t n, std::chrono::milliseconds timeout) const {
    return waitOn(mImpl->mutex, mImpl->changed, timeout, [&] { return mImpl->lines.size() >= n; });
}

bool StandInChatServer::waitForConnections(size_t n, std::chrono::milliseconds timeout) const {
    return waitOn(mImpl->mutex, mImpl->changed, timeout, [&] { return mImpl->acceptedCount >= n; });
}

// Needs the exact number, unlike the two waits above, because the open count can also fall.
bool StandInChatServer::waitForOpen(size_t n, std::chrono::milliseconds timeout) const {
    return waitOn(mImpl->mutex, mImpl->changed, timeout, [&] {
        size_t open = 0;
        for (auto& c : mImpl->conns) open += c->fd >= 0 ? 1 : 0;
        return open == n;
    });
}

// True at once when there are no connections. It tells that the kernel has taken the data, not
// that the client has read it.
bool StandInChatServer::waitForFlush(std::chrono::milliseconds timeout) const {
    return waitOn(mImpl->mutex, mImpl->changed, timeout, [&] {
        for (auto& c : mImpl->conns)
            if (c->fd >= 0 && (!c->out.empty() || !c->pieces.empty())) return false;
        return true;
    });
}

// Has the same fields as the echo in handleLine, so a client cannot tell a scripted message from a
// real one. Keep the two alike.
std::string StandInChatServer::chatLine(const std::string& name, const std::string& msg, int uid) {
    Json::Value a(Json::objectValue);
    a["id"] = 2;
    a["msg"] = msg;
    a["name"] = name;
    a["uid"] = uid;
    return writeLine(a);
}

// Reads the names from Linux's /proc, where a thread name has at most 15 characters, so a longer
// name never matches. A thread that ends during the scan gives an empty name.
size_t threadsNamed(const std::string& name) {
    size_t n = 0;
    DIR* d = ::opendir("/proc/self/task");
    if (!d) return 0;
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
        std::string c;
        std::getline(comm, c);
        if (c == name) ++n;
    }
    ::closedir(d);
    return n;
}

// Threads start and end with some delay, so this looks again every 2 ms for up to two seconds. It
// returns the last count even if that differs, and the caller must compare.
size_t awaitThreadsNamed(const std::string& name, size_t count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    size_t n = threadsNamed(name);
    while (n != count && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        n = threadsNamed(name);
    }
    return n;
}

// Meant for comparing two calls; 0 means the directory could not be opened.
size_t openDescriptors() {
    size_t n = 0;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) return 0;
    while (dirent* e = ::readdir(d))
        if (e->d_name[0] != '.') ++n;
    ::closedir(d);
    return n;  // includes the one opendir holds, on every call alike
}

}  // namespace testsupport
