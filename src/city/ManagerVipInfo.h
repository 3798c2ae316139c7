#pragma once
// The VIP screen: the status and next-level lines, the paid-so-far bar, the
// levels six a page in the left column, and the middle panel of one level
// with its privileges, its gift and the claim button (claim 272, then the
// claimed list again, 271).
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MToggleButton;
struct VipState;

// What the screen shows for a VIP record and a table of `rows` rows (row 0
// the regular member): one rule for the screen, the demo and the tests.
struct VipView {
    int levels = 0;       // rows - 1
    int pages = 0;        // 6 levels a page
    int page = 0;         // the page of the manager's level (0 without levels)
    int middle = 0;       // the level of the middle panel (0: none)
    bool nextLine = true; // the next-level line shows
    float fill = 0;       // the bar's fill, 0..1
};
VipView vipView(const VipState& v, int rows, int lastLevel);

class ManagerVipInfo : public LBase, public MDispatchDelegate {
public:
    static constexpr int kTagBackground = 222;
    static constexpr int kLevelsPerPage = 6;
    static constexpr const char* kSheet8 = "mainui/deskcontroller/ManagerVipInfo/ManagerVipInfo_8.plist";
    static constexpr const char* kSheet4 = "mainui/deskcontroller/ManagerVipInfo/ManagerVipInfo_4.plist";

    static ManagerVipInfo* create();
    ~ManagerVipInfo() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "ManagerVipInfo"; }

    void addLeftInfo();
    void addMidInfo(int level);
    void refreshTollgeBtnState(int level);
    void Btn_turnLeft_Callback(eng::Ref*);
    void Btn_TurnRight_Callback(eng::Ref*);

    // What tests and the demo read.
    int getPage() const { return mPage; }
    int getPages() const { return mPages; }
    int getMiddleLevel() const { return mMiddleLevel; }
    std::string pageText() const;
    MLabel* statusLine() const { return mStatus; }
    MLabel* nextLevelLine() const { return mNextLine; }
    eng::Sprite* barFill() const { return mFill; }
    MButton* prevButton() const { return mPrev; }
    MButton* nextButton() const { return mNext; }
    MButton* claimButton() const { return mClaim; }
    eng::Sprite* claimedMark() const { return mClaimed; }
    const std::vector<MToggleButton*>& levelToggles() const { return mToggles; }
    eng::Node* middlePanel() const { return mMiddle; }
    // The gift's frames and the item buttons on them, in entry order (a
    // frame without an item has a null button).
    const std::vector<std::pair<eng::Sprite*, MButton*>>& giftCells() const { return mGift; }

private:
    void NecCmd_InitData_Callback();
    void NecCmd_GetAward_Callback();
    void BtnSelectVipInfo_Callback(eng::Ref* sender);
    void Btn_Award_Callback(eng::Ref* sender);
    void Btn_Close_CallBack(eng::Ref*);
    void Btn_Recharge_Callback(eng::Ref*);
    void Btn_Item_Callback(eng::Ref* sender);
    void turnTo(int page);
    void updatePageButtons();
    void addGift(const std::string& rewards);

    int mVip = 0;
    int mPage = 0;
    int mPages = 0;
    eng::Node* mLeft = nullptr;
    eng::Node* mMiddle = nullptr;
    MButton* mPrev = nullptr;
    MButton* mNext = nullptr;
    MLabel* mPageLabel = nullptr;
    std::vector<MToggleButton*> mToggles;
    MLabel* mStatus = nullptr;
    MLabel* mNextLine = nullptr;
    eng::Sprite* mFill = nullptr;
    MButton* mClaim = nullptr;
    eng::Sprite* mClaimed = nullptr;
    std::vector<std::pair<eng::Sprite*, MButton*>> mGift;
    int mMiddleLevel = 0;
    eng::Vec2 mOrigin;
};
