// The stand-in server's scripted account: the login road's answers and
// the session checks, over loopback HTTP.
#include <gtest/gtest.h>
#include <httplib.h>
#include <json/reader.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "standin/CityAnswers.h"
#include "standin/ItemAnswers.h"
#include "standin/ScriptedAccount.h"
#include "standin/TrainingAnswers.h"
#include "standin/StandInServer.h"

using testsupport::ScriptedAccount;
using testsupport::ScriptedAccountConfig;
using testsupport::StandInServer;

namespace {

// One reply taken out of the code, msg and data envelope. The code starts at -99, so a request
// that got no reply or no readable JSON fails a check for 0 instead of passing as a success.
struct Answer {
    int code = -99;
    std::string msg;
    Json::Value data;
};

// Gives a test its own account and its own running server, so what one test registers or spends is
// not there in the next. A derived fixture that needs other settings must change config before it
// calls this SetUp, because the account is built from it here.
class ScriptedAccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        account = std::make_unique<ScriptedAccount>(config);
        account->install(server);
        // The port is asked for when a call is made, after this start has succeeded.
        ASSERT_TRUE(server.start());
    }

    // Sends the query as part of the URL, with a single blank as the body. The text is appended as
    // it stands, so a caller must percent-encode reserved characters in its values.
    Answer call(const std::string& query) {
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Post("/index.php?t=json&" + query, " ", "text/plain");
        Answer a;
        if (!res) return a;
        Json::Value root;
        Json::CharReaderBuilder b;
        std::unique_ptr<Json::CharReader> reader(b.newCharReader());
        // A body that does not parse returns the untouched Answer, with code -99, an empty msg and
        // null data.
        if (!reader->parse(res->body.data(), res->body.data() + res->body.size(), &root, nullptr)) return a;
        a.code = root["code"].asInt();
        a.msg = root["msg"].asString();
        a.data = root["data"];
        return a;
    }

    std::string loginSid(const std::string& dbc) {
        Answer a = call("c=game/login&snsid=me&session=desktop-session&time=1&dbc=" + dbc);
        // An ASSERT cannot be used in a function that returns a value, so a refused login is
        // recorded here and the test runs on. With null data the sid comes back as an empty
        // string, which callers may check before using it.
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
    // In this answer a sid is a server's number, the kind of value login takes as dbc. The sid
    // that login returns is a session instead.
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
    // The & in the name travels as %26, since a bare one would end the name parameter at "Ann".
    // The checks below expect it decoded, both in the account and in what init/main sends back.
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
    // Logging in again opens a new session and does not hand back the earlier sid.
    EXPECT_NE(again.data["sid"].asString(), sid);
}

TEST_F(ScriptedAccountTest, WrongSessionSidOrDbcIsRefused) {
    EXPECT_EQ(call("c=game/service&session=other&snsid=me&dbc=1").msg, "session_error");
    EXPECT_EQ(call("c=game/login&snsid=me&session=desktop-session&dbc=55").msg, "dbc_error");
    EXPECT_EQ(call("c=game/login&snsid=&session=desktop-session&dbc=10").msg, "session_error");
    std::string sid = loginSid("9");
    // The sid used here was opened on server 9. Server 10 can be logged in to as well, yet this
    // sid with dbc=10 gives dbc_error, because a session holds for the server it was opened on.
    // The register case passes the session checks and is refused for its empty name.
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
    // The three refusals before the login and the four in the table make seven. The successful
    // login and the mail call add none.
    EXPECT_EQ(account->refusals().size(), 3u + 4u);
}

// The stadium's answers: the arena's minutes, the stages of the chapter
// named by P2 (won up to the open team 3), a rival's card under the key asked.
TEST_F(ScriptedAccountTest, StadiumAnswersFollowTheirParameters) {
    std::string sid = loginSid("10");
    const std::string head = "&sid=" + sid + "&dbc=10";
    EXPECT_EQ(call("c=init/hedge" + head).data.asInt(), 45);
    // A chapter that is not open still answers with code 0 and an empty page list, so the sizes of
    // ids tell the cases apart.
    struct Case {
        const char* p2;
        std::vector<int> ids;
        std::vector<int> stars;
    } cases[] = {
        {"1", {1, 2, 3}, {3, 2, 0}},
        {"2", {}, {}},  // beyond the open team
        {"0", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p2);
        Answer a = call("c=stage/getInfo" + head + "&P1=0&P2=" + c.p2);
        ASSERT_EQ(a.code, 0) << a.msg;
        const Json::Value& pages = a.data["page"];
        // Stops the case on a different size, because the loop below indexes ids and stars by the
        // page's position.
        ASSERT_EQ(pages.size(), c.ids.size());
        for (Json::ArrayIndex i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i]["id"].asInt(), c.ids[i]);
            int won = 0;
            // Counts the entries of val that equal 1, so the first stage must have three of them,
            // the second two and the third none.
            for (const Json::Value& v : pages[i]["val"]) won += v.asInt() == 1;
            EXPECT_EQ(won, c.stars[i]);
        }
        // The answer repeats P2 as the second part of path. An empty P2 is expected as 0, which is
        // also what atoi gives for it.
        EXPECT_EQ(a.data["path"][1].asInt(), std::atoi(c.p2));
    }
    Answer card = call("c=user/info" + head + "&key=321");
    ASSERT_EQ(card.code, 0);
    EXPECT_EQ(card.data["info"]["uid"].asInt(), 321);
    EXPECT_EQ(card.data["info"]["name"].asString(), "Rival 321");
    EXPECT_EQ(call("c=user/info&sid=bogus&dbc=10&key=1").msg, "sid_error");
}

