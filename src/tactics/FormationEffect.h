#pragma once
// The formation effect: one formation in detail (level, skilled degree, the
// next level's intro, its way of play, all level intros ten to a page) with
// the positions its level strengthens flashing on its picture. Researches
// the formation or starts its level-up.
#include <map>
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

struct FLevelSC {
    eng::Sprite* container = nullptr;
    MLabel* title = nullptr;
};

class FormationEffect : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/tacticsdepartment/formationEffectImg.plist";
    static constexpr const char* kBigSheet = "mainui/tacticsdepartment/formationEffectBigImg.plist";
    static constexpr int kRowsPerPage = 10;

    static FormationEffect* create();
    ~FormationEffect() override;
    void CreateLayer() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "FormationEffect"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Research_Callback(eng::Ref*);
    void btn_LevelUp_Callback(eng::Ref*);
    void btn_PrePage_Callback(eng::Ref*);
    void btn_NextPage_Callback(eng::Ref*);

    int page() const { return mPage; }
    int pageCount() const { return mPageCount; }
    int lightLevel() const { return mLightLevel; }
    int lightFrame() const { return mLightFrame; }
    MButton* actionButton() const { return mAction; }
    bool actionIsResearch() const { return mActionIsResearch; }
    MButton* prevButton() const { return mPrev; }
    MButton* nextButton() const { return mNext; }
    eng::Sprite* light(int slot) const;
    // Whether row r of the level list shows.
    bool rowShown(int r) const;

private:
    void refreshButtons();
    void updatePage();
    void takeBallList();

    int mPage = 0;
    int mPageCount = 1;
    int mFormationId = 0;
    int mLightLevel = 0;
    int mLightFrame = 1;
    float mLightTime = 0;
    eng::Vec2 mTopLeft;
    eng::Vec2 mPicture;
    MLabel* mLevel = nullptr;
    MButton* mAction = nullptr;
    bool mActionIsResearch = false;
    MButton* mPrev = nullptr;
    MButton* mNext = nullptr;
    std::vector<FLevelSC*> mRows;
    std::vector<MLabel*> mIntros;
    std::map<int, eng::Sprite*> mLights;
    const std::vector<std::string>* mBalls = nullptr;
    // What the lights show now: they are swapped only when that changes.
    const std::vector<std::string>* mDrawnBalls = nullptr;
    int mDrawnFrame = 0;
};
