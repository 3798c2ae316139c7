#pragma once
// Lenient readers of JSON scalars: the server sends numbers sometimes as
// numbers, sometimes as texts. Every parser reads scalars through these
// (MyDatabase's JsonValueTo* forward here). None of them throws.
#include <json/value.h>
#include <string>

namespace jsonscalar {

int toInt(const Json::Value& v);            // text: leading number; integer: value; else 0
unsigned toUnInt(const Json::Value& v);     // integer >= 0 or text: value; else 0
long long toInt64(const Json::Value& v);    // as toInt, in 64 bits
double toDouble(const Json::Value& v);      // real, integer or text number; else 0.0
std::string toString(const Json::Value& v); // text itself; integer as decimal; else ""
bool toBool(const Json::Value& v);          // numbers by value; texts "0", "false" (any case), "" false

// The sane range of one kind of number. Counts, levels, places and times
// are read into theirs where they are read, so the arithmetic after them (a
// place plus one, a count plus one, two counts summed, a moment less
// another) cannot overflow whatever the server sends; amounts of money and
// other numbers with no range of their own go through eng/Numbers.h.
struct IntRange {
    int lo, hi;
};
constexpr IntRange kCount{0, 100000000};       // things held, done or left: far above any account
constexpr IntRange kLevel{0, 100000};          // a level or grade (managers stop at 100, VIP at 15)
constexpr IntRange kPlace{-1, 100000000};      // a 0-based place in a ranking; -1: none
constexpr IntRange kMoment{0, 2147483647};     // a server moment, seconds since 1970: never before it
constexpr IntRange kMinutes{-1, 5256000};      // minutes to something, up to ten years; -1: none

int toIntIn(const Json::Value& v, IntRange r);  // toInt held to [r.lo, r.hi]

// Member access that never throws: a missing key, or a value that is not an
// object, reads as null.
const Json::Value& member(const Json::Value& obj, const char* key);
// Element access that never throws: out of range or not an array reads as null.
const Json::Value& element(const Json::Value& arr, Json::ArrayIndex i);

// toIntIn of a member: obj[key] read into `r`.
int intIn(const Json::Value& obj, const char* key, IntRange r);

}  // namespace jsonscalar
