// The value encoder every builder uses and the URL form the log sees.
#include <gtest/gtest.h>

#include "net/NetUrl.h"

namespace {

TEST(NetUrl, EncodeValue) {
    // The fields are std::string and not const char* because one row holds a zero byte: built from
    // a plain pointer, "a\0b" would end after "a".
    struct Row { std::string in, out; };
    // Encoding goes byte by byte with upper-case hex digits, so a two-byte UTF-8 letter gives two
    // escapes. A percent sign is encoded as well, so "100%" becomes "100%25" and decodes back to
    // itself.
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
        // Names as the server reads them: percent-decoded, any case, "[]" dropped.
        {"http://h/i.php?c=x&%73id=S&P%57D=p&pass%77ord=q", "http://h/i.php?c=x&%73id=*&P%57D=*&pass%77ord=*"},
        {"http://h/i.php?pwd[]=a&pwd%5B%5D=b&SID[]=c", "http://h/i.php?pwd[]=*&pwd%5B%5D=*&SID[]=*"},
        {"http://h/i.php?session%5Fid=a&Access_Token=b&refresh_token=c",
         "http://h/i.php?session%5Fid=*&Access_Token=*&refresh_token=*"},
        // ";" separates parameters as "&" does.
        {"http://h/i.php?c=x;sid=S;dbc=2&token=T;n=1", "http://h/i.php?c=x;sid=*;dbc=2&token=*;n=1"},
        // The whole family of secret names.
        {"http://h/i.php?passwd=1&newpwd=2&oldpwd=3&ticket=4&signature=5&auth=6&key=7&apikey=8&secret=9",
         "http://h/i.php?passwd=*&newpwd=*&oldpwd=*&ticket=*&signature=*&auth=*&key=*&apikey=*&secret=*"},
        // Names that only look alike stay.
        {"http://h/i.php?sids=1&keys=2&monkey=3&sid_x=4&usersid=5",
         "http://h/i.php?sids=1&keys=2&monkey=3&sid_x=4&usersid=5"},
        // "user:password@" and the fragment never reach the log.
        {"http://ann:hunter2@h:8080/i.php?c=x&n=1", "http://h:8080/i.php?c=x&n=1"},
        {"http://tok@h/i.php?c=x", "http://h/i.php?c=x"},
        {"http://h/i.php?c=x&n=1#sid=S&frag", "http://h/i.php?c=x&n=1"},
        {"http://a:b@h#x", "http://h"},
        {"http://h/i.php?c=x&mail=a@b.c", "http://h/i.php?c=x&mail=a@b.c"},
        {"http://h/i.php?sid=%zz&x=%4", "http://h/i.php?sid=*&x=%4"},
        {"", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(neturl::redact(r.in), r.out) << r.in;
}

TEST(NetUrl, SecretNames) {
    struct Row { const char* name; bool secret; };
    // The name is decoded first and then compared as a whole in any case: "%53id" becomes "Sid"
    // and matches. One trailing "[]" is dropped, so "sid[][]" still ends in "[]" and does not
    // match, and "[]" alone leaves an empty name. A lone "%" is an incomplete escape and must be
    // handled without reading past the end.
    const Row rows[] = {
        {"sid", true},      {"SiD", true},   {"%53id", true}, {"sid[]", true},   {"sid%5b%5d", true},
        {"session_id", true}, {"session+id", false}, {"token", true}, {"to%6Ben", true},
        {"sid[", false},    {"[]", false},   {"", false},     {"sid[][]", false}, {"%", false},
        {"uname", false},   {"dbc", false},  {"c", false},
    };
    for (const Row& r : rows) EXPECT_EQ(neturl::isSecretParam(r.name), r.secret) << r.name;
}

}  // namespace
