#pragma once
// The chapter reward layer of the world tour: the chapter's stars against
// its maximum, its euro reward with a claim button and the fans its
// sponsors have gathered with a second claim button. It shows the last
// c=stage/showAd answer as it stood when the layer was built; a claim only
// disables its button.
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class NWTJiangliLayer : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/stadium/newworldtour/nwt_sqjl/sqjl_1.plist";

    static NWTJiangliLayer* create(int chapterId);
    ~NWTJiangliLayer() override;
    void CreateLayer() override;
    // Modal: every touch that begins while it is open is its own.
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "NWTJiangliLayer"; }

    // Stars of the chapter won so far.
    int getUserStarNum(int chapter) const;

    void btn_Close_Callback(eng::Ref*);
    void btn_GetEuro_Callback(eng::Ref*);
    void btn_GetFans_Callback(eng::Ref*);

    int chapterId() const { return mChapterId; }
    MButton* euroButton() const { return mEuroBtn; }
    MButton* fansButton() const { return mFansBtn; }
    MLabel* starsLabel() const { return mStars; }
    MLabel* euroLabel() const { return mEuro; }
    MLabel* fansLabel() const { return mFans; }

private:
    int mChapterId = 0;
    MButton* mEuroBtn = nullptr;
    MButton* mFansBtn = nullptr;
    MLabel* mStars = nullptr;
    MLabel* mEuro = nullptr;
    MLabel* mFans = nullptr;
};
