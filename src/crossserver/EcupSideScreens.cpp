/*
 * Draws three screens that open from the e-cup: the club's own matches, the past champions and the
 * rewards by placing. They read what the parsers have filed in ecup::state(), so the answer has to
 * be there before the screen is built. In the records a row's button carries the row number, which
 * leads to the match's report; once the report arrives, the open screens are closed for the
 * replay. The champions screen shows one page and asks the server for its neighbours. The rules
 * screen sends no call and uses only the overview.
 */
#include "crossserver/EcupSideScreens.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/ScreenBits.h"
#include "crossserver/EcupArt.h"
#include "crossserver/EcupBlock.h"
#include "data/ItemData.h"
#include "data/TextUtil.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"
#include "widgets/WidgetUtil.h"

GAME_SCREEN(gotoEcupRecordLayer, &EcupRecordLayer::create);
GAME_SCREEN(gotoEcupChampionLayer, &EcupChampionLayer::create);
GAME_SCREEN(gotoEcupRuleLayer, &EcupRuleLayer::create);

namespace {
using screenart::lang;
constexpr const char* kRecordSheet = "mainui/deskcontroller/ecup/ecuprecord/ecuprecord_1.plist";
constexpr const char* kChampionSheet = "mainui/deskcontroller/ecup/ecupchampion/ecupchampion_1.plist";
constexpr const char* kRuleSheet = "mainui/deskcontroller/ecup/ecuprule/ecuprule_1.plist";
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kDarkGrey(45, 45, 45);
const eng::Color3B kBlue(11, 105, 183);
const eng::Color3B kWhite(255, 255, 255);
const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kBottomCentre(0.5f, 0);

// The record at position i of the club's own matches (an empty one past the end).
MineRecordList recordAt(unsigned i) {
    const auto& list = ecup::state().mEcupMineList;
    if (i >= list.size()) return MineRecordList();
    // A map iterator can only go step by step, so the i-th entry is reached by walking from the
    // start. The parser keys the matches from 0 without gaps, hence position and key agree.
    return std::next(list.begin(), static_cast<long>(i))->second;
}
}  // namespace

// ---------------------------------------------------------------- records

EcupRecordOption* EcupRecordOption::create() { return finishCreate(new EcupRecordOption()); }

// The number of cells is fixed from the list as it stands now; the button slots are sized to match
// and stay null until tableCellAtIndex builds the cell in question.
void EcupRecordOption::CreateLayer() {
    const int cells = static_cast<int>(std::min<size_t>(ecup::state().mEcupMineList.size(), 0x7fffffff));
    mPlayback.assign(static_cast<size_t>(cells), nullptr);
    // mTable is only touched once addTable has reported success.
    if (addTable({cells, 720, 290, kCellWidth, kCellHeight}, eng::ScrollViewDirection::VERTICAL))
        mTable->setPosition(14, 16);
}

// Builds the whole row anew on the cell from emptyCell: frame, mark, text and replay button. The
// text joins two language strings around the opponent's name, with the score at the end.
eng::TableViewCell* EcupRecordOption::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = emptyCell(table);
    eng::Sprite* row = screenart::placePicture(cell, "ecuprecord_Frame_1.png", eng::Vec2(0, 0), 0, 0, 0);
    screenart::placePicture(row, "ecuprecord_Writing_1.png", kCentre, 25, 15, 1);
    const MineRecordList r = recordAt(idx);
    screenart::placeText(row, lang("c_ecup_mine_first") + r.name + lang("c_ecup_mine_secend") + r.score, "Arial", 25,
                         kDarkGrey, eng::Vec2(0, 0), 70, 15, 1);
    MButton* play = screenart::placeButton(row, "ecuprecord_Playback_Btn.png", "ecuprecord_Playback_Btn2.png", this,
                                           menu_selector(EcupRecordOption::btn_Playback_Callback),
                                           row->getContentSize().width - 20, 15, eng::Vec2(1, 0), 2);
    if (play) {
        // The row number is the link back to the record: btn_Playback_Callback reads it from the
        // tag. The bounds check below keeps a row beyond the count taken in CreateLayer from
        // writing past the end of mPlayback.
        play->setTag(static_cast<int>(idx));
        if (idx < mPlayback.size()) mPlayback[idx] = play;
    }
    return cell;
}

