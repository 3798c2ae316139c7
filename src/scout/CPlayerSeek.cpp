/*
 * Builds the player seek screen from the shared seek block and keeps it in step with the server.
 * CreateLayer() lays out the safe, the club slots, the price prompts and the buttons once; after
 * that update() moves the countdown about once a second. Buttons mostly just send a request, and
 * the list, index or type they need travels in their mUserNumber. Answers come back through
 * NetCmdReceived(), which either redraws from seek::state() or moves to another screen. The club
 * list, scout count and renewal time are read from that block at each use, so no copy can go stale
 * here.
 */
#include "scout/CPlayerSeek.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "scout/CClubRange.h"
#include "scout/ScoutArt.h"
#include "tactics/TacticsArt.h"
#include "scout/SeekState.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

namespace {

constexpr const char* kTag = "CPlayerSeek";
// Both create() and the destructor walk this list, so a sheet added here is loaded and released
// with the screen.
const char* const kSheets[] = {"mainui/ScoutCenter/scoutCenterImg.plist", "mainui/ScoutCenter/scoutCenterBigImg.plist",
                               "mainui/ScoutCenter/blackSafe/blackSafe_1.plist"};

// The lamps' places on the safe, clockwise from the top: x from the safe's
// middle, y from its bottom.
const eng::Vec2 kLampPlaces[CPlayerSeek::kLamps] = {{0, 93},   {22, 85},  {35, 62},  {35, 44},  {22, 24},
                                                    {0, 17},   {-22, 24}, {-35, 44}, {-35, 62}, {-22, 85}};

const eng::Vec2 kCentre(0.5f, 0.5f);

// Pictures default to z 1, above the background at 0; labels below use 3, so text stays over
// pictures and level badges.
eng::Sprite* picture(eng::Node* parent, const std::string& frame, float x, float y, int z = 1,
                     const eng::Vec2& anchor = kCentre) {
    return tacticsart::picture(parent, frame, anchor, x, y, z);
}

MLabel* label(eng::Node* parent, const std::string& shown, float size, const eng::Color3B& color, float x, float y,
              const eng::Vec2& anchor = kCentre) {
    return tacticsart::text(parent, shown, "Arial", size, color, anchor, x, y, 3);
}

std::string countdownText(int seconds) {
    return screenart::lang("c_playerSeek_refreshTime") + Utils::clockText(seconds);
}

}  // namespace

// The remainder alone can't tell an empty dial from a full one. A count of 23 gives 3 either way,
// while 20 gives 0 at opening and 10 after a club list. A count of 0 has the same remainder and is
// treated like 20. The negative case is handled first because % would give a negative remainder.
int seek::litLamps(int qtnum, bool afterClubList) {
    if (qtnum < 0) return 0;
    const int n = qtnum % CPlayerSeek::kLamps;
    return n == 0 && afterClubList ? CPlayerSeek::kLamps : n;
}

// The sheets are added before the object is made, because CreateLayer() asks for their frames by
// name.
CPlayerSeek* CPlayerSeek::create() {
    for (const char* s : kSheets) screenart::addSheet(s);
    return finishCreate(new CPlayerSeek());
}

CPlayerSeek::~CPlayerSeek() {
    for (const char* s : kSheets) screenart::removeSheet(s);
}

