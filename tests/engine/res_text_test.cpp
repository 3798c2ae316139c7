// The text metric and greedy wrapping that every label's size comes from.
#include "eng/TextMetrics.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(ResText, AdvanceIsOneEmForWideCharactersAndHalfAnEmForOthers) {
    struct Case {
        const char* text;
        float width;  // at size 20
    } cases[] = {
        {"abcd", 40},
        {"\xE4\xB8\xAD\xE6\x96\x87", 40},  // two CJK characters
        {"\xEC\x95\x88", 20},              // a hangul syllable
        {"\xF0\x9F\x98\x80", 20},          // a pictograph
        {"M\xC3\xBCller", 60},              // u-umlaut: a letter like any other
        {"\xC3\xA9\xC3\x9F\xCE\xA9\xD0\x96", 40},  // e-acute, sharp s, omega, zhe
        {"\xE2\x82\xAC\xE2\x80\x94", 20},  // euro sign, em dash
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(textWidth(c.text, 20), c.width) << c.text;
    EXPECT_EQ(utf8Length("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), 4u);
    TextLayout l = layoutText("ab", 16, 0);
    EXPECT_FLOAT_EQ(l.height, 20);  // 1.25 em
    EXPECT_TRUE(layoutText("", 16, 0).lines.empty());
}

TEST(ResText, MalformedUtf8NeverReadsPastTheEnd) {
    std::vector<uint32_t> cps = decodeUtf8(std::string("a\xE4\xB8", 3));  // truncated sequence
    ASSERT_EQ(cps.size(), 3u);
    EXPECT_EQ(cps[0], 'a');
    EXPECT_EQ(cps[1], 0xFFFDu);
    EXPECT_EQ(encodeUtf8(decodeUtf8("x\xE4\xB8\xAD\xF0\x9F\x98\x80")), "x\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

TEST(ResText, WrapsGreedily) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        // size 10: an ASCII character is 5 wide
        {"hello world", 40, {"hello", "world"}},        // "hello " fits only without the space
        {"hello world", 55, {"hello world"}},           // exactly fits
        {"aa bb cc", 25, {"aa bb", "cc"}},
        {"abcdefghij", 20, {"abcd", "efgh", "ij"}},     // a word alone too wide breaks inside
        {"one\ntwo", 0, {"one", "two"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"line\n", 0, {"line", ""}},
        {"ab   cd", 15, {"ab", "cd"}},                  // spaces at the break are dropped
        // CJK (10 wide each) break anywhere
        {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 20, {"\xE4\xB8\xAD\xE6\x96\x87", "\xE5\xAD\x97"}},
        // ASCII word followed by CJK: the break goes before the CJK character
        {"ab\xE4\xB8\xAD\xE6\x96\x87", 20, {"ab\xE4\xB8\xAD", "\xE6\x96\x87"}},
    };
    for (const Case& c : cases) {
        TextLayout l = layoutText(c.text, 10, c.width);
        EXPECT_EQ(l.lines, c.lines) << c.text << " @ " << c.width;
        EXPECT_FLOAT_EQ(l.height, 12.5f * static_cast<float>(c.lines.size())) << c.text;
        for (float w : l.lineWidths) {
            if (c.width > 0) {
                EXPECT_LE(w, c.width) << c.text;
            }
        }
    }
}

TEST(ResText, SpacesCountUnlessTheLineWrapsThere) {
    // A label of one space is one space wide: texts laid out piece by piece
    // (one label per word or character) keep their gaps.
    struct Case {
        const char* text;
        float width;
        float expectedWidth;
    } cases[] = {
        {" ", 0, 5},
        {"ab ", 0, 15},
        {"ab \ncd", 0, 15},
        {"ab cd", 15, 10},  // wrapped after "ab": the space at the break does not count
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(layoutText(c.text, 10, c.width).width, c.expectedWidth) << '"' << c.text << '"';
}

TEST(ResText, MetricIsReplaceable) {
    TextMetrics mono;
    mono.advance = [](uint32_t, float size) { return size; };
    TextMetrics old = setTextMetrics(mono);
    EXPECT_FLOAT_EQ(textWidth("ab", 10), 20);
    EXPECT_FLOAT_EQ(layoutText("ab", 10, 0).height, 12.5f);  // line height fell back to the default
    setTextMetrics(old);
    EXPECT_FLOAT_EQ(textWidth("ab", 10), 10);
}

// Each ill-formed sequence is one replacement mark (half an em wide), and what is
// made back from the code points is always valid UTF-8.
TEST(ResText, IllFormedSequencesBecomeOneReplacementMark) {
    struct Case {
        const char* in;
        std::vector<uint32_t> cps;
        float width;  // at size 20
    };
    const Case cases[] = {
        {"\xED\xA0\xBD\xED\xB8\x80", {0xFFFD, 0xFFFD}, 20},  // surrogate halves encoded alone
        {"\xF4\x90\x80\x80", {0xFFFD}, 10},                  // above U+10FFFF
        {"\xC0\xAF", {0xFFFD}, 10},                          // overlong '/'
        {"\xE0\x80\xAF", {0xFFFD}, 10},                      // overlong '/' in three bytes
        {"\xEF\xBF\xBD", {0xFFFD}, 10},                      // the mark itself passes
        {"\xF0\x9F\x98\x80", {0x1F600}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(decodeUtf8(c.in), c.cps);
        EXPECT_FLOAT_EQ(textWidth(c.in, 20), c.width);
    }
    EXPECT_EQ(encodeUtf8({0xD83D, 0x110000, 'a'}), "\xEF\xBF\xBD\xEF\xBF\xBD" "a");
}
