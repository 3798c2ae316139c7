/*
 * Shows the scout building's entry panel and turns a touch on one of its activities into a
 * request, then into a change of screen. CScoutCenter owns the panel and the mask and places a
 * CScountCenterOption list in it, sized by the manager level when it is created. Touching a row
 * only sends that row's packet; the answer reaches CScoutCenter::NetCmdReceived(), which opens the
 * matching screen. Two rows share one packet, so the list remembers which market page was wanted
 * until the answer comes.
 */
#include "scout/CScoutCenter.h"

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
#include "scout/SeekState.h"
#include "update/DownloadTask.h"
#include "widgets/MButton.h"
#include "widgets/ScreenArt.h"

namespace scout {

namespace {
constexpr int kFuncSeek = 6;
constexpr int kFuncRooms = 7;
constexpr int kFuncMarket = 46;
constexpr int kFuncMiddleman = 42;

bool open(int id) { return OpenFuncConfig::share()->isOpen(id, MNetData::share()->mUserInfo.lv); }
}  // namespace

// The steps run in order and the last one passed wins; nothing requires the levels to ascend. With
// open levels 5, 8, 12 and 20, level 10 passes the first two and gets two rows, and level 20 gets
// five rows with four in view. Below all four levels the starting value of two rows stands.
stadium::RowCount centerRows(int lv, int level6, int level7, int level46, int level42) {
    stadium::RowCount r{2, 2};
    if (lv >= level6) r = {1, 1};
    if (lv >= level7) r = {2, 2};
    if (lv >= level46) r = {4, 4};
    if (lv >= level42) r = {5, 4};
    return r;
}

stadium::RowCount centerRowsNow() {
    OpenFuncConfig* f = OpenFuncConfig::share();
    return centerRows(MNetData::share()->mUserInfo.lv, f->openLevel(kFuncSeek), f->openLevel(kFuncRooms),
                      f->openLevel(kFuncMarket), f->openLevel(kFuncMiddleman));
}

// Tests the latest functions first. Function 42 adds a fifth row but still gives 4, because no
// more than four rows are in view and the rest is scrolled to. This value only positions the list;
// its size comes from centerRowsNow().
int placedRowsNow() {
    if (open(kFuncMarket) || open(kFuncMiddleman)) return 4;
    if (open(kFuncRooms)) return 2;
    return open(kFuncSeek) ? 1 : 0;
}

}  // namespace scout

// The position in this table is the cell index, and a shorter list shows the first rows, so the
// order decides what each step of centerRows() reveals. The market and turntable rows send the
// same packet and differ only in marketPage.
const std::vector<CScountCenterOption::Row>& CScountCenterOption::rows() {
    static const std::vector<Row> kRows = {
        {"PlayerSeekbtnImg.png", "PlayerSeekbtnImg2.png", [] { MyDatabase::share()->RSeekClubInfoPacket(); }, -1},
        {"NegotiationRoomBtn.png", "NegotiationRoomBtn2.png", [] { seek::sendRoomsInfo(); }, -1},
        {"blackMarketBtnImg.png", "blackMarketBtnImg2.png", [] { MyDatabase::share()->RGetBlackMarketInfoPacket(); },
         1},
        {"turnTableBtnImg.png", "turnTableBtnImg2.png", [] { MyDatabase::share()->RGetBlackMarketInfoPacket(); }, 0},
        {"mibbleman_item_background_man.png", "mibbleman_item_background_man2.png",
         [] { MyDatabase::share()->RMiddlemanPlanLegendHeartPacket(); }, -1},
    };
    return kRows;
}

CScountCenterOption* CScountCenterOption::create() { return eng::createAutoreleased<CScountCenterOption>(); }

void CScountCenterOption::CreateLayer() {
    // Built once from the level of this moment.
    const stadium::RowCount r = scout::centerRowsNow();
    // The view is as high as its visible rows: five cells with four visible give 404 of view over
    // 505 of content.
    if (!addTable({r.cells, kCellWidth, r.visible * kCellHeight, kCellWidth, kCellHeight},
                  eng::ScrollViewDirection::VERTICAL))
        return;
    // exists() is asked first so that share() is not called when there is no guide object.
    if (GuideKey::exists() && GuideKey::share()->guiding) mTable->setTouchSwitch(false);
    // Arrows are needed only when the content is higher than the view: 505 over 404 gets them,
    // four rows in 404 do not. The direct update(0) sets them before the first frame.
    if (mCellCount * kCellHeight > mViewHeight) {
        mArrows.add(this, kCellWidth / 2.f, static_cast<float>(mViewHeight), 10);
        scheduleUpdate();
        update(0);
    }
}

