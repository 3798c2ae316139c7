#pragma once
// The glory road's screens: the entry (GloryRoad), the reward-buff choice
// (RewardOption), the buff shop (BuyOption), the opponent choice
// (TeamOption), the ranking (GloryRanking) and the battle reward
// (BattleReward). They show the glory-road block as it was when they were
// built and send the climb's calls; the root layer's routing of 75 and 85
// and its after-entering action 1 lead from one to the next.
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MToggleButton;
class MainLayer;

namespace glory {
// Layers left to the next reward (it comes after every fifth layer; the
// layer about to be played counts).
int layersToReward(int nowStorey);
// The bonus gained on a line (1 goalkeeper .. 4 front), 0 without one.
int gainedBuff(int line);
}  // namespace glory

// A modal screen of the climb: swallows every touch.
class GloryScreenBase : public LBase, public MDispatchDelegate {
public:
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}

    void btn_Ranking_Callback(eng::Ref*);
    void btn_ItemIcon_Callback(eng::Ref* sender);

protected:
    // Best layer and stars under each other, their top left at (x, y).
    void addBestLines(float x, float y, float size);
    // "now max" and "surplus" star counters in a row from (x, y).
    void addStarCounters(float x, float y);
    // The same two counters under each other, each followed by its star, the
    // stars' right edges at `right` and the first line's top at `top`.
    void addStarLines(float right, float top, float size);
    // The gained-bonus panel centred at x, its heading at y.
    void addGainedPanel(float x, float headingY, float panelY, float firstX);
    // The layer number, its left edge at `left` and its middle at y: in the
    // digit picture, or as text without it. Returns its right edge.
    float addLayerNumber(float left, float y);
    // The layer number between its two words, centred at (x, y).
    void addLayerBetweenWords(float x, float y);
};

class GloryRoad : public GloryScreenBase {
public:
    static GloryRoad* create();
    ~GloryRoad() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "GloryRoad"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_Battle_Callback(eng::Ref*);
    MButton* battleButton() const { return mBattle; }
    // Which of the three balls are in colour.
    const std::vector<bool>& balls() const { return mBalls; }

private:
    MButton* mBattle = nullptr;
    std::vector<bool> mBalls;
};

class RewardOption : public GloryScreenBase {
public:
    static RewardOption* create();
    ~RewardOption() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "RewardOption"; }

    void btn_Line_Callback(eng::Ref* sender);
    MButton* lineButton(int line) const;
    // The "+n%" label under a line, null when the line has no offer.
    MLabel* buffLabel(int line) const;

private:
    std::vector<MButton*> mButtons;       // by line - 1
    std::vector<MLabel*> mBuffs = std::vector<MLabel*>(4, nullptr);
};

class BuyOption : public GloryScreenBase {
public:
    static BuyOption* create();
    ~BuyOption() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "BuyOption"; }

    void btn_Buy_Callback(eng::Ref* sender);
    const std::vector<MButton*>& offerButtons() const { return mOffers; }

private:
    std::vector<MButton*> mOffers;
};

class TeamOption : public GloryScreenBase {
public:
    static constexpr int kTagBackground = 7789;

    // The widgets of one offered team, made at the slot's first fill.
    struct TeamSC {
        MButton* button = nullptr;
        MLabel* name = nullptr;
        eng::Sprite* icon = nullptr;
        eng::Sprite* bust = nullptr;
        MLabel* star = nullptr;
        std::vector<MButton*> rewards;
    };

    static TeamOption* create();
    ~TeamOption() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "TeamOption"; }

    void updateTeam();
    void btn_Close_Callback(eng::Ref*);
    void btn_Team_Callback(eng::Ref* sender);
    void btn_Refresh_Callback(eng::Ref*);

    const std::vector<TeamSC*>& slots() const { return mSlots; }
    MLabel* rewardHint() const { return mHintCount; }

private:
    int mTeamId = 0;
    std::vector<TeamSC*> mSlots;
    MLabel* mHintCount = nullptr;
    int mDollarsBeforeRefresh = -1;
};

class GloryRanking : public GloryScreenBase {
public:
    static constexpr int kPages = 2;

    struct RankingUser {
        eng::Node* row = nullptr;
        eng::Sprite* medal = nullptr;
        MLabel* rank = nullptr;
        MLabel* name = nullptr;
        MLabel* value = nullptr;
        MLabel* reward = nullptr;
    };

    static GloryRanking* create();
    ~GloryRanking() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "GloryRanking"; }

    void resetPage();
    void updatePageBtnEnabled();
    void prePage();
    void nextPage();
    void updateRanking();
    void btn_Close_Callback(eng::Ref*);
    void btn_Group_Callback(eng::Ref* sender);
    void btn_Left_Callback(eng::Ref*);
    void btn_Right_Callback(eng::Ref*);

    int group() const { return mGroup; }
    int page() const { return mPage; }
    const std::vector<RankingUser*>& rows() const { return mRows; }
    MButton* leftButton() const { return mLeft; }
    MButton* rightButton() const { return mRight; }
    const std::vector<MToggleButton*>& groupToggles() const { return mGroups; }

private:
    int mGroup = 1;
    int mPage = 1;
    std::vector<MToggleButton*> mGroups;
    std::vector<RankingUser*> mRows;
    MLabel* mPageLabel = nullptr;
    MButton* mLeft = nullptr;
    MButton* mRight = nullptr;
    eng::Vec2 mOrigin;
};

class BattleReward : public GloryScreenBase {
public:
    static BattleReward* create();
    ~BattleReward() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "BattleReward"; }

    void btn_Continue_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);
    // The reward rows it shows: frames and their counts.
    const std::vector<MLabel*>& counts() const { return mCounts; }
    MButton* continueButton() const { return mContinue; }

private:
    std::vector<MLabel*> mCounts;
    MButton* mContinue = nullptr;
};
