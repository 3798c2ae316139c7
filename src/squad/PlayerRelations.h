#pragma once
// The relation groups of players: the pop-up listing every player of the
// saved line-up who belongs to a group, with his groups and the active ones
// marked, and the page of one player's groups.
#include "data/Records.h"
#include "eng/ScrollView.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class CViewAllPlayerRelation : public LBase, public eng::ScrollViewDelegate {
public:
    static constexpr float kRowHeight = 122;
    static constexpr float kViewHeight = 366;

    // rows: the number of line-up players with at least one group.
    static CViewAllPlayerRelation* create(int rows);
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CViewAllPlayerRelation"; }
    void btnClose(eng::Ref*);
    void addPlayerAllInfo(int key, eng::Node* frame);

    eng::ScrollView* scrollView() const { return mScroll; }
    eng::Node* list() const { return mList; }
    int rowsShown() const { return mRowsShown; }

private:
    CViewAllPlayerRelation() = default;
    int mRows = 0;
    int mRowsShown = 0;
    eng::Node* mList = nullptr;
    eng::ScrollView* mScroll = nullptr;
};

class playerRelations : public LBase, public MDispatchDelegate, public eng::ScrollViewDelegate {
public:
    static constexpr const char* kSheet = "mainui/myPlayerInfo/playerRelation_plist.plist";
    static constexpr int kShownGroups = 6;
    static constexpr float kViewHeight = 405;

    static playerRelations* create(SPlayerBaseInfo player);
    ~playerRelations() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType, void*) override {}
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "playerRelations"; }
    void btnClose(eng::Ref*);
    void addPlayerRelationInfo(float x, float y);

    eng::ScrollView* scrollView() const { return mScroll; }
    int framesShown() const { return mFramesShown; }

private:
    playerRelations() = default;
    SPlayerBaseInfo mPlayer;
    eng::ScrollView* mScroll = nullptr;
    int mFramesShown = 0;
};
