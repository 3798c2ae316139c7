#pragma once
// A stand-in chat server on 127.0.0.1 (ephemeral port), one thread: it
// records every byte each connection sends, answers a login line
// ({"id":0,...}) with {"id":0,"msg":"ok"|"no","uid":N}, sends every chat
// line ({"id":2,...}) back to every connection, and sends what a test
// scripts: raw bytes in one write, a line in pieces, a flood, a close. In
// its never-read mode it stops reading, so a client's writes back up.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class StandInChatServer {
public:
    StandInChatServer();
    ~StandInChatServer();
    StandInChatServer(const StandInChatServer&) = delete;
    StandInChatServer& operator=(const StandInChatServer&) = delete;

    bool start();
    void stop();
    int port() const { return mPort; }
    std::string host() const { return "127.0.0.1"; }

    // The login answer: "ok" (default) or "no"; the uid it carries.
    void setLoginAccepted(bool accepted);
    void setLoginUid(int uid);
    // Bytes sent to a connection right after its login answer (e.g. a
    // scripted chat line).
    void setAfterLogin(const std::string& bytes);
    // Stops (or resumes) reading every connection; new ones inherit it.
    void setNeverRead(bool on);

    // To every open connection: `bytes` in one write.
    void sendAll(const std::string& bytes);
    // To every open connection: each piece in its own write, `gap` apart.
    void sendInPieces(const std::vector<std::string>& pieces, std::chrono::milliseconds gap);
    // Closes every open connection.
    void closeAll();

    // Every complete line received (without "\n"), in arrival order.
    std::vector<std::string> lines() const;
    // Every byte received, all connections in arrival order.
    std::string bytes() const;
    size_t connectionsAccepted() const;
    size_t connectionsOpen() const;
    // Bytes still waiting to go out (all connections).
    size_t pendingOutput() const;
    bool waitForLines(size_t n, std::chrono::milliseconds timeout) const;
    bool waitForConnections(size_t n, std::chrono::milliseconds timeout) const;
    bool waitForOpen(size_t n, std::chrono::milliseconds timeout) const;
    // Waits until everything scripted so far has been written.
    bool waitForFlush(std::chrono::milliseconds timeout) const;

    // {"id":2,"msg":msg,"name":name,"uid":uid} with its "\n".
    static std::string chatLine(const std::string& name, const std::string& msg, int uid);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    int mPort = 0;
};

// Threads of this process named `name` (the comm of /proc/self/task/*).
size_t threadsNamed(const std::string& name);
// The same count once it is `count`, or as it stands after two seconds: a
// joined thread's task leaves /proc/self/task a moment after the join
// returns (longer on a loaded machine), so a count taken just after a stop
// may still see it.
size_t awaitThreadsNamed(const std::string& name, size_t count);
// Open descriptors of this process (/proc/self/fd).
size_t openDescriptors();

}  // namespace testsupport
