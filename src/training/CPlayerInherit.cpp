/*
 * Runs the screen on which one player leaves and another inherits from him, and the paged chooser
 * that picks the two. The chooser reports a key to chooseLeaving or chooseInheritor; a leaving
 * player also triggers a request for his retirement gains, and the reply fills the right panel.
 * The preview is worked out again from both players and the use-item toggle whenever one of them
 * changes. Replies to inherit and retire both take the leaving player out of the local squad and
 * then reset the screen. A key of 0 means that nobody is chosen.
 */
#include "training/CPlayerInherit.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/FormationData.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/TextFit.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "squad/CMyPlayerInfo.h"
#include "squad/LineupModel.h"
#include "squad/PlayerArt.h"
#include "squad/SquadBlock.h"
#include "training/TrainingBlock.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {
constexpr const char* kTag = "CPlayerInherit";
const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kWhite(255, 255, 255);
void show(eng::Node* n, bool on) {
    if (n) n->setVisible(on);
}
MLabel* addLabel(eng::Node* parent, const std::string& text, float size, const eng::Color3B& color, float x, float y) {
    return screenart::placeText(parent, text, "Arial", size, color, kCentre, x, y, 6);
}
// Swaps the picture in one of the two player frames. The pointer is taken by reference, so the
// caller's member follows the new sprite and does not keep the removed one. A null player gives
// the stock picture; if no picture can be made, the frame stays empty and the pointer null.
void replaceBust(eng::Node* parent, eng::Sprite*& bust, const SPlayerBaseInfo* p, float x, float y) {
    if (bust) bust->removeFromParent();
    bust = p ? playerart::bust(*p)
             : playerart::filePicture("public/bust_big/0.bin", "public/bust_big/0.bin", eng::Size(220, 260));
    if (!bust) return;
    bust->setScale(0.6f);
    bust->setPosition(x, y);
    parent->addChild(bust, 3);
}
std::string retireItems() { return MNetData::share()->block<SquadBlock>().m_retireItem; }

// The screen's four columns, left to right, each clear of the next: the
// leaving player, the preview under the big arrow, the inheritor, and the
// right panel (its word, or the retirement gains).
struct Columns {
    float leave, preview, inherit, right;
};
// Turns the background's left edge and width into the four column centres. A width of 800 gives
// 116, 284, 456 and 676 from the left edge. The refresh methods call it again instead of storing
// positions, so all of them agree on the layout.
Columns columns(float x0, float w) { return {x0 + w * 0.145f, x0 + w * 0.355f, x0 + w * 0.57f, x0 + w * 0.845f}; }
constexpr float kPanelHalf = 100;  // half the players' frames' width
constexpr float kToggleX = 60, kInheritButtonX = 430;
// The preview's rows, from the screen's middle line.
constexpr float kBeforeY = 88, kBeforeStarsY = 60, kAfterY = -42, kAfterStarsY = -70, kAfterLevelY = -102;
}  // namespace

// ---------------------------------------------------------------- the screen

CPlayerInherit* CPlayerInherit::create() {
    // The sheet is loaded before the screen exists, because its pictures are looked up by name
    // during the build; the destructor removes it again.
    screenart::addSheet(kSheet);
    return eng::createAutoreleased<CPlayerInherit>();
}

CPlayerInherit::~CPlayerInherit() { screenart::removeSheet(kSheet); }

