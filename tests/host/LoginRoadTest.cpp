// The whole login road as the demo plays it, against stand-in servers
// started here (as "host serve" starts them): a new and an existing
// account, the requests and their parameters, the city load, and no secret
// in any line the road or the library logs.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <sstream>

#include "LoginRoad.h"
#include "RoadStory.h"
#include "eng/Log.h"
#include "standin/ScriptedAccount.h"
#include "standin/StandInServer.h"
#include "standin/TestFiles.h"
#include "standin/UpdateServer.h"
#include "standin/UpdateSite.h"

namespace {

struct Road {
    testsupport::StandInServer game;
    std::unique_ptr<testsupport::ScriptedAccount> account;
    testsupport::UpdateServer update;
    std::unique_ptr<testsupport::UpdateSite> site;
    LoginRoadResult result;
    std::string printed;
    std::vector<std::string> logged;
    bool reached = false;

    void play(bool registered, bool announceLibrary = false) {
        testsupport::ScriptedAccountConfig cfg;
        cfg.registered = registered;
        account = std::make_unique<testsupport::ScriptedAccount>(cfg);
        account->install(game);
        testsupport::UpdateSiteConfig siteCfg;
        siteCfg.announceLibrary = announceLibrary;
        site = std::make_unique<testsupport::UpdateSite>(siteCfg);
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(update.start());
        site->install(update);

        LoginRoadOptions o;
        o.res = GAME_DEMO_RES;
        o.outDir = testsupport::makeTempDir("road_test");
        o.account = "road-player";
        o.urlRoot = game.urlRoot();
        o.updateUrl = update.url("");
        o.soKey = site->publicKeyHex();
        std::mutex m;
        eng::setLogVerbose(true);
        eng::setLogSink([this, &m](eng::LogLevel, const std::string& tag, const std::string& text) {
            std::lock_guard<std::mutex> g(m);
            logged.push_back(tag + ": " + text);
        });
        std::ostringstream out;
        reached = playLoginRoad(o, result, out);
        eng::setLogSink(nullptr);
        eng::setLogVerbose(false);
        printed = out.str();
        game.stop();
        update.stop();
        std::string cmd = "rm -rf '" + o.outDir + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot clean " << o.outDir;
    }

    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& r : game.requests())
            if (r.call != "init/timer") out.push_back(r.call);
        return out;
    }
    const testsupport::RecordedRequest* first(const std::string& call) const {
        static testsupport::RecordedRequest found;
        for (const auto& r : game.requests())
            if (r.call == call) return &(found = r);
        return nullptr;
    }
    // Every request the game server was sent is printed, in the order sent.
    void expectEveryRequestPrinted() const {
        std::vector<std::string> printedCalls, sent;
        for (const std::string& l : roadstory::printedRequests(printed)) printedCalls.push_back(roadstory::callOf(l));
        for (const auto& r : game.requests()) sent.push_back(r.call);
        EXPECT_EQ(printedCalls, sent) << printed;
        EXPECT_EQ(roadstory::printedRequests(printed), result.requests);
    }
    // No secret value appears in any printed or logged line.
    void expectNoSecrets() const {
        const std::vector<std::string> secrets = {account->issuedSid(), "desktop-session", "desktop-token",
                                                  "svc-token"};
        for (const std::string& s : secrets) {
            ASSERT_FALSE(s.empty());
            EXPECT_EQ(printed.find(s), std::string::npos) << s;
            for (const std::string& line : logged) EXPECT_EQ(line.find(s), std::string::npos) << s << " in " << line;
        }
    }
};

TEST(LoginRoad, ANewAccountCreatesItsManagerAndReachesTheCity) {
    Road road;
    road.play(false);
    ASSERT_TRUE(road.reached) << road.result.failure << "\n" << road.printed;
    EXPECT_EQ(road.result.screens, (std::vector<std::string>{"Logo", "Download", "SelServer", "CreateRole"}));
    const std::vector<std::string> calls = road.calls();
    const std::vector<std::string> head(calls.begin(), calls.begin() + std::min<size_t>(calls.size(), 8));
    EXPECT_EQ(head, (std::vector<std::string>{"game/service", "game/login", "game/register", "init/main",
                                              "award/onlineInfo", "state/getNum", "mail/getTotal", "award/dayInfo"}));
    EXPECT_TRUE(road.account->refusals().empty());
    EXPECT_EQ(road.first("game/service")->param("snsid"), "road-player");
    EXPECT_EQ(road.first("game/login")->param("dbc"), "9");  // the recent server
    const auto* reg = road.first("game/register");
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->param("hero"), "1");
    EXPECT_FALSE(reg->param("name").empty());
    EXPECT_EQ(road.account->managerName(), reg->param("name"));
    // The package was downloaded and unpacked on the way.
    EXPECT_NE(road.printed.find("DS_INSTALL_RES_LIST"), std::string::npos);
    EXPECT_NE(road.printed.find("road: city load at step 100"), std::string::npos);
    // One picture per road screen, the loading screen, then the city itself.
    ASSERT_EQ(road.result.snapshots.size(), 6u);
    EXPECT_NE(road.result.snapshots.back().find("city.png"), std::string::npos);
    // The city's picture shows the city: the seven-day targets, which open
    // by themselves after the first entry, were put away before it was taken.
    const size_t closed = road.printed.find("road:   close the seven-day targets\n");
    ASSERT_NE(closed, std::string::npos) << road.printed;
    EXPECT_GT(road.printed.find("road: screen MainUI (city)"), closed);
    EXPECT_NE(road.result.cityScene.find("MainUI tag="), std::string::npos);
    EXPECT_EQ(road.result.cityScene.find("CDayinfo"), std::string::npos) << "the seven-day targets stood over the city";
    EXPECT_EQ(road.result.cityScene.find("tag=1139 "), std::string::npos);
    // Putting them away asks for the welfare events, which the story shows
    // between the close and the city.
    const size_t show = road.printed.find("road:   request c=huodong/show&", closed);
    EXPECT_LT(show, road.printed.find("road: screen MainUI (city)")) << road.printed;
    road.expectEveryRequestPrinted();
    road.expectNoSecrets();
}

TEST(LoginRoad, AnExistingAccountGoesStraightToTheCity) {
    Road road;
    road.play(true);
    ASSERT_TRUE(road.reached) << road.result.failure << "\n" << road.printed;
    EXPECT_EQ(road.result.screens, (std::vector<std::string>{"Logo", "Download", "SelServer"}));
    const std::vector<std::string> calls = road.calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"game/service", "game/login", "init/main", "award/onlineInfo"}));
    EXPECT_EQ(road.first("game/register"), nullptr);
    EXPECT_TRUE(road.account->refusals().empty()) << road.account->refusals()[0];
    road.expectEveryRequestPrinted();
    road.expectNoSecrets();
}

TEST(LoginRoad, AnAnnouncedLibraryEndsTheRoadWithARestart) {
    Road road;
    road.play(false, true);
    EXPECT_FALSE(road.reached) << road.printed;
    EXPECT_TRUE(road.result.restartRequested);
    EXPECT_NE(road.printed.find("DS_DOWNLOAD_CLIENT"), std::string::npos);
    EXPECT_EQ(road.game.requestCount(), 0u);  // no login
}

}  // namespace
