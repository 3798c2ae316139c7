#pragma once
// The business centre: the modal panel the business building opens, with
// the building's level-up and its list (CBusinessCenterOption): the fans'
// petition box and, from the level function 14 opens at, the souvenir
// sale. A row sends its activity's information call; the answer closes the
// panel and opens the activity.
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "centers/CentersList.h"

class MButton;

class CBusinessCenterOption : public CentersList {
public:
    static const std::vector<Row>& rows();

    static CBusinessCenterOption* create();
    void CreateLayer() override;
    const char* kindName() const override { return "CBusinessCenterOption"; }

protected:
    const std::vector<Row>& table() const override { return rows(); }
};

class CBusinessCenter : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/businessCenter/businesscenter_option.plist";

    static CBusinessCenter* create();
    ~CBusinessCenter() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CBusinessCenter"; }

    void NetCmd_GetPetitionBoxInfo_Callback();
    void NetCmd_GetSouvenirSellInfo_Callback();
    void btn_Close_Callback(eng::Ref*);
    void btn_Building_LevelUp_Callback(eng::Ref*);

    CBusinessCenterOption* getOption() const { return mOption; }
    MButton* closeButton() const { return mClose; }
    MButton* levelUpButton() const { return mLevelUp; }

private:
    CBusinessCenterOption* mOption = nullptr;
    MButton* mClose = nullptr;
    MButton* mLevelUp = nullptr;
};
