#pragma once
// The account login of the game's own passport service: a login panel
// (name, password) and a registration panel (name, password twice). The
// passport calls are signed; a password travels only to a safe server
// address (https, or a loopback host).
#include <string>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MEditText;

class Login : public LBase, public MDispatchDelegate {
public:
    static constexpr int kTagBackground = 987;
    static constexpr const char* kSheet = "login/login.plist";

    static Login* create();
    ~Login() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "Login"; }

    void showLoginPanel();
    void hideLoginPanel();
    void showRegisterPanel();
    void hideRegisterPanel();

    void Btn_Login_CallBack(eng::Ref*);
    void Btn_Login_Register_Callback(eng::Ref*);
    void Btn_Register_And_Login_Callback(eng::Ref*);
    void Btn_Register_Back_Callback(eng::Ref*);
    void Btn_SaveUserName_Callback(eng::Ref* toggle);
    void Btn_SavePassword_Callback(eng::Ref* toggle);

    // What tests and QA read.
    eng::Node* loginPanel() const { return mLoginPanel; }
    eng::Node* registerPanel() const { return mRegisterPanel; }
    MEditText* nameField() const { return mName; }
    MEditText* passwordField() const { return mPassword; }
    MEditText* registerNameField() const { return mRegName; }
    MEditText* registerPasswordField() const { return mRegPassword; }
    MEditText* registerConfirmField() const { return mRegConfirm; }
    MButton* loginButton() const { return mLoginButton; }
    MButton* loginRegisterButton() const { return mLoginRegisterButton; }
    MButton* registerButton() const { return mRegisterButton; }
    int getPassportMode() const { return mPassportMode; }

private:
    void keepAndStore(const std::string& name, const std::string& password);
    void onAnswer(MProtocolType type);

    int mPassportMode = 0;  // 0 registers a new passport account, 1 logs in to one
    bool mRememberName = false;
    bool mRememberPassword = false;
    std::string mAccountName;
    std::string mAccountPassword;
    eng::Node* mLoginPanel = nullptr;
    MEditText* mName = nullptr;
    MEditText* mPassword = nullptr;
    MButton* mLoginButton = nullptr;
    MButton* mLoginRegisterButton = nullptr;
    eng::Node* mRegisterPanel = nullptr;
    MEditText* mRegName = nullptr;
    MEditText* mRegPassword = nullptr;
    MEditText* mRegConfirm = nullptr;
    MButton* mRegisterButton = nullptr;
    eng::Vec2 mOrigin;
    eng::Size mSize;
};

// The waiting screen of a channel login started by a button: it closes
// itself once the shell reports the login done.
class GameEntry : public LBase, public MDispatchDelegate {
public:
    static GameEntry* create();
    ~GameEntry() override;
    void CreateLayer() override {}
    void NetCmdReceived(MProtocolType, void*) override {}
    void update(float dt) override;
    void btn_Login_Callback(eng::Ref*);
    const char* kindName() const override { return "GameEntry"; }
};
