#pragma once
// Two pages the e-cup's main screen opens: the sign-up (tag 1145: the eight
// groups A to H with each group's seed club, and the sign button while the
// club has not signed up) and the group page (tag 1146: one group's table
// on the left, one of its three rounds on the right, arrows through the
// groups and the rounds).
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MToggleButton;
struct GroupTeam;

class SignEcupLayer : public LBase, public MDispatchDelegate {
public:
    enum {
        kTagFirstGroup = 10,  // the toggles of groups A to H: 10 to 17
        kTagSeedText = 1000,
        kTagSeedIcon = 1001,
        kTagSeedName = 1002,
        kTagSeedStrength = 1003,
        kTagCaption = 1004,
    };

    static SignEcupLayer* create();
    ~SignEcupLayer() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "SignEcupLayer"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    // Shows the group whose toggle carries tag t.
    void refreshBgiFrame(int t);

    void btn_Close_Callback(eng::Ref*);
    void btn_Group_Callback(eng::Ref* sender);
    void btn_Sign_Callback(eng::Ref*);

    int chosenGroup() const { return mChosenGroup; }
    eng::Node* background() const { return mBackground; }
    MToggleButton* groupToggle(int k) const { return mToggles[k]; }
    MButton* signButton() const { return mSign; }

private:
    void NetCmd_Sign_Callback();

    int mChosenGroup = kTagFirstGroup;
    eng::Node* mBackground = nullptr;
    MToggleButton* mToggles[8] = {};
    MButton* mSign = nullptr;
};

class LookTournament : public LBase, public MDispatchDelegate {
public:
    enum {
        kTagLeftFrame = 202,
        kTagRightFrame = 303,
        kTagFirstRow = 22222,  // rows 22222 + i
        kTagLetter = 44444,
        kTagRound = 55555,
        kTagPrevGroup = 6666,
        kTagNextGroup = 7777,
        kTagPrevRound = 8888,
        kTagNextRound = 9999,
        kTagName = 880,
        kTagWins = 881,
        kTagDraws = 882,
        kTagLosses = 883,
        kTagPoints = 884,
        kTagScoreBg = 9990,
        kTagP1 = 9991,
        kTagScore = 9992,
        kTagP2 = 9993,
    };
    static constexpr int kRows = 8;
    static constexpr int kRounds = 3;
    static constexpr int kMatchRows = 9;

    static LookTournament* create();
    ~LookTournament() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "LookTournament"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    // The table row under `key`, or an empty row.
    static GroupTeam getGroupTeamByKey(int key);

    void refreshLeftFrame();
    void refreshRightFrame();

    void btn_Close_Callback(eng::Ref*);
    void btn_Arrow_Callback(eng::Ref* sender);
    void btn_Name_Callback(eng::Ref* sender);

    int groupIndex() const { return mGroupIndex; }
    int roundPage() const { return mRoundPage; }
    eng::Node* leftFrame() const { return mLeft; }
    eng::Node* rightFrame() const { return mRight; }
    MButton* arrow(int tag) const;

private:
    void NetCmd_ecupGroup_Callback();
    void NerCmd_UserInfo_Callback();

    int mGroupIndex = 1;
    int mRoundPage = 1;
    eng::Node* mLeft = nullptr;
    eng::Node* mRight = nullptr;
    MButton* mArrows[4] = {};  // previous group, next group, previous round, next round
};
