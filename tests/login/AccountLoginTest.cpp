// The account login screens against the stand-in game server: the passport
// registration road to the server list, the password checks of the
// registration panel, the login button, and the waiting screen.
#include <string>
#include <vector>

#include "LoginWorld.h"
#include "eng/UserDefault.h"
#include "city/GameSet.h"
#include "login/Login.h"
#include "net/MyDatabase.h"
#include "standin/SceneQuery.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"

namespace {

// Drives the login screens with real taps and frames while a local server gives canned answers.
// The fixture registers the screens, queues the answers and starts the root layer; a test then
// opens a screen, fills its fields, taps, and steps frames until the next screen or panel shows.
// What was sent is read back from the server's recorded requests, and what was logged from the
// text the fixture gathers. The order in each test matters: stored users, server roots and cleared
// request lists must be in place before the tap that depends on them.
constexpr const char* kKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuv[]";

class AccountLogin : public LoginWorld {
protected:
    void SetUp() override {
        LoginWorld::SetUp();
        screens::fill<screens::Op::gotoLogin>(&Login::create);
        screens::fill<screens::Op::gotoGameEntry>(&GameEntry::create);
        MyDatabase::setPassportSignKey(kKey);
        // The three answers carry different times so that a signature reveals which one it was
        // built from: the user call is signed with 1700000000 from this answer, the register call
        // with 1700000100 from the user answer.
        server.answer("passport/time", R"({"code":0,"data":{"time":"1700000000"}})");
        server.answer("passport/user", R"({"code":0,"data":{"uid":"p77","time":"1700000100"}})");
        server.answer("passport/register", R"({"code":0,"data":{"uid":"p77","time":"1700000200"}})");
        server.answer("game/service", R"({"code":0,"data":{"token":"svc-token","newest":{"sid":"10","name":"N"},)"
                                      R"("recent":{"sid":"9","name":"R"},"platform":[{"sid":"9","name":"R"}]}})");
        startRoot();
        frames(2);
        // The sink goes in after the root layer has started and run two frames, so the log
        // searches cover only what a test itself causes.
        eng::setLogSink([this](eng::LogLevel, const std::string&, const std::string& text) { logged += text + "\n"; });
    }
    void TearDown() override {
        // The key is set through a static call and would otherwise stay in force after this
        // fixture is gone.
        MyDatabase::setPassportSignKey("PlaceholderPassportSigningKeyReplaceInARealBuild[]");
        LoginWorld::TearDown();
    }
    // Gives null when nothing hangs under tag 1011 or when the node there is no Login.
    Login* openLogin() {
        ml->gotoLogin();
        return dynamic_cast<Login*>(ml->getChildByTag(1011));
    }
    static void type(MEditText* field, const std::string& text) { field->setInputText(text); }
    std::string logged;
};

TEST_F(AccountLogin, UpdateScreenOpensLoginWithTwoFieldsAndTwoButtons) {
    // The user must be stored before the screen opens, since the fields are expected to come up
    // already filled from it.
    db->saveUser("stored-name", "stored-pw");
    ml->gotoDownload();
    auto* update = dynamic_cast<Download*>(ml->getChildByTag(MainLayer::kTagDownload));
    ASSERT_NE(update, nullptr);
    update->gotoLogin();
    frames(1);
    auto* login = dynamic_cast<Login*>(ml->getChildByTag(1011));
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(ml->getChildByTag(MainLayer::kTagDownload), nullptr);
    EXPECT_TRUE(login->loginPanel()->isVisible());
    EXPECT_EQ(login->registerPanel(), nullptr);
    EXPECT_EQ(login->nameField()->getInputText(), "stored-name");
    EXPECT_EQ(login->passwordField()->getInputText(), "stored-pw");
    EXPECT_TRUE(login->passwordField()->isPasswordMode());
    EXPECT_NE(login->loginButton(), nullptr);
    EXPECT_NE(login->loginRegisterButton(), nullptr);
}

// Register: time, user, the registration panel with the new uid, register
// (signed, the password raw), then the server list and its screen. Nothing
// secret is logged and the stored password is only the sealed form.
TEST_F(AccountLogin, RegistrationRoadReachesTheServerList) {
    Login* login = openLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(touchinjector::tapRect(login->loginRegisterButton()->touchRect()));
    // The registration panel does not exist until it is first asked for, so the pointer is tested
    // before its visibility. It appears only after the time and user calls are answered.
    ASSERT_TRUE(stepUntil([login] { return login->registerPanel() && login->registerPanel()->isVisible(); }));
    EXPECT_FALSE(login->loginPanel()->isVisible());
    EXPECT_EQ(login->registerNameField()->getInputText(), "p77");
    // The ampersand, hash and space would cut or garble a query string if sent unescaped, so
    // getting the same text back at the server proves the escaping. The plain word at the end
    // serves the searches for leaks below.
    const std::string password = "pa&ss#1 secret";
    type(login->registerPasswordField(), password);
    type(login->registerConfirmField(), password);
    ASSERT_TRUE(touchinjector::tapRect(login->registerButton()->touchRect()));
    ASSERT_TRUE(stepUntil([this] { return ml->getChildByTag(1006) != nullptr; }));
    EXPECT_EQ(ml->getChildByTag(1011), nullptr);
    EXPECT_EQ(calls(), (std::vector<std::string>{"passport/time", "passport/user", "passport/register", "game/service"}));

    const testsupport::RecordedRequest* user = nullptr;
    const testsupport::RecordedRequest* reg = nullptr;
    const testsupport::RecordedRequest* service = nullptr;
    // The three pointers point into this local copy, so it has to live as long as they are used.
    // The loop would keep the last request of a kind, but the list of calls checked above holds
    // one of each.
    std::vector<testsupport::RecordedRequest> all = server.requests();
    for (const auto& r : all) {
        if (r.call == "passport/user") user = &r;
        if (r.call == "passport/register") reg = &r;
        if (r.call == "game/service") service = &r;
    }
    ASSERT_TRUE(user && reg && service);
    EXPECT_EQ(user->params.count("uid"), 0u);
    EXPECT_EQ(user->params.count("password"), 0u);
    // With no uid or password to send yet, the signed text is just the time, a dash and the key.
    EXPECT_EQ(user->param("sign"), MyDatabase::md5Hex(std::string("1700000000-") + kKey));
    EXPECT_EQ(reg->param("password"), password);
    EXPECT_EQ(reg->param("uid"), "p77");
    // Here the signed text is p77, the password, 1700000100 and the key, joined by dashes. The
    // password goes in as typed, not in its escaped form, so signing after escaping would give
    // another digest.
    EXPECT_EQ(reg->param("sign"), MyDatabase::md5Hex("p77-" + password + "-1700000100-" + kKey));
    EXPECT_EQ(reg->param("sign").size(), 32u);
    EXPECT_EQ(service->param("snsid"), "p77");
    EXPECT_EQ(service->param("session"), "");

    const std::string stored = eng::UserDefault::getInstance()->getStringForKey("userpassword");
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("secret"), std::string::npos);
    // Reading the user back shows that the sealed form still opens to the exact password, which
    // the two checks on the stored text alone would not.
    db->readUser();
    EXPECT_EQ(db->getUserPasswrod(), password);
    // Searching for the fragment as well as the whole password also catches a logged URL: escaping
    // changes the ampersand, hash and space but leaves the last word readable.
    for (const std::string& secret : {password, std::string("secret"), std::string(kKey), reg->param("sign"),
                                      user->param("sign"), std::string("svc-token")})
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
}

