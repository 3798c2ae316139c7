// The server list calls and the server selection, over loopback HTTP.
#include <gtest/gtest.h>

#include "LoginWorld.h"
#include "city/MainUI.h"
#include "eng/Audio.h"
#include "widgets/Dialog.h"
#include "widgets/DialogOps.h"
#include "widgets/MLabel.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"

namespace {

// Server ids come both as JSON numbers and as text, so the parser has to take either form. The
// platform list is in the order 10, 9, 100, which is neither numeric nor text order, so a missing
// sort shows up.
const char* const kList =
    R"({"code":0,"data":{"token":"t0k","newest":{"sid":100,"name":"Hundred"},"recent":{"sid":"9","name":"Nine"},)"
    R"("platform":[{"sid":10,"name":"Ten"},{"sid":"9","name":"Nine"},{"sid":"100","name":"Hundred"}]}})";

// Most tests here follow one road: start the root layer, load a list through a real request to the
// loopback server, open the selection screen under tag 1006, then tap nodes and read the screen or
// the requests the server received.
class SelServerTest : public LoginWorld {
protected:
    // The list answered and parsed, as the update screen's request leaves it.
    void loadList(const std::string& answer = kList) {
        // The answer has to be in place before the request goes out. A failed ASSERT in this
        // helper only returns from the helper: the calling test runs on with the failure recorded.
        server.answer("game/service", answer);
        db->RGameServicePacket("player-1700000000", "desktop-session", "1");
        ASSERT_TRUE(stepUntil([this] { return netIdle(); }));
    }
    SelServer* open() {
        installShell();
        startRoot();
        ml->goOutLogo();
        ml->gotoSelServer();
        frames(2);
        return dynamic_cast<SelServer*>(ml->getChildByTag(1006));
    }
    // The root layer started, the list answered and the screen opened on it.
    SelServer* openOnList() {
        startRoot();
        loadList();
        ml->goOutLogo();
        ml->gotoSelServer();
        frames(2);
        // The cast gives null when nothing, or a node of another type, sits under the tag, so
        // callers check the pointer before they use it.
        return dynamic_cast<SelServer*>(ml->getChildByTag(1006));
    }
    // The login texts the channel delivered.
    static void deliverLogin(const std::string& pair = "player-1700000000") {
        DownloadTask::share()->setQOFParam(pair, "desktop-session");
    }
    // This is the total of effects played so far, so a test takes a count beforehand and compares
    // differences.
    size_t clicks() const { return eng::AudioEngine::getInstance()->callsNamed("playEffect").size(); }
    // Gives null when the table has no cell for the row. The highlight node serves two uses: its
    // visibility shows the selection, and its place gives the tap something to aim at.
    eng::Node* rowHighlight(SelServer* s, unsigned row) {
        eng::TableViewCell* c = s->getTable()->cellAtIndex(row);
        return c ? c->getChildByTag(SelServer::kTagHighlight) : nullptr;
    }
    // Finds the icon by looking for its frame name in the description of each direct child. An
    // empty result means the row shows neither icon.
    std::string rowIcon(eng::Node* cell) {
        for (eng::Node* n : cell->getChildren()) {
            std::string d;
            n->describe(d);
            for (const char* icon : {"ss_new_Icon.png", "ss_firle_Icon.png"})
                if (d.find(icon) != std::string::npos) return icon;
        }
        return "";
    }
};

TEST_F(SelServerTest, TheListIsSortedBySidTextAndTheLoginPairSplitAtItsLastDash) {
    startRoot();
    loadList();
    // This is a reference into the shared data, so the checks after the later loadList see the new
    // contents without fetching the list again.
    const SelServerSC& l = MNetData::share()->login.servers;
    std::vector<std::string> sids;
    for (const ServerItemSC& s : l.platform) sids.push_back(s.sid);
    // "10" is a prefix of "100" and so sorts before it, and "9" comes last because the byte '9' is
    // greater than '1'. A numeric sort would give 9, 10, 100.
    EXPECT_EQ(sids, (std::vector<std::string>{"10", "100", "9"}));  // byte-wise
    EXPECT_EQ(l.platform[0].index, 3);                             // "10" came first
    // The answer holds the number 100 here; it is kept as text.
    EXPECT_EQ(l.newest.sid, "100");
    EXPECT_EQ(l.newest.index, 1);
    EXPECT_EQ(l.recent.name, "Nine");
    EXPECT_EQ(l.token, "t0k");

    // The cut is made at the last dash, so "a-b-c-42" gives "a-b-c" and "42". Without a dash the
    // whole text is the snsid and the time is empty.
    struct Case {
        const char* pair;
        const char* snsid;
        const char* time;
    } cases[] = {{"player-1700000000", "player", "1700000000"},
                 {"a-b-c-42", "a-b-c", "42"},
                 {"nodash", "nodash", ""}};
    for (const Case& c : cases) {
        // Dropping the requests of the case before makes requests()[0] the one sent by this case.
        server.clearRequests();
        db->RGameServicePacket(c.pair, "desktop-session", "1");
        ASSERT_TRUE(stepUntil([this] { return netIdle(); }));
        ASSERT_EQ(server.requestCount(), 1u);
        const auto r = server.requests()[0];
        EXPECT_EQ(r.param("snsid"), c.snsid) << c.pair;
        EXPECT_EQ(r.param("time"), c.time) << c.pair;
        EXPECT_EQ(r.param("session"), "desktop-session");
        EXPECT_EQ(r.param("pf"), "m48tev");
        EXPECT_EQ(r.param("ver"), "1.0.3");
        // The parameter has to be absent altogether; an empty sid in the request would fail here.
        EXPECT_EQ(r.params.count("sid"), 0u);
    }
    // No "platform", "newest" or "recent": an empty list and empty servers.
    loadList(R"({"code":0,"data":{}})");
    // The three servers of the earlier answers must be gone: an answer without a list empties the
    // stored one and does not leave it as it was.
    EXPECT_TRUE(l.platform.empty());
    EXPECT_EQ(l.recent.sid, "");
}

TEST_F(SelServerTest, WhetherTheAccountHasAManager) {
    // The default differs by call. In a login answer a missing regchk means no manager, while in a
    // main answer a missing or non-boolean regchk means there is one; only a plain false says
    // otherwise.
    struct Case {
        const char* name;
        bool main;  // c=game/main, else c=game/login
        const char* data;
        bool registered;
    } cases[] = {
        {"login with regchk", false, R"({"sid":"s9","regchk":true})", true},
        {"login with regchk false", false, R"({"sid":"s9","regchk":false})", false},
        {"login without regchk", false, R"({"sid":"s9"})", false},
        {"main without regchk", true, R"({})", true},
        {"main with regchk false", true, R"({"regchk":false})", false},
        {"main with regchk not a boolean", true, R"({"regchk":"no"})", true},
    };
    startRoot();
    for (const Case& c : cases) {
        // The flag starts as the opposite of the expected value, so a case passes only if the
        // answer really set it. For "main without regchk" it starts false and has to become true.
        MNetData::share()->mGameMain.mRegister = !c.registered;
        server.answer(c.main ? "game/main" : "game/login", std::string(R"({"code":0,"data":)") + c.data + "}");
        if (c.main)
            db->RGameMainPacket();
        else
            db->RGameLoginPacket("player-1", "desktop-session");
        ASSERT_TRUE(stepUntil([this] { return netIdle(); }));
        EXPECT_EQ(MNetData::share()->mGameMain.mRegister, c.registered) << c.name;
        if (!c.main) {
            EXPECT_EQ(db->getSid(), "s9") << c.name;
        }
    }
}

TEST_F(SelServerTest, OpensWithTheRecentServerSelectedAndRowsInSidOrder) {
    SelServer* s = openOnList();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getSelectedSid(), "9");
    auto* recent = dynamic_cast<RecentServer*>(s->getChildByTag(SelServer::kTagRecent));
    auto* newest = dynamic_cast<RecommentServer*>(s->getChildByTag(SelServer::kTagNewest));
    ASSERT_TRUE(recent && newest && recent->getHighlight() && newest->getHighlight());
    EXPECT_TRUE(recent->getHighlight()->isVisible());
    EXPECT_FALSE(newest->getHighlight()->isVisible());
    ASSERT_EQ(s->numberOfCellsInTableView(s->getTable()), 3u);
    // Rows follow the text order 10, 100, 9, so "Hundred" is row 1 and "Nine" is row 2.
    EXPECT_NE(scenequery::findByText(s->getTable()->cellAtIndex(1), "Hundred"), nullptr);
    // Row 1 is the newest server and row 2 the recent one, which is why their icons differ.
    EXPECT_EQ(rowIcon(s->getTable()->cellAtIndex(1)), "ss_new_Icon.png");
    EXPECT_EQ(rowIcon(s->getTable()->cellAtIndex(2)), "ss_firle_Icon.png");
    // Pressing start logs in to the recent server.
    deliverLogin();
    // Both answers are set before the tap because a login that succeeds with regchk true goes
    // straight on to init/main.
    server.answer("game/login", R"({"code":0,"data":{"sid":"s1","regchk":true}})");
    server.answer("init/main", R"({"code":0,"data":{}})");
    touchinjector::tapNode(s->getStartButton());
    // Waiting for an idle network alone could end at once, before the tap has sent anything. The
    // count includes the list request, so two means the login has gone out as requests()[1].
    ASSERT_TRUE(stepUntil([this] { return server.requestCount() >= 2 && netIdle(); }));
    EXPECT_EQ(server.requests()[1].call, "game/login");
    // The login names the selected server in dbc.
    EXPECT_EQ(server.requests()[1].param("dbc"), "9");
}

