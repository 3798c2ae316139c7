#pragma once
// Frame statistics: the wall time of each frame's work and what ran in it.
// Off by default, when every call below is one test of a flag. The host turns
// it on (--frame-stats) and prints the report at the end of the run.
//
// The director times each frame it runs. Code that does a piece of work worth
// naming wraps it in a Scope ("answer" 59, "screen" WorldClubLeague 1039,
// "loader step" 30); the scopes of a frame name the frame when it is among
// the slowest. Work done between frames (a touch or a screen opened by the
// host itself) counts with the frame that follows it, as on a phone, where it
// would have run inside that frame. Waiting between frames is not counted.
//
// Main thread only, like the scene graph. Names must outlive the run (string
// literals or the screen table's class names): they are kept as pointers.
#include <string>
#include <typeinfo>
#include <vector>

namespace eng::framestats {

void enable(bool on);  // also forgets what was recorded
bool enabled();

// A named piece of work. `name` may be null; `id` 0 is not printed.
class Scope {
public:
    explicit Scope(const char* kind, const char* name = nullptr, int id = 0);
    // Named by a class (the target of a scheduled update or timer).
    Scope(const char* kind, const std::type_info& type);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    int mSlot = -1;  // -1: not recording; -2: timed, not named
    unsigned mGeneration = 0;
    long long mStartNs = 0;
};

// The director's frame; nested frames (a step run from inside a frame) count
// as part of the outer one.
void beginFrame();
void endFrame();

struct Cause {
    std::string what;  // "answer 59", "screen WorldClubLeague 1039"
    double ms = 0;
};
struct SlowFrame {
    long long number = 0;  // 1 for the first frame recorded
    double ms = 0;
    std::vector<Cause> causes;  // the longest pieces of work first
};
struct Summary {
    long long frames = 0;
    double p50 = 0, p99 = 0, max = 0;  // ms
    std::vector<SlowFrame> slowest;    // the slowest first, at most ten
};
Summary summary();

// The block the host prints; peakKb is the run's peak resident memory
// (0: not known, left out).
std::string report(const Summary& s, long peakKb);

}  // namespace eng::framestats
