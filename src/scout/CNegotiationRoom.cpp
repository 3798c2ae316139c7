/*
 * Draws four fixed grid cells from the shared rooms block and turns presses on them into server
 * requests. A pressed button's tag and the current page together give a room position. Answers
 * come back through NetCmdReceived and either change the block and redraw the cells concerned, or
 * switch to another screen. mTimes runs beside mRooms by cell index and feeds the countdown
 * labels, so it has to be filled before a cell is drawn. mSelected carries a position from the
 * press to the later answer and goes back to -1 once that answer has been applied.
 */
#include "scout/CNegotiationRoom.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "scout/NegotiationRoomState.h"
#include "squad/PlayerArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoNegotiationRoom, &CNegotiationRoom::create);

namespace {

const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kRed(255, 0, 0);

// A slot's parts, from the slot's centre.
constexpr float kHeadX = -110, kHeadY = 12;
constexpr float kCaptionX = 40, kCaptionY = 42;
constexpr float kButtonY = -52;

// Gives null when no button could be made. The slot then keeps a null member, so later uses test
// the pointer before touching it.
MButton* slotButton(eng::Node* parent, int slot, float x, float y, const char* up, const char* down,
                    CNegotiationRoom* target, eng::SEL_MenuHandler selector) {
    MButton* b = screenart::button(x, y, up, down, target, selector);
    if (!b) return nullptr;
    b->setTag(slot);  // a press resolves to the slot's position on the current page
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    parent->addChild(b, 5);
    return b;
}

MLabel* slotLabel(eng::Node* parent, float size, const eng::Color3B& colour, float x, float y,
                  const eng::Vec2& anchor) {
    MLabel* l = screenart::label("", size);
    if (!l) return nullptr;
    l->setColor(colour);
    l->setAnchorPoint(anchor);
    l->setPosition(x, y);
    parent->addChild(l, 4);
    return l;
}

int slotOf(eng::Ref* sender) {
    auto* n = dynamic_cast<eng::Node*>(sender);
    return n ? n->getTag() : -1;
}

}  // namespace

CNegotiationRoom* CNegotiationRoom::create() {
    // Both sheets are added before finishCreate gets the screen, because the cells take their
    // pictures by frame name. The destructor removes the same two, which keeps adding and removing
    // in pairs.
    screenart::addSheet(kSheet);
    screenart::addSheet(kBigSheet);
    return finishCreate(new CNegotiationRoom());
}

CNegotiationRoom::~CNegotiationRoom() {
    // The entries hold plain pointers to nodes that hang in the screen's node tree, so clearing
    // the vector frees no widget.
    mRooms.clear();
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kBigSheet);
}

