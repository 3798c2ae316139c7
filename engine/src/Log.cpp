#include "eng/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {
namespace {
// One lock serves the sink and the settings: every line is written under it,
// so a sink never runs on two threads at once and need not be thread-safe,
// and once setLogSink returns the old sink is not running and is never called
// again. Recursive, so a sink that itself logs does not deadlock.
std::recursive_mutex gMutex;
std::shared_ptr<const LogSink> gSink;
bool gVerbose = false;
bool gMissingOnce = false;
bool gMissingCounted = false;  // a name was counted while missing-once was on
// Per missing name, the reports of each tag: a picture asked for once is
// reported by every layer it passes (file, picture, texture), so the asks
// are the most any one layer reported.
std::map<std::string, std::map<std::string, long>> gMissing;

std::string format(const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, ap);
        text.assign(buf.data(), static_cast<size_t>(n));
    }
    return text;
}

const char* levelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warn: return "W";
    case LogLevel::Error: return "E";
    }
    return "?";
}
}  // namespace

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    LogSink old = gSink ? *gSink : LogSink();
    gSink = sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr;
    return old;
}

void setLogVerbose(bool verbose) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    gVerbose = verbose;
}

void vlog(LogLevel level, const char* tag, const char* fmt, va_list ap) {
    std::string text = format(fmt, ap);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const std::string t = tag ? tag : "";
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    // Held by this call, the sink stays alive even if it replaces itself.
    std::shared_ptr<const LogSink> sink = gSink;
    if (sink) {
        (*sink)(level, t, text);
        return;
    }
    if (gVerbose || level >= LogLevel::Warn)
        std::fprintf(stderr, "%s/%s: %s\n", levelName(level), t.c_str(), text.c_str());
}

void log(LogLevel level, const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vlog(level, tag, fmt, ap);
    va_end(ap);
}

void setMissingOnce(bool once) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    gMissingOnce = once;
}

void logMissing(LogLevel level, const char* tag, const std::string& name, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const std::string text = format(fmt, ap);
    va_end(ap);
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    auto& tags = gMissing[name];
    const bool first = tags.empty();
    ++tags[tag ? tag : ""];
    gMissingCounted = gMissingCounted || gMissingOnce;
    if (first || !gMissingOnce) log(level, tag, "%s", text.c_str());
}

std::string missingFilesSummary(const std::string& root) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    if (!gMissingCounted || gMissing.empty()) return "";
    long asks = 0;
    for (const auto& [name, tags] : gMissing) {
        long most = 0;
        for (const auto& [t, n] : tags) most = std::max(most, n);
        asks += most;
    }
    const size_t n = gMissing.size();
    return std::to_string(n) + (n == 1 ? " file" : " files") + " missing under " + (root.empty() ? "." : root) +
           ": drawn as placeholders; --verbose lists them (asked for " + std::to_string(asks) +
           (asks == 1 ? " time)" : " times)");
}

void resetMissingFiles() {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    gMissing.clear();
    gMissingCounted = false;
}

}  // namespace eng
