// The lenient JSON scalar readers and the reward-text helper.
#include <gtest/gtest.h>

#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {

// Each text wraps its value in a member "v", because the readers take a value and not a document.
// For {} the lookup gives a null value, so a missing member and an explicit null reach the readers
// alike.
Json::Value parse(const char* text) {
    Json::Value v;
    EXPECT_TRUE(MyDatabase::ParseJson(text, &v)) << text;
    return v["v"];
}

TEST(JsonScalars, ReadWhatTheServerSends) {
    struct Row { const char* json; int asInt; double asDouble; const char* asString; bool asBool; };
    // The int reader takes the leading digits of a string ("2.5" gives 2) but gives 0 for a
    // fractional number (3.7), and it stops at 2147483647 where the double and string readers keep
    // 99999999999. As a bool, a string is false when it is empty, exactly "0", or "false" in any
    // case; "00" and " 0" are true.
    const Row rows[] = {
        {R"({"v":"12ab"})", 12, 12.0, "12ab", true},
        {R"({"v":"abc"})", 0, 0.0, "abc", true},
        {R"({"v":3.7})", 0, 3.7, "", true},
        {R"({"v":true})", 0, 0.0, "", true},
        {R"({})", 0, 0.0, "", false},
        {R"({"v":null})", 0, 0.0, "", false},
        {R"({"v":"2.5"})", 2, 2.5, "2.5", true},
        {R"({"v":7})", 7, 7.0, "7", true},
        {R"({"v":-15})", -15, -15.0, "-15", true},
        {R"({"v":1.5})", 0, 1.5, "", true},
        {R"({"v":"0"})", 0, 0.0, "0", false},  // "regchk":"0" is not registered
        {R"({"v":"1"})", 1, 1.0, "1", true},
        {R"({"v":""})", 0, 0.0, "", false},
        {R"({"v":"false"})", 0, 0.0, "false", false},
        {R"({"v":"FaLsE"})", 0, 0.0, "FaLsE", false},
        {R"({"v":"true"})", 0, 0.0, "true", true},
        {R"({"v":"falsey"})", 0, 0.0, "falsey", true},
        {R"({"v":"00"})", 0, 0.0, "00", true},
        {R"({"v":" 0"})", 0, 0.0, " 0", true},
        {R"({"v":"0.0"})", 0, 0.0, "0.0", true},
        {R"({"v":false})", 0, 0.0, "", false},
        {R"({"v":-1})", -1, -1.0, "-1", true},
        {R"({"v":0})", 0, 0.0, "0", false},
        {R"({"v":[]})", 0, 0.0, "", false},
        {R"({"v":{"a":1}})", 0, 0.0, "", true},
        {R"({"v":99999999999})", 2147483647, 99999999999.0, "99999999999", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.json);
        Json::Value v = parse(r.json);
        EXPECT_EQ(MyDatabase::JsonValueToInt(v), r.asInt);
        EXPECT_DOUBLE_EQ(MyDatabase::JsonValueToDouble(v), r.asDouble);
        EXPECT_EQ(MyDatabase::JsonValueToString(v), r.asString);
        EXPECT_EQ(MyDatabase::JsonValueToBool(v), r.asBool);
    }
    // A negative number becomes 0 instead of wrapping round to 4294967293.
    EXPECT_EQ(MyDatabase::JsonValueToUnInt(parse(R"({"v":-3})")), 0u);
    EXPECT_EQ(MyDatabase::JsonValueToUnInt(parse(R"({"v":"42x"})")), 42u);
}

// JsonCpp's own lookup by name raises an error on an array or a string, so code that reads an
// answer of unexpected shape depends on these helpers giving null instead.
TEST(JsonScalars, ReadingAMissingMemberOfANonObjectNeverThrows) {
    Json::Value arr(Json::arrayValue);
    arr.append(1);
    EXPECT_TRUE(jsonscalar::member(arr, "code").isNull());
    EXPECT_TRUE(jsonscalar::member(Json::Value("text"), "code").isNull());
    EXPECT_TRUE(jsonscalar::element(Json::Value(5), 3).isNull());
    EXPECT_EQ(jsonscalar::element(arr, 0).asInt(), 1);
}

// A text with fewer than three fields gives 0, and so does "M:euro:500", although its last field
// is a number.
TEST(RewardText, MaterialCountOfATriple) {
    MyDatabase* db = MyDatabase::share();
    EXPECT_EQ(db->getMaterialFromFormatString("P:1001:3"), 3);
    EXPECT_EQ(db->getMaterialFromFormatString("M:euro:500"), 0);
    EXPECT_EQ(db->getMaterialFromFormatString("P:1001"), 0);
    EXPECT_EQ(db->getMaterialFromFormatString(""), 0);
}

TEST(JsonReader, RejectsWhatIsNotJsonAndSurvivesDeepNesting) {
    Json::Value v;
    EXPECT_FALSE(MyDatabase::ParseJson("<html>", &v));
    EXPECT_TRUE(v.isNull());
    // A parser that recurses once per bracket without a limit could run out of stack here; the
    // text must be refused instead. The next line shows that the same value can be used again
    // after failures.
    EXPECT_FALSE(MyDatabase::ParseJson(std::string(100000, '['), &v));
    EXPECT_TRUE(MyDatabase::ParseJson("[1]", &v));
}

}  // namespace
