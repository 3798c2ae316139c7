/*
 * Serves scripted HTTP answers in-process and opens local sockets that refuse or stall a connect.
 * GET and POST requests on whatever path end in Impl::handle, which decodes the query, picks an
 * answer and records the request under the lock, then writes the response in the shape the answer
 * asks for. The setters and the request readers take that same lock, so a test can change answers
 * or read the record while requests are being served. The port is known only after start(), so
 * urlRoot() is of use only from then on.
 */
#include "standin/StandInServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>

#include <httplib.h>

#include "standin/LoopbackHttpServer.h"

namespace testsupport {

// An absent parameter and an empty one both give "". A caller that must tell them apart looks at
// params.count() as well, as handle() does.
std::string RecordedRequest::param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

struct StandInServer::Impl {
    LoopbackHttpServer http;
    // Guards the answer tables, the fallback, the rewriter and the record below. Responders and
    // rewriters are called without it, so they may call back into the server's setters.
    mutable std::mutex lock;
    mutable std::condition_variable arrived;
    std::map<std::string, Responder> table;
    // A queue that has been used up stays here as an empty deque, so finding the call is not
    // enough: handle() also checks that the queue has something in it.
    std::map<std::string, std::deque<CannedAnswer>> once;  // call -> answers for its next requests
    // call -> (parameter name, value) -> answer
    std::map<std::string, std::map<std::pair<std::string, std::string>, CannedAnswer>> keyed;
    CannedAnswer fallback = CannedAnswer::json("{\"code\":0}");
    AnswerRewrite rewrite;
    std::vector<RecordedRequest> recorded;

