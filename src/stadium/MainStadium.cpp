/*
 * Shows the stadium hub, a modal panel whose scrolling list of competitions grows with the
 * player's level. Touching a row only sends that competition's request; the hub stays until the
 * answer reaches NetCmdReceived, whose callback closes it and, for some competitions, opens the
 * next screen. The list is built once from the level at creation, so a later level change does not
 * add rows to an open hub. The mask is shown when the layer is built and hidden when it leaves the
 * scene, and each class removes in its destructor the sheet it added.
 */
#include "stadium/MainStadium.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/Building.h"
#include "city/OpenFuncConfig.h"
#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "guide/GuideKey.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/ScreenArt.h"

namespace stadium {

// The parameters are the opening levels of functions 29, 31 and 30, not those levels themselves.
// Later tests overwrite earlier ones, so the result relies on the thresholds rising in the order
// 29, 31, 30. With 10, 20 and 30, level 9 gives one row, 20 gives three and 30 gives four; level
// 31 gives five cells with four visible, the one case where the list must scroll.
RowCount competitionRows(int lv, int level29, int level31, int level30) {
    RowCount r{1, 1};
    if (lv >= level29) r = {2, 2};
    if (lv >= level31) r = {3, 3};
    if (lv >= level30) r = {4, 4};
    if (lv > level30) r = {5, 4};
    return r;
}

RowCount competitionRowsNow() {
    OpenFuncConfig* f = OpenFuncConfig::share();
    return competitionRows(MNetData::share()->mUserInfo.lv, f->openLevel(29), f->openLevel(31), f->openLevel(30));
}

}  // namespace stadium

// The order is part of the rules: competitionRows yields only a count, and the list shows that
// many rows from the top. Moving a row therefore changes the level at which its competition
// appears.
const std::vector<MatchOption::Competition>& MatchOption::competitions() {
    static const std::vector<Competition> kRows = {
        {"icon_world_tour.png", "icon_world_tour2.png", [] { MyDatabase::share()->RWorldTourStagePacket(); }},
        {"icon_cup_match.png", "icon_cup_match2.png", [] { MyDatabase::share()->RCupGetInfoPacket(); }},
        {"icon_world_club_match.png", "icon_world_club_match2.png", [] { MyDatabase::share()->RInitHedgePacket(); }},
        {"icon_glory_road.png", "icon_glory_road2.png", [] { MyDatabase::share()->RGloryRoadGetInfoPacket(); }},
        {"icon_torob.png", "icon_torob2.png", [] { MyDatabase::share()->RTorobPacket(); }},
    };
    return kRows;
}

MatchOption* MatchOption::create() { return eng::createAutoreleased<MatchOption>(); }

MatchOption::~MatchOption() { screenart::removeSheet(kSheet); }

void MatchOption::CreateLayer() {
    screenart::addSheet(kSheet);
    // Built once from the level of this moment.
    const stadium::RowCount rows = stadium::competitionRowsNow();
    if (!addTable({rows.cells, kCellWidth, rows.visible * kCellHeight, kCellWidth, kCellHeight},
                  eng::ScrollViewDirection::VERTICAL))
        return;

    // Arrows and the per-frame update are needed only when the content is taller than the view.
    // The direct update(0) sets the arrows right now instead of waiting for the first frame.
    if (mCellCount * kCellHeight > mViewHeight) {
        mArrows.add(this, 291, static_cast<float>(mViewHeight), 10);
        scheduleUpdate();
        update(0);
    }

    // While the guide runs, touch on the table is switched off, so the player cannot scroll to a
    // row. At steps 19 and 29 the code therefore sets the offset itself, without animation.
    if (GuideKey::exists() && GuideKey::share()->guiding) {
        mTable->setTouchSwitch(false);
        const int step = MNetData::share()->mUserInfo.guideStep;
        if (step == 19 || step == 29) mTable->setContentOffset(eng::Vec2(0, 0), false);
    }
}

void MatchOption::update(float) {
    if (!mTable) return;
    mArrows.follow(mTable->getContentOffset().y, static_cast<float>(mViewHeight),
                   static_cast<float>(mCellCount * kCellHeight));
}

eng::TableViewCell* MatchOption::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    // Guards the index into the competitions: a table asking for more rows than the list has gets
    // an empty cell, and tableCellTouched ignores touches on such a cell.
    if (idx >= competitions().size()) return emptyCell(table);
    const Competition& c = competitions()[idx];
    eng::TableViewCell* cell = optionCell(table, c.icon, c.iconSelected);
    if (idx == 0) {
        if (eng::Animate* ani = MainLayer::createAnimateForFrameAni(9, 0.1f, "bo_ani_")) {
            eng::Sprite* glow = eng::Sprite::create();
            glow->setPosition(kCellWidth / 2.f, kCellHeight / 2.f);
            glow->runAction(eng::RepeatForever::create(ani));
            cell->addChild(glow, 2);
        }
    }
    return cell;
}

void MatchOption::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const unsigned idx = cell->getIdx();
    if (idx >= competitions().size()) return;
    // The row is marked and its index stored before the request goes out, so the choice already
    // shows while the answer is awaited.
    selectRow(cell);
    mSelectedIndex = static_cast<int>(idx);
    competitions()[idx].send();
}

