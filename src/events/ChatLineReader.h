#pragma once
// Splits the bytes the chat server sends into lines at "\n". Only complete
// lines come out; a partial line waits for the rest of it, up to a limit:
// a line longer than that is dropped whole (its bytes up to the next "\n"
// are skipped), so a peer that never ends a line costs bounded memory.
#include <cstddef>
#include <functional>
#include <string>

class ChatLineReader {
public:
    static constexpr size_t kDefaultMaxLine = 64 * 1024;
    explicit ChatLineReader(size_t maxLine = kDefaultMaxLine) : mMaxLine(maxLine) {}

    // Feeds `size` bytes; `line` is called for each complete, non-empty line
    // (without its "\n"), in order.
    void feed(const char* data, size_t size, const std::function<void(std::string&&)>& line);
    // Bytes of the line not yet ended.
    size_t buffered() const { return mPartial.size(); }
    // Lines dropped for their length so far.
    size_t droppedLines() const { return mDropped; }

private:
    size_t mMaxLine;
    std::string mPartial;
    bool mSkipping = false;  // inside a line already dropped
    size_t mDropped = 0;
};
