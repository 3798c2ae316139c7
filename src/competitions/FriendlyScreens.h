#pragma once
// The friendly matches: the main screen (FriendlyMatch) with its two side
// panels, the opponent search (FriendsClub and its FriendsPanel cards) and
// the match log (FriendReport). The root layer's chain 53 -> 54 -> 55
// opens the main screen filled from the friendly block.
#include <string>
#include <vector>

#include "data/CupState.h"
#include "eng/ScrollView.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MEditText;
class MLabel;

namespace friendly {
// The reward is due at ten matches and taken once.
bool rewardOpen(int num, int lj);
}  // namespace friendly

// One found opponent. It answers a ready or user/info answer only while it
// waits for that call itself, so another card's or the log's answer never
// moves it, and a failed request of its own lets it go.
class FriendsPanel : public LBase, public MDispatchDelegate {
public:
    static FriendsPanel* create();
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    const char* kindName() const override { return "FriendsPanel"; }

    void setFriendlyMatchTeam(const FriendlyMatchTeam& team);
    void updateWidgets();
    void removeWidgets();
    void btn_Compare_Callback(eng::Ref*);
    void btn_Look_Callback(eng::Ref*);
    void NetCmd_Ready_Callback();
    void NETCMD_LookUp_CallBack() {}

    const FriendlyMatchTeam& team() const { return mTeam; }
    MButton* challengeButton() const { return mChallenge; }
    MButton* lookButton() const { return mLook; }
    bool waiting() const { return mWaitingFor != 0; }

private:
    FriendlyMatchTeam mTeam;
    int mWaitingFor = 0;  // the protocol number this card waits for, 0 none
    MButton* mChallenge = nullptr;
    MButton* mLook = nullptr;
    std::vector<eng::Node*> mWidgets;
};

class FriendsClub : public LBase, public MDispatchDelegate {
public:
    static constexpr int kTagInput = 777;

    static FriendsClub* create();
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "FriendsClub"; }

    void updateFriendsPanel();
    void resetSearchEditText();
    void btn_Search_Callback(eng::Ref*);
    void btn_Rand_Search_Callback(eng::Ref*);
    void btn_Friends_Compare_Callback(eng::Ref*);

    const std::vector<FriendsPanel*>& cards() const { return mCards; }
    MEditText* input() const { return mInput; }
    MButton* searchButton() const { return mSearch; }
    MButton* randomButton() const { return mRandom; }

private:
    std::vector<FriendsPanel*> mCards;
    MEditText* mInput = nullptr;
    MButton* mSearch = nullptr;
    MButton* mRandom = nullptr;
};

class FriendReport : public LBase, public MDispatchDelegate, public eng::ScrollViewDelegate {
public:
    static FriendReport* create();
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    const char* kindName() const override { return "FriendReport"; }
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    eng::Node* getContainerCell();
    void btn_Friends_Check_Callback(eng::Ref* sender);
    void btn_Friends_Revenge_Callback(eng::Ref* sender);
    void NetCmd_FriendMatck_LogCheck();
    void NetCmd_friendMatch_Start();

    const std::vector<MButton*>& replayButtons() const { return mReplay; }
    const std::vector<MButton*>& revengeButtons() const { return mRevenge; }
    const std::vector<eng::Node*>& rows() const { return mRows; }

private:
    int mValue = 0;
    bool mRevengeWaiting = false;
    eng::ScrollView* mScroll = nullptr;
    std::vector<std::string> mKeys;
    std::vector<MButton*> mReplay;
    std::vector<MButton*> mRevenge;
    std::vector<eng::Node*> mRows;
};

class FriendlyMatch : public LBase, public MDispatchDelegate {
public:
    static constexpr int kTagBackground = 600;
    static constexpr int kTagSearch = 601;
    static constexpr int kTagReport = 602;
    static constexpr int kTagReward = 0;

    static FriendlyMatch* create();
    ~FriendlyMatch() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "FriendlyMatch"; }
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}

    void updateBtnGetRewardEnabled();
    void showFriendsCompare();
    void hideFriendsCompare();
    void showFriendsReport();
    void hideFriendsReport();
    void btn_Close_Callback(eng::Ref*);
    void btn_GetReward_Callback(eng::Ref*);
    void Btn_HHShou_CallBack(eng::Ref*);
    void NetCmd_GetReward_Callback();
    void NetCmd_Entry_HH_Shop();

    MButton* rewardButton() const { return mReward; }
    MLabel* rankLabel() const { return mRank; }
    FriendsClub* searchPanel() const;
    FriendReport* reportPanel() const;

private:
    MButton* mReward = nullptr;
    MLabel* mRank = nullptr;
    eng::Vec2 mOrigin;
};