void CPlayerSeek::CreateLayer() {
    const tacticsart::Page page = tacticsart::page(this, "PlayerSeek_title.png", this,
                                                   menu_selector(CPlayerSeek::btn_close_Callback),
                                                   menu_selector(CPlayerSeek::btn_back_Callback));
    mBack = page.back;
    mOrigin = page.topLeft;
    // Everything below is placed from the page's top-left corner: x grows to the right of L, y is
    // subtracted from T.
    const float L = mOrigin.x, T = mOrigin.y;
    mCentreX = L + page.size.width / 2;
    const float C = mCentreX;
    picture(this, "PlayerSeek_backImg.png", C, T - page.size.height / 2 - 55, 0);

    const SeekBlock& b = seek::state();
    mCountdown = label(this, countdownText(seek::remainingSeconds(b, MNetData::share()->currentServerTime())),
                                 18, eng::Color3B::WHITE, L + 15, T - 60, eng::Vec2(0, 1));
    label(this, screenart::lang("c_playerSeek_clickTeamIcon"), 18, eng::Color3B::WHITE, C, T - 60,
                    eng::Vec2(0.5f, 1));

    mSafe = picture(this, "blackSafe_bg.png", C, T - 225);
    // A level of 0 means there is no level to show, and the safe then stays without a level
    // picture.
    if (const int level = seek::seekTypeLevel(3))
        picture(this, scoutart::teamLevelFrame(level), C, T - 225 - 17, 3);
    // The lamps are children of the safe, so their coordinates start at its lower left corner and
    // the table's x has to be shifted by half the safe's width. The second lamp, (22, 85), lands
    // 22 right of the middle and 85 up.
    const float safeMiddle = mSafe->getContentSize().width / 2;
    for (int k = 0; k < kLamps; ++k) {
        const eng::Vec2 at(safeMiddle + kLampPlaces[k].x, kLampPlaces[k].y);
        picture(mSafe, "blackSafe_light_down.png", at.x, at.y, 1);
        // The lit picture covers the dark one at the same spot. Only the lit one is ever shown or
        // hidden, so switching it off reveals the dark lamp beneath.
        mLit[k] = picture(mSafe, "blackSafe_light_up.png", at.x, at.y, kFirstLampZ);
        mLit[k]->setTag(kTagFirstLamp + k);
    }
    // Opening counts as no fresh club list: a scout count that is a multiple of ten starts with a
    // dark dial.
    showLamps(false);

    // The slots stop at the first without a club, which keeps its frame.
    for (int i = 0; i < kSlots; ++i) {
        // The slot is built before the size check, so one slot beyond the list still gets its
        // frame. With two clubs, slots 0 and 1 are filled, slot 2 is a bare frame and slot 3 is
        // not built; an empty list gives one bare frame.
        buildSlot(i);
        if (static_cast<size_t>(i) >= b.team.size()) break;
    }

    MButton* rule = tacticsart::button(this, "PlayerSeek_seekDecBtn2.png", "PlayerSeek_seekDecBtn.png", this, menu_selector(CPlayerSeek::btn_rule_Callback), C, T - 440);
    if (rule) {
        rule->setString(screenart::lang("c_playerSeek_SeekNeed"), "", 20);
        rule->setStringColor(eng::Color3B::RED);
    }
    addSeekCostPrompt(L + 80, T - 380, 2);
    mRefresh2 = tacticsart::button(this, "PlayerSeek_scoutBtn2.png", "PlayerSeek_scoutBtn2_down.png", this, menu_selector(CPlayerSeek::btn_refresh_Callback), C - 200, T - 440);
    // The number is the refresh type that btn_refresh_Callback() sends, so it must match the
    // prompt placed above the button.
    if (mRefresh2) mRefresh2->mUserNumber = 2;
    addSeekCostPrompt(C + 90, T - 380, 3);
    mRefresh3 = tacticsart::button(this, "PlayerSeek_scoutBtn3.png", "PlayerSeek_scoutBtn3_down.png", this, menu_selector(CPlayerSeek::btn_refresh_Callback), C + 200, T - 440);
    if (mRefresh3) mRefresh3->mUserNumber = 3;
    mPlayerBook = tacticsart::button(this, "btn_player_book_up.png", "btn_player_book_down.png", this, menu_selector(CPlayerSeek::btn_playerBook_Callback), L + 45, T - 440);
    // Without this update() would not run and the countdown would stand still.
    scheduleUpdate();
    openWithMoveToRight();
}

// Can be called again for the same index: the frame is made once and only the club parts are
// refilled. The slots form two columns, so index 3 is row 1, column 1, with its frame 490 right of
// and 225 below the page corner. The map key is index + 1, and the first access creates the entry.
void CPlayerSeek::buildSlot(int index) {
    const int row = index / 2, column = index % 2;
    Slot& slot = mSlots[index + 1];
    if (!slot.frame)
        slot.frame = picture(this, "PlayerSeek_gapImage.png", mOrigin.x + 60 + 430.f * column,
                                       mOrigin.y - 85 - 140.f * row, 1, eng::Vec2(0, 1));
    const std::vector<int>& team = seek::state().team;
    if (static_cast<size_t>(index) < team.size()) fillSlot(slot, index, team[static_cast<size_t>(index)]);
}

