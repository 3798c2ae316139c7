#pragma once
// The scout center: the modal entry panel the scout building opens. Its
// list (CScountCenterOption) shows player seek and, as the manager level
// opens them, the negotiation rooms, the black market, its turntable and
// the middleman; touching one sends that activity's first call, whose
// answer replaces the panel with the activity's screen. A second button
// opens the scout building's level-up screen over the panel.
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "stadium/MainStadium.h"
#include "stadium/OptionArrows.h"
#include "stadium/StadiumList.h"

class MButton;

namespace scout {

constexpr int kBuildingId = 103;

// How many activities the list shows and how many rows fit in view, from
// the manager level and the open levels of functions 6, 7, 46 and 42; each
// later passing step overrides the earlier ones.
stadium::RowCount centerRows(int managerLevel, int level6, int level7, int level46, int level42);
// The same from the function-open table (a missing row reads as open).
stadium::RowCount centerRowsNow();
// The rows the panel places the list for: 4 with function 46 or 42 open,
// else 2 with 7, else 1 with 6, else 0.
int placedRowsNow();

}  // namespace scout

class CScountCenterOption : public StadiumList {
public:
    static constexpr int kCellWidth = 582;
    static constexpr int kCellHeight = 101;

    struct Row {
        const char* icon;
        const char* iconSelected;
        void (*send)();
        // The black-market rows: whether the market opens on its player page.
        int marketPage;  // -1 not a market row, 1 player page, 0 turntable
    };
    // The five activities in their fixed order.
    static const std::vector<Row>& rows();

    static CScountCenterOption* create();
    void CreateLayer() override;
    void update(float dt) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;

    int selectedIndex() const { return mSelectedIndex; }
    bool blackMarketPage() const { return mBlackMarketPage; }
    eng::Sprite* upArrow() const { return mArrows.up(); }
    eng::Sprite* downArrow() const { return mArrows.down(); }
    const char* kindName() const override { return "CScountCenterOption"; }

private:
    int mSelectedIndex = 0;
    bool mBlackMarketPage = false;
    stadium::OptionArrows mArrows;
};

class CScoutCenter : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/ScoutCenter/scoutcenter_option.plist";

    static CScoutCenter* create();
    ~CScoutCenter() override;
    void CreateLayer() override;
    void onExit() override;
    // Modal: every touch that begins while it is open is its own.
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CScoutCenter"; }

    void NetCmd_GetMiddlemanInfo_Callback();
    void NetCmd_GetSeekClubInfo_Callback();
    void NetCmd_GetBlackMarketInfo_Callback();
    void NetCmd_GetNegotiationRoomInfo_Callback();
    void btn_Close_Callback(eng::Ref*);
    void btn_Building_LevelUp_Callback(eng::Ref*);

    CScountCenterOption* getOption() const { return mOption; }
    MButton* closeButton() const { return mClose; }
    MButton* levelUpButton() const { return mLevelUp; }

private:
    CScountCenterOption* mOption = nullptr;
    MButton* mClose = nullptr;
    MButton* mLevelUp = nullptr;
};
