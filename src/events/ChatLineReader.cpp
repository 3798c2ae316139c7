/*
 * Joins received chunks of any size into lines, carrying the partial text and the skip flag from
 * one feed to the next.
 */
#include "events/ChatLineReader.h"

#include <cstring>

#include "eng/Log.h"

void ChatLineReader::feed(const char* data, size_t size, const std::function<void(std::string&&)>& line) {
    const char* p = data;
    const char* end = data + size;
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* stop = nl ? nl : end;
        if (!mSkipping) {
            const size_t piece = static_cast<size_t>(stop - p);
            // Text held from earlier feeds counts too: with a limit of 10, 8 held bytes and a
            // piece of 3 drop the line.
            if (mPartial.size() + piece > mMaxLine) {
                ++mDropped;
                ENG_LOGW("chat", "a received line is longer than %zu bytes: dropped", mMaxLine);
                mPartial.clear();
                mPartial.shrink_to_fit();
                mSkipping = true;
            } else {
                mPartial.append(p, piece);
            }
        }
        if (!nl) break;
        if (!mSkipping && !mPartial.empty()) {
            std::string done;
            // Leaves mPartial empty before the callback runs.
            done.swap(mPartial);
            line(std::move(done));
        }
        mPartial.clear();
        mSkipping = false;
        p = nl + 1;
    }
}
