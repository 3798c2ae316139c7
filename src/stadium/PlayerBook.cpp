/*
 * Builds the book as a chain of selections, each step redrawing what depends on it. Showing an
 * area page selects its first area, which rebuilds the club cells and selects the first club,
 * which redraws the introduction and requests the club's players. The player row follows later,
 * when the InitConfig answer arrives. The panels are placed relative to mOrigin, so CreateLayer
 * sets it before it draws them. The close button sends a request, and the handler of its answer
 * leaves the screen and opens the next one.
 */
#include "stadium/PlayerBook.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "data/MatchRoadState.h"
#include "net/MyDatabase.h"
#include "stadium/StadiumArt.h"
#include "stadium/PlayerBookAreaConfig.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {

constexpr const char* kTag = "PlayerBook";
// Room between the two club page buttons.
constexpr float kArrowGap = 8;
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kBlack(0, 0, 0);
const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kLeftTop(0, 1);

const MatchRoadBlock& road() { return MNetData::share()->block<MatchRoadBlock>(); }
const std::vector<std::unique_ptr<PlayerBookAreaSC>>& areas() { return PlayerBookAreaConfig::share()->areas(); }


}  // namespace

PlayerBook* PlayerBook::create(int mode) {
    PlayerBook* b = new PlayerBook();
    b->mMode = mode;
    return finishCreate(b);
}

PlayerBook::~PlayerBook() {
    // Balances the two addSheet calls of CreateLayer, in reverse order.
    screenart::removeSheet(kSheetIcons);
    screenart::removeSheet(kSheet);
}

// On leaving, as every screen does: a destructor runs also while the root
// layer itself is being purged, and asking for it then would make a new one.
void PlayerBook::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

bool PlayerBook::clubLocked(int areaId, const PlayerBookClubSC& club) {
    // With raceId 3 and teamId 12 open, a club in area 4 is locked whatever its value2; in area 3
    // a value2 of 11 is open and 12 is locked. The team test applies to lower areas as well.
    return areaId > road().mOpenStage.raceId || club.value2 >= road().mOpenStage.teamId;
}

void PlayerBook::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet(kSheetIcons);
    screenart::addSheet(kSheet);
    eng::Size size;
    // mOrigin serves as the book's top left corner: positions add to x and subtract from y. The
    // close button below thus sits 20 in from the right edge and 20 down from the top.
    mOrigin = screenart::centredBackground(this, "pb_playerbook_base.png", &size, kTagBase);
    const eng::Vec2& o = mOrigin;
    screenart::placeButton(this, "btn_old_close_up.png", "btn_old_close_up.png", this,
                           menu_selector(PlayerBook::btn_Close_Callback), o.x + size.width - 20, o.y - 20, kCentre, 10);
    mAreaPage = 1;
    mAreaPages = stadium::pageCount(static_cast<int>(areas().size()), kPerPage);
    // One slot for each table row, null until updateAreaPanel first shows the page that holds it.
    mAreaButtons.assign(areas().size(), nullptr);
    screenart::placePicture(this, "playercurPageFrame.png", kCentre, o.x + 111, o.y - 427, 5);
    mAreaPageLabel = screenart::placeText(this, "", "Arial", 26, kWhite, kCentre, o.x + 111, o.y - 427, 6);
    if (mAreaPageLabel) mAreaPageLabel->setTag(kTagPageLabel);
    mAreaPrevious = screenart::placeButton(this, "btn_yellowLeft_up.png", "btn_yellowLeft_down.png", this,
                                           menu_selector(PlayerBook::btn_AreaToLeft_Callback), o.x + 56, o.y - 427,
                                           kCentre, 6);
    if (mAreaPrevious) mAreaPrevious->setTag(kTagAreaPrevious);
    mAreaNext = screenart::placeButton(this, "btn_yellowRight_up.png", "btn_yellowRight_down.png", this,
                                       menu_selector(PlayerBook::btn_AreaToRight_Callback), o.x + 166, o.y - 427,
                                       kCentre, 6);
    if (mAreaNext) mAreaNext->setTag(kTagAreaNext);
    if (areas().empty()) ENG_LOGW(kTag, "PlayerBook --- the area table is empty: no area shown");
    // Must follow the label and arrows above, because it passes them to setPageButtons. With an
    // empty table it selects nothing, so the club and introduction panels are not built.
    updateAreaPanel();
    openWithMoveToRight();
}

