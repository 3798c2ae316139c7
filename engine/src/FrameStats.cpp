#include "eng/FrameStats.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>

namespace eng::framestats {
namespace {

// Frame times go into buckets 1% wide from 1 microsecond up, so a run of any
// length keeps a few kilobytes; a percentile is its bucket's upper edge
// (never above the exact maximum), 1% at most above the true figure.
constexpr double kFirstEdgeMs = 0.001;
constexpr double kBucketGrowth = 1.01;
constexpr int kBuckets = 1800;  // up to about 60 s
constexpr size_t kSlowest = 10;
constexpr size_t kCausesShown = 4;
constexpr int kMaxScopes = 48;  // per frame; more are not named
// A scope shorter than this is forgotten when it ends (with the scopes inside
// it), so a frame of many small updates keeps room for the ones that matter.
constexpr double kForgetBelowMs = 0.02;

struct Entry {
    const char* kind;
    const char* name;
    int id;
    double ms;  // < 0 while the scope is open
    bool mangled;  // name is a type's mangled name
};

struct State {
    bool on = false;
    int frameDepth = 0;
    int outsideDepth = 0;  // open scopes outside any frame
    long long frameStartNs = 0;
    double pendingMs = 0;  // work between frames, counted with the next
    std::array<Entry, kMaxScopes> entries{};
    int entryCount = 0;
    unsigned generation = 0;  // bumped when the entries are cleared
    std::array<uint32_t, kBuckets> buckets{};
    long long frames = 0;
    double maxMs = 0;
    std::vector<SlowFrame> slowest;
};

State& state() {
    static State s;
    return s;
}

long long nowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int bucketOf(double ms) {
    if (ms < kFirstEdgeMs) return 0;
    int b = 1 + static_cast<int>(std::log(ms / kFirstEdgeMs) / std::log(kBucketGrowth));
    return std::min(b, kBuckets - 1);
}

double upperEdge(int bucket) { return kFirstEdgeMs * std::pow(kBucketGrowth, bucket); }

// Nearest rank: the smallest figure with at least q of the frames at or below it.
double percentile(const State& s, double q) {
    if (s.frames == 0) return 0;
    long long rank = static_cast<long long>(std::ceil(q * static_cast<double>(s.frames)));
    rank = std::max(1LL, rank);
    long long seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += s.buckets[static_cast<size_t>(b)];
        if (seen >= rank) return std::min(upperEdge(b), s.maxMs);
    }
    return s.maxMs;
}

std::string typeName(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return out;
}

std::string describe(const Entry& e) {
    std::string what = e.kind;
    if (e.name && *e.name) {
        what += ' ';
        what += e.mangled ? typeName(e.name) : e.name;
    }
    if (e.id != 0) what += ' ' + std::to_string(e.id);
    return what;
}

void clearEntries(State& s) {
    s.entryCount = 0;
    ++s.generation;
}

void record(State& s, double ms) {
    ++s.frames;
    ++s.buckets[static_cast<size_t>(bucketOf(ms))];
    s.maxMs = std::max(s.maxMs, ms);
    if (s.slowest.size() >= kSlowest && ms <= s.slowest.back().ms) return;
    SlowFrame f;
    f.number = s.frames;
    f.ms = ms;
    std::vector<const Entry*> done;
    for (int i = 0; i < s.entryCount; ++i)
        if (s.entries[static_cast<size_t>(i)].ms >= 0) done.push_back(&s.entries[static_cast<size_t>(i)]);
    std::stable_sort(done.begin(), done.end(), [](const Entry* a, const Entry* b) { return a->ms > b->ms; });
    for (size_t i = 0; i < done.size() && i < kCausesShown; ++i) f.causes.push_back({describe(*done[i]), done[i]->ms});
    auto at = std::upper_bound(s.slowest.begin(), s.slowest.end(), ms,
                               [](double v, const SlowFrame& x) { return v > x.ms; });
    s.slowest.insert(at, std::move(f));
    if (s.slowest.size() > kSlowest) s.slowest.pop_back();
}

}  // namespace

void enable(bool on) {
    State& s = state();
    s = State();
    s.on = on;
}

bool enabled() { return state().on; }

Scope::Scope(const char* kind, const std::type_info& type) : Scope(kind, type.name()) {
    State& s = state();
    if (mSlot >= 0) s.entries[static_cast<size_t>(mSlot)].mangled = true;
}

Scope::Scope(const char* kind, const char* name, int id) {
    State& s = state();
    if (!s.on) return;
    if (s.frameDepth == 0) ++s.outsideDepth;
    mStartNs = nowNs();
    if (s.entryCount >= kMaxScopes) {
        mSlot = -2;  // timed (outside a frame), not named
        return;
    }
    mSlot = s.entryCount++;
    s.entries[static_cast<size_t>(mSlot)] = Entry{kind, name, id, -1.0, false};
    mGeneration = s.generation;
}

Scope::~Scope() {
    State& s = state();
    if (!s.on || mSlot == -1) return;
    const double ms = static_cast<double>(nowNs() - mStartNs) / 1e6;
    if (mSlot >= 0 && mGeneration == s.generation && mSlot < s.entryCount) {
        if (ms < kForgetBelowMs)
            s.entryCount = mSlot;
        else
            s.entries[static_cast<size_t>(mSlot)].ms = ms;
    }
    if (s.frameDepth == 0 && s.outsideDepth > 0 && --s.outsideDepth == 0) s.pendingMs += ms;
}

void beginFrame() {
    State& s = state();
    if (!s.on || s.frameDepth++ > 0) return;
    s.frameStartNs = nowNs();
}

void endFrame() {
    State& s = state();
    if (!s.on || s.frameDepth == 0 || --s.frameDepth > 0) return;
    const double ms = static_cast<double>(nowNs() - s.frameStartNs) / 1e6 + s.pendingMs;
    s.pendingMs = 0;
    record(s, ms);
    clearEntries(s);
}

Summary summary() {
    const State& s = state();
    Summary out;
    out.frames = s.frames;
    out.max = s.maxMs;
    out.p50 = percentile(s, 0.50);
    out.p99 = percentile(s, 0.99);
    out.slowest = s.slowest;
    return out;
}

std::string report(const Summary& s, long peakKb) {
    char line[256];
    std::snprintf(line, sizeof line, "frame stats: %lld frames, p50 %.3f ms, p99 %.3f ms, max %.3f ms", s.frames,
                  s.p50, s.p99, s.max);
    std::string out = line;
    if (peakKb > 0) {
        std::snprintf(line, sizeof line, ", peak memory %.1f MB", static_cast<double>(peakKb) / 1024.0);
        out += line;
    }
    out += "\nslowest frames:\n";
    for (const SlowFrame& f : s.slowest) {
        std::snprintf(line, sizeof line, "  frame %lld: %.3f ms", f.number, f.ms);
        out += line;
        for (size_t i = 0; i < f.causes.size(); ++i) {
            std::snprintf(line, sizeof line, "%s%s %.3f ms", i == 0 ? " (" : ", ", f.causes[i].what.c_str(),
                          f.causes[i].ms);
            out += line;
        }
        out += f.causes.empty() ? "\n" : ")\n";
    }
    return out;
}

}  // namespace eng::framestats
