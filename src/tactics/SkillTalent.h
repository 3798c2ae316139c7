#pragma once
// Talent points: the club's talents in three families (attack, defend,
// organize), each a grid of up to twelve icons joined by links. Raising a
// talent only reserves points here; the sure button sends every reservation
// in one call, the reset button gives all points back.
#include <string>
#include <vector>

#include "data/Records.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
struct SkillTalentItem;

namespace talent {
enum State { kLocked = 0, kOpen = 1, kFull = 2 };
// The state of a talent of value `value`; preLv is the prerequisite's value
// held by the server, -1 when it holds none.
int state(int tfd, int managerLevel, const SkillTalentItem& t, int preLv, int value);
// Where a grid place stands in the family's container; (0, 0) for a place
// the family lacks.
eng::Vec2 place(int family, int gridPos);
struct Link {
    float scale = 0;
    float rotation = 0;
};
Link link(int family, int gridPos);
// "id,points" of every reservation above 0, in list order, joined by commas.
std::string reservationText(const std::vector<SingleSkillSC>& reservations);
}  // namespace talent

class SkillTalent : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/tacticsdepartment/skilltalentImg.plist";
    static constexpr const char* kBigSheet = "mainui/tacticsdepartment/skilltalentBigImg.plist";
    static constexpr int kFamilies = 3;

    struct SingleTalent {
        int state = 0;
        eng::Sprite* iconFrame = nullptr;
        MButton* icon = nullptr;
        eng::Sprite* numberFrame = nullptr;
        MLabel* value = nullptr;
        eng::Sprite* link = nullptr;
    };

    static SkillTalent* create();
    ~SkillTalent() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "SkillTalent"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_Reset_Callback(eng::Ref*);
    void btn_Sure_Callback(eng::Ref*);
    void btn_Talent_Callback(eng::Ref* sender);

    // One raise of the talent: its step reserved and taken off the balance.
    void reserve(int id);
    int reservedFor(int id) const;
    int reservedTotal() const { return mReserved; }
    // Reserved points plus the value the server holds.
    int valueOf(int id) const;
    std::string reservationText() const;
    void clearReservations();
    void redraw();

    const std::vector<SingleTalent*>& talents(int family) const { return mTalents[family - 1]; }
    MButton* resetButton() const { return mReset; }
    MButton* sureButton() const { return mSure; }
    MLabel* pointsLabel() const { return mPoints; }
    MLabel* spentLabel(int family) const { return mSpent[family - 1]; }

private:
    void drawFamily(int family);
    SingleSkillSC* reservation(int id);

    eng::Vec2 mTopLeft;
    eng::Sprite* mContainers[kFamilies] = {};
    eng::Sprite* mSpentWord[kFamilies] = {};
    MLabel* mSpent[kFamilies] = {};
    std::vector<SingleTalent*> mTalents[kFamilies];
    std::vector<SingleSkillSC*> mReservations;
    int mReserved = 0;
    MButton* mReset = nullptr;
    MButton* mSure = nullptr;
    MLabel* mPoints = nullptr;
};

class TalentView : public LBase {
public:
    static TalentView* create(SkillTalent* parent, int talentId, bool canRaise);
    ~TalentView() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "TalentView"; }
    void btn_Close_Callback(eng::Ref*);
    void btn_Ok_Callback(eng::Ref*);
    MButton* okButton() const { return mOk; }
    // The effect text of a value (1..3), or the "nothing" text.
    static std::string effectText(int id, int value);

private:
    TalentView() = default;
    SkillTalent* mParent = nullptr;  // retained while the pop-up lives
    int mId = 0;
    bool mCanRaise = false;
    bool mMasked = false;
    MButton* mOk = nullptr;
};
