#pragma once
// The shop center (tag 1077): three tabs (shop types 0, 2, 3), the goods of
// the open tab six to a page, the euro and fship amounts; its buy buttons open
// the buy panel. It works on the goods lists and the limit list of the game
// state; the city's shop building asks for a missing goods list and tells an
// open shop center when it arrives.
#include <array>
#include <map>
#include <vector>

#include "commerce/ShopCenterCalls.h"
#include "data/Records.h"
#include "eng/Sprite.h"
#include "shops/ShopScreen.h"

class MButton;
class MLabel;
class MToggleButton;

// The seven nodes of one goods cell.
struct SSellItemWindowInfo {
    eng::Node* panel = nullptr;
    eng::Node* iconBase = nullptr;
    eng::Sprite* priceWord = nullptr;
    MLabel* name = nullptr;
    MLabel* price = nullptr;
    MButton* icon = nullptr;
    MButton* buy = nullptr;
};

class ShopCenter : public ShopScreen {
public:
    static constexpr const char* kSheet = "mainui/shop/shop_res.plist";
    static constexpr int kTabTypes[] = {0, 2, 3};

    static ShopCenter* create(int type);
    ~ShopCenter() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "ShopCenter"; }

    // The euro and fship labels from the game state.
    void refreshMoneyInfo();
    // The open tab's goods again from the game state, from page 1.
    void NetCmd_getShopTypeItemIndo_Callback();
    void NetCmd_Limit_Callback();
    // The limit entry at that position of the limit list ({0, 0} when none).
    static LimitMap getLimitMapByKey(int index);

    void btn_Close_Callback(eng::Ref*);
    void btn_Recharge_Callback(eng::Ref*);
    void btn_Tab_Callback(eng::Ref* sender);
    void btn_PrePage_Callback(eng::Ref*);
    void btn_NextPage_Callback(eng::Ref*);
    void btn_Icon_Callback(eng::Ref* sender);
    void btn_Buy_Callback(eng::Ref* sender);

    int shopType() const { return mType; }
    int page() const { return mPage; }
    int pageCount() const { return mPageCount; }
    const SSellItemWindowInfo& cell(int k) const { return mCells[static_cast<size_t>(k)]; }
    MToggleButton* tab(int type) const;
    MButton* prevButton() const { return mPrev; }
    MButton* nextButton() const { return mNext; }
    MButton* rechargeButton() const { return mRecharge; }
    MLabel* pageLabel() const { return mPageLabel; }
    MLabel* euroLabel() const { return mEuro; }
    MLabel* fshipLabel() const { return mFship; }
    MLabel* scoreLine() const { return mScore; }

private:
    explicit ShopCenter(int type) : mType(type) {}
    void selectTab(int type);
    void resetCurPageInfo();
    void refreshellItemWindowInfo();
    bool boughtOut(const ShopCenterSellItemInfo& g) const;

    int mType = 0;
    int mPage = 1;
    int mPageCount = 1;
    std::vector<ShopCenterSellItemInfo> mGoods;
    std::array<SSellItemWindowInfo, 6> mCells;
    std::map<int, MToggleButton*> mTabs;
    MLabel* mEuro = nullptr;
    MLabel* mFship = nullptr;
    MLabel* mScore = nullptr;
    MLabel* mPageLabel = nullptr;
    MButton* mPrev = nullptr;
    MButton* mNext = nullptr;
    MButton* mRecharge = nullptr;
};
