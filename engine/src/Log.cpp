#include "eng/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {
namespace {
std::mutex gMutex;
LogSink gSink;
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
    std::lock_guard<std::mutex> lock(gMutex);
    LogSink old = std::move(gSink);
    gSink = std::move(sink);
    return old;
}

void setLogVerbose(bool verbose) {
    std::lock_guard<std::mutex> lock(gMutex);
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
    LogSink sink;
    bool verbose;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        sink = gSink;
        verbose = gVerbose;
    }
    const std::string t = tag ? tag : "";
    if (sink) {
        sink(level, t, text);
        return;
    }
    if (verbose || level >= LogLevel::Warn)
        std::fprintf(stderr, "%s/%s: %s\n", levelName(level), t.c_str(), text.c_str());
}

void log(LogLevel level, const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vlog(level, tag, fmt, ap);
    va_end(ap);
}

}  // namespace eng
