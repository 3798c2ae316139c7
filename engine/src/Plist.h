#pragma once
// Reads Apple-style XML property lists into a small value tree.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "eng/Types.h"

namespace eng {
namespace plist {

struct Value {
    enum class Type { None, String, Integer, Real, Bool, Dict, Array };
    Type type = Type::None;
    std::string text;  // string, integer and real as written; "true"/"false"
    std::vector<std::pair<std::string, Value>> dict;  // in file order
    std::vector<Value> array;

    const Value* get(const std::string& key) const;
    std::string str(const std::string& key, const std::string& def = std::string()) const;
    // The number of `key`, `def` when absent; `ok` is cleared when the value
    // is there but is not wholly a number that a float holds (then `def` is
    // returned): "abc", "8px", NaN or 1e300 are no size or place.
    double num(const std::string& key, double def, bool& ok) const;
    bool boolean(const std::string& key, bool def = false) const;
    bool isDict() const { return type == Type::Dict; }
};

// False (logged) when the text is not a readable property list.
bool parse(const std::string& xml, Value& out);

// "{x,y}" and "{{x,y},{w,h}}" forms; missing numbers read as 0. `ok` is
// cleared when one of the numbers does not read as num's checked form says.
Vec2 pointFromString(const std::string& s, bool& ok);
Size sizeFromString(const std::string& s, bool& ok);
Rect rectFromString(const std::string& s, bool& ok);

}  // namespace plist
}  // namespace eng
