// The hostile server's rewrites of an answer, as the hostile walk sends
// them: numbers at their ends (texts that are numbers too), or the two ends
// side by side, every list grown with copies of its first entry within the
// answer cap, data null; the envelope's code and message kept.
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include <memory>
#include <string>

#include "standin/HostileAnswers.h"

namespace {

using testsupport::Hostile;

constexpr size_t kCap = 1024 * 1024;
const char* const kAnswer =
    R"({"code":0,"msg":"ok","data":{"n":5,"neg":-3,"s":"12","t":"abc","f":1.5,"on":true,)"
    R"("rows":[{"id":1,"name":"a"},{"id":2,"name":"b"}],"byKey":{"7":{"lv":2}}},"upsert":{"M":"M:qiubi:50"}})";

Json::Value parsed(const std::string& body) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    std::string errors;
    EXPECT_TRUE(r->parse(body.data(), body.data() + body.size(), &v, &errors)) << errors;
    return v;
}

TEST(HostileAnswers, NumbersStandAtTheirEndsAndTheEnvelopeStays) {
    struct Case {
        Hostile h;
        const char* text;  // what a number becomes, as a text
    };
    const Case cases[] = {
        {Hostile::IntMax, "2147483647"},           {Hostile::IntMin, "-2147483648"},
        {Hostile::Int64Max, "9223372036854775807"}, {Hostile::Int64Min, "-9223372036854775808"},
        {Hostile::Huge, "1e300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::hostileName(c.h));
        const Json::Value v = parsed(testsupport::hostileBody(kAnswer, c.h, kCap));
        EXPECT_EQ(v["code"].asInt(), 0);
        EXPECT_EQ(v["msg"].asString(), "ok");
        const Json::Value& d = v["data"];
        if (c.h == Hostile::Huge) {
            EXPECT_DOUBLE_EQ(d["n"].asDouble(), 1e300);
            EXPECT_DOUBLE_EQ(d["rows"][1]["id"].asDouble(), 1e300);
        } else {
            EXPECT_EQ(std::to_string(d["n"].asInt64()), c.text);
            EXPECT_EQ(std::to_string(d["neg"].asInt64()), c.text);
            EXPECT_EQ(std::to_string(d["byKey"]["7"]["lv"].asInt64()), c.text);
        }
        EXPECT_EQ(d["s"].asString(), c.text);  // a number sent as a text
        EXPECT_EQ(d["t"].asString(), "abc");
        EXPECT_TRUE(d["on"].asBool());
        EXPECT_EQ(d["rows"][0]["name"].asString(), "a");
        EXPECT_EQ(v["upsert"]["M"].asString(), "M:qiubi:50");
    }
}

TEST(HostileAnswers, MixedEndsStandSideBySideAndNeighboursDiffer) {
    // In the answer, "n" and "neg" are neighbouring fields, and each entry
    // of "rows" carries its "id" beside its "num".
    const char* const kRows = R"({"code":0,"msg":"ok","data":{"n":5,"neg":-3,"s":"12",)"
                              R"("rows":[{"id":1,"num":4},{"id":2,"num":4},{"id":3,"num":4}]}})";
    struct Case {
        Hostile a, b;  // the two variants of one pair of ends: each field at the end in one of them
        long long end, beside, inwards;
    };
    const Case cases[] = {{Hostile::MixedMax, Hostile::MixedMaxOdd, 2147483647LL, -1, -1},
                          {Hostile::MixedMin, Hostile::MixedMinOdd, -2147483648LL, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::hostileName(c.a));
        const Json::Value a = parsed(testsupport::hostileBody(kRows, c.a, kCap));
        const Json::Value b = parsed(testsupport::hostileBody(kRows, c.b, kCap));
        EXPECT_EQ(a["code"].asInt(), 0);
        EXPECT_EQ(a["msg"].asString(), "ok");
        for (const Json::Value* v : {&a, &b}) {
            const Json::Value& d = (*v)["data"];
            // Neighbouring fields: one at the end, the other beside it.
            const long long n = d["n"].asInt64(), neg = d["neg"].asInt64();
            EXPECT_TRUE((n == c.end && neg == c.beside) || (n == c.beside && neg == c.end)) << n << " " << neg;
            // The entries of a list: each a step in from the one before, in
            // every field, so their ids differ.
            for (const char* field : {"id", "num"})
                for (Json::ArrayIndex i = 1; i < 3; ++i)
                    EXPECT_EQ(d["rows"][i][field].asInt64(), d["rows"][0][field].asInt64() + c.inwards * i) << field;
            const std::string s = d["s"].asString();  // a number sent as a text
            EXPECT_TRUE(s == std::to_string(c.end) || s == std::to_string(c.beside)) << s;
        }
        // Each field stands at the end in one variant of the pair, beside it
        // in the other: with the entries a step apart, a sum of a field
        // over distinct ids passes the end in one of them.
        const Json::Value& da = a["data"]["rows"][0];
        const Json::Value& db = b["data"]["rows"][0];
        for (const char* field : {"id", "num"}) {
            const long long x = da[field].asInt64(), y = db[field].asInt64();
            EXPECT_TRUE((x == c.end && y == c.beside) || (x == c.beside && y == c.end)) << field << " " << x << " " << y;
        }
    }
}

TEST(HostileAnswers, ListsGrowWithTheirFirstEntryWithinTheCap) {
    // Room for all 100,000 entries, and room for fewer.
    for (size_t cap : {size_t(8) * kCap, kCap}) {
        SCOPED_TRACE(cap);
        const std::string body = testsupport::hostileBody(kAnswer, Hostile::Lists, cap);
        EXPECT_LE(body.size(), cap);
        const Json::Value v = parsed(body);
        const Json::Value& rows = v["data"]["rows"];
        const Json::Value& byKey = v["data"]["byKey"];
        if (cap > kCap) {
            EXPECT_EQ(rows.size(), 100000u);
            EXPECT_EQ(byKey.size(), 100000u);
        } else {
            EXPECT_GT(rows.size(), 10000u);
            EXPECT_GT(byKey.size(), 10000u);
            EXPECT_LT(rows.size(), 100000u);
        }
        EXPECT_EQ(rows[1]["id"].asInt(), 2);  // the list's own entries first
        EXPECT_EQ(rows[rows.size() - 1]["id"].asInt(), 1);
        EXPECT_EQ(byKey["8"]["lv"].asInt(), 2);
        EXPECT_EQ(v["data"]["n"].asInt(), 5);
    }
}

TEST(HostileAnswers, DataNullAndWhatIsNoJsonObject) {
    const Json::Value v = parsed(testsupport::hostileBody(kAnswer, Hostile::NullData, kCap));
    EXPECT_TRUE(v["data"].isNull());
    EXPECT_TRUE(v.isMember("data"));
    EXPECT_EQ(v["code"].asInt(), 0);
    EXPECT_EQ(v["upsert"]["M"].asString(), "M:qiubi:50");
    for (const char* body : {"not json", "[1,2]", ""})
        EXPECT_EQ(testsupport::hostileBody(body, Hostile::IntMax, kCap), body);
}

}  // namespace