// Builds the fixed parts in their starting state, with nobody chosen. The inheritor's panel and
// the retirement gains are not made here but on demand, by addInheritPlayerInfo and
// refreshRightFrame.
void CPlayerInherit::CreateLayer() {
    // The corner and size are kept as members, because panels built after a choice or a reply are
    // placed from the same figures.
    mO = screenart::centredBackground(this, "public_newbackground.png", &mSize);
    const eng::Vec2& o = mO;
    screenart::placePicture(this, "playerInherit_title.png", eng::Vec2(0.5f, 1), o.x + mSize.width / 2, o.y, 3);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(CPlayerInherit::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, mSize, 10, 10);
    if (close) addChild(close, 10);
    screenart::placeButton(this, "btn_back_up.png", "btn_back_down.png", this,
                           menu_selector(CPlayerInherit::btn_Back_Callback), o.x + 10, o.y - 10, eng::Vec2(0, 1), 10);
    const float midY = o.y - mSize.height / 2;
    const Columns col = columns(o.x, mSize.width);
    screenart::placePicture(this, "playerInherit_bigArrow.png", kCentre, col.preview, midY, 3);
    mRight = screenart::placePicture(this, "playerInherit_leftBg.png", kCentre, col.right, midY, 2);
    mRightWord = screenart::placePicture(this, "playerInherit_leftWord.png", kCentre, col.right, midY, 3);
    // The leaving player's panel.
    const float lx = col.leave;
    screenart::placePicture(this, "playerInherit_playerInfoFrame.png", kCentre, lx, midY, 2);
    screenart::placePicture(this, "playerInherit_nameFrame.png", kCentre, lx, midY - 95, 4);
    screenart::placePicture(this, "playerInherit_playerStrength.png", kCentre, lx - 50, midY - 125, 4);
    screenart::placePicture(this, "playerInherit_playerLevel.png", kCentre, lx + 30, midY - 125, 4);
    mLeaveName = addLabel(this, "", 18, kWhite, lx, midY - 95);
    mLeaveAP = addLabel(this, "", 16, kWhite, lx - 20, midY - 125);
    mLeaveLevel = addLabel(this, "", 16, kWhite, lx + 60, midY - 125);
    mLeaveDes = addLabel(this, screenart::lang("c_playerInherit_des"), 14, kWhite, lx, midY - 150);
    mLeaveChoose = screenart::placeButton(this, "playerInherit_playerChooseBtn.png",
                                          "playerInherit_playerChooseBtn2.png", this,
                                          menu_selector(CPlayerInherit::btn_chooseLeave_Callback), lx, midY,
                                          kCentre, 7);
    // The inheritor's choose button stands on the screen, not on the
    // inheritor's panel (built and shown only once an inheritor is chosen),
    // so the first inheritor can be chosen; like the leaving player's it is
    // centred on its place until then and moves to the panel's corner.
    mInheritChoose = screenart::placeButton(this, "playerInherit_playerChooseBtn.png",
                                            "playerInherit_playerChooseBtn2.png", this,
                                            menu_selector(CPlayerInherit::btn_chooseInherit_Callback),
                                            col.inherit, midY, kCentre, 7);
    mHint = addLabel(this, screenart::lang("c_playerInherit_clickChoose"), 14, kWhite, lx, midY + 125);
    // The texts depend on the language, so both are shrunk to the frame's width less a margin: 190
    // points.
    textfit::toWidth(mHint, 2 * kPanelHalf - 10);
    textfit::toWidth(mLeaveDes, 2 * kPanelHalf - 10);
    mOpImage = screenart::placePicture(this, "playerInherit_opDesImg.png", kCentre, o.x + mSize.width / 2,
                                       o.y - mSize.height + 40, 3);
    mBottom = screenart::placePicture(this, "playerInherit_bottomRule.png", kCentre, o.x + mSize.width / 2,
                                      o.y - mSize.height + 40, 2);
    mInherit = screenart::placeButton(this, "playerInherit_inheritBtn.png", "playerInherit_inheritBtn2.png", this,
                                      menu_selector(CPlayerInherit::btn_inherit_Callback), o.x + kInheritButtonX,
                                      o.y - mSize.height + 40);
    // The inherit button, the toggle and its price stay hidden until refreshInheritPlayerInfo
    // finds a valid inheritor.
    show(mInherit, false);
    // The bottom row, left to right: the use-item toggle and its price, the
    // inherit button, and (under the gains) the retire button.
    mUseItem = screenart::toggle(o.x + kToggleX, o.y - mSize.height + 40, "public_smallUnSelectBtn.png",
                                 "public_smallSelectBtn.png", this, menu_selector(CPlayerInherit::btn_useItem_Callback));
    if (mUseItem) {
        addChild(mUseItem, 6);
        mUseItem->setVisible(false);
    }
    mItemPrice = screenart::placeText(this, screenart::lang("c_playerInherit_costItemDes"), "Arial", 18, kWhite,
                                      eng::Vec2(0, 0.5f), o.x + kToggleX + 25, o.y - mSize.height + 40, 6);
    show(mItemPrice, false);
    // Comes after all widgets have been made, since it shows, hides and moves them to fit the
    // empty choice.
    refreshLeavePlayerInfo();
    openWithMoveToRight();
}

