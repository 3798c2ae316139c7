#pragma once
// The help texts: every entry of the help table, a title over a text, one
// under the other in a vertically scrolling window of 740 x 390.
#include "eng/ScrollView.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class HelpSystem : public LBase, public MDispatchDelegate, public eng::ScrollViewDelegate {
public:
    static constexpr float kWidth = 740;
    static constexpr float kHeight = 390;
    static constexpr const char* kSheet = "mainui/deskcontroller/helpsystem/r_helpsystem_argb_4.plist";

    static HelpSystem* create();
    ~HelpSystem() override;
    void CreateLayer() override;
    void onExit() override;
    void NetCmdReceived(MProtocolType, void*) override {}
    void addScrollView(const eng::Vec2& point);
    const char* kindName() const override { return "HelpSystem"; }

    // The screen takes every touch and hands it on to its window.
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

    eng::ScrollView* scrollView() const { return mScroll; }

private:
    void btn_Close_Callback(eng::Ref*);
    eng::ScrollView* mScroll = nullptr;
};
