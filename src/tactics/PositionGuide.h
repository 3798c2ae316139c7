#pragma once
// The position guide: the five slots of one pitch position with the books
// placed in them and the bonus tiers their open slots reach, one page of the
// book pack, the special-training experience and the position knack, and
// below the pack the strengthen or the resolve area. Opened by every answer
// to posguide/getInfo (the root layer's own routing), on the state held.
#include <string>
#include <vector>

#include "eng/Node.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MToggleButton;
class MLabel;
struct PositionGuidePositionItem;

// The view of one slot.
struct PositionItemSC {
    int shownBid = 0;    // the slot's book type at the last drawing
    int shownState = 0;  // 0, 1 or 2
    eng::Sprite* base = nullptr;
    MButton* book = nullptr;         // an open slot with a known book picture
    MLabel* requirement = nullptr;   // a closed slot
};

// The view of one pack cell.
struct PackItem {
    eng::Sprite* icon = nullptr;
    MLabel* level = nullptr;
    bool enabled = true;     // a disabled cell is drawn grey and ignores taps
    bool normalLook = true;
    bool selected = false;   // taken into the strengthen or resolve area
    int pos = 0;             // pack position, from 1 across pages
    int bookId = 0;
    int bookType = 0;
    void setVisible(bool on);
};

// One of the two lower areas; the strengthen nodes stay null in the resolve
// area and the resolve nodes in the strengthen area.
struct ResolveStrengthenSC {
    eng::Node* panel = nullptr;
    MButton* tab = nullptr;
    eng::Sprite* frame = nullptr;
    eng::Sprite* strengthenTitle = nullptr;
    eng::Sprite* resolveTitle = nullptr;
    // strengthen
    eng::Sprite* chosenFrame = nullptr;
    eng::Sprite* chosenIcon = nullptr;
    MLabel* chosenLevel = nullptr;
    eng::Sprite* plus = nullptr;
    eng::Sprite* expFrame = nullptr;
    eng::Sprite* expIcon = nullptr;
    MButton* arrow = nullptr;
    eng::Sprite* resultFrame = nullptr;
    eng::Sprite* resultIcon = nullptr;
    MLabel* resultLevel = nullptr;
    MLabel* needExp = nullptr;
    eng::Sprite* rateTitle = nullptr;
    MLabel* rate = nullptr;
    MToggleButton* knack = nullptr;
    MLabel* knackHint = nullptr;
    // resolve
    MButton* resolve = nullptr;
    MLabel* hint = nullptr;
};

// One resolve cell.
struct OperateItemSC {
    eng::Sprite* frame = nullptr;
    eng::Sprite* icon = nullptr;
    MLabel* level = nullptr;
    int bookId = 0;
    int bookType = 0;
    int exp = 0;  // the previews recorded when the book was put in
    int jq = 0;
};

