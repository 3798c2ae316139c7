#pragma once
// The bet tab's club gallery: one card per club that can be bet on, in a
// horizontal table that moves only by the tab's arrows and by taps (one
// card a step). The selected card is drawn on top at full size with its
// frame; its neighbours lean away, smaller; the others are hidden.
#include <vector>

#include "eng/TableView.h"
#include "framework/LBase.h"
#include "widgets/MTableView.h"

class HegemonyMatch;
class MLabel;

class BetPlayerSelected : public LBase, public MScrollView {
public:
    static constexpr int kCellWidth = 142;
    static constexpr int kCellHeight = 230;
    static constexpr int kViewWidth = 451;
    static constexpr int kViewHeight = 230;
    static constexpr int kTagCard = 100;
    static constexpr float kMoveSeconds = 0.2f;

    // One card's widgets.
    struct CellSC {
        eng::Node* base = nullptr;
        eng::Node* selFrame = nullptr;
        eng::Node* icon = nullptr;
        MLabel* name = nullptr;
        MLabel* strength = nullptr;
        eng::Node* countWord = nullptr;
        eng::Node* fansWord = nullptr;
        MLabel* count = nullptr;
        MLabel* fans = nullptr;
    };

    static BetPlayerSelected* create(HegemonyMatch* owner);
    ~BetPlayerSelected() override;
    void CreateLayer() override;
    void update(float dt) override;
    void showLocation(const eng::Vec2& point) override;
    bool onTouchBegan(eng::Touch*) override { return false; }

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::Size tableCellSizeForIndex(eng::TableView* table, unsigned idx) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    const char* kindName() const override { return "BetPlayerSelected"; }

    void Gallery_Move_To_Left();   // the next card
    void Gallery_Move_To_Right();  // the previous card
    void setSelFrameVisibility(int index, bool visible);

    int getIndex() const { return mIndex; }
    int getCount() const { return mCount; }
    MTableView* getTable() const { return mTable; }
    const std::vector<CellSC>& cards() const { return mCards; }

private:
    explicit BetPlayerSelected(HegemonyMatch* owner) : mOwner(owner) {}
    void moveTo(int index, float dx);
    // Scale and lean of the card at i; false when it is neither selected nor
    // next to the selected one.
    bool styleCard(int i, bool animate);

    HegemonyMatch* mOwner;  // the window that holds this gallery
    int mCount = 0;
    int mIndex = 0;
    bool mMoved = false;
    eng::Vec2 mOffset;
    MTableView* mTable = nullptr;
    std::vector<eng::TableViewCell*> mCells;  // retained
    std::vector<CellSC> mCards;
};
