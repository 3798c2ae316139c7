// init/main on a realistic answer (about 200 KB: a squad of 60 players and a
// bag of 300 items): parse plus fill against the bare JSON parse of the same
// text. The target is at most 1.5 times the bare parse.
#include <benchmark/benchmark.h>

#include <json/json.h>

#include <memory>
#include <sstream>
#include <string>

#include "AnswerBench.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"

namespace {

// Builds one three-number attribute array by arithmetic on the seed, so the text is identical on
// every run while the numbers still vary in digit count. Seed 60 gives 420 % 90, 180 % 40 and 60 %
// 25, that is [60,20,10].
std::string attr(int seed) {
    std::ostringstream o;
    o << '[' << (seed * 7) % 90 << ',' << (seed * 3) % 40 << ',' << seed % 25 << ']';
    return o.str();
}

// The id and key grow with i, so no two players in the answer share either. The line-up in
// answer() names players by these keys, so the 90000 base has to match there.
std::string player(int i) {
    std::ostringstream o;
    o << "{\"id\":" << 1200 + i << ",\"key\":" << 90000 + i << ",\"AP\":" << 800 + i
      << ",\"slv\":3,\"ilv\":2,\"iq\":4,\"lv\":" << i % 60 << ",\"qlv\":5,\"height\":181,\"weight\":75,"
      << "\"robust\":6,\"country\":" << i % 30 << ",\"team\":7,\"gr\":1.25,\"pt\":2,\"pay\":300,\"S1\":1,"
      << "\"S3\":3,\"hair\":4,\"body\":5,\"color\":6,\"state\":1,\"stop\":0,\"train\":2,\"morale\":80,"
      << "\"exp\":" << i * 37 << ",\"type\":3,\"adv\":1,\"talent\":\"talent text of the player\","
      << "\"S2\":\"s2\",\"ads\":\"ad\",\"ico\":\"head_" << i << "\",\"name\":\"Player " << i
      << "\",\"fname\":\"Full Name Of Player " << i << "\",\"pos\":\"CF\","
      << "\"desc\":\"A description of this player that is shown on the card view\",\"res\":\"R\","
      << "\"P0\":[10,20,5]";
    const char* keys[] = {"P11", "P12", "P13", "P21", "P22", "P23", "P31", "P32", "P33", "P41", "P42", "P43",
                          "P51", "P52", "P53", "P80", "P81", "P82", "P83", "P84", "P85", "P86", "P87", "P88", "P89"};
    // The seed is raised before each use: player 0 has attr(1), [7,3,1], under P11 and attr(25)
    // under P89. Player 1 has the same run shifted by one key.
    int s = i;
    for (const char* k : keys) o << ",\"" << k << "\":" << attr(++s);
    o << ",\"equip\":[" << i * 10 << ',' << i * 10 + 1 << ',' << i * 10 + 2 << "],"
      << "\"skill\":[{\"id\":" << i << ",\"lv\":2},{\"id\":" << i + 1 << ",\"lv\":1},{\"id\":" << i + 2
      << ",\"lv\":3}],\"group\":\"1,2,3,4\",\"grp\":[8,9,10]}";
    return o.str();
}

std::string answer() {
    std::ostringstream o;
    o << "{\"code\":0,\"msg\":\"\",\"firstType\":1,\"data\":{\"time\":1700000000,\"step\":12,\"jingli_hot\":5,"
      << "\"buyJl\":\"P:3001:2\",\"info\":{\"uid\":4242,\"vip\":3,\"maxvip\":10,\"lv\":27,\"exp\":5100,"
      << "\"name\":\"Coach\",\"area\":2,\"ico\":\"m01\",\"team\":9,\"stage\":\"3|4|5\",\"slvl\":\"a\","
      << "\"AP\":12000,\"qxpos\":1,\"curJingli\":80,\"maxJingli\":120,\"jlTime\":30,\"tcap\":18,\"wage\":400,"
      << "\"rmb\":6},\"money\":{\"fans\":10,\"honor\":11,\"qiubi\":12,\"yanjiu\":13,\"meijin\":14,\"euro\":15,"
      << "\"chouma\":16,\"jingli\":17,\"hsjy\":1.5,\"jixun\":18,\"jxnum\":19,\"qdxld\":20,\"jspy\":21,"
      << "\"fship\":22,\"point\":23},\"hero\":[";
    // The comma goes before every element but the first, which keeps the array valid JSON. The two
    // loops below do the same.
    for (int i = 0; i < 60; ++i) o << (i ? "," : "") << player(i);
    o << "],\"props\":[";
    for (int i = 0; i < 300; ++i) o << (i ? "," : "") << benchBagItem(i);
    o << "],\"build\":[";
    for (int i = 1; i <= 12; ++i) o << (i > 1 ? "," : "") << "{\"id\":" << i << ",\"val\":" << i % 5 << '}';
    // Keys 90000 to 90010 are players 0 to 10 of the hero array above. The braces that follow
    // close team and data, so upsert sits beside data at the root.
    o << "],\"team\":{\"key\":77,\"tid\":3,\"hero\":[90000,90001,90002,90003,90004,90005,90006,90007,90008,"
      << "90009,90010]}},\"upsert\":{\"mail\":2}}";
    std::string s = o.str();
    // Pad with a field nothing reads, up to about 200 KB.
    if (s.size() < 200 * 1024) {
        // The wrapper around the padding takes nine characters, so with 16 held back the text ends
        // at 204793 bytes, seven short of 200 KB.
        std::string pad(200 * 1024 - s.size() - 16, 'x');
        // Inserting before the last character, the root's closing brace, makes pad a member of the
        // root object and leaves data as it was.
        s.insert(s.size() - 1, ",\"pad\":\"" + pad + "\"");
    }
    return s;
}

// Built on the first call and kept until the program ends, so the benchmarks here all read the
// same bytes.
const std::string& text() {
    static const std::string t = answer();
    return t;
}

void BM_BareJsonParse(benchmark::State& state) { benchBareJsonParse(state, text()); }

// Each pass fills the same shared MNetData again, so passes after the first run over data that is
// already there.
void BM_ParseInitMain(benchmark::State& state) {
    const std::string& t = text();
    MyDatabase* db = MyDatabase::share();
    for (auto _ : state) {
        db->ParseInitMain(t);
        benchmark::DoNotOptimize(MNetData::share()->squad.players.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.size()));
    state.counters["bytes"] = static_cast<double>(t.size());
    // The answer carries 60 players and 300 bag items, figures to hold these two counters against.
    state.counters["squad"] = static_cast<double>(MNetData::share()->squad.players.size());
    state.counters["bag"] = static_cast<double>(MNetData::share()->bag.m_allItemInfo.size());
}

// The answer's whole way in: envelope, parser and fill, as the network step
// runs it (the body is read once). Compare with BM_BareJsonParse.
void BM_InitMainAnswer(benchmark::State& state) { benchEnvelopeAnswer(state, InitMainReq::mInstance, text()); }

}  // namespace

BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseInitMain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InitMainAnswer)->Unit(benchmark::kMicrosecond);


#include "data/Fillers.h"
namespace {
// The value is declared inside the loop, so freeing the whole JSON tree is timed along with
// building it.
void BM_ParseJsonOnly(benchmark::State& state) {
    for (auto _ : state) {
        Json::Value v;
        benchmark::DoNotOptimize(MyDatabase::ParseJson(text(), &v));
    }
}
// Fills a fresh struct for each player and drops it, leaving out the cost of storing players in
// the squad. Handing P11 to DoNotOptimize keeps the result in use.
void fillPlayers(const Json::Value& hero) {
    for (Json::ArrayIndex i = 0; i < hero.size(); ++i) {
        SPlayerBaseInfo p;
        fill::FillPlayerBaseInfoByData(hero[i], &p);
        benchmark::DoNotOptimize(p.P11);
    }
}
// The parse happens once before the loop, so only the fill is timed. hero points into v, which
// must outlive the loop. A missing key would yield a null value of size 0, and the player loop
// would then time nothing.
void BM_FillOnly(benchmark::State& state) {
    Json::Value v;
    MyDatabase::ParseJson(text(), &v);
    const Json::Value& hero = v["data"]["hero"];
    for (auto _ : state) {
        fillPlayers(hero);
        fill::FillPackDataInfo(v["data"]["props"]);
    }
}
// The same player fill without the bag: subtracting this time from BM_FillOnly leaves roughly the
// cost of the 300 items.
void BM_FillPlayersOnly(benchmark::State& state) {
    Json::Value v;
    MyDatabase::ParseJson(text(), &v);
    const Json::Value& hero = v["data"]["hero"];
    for (auto _ : state) fillPlayers(hero);
}
}  // namespace
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillPlayersOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
