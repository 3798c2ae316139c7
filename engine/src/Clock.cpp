/*
 * Provides monotonic, wall and processor time from one shared state. By default the clocks are
 * simulated and move only through advance() or the wall setters, which makes time repeatable;
 * useRealTime(true) makes the readers follow the system clocks instead. reset() goes back to
 * simulated time at its starting values.
 */
#include "eng/Clock.h"

#include <chrono>

namespace eng {
namespace {
struct State {
    double mono = 0.0;
    double wall = Clock::kDefaultEpoch;
    double processor = 0.0;
    int tzOffset = 0;
    bool real = false;
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
    std::clock_t realCpuStart = std::clock();
};
State& st() {
    static State s;
    return s;
}
}  // namespace

double Clock::monotonicSeconds() {
    State& s = st();
    if (s.real)
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.realStart).count();
    return s.mono;
}

double Clock::wallSeconds() {
    State& s = st();
    if (s.real)
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return s.wall;
}

int64_t Clock::wallMillis() {
    State& s = st();
    if (s.real)
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Adding 0.5 rounds to the nearest millisecond instead of cutting off: 1.0006 s gives 1001.
    return static_cast<int64_t>(s.wall * 1000.0 + 0.5);
}

int64_t Clock::processorTicks() {
    State& s = st();
    if (s.real)
        return static_cast<int64_t>(std::clock() - s.realCpuStart) * kTicksPerSecond / CLOCKS_PER_SEC;
    return static_cast<int64_t>(s.processor * kTicksPerSecond + 0.5);
}

void Clock::setWallSeconds(double epochSeconds) { st().wall = epochSeconds; }
// Moves wall time alone; intervals measured with monotonicSeconds() do not see the jump.
void Clock::jumpWall(double deltaSeconds) { st().wall += deltaSeconds; }

void Clock::advance(double seconds) {
    // Keeps simulated monotonic time from running backwards.
    if (seconds <= 0) return;
    State& s = st();
    // The simulated values move in real mode too, though the readers ignore them until it is
    // switched off.
    s.mono += seconds;
    s.wall += seconds;
    s.processor += seconds;
}

void Clock::setTimeZoneOffset(int seconds) { st().tzOffset = seconds; }
int Clock::timeZoneOffset() { return st().tzOffset; }

std::tm Clock::localTime(std::time_t epochSeconds) {
    // Shifting first and then converting as UTC keeps the machine's own time zone out of the
    // result. With an offset of 3600, epoch 0 reads 01:00.
    std::time_t shifted = epochSeconds + st().tzOffset;
    std::tm out{};
    gmtime_r(&shifted, &out);
    return out;
}

std::tm Clock::localNow() { return localTime(static_cast<std::time_t>(wallSeconds())); }

void Clock::useRealTime(bool on) {
    State& s = st();
    // Switching on twice keeps the first starting points; otherwise monotonic time would fall back
    // to zero.
    if (on && !s.real) {
        s.realStart = std::chrono::steady_clock::now();
        s.realCpuStart = std::clock();
    }
    s.real = on;
}

bool Clock::isRealTime() { return st().real; }

void Clock::reset() {
    State& s = st();
    s.mono = 0.0;
    s.wall = kDefaultEpoch;
    s.processor = 0.0;
    s.tzOffset = 0;
    s.real = false;
}

}  // namespace eng
