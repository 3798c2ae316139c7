// Frame statistics: frames counted as run, percentiles in order, the slowest
// frames named by the work that ran in them, and work done between frames
// counted with the frame after it.
#include <chrono>

#include "core_fixture.h"
#include "eng/FrameStats.h"

namespace {

namespace fs = eng::framestats;

// Busy for at least `ms` of wall time (a sleep could be cut short or
// stretched; this only ever runs long, never short).
void busy(double ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(static_cast<long>(ms * 1000));
    while (std::chrono::steady_clock::now() < until) {
    }
}

const fs::SlowFrame* frameNumbered(const fs::Summary& s, long long n) {
    for (const fs::SlowFrame& f : s.slowest)
        if (f.number == n) return &f;
    return nullptr;
}

bool named(const fs::SlowFrame& f, const std::string& what) {
    for (const fs::Cause& c : f.causes)
        if (c.what == what) return true;
    return false;
}

class FrameStats : public EngineTest {
protected:
    void TearDown() override {
        fs::enable(false);
        EngineTest::TearDown();
    }
};

TEST_F(FrameStats, OffRecordsNothing) {
    fs::enable(false);
    runScene();
    {
        fs::Scope work("answer", nullptr, 59);
        busy(1);
    }
    step(5);
    EXPECT_EQ(fs::summary().frames, 0);
    EXPECT_TRUE(fs::summary().slowest.empty());
}

TEST_F(FrameStats, SlowFramesAreNamedByTheirWork) {
    constexpr int kFrames = 40;
    constexpr long long kSlow = 5, kAfterTouch = 9;
    fs::enable(true);
    eng::Scene* scene = runScene();
    long long frameNo = 0;
    scene->schedule(
        [&frameNo](float) {
            if (++frameNo != kSlow) return;
            fs::Scope outer("loader step", "LoadPublicSheets", 75);
            {
                fs::Scope inner("screen", "WorldClubLeague", 1039);
                busy(30);
            }
        },
        0.0f, "work");
    step(static_cast<int>(kAfterTouch) - 1);
    {
        // Between frames, as a touch injected by the host: the next frame pays.
        fs::Scope touch("touch");
        busy(20);
    }
    step(kFrames - static_cast<int>(kAfterTouch) + 1);

    const fs::Summary s = fs::summary();
    EXPECT_EQ(s.frames, kFrames);
    EXPECT_LE(s.p50, s.p99);
    EXPECT_LE(s.p99, s.max);
    EXPECT_GE(s.max, 30.0);
    ASSERT_FALSE(s.slowest.empty());
    EXPECT_LE(s.slowest.size(), 10u);
    for (size_t i = 1; i < s.slowest.size(); ++i) EXPECT_GE(s.slowest[i - 1].ms, s.slowest[i].ms);

    const fs::SlowFrame* slow = frameNumbered(s, kSlow);
    ASSERT_NE(slow, nullptr);
    EXPECT_GE(slow->ms, 30.0);
    EXPECT_TRUE(named(*slow, "screen WorldClubLeague 1039"));
    EXPECT_TRUE(named(*slow, "loader step LoadPublicSheets 75"));
    EXPECT_TRUE(named(*slow, "timer eng::Scene")) << "the scheduled callback is named by its target's class";

    const fs::SlowFrame* touched = frameNumbered(s, kAfterTouch);
    ASSERT_NE(touched, nullptr);
    EXPECT_GE(touched->ms, 20.0);
    EXPECT_TRUE(named(*touched, "touch"));

    const std::string text = fs::report(s, 2048);
    EXPECT_NE(text.find("frame stats: 40 frames, p50 "), std::string::npos) << text;
    EXPECT_NE(text.find("peak memory 2.0 MB"), std::string::npos) << text;
    EXPECT_NE(text.find("  frame 5: "), std::string::npos) << text;
}

TEST_F(FrameStats, EnablingAgainStartsOver) {
    fs::enable(true);
    runScene();
    step(3);
    EXPECT_EQ(fs::summary().frames, 3);
    fs::enable(true);
    step(2);
    EXPECT_EQ(fs::summary().frames, 2);
    EXPECT_EQ(fs::summary().slowest.front().number <= 2, true);
}

}  // namespace
