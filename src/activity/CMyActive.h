/*
 * Declares a layer that is at once a network listener and a scroll view delegate, so touches,
 * server answers and scrolling all reach the same object. Its state sits in three groups of small
 * records, for the boxes, the tiles and the reward slots, each tying the widgets of one element to
 * the data shown on them. The read accessors expose those records and the main widgets without
 * copying, while the refresh steps and the jump targets stay private.
 */
#pragma once
// The daily activity: today's points along a bar with five reward boxes,
// one tile per activity of the activity table (today's count, the points
// its milestones give, a quick jump to where it is done) and the daily
// sign-in panel with its rewards.
#include <string>
#include <vector>

#include "eng/ScrollView.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "stadium/OptionArrows.h"

class MButton;
class MLabel;
class MNumber;
namespace eng {
// Only pointers to these types appear here, so forward declarations are enough. The scroll view
// header must be included in full because its delegate is a base class.
class ProgressTimer;
class Sprite;
}

class CMyActive : public LBase, public MDispatchDelegate, public eng::ScrollViewDelegate {
public:
    static constexpr const char* kSheets[2] = {"mainui/deskcontroller/activeImgA4.plist",
                                                "mainui/deskcontroller/activeImgA8.plist"};
    // The content is 635 - 278 = 357 taller than the view.
    static constexpr float kViewWidth = 513, kViewHeight = 278, kContentHeight = 635;

    static CMyActive* create();
    ~CMyActive() override;
    void CreateLayer() override;
    void update(float dt) override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    const char* kindName() const override { return "CMyActive"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Box_Callback(eng::Ref* sender);
    void btn_Tile_Callback(eng::Ref* sender);
    void btn_Sign_Callback(eng::Ref*);
    void btn_Slot_Callback(eng::Ref* sender);

    // The pointers start as null, so a record can be read before its widgets exist, but each one
    // needs a check before use.
    struct SBoxInfo {
        MButton* box = nullptr;
        eng::Sprite* badge = nullptr;
        eng::Sprite* number = nullptr;
        std::string image;       // the box picture shown
        std::string badgeImage;  // the badge picture shown
    };
    // A tile is tied to its activity by the string key rather than by its place in the list.
    struct SActiveTypeInfo {
        std::string key;  // the activity key of the row
        MButton* tile = nullptr;
        MLabel* caption = nullptr;
        MLabel* labels[3] = {nullptr, nullptr, nullptr};
        eng::Sprite* strip = nullptr;
        eng::ProgressTimer* light = nullptr;
        std::string image;  // the tile picture shown
    };
    struct SRewardInfoFrame {
        int itemId = 0;
        MButton* slot = nullptr;
        eng::Sprite* icon = nullptr;
        MLabel* count = nullptr;
    };
    // Returns the live list, so a reference kept by a caller is good only while this layer exists
    // and the list is not resized.
    const std::vector<SActiveTypeInfo>& tiles() const { return mTiles; }
    // Boxes are numbered from 1: box(1) reads mBoxes[0] and box(5) reads mBoxes[4]. The number is
    // not checked, so callers must stay within 1 to 5.
    const SBoxInfo& box(int i) const { return mBoxes[i - 1]; }
    // Also counted from 1, so the only valid numbers are 1 and 2.
    const SRewardInfoFrame& slot(int s) const { return mSlots[s - 1]; }
    MButton* signButton() const { return mSignBtn; }
    eng::ProgressTimer* pointsBar() const { return mBar; }
    MLabel* signCount() const { return mSignCount; }
    eng::Node* signPanel() const { return mSignPanel; }
    bool mirrored() const { return mMirrored; }
    eng::ScrollView* tileView() const { return mView; }
    const stadium::OptionArrows& arrows() const { return mArrows; }

private:
    void addTiles(eng::Node* panel);
    void addSignPanel(eng::Node* panel);
    void addBar(eng::Node* panel);
    void refreshTiles();
    void refreshBar();
    void refreshSign();
    void onBoxClaimed();
    void onSignedIn();
    void afterFlip();
    // Takes a plain function pointer, so a lambda passed here cannot capture anything.
    void closeThen(void (*open)());
    void jump(const std::string& key);

    void onArena();
    void onWorldStage();
    void onWorldRoad();
    void onSeek();
    void onBaseTrain();
    void onStrengthenTrain();
    void onEquipConfig();
    void onEquipCost();
    void onEquipCd();
    void onPetitionBox();
    void onSouvenirSell();

    SBoxInfo mBoxes[5];
    std::vector<SActiveTypeInfo> mTiles;
    SRewardInfoFrame mSlots[2];
    int mClaiming = 0;
    bool mMirrored = false;
    // These pointers stay null until they are set, and the accessors above return them as they
    // are.
    MNumber* mPoints = nullptr;
    eng::ProgressTimer* mBar = nullptr;
    MButton* mSignBtn = nullptr;
    MLabel* mSignCount = nullptr;
    eng::Sprite* mSignCaption = nullptr;
    eng::Sprite* mNoSign = nullptr;
    eng::Node* mSignPanel = nullptr;
    eng::ScrollView* mView = nullptr;
    eng::Node* mContainer = nullptr;
    stadium::OptionArrows mArrows;
};
