#pragma once
// Small text helpers shared by the table loaders, the records and the
// parsers: splitting reward texts, lenient number reading and whole-number
// keys. Kept here so the data layer reads its files the same way everywhere.
#include <string>
#include <vector>

namespace datatext {

// Splits at `sep`; empty fields count ("a,,b" -> 3 parts, "" -> 1 empty part).
std::vector<std::string> split(const std::string& s, char sep);

// Leading decimal number of a text, like atoi / atol / strtod: 0 when none.
int toInt(const std::string& s);
long long toInt64(const std::string& s);
double toDouble(const std::string& s);
// strtod truncated to int; 0 (logged) when it is no number inside int's
// range (NaN, infinite, too big), never a cast of such a value.
int toIntTrunc(const std::string& s);

// The plain decimal text of a whole number: no exponent, no decimals, so
// ids of a million and more stay distinct keys.
std::string key(long long n);

// Integer lists written as "1,2,3": each piece through toInt.
std::vector<int> intList(const std::string& s, char sep = ',');

}  // namespace datatext