void EcupRecordOption::btn_Playback_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const int i = static_cast<MButton*>(sender)->getTag();
    // A negative tag would turn into a huge position in the cast to unsigned below.
    if (i < 0) return;
    // An e-cup replay names no screen to come back to.
    MyDatabase::share()->RGetReportPacket(recordAt(static_cast<unsigned>(i)).report, 0);
}

EcupRecordLayer* EcupRecordLayer::create() { return finishCreate(new EcupRecordLayer()); }

EcupRecordLayer::~EcupRecordLayer() { ecupart::dropSheet(kRecordSheet); }

void EcupRecordLayer::CreateLayer() {
    eng::Size size;
    // Given no close handler, the shared background leaves out its corner button; the way out is
    // the Back button at the bottom.
    eng::Node* bg = ecupart::background(this, kRecordSheet, "ecuprecord_Title.png", &size, nullptr, nullptr);
    const float W = size.width, H = size.height;
    // Always the first group's picture, whichever group the club plays in.
    screenart::placePicture(bg, std::string("ecuprecord_") + "A" + ".png", eng::Vec2(0.5f, 1), W / 2, H - 55, 1);
    mBack = screenart::placeButton(bg, "ecuprecord_Back_Btn.png", "ecuprecord_Back_Btn2.png", this,
                                   menu_selector(EcupRecordLayer::btn_Back_Callback), W / 2, 20, kBottomCentre, 5);
    mOption = EcupRecordOption::create();
    if (mOption) {
        mOption->setPosition(30, 50);
        bg->addChild(mOption, 3);
    }
    openWithMoveToRight();
}

void EcupRecordLayer::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutEcupRecordLayer();
}

void EcupRecordLayer::NetCmdReceived(MProtocolType type, void*) {
    // The replay starts only when the report asked for by a row's button has come in, not on the
    // press itself.
    if (type == PT_GetReport) screenbits::later(this, &EcupRecordLayer::NetCmd_PlayBack_LogCheck);
}

// The records, the e-cup and the city make way for the replay.
void EcupRecordLayer::NetCmd_PlayBack_LogCheck() {
    // Closing the record screen may drop the last reference to this object while its own method is
    // still running. The extra reference keeps it alive through the calls below, and autorelease
    // gives it back afterwards.
    retain();
    MainLayer* ml = MainLayer::share();
    ml->goOutEcupRecordLayer();
    ml->goOutEcup();
    ml->goOutMainUI();
    ml->gotoMatchReady();
    autorelease();
}

// ---------------------------------------------------------------- champions

EcupChampionLayer* EcupChampionLayer::create() { return finishCreate(new EcupChampionLayer()); }

EcupChampionLayer::~EcupChampionLayer() { ecupart::dropSheet(kChampionSheet); }

void EcupChampionLayer::CreateLayer() {
    eng::Size size;
    mBackground = ecupart::background(this, kChampionSheet, "ecupchampion_Ttile.png", &size, this,
                                      menu_selector(EcupChampionLayer::btn_Close_Callback));
    eng::Node* bg = mBackground;
    const float W = size.width, H = size.height;
    screenart::placePicture(bg, "ecupchampion_Bg.png", eng::Vec2(0, 0), 4, 0, 1);
    screenart::placePicture(bg, "ecupchampion_topFrame.png", kCentre, W / 2, H - 90, 2);
    eng::Sprite* bar = screenart::placePicture(bg, "ecupchampion_pageBg.png", kCentre, W / 2, 37, 9);
    // Half the bar's width is the distance from the middle to its edge, from which both arrows are
    // placed further down.
    const float barHalf = bar->getContentSize().width / 2;
    const eng::SEL_MenuHandler onPage = menu_selector(EcupChampionLayer::btn_Page_Callback);
    // Both arrows share one callback, which tells them apart by tag. Their x is left at 0 here
    // because it depends on each button's own width, known only after creation.
    mPrev = screenart::placeButton(bg, "ecupchampion_leftPage.png", "ecupchampion_leftPage.png", this, onPage, 0, 37,
                                   kCentre, 10);
    mNext = screenart::placeButton(bg, "ecupchampion_rightPage.png", "ecupchampion_rightPage.png", this, onPage, 0,
                                   37, kCentre, 10);
    // Each a third of its own width off the bar's edge.
    if (mPrev) {
        const float w = mPrev->getContentSize().width;
        // The arrow is anchored at its centre, so half its width is added to the gap. With an
        // arrow 30 wide its centre lies 25 outside the bar's edge: 10 of gap and 15 of arrow.
        mPrev->setPosition(W / 2 - barHalf - w / 3 - w / 2, 37);
        mPrev->setTag(kTagPrevPage);
    }
    if (mNext) {
        const float w = mNext->getContentSize().width;
        mNext->setPosition(W / 2 + barHalf + w / 3 + w / 2, 37);
        mNext->setTag(kTagNextPage);
    }
    mPageLabel = screenart::placeText(bg, "", "Arial", 18, kWhite, kCentre, W / 2, 37, 10);
    // Must come after the background and the page label exist, as it writes to both.
    refreshView();
    openWithMoveToRight();
}