// Replaces a row of star pictures, drawn from x to the right. The vector keeps the sprites so that
// the next call can remove them. A width of 0 or less means no limit.
void CPlayerInherit::starRow(std::vector<eng::Sprite*>& row, int lit, int qlv, int adv, float x, float y,
                             float width) {
    for (eng::Sprite* s : row) s->removeFromParent();
    row.clear();
    float at = x;
    for (const std::string& name : training::starRow(lit, qlv, adv)) {
        eng::Sprite* s = screenart::frame(name);
        s->setAnchorPoint(eng::Vec2(0, 0.5f));
        s->setPosition(at, y);
        addChild(s, 6);
        row.push_back(s);
        // Neighbours overlap by 5 points. Three pictures 30 wide advance x by 75, and adding the
        // last overlap back gives the drawn width of 80.
        at += s->getContentSize().width - 5;
    }
    // A row wider than its room is drawn smaller from its left end.
    const float drawn = row.empty() ? 0 : at + 5 - x;
    if (width <= 0 || drawn <= width) return;
    // Both the pictures and their distances from x shrink by the same factor, which works because
    // they are anchored at their left edge. A row of 80 in a room of 60 gets 0.75, and its
    // pictures start at 0, 18.75 and 37.5.
    const float k = width / drawn;
    for (eng::Sprite* s : row) {
        s->setScale(k);
        s->setPositionX(x + (s->getPositionX() - x) * k);
    }
}

// Redraws the leaving player's side for the current mLeaving. It serves both the chosen and the
// empty state, so it is also the way to clear the side after he has gone.
void CPlayerInherit::refreshLeavePlayerInfo() {
    const float lx = columns(mO.x, mSize.width).leave, midY = mO.y - mSize.height / 2;
    const MNetData* d = MNetData::share();
    // A key that is no longer in the squad counts as nobody chosen, so a stale key gives the empty
    // state and not an empty record.
    const bool chosen = mLeaving != 0 && d->squad.players.count(mLeaving);
    const SPlayerBaseInfo p = d->getPlayerBaseInfoByKey(mLeaving);
    replaceBust(this, mLeaveBust, chosen ? &p : nullptr, lx, midY + 20);
    show(mHint, !chosen);
    show(mOpImage, !chosen);
    for (eng::Node* n : {static_cast<eng::Node*>(mLeaveName), static_cast<eng::Node*>(mLeaveAP),
                         static_cast<eng::Node*>(mLeaveLevel), static_cast<eng::Node*>(mLeaveDes)})
        show(n, chosen);
    // With nobody chosen the button sits in the middle of the frame; afterwards it moves to the
    // upper corner to leave the picture visible.
    if (mLeaveChoose) mLeaveChoose->setPosition(chosen ? eng::Vec2(lx + 80, midY + 110) : eng::Vec2(lx, midY));
    if (chosen) {
        if (mLeaveName) {
            mLeaveName->setString(p.fname);
            mLeaveName->setColor(MainLayer::getStarLevelColor(p.qlv));
        }
        if (mLeaveAP) mLeaveAP->setString(std::to_string(p.AP));
        if (mLeaveLevel) mLeaveLevel->setString(std::to_string(p.lv));
        starRow(mLeaveStars, p.slv, p.qlv, p.adv, lx - 80, midY - 75);
    } else {
        starRow(mLeaveStars, 0, 0, 0, 0, 0);
    }
    // The preview also depends on the leaving player, so the inheritor's side has to follow when
    // he changes.
    if (mInheritor != 0) refreshInheritPlayerInfo();
}