void CScountCenterOption::update(float) {
    if (!mTable) return;
    mArrows.follow(mTable->getContentOffset().y, static_cast<float>(mViewHeight),
                   static_cast<float>(mCellCount * kCellHeight));
}

eng::TableViewCell* CScountCenterOption::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    if (idx >= rows().size()) return emptyCell(table);
    return optionCell(table, rows()[idx].icon, rows()[idx].iconSelected);
}

// The first bound protects the table lookup, the second rejects rows beyond those this list was
// built with.
void CScountCenterOption::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const unsigned idx = cell->getIdx();
    if (idx >= rows().size() || idx >= static_cast<unsigned>(mCellCount)) return;
    selectRow(cell);
    mSelectedIndex = static_cast<int>(idx);
    const Row& row = rows()[idx];
    // Set before sending, because the answer handler reads it. Rows with -1 leave the earlier
    // choice untouched.
    if (row.marketPage >= 0) mBlackMarketPage = row.marketPage == 1;
    row.send();
}

CScoutCenter* CScoutCenter::create() { return eng::createAutoreleased<CScoutCenter>(); }

CScoutCenter::~CScoutCenter() { screenart::removeSheet(kSheet); }

// Takes back the mask shown by CreateLayer() at the point where the layer leaves the scene, so
// each way of closing the panel is covered.
void CScoutCenter::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void CScoutCenter::CreateLayer() {
    // The level-up button raises the scout building whatever was tapped last.
    Building::mCurrentBuildingId = scout::kBuildingId;
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    const cityart::EntryPanel panel =
        cityart::entryPanel(this, "scoutcenter_title.png", this, menu_selector(CScoutCenter::btn_Close_Callback),
                            menu_selector(CScoutCenter::btn_Building_LevelUp_Callback));
    mClose = panel.close;
    mLevelUp = panel.levelUp;
    mOption = CScountCenterOption::create();
    if (mOption) {
        const eng::Vec2& o = panel.topLeft;
        // The list is set lower the more rows it is placed for: four rows put it 455 below the
        // panel's top edge, one row 155.
        mOption->showLocation(eng::Vec2(o.x, o.y - 55 - 100.f * static_cast<float>(scout::placedRowsNow())));
        addChild(mOption, 5);
    }
}

// Each answer is matched to its handler, which then runs as an action of this panel. The answer's
// data is not used here.
void CScoutCenter::NetCmdReceived(MProtocolType type, void*) {
    void (CScoutCenter::*cb)() = nullptr;
    switch (type) {
    case PT_MiddlemanPlanInfo: cb = &CScoutCenter::NetCmd_GetMiddlemanInfo_Callback; break;
    case PT_SeekClubInfo: cb = &CScoutCenter::NetCmd_GetSeekClubInfo_Callback; break;
    case PT_BlackMarketInfo: cb = &CScoutCenter::NetCmd_GetBlackMarketInfo_Callback; break;
    case PT_NegotiationRoomInfo: cb = &CScoutCenter::NetCmd_GetNegotiationRoomInfo_Callback; break;
    default: return;
    }
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void CScoutCenter::NetCmd_GetMiddlemanInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->gotoMiddlemanPlan();
    ml->goOutScoutCenter();
}

void CScoutCenter::NetCmd_GetSeekClubInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutScoutCenter();
    ml->gotoPlayerSeek();
    sendMilestoneEvent("seekPlayer");
}

void CScoutCenter::NetCmd_GetBlackMarketInfo_Callback() {
    // Read before goOutScoutCenter(), since the list is a child of the panel being left. Without a
    // list the turntable page is chosen.
    const bool playerPage = mOption && mOption->blackMarketPage();
    MainLayer* ml = MainLayer::share();
    ml->goOutScoutCenter();
    ml->gotoBlackMarket(playerPage);
}

void CScoutCenter::NetCmd_GetNegotiationRoomInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutScoutCenter();
    ml->gotoNegotiationRoom();
}

void CScoutCenter::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutScoutCenter();
}

// Passes no building id; the level-up screen relies on the current building set in CreateLayer().
void CScoutCenter::btn_Building_LevelUp_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoBuildingLevelUp();
}

GAME_SCREEN(gotoScoutCenter, &CScoutCenter::create);
