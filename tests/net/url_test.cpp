// The value encoder every builder uses and the URL form the log sees.
#include <gtest/gtest.h>

#include "net/NetUrl.h"

namespace {

TEST(NetUrl, EncodeValue) {
    struct Row { std::string in, out; };
    const Row rows[] = {
        {"Az09-._~", "Az09-._~"},
        {"a b", "a%20b"},
        {"x&sid=1", "x%26sid%3D1"},
        {"100%", "100%25"},
        {"1,2", "1%2C2"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("a\0b", 3), "a%00b"},
        {"", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(neturl::encodeValue(r.in), r.out) << r.in;
}

TEST(NetUrl, RedactHidesEverySecretValue) {
    struct Row { const char* in; const char* out; };
    const Row rows[] = {
        {"http://h/i.php?t=json&__rnt=5&c=init/main&sid=S3CR3T&dbc=2",
         "http://h/i.php?t=json&__rnt=5&c=init/main&sid=*&dbc=2"},
        {"http://h/i.php?sid=S3CR3T", "http://h/i.php?sid=*"},
        {"http://h/i.php?c=passport/login&dbc=1&uid=7&password=pw&time=9&sign=abc",
         "http://h/i.php?c=passport/login&dbc=1&uid=7&password=*&time=9&sign=*"},
        {"http://h/i.php?c=game/login&snsid=u&session=tok&Token=t2", "http://h/i.php?c=game/login&snsid=u&session=*&Token=*"},
        {"http://h/i.php?c=x&sid=&dbc=", "http://h/i.php?c=x&sid=*&dbc="},
        // A root set without "?" must not let the session through.
        {"http://h/api/__rnt=1&c=init/main&sid=S3CR3T&dbc=2", "http://h/api/__rnt=1&c=init/main&sid=*&dbc=2"},
        {"http://h/plain", "http://h/plain"},
    };
    for (const Row& r : rows) EXPECT_EQ(neturl::redact(r.in), r.out) << r.in;
}

}  // namespace