// Redraws the rows and the page label from the stored page and can be called repeatedly. The
// frames are drawn for all rows, so a short page keeps its full layout with blank lines at the
// end.
void EcupChampionLayer::refreshView() {
    eng::Node* bg = mBackground;
    const eng::Size size = bg->getContentSize();
    const EcupBlock& e = ecup::state();
    for (int i = 0; i < kRows; ++i) {
        while (eng::Node* old = bg->getChildByTag(kTagFirstRow + i)) old->removeFromParentAndCleanup(true);
        eng::Sprite* row = screenart::placePicture(bg, "ecupchampion_writeFrame.png", kCentre, size.width / 2,
                                                   size.height - 150 - 60.f * i, 2);
        // The tag lets the next call find and remove this row; its texts and name button are
        // children of the row and go with it.
        row->setTag(kTagFirstRow + i);
        const auto it = e.mEcupChamList.find(i);
        // A row without a champion, because the page is short or the uid is 0, keeps just its
        // empty frame.
        if (it == e.mEcupChamList.end() || it->second.uid == 0) continue;
        const ChamList& c = it->second;
        const float rowWidth = row->getContentSize().width;
        screenart::placeText(row, std::to_string(c.sort), "Arial", 22, kBlack, kBottomCentre, 67, 9, 1);
        if (MLabelButton* name = MLabelButton::create(c.name, "Arial", 20, kBlack, kDarkGrey, this,
                                                      menu_selector(EcupChampionLayer::btn_Name_Callback))) {
            name->setAnchorPoint(kBottomCentre);
            name->setPosition(rowWidth / 2, 11);
            name->setUnderLineVisibility(true);
            // The uid is stored as the button's tag, which btn_Name_Callback turns into the user
            // info request.
            row->addChild(name, 2, c.uid);
        }
        screenart::placeText(row, std::to_string(c.AP), "Arial", 22, kBlack, kBottomCentre, rowWidth - 70, 9, 1);
    }
    if (mPageLabel)
        mPageLabel->setString(std::to_string(std::max(e.mEcupChamPage, 1)) + "/" +
                              std::to_string(std::max(e.mEcupChamTotal, 1)));
}

void EcupChampionLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutEcupChampionLayer();
}

// Asks for the page next to the stored one and leaves the view alone; the page number moves only
// when the answer is parsed. On page 3 of 5 the arrows ask for 2 and 4. On the first page the left
// arrow sends nothing, on the last the right one.
void EcupChampionLayer::btn_Page_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const EcupBlock& e = ecup::state();
    if (static_cast<MButton*>(sender)->getTag() == kTagPrevPage) {
        if (e.mEcupChamPage > 1) MyDatabase::share()->REcupChamPacket(e.mEcupChamPage - 1);
    } else if (e.mEcupChamPage < e.mEcupChamTotal) {
        MyDatabase::share()->REcupChamPacket(e.mEcupChamPage + 1);
    }
}

void EcupChampionLayer::btn_Name_Callback(eng::Ref* sender) {
    MyDatabase::share()->RUserInfoPacket(std::to_string(static_cast<eng::Node*>(sender)->getTag()));
}

// A new page and the details of a clicked champion arrive as separate answers, each handed to its
// own method.
void EcupChampionLayer::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_EcupCham) screenbits::later(this, &EcupChampionLayer::NetCmd_Cham_Callback);
    if (type == PT_UserInfo) screenbits::later(this, &EcupChampionLayer::NerCmd_UserInfo_Callback);
}