TEST_F(SelServerTest, TheRecentServerIsNewestShowsTheNewIcon) {
    startRoot();
    loadList(R"({"code":0,"data":{"newest":{"sid":"9","name":"Nine"},"recent":{"sid":"9","name":"Nine"},)"
             R"("platform":[{"sid":"9","name":"Nine"}]}})");
    ml->gotoSelServer();
    frames(2);
    auto* s = dynamic_cast<SelServer*>(ml->getChildByTag(1006));
    auto* recent = dynamic_cast<RecentServer*>(s->getChildByTag(SelServer::kTagRecent));
    // When one server is both newest and recent, the new icon wins over the one for the recent
    // server.
    EXPECT_EQ(rowIcon(recent->getTable()->cellAtIndex(0)), "ss_new_Icon.png");
}

TEST_F(SelServerTest, TouchingRowsSelectsAndClicksOncePerChange) {
    ::mkdir((packaged + "music").c_str(), 0755);
    // Clicks are counted as playEffect calls on the engine, so the sound file, the effect switch
    // and the music gate are all prepared before the screen opens.
    testsupport::writeFile(packaged + "music/click_button.mp3", "mp3");
    startRoot();
    AudioManager* audio = AudioManager::share();
    audio->init();
    audio->setEffectEnabled(true);
    audio->openMusicGate();
    loadList();
    ml->gotoSelServer();
    frames(2);
    auto* s = dynamic_cast<SelServer*>(ml->getChildByTag(1006));
    ASSERT_NE(s, nullptr);
    auto* recent = dynamic_cast<RecentServer*>(s->getChildByTag(SelServer::kTagRecent));
    auto* newest = dynamic_cast<RecommentServer*>(s->getChildByTag(SelServer::kTagNewest));
    const size_t before = clicks();
    // The same main-list row twice: one click; then another row: a second.
    touchinjector::tapNode(rowHighlight(s, 2));
    touchinjector::tapNode(rowHighlight(s, 2));
    // Server 9 was already selected as the recent one when the screen opened, yet the first touch
    // of its row clicks. Only the repeated touch is silent.
    EXPECT_EQ(clicks() - before, 1u);
    EXPECT_EQ(s->getSelectedSid(), "9");
    touchinjector::tapNode(rowHighlight(s, 0));
    EXPECT_EQ(clicks() - before, 2u);
    EXPECT_EQ(s->getSelectedSid(), "10");
    EXPECT_TRUE(rowHighlight(s, 0)->isVisible());
    EXPECT_FALSE(rowHighlight(s, 2)->isVisible());
    // The main list's highlights were checked straight after the tap; the recent panel's is
    // checked after a frame has passed.
    frameStep();
    EXPECT_FALSE(recent->getHighlight()->isVisible());
    // The newest server's row: its own first touch clicks; the main list
    // follows the selection.
    touchinjector::tapNode(newest->getHighlight());
    frameStep();
    EXPECT_EQ(clicks() - before, 3u);
    EXPECT_EQ(s->getSelectedSid(), "100");
    EXPECT_TRUE(newest->getHighlight()->isVisible());
    // Server 100 is row 1 of the main list, so the choice made in the newest panel has moved the
    // highlight there from row 0.
    EXPECT_TRUE(rowHighlight(s, 1)->isVisible());
    EXPECT_FALSE(rowHighlight(s, 0)->isVisible());
}

