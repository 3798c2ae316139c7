#pragma once
// The stadium hub: the modal entry panel of the competitions the stadium
// building opens. Its list (MatchOption) shows the world tour and, as the
// manager level opens them, the cups, the world club arena, the glory road
// and seize; touching one sends its info request, whose answer closes the
// hub (the competition's own screen then opens). A second button opens the
// stadium building's level-up screen over the hub.
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "stadium/OptionArrows.h"
#include "stadium/StadiumList.h"

class MButton;

namespace stadium {

// How many competitions the list shows and how many rows fit in view, from
// the manager level and the open levels of functions 29, 31 and 30. The
// steps run in order and the last passing one decides, so levels configured
// out of order still give one answer; seize needs strictly more than the
// glory road's level.
struct RowCount {
    int cells;
    int visible;
};
RowCount competitionRows(int managerLevel, int level29, int level31, int level30);
// The same from the function-open table (a missing row reads as open).
RowCount competitionRowsNow();

}  // namespace stadium

class MatchOption : public StadiumList {
public:
    static constexpr int kCellWidth = 582;
    static constexpr int kCellHeight = 101;
    static constexpr const char* kSheet = "mainui/apertureanimation/buildingoption_ani.plist";

    struct Competition {
        const char* icon;
        const char* iconSelected;
        void (*send)();
    };
    // The five competitions in their fixed order.
    static const std::vector<Competition>& competitions();

    static MatchOption* create();
    ~MatchOption() override;
    void CreateLayer() override;
    void update(float dt) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;

    int selectedIndex() const { return mSelectedIndex; }
    eng::Sprite* upArrow() const { return mArrows.up(); }
    eng::Sprite* downArrow() const { return mArrows.down(); }
    const char* kindName() const override { return "MatchOption"; }

private:
    int mSelectedIndex = 0;
    stadium::OptionArrows mArrows;
};

class MainStadium : public LBase, public MDispatchDelegate {
public:
    static constexpr int kBuildingId = 109;
    static constexpr const char* kSheet = "mainui/stadium/stadium_option.plist";

    static MainStadium* create();
    ~MainStadium() override;
    void CreateLayer() override;
    void onExit() override;
    // Modal: every touch that begins while it is open is its own.
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "MainStadium"; }

    void NetCmd_WorldTour_GetStage_Callback();
    void NetCmd_Cup_GetInfo_Callback();
    void NetCmd_Init_Hedge_Callback();
    void NetCmd_Glory_Road_GetInfo_Callback();
    void NetCmd_Glory_Road_Challenge_Callback();
    void NetCmd_Torob_Callback();
    void NetCmd_Friendly_GetInfo_Callback() {}
    void NetCmd_Friendly_Search_Callback() {}
    void NetCmd_Friendly_GetLog_Callback() {}
    void btn_Close_Callback(eng::Ref*);
    void btn_Building_LevelUp_Callback(eng::Ref*);

    MatchOption* getOption() const { return mOption; }
    MButton* closeButton() const { return mClose; }
    MButton* levelUpButton() const { return mLevelUp; }

private:
    MatchOption* mOption = nullptr;
    MButton* mClose = nullptr;
    MButton* mLevelUp = nullptr;
};