// Builds the inheritor's panel and the preview once, on the first valid choice. Later calls return
// at once, and refreshInheritPlayerInfo only shows, hides and refills the panel. The texts start
// empty, so a call must be followed by filling them.
void CPlayerInherit::addInheritPlayerInfo() {
    if (mInheritPanel) return;
    const Columns col = columns(mO.x, mSize.width);
    const float ix = col.inherit, px = col.preview, midY = mO.y - mSize.height / 2;
    mInheritPanel = eng::Node::create();
    addChild(mInheritPanel, 4);
    screenart::placePicture(mInheritPanel, "playerInherit_playerInfoFrame.png", kCentre, ix, midY, 0);
    screenart::placePicture(mInheritPanel, "playerInherit_nameFrame.png", kCentre, ix, midY - 95, 2);
    // Strength and level as on the leaving player's panel; his strength is
    // not shown (the preview is about stars and level).
    screenart::placePicture(mInheritPanel, "playerInherit_playerStrength.png", kCentre, ix - 50, midY - 125, 2);
    screenart::placePicture(mInheritPanel, "playerInherit_playerLevel.png", kCentre, ix + 30, midY - 125, 2);
    mInheritAP = addLabel(mInheritPanel, "", 16, kWhite, ix - 20, midY - 125);
    // The preview stands in the column of the big arrow, between the two
    // players' frames: before (its star row) above the arrow, after (its
    // star row and level) below it, clear of the right panel's gains.
    screenart::placePicture(mInheritPanel, "playerInherit_inheritBefore.png", kCentre, px, midY + kBeforeY, 2);
    screenart::placePicture(mInheritPanel, "playerInherit_inheritAfter.png", kCentre, px, midY + kAfterY, 2);
    screenart::placePicture(mInheritPanel, "playerInherit_arrowsImg.png", kCentre, px - 25, midY + kAfterLevelY, 2);
    mInheritName = addLabel(mInheritPanel, "", 18, kWhite, ix, midY - 95);
    mInheritLevel = addLabel(mInheritPanel, "", 16, kWhite, ix + 60, midY - 125);
    mAfterLevel = addLabel(mInheritPanel, "", 16, kWhite, px + 10, midY + kAfterLevelY);
}

// Redraws the inheritor's side, the before and after preview and the bottom row. Without a valid
// inheritor it hides them and returns early; otherwise it makes sure the panel exists before
// writing into it.
void CPlayerInherit::refreshInheritPlayerInfo() {
    const MNetData* d = MNetData::share();
    const bool chosen = mInheritor != 0 && d->squad.players.count(mInheritor);
    const Columns col = columns(mO.x, mSize.width);
    const float ix = col.inherit, midY = mO.y - mSize.height / 2;
    // The preview's star rows fill the room between the players' frames.
    const float room = (col.inherit - kPanelHalf) - (col.leave + kPanelHalf) - 8;
    const float rowX = col.preview - room / 2;
    if (mInheritChoose) mInheritChoose->setPosition(chosen ? eng::Vec2(ix + 80, midY + 110) : eng::Vec2(ix, midY));
    if (!chosen) {
        show(mInheritPanel, false);
        show(mInherit, false);
        if (mUseItem) {
            // The toggle is switched off as well as hidden, because the preview and the inherit
            // request both read it. The next inheritor thus starts without the item.
            mUseItem->unSelected();
            mUseItem->setVisible(false);
        }
        show(mItemPrice, false);
        show(mBottom, true);
        starRow(mCurStars, 0, 0, 0, 0, 0);
        starRow(mAfterStars, 0, 0, 0, 0, 0);
        return;
    }
    addInheritPlayerInfo();
    const SPlayerBaseInfo i = d->getPlayerBaseInfoByKey(mInheritor);
    const SPlayerBaseInfo l = d->getPlayerBaseInfoByKey(mLeaving);
    // The picture is a child of the panel and not of the screen, so hiding the panel hides it too.
    replaceBust(mInheritPanel, mInheritBust, &i, ix, midY + 20);
    if (mInheritName) {
        mInheritName->setString(i.fname);
        mInheritName->setColor(MainLayer::getStarLevelColor(i.qlv));
    }
    if (mInheritLevel) mInheritLevel->setString(std::to_string(i.lv));
    if (mInheritAP) {
        mInheritAP->setString(std::to_string(i.AP));
        mInheritAP->setVisible(false);
    }
    starRow(mCurStars, i.slv, i.qlv, i.adv, rowX, midY + kBeforeStarsY, room);
    // The result is worked out locally from both players and the toggle, without asking the
    // server. The row after the arrow keeps the inheritor's own qlv and adv; the lit count and the
    // level come from the preview.
    const training::InheritPreview after =
        training::inheritPreview(l, i, mUseItem && mUseItem->isSelected());
    starRow(mAfterStars, after.lit, i.qlv, i.adv, rowX, midY + kAfterStarsY, room);
    if (mAfterLevel) mAfterLevel->setString(std::to_string(after.level));
    show(mInheritPanel, true);
    show(mInherit, true);
    show(mUseItem, true);
    show(mItemPrice, true);
    show(mBottom, false);
}

