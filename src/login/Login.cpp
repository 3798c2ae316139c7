/*
 * Drives the passport account login: two panels collect the name and password, and each server
 * answer decides the next request or screen. Login goes straight to the game service with the
 * typed texts. Registration first asks for the passport time, then for a user id, shows that id in
 * the second panel, registers the password and enters the game service with the id. Answers come
 * in through NetCmdReceived and are worked off in onAnswer, which reads the results from MNetData.
 * A second small screen starts the shell's login and polls until it is reported done.
 */
#include "login/Login.h"

#include "app/MainLayer.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "login/ScreenCreate.h"
#include "net/MyDatabase.h"
#include "platform/CallJava.h"
#include "update/DownloadTask.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {

constexpr const char* kTag = "Login";
const eng::Color3B kFieldColour(5, 44, 134);

// A captioned field: the caption label (black, 23) and the field to its right.
MEditText* addField(eng::Node* panel, const char* captionKey, const char* placeholderKey, float x, float y,
                    bool password) {
    // The caption is anchored at its right edge and the field at its left, so a gap of 10 stays
    // between them whatever the caption's length. For x = 390 the caption ends at 380 and the 240
    // wide field runs from 390 to 630.
    MLabel* caption = screenart::text(captionKey, 23);
    caption->setColor(eng::Color3B(0, 0, 0));
    caption->setAnchorPoint(eng::Vec2(1, 0.5f));
    caption->setPosition(x - 10, y);
    panel->addChild(caption, 1);
    MEditText* field = MEditText::create(panel, screenart::lang(placeholderKey).c_str(), eng::Size(240, 30),
                                         eng::TextHAlignment::LEFT, "Arial", 20);
    field->setColor(kFieldColour);
    field->setAnchorPoint(eng::Vec2(0, 0.5f));
    field->setPosition(x, y);
    field->setPasswordMode(password);
    panel->addChild(field, 1);
    return field;
}

MButton* addButton(eng::Node* panel, float x, float y, const char* up, const char* down, eng::Ref* target,
                   eng::SEL_MenuHandler selector) {
    MButton* b = screenart::button(x, y, up, down, target, selector);
    if (b) {
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        panel->addChild(b, 2);
    }
    return b;
}

// Builds a panel as a bare node with the frame picture centred in it. The node itself is given no
// position, so fields and buttons can be placed in screen coordinates, and hiding the node hides
// them together.
eng::Node* addPanel(eng::Node* screen, const char* base) {
    eng::Node* panel = eng::Node::create();
    screen->addChild(panel, 5);
    eng::Sprite* b = screenart::frame(base);
    b->setPosition(ScreenRect::Center());
    panel->addChild(b);
    return panel;
}

}  // namespace

Login* Login::create() { return eng::createAutoreleased<Login>(); }

Login::~Login() { screenart::removeSheet(kSheet); }

void Login::CreateLayer() {
    screenart::addSheet(kSheet);
    screenart::addSheet("public/public_res3.plist");
    // The stored login is read before the panel is built, because showLoginPanel fills its fields
    // from the name and password held by MyDatabase.
    MyDatabase::share()->readUser();
    mOrigin = screenart::centredBackground(this, "lg_background_login.png", &mSize, kTagBackground);
    showLoginPanel();
}

// Builds the panel on the first call and just shows it again on later ones, so the fields keep
// what was typed when the player comes back from registration.
void Login::showLoginPanel() {
    if (mLoginPanel) {
        mLoginPanel->setVisible(true);
        return;
    }
    const eng::Vec2 c = ScreenRect::Center();
    mLoginPanel = addPanel(this, "lg_login_base.png");
    MyDatabase* db = MyDatabase::share();
    mName = addField(mLoginPanel, "c_login_username", "c_login_pleaseinputusername", c.x - 90, c.y + 45, false);
    mName->setInputText(db->getUserName());
    mPassword = addField(mLoginPanel, "c_login_password", "c_login_pleaseinputpassword", c.x - 90, c.y - 5, true);
    mPassword->setInputText(db->getUserPasswrod());
    mLoginRegisterButton = addButton(mLoginPanel, c.x - 80, c.y - 75, "lg_btn_login_register_up.png",
                                     "lg_btn_login_register_down.png", this,
                                     menu_selector(Login::Btn_Login_Register_Callback));
    mLoginButton = addButton(mLoginPanel, c.x + 80, c.y - 75, "lg_btn_login_up.png", "lg_btn_login_down.png", this,
                             menu_selector(Login::Btn_Login_CallBack));
}

