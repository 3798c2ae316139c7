#pragma once
// The hint after a lost world-road stage: the text the server chose and the
// items it offers, with a button that takes them (c=stage/FG). It shows the
// state c=stage/FC left once: building it clears that state.
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class FailGuide : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/stadium/worldroad/failguide_a8.plist";
    static constexpr float kSlotStep = 58;
    static constexpr float kRowCentre = 452;

    static FailGuide* create();
    ~FailGuide() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "FailGuide"; }

    void btn_Get_Item_Callback(eng::Ref*);
    void btn_Item_Callback(eng::Ref* sender);
    void NetCmd_Fail_Guide_Get_Callback();

    // The x of slot n of a row of `count` slots, centred on kRowCentre.
    static float slotX(int n, int count);
};