MainStadium* MainStadium::create() { return eng::createAutoreleased<MainStadium>(); }

MainStadium::~MainStadium() { screenart::removeSheet(kSheet); }

// The mask goes with the panel leaving the scene, as the other modal panels do.
void MainStadium::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void MainStadium::CreateLayer() {
    // The level-up screen this hub offers works on the stadium building.
    Building::mCurrentBuildingId = kBuildingId;
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_bluebackground.png", &size);
    mClose = screenart::button(0, 0, "public_blueLayerCloseBtn_up.png", "public_blueLayerCloseBtn_down.png", this,
                               menu_selector(MainStadium::btn_Close_Callback));
    screenart::placeAtTopRight(mClose, o, size, 7, 5);
    if (mClose) addChild(mClose, 10);

    mOption = MatchOption::create();
    if (mOption) {
        OpenFuncConfig* f = OpenFuncConfig::share();
        const int lv = MNetData::share()->mUserInfo.lv;
        // Lifts a short list so it does not sit at the bottom of its area: k 1 puts it at o.y -
        // 255, k 2 at o.y - 355 and k 3 at o.y - 455. k stops at 3, so further rows do not move
        // it.
        const int k = lv >= f->openLevel(31) ? 3 : lv >= f->openLevel(29) ? 2 : 1;
        mOption->setPosition(o.x, o.y - 455 + static_cast<float>(300 - 100 * k));
        addChild(mOption, 5);
    }
    mLevelUp = screenart::button(o.x + 20, o.y - 20, "btn_building_newlevelup_up.png",
                                 "btn_building_newlevelup_down.png", this,
                                 menu_selector(MainStadium::btn_Building_LevelUp_Callback));
    if (mLevelUp) {
        // Anchors the button by its top-left corner, so the offsets of 20 are measured from the
        // background's corner to the button's edges.
        mLevelUp->setAnchorPoint(eng::Vec2(0, 1));
        addChild(mLevelUp, 10);
    }
    // Drops from one screen height above.
    const float h = eng::Director::getInstance()->getVisibleSize().height;
    // The start position has to be set before the action runs, since MoveTo travels from wherever
    // the node stands to (0, 0).
    setPosition(0, h);
    runAction(eng::EaseExponentialOut::create(eng::MoveTo::create(0.6f, eng::Vec2(0, 0))));
}

void MainStadium::NetCmdReceived(MProtocolType type, void*) {
    void (MainStadium::*cb)() = nullptr;
    switch (type) {
    case PT_WorldTourGetStage: cb = &MainStadium::NetCmd_WorldTour_GetStage_Callback; break;
    case PT_CupGetInfo: cb = &MainStadium::NetCmd_Cup_GetInfo_Callback; break;
    case PT_InitHedge: cb = &MainStadium::NetCmd_Init_Hedge_Callback; break;
    case PT_GloryRoadGetInfo: cb = &MainStadium::NetCmd_Glory_Road_GetInfo_Callback; break;
    case PT_GloryRoadChallenge: cb = &MainStadium::NetCmd_Glory_Road_Challenge_Callback; break;
    case PT_Torob: cb = &MainStadium::NetCmd_Torob_Callback; break;
    case PT_FriendlyGetInfo: cb = &MainStadium::NetCmd_Friendly_GetInfo_Callback; break;
    case PT_FriendlySearch: cb = &MainStadium::NetCmd_Friendly_Search_Callback; break;
    case PT_FriendlyGetLog: cb = &MainStadium::NetCmd_Friendly_GetLog_Callback; break;
    default: return;
    }
    // The callback runs from an action rather than inside this handler, because it may remove the
    // hub while the answer is still being delivered. The default case has already returned, so cb
    // is never null here.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

// Each closing callback removes the hub first, so nothing runs on it after.
void MainStadium::NetCmd_WorldTour_GetStage_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutMainStadium();
    ml->gotoNewWorldTourLayer();
}

// Only closes the hub; unlike the world tour, club and Torob callbacks, it opens no screen itself.
void MainStadium::NetCmd_Cup_GetInfo_Callback() { MainLayer::share()->goOutMainStadium(); }

void MainStadium::NetCmd_Init_Hedge_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutMainStadium();
    ml->gotoWorldClubArena();
}

void MainStadium::NetCmd_Glory_Road_GetInfo_Callback() {
    // A climb under way keeps the hub: the challenge answer closes it.
    if (MNetData::share()->block<GloryRoadBlock>().flag == 0) MainLayer::share()->goOutMainStadium();
}

void MainStadium::NetCmd_Glory_Road_Challenge_Callback() { MainLayer::share()->goOutMainStadium(); }

void MainStadium::NetCmd_Torob_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutMainStadium();
    ml->gotoTorobLayer();
}

void MainStadium::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutMainStadium();
}

// Leaves the hub open, and the level-up screen works on the building id that CreateLayer set.
void MainStadium::btn_Building_LevelUp_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoBuildingLevelUp();
}

GAME_SCREEN(gotoMainStadium, &MainStadium::create);
