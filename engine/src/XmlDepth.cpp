#include "eng/XmlDepth.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "eng/Log.h"

namespace eng {
namespace {

// Walks a document the way TinyXML's parser does in UTF-8 mode, keeping only
// the names of the open elements. Wherever TinyXML would end the parse with
// an error the walk ends too; wherever it skips bytes (a UTF-8 lead byte
// stepping over what follows, an entity, a comment, CDATA, an unknown tag)
// the walk skips the same bytes, so no text TinyXML reads as markup is read
// here as anything else.
class Walk {
public:
    Walk(const std::string& s, int stopAbove) : s_(s), stop_(stopAbove) {}

    int deepest() {
        int deepest = 0;
        size_t i = space(0);
        while (at(i)) {
            const bool top = open_.empty();
            if (at(i) != '<') {
                if (top) break;  // text outside the root ends the document
                i = text(i);
            } else if (!top && at(i + 1) == '/') {
                i = close(i + 2);
                if (i != kStop) open_.pop_back();
            } else if (starts(i, "<?xml", true)) {
                i = declaration(i + 5);
            } else if (starts(i, "<!--")) {
                i = until(i + 4, "-->");
            } else if (starts(i, "<![CDATA[")) {
                i = cdata(i + 9);
            } else if (starts(i, "<!") || !nameStart(at(i + 1))) {
                i = until(i + 1, ">");
            } else {
                deepest = std::max(deepest, static_cast<int>(open_.size()) + 1);
                if (deepest > stop_) return deepest;
                i = element(i + 1);
            }
            if (i == kStop) break;
            i = space(i);
        }
        return deepest;
    }

private:
    static constexpr size_t kStop = static_cast<size_t>(-1);

