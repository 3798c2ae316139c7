// The passport and token calls: the digest, the signed URLs as they are
// queued, the refusal of a plain-http server, and the parsers.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/MNetData.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"

namespace {

// The expected signatures below hold for this key only, so changing a single character here
// invalidates them.
constexpr const char* kKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuv[]";

std::string percentDecoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A "%" counts as an escape only when two hex digits follow it: "%41" becomes 4 * 16 + 1 =
        // 65, the letter A. The bounds test keeps a cut-off "%4" at the end as plain text.
        if (s[i] == '%' && i + 2 < s.size() && Utils::hexDigit(s[i + 1]) >= 0 && Utils::hexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(Utils::hexDigit(s[i + 1]) * 16 + Utils::hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The query parameters of a URL, decoded (a value holding "&" arrives whole
// only when it was encoded).
std::multimap<std::string, std::string> paramsOf(const std::string& url) {
    // A multimap keeps repeated names, so the count() checks can prove that a parameter is missing
    // altogether.
    std::multimap<std::string, std::string> out;
    size_t q = url.find('?');
    std::string query = q == std::string::npos ? url : url.substr(q + 1);
    for (const std::string& part : Utils::split(query, "&")) {
        size_t eq = part.find('=');
        if (eq == std::string::npos) continue;
        // Decoding comes after the split at "&" and at the first "=", so an encoded separator
        // inside a value cannot cut it in two.
        out.emplace(percentDecoded(part.substr(0, eq)), percentDecoded(part.substr(eq + 1)));
    }
    return out;
}

std::string param(const std::multimap<std::string, std::string>& p, const std::string& name) {
    auto it = p.find(name);
    // The marker tells a missing parameter from one that was sent empty, which the pcid check
    // relies on.
    return it == p.end() ? std::string("(absent)") : it->second;
}

class PassportCalls : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink ignores the level, so whatever is logged lands in `log`. It captures this
        // fixture, so TearDown has to remove it before the object goes away.
        eng::setLogSink([this](eng::LogLevel, const std::string&, const std::string& text) { log += text + "\n"; });
        MNetData::destroy();
        NetQueue::share()->clear();
        db = MyDatabase::share();
        db->setUrlRootSetting("https://passport.example/index.php?t=json&");
        MyDatabase::setPassportSignKey(kKey);
        LoginState& login = MNetData::share()->login;
        // The two times differ on purpose: a call that sent or signed the wrong one would show it
        // in its URL.
        login.passportTime = "1700000000";
        login.passportUserId = "p123";
        login.passportLoginTime = "1700000555";
    }
    void TearDown() override {
        // Clearing the queue does not lower the count of open requests. The loop after it ends
        // those one by one, so that the next test starts from 0 on the shared database object.
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->setUrlRootSetting(MyDatabase::kDefaultUrlRoot);
        MyDatabase::setPassportSignKey("PlaceholderPassportSigningKeyReplaceInARealBuild[]");
        MNetData::destroy();
        eng::setLogSink(nullptr);
    }
    // The URL of the one queued request, which must be `req`.
    std::string queuedUrl(NetPacketReqBase& req) {
        EXPECT_EQ(NetQueue::share()->size(), 1u);
        // Compares addresses: the queue holds the request object itself, so its URL can be read
        // while it waits.
        EXPECT_EQ(NetQueue::share()->getCommandBegin(), &req);
        return req.getUrl();
    }
    MyDatabase* db = nullptr;
    std::string log;
};

TEST(Md5, Rfc1321TestSuite) {
    // The lengths matter as well as the texts. MD5 works on 64-byte blocks and adds a marker byte
    // and an 8-byte length: 62 characters + 9 = 71 spill into a second block, and the 80-character
    // input fills more than one block by itself.
    const struct {
        const char* in;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(MyDatabase::md5Hex(c.in), c.digest) << '"' << c.in << '"';
}

TEST_F(PassportCalls, TimeCallCarriesOnlyTheFrame) {
    ASSERT_TRUE(db->RPassPortTimePacket());
    const std::string url = queuedUrl(PassportTimeReq::mInstance);
    EXPECT_NE(url.find("c=passport/time&dbc=1"), std::string::npos) << url;
    EXPECT_EQ(url.find("sid="), std::string::npos);
    EXPECT_EQ(db->getOpenRequests(), 1);
}

TEST_F(PassportCalls, UserCallSignsTheTimeAloneAndCarriesNoUidOrPassword) {
    ASSERT_TRUE(db->RPassportUserPacket());
    const auto p = paramsOf(queuedUrl(PassportUserReq::mInstance));
    EXPECT_EQ(param(p, "c"), "passport/user");
    EXPECT_EQ(param(p, "dbc"), "1");
    EXPECT_EQ(param(p, "pf"), "nemtu");
    EXPECT_EQ(param(p, "time"), "1700000000");
    EXPECT_EQ(param(p, "sign"), "0bd3d86803fbec71b0cc5dd1cef725fc");
    // SetUp did fill in a user id, so its absence here means that the call leaves it out, not that
    // there was nothing to send.
    EXPECT_EQ(p.count("uid"), 0u);
    EXPECT_EQ(p.count("password"), 0u);
    EXPECT_EQ(p.count("sid"), 0u);
}

// A password holding "&" and "#" is signed raw and arrives whole.
TEST_F(PassportCalls, RegisterAndLoginSignTheRawValues) {
    ASSERT_TRUE(db->RPassportRegisterPacket("pa&ss#1"));
    auto p = paramsOf(queuedUrl(PassportRegisterReq::mInstance));
    EXPECT_EQ(param(p, "c"), "passport/register");
    EXPECT_EQ(param(p, "uid"), "p123");
    EXPECT_EQ(param(p, "password"), "pa&ss#1");
    // Registering sends passportLoginTime, while the login further down sends passportTime. Each
    // signature is tied to its own time.
    EXPECT_EQ(param(p, "time"), "1700000555");
    EXPECT_EQ(param(p, "sign"), "7c70a19aa3d86235a36ccbbf73e4f850");
    EXPECT_EQ(param(p, "pcid"), "");
    EXPECT_EQ(db->getOpenRequests(), 1);
    // queuedUrl() expects exactly one queued request, so the register call has to go before the
    // login is sent. Its open request stays counted, and the login adds none, so the count remains
    // 1.
    NetQueue::share()->clear();

    ASSERT_TRUE(db->RPassportLoginPacket("p123", "pa&ss#1"));
    p = paramsOf(queuedUrl(PassportLoginReq::mInstance));
    EXPECT_EQ(param(p, "c"), "passport/login");
    EXPECT_EQ(param(p, "time"), "1700000000");
    EXPECT_EQ(param(p, "sign"), "04591cb9dc7d45686df1103a3d6ec953");
    // The login leaves touch on.
    EXPECT_EQ(db->getOpenRequests(), 1);
}

TEST_F(PassportCalls, SignatureFollowsEveryInput) {
    // Sends a register call and returns its signature. Password, user id, login time and key are
    // then varied one at a time, each put back before the next, so a difference can come only from
    // the input under test. The last check returns to the base value, which shows that nothing was
    // left changed.
    auto signOf = [this](const std::string& password) {
        NetQueue::share()->clear();
        EXPECT_TRUE(db->RPassportRegisterPacket(password));
        return param(paramsOf(PassportRegisterReq::mInstance.getUrl()), "sign");
    };
    const std::string base = signOf("other");
    EXPECT_EQ(base, "cf2de7a0ae28ef816ef95d506d44893c");
    EXPECT_NE(signOf("other2"), base);
    MNetData::share()->login.passportUserId = "p124";
    EXPECT_NE(signOf("other"), base);
    MNetData::share()->login.passportUserId = "p123";
    MNetData::share()->login.passportLoginTime = "1700000556";
    EXPECT_NE(signOf("other"), base);
    MNetData::share()->login.passportLoginTime = "1700000555";
    MyDatabase::setPassportSignKey(std::string(kKey).replace(0, 1, "Z"));
    EXPECT_NE(signOf("other"), base);
    MyDatabase::setPassportSignKey(kKey);
    EXPECT_EQ(signOf("other"), base);
}

TEST_F(PassportCalls, NothingSecretReachesTheLog) {
    db->RPassportUserPacket();
    db->RPassportRegisterPacket("hunter2secret");
    NetQueue::share()->clear();
    db->RPassportLoginPacket("p123", "hunter2secret");
    // The third text is the signature that the user call carries for the fixed time and key, so a
    // logged URL would be caught by it.
    for (const char* secret : {"hunter2secret", kKey, "0bd3d86803fbec71b0cc5dd1cef725fc"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(PassportCalls, PlainHttpIsRefusedLoopbackAndHttpsAreNot) {
    const struct {
        const char* root;
        bool safe;
    } cases[] = {
        {"https://passport.example/index.php?t=json&", true},
        {"HTTPS://passport.example:8443/index.php?t=json&", true},
        {"http://127.0.0.1:8080/index.php?t=json&", true},
        {"http://localhost/index.php?t=json&", true},
        {"http://[::1]:99/index.php?t=json&", true},
        {"http://passport.example/index.php?t=json&", false},
        {"http://127.0.0.1.evil.example/index.php?t=json&", false},
        {"http://127.0.0.1@evil.example/index.php?t=json&", false},
        {"ftp://passport.example/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        db->setUrlRootSetting(c.root);
        EXPECT_EQ(db->isPasswordTransportSafe(), c.safe) << c.root;
        NetQueue::share()->clear();
        EXPECT_EQ(db->RPassportLoginPacket("p123", "pw"), c.safe) << c.root;
        // A refused call must also leave the queue empty; returning false alone would not keep the
        // password from being sent.
        EXPECT_EQ(NetQueue::share()->size(), c.safe ? 1u : 0u) << c.root;
    }
    db->setUrlRootSetting("http://passport.example/index.php?t=json&");
    EXPECT_FALSE(db->RPassPortTimePacket());
    EXPECT_FALSE(db->RPassportUserPacket());
    EXPECT_FALSE(db->RPassportRegisterPacket("pw"));
    EXPECT_EQ(NetQueue::share()->size(), 0u);
    // A refused call gets no answer that could close it again, so it must not be counted as open.
    EXPECT_EQ(db->getOpenRequests(), 0);
}

TEST_F(PassportCalls, ParsersFillThePassportTexts) {
    LoginState& login = MNetData::share()->login;
    db->ParsePassPortTime(R"({"code":0,"data":{"time":1700000999}})");
    // The time arrives as a JSON number and is kept as text, the form in which the calls send it.
    EXPECT_EQ(login.passportTime, "1700000999");
    // Which parser: 0 user, 1 register, 2 login.
    const struct {
        int parser;
        const char* body;
        const char* uid;
        const char* time;
    } cases[] = {
        {0, R"({"code":0,"data":{"uid":"u1","time":"11"}})", "u1", "11"},
        {1, R"({"code":0,"data":{"uid":42,"time":12}})", "42", "12"},
        {2, R"({"code":0,"data":{"uid":"u3","time":"13"}})", "u3", "13"},
        {2, "not json", "", ""},
    };
    // The rows share one login state and build on each other. Before the last row it holds "u3"
    // and "13", so the empty texts expected there prove that an unreadable answer overwrites the
    // old values.
    for (const auto& c : cases) {
        const NetAnswer answer(c.body);
        if (c.parser == 0) db->ParsePassportUser(answer);
        if (c.parser == 1) db->ParsePassportRegister(answer);
        if (c.parser == 2) db->ParsePassportLogin(answer);
        EXPECT_EQ(login.passportUserId, c.uid) << c.body;
        EXPECT_EQ(login.passportLoginTime, c.time) << c.body;
    }
}

TEST_F(PassportCalls, TokenAnswerKeepsWhatItLacks) {
    db->setSid("s9");
    db->setServerAreaId("4");
    db->RGameTokenPacket();
    const auto p = paramsOf(queuedUrl(GameTokenReq::mInstance));
    EXPECT_EQ(param(p, "c"), "game/token");
    EXPECT_EQ(param(p, "sid"), "s9");
    // The area id set above goes out as dbc, where the passport calls in the tests above carry 1.
    EXPECT_EQ(param(p, "dbc"), "4");
    EXPECT_EQ(db->getOpenRequests(), 0);
    // Neither value is reset by TearDown, and the database object is shared, so they have to be
    // cleared here for the tests that follow.
    db->setSid("");
    db->setServerAreaId("");

    LoginState& login = MNetData::share()->login;
    db->ParseGameToken(R"({"code":0,"data":{"token":"tok-1","snsid":"user-7"}})");
    EXPECT_EQ(login.token, "tok-1");
    EXPECT_EQ(login.snsid, "user-7");
    // An answer without a token, or without any data, leaves the stored token alone, unlike the
    // passport parsers, which blank their texts on an unreadable answer.
    db->ParseGameToken(R"({"code":0,"data":{"snsid":"user-8"}})");
    EXPECT_EQ(login.token, "tok-1");
    EXPECT_EQ(login.snsid, "user-8");
    db->ParseGameToken(R"({"code":0})");
    EXPECT_EQ(login.token, "tok-1");
    EXPECT_EQ(log.find("tok-1"), std::string::npos);
}

}  // namespace
