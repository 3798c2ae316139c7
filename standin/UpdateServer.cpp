/*
 * Serves in-memory files over loopback HTTP and builds the zips, keys and signatures that tests
 * serve from it. put and putTrickle fill maps that the one GET handler looks up by path, and the
 * handler logs each request it gets, found or not. One mutex guards the maps and logs, since
 * requests are handled on the server's threads while the test uses the same data. start must come
 * before url, which needs the bound port.
 */
#include "standin/UpdateServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "standin/LoopbackHttpServer.h"

namespace testsupport {

// `mutex` guards the maps and the two request logs; `stopping` is atomic because the trickle
// provider reads it without the lock.
struct UpdateServer::Impl {
    LoopbackHttpServer http;
    mutable std::mutex mutex;
    std::map<std::string, std::string> files;
    std::map<std::string, int> trickles;  // path -> bytes a second
    std::atomic<bool> stopping{false};
    std::vector<std::string> paths, targets;
};

UpdateServer::UpdateServer() : mImpl(new Impl) {}
UpdateServer::~UpdateServer() { stop(); }

bool UpdateServer::start(int port) {
    Impl* impl = mImpl.get();
    impl->http.server().Get(".*", [impl](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->paths.push_back(req.path);
        impl->targets.push_back(req.target);
        // Trickles are looked up first, so a path given to both putTrickle and put is served as
        // the trickle.
        auto trickle = impl->trickles.find(req.path);
        if (trickle != impl->trickles.end()) {
            // 4 bytes a second gives a 250 ms gap, waited out as 25 sleeps of 10 ms. The max keeps
            // a rate of zero from dividing by zero.
            const int gapMs = 1000 / std::max(1, trickle->second);
            // The provider runs after this handler has returned and released the lock, so it takes
            // the gap by value and touches no map. It never marks the sink done, hence the endless
            // body.
            res.set_chunked_content_provider("application/octet-stream", [impl, gapMs](size_t, httplib::DataSink& sink) {
                // Sleep in small steps so stop() never waits long for this.
                for (int waited = 0; waited < gapMs; waited += 10) {
                    // Returning false breaks off the response.
                    if (impl->stopping) return false;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                return sink.write("x", 1);
            });
            return;
        }
        auto it = impl->files.find(req.path);
        if (it == impl->files.end()) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(it->second, "application/octet-stream");
    });
    bool running = impl->http.start(port);
    // Read only after the start, since an ephemeral port is not known before the bind.
    mPort = impl->http.port();
    return running;
}

void UpdateServer::stop() {
    if (!mImpl) return;
    // Set before the server is stopped, so that a trickle under way gives up instead of holding up
    // the stop.
    mImpl->stopping = true;
    mImpl->http.stop();
}

std::string UpdateServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

void UpdateServer::put(const std::string& path, const std::string& body) {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    mImpl->files[path] = body;
}

void UpdateServer::putTrickle(const std::string& path, int bytesPerSecond) {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    mImpl->trickles[path] = bytesPerSecond;
}

std::vector<std::string> UpdateServer::requests() const {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    return mImpl->paths;
}

std::vector<std::string> UpdateServer::targets() const {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    return mImpl->targets;
}

// Builds the archive as a real file in a fresh temp folder, reads it back whole and removes both.
// Returns "" when the archive cannot be opened.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string dir = makeTempDir("zipmake");
    std::string path = dir + "p.zip";
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return std::string();
    for (const auto& e : entries) {
        if (!e.first.empty() && e.first.back() == '/') {
            zip_dir_add(za, e.first.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The buffer must outlive zip_close: libzip copies it only then.
        zip_source_t* src = zip_source_buffer(za, e.second.data(), e.second.size(), 0);
        // A successful add hands the source over to the archive; after a failed one it still
        // belongs to us and must be freed. With the overwrite flag, a repeated name replaces the
        // earlier entry.
        if (src && zip_file_add(za, e.first.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0)
            zip_source_free(src);
    }
    // The archive is written out here, so the file can be read only after this.
    zip_close(za);
    std::string bytes = readFile(path);
    std::remove(path.c_str());
    rmdir(dir.c_str());
    return bytes;
}

TestKeyPair makeEd25519KeyPair() {
    TestKeyPair kp;
    // An Ed25519 raw private key is just 32 random bytes, from which the public key is derived.
    unsigned char seed[32];
    RAND_bytes(seed, sizeof seed);
    EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed, sizeof seed);
    unsigned char pub[32];
    size_t len = sizeof pub;
    EVP_PKEY_get_raw_public_key(key, pub, &len);
    EVP_PKEY_free(key);
    kp.privateKey.assign(reinterpret_cast<char*>(seed), sizeof seed);
    static const char* hex = "0123456789abcdef";
    for (size_t i = 0; i < len; ++i) {
        // High half first: the byte 0x3f becomes "3f", so 32 bytes give 64 digits.
        kp.publicKeyHex += hex[pub[i] >> 4];
        kp.publicKeyHex += hex[pub[i] & 15];
    }
    return kp;
}

std::string signEd25519(const TestKeyPair& kp, const std::string& data) {
    EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                                 reinterpret_cast<const unsigned char*>(kp.privateKey.data()),
                                                 kp.privateKey.size());
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char sig[64];
    size_t len = sizeof sig;
    // No digest is named because Ed25519 does its own hashing; it also signs in one call, without
    // separate updates.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key);
    EVP_DigestSign(ctx, sig, &len, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return std::string(reinterpret_cast<char*>(sig), len);
}

}  // namespace testsupport