eng::Sprite* CNegotiationRoom::addPicture(eng::Node* parent, const std::string& frame, float x, float y, int z) {
    eng::Sprite* s = screenart::frame(frame);
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

void CNegotiationRoom::CreateLayer() {
    eng::Size size;
    mOrigin = addCentredBackground(this, "public_background.png", &size);
    const eng::Vec2& o = mOrigin;
    if (MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                           menu_selector(CNegotiationRoom::btnClose))) {
        screenart::placeAtTopRight(close, o, size, 8, 8);
        addChild(close, 10);
    }
    if (MButton* back = screenart::button(o.x + 30, o.y - 28, "btn_back_up.png", "btn_back_down.png", this,
                                          menu_selector(CNegotiationRoom::btnBack))) {
        back->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(back, 10);
    }
    addPicture(this, "negotiationRoom_title.png", o.x + size.width / 2, o.y - 28, 5);

    const NegotiationRoomBlock& b = rooms::block();
    // Read once, so that the countdowns of all four slots start from the same instant.
    const int serverNow = MNetData::share()->currentServerTime();
    // Sized once, before any reference to an entry is taken. Growing it later would leave such
    // references dangling.
    mRooms.resize(kSlots);
    for (int i = 0; i < kSlots; ++i) {
        SNegotiationRoom& s = mRooms[static_cast<size_t>(i)];
        s.root = eng::Node::create();
        // Column is i % 2 and row is i / 2. Slot 3 therefore sits at 215 + 367 = 582 across and
        // 152 + 180 = 332 down from the background's origin.
        s.root->setPosition(o.x + 215 + 367 * static_cast<float>(i % 2), o.y - 152 - 180 * static_cast<float>(i / 2));
        addChild(s.root, 2);
        s.frame = addPicture(s.root, "negotiationRoom_roomImage.png", 0, 0, 0);
        // The screen opens on page 1, where slot and room position are the same number, so no
        // positionOf is needed here. A slot without a room gets neither widgets nor a countdown
        // entry.
        if (const SNegotiationRoomInfo* r = b.room(i)) {
            buildSlotWidgets(i);
            mTimes.push_back({rooms::remainingSeconds(*r, serverNow), 0});
        }
    }
    mPage = 1;
    mPageCount = rooms::pageCount(b.mNegotiationRooms.size());

    const float pageY = o.y - size.height + 30;
    const float cx = o.x + size.width / 2;
    addPicture(this, "playercurPageFrame.png", cx, pageY, 5);
    mPageLabel = slotLabel(this, 20, kWhite, cx, pageY, eng::Vec2(0.5f, 0.5f));
    if (mPageLabel) mPageLabel->setString("1/1");
    mLeft = screenart::button(cx - 75, pageY, "btn_left_up.png", "btn_left_down.png", this,
                              menu_selector(CNegotiationRoom::btnPage));
    mRight = screenart::button(cx + 75, pageY, "btn_right_up.png", "btn_right_down.png", this,
                               menu_selector(CNegotiationRoom::btnPage));
    for (MButton* pb : {mLeft, mRight}) {
        if (!pb) continue;
        // The sign is the direction of the page turn, which btnPage reads back from the tag.
        pb->setTag(pb == mLeft ? -1 : 1);
        pb->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(pb, 10);
    }
    // Comes after mTimes, mPage and mPageCount are set: a new countdown label takes its first text
    // from mTimes, and positions are worked out from mPage.
    refreshAllNegotiationInfo();
    refreshPageInfo();
    scheduleUpdate();
    openWithMoveToRight();
}

// Creates the parts of a cell that outlive a redraw. It is called from CreateLayer and again from
// each redraw that finds a room, so the built flag keeps a second call from adding everything
// twice.
void CNegotiationRoom::buildSlotWidgets(int i) {
    SNegotiationRoom& s = mRooms[static_cast<size_t>(i)];
    if (s.built) return;
    s.built = true;
    s.pictures = eng::Node::create();
    s.root->addChild(s.pictures, 1);
    // The layers in the cell run upwards: frame 0, state pictures 1, player view 3, seek button 5,
    // VIP picture 6, open picture 7. A new part needs a z that fits this order.
    s.vipImage = addPicture(s.root, "negotiationRoom_VIPImage.png", 0, 0, 6);
    s.openImage = addPicture(s.root, "negotiationRoom_openImage.png", 0, -30, 7);
    s.numberImage = nullptr;
    s.vipImage->setVisible(false);
    s.openImage->setVisible(false);
    s.seek = slotButton(s.root, i, kCaptionX + 30, 0, "negotiationRoom_seekPlayer.png", nullptr, this,
                        menu_selector(CNegotiationRoom::btnSeek));
    // The player view has its own node so that one setVisible hides pictures, labels and buttons
    // together when the room is empty.
    s.player = eng::Node::create();
    s.root->addChild(s.player, 3);
    s.playerPictures = eng::Node::create();
    s.player->addChild(s.playerPictures, 1);
}

void CNegotiationRoom::refreshPageInfo() {
    if (mPageLabel) mPageLabel->setString(std::to_string(mPage) + "/" + std::to_string(mPageCount));
    // On page 1 of 3 only the right arrow works; with a single page both are disabled.
    if (mLeft) mLeft->setEnabled(mPage > 1);
    if (mRight) mRight->setEnabled(mPage < mPageCount);
}

