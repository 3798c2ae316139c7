// One request's whole road over loopback against a bare libcurl POST of the
// same body to the same server, and the envelope plus dispatch of a 200 KB
// answer.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>
#include <thread>

#include "eng/Log.h"
#include "net/MDispatchDelegate.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "standin/StandInServer.h"

namespace {

// The sink is swapped when a function-local static Quiet is first reached and is not put back, so
// it lasts for the rest of the process. server() and BM_ParseAndDispatch200KB each hold their own,
// so either one is quiet when a filter runs it alone.
struct Quiet {
    Quiet() { eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {}); }
};

struct Counter : MDispatchDelegate {
    long n = 0;
    void NetCmdReceived(MProtocolType, void*) override { ++n; }
};

testsupport::StandInServer& server() {
    static Quiet quiet;
    static testsupport::StandInServer s;
    // The static initialiser runs once, on the first call, after s is built. The answer is
    // registered before start(), so the first request already finds it, and both loopback
    // benchmarks share this one server.
    static bool started = [] {
        s.answer("bench/road", R"({"code":0,"data":{"ok":1}})");
        return s.start();
    }();
    (void)started;
    return s;
}

void BM_RequestRoad(benchmark::State& state) {
    testsupport::StandInServer& s = server();
    MyDatabase* db = MyDatabase::share();
    db->setUrlRootSetting(s.urlRoot());
    db->setHeartbeatOn(false);
    Counter c;
    long frames = 0;
    for (auto _ : state) {
        // Read before the request is sent, so the wait below ends on a command counted after this
        // point.
        long before = c.n;
        std::string url = db->sessionUrl("bench/road");
        db->sendRequest(GameServiceReq::mInstance, url);
        // Waits for both the delivery and an empty queue, so that no command is left over for the
        // next iteration to pay for.
        while (c.n == before || NetQueue::share()->size() > 0) {
            NetQueue::share()->execute();
            db->receiveData();
            ++frames;
            std::this_thread::yield();  // a frame leaves the processor to the worker
        }
    }
    // kAvgIterations divides the total by the iterations: 3,000 passes over 1,000 requests show as
    // 3 frames.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
// The main thread mostly waits, so iterations are judged by wall time, and the CPU column covers
// all threads of the process.
BENCHMARK(BM_RequestRoad)->UseRealTime()->MeasureProcessCPUTime();

// libcurl takes a return value other than the full byte count as a write error, so the whole size
// is reported as consumed.
size_t discard(char*, size_t size, size_t n, void*) { return size * n; }

// One handle serves all iterations, which lets libcurl keep the connection open between transfers.
void BM_BareCurlPost(benchmark::State& state) {
    testsupport::StandInServer& s = server();
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    for (auto _ : state) {
        std::string url = s.urlRoot() + "__rnt=1&c=bench/road&sid=&dbc=";
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // The size has to be set before CURLOPT_COPYPOSTFIELDS, because libcurl uses it to decide
        // how many bytes to copy.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 1L);
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, " ");
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("transfer failed");
    }
    curl_easy_cleanup(curl);
}
BENCHMARK(BM_BareCurlPost)->UseRealTime()->MeasureProcessCPUTime();

void BM_ParseAndDispatch200KB(benchmark::State& state) {
    static Quiet quiet;
    std::string body = R"({"code":0,"data":{"feast":1,"ladder":"a|b|c","list":[)";
    // The size is checked before each append, so the list ends at the first entry that reaches
    // 204,800 bytes; the tail comes on top.
    for (int i = 0; body.size() < 200 * 1024; ++i) {
        if (i) body += ',';
        body += R"({"id":)" + std::to_string(i) + R"(,"name":"player )" + std::to_string(i) +
                R"(","lv":"12","exp":3.5})";
    }
    body += R"(]},"upsert":{"mail":3,"M":"M:euro:100,M:qiubi:5"}})";
    MyDatabase* db = MyDatabase::share();
    Counter a, b, c;
    NetQueue* q = NetQueue::share();
    for (auto _ : state) {
        // Each round queues the request again and marks it sent by hand, so the answer meets a
        // request in flight although execute() is not called here.
        q->clear();
        InitTimerReq::mInstance.reset();
        q->addCommand(&InitTimerReq::mInstance);
        InitTimerReq::mInstance.setState(NetPacketReqBase::kSent);
        db->ParseNetData(body.data(), body.size());
    }
    q->clear();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_ParseAndDispatch200KB);

}  // namespace

BENCHMARK_MAIN();