TEST_F(AccountLogin, EmptyOrUnequalPasswordsSendNothing) {
    Login* login = openLogin();
    ASSERT_TRUE(touchinjector::tapRect(login->loginRegisterButton()->touchRect()));
    ASSERT_TRUE(stepUntil([login] { return login->registerPanel() && login->registerPanel()->isVisible(); }));
    // Opening the panel has itself sent requests. They must be finished before the list is
    // cleared, or a late one would be counted against the refused passwords.
    ASSERT_TRUE(settle());
    server.clearRequests();
    // Two empty fields are equal and still refused, and "abc" against an empty confirmation
    // reports the empty field, not the difference. So the check for emptiness comes before the
    // comparison.
    const struct {
        const char* password;
        const char* confirm;
        const char* dialog;
    } cases[] = {{"", "", "c_login_password_notnull"},
                 {"abc", "", "c_login_password_notnull"},
                 {"abc", "abd", "c_login_password_unequal"}};
    for (const auto& c : cases) {
        type(login->registerPasswordField(), c.password);
        type(login->registerConfirmField(), c.confirm);
        ASSERT_TRUE(touchinjector::tapRect(login->registerButton()->touchRect()));
        frames(3);
        EXPECT_EQ(NetQueue::share()->size(), 0u) << c.dialog;
        EXPECT_NE(scenequery::findByText(ml, c.dialog), nullptr) << c.dialog;
        // The first two cases expect the same text, so a dialog left open would let the second
        // pass without showing one of its own.
        ml->hideDialog();
    }
    EXPECT_TRUE(calls().empty());
    // Back shows the login panel again.
    MButton* back = nullptr;
    // The back button is reached through its picture, whose parent is the button. A match whose
    // parent is no MButton casts to null and the search goes on to the next.
    for (eng::Node* n : scenequery::findByDescription(login->registerPanel(), "lg_btn_back_up.png"))
        if (!back) back = dynamic_cast<MButton*>(n->getParent());
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(touchinjector::tapRect(back->touchRect()));
    frames(1);
    EXPECT_TRUE(login->loginPanel()->isVisible());
    EXPECT_FALSE(login->registerPanel()->isVisible());
}

