/*
 * Draws the legend hearts held in the shared middleman block and, while a plan slot is being
 * filled, sends the player's pick to the server. The choosing flag is copied once in create, so
 * the mode stays fixed while the screen is open. Cells combine a heart's entry in the block with
 * lookups in the broker, club and nation tables. A touch only moves mSelected and the highlight;
 * the request leaves from the confirm button, which refuses a heart already marked as chosen.
 * CMiddlemanDeal handles the answer and closes this list.
 */
#include "scout/CMiddlemanChooseLegend.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/WorldTourData.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/ScreenRect.h"
#include "framework/TextFit.h"
#include "net/MyDatabase.h"
#include "scout/LegendArt.h"
#include "scout/MiddlemanState.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoLegendHeartList, &CMiddlemanChooseLegend::create);

namespace {
const eng::Vec2 kLeft(0, 0.5f);
const eng::Color3B kGrey(128, 128, 128);
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kPink(255, 0, 204);
constexpr float kTableInset = 26;  // the list from the background's left edge
}  // namespace

// The sheet goes in before the layer is built from its pictures, and the destructor takes it out
// again. mChoosing is set ahead of finishCreate because CreateLayer reads it for the confirm
// button.
CMiddlemanChooseLegend* CMiddlemanChooseLegend::create(bool) {
    screenart::addSheet(kSheet);
    auto* s = new CMiddlemanChooseLegend();
    s->mChoosing = middleman::block().mMiddlemanChoosing;
    return finishCreate(s);
}

CMiddlemanChooseLegend::~CMiddlemanChooseLegend() { screenart::removeSheet(kSheet); }

void CMiddlemanChooseLegend::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "legend_heart_list_background.png", &size);
    const int hearts = static_cast<int>(middleman::block().mLegendHearts.size());
    if (addTable({hearts, kCellWidth, kViewHeight, kCellWidth, kCellHeight}, eng::ScrollViewDirection::VERTICAL)) {
        mTableLeft = o.x + kTableInset;
        mTable->setPosition(mTableLeft, ScreenRect::Bottom().y + 62);
        // Four hearts fit the view: nothing to scroll.
        if (hearts * kCellHeight <= kViewHeight) mTable->setCreated(false);
    }
    mSure = screenart::placeButton(this, "legend_heart_ok_btn_up.png", "legend_heart_ok_btn_down.png", this,
                                   menu_selector(CMiddlemanChooseLegend::btn_Sure_Callback), ScreenRect::Bottom().x,
                                   ScreenRect::Bottom().y + 10, eng::Vec2(0.5f, 0), 10);
    if (mSure) mSure->setVisible(mChoosing);
    if (MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                           menu_selector(CMiddlemanChooseLegend::btn_Close_Callback))) {
        // 25 points in from the background's right edge, unless that would
        // lay it over the list's top right corner (the hearts' right ends):
        // then it stands just right of the list.
        constexpr float kInX = 25, kGap = 2;
        // The inset that puts the button's left edge at 26 + 439 + 2 = 467. For a background 520
        // wide and a button 40 wide it is 13, which is under 25 and so wins; at 560 wide it would
        // be 53, and the usual 25 is used.
        const float beside = size.width - (kTableInset + kCellWidth + kGap + close->getContentSize().width);
        screenart::placeAtTopRight(close, o, size, std::min(kInX, beside), 27);
        addChild(close, 10);
    }
    openWithMoveToRight();
}

void CMiddlemanChooseLegend::showLocation(const eng::Vec2& point) { setPosition(point); }

