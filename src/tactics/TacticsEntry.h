#pragma once
// The tactics department's entry: a modal panel the department building
// opens, listing formation research, skill research and (as the manager
// level opens them) the position guide. Touching an option sends its info
// request; the answer closes the panel (skill research then opens here,
// formation research and the guide through the root layer's own answer
// rows). A second button opens the building's level-up screen over it.
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "widgets/MTableView.h"

class MButton;

class TacticsOption : public LBase, public MScrollView {
public:
    static constexpr int kCellWidth = 582;
    static constexpr int kCellHeight = 101;
    static constexpr int kTagSelected = 100;

    struct Option {
        const char* icon;
        const char* iconSelected;
        void (*send)();
    };
    // The three options in list order.
    static const Option kOptions[3];

    static TacticsOption* create();
    void CreateLayer() override;
    void showLocation(const eng::Vec2& point) override { setPosition(point); }
    bool onTouchBegan(eng::Touch*) override { return false; }  // the list takes them

    unsigned numberOfCellsInTableView(eng::TableView*) override { return static_cast<unsigned>(mCellCount); }
    eng::Size tableCellSizeForIndex(eng::TableView*, unsigned) override { return eng::Size(kCellWidth, kCellHeight); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    MTableView* getTable() const { return mTable; }
    int cellCount() const { return mCellCount; }
    const char* kindName() const override { return "TacticsOption"; }

private:
    MTableView* mTable = nullptr;
};

class TacticsEntry : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/tacticsdepartment/tacticsdepartment_option.plist";

    static TacticsEntry* create();
    ~TacticsEntry() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }  // modal
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "TacticsEntry"; }

    void btn_Building_LevelUp_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);
    void NetCmd_Tactics_Skill_GetInfo_Callback();
    void NetCmd_Tactics_View_Skill_Talent_Callback();
    void NetCmd_Tactics_Get_Formation_Info_Callback();
    void NetCmd_Tactics_Position_Guide_GetInfo_Callback();

    TacticsOption* getOption() const { return mOption; }
    MButton* closeButton() const { return mClose; }
    MButton* levelUpButton() const { return mLevelUp; }

private:
    TacticsOption* mOption = nullptr;
    MButton* mClose = nullptr;
    MButton* mLevelUp = nullptr;
};
