#pragma once
// The running part every in-process stand-in server shares: a cpp-httplib
// server bound to 127.0.0.1 at an ephemeral port, listening on its own
// thread. Routes go on server() before start(); stop() (also on
// destruction) ends the listener and joins its thread.
#include <httplib.h>

#include <thread>

namespace testsupport {

class LoopbackHttpServer {
public:
    LoopbackHttpServer() = default;
    ~LoopbackHttpServer() { stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return mServer; }
    // Binds (an ephemeral port, or `port` when positive) and waits (about a
    // second at most) until the listener runs; false when it cannot bind or
    // does not come up.
    bool start(int port = 0);
    void stop();
    // The bound port; not positive before start() or when binding failed.
    int port() const { return mPort; }

private:
    httplib::Server mServer;
    std::thread mThread;
    int mPort = -1;
};

}  // namespace testsupport
