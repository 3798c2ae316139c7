// Hostile answers in Release: a list of 100,000 entries in the answer a
// screen opens on (the worst frame until the screen stands, and the nodes it
// adds), and answers near the 16 MB transfer limit parsed and filled on the
// frame thread, as the network step runs them. The target: every screen
// row's worst frame under a second, its nodes a few thousand at most.
//
//   bench_hostile_lists --benchmark_filter=Screen   (the city over loopback)
//   bench_hostile_lists --benchmark_filter=Parse    (no server)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AnswerBench.h"
#include "CityVisit.h"
#include "app/MainLayer.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"

namespace {

constexpr size_t kEntries = 100000;
constexpr size_t kLargeAnswer = 16u << 20;
constexpr int kFramesAfter = 40;

// A JSON list of `n` copies of `entry`, "%d" replaced by the entry's number.
std::string listOf(size_t n, const std::string& entry) {
    std::string out = "[";
    const size_t at = entry.find("%d");
    for (size_t i = 0; i < n; ++i) {
        if (i) out += ',';
        out.append(entry, 0, at);
        out += std::to_string(i + 1);
        out.append(entry, at + 2, std::string::npos);
    }
    return out + "]";
}
// As many entries as fit in about `bytes`.
size_t entriesIn(size_t bytes, const std::string& entry) { return bytes / (entry.size() + 4); }

std::string answer(const std::string& data) { return R"({"code":0,"data":)" + data + "}"; }

const std::string kBuilding = R"({"id":%d,"val":1})";
const std::string kOffer = R"({"id":%d,"item":"P:1001:1","price":"M:qiubi:1","pro":1,"buy":0})";
const std::string kRankRow = R"({"uid":%d,"name":"Harbour","dbc":"1","sort":1,"score":1})";
const std::string kOpponent = R"({"uid":%d,"lv":1,"name":"Harbour","ico":"1","AP":1,"isfriend":0})";

std::string managerCard(size_t n) { return answer(R"({"wage":1,"build":)" + listOf(n, kBuilding) + "}"); }
std::string mysticShow(size_t n) { return answer(R"({"free":1,"next":2000000000,"list":)" + listOf(n, kOffer) + "}"); }
std::string ladderSort(size_t n) {
    return answer(R"({"n":0,"tot":1,"page":1,"size":9,"rows":)" + listOf(n, kRankRow) + "}");
}
std::string friendlySearch(size_t n) { return answer(R"({"rows":)" + listOf(n, kOpponent) + "}"); }
const std::string kVisitor = "%d";
const std::string kLineupKey = "%d";
const std::string kClimbTeam = R"({"star":1,"tid":%d,"award":"P:1001:1"})";
const std::string kFriendlyLog = R"({"uid":%d,"name":"Harbour","sc":[1,2],"key":"k","init":1,"seise":0})";

std::string stageResult(size_t n) {
    return answer(R"({"pr":1,"gz":1,"lv":1,"cj":"0","ic":1,"rzl":1,"jl":"","star":[1,0,1],"mr":)" + listOf(n, kVisitor) +
                  "}");
}
// A line-up naming one player with groups over and over.
std::string lineup(size_t n) {
    int key = 0;
    for (const auto& kv : MNetData::share()->squad.players)
        if (!kv.second.group.empty()) key = kv.first;
    std::string keys = "[";
    for (size_t i = 0; i < n; ++i) keys += (i ? "," : "") + std::to_string(key);
    return answer(R"({"key":1,"tid":1,"wage":1,"hero":)" + keys + "]}");
}
std::string climbChallenge(size_t n) {
    return answer(R"({"maxStar":1,"maxStorey":1,"nowStorey":1,"blMaxStar":1,"blEndStar":1,"cost":1,"buff":[],)"
                  R"("teamArr":)" + listOf(n, kClimbTeam) + "}");
}
std::string friendlyLog(size_t n) { return answer(listOf(n, kFriendlyLog)); }

int nodesUnder(const eng::Node* n) {
    int count = 1;
    for (const eng::Node* c : n->getChildren()) count += nodesUnder(c);
    return count;
}

// What the root layer holds in the city before any screen opens.
std::vector<eng::Node*>& cityChildren() {
    static std::vector<eng::Node*> children;
    return children;
}

struct ScreenRow {
    const char* call;
    std::string (*body)(size_t);
    int tag;
    void (*send)();
};

// Frames with the wall clock running for the HTTP worker until the network
// is idle, then kFramesAfter more; the slowest frame's time.
double worstFrameMs() {
    eng::Director* director = eng::Director::getInstance();
    double worst = 0;
    auto frame = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        director->step(1);
        const auto spent = std::chrono::steady_clock::now() - t0;
        worst = std::max(worst, std::chrono::duration<double, std::milli>(spent).count());
    };
    while (!cityvisit::networkIdle()) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < kFramesAfter; ++i) frame();
    return worst;
}

