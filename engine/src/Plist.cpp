/*
 * Turns property list XML into a tree of Value objects through TinyXML, and reads numbers and
 * geometry out of the resulting text. parse checks the nesting, loads the document, steps inside
 * an outer plist element and hands the first real element to readElement, which recurses together
 * with readDict. Numbers stay as text in the tree until num converts them. The ok flags are
 * cleared on bad input but not set on success, so a caller starts with true and can test once
 * after several reads.
 */
#include "Plist.h"

#include "eng/Log.h"
#include "eng/XmlDepth.h"

#include <tinyxml.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace eng {
namespace plist {
namespace {
void readElement(const TiXmlElement* e, Value& v, int depth);

// Pairs each key element with the element right after it. Anything else found where a key is due
// is skipped, and a last key with no value is dropped: key a, integer 1, key b gives the single
// entry a. Repeated keys are all stored, but get returns the first.
void readDict(const TiXmlElement* e, Value& v, int depth) {
    v.type = Value::Type::Dict;
    const TiXmlElement* c = e->FirstChildElement();
    while (c) {
        if (std::string(c->Value()) != "key") {
            c = c->NextSiblingElement();
            continue;
        }
        const char* k = c->GetText();
        const TiXmlElement* val = c->NextSiblingElement();
        if (!val) break;
        Value child;
        readElement(val, child, depth + 1);
        v.dict.emplace_back(k ? k : "", std::move(child));
        c = val->NextSiblingElement();
    }
}

void readElement(const TiXmlElement* e, Value& v, int depth) {
    // The value is left as None, yet the parent still stores it, so array positions and dict keys
    // are kept.
    if (depth > 64) return;  // nothing sane nests this deep
    std::string tag = e->Value();
    // Null when the element holds no leading text, hence the fallbacks to an empty string or "0"
    // below.
    const char* t = e->GetText();
    if (tag == "dict") {
        readDict(e, v, depth);
    } else if (tag == "array") {
        v.type = Value::Type::Array;
        for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            Value child;
            readElement(c, child, depth + 1);
            v.array.push_back(std::move(child));
        }
    } else if (tag == "string" || tag == "date" || tag == "data") {
        v.type = Value::Type::String;
        v.text = t ? t : "";
    } else if (tag == "integer") {
        v.type = Value::Type::Integer;
        v.text = t ? t : "0";
    } else if (tag == "real") {
        v.type = Value::Type::Real;
        v.text = t ? t : "0";
    } else if (tag == "true" || tag == "false") {
        v.type = Value::Type::Bool;
        v.text = tag;
    }
}

// `text` wholly a number (spaces around it aside) that a float holds.
bool readNumber(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // strtod leaves end at the start when it finds no number, which covers empty text too.
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // strtod also accepts "inf" and "nan", and 1e39 fits a double but not a float; all three are
    // refused here. "8px" fails because end stops at the p.
    if (*end != '\0' || !std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    out = v;
    return true;
}

// The numbers of a "{..}" text in order, ignoring braces; `ok` is cleared
// by one that does not read (it counts as 0).
std::vector<float> numbers(const std::string& s, bool& ok) {
    std::vector<float> out;
    std::string cur;
    // Ends the number being collected. Neighbouring separators leave cur empty and add nothing, so
    // "{{0,1},{20,30}}" gives 0, 1, 20, 30 with no extra zeros. An unreadable piece still takes
    // its place as 0, so the numbers after it do not shift.
    auto take = [&] {
        if (cur.empty()) return;
        double v = 0;
        if (!readNumber(cur, v)) ok = false;
        out.push_back(static_cast<float>(v));
        cur.clear();
    };
    for (char c : s) {
        if (c == '{' || c == '}' || c == ',' || c == ' ')
            take();
        else
            cur += c;
    }
    take();
    return out;
}
float at(const std::vector<float>& v, size_t i) { return i < v.size() ? v[i] : 0.0f; }
}  // namespace

const Value* Value::get(const std::string& key) const {
    for (const auto& kv : dict)
        if (kv.first == key) return &kv.second;
    return nullptr;
}

// Numbers and booleans come back as their written text; a dict, an array or a missing key gives
// def.
std::string Value::str(const std::string& key, const std::string& def) const {
    const Value* v = get(key);
    return v && v->type != Type::Dict && v->type != Type::Array ? v->text : def;
}

double Value::num(const std::string& key, double def, bool& ok) const {
    const Value* v = get(key);
    // A dict, an array or an empty string has no text and counts as absent: def is returned and ok
    // stays as it was.
    if (!v || v->text.empty()) return def;
    double out = 0;
    if (readNumber(v->text, out)) return out;
    ok = false;
    return def;
}

bool Value::boolean(const std::string& key, bool def) const {
    const Value* v = get(key);
    if (!v) return def;
    if (v->type == Type::Bool) return v->text == "true";
    // For other types the leading whole number decides: "2" is true, "yes" reads as 0 and is
    // false.
    return std::atoi(v->text.c_str()) != 0;
}

bool parse(const std::string& xml, Value& out) {
    // Reset first, so a failed parse does not leave entries from an earlier use of out.
    out = Value();
    if (!xmlDepthAllowed(xml, "Plist")) return false;
    TiXmlDocument doc;
    // A UTF-8 file cut inside a multi-byte character makes TinyXML step past
    // the terminator; trailing NULs keep that step inside the buffer.
    std::string padded;
    padded.reserve(xml.size() + 4);
    padded.append(xml).append(4, '\0');
    doc.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error()) {
        ENG_LOGE("Plist", "not a property list: %s (row %d)", doc.ErrorDesc(), doc.ErrorRow());
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root) return false;
    // The plist wrapper is optional; a document whose root is already a dict or array is read
    // directly.
    if (std::string(root->Value()) == "plist") root = root->FirstChildElement();
    if (!root) return false;
    readElement(root, out, 0);
    // An unknown tag leaves the type at None, which makes the parse fail.
    return out.type != Value::Type::None;
}

Vec2 pointFromString(const std::string& s, bool& ok) {
    auto n = numbers(s, ok);
    return Vec2(at(n, 0), at(n, 1));
}
Size sizeFromString(const std::string& s, bool& ok) {
    auto n = numbers(s, ok);
    return Size(at(n, 0), at(n, 1));
}
// Braces do not affect grouping: the first four numbers are x, y, width and height in that order.
Rect rectFromString(const std::string& s, bool& ok) {
    auto n = numbers(s, ok);
    return Rect(at(n, 0), at(n, 1), at(n, 2), at(n, 3));
}

}  // namespace plist
}  // namespace eng