void Login::hideLoginPanel() {
    if (mLoginPanel) mLoginPanel->setVisible(false);
}

void Login::showRegisterPanel() {
    const std::string& uid = MNetData::share()->login.passportUserId;
    if (mRegisterPanel) {
        // A panel kept from an earlier visit still shows the earlier id, so the name is written
        // again; the two password fields keep their text.
        mRegisterPanel->setVisible(true);
        mRegName->setInputText(uid);
        return;
    }
    const eng::Vec2 c = ScreenRect::Center();
    mRegisterPanel = addPanel(this, "lg_register_base.png");
    mRegName = addField(mRegisterPanel, "c_login_username", "c_login_pleaseinputusername", c.x - 90, c.y + 60, false);
    mRegName->setInputText(uid);
    mRegPassword = addField(mRegisterPanel, "c_login_password", "c_login_pleaseinputpassword", c.x - 90, c.y + 15, true);
    mRegConfirm = addField(mRegisterPanel, "c_confirm_password", "c_login_pleaseinputpassword", c.x - 90, c.y - 30, true);
    mRegisterButton = addButton(mRegisterPanel, c.x + 80, c.y - 90, "lg_btn_register_reg_down.png",
                                "lg_btn_register_reg_up.png", this, menu_selector(Login::Btn_Register_And_Login_Callback));
    addButton(mRegisterPanel, c.x - 80, c.y - 90, "lg_btn_back_up.png", "lg_btn_back_down.png", this,
              menu_selector(Login::Btn_Register_Back_Callback));
}

void Login::hideRegisterPanel() {
    if (mRegisterPanel) mRegisterPanel->setVisible(false);
}

// The name, the password (sealed) and the two flags go to the stored login;
// the screen keeps them for the calls that follow.
void Login::keepAndStore(const std::string& name, const std::string& password) {
    mRememberName = true;
    mRememberPassword = true;
    MyDatabase* db = MyDatabase::share();
    db->saveUserName(name);
    db->savePassword(password);
    db->saveUPStatus(mRememberName, mRememberPassword);
    mAccountName = name;
    mAccountPassword = password;
}

void Login::Btn_Login_CallBack(eng::Ref*) {
    const std::string name = mName->getInputText();
    const std::string password = mPassword->getInputText();
    keepAndStore(name, password);
    MyDatabase* db = MyDatabase::share();
    // The password goes out as the session text.
    if (!db->isPasswordTransportSafe()) {
        ENG_LOGW(kTag, "login not sent: the server address is not https");
        return;
    }
    db->RGameServicePacket(name, password, "1");
}

void Login::Btn_Login_Register_Callback(eng::Ref*) {
    // Mode 0 makes the time answer lead to RPassportUserPacket, whose answer opens the
    // registration panel. It is set before the request so that the answer finds it in place.
    mPassportMode = 0;
    MyDatabase::share()->RPassPortTimePacket();
}