void CNegotiationRoom::refreshAllNegotiationInfo() {
    for (int i = 0; i < kSlots; ++i) refreshOneNegotiationRoom(i);
}

// Redraws one cell from the block for the current page. It first brings the cell to a known state,
// then picks one of four looks: common or VIP room, each empty or occupied. Calls before
// CreateLayer has filled mRooms, or with a slot outside 0 to 3, do nothing.
void CNegotiationRoom::refreshOneNegotiationRoom(int i) {
    if (i < 0 || i >= kSlots || mRooms.empty()) return;
    ++mRedraws[i];
    SNegotiationRoom& s = mRooms[static_cast<size_t>(i)];
    const SNegotiationRoomInfo* found = rooms::block().room(rooms::positionOf(i, mPage));
    if (!found) {
        // As a slot built without a room: only its frame.
        for (eng::Node* c : s.root->getChildren()) c->setVisible(c == s.frame);
        return;
    }
    // A cell that had no room at opening gets its widgets here, the first time a page puts a room
    // in it.
    buildSlotWidgets(i);
    // This undoes the hiding done for a page without a room here. It reaches only direct children
    // of the root; the countdown and the invite button lie under the player node and keep their
    // own visibility, so they are switched separately.
    for (eng::Node* c : s.root->getChildren()) c->setVisible(true);
    const SNegotiationRoomInfo r = *found;
    s.vipImage->setVisible(false);
    s.openImage->setVisible(false);
    s.pictures->removeAllChildren();
    // The number hangs on the root, not under pictures, so removeAllChildren above misses it. The
    // pointer is cleared as well, since the picture is made anew for the next VIP number.
    if (s.numberImage) {
        s.numberImage->removeFromParent();
        s.numberImage = nullptr;
    }
    // The room's time tells whether it is occupied: below 1 counts as empty, for common and VIP
    // rooms alike.
    const bool empty = r.time < 1;
    if (r.vip < 1) {
        addPicture(s.pictures, "negotiationRoom_commonRoom.png", 0, 0, 0);
        if (empty) {
            s.player->setVisible(false);
            addPicture(s.pictures, "negotiationRoom_headFrame.png", kHeadX, kHeadY);
            addPicture(s.pictures, "negotiationRoom_gapImage.png", kCaptionX, kCaptionY);
            if (s.seek) s.seek->setVisible(true);
        } else {
            // Seeking is offered only from an empty common room, so an occupied one hides the
            // button.
            if (s.seek) s.seek->setVisible(false);
            addPicture(s.pictures, "publicHeadFrame_frame.png", kHeadX, kHeadY);
            drawPlayerView(s, i, false);
            s.player->setVisible(true);
        }
        return;
    }
    addPicture(s.pictures, "negotiationRoom_smallVIP.png", 0, 0, 0);
    if (s.seek) s.seek->setVisible(false);
    // Left over if this cell showed an occupied common room before, for instance on another page
    // or before a move into VIP.
    if (s.countdown) s.countdown->setVisible(false);
    if (s.inviteVip) s.inviteVip->setVisible(false);
    if (empty) {
        s.player->setVisible(false);
        addPicture(s.pictures, "negotiationRoom_textFrame.png", kHeadX, kHeadY);
        addPicture(s.pictures, "negotiationRoom_VIPRoomTextImage.png", kCaptionX, kCaptionY);
        // The room's vip value is part of the frame name, so a value of 3 picks
        // negotiationRoom_number_3.png.
        s.numberImage = addPicture(s.root, "negotiationRoom_number_" + std::to_string(r.vip) + ".png", kCaptionX, 0, 6);
        // Number, VIP picture and open picture appear together, and only while the room is locked.
        s.vipImage->setVisible(r.lock);
        s.numberImage->setVisible(r.lock);
        s.openImage->setVisible(r.lock);
    } else {
        addPicture(s.pictures, "publicHeadFrame_frame.png", kHeadX, kHeadY);
        drawPlayerView(s, i, true);
        s.player->setVisible(true);
        if (s.countdown) s.countdown->setVisible(false);
        if (s.inviteVip) s.inviteVip->setVisible(false);
    }
}

