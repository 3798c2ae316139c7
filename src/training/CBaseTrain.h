/*
 * Declares a list, a screen and a pop-up that work on one selection. CBaseTrain owns the key order
 * and the selected index; BaseTrainOption gets a copy of that order and reports taps as an index;
 * CTrainType stores no player and asks CBaseTrain for the key. Widgets are plain pointers into the
 * node tree and may be null.
 */
#pragma once
// Base training: the squad list with training-state dots (BaseTrainOption),
// the selected player's panel with one action (train, fast train or
// collect) and its countdown, and the ground of eight places in four pairs,
// each pair animated while players train there. The type choice CTrainType
// opens above it and starts a training.
#include <array>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "stadium/OptionArrows.h"
#include "stadium/StadiumList.h"

class MButton;
class MLabel;
class MDoubleProgressBar;
namespace eng {
class Sprite;
}

class BaseTrainOption : public StadiumList {
public:
    static constexpr int kCellWidth = 110;
    static constexpr int kCellHeight = 120;
    static constexpr int kViewHeight = 429;
    static BaseTrainOption* create(const std::vector<int>& keys);
    void CreateLayer() override;
    void update(float dt) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    const char* kindName() const override { return "BaseTrainOption"; }
    eng::Sprite* upArrow() const { return mArrows.up(); }
    eng::Sprite* downArrow() const { return mArrows.down(); }

private:
    // Fixed at creation, so a new order needs a new list.
    std::vector<int> mKeys;
    // Starts at row 0, in line with the reset in CBaseTrain::orderByTrainState.
    int mSelected = 0;
    stadium::OptionArrows mArrows;
};

class CBaseTrain : public LBase, public MDispatchDelegate {
public:
    // refreshLeftItem finds the old list by this tag.
    static constexpr int kListTag = 9090;
    // Place ids run from 0 to 7. The four pairs are written out as 4 in the code and in mRuns, so
    // a change here has to reach those too.
    static constexpr int kPlaces = 8;

    // Animation of one pair. One of the two picture sets is in use at a time, chosen by state;
    // frame counts from 1 within that set.
    struct STrainPosPlayerRun {
        int frame = 1;
        int state = 0;  // 0 free pair, 1 one player, 2 two players
        // Time gathered since the last picture change, back to 0 at each change.
        float timer = 0;
        std::vector<eng::Sprite*> ball;  // 9 frames
        std::vector<eng::Sprite*> pass;  // 61 frames
    };

    static CBaseTrain* create();
    ~CBaseTrain() override;
    void CreateLayer() override;
    void update(float dt) override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    virtual void NetCmd_DoFastTrain_Callback();
    virtual void NetCmd_GetTrainReward_Callback();
    const char* kindName() const override { return "CBaseTrain"; }

    // 0 when nothing is selected.
    int getTrainPlayerKey() const;
    void refreshTopFrame(int index);
    void RefreshSelectPlayerUIInfo();
    void refreshLeftItem();
    void setPlayerRunImageType();

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_detailBtn_Callback(eng::Ref*);
    void btn_trainBtn_Callback(eng::Ref*);
    void btn_fastTrainBtn_Callback(eng::Ref*);
    void btn_getRewardBtn_Callback(eng::Ref*);
    void btn_posImageBtn_Callback(eng::Ref*);
    void reqDoFastTrain();

    // Read by tests.
    const std::vector<int>& keys() const { return mKeys; }
    int remaining() const { return mRemaining; }
    MButton* trainButton() const { return mTrain; }
    MButton* fastTrainButton() const { return mFastTrain; }
    MButton* collectButton() const { return mCollect; }
    MLabel* countdownLabel() const { return mCountdown; }
    MLabel* placesLabel() const { return mPlacesLabel; }
    const STrainPosPlayerRun& runner(int j) const { return mRuns[static_cast<size_t>(j)]; }

private:
    void orderByTrainState();
    void addTopPanel(const eng::Vec2& o, const eng::Size& size);
    void addTrainPos(const eng::Vec2& o, const eng::Size& size);
    // With no keys this is false even though mSelected is 0.
    bool selectionInside() const { return mSelected >= 0 && static_cast<size_t>(mSelected) < mKeys.size(); }

    std::vector<int> mKeys;
    int mSelected = 0;
    // Seconds left for the selected player; 0 when he is not in training.
    int mRemaining = 0;
    float mAccumulator = 0;
    // Place id kept between the reward request and its reply.
    int mCollectPlace = 0;
    // Counted once while the ground is built; mOccupied is recounted on each refresh.
    int mOpenPlaces = 0;
    int mOccupied = 0;
    eng::Vec2 mListPos;
    MLabel* mName = nullptr;
    MDoubleProgressBar* mExpBar = nullptr;
    MLabel* mLevel = nullptr;
    // Replaced with a new sprite on each panel refresh, so do not keep copies of the pointer.
    eng::Sprite* mPosImage = nullptr;
    MLabel* mGr = nullptr;
    MButton* mDetail = nullptr;
    MButton* mTrain = nullptr;
    MButton* mFastTrain = nullptr;
    MButton* mCollect = nullptr;
    MLabel* mCountdown = nullptr;
    // Indexed by place id.
    std::array<MButton*, kPlaces> mPlaceButtons{};
    MLabel* mPlacesLabel = nullptr;
    std::array<STrainPosPlayerRun, 4> mRuns;
};

class CTrainType : public LBase, public MDispatchDelegate {
public:
    // Widgets of one column; they stay put while paging changes their contents.
    struct STrainTypeInfo {
        MLabel* name = nullptr;
        MLabel* exp = nullptr;
        MLabel* time = nullptr;
        MLabel* price = nullptr;
        MLabel* need = nullptr;
        eng::Sprite* lock = nullptr;
        MButton* train = nullptr;
    };

    static CTrainType* create();
    void CreateLayer() override;
    void onExit() override;
    // Returning true claims the touch for this layer.
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    virtual void NetCmd_DoBaseTrain_Callback();
    const char* kindName() const override { return "CTrainType"; }

    static bool trainIsLock(int vip, int buildingId, int buildingLevel);
    void refreshCurPageTrainType();
    void setLeftRightBtnState();
    void btn_Close_Callback(eng::Ref*);
    void btn_Left_Callback(eng::Ref*);
    void btn_Right_Callback(eng::Ref*);
    void btn_trainBtn_Callback(eng::Ref*);

    int page() const { return mPage; }
    int pageCount() const { return mPageCount; }
    // k is counted from 0 here, unlike in fillSlot.
    const STrainTypeInfo& slot(int k) const { return mSlots[static_cast<size_t>(k)]; }
    MButton* leftButton() const { return mLeft; }
    MButton* rightButton() const { return mRight; }

private:
    void fillSlot(int k, int type);
    int mPage = 1;
    int mPageCount = 1;
    MButton* mLeft = nullptr;
    MButton* mRight = nullptr;
    std::array<STrainTypeInfo, 3> mSlots;
};
