/*
 * Keeps one working line-up by value in m_lineup, together with the widgets that show it and the
 * figures derived from it. Taps come in through the btn methods and server answers through
 * NetCmdReceived, which leads to the NetCmd methods. Both sides share m_lineup, m_selection and
 * the tab and page fields, and the draw methods carry that state to the widgets. The widget
 * pointers start null, so the build methods have to run before anything draws. Strength and totals
 * are stored results and go stale when m_lineup changes.
 */
#pragma once
// The line-up screen: the eleven starters on the pitch at the positions of
// the chosen layout, a bench of seven substitute slots (open, filled or
// locked), the other squad players five to a page with three sort tabs, and
// the side panel (team strength, layout and tactic choice, wages against
// the cap, active relations, save). It edits the line-up model and sends
// the team calls; the server decides whether the line-up stands.
#include <array>
#include <map>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "squad/LineupModel.h"

class MButton;
class MLabel;
class MLabelButton;
class MNumber;
class MToggleButton;
struct LayoutType;

// One starter or bench slot.
struct SFirstAlternatePlayer {
    // Plain pointers with no destructor behind them, so dropping the struct frees no node. They
    // are null until the slot has been built.
    eng::Node* box = nullptr;
    MButton* slot = nullptr;
    eng::Sprite* mark = nullptr;
    eng::Node* bust = nullptr;
    MLabel* line = nullptr;
    MLabel* name = nullptr;
    MLabel* ap = nullptr;
};

// One head of the other-players row.
struct SOtherPlayerHeadInfo {
    eng::Node* box = nullptr;
    MButton* frame = nullptr;
    eng::Sprite* mark = nullptr;
    eng::Node* pictures = nullptr;  // base, head, position and star pictures
    MLabel* ap = nullptr;
    MLabel* name = nullptr;
};

class Formation : public LBase, public MDispatchDelegate {
public:
    // Sizes m_bench, but not the model's bench. That list is shorter when fewer slots are open and
    // longer when the saved line-up has more than 11 + 7 = 18 keys, so an index has to fit both.
    static constexpr int kBenchSlots = lineup::kBenchSlots;
    static constexpr int kHeads = 5;
    static constexpr const char* kSheets[2] = {"mainui/deskcontroller/formationImg.plist",
                                               "mainui/deskcontroller/formationBigImg.plist"};

    static Formation* create();
    ~Formation() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "Formation"; }

    // Answers, run on the frame after their dispatch.
    void NetCmd_Formation_GetInfo_Callback();
    void NetCmd_Fromation_Set_Info_Callback();
    void NetCmd_Fromation_Use_Callback();
    void NetCmd_Fromation_Get_EffectGroup_Callback();
    void NetCmd_Fromation_Buy_Wage_Callback();
    void NetCmd_Fromation_Buy_Pos_Callback();

    // Buttons.
    void btnClose(eng::Ref*);
    void btnFirstSlot(eng::Ref* sender);
    void btnBenchSlot(eng::Ref* sender);
    void btnOtherHead(eng::Ref* sender);
    void btnRemoveSubstitute(eng::Ref*);
    void btnPage(eng::Ref* sender);
    void btnSortTab(eng::Ref* sender);
    void btnFormationWindow(eng::Ref*);
    void btnMoraleWindow(eng::Ref*);
    void btnTacticsWindow(eng::Ref*);
    void btnCloseWindows(eng::Ref*);
    void btnChooseLayout(eng::Ref* sender);
    void btnTacticArrow(eng::Ref* sender);
    void btnAddWage(eng::Ref*);
    void btnViewRelations(eng::Ref*);
    void btnSave(eng::Ref*);
    void RBuyMaxWage();
    void RBuyBuyPos();
    // Takes no argument, like RBuyMaxWage and RBuyBuyPos, so it fits where a callback is required
    // but nothing should happen.
    void noAction() {}

    // What a test reads.
    const lineup::Lineup& lineupModel() const { return m_lineup; }
    const std::vector<int>& slotTypes() const { return m_slotTypes; }
    int formationId() const { return m_formationId; }
    int tacticId() const { return m_tacticId; }
    int teamStrength() const { return m_apTotal; }
    const lineup::Totals& totals() const { return m_totals; }
    lineup::Pick selection() const { return m_selection; }
    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    // The index is zero-based and unchecked: slot number 1 is i = 0, and i must stay within 0..10.
    // benchSlot takes 0..6 and head 0..4 under the same rule.
    const SFirstAlternatePlayer& starterSlot(int i) const { return m_first[i]; }
    const SFirstAlternatePlayer& benchSlot(int i) const { return m_bench[i]; }
    const SOtherPlayerHeadInfo& head(int n) const { return m_heads[n]; }
    MToggleButton* sortTab(int tab) const;
    MButton* saveButton() const { return m_saveButton; }
    MButton* removeButton() const { return m_removeButton; }
    MButton* pageArrow(bool right) const { return right ? m_rightArrow : m_leftArrow; }
    eng::Node* formationWindow() const { return m_formationWindow; }
    eng::Node* tacticsWindow() const { return m_tacticsWindow; }
    eng::Node* moraleWindow() const { return m_moraleWindow; }
    MLabel* wageLabel() const { return m_wageLabel; }
    MLabel* tacticNameLabel() const { return m_tacticName; }