class PositionGuide : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/tacticsdepartment/posGuideImg.plist";
    static constexpr const char* kBigSheet = "mainui/tacticsdepartment/posGuideBigImg.plist";
    static constexpr int kSlots = 5;
    static constexpr int kResolveCells = 5;

    static PositionGuide* create();
    PositionGuide() { ++sLive; }
    ~PositionGuide() override;
    // Guides alive now (the special training keeps their sheets while one is).
    static int liveCount() { return sLive; }
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "PositionGuide"; }

    // The book dialog's three actions on the chosen pack cell.
    void gotoPositionItem();
    void gotoStrengthenItem();
    void gotoResolveItem();

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_Tab_Callback(eng::Ref* sender);
    void btn_Unload_Callback(eng::Ref* sender);
    void btn_SpecialTraining_Callback(eng::Ref*);
    void btn_Sort_Callback(eng::Ref*);
    void btn_PageLeft_Callback(eng::Ref*);
    void btn_PageRight_Callback(eng::Ref*);
    void btn_ToResolve_Callback(eng::Ref*);
    void btn_ToStrengthen_Callback(eng::Ref*);
    void btn_LevelUp_Callback(eng::Ref*);
    void btn_Knack_Callback(eng::Ref* sender);
    void btn_Resolve_Callback(eng::Ref*);

    // What tests and the dialog read.
    int resolveCursor() const { return mResolveCursor; }
    int equipCursor() const { return mEquipCursor; }
    int currentType() const { return mType; }
    int page() const { return mPage; }
    int pageCount() const { return mPageCount; }
    int perPage() const { return mPerPage; }
    int knackFlag() const { return mKnackFlag; }
    int expTotal() const { return mExpTotal; }
    int jqTotal() const { return mJqTotal; }
    const std::vector<MToggleButton*>& tabs() const { return mTabs; }
    const PositionItemSC& slot(int type, int i) const;
    MLabel* tierLabel(int type, int k) const;  // k 1..4
    eng::Node* panel(int type) const;
    // The cell of a pack position; null when none was made.
    const PackItem* packCell(int pos) const;
    const PackItem* chosenCell() const { return mChosen; }
    const ResolveStrengthenSC& strengthenArea() const { return mStrengthen; }
    const ResolveStrengthenSC& resolveArea() const { return mResolve; }
    const OperateItemSC& resolveCell(int k) const { return *mCells[static_cast<size_t>(k)]; }
    MButton* pageLeft() const { return mPageLeft; }
    MButton* pageRight() const { return mPageRight; }
    MButton* sortButton() const { return mSort; }
    MButton* specialButton() const { return mSpecial; }
    MLabel* pageLabel() const { return mPageLabel; }
    MLabel* expLabel() const { return mExpLabel; }
    MLabel* jqLabel() const { return mJqLabel; }

private:
    struct PositionPanel {
        eng::Node* node = nullptr;
        eng::Sprite* frame = nullptr;
        MLabel* tiers[4] = {nullptr, nullptr, nullptr, nullptr};
        PositionItemSC* slots[kSlots] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    };

    void showPosition(int type);
    void drawPanel(int type);
    void drawSlot(PositionItemSC& view, const PositionGuidePositionItem& slot, const eng::Vec2& at, int& openCount);
    void setupPage();
    void updatePageButtons();
    void updatePositionPack();
    void drawPackCell(PackItem& cell, eng::Sprite* frame, bool samePage);
    void turnPage(int delta);
    PackItem* cellAtPos(int pos) const;
    PackItem* packCellAt(const eng::Vec2& world) const;
    int slotAt(const eng::Vec2& world) const;
    void refreshLabels();
    void resetPackCells(bool clearIds);
    void chooseOnly(PackItem* cell);

    // The lower areas.
    void buildStrengthen();
    void buildResolve();
    void drawStrengthen();
    void drawResolve();
    void clearStrengthenState();
    void clearResultCell();
    void clearResolveState();
    void clearAreas();
    void showStrengthen(bool on);
    void answerBreakPreview();
    void answerResolved();
    void answerUpgraded();

    eng::Vec2 mOrigin;  // the background's top-left corner
    eng::Size mSize;
    int mResolveCursor = 0;
    int mEquipCursor = 0;
    std::vector<MToggleButton*> mTabs;
    int mType = 4;
    PositionPanel mPanels[4];  // by position type - 1

    eng::Node* mPackPanel = nullptr;
    eng::Sprite* mPackFrame = nullptr;
    std::vector<eng::Sprite*> mCellFrames;
    std::vector<PackItem*> mPack;
    MButton* mSpecial = nullptr;
    MButton* mSort = nullptr;
    MButton* mPageLeft = nullptr;
    MButton* mPageRight = nullptr;
    eng::Sprite* mPageFrame = nullptr;
    MLabel* mPageLabel = nullptr;
    int mPageDrawn = 0;
    int mPerPage = 0;
    int mPage = 1;
    int mPageCount = 1;
    PackItem* mChosen = nullptr;

    ResolveStrengthenSC mStrengthen;
    ResolveStrengthenSC mResolve;
    std::vector<OperateItemSC*> mCells;
    int mKnackFlag = 0;
    int mExpTotal = 0;
    int mJqTotal = 0;
    MLabel* mExpLabel = nullptr;
    MLabel* mJqLabel = nullptr;

    inline static int sLive = 0;

    // Where the touch in progress began: a pack cell and a slot index.
    PackItem* mTouchCell = nullptr;
    int mTouchSlot = -1;
};