std::vector<MToggleButton*> PlayerBook::shownAreas() const {
    std::vector<MToggleButton*> out;
    for (MToggleButton* b : mAreaButtons)
        if (b && b->isVisible()) out.push_back(b);
    return out;
}

std::vector<MToggleButton*> PlayerBook::shownClubs() const {
    std::vector<MToggleButton*> out;
    // A toggle that could not be created is passed on as null, which keeps the positions in step
    // with shownLocks.
    for (const ClubCell& c : mClubCells) out.push_back(c.toggle);
    return out;
}

std::vector<bool> PlayerBook::shownLocks() const {
    std::vector<bool> out;
    for (const ClubCell& c : mClubCells) out.push_back(c.locked);
    return out;
}

void PlayerBook::updateAreaPanel() {
    // Buttons are kept across page turns: all are hidden first, then those of the current page are
    // shown again or created on first use.
    for (MToggleButton* b : mAreaButtons)
        if (b) b->setVisible(false);
    // The size is no valid index and stands for "nothing shown yet" until the loop finds the
    // page's first button.
    size_t first = mAreaButtons.size();
    for (int i = 0; i < kPerPage; ++i) {
        // Page numbers start at 1: page 2 covers table positions 3, 4 and 5.
        const size_t k = static_cast<size_t>(i + kPerPage * (mAreaPage - 1));
        if (k >= areas().size()) break;
        if (!mAreaButtons[k]) {
            const std::string picture = areas()[k]->picture + ".png";
            MToggleButton* b = screenart::toggle(mOrigin.x + 18, mOrigin.y - 44 - 121.f * static_cast<float>(i),
                                                 picture.c_str(), "select_frame.png", this,
                                                 menu_selector(PlayerBook::btn_Area_Func_Callback));
            // The slot stays null, so creation is tried again the next time this page is drawn,
            // and the next area that has a button can become the selected one.
            if (!b) continue;
            b->setAnchorPoint(kLeftTop);
            addChild(b, 5);
            mAreaButtons[k] = b;
        }
        mAreaButtons[k]->mUserNumber = areas()[k]->id;
        mAreaButtons[k]->setVisible(true);
        if (first == mAreaButtons.size()) first = k;
    }
    stadium::setPageButtons(mAreaPageLabel, mAreaPrevious, mAreaNext, mAreaPage, mAreaPages);
    // Turning a page therefore also changes the chosen area and its clubs, not just the buttons in
    // view.
    if (first < mAreaButtons.size()) setAreaBtnSelectedInIndex(first);
}

void PlayerBook::setAreaBtnSelectedInIndex(size_t index) {
    // Unselects every other button, including hidden ones, so a button chosen on an earlier page
    // does not come back highlighted.
    for (size_t k = 0; k < mAreaButtons.size(); ++k)
        if (mAreaButtons[k]) k == index ? mAreaButtons[k]->selected() : mAreaButtons[k]->unSelected();
    if (index >= areas().size()) return;
    const PlayerBookAreaSC& area = *areas()[index];
    mAreaId = area.id;
    // The club page starts over because the page reached in the previous area may not exist in
    // this one. Both page values must be set before updateTeamsPanel reads them.
    mClubPage = 1;
    mClubPages = stadium::pageCount(static_cast<int>(area.clubs.size()), kPerPage);
    updateTeamsPanel();
}