// Fills the player view for an occupied room. Pictures are thrown away and rebuilt on each call,
// while labels and buttons are made at the first need and then reused, with only their text,
// position or visibility changed.
void CNegotiationRoom::drawPlayerView(SNegotiationRoom& s, int i, bool vip) {
    const SNegotiationRoomInfo* r = rooms::block().room(rooms::positionOf(i, mPage));
    if (!r) return;
    const SPlayerBaseInfo& p = r->hero;
    eng::Node* pics = s.playerPictures;
    // Only the pictures node is emptied. Clearing s.player instead would destroy the labels and
    // buttons whose pointers the slot still keeps.
    pics->removeAllChildren();
    addPicture(pics, getHeadBasePath(p.qlv), kHeadX, kHeadY + 6);
    eng::Sprite* face =
        playerart::filePicture("public/head/" + p.ico + ".bin", "public/head/icon_default.bin", eng::Size(60, 60));
    // The face comes from a file of its own and not from a sheet, with a default picture named as
    // the fallback.
    face->setPosition(kHeadX, kHeadY);
    pics->addChild(face, 1);
    addPicture(pics, "publicHeadFrame_starImg" + std::to_string(playerart::starPicture(p.qlv)) + ".png", kHeadX + 35,
               kHeadY + 33, 2);
    addPicture(pics, getPosTypePath(p.pt), kHeadX - 32, kHeadY - 29, 2);
    addPicture(pics, vip ? "negotiationRoom_forever.png" : "negotiationRoom_remainTime.png", kCaptionX, kCaptionY, 2);

    if (!s.ap) s.ap = slotLabel(s.player, 12, kWhite, kHeadX + 30, kHeadY - 29, eng::Vec2(0.5f, 0.5f));
    if (s.ap) s.ap->setString(std::to_string(p.AP));
    if (!s.name) s.name = slotLabel(s.player, 11, kWhite, kHeadX, kHeadY - 58, eng::Vec2(0.5f, 0.5f));
    if (s.name) s.name->setString(p.fname);
    if (!s.closeRoom)
        s.closeRoom = slotButton(s.player, i, 150, 62, "negotiationRoom_closeRoomBtn.png", nullptr, this,
                                 menu_selector(CNegotiationRoom::btnCloseRoom));
    if (!s.negotiate)
        s.negotiate = slotButton(s.player, i, 110, kButtonY, "negotiationRoom_negotiationBtn.png",
                                 "negotiationRoom_negotiationBtn2.png", this,
                                 menu_selector(CNegotiationRoom::btnNegotiate));
    if (vip) {
        // A VIP room has no invite button beside it, so the negotiate button moves from x 110 to
        // 40 + 20 = 60. Both positions are set on each draw because the cell may change between
        // the two kinds.
        if (s.negotiate) s.negotiate->setPosition(kCaptionX + 20, kButtonY);
        return;
    }
    if (s.negotiate) s.negotiate->setPosition(110, kButtonY);
    if (!s.countdown) {
        s.countdown = slotLabel(s.player, 20, kRed, kCaptionX - 50, kCaptionY - 34, eng::Vec2(0, 0.5f));
        // The text is set only at creation. Afterwards update and turnPage keep it current, so a
        // redraw leaves it alone.
        if (s.countdown)
            s.countdown->setString(getRestTimeStringByTime(
                static_cast<size_t>(i) < mTimes.size() ? mTimes[static_cast<size_t>(i)].seconds : 0));
    }
    if (s.countdown) s.countdown->setVisible(true);
    if (!s.inviteVip)
        s.inviteVip = slotButton(s.player, i, 0, kButtonY, "negotiationRoom_inviteToVIP.png",
                                 "negotiationRoom_inviteToVIP2.png", this, menu_selector(CNegotiationRoom::btnInviteVip));
    if (s.inviteVip) s.inviteVip->setVisible(true);
}

