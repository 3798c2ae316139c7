/*
 * Declares a tabbed window that is a layer and a network delegate at once, so user input and
 * server replies end up in the same object. The tab number ties it together: it indexes both the
 * tab buttons and their containers, while a separate level index and name say which group is
 * meant. Widgets are kept as raw pointers that start null, grouped into small panel structs for a
 * pairing, a champion, a reward row or a past champion. The inline accessors expose this state and
 * check only the tab or kind number they are given, so a result can still be null.
 */
#pragma once
// The hegemony tournament window (tag 1049): one level group at a time in
// seven tabs (pre-four, semifinals, final, rewards, rules, bet, past
// champions), the level badge with its arrows, the time left in the stage.
// A tap on a played match's score replays it; the bet tab draws the bet
// gallery (BetPlayerSelected) and opens the bet rules (BetRule).
#include <array>
#include <string>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "worldclub/HegemonyState.h"

class BetPlayerSelected;
class MButton;
class MLabel;
class MLabelButton;
class MToggleButton;
namespace eng {
class Sprite;
}

class HegemonyMatch : public LBase, public MDispatchDelegate {
public:
    // The values double as array indexes, so the order matters: kPreFour is 0, kChampions is 6,
    // and kTabCount, which must stay last, comes out as 7 and sizes mTabs and mContainers.
    enum Tab { kPreFour, kSemifinals, kFinal, kReward, kRule, kBet, kChampions, kTabCount };
    enum {
        kTagBackground = 9798,
        kTagBadge = 9799,
        kTagLeftLevel = 9800,
        kTagRightLevel = 9801,
        kTagFinishWord = 9802,
        kTagCountdown = 9803,
        kTagNotEnough = 9804,
    };
    // Sizes kLevels, so valid indexes run from 0 to 4. Adding a level means changing this count
    // and the definition of the name table together.
    static constexpr int kLevelCount = 5;
    static const char* const kLevels[kLevelCount];  // "D" .. "S"

    // One pairing's widgets.
    struct PairPanel {
        // The struct has no destructor of its own: deleting a panel releases the reportKey string
        // but none of the nodes these pointers refer to.
        eng::Node* background = nullptr;
        eng::Node* frame = nullptr;
        eng::Sprite* iconA = nullptr;
        eng::Sprite* iconB = nullptr;
        eng::Node* stageWord = nullptr;
        eng::Node* vs = nullptr;
        eng::Node* scoreFrame = nullptr;
        MLabelButton* score = nullptr;
        MLabel* nameA = nullptr;
        MLabel* nameB = nullptr;
        MLabel* strengthA = nullptr;
        MLabel* strengthB = nullptr;
        float scoreY = 0;        // the label's place without the lift of a replay
        std::string reportKey;   // "" when the score replays nothing
    };
    // The champion's slot.
    struct SinglePanel {
        eng::Node* background = nullptr;
        eng::Node* frame = nullptr;
        eng::Sprite* icon = nullptr;
        eng::Node* winnerWord = nullptr;
        MLabel* name = nullptr;
        MLabel* strength = nullptr;
        eng::Node* unused[3] = {nullptr, nullptr, nullptr};
    };
    struct FinalSC {
        // Vectors, unlike the fixed arrays of the earlier stages, so both may be empty and a
        // caller has to check the size before indexing.
        std::vector<PairPanel*> pairs;
        std::vector<SinglePanel*> singles;
    };
    struct RewardSingle {
        eng::Node* rankWord = nullptr;
        eng::Node* medal = nullptr;
        MButton* prize = nullptr;
        eng::Node* sign = nullptr;
        MLabel* count = nullptr;
    };
    struct ChampionSingle {
        MLabel* edition = nullptr;
        MLabel* name = nullptr;
        MLabel* strength = nullptr;
    };

