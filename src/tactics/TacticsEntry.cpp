/*
 * Shows the department's panel with its option list and leads from there to the chosen screen. A
 * touch on an option only sends that row's request; the panel stays up until the answer reaches
 * NetCmdReceived, which picks a callback and runs it as an action. The callbacks take the panel
 * down through MainLayer, and the skill ones then open the next screen. The mask is shown while
 * building and hidden on exit, while the picture sheet is held until the panel is destroyed.
 */
#include "tactics/TacticsEntry.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/Building.h"
#include "city/CityArt.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "framework/AudioManager.h"
#include "guide/GuideKey.h"
#include "net/MyDatabase.h"
#include "tactics/TacticsRules.h"
#include "widgets/MButton.h"
#include "widgets/ScreenArt.h"

// The row number is the cell index, so the order here is the order on screen. When fewer options
// are open, the last rows are the ones left out. The lambdas capture nothing, which lets them be
// stored as plain function pointers.
const TacticsOption::Option TacticsOption::kOptions[3] = {
    {"icon_formation_develop.png", "icon_formation_develop2.png",
     [] { MyDatabase::share()->RTacticsGetFormationInfoPacket(); }},
    {"icon_skill_research.png", "icon_skill_research2.png", [] { MyDatabase::share()->RTacticsGetSkillInfoPacket(); }},
    {"icon_position_guide.png", "icon_position_guide2.png",
     [] { MyDatabase::share()->RTacticsPositionGuideGetInfoPacket(); }},
};

TacticsOption* TacticsOption::create() { return eng::createAutoreleased<TacticsOption>(); }

void TacticsOption::CreateLayer() {
    // Read once, before the table exists, because the table asks for it through
    // numberOfCellsInTableView. Three options give a view 303 high.
    mCellCount = tactics::optionCountNow();
    mViewWidth = kCellWidth;
    mCellWidth = kCellWidth;
    mCellHeight = kCellHeight;
    mViewHeight = kCellHeight * mCellCount;  // exactly its cells: it never scrolls
    mTable = MTableView::create(this, eng::Size(static_cast<float>(mViewWidth), static_cast<float>(mViewHeight)));
    if (!mTable) return;
    mTable->setDirection(eng::ScrollViewDirection::VERTICAL);
    mTable->setVerticalFillOrder(eng::TableViewVerticalFillOrder::TOP_DOWN);
    mTable->setDelegate(this);
    mTable->setPosition(0, 0);
    addChild(mTable);
    // Comes after the direction, fill order and delegate are set, so the cells are laid out with
    // them.
    mTable->reloadData();
    // Under the tutorial's pointer the list takes no drags.
    if (GuideKey::exists() && GuideKey::share()->guiding) mTable->setCreated(false);
}

eng::TableViewCell* TacticsOption::tableCellAtIndex(eng::TableView*, unsigned idx) {
    eng::TableViewCell* cell = MTableViewCell::create();
    // Keeps an index outside the option table from reading past its end; such a cell stays empty.
    if (idx >= 3) return cell;
    eng::Sprite* icon = screenart::frame(kOptions[idx].icon);
    icon->setAnchorPoint(eng::Vec2(0, 0));
    cell->addChild(icon);
    eng::Sprite* selected = screenart::frame(kOptions[idx].iconSelected);
    selected->setAnchorPoint(eng::Vec2(0, 0));
    selected->setVisible(false);
    // Lies over the normal icon at the same corner and starts hidden. The tag lets
    // tableCellTouched find it again.
    cell->addChild(selected, 0, kTagSelected);
    addSelectItem(selected);
    return cell;
}

void TacticsOption::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const unsigned idx = cell->getIdx();
    // The first test rejects options not open now, the second guards the array itself: with two
    // open, index 2 stops at the first.
    if (idx >= static_cast<unsigned>(mCellCount) || idx >= 3) return;
    AudioManager::share()->playEffectClickButton();
    // Must come before the touched cell's picture is shown, so that the new highlight is the last
    // word.
    setVisibility(false);
    if (eng::Node* s = cell->getChildByTag(kTagSelected)) s->setVisible(true);
    kOptions[idx].send();
}

