#pragma once
// The logistics centre: the modal panel the logistics building opens, with
// its list of doors (CLogisticsOption): equipment reform, item combine and,
// as the manager level opens them, the ticket system, the stadium build and
// the celebrity box. A door whose data is not held yet sends the call that
// loads it; its answer closes the panel and opens the door's screen.
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "centers/CentersList.h"

class MButton;

class CLogisticsOption : public CentersList {
public:
    static constexpr int kVisibleRows = 4;
    // The five doors in their fixed order.
    static const std::vector<Row>& rows();

    static CLogisticsOption* create();
    void CreateLayer() override;
    const char* kindName() const override { return "CLogisticsOption"; }

protected:
    const std::vector<Row>& table() const override { return rows(); }
};

class CLogisticsCenter : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/logisticsCenter/logisticscenter_option.plist";

    static CLogisticsCenter* create();
    ~CLogisticsCenter() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CLogisticsCenter"; }

    void NetCmd_GetEquipmentConfigInfo_Callback();
    void NetCmd_GetEquipmentCostConfigInfo_Callback();
    void NetCmd_GetStrengthenEquipmentCDTime_Callback();
    void NetCmd_GetTicketSystemInfo_Callback();
    void NetCmd_GetStadiumBuildInfo_Callback();
    void NetCmd_GetCelebrityBoxInfo_Callback();
    void btn_Close_Callback(eng::Ref*);
    void btn_Building_LevelUp_Callback(eng::Ref*);

    CLogisticsOption* getOption() const { return mOption; }
    MButton* closeButton() const { return mClose; }
    MButton* levelUpButton() const { return mLevelUp; }

private:
    CLogisticsOption* mOption = nullptr;
    MButton* mClose = nullptr;
    MButton* mLevelUp = nullptr;
};
