/*
 * Builds a modal panel of up to three entry rows and moves on from it to the chosen feature. A
 * tapped row runs the function stored with it: the first two send an info call, and the panel
 * stays until NetCmdReceived sees the matching answer and swaps screens, while the third leaves at
 * once. Row count and panel position both follow from the manager level and the open levels, read
 * separately by the list and by the panel. The mask and picture sheet taken in CreateLayer are
 * given back in onExit and the destructor.
 */
#include "training/CTrainGround.h"

#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/Building.h"
#include "city/CityArt.h"
#include "city/OpenFuncConfig.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "guide/GuideKey.h"
#include "net/MyDatabase.h"
#include "update/DownloadTask.h"
#include "widgets/MButton.h"
#include "widgets/ScreenArt.h"

namespace training {

namespace {
struct Row {
    const char* icon;
    const char* iconSelected;
    void (*touch)();
};
// The position in this list is the cell index, so reordering it changes what a tap does and which
// entry a table of one row shows.
const std::vector<Row>& rows() {
    static const std::vector<Row> kRows = {
        {"baseTrainBtn.png", "baseTrainBtn2.png", [] { MyDatabase::share()->RGetTrainInfo(); }},
        {"strengthenTrainBtn.png", "strengthenTrainBtn2.png", [] { MyDatabase::share()->RGetStrengthenTrainInfo(); }},
        {"playerRetireBtn.png", "playerRetireBtn2.png",
         [] {
             MainLayer::share()->goOutTrainGround();
             MainLayer::share()->gotoPlayerInherit();
         }},
    };
    return kRows;
}
struct Levels {
    int lv, l1, l2, l5;
};
Levels levelsNow() {
    OpenFuncConfig* f = OpenFuncConfig::share();
    return {MNetData::share()->mUserInfo.lv, f->openLevel(1), f->openLevel(2), f->openLevel(5)};
}
}  // namespace

int groundRows(int lv, int level1, int level2, int level5) {
    // The checks run in order and the last one passed decides: at level 12 with open levels 10, 15
    // and 20 only the first passes, giving 1 row; at level 15 the second raises it to 3.
    int n = 3;
    if (lv >= level1) n = 1;
    if (lv >= level2) n = 3;
    if (lv >= level5) n = 3;
    return n;
}

int groundPlacedRows(int lv, int level1, int level2, int level5) {
    if (lv >= level2 || lv >= level5) return 3;
    return lv >= level1 ? 1 : 0;
}

}  // namespace training

CTrainGroundOption* CTrainGroundOption::create() { return eng::createAutoreleased<CTrainGroundOption>(); }

void CTrainGroundOption::CreateLayer() {
    const training::Levels l = training::levelsNow();
    const int n = training::groundRows(l.lv, l.l1, l.l2, l.l5);
    if (!addTable({n, kCellWidth, n * kCellHeight, kCellWidth, kCellHeight}, eng::ScrollViewDirection::VERTICAL))
        return;
    if (GuideKey::exists() && GuideKey::share()->guiding) mTable->setTouchSwitch(false);
}

eng::TableViewCell* CTrainGroundOption::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    if (idx >= training::rows().size()) return emptyCell(table);
    return optionCell(table, training::rows()[idx].icon, training::rows()[idx].iconSelected);
}

void CTrainGroundOption::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const unsigned idx = cell->getIdx();
    // The table can hold fewer cells than there are entries, so both bounds are checked: with one
    // cell, index 1 is refused although an entry exists for it.
    if (idx >= training::rows().size() || idx >= static_cast<unsigned>(mCellCount)) return;
    selectRow(cell);
    mSelectedIndex = static_cast<int>(idx);
    // This comes last because the retirement entry takes the training ground, and this list with
    // it, off the screen.
    training::rows()[idx].touch();
}

CTrainGround* CTrainGround::create() { return eng::createAutoreleased<CTrainGround>(); }

CTrainGround::~CTrainGround() { screenart::removeSheet(kSheet); }

void CTrainGround::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void CTrainGround::CreateLayer() {
    // The level-up button raises the training building whatever was tapped.
    Building::mCurrentBuildingId = training::kBuildingId;
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    const cityart::EntryPanel panel =
        cityart::entryPanel(this, "trainground_title.png", this, menu_selector(CTrainGround::btn_Close_Callback),
                            menu_selector(CTrainGround::btn_Building_LevelUp_Callback));
    mLevelUp = panel.levelUp;
    mOption = CTrainGroundOption::create();
    if (mOption) {
        const training::Levels l = training::levelsNow();
        const int n = training::groundPlacedRows(l.lv, l.l1, l.l2, l.l5);
        const eng::Vec2& o = panel.topLeft;
        // The offset is 85 down plus 100 for each placed row: 385 below the corner for 3 rows, 185
        // for 1 row, 85 for none.
        mOption->showLocation(eng::Vec2(o.x, o.y - 385 + 300 - 100.f * static_cast<float>(n)));
        addChild(mOption, 5);
    }
}

void CTrainGround::NetCmdReceived(MProtocolType type, void*) {
    void (CTrainGround::*cb)() = nullptr;
    switch (type) {
    case PT_GetTrainInfo: cb = &CTrainGround::NetCmd_GetTrainInfo_Callback; break;
    case PT_GetStrengthenTrainInfo: cb = &CTrainGround::NetCmd_GetStrengthenTrainInfo_Callback; break;
    default: return;
    }
    // The switch only picks the handler and the action calls it. Both handlers are virtual, so the
    // member pointer reaches a subclass's override.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void CTrainGround::NetCmd_GetTrainInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutTrainGround();
    ml->gotoBaseTrain();
    sendMilestoneEvent("inBasicTrain");
}

void CTrainGround::NetCmd_GetStrengthenTrainInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutTrainGround();
    ml->gotoStrengthenTrain();
}

void CTrainGround::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTrainGround();
}

void CTrainGround::btn_Building_LevelUp_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoBuildingLevelUp();
}

GAME_SCREEN(gotoTrainGround, &CTrainGround::create);
