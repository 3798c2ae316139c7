/*
 * Declares the strengthen training screen, its gallery of types and the reset dialog. Screen and
 * gallery refer to each other: CStrengthenTrain keeps the gallery in mGallery, and the gallery's
 * create takes the screen, for which it has mOwner. Button presses enter the screen through the
 * btn_ callbacks and server messages through NetCmdReceived. Paging, selection and the roll lock
 * are held as plain fields of the screen, while the gallery keeps its own selected position.
 */
#pragma once
// Strengthen training: the squad five heads a page, the selected player's
// card and fifteen attributes in five groups, the team training points and
// the gallery of strengthen types (CStringthenTrainSelect). A roll shows the
// fifteen changes and locks the player choice until it is saved or
// cancelled. The reset offer dialog StrangStartLayer opens on its answer.
#include <array>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "stadium/StadiumList.h"

class MButton;
class MToggleButton;
class MLabel;
class CStrengthenTrain;
struct SPlayerBaseInfo;
namespace eng {
class Sprite;
}

class CStringthenTrainSelect : public StadiumList {
public:
    // Cards laid edge to edge at 67 wide fill the 285 view with four whole cards (268) and 17
    // units of a fifth, so changing either width changes how much of the next card shows.
    static constexpr int kCardWidth = 67;
    static constexpr int kViewWidth = 285;
    static constexpr int kViewHeight = 300;
    static CStringthenTrainSelect* create(CStrengthenTrain* owner);
    void CreateLayer() override;
    void update(float dt) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    const char* kindName() const override { return "CStringthenTrainSelect"; }

    int getSelectTrainType() const;
    // This is a position in the gallery, not a type id; use getSelectTrainType where the type
    // itself is wanted.
    int selectedIndex() const { return mSelected; }
    int cardCount() const { return static_cast<int>(mTypes.size()); }
    void Gallery_Move_To_Left();
    void Gallery_Move_To_Right();

private:
    void moveTo(int index);
    CStrengthenTrain* mOwner = nullptr;
    int mSelected = 0;
    bool mAnimateOnce = true;
    std::vector<int> mTypes;
    float mOffsetX = 66;
};

class CStrengthenTrain : public LBase, public MDispatchDelegate {
public:
    static constexpr int kPerPage = 5;
    static constexpr int kResultTag = 8008;
    static constexpr int kGalleryTag = 100;
    static constexpr const char* kSheet = "mainui/trainGround/strengthenTrainImg.plist";

    // The large card (mCard) and the list slots (mHeads) share this struct, and drawHead takes it
    // by reference, so one routine can fill either.
    struct SPlayerHeadInfo {
        MToggleButton* toggle = nullptr;
        eng::Node* head = nullptr;
        MLabel* ap = nullptr;
        MLabel* name = nullptr;
    };

    static CStrengthenTrain* create();
    ~CStrengthenTrain() override;
    void CreateLayer() override;
    void onExit() override;
    // Accepts a touch wherever it lands, without testing its position.
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    // These handlers take no parameters, so the data pointer given to NetCmdReceived does not
    // reach them as an argument. They are virtual, so a subclass can replace the reaction to a
    // single reply.
    virtual void NetCmd_GetAssembleTrain_Callback();
    virtual void NetCmd_DoStrengthenTrain_Callback();
    virtual void NetCmd_SaveStrengthenTrain_Callback();
    virtual void NetCmd_CancelStrengthenTrain_Callback();
    virtual void NetCmd_ResetPlayerAttr_Callback();
    virtual void NetCmd_gotoResetLayer_Callback();
    const char* kindName() const override { return "CStrengthenTrain"; }