// Removes the gain buttons, the two count labels and the retire button, and drops the pointers to
// them. The pointers must be cleared together with the nodes, because the next call tests them
// again.
void CPlayerInherit::clearGains() {
    for (MButton* b : mGainItems) b->removeFromParent();
    mGainItems.clear();
    // Taken by reference, so that the array's own entry is set to null and not a copy.
    for (MLabel*& l : mGainLabels) {
        if (l) l->removeFromParent();
        l = nullptr;
    }
    if (mRetire) mRetire->removeFromParent();
    mRetire = nullptr;
}

// Switches the right panel between its word and the retirement gains. The two backgrounds are
// removed and placed again with the picture that fits. The gains are read from SquadBlock at this
// moment, so pass true only after the retire-info reply has come in.
void CPlayerInherit::refreshRightFrame(bool shown) {
    clearGains();
    const float rx = columns(mO.x, mSize.width).right, midY = mO.y - mSize.height / 2;
    if (mRight) mRight->removeFromParent();
    mRight = screenart::placePicture(this, shown ? "playerInherit_propFrame.png" : "playerInherit_leftBg.png", kCentre,
                                     rx, midY, 2);
    show(mRightWord, !shown);
    if (mBottom) mBottom->removeFromParent();
    mBottom = screenart::placePicture(this, shown ? "playerInherit_bottmFrame_End.png" : "playerInherit_bottomRule.png",
                                      kCentre, mO.x + mSize.width / 2, mO.y - mSize.height + 40, 2);
    if (!shown) return;
    // The retire button exists only while the gains are shown, so retiring starts from a panel
    // that tells what it brings.
    mRetire = screenart::placeButton(this, "playerInherit_OK_Btn.png", "playerInherit_OK_Btn2.png", this,
                                     menu_selector(CPlayerInherit::btn_retire_Callback), rx, mO.y - mSize.height + 40);
    const std::string items = retireItems();
    // These two entries are shown as plain counts such as "*3", one below the other at 90 and 60
    // above the middle line.
    const char* keys[2] = {"qdxld", "yanjiu"};
    for (int k = 0; k < 2; ++k)
        mGainLabels[static_cast<size_t>(k)] =
            addLabel(this, "*" + std::to_string(training::tripleCount(items, keys[k])), 18, kBlack, rx + 30,
                     midY + 90 - 30.f * static_cast<float>(k));
    // n counts the items placed, not the entries read, so entries with too few fields or an
    // unknown id leave no gap in the grid.
    int n = 0;
    for (const std::vector<std::string>& t : Utils::rewardTriples(items)) {
        // The grid has room for six items in two rows of three; further entries are passed over.
        if (t.size() < 3 || n >= 6) continue;
        const Item* item = ItemData::share()->getItem(t[1]);
        if (!item) continue;
        // With n = 4 the item goes to the middle column of the second row: x = rx, y = midY - 80.
        const float x = rx - 80 + 80.f * static_cast<float>(n % 3), y = midY - 80.f * static_cast<float>(n / 3);
        screenart::placeFileButton(this, "public/item/item_default.bin", nullptr, nullptr, x, y, 5);
        MButton* b = screenart::placeFileButton(this, ItemData::iconFile(item), this,
                                                menu_selector(CPlayerInherit::btn_item_Callback), x, y, 6);
        if (!b) continue;
        // Carries the item id to btn_item_Callback, which opens the description from it.
        b->mUserNumber = item->id;
        // The second field is the item id and the third its amount; an amount of "0" is not
        // written.
        if (t[2] != "0") addLabel(this, t[2], 14, kWhite, x + 25, y - 25);
        mGainItems.push_back(b);
        ++n;
    }
}

