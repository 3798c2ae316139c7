/*
 * Shows the players found at the sought club and handles what the user does with them, then offers
 * the next step in a small prompt. Both layers work on the shared seek state: buttons send a
 * request, the answer arrives in NetCmdReceived, and the chosen handler runs as an action of the
 * layer. Each slot's buttons carry the player's index in the state's member list, which is how a
 * callback knows whom it concerns. An invitation's answer opens CNegotiatePrompt over the result
 * screen, and the prompt's own answers close both.
 */
#include "scout/CUISeekTeamPlayer.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "data/WorldTourData.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/ScreenRect.h"
#include "net/MyDatabase.h"
#include "scout/CPlayerSeek.h"
#include "scout/ScoutArt.h"
#include "scout/SeekState.h"
#include "squad/PlayerArt.h"
#include "tactics/TacticsArt.h"
#include "widgets/MButton.h"
#include "widgets/MDoubleProgressBar.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

namespace {

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Color3B kGold(255, 239, 129);

// The three helpers below keep a common stacking: pictures default to 1, labels use 3 and buttons
// 4, so text and buttons stay above the artwork unless a caller passes another z.
eng::Sprite* picture(eng::Node* parent, const std::string& frame, float x, float y, int z = 1,
                     const eng::Vec2& anchor = kCentre) {
    return tacticsart::picture(parent, frame, anchor, x, y, z);
}

MLabel* label(eng::Node* parent, const std::string& shown, float size, const eng::Color3B& color, float x, float y,
              const eng::Vec2& anchor = kCentre) {
    return tacticsart::text(parent, shown, "Arial", size, color, anchor, x, y, 3);
}

// The parent is also the target of the selector, so `sel` must be a method of the class of the
// node passed as parent. `user` is kept on the button for userOf to read back.
MButton* button(eng::Node* parent, const char* up, const char* down, eng::SEL_MenuHandler sel, float x, float y,
                int user = 0) {
    MButton* b = tacticsart::button(parent, up, down, parent, sel, x, y, kCentre, 4);
    if (b) b->mUserNumber = user;
    return b;
}

// Gives -1, which is no slot's index, when the sender is not an MButton.
int userOf(eng::Ref* sender) {
    MButton* b = dynamic_cast<MButton*>(sender);
    return b ? b->mUserNumber : -1;
}

// The sought club, or null when the slot has no club or the table lacks it.
const PlayerBookClubSC* soughtClub() {
    const SeekBlock& b = seek::state();
    // The slot is tested for being negative before the cast to an unsigned index; an empty team
    // list fails the second test.
    if (b.soughtSlot < 0 || static_cast<size_t>(b.soughtSlot) >= b.team.size()) return nullptr;
    return PlayerBookClubConfig::share()->getPlayerBookClub(b.team[static_cast<size_t>(b.soughtSlot)]);
}

}  // namespace

// With a goal of 50, a count of 57 gives shown 7, fraction 0.14 and ready; a count of 20 gives
// shown 20, fraction 0.4 and not ready.
seek::LeastProgress seek::leastProgress(int snum, int msum) {
    LeastProgress p;
    if (msum <= 0) return p;
    // A negative count is shown as 0, since % would keep its sign.
    p.shown = snum > 0 ? snum % msum : 0;
    p.fraction = static_cast<float>(p.shown) / static_cast<float>(msum);
    // Compares the full count, not the remainder: exactly 50 of 50 shows 0 and is ready all the
    // same.
    p.ready = snum >= msum;
    return p;
}

// The price "1:205:3" yields the count 3 and the name of item 205; the kind in front is not used.
// An item the table lacks leaves the name empty, but the rest of the text is still built.
std::string seek::costText(const std::string& cost) {
    const std::vector<std::string> parts = datatext::split(cost, ':');
    if (parts.size() < 3) return "";
    std::string name;
    if (const Item* item = ItemData::share()->getItem(parts[1])) name = item->name;
    return screenart::lang("c_playerSeek_cost") + parts[2] + screenart::lang("c_playerSeek_SeekCostGe") + name;
}

const std::string& seek::shownName(const SPlayerBaseInfo& p) { return p.fname.empty() ? p.name : p.fname; }

// ---------------------------------------------------------------- seek result

