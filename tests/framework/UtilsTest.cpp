/*
 * Pins the plain helpers mostly through tables of input and expected output: number and URL texts,
 * splitting, countdown texts, random range, byte order and UTF-8 lengths. The countdown test
 * drives the process-wide test clock and resets it at both ends, so its jumps don't reach other
 * tests. The last test registers two recorders with one subject and reads the order of calls from
 * a log they share.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "eng/Clock.h"
#include "framework/MObserver.h"
#include "framework/Utils.h"

namespace {

// The call is kept as a function so that it runs inside the loop, next to the check that prints
// its label.
struct TextCase {
    const char* what;
    std::function<std::string()> run;
    std::string expected;
};

TEST(Utils, ConversionsAndTexts) {
    // Numbers come out with six significant digits, so 100000 stays plain while 1234567 is rounded
    // to 1.23457e+06. UrlEncode leaves & = / ? as they are, and UrlDecode keeps %26 and %2F
    // escaped, so decoding adds no new separator to a query.
    const TextCase cases[] = {
        {"numtostr int", [] { return Utils::numtostr(5); }, "5"},
        {"numtostr half", [] { return Utils::numtostr(0.5); }, "0.5"},
        {"numtostr 100000", [] { return Utils::numtostr(100000); }, "100000"},
        {"numtostr 1e6", [] { return Utils::numtostr(1000000); }, "1e+06"},
        {"numtostr 1234567", [] { return Utils::numtostr(1234567); }, "1.23457e+06"},
        {"numtostr negative", [] { return Utils::numtostr(-2.25); }, "-2.25"},
        {"longtostr", [] { return Utils::longtostr(-42L); }, "-42"},
        {"longlongtostr", [] { return Utils::longlongtostr(9000000000LL); }, "9000000000"},
        {"preZero 0", [] { return Utils::get_preZero_str(0); }, "00"},
        {"preZero 7", [] { return Utils::get_preZero_str(7); }, "07"},
        {"preZero 10", [] { return Utils::get_preZero_str(10); }, "10"},
        {"preZero 12", [] { return Utils::get_preZero_str(12); }, "12"},
        {"UrlEncode blank and ampersand", [] { return Utils::UrlEncode("a b&c=d/e?"); }, "a%20b&c=d/e?"},
        {"UrlEncode UTF-8", [] { return Utils::UrlEncode("\xC3\xA9"); }, "%C3%A9"},
        {"UrlDecode plus and byte", [] { return Utils::UrlDecode("a+b%C3%A9"); }, "a b\xC3\xA9"},
        {"UrlDecode keeps reserved escapes", [] { return Utils::UrlDecode("%26%41%2F%40"); }, "%26%41%2F%40"},
        {"UrlDecode encoded blank", [] { return Utils::UrlDecode("%20"); }, " "},
        {"UrlDecode bad escapes copied", [] { return Utils::UrlDecode("%G1%2"); }, "%G1%2"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST(Utils, TextToNumber) {
    struct Case { const char* text; double num; long l; };
    // Leading blanks are skipped and reading stops at the first character that doesn't fit. That
    // is why "3e2" is 300 as a double but 3 as an integer.
    const Case cases[] = {
        {"", 0, 0}, {"abc", 0, 0}, {" 12.5x", 12.5, 12}, {"-7", -7, -7}, {"3e2", 300, 3}, {"  42", 42, 42},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Utils::strtonum(c.text), c.num) << c.text;
        EXPECT_EQ(Utils::strtolong(c.text), c.l) << c.text;
        EXPECT_EQ(Utils::strtolonglong(c.text), c.l) << c.text;
    }
    // Too big for 32 bits, so only the long long version is asked; long may be that narrow on some
    // platforms.
    EXPECT_EQ(Utils::strtolonglong("123456789012"), 123456789012LL);
}

TEST(Utils, Split) {
    struct Case { const char* s; const char* sep; std::vector<std::string> pieces; };
    // Empty pieces are kept, so n separators give n + 1 pieces: "a,,b" has two and gives three.
    // Only the empty text gives none. A longer separator is matched as a whole.
    const Case cases[] = {
        {"", ",", {}},
        // Read as ",,": the separator alone gives two empty pieces, as "a," gives "a" and "".
        {",", ",", {"", ""}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,", ",", {"a", ""}},
        {"a", ",", {"a"}},
        {"1:2:3", ":", {"1", "2", "3"}},
        {"P:1001:5,M:euro:20", ",", {"P:1001:5", "M:euro:20"}},
        {"a::b", "::", {"a", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::split(c.s, c.sep), c.pieces) << "'" << c.s << "'";
}

TEST(Utils, CountdownsUseTheMonotonicClock) {
    eng::Clock::reset();
    long now = Utils::getCurrentTime();
    // 3725 = 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(Utils::getCountDownForSeconds(now, 3725), "01 : 02 : 05");
    // Hours don't roll over into days and may take three digits.
    EXPECT_EQ(Utils::getCountDownForSeconds(now, 100 * 3600), "100 : 00 : 00");
    // Started 100 s ago and 30 s long, it ran out 70 s ago; the text stops at zero rather than
    // going negative.
    EXPECT_EQ(Utils::getCountDownForSeconds(now - 100, 30), "00 : 00 : 00");
    EXPECT_EQ(Utils::getCountDownForMinute(now, 2), "00 : 02 : 00");
    EXPECT_EQ(Utils::getCountDwonWithSeconds(now, 30), "30");

    // The user sets the phone's clock back a day: a running countdown must
    // not grow by that day.
    eng::Clock::jumpWall(-86400);
    EXPECT_EQ(Utils::getCountDownForSeconds(now, 3725), "01 : 02 : 05");
    eng::Clock::advance(65);
    // 3725 - 65 = 3660 s, which is one hour and one minute.
    EXPECT_EQ(Utils::getCountDownForSeconds(now, 3725), "01 : 01 : 00");
    eng::Clock::reset();
}

TEST(Utils, RandomCoversTheRangeEvenly) {
    srand48(7);
    std::map<int, int> seen;
    const int n = 30000;
    for (int i = 0; i < n; ++i) ++seen[static_cast<int>(Utils::random(1, 3))];
    // Checked before the loop below, because seen[v] would itself add a missing key.
    ASSERT_EQ(seen.size(), 3u);
    // Each value is expected 10000 times, give or take 1000. With just three keys seen, this also
    // shows that both ends of the range are drawn and nothing outside it.
    for (int v = 1; v <= 3; ++v) EXPECT_NEAR(seen[v], n / 3, n / 30) << v;
}

TEST(Utils, BytesAndUtf8) {
    EXPECT_EQ(Utils::ushort_exchangeEndian(0x1234), 0x3412);
    EXPECT_EQ(Utils::short_exchangeEndian(static_cast<short>(0x00FF)), static_cast<short>(0xFF00));
    EXPECT_EQ(Utils::utf8_char_len('a'), 1);
    // The length is told from the lead byte alone.
    EXPECT_EQ(Utils::utf8_char_len('\xC3'), 2);
    EXPECT_EQ(Utils::utf8_char_len('\xE8'), 3);
    EXPECT_EQ(Utils::utf8_char_len('\xF0'), 4);
    // Characters of one, two, three and four bytes: ten bytes, four characters.
    EXPECT_EQ(Utils::charCount("a\xC3\xA9\xE8\xB6\xB3\xF0\x9F\x98\x80"), 4);
    EXPECT_EQ(Utils::charCount(nullptr), 0);
    EXPECT_FALSE(Utils::fileExist(nullptr));
    EXPECT_TRUE(Utils::fileExist(GAME_FIXTURES "/framework/res/lang/lang_cn.xml"));
    EXPECT_FALSE(Utils::fileExist(GAME_FIXTURES "/framework/res/lang/nothing.xml"));
}

// Recorders write to one log they don't own, so the order across observers shows; the log must
// outlive them.
struct Recorder : MObserver {
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void update() override { log->push_back(name); }
    void updateWithString(std::string text) override { log->push_back(name + ":" + text); }
};

TEST(MObservable, NotifiesInRegistrationOrderOnce) {
    std::vector<std::string> log;
    Recorder a(&log, "a"), b(&log, "b");
    MObservable subject;
    // b goes in before a, so the expected order can't come from sorting by name.
    subject.registerObserver(&b);
    subject.registerObserver(&a);
    subject.registerObserver(&b);  // already there
    subject.registerObserver(nullptr);
    EXPECT_TRUE(subject.isObserverExits(&a));
    EXPECT_FALSE(subject.isObserverExits(nullptr));
    subject.notifyObservers();
    subject.notifyObserversWithString("hi");
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b:hi", "a:hi"}));

    log.clear();
    subject.removeObserver(&b);
    subject.removeObserver(nullptr);
    subject.notifyObservers();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(subject.isObserverExits(&b));
}

}  // namespace
