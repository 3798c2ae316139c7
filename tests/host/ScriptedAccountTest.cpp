// The stand-in server's scripted account: the login road's answers and
// the session checks, over loopback HTTP.
#include <gtest/gtest.h>
#include <httplib.h>
#include <json/reader.h>

#include <memory>

#include "support/ScriptedAccount.h"
#include "support/StandInServer.h"

using testsupport::ScriptedAccount;
using testsupport::ScriptedAccountConfig;
using testsupport::StandInServer;

namespace {

struct Answer {
    int code = -99;
    std::string msg;
    Json::Value data;
};

class ScriptedAccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        account = std::make_unique<ScriptedAccount>(config);
        account->install(server);
        ASSERT_TRUE(server.start());
    }

    Answer call(const std::string& query) {
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Post("/index.php?t=json&" + query, " ", "text/plain");
        Answer a;
        if (!res) return a;
        Json::Value root;
        Json::CharReaderBuilder b;
        std::unique_ptr<Json::CharReader> reader(b.newCharReader());
        if (!reader->parse(res->body.data(), res->body.data() + res->body.size(), &root, nullptr)) return a;
        a.code = root["code"].asInt();
        a.msg = root["msg"].asString();
        a.data = root["data"];
        return a;
    }

    std::string loginSid(const std::string& dbc) {
        Answer a = call("c=game/login&snsid=me&session=desktop-session&time=1&dbc=" + dbc);
        EXPECT_EQ(a.code, 0) << a.msg;
        return a.data["sid"].asString();
    }

    ScriptedAccountConfig config;
    StandInServer server;
    std::unique_ptr<ScriptedAccount> account;
};

TEST_F(ScriptedAccountTest, ServerListNamesNewestRecentAndEveryServer) {
    Answer a = call("c=game/service&session=desktop-session&snsid=me&time=1&dbc=1");
    ASSERT_EQ(a.code, 0);
    EXPECT_EQ(a.data["newest"]["sid"].asString(), "100");
    EXPECT_EQ(a.data["recent"]["sid"].asString(), "9");
    ASSERT_EQ(a.data["platform"].size(), 3u);
    EXPECT_EQ(a.data["platform"][0]["sid"].asString(), "10");
}

TEST_F(ScriptedAccountTest, NewAccountRegistersThenLoadsItsClub) {
    std::string sid = loginSid("10");
    ASSERT_FALSE(sid.empty());
    EXPECT_EQ(account->chosenDbc(), "10");
    // No manager yet: init/main is refused.
    EXPECT_EQ(call("c=init/main&sid=" + sid + "&dbc=10").msg, "user_notExist");
    Answer r = call("c=game/register&sid=" + sid + "&dbc=10&key=&name=Ann%26Co&hero=3");
    ASSERT_EQ(r.code, 0) << r.msg;
    EXPECT_EQ(account->managerName(), "Ann&Co");
    EXPECT_EQ(account->heroId(), "3");
    Answer m = call("c=init/main&sid=" + sid + "&dbc=10");
    ASSERT_EQ(m.code, 0);
    EXPECT_EQ(m.data["info"]["name"].asString(), "Ann&Co");
    EXPECT_EQ(m.data["info"]["area"].asInt(), 10);
    EXPECT_GT(m.data["hero"].size(), 0u);
    // A second login now finds the manager.
    Answer again = call("c=game/login&snsid=me&session=desktop-session&time=2&dbc=10");
    EXPECT_TRUE(again.data["regchk"].asBool());
    EXPECT_NE(again.data["sid"].asString(), sid);
}

TEST_F(ScriptedAccountTest, WrongSessionSidOrDbcIsRefused) {
    EXPECT_EQ(call("c=game/service&session=other&snsid=me&dbc=1").msg, "session_error");
    EXPECT_EQ(call("c=game/login&snsid=me&session=desktop-session&dbc=55").msg, "dbc_error");
    EXPECT_EQ(call("c=game/login&snsid=&session=desktop-session&dbc=10").msg, "session_error");
    std::string sid = loginSid("9");
    struct Case {
        std::string query, key;
    } cases[] = {
        {"c=init/timer&sid=bogus&dbc=9", "sid_error"},
        {"c=init/timer&dbc=9", "sid_error"},
        {"c=award/onlineInfo&sid=" + sid + "&dbc=10", "dbc_error"},
        {"c=game/register&sid=" + sid + "&dbc=9&name=", "name_empty"},
    };
    for (const Case& c : cases) {
        Answer a = call(c.query);
        EXPECT_NE(a.code, 0) << c.query;
        EXPECT_EQ(a.msg, c.key) << c.query;
    }
    EXPECT_EQ(call("c=mail/getTotal&sid=" + sid + "&dbc=9").code, 0);
    EXPECT_EQ(account->refusals().size(), 3u + 4u);
}

TEST(ScriptedAccountRegistered, LoginReportsTheManager) {
    ScriptedAccountConfig cfg;
    cfg.registered = true;
    ScriptedAccount account(cfg);
    StandInServer server;
    account.install(server);
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Post("/index.php?t=json&c=game/login&snsid=me&session=desktop-session&dbc=100", " ",
                           "text/plain");
    ASSERT_TRUE(res);
    EXPECT_NE(res->body.find("\"regchk\":true"), std::string::npos) << res->body;
    // A session opened without the login road serves the city's calls.
    EXPECT_EQ(account.openSession("55"), "");
    std::string sid = account.openSession("10");
    ASSERT_FALSE(sid.empty());
    res = client.Post("/index.php?t=json&c=init/main&sid=" + sid + "&dbc=10", " ", "text/plain");
    ASSERT_TRUE(res);
    EXPECT_NE(res->body.find("\"name\":\"Coach\""), std::string::npos) << res->body;
}

}  // namespace
