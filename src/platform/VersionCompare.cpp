/*
 * Walks two dotted texts in step and stops at the first pair of parts that differs or when a text
 * runs out. Each pair is compared as numbers or as text, whichever its contents allow.
 */
#include "platform/VersionCompare.h"

#include <cstddef>

namespace version {
namespace {

bool allDigits(const std::string& s) {
    // An empty part, as in "1..2", is no number and is compared as text.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Whole numbers of any length compared without overflow: strip leading
// zeros, then the longer is larger, then text order.
int compareNumbers(const std::string& a, const std::string& b) {
    size_t i = a.find_first_not_of('0');
    size_t j = b.find_first_not_of('0');
    std::string x = i == std::string::npos ? std::string() : a.substr(i);
    std::string y = j == std::string::npos ? std::string() : b.substr(j);
    // "010" and "9" become "10" and "9", so the longer wins; "000" becomes empty and equals "0".
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int comparePart(const std::string& a, const std::string& b) {
    if (allDigits(a) && allDigits(b)) return compareNumbers(a, b);
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int compare(const std::string& a, const std::string& b) {
    size_t pa = 0, pb = 0;
    while (true) {
        // Past the end, not at it, means used up: after its first part "1" is finished, while "1."
        // still has an empty part and so ranks higher.
        bool endA = pa > a.size(), endB = pb > b.size();
        if (endA || endB) return endA == endB ? 0 : (endA ? -1 : 1);
        size_t qa = a.find('.', pa), qb = b.find('.', pb);
        if (qa == std::string::npos) qa = a.size();
        if (qb == std::string::npos) qb = b.size();
        int c = comparePart(a.substr(pa, qa - pa), b.substr(pb, qb - pb));
        if (c != 0) return c;
        pa = qa + 1;
        pb = qb + 1;
    }
}

}  // namespace version
