#pragma once
// The ticket system: the ticket price level in force beside the next one,
// each need of the next level coloured by whether the club meets it, the
// unlock of the next level (189), and the prestige door into the fans'
// petition box (196).
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class CTicketSystem : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet4 = "mainui/logisticsCenter/ticketSystem/mainTicketSysterm4.plist";
    static constexpr const char* kSheet8 = "mainui/logisticsCenter/ticketSystem/mainTicketSystermargb8.plist";
    enum Tag {
        kTagBackground = 253,
        kTagTitle = 250,
        kTagPrestige = 251,  // its own tag: the title keeps 250
        kTagCurrent = 254,
        kTagNext = 255,
        kTagPrestigeButton = 252,
        kTagUnlock = 256,
        kTagArrow = 257,
    };
    static constexpr float kCentreShift = 120;
    static const eng::Color3B kRed, kGreen;

    static CTicketSystem* create();
    ~CTicketSystem() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CTicketSystem"; }

    void refreshTicketInfo();
    void setNextTicketInfoState(int needPrestige, int needBuildId, int needBuildLevel);
    void NetCmd_OpenTicketPrice_Callback();
    void NetCmd_GetPetitionBoxInfo_Callback();
    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_AuthenticationBtn_Callback(eng::Ref*);
    void btn_UpPrestigeBtn_Callback(eng::Ref*);

    MLabel* prestigeLabel() const { return mPrestige; }
    MLabel* currentPrice() const { return mCurPrice; }
    // The next level's four labels: price, prestige need, building need, reward.
    MLabel* nextLabel(int i) const { return i >= 0 && i < 4 ? mNext[i] : nullptr; }
    MButton* unlockButton() const { return mUnlock; }
    MButton* prestigeButton() const { return mPrestigeBtn; }
    eng::Sprite* currentPanel() const { return mCurPanel; }
    eng::Sprite* nextPanel() const { return mNextPanel; }
    eng::Sprite* arrow() const { return mArrow; }

private:
    void fillNext(int nextId);
    void moveToTheMiddle();
    static void fitInPanel(const eng::Node* panel, MLabel* const* labels, int n);

    MLabel* mPrestige = nullptr;
    MLabel* mCurPrice = nullptr;
    eng::Sprite* mCurPicture = nullptr;
    eng::Sprite* mCurPanel = nullptr;
    eng::Sprite* mNextPanel = nullptr;
    eng::Sprite* mNextPicture = nullptr;
    MLabel* mNext[4] = {nullptr, nullptr, nullptr, nullptr};
    MButton* mUnlock = nullptr;
    eng::Sprite* mArrow = nullptr;
    MButton* mPrestigeBtn = nullptr;
    bool mInMiddle = false;
};
