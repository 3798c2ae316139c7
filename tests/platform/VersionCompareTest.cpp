/*
 * Checks two text helpers against tables: the ordering of dotted version strings, and the file
 * name taken from an address together with the test of whether that name is acceptable.
 */
#include <gtest/gtest.h>

#include "platform/UpdateFileName.h"
#include "platform/VersionCompare.h"

namespace {

TEST(VersionCompare, Table) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // A missing part ranks below a present one, so "1.0" is less than "1.0.0". The 21-digit part
    // must beat 99, which a conversion to int could not ensure.
    const Case cases[] = {
        {"1.0.10", "1.0.3", 1}, {"1.0.3", "1.0.3", 0}, {"1.0.2", "1.0.3", -1}, {"10", "9", 1},
        {"2", "3", -1},         {"1.0", "1.0.0", -1},  {"1.1", "1.0.9", 1},    {"01.2", "1.2", 0},
        {"1.0.beta", "1.0.alpha", 1}, {"1.0.3", "1.0.beta", -1},  // text part: "3" < "beta"
        {"", "1", -1},          {"", "", 0},           {"123456789012345678901", "99", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        int r = version::compare(c.a, c.b);
        // Any positive or negative result counts; it is reduced to 1, 0 or -1, and swapping the
        // arguments must flip it.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        int back = version::compare(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

TEST(UpdateFileName, FromUrlAndSafety) {
    EXPECT_EQ(updatename::fromUrl("http://h/a/b/res_3.zip"), "res_3.zip");
    EXPECT_EQ(updatename::fromUrl("plain.zip"), "plain.zip");
    EXPECT_EQ(updatename::fromUrl("http://h/a/"), "");
    struct Case {
        const char* name;
        bool ok;
    };
    // Encoded separators are refused in either letter case, while "%20" passes. "..zip" is fine,
    // as only the bare dot names are refused.
    const Case cases[] = {{"res_3.zip", true}, {"", false},         {".", false},        {"..", false},
                          {"a\\b.zip", false}, {"..%2Fx.zip", false}, {"..%2fx.zip", false}, {"a%5Cb", false},
                          {"..zip", true},     {"a%20b.zip", true}};
    for (const Case& c : cases) EXPECT_EQ(updatename::isSafe(c.name), c.ok) << c.name;
}

}  // namespace
