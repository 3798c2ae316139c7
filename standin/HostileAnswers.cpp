/*
 * Turns the text of a JSON answer into one with extreme numbers, overlong lists or null data.
 * turnHostile hooks hostileBody into the server as a rewriter; hostileBody parses the body, lets
 * the variant pick one rewriter, and writes the changed tree back as text. The rewriters walk the
 * tree recursively and change it in place. Each answer is parsed and rewritten on its own, so
 * nothing carries over from one to the next.
 */
#include "standin/HostileAnswers.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace testsupport {
namespace {

constexpr size_t kLongList = 100000;
constexpr size_t kCapMargin = 512;  // what the grown answer leaves of the cap

// growLists measures with the same writer that hostileBody sends with, so the sizes it counts are
// those of the final text.
std::string compact(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

// Takes an optional minus, digits and at most one dot that is not last: "-12" and "1.5" pass,
// while "-", "1." and "1e5" fail.
bool isNumberText(const std::string& s) {
    size_t i = s[0] == '-' ? 1 : 0;
    if (i >= s.size()) return false;
    bool dot = false;
    for (; i < s.size(); ++i) {
        if (s[i] == '.' && !dot) dot = true;
        else if (s[i] < '0' || s[i] > '9') return false;
    }
    return s.back() != '.';
}

bool isNumberKey(const std::string& k) { return !k.empty() && k[0] != '-' && isNumberText(k); }

// The default stands for Huge: hostileBody sends the list, null and mixed variants elsewhere.
// endText must give the same number for each variant.
Json::Value endValue(Hostile h) {
    switch (h) {
    case Hostile::IntMax: return Json::Value(std::numeric_limits<int32_t>::max());
    case Hostile::IntMin: return Json::Value(std::numeric_limits<int32_t>::min());
    case Hostile::Int64Max: return Json::Value(Json::Int64(std::numeric_limits<int64_t>::max()));
    case Hostile::Int64Min: return Json::Value(Json::Int64(std::numeric_limits<int64_t>::min()));
    default: return Json::Value(1e300);
    }
}

std::string endText(Hostile h) {
    switch (h) {
    case Hostile::IntMax: return "2147483647";
    case Hostile::IntMin: return "-2147483648";
    case Hostile::Int64Max: return "9223372036854775807";
    case Hostile::Int64Min: return "-9223372036854775808";
    default: return "1e300";
    }
}

// A leaf keeps its kind: the number 12 becomes a number, the text "12" a text. Booleans, nulls and
// texts such as "M:qiubi:500" stay as they are.
void numbersAtEnd(Json::Value& v, Hostile h) {
    if (v.isArray() || v.isObject()) {
        for (Json::Value& c : v) numbersAtEnd(c, h);
    } else if (v.isNumeric() && !v.isBool()) {
        v = endValue(h);
    } else if (v.isString() && !v.asString().empty() && isNumberText(v.asString())) {
        v = endText(h);
    }
}

bool isMixed(Hostile h) {
    return h == Hostile::MixedMax || h == Hostile::MixedMaxOdd || h == Hostile::MixedMin || h == Hostile::MixedMinOdd;
}

// A mixed variant's number for a field: `fields` the sum of the member
// ordinals from the root down to it, `entries` the sum of the list indices.
Json::Value mixedValue(Hostile h, size_t fields, size_t entries) {
    const bool max = h == Hostile::MixedMax || h == Hostile::MixedMaxOdd;
    const bool oddAtEnd = h == Hostile::MixedMaxOdd || h == Hostile::MixedMinOdd;
    // With MixedMax and two list steps (entries 2), fields 4 gives 2147483645 and fields 3 gives
    // -3.
    const bool atEnd = (fields % 2 == 1) == oddAtEnd;
    // The limit of a million keeps every result within 32 bits and the two groups of values apart,
    // however long the list.
    const long long k = static_cast<long long>(std::min<size_t>(entries, 1000000));
    const long long end = max ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    // One step off zero is enough to overflow: for the same k, end minus beside is 2147483648 for
    // max and -2147483649 for min, each just outside a 32-bit int.
    const long long beside = max ? -1 : 1;
    const long long step = max ? -k : k;  // inwards from either end
    return Json::Value(Json::Int64((atEnd ? end : beside) + step));
}

// An array passes `fields` on unchanged, so a given field has the same parity in every entry. An
// object keyed by numbers counts as an object here: its keys move `fields`, not `entries`.
void numbersMixed(Json::Value& v, Hostile h, size_t fields, size_t entries) {
    if (v.isArray()) {
        for (Json::ArrayIndex i = 0; i < v.size(); ++i) numbersMixed(v[i], h, fields, entries + i);
    } else if (v.isObject()) {
        size_t i = 0;
        for (const std::string& k : v.getMemberNames()) numbersMixed(v[k], h, fields + i++, entries);
    } else if (v.isNumeric() && !v.isBool()) {
        v = mixedValue(h, fields, entries);
    } else if (v.isString() && !v.asString().empty() && isNumberText(v.asString())) {
        v = std::to_string(mixedValue(h, fields, entries).asInt64());
    }
}

// A list: a non-empty array, or an object whose keys are all numbers.
bool isList(const Json::Value& v) {
    // An empty container is no list, since growLists needs a first entry to copy.
    if (v.isArray()) return !v.empty();
    if (!v.isObject() || v.empty()) return false;
    for (const std::string& k : v.getMemberNames())
        if (!isNumberKey(k)) return false;
    return true;
}

// The outermost lists: those under objects only (a list inside a list's
// entry is copied with it).
void findLists(Json::Value& v, std::vector<Json::Value*>& out) {
    // Stopping at a list means no collected pointer lies inside another collected list, so growing
    // one leaves the others valid.
    if (isList(v)) {
        out.push_back(&v);
        return;
    }
    if (v.isObject())
        for (Json::Value& c : v) findLists(c, out);
}

void growLists(Json::Value& root, size_t capBytes) {
    std::vector<Json::Value*> lists;
    for (const char* key : {"data", "upsert"})
        if (root.isMember(key)) findLists(root[key], lists);
    if (lists.empty()) return;
    const size_t now = compact(root).size();
    // Besides leaving nothing to grow, this keeps the unsigned subtraction below from wrapping
    // round.
    if (now + kCapMargin >= capBytes) return;
    // Every list gets an equal part of the room. With a cap of 101,512 bytes, an answer of 1,000
    // and two lists, each may grow by 50,000 bytes.
    const size_t share = (capBytes - now - kCapMargin) / lists.size();
    for (Json::Value* list : lists) {
        const bool array = list->isArray();
        const Json::Value first = array ? (*list)[0] : (*list)[list->getMemberNames().front()];
        // New keys start past the highest one, so no entry is overwritten: after "3" and "7" comes
        // "8".
        long long nextKey = 0;
        if (!array)
            for (const std::string& k : list->getMemberNames()) nextKey = std::max(nextKey, std::stoll(k) + 1);
        // Sized for the longest key that can be needed, plus two quotes and a colon, so the
        // estimate errs towards staying under the cap.
        const size_t keyBytes = array ? 0 : std::to_string(nextKey + kLongList).size() + 3;
        const size_t each = compact(first).size() + 1 + keyBytes;
        const size_t have = list->size();
        // A list already at 100,000 entries gets none. With a share of 50,000 bytes and 100 bytes
        // per copy (comma included), at most 500 are added.
        const size_t add = std::min(kLongList > have ? kLongList - have : 0, share / each);
        for (size_t i = 0; i < add; ++i) {
            if (array) list->append(first);
            else (*list)[std::to_string(nextKey++)] = first;
        }
    }
}

}  // namespace

const std::vector<Hostile>& allHostile() {
    static const std::vector<Hostile> all = {Hostile::IntMax,   Hostile::IntMin, Hostile::Int64Max,
                                             Hostile::Int64Min, Hostile::Huge,   Hostile::Lists,
                                             Hostile::NullData, Hostile::MixedMax, Hostile::MixedMaxOdd,
                                             Hostile::MixedMin, Hostile::MixedMinOdd};
    return all;
}

const char* hostileName(Hostile h) {
    switch (h) {
    case Hostile::IntMax: return "int-max";
    case Hostile::IntMin: return "int-min";
    case Hostile::Int64Max: return "int64-max";
    case Hostile::Int64Min: return "int64-min";
    case Hostile::Huge: return "huge";
    case Hostile::Lists: return "lists";
    case Hostile::NullData: return "null-data";
    case Hostile::MixedMax: return "mixed-max";
    case Hostile::MixedMaxOdd: return "mixed-max-odd";
    case Hostile::MixedMin: return "mixed-min";
    case Hostile::MixedMinOdd: return "mixed-min-odd";
    }
    return "?";
}

std::string hostileBody(const std::string& body, Hostile h, size_t capBytes) {
    Json::Value root;
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    std::string errors;
    if (!reader->parse(body.data(), body.data() + body.size(), &root, &errors) || !root.isObject()) return body;
    switch (h) {
    case Hostile::Lists: growLists(root, capBytes); break;
    // Adds a null "data" even when the answer had none.
    case Hostile::NullData: root["data"] = Json::Value(); break;
    default:
        if (isMixed(h)) {
            size_t i = 0;
            for (const std::string& k : root.getMemberNames()) {
                if (k != "code" && k != "msg") numbersMixed(root[k], h, i, 0);
                // The skipped members count too. Names come sorted, so in code, data, msg, upsert
                // the "data" member has ordinal 1: under MixedMax its first field (1 + 0) gets -1
                // and its second (1 + 1) 2147483647.
                ++i;
            }
            break;
        }
        for (const std::string& k : root.getMemberNames())
            if (k != "code" && k != "msg") numbersAtEnd(root[k], h);
        break;
    }
    return compact(root);
}

void turnHostile(StandInServer& server, Hostile h, size_t capBytes) {
    server.rewriteAnswers(
        [h, capBytes](const RecordedRequest&, const std::string& body) { return hostileBody(body, h, capBytes); });
}

}  // namespace testsupport