void PlayerBook::updateTeamsPanel() {
    const PlayerBookAreaSC* area = PlayerBookAreaConfig::share()->getPlayerBookArea(mAreaId);
    if (!area) return;
    const eng::Vec2& o = mOrigin;
    // The container and its page buttons are made once and reused; later calls replace just the
    // cells inside.
    if (!mClubs) {
        mClubs = eng::Node::create();
        mClubs->setPosition(o.x + 221, o.y - 35);
        addChild(mClubs, 5);
        // The club page buttons stand side by side right of the club row:
        // left of the first club the area buttons leave no room for them,
        // and an arrow there would take taps meant for that club.
        mClubPrevious = screenart::placeButton(this, "pb_btn_to_left_up.png", "pb_btn_to_left_down.png", this,
                                               menu_selector(PlayerBook::btn_TeamsToLeft_Callback), o.x + 660,
                                               o.y - 110, kCentre, 6);
        mClubNext = screenart::placeButton(this, "pb_btn_to_right_up.png", "pb_btn_to_right_down.png", this,
                                           menu_selector(PlayerBook::btn_TeamsToRight_Callback), o.x + 700,
                                           o.y - 110, kCentre, 6);
        if (mClubPrevious && mClubNext)
            mClubPrevious->setPositionX(o.x + 700 - (mClubPrevious->getContentSize().width +
                                                     mClubNext->getContentSize().width) / 2 - kArrowGap);
        if (mClubPrevious) mClubPrevious->setDisabledImg(screenart::frame("pb_btn_to_left_over.png"));
        if (mClubNext) mClubNext->setDisabledImg(screenart::frame("pb_btn_to_right_over.png"));
    }
    // The cells hold plain pointers into the node tree, so the nodes and the entries that point at
    // them are dropped together, before new cells are added.
    for (ClubCell& c : mClubCells) c.root->removeFromParent();
    mClubCells.clear();
    for (int i = 0; i < kPerPage; ++i) {
        const size_t k = static_cast<size_t>((mClubPage - 1) * kPerPage + i);
        if (k >= area->clubs.size()) break;
        const PlayerBookClubSC* club = PlayerBookClubConfig::share()->getPlayerBookClub(area->clubs[k]);
        if (!club) {
            ENG_LOGW(kTag, "PlayerBook --- club %d is not in the club table: the clubs after it stay hidden",
                     area->clubs[k]);
            break;
        }
        ClubCell cell;
        cell.root = eng::Node::create();
        // Slots stand 150 apart inside mClubs, at x 49, 199 and 349. The cell's parts are placed
        // relative to this root, so removing the root removes them all.
        cell.root->setPosition(49 + 150.f * static_cast<float>(i), -75);
        mClubs->addChild(cell.root);
        cell.toggle = screenart::toggle(0, 0, "pb_team_icon_unselected.png", "pb_team_icon_selected.png", this,
                                        menu_selector(PlayerBook::btn_Team_Callback));
        if (cell.toggle) {
            cell.toggle->setAnchorPoint(kCentre);
            // Carries the club id that setTeamSelectedInIndex reads back when the cell is chosen.
            cell.toggle->mUserNumber = club->id;
            cell.root->addChild(cell.toggle);
        }
        if (eng::Sprite* badge = stadium::fileSprite("public/teamicon/" + club->str2 + ".bin")) {
            badge->setPosition(0, 10);
            cell.root->addChild(badge, 1);
        }
        screenart::placeText(cell.root, club->name, "Arial", 15, kWhite, kCentre, 0, -40, 2);
        // The lock picks the mark and is kept for shownLocks; it does not disable the toggle, so a
        // locked club can still be selected and its introduction read.
        cell.locked = clubLocked(mAreaId, *club);
        screenart::placePicture(cell.root, cell.locked ? "pb_icon_lock.png" : "pb_word_could_search.png", kCentre, 40,
                                30, 3);
        const std::string level = "icon_teamLevel" + std::to_string(club->value1) + ".png";
        // A value1 without a matching frame in the loaded sheets gives a cell with no grade mark.
        if (screenart::hasFrame(level)) {
            eng::Sprite* mark = screenart::placePicture(cell.root, level, kCentre, -40, 30, 3);
            mark->setScale(0.6f);
        }
        mClubCells.push_back(cell);
    }
    // Continues the chain: the first club of the page gets its introduction drawn and its players
    // requested, so each club page turn that shows a cell with a toggle also sends a request.
    if (!mClubCells.empty()) setTeamSelectedInIndex(0);
    stadium::setPageButtons(mClubPageLabel, mClubPrevious, mClubNext, mClubPage, mClubPages);
}

void PlayerBook::setTeamSelectedInIndex(size_t index) {
    for (size_t i = 0; i < mClubCells.size(); ++i)
        if (mClubCells[i].toggle) i == index ? mClubCells[i].toggle->selected() : mClubCells[i].toggle->unSelected();
    // The highlight is already updated here, but without a toggle there is no club id to go on
    // with, so the chosen club stays as it was.
    if (index >= mClubCells.size() || !mClubCells[index].toggle) return;
    mClubId = mClubCells[index].toggle->mUserNumber;
    const PlayerBookClubSC* club = PlayerBookClubConfig::share()->getPlayerBookClub(mClubId);
    if (!club) return;
    updateTeamIntroPanel(*club);
    std::string ids;
    // Joins the ids with commas and no trailing one: players 12, 7 and 30 become "12,7,30".
    for (int id : club->players) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    // Sent on each selection, even of the club already chosen. The player row on screen stays
    // until NetCmd_InitConfig_Callback redraws it from the answer.
    MyDatabase::share()->RInitConfigPacket("hero", ids);
}

