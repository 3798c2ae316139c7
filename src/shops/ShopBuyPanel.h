#pragma once
// The buy panel (tag 1078): one goods entry of a shop type, its quantity
// (+-1, +-10 within 1 .. the entry's largest quantity, never up in the
// limited-purchase shop), the total price, cancel and OK, which sends the
// purchase. Opened from the shop center and from the props-not-enough
// dialog (type 0), where the quantity starts at the missing count.
#include <string>

#include "shops/ShopScreen.h"

class MButton;
class MLabel;

class ShopBuyPanel : public ShopScreen {
public:
    static constexpr const char* kSheet = "mainui/shop/buyItemImg.plist";
    enum {
        kTagQuantity = 1568,
        kTagTotal = 1569,
        kTagMinusOne = 1570,
        kTagPlusOne = 1571,
        kTagMinusTen = 1572,
        kTagPlusTen = 1573,
    };

    static ShopBuyPanel* create(int itemId, int type);
    ~ShopBuyPanel() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "ShopBuyPanel"; }

    void NetCmd_ShopCenter_GoodsBuy_Callback();
    void btn_Cancel_Callback(eng::Ref*);
    void btn_Ok_Callback(eng::Ref*);
    void btn_Icon_Callback(eng::Ref* sender);
    void btn_Quantity_Callback(eng::Ref* sender);

    int quantity() const { return mQuantity; }
    int largestQuantity() const { return mLargest; }
    // Whether an entry for the item was found (else the panel closes itself).
    bool hasEntry() const { return mFound; }
    MButton* button(int tag) const;
    MLabel* label(int tag) const;
    MButton* okButton() const { return mOk; }
    MButton* cancelButton() const { return mCancel; }

private:
    ShopBuyPanel(int itemId, int type) : mItemId(itemId), mType(type) {}
    void updateNumBtnEnabled();
    void refreshLabels();

    int mItemId = 0;
    int mType = 0;
    int mQuantity = 1;
    int mLargest = 99;
    int mPrice = 0;
    int mGoodsId = 0;
    bool mFound = false;
    std::string mMoneyKey;
    MButton* mOk = nullptr;
    MButton* mCancel = nullptr;
};
