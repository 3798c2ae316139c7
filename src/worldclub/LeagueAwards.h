#pragma once
// The league's two reward lists, read from the league's reward table: the
// rewards of a first rise into a level group (FirstUpAward) and the
// hegemony match's rewards, one page per level group (HegemonyAward).
// Both open over the board, whose sheet they draw from.
#include <vector>

#include "framework/LBase.h"

class MButton;
class MLabel;

class FirstUpAward : public LBase {
public:
    static FirstUpAward* create();
    void CreateLayer() override;
    const char* kindName() const override { return "FirstUpAward"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Item_Callback(eng::Ref* sender);
    // The rewards drawn, row by row (items missing from the item table left out).
    int rewardsShown() const { return mShown; }

private:
    int mShown = 0;
};

class HegemonyAward : public LBase {
public:
    enum Tag { kTagGroup = 8000, kTagLeft = 8001, kTagRight = 8002, kTagPanel = 8003 };

    static HegemonyAward* create();
    void CreateLayer() override;
    const char* kindName() const override { return "HegemonyAward"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void updatePage();
    void btn_Close_Callback(eng::Ref*);
    void btn_Left_Callback(eng::Ref*);
    void btn_Right_Callback(eng::Ref*);
    void btn_Item_Callback(eng::Ref* sender);

    int currentPage() const { return page; }
    int pages() const { return pageCount; }
    MButton* arrow(int tag) const;
    MLabel* groupLabel() const;
    int rewardsShown() const { return mShown; }

private:
    int pageCount = 0;
    int page = 0;
    eng::Node* mCells = nullptr;  // this page's rewards, redrawn per page
    int mShown = 0;
};