void PlayerBook::updateTeamIntroPanel(const PlayerBookClubSC& club) {
    // The panel is rebuilt whole for each club, so nothing of the previous one can remain when a
    // badge or grade is absent.
    if (mIntro) mIntro->removeFromParent();
    mIntro = eng::Node::create();
    mIntro->setPosition(mOrigin.x + 221, mOrigin.y - 200);
    addChild(mIntro, 5);
    if (eng::Sprite* badge = stadium::fileSprite("public/teamicon/" + club.str2 + ".bin")) {
        badge->setPosition(40, -30);
        mIntro->addChild(badge);
    }
    screenart::placeText(mIntro, club.name, "Arial", 16, kBlack, eng::Vec2(0, 0.5f), 90, -15);
    screenart::placePicture(mIntro, "pb_word_team_grade.png", eng::Vec2(0, 0.5f), 90, -45);
    const std::string level = "icon_teamLevel" + std::to_string(club.value1) + ".png";
    if (screenart::hasFrame(level)) screenart::placePicture(mIntro, level, eng::Vec2(0, 0.5f), 160, -45)->setScale(0.6f);
    eng::Sprite* frame = screenart::placePicture(mIntro, "pb_frame_intro.png", kLeftTop, 220, 0);
    const eng::Size fs = frame->getContentSize();
    // The text box is 30 narrower and 20 lower than the frame and starts 15 right of and 10 below
    // its corner, giving even margins. A frame of 300 by 120 leaves 270 by 100 for the text.
    if (MLabel* text = MLabel::create(club.str1, "Arial", 14, eng::Size(fs.width - 30, fs.height - 20),
                                      eng::TextHAlignment::LEFT)) {
        text->setColor(kBlack);
        text->setAnchorPoint(kLeftTop);
        text->setPosition(235, -10);
        mIntro->addChild(text, 1);
    }
}

void PlayerBook::updatePlayerPanel() {
    if (mPlayers) mPlayers->removeFromParent();
    mPlayers = eng::Node::create();
    mPlayers->setPosition(mOrigin.x + 221, mOrigin.y - 300);
    addChild(mPlayers, 5);
    screenart::placePicture(mPlayers, "pb_word_main_player_star.png", eng::Vec2(0, 0.5f), 10, 0);
    // The row shows whatever list MNetData holds at this moment, so this must run after the answer
    // has been stored there.
    const std::vector<SPlayerBaseInfo>& list = MNetData::share()->squad.playerBook;
    for (size_t i = 0; i < list.size(); ++i) {
        const SPlayerBaseInfo& p = list[i];
        // The heads are centred at x 50, 180, 310 and so on, 130 apart; the other parts of a head
        // are placed from this point.
        const float x = 10 + 130.f * static_cast<float>(i) + 40;
        const float y = -70;
        screenart::placePicture(mPlayers, "publicHeadFrame_frame.png", kCentre, x, y);
        // A qlv outside 1 to 10 falls back to the star 1 head, so the button gets a picture name
        // in the known range. The star mark below uses the raw qlv and is left out when no such
        // frame exists.
        const int level = p.qlv >= 1 && p.qlv <= 10 ? p.qlv : 1;
        const std::string head = "publicHeadFrame_star" + std::to_string(level) + ".png";
        if (MButton* b = screenart::placeButton(mPlayers, head.c_str(), head.c_str(), this,
                                                menu_selector(PlayerBook::btn_HeadBase_Callback), x, y))
            b->mUserNumber = static_cast<int>(i);
        eng::Sprite* photo = stadium::fileSprite("public/head/" + p.ico + ".bin");
        // The default picture stands in for a photo that cannot be loaded. If that fails too, the
        // head is shown without one and stays clickable.
        if (!photo) photo = stadium::fileSprite("public/head/icon_default.bin");
        if (photo) {
            photo->setPosition(x, y);
            mPlayers->addChild(photo, 3);
        }
        const std::string starMark = "publicHeadFrame_starImg" + std::to_string(p.qlv) + ".png";
        if (screenart::hasFrame(starMark)) screenart::placePicture(mPlayers, starMark, kCentre, x, y - 30, 4);
        screenart::placePicture(mPlayers, "publicHeadFrame_posImage" + std::to_string(p.pt) + ".png", kCentre, x - 28,
                                y + 28, 4);
        screenart::placeText(mPlayers, std::to_string(p.AP), "Arial", 15, kWhite, kCentre, x, y - 50, 4);
        screenart::placeText(mPlayers, p.fname, "Arial", 15, MainLayer::getStarLevelColor(p.qlv), kCentre, x, y - 68,
                             4);
    }
}

