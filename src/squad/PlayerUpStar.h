#pragma once
// The star-up page of one player: his stars, what the next star adds and
// what it costs, and the star-up button. The answer flies a star into the
// row, plays the fire animation on it and opens the star prompt.
#include <vector>

#include "data/Records.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class playerUpStar : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/myPlayerInfo/playerUpStar_plist.plist";
    static constexpr const char* kFireSheet = "mainui/apertureanimation/fireAndStarUpAni_plist.plist";
    static constexpr int kItemSlots = 5;
    static constexpr int kFlyingStarTag = 868;
    // The 16 value labels, in their fixed order.
    enum Value {
        kAttackNow, kAttackNext, kOrganizeNow, kOrganizeNext, kDefendNow, kDefendNext, kQualityNow, kQualityNext,
        kKeepGoalNow, kKeepGoalNext, kTrainLevelNow, kTrainLevelNext, kPotentialNow, kPotentialNext, kQiubiCost,
        kYanjiuCost, kValues
    };

    struct SItemImageInfo {
        MButton* button = nullptr;  // user value: the item id
        eng::Sprite* icon = nullptr;
        MLabel* count = nullptr;
    };

    static playerUpStar* create(SPlayerBaseInfo player);
    ~playerUpStar() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "playerUpStar"; }

    void addPlayerUpStarInfo(float x, float y);
    void refreshPlayerUpStarInfo();
    void resetPlayerStars(int count, float x, float y, std::vector<eng::Sprite*>& stars);
    void setPlayerBaseInfoByKey(int key);

    void btn_Close_Callback(eng::Ref* sender);
    void btn_upPlayerStarBtn_Callback(eng::Ref* sender);
    void btn_viewUpStarItemBtn_Callback(eng::Ref* sender);

    const SPlayerBaseInfo& player() const { return mPlayer; }
    MLabel* value(Value v) const { return mValues[v]; }
    const std::vector<eng::Sprite*>& stars() const { return mStars; }
    const SItemImageInfo& itemSlot(int i) const { return mSlots[i]; }
    MButton* upStarButton() const { return mUpStar; }

private:
    playerUpStar() = default;
    void NetCmd_upStar_Callback();
    void updateOncemore(float);
    void updateOnce(float);

    SPlayerBaseInfo mPlayer;
    bool mAnimating = false;
    MLabel* mValues[kValues] = {};
    std::vector<eng::Sprite*> mStars;
    SItemImageInfo mSlots[kItemSlots];
    MButton* mUpStar = nullptr;
};