CUISeekTeamPlayer* CUISeekTeamPlayer::create() { return finishCreate(new CUISeekTeamPlayer()); }

// Clearing the slots only drops the pointers, as the sprites and buttons in them are children of
// the layer. The progress sheets are released only if the progress part was built.
CUISeekTeamPlayer::~CUISeekTeamPlayer() {
    derstoryPlayerLeast();
    mSlots.clear();
    screenart::removeSheet(kTranslationSheet);
}

void CUISeekTeamPlayer::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "public_background.png", &size);
    // Kept as members because refreshTeamPlayer places new slots from the same corner long after
    // opening.
    mLeft = o.x;
    mTop = o.y;
    button(this, "btn_close_up.png", "btn_close_down.png", menu_selector(CUISeekTeamPlayer::btn_close_Callback),
           mLeft + size.width - 25, mTop - 27);
    addClubPlayetInfo(mLeft, mTop);
    const PlayerBookClubSC* club = soughtClub();
    // The comparison is strict: a club at 6 has no progress part, one at 7 has. A null club, from
    // a bad slot or a missing table row, gets none either.
    if (club && club->value1 > kSpecialLevel) {
        mHasLeast = true;
        initPlayerLeast();
    }
    openWithMoveToRight();
}

// Draws as much as the state allows. Without a valid slot only the title appears; a club missing
// from the table leaves its name blank; with no players there is no continue button, assistant
// picture or price.
void CUISeekTeamPlayer::addClubPlayetInfo(float L, float T) {
    picture(this, "PlayerSeek_title.png", L + 390, T - 25);
    const SeekBlock& b = seek::state();
    if (b.soughtSlot < 0 || static_cast<size_t>(b.soughtSlot) >= b.team.size()) return;
    const PlayerBookClubSC* club = soughtClub();
    label(this, club ? club->name : "", 20, kGold, L + 720, T - 65, eng::Vec2(0.5f, 1));
    if (b.member.empty()) return;
    // Slot centres lie 213 apart, at 128, 341 and 554 from the left edge. Players beyond
    // kMostPlayers are not drawn, and refreshTeamPlayer must use the same numbers to land on the
    // same places.
    for (size_t i = 0; i < b.member.size() && i < static_cast<size_t>(kMostPlayers); ++i)
        addPlayerImage(L + 128 + 213.f * static_cast<float>(i), T - 240, b.member[i], static_cast<int>(i));
    mContinue = button(this, "PlayerSeek_continueSeek.png", "PlayerSeek_continueSeek2.png",
                       menu_selector(CUISeekTeamPlayer::btn_continue_Callback), L + 720, T - 440);
    picture(this, "PlayerSeek_xiaomeiImg.png", L + 720, T - 258)->setScale(0.85f);
    mCost = label(this, seek::costText(b.cost), 15, eng::Color3B::WHITE, L + 720, T - 405);
}