// Builds its own account instead of using the fixture, because registered must be set before the
// account is made.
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
    // Searches the raw body, so this depends on the JSON being written without a space after the
    // colon.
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

// The feature answers beside the account change its club as the player
// acts: each act is answered once, its repeat refused; a pack use and a
// construction show in the next init/main.
class ClubAnswersTest : public ScriptedAccountTest {
protected:
    // The order matters: registered is set before the base SetUp builds the account, and the login
    // comes last because it needs the running server.
    void SetUp() override {
        config.registered = true;
        ScriptedAccountTest::SetUp();
        testsupport::installCityAnswers(server, *account);
        testsupport::installItemAnswers(server, *account);
        testsupport::installTrainingAnswers(server, *account);
        // Starts with & so that act can append it after a call's own parameters.
        session = "&sid=" + loginSid("10") + "&dbc=10";
    }
    Answer act(const std::string& query) { return call("c=" + query + session); }
    // The count of the pack item `key` init/main sends (0 when absent).
    int packCount(int key) {
        const Answer main = act("init/main");
        for (const Json::Value& item : main.data["props"])
            if (item["key"].asInt() == key) return item["num"].asInt();
        return 0;
    }
    std::string session;
};

// The cases run in order on one club, so an earlier act changes what a later one meets. Collecting
// the training's gain ends it, which is why the repeat finds no training. Using three balls
// empties that item, so even a repeat for one is refused.
TEST_F(ClubAnswersTest, AnActIsAnsweredOnceAndItsRepeatRefused) {
    struct Case {
        const char* first;   // the act
        const char* repeat;  // the same act again, which the club no longer allows
        const char* refusal;
    } cases[] = {
        {"task/tjTask&id=2002", "task/tjTask&id=2002", "award_got"},      // the chapter task's reward
        {"award/gpvip&id=3", "award/gpvip&id=3", "award_got"},            // the VIP 3 gift (1 and 2 claimed before)
        {"train/baseTrain&key=9003&type=1", "train/baseTrain&key=9003&type=1", "hero_inTrain"},
        {"train/getExp&key=9003", "train/getExp&key=9003", "train_notExist"},  // needs the training above
        {"houqin/Hequip&Bkey=11&type=0", "houqin/Hequip&Bkey=11&type=0", "props_notEnough"},  // one blueprint
        {"bag/onuse&key=10&num=3&HKey=0", "bag/onuse&key=10&num=1&HKey=0", "props_notEnough"},
    };
    for (const Case& c : cases) {
        const Answer once = act(c.first);
        EXPECT_EQ(once.code, 0) << c.first << ": " << once.msg;
        const Answer again = act(c.repeat);
        EXPECT_NE(again.code, 0) << c.repeat;
        EXPECT_EQ(again.msg, c.refusal) << c.repeat;
    }
    EXPECT_EQ(packCount(10), 0);  // the balls were used up
    EXPECT_EQ(packCount(11), 0);  // the blueprint made the boots
    EXPECT_EQ(packCount(27), 1);
}

TEST_F(ClubAnswersTest, AConstructionRaisesTheLevelInitMainReportsAndCostsEuro) {
    // Asks init/main afresh on each use. It gives -1 for a building that is not listed, which
    // keeps that apart from a listed one at level 0.
    auto level = [&](int id) {
        const Answer main = act("init/main");
        for (const Json::Value& b : main.data["build"])
            if (b["id"].asInt() == id) return b["val"].asInt();
        return -1;
    };
    // Read before the construction, so the later check compares the balance across that one
    // purchase, from level 0 to level 1 at buildingPrice(1).
    const long long euro = act("init/main").data["money"]["euro"].asInt64();
    EXPECT_EQ(level(106), 0);
    const Answer built = act("build/lvup&id=106");
    ASSERT_EQ(built.code, 0) << built.msg;
    EXPECT_EQ(built.data["lv"].asInt(), 1);
    EXPECT_EQ(level(106), 1);
    EXPECT_EQ(act("init/main").data["money"]["euro"].asInt64(), euro - testsupport::buildingPrice(1));
    EXPECT_EQ(act("build/lvup&id=999").msg, "build_notExist");
}
