/*
 * Declares a page layer that holds one player's record and presents it as skill slots plus two
 * panels. It is at once a layer, a receiver of network replies and a scroll delegate, so frame
 * ticks, button presses and replies all meet in one object. They work on the same members: the
 * chosen slot, the light step and the running seconds outlive any single call. Widgets are reached
 * in two ways, through pointers kept in structs and vectors, and by tag lookup in the node tree,
 * so a change to either has to keep the two in agreement.
 */
#pragma once
// The skill page of one player: three skill slots, the understand panel
// (draw candidates, grasp one under a stepping light, replace the slot's
// skill with it or keep the old one) and the skill level-up panel (needed
// items, level-up and protection times, sandglasses, snatching).
#include <string>
#include <vector>

#include "data/Records.h"
#include "eng/ScrollView.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class CPlayerOtherInfo : public LBase, public MDispatchDelegate, public eng::ScrollViewDelegate {
public:
    static constexpr const char* kSheet = "mainui/myPlayerInfo/playInfo_Skill.plist";
    static constexpr const char* kUnderstandSheet = "mainui/myPlayerInfo/playInfo_understandSkill.plist";
    static constexpr int kSlots = 3;
    // Also the upper bound behind candidateCount: with 8 cells, 5 candidates all take part, while
    // 11 are cut to 8.
    static constexpr int kCandidateCells = 8;
    static constexpr int kNeedCells = 5;
    // Tags the page finds its parts by.
    enum Tag {
        kTagBackground = 9000,
        // Three slots take 8080, 8081 and 8082, so other tags under the same parent have to stay
        // clear of that run.
        kTagSlotFrame = 8080,  // + slot index
        kTagPanel = 90080,
        kTagBoard = 90090,
        kTagOldCell = 221,
        kTagNewCell = 222,
        kTagOldSkill = 333,
        // For k from 0 to 7 this gives 3100, 6200 and so on up to 24800. None of these equals
        // another tag in the list; check that again if the factor or the cell count changes.
        kTagCandidateCell = 3100,  // x (k + 1)
        kTagKeptSkill = 3333,
        kTagGraspedSkill = 4444,
        kTagLight = 9898,
        kTagGraspedLight = 99000,
        // The six button tags form one unbroken run, 1971 to 1976, which is the range boardButton
        // is described by.
        kTagRefresh = 1971,
        kTagGrasp = 1972,
        kTagReplace = 1973,
        kTagNotReplace = 1974,
        kTagAgain = 1975,
        kTagRestart = 1976,
        kTagLightAction = 5173,
    };

    // Pointers start null and the struct has no destructor, so dropping an entry releases none of
    // the widgets it names.
    struct SSkillInfo {
        eng::Sprite* frame = nullptr;
        eng::Sprite* picture = nullptr;
        MButton* info = nullptr;
        MLabel* name = nullptr;
        MLabel* level = nullptr;
        MLabel* text = nullptr;
        MButton* understand = nullptr;
        MButton* upgrade = nullptr;
        int openStar = 0;
    };
    struct SItemImageInfo {
        MButton* cell = nullptr;
        eng::Sprite* picture = nullptr;  // stays empty
        MLabel* count = nullptr;
    };

    // The only public way to get a page, since the constructor is private. The player record comes
    // in by value, so later changes to the caller's object do not reach it.
    static CPlayerOtherInfo* create(int page, SPlayerBaseInfo player);
    ~CPlayerOtherInfo() override;
    void CreateLayer() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    // The payload arrives untyped, and only the type says how it may be read. The NetCmd_ handlers
    // take no arguments, so what they need must already be stored where they can reach it.
    void NetCmdReceived(MProtocolType type, void* data) override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    const char* kindName() const override { return "CPlayerOtherInfo"; }

    // HH:MM:SS, each part at least two digits, hours not capped.
    static std::string getRestTimeStringByTime(int seconds);
    void setPlayerBaseInfoByKey(int key);
    void NetCmd_saveStudySkill_Callback();
    void refreshSkillUpProtectTime();

    // Slots.
    void refreshPlayerSkillInfo();
    void btn_skillInfo_Callback(eng::Ref* sender);
    void btn_getSkillBtn_Callback(eng::Ref* sender);
    void btn_upgrade_Callback(eng::Ref* sender);
    void btn_close_Callback(eng::Ref*);
    // Understand panel.
    void btn_publicBtn_Callback(eng::Ref* sender);
    void NetCmd_refreshSkill_Callback();
    void NetCmd_studySkillUp_Callback();
    void NetCmd_saveSkill_Callback();
    void NetCmd_resetSkill_Callback();
    void NetCmd_clearSkill_Callback();
    void showStudySkill();
    // Level-up panel.
    void addPlayerSkillUpLevelInfo(float x, float y);
    void refreshPlayerSkillUpLevelInfo();
    void NetCmd_goSkillUp_Callback();
    void NetCmd_skilllevelUp_Callback();
    void NetCmd_finishSkillUp_Callback();
    void NetCmd_getSafeInfo_Callback();
    void NetCmd_goSnatchItem_Callback();
    void NetCmd_beginSnatchItem_Callback();
    void btn_skillUp_Callback(eng::Ref*);
    void btn_finishUp_Callback(eng::Ref*);
    void btn_sandglass_Callback(eng::Ref*);
    void btn_needItem_Callback(eng::Ref* sender);
    void btn_upBack_Callback(eng::Ref*);

    // What tests read.
    const SPlayerBaseInfo& player() const { return mPlayer; }
    int openingPage() const { return mPage; }
    // The reference is to the live vector, so element references go stale if it is resized. Const
    // protects the pointers, not the widgets behind them.
    const std::vector<SSkillInfo>& slots() const { return mSlots; }
    MLabel* freeLabel() const { return mFreeLabel; }
    MLabel* countdownLabel() const { return mCountdown; }
    MLabel* costLabel() const { return mCostLabel; }
    MLabel* gainLabel() const { return mGainLabel; }
    int countdownSeconds() const { return mSeconds; }
    bool countdownRunning() const { return mCounting; }
    int understandSlot() const { return mUnderstandSlot; }
    int lightStep() const { return mLightStep; }
    bool emptySlotFlag() const { return mEmptySlotFlag; }
    // Looked up afresh on each call instead of being cached, so the result follows the panel as it
    // is added or removed.
    eng::Node* panel() const { return getChildByTag(kTagPanel); }
    eng::Node* board() const;
    MButton* boardButton(int tag) const;  // a panel button 1971..1976 or a candidate by id
    // The candidates that take part in an understanding: at most one a cell.
    static int candidateCount(int candidates);

    struct UpPanel {
        eng::Sprite* panel = nullptr;
        eng::Sprite* protectPicture = nullptr;
        MLabel* protectTime = nullptr;
        MButton* sandglass = nullptr;
        MLabel* skillName = nullptr;
        eng::Sprite* needPicture = nullptr;
        eng::Sprite* skillPicture = nullptr;
        MLabel* level = nullptr;
        eng::Sprite* itemsDes = nullptr;
        eng::Sprite* protectDes = nullptr;
        eng::Sprite* finish1 = nullptr;
        eng::Sprite* finish2 = nullptr;
        MLabel* upTime = nullptr;
        MButton* levelUp = nullptr;
        MButton* finish = nullptr;
        eng::Sprite* costPicture = nullptr;
        MLabel* cost = nullptr;
        MButton* back = nullptr;
    };
    const UpPanel& upPanel() const { return mUp; }
    const std::vector<SItemImageInfo>& needCells() const { return mNeedCells; }
    int protectSeconds() const { return mProtectSeconds; }
    int levelUpSeconds() const { return mUpSeconds; }

