#pragma once
// The manager creation: up to five avatars, a proposed name that the dice
// rolls again, and the start button that registers the manager with
// c=game/register (names holding a forbidden word are refused first); then
// c=init/main, whose answer enters the city.
#include <functional>
#include <string>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MEditText;
class MToggleButton;

class CreateRole : public LBase, public MDispatchDelegate {
public:
    enum { kTagSieve = 1524, kTagName = 1526 };

    static CreateRole* create();
    ~CreateRole() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;

    void btn_Role_Callback(eng::Ref* sender);
    void btn_Sieve_Callback(eng::Ref* sender);
    void btn_Register_Callback(eng::Ref* sender);

    int getChosenId() const { return mChosenId; }
    MEditText* getNameField() const { return mName; }
    const std::vector<MToggleButton*>& getToggles() const { return mToggles; }
    const std::vector<eng::Node*>& getHolders() const { return mHolders; }
    MButton* getStartButton() const { return mStart; }
    MButton* getDiceButton() const { return mDice; }

    // Hands the tutorial the chosen avatar's name when the manager is
    // registered; set by the tutorial.
    static std::function<void(const std::string&)>& guideNameHook();

    const char* kindName() const override { return "CreateRole"; }

private:
    CreateRole() = default;
    void onRegistered();
    void onInitMainAnswered();

    int mChosenId = 0;
    std::vector<eng::Node*> mHolders;
    std::vector<MToggleButton*> mToggles;
    MEditText* mName = nullptr;
    MButton* mStart = nullptr;
    MButton* mDice = nullptr;
};
