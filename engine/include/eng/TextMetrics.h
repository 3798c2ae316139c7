#pragma once
// How wide text is. Nothing is rasterised, so labels measure text with one
// replaceable metric. The default is a fixed-pitch face's: advance 1 em for
// a wide character (CJK, hangul, pictographs) and 0.5 em for every other
// (Latin with or without accents, Greek, Cyrillic, signs), in every weight;
// line height 1.25 em. Text wraps greedily at
// the given width (at spaces; inside a word that alone is too wide; anywhere
// next to a CJK character) and at "\n".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct TextMetrics {
    // Advance of one code point at a font size, in points.
    std::function<float(uint32_t codePoint, float fontSize)> advance;
    // Distance between baselines of two lines, in points.
    std::function<float(float fontSize)> lineHeight;
};

const TextMetrics& defaultTextMetrics();
const TextMetrics& textMetrics();
// An empty member falls back to the default's. Returns the previous metric.
TextMetrics setTextMetrics(TextMetrics m);

// UTF-8 to code points; a malformed byte becomes U+FFFD and is skipped over.
std::vector<uint32_t> decodeUtf8(const std::string& s);
std::string encodeUtf8(const std::vector<uint32_t>& cps);
size_t utf8Length(const std::string& s);
bool isCjk(uint32_t cp);

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
    float width = 0;   // widest line
    float height = 0;  // lines x line height
};

// maxWidth <= 0: no wrapping except at "\n".
TextLayout layoutText(const std::string& utf8, float fontSize, float maxWidth);
float textWidth(const std::string& utf8, float fontSize);

}  // namespace eng
