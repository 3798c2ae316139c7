/*
 * Splits delimited text and reads numbers leniently for the data layer. The integer readers clamp
 * at the range ends, while toIntTrunc() goes through a double and refuses what does not fit.
 */
#include "data/TextUtil.h"

#include <climits>
#include <cstdlib>

#include "eng/Numbers.h"
#include "framework/XmlUtil.h"

namespace datatext {

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type p = s.find(sep, start);
        if (p == std::string::npos) {
            // The remainder is pushed even when empty, so "a," gives "a" and "".
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, p - start));
        start = p + 1;
    }
}

long long toInt64(const std::string& s) {
    return std::strtoll(s.c_str(), nullptr, 10);  // saturates at the range ends on overflow
}

int toInt(const std::string& s) {
    // Reading 64 bits first lets "3000000000" clamp to INT_MAX instead of wrapping.
    long long v = toInt64(s);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double toDouble(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

int toIntTrunc(const std::string& s) {
    int v = 0;
    // The bounds lie one beyond int's range because the cast drops the fraction: 2147483647.9
    // still fits. NaN fails both comparisons and goes on to the checked path.
    const double d = toDouble(s);
    // In range the cast is all; outside, the refusal names the table and row.
    if (d > -2147483649.0 && d < 2147483648.0) return static_cast<int>(d);
    eng::toIntChecked(d, v, ("table number" + xmlutil::ReadingFile::where()).c_str());
    return v;
}

std::string key(long long n) { return std::to_string(n); }

std::vector<int> intList(const std::string& s, char sep) {
    std::vector<int> out;
    if (s.empty()) return out;
    for (const std::string& p : split(s, sep)) out.push_back(toInt(p));
    return out;
}

}  // namespace datatext