void CPlayerSeek::fillSlot(Slot& slot, int index, int clubId) {
    // The frame is anchored at its top-left corner, so this position is that corner and the
    // offsets below run right and down from it.
    const eng::Vec2 f = slot.frame->getPosition();
    const PlayerBookClubSC* club = PlayerBookClubConfig::share()->getPlayerBookClub(clubId);
    if (!club) ENG_LOGW(kTag, "club %d is not in the club table: its slot stays empty", clubId);
    // The badge, seek button and name are made on the first fill and reused by later lists, which
    // keeps a refresh from stacking new widgets over old ones.
    if (!slot.badge) {
        slot.badge = tacticsart::button(this, nullptr, nullptr, this,
                                        menu_selector(CPlayerSeek::btn_badge_Callback), f.x + 60, f.y - 65);
        slot.seek = tacticsart::button(this, "PlayerSeek_playerSeekBtn.png", "PlayerSeek_playerSeekBtn2.png", this,
                                       menu_selector(CPlayerSeek::btn_seek_Callback), f.x + 190, f.y - 105);
        slot.name = label(this, "", 18, eng::Color3B::BLACK, f.x + 190, f.y - 15);
    }
    if (slot.level) slot.level->removeFromParent();
    // Cleared at once because an unknown club gets no new level picture, and the next fill would
    // otherwise use a pointer to the removed one.
    slot.level = nullptr;
    if (slot.badge) {
        if (club) slot.badge->setNormalImg(scoutart::teamBadge(club->str2));
        slot.badge->setVisible(club != nullptr);
        // The two buttons carry different numbers: the badge holds the club id for the team
        // screen, the seek button the club's index in the list for seek::sendSeek().
        slot.badge->mUserNumber = clubId;
    }
    if (club) slot.level = picture(this, scoutart::teamLevelFrame(club->value1), f.x + 190, f.y - 55, 2);
    if (slot.name) slot.name->setString(club ? club->name : "");
    if (slot.seek) slot.seek->mUserNumber = index;
}

// Draws two lines: the price of the refresh type, and under it the club level that type seeks.
// Type 2 reads its amount from kType2Qiubi; type 3 costs one kType3Item, and its currency name
// stays empty if the item table lacks that item.
void CPlayerSeek::addSeekCostPrompt(float x, float y, int type) {
    const int level = seek::seekTypeLevel(type);
    if (level == 0) return;  // no usable club-range row for the manager
    std::string price = "0", currency;
    if (type == 2) {
        price = std::to_string(kType2Qiubi);
        currency = screenart::lang("c_moneyType_qiubi");
    } else if (type == 3) {
        price = "1";
        if (const Item* item = ItemData::share()->getItem(kType3Item)) currency = item->name;
    }
    const eng::Vec2 left(0, 0.5f);
    label(this, screenart::lang("c_playerSeek_SeekType") + std::to_string(type) +
                              screenart::lang("c_playerSeek_SeekNeedCost"),
                    15, eng::Color3B::WHITE, x, y, left);
    label(this, price, 15, eng::Color3B::RED, x + 150, y, left);
    // Type 3 has a one-digit price, so a counting word fits at x + 165 with the item name after
    // it. The four digits of type 2 need that room, and its currency starts further right.
    if (type == 3) {
        label(this, screenart::lang("c_playerSeek_SeekCostGe"), 16, eng::Color3B::WHITE, x + 165, y, left);
        label(this, currency, 15, eng::Color3B::GREEN, x + 185, y, left);
    } else {
        label(this, currency, 15, eng::Color3B::GREEN, x + 195, y, left);
    }
    label(this, screenart::lang("c_playerSeek_SeekCostPrompt"), 15, eng::Color3B::WHITE, x, y - 28, left);
    eng::Sprite* icon = picture(this, scoutart::teamLevelFrame(level), x + 180, y - 28, 2, left);
    icon->setScale(0.7f);
}

void CPlayerSeek::showLamps(bool afterClubList) {
    // The first `lit` places of the table are shown, so 3 lights the top lamp and the next two
    // clockwise.
    const int lit = seek::litLamps(seek::state().qtnum, afterClubList);
    for (int k = 0; k < kLamps; ++k)
        if (mLit[k]) mLit[k]->setVisible(k < lit);
}

int CPlayerSeek::litLampCount() const {
    int n = 0;
    for (eng::Sprite* s : mLit) n += s && s->isVisible() ? 1 : 0;
    return n;
}

