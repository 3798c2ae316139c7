#pragma once
// The reward panel of one world-tour stage team: the manager and player
// experience of a win, the items a match can bring, the stage's star
// conditions with the reward of each, and the manager the server names for
// the stage, whose card opens from his name.
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabelButton;

class FellReward : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/stadium/worldroad/fellreward_a8.plist";

    static FellReward* create(int teamId);
    ~FellReward() override;
    void CreateLayer() override;
    void onExit() override;
    // Modal: every touch that begins on it is its own.
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}
    // It waits for no answer: the root layer opens the manager card.
    void NetCmdReceived(MProtocolType, void*) override {}
    const char* kindName() const override { return "FellReward"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_ItemIcon_Callback(eng::Ref* sender);
    void lbtn_User_Callback(eng::Ref*);

    int teamId() const { return mTeamId; }
    // What was built, for tests and tools.
    const std::vector<MButton*>& matchItems() const { return mMatchItems; }
    const std::vector<eng::Sprite*>& stars() const { return mStars; }
    // One per condition row: its reward button, or null when it shows none.
    const std::vector<MButton*>& conditionRewards() const { return mConditionRewards; }
    MLabelButton* managerButton() const { return mManager; }

private:
    void addConditions(const eng::Vec2& o, const eng::Size& size);

    int mTeamId = 0;
    int mUid = 0;
    std::vector<MButton*> mMatchItems;
    std::vector<eng::Sprite*> mStars;
    std::vector<MButton*> mConditionRewards;
    MLabelButton* mManager = nullptr;
};