    void handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r;
        r.method = req.method;
        r.target = req.target;
        r.body = req.body;
        size_t q = req.target.find('?');
        if (q != std::string::npos) {
            std::string query = req.target.substr(q + 1);
            size_t i = 0;
            // Splits at each '&': "c=a&key=b" gives "c=a", then i = 4 and "key=b", where no
            // further '&' ends the loop. The bound includes i == size, so an empty query or a
            // trailing '&' yields one empty piece, which is not stored.
            while (i <= query.size()) {
                size_t amp = query.find('&', i);
                std::string piece = query.substr(i, amp == std::string::npos ? std::string::npos : amp - i);
                size_t eq = piece.find('=');
                // Decoding comes after the split, so an encoded '&' or '=' stays part of its name
                // or value. Only the first '=' separates: "a=b=c" is a with "b=c", and a piece
                // without '=' is a name with an empty value.
                std::string k = httplib::detail::decode_url(piece.substr(0, eq), true);
                std::string v = eq == std::string::npos ? std::string()
                                                        : httplib::detail::decode_url(piece.substr(eq + 1), true);
                if (!piece.empty()) r.params.emplace(k, v);
                if (amp == std::string::npos) break;
                i = amp + 1;
            }
        }
        // Taken from the query alone; a POST body is recorded but not searched for parameters.
        // Without a "c" the call is "", which normally ends at the fallback.
        r.call = r.param("c");
        CannedAnswer a;
        Responder responder;
        AnswerRewrite rewriteNow;
        {
            // The choice is copied out before the lock goes, because the pointer and iterators
            // below refer into maps that a setter may change as soon as it is free.
            std::lock_guard<std::mutex> g(lock);
            rewriteNow = rewrite;
            // Entries are tried in sorted order of name, then value, and the first match wins:
            // with ("key","x") and ("type","1") both fitting, "key" decides. The count() test
            // keeps an absent parameter from matching an entry for the empty value.
            const CannedAnswer* byParam = nullptr;
            auto k = keyed.find(r.call);
            if (k != keyed.end())
                for (const auto& e : k->second)
                    if (r.params.count(e.first.first) && r.param(e.first.first) == e.first.second) {
                        byParam = &e.second;
                        break;
                    }
            auto it = table.find(r.call);
            auto next = once.find(r.call);
            if (next != once.end() && !next->second.empty()) {
                a = next->second.front();
                next->second.pop_front();
            } else if (byParam) a = *byParam;
            else if (it == table.end()) a = fallback;
            else responder = it->second;
            // Recorded under the same lock as the choice, so the record's order is also the order
            // in which queued answers were handed out.
            recorded.push_back(r);
        }
        // Outside the lock: a responder may take its own.
        if (responder) a = responder(r);
        // The content type must match exactly, so one with a charset added is left alone. The
        // status is not looked at: a JSON error answer is rewritten too.
        if (rewriteNow && a.contentType == "application/json" && a.chunks.empty() && !a.endless &&
            a.generatedLength == 0 && a.dropAfterBytes < 0)
            a.body = rewriteNow(r, a.body);
        // Comes before the delay, so a test can wait for a request to arrive while its answer is
        // still held back.
        arrived.notify_all();
        if (a.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
        res.status = a.status;
        // When several shapes are set, the order of these branches decides: endless, generated
        // length, chunks, cut-off, whole body.
        if (a.endless || a.generatedLength > 0) {
            // One shared block is sent again and again, so memory use does not grow with the body.
            // A generated length of 150000 goes out as 65536, 65536 and 18928 bytes, if each write
            // takes all it is offered.
            static const std::string filler(64 * 1024, 'x');
            auto provide = [](size_t left, httplib::DataSink& sink) {
                // A failed write: the client hung up, stop sending.
                return sink.write(filler.data(), std::min(left, filler.size()));
            };
            if (a.endless)
                res.set_chunked_content_provider(a.contentType, [provide](size_t, httplib::DataSink& sink) {
                    return provide(filler.size(), sink);
                });
            else
                res.set_content_provider(a.generatedLength, a.contentType,
                                         [provide](size_t, size_t length, httplib::DataSink& sink) {
                                             return provide(length, sink);
                                         });
        } else if (!a.chunks.empty()) {
            // The provider runs after handle() has returned, when the local answer is gone, so the
            // chunks and the position live on the heap. Each call sends one chunk, and the call
            // after the last one ends the body. The gap comes before all but the first: three
            // chunks 50 ms apart take 100 ms.
            auto chunks = std::make_shared<std::vector<std::string>>(a.chunks);
            auto next = std::make_shared<size_t>(0);
            int gap = a.chunkGapMs;
            res.set_chunked_content_provider(a.contentType, [chunks, next, gap](size_t, httplib::DataSink& sink) {
                if (*next < chunks->size()) {
                    if (*next > 0 && gap > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gap));
                    const std::string& c = (*chunks)[(*next)++];
                    sink.write(c.data(), c.size());
                } else {
                    sink.done();
                }
                return true;
            });
        } else if (a.dropAfterBytes >= 0) {
            auto body = std::make_shared<std::string>(a.body);
            // The full size is announced, but sending stops at the cut: with 100 bytes and a drop
            // after 30, the first call writes 30 and the next, at offset 30, returns false. A cut
            // beyond the end is lowered to the body's size, so such a body goes out whole.
            size_t cut = std::min(static_cast<size_t>(a.dropAfterBytes), body->size());
            res.set_content_provider(body->size(), a.contentType,
                                     [body, cut](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= cut) return false;  // closes the connection
                                         sink.write(body->data() + offset, cut - offset);
                                         return true;
                                     });
        } else {
            res.set_content(a.body, a.contentType.c_str());
        }
    }
};

StandInServer::StandInServer() : mImpl(new Impl) {}

// Stops the server before mImpl is destroyed, because the routes hold a plain pointer to it.
StandInServer::~StandInServer() { stop(); }

bool StandInServer::start(int port) {
    Impl* impl = mImpl.get();
    httplib::Server& server = impl->http.server();
    server.Post(".*", [impl](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res); });
    server.Get(".*", [impl](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res); });
    // One request per connection, so stop() never waits for an idle keep-alive.
    server.set_keep_alive_max_count(1);
    bool running = impl->http.start(port);
    mPort = impl->http.port();
    return running;
}

