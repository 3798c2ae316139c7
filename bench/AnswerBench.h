#pragma once
// What the answer benchmarks share: one bag item of a realistic answer (the
// shape init/main's "props" and init/data's "data" share), the bare JSON
// parse of an answer text, and its whole way in through the envelope as the
// network step runs it, so each answer is measured against its bare parse.
#include <benchmark/benchmark.h>

#include <json/json.h>

#include <memory>
#include <sstream>
#include <string>

#include "net/MyDatabase.h"
#include "net/NetQueue.h"

inline std::string benchBagItem(int i) {
    std::ostringstream o;
    o << "{\"id\":" << 1000 + i % 200 << ",\"key\":" << 500000 + i << ",\"num\":" << 1 + i % 20
      << ",\"lv\":" << i % 10 << ",\"slv\":" << i % 3 << ",\"sgr\":\"0." << i % 10 << "\",\"bag\":1,\"pos\":"
      << 100 * (1 + i % 4) + i % 75 << ",\"sell\":" << i * 3
      << ",\"equ\":[[\"attack\"," << i % 50 << ".5,\"defence\"," << i % 30 << "],[\"speed\",3,\"power\",1.5]]}";
    return o.str();
}

inline void benchBareJsonParse(benchmark::State& state, const std::string& t) {
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    for (auto _ : state) {
        Json::Value v;
        std::string err;
        benchmark::DoNotOptimize(reader->parse(t.data(), t.data() + t.size(), &v, &err));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.size()));
}

// Envelope, parser and fill of `req`'s answer `t`, the body read once; what
// the parser queues is dropped each time.
inline void benchEnvelopeAnswer(benchmark::State& state, NetPacketReqBase& req, const std::string& t) {
    MyDatabase* db = MyDatabase::share();
    NetQueue* q = NetQueue::share();
    for (auto _ : state) {
        q->clear();
        req.reset();
        q->addCommand(&req);
        req.setState(NetPacketReqBase::kSent);
        db->ParseNetData(t.data(), t.size());
    }
    q->clear();
    while (db->getOpenRequests() > 0) db->NetRequestEnd();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.size()));
}
