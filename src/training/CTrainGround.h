#pragma once
// The training ground: the modal entry panel the training building opens.
// Its list (CTrainGroundOption) shows base training, strengthen training and
// player retirement as the function-open levels allow; the two training
// rows send their feature's info call and the panel opens the feature's
// screen when the answer arrives; retirement opens at once. A second button
// opens the training building's level-up screen.
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "stadium/StadiumList.h"

class MButton;

namespace training {

constexpr int kBuildingId = 101;

// The rows the list shows, by the manager level and the open levels of
// functions 1, 2 and 5 (each later passing check overrides).
int groundRows(int lv, int level1, int level2, int level5);
// The rows the panel is placed for: 3 with function 2 or 5 open, else 1
// with function 1, else 0.
int groundPlacedRows(int lv, int level1, int level2, int level5);

}  // namespace training

class CTrainGroundOption : public StadiumList {
public:
    static constexpr int kCellWidth = 582;
    static constexpr int kCellHeight = 101;

    static CTrainGroundOption* create();
    void CreateLayer() override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    int selectedIndex() const { return mSelectedIndex; }
    const char* kindName() const override { return "CTrainGroundOption"; }

private:
    int mSelectedIndex = 0;
};

class CTrainGround : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/trainGround/trainground_option.plist";

    static CTrainGround* create();
    ~CTrainGround() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    virtual void NetCmd_GetTrainInfo_Callback();
    virtual void NetCmd_GetStrengthenTrainInfo_Callback();
    void btn_Close_Callback(eng::Ref*);
    void btn_Building_LevelUp_Callback(eng::Ref*);
    const char* kindName() const override { return "CTrainGround"; }

    CTrainGroundOption* getOption() const { return mOption; }
    MButton* levelUpButton() const { return mLevelUp; }

private:
    CTrainGroundOption* mOption = nullptr;
    MButton* mLevelUp = nullptr;
};
