#pragma once
// The bet rules window (tag 1050) over the hegemony window: texts only.
#include "framework/LBase.h"

class MButton;

class BetRule : public LBase {
public:
    static BetRule* create();
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "BetRule"; }

    void btn_Close_Callback(eng::Ref*);
    MButton* closeButton() const { return mClose; }

private:
    MButton* mClose = nullptr;
};