void EcupChampionLayer::NerCmd_UserInfo_Callback() { MainLayer::share()->gotoManagerInfo(); }

// ---------------------------------------------------------------- rules

EcupRuleLayer* EcupRuleLayer::create() { return finishCreate(new EcupRuleLayer()); }

EcupRuleLayer::~EcupRuleLayer() { ecupart::dropSheet(kRuleSheet); }

void EcupRuleLayer::CreateLayer() {
    eng::Size size;
    eng::Node* bg = ecupart::background(this, kRuleSheet, "ecuprule_title.png", &size, this,
                                        menu_selector(EcupRuleLayer::btn_Close_Callback));
    screenart::placePicture(bg, "ecuprule_Bg.png", eng::Vec2(0, 0), 4, 0, 1);
    const EcupShowInfo& info = ecup::state().mEcupShowInfo;
    // The order is from best to worst placing and must match the numbered pictures: index 0 goes
    // with "ecuprule_1.png", index 5 with "ecuprule_6.png". The sign-up reward is not among them.
    const std::string* const rewards[kPlacings] = {&info.award_1,  &info.award_2,  &info.award_4,
                                                   &info.award_8,  &info.award_16, &info.award_out};
    for (int k = 0; k < kPlacings; ++k) {
        eng::Sprite* probe = screenart::frame("ecuprule_bottomFrame.png");
        const float rowHeight = probe->getContentSize().height;
        probe->setAnchorPoint(eng::Vec2(0, 0));
        // The rows form a staircase: each stands 30 further right and 1.2 row heights lower than
        // the one before. With rows 50 high, the third is at x 260 and y 220.
        probe->setPosition(200 + 30.f * k, 340 - k * 1.2f * rowHeight);
        bg->addChild(probe, 2);
        eng::Node* row = probe;
        mRows[k] = row;
        if (k == 0) screenart::placePicture(row, "ecuprule_head.png", kBottomCentre, 0, rowHeight / 3, 4);
        screenart::placePicture(row, "ecuprule_" + std::to_string(k + 1) + ".png", eng::Vec2(0, 0), 6, 6, 1);

        // Only the first reward of a placing is shown, whatever its kind.
        const std::vector<std::string> triples = Utils::split(*rewards[k], ",");
        if (triples.empty()) continue;
        const std::vector<std::string> parts = Utils::split(triples[0], ":");
        // A reward with fewer than three parts is skipped before parts[1] and parts[2] are read;
        // the row keeps its frame and placing picture.
        if (parts.size() < 3) continue;
        const long id = Utils::strtolong(parts[1]);
        const int count = datatext::toIntTrunc(parts[2]);
        // The id is parsed as a long and checked against the int range first, so that a larger
        // number is not cut down to the id of some other item. An unknown id leaves the row
        // without icon and count.
        const Item* item = id > 0 && id <= 0x7fffffff ? ItemData::share()->getItem(static_cast<int>(id)) : nullptr;
        if (!item) continue;
        MButton* icon = MButton::create(330, 6, nullptr, nullptr, nullptr, this,
                                        menu_selector(EcupRuleLayer::btn_Item_Callback), false);
        if (icon) {
            const std::string file = ResManager::share()->getResPath(ItemData::iconFile(item));
            icon->setNormalImg(widgetutil::pictureOrPlaceholder(file, false));
            icon->setAnchorPoint(kBottomCentre);
            icon->setScale(0.75f);
            // The item id travels in the tag; btn_Item_Callback opens the item's description with
            // it.
            icon->setTag(static_cast<int>(id));
            row->addChild(icon, 100);
            mIcons[k] = icon;
        }
        screenart::placePicture(row, "ecuprule_frame.png", kBottomCentre, 330, 6, 80);
        // A count of 0 shows the icon and its frame without a number.
        if (count != 0)
            mCounts[k] = screenart::placeText(row, "X" + std::to_string(count), "Arial", 22, kBlue, eng::Vec2(0, 0),
                                              360, 8, 3);
    }
    openWithMoveToRight();
}

void EcupRuleLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutEcupRuleLayer();
}

void EcupRuleLayer::btn_Item_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoPublicItemDes(static_cast<MButton*>(sender)->getTag(), false);
}