cityvisit::CityVisit* gVisit = nullptr;

void BM_ScreenOfAHugeList(benchmark::State& state, ScreenRow row, size_t entries) {
    gVisit->server().answer(row.call, row.body(entries));
    MainLayer* root = MainLayer::share();
    for (auto _ : state) {
        const int before = nodesUnder(root);
        row.send();
        double worst = worstFrameMs();
        if (!root->getChildByTag(row.tag)) {
            const auto t0 = std::chrono::steady_clock::now();
            root->openByTag(row.tag);
            worst = std::max(worst,
                             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            worst = std::max(worst, worstFrameMs());
        }
        state.counters["worst_frame_ms"] = worst;
        state.counters["nodes"] = nodesUnder(root) - before;
        state.PauseTiming();
        cityvisit::backToCity(cityChildren());
        state.ResumeTiming();
    }
}

void BM_ParseLargeAnswer(benchmark::State& state, NetPacketReqBase* req, std::string (*body)(size_t),
                         const std::string* entry, size_t bytes) {
    const std::string t = body(entriesIn(bytes, *entry));
    state.counters["MB"] = static_cast<double>(t.size()) / (1 << 20);
    benchEnvelopeAnswer(state, *req, t);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});

    // Each at the old transfer limit, and at the limit JSON answers now have.
    struct ParseRow {
        const char* name;
        NetPacketReqBase* req;
        std::string (*body)(size_t);
        const std::string* entry;
    };
    const ParseRow parses[] = {
        {"ladder_sort", &TiantisaiSortReq::mInstance, &ladderSort, &kRankRow},
        {"mystic_show", &MySteriousClassinfo::mInstance, &mysticShow, &kOffer},
        {"pvpfship_search", &FriendlySearchReq::mInstance, &friendlySearch, &kOpponent},
    };
    for (size_t bytes : {kLargeAnswer, MyDatabase::kJsonAnswerLimitBytes})
        for (const ParseRow& p : parses) {
            const std::string name =
                std::string("BM_ParseLargeAnswer/") + p.name + "/" + std::to_string(bytes >> 10) + "KiB";
            benchmark::RegisterBenchmark(name.c_str(), &BM_ParseLargeAnswer, p.req, p.body, p.entry, bytes)
                ->Unit(benchmark::kMillisecond);
        }

    // 100,000 entries (past the JSON answer limit: refused whole), and as
    // many as fit under that limit (read up to the list's bound).
    const struct {
        ScreenRow row;
        const std::string* entry;
    } screens[] = {
        {{"user/info", &managerCard, 1045, [] { MyDatabase::share()->RUserInfoPacket("1"); }}, &kBuilding},
        {{"mystic/show", &mysticShow, 1154, [] { MyDatabase::share()->RMySteriousInfoPacker(); }}, &kOffer},
        {{"ladder/sort", &ladderSort, 1151, [] { MyDatabase::share()->RTiantisaiSortPacket(1, 0, 1, 9); }},
         &kRankRow},
        {{"battle/result", &stageResult, 1031, [] { MyDatabase::share()->RMatchResultPacket("bench"); }}, &kVisitor},
        {{"team/getInfo", &lineup, 1073, [] {
              MyDatabase::share()->RFormationGetInfoPacket(1);
              cityvisit::framesUntil(cityvisit::networkIdle);
              MainLayer::share()->gotoViewAllPlayerRelation(18);
          }},
         &kLineupKey},
        {{"climb/challenge", &climbChallenge, 1054, [] { MyDatabase::share()->RGloryRoadChallengePacket(); }},
         &kClimbTeam},
        {{"pvpfship/getLog", &friendlyLog, 1037, [] { MyDatabase::share()->RFriendlyGetLogPacket(); }}, &kFriendlyLog},
    };
    for (const auto& s : screens)
        for (size_t n : {kEntries, entriesIn(MyDatabase::kJsonAnswerLimitBytes - 256, *s.entry)}) {
            const std::string name = std::string("BM_ScreenOfAHugeList/") + s.row.call + "/" + std::to_string(n);
            benchmark::RegisterBenchmark(name.c_str(), &BM_ScreenOfAHugeList, s.row, n)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }

    // The city only when a screen row runs.
    bool screensWanted = true;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).find("--benchmark_filter=Parse") == 0) screensWanted = false;
    cityvisit::CityVisit visit;
    if (screensWanted) {
        eng::FileUtils::getInstance()->setResourceRoot(GAME_DEMO_RES);
        if (!visit.startServer() || !visit.enterCity({})) return 1;
        cityChildren() = MainLayer::share()->getChildren();
        gVisit = &visit;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (screensWanted) visit.leave();
    eng::setLogSink(nullptr);
    return 0;
}
