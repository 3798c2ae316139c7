#pragma once
// The reward pop-up of a reward mail: one frame per item with its icon,
// count and name. Rewards of the kind "TBP" name items given but not yet in
// the bag by their key: the pop-up asks for their data first and draws them
// beside the other items when it comes.
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class CViewRewardItem : public LBase, public MDispatchDelegate {
public:
    static CViewRewardItem* create(const std::string& rewards);
    void CreateLayer() override;
    void onExit() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CViewRewardItem"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Item_Callback(eng::Ref* sender);

    const std::string& pendingKeys() const { return mPendingKeys; }
    const std::vector<eng::Sprite*>& frames() const { return mItemFrames; }
    // The frames' items and whether each is a temporary ("TBP") one, in order.
    struct Shown {
        int value;
        bool temporary;
    };
    const std::vector<Shown>& shown() const { return mShown; }
    const eng::Vec2& origin() const { return mOrigin; }
    // Where frame i of n stands, as offsets right and down from the window's
    // top-left corner: the grid of six, then further rows of two.
    static eng::Vec2 slot(size_t i, size_t n);

private:
    explicit CViewRewardItem(const std::string& rewards) : mRewardText(rewards) {}
    void addItemInfoFrame(int itemId, int value, int count, bool temporary);
    void setItemPos();
    void drawTriples(bool skipPending);
    void onItemData();

    std::string mRewardText;
    std::string mPendingKeys;
    eng::Vec2 mOrigin;
    float mWidth = 0;
    std::vector<eng::Sprite*> mItemFrames;
    std::vector<Shown> mShown;
};
