#pragma once
// The experience-item page of one player: the five experience items (ids
// 501 to 505) with how many of one to use, the use call (bag/onuse with the
// player's key) and the player's level and experience bar. PlayerItemConfig
// is the same list as a table view, which no screen creates.
#include <vector>

#include "data/Records.h"
#include "eng/ScrollView.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "widgets/MTableView.h"

class MButton;
class MLabel;
class MDoubleProgressBar;

namespace playeritem {

constexpr int kItems = 5;
constexpr int kFirstItem = 501;
constexpr int kExpTextTag = 3838438;

struct SUseItemDataInfo {
    int key = 0;     // pack key; 0 when none is owned
    int chosen = 0;  // how many to use
    int owned = 0;
};

// Rows whose item the item table lacks have only the two frames.
struct SPlayerUseItemInfo {
    eng::Sprite* frame = nullptr;
    eng::Sprite* iconFrame = nullptr;
    eng::Sprite* icon = nullptr;
    eng::Sprite* countFrame = nullptr;
    MLabel* name = nullptr;
    MLabel* desc = nullptr;
    MLabel* count = nullptr;
    MButton* minus = nullptr;
    MButton* plus = nullptr;
    MButton* use = nullptr;
};

// The fraction the experience bar shows: have / need, 0 when need is not
// above 0, clamped to 0..1.
float expFraction(int have, int need);

}  // namespace playeritem

// What both forms of the list share: the rows' data and widgets, their
// buttons' rules and the redraw after a use answer.
class PlayerItemRows {
public:
    using SUseItemDataInfo = playeritem::SUseItemDataInfo;
    using SPlayerUseItemInfo = playeritem::SPlayerUseItemInfo;
    virtual ~PlayerItemRows() = default;

    void setUseItemAllBtnState(int row);
    void setPlayerBaseInfoByKey(int key);
    const SPlayerBaseInfo& player() const { return mPlayer; }
    const std::vector<SUseItemDataInfo>& rowData() const { return mData; }
    const std::vector<SPlayerUseItemInfo>& rows() const { return mRows; }
    int lastUsedRow() const { return mLastUsed; }

protected:
    // Row i's data from the first pack entry of its item.
    void readRows();
    // Row i's widgets into `frame` (the row frame), buttons aimed at `target`.
    void buildRow(int i, eng::Sprite* frame, eng::Ref* target, eng::SEL_MenuHandler minus, eng::SEL_MenuHandler plus,
                  eng::SEL_MenuHandler use);
    void addToRow(eng::Ref* sender, int delta);
    void useRow(eng::Ref* sender);
    // After answer 23: level and bar into the given widgets, the row last
    // used re-read from the pack, the hub refreshed.
    void afterUse(MLabel* level, MDoubleProgressBar* bar, MLabel* expText);
    static void showExp(const SPlayerBaseInfo& p, MLabel* level, MDoubleProgressBar* bar, MLabel* expText);

    SPlayerBaseInfo mPlayer;
    std::vector<SPlayerUseItemInfo> mRows;
    std::vector<SUseItemDataInfo> mData;
    int mLastUsed = -1;
};

class playerItem : public LBase, public eng::ScrollViewDelegate, public MDispatchDelegate, public PlayerItemRows {
public:
    static constexpr const char* kSheet = "mainui/myPlayerInfo/playerItem_plist.plist";

    static playerItem* create(SPlayerBaseInfo player);
    // The experience page open on the screen, or null.
    static playerItem* share();
    ~playerItem() override;
    void CreateLayer() override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "playerItem"; }

    void addPlayerUseItemInfo(float x, float y);
    void btn_addItemBtn_Callback(eng::Ref* sender) { addToRow(sender, 1); }
    void btn_reduceItemBtn_Callback(eng::Ref* sender) { addToRow(sender, -1); }
    void btn_useItemBtn_Callback(eng::Ref* sender) { useRow(sender); }
    void btn_Close_Callback(eng::Ref* sender);
    void NetCmd_useItem_Callback();

    MLabel* levelLabel() const { return mLevel; }
    MDoubleProgressBar* expBar() const { return mBar; }
    MLabel* expText() const { return mExpText; }

private:
    playerItem() = default;
    MLabel* mLevel = nullptr;
    MDoubleProgressBar* mBar = nullptr;
    MLabel* mExpText = nullptr;
    eng::ScrollView* mScroll = nullptr;
};

class PlayerItemConfig : public LBase, public MScrollView, public PlayerItemRows {
public:
    static PlayerItemConfig* create();
    void CreateLayer() override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    virtual void NetCmdReceived(MProtocolType type, void* data);
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    eng::Size tableCellSizeForIndex(eng::TableView*, unsigned) override { return eng::Size(452, 94); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView*) override { return playeritem::kItems; }
    const char* kindName() const override { return "PlayerItemConfig"; }

    void getPlayerBaseInfo(SPlayerBaseInfo player);
    void btn_addItemBtn_Callback(eng::Ref* sender) { addToRow(sender, 1); }
    void btn_reduceItemBtn_Callback(eng::Ref* sender) { addToRow(sender, -1); }
    void btn_useItemBtn_Callback(eng::Ref* sender) { useRow(sender); }
    void NetCmd_useItem_Callback();
    MTableView* table() const { return mTable; }

private:
    PlayerItemConfig() = default;
    MTableView* mTable = nullptr;
};
