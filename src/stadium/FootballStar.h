#pragma once
// The football star of one world-road chapter: the begin page (the energy a
// series costs, the chapter's rewards), the challenge page (the series'
// progress and its challenge button) and the sign page (the prices, sign,
// sign again, challenge again). Everything comes from the football-star
// record, the world-tour state and the two tables; the root layer opens it
// on a c=fbhero/getInfo answer when none is open.
#include <string>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class FootballStar : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/stadium/worldroad/footballstar/FootballStar_4plist.plist";
    static constexpr const char* kSignSheet = "mainui/apertureanimation/signplayer_ani_plist.plist";
    static constexpr int kTagSign = 700;
    static constexpr int kTagSignAgain = 701;

    static FootballStar* create(int raceId, int chapterId);
    ~FootballStar() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "FootballStar"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void Btn_View_PlayerInfo_Callback(eng::Ref*);
    void btn_changeState_Callback(eng::Ref*);
    void btn_Tz_Callback(eng::Ref*);
    void btn_Contract_Callback(eng::Ref*);
    void btn_challenge_again_Callback(eng::Ref*);
    void Btn_Item_Callback(eng::Ref* sender);
    void Firstbtn_Callback();
    void SecondBtn_Callback();

    void NETCMD_FS_InitPlayerInfo();
    void NetCmd_WR_GetInfo_Callback();
    void NETCMD_FS_GetInfo_Callback();
    void NetCmd_Ready_Callback();
    void NETCMD_FS_Sub_energy_Callback();
    void NetCmd_Contract_Callback();
    void NETCMD_FS_Challege_again();

    // The pages; each builds its parts once and updates them after.
    void BeganPage_UI();
    void refInfo_UI();
    void SignPage_UI();
    void ReduceCost();

    int raceId() const { return mRaceId; }
    int chapterId() const { return mChapterId; }
    bool beginPressed() const { return mBeginPressed; }
    eng::Node* beganPage() const { return mBeganPage; }
    eng::Node* challengePage() const { return mChallengePage; }
    eng::Node* signPage() const { return mSignPage; }
    eng::Node* priceRow() const { return mPriceRow; }
    eng::Node* discountRow() const { return mDiscountRow; }
    MButton* beginButton() const { return mBegin; }
    MButton* challengeButton() const { return mChallenge; }
    MButton* signButton() const { return mSign; }
    MButton* signAgainButton() const { return mSignAgain; }
    MButton* challengeAgainButton() const { return mChallengeAgain; }
    MLabel* costLabel() const { return mCostLabel; }
    MLabel* progressLabel() const { return mProgress; }

private:
    void runNext(void (FootballStar::*cb)());
    // The star's name and description in the star panel (when the table has it).
    void showStarText();
    eng::Node* pageNode(eng::Node*& node);

    int mRaceId = 0;
    int mChapterId = 0;
    int mStars = 0;  // the chapter's stars, counted by the sign page
    eng::Vec2 mOrigin;  // the background's top-left corner
    eng::Size mSize;

    eng::Node* mStarPanel = nullptr;
    MLabel* mNameLabel = nullptr;
    MLabel* mDesLabel = nullptr;
    eng::Node* mPriceRow = nullptr;
    eng::Node* mDiscountRow = nullptr;
    eng::Node* mSignPage = nullptr;
    MButton* mChallengeAgain = nullptr;
    MButton* mSign = nullptr;
    MButton* mSignAgain = nullptr;
    eng::Node* mBeganPage = nullptr;
    MButton* mBegin = nullptr;
    MLabel* mCostLabel = nullptr;
    eng::Node* mChallengePage = nullptr;
    MButton* mChallenge = nullptr;
    MLabel* mProgress = nullptr;

    bool mBeginPressed = false;
    bool mSignOpen = true;
    bool mAgainPressed = false;
};