void CPlayerSeek::update(float dt) {
    mSecond += dt;
    if (mSecond < 1) return;
    // The fraction beyond a second is dropped. This does not make the countdown drift, since
    // tick() works out the time left from the server clock and not from the number of ticks.
    mSecond = 0;
    tick();
}

void CPlayerSeek::tick() {
    const int now = MNetData::share()->currentServerTime();
    const int left = seek::remainingSeconds(seek::state(), now);
    // At the end the label stays as it was until a new list arrives.
    if (left <= 0)
        seek::countdownTick(now);
    else if (mCountdown)
        mCountdown->setString(countdownText(left));
}

// Runs after each of the three club-list answers, when seek::state() is expected to hold the new
// list. Filled slots are reused through buildSlot(), and a renewal time already past leaves the
// countdown text alone.
void CPlayerSeek::refreshTeamInfo() {
    const std::vector<int>& team = seek::state().team;
    // A list longer than the slots built at opening gets its slots laid out
    // like the first; slots past a shorter list keep what they showed.
    for (int i = 0; i < kSlots && static_cast<size_t>(i) < team.size(); ++i) buildSlot(i);
    if (mCountdown) {
        const int left = seek::remainingSeconds(seek::state(), MNetData::share()->currentServerTime());
        if (left > 0) mCountdown->setString(countdownText(left));
    }
    showLamps(true);
    MainLayer::share()->guiding();
}

// Picks the handler first and runs it as an action of this layer, not inside the dispatch itself.
// Types not listed are ignored.
void CPlayerSeek::NetCmdReceived(MProtocolType type, void*) {
    void (CPlayerSeek::*cb)() = nullptr;
    switch (type) {
    case PT_WorldTourGetStage:
        // Captures nothing, so it does not depend on this layer once goOutPlayerSeek() has been
        // called.
        runAction(eng::CallFunc::create([] {
            MainLayer* ml = MainLayer::share();
            ml->goOutPlayerSeek();
            ml->gotoPlayerBook(501);
        }));
        return;
    case PT_SeekClubInfo:
    case PT_LeadRefreshClubInfo:
    case PT_RefreshClubInfo: cb = &CPlayerSeek::refreshTeamInfo; break;
    case PT_SeekClubPlayerInfo:
    case PT_LeadSeekClubPlayerInfo: cb = &CPlayerSeek::BindClubData; break;
    case PT_BlackMarketInfo: cb = &CPlayerSeek::BindBlackMarketData; break;
    default: return;
    }
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

// Unlike the way to the player book, this does not call goOutPlayerSeek() before the club's
// players are opened.
void CPlayerSeek::BindClubData() {
    MainLayer* ml = MainLayer::share();
    ml->gotoSeekTeamPlayer();
    ml->guiding();
}

// True selects the market's player page, the same value the scout center passes for its
// player-page row.
void CPlayerSeek::BindBlackMarketData() { MainLayer::share()->gotoBlackMarket(true); }

void CPlayerSeek::btn_close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutPlayerSeek();
}

void CPlayerSeek::btn_back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    ml->goOutPlayerSeek();
    ml->gotoScoutCenter();
}

void CPlayerSeek::btn_badge_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    if (MButton* b = dynamic_cast<MButton*>(sender)) MainLayer::share()->gotoTeamStarInfo(b->mUserNumber);
}

void CPlayerSeek::btn_seek_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The number is the list index set by fillSlot(). The players open later, when the answer
    // reaches BindClubData().
    if (MButton* b = dynamic_cast<MButton*>(sender)) seek::sendSeek(b->mUserNumber);
}

void CPlayerSeek::btn_refresh_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    if (MButton* b = dynamic_cast<MButton*>(sender)) seek::sendRefresh(b->mUserNumber);
}

void CPlayerSeek::btn_rule_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->showDialogWithString(screenart::lang("c_playerSeek_rule").c_str());
}

// Only asks for the stage data; the change of screen happens when PT_WorldTourGetStage arrives.
void CPlayerSeek::btn_playerBook_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RWorldTourStagePacket();
}

void CPlayerSeek::btn_blackMarket_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RGetBlackMarketInfoPacket();
}

GAME_SCREEN(gotoPlayerSeek, &CPlayerSeek::create);