TEST_F(SelServerTest, StartSendsOnlyWithLoginTextsAndAgainAfterAFailedLogin) {
    SelServer* s = nullptr;
    startRoot();
    loadList();
    ml->gotoSelServer();
    frames(2);
    s = dynamic_cast<SelServer*>(ml->getChildByTag(1006));
    ASSERT_NE(s, nullptr);
    // The list request is dropped so that the counts below are of login requests alone.
    server.clearRequests();
    // No texts: the area is set, nothing is sent.
    ASSERT_TRUE(touchinjector::tapRect(s->getStartButton()->touchRect()));
    // Gives a request some frames in which to appear before the count of zero is trusted.
    frames(5);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(db->getServerAreaId(), "9");
    // A refused login keeps the texts, so start sends again.
    deliverLogin();
    server.answer("game/login", R"({"code":1,"msg":"session_error"})");
    ASSERT_TRUE(touchinjector::tapRect(s->getStartButton()->touchRect()));
    ASSERT_TRUE(stepUntil([this] { return server.requestCount() == 1 && netIdle(); }));
    frames(3);
    EXPECT_FALSE(DownloadTask::share()->getQofFirst().empty());
    server.answer("game/login", R"({"code":0,"data":{"sid":"s5","regchk":false}})");
    // Any dialog left from the refused login is taken away first, so that the next tap can reach
    // the start button.
    ml->hideDialog();
    ASSERT_TRUE(touchinjector::tapRect(s->getStartButton()->touchRect()));
    // The requests were not cleared, so the second login makes two. With regchk false no init/main
    // follows it, and the count stays at two.
    ASSERT_TRUE(stepUntil([this] { return server.requestCount() == 2 && netIdle(); }));
    frames(3);
    // Answered: the texts are used up and the manager creation opens.
    EXPECT_TRUE(DownloadTask::share()->getQofFirst().empty());
    EXPECT_EQ(ml->getChildByTag(1006), nullptr);
    EXPECT_NE(ml->getChildByTag(1013), nullptr);
}

