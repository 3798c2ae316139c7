#pragma once
// The celebrity box: the catalogue of celebrity teams (one a page, up to
// five members; members that came to the club in green) and senior teams
// (six a page; a chosen team shows up to four members), with the stadium
// score and a door into the stadium build (190). It only shows.
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MNumber;
class MToggleButton;

class CCelebrityBox : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet4 = "mainui/logisticsCenter/celebrityBox/4celebrity_box_plist.plist";
    static constexpr const char* kSheet8 = "mainui/logisticsCenter/celebrityBox/8celebrity_box_plist.plist";
    static constexpr int kNames = 6;    // entry 0 the team, 1-5 its members; or six senior teams
    static constexpr int kPlates = 4;   // a senior team's members
    static constexpr int kPerPage = 6;  // senior teams a page
    enum Tab { kCelebrity = 0, kSenior = 1 };

    static CCelebrityBox* create();
    ~CCelebrityBox() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CCelebrityBox"; }

    void addCelebrityTeamInfo();
    void addInfoleftBox();
    void SetStateForComingFamous(int team);
    void refreshCelebrityTeamMidBoxInfo();
    int getCurPageFirstId() const;
    void setState();

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_stadiumBuildBtn_Callback(eng::Ref*);
    void btn_celebrityPalaceBtn_Callback(eng::Ref*);
    void btn_senatusPalace_Callback(eng::Ref*);
    void btn_leftBtn_Callback(eng::Ref*);
    void btn_rightBtn_Callback(eng::Ref*);
    void btn_viewMemberDecBtn_Callback(eng::Ref* sender);
    void NetCmd_GetStadiumBuildInfo_Callback();

    int tab() const { return mTab; }
    int team() const { return mTeam; }
    int seniorPage() const { return mSeniorPage; }
    int seniorPages() const { return mSeniorPages; }
    MLabel* pageLabel() const { return mPageLabel; }
    MToggleButton* celebrityButton(int i) const { return i >= 0 && i < kNames ? mCelebrityBtn[i] : nullptr; }
    MLabel* celebrityLabel(int i) const { return i >= 0 && i < kNames ? mCelebrityLabel[i] : nullptr; }
    MToggleButton* seniorButton(int i) const { return i >= 0 && i < kNames ? mSeniorBtn[i] : nullptr; }
    MLabel* seniorLabel(int i) const { return i >= 0 && i < kNames ? mSeniorLabel[i] : nullptr; }
    MLabel* plateLabel(int i) const { return i >= 0 && i < kPlates ? mPlateLabel[i] : nullptr; }
    // The member details: name, description, points, reward.
    MLabel* detail(int i) const { return i >= 0 && i < 4 ? mDetail[i] : nullptr; }
    MLabel* groupText() const { return mGroupText; }
    MButton* leftArrow() const { return mLeft; }
    MButton* rightArrow() const { return mRight; }

private:
    void showMember(int entry);
    void showSeniorTeam(int position);
    void clearDetails();
    void moveArrow(int step);

    int mTab = kCelebrity;
    int mTeam = 1;
    int mTeamCount = 0;
    int mSeniorPage = 1;
    int mSeniorPages = 0;
    int mSeniorRemainder = 0;

    MLabel* mPageLabel = nullptr;
    MLabel* mRule[2] = {nullptr, nullptr};
    MLabel* mGroupText = nullptr;
    MLabel* mDetail[4] = {nullptr, nullptr, nullptr, nullptr};
    MLabel* mCaption[3] = {nullptr, nullptr, nullptr};
    MToggleButton* mCelebrityBtn[kNames] = {};
    MLabel* mCelebrityLabel[kNames] = {};
    MToggleButton* mSeniorBtn[kNames] = {};
    MLabel* mSeniorLabel[kNames] = {};
    eng::Sprite* mPlate[kPlates] = {};
    MLabel* mPlateLabel[kPlates] = {};
    MButton* mLeft = nullptr;
    MButton* mRight = nullptr;
    MNumber* mScore = nullptr;
    eng::Vec2 mGroupUnderLeft, mGroupInMiddle;
};