// `index` must be the player's position in the state's member list, because the magnifier,
// translation and invite callbacks pass it on unchanged. The pieces are added straight to the
// layer, and the slot record is what lets removePlayerSlots find them again.
void CUISeekTeamPlayer::addPlayerImage(float x, float y, const SPlayerBaseInfo& p, int index) {
    screenart::addSheet(kTranslationSheet);
    SSeekTeamPlayerInfo s;
    s.x = x;
    s.y = y + 90;
    s.frame = picture(this, "public_playerBaseFrame1.png", x, y, 1);
    s.name = label(this, seek::shownName(p), 18, eng::Color3B::BLACK, x, y + 140);
    // One lit star, the others grey: the slot shows the player's quality.
    if (p.qlv >= 1) {
        // The star count is altered on a copy, since `p` refers to the entry in the shared seek
        // state.
        SPlayerBaseInfo firstLit = p;
        firstLit.slv = 1;
        s.stars = playerart::addStarRow(this, firstLit, p.qlv, x, y + 118, 3);
    }
    s.picture = scoutart::bust(p.res);
    s.picture->setAnchorPoint(eng::Vec2(0.5f, 0));
    s.picture->setPosition(x, y - 135);
    addChild(s.picture, 2);
    s.position = picture(this, "posImage" + std::to_string(p.pt) + ".png", x - 60, y - 150, 3);
    s.strength = MNumber::create(p.AP, "public_numberImage.png", 20, 22, true);
    if (s.strength) {
        s.strength->setAnchorPoint(kCentre);
        s.strength->setPosition(x + 33, y - 150);
        addChild(s.strength, 3);
    }
    s.magnifier = button(this, "PlayerSeek_magnifier.png", nullptr, menu_selector(CUISeekTeamPlayer::btn_magnifier_Callback),
                         x + 70, y - 115, index);
    // Created centred at first, because its width is needed to work out where it and the invite
    // button go.
    s.translation = button(this, "player_translation_btn_up.png", "player_translation_btn_down.png",
                           menu_selector(CUISeekTeamPlayer::btn_translation_Callback), x, y - 195, index);
    // Half the width plus a margin of 5: a button 90 wide gives 50, so a legend's translation
    // button stands at x - 50 and his invite button at x + 50. Other players have the invite
    // button alone at x.
    const float half = s.translation ? s.translation->getContentSize().width / 2 + 5 : 0;
    if (s.translation) s.translation->setPosition(x - half, y - 195);
    // The translation button is made for each player and merely hidden when qlv is not 6, so the
    // slot record has the same shape in both cases.
    const bool legend = p.qlv == 6;
    s.invite = button(this, "PlayerSeek_negotiate.png", "PlayerSeek_negotiate2.png",
                      menu_selector(CUISeekTeamPlayer::btn_invite_Callback), legend ? x + half : x, y - 195, index);
    if (s.translation) s.translation->setVisible(legend);
    mSlots.push_back(s);
}

// No node groups the pieces of a slot, so each is removed by name. A widget newly added to
// SSeekTeamPlayerInfo must be listed here too, or it would stay on screen after a refresh.
// Pointers that were never filled are skipped, and the list is emptied last so that none outlives
// its node.
void CUISeekTeamPlayer::removePlayerSlots() {
    for (SSeekTeamPlayerInfo& s : mSlots) {
        for (eng::Node* n : std::initializer_list<eng::Node*>{s.frame, s.picture, s.position, s.strength, s.name,
                                                               s.magnifier, s.invite, s.translation})
            if (n) n->removeFromParent();
        for (eng::Sprite* star : s.stars) star->removeFromParent();
    }
    mSlots.clear();
}

void CUISeekTeamPlayer::refreshTeamPlayer() {
    // Passing false means the refresh may reveal the special button but not hide it.
    if (mLeast) showLeast(false);
    // Every slot is laid out anew as at opening, so slots a longer list adds
    // stand where the first ones do and a shorter one leaves none behind.
    removePlayerSlots();
    const std::vector<SPlayerBaseInfo>& m = seek::state().member;
    for (size_t i = 0; i < m.size() && i < static_cast<size_t>(kMostPlayers); ++i)
        addPlayerImage(mLeft + 128 + 213.f * static_cast<float>(i), mTop - 240, m[i], static_cast<int>(i));
}

// The sheets come first because the frames below are looked up by name. The struct is filled
// before the closing showLeast call, which dereferences mLeast without a test.
void CUISeekTeamPlayer::initPlayerLeast() {
    for (const char* sheet : kLeastSheets) screenart::addSheet(sheet);
    mLeast = std::make_unique<PlayerLeast>();
    PlayerLeast& l = *mLeast;
    const eng::Rect screen = ScreenRect::GetScreenRect();
    l.background = screenart::frame("player_least_six_background_2.png");
    const eng::Size bs = l.background->getContentSize();
    // The panel's right edge ends 30 short of the screen's right side. As it is anchored at its
    // top left corner, `py` is its top edge, one panel height below the middle of the screen.
    const float px = screen.origin.x + screen.size.width - 30 - bs.width;
    const float py = screen.origin.y + screen.size.height / 2 - bs.height;
    l.background->setAnchorPoint(eng::Vec2(0, 1));
    l.background->setPosition(px, py);
    addChild(l.background, 1);
    l.bar = MDoubleProgressBar::create("progress_player_least_background.png", "progress_player_least_top_1.png",
                                       eng::Rect(px - 15, py - 82, 115, 20), true);
    if (l.bar) {
        l.bar->setProgress(0);
        addChild(l.bar, 2);
    }
    // The text is a placeholder that showLeast replaces at the end of this method.
    l.label = label(this, "0/50", 15, kGold, px + 46, py - 82, eng::Vec2(0.5f, 0));
    l.button = tacticsart::button(this, "btn_player_least_six_up.png", "btn_player_least_six_down.png", this,
                                  menu_selector(CUISeekTeamPlayer::btn_special_Callback), px - 15, py - 82,
                                  eng::Vec2(0, 0.5f), 4);
    // The button is anchored at its left middle, so the animation is moved right by half the
    // button's width to lie centred on it.
    l.animation = eng::Sprite::create();
    if (l.button) {
        const eng::Size b = l.button->getContentSize();
        l.animation->setPosition(px - 15 + b.width / 2, py - 82);
    }
    if (eng::Animate* ani = MainLayer::createAnimateForFrameAni(8, 0.1f, "btn_player_least_"))
        l.animation->runAction(eng::RepeatForever::create(ani));
    addChild(l.animation, 5);
    showLeast(true);
}

