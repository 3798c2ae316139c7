#pragma once
// The ladder's honour shop (tag 1152): up to six goods of the last goods
// answer in two rows of three, what is sold stamped and its buy button off,
// the honour and euro amounts, the time until the goods change, and a paid
// refresh behind a question. Closing it goes back to the main screen
// through the ladder's road.
#include <map>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class TiantisaiShopLayer : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/deskcontroller/tiantisai/shop/tiantisai_shop_1.plist";

    static TiantisaiShopLayer* create();
    ~TiantisaiShopLayer() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "TiantisaiShopLayer"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void ChilckRefresh();
    void refreshLayer();
    void updateTime(float dt);
    void btn_buyItem_Callback(eng::Ref* sender);
    void btn_Refresh_Callback(eng::Ref*);
    void btn_Item_Callback(eng::Ref* sender);
    void btn_Close_Callback(eng::Ref*);

    // The buy button of each drawn position (null when none was drawn).
    const std::map<int, MButton*>& buyButtons() const { return mBuy; }
    // Positions that show the sold-out stamp.
    const std::map<int, bool>& soldStamps() const { return mSold; }
    MLabel* honourLabel() const { return mHonour; }
    MLabel* countdownLabel() const { return mClock; }
    MButton* refreshButton() const { return mRefresh; }
    int secondsLeft() const { return refreshLeft; }

private:
    TiantisaiShopLayer() = default;
    void NetCmd_refresh_Callback();
    void NetCmd_buyItem_Callback();

    std::map<int, int> bought;  // 1: bought during this visit
    int lastBuyTag = -100;
    int refreshLeft = 0;
    eng::Node* mGoods = nullptr;
    eng::Vec2 mGoodsTop;  // the goods panel's top-left corner
    MLabel* mHonour = nullptr;
    MLabel* mEuro = nullptr;
    MLabel* mClock = nullptr;
    MButton* mRefresh = nullptr;
    std::map<int, MButton*> mBuy;
    std::map<int, bool> mSold;
};
