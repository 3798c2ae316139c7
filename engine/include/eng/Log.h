#pragma once
// The engine's log. Everything the game logs goes through here, so a test can
// capture it (see setLogSink) and the host can print it.
#include <cstdarg>
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug, Info, Warn, Error };

// Receives each finished line (tag, level, text without trailing newline).
// Calls come from any thread but never two at once: the sink runs under the
// log's lock, so it need not be thread-safe (and must not wait for another
// thread that logs).
using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& text)>;

// Replaces the sink; an empty sink restores the default (stderr, Warn and
// above unless setLogVerbose(true)). Returns the previous sink, which is not
// running when this returns and is never called again.
LogSink setLogSink(LogSink sink);
void setLogVerbose(bool verbose);

void log(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
void vlog(LogLevel level, const char* tag, const char* fmt, va_list ap);

// Lines about a file that is not there (a picture, a sheet, a frame of a
// sheet, a table), each about one name. Every one is counted; while
// missing-once is on (a host run without --verbose) only the first line
// about a name is logged, so the rest of the log stays readable.
void setMissingOnce(bool once);
void logMissing(LogLevel level, const char* tag, const std::string& name, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));
// One line summing the missing names while missing-once was on:
// "N files missing under ROOT: drawn as placeholders; --verbose lists them
// (asked for M times)"; "" when none was.
std::string missingFilesSummary(const std::string& root);
// Forgets the names and counts (missing-once keeps its setting).
void resetMissingFiles();

}  // namespace eng

#define ENG_LOGD(tag, ...) ::eng::log(::eng::LogLevel::Debug, tag, __VA_ARGS__)
#define ENG_LOGI(tag, ...) ::eng::log(::eng::LogLevel::Info, tag, __VA_ARGS__)
#define ENG_LOGW(tag, ...) ::eng::log(::eng::LogLevel::Warn, tag, __VA_ARGS__)
#define ENG_LOGE(tag, ...) ::eng::log(::eng::LogLevel::Error, tag, __VA_ARGS__)