private:
    CPlayerOtherInfo() = default;
    void addPlayerSkillInfo(float bgLeft, float bgTop);
    void openUnderstandPanel(int slot);
    void addCandidateButtons();
    // Leaves exactly the two panel buttons of a state on the board.
    void showPanelButtons(int left, int right, bool leftEnabled = true);
    void startCountdown();
    void stopCountdown();
    void lightStepOnce();
    // Separate removers for board and panel, because a tag identifies a node only among the
    // children of one parent.
    void removeFromBoard(int tag);
    void removeFromPanel(int tag);
    void setCostText(MLabel* label, const std::string& list, bool gain);
    // Takes no slot argument, so the answer depends on page state that must be set before the
    // call.
    int currentSkillAtSlot() const;
    // The callable's type is deduced, so a lambda can be passed directly. The body is not in the
    // class, so it must be visible wherever this is called.
    template <class F>
    void nextFrame(F f);

    int mPage = 0;  // the page that opened this one; kept, not used
    SPlayerBaseInfo mPlayer;
    std::vector<SSkillInfo> mSlots;
    MLabel* mFreeLabel = nullptr;
    // Zero is both the starting value and a valid slot index, so it cannot tell whether a slot has
    // been chosen.
    int mUnderstandSlot = 0;
    bool mReopened = false;
    int mLightStep = 0;
    MLabel* mCaption = nullptr;
    MLabel* mCountdown = nullptr;
    int mSeconds = 0;
    // Kept apart from the seconds, so a stopped countdown can be told from one that merely has a
    // certain number left.
    bool mCounting = false;
    MLabel* mCostLabel = nullptr;
    MLabel* mGainLabel = nullptr;
    bool mEmptySlotFlag = false;
    bool mMasked = false;
    float mBgLeft = 0, mBgTop = 0;

    int mUpSlot = 0;  // nothing changes it: the upgrade buttons only show their notice
    UpPanel mUp;
    std::vector<SItemImageInfo> mNeedCells;
    // Whole seconds, the unit getRestTimeStringByTime takes: 3661 reads 01:01:01, and 360000 reads
    // 100:00:00. Protection and level-up have separate counts, so one can run out before the
    // other.
    int mProtectSeconds = 0;
    int mUpSeconds = 0;
};
