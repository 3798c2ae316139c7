/*
 * Draws the panel's doors and carries a tap from door to screen. Each table row holds a plain
 * function. Item combine opens its screen at once, while the others may first send a request and
 * leave the panel up. The answer reaches CLogisticsCenter::NetCmdReceived, which picks a callback
 * by message type and runs it as an action. That callback closes the panel and opens the next
 * screen, or hands the step on to equipmentroad.
 */
#include "centers/LogisticsCenter.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "centers/CentersRules.h"
#include "city/Building.h"
#include "city/CityArt.h"
#include "city/EquipmentRoad.h"
#include "commerce/LogisticsCalls.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/ScreenArt.h"

namespace {

// Passed to equipmentroad as the way to close this panel, both when the chain starts in openReform
// and from the three equipment answers.
void leave() { MainLayer::share()->goOutLogisticsCenter(); }

void openReform() { equipmentroad::open(leave); }

void openCombine() {
    // Held before the panel is closed, so the second call depends on nothing that belongs to the
    // panel.
    MainLayer* ml = MainLayer::share();
    ml->goOutLogisticsCenter();
    ml->gotoItemCombine();
}

void openTickets() {
    // Asked once a run; later visits show the stored levels.
    if (MNetData::share()->block<LogisticsState>().mTicketNow < 1) {
        // The panel stays open after asking. NetCmd_GetTicketSystemInfo_Callback does the closing
        // and opening when the answer comes, so this path must return here.
        MyDatabase::share()->RGetTicketSystemInfo();
        return;
    }
    MainLayer* ml = MainLayer::share();
    ml->goOutLogisticsCenter();
    ml->gotoTicketSystem();
}

// Unlike the tickets, these two doors check no stored state: each tap sends its request and the
// move waits for the answer.
void openStadium() { MyDatabase::share()->RGetStadiumBuildInfo(); }
void openCelebrityBox() { MyDatabase::share()->RGetCelebrityBoxInfo(); }

}  // namespace

const std::vector<CLogisticsOption::Row>& CLogisticsOption::rows() {
    // A function-local static is built on the first call and lasts for the whole run, so the
    // reference that table() passes on stays valid.
    static const std::vector<Row> kRows = {
        {"changeItemImg.png", "changeItemImg2.png", &openReform},
        {"logisticsCenter_combineImg.png", "logisticsCenter_combineImg2.png", &openCombine},
        {"ticketImg.png", "ticketImg2.png", &openTickets},
        {"stadiumBuildImg.png", "stadiumBuildImg2.png", &openStadium},
        {"celebrityBoxImg.png", "celebrityBoxImg2.png", &openCelebrityBox},
    };
    return kRows;
}

CLogisticsOption* CLogisticsOption::create() { return eng::createAutoreleased<CLogisticsOption>(); }

void CLogisticsOption::CreateLayer() {
    const int cells = centers::logisticsRowsNow();
    // The list shows at most kVisibleRows cells: 3 cells give a height of 3, while 5 give 4 and
    // the rest is reached by scrolling. A failed build leaves here, before mTable is used.
    if (!build(cells, cells < kVisibleRows ? cells : kVisibleRows)) return;
    // Late in the tutorial its next door is among the last rows.
    if (stillWhileGuiding() && MNetData::share()->mUserInfo.guideStep > 25)
        mTable->setContentOffset(eng::Vec2(0, 0), false);
}

CLogisticsCenter* CLogisticsCenter::create() { return eng::createAutoreleased<CLogisticsCenter>(); }

// Gives back the sheet that CreateLayer added.
CLogisticsCenter::~CLogisticsCenter() { screenart::removeSheet(kSheet); }

