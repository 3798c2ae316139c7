#pragma once
// The black market: one modal screen of two pages. The market page shows
// the market's slots (an undrawn slot with its price and draw button, a
// drawn player with his card's magnifier and a sign button); a draw cycles
// the drawn faces for two seconds before the player shows. The turntable
// page shows the gold-ball turntable (a ring of up to twelve prize cells and
// the spin, whose light runs three rounds and stops on the won cell), the
// rank rewards and the paged gold-ball rank. Everything it shows is the
// black-market block (BlackMarketState.h).
#include <string>
#include <vector>

#include "data/Records.h"
#include "eng/Node.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MNumber;

namespace blackmarket {

// The light run of a spin from the lit cell to the won one on a ring of
// `cells` cells (both 1-based): the steps up to the won cell plus three full
// rounds. 0 when the won cell or the lit one is outside 1..cells.
int lightSteps(int lit, int won, int cells);
// The hsjy balance as it shows: the fraction dropped, within 64 bits.
long long shownHsjy(double hsjy);

}  // namespace blackmarket

class CBlackMarket : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/ScoutCenter/blackMarketImg.plist";
    static constexpr const char* kBigSheet = "mainui/ScoutCenter/blackMarketBigImg.plist";
    static constexpr int kDrawSteps = 10;
    static constexpr float kDrawStep = 0.2f;
    static constexpr float kLightStep = 0.1f;
    static constexpr int kRankRows = 9;
    static constexpr int kRingPlaces = 12;

    struct SBlackMarketPlayerInfo {
        eng::Sprite* frame = nullptr;
        eng::Sprite* portrait = nullptr;  // the bust or the undrawn mark
        eng::Sprite* position = nullptr;
        eng::Sprite* moneyBase = nullptr;
        eng::Sprite* money = nullptr;
        MNumber* ap = nullptr;
        MLabel* name = nullptr;
        MLabel* price = nullptr;
        MButton* info = nullptr;
        MButton* draw = nullptr;
        MButton* sign = nullptr;
        float starX = 0, starY = 0;
        std::vector<eng::Sprite*> stars;
    };
    struct SGoldBallPlayerInfo {
        MLabel* place = nullptr;
        MLabel* name = nullptr;
        MLabel* count = nullptr;
    };

    // true: the market page first; false: the turntable page.
    static CBlackMarket* create(bool marketPage);
    ~CBlackMarket() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CBlackMarket"; }

    void NetCmd_BuyBlackMarketPlayer_Callback();
    void NetCmd_SignBlackMarketPlayer_Callback();
    void NetCmd_GetTurnTableInfo_Callback();
    void NetCmd_TurnTableOP_Callback();
    void NetCmd_GetGoldBallRank_Callback();
    void NetCmd_GetTurnTableRewardConfig_Callback();

    void btn_Close_Callback(eng::Ref*);
    void btn_desBtn_Callback(eng::Ref*);
    void btn_turnTableBtn_Callback(eng::Ref*);
    void btn_blackMarketBtn_Callback(eng::Ref*);
    void btn_playerSeekBtn_Callback(eng::Ref* sender);
    void btn_playerSignBtn_Callback(eng::Ref* sender);
    void btn_checkPlayerInfo_Callback(eng::Ref* sender);
    void btn_goBtn_Callback(eng::Ref*);
    void btn_viewItemInfo_Callback(eng::Ref* sender);
    void btn_rankLastPageBtn_Callback(eng::Ref*);
    void btn_rankNextPageBtn_Callback(eng::Ref*);

    void refreshBlackMarketPlayetInfo(int slot, const SPlayerBaseInfo& p);
    void refreshGoldBallRank();

    // What the screen holds, for tests and tools.
    const std::vector<SBlackMarketPlayerInfo>& slots() const { return mSlots; }
    MLabel* hsjyLabel() const { return mHsjy; }
    MButton* turnTableTab() const { return mTurnTableTab; }
    MButton* marketTab() const { return mMarketTab; }
    MButton* spinButton() const { return mGo; }
    eng::Sprite* turnTableFrame() const { return mTurnTableFrame; }
    eng::Sprite* rewardFrame() const { return mRewardFrame; }
    eng::Sprite* rankFrame() const { return mRankFrame; }
    int cellCount() const { return mCells; }
    int litCell() const { return mLitCell; }
    int lightStepsLeft() const { return mLightSteps - mLightDone; }
    // The lights by cell id - 1; null where the cell's prize is unknown.
    const std::vector<eng::Sprite*>& lights() const { return mLights; }
    int rankPage() const { return mRankPage; }
    MLabel* pageLabel() const { return mPageLabel; }
    MButton* lastPageButton() const { return mLastPage; }
    MButton* nextPageButton() const { return mNextPage; }
    MLabel* ownCountLabel() const { return mOwnCount; }
    MLabel* ownRankLabel() const { return mOwnRank; }
    eng::Sprite* notInRankImage() const { return mNotInRank; }
    const std::vector<SGoldBallPlayerInfo>& rankRows() const { return mRankRows; }
    bool drawing() const { return mDrawing; }

private:
    CBlackMarket() = default;
    void addSlot(int i);
    void addTurnTable();
    void addGoldBallReward();
    void addGoldBallRank();
    void enterTurnTable();
    void showMarketPage(bool market);
    void refreshHsjy();
    void setSlotButtonsEnabled(bool on);
    void drawStep();
    void drawDone();
    void lightStep();
    void viewTurnTableRewewrd();
    void requestRankPage(int page);

    bool mMarketFirst = true;
    float mOriginX = 0, mOriginY = 0;
    MLabel* mHsjy = nullptr;
    MButton* mTurnTableTab = nullptr;
    MButton* mMarketTab = nullptr;
    MButton* mRule = nullptr;
    std::vector<SBlackMarketPlayerInfo> mSlots;
    int mSlot = 0;
    SPlayerBaseInfo mSigned;
    int mDrawIndex = 0;
    int mDrawStepsDone = 0;
    bool mDrawing = false;
    eng::Sprite* mTurnTableFrame = nullptr;
    eng::Sprite* mRewardFrame = nullptr;
    eng::Sprite* mRankFrame = nullptr;
    MButton* mGo = nullptr;
    int mCells = 0;
    int mLitCell = 1;
    int mLightSteps = 0;
    int mLightDone = 0;
    std::vector<eng::Sprite*> mLights;
    MLabel* mOwnCount = nullptr;
    eng::Sprite* mNotInRank = nullptr;
    eng::Sprite* mOwnRankImage = nullptr;
    MLabel* mOwnRank = nullptr;
    MLabel* mPageLabel = nullptr;
    MButton* mLastPage = nullptr;
    MButton* mNextPage = nullptr;
    int mRankPage = 1;
    std::vector<SGoldBallPlayerInfo> mRankRows;
};