eng::TableViewCell* CMiddlemanChooseLegend::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = emptyCell(table);
    const SPlayerLegendHeartInfo h = middleman::block().getPlayerLegendHeartInfo(static_cast<int>(idx));
    const MiddlemanConfigInfo* r = MiddlemanConfig::share()->getMiddlemanData(h.hid);
    // A missing broker row does not drop the cell: the name and the head icon fall back to empty
    // strings, and the heart can still be picked.
    if (!r) ENG_LOGW("CMiddlemanChooseLegend", "no broker row for heart legend %d", h.hid);
    const float ht = kCellHeight;
    eng::Sprite* back = screenart::placePicture(cell, "legend_heart_list_cell_back_1.png", eng::Vec2(0, 0), 0, 0, 0);
    if (h.chosen) back->setColor(kGrey);
    eng::Sprite* lit = screenart::placePicture(cell, "legend_heart_list_cell_back_2.png", eng::Vec2(0, 0), 0, 0, 1);
    lit->setTag(kTagHighlight);
    // The same rule as in tableCellTouched, so a cell built again after scrolling shows the state
    // the touch left. A chosen heart is not lit even when it is the selected one.
    lit->setVisible(static_cast<int>(idx) == mSelected && !h.chosen);
    addSelectItem(lit);
    screenart::placePicture(cell, "legend_heart_list_lit_background.png", kLeft, 20, ht / 2, 2);
    eng::Sprite* face = legendart::head(r ? r->headIcon : std::string());
    face->setAnchorPoint(kLeft);
    face->setPosition(16, ht / 2);
    face->setScale(0.9f);
    if (h.chosen) face->setColor(kGrey);
    cell->addChild(face, 3);
    const PlayerBookClubSC* club = PlayerBookClubConfig::share()->getPlayerBookClub(h.QD);
    // Each line drawn smaller where it would run past the next one on its
    // row or the row's right end, so it reads whole.
    constexpr float kTextX = 100, kPositionX = 300, kRight = kCellWidth - 4, kGap = 8;
    const struct Line {
        std::string text;
        eng::Color3B colour;
        float x, y, right;
    } lines[] = {
        {(r ? r->legendName : std::string()) + screenart::lang("c_PlayerLegend_legendHeart"), kWhite, kTextX,
         ht * 5 / 6, kRight},
        {screenart::lang("c_PlayerLegend_country") + CNationConfig::share()->getNationNameById(h.GJ), kPink, kTextX,
         ht / 2, kPositionX - kGap},
        {screenart::lang("c_PlayerLegend_position") + legendart::positionText(h.WZ), kPink, kPositionX, ht / 2, kRight},
        {screenart::lang("c_PlayerLegend_team") + (club ? club->name : std::string()), eng::Color3B::BLACK, kTextX,
         ht / 6, kRight},
    };
    for (const Line& l : lines)
        textfit::toWidth(screenart::placeText(cell, l.text, "Arial", 20, l.colour, kLeft, l.x, l.y, 4), l.right - l.x);
    return cell;
}

void CMiddlemanChooseLegend::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    AudioManager::share()->playEffectClickButton();
    mSelected = static_cast<int>(cell->getIdx());
    // The highlights registered through addSelectItem are put out before this cell's own is lit;
    // the other way round the new one would go dark too.
    setVisibility(false);
    const SPlayerLegendHeartInfo h = middleman::block().getPlayerLegendHeartInfo(mSelected);
    if (eng::Node* lit = cell->getChildByTag(kTagHighlight)) lit->setVisible(!h.chosen);
}

void CMiddlemanChooseLegend::btn_Sure_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (!mChoosing || mSelected < 0) return;
    const MiddlemanBlock& b = middleman::block();
    // The selection is an index kept since the touch, so it is checked against the block as it is
    // now before the entry is read.
    if (!b.mLegendHearts.count(mSelected)) return;
    const SPlayerLegendHeartInfo h = b.getPlayerLegendHeartInfo(mSelected);
    if (h.chosen) return;
    // The answer arrives as PT_MiddlemanChooseHert at the plan screen, which closes this list and
    // puts the heart in its slot.
    MyDatabase::share()->RMiddlemanChooseLegendHeartPacket(std::to_string(h.id), h.pos);
}

void CMiddlemanChooseLegend::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutLegendHeartList();
}