// Text and bar are always brought up to date, while button and animation depend on `mayHide`. At
// opening it is true and they follow `ready` both ways; on a refresh it is false and they are only
// ever switched on. The caller must have made sure that mLeast is set.
void CUISeekTeamPlayer::showLeast(bool mayHide) {
    const SeekBlock& b = seek::state();
    const seek::LeastProgress p = seek::leastProgress(b.snum, b.msum);
    // With such a goal leastProgress returns its defaults, so the bar goes to 0 and a goal of 0
    // reads "0/0".
    if (b.msum <= 0) ENG_LOGW("CUISeekTeamPlayer", "special refresh goal %d: no progress shown", b.msum);
    if (mLeast->label) mLeast->label->setString(std::to_string(p.shown) + "/" + std::to_string(b.msum));
    if (mLeast->bar) mLeast->bar->setProgress(p.fraction);
    if (!p.ready && !mayHide) return;
    if (mLeast->button) mLeast->button->setVisible(p.ready);
    if (mLeast->animation) mLeast->animation->setVisible(p.ready);
}

// The test on mLeast pairs the removal of the sheets with their loading, so a second call does
// nothing. Only the struct of pointers is freed here; the widgets remain children of the layer.
void CUISeekTeamPlayer::derstoryPlayerLeast() {
    if (!mLeast) return;
    mLeast.reset();
    for (const char* sheet : kLeastSheets) screenart::removeSheet(sheet);
}

// Runs when the answer to an invitation arrives. This screen stays open beneath the prompt.
void CUISeekTeamPlayer::BindData() { MainLayer::share()->gotoNegotiatePrompt(); }

void CUISeekTeamPlayer::NetCmdReceived(MProtocolType type, void*) {
    // Only the handler is chosen in the switch; other message types return before an action is
    // queued.
    void (CUISeekTeamPlayer::*cb)() = nullptr;
    switch (type) {
    case PT_RefreshClubPlayerInfo: cb = &CUISeekTeamPlayer::refreshTeamPlayer; break;
    case PT_InviteNegotiation: cb = &CUISeekTeamPlayer::BindData; break;
    default: return;
    }
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void CUISeekTeamPlayer::btn_close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutSeekTeamPlayer();
}

void CUISeekTeamPlayer::btn_magnifier_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoSeekPlayerInfo(userOf(sender), 0);
}

void CUISeekTeamPlayer::btn_translation_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoPlayerLegendTranslation(userOf(sender));
}

// Sends the club's slot together with the player's index. The prompt does not open here but on the
// answer, through BindData.
void CUISeekTeamPlayer::btn_invite_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RInviteNegotiationPacket(seek::state().soughtSlot, userOf(sender));
}

// The same request as the special refresh, told apart by the last argument: false here, true
// there.
void CUISeekTeamPlayer::btn_continue_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RRefreshClubPlayerInfoPacket(seek::state().soughtSlot, false);
}