// A c=init/main that fails after the login was answered leaves the player
// on the server list with a dialog; once it is closed, start goes the whole
// road again and the city loads.
TEST_F(SelServerTest, AfterAFailedInitMainStartReachesTheCity) {
    struct Case {
        const char* name;
        testsupport::CannedAnswer failure;
    };
    testsupport::CannedAnswer lost = testsupport::CannedAnswer::json(R"({"code":0,"data":{"user":{}}})");
    // The connection drops after five bytes of the body, so the JSON never arrives whole.
    lost.dropAfterBytes = 5;
    const Case cases[] = {
        {"connection lost mid-answer", lost},
        {"refused", testsupport::CannedAnswer::json(R"({"code":1,"msg":"serverBusy"})")},
        {"past the answer cap", testsupport::CannedAnswer::sized(2 * 1024 * 1024)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls these once for the whole test; calling them here gives each case a
        // fresh world. Tearing down first keeps the calls paired, since the framework has already
        // set up once.
        TearDown();
        SetUp();
        screens::fillCityAs<MainUI>(&MainUI::create);
        SelServer* s = openOnList();
        ASSERT_NE(s, nullptr);
        deliverLogin();
        server.clearRequests();
        server.answer("game/login", R"({"code":0,"data":{"sid":"s8","regchk":true}})");
        server.answer("init/main", R"({"code":0,"data":{}})");
        // The failure is used for one request only. The first init/main gets it, and the second
        // falls back to the standing good answer set above.
        server.answerOnce("init/main", c.failure);

        ASSERT_TRUE(touchinjector::tapRect(s->getStartButton()->touchRect()));
        ASSERT_TRUE(stepUntil([this] { return ml->getChildByTag(DialogOps::kTagDialog) != nullptr; }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(calls(), (std::vector<std::string>{"game/login", "init/main"}));
        auto* dialog = dynamic_cast<Dialog*>(ml->getChildByTag(DialogOps::kTagDialog));
        ASSERT_TRUE(dialog && dialog->getRightButton());
        ASSERT_FALSE(dialog->getLines().empty());
        EXPECT_FALSE(dialog->getLines()[0]->getString().empty());
        // Comparing the pointer shows that it is the same screen object, not a new one opened
        // after the failure.
        EXPECT_EQ(ml->getChildByTag(1006), s);  // still on the server list
        EXPECT_FALSE(ml->isLoading());

        // The player closes the dialog and presses start again.
        ASSERT_TRUE(touchinjector::tapRect(dialog->getRightButton()->touchRect()));
        frames(2);
        ASSERT_EQ(ml->getChildByTag(DialogOps::kTagDialog), nullptr);
        ASSERT_TRUE(touchinjector::tapRect(s->getStartButton()->touchRect()));
        ASSERT_TRUE(stepUntil([this] { return ml->getMainUI() != nullptr && !ml->isLoading(); }));
        const std::vector<std::string> sent = calls();
        ASSERT_GE(sent.size(), 4u);
        // Only the first four calls are compared, since the city may send more of its own once it
        // has loaded.
        EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 4),
                  (std::vector<std::string>{"game/login", "init/main", "game/login", "init/main"}));
        EXPECT_EQ(ml->getChildByTag(1006), nullptr);
        // The road went through: the login texts are used up.
        EXPECT_TRUE(DownloadTask::share()->getQofFirst().empty());
    }
}

}  // namespace
