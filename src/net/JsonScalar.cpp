/*
 * Turns loosely typed JSON values into plain C++ scalars, with zero, false or an empty text where
 * nothing fits. Texts go through strtoll or strtod, numbers are checked for range before the
 * as...() call, and the narrower readers clamp what the wider ones return. member() and element()
 * hand out a shared null value on a miss, so lookups can be chained into the readers without a
 * check.
 */
#include "net/JsonScalar.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "eng/Numbers.h"

namespace jsonscalar {
namespace {
// Static, because member() and element() return references that must outlive the call.
const Json::Value& nullValue() {
    static const Json::Value v;
    return v;
}

// "12abc" gives 12 and "abc" gives 0. A number too long for 64 bits gives 0, not the nearest
// limit.
long long leadingNumber(const std::string& s) {
    errno = 0;
    long long n = std::strtoll(s.c_str(), nullptr, 10);
    return errno == ERANGE ? 0 : n;
}

using eng::clampToInt;
}  // namespace

long long toInt64(const Json::Value& v) {
    if (v.isString()) return leadingNumber(v.asString());
    if (v.isInt64()) return v.asInt64();
    if (v.isUInt64()) return LLONG_MAX;  // above every int64: the closest we can say
    return 0;
}

int toInt(const Json::Value& v) {
    if (v.isString()) return clampToInt(leadingNumber(v.asString()));
    // 3.0 counts as integral and reads as 3, while 3.5 reads as 0. Values beyond int are clamped.
    if (v.isIntegral() && !v.isBool()) return clampToInt(toInt64(v));
    return 0;
}

int toIntIn(const Json::Value& v, IntRange r) {
    const int n = toInt(v);
    return n < r.lo ? r.lo : n > r.hi ? r.hi : n;
}

int intIn(const Json::Value& obj, const char* key, IntRange r) { return toIntIn(member(obj, key), r); }

unsigned toUnInt(const Json::Value& v) {
    if (v.isString()) {
        long long n = leadingNumber(v.asString());
        return n < 0 ? 0u : (n > UINT_MAX ? UINT_MAX : static_cast<unsigned>(n));
    }
    if (v.isIntegral() && !v.isBool()) {
        if (v.isUInt()) return v.asUInt();
        // What fails isUInt() here is either negative, giving 0, or too large, giving UINT_MAX.
        return v.isInt64() && v.asInt64() < 0 ? 0u : UINT_MAX;
    }
    return 0;
}

double toDouble(const Json::Value& v) {
    if (v.isString()) {
        const std::string s = v.asString();
        return std::strtod(s.c_str(), nullptr);
    }
    if (v.isNumeric() && !v.isBool()) return v.asDouble();
    return 0.0;
}

std::string toString(const Json::Value& v) {
    if (v.isString()) return v.asString();
    if (v.isIntegral() && !v.isBool()) {
        if (v.isInt64()) return std::to_string(v.asInt64());
        return std::to_string(v.asUInt64());
    }
    return std::string();
}

bool toBool(const Json::Value& v) {
    switch (v.type()) {
    case Json::nullValue: return false;
    case Json::intValue: return v.asInt64() != 0;
    case Json::uintValue: return v.asUInt64() != 0;
    case Json::realValue: return v.asDouble() != 0.0;
    case Json::booleanValue: return v.asBool();
    case Json::stringValue: {
        // Flags come as texts too: "0", "false" (any case) and "" are false.
        const std::string t = v.asString();
        if (t.empty() || t == "0") return false;
        static const char kFalse[] = "false";
        // sizeof counts the closing zero, so the length compared is 5. "FALSE" is false, "no" is
        // true.
        if (t.size() != sizeof kFalse - 1) return true;
        for (size_t i = 0; i < t.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(t[i])) != kFalse[i]) return true;
        return false;
    }
    case Json::arrayValue:
    case Json::objectValue: return v.size() != 0;
    }
    return false;
}

const Json::Value& member(const Json::Value& obj, const char* key) {
    if (!obj.isObject()) return nullValue();
    // find() neither inserts a missing key nor throws, and returns null on a miss.
    const Json::Value* found = obj.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : nullValue();
}

const Json::Value& element(const Json::Value& arr, Json::ArrayIndex i) {
    if (!arr.isArray() || i >= arr.size()) return nullValue();
    return arr[i];
}

}  // namespace jsonscalar
