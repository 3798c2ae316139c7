#pragma once
// The cup screens: the selection of a cup (CupMatch), the running cup's
// group stage (GroupMatch) and its knock-out bracket (EliminationMatch).
// They read the cup block and the cup tables and send the cup calls; the
// root layer opens the one the cup/getInfo answer calls for.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "competitions/ScreenBits.h"
#include "data/Records.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MainLayer;
class MLabel;
struct CupMatchTeamInfo;

namespace cupscreens {
// Free challenges left of a cup: its table's free count minus the
// challenges used, not below 0; 0 without a state entry or a table row.
int freeChallengesLeft(int cupId);
// The manager level a free challenge of the cup asks for.
int requiredLevel(int cupId);
// The question of a redraw or relive paid with an item: "c_need_cl", the
// item's name in double quotes, "c_isok"; empty when the item is unknown.
std::string itemCostQuestion(int itemId);
}  // namespace cupscreens

// A modal screen of the cups: swallows every touch, runs its answers on the
// next frame.
class CupScreenBase : public LBase, public MDispatchDelegate {
public:
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}

protected:
    // The callback `cb` on the next frame, outside the dispatch.
    template <class T>
    void later(void (T::*cb)()) {
        screenbits::later(static_cast<T*>(this), cb);
    }
    // Prize buttons of `items` from x, `gap` apart plus the frame; unknown
    // items are skipped. Each opens the item pop-up. `ownIconOnly`: an item
    // whose own icon file is missing is skipped too (else it shows the
    // default item picture).
    void addPrizes(const std::vector<RewardItem>& items, float x, float y, const char* frame, float scale, float gap,
                   bool ownIconOnly = false);
    void btn_ItemIcon_Callback(eng::Ref* sender);
};

// What the group and knock-out stages share: the challenge (cup/ready for
// the team on the button), the give-up, the question of a price in items,
// and the hand-over to the pre-match screen.
class CupStageBase : public CupScreenBase {
public:
    void btn_TZ_Team_Callback(eng::Ref* sender);
    void btn_GiveUp_Callback(eng::Ref*);

protected:
    // The prize title, the "top two" line, the prizes and the give-up button.
    void addStageFoot(const eng::Vec2& o, const eng::Size& size, const char* prizeTitle);
    void askItemPrice(int itemId, eng::SEL_CallFunc confirm);
    // cup/clear answered: the cup again when it was given up.
    static void giveUpAnswered();
    // Closes this stage (gone afterwards) and opens the pre-match screen
    // for the team last challenged.
    void handOverToPreMatch(void (MainLayer::*goOut)());

    int mTeamId = 0;
};

class CupMatch : public CupScreenBase {
public:
    static constexpr int kChallengeTagBase = 80000;
    static constexpr const char* kSheet = "mainui/stadium/cupmatch/cupmatch_a4.plist";

    static CupMatch* create();
    ~CupMatch() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CupMatch"; }

    // After a sweep run: the cup's free count, and its challenge turned
    // into the paid one once no free challenge is left.
    void refreshFreeTimesLable(int cupId);
    void updateChallengeBtn() {}

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_TZ_Callback(eng::Ref* sender);
    void btn_Energy_TZ_Callback(eng::Ref* sender);
    void btn_saodang_Callback(eng::Ref* sender);
    void cupSelectPacket();
    void NetCmd_Cup_Select_Callback();
    void NetCmd_Get_CupFast_Info_Callback();

    MButton* challengeButton(int cupId) const;
    MLabel* freeLabel(int cupId) const;
    MButton* sweepButton(int cupId) const;
    // Whether the cup's challenge is the paid one.
    bool isPaid(int cupId) const { return mPaidCups.count(cupId) > 0; }
    int chosenCup() const { return mChallengeCup; }

private:
    MButton* addChallengeButton(int cupId, bool free, float cardTop);

    int mChallengeCup = 0;
    int mSweepCup = 0;
    float mButtonX = 0;
    float mTop = 0;
    std::map<int, MLabel*> mFreeLabels;
    std::map<int, MButton*> mChallengeButtons;
    std::map<int, MButton*> mSweepButtons;
    std::map<int, float> mCardTops;
    std::set<int> mPaidCups;
};

class GroupMatch : public CupStageBase {
public:
    static constexpr int kTagBackground = 5000;

    static GroupMatch* create();
    ~GroupMatch() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "GroupMatch"; }

    // The opponent slots from the running cup's group (true) or the
    // redrawn one (false).
    void updateTeam(bool fromCupState);
    void clearTeam();

    void btn_Close_Callback(eng::Ref*);
    void btn_Refresh_Callback(eng::Ref*);
    void refreshCupPacket();
    void NetCmd_BackCupMatch_Callback();
    void NetCmd_Refresh_Callback();
    void NetCmd_GiveUp_Callback();
    void NetCmd_CupReady_Callback();

    const std::vector<MButton*>& challengeButtons() const { return mButtons; }
    const std::vector<MLabel*>& resultLabels() const { return mResults; }
    MButton* refreshButton() const { return mRefresh; }

private:
    MButton* mRefresh = nullptr;
    std::vector<eng::Node*> mIcons;
    std::vector<eng::Node*> mBases;
    std::vector<MLabel*> mLabels;
    std::vector<MLabel*> mResults;
    std::vector<MButton*> mButtons;
};

class EliminationMatch : public CupStageBase {
public:
    static constexpr int kTagRelive = 6000;

    static EliminationMatch* create();
    ~EliminationMatch() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "EliminationMatch"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_relive_match_Callback(eng::Ref*);
    void reliveCupPacket();
    void NetCmd_Cup_GetInfo_Callback();
    void NetCmd_Cup_GiveUp_Callback();
    void NetCmd_CupReady_Callback();
    void NetCmd_CupRelive_Callback();

    // One per bracket column, null where the round is played.
    const std::vector<MButton*>& challengeButtons() const { return mButtons; }
    const std::vector<MLabel*>& nameLabels() const { return mNames; }
    MButton* reliveButton() const;

private:
    std::vector<MButton*> mRemembered;  // at most one: the first disabled challenge
    std::vector<MButton*> mButtons;
    std::vector<MLabel*> mNames;
};
