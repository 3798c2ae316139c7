#pragma once
// The city's heads-up display: the manager panel (tag 598) and the function
// buttons (tag 700). Tag 701 is kept for the next-feature banner.
#include "framework/LBase.h"

class FunctionButtons;
class UserPanel;

class DeskController : public LBase {
public:
    static constexpr int kTagUserPanel = 598;
    static constexpr int kTagFunctionButtons = 700;
    static constexpr int kTagFuncLevelLimit = 701;

    static DeskController* create();
    void CreateLayer() override;

    UserPanel* getUserPanel() const;
    FunctionButtons* getUserButten() const;
    // On the next frame, the banner under tag 701 (when one stands there)
    // shows the level of the next feature.
    void updateFuncLevelLimit();
    const char* kindName() const override { return "DeskController"; }
};
