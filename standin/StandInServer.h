#pragma once
// A stand-in game server: HTTP on 127.0.0.1 at an ephemeral port (or a
// chosen one), in-process, answering each "c=" call from a table of canned
// or computed answers and recording every request. Answers may come in chunks, late, as an error
// page, cut off mid-body; helpers give a port that refuses and a port whose
// connect hangs.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct CannedAnswer {
    std::string body;
    int status = 200;
    std::string contentType = "application/json";
    // Non-empty: the body is sent as these chunks (chunked transfer), with
    // chunkGapMs between them; `body` is then ignored.
    std::vector<std::string> chunks;
    int chunkGapMs = 0;
    int delayMs = 0;  // wait before answering
    // The connection is closed after this many bytes of the announced body
    // (-1: the whole body is sent).
    int dropAfterBytes = -1;
    // Non-zero: a body of this many filler bytes with its true Content-Length,
    // made as it is sent (so a huge one costs the server nothing); `body` is
    // then ignored.
    size_t generatedLength = 0;
    // A chunked body of filler that never ends, sent as fast as the client
    // reads, until the client hangs up.
    bool endless = false;

    static CannedAnswer json(const std::string& body) { CannedAnswer a; a.body = body; return a; }
    static CannedAnswer sized(size_t n) { CannedAnswer a; a.generatedLength = n; return a; }
    static CannedAnswer endlessBody() { CannedAnswer a; a.endless = true; return a; }
    static CannedAnswer htmlError(int status, const std::string& html) {
        CannedAnswer a; a.status = status; a.body = html; a.contentType = "text/html"; return a;
    }
};

struct RecordedRequest {
    std::string method;
    std::string target;  // path and query exactly as received
    std::string call;    // the decoded "c=" value
    std::multimap<std::string, std::string> params;  // decoded query parameters
    std::string body;
    std::string param(const std::string& name) const;  // first value, "" when absent
};

// Computes the answer to one request; runs on the server's thread.
using Responder = std::function<CannedAnswer(const RecordedRequest&)>;
// Turns the body of a whole JSON answer into another (a hostile server's);
// runs on the server's thread.
using AnswerRewrite = std::function<std::string(const RecordedRequest&, const std::string& body)>;

class StandInServer {
public:
    StandInServer();
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // Listens on 127.0.0.1 at an ephemeral port (or at `port` when it is
    // positive); false when it cannot.
    bool start(int port = 0);
    void stop();
    int port() const { return mPort; }
    // "http://127.0.0.1:<port>/index.php?t=json&", the form of the URL root setting.
    std::string urlRoot() const;

    // The answer to every request whose "c=" is `call`; later answers for the
    // same call replace earlier ones.
    void answer(const std::string& call, const CannedAnswer& a);
    void answer(const std::string& call, const std::string& jsonBody) { answer(call, CannedAnswer::json(jsonBody)); }
    // Every request whose "c=" is `call` is answered by `r`; replaces a canned
    // answer of that call and is replaced by a later one.
    void respond(const std::string& call, Responder r);
    // The answer to the requests of `call` whose parameter `name` is `value`
    // (calls that share one "c=", e.g. init/config by "key"); taken before
    // the call's own answer, replaced by a later one for the same value.
    void answerWhen(const std::string& call, const std::string& name, const std::string& value,
                    const CannedAnswer& a);
    void answerWhen(const std::string& call, const std::string& name, const std::string& value,
                    const std::string& jsonBody) {
        answerWhen(call, name, value, CannedAnswer::json(jsonBody));
    }
    // The next request of `call` only is answered by `a` (a failure played
    // once); later ones get the call's own answer again. Taken before every
    // other answer; several queue up in order.
    void answerOnce(const std::string& call, const CannedAnswer& a);
    // The answer for calls without an entry (by default {"code":0}).
    void setDefaultAnswer(const CannedAnswer& a);
    // Every JSON answer sent whole from now on goes through `r` (chunked,
    // cut, generated and non-JSON answers go as they are); null: none.
    void rewriteAnswers(AnswerRewrite r);

    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;
    void clearRequests();
    // Waits until at least n requests arrived; false on time-out.
    bool waitForRequests(size_t n, std::chrono::milliseconds timeout) const;

    // A local port where nothing listens: connecting is refused.
    static int refusedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    int mPort = 0;
};

// A listening socket whose accept queue is full and never served: a connect
// to it neither succeeds nor fails, so a client's connect time-out fires.
class HangingListener {
public:
    HangingListener();
    ~HangingListener();
    bool ok() const { return mPort > 0; }
    int port() const { return mPort; }
    std::string urlRoot() const;

private:
    int mListen = -1;
    std::vector<int> mFillers;
    int mPort = 0;
};

}  // namespace testsupport
