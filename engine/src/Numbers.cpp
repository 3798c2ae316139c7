#include "eng/Numbers.h"

#include "eng/Log.h"

namespace eng {

bool toIntChecked(double v, int& out, const char* what) {
    // Truncation keeps every value strictly between INT_MIN - 1 and
    // INT_MAX + 1; both bounds are exact in a double. NaN fails both tests.
    if (v > -2147483649.0 && v < 2147483648.0) {
        out = static_cast<int>(v);
        return true;
    }
    ENG_LOGW("Numbers", "%s: %g is not a usable whole number, refused", what ? what : "value", v);
    return false;
}

}  // namespace eng
