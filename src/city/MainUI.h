#pragma once
// The club city: the scrolling picture with its buildings (MainBottom) and
// the heads-up display over it (DeskController, tag 7780). It claims every
// touch that reaches it, so nothing under the city reacts.
#include "framework/LBase.h"

class DeskController;
class FunctionButtons;
class MainBottom;
class UserPanel;

class MainUI : public LBase {
public:
    static constexpr int kTagDesk = 7780;
    static constexpr const char* kTitleSheet = "mainui/building_title_a8.plist";

    static MainUI* create();
    ~MainUI() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }

    DeskController* getDeskController() const;
    UserPanel* getUserPanel() const;
    FunctionButtons* getUserButten() const;
    MainBottom* getMainBottom() const { return mBottom; }
    const char* kindName() const override { return "MainUI"; }

private:
    MainBottom* mBottom = nullptr;
};
