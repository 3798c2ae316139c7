#pragma once
// One fake clock for the engine clock, the wall clock and the processor
// clock. The director advances it by a fixed step each frame, so runs are
// deterministic; useRealTime(true) switches everything to the real clocks.
#include <cstdint>
#include <ctime>

namespace eng {

class Clock {
public:
    // Seconds since the engine started; advanced by Director::step.
    static double monotonicSeconds();
    // Epoch time.
    static double wallSeconds();
    static int64_t wallMillis();
    // Processor time in ticks of kTicksPerSecond.
    static int64_t processorTicks();
    static constexpr int64_t kTicksPerSecond = 1000000;

    // The epoch at which the fake wall clock starts (2024-01-01 00:00:00 UTC).
    static constexpr double kDefaultEpoch = 1704067200.0;
    static void setWallSeconds(double epochSeconds);
    // Moves the wall clock only (the user changed the phone's time).
    static void jumpWall(double deltaSeconds);
    // Advances all fake clocks (called by the director each frame).
    static void advance(double seconds);

    // Time-zone offset east of UTC in seconds (0 by default).
    static void setTimeZoneOffset(int seconds);
    static int timeZoneOffset();
    // Broken-down local time of an epoch second under the fixed offset.
    static std::tm localTime(std::time_t epochSeconds);
    static std::tm localNow();

    static void useRealTime(bool on);
    static bool isRealTime();
    // Back to the fake clocks at their start values, UTC.
    static void reset();
};

}  // namespace eng
