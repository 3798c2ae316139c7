#pragma once
// A stand-in update server: HTTP on 127.0.0.1 at an ephemeral
// port, in-process, serving files from memory by path and recording every
// request path. Also the helpers that make what it serves: zip packages
// (libzip) and Ed25519 key pairs and signatures (OpenSSL).
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "standin/TestFiles.h"

namespace testsupport {

class UpdateServer {
public:
    UpdateServer();
    ~UpdateServer();
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // Listens at an ephemeral port, or at `port` when it is positive.
    bool start(int port = 0);
    void stop();
    int port() const { return mPort; }
    // "http://127.0.0.1:<port>" followed by `path` (which starts with "/").
    std::string url(const std::string& path) const;

    // Serves `body` at `path` (the query is ignored); 404 for anything else.
    void put(const std::string& path, const std::string& body);
    // Serves an endless body at `path`, `bytesPerSecond` bytes a second (a
    // server that never stalls long enough for a stall rule, nor finishes).
    void putTrickle(const std::string& path, int bytesPerSecond);
    // Paths requested so far (without the query), in order.
    std::vector<std::string> requests() const;
    // Full targets (with the query), in order.
    std::vector<std::string> targets() const;

private:
    struct Impl;
    std::shared_ptr<Impl> mImpl;
    int mPort = -1;
};

// A zip archive in memory holding the given entries (name, content); a
// name ending in "/" is a folder.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries);

// A fresh Ed25519 key pair: the private key (raw 32 bytes) and the public
// key as 64 hex digits.
struct TestKeyPair {
    std::string privateKey;
    std::string publicKeyHex;
};
TestKeyPair makeEd25519KeyPair();
// The 64-byte signature of `data`.
std::string signEd25519(const TestKeyPair& key, const std::string& data);

}  // namespace testsupport
