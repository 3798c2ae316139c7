#pragma once
// The legend hearts of the last c=qiutan/hearts answer, as a list. Opened
// to fill a slot of the middleman's plan it lets the player pick one heart
// not yet in the deal and confirm it (c=qiutan/hopHeart); opened to browse
// it only shows them. The mode is the middleman block's at opening.
#include "stadium/StadiumList.h"

class MButton;

class CMiddlemanChooseLegend : public StadiumList {
public:
    static constexpr const char* kSheet = "mainui/ScoutCenter/legendHeartlist/legend_heart_list_img.plist";
    static constexpr int kCellWidth = 439;
    static constexpr int kCellHeight = 94;
    static constexpr int kViewHeight = 376;
    static constexpr int kTagHighlight = 103;

    // The argument is not read: the mode is mMiddlemanChoosing.
    static CMiddlemanChooseLegend* create(bool choosing);
    ~CMiddlemanChooseLegend() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void showLocation(const eng::Vec2& point) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    const char* kindName() const override { return "CMiddlemanChooseLegend"; }

    void btn_Sure_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);

    bool choosing() const { return mChoosing; }
    int selectedIndex() const { return mSelected; }
    MButton* confirmButton() const { return mSure; }

private:
    CMiddlemanChooseLegend() = default;

    bool mChoosing = false;
    int mSelected = -1;
    float mTableLeft = 0;
    MButton* mSure = nullptr;
};
