#pragma once
// The list view of every scrolling list: the engine's table view, taking
// touches at -128 and swallowing them, and scrolling only once the finger
// has left the 5-point square round where it went down, so a slightly shaky
// tap on a row still counts as a tap. MScrollView is the mix-in a list
// screen derives from: the data-source and delegate sides, the list
// geometry, and the selection highlights it can hide at once.
#include <vector>

#include "eng/Sprite.h"
#include "eng/TableView.h"

class MTableViewCell : public eng::TableViewCell {
public:
    ENG_CREATE_FUNC(MTableViewCell)
    void draw() override {}
    const char* kindName() const override { return "MTableViewCell"; }
};

class MTableView : public eng::TableView {
public:
    static constexpr int kTouchPriority = -128;

    static MTableView* create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize,
                              eng::Node* container = nullptr);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // The touch switch, on at creation (the tutorial turns it off): while
    // off, drags do not scroll and each touch ends as a placeholder touch at
    // (0, 0), so no row takes it.
    void setTouchSwitch(bool on) { mTouchSwitch = on; }
    bool isTouchSwitchOn() const { return mTouchSwitch; }
    const eng::Vec2& getLastEndLocation() const { return mLastEnd; }

    bool isCreated() const { return mCreated; }
    // Cleared, the view takes no drags at all (a tap still picks the row it
    // began on): lists under the tutorial's pointer keep still.
    void setCreated(bool created) { mCreated = created; }
    const eng::Vec2& getTouchDownLocation() const { return mDown; }
    const eng::Vec2& getLastMoveLocation() const { return mLastMove; }
    const char* kindName() const override { return "MTableView"; }

private:
    MTableView() = default;
    eng::Vec2 mDown;
    eng::Vec2 mLastMove;
    eng::Vec2 mLastEnd;
    bool mCreated = false;
    bool mTouchSwitch = true;
    bool mLettingGo = false;
};

class MScrollView : public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    ~MScrollView() override;

    eng::Size tableCellSizeForIndex(eng::TableView* table, unsigned idx) override = 0;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override = 0;
    unsigned numberOfCellsInTableView(eng::TableView* table) override = 0;
    void scrollViewDidScroll(eng::ScrollView* view) override = 0;
    void scrollViewDidZoom(eng::ScrollView* view) override = 0;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override = 0;

    // Null is ignored; the sprite is retained while listed.
    void addSelectItem(eng::Sprite* sprite);
    void setVisibility(bool visible);
    int selected(int index) { return index; }
    void destroy();
    size_t selectItemCount() const { return mSelectItems.size(); }

protected:
    int mViewWidth = 0;
    int mViewHeight = 0;
    int mCellWidth = 0;
    int mCellHeight = 0;
    int mCellCount = 0;

private:
    std::vector<eng::Sprite*> mSelectItems;
};