    // A NUL ends the text for TinyXML, as does the end of the bytes (the
    // readers pad the text with NULs, so a step past the end lands on one).
    unsigned char at(size_t i) const { return i < s_.size() ? static_cast<unsigned char>(s_[i]) : 0; }
    static bool white(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static bool letter(unsigned char c) { return c >= 127 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool digit(unsigned char c) { return c >= '0' && c <= '9'; }
    static bool hexDigit(unsigned char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    static bool nameStart(unsigned char c) { return letter(c) || c == '_'; }
    static bool nameChar(unsigned char c) {
        return letter(c) || digit(c) || c == '_' || c == '-' || c == '.' || c == ':';
    }
    static unsigned char lower(unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
    }

    bool starts(size_t i, const char* lit, bool anyCase = false) const {
        for (; *lit; ++lit, ++i) {
            const unsigned char want = static_cast<unsigned char>(*lit);
            const unsigned char c = at(i);
            if (!c || (anyCase ? lower(c) != lower(want) : c != want)) return false;
        }
        return true;
    }

    // White space, including the three-byte marks TinyXML takes for it.
    size_t space(size_t i) const {
        for (;;) {
            if (at(i) == 0xEF && ((at(i + 1) == 0xBB && at(i + 2) == 0xBF) ||
                                  (at(i + 1) == 0xBF && (at(i + 2) == 0xBE || at(i + 2) == 0xBF)))) {
                i += 3;
            } else if (white(at(i))) {
                ++i;
            } else {
                return i;
            }
        }
    }

    // One character of text: a UTF-8 lead byte takes the bytes its sequence
    // would have, whatever they are.
    size_t character(size_t i) const {
        const unsigned char c = at(i);
        if (c >= 0xC2 && c <= 0xDF) return i + 2;
        if (c >= 0xE0 && c <= 0xEF) return i + 3;
        if (c >= 0xF0 && c <= 0xF4) return i + 4;
        return c == '&' ? entity(i) : i + 1;
    }

    size_t entity(size_t i) const {
        if (at(i + 1) == '#' && at(i + 2)) {
            // A character reference runs to the first ';'; only the digits
            // after the last 'x' (or '#') before it are checked.
            const bool hex = at(i + 2) == 'x';
            size_t q = i + (hex ? 3 : 2);
            if (!at(q)) return kStop;
            while (at(q) && at(q) != ';') ++q;
            if (!at(q)) return kStop;
            for (size_t k = q - 1; at(k) != (hex ? 'x' : '#'); --k)
                if (!(hex ? hexDigit(at(k)) : digit(at(k)))) return kStop;
            return q + 1;
        }
        for (const char* name : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
            if (starts(i, name)) return i + std::strlen(name);
        return i + 1;
    }

    // Plain bytes up to `end`, and past it.
    size_t until(size_t i, const char* end) const {
        while (at(i) && !starts(i, end)) ++i;
        return at(i) ? i + std::strlen(end) : i;
    }

    size_t cdata(size_t i) const {
        while (at(i) && !starts(i, "]]>")) ++i;
        if (!at(i) || !at(i + 3)) return kStop;
        return i + 3;
    }

    // Element text, up to the next '<'.
    size_t text(size_t i) const {
        i = space(i);
        while (at(i) && at(i) != '<') {
            i = white(at(i)) ? i + 1 : character(i);
            if (i == kStop) return kStop;
        }
        return at(i) && at(i + 1) ? i : kStop;
    }

    size_t quoted(size_t i, unsigned char quote) const {
        while (at(i) && at(i) != quote) {
            i = character(i);
            if (i == kStop) return kStop;
        }
        return at(i) && at(i + 1) ? i + 1 : kStop;
    }

    size_t attribute(size_t i) const {
        i = space(i);
        if (!nameStart(at(i))) return kStop;
        while (nameChar(at(i))) ++i;
        i = space(i);
        if (at(i) != '=') return kStop;
        i = space(i + 1);
        if (at(i) == '\'' || at(i) == '"') return quoted(i + 1, at(i));
        if (!at(i)) return kStop;
        // TinyXML takes an unquoted value up to white space or the tag's end.
        for (; at(i) && !white(at(i)) && at(i) != '/' && at(i) != '>'; ++i)
            if (at(i) == '\'' || at(i) == '"') return kStop;
        return i;
    }

    size_t declaration(size_t i) const {
        while (at(i)) {
            if (at(i) == '>') return i + 1;
            i = space(i);
            if (starts(i, "version", true) || starts(i, "encoding", true) || starts(i, "standalone", true)) {
                i = attribute(i);
                if (i == kStop) return kStop;
            } else {
                while (at(i) && at(i) != '>' && !white(at(i))) ++i;
            }
        }
        return kStop;
    }

    // The start tag after its '<'; an element left open is pushed.
    size_t element(size_t i) {
        const size_t name = space(i);
        if (!nameStart(at(name))) return kStop;
        i = name;
        while (nameChar(at(i))) ++i;
        const size_t length = i - name;
        while (at(i)) {
            i = space(i);
            if (at(i) == '/') return at(i + 1) == '>' ? i + 2 : kStop;
            if (at(i) == '>') {
                open_.emplace_back(name, length);
                return i + 1;
            }
            i = attribute(i);
            if (i == kStop) return kStop;
        }
        return kStop;
    }

    // The end tag after its "</": the open element's name, space, '>'.
    size_t close(size_t i) const {
        const auto& name = open_.back();
        for (size_t k = 0; k < name.second; ++k, ++i)
            if (at(i) != static_cast<unsigned char>(s_[name.first + k])) return kStop;
        i = space(i);
        return at(i) == '>' ? i + 1 : kStop;
    }

    const std::string& s_;
    const int stop_;
    std::vector<std::pair<size_t, size_t>> open_;  // where each open element's name is, and its length
};

}  // namespace

int xmlNestingDepth(const std::string& bytes, int stopAbove) { return Walk(bytes, stopAbove).deepest(); }

bool xmlDepthAllowed(const std::string& bytes, const char* tag) {
    if (xmlNestingDepth(bytes, kXmlMaxDepth) <= kXmlMaxDepth) return true;
    ENG_LOGW(tag, "XML nested deeper than %d levels: refused", kXmlMaxDepth);
    return false;
}

}  // namespace eng
