#pragma once
// The fans' petition box: up to five of the day's tasks, each with its
// name, description, stars and prestige reward and the one control its
// state calls for (accept, give up, hand in, finished); the handed-in
// count, the prestige, the countdown to the list's renewal, and the free
// or paid refresh.
#include <vector>

#include "centers/CentersRules.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class CPetitionBox : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/businessCenter/businessCenterImg.plist";
    static constexpr int kRows = 5;
    static constexpr int kStars = 5;

    struct SPetitionTaskInfo {
        MLabel* name = nullptr;
        MLabel* desc = nullptr;
        MLabel* reward = nullptr;
        eng::Sprite* frame = nullptr;
        eng::Sprite* quality = nullptr;
        eng::Sprite* rewardPicture = nullptr;
        eng::Sprite* finished = nullptr;
        MButton* accept = nullptr;
        MButton* cancel = nullptr;
        MButton* handIn = nullptr;
        std::vector<eng::Sprite*> stars;
    };

    static CPetitionBox* create();
    ~CPetitionBox() override;
    void CreateLayer() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CPetitionBox"; }

    void refreshPetitionTaskInfo();
    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_FreeRefresh_Callback(eng::Ref*);
    void btn_PaidRefresh_Callback(eng::Ref*);
    void btn_Accept_Callback(eng::Ref* sender);
    void btn_Cancel_Callback(eng::Ref*);
    void btn_HandIn_Callback(eng::Ref*);
    void paidRefreshConfirmed();

    int countdown() const { return mCountdown.seconds; }
    const std::vector<SPetitionTaskInfo>& rows() const { return mRows; }
    MLabel* countdownLabel() const { return mCountdownLabel; }
    MLabel* handedInLabel() const { return mHandedIn; }
    MLabel* prestigeLabel() const { return mPrestige; }
    MButton* freeRefresh() const { return mFree; }
    MButton* paidRefresh() const { return mPaid; }

private:
    void addRow(int r, float x, float y);

    centers::SecondsCountdown mCountdown;
    MLabel* mPrestige = nullptr;
    MLabel* mHandedIn = nullptr;
    MLabel* mCountdownLabel = nullptr;
    MButton* mFree = nullptr;
    MButton* mPaid = nullptr;
    std::vector<SPetitionTaskInfo> mRows;
};
