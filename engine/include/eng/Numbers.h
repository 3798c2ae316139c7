#pragma once
// Numbers read from files become integers only when they fit. Casting a
// double that is NaN, infinite or outside the target's range is undefined
// behaviour, and a broken or hostile file can hold any of them.
#include <climits>

namespace eng {

// `v` truncated towards zero into `out` when it is finite and inside int's
// range. Otherwise `out` is left as it is, a warning naming `what` (the file
// or field it came from) is logged, and false is returned.
bool toIntChecked(double v, int& out, const char* what);

// Sums, differences and products of numbers that came from the server or a
// file (times, counts, prices): held at int's ends instead of overflowing,
// since signed overflow is undefined and any int can arrive.
constexpr int clampToInt(long long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }
constexpr int satAdd(int a, int b) { return clampToInt(static_cast<long long>(a) + b); }
constexpr int satSub(int a, int b) { return clampToInt(static_cast<long long>(a) - b); }
constexpr int satMul(int a, int b) { return clampToInt(static_cast<long long>(a) * b); }
// The same in 64 bits, where no wider type is at hand.
inline long long satAdd64(long long a, long long b) {
    long long r = 0;
    return __builtin_add_overflow(a, b, &r) ? (b > 0 ? LLONG_MAX : LLONG_MIN) : r;
}
inline long long satMul64(long long a, long long b) {
    long long r = 0;
    return __builtin_mul_overflow(a, b, &r) ? ((a < 0) != (b < 0) ? LLONG_MIN : LLONG_MAX) : r;
}

}  // namespace eng
