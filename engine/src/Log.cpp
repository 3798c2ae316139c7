#include "eng/Log.h"

#include <cstdio>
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

}  // namespace eng