std::string CNegotiationRoom::getRestTimeStringByTime(int seconds) { return Utils::clockText(seconds); }

std::string CNegotiationRoom::getHeadBasePath(int qlv) {
    // Levels 1 to 10 have a frame of their own; others, such as 0 or 11, use the frame of level 1.
    return "publicHeadFrame_star" + std::to_string(qlv >= 1 && qlv <= 10 ? qlv : 1) + ".png";
}

std::string CNegotiationRoom::getPosTypePath(int pt) { return "publicHeadFrame_posImage" + std::to_string(pt) + ".png"; }

// Counts down the slots of the current page. Frame time is gathered until it makes a second, then
// one second is taken off and the label rewritten. Slots at zero are skipped, so a finished
// countdown does not redraw its cell each frame.
void CNegotiationRoom::update(float dt) {
    for (size_t i = 0; i < mTimes.size(); ++i) {
        SNegotiateTime& t = mTimes[i];
        if (t.seconds <= 0) continue;
        t.acc += dt;
        if (t.acc < 1.0f) continue;
        t.acc = 0;
        --t.seconds;
        // Reaching zero redraws the whole cell from the block instead of writing the label.
        if (t.seconds == 0)
            refreshOneNegotiationRoom(static_cast<int>(i));
        else if (MLabel* l = mRooms[i].countdown)
            l->setString(getRestTimeStringByTime(t.seconds));
    }
}

// Steps outside 1 to mPageCount are ignored. Otherwise the countdowns are reloaded for the new
// page before the cells are redrawn, since a label created during the redraw reads mTimes.
void CNegotiationRoom::turnPage(int step) {
    const int next = mPage + step;
    if (next < 1 || next > mPageCount) return;
    mPage = next;
    const NegotiationRoomBlock& b = rooms::block();
    const int serverNow = MNetData::share()->currentServerTime();
    for (size_t i = 0; i < mTimes.size(); ++i) {
        const SNegotiationRoomInfo* r = b.room(rooms::positionOf(static_cast<int>(i), mPage));
        // The gathered fraction belongs to the previous page's room, so it restarts at 0. A slot
        // without a room gets 0 seconds, which update skips.
        mTimes[i] = {r ? rooms::remainingSeconds(*r, serverNow) : 0, 0};
        if (MLabel* l = mRooms[i].countdown) l->setString(getRestTimeStringByTime(mTimes[i].seconds));
    }
    refreshAllNegotiationInfo();
    refreshPageInfo();
}

// ---------------------------------------------------------------- buttons

void CNegotiationRoom::btnClose(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutNegotiationRoom();
}

void CNegotiationRoom::btnBack(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* root = MainLayer::share();
    // The root is held in a local, so nothing of this screen is needed after it has been taken
    // out.
    root->goOutNegotiationRoom();
    root->gotoScoutCenter();
}

void CNegotiationRoom::btnPage(eng::Ref* sender) {
    AudioManager::share()->playEffectTurnPage();
    turnPage(slotOf(sender) < 0 ? -1 : 1);
}

void CNegotiationRoom::btnSeek(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RSeekClubInfoPacket();
}

void CNegotiationRoom::btnNegotiate(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const long long pos = rooms::positionOf(slotOf(sender), mPage);
    NegotiationRoomBlock& b = rooms::block();
    if (!b.room(pos)) return;
    // The negotiation screen takes no argument and reads its room from this field, so it is set
    // before the request whose answer opens that screen.
    b.mCurNegotiationRoom = static_cast<int>(pos);
    MyDatabase::share()->RGetPlayerTaskInfoPacket(static_cast<int>(pos));
}

void CNegotiationRoom::btnInviteVip(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const long long pos = rooms::positionOf(slotOf(sender), mPage);
    if (!rooms::block().room(pos)) return;
    MyDatabase::share()->RGoVIPNegotiationRoomPacket(static_cast<int>(pos));
    // Kept for the answer, which names only the target room; the source is whatever was selected
    // here.
    mSelected = pos;
}

