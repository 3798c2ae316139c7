/*
 * Cuts list lengths to a bound: with a bound of 200, 350 entries give 200 and a warning, while a
 * null or scalar value gives 0.
 */
#include "net/AnswerBounds.h"

#include "eng/Log.h"

namespace answerbounds {

size_t count(const Json::Value& list, size_t bound, const char* what) {
    if (!list.isArray() && !list.isObject()) return 0;
    return count(static_cast<size_t>(list.size()), bound, what);
}

size_t count(size_t n, size_t bound, const char* what) {
    if (n <= bound) return n;
    ENG_LOGW("AnswerBounds", "%s: %zu entries, kept the first %zu", what, n, bound);
    return bound;
}

}  // namespace answerbounds