void CUISeekTeamPlayer::btn_special_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (mLeast) {
        // Hidden at once, so the button cannot be pressed again while the request is under way.
        // The refresh that follows shows it again only if the new count still reaches the goal.
        if (mLeast->button) mLeast->button->setVisible(false);
        if (mLeast->animation) mLeast->animation->setVisible(false);
    }
    MyDatabase::share()->RRefreshClubPlayerInfoPacket(seek::state().soughtSlot, true);
}

void CUISeekTeamPlayer::btn_playerSignBtn_Callback(eng::Ref*) { AudioManager::share()->playEffectClickButton(); }

// ---------------------------------------------------------------- prompt

CNegotiatePrompt* CNegotiatePrompt::create() { return finishCreate(new CNegotiatePrompt()); }

void CNegotiatePrompt::CreateLayer() {
    eng::Sprite* panel = screenart::frame("PlayerSeek_negotiatePromptUI.png");
    const eng::Vec2 c = ScreenRect::Center();
    panel->setPosition(c);
    addChild(panel, 0);
    const eng::Size s = panel->getContentSize();
    // The edges are derived from the panel's centre: a panel of 400 by 300 centred at (480, 320)
    // gives L 280, R 680 and T 470. The widgets are children of the layer, so they need these
    // layer coordinates.
    const float L = c.x - s.width / 2, T = c.y + s.height / 2, R = c.x + s.width / 2;
    picture(this, "PlayerSeek_xiaoMeiHalfImg.png", L, T - 95, 2);
    // Made without the local helper, which always anchors at the centre; this one hangs from its
    // top left corner.
    tacticsart::button(this, "btn_old_close_up.png", nullptr, this, menu_selector(CNegotiatePrompt::btn_close_Callback),
                       R - 60, T - 7, eng::Vec2(0, 1), 4);
    label(this, screenart::lang("c_playerSeek_negotiatePrompt"), 20, eng::Color3B::BLACK, L + 65, T - 100,
          eng::Vec2(0, 0.5f));
    mContinue = button(this, "PlayerSeek_continueBtn.png", "PlayerSeek_continueBtn2.png",
                       menu_selector(CNegotiatePrompt::btn_continue_Callback), c.x - 75, T - 180);
    mRooms = button(this, "PlayerSeek_gotoNegotiateRoomBtn.png", "PlayerSeek_gotoNegotiateRoomBtn2.png",
                    menu_selector(CNegotiatePrompt::btn_rooms_Callback), c.x + 90, T - 180);
}

void CNegotiatePrompt::NetCmdReceived(MProtocolType type, void*) {
    void (CNegotiatePrompt::*cb)() = nullptr;
    switch (type) {
    case PT_SeekClubInfo: cb = &CNegotiatePrompt::NetCmd_GetSeekClubInfo_Callback; break;
    case PT_NegotiationRoomInfo: cb = &CNegotiatePrompt::NetCmd_GetNegotiationRoomInfo_Callback; break;
    default: return;
    }
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

// The prompt takes itself down first, so the rest goes through `ml` and uses no member of this
// object. The seek screen may not be open, hence the test before its teams are refreshed.
void CNegotiatePrompt::NetCmd_GetSeekClubInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutNegotiatePrompt();
    ml->goOutSeekTeamPlayer();
    if (CPlayerSeek* seekScreen = ml->getPlayerSeek()) seekScreen->refreshTeamInfo();
}

// Unlike the path back to seeking, this one also closes the seek screen, and opens the room screen
// only after all three are gone.
void CNegotiatePrompt::NetCmd_GetNegotiationRoomInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutNegotiatePrompt();
    ml->goOutSeekTeamPlayer();
    ml->goOutPlayerSeek();
    ml->gotoNegotiationRoom();
}

void CNegotiatePrompt::btn_close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutNegotiatePrompt();
}

// Closes nothing itself: the prompt stays up until the PT_SeekClubInfo answer, so without an
// answer the user can still choose again.
void CNegotiatePrompt::btn_continue_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RSeekClubInfoPacket();
}

// Leaves the prompt open in the same way, until PT_NegotiationRoomInfo arrives.
void CNegotiatePrompt::btn_rooms_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    seek::sendRoomsInfo();
}

GAME_SCREEN(gotoSeekTeamPlayer, &CUISeekTeamPlayer::create);
GAME_SCREEN(gotoNegotiatePrompt, &CNegotiatePrompt::create);
