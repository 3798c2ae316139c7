/*
 * Binds an HTTP server to the loopback address, runs its listener on a thread and joins that
 * thread on stop.
 */
#include "standin/LoopbackHttpServer.h"

#include <chrono>

namespace testsupport {

bool LoopbackHttpServer::start(int port) {
    if (port > 0)
        mPort = mServer.bind_to_port("127.0.0.1", port) ? port : -1;
    else
        mPort = mServer.bind_to_any_port("127.0.0.1");
    if (mPort <= 0) return false;
    mThread = std::thread([this] { mServer.listen_after_bind(); });
    for (int i = 0; i < 200 && !mServer.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return mServer.is_running();
}

void LoopbackHttpServer::stop() {
    mServer.stop();
    // Not joinable when start() launched no thread or an earlier stop() joined it, so repeated
    // calls skip this.
    if (mThread.joinable()) mThread.join();
}

}  // namespace testsupport
