#pragma once
// Formation research: the formations of the table three to a page. An
// unresearched one shows its cost and a research button, a researched one
// its level and a level-up button (which starts the training formation);
// every panel opens the formation's effect view. Opened by every answer to
// the researched-formation list.
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

struct FormationDevelopSinglePanel {
    eng::Sprite* base = nullptr;
    MLabel* name = nullptr;
    MButton* view = nullptr;
    eng::Sprite* picture = nullptr;
    int state = 0;  // 1 cost and research, 2 level and level-up
    eng::Sprite* caption = nullptr;
    MLabel* value = nullptr;
    MButton* research = nullptr;
    MButton* levelUp = nullptr;
};

class FormationDevelop : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/tacticsdepartment/formationDevelopImg.plist";
    static constexpr int kPerPage = 3;

    static FormationDevelop* create();
    ~FormationDevelop() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "FormationDevelop"; }

    void refreshFormationPanel();
    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_Left_Callback(eng::Ref*);
    void btn_Right_Callback(eng::Ref*);
    void btn_View_Callback(eng::Ref* sender);
    void btn_Research_Callback(eng::Ref* sender);
    void btn_LevelUp_Callback(eng::Ref* sender);

    int page() const { return mPage; }
    int pageCount() const { return mPageCount; }
    const FormationDevelopSinglePanel& panel(int i) const { return *mPanels[static_cast<size_t>(i)]; }
    MButton* leftButton() const { return mLeft; }
    MButton* rightButton() const { return mRight; }

private:
    int mFormationId = 0;
    int mPage = 1;
    int mPageCount = 1;
    MButton* mLeft = nullptr;
    MButton* mRight = nullptr;
    eng::Sprite* mContainer = nullptr;
    std::vector<FormationDevelopSinglePanel*> mPanels;
};
