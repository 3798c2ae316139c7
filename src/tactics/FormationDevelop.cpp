/*
 * Shows the table of formations a page at a time and lets the player view, research or level up
 * each one. CreateLayer builds a fixed set of panels once, and refreshFormationPanel refills them
 * for the current page from the table and the player's TacticsBlock. Each button carries its
 * formation's id as its tag, which the callbacks send to the server. The answers come back through
 * NetCmdReceived, which redraws the page or moves on to another screen.
 */
#include "tactics/FormationDevelop.h"

#include <algorithm>
#include <functional>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "tactics/TacticsArt.h"
#include "tactics/TacticsBlock.h"
#include "tactics/TacticsRules.h"
#include "tactics/TacticsTables.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {
// Gives 0 for a sender that is null or not an MButton. The tags it reads are set in
// refreshFormationPanel.
int idOf(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    return b ? b->getTag() : 0;
}
}  // namespace

FormationDevelop* FormationDevelop::create() {
    // Added before the object exists, so the frames can be found by name when CreateLayer runs.
    // The destructor takes the sheet away again.
    screenart::addSheet(kSheet);
    return eng::createAutoreleased<FormationDevelop>();
}

FormationDevelop::~FormationDevelop() {
    // The panels come from a plain new in CreateLayer and are not nodes, so the scene tree does
    // not look after them.
    DeletePointerFromVector(mPanels);
    screenart::removeSheet(kSheet);
}

void FormationDevelop::CreateLayer() {
    const tacticsart::Page p = tacticsart::page(this, "formationDevelop_title.png", this,
                                                menu_selector(FormationDevelop::btn_Close_Callback),
                                                menu_selector(FormationDevelop::btn_Back_Callback));
    const float x0 = p.topLeft.x, y0 = p.topLeft.y;
    mContainer = eng::Sprite::create();
    mContainer->setAnchorPoint(eng::Vec2(0, 1));
    mContainer->setPosition(x0 + 85, y0 - 20);
    addChild(mContainer, 1);
    // Left edges of the panels inside the container, 200 apart.
    const float xs[kPerPage] = {16, 216, 416};
    for (int i = 0; i < kPerPage; ++i) {
        auto* panel = new FormationDevelopSinglePanel();
        mPanels.push_back(panel);
        panel->base = tacticsart::picture(mContainer, "formationDevelop_formation_base.png", eng::Vec2(0, 1), xs[i], -43);
        eng::Sprite* b = panel->base;
        const eng::Size s = b->getContentSize();
        panel->name = tacticsart::text(b, "", "Arial", 22, eng::Color3B::WHITE, eng::Vec2(0.5f, 0.5f), s.width / 2, 380);
        panel->view = tacticsart::button(b, "formationDevelop_btn_view_up.png", "formationDevelop_btn_view_down.png", this,
                                         menu_selector(FormationDevelop::btn_View_Callback), s.width / 2, 335);
        panel->value = tacticsart::text(b, "", "Arial", 20, eng::Color3B::BLACK, eng::Vec2(0, 0.5f), 130, 60);
        // Research and level-up are placed on the same spot; refreshFormationPanel shows one of
        // them, depending on whether the player has the formation.
        panel->research = tacticsart::button(b, "formationDevelop_btn_research_up.png",
                                             "formationDevelop_btn_research_down.png", this,
                                             menu_selector(FormationDevelop::btn_Research_Callback), s.width / 2, 25);
        panel->levelUp = tacticsart::button(b, "formationDevelop_btn_levelup_up.png",
                                            "formationDevelop_btn_levelup_down.png", this,
                                            menu_selector(FormationDevelop::btn_LevelUp_Callback), s.width / 2, 25);
    }
    mLeft = tacticsart::button(this, "bigBtn_left_up.png", "bigBtn_left_down.png", this,
                               menu_selector(FormationDevelop::btn_Left_Callback), x0 + 55, y0 - 240);
    // The right button's pressed picture is the left one's, as the art has it.
    mRight = tacticsart::button(this, "bigBtn_right_up.png", "bigBtn_left_down.png", this,
                                menu_selector(FormationDevelop::btn_Right_Callback), x0 + 745, y0 - 240);
    const int rows = static_cast<int>(FormationDevelopConfig::share()->items().size());
    // Rounds up, so at three panels a page 7 rows make (7 + 2) / 3 = 3 pages. An empty table still
    // counts as one page, which leaves both arrows disabled.
    mPageCount = std::max(1, (rows + kPerPage - 1) / kPerPage);
    // Pages count from 1. The panels are filled before the opening move begins.
    mPage = 1;
    refreshFormationPanel();
    openWithMoveToRight();
}