// Called by the chooser. The player's side is redrawn at once, while the gains wait for the
// server: the reply ends in NetCmd_PlayerInheritInfo_Callback, which opens the right panel.
void CPlayerInherit::chooseLeaving(int key) {
    mLeaving = key;
    refreshLeavePlayerInfo();
    MyDatabase::share()->RPlayerRetireInfo(key);
}

// Needs no request: the preview is worked out from data already held locally.
void CPlayerInherit::chooseInheritor(int key) {
    mInheritor = key;
    refreshInheritPlayerInfo();
}

// Queues the matching handler as an action on this screen, so it does not run inside the network
// call. Note that the retire-info reply goes to the handler with InheritInfo in its name.
void CPlayerInherit::NetCmdReceived(MProtocolType type, void*) {
    void (CPlayerInherit::*cb)() = nullptr;
    switch (type) {
    case PT_PlayerInherit: cb = &CPlayerInherit::NetCmd_PlayerInherit_Callback; break;
    case PT_PlayerRetire: cb = &CPlayerInherit::NetCmd_PlayerRetire_Callback; break;
    case PT_PlayerRetireInfo: cb = &CPlayerInherit::NetCmd_PlayerInheritInfo_Callback; break;
    default: return;
    }
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void CPlayerInherit::NetCmd_PlayerInheritInfo_Callback() { refreshRightFrame(true); }

// Takes the leaving player out of the local squad and clears his side and the gains. The inherit
// reply uses it as well, since that player leaves in both cases.
void CPlayerInherit::NetCmd_PlayerRetire_Callback() {
    MNetData* d = MNetData::share();
    auto it = d->squad.players.find(mLeaving);
    if (it == d->squad.players.end()) return;  // already gone: nothing changes
    // The name is read before the removal, because the iterator points into the map that the
    // player is about to leave.
    MainLayer::share()->gotoFuncPromptDialog(0, "1", "XXX", it->second.fname);
    training::removeLeavingPlayer(mLeaving);
    // Set to 0 before the refresh calls, which draw whatever the key says.
    mLeaving = 0;
    refreshLeavePlayerInfo();
    refreshRightFrame(false);
}

// Does all that a retirement does, then clears the inheritor too. This second part runs even if
// the leaving player was already gone and the first part returned early.
void CPlayerInherit::NetCmd_PlayerInherit_Callback() {
    NetCmd_PlayerRetire_Callback();
    mInheritor = 0;
    refreshInheritPlayerInfo();
}

void CPlayerInherit::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutPlayerInherit();
}

// Closes this screen before opening the training ground; after the close only MainLayer is used.
void CPlayerInherit::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutPlayerInherit();
    MainLayer::share()->gotoTrainGround();
}

// Opens the chooser for the leaving role (true); btn_chooseInherit_Callback opens the same one
// with false. The answer comes back through chooseLeaving or chooseInheritor.
void CPlayerInherit::btn_chooseLeave_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoChooseInheritPlayer(true);
}

void CPlayerInherit::btn_chooseInherit_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoChooseInheritPlayer(false);
}

// Sends both keys and 1 or 0 for the use of the item. Nothing changes locally until the reply. The
// toggle is read here again, so the request matches the preview on screen.
void CPlayerInherit::btn_inherit_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RPlayerInherit(mLeaving, mInheritor, mUseItem && mUseItem->isSelected() ? 1 : 0);
}

// The item changes the outcome, so the preview is worked out again with the new toggle state.
void CPlayerInherit::btn_useItem_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    refreshInheritPlayerInfo();
}

// Only asks for confirmation; the request goes out from reqRetire when the dialog is answered with
// yes.
void CPlayerInherit::btn_retire_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->showDialogWithStringAndTwoBtn(screenart::lang("c_train_playerRetire").c_str(), this,
                                                      callfunc_selector(CPlayerInherit::reqRetire), nullptr, nullptr,
                                                      "");
}

void CPlayerInherit::reqRetire() { MyDatabase::share()->RPlayerRetire(mLeaving); }

void CPlayerInherit::btn_item_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    if (auto* b = dynamic_cast<MButton*>(sender)) MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}

GAME_SCREEN(gotoPlayerInherit, &CPlayerInherit::create);

// ---------------------------------------------------------------- the chooser

