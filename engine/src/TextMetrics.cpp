#include "eng/TextMetrics.h"

#include <algorithm>

namespace eng {
namespace {
// Characters a fixed-pitch face draws two cells wide: the CJK ranges, the
// hangul letters and the pictographs.
bool isWide(uint32_t cp) {
    return isCjk(cp) || (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0xA960 && cp <= 0xA97F) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0x1F300 && cp <= 0x1F64F) || (cp >= 0x1F680 && cp <= 0x1F6FF) ||
           (cp >= 0x1F900 && cp <= 0x1F9FF);
}

TextMetrics makeDefault() {
    TextMetrics m;
    m.advance = [](uint32_t cp, float size) { return isWide(cp) ? size : 0.5f * size; };
    m.lineHeight = [](float size) { return 1.25f * size; };
    return m;
}
TextMetrics& current() {
    static TextMetrics m = makeDefault();
    return m;
}
}  // namespace

const TextMetrics& defaultTextMetrics() {
    static const TextMetrics m = makeDefault();
    return m;
}

const TextMetrics& textMetrics() { return current(); }

TextMetrics setTextMetrics(TextMetrics m) {
    TextMetrics old = current();
    if (!m.advance) m.advance = defaultTextMetrics().advance;
    if (!m.lineHeight) m.lineHeight = defaultTextMetrics().lineHeight;
    current() = std::move(m);
    return old;
}

std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // An overlong form, an encoded surrogate (modified UTF-8 from the
        // Java side) or a value past U+10FFFF is one replacement mark, so
        // every string made back from the result is valid UTF-8.
        static const uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMinForLength[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

std::string encodeUtf8(const std::vector<uint32_t>& cps) {
    std::string s;
    for (uint32_t cp : cps) {
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return s;
}

size_t utf8Length(const std::string& s) { return decodeUtf8(s).size(); }

bool isCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) ||   // radicals, kana, CJK unified
           (cp >= 0xAC00 && cp <= 0xD7AF) ||   // hangul
           (cp >= 0xF900 && cp <= 0xFAFF) ||   // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF) ||   // full-width forms
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

TextLayout layoutText(const std::string& utf8, float fontSize, float maxWidth) {
    const TextMetrics& m = textMetrics();
    TextLayout out;
    std::vector<uint32_t> cps = decodeUtf8(utf8);
    if (cps.empty()) return out;

    auto widthOf = [&](const std::vector<uint32_t>& v, size_t from, size_t to) {
        float w = 0;
        for (size_t k = from; k < to; ++k) w += m.advance(v[k], fontSize);
        return w;
    };
    // Only a line broken by wrapping loses its trailing spaces; a line that
    // ends at "\n" or at the end of the text keeps them (a label holding " "
    // is one space wide).
    auto emit = [&](const std::vector<uint32_t>& v, bool wrappedHere) {
        size_t end = v.size();
        while (wrappedHere && end > 0 && v[end - 1] == ' ') --end;
        std::vector<uint32_t> line(v.begin(), v.begin() + static_cast<long>(end));
        float w = widthOf(line, 0, line.size());
        out.lines.push_back(encodeUtf8(line));
        out.lineWidths.push_back(w);
        out.width = std::max(out.width, w);
    };

    std::vector<uint32_t> line;
    float lineW = 0;
    // Where the line may be broken: text before `cut` stays, text from `next` moves down.
    bool haveBreak = false;
    size_t cut = 0, next = 0;
    bool wrapped = false;  // the current line started by wrapping: drop its leading spaces

    for (uint32_t cp : cps) {
        if (cp == '\n') {
            emit(line, false);
            line.clear();
            lineW = 0;
            haveBreak = false;
            wrapped = false;
            continue;
        }
        if (cp == ' ' && wrapped && line.empty()) continue;
        float w = m.advance(cp, fontSize);
        if (maxWidth > 0 && cp != ' ' && !line.empty() && lineW + w > maxWidth) {
            bool cjkBreak = isCjk(cp);  // a break is allowed before a CJK character
            if (cjkBreak && !(haveBreak && next == line.size())) {
                haveBreak = true;
                cut = next = line.size();
            }
            std::vector<uint32_t> rest;
            if (haveBreak) {
                std::vector<uint32_t> head(line.begin(), line.begin() + static_cast<long>(cut));
                rest.assign(line.begin() + static_cast<long>(next), line.end());
                emit(head, true);
            } else {
                emit(line, true);  // one word wider than the line: break inside it
            }
            while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
            line = rest;
            lineW = widthOf(line, 0, line.size());
            haveBreak = false;
            wrapped = true;
            if (cp == ' ' && line.empty()) continue;
        }
        if (cp == ' ') {
            line.push_back(cp);
            lineW += w;
            haveBreak = true;
            cut = line.size() - 1;
            next = line.size();
            continue;
        }
        if (isCjk(cp) && !line.empty()) {
            haveBreak = true;
            cut = next = line.size();
        }
        line.push_back(cp);
        lineW += w;
        if (isCjk(cp)) {
            haveBreak = true;
            cut = next = line.size();
        }
    }
    emit(line, false);
    out.height = static_cast<float>(out.lines.size()) * m.lineHeight(fontSize);
    return out;
}

float textWidth(const std::string& utf8, float fontSize) { return layoutText(utf8, fontSize, 0).width; }

}  // namespace eng
