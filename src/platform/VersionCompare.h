#pragma once
// Version texts ("1.0.10", "2", "1.2.beta") compared as versions: the dotted
// parts are compared one by one, as numbers when both are whole numbers and
// as text otherwise; a missing part counts as less than any present one, so
// "1.0" < "1.0.0". This keeps "1.0.10" above "1.0.3" and "10" above "9",
// and orders single-digit versions exactly as plain text would.
#include <string>

namespace version {

// Negative, zero or positive as a is below, equal to or above b.
int compare(const std::string& a, const std::string& b);
inline bool less(const std::string& a, const std::string& b) { return compare(a, b) < 0; }
inline bool atLeast(const std::string& a, const std::string& b) { return compare(a, b) >= 0; }

}  // namespace version
