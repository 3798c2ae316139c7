#pragma once
// Special training, where position-guide books are earned: five trainer
// heads (a lit one is clicked for a price in ball coins), a strip of the
// newest book cards won, the row of books picked up, and VIP training
// (gated by the VIP level, paid with an item) for a new set of lit
// trainers. Opened by the guide's special-training answer; PstPropDialog
// describes one card.
#include <vector>

#include "eng/Node.h"
#include "eng/ScrollView.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

// One trainer head.
struct TrainingIconSC {
    int type = 0;
    bool lit = false;
    eng::Sprite* light = nullptr;
    eng::Sprite* grey = nullptr;
    MButton* head = nullptr;
    MLabel* price = nullptr;
};

// One card of the strip.
struct MiddleCard {
    int bookType = 0;
    eng::Node* node = nullptr;
    eng::Sprite* picture = nullptr;
    eng::Sprite* frame = nullptr;
    MButton* icon = nullptr;
    MLabel* name = nullptr;
    MLabel* level = nullptr;
    MButton* pickup = nullptr;
};

class PositionSpecialTraining : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/tacticsdepartment/posTrainImg.plist";
    static constexpr const char* kBigSheet = "mainui/tacticsdepartment/posTrainBigImg.plist";
    static constexpr int kTrainers = 5;
    // A click's card makes room on a strip of this many by dropping the oldest.
    static constexpr size_t kMaxCards = 6;
    // The most strip cards or picked-up books drawn.
    static constexpr size_t kMaxListed = 1000;

    static PositionSpecialTraining* create();
    ~PositionSpecialTraining() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "PositionSpecialTraining"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_PickupAll_Callback(eng::Ref*);
    void btn_PositionGuide_Callback(eng::Ref*);
    void btn_Trainer_Callback(eng::Ref* sender);
    void btn_Vip_Callback(eng::Ref*);
    void btn_CardIcon_Callback(eng::Ref* sender);
    void btn_CardPickup_Callback(eng::Ref* sender);

    const TrainingIconSC& trainer(int k) const { return *mTrainers[static_cast<size_t>(k)]; }
    const std::vector<MiddleCard*>& cards() const { return mCards; }
    eng::ScrollView* strip() const { return mStrip; }
    MButton* vipButton() const { return mVip; }
    MButton* pickupAllButton() const { return mPickupAll; }
    MLabel* vipNote() const { return mVipNote; }
    MLabel* qiubiLabel() const { return mQiubi; }
    MLabel* expLabel() const { return mExp; }
    // The top-row pictures shown now.
    int shownPicked() const;

private:
    void drawTrainers();
    void drawTopRow();
    void createStrip();
    void rebuildStrip();
    void updateStrip();
    void fitStrip();
    void addCard(int bookType, const eng::Vec2& at);
    void dropCards();
    void refreshLabels();

    eng::Vec2 mOrigin;
    eng::Size mSize;
    std::vector<TrainingIconSC*> mTrainers;
    std::vector<eng::Sprite*> mTopRow;
    eng::ScrollView* mStrip = nullptr;
    eng::Layer* mStripLayer = nullptr;
    std::vector<MiddleCard*> mCards;  // oldest first
    MButton* mVip = nullptr;
    MButton* mPickupAll = nullptr;
    MLabel* mVipNote = nullptr;
    MLabel* mQiubi = nullptr;
    MLabel* mExp = nullptr;
};

// The book dialog of a special-training card: its picture, name and either
// its description or its level and bonuses; pick-up or cancel.
class PstPropDialog : public LBase {
public:
    static PstPropDialog* create(int bookType);
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "PstPropDialog"; }

    void btn_Pickup_Callback(eng::Ref*);
    void btn_Cancel_Callback(eng::Ref*);

private:
    int mBookType = 0;
};