TEST_F(AccountLogin, LoginButtonSendsThePasswordOnlyToASafeServer) {
    Login* login = openLogin();
    type(login->nameField(), "coach");
    type(login->passwordField(), "pw-login-1");
    const std::string root = db->getUrlRootSetting();
    // Under this plain http root the tap must queue nothing. The fixture's own root is kept aside
    // and put back for the second tap, which uses the same typed fields.
    db->setUrlRootSetting("http://game.example/index.php?t=json&");
    ASSERT_TRUE(touchinjector::tapRect(login->loginButton()->touchRect()));
    frames(2);
    EXPECT_EQ(NetQueue::share()->size(), 0u);
    // Stored all the same (sealed), with both remember flags.
    db->readUser();
    EXPECT_EQ(db->getUserName(), "coach");
    EXPECT_TRUE(db->getUserNameStatus());
    EXPECT_TRUE(db->getUserPasswordStatus());

    db->setUrlRootSetting(root);
    ASSERT_TRUE(touchinjector::tapRect(login->loginButton()->touchRect()));
    ASSERT_TRUE(stepUntil([this] { return ml->getChildByTag(1006) != nullptr; }));
    // A single call here also shows that the first, refused tap was not held back and sent later.
    ASSERT_EQ(calls(), (std::vector<std::string>{"game/service"}));
    EXPECT_EQ(server.requests()[0].param("session"), "pw-login-1");
    EXPECT_EQ(logged.find("pw-login-1"), std::string::npos);
}

TEST_F(AccountLogin, GameEntryClosesOnceTheShellLoggedIn) {
    ml->gotoGameEntry();
    auto* entry = dynamic_cast<GameEntry*>(ml->getChildByTag(1012));
    ASSERT_NE(entry, nullptr);
    // Pressing the login callback alone must not close the screen, which is still there three
    // frames later; only the reported login success below takes it away.
    entry->btn_Login_Callback(nullptr);  // the waiting screen has no button of its own bound to it
    frames(3);
    EXPECT_NE(ml->getChildByTag(1012), nullptr);
    DownloadTask::share()->loginSuccess();
    frames(2);
    EXPECT_EQ(ml->getChildByTag(1012), nullptr);
}

// The settings panel's switch of account: the update screen again, whose
// login step logs the channel account out instead of logging in.
TEST_F(AccountLogin, SwitchAccountFromSettingsLogsTheChannelOut) {
    // The card is recorded as up to date, so the update screen takes the short road without
    // clearing old resources.
    writeLocalVersion("1.0.3", "2");
    installShell();
    screens::fill<screens::Op::gotoGameSet>(&GameSet::create);
    ml->gotoGameSet();
    auto* set = dynamic_cast<GameSet*>(ml->getChildByTag(1075));
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(touchinjector::tapRect(set->accountButton()->touchRect()));
    ASSERT_TRUE(stepUntil([this] { return ml->getChildByTag(MainLayer::kTagDownload) != nullptr; }, 10));
    EXPECT_EQ(ml->getChildByTag(1075), nullptr);
    runDownload(Download::DS_RELOGIN);
    EXPECT_EQ(shell.logouts, 1);
    EXPECT_EQ(shell.logins, 0);
    // The flag is spent by that one logout, so a later login step is a login again.
    EXPECT_FALSE(ml->isLogoutOnNextLogin());
}

}  // namespace
