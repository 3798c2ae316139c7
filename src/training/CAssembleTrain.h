#pragma once
// The assemble training: the club's training plan, a row of icons against
// one target icon; the more icons match the target, the larger the
// multiplier. Make, change (free a few times, then paid behind the
// not-again-today confirm) and save the plan; saving banks its points.
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
namespace eng {
class Sprite;
}

class CAssembleTrain : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kDayKey = "view_trainPlanFrame_day";
    static CAssembleTrain* create();
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    virtual void NetCmd_makePlanBtn_Callback();
    virtual void NetCmd_savePlanBtn_Callback();
    const char* kindName() const override { return "CAssembleTrain"; }

    void RefreshLayer();
    void EditAssembleTrainPlan();
    void btn_Close_Callback(eng::Ref*);
    void btn_makePlanBtn_Callback(eng::Ref*);
    void btn_savePlanBtn_Callback(eng::Ref*);
    void btn_changePlanBtn_Callback(eng::Ref*);

    int matches() const { return mMatches; }
    size_t highlights() const { return mHighlights.size(); }
    size_t icons() const { return mIcons.size(); }
    eng::Sprite* marker() const { return mMarker; }
    MButton* makeButton() const { return mMake; }
    MLabel* description() const { return mDescription; }

private:
    void setAssembleTrainInfoState();
    void setTrainLogo(int n);
    void addEffect(size_t i);
    void drawIcon(size_t i, int id);
    void writeLabels();

    eng::Sprite* mTarget = nullptr;
    MLabel* mPoints = nullptr;
    MLabel* mTimes = nullptr;
    std::vector<eng::Sprite*> mIcons;
    MLabel* mGain = nullptr;
    MLabel* mFree = nullptr;
    MLabel* mDescription = nullptr;
    MButton* mMake = nullptr;
    MButton* mSave = nullptr;
    MButton* mChange = nullptr;
    eng::Sprite* mMarker = nullptr;
    int mMatches = 0;
    float mX = 0;
    float mY = 0;
    std::vector<eng::Sprite*> mHighlights;
    float mTableX = 0;
    float mTableY = 0;
};