void CNegotiationRoom::btnCloseRoom(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const long long pos = rooms::positionOf(slotOf(sender), mPage);
    if (!rooms::block().room(pos)) return;
    // The confirm callback has no sender, so the position has to wait in mSelected while the
    // dialog is open.
    mSelected = pos;
    MainLayer::share()->showDialogWithStringAndTwoBtn(screenart::lang("c_blackMarket_playerGoAway").c_str(), this,
                                                      callfunc_selector(CNegotiationRoom::confirmGoAway), nullptr,
                                                      nullptr, "");
}

void CNegotiationRoom::confirmGoAway() {
    // Looked up again, because the block may have changed between the press and the confirmation.
    if (rooms::block().room(mSelected)) MyDatabase::share()->RGoAwayNegotiationRoomPacket(static_cast<int>(mSelected));
}

// ---------------------------------------------------------------- answers

void CNegotiationRoom::NetCmdReceived(MProtocolType type, void*) {
    // Unhandled types return from the switch, so cb is set whenever the action below is created.
    // The handler runs as an action of this screen, not directly inside the network call.
    void (CNegotiationRoom::*cb)() = nullptr;
    switch (type) {
        case PT_SeekClubInfo: cb = &CNegotiationRoom::NetCmd_GetSeekClubInfo_Callback; break;
        case PT_GoAwayNegotiationRoom: cb = &CNegotiationRoom::NetCmd_GoAwayNegotiationRoom_Callback; break;
        case PT_GoVIPNegotiationRoom: cb = &CNegotiationRoom::NetCmd_GoVIPNegotiationRoom_Callback; break;
        case PT_GetPlayerTaskInfo: cb = &CNegotiationRoom::NetCmd_GetPlayerInfo_Callback; break;
        default: return;
    }
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void CNegotiationRoom::NetCmd_GetSeekClubInfo_Callback() {
    MainLayer* root = MainLayer::share();
    root->goOutNegotiationRoom();
    root->gotoPlayerSeek();
}

void CNegotiationRoom::NetCmd_GetPlayerInfo_Callback() { MainLayer::share()->gotoPlayerNegotiation(); }

void CNegotiationRoom::NetCmd_GoAwayNegotiationRoom_Callback() {
    NegotiationRoomBlock& b = rooms::block();
    // Shared by two paths: a player sent away from here, and a contract signed in
    // CPlayerNegotiation, which sets the selection and then calls this. The room is emptied only
    // if one of the two flags is set.
    if ((b.mRoomGoAwayDone || b.mRoomContractDone) && rooms::emptyRoom(b, mSelected)) {
        // Positions count through all pages, four to each, so position 6 is slot 2 of page 2.
        const int slot = static_cast<int>(mSelected % kSlots);
        if (static_cast<size_t>(slot) < mTimes.size()) mTimes[static_cast<size_t>(slot)] = {0, 0};
        refreshOneNegotiationRoom(slot);
    }
    // Both flags and the selection are cleared even if nothing was emptied, so that an old result
    // cannot empty a room at the next answer.
    b.mRoomGoAwayDone = false;
    b.mRoomContractDone = false;
    mSelected = -1;
}

void CNegotiationRoom::NetCmd_GoVIPNegotiationRoom_Callback() {
    NegotiationRoomBlock& b = rooms::block();
    const long long s = mSelected, t = b.mVipRoomTarget;
    // If the move is refused, nothing is redrawn and the selection stays.
    if (!rooms::moveToVip(b, s, t)) return;
    const int from = static_cast<int>(s % kSlots);
    if (static_cast<size_t>(from) < mTimes.size()) mTimes[static_cast<size_t>(from)] = {0, 0};
    refreshOneNegotiationRoom(from);
    // The target is redrawn only if it lies on the shown page, which for page 2 means positions 4
    // to 7. Elsewhere no drawing is needed, because turnPage reads the block when that page is
    // reached.
    if (t >= rooms::positionOf(0, mPage) && t < rooms::positionOf(0, mPage + 1))
        refreshOneNegotiationRoom(static_cast<int>(t % kSlots));
    mSelected = -1;
}