void Login::Btn_Register_And_Login_Callback(eng::Ref*) {
    mAccountName = mRegName->getInputText();
    const std::string password = mRegPassword->getInputText();
    const std::string confirm = mRegConfirm->getInputText();
    MainLayer* root = MainLayer::share();
    // The empty check comes first because two empty fields are equal and would pass the
    // comparison. "abc" with "" gives the not-null message, "abc" with "abd" the unequal one, and
    // in both cases no request goes out.
    if (password.empty() || confirm.empty()) {
        root->showDialogWithString(screenart::lang("c_login_password_notnull").c_str());
        return;
    }
    if (password != confirm) {
        root->showDialogWithString(screenart::lang("c_login_password_unequal").c_str());
        return;
    }
    // The password is kept until the register answer, when onAnswer stores it with mAccountName; a
    // failed registration therefore leaves the stored login as it was.
    mAccountPassword = password;
    MyDatabase::share()->RPassportRegisterPacket(password);
}

void Login::Btn_Register_Back_Callback(eng::Ref*) {
    hideRegisterPanel();
    showLoginPanel();
}

void Login::Btn_SaveUserName_Callback(eng::Ref* toggle) {
    if (auto* t = dynamic_cast<MToggleButton*>(toggle)) mRememberName = t->isSelected();
}

void Login::Btn_SavePassword_Callback(eng::Ref* toggle) {
    if (auto* t = dynamic_cast<MToggleButton*>(toggle)) mRememberPassword = t->isSelected();
}

// The payload is not passed on, as onAnswer takes what it needs from MNetData. A type handled
// there must be listed here too, or its case is not reached.
void Login::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
    case PT_GameService:
    case PT_PassportTime:
    case PT_PassportUser:
    case PT_PassportRegister:
    case PT_PassportLogin:
    case PT_GameLogin:
    case PT_GameMain:
    case PT_InitMain:
        // Handed to an action instead of being run inside the dispatch, since onAnswer may close
        // this screen.
        runAction(eng::CallFunc::create([this, type] { onAnswer(type); }));
        break;
    default:
        break;
    }
}

void Login::onAnswer(MProtocolType type) {
    MyDatabase* db = MyDatabase::share();
    MainLayer* root = MainLayer::share();
    const std::string& uid = MNetData::share()->login.passportUserId;
    switch (type) {
    case PT_PassportTime:
        if (mPassportMode == 0)
            db->RPassportUserPacket();
        else
            db->RPassportLoginPacket(mAccountName, mAccountPassword);
        break;
    case PT_PassportUser:
        hideLoginPanel();
        showRegisterPanel();
        break;
    case PT_PassportRegister:
        // The arguments are the very members that keepAndStore assigns at its end; assigning a
        // std::string to itself leaves it unchanged.
        keepAndStore(mAccountName, mAccountPassword);
        db->RGameServicePacket(uid, "", "1");
        break;
    case PT_PassportLogin:
        db->RGameServicePacket(uid, "", "1");
        break;
    case PT_GameService:
        root->goOutLogin();
        root->gotoSelServer();
        break;
    case PT_GameLogin:
        db->RGameMainPacket();
        break;
    case PT_GameMain:
        // With mRegister set the account goes on to load the main data; otherwise a role has to be
        // created first.
        if (MNetData::share()->mGameMain.mRegister) {
            db->RInitMainPacket();
        } else {
            root->goOutLogin();
            root->gotoCreateRole();
        }
        break;
    case PT_InitMain:
        root->goOutLogin();
        root->gotoMainUI(1);
        break;
    default:
        break;
    }
}

GameEntry* GameEntry::create() { return eng::createAutoreleased<GameEntry>(); }

GameEntry::~GameEntry() { screenart::removeSheet(Login::kSheet); }

void GameEntry::btn_Login_Callback(eng::Ref*) {
    CallJava::CallJava::gameLogin();
    scheduleUpdate();
}

void GameEntry::update(float) {
    if (!DownloadTask::share()->isLoginSuccess()) return;
    // Polling stops before the screen is closed, so the close is asked for once.
    unscheduleUpdate();
    MainLayer::share()->goOutGameEntry();
}

GAME_SCREEN(gotoLogin, &Login::create);
GAME_SCREEN(gotoGameEntry, &GameEntry::create);
