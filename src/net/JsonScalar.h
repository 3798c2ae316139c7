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

// Member access that never throws: a missing key, or a value that is not an
// object, reads as null.
const Json::Value& member(const Json::Value& obj, const char* key);
// Element access that never throws: out of range or not an array reads as null.
const Json::Value& element(const Json::Value& arr, Json::ArrayIndex i);

}  // namespace jsonscalar