// ---------------------------------------------------------------- buttons

void PlayerBook::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase* db = MyDatabase::share();
    // The screen stays open while the request is under way; NetCmd_WR_GetInfo or
    // NetCmd_GetSeekClubInfo_Callback leaves it once the answer is in.
    if (mMode == kModeWorldRoad) {
        const MatchRoadBlock::NowPath& path = road().mWT_NowPath;
        db->RWorldRoadGetInfoPacket(path.raceId, path.chapterId);
    } else if (mMode == kModeSeek) {
        db->RSeekClubInfoPacket();
    }
}

void PlayerBook::btn_AreaToLeft_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // On page 1 the number stays the same, but the panel is still redrawn, which selects the
    // page's first area again.
    mAreaPage = mAreaPage > 1 ? mAreaPage - 1 : 1;
    updateAreaPanel();
}

void PlayerBook::btn_AreaToRight_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (mAreaPage < mAreaPages) ++mAreaPage;
    updateAreaPanel();
}

void PlayerBook::btn_Area_Func_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // Going on after a match is harmless, because selecting an area rebuilds the club cells and
    // leaves mAreaButtons unchanged.
    for (size_t k = 0; k < mAreaButtons.size(); ++k)
        if (mAreaButtons[k] == sender) setAreaBtnSelectedInIndex(k);
}

void PlayerBook::btn_TeamsToLeft_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Unlike the area arrows, a tap at the first page stops here, so the chosen club is kept and
    // no request goes out.
    if (mClubPage <= 1) return;
    --mClubPage;
    updateTeamsPanel();
}

void PlayerBook::btn_TeamsToRight_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (mClubPage >= mClubPages) return;
    ++mClubPage;
    updateTeamsPanel();
}

void PlayerBook::btn_Team_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // Matches by pointer against the current cells. Selecting a club does not alter mClubCells, so
    // the loop can safely run on.
    for (size_t i = 0; i < mClubCells.size(); ++i)
        if (mClubCells[i].toggle == sender) setTeamSelectedInIndex(i);
}

void PlayerBook::btn_HeadBase_Callback(eng::Ref* sender) {
    // The index travels in MButton's mUserNumber, so a sender of another type is ignored before
    // any sound is played.
    const MButton* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoSeekPlayerInfo(b->mUserNumber, 5);
}

// ---------------------------------------------------------------- answers

void PlayerBook::runNext(void (PlayerBook::*cb)()) {
    // Runs the handler as an action of this layer instead of inside the network dispatch, since
    // two of the handlers take this very screen down.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void PlayerBook::NetCmdReceived(MProtocolType type, void*) {
    // The answer type alone picks the handler: mMode is not checked again, and the data pointer is
    // unused because the results are read from MNetData.
    switch (type) {
    case PT_InitConfig: runNext(&PlayerBook::NetCmd_InitConfig_Callback); break;
    case PT_WorldRoadGetInfo: runNext(&PlayerBook::NetCmd_WR_GetInfo); break;
    case PT_SeekClubInfo: runNext(&PlayerBook::NetCmd_GetSeekClubInfo_Callback); break;
    default: break;
    }
}

void PlayerBook::NetCmd_InitConfig_Callback() { updatePlayerPanel(); }

void PlayerBook::NetCmd_WR_GetInfo() {
    MainLayer* ml = MainLayer::share();
    // Leaving the book may drop the last reference to this object while its method is still
    // running. The extra reference keeps it alive, and autorelease gives it up later instead of at
    // once.
    retain();
    ml->goOutPlayerBook();
    ml->gotoNewWorldTourLayer();
    autorelease();
}

void PlayerBook::NetCmd_GetSeekClubInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    // Holds the screen alive across its own removal, as in NetCmd_WR_GetInfo; this way out opens
    // the player search instead.
    retain();
    ml->goOutPlayerBook();
    ml->gotoPlayerSeek();
    autorelease();
}

GAME_SCREEN(gotoPlayerBook, &PlayerBook::create);
