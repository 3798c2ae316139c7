#pragma once
// The ball-bet window: the history tab (past games, stakes, awards and a
// collect button), the current tab (this round's games with two stake
// setters and a bet button each) and the fship tab (fship bought with
// euro). Games show one a page on a horizontal strip, the last page first.
#include <map>
#include <string>

#include "eng/ScrollView.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MToggleButton;
struct BallbetGameInfo;
namespace eng {
class Sprite;
}

namespace ballbet {
constexpr int kHistory = 911;
constexpr int kCurrent = 912;
constexpr int kFship = 3;
constexpr int kNoTab = 1111;
constexpr float kPage = 700;
// The purchase amount after a step of `delta` (±2, ±100): 0 to 2000.
int stepPurchase(int amount, int delta);
// A stake after a step of `delta` (±10, ±100): 0 to 1000.
int stepStake(int amount, int delta);
// Which hint arrows show for a list of `count` pages scrolled to `offsetX`
// in `mode`, with `arrowCount` pages counted for the arrows; `hasList`
// tells whether the shown mode's list exists.
struct Arrows {
    bool left;
    bool right;
};
Arrows arrows(int mode, bool hasList, float offsetX, int count, int arrowCount);
// The handicap line's side: A when its handicap is the greater, else B.
bool handicapOfA(const BallbetGameInfo& g);
}  // namespace ballbet

class WorlldCupBallBet : public LBase, public MDispatchDelegate, public eng::ScrollViewDelegate {
public:
    static constexpr const char* kSheet = "mainui/deskcontroller/worldRoadBallbet/worldRoadBallbet.plist";
    enum BaseTag { kStakeA = 1, kStakeB = 2, kPurchase = 3 };

    static WorlldCupBallBet* create(int mode);
    ~WorlldCupBallBet() override;
    void CreateLayer() override;
    void update(float dt) override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    const char* kindName() const override { return "WorlldCupBallBet"; }

    void btn_mainOption_Callback(eng::Ref* sender);
    void btn_Close_Callback(eng::Ref*);
    void Btn_Reduce100_Callback(eng::Ref* sender);
    void Btn_reduce_Callback(eng::Ref* sender);
    void Btn_Add_Callback(eng::Ref* sender);
    void Btn_Add100_Callback(eng::Ref* sender);
    void Btn_betbeting_Callback(eng::Ref* sender);
    void Btn_getAward_Callback(eng::Ref* sender);
    void Btn_buy_fship_Callback(eng::Ref*);

    // The stake setters of one current game.
    struct Side {
        MLabel* stake = nullptr;   // what is staked so far
        MLabel* amount = nullptr;  // what the next bet adds
        int value = 0;
    };
    struct AddAndReduce {
        Side a;
        Side b;
    };
    int mode() const { return mMode; }
    int purchase() const { return mPurchase; }
    MLabel* purchaseLabel() const { return mPurchaseLabel; }
    MLabel* balanceLabel() const { return mBalance; }
    const std::map<int, AddAndReduce>& setters() const { return mSetters; }
    std::map<int, MButton*> collectButtons() const { return mCollect; }
    std::map<int, MButton*> betButtons() const { return mBet; }
    eng::ScrollView* list(bool history) const { return history ? mHistory : mCurrent; }
    eng::Node* fshipPanel() const { return mFshipPanel; }
    eng::Sprite* leftArrow() const { return mLeft; }
    eng::Sprite* rightArrow() const { return mRight; }
    int historyCount() const { return mHistoryCount; }
    MToggleButton* tab(int t) const { return mTabs.count(t) ? mTabs.at(t) : nullptr; }
    int currentCount() const { return mCurrentCount; }

private:
    explicit WorlldCupBallBet(int mode) : mMode(mode) {}
    eng::Vec2 top(float x, float down) const;
    void step(eng::Ref* sender, int purchaseDelta, int stakeDelta);
    void drawList();
    eng::ScrollView* buildList(bool history);
    void addPage(eng::Node* strip, const BallbetGameInfo& g, float x, bool history);
    MLabel* text(eng::Node* parent, const std::string& shown, float size, float x, float y);
    eng::Node* stepBase(eng::Node* parent, int tag, int gameId, float x, float y, MLabel** amount);
    void showFship();
    void refreshBalance();
    void refreshbetingInfo();
    void onBought();

    int mMode;
    eng::Vec2 mOrigin;
    eng::Size mSize;
    MLabel* mBalance = nullptr;
    eng::ScrollView* mHistory = nullptr;
    eng::ScrollView* mCurrent = nullptr;
    eng::Node* mFshipPanel = nullptr;
    int mSelected = 0;
    int mPurchase = 0;
    MLabel* mPurchaseLabel = nullptr;
    int mArrowCount = 0;
    int mHistoryCount = 0;
    int mCurrentCount = 0;
    eng::Sprite* mLeft = nullptr;
    eng::Sprite* mRight = nullptr;
    std::map<int, AddAndReduce> mSetters;
    std::map<int, MButton*> mCollect;
    std::map<int, MButton*> mBet;
    std::map<int, MToggleButton*> mTabs;
};
