#pragma once
// The e-cup's side screens: the club's own e-cup matches with a replay of
// each (tag 1143, its list EcupRecordOption), the past champions by page
// (tag 1142) and the rules with the reward of each final placing (1144).
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "stadium/StadiumList.h"

class MButton;
class MLabel;

// The records list: one 720 x 58 cell per record the list held when built.
class EcupRecordOption : public StadiumList {
public:
    static constexpr int kCellWidth = 720;
    static constexpr int kCellHeight = 58;

    static EcupRecordOption* create();
    void CreateLayer() override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    const char* kindName() const override { return "EcupRecordOption"; }

    void btn_Playback_Callback(eng::Ref* sender);
    // The playback buttons of the cells built so far, by record.
    MButton* playbackButton(unsigned i) const { return i < mPlayback.size() ? mPlayback[i] : nullptr; }

private:
    std::vector<MButton*> mPlayback;
};

class EcupRecordLayer : public LBase, public MDispatchDelegate {
public:
    static EcupRecordLayer* create();
    ~EcupRecordLayer() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "EcupRecordLayer"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void btn_Back_Callback(eng::Ref*);
    EcupRecordOption* option() const { return mOption; }
    MButton* backButton() const { return mBack; }

private:
    void NetCmd_PlayBack_LogCheck();

    EcupRecordOption* mOption = nullptr;
    MButton* mBack = nullptr;
};

class EcupChampionLayer : public LBase, public MDispatchDelegate {
public:
    enum { kTagPrevPage = 666, kTagNextPage = 777, kTagFirstRow = 1008611 };
    static constexpr int kRows = 5;

    static EcupChampionLayer* create();
    ~EcupChampionLayer() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "EcupChampionLayer"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void refreshView();
    void btn_Close_Callback(eng::Ref*);
    void btn_Page_Callback(eng::Ref* sender);
    void btn_Name_Callback(eng::Ref* sender);

    eng::Node* background() const { return mBackground; }
    MButton* pageButton(bool next) const { return next ? mNext : mPrev; }
    MLabel* pageLabel() const { return mPageLabel; }

private:
    void NetCmd_Cham_Callback() {}
    void NerCmd_UserInfo_Callback();

    eng::Node* mBackground = nullptr;
    MButton* mPrev = nullptr;
    MButton* mNext = nullptr;
    MLabel* mPageLabel = nullptr;
};

class EcupRuleLayer : public LBase, public MDispatchDelegate {
public:
    static constexpr int kPlacings = 6;

    static EcupRuleLayer* create();
    ~EcupRuleLayer() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType, void*) override {}
    const char* kindName() const override { return "EcupRuleLayer"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Item_Callback(eng::Ref* sender);

    // The row of placing k (0 the champion .. 5 out), its reward icon (null
    // when its reward names no known item) and its count text (null for 0).
    eng::Node* row(int k) const { return mRows[k]; }
    MButton* rewardIcon(int k) const { return mIcons[k]; }
    MLabel* rewardCount(int k) const { return mCounts[k]; }

private:
    eng::Node* mRows[kPlacings] = {};
    MButton* mIcons[kPlacings] = {};
    MLabel* mCounts[kPlacings] = {};
};
