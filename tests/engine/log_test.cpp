// The log's sink under concurrent writers, with sinks that are not thread-safe.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Texture.h"

namespace {

// A sink with no lock of its own: plain counters, a plain vector, and a
// marker that sees a second call entering while one is running.
struct UnsafeSink {
    int inside = 0;
    int overlaps = 0;
    std::vector<std::string> lines;
    void operator()(const std::string& text) {
        if (++inside != 1) ++overlaps;
        lines.push_back(text);
        std::this_thread::yield();  // widen the window a second caller would need
        --inside;
    }
};

TEST(Log, ASinkIsNeverCalledOnTwoThreadsAtOnce) {
    UnsafeSink s;
    eng::LogSink old = eng::setLogSink(
        [&s](eng::LogLevel, const std::string&, const std::string& text) { s(text); });
    constexpr int kThreads = 6, kLines = 400;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) ENG_LOGD("LogTest", "thread %d line %d", t, i);
        });
    for (std::thread& w : writers) w.join();
    eng::setLogSink(old);
    EXPECT_EQ(s.overlaps, 0);
    ASSERT_EQ(s.lines.size(), static_cast<size_t>(kThreads * kLines));
    EXPECT_EQ(s.lines.front().rfind("thread ", 0), 0u);
}

// Once setLogSink returns, the old sink (here: one whose state is about to
// die) is not running and is never called again, while other threads log.
TEST(Log, AReplacedSinkIsNeverCalledAfterTheSwap) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&stop] {
            while (!stop.load()) ENG_LOGW("LogTest", "busy");
        });
    std::atomic<int> lateCalls{0};
    for (int round = 0; round < 3000; ++round) {
        std::atomic<bool> swapped{false};
        std::atomic<int> calls{0};
        eng::LogSink old = eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string&) {
            if (swapped) ++lateCalls;
            ++calls;
        });
        while (calls == 0) std::this_thread::yield();
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        swapped = true;
        (void)old;
    }
    stop = true;
    for (std::thread& w : writers) w.join();
    eng::setLogSink(nullptr);
    EXPECT_EQ(lateCalls, 0);
}

// A sink that logs (or swaps the sink) from inside does not deadlock.
TEST(Log, ASinkMayLogAndReplaceItself) {
    std::vector<std::string> seen;
    eng::setLogSink([&seen](eng::LogLevel, const std::string&, const std::string& text) {
        seen.push_back(text);
        if (text == "outer") {
            ENG_LOGI("LogTest", "inner");
            eng::setLogSink([&seen](eng::LogLevel, const std::string&, const std::string& t) {
                seen.push_back("new:" + t);
            });
            seen.push_back("still running");
        }
    });
    ENG_LOGI("LogTest", "outer");
    ENG_LOGI("LogTest", "after");
    eng::setLogSink(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner", "still running", "new:after"}));
}

}  // namespace

// A host run says a missing picture once and sums the asks at its end: the
// same picture asked for a hundred times (each ask reported by the file,
// picture and texture layers) gives one line; a second name its own line;
// the summary names the root and counts the asks. With missing-once off
// (--verbose) every report is a line, as before.
TEST(MissingFiles, EachNameIsSaidOnceAndEveryAskCounted) {
    char tmpl[] = "/tmp/missing_once_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    eng::FileUtils::resetForTests();
    eng::FileUtils::getInstance()->setResourceRoot(root);
    eng::TextureCache::getInstance()->removeAllTextures();
    std::vector<std::string> lines;
    eng::LogSink old = eng::setLogSink([&](eng::LogLevel level, const std::string& tag, const std::string& text) {
        if (level >= eng::LogLevel::Warn) lines.push_back(tag + ": " + text);
    });
    auto mentioning = [&](const std::string& name) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(name) != std::string::npos; });
    };

    eng::resetMissingFiles();
    eng::setMissingOnce(true);
    EXPECT_EQ(eng::missingFilesSummary(root), "");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(eng::TextureCache::getInstance()->addImage("gone/button.png"), nullptr);
    eng::TextureCache::getInstance()->addImage("gone/title.png");
    EXPECT_EQ(mentioning("gone/button.png"), 1);
    EXPECT_EQ(mentioning("gone/title.png"), 1);
    EXPECT_EQ(eng::missingFilesSummary(root),
              "2 files missing under " + root + ": drawn as placeholders; --verbose lists them (asked for 101 times)");

    lines.clear();
    eng::resetMissingFiles();
    eng::setMissingOnce(false);
    for (int i = 0; i < 100; ++i) eng::TextureCache::getInstance()->addImage("gone/button.png");
    EXPECT_GE(mentioning("gone/button.png"), 100);
    EXPECT_EQ(eng::missingFilesSummary(root), "") << "no summary when every line was shown";

    eng::setLogSink(old);
    eng::resetMissingFiles();
    eng::FileUtils::resetForTests();
    rmdir(root.c_str());
}
