// Fuzzes the chat client's line reader with what a hostile chat server may
// send, cut into reads of varying sizes. Lines must come out whole, without
// their line feed, never longer than the limit, and the partial line must
// stay within it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "eng/Log.h"
#include "events/ChatLineReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)once;
    if (size < 2) return 0;
    // The first byte sets the line limit, the second the read size.
    const size_t limit = 1 + data[0];
    const size_t chunk = 1 + data[1];
    ChatLineReader reader(limit);
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const size_t n = size - 2;
    size_t out = 0;
    auto check = [&](std::string&& line) {
        if (line.empty() || line.size() > limit || line.find('\n') != std::string::npos) std::abort();
        out += line.size() + 1;
    };
    for (size_t at = 0; at < n; at += chunk) {
        reader.feed(bytes + at, std::min(chunk, n - at), check);
        if (reader.buffered() > limit) std::abort();
    }
    if (out > n) std::abort();
    return 0;
}
