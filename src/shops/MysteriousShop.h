#pragma once
// The mysterious shop (tag 1154): up to eight offers of the last show or
// refresh answer, each bought once; a refresh button (free while free
// refreshes are left, else paid in euro), the ball-coin and euro amounts,
// and a countdown to the server's renewal, which then asks for a free
// refresh once.
#include <map>
#include <string>

#include "eng/Sprite.h"
#include "shops/ShopScreen.h"

class MButton;
class MLabel;

class MysteriousShop : public ShopScreen {
public:
    static constexpr const char* kSheet = "mainui/deskcontroller/mysterious/mysterious_plist.plist";

    // The six nodes of one offer's cell.
    struct mysterousStr {
        eng::Sprite* soldMark = nullptr;
        eng::Sprite* cellBase = nullptr;
        eng::Sprite* itemBase = nullptr;
        MButton* icon = nullptr;
        MLabel* price = nullptr;
        MButton* buy = nullptr;
    };

    static MysteriousShop* create();
    ~MysteriousShop() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "MysteriousShop"; }

    void NETCMD_Mysterious_Refresh_Callback();
    void NETCMD_Mysterious_buy_Callback();
    void TimeRefresh(float dt);
    void btn_Close_Callback(eng::Ref*);
    void btn_Refresh_Callback(eng::Ref*);
    void btn_Buy_Callback(eng::Ref* sender);
    void btn_Icon_Callback(eng::Ref* sender);

    int countdown() const { return mCountdown; }
    bool timerRunning() const { return mTimerOn; }
    const std::map<int, mysterousStr>& cells() const { return mCells; }
    MLabel* refreshLabel() const { return mRefreshLabel; }
    MLabel* renewalLabel() const { return mRenewal; }
    MLabel* qiubiLabel() const { return mQiubi; }
    MLabel* euroLabel() const { return mEuro; }
    eng::Sprite* euroIcon() const { return mEuroIcon; }
    MButton* refreshButton() const { return mRefresh; }

private:
    MysteriousShop() = default;
    void setRefreshLabel();
    void refreshInfo();
    void addOneShopItemInfo(int index);
    void refreshMoney();
    void markSold(mysterousStr& c);

    std::map<int, mysterousStr> mCells;
    std::string mRefreshPrice;
    eng::Node* mContainer = nullptr;
    MLabel* mRefreshLabel = nullptr;
    MLabel* mRenewal = nullptr;
    MLabel* mQiubi = nullptr;
    MLabel* mEuro = nullptr;
    eng::Sprite* mEuroIcon = nullptr;
    MButton* mRefresh = nullptr;
    eng::Vec2 mOrigin;
    int mCountdown = 0;
    bool mTimerOn = false;
    int mBoughtId = 0;
};