void CLogisticsCenter::onExit() {
    // Pairs with the showMask in CreateLayer, so the mask goes whichever way the panel is taken
    // off.
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void CLogisticsCenter::CreateLayer() {
    // The level-up button raises this building whatever was tapped last.
    Building::mCurrentBuildingId = centers::kLogisticsBuildingId;
    MainLayer::share()->showMask();
    // Added before the panel and the list are built, so that their pictures can be found in it.
    screenart::addSheet(kSheet);
    const cityart::EntryPanel panel = cityart::entryPanel(
        this, "logisticscenter_title.png", this, menu_selector(CLogisticsCenter::btn_Close_Callback),
        menu_selector(CLogisticsCenter::btn_Building_LevelUp_Callback));
    mClose = panel.close;
    mLevelUp = panel.levelUp;
    mOption = CLogisticsOption::create();
    if (mOption) {
        const eng::Vec2& o = panel.topLeft;
        // The list's place is counted down from the panel's top left corner, 155 plus 100 for each
        // placed row: with 3 rows it is o.y - 455.
        mOption->showLocation(
            eng::Vec2(o.x, o.y - 155 - 100.f * static_cast<float>(centers::logisticsPlacedRowsNow())));
        addChild(mOption, 5);
    }
}

void CLogisticsCenter::NetCmdReceived(MProtocolType type, void*) {
    // Stays a member pointer until the type is known, so one runAction serves all six answers and
    // any other message returns before it.
    void (CLogisticsCenter::*cb)() = nullptr;
    switch (type) {
    case PT_GetEquipmentConfigInfo: cb = &CLogisticsCenter::NetCmd_GetEquipmentConfigInfo_Callback; break;
    case PT_GetEquipmentCostConfigInfo: cb = &CLogisticsCenter::NetCmd_GetEquipmentCostConfigInfo_Callback; break;
    case PT_GetStrengthenEquipmentCDTime:
        cb = &CLogisticsCenter::NetCmd_GetStrengthenEquipmentCDTime_Callback;
        break;
    case PT_GetTicketSystemInfo: cb = &CLogisticsCenter::NetCmd_GetTicketSystemInfo_Callback; break;
    case PT_GetStadiumBuildInfo: cb = &CLogisticsCenter::NetCmd_GetStadiumBuildInfo_Callback; break;
    case PT_GetCelebrityBoxInfo: cb = &CLogisticsCenter::NetCmd_GetCelebrityBoxInfo_Callback; break;
    default: return;
    }
    // Run as an action of this layer instead of inside the dispatch, because the callback may
    // close the very panel that is receiving the message.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void CLogisticsCenter::NetCmd_GetEquipmentConfigInfo_Callback() {
    // The message type tells equipmentroad which of its steps was just answered.
    equipmentroad::next(PT_GetEquipmentConfigInfo, leave);
}

void CLogisticsCenter::NetCmd_GetEquipmentCostConfigInfo_Callback() {
    equipmentroad::next(PT_GetEquipmentCostConfigInfo, leave);
}

void CLogisticsCenter::NetCmd_GetStrengthenEquipmentCDTime_Callback() {
    equipmentroad::next(PT_GetStrengthenEquipmentCDTime, leave);
}

// Goes straight to the screen without passing through openTickets, so mTicketNow is not tested
// again and the answer cannot set off a second request.
void CLogisticsCenter::NetCmd_GetTicketSystemInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutLogisticsCenter();
    ml->gotoTicketSystem();
}

void CLogisticsCenter::NetCmd_GetStadiumBuildInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutLogisticsCenter();
    ml->gotoStadiumBuild();
}

void CLogisticsCenter::NetCmd_GetCelebrityBoxInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutLogisticsCenter();
    ml->gotoCelebrityBox();
}

void CLogisticsCenter::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutLogisticsCenter();
}

void CLogisticsCenter::btn_Building_LevelUp_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Takes no building id: it relies on mCurrentBuildingId, which CreateLayer set. The panel is
    // not closed here.
    MainLayer::share()->gotoBuildingLevelUp();
}

GAME_SCREEN(gotoLogisticsCenter, &CLogisticsCenter::create);