private:
    Formation() = default;
    const LayoutType* layout() const;
    // Builders of the parts.
    void buildSlot(SFirstAlternatePlayer& s, float x, float y, const char* picture, eng::SEL_MenuHandler selector,
                   int index);
    void buildStarters();
    void buildBench();
    void buildOthers();
    void buildSidePanel();
    MButton* button(float x, float y, const char* up, const char* down, eng::SEL_MenuHandler selector,
                    eng::Node* parent, int user = 0);
    // Drawing.
    void drawStarters();
    void drawBench();
    void drawOthers();
    void drawSidePanel();
    void drawPlayerSlot(SFirstAlternatePlayer& s, const SPlayerBaseInfo& p, int lineType);
    void refreshArrows();
    void followPageCount();
    // Selection.
    void select(lineup::Pick p);
    void target(lineup::Pick p);
    void hideMarks();
    void showMarksFor(int positionType, bool openBench);
    void priceDialog(const struct SquadPrice& price, const char* whatKey, eng::SEL_CallFunc ok);
    void showWindow(eng::Node* w);
    void showTactic();

    float ox = 0, oy = 0;
    lineup::Lineup m_lineup;
    int m_teamId = 0;
    int m_formationId = 0;
    int m_tacticId = 0;
    int m_methodIndex = 0;
    // Entry i belongs to slot i + 1. lineup::slotTypes gives an empty list for a null layout or
    // one without exactly three line counts, so check the size before indexing.
    std::vector<int> m_slotTypes;
    int m_apTotal = 0;
    lineup::Totals m_totals;
    // Its index points into a list as it stands now. An edit can erase from or append to the
    // others, so the return value of lineup::apply has to replace it after an edit.
    lineup::Pick m_selection;
    // -1 means no head, because 0 is the first one.
    int m_markedHead = -1;
    // Tab 1 is key order, the same order lineup::split gives the others, so a freshly split
    // line-up agrees with it without sorting.
    int m_tab = 1;
    // Pages count from 1 while m_pageCount starts at 0, so page <= count does not hold on a new
    // object. Twelve others at kHeads = 5 a page take three pages, the last with two heads.
    int m_page = 1;
    int m_pageCount = 0;

    std::array<SFirstAlternatePlayer, lineup::kStarters> m_first{};
    std::array<SFirstAlternatePlayer, kBenchSlots> m_bench{};
    std::array<SOtherPlayerHeadInfo, kHeads> m_heads{};
    std::map<int, MToggleButton*> m_tabs;
    MButton* m_leftArrow = nullptr;
    MButton* m_rightArrow = nullptr;
    MButton* m_removeButton = nullptr;
    MButton* m_saveButton = nullptr;
    MNumber* m_apNumber = nullptr;
    MLabel* m_formationName = nullptr;
    MLabel* m_tacticName = nullptr;
    MLabel* m_wageLabel = nullptr;
    MLabel* m_relationLabel = nullptr;
    eng::Node* m_formationWindow = nullptr;
    eng::Node* m_moraleWindow = nullptr;
    eng::Node* m_tacticsWindow = nullptr;
    MLabel* m_methodName = nullptr;
    MLabel* m_methodDesc = nullptr;
    MButton* m_methodLeft = nullptr;
    MButton* m_methodRight = nullptr;
};