    void RefreshTeamTrainDataLabel();
    void setTrainTypeLeftRightBtnState();
    void RefreshPlayerInfoFrameImage();
    void RefreshSelectPlayerUIInfo();
    void RefreshPlayerHeadListInfo();

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_assembleTrain_Callback(eng::Ref*);
    void btn_leftBtn_Callback(eng::Ref*);
    void btn_rightBtn_Callback(eng::Ref*);
    void btn_selectPlayer_Callback(eng::Ref*);
    void btn_typeLeft_Callback(eng::Ref*);
    void btn_typeRight_Callback(eng::Ref*);
    void btn_strengthen_Callback(eng::Ref*);
    void btn_reSetPointBtn_Callback(eng::Ref*);
    void btn_save_Callback(eng::Ref*);
    void btn_cancel_Callback(eng::Ref*);
    // Takes no sender, unlike the button callbacks, so code other than a button can call it
    // directly.
    void reqResetPoint();

    int selectedKey() const;
    bool locked() const { return mLocked; }
    int page() const { return mPage; }
    MLabel* pointsLabel() const { return mPoints; }
    // The index is not checked: i must be 0 to 14, and a negative value turns into a huge one in
    // the cast. The result is null until the label has been set.
    MLabel* changeLabel(int i) const { return mChanges[static_cast<size_t>(i)]; }
    MButton* saveButton() const { return mSave; }
    CStringthenTrainSelect* gallery() const { return mGallery; }
    MButton* typeLeftButton() const { return mTypeLeft; }
    MButton* typeRightButton() const { return mTypeRight; }
    MLabel* description() const { return mDescription; }
    // Here i is a slot on the visible page, 0 to kPerPage - 1, not a position in the whole squad;
    // 5 is already out of range.
    const SPlayerHeadInfo& headCard(int i) const { return mHeads[static_cast<size_t>(i)]; }

private:
    void endRoll();
    void turnPage(int delta);
    void drawHead(SPlayerHeadInfo& h, const SPlayerBaseInfo* p);
    void setPageButtons();
    bool selectionInside() const;

    std::vector<int> mKeys;
    // Page and page count both start at 1, so the state before any players are listed reads as
    // page 1 of 1 rather than 1 of 0.
    int mPage = 1;
    int mPageCount = 1;
    int mPosition = 0;
    bool mLocked = false;
    eng::Vec2 mStrengthenSpot;
    MLabel* mPoints = nullptr;
    SPlayerHeadInfo mCard;
    MLabel* mIlv = nullptr;
    // No braces are needed here because the struct's own initialisers null its pointers. The
    // arrays of raw pointers below do need theirs, or their elements would start indeterminate.
    std::array<SPlayerHeadInfo, kPerPage> mHeads;
    MButton* mPageLeft = nullptr;
    MButton* mPageRight = nullptr;
    MButton* mTypeLeft = nullptr;
    MButton* mTypeRight = nullptr;
    MButton* mStrengthen = nullptr;
    MButton* mReset = nullptr;
    MButton* mSave = nullptr;
    MButton* mCancel = nullptr;
    // Twenty slots against fifteen in mChanges, so an index that is valid here can be out of range
    // there.
    std::array<MLabel*, 20> mValues{};
    std::array<MLabel*, 15> mChanges{};
    std::array<eng::Sprite*, 5> mHighlights{};
    CStringthenTrainSelect* mGallery = nullptr;
    MLabel* mDescription = nullptr;
};

// Adds no fields and its create takes no owner, so unlike the gallery it holds no pointer back to
// the screen.
class StrangStartLayer : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/trainGround/tg_restar_1.plist";
    static StrangStartLayer* create();
    ~StrangStartLayer() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    // Messages delivered to the dialog are dropped; the handlers for reset replies are declared on
    // CStrengthenTrain.
    void NetCmdReceived(MProtocolType, void*) override {}
    void btn_Close_Callback(eng::Ref*);
    void btn_reset_Callback(eng::Ref*);
    const char* kindName() const override { return "StrangStartLayer"; }
};

namespace training {
// The count of a "kind:key:count" triple when its kind and key are the
// expected ones; "" otherwise.
std::string offerCount(const std::string& triple, const char* kind, const char* key);
}  // namespace training