    static HegemonyMatch* create();
    ~HegemonyMatch() override;
    void CreateLayer() override;
    void update(float dt) override;
    // The payload arrives untyped, so type has to be checked before data is cast to anything.
    void NetCmdReceived(MProtocolType type, void* data) override;
    // Claims a touch wherever it lands; the position is not looked at.
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "HegemonyMatch"; }

    void showChildInterface(int tab);
    void hideChildInterface(int tab);

    // The badge's frame name for a group; the group becomes the level name.
    std::string getGroupSan(const std::string& level);
    int getGroupSanId() const;
    int getSanCurrentPage() const;
    void nextGroupSan();
    void preGroupSan();
    void resetGroupSan();
    void updateGroupSanEnabled();
    void requestPacket();
    void updateFinishTimeVisibility(bool visible);
    void updateGroupSanVisibility(bool visible);

    void updatePreFourGroup();
    void updateSemifinals();
    void updateFinal();
    void updateReward();
    void updateRule();
    void updateBet();
    void updateAllPreChampion();

    void resetChampionPage();
    void setChampionPage(int page, int total);
    void preChampionPage();
    void nextChampionPage();
    void updateChampionBtnEnabled();

    void showBet();
    void hideBet();
    void updateBetBtnEnabled();
    void showBetRule();

    void btn_Close_Callback(eng::Ref*);
    void btn_Tab_Callback(eng::Ref* sender);
    void btn_PreLevel_Callback(eng::Ref*);
    void btn_NextLevel_Callback(eng::Ref*);
    void btn_Score_Callback(eng::Ref* sender);
    void btn_Prize_Callback(eng::Ref* sender);
    void btn_PrePage_Callback(eng::Ref*);
    void btn_NextPage_Callback(eng::Ref*);
    void btn_DoBet_Callback(eng::Ref* sender);
    void btn_BetLeft_Callback(eng::Ref*);
    void btn_BetRight_Callback(eng::Ref*);
    void btn_BetRule_Callback(eng::Ref*);

    // What tests and the host look at.
    int currentTab() const { return mCurrentTab; }
    // Out-of-range numbers give null instead of reading past the array. With the initial
    // mCurrentTab of -1, tab(currentTab()) is therefore null, and so is tab(7).
    MToggleButton* tab(int t) const { return t >= 0 && t < kTabCount ? mTabs[t] : nullptr; }
    eng::Node* container(int t) const { return t >= 0 && t < kTabCount ? mContainers[t] : nullptr; }
    int levelIndex() const { return mLevelIndex; }
    const std::string& levelName() const { return mLevelName; }
    MButton* levelArrow(bool right) const { return right ? mRightLevel : mLeftLevel; }
    // The reference is const but the pointers inside lead to mutable panels. It refers to the
    // member itself, so it must not outlive the window, and entries are null until a panel is
    // stored.
    const std::array<PairPanel*, 4>& preFourPanels() const { return mPreFour; }
    const std::array<PairPanel*, 2>& semifinalPanels() const { return mSemifinals; }
    const FinalSC& finalPanels() const { return mFinal; }
    const std::vector<RewardSingle*>& rewardRows() const { return mRewards; }
    const std::vector<ChampionSingle*>& championRows() const { return mChampions; }
    int championPage() const { return mChampionPage; }
    int championTotal() const { return mChampionTotal; }
    MButton* pageButton(bool next) const { return next ? mNextPage : mPrePage; }
    // Kinds count from 1, not 0: 1 gives mBet1, 2 gives mBet2, and 0 or 3 gives null. betPrice
    // follows the same numbering, so one kind fetches a matching button and price.
    MButton* betButton(int kind) const { return kind == 1 ? mBet1 : kind == 2 ? mBet2 : nullptr; }
    MLabel* betPrice(int kind) const { return kind == 1 ? mBetPrice1 : kind == 2 ? mBetPrice2 : nullptr; }
    MLabel* oddsLabel() const { return mOdds; }
    MLabel* betTitle() const { return mBetTitle; }
    MButton* betArrow(bool right) const { return right ? mBetRight : mBetLeft; }
    MButton* betRuleButton() const { return mBetRule; }
    BetPlayerSelected* gallery() const { return mGallery; }

private:
    eng::Node* tabContainer(int t);
    // Builds the panel at its top-left corner (x, y) in the container.
    PairPanel* makePairPanel(eng::Node* parent, float x, float y, int stage);
    // Takes the panel by reference, so a caller holding an entry of mPreFour or mSemifinals must
    // make sure it is not null before dereferencing it.
    void drawPairing(PairPanel& panel, int stage, const hegemony::Pairing& p);
    void drawStage(int stage);
    void forgetBetWidgets();
    void updateRuleTexts(eng::Node* parent);

    // The empty braces matter: they set the pointers to null, where a plain std::array member
    // would hold indeterminate values.
    std::array<MToggleButton*, kTabCount> mTabs{};
    std::array<eng::Node*, kTabCount> mContainers{};
    // -1 lies outside the Tab range and means no tab is current yet.
    int mCurrentTab = -1;
    int mCreateTime = 0;
    // Starts at the first entry of kLevels, while mLevelName starts empty, so the two do not agree
    // until the name is first set.
    int mLevelIndex = 0;
    std::string mLevelName;
    eng::Vec2 mOrigin;
    eng::Size mSize;
    eng::Sprite* mBadge = nullptr;
    MButton* mLeftLevel = nullptr;
    MButton* mRightLevel = nullptr;
    eng::Node* mFinishWord = nullptr;
    MLabel* mCountdown = nullptr;
    MLabel* mNotEnough = nullptr;

    // Four pairings hold eight players and the two semifinals hold four, which is why the sizes
    // halve.
    std::array<PairPanel*, 4> mPreFour{};
    std::array<PairPanel*, 2> mSemifinals{};
    FinalSC mFinal;
    std::vector<RewardSingle*> mRewards;
    std::vector<ChampionSingle*> mChampions;
    // Pages count from 1, so the initial state reads as page 1 of 1 rather than 0 of 0.
    int mChampionPage = 1;
    int mChampionTotal = 1;
    MLabel* mPageLabel = nullptr;
    MButton* mPrePage = nullptr;
    MButton* mNextPage = nullptr;

    // The bet tab's widgets, forgotten whenever the tab is left.
    MButton* mBet1 = nullptr;
    MLabel* mBetPrice1 = nullptr;
    MButton* mBet2 = nullptr;
    MLabel* mBetPrice2 = nullptr;
    MButton* mBetRule = nullptr;
    eng::Node* mOddsWord = nullptr;
    MLabel* mOdds = nullptr;
    // Null outside the bet tab, like its neighbours, so code that can run after a tab change, such
    // as a late network reply, must test these pointers before use.
    BetPlayerSelected* mGallery = nullptr;
    MButton* mBetLeft = nullptr;
    MButton* mBetRight = nullptr;
    MLabel* mBetTitle = nullptr;
};
