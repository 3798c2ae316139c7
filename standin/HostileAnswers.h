#pragma once
// A hostile game server: every JSON answer of the stand-in rewritten one way,
// so each screen meets numbers at the ends of what they can be read into,
// lists far longer than any account holds, or no data at all. The envelope's
// "code" and "msg" stay, so the answers still read as answers.
#include <cstddef>
#include <string>
#include <vector>

#include "standin/StandInServer.h"

namespace testsupport {

enum class Hostile {
    IntMax,    // every number (and every text that is a number) 2147483647
    IntMin,    // -2147483648
    Int64Max,  // 2^63 - 1
    Int64Min,  // -2^63
    Huge,      // 1e300
    Lists,     // every list (an array, or an object keyed by numbers) grown with copies of its first entry
    NullData,  // "data" null
    // Mixed ends: neighbouring fields of an object at the two ends side by
    // side (the parity of the member ordinals from the root picks which),
    // and each entry of a list moved one step in from the entry before, so
    // the same field of neighbouring entries differs: a difference of two
    // fields, or a sum over distinct ids, meets the ends.
    MixedMax,     // the even fields 2147483647 - k, the odd ones -1 - k (k: the entry's index)
    MixedMaxOdd,  // the same, the odd fields at the end
    MixedMin,     // the even fields -2147483648 + k, the odd ones 1 + k
    MixedMinOdd,  // the same, the odd fields at the end
};

// Every variant, in the order above, and its name ("int-max", "lists", ...).
const std::vector<Hostile>& allHostile();
const char* hostileName(Hostile h);

// `body` rewritten as `h` says; a body that is not a JSON object is kept as
// it is. Lists grow to 100,000 entries each, or to as many as keep the whole
// answer within `capBytes`.
std::string hostileBody(const std::string& body, Hostile h, size_t capBytes);

// Every JSON answer of `server` from now on rewritten as `h` says.
void turnHostile(StandInServer& server, Hostile h, size_t capBytes);

}  // namespace testsupport