std::vector<CChooseInheritPlayer::Candidate> CChooseInheritPlayer::candidates() {
    const MNetData* d = MNetData::share();
    // The layout id is the line-up's team key (tid names its tactic).
    const LayoutType* layout = FormationData::share()->getLayoutType(d->formation.key);
    if (!layout) ENG_LOGW(kTag, "formation %d has no layout: no position types", d->formation.key);
    std::vector<Candidate> out;
    for (const CMyPlayerInfo::Entry& e :
         CMyPlayerInfo::buildList(d->formation.lineup, lineup::slotTypes(layout), d->squad.players))
        if (d->squad.players.count(e.key)) out.push_back({e.key, e.type});
    return out;
}

CChooseInheritPlayer* CChooseInheritPlayer::create(bool leaving) {
    auto* c = new CChooseInheritPlayer();
    // The role is set before init(). Here mLeaving is a yes or no, true for choosing the leaving
    // player, and not a key as in CPlayerInherit.
    c->mLeaving = leaving;
    if (c->init()) {
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

// Creates a fixed set of cells that the pages share, then takes the candidate list once and shows
// page 1. The list is not rebuilt while the chooser is open, so indexes into it stay valid from
// page to page.
void CChooseInheritPlayer::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_newbackground.png", &size);
    screenart::placePicture(this, "playerInherit_choosePlayerTitle.png", eng::Vec2(0.5f, 1), o.x + size.width / 2, o.y,
                            3);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(CChooseInheritPlayer::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 10, 10);
    if (close) addChild(close, 10);
    for (int i = 0; i < kCells; ++i) {
        SChooseInheritPlayerInfo& c = mCellsInfo[static_cast<size_t>(i)];
        // Even cells go to the left column and odd ones to the right, two to a row. Cell 5 is on
        // the right in the third row, at o.y - 75 - 116.
        const float x = o.x + size.width * (i % 2 == 0 ? 0.27f : 0.73f);
        const float y = o.y - 75 - 58.f * static_cast<float>(i / 2);
        c.frame = screenart::placePicture(this, "playerInherit_playerInfoFrameImg.png", kCentre, x, y, 2);
        c.nameFrame = screenart::placePicture(this, "playerInherit_nameFrame2.png", kCentre, x - 40, y, 3);
        c.name = addLabel(this, "", 16, kWhite, x - 40, y + 8);
        c.level = addLabel(this, "", 14, kWhite, x - 110, y + 8);
        c.chosen = screenart::placePicture(this, "playerInherit_chooseFinish.png", kCentre, x + 120, y, 4);
        c.choose = screenart::placeButton(this, "playerInherit_chooseBtn.png", "playerInherit_chooseBtn2.png", this,
                                          menu_selector(CChooseInheritPlayer::btn_Choose_Callback), x + 120, y);
        // The cell number travels in the tag; btn_Choose_Callback adds the page's start to it to
        // find the player.
        if (c.choose) c.choose->setTag(i);
    }
    const float py = o.y - size.height + 25;
    screenart::placePicture(this, "playerInherit_pageBtnBg.png", kCentre, o.x + size.width / 2, py, 2);
    mPageLabel = addLabel(this, "1/1", 18, kWhite, o.x + size.width / 2, py);
    mLeft = screenart::placeButton(this, "playerInherit_leftBtn.png", "playerInherit_leftBtn.png", this,
                                   menu_selector(CChooseInheritPlayer::btn_Left_Callback), o.x + size.width / 2 - 70, py);
    mRight = screenart::placeButton(this, "playerInherit_rightBtn.png", "playerInherit_rightBtn.png", this,
                                    menu_selector(CChooseInheritPlayer::btn_Right_Callback), o.x + size.width / 2 + 70,
                                    py);
    mList = candidates();
    mPage = 1;
    // Rounds up, so one player more than kCells needs a second page. At least one page is kept,
    // and an empty list shows "1/1".
    mPageCount = std::max(1, static_cast<int>((mList.size() + kCells - 1) / kCells));
    refreshPlayerInfo();
}

// Redraws the current page. All cells are hidden first and then only those with a player are
// shown, so a short last page leaves no remains of the previous one.
void CChooseInheritPlayer::refreshPlayerInfo() {
    for (SChooseInheritPlayerInfo& c : mCellsInfo) {
        for (eng::Node* n : {static_cast<eng::Node*>(c.frame), static_cast<eng::Node*>(c.nameFrame),
                             static_cast<eng::Node*>(c.chosen),
                             static_cast<eng::Node*>(c.name), static_cast<eng::Node*>(c.level),
                             static_cast<eng::Node*>(c.choose)})
            show(n, false);
        // The position picture and the stars differ by player, so they are removed and made again,
        // while the other widgets are reused.
        if (c.pos) c.pos->removeFromParent();
        c.pos = nullptr;
        for (eng::Sprite* s : c.stars) s->removeFromParent();
        c.stars.clear();
    }
    const CPlayerInherit* screen = MainLayer::share()->getPlayerInherit();
    const int leaving = screen ? screen->leavingKey() : 0, inheritor = screen ? screen->inheritorKey() : 0;
    for (size_t i = static_cast<size_t>((mPage - 1) * kCells); i < static_cast<size_t>(mPage * kCells) && i < mList.size();
         ++i) {
        // A page starts at a multiple of kCells, so the remainder of the list index is the cell
        // number.
        SChooseInheritPlayerInfo& c = mCellsInfo[i % kCells];
        const SPlayerBaseInfo p = MNetData::share()->getPlayerBaseInfoByKey(mList[i].key);
        show(c.frame, true);
        show(c.nameFrame, true);
        // The parts made afresh are placed relative to the frame, so the cell positions are worked
        // out only in CreateLayer.
        const eng::Vec2 at = c.frame ? c.frame->getPosition() : eng::Vec2();
        c.pos = screenart::placePicture(this, "playerInherit_newPosImg" + std::to_string(mList[i].type) + ".png",
                                        kCentre, at.x - 160, at.y, 4);
        if (c.name) {
            c.name->setString(p.fname);
            c.name->setColor(MainLayer::getStarLevelColor(p.qlv));
            c.name->setVisible(true);
        }
        if (c.level) {
            c.level->setString("LV" + std::to_string(p.lv));
            c.level->setVisible(true);
        }
        float x = at.x - 90;
        for (const std::string& name : training::starRow(p.slv, p.qlv, p.adv)) {
            eng::Sprite* s = screenart::frame(name);
            s->setScale(0.6f);
            s->setPosition(x, at.y - 14);
            addChild(s, 5);
            c.stars.push_back(s);
            // The step uses the drawn width at scale 0.6 less an overlap of 3: a picture 30 wide
            // moves the next one on by 15.
            x += s->getContentSize().width * 0.6f - 3;
        }
        // A player who already has either role is marked and loses his button, whichever role is
        // being chosen. This stops one player from being both leaving and inheriting.
        const bool taken = p.key == leaving || p.key == inheritor;
        show(c.chosen, taken);
        show(c.choose, !taken);
    }
    if (mPageLabel) mPageLabel->setString(std::to_string(mPage) + "/" + std::to_string(mPageCount));
    if (mLeft) mLeft->setEnabled(mPage > 1);
    if (mRight) mRight->setEnabled(mPage < mPageCount);
}

void CChooseInheritPlayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutChooseInheritPlayer();
}

void CChooseInheritPlayer::btn_Left_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (mPage > 1) --mPage;
    refreshPlayerInfo();
}

void CChooseInheritPlayer::btn_Right_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (mPage < mPageCount) ++mPage;
    refreshPlayerInfo();
}

// Turns the tapped cell into a list index, hands the key to the inheritance screen in the role the
// chooser was opened for, and closes.
void CChooseInheritPlayer::btn_Choose_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    const size_t index = static_cast<size_t>((mPage - 1) * kCells + b->getTag());
    CPlayerInherit* screen = MainLayer::share()->getPlayerInherit();
    // Both are checked because a cell may have no player behind it and the screen below may be
    // absent; in either case the chooser just closes.
    if (index < mList.size() && screen) {
        if (mLeaving)
            screen->chooseLeaving(mList[index].key);
        else
            screen->chooseInheritor(mList[index].key);
    }
    // Comes last, since the key is read from this object's own list before the screen is taken
    // down.
    MainLayer::share()->goOutChooseInheritPlayer();
}

GAME_SCREEN(gotoChooseInheritPlayer, &CChooseInheritPlayer::create);