// mPort keeps its value, so urlRoot() still names the old port after a stop.
void StandInServer::stop() {
    if (mImpl) mImpl->http.stop();
}

// Ends in '&' so that a caller can append "c=..." directly.
std::string StandInServer::urlRoot() const {
    return "http://127.0.0.1:" + std::to_string(mPort) + "/index.php?t=json&";
}

// A fixed answer is stored as a responder returning its copy, so answer() and respond() share one
// table and the later of the two wins.
void StandInServer::answer(const std::string& call, const CannedAnswer& a) {
    std::lock_guard<std::mutex> g(mImpl->lock);
    mImpl->table[call] = [a](const RecordedRequest&) { return a; };
}

void StandInServer::answerWhen(const std::string& call, const std::string& name, const std::string& value,
                               const CannedAnswer& a) {
    std::lock_guard<std::mutex> g(mImpl->lock);
    mImpl->keyed[call][{name, value}] = a;
}

void StandInServer::answerOnce(const std::string& call, const CannedAnswer& a) {
    std::lock_guard<std::mutex> g(mImpl->lock);
    mImpl->once[call].push_back(a);
}

void StandInServer::respond(const std::string& call, Responder r) {
    std::lock_guard<std::mutex> g(mImpl->lock);
    mImpl->table[call] = std::move(r);
}

void StandInServer::setDefaultAnswer(const CannedAnswer& a) {
    std::lock_guard<std::mutex> g(mImpl->lock);
    mImpl->fallback = a;
}

void StandInServer::rewriteAnswers(AnswerRewrite r) {
    std::lock_guard<std::mutex> g(mImpl->lock);
    mImpl->rewrite = std::move(r);
}

std::vector<RecordedRequest> StandInServer::requests() const {
    std::lock_guard<std::mutex> g(mImpl->lock);
    return mImpl->recorded;
}

size_t StandInServer::requestCount() const {
    std::lock_guard<std::mutex> g(mImpl->lock);
    return mImpl->recorded.size();
}

void StandInServer::clearRequests() {
    std::lock_guard<std::mutex> g(mImpl->lock);
    mImpl->recorded.clear();
}

// The condition is tested before waiting, so requests already recorded count at once. Only those
// since the last clearRequests() are counted.
bool StandInServer::waitForRequests(size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> g(mImpl->lock);
    return mImpl->arrived.wait_for(g, timeout, [&] { return mImpl->recorded.size() >= n; });
}

namespace {
// On success the caller owns the descriptor and must close it. On failure the result is -1 and
// *port is untouched.
int boundSocket(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one; getsockname() then tells which.
    a.sin_port = 0;
    socklen_t len = sizeof(a);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(a.sin_port);
    return fd;
}
}  // namespace

int StandInServer::refusedPort() {
    int port = 0;
    int fd = boundSocket(&port);
    if (fd < 0) return 0;
    ::close(fd);  // bound, never listened on: nothing answers there now
    return port;
}

HangingListener::HangingListener() {
    int port = 0;
    mListen = boundSocket(&port);
    // mPort is set only at the very end, so an early return here leaves ok() false.
    if (mListen < 0 || ::listen(mListen, 0) != 0) return;
    // Fill the accept queue so that further handshakes are never completed.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    // Linux still queues one connection at a backlog of 0, so four attempts are more than enough.
    // They are non-blocking because those that find the queue full would otherwise hang this
    // constructor.
    for (int i = 0; i < 4; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) break;
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        mFillers.push_back(fd);
    }
    // Gives the loopback handshakes time to take up the queue before the port is handed out.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    mPort = port;
}

HangingListener::~HangingListener() {
    for (int fd : mFillers) ::close(fd);
    if (mListen >= 0) ::close(mListen);
}

std::string HangingListener::urlRoot() const {
    return "http://127.0.0.1:" + std::to_string(mPort) + "/index.php?t=json&";
}

}  // namespace testsupport
