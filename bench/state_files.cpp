// The road of a state file: what the frame pays to hand a write over (the
// disk sync happens on the writer thread), and what the writer does with a
// burst of writes to one file (the waiting ones coalesce).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "eng/DurableWriter.h"
#include "eng/UserDefault.h"
#include "eng/FileUtils.h"

namespace {

std::string benchDir() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/bench_state_files-XXXXXX";
        const char* d = mkdtemp(tmpl);
        return std::string(d ? d : "/tmp") + "/";
    }();
    return dir;
}

// A version file of the size the update road writes.
const std::string& versionXml() {
    static const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Local_Version><client_version>1.0.3</client_version>"
        "<so_version>1</so_version><res_version>4</res_version></Local_Version>\n";
    return xml;
}

// One write handed over, as the frame thread does it; the writer's work is
// outside the timing (drained after each batch).
void BM_HandOverAWrite(benchmark::State& state) {
    eng::DurableWriter& w = eng::DurableWriter::instance();
    const std::string path = benchDir() + "LocalVersion.xml";
    int n = 0;
    for (auto _ : state) {
        w.write(path, versionXml());
        if (++n % 64 == 0) {
            state.PauseTiming();
            w.drain(eng::DurableWriter::kShutdownLimit);
            w.deliver();
            state.ResumeTiming();
        }
    }
    w.drain(eng::DurableWriter::kShutdownLimit);
    w.deliver();
}
BENCHMARK(BM_HandOverAWrite);

// A stored setting changed on the frame: the values serialised and handed over.
void BM_SetAStoredSetting(benchmark::State& state) {
    eng::FileUtils::getInstance()->setWritablePath(benchDir());
    eng::UserDefault* ud = eng::UserDefault::getInstance();
    for (int i = 0; i < 20; ++i) ud->setStringForKey(("key" + std::to_string(i)).c_str(), "value");
    int n = 0;
    for (auto _ : state) {
        ud->setIntegerForKey("counter", ++n);
        if (n % 64 == 0) {
            state.PauseTiming();
            eng::DurableWriter::instance().drain(eng::DurableWriter::kShutdownLimit);
            eng::DurableWriter::instance().deliver();
            state.ResumeTiming();
        }
    }
    eng::DurableWriter::instance().drain(eng::DurableWriter::kShutdownLimit);
    eng::DurableWriter::instance().deliver();
}
BENCHMARK(BM_SetAStoredSetting);

// 1,000 writes to one file handed over at once, until all are on disk: the
// writer syncs far fewer times than it is asked.
void BM_ThousandWritesToOneFile(benchmark::State& state) {
    eng::DurableWriter& w = eng::DurableWriter::instance();
    const std::string path = benchDir() + "burst.xml";
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) w.write(path, versionXml());
        w.drain(eng::DurableWriter::kShutdownLimit);
        w.deliver();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandWritesToOneFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