// Runs on opening, on each page turn and after a research answer. It reuses the panels, so
// whatever depends on the formation must be set again here.
void FormationDevelop::refreshFormationPanel() {
    const std::vector<FormationDevelopItem*>& items = FormationDevelopConfig::share()->items();
    const TacticsBlock& tb = MNetData::share()->block<TacticsBlock>();
    for (int s = 0; s < kPerPage; ++s) {
        FormationDevelopSinglePanel* panel = mPanels[static_cast<size_t>(s)];
        // Hidden first and shown again only if a row exists, so a last page that is not full
        // leaves no panels from the page before.
        if (panel->base) panel->base->setVisible(false);
        // At three panels a page, slot 1 of page 2 is row (2 - 1) * 3 + 1 = 4.
        const size_t row = static_cast<size_t>((mPage - 1) * kPerPage + s);
        if (row >= items.size() || !panel->base) continue;
        const FormationDevelopItem* item = items[row];
        panel->base->setVisible(true);
        const eng::Size size = panel->base->getContentSize();
        if (panel->name) panel->name->setString(item->name);
        if (panel->view) panel->view->setTag(item->id);
        if (panel->picture) panel->picture->removeFromParentAndCleanup(true);
        // Cleared because the new formation may have no picture; the old pointer would otherwise
        // be removed a second time on the next refresh. The caption needs no such step, as it is
        // replaced in every case below.
        panel->picture = nullptr;
        if (const char* pic = tactics::developPicture(item->id))
            panel->picture = tacticsart::picture(panel->base, pic, eng::Vec2(0.5f, 0.5f), size.width / 2, size.height / 2);
        if (panel->caption) panel->caption->removeFromParentAndCleanup(true);
        // A formation found in the block is one the player has: state 2, with its level shown and
        // level-up offered. Otherwise the state is 1, with the cost shown and research offered.
        const TacticsFormationSC* f = tb.findFormation(item->id);
        panel->state = f ? 2 : 1;
        panel->caption = tacticsart::picture(
            panel->base, f ? "formationDevelop_word_formation_level.png" : "formationDevelop_word_cost_point.png",
            eng::Vec2(1, 0.5f), 120, 60, 1);
        if (panel->value) panel->value->setString(std::to_string(f ? f->lv : item->cost));
        if (panel->levelUp) {
            panel->levelUp->setVisible(f != nullptr);
            panel->levelUp->setTag(item->id);
        }
        if (panel->research) {
            panel->research->setVisible(f == nullptr);
            panel->research->setTag(item->id);
        }
    }
    if (mLeft) mLeft->setEnabled(mPage > 1);
    if (mRight) mRight->setEnabled(mPage < mPageCount);
}

void FormationDevelop::NetCmdReceived(MProtocolType type, void*) {
    std::function<void()> work;
    switch (type) {
    // The screen stays open; the redraw reads the block again, so a formation now found there
    // changes from research to level-up.
    case PT_TacticsFormationResearch: work = [this] { refreshFormationPanel(); }; break;
    case PT_TacticsFormationLevelUp:
        // Captures nothing, because its first step takes this screen out. The training screen is
        // opened before guiding() is called.
        work = [] {
            MainLayer* ml = MainLayer::share();
            ml->goOutTacticsFormationDevelop();
            ml->gotoTacticsTrainingFormation();
            ml->guiding();
        };
        break;
    case PT_TacticsFormationEffect:
        work = [] {
            // A second answer while the effect view is open is that view's.
            MainLayer* ml = MainLayer::share();
            if (!ml->getFormationEffect()) ml->gotoTacticsFormationEffect();
        };
        break;
    default: return;
    }
    // Run as an action of this layer, as are the other answers accepted above; other types have
    // already returned.
    runAction(eng::CallFunc::create(work));
}

void FormationDevelop::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTacticsFormationDevelop();
}

void FormationDevelop::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    ml->goOutTacticsFormationDevelop();
    ml->gotoTacticsDepartment();
}

// Together with the right button this keeps mPage between 1 and mPageCount, even if a press comes
// while the arrow should be disabled.
void FormationDevelop::btn_Left_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (mPage <= 1) return;
    --mPage;
    refreshFormationPanel();
}

void FormationDevelop::btn_Right_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (mPage >= mPageCount) return;
    ++mPage;
    refreshFormationPanel();
}

void FormationDevelop::btn_View_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The id is kept in the member as well as sent, so it remains known after the request.
    mFormationId = idOf(sender);
    MyDatabase::share()->RTacticsFormationEffectPacket(mFormationId);
}

// Stores no id, since its answer redraws the whole page whichever formation was researched.
void FormationDevelop::btn_Research_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTacticsFormationResearchPacket(idOf(sender));
}

// The page is not redrawn after this: the answer leaves for the training screen.
void FormationDevelop::btn_LevelUp_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    mFormationId = idOf(sender);
    MyDatabase::share()->RTacticsFormationLevelUpPacket(mFormationId);
}

GAME_SCREEN(gotoTacticsFormationDevelop, &FormationDevelop::create);
