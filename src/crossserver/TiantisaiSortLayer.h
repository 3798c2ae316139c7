#pragma once
// The ladder ranking (tag 1151): ranking list type 1 nine rows a page, the
// crowns on the first three lines, the player's own line at the bottom, and
// page arrows. Opened over the main screen's ranking answer; closing it
// goes back to the main screen through the ladder's road.
#include "crossserver/LadderBlock.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class TiantisaiSortLayer : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/deskcontroller/tiantisai/paihang/paihang_1.plist";
    static constexpr int kPageSize = 9;
    enum ButtonId { kPrevious = 2, kNext = 3 };

    static TiantisaiSortLayer* create();
    ~TiantisaiSortLayer() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "TiantisaiSortLayer"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    static TTsortRowMap getRowMapByKey(int key) { return ladder::sortRow(key); }
    void refreshSortLine();
    void btn_changePage_Callback(eng::Ref* sender);
    void btn_Close_Callback(eng::Ref*);
    void btn_Name_Callback(eng::Ref* sender);

    int currentPage() const { return page; }
    int pages() const { return pageCount; }
    MLabel* pageLabel() const { return mPageLabel; }
    MButton* previousButton() const { return mPrevious; }
    MButton* nextButton() const { return mNext; }
    int linesDrawn() const { return mLines; }
    MLabel* ownPlace() const { return mOwnPlace; }

private:
    TiantisaiSortLayer() = default;
    void NetCmd_refreshLine_Callback();

    int page = 1;
    int pageCount = 0;
    eng::Node* mRows = nullptr;
    eng::Vec2 mPanelTop;
    eng::Size mPanelSize;
    MLabel* mPageLabel = nullptr;
    MLabel* mOwnPlace = nullptr;
    MButton* mPrevious = nullptr;
    MButton* mNext = nullptr;
    int mLines = 0;
};
