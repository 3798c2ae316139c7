#pragma once
// The events panel the city's events button opens: a framed list of eight
// entries (seven-day targets, welfare events, energy feast, first recharge,
// daily activity, e-cup, ladder, mysterious shop). Touching an entry sends
// its feature's request; the function buttons open the screen on the answer
// (the energy feast opens at once). Modal while open.
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "widgets/MTableView.h"

#include <vector>

class NewUIFuntionbuttons : public LBase, public MDispatchDelegate, public MScrollView {
public:
    static constexpr int kEntries = 8;
    static constexpr int kTagHighlight = 666;
    static constexpr float kCellWidth = 580;
    static constexpr float kCellHeight = 85;

    struct Entry {
        const char* icon;
        const char* titleKey;
        const char* descKey;
        void (NewUIFuntionbuttons::*action)();
    };
    static const Entry* entries();

    static NewUIFuntionbuttons* Create();
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType, void*) override {}

    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::Size tableCellSizeForIndex(eng::TableView*, unsigned) override { return eng::Size(kCellWidth, kCellHeight); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView*) override { return kEntries; }
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    void selectedFuntionEntry(int index);
    void btn_Close_Callback(eng::Ref*);
    void btn_act_back_Callback(eng::Ref*);

    MTableView* getTable() const { return mTable; }
    const std::vector<int>& touchedEntries() const { return mTouched; }
    const char* kindName() const override { return "NewUIFuntionbuttons"; }

private:
    void showSevenDay();
    void showAnnouncement();
    void showEnergy();
    void showFirstRechange();
    void showActive();
    void showEuroCup();
    void showTianTiSai();
    void showMysterious();

    eng::Node* mWindow = nullptr;
    MTableView* mTable = nullptr;
    int mLastIndex = -1;
    std::vector<int> mTouched;
};