TacticsEntry* TacticsEntry::create() { return eng::createAutoreleased<TacticsEntry>(); }

TacticsEntry::~TacticsEntry() { screenart::removeSheet(kSheet); }

void TacticsEntry::onExit() {
    // Pairs with showMask() in CreateLayer; without it the mask would stay after the panel has
    // gone.
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void TacticsEntry::CreateLayer() {
    // A back button or a task jump that reaches the level-up screen raises
    // this building.
    Building::mCurrentBuildingId = tactics::kBuildingId;
    MainLayer::share()->showMask();
    // Loaded before the panel and the options are built, as their pictures are looked up by frame
    // name.
    screenart::addSheet(kSheet);
    const cityart::EntryPanel panel = cityart::entryPanel(
        this, "tacticsdepartment_title.png", this, menu_selector(TacticsEntry::btn_Close_Callback),
        menu_selector(TacticsEntry::btn_Building_LevelUp_Callback));
    mClose = panel.close;
    mLevelUp = panel.levelUp;
    mOption = TacticsOption::create();
    if (mOption) {
        // Kept under the title whatever the count.
        const eng::Vec2& o = panel.topLeft;
        // The point is the list's lower edge, so it drops by 100 for each option: with o.y at 800,
        // two options give 515 and three give 415.
        mOption->showLocation(eng::Vec2(o.x, o.y - 85 - 100.f * static_cast<float>(mOption->cellCount())));
        addChild(mOption, 5);
    }
}

void TacticsEntry::NetCmdReceived(MProtocolType type, void*) {
    void (TacticsEntry::*cb)() = nullptr;
    switch (type) {
    case PT_TacticsGetSkillInfo: cb = &TacticsEntry::NetCmd_Tactics_Skill_GetInfo_Callback; break;
    case PT_TacticsViewSkillTalent: cb = &TacticsEntry::NetCmd_Tactics_View_Skill_Talent_Callback; break;
    case PT_TacticsGetFormationInfo: cb = &TacticsEntry::NetCmd_Tactics_Get_Formation_Info_Callback; break;
    case PT_TacticsPositionGuideGetInfo: cb = &TacticsEntry::NetCmd_Tactics_Position_Guide_GetInfo_Callback; break;
    // Answers to other calls are ignored and leave the panel open.
    default: return;
    }
    // The callback takes this panel down, so it is queued as an action instead of being called
    // while the answer is still being delivered here. The method pointer is captured by value,
    // since this function has returned by then.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

// Each removes the panel first, so nothing runs on it after.
void TacticsEntry::NetCmd_Tactics_Skill_GetInfo_Callback() {
    // Held in a local, so the second call needs nothing from the panel that the first has removed.
    MainLayer* ml = MainLayer::share();
    ml->goOutTacticsDepartment();
    ml->gotoTacticsSkillResearch();
}

// None of the three options sends this request, but its answer still replaces the panel if it
// arrives while the panel is up.
void TacticsEntry::NetCmd_Tactics_View_Skill_Talent_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutTacticsDepartment();
    ml->gotoTacticsSkillTalent();
}

void TacticsEntry::NetCmd_Tactics_Get_Formation_Info_Callback() { MainLayer::share()->goOutTacticsDepartment(); }

void TacticsEntry::NetCmd_Tactics_Position_Guide_GetInfo_Callback() { MainLayer::share()->goOutTacticsDepartment(); }

void TacticsEntry::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTacticsDepartment();
}

void TacticsEntry::btn_Building_LevelUp_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The panel is not removed first: the level-up screen opens over it, for the building id set
    // in CreateLayer.
    MainLayer::share()->gotoBuildingLevelUp();
}

GAME_SCREEN(gotoTacticsDepartment, &TacticsEntry::create);
