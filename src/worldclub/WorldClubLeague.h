#pragma once
// The club league board: the own level group and rank income, the next
// better position, the challenges left, the cooling after a challenge (with
// its clearance), the countdowns to the hegemony match and to the next hour
// of chips (with their collection), up to five opponents whose icons start
// a challenge, and the shortcuts to the league's side screens and to three
// squad screens. Built once from the last board answer; only the counts and
// countdowns change in place.
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class WorldClubLeague : public LBase, public MDispatchDelegate {
public:
    enum Tag {
        kTagChipHour = 778,
        kTagChallenges = 779,
        kTagHegemony = 780,
        kTagCooling = 781,
        kTagClearCooling = 782,
        kTagChips = 783,
        kTagCollect = 784,
    };
    // The opponents shown, at most.
    static constexpr int kOpponents = 5;

    static WorldClubLeague* create();
    ~WorldClubLeague() override;
    void CreateLayer() override;
    void update(float dt) override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "WorldClubLeague"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    bool isCoolingOver() const;
    void resetCoolingTime(bool cleared) { coolingCleared = cleared; }
    void resetChip();
    void updateGetBtnEnabled();
    // The cooling dialog's confirm.
    void RLeagueClearCDTime();
    // The clearance price the cooling dialog names now.
    int clearCostNow() const;

    void btn_Close_Callback(eng::Ref*);
    void btn_ChipExchange_Callback(eng::Ref*);
    void btn_AddChallenge_Callback(eng::Ref*);
    void btn_ClearCooling_Callback(eng::Ref*);
    void btn_Collect_Callback(eng::Ref*);
    void btn_Opponent_Callback(eng::Ref* sender);
    void btn_HegemonyAward_Callback(eng::Ref*);
    void btn_FirstUpAward_Callback(eng::Ref*);
    void btn_Formation_Callback(eng::Ref*);
    void btn_Players_Callback(eng::Ref*);
    void btn_Equipment_Callback(eng::Ref*);
    void btn_MyRank_Callback(eng::Ref*);
    void btn_PastLog_Callback(eng::Ref*);
    void btn_Rule_Callback(eng::Ref*);

    MButton* button(int tag) const;
    MLabel* label(int tag) const;
    const std::vector<MButton*>& opponents() const { return mOpponents; }
    // The shortcut buttons in their order: hegemony reward, first rise,
    // formation, players, equipment, my rank, past records, rules, and the
    // chip exchange and the challenge purchase.
    const std::vector<MButton*>& shortcuts() const { return mShortcuts; }
    int challengeUser() const { return challengeUid; }

private:
    int serverAtOpen() const;
    void showCoolingOver();
    void rewriteChallenges();
    void onReady();
    void onClear();
    void onBuyNum();
    void onCollect();

    int openTime = 0;
    int challengeUid = 0;
    int coolHours = 0;
    int coolMinutes = 0;
    int coolSeconds = 0;
    bool coolingCleared = false;
    int mShownChips = 0;
    std::vector<MButton*> mOpponents;
    std::vector<MButton*> mShortcuts;
};
