#pragma once
// The club league's shop: six item cards a page (two rows of three), each
// with its chip and prestige price and a buy button; the list is the one
// the shop-list answer left. Opens over the board.
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class ItemExchange : public LBase, public MDispatchDelegate {
public:
    enum Tag { kTagBackground = 723, kTagLeft = 724, kTagRight = 725, kTagChips = 726 };
    static constexpr int kPageSize = 6;

    static ItemExchange* create();
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "ItemExchange"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void updateData();
    void btn_Close_Callback(eng::Ref*);
    void btn_Left_Callback(eng::Ref*);
    void btn_Right_Callback(eng::Ref*);
    void btn_Buy_Callback(eng::Ref* sender);
    void btn_Item_Callback(eng::Ref* sender);

    int currentPage() const { return page; }
    int pages() const { return pageCount; }
    MButton* arrow(int tag) const;
    // The buy button of each card slot of the page; null for an empty slot.
    const std::vector<MButton*>& buyButtons() const { return mBuy; }

private:
    void onBought();
    void updateArrows();

    int pageCount = 0;
    int pageSize = kPageSize;
    int page = 0;
    eng::Node* mCards = nullptr;
    std::vector<MButton*> mBuy;
};
