/*
 * Builds the friendly match screen and drives its requests: opponents to search for and challenge
 * on one side, past matches to replay or avenge on the other. FriendlyMatch::CreateLayer loads the
 * sprite sheets, draws the player's own column and then adds the search and log panels. They all
 * read the friendly block in MNetData; a button sends a request through MyDatabase, and
 * NetCmdReceived passes the redraw or the change of screen to later(). A challenge or revenge
 * changes screen only after the ready answer, and its handler copies the uid before the friendly
 * screen is taken down.
 */
#include "competitions/FriendlyScreens.h"

#include <algorithm>
#include "eng/Numbers.h"

#include "competitions/ScreenBits.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {
// FriendlyMatch adds both sheets before it builds anything and removes them in its destructor; its
// panels and cards are built in between.
constexpr const char* kSheetA8 = "mainui/stadium/friendlymatch_a8.plist";
constexpr const char* kSheetA4 = "mainui/stadium/friendlymatch_a4.plist";
using screenart::lang;
using screenbits::addFrame;
using screenbits::addText;
using screenbits::later;

FriendlyBlock& friendlyState() { return MNetData::share()->block<FriendlyBlock>(); }

}  // namespace

namespace friendly {
// Any lj other than 1 counts as not yet taken: 10 matches with lj 0 opens the reward, 9 with lj 0
// or 12 with lj 1 does not.
bool rewardOpen(int num, int lj) { return num >= 10 && lj != 1; }
}  // namespace friendly

// ---------------------------------------------------------------- an opponent card

FriendsPanel* FriendsPanel::create() { return finishCreate(new FriendsPanel()); }

// Builds the parts that are the same for any opponent. Name, icon, strength and level come from
// updateWidgets, so one card can serve one team after another.
void FriendsPanel::CreateLayer() {
    addFrame(this, "fm_right_for_playerBaseImg.png", 0, 0, eng::Vec2(0, 1))->setTag(665);
    // Tag 666 lets updateWidgets find this frame again to size and centre the team icon.
    addFrame(this, "fm_right_teamBaseImg.png", 15, -30, eng::Vec2(0, 1), 2)->setTag(666);
    if (MLabel* s = addText(this, lang("c_team_strength"), 10, 90, -47, eng::Vec2(0, 0.5f)))
        s->setColor(eng::Color3B(105, 108, 117));
    // Both buttons outlive a change of team, because their callbacks read mTeam when pressed.
    mChallenge = screenart::button(98, -91, "fm_btn_compare_up.png", "fm_btn_compare_down.png", this,
                                   menu_selector(FriendsPanel::btn_Compare_Callback));
    if (mChallenge) addChild(mChallenge, 5);
    mLook = screenart::button(144, -91, "fm_btn_check_up.png", "fm_btn_check_down.png", this,
                              menu_selector(FriendsPanel::btn_Look_Callback));
    if (mLook) addChild(mLook, 5, 667);
}

// Keeps its own copy of the team, so a new search that refills the shared list cannot change the
// uid this card sends until the card is set again.
void FriendsPanel::setFriendlyMatchTeam(const FriendlyMatchTeam& team) {
    mTeam = team;
    updateWidgets();
}

// Takes down just the widgets of the current team. The list has to be emptied as well: it holds
// bare pointers, and the next pass would otherwise touch nodes already removed.
void FriendsPanel::removeWidgets() {
    for (eng::Node* n : mWidgets) n->removeFromParentAndCleanup(true);
    mWidgets.clear();
}

// Redraws the card for mTeam. The old widgets go first, or the new name and numbers would be drawn
// over the last opponent's.
void FriendsPanel::updateWidgets() {
    removeWidgets();
    // This replaces the tag 667 given in CreateLayer, so from here on the button is reached
    // through mLook and not by that tag.
    if (mLook) mLook->setTag(mTeam.uid);
    if (eng::Sprite* icon = screenbits::teamIcon(mTeam.ico)) {
        eng::Node* frame = getChildByTag(666);
        const eng::Size fs = frame ? frame->getContentSize() : eng::Size(60, 60);
        const float h = icon->getContentSize().height;
        // Scaled by height alone: an icon 120 tall in a frame 60 tall gets 0.5. The check keeps an
        // icon of no height from dividing by zero.
        if (h > 0) icon->setScale(fs.height / h);
        // The frame hangs from its top left corner at (15, -30), so its centre lies half a size
        // right and down; for 60 by 60 that is (45, -60).
        icon->setPosition(15 + fs.width / 2, -30 - fs.height / 2);
        addChild(icon, 3);
        mWidgets.push_back(icon);
    }
    const eng::Color3B orange(245, 110, 37);
    if (MLabel* n = addText(this, mTeam.name, 12, 90, -25, eng::Vec2(0, 0.5f))) {
        n->setColor(eng::Color3B(0, 0, 0));
        mWidgets.push_back(n);
    }
    // The level follows the strength on its line, above the card's buttons.
    float lvX = 180;
    if (MLabel* ap = addText(this, std::to_string(mTeam.AP), 10, 140, -47, eng::Vec2(0, 0.5f))) {
        ap->setColor(orange);
        mWidgets.push_back(ap);
        // A strength label 30 wide puts the level at 140 + 30 + 8 = 178; the 180 above serves when
        // there is no label.
        lvX = 140 + ap->getContentSize().width + 8;
    }
    if (MLabel* lv = addText(this, "LV " + std::to_string(mTeam.lv), 10, lvX, -47, eng::Vec2(0, 0.5f))) {
        lv->setColor(orange);
        mWidgets.push_back(lv);
    }
    // The flag joins mWidgets like the labels, so it goes when the card is reused for someone who
    // is not a friend.
    if (mTeam.isfriend != 0) mWidgets.push_back(addFrame(this, "fm_flag_friend.png", 190, -10, eng::Vec2(1, 1), 4));
}

// The wait is set before the request is sent, so the answer finds it in place. A card holds one
// wait at a time, and a press on the other button replaces it.
void FriendsPanel::btn_Compare_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    mWaitingFor = PT_FriendlyReady;
    MyDatabase::share()->RFriendlyReadyPacket(mTeam.uid);
}

// Asks for the opponent's user info. When that answer comes, NetCmdReceived ends the wait and
// opens nothing from this card.
void FriendsPanel::btn_Look_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    mWaitingFor = PT_UserInfo;
    MyDatabase::share()->RUserInfoPacket(std::to_string(mTeam.uid));
}

// Each card on the screen may hear the same answer, so one that did not ask drops it here. The
// wait is cleared before the handler is queued, and a second answer of the same type is then
// ignored.
void FriendsPanel::NetCmdReceived(MProtocolType type, void*) {
    if (mWaitingFor == 0 || type != mWaitingFor) return;
    mWaitingFor = 0;
    if (type == PT_FriendlyReady) later(this, &FriendsPanel::NetCmd_Ready_Callback);
}

// Ends the wait only for the card's own call; the failure of another call leaves it waiting.
void FriendsPanel::NetCmdFailed(MProtocolType type) {
    if (mWaitingFor != 0 && type == mWaitingFor) mWaitingFor = 0;
}

// Leaves the friendly screen first and then opens the pre-match one. After the first step only the
// locals uid and ml are used, not the card's members.
void FriendsPanel::NetCmd_Ready_Callback() {
    const int uid = mTeam.uid;  // the card goes with its grandparent on the next line
    MainLayer* ml = MainLayer::share();
    ml->goOutFriendlyMatch();
    ml->gotoPreMatchReadyFromFriendlyMatch(uid);
}

// ---------------------------------------------------------------- the search panel

FriendsClub* FriendsClub::create() { return finishCreate(new FriendsClub()); }

// Builds the input row and then draws cards from the teams already in the block, so a reopened
// panel shows the last result without a new request.
void FriendsClub::CreateLayer() {
    addFrame(this, "fm_right_base_img.png", 85, -88, eng::Vec2(0, 0));
    // The box is measured first, because its size sets the input's size, and then becomes the
    // input's background.
    eng::Sprite* box = screenart::frame("fm_Input_box.png");
    const eng::Size bs = box->getContentSize();
    // The text area is 14 narrower than the box and never below zero: a box 150 wide gives 136,
    // one 10 wide gives 0.
    mInput = MEditText::create(this, lang("c_friendly_input_player_name").c_str(),
                               eng::Size(std::max(0.f, bs.width - 14), bs.height), eng::TextHAlignment::LEFT, "Arial", 12);
    if (mInput) {
        mInput->setBackground(box);
        mInput->setPosition(170, -81);
        addChild(mInput, 4, kTagInput);
    }
    mSearch = screenart::button(403, -68, "fm_btn_search_player_up.png", "fm_btn_search_player_down.png", this,
                                menu_selector(FriendsClub::btn_Search_Callback));
    if (mSearch) {
        mSearch->setAnchorPoint(eng::Vec2(0, 0.5f));
        addChild(mSearch, 5);
    }
    // Both buttons are anchored at their left edge, so the next one starts 5 past the end of the
    // first: a search button 60 wide gives 403 + 60 + 5 = 468.
    const float rx = mSearch ? 403 + mSearch->getContentSize().width + 5 : 500;
    mRandom = screenart::button(rx, -68, "fm_btn_rand_search_up.png", "fm_btn_rand_search_down.png", this,
                                menu_selector(FriendsClub::btn_Rand_Search_Callback));
    if (mRandom) {
        mRandom->setAnchorPoint(eng::Vec2(0, 0.5f));
        addChild(mRandom, 5);
    }
    addText(this, lang("c_friendly_reminder4"), 14, 305, -27, eng::Vec2(0, 1));
    updateFriendsPanel();
}

// Matches the cards to the current teams. Cards are made when a result needs more than there are
// and are reused afterwards, so team i is always shown by mCards[i].
void FriendsClub::updateFriendsPanel() {
    const std::vector<FriendlyMatchTeam> teams = friendlyState().teams;
    for (size_t i = 0; i < teams.size(); ++i) {
        if (i >= mCards.size()) {
            FriendsPanel* card = FriendsPanel::create();
            if (!card) return;
            // Two columns filled row by row, 113 apart: team 0 stands at (90, 312), team 1 at
            // (315, 312), team 2 at (90, 199).
            card->setPosition(i % 2 == 0 ? 90.f : 315.f, 312.f - 113.f * static_cast<float>(i / 2));
            addChild(card, 6);
            mCards.push_back(card);
        }
        // A card hidden by an earlier, shorter result has to be shown again.
        mCards[i]->setVisible(true);
        mCards[i]->setFriendlyMatchTeam(teams[i]);
    }
    // Spare cards are hidden and kept for the next search: after six teams and then two, cards 2
    // to 5 go out of sight.
    for (size_t i = teams.size(); i < mCards.size(); ++i) mCards[i]->setVisible(false);
}

void FriendsClub::resetSearchEditText() {
    if (mInput) mInput->clearInputText();
}

// Searches by name. An empty name stops here with a dialog, before the pending flag is raised or a
// request is sent.
void FriendsClub::btn_Search_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    const std::string name = mInput ? mInput->getInputText() : std::string();
    if (name.empty()) {
        MainLayer::share()->showDialogWithString(lang("c_friendly_please_input_name").c_str());
        return;
    }
    MNetData::share()->purchase.friendlySearchPending = true;
    // The field can be emptied before the request goes out, because name already holds the text.
    resetSearchEditText();
    MyDatabase::share()->RFriendlySearchPacket(1, name, 6);
}

// Sends 0 and an empty name where the search by name sends 1 and the text. Typed text is dropped,
// as it plays no part in a random search.
void FriendsClub::btn_Rand_Search_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MNetData::share()->purchase.friendlySearchPending = true;
    resetSearchEditText();
    MyDatabase::share()->RFriendlySearchPacket(0, "", 6);
}

// Puts the search panel in place of the log; without an open friendly screen it does nothing but
// play the click.
void FriendsClub::btn_Friends_Compare_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (FriendlyMatch* f = MainLayer::share()->getFriendlyMatch()) {
        f->hideFriendsReport();
        f->showFriendsCompare();
    }
}

// The parser has refilled or cleared the shared teams by then, so the redraw takes no data from
// the answer itself.
void FriendsClub::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_FriendlySearch) later(this, &FriendsClub::updateFriendsPanel);
}

// ---------------------------------------------------------------- the match log

FriendReport* FriendReport::create() { return finishCreate(new FriendReport()); }

void FriendReport::CreateLayer() {
    eng::Node* content = getContainerCell();
    mScroll = eng::ScrollView::create(eng::Size(270, 175), content);
    if (!mScroll) return;
    mScroll->setDirection(eng::ScrollViewDirection::VERTICAL);
    // The content is 40 taller than the view, 215 against 175, and the offset of 175 - 215 = -40
    // starts the list at its top.
    mScroll->setContentSize(eng::Size(270, 215));
    mScroll->setContentOffset(eng::Vec2(0, -40));
    mScroll->setDelegate(this);
    addChild(mScroll);
}

// Builds one row for each logged match, once, when the panel is created. mRows, mReplay, mKeys and
// mRevenge grow together, so one index means the same match in all four.
eng::Node* FriendReport::getContainerCell() {
    eng::Layer* layer = eng::Layer::create();
    layer->setPosition(15, 8);
    const std::vector<FriendlyMatchLog> logs = friendlyState().logs;
    if (logs.empty()) {
        layer->setContentSize(eng::Size(270, 180));
        return layer;
    }
    layer->setContentSize(eng::Size(290, 185));
    for (size_t i = 0; i < logs.size(); ++i) {
        const FriendlyMatchLog& log = logs[i];
        eng::Node* row = eng::Node::create();
        // Rows step down by 40: the first three sit at 40, 0 and -40, which puts their names at
        // 188, 148 and 108 in the layer.
        row->setPosition(0, 40 - 40.f * static_cast<float>(i));
        layer->addChild(row);
        mRows.push_back(row);
        MLabel* name = addText(row, log.name, 12, 45, 148, eng::Vec2(0, 0.5f));
        // The next caption follows the name by 5: a name 50 wide puts it at 100.
        const float after = name ? 45 + name->getContentSize().width + 5 : 50;
        addText(row, lang("c_friendly_matchLog1"), 12, after, 148, eng::Vec2(0, 0.5f));
        MLabel* score = addText(row, lang("c_friendly_matchLog2"), 12, 45, 133, eng::Vec2(0, 0.5f));
        const float sx = score ? 45 + score->getContentSize().width : 100;
        // The larger score hangs from its caption's top, clear of the name line.
        const float top = score ? 133 + score->getContentSize().height / 2 : 133;
        // Anchored by its top left corner: a caption 16 tall gives a top of 133 + 8 = 141, with
        // the text growing downwards from there.
        addText(row,
                std::to_string(log.sc[0]) + "-" + std::to_string(log.sc[1]) + lang("c_friendly_matchLog3"), 14, sx,
                top, eng::Vec2(0, 1));
        // The player's own score is sc[0], so 2-1 gets the win flag, 1-2 the lose flag and 2-2 the
        // draw flag.
        const char* flag = log.sc[0] > log.sc[1]   ? "fm_flag_win.png"
                           : log.sc[0] < log.sc[1] ? "fm_flag_lose.png"
                                                   : "fm_flag_draw.png";
        addFrame(row, flag, 22, 142, eng::Vec2(0.5f, 0.5f), 2);
        MButton* replay = screenart::button(197, 136, "btn_zb_check_up.png", "btn_zb_check_down.png", this,
                                            menu_selector(FriendReport::btn_Friends_Check_Callback));
        if (replay) {
            // The replay button carries the row index, which btn_Friends_Check_Callback uses to
            // look up the key in mKeys.
            replay->setTag(static_cast<int>(i));
            row->addChild(replay, 5);
        }
        // Pushed even when the button could not be made; skipping a null would shift the later
        // rows against mKeys.
        mReplay.push_back(replay);
        mKeys.push_back(log.key);
        const float rx = replay ? 197 + replay->getContentSize().width + 3 : 240;
        MButton* revenge = screenart::button(rx, 136, "btn_zb_revenge_up.png", "btn_zb_revenge_down.png", this,
                                             menu_selector(FriendReport::btn_Friends_Revenge_Callback));
        if (revenge) {
            // Unlike the replay button, this one carries the opponent's uid, since the ready
            // request needs the player and not the match.
            revenge->setTag(log.uid);
            // Revenge is offered for a lost match only: 1-2 shows the button, 2-2 and 3-1 hide it.
            revenge->setVisible(log.sc[0] < log.sc[1]);
            row->addChild(revenge, 5);
        }
        mRevenge.push_back(revenge);
    }
    return layer;
}

// The four touch handlers hand over to the scroll view. Without one, this returns false and the
// touch is not claimed.
bool FriendReport::onTouchBegan(eng::Touch* touch) { return mScroll && mScroll->onTouchBegan(touch); }
void FriendReport::onTouchMoved(eng::Touch* touch) {
    if (mScroll) mScroll->onTouchMoved(touch);
}
void FriendReport::onTouchEnded(eng::Touch* touch) {
    if (mScroll) mScroll->onTouchEnded(touch);
}
void FriendReport::onTouchCancelled(eng::Touch* touch) {
    if (mScroll) mScroll->onTouchCancelled(touch);
}

// Turns the button's tag back into a row and asks for that match's report; a tag outside mKeys
// sends nothing.
void FriendReport::btn_Friends_Check_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    mValue = static_cast<MButton*>(sender)->getTag();
    if (mValue < 0 || static_cast<size_t>(mValue) >= mKeys.size()) return;
    MyDatabase::share()->RGetReportPacket(mKeys[static_cast<size_t>(mValue)], 0);
}

// The flag goes up before the request, so that NetCmdReceived can tell this ready answer from one
// that an opponent card asked for.
void FriendReport::btn_Friends_Revenge_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    mValue = static_cast<MButton*>(sender)->getTag();
    mRevengeWaiting = true;
    MyDatabase::share()->RFriendlyReadyPacket(mValue);
}

// The log and the cards send the same ready call. Without the flag a card's answer would also
// start a match from here; it is lowered first, so one request starts one match.
void FriendReport::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_GetReport) {
        later(this, &FriendReport::NetCmd_FriendMatck_LogCheck);
    } else if (type == PT_FriendlyReady && mRevengeWaiting) {
        mRevengeWaiting = false;
        later(this, &FriendReport::NetCmd_friendMatch_Start);
    }
}

// A failed revenge lets the panel go, so a card's later ready answer does
// not open a second pre-match screen from here.
void FriendReport::NetCmdFailed(MProtocolType type) {
    if (type == PT_FriendlyReady) mRevengeWaiting = false;
}

// A report takes the player out of both the friendly screen and the main UI before the match
// opens. The calls go through the local ml, because the first one takes this panel down.
void FriendReport::NetCmd_FriendMatck_LogCheck() {
    MainLayer* ml = MainLayer::share();
    ml->goOutFriendlyMatch();
    ml->goOutMainUI();
    ml->gotoMatchReady();
}

// Takes the same path as a card's challenge, with the uid from the revenge button.
void FriendReport::NetCmd_friendMatch_Start() {
    const int uid = mValue;  // the panel goes with the friendly screen on the next line
    MainLayer* ml = MainLayer::share();
    ml->goOutFriendlyMatch();
    ml->gotoPreMatchReadyFromFriendlyMatch(uid);
}

// ---------------------------------------------------------------- the main screen

FriendlyMatch* FriendlyMatch::create() { return finishCreate(new FriendlyMatch()); }

// Undoes the two addSheet calls of CreateLayer, so a change to the sheets loaded there has to be
// made here too.
FriendlyMatch::~FriendlyMatch() {
    screenart::removeSheet(kSheetA8);
    screenart::removeSheet(kSheetA4);
}

// Lays out the whole screen from the friendly block and the player's own data. The sheets come
// first, before any frame or button is made, and mOrigin is set before the panels, which are
// placed from it.
void FriendlyMatch::CreateLayer() {
    screenart::addSheet(kSheetA8);
    screenart::addSheet(kSheetA4);
    eng::Size size;
    mOrigin = screenart::centredBackground(this, "public_newbackground.png", &size, kTagBackground);
    const eng::Vec2 o = mOrigin;
    MButton* close = screenart::button(0, 0, "public_newcloseBtn.png", "public_newcloseBtn2.png", this,
                                       menu_selector(FriendlyMatch::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 10, 10);
    if (close) addChild(close, 10);

    addFrame(this, "fm_left_base_img.png", o.x + 15, o.y - 15, eng::Vec2(0, 1));
    addFrame(this, "friendMatchLable.png", o.x + 130, o.y - 30, eng::Vec2(0.5f, 1), 2);
    addFrame(this, "fm_right_playerBaseImg.png", o.x + 30, o.y - 70, eng::Vec2(0, 1), 2);
    const User& me = MNetData::share()->mUserInfo;
    if (eng::Sprite* icon = screenbits::teamIcon(me.ico)) {
        icon->setPosition(o.x + 75, o.y - 115);
        addChild(icon, 3);
    }
    addText(this, me.name, 16, o.x + 125, o.y - 90, eng::Vec2(0, 0.5f));
    addText(this, "LV " + std::to_string(me.lv), 14, o.x + 125, o.y - 112, eng::Vec2(0, 0.5f));
    addText(this, lang("c_team_strength") + std::to_string(me.AP), 12, o.x + 125, o.y - 132, eng::Vec2(0, 0.5f));

    const FriendlyBlock& f = friendlyState();
    std::string rank = lang("c_friendly_ranking");
    // An empty slvl means no rank yet. Otherwise the place is shown one higher than stored, so a
    // sort of 0 reads as 1 and 4 as 5.
    if (f.slvl.empty())
        rank += lang("c_friendly_no_rank");
    else
        rank += f.slvl + lang("c_friendly_game_grade") + std::to_string(eng::satAdd(f.sort, 1)) + lang("c_cl_rank2");
    mRank = addText(this, rank, 14, o.x + 30, o.y - 190, eng::Vec2(0, 0.5f));
    addText(this, lang("c_friendly_complete_game") + std::to_string(f.num) + "/10", 14, o.x + 30, o.y - 215,
            eng::Vec2(0, 0.5f));
    addText(this, lang("c_friendly_get_reward"), 14, o.x + 30, o.y - 240, eng::Vec2(0, 0.5f));
    mReward = screenart::button(o.x + 200, o.y - 240, "fm_btn_get_up.png", "fm_btn_get_down.png", this,
                                menu_selector(FriendlyMatch::btn_GetReward_Callback));
    if (mReward) {
        mReward->setAnchorPoint(eng::Vec2(0, 0.5f));  // on its caption's line
        addChild(mReward, 5, kTagReward);
    }
    // Sets the button from the stored counts at once, so a reward not yet due or already taken
    // opens greyed out.
    updateBtnGetRewardEnabled();
    // The points follow their caption; the shop button stands on their line,
    // above the match log's first row and its buttons.
    float pointsX = o.x + 150;
    if (MLabel* hh = addText(this, lang("c_friendly_hh_score"), 14, o.x + 30, o.y - 275, eng::Vec2(0, 0.5f))) {
        hh->setColor(eng::Color3B(222, 181, 106));
        // The points move right only for a long caption: 130 wide gives o.x + 164, while 100 wide
        // would give o.x + 134 and stays at o.x + 150.
        pointsX = std::max(pointsX, o.x + 30 + hh->getContentSize().width + 4);
    }
    addText(this, std::to_string(MNetData::share()->money.fship), 14, pointsX, o.y - 275, eng::Vec2(0, 0.5f));
    MButton* shop = screenart::button(o.x + 200, o.y - 275, "fm_btn_hh_shop_up.png", "fm_btn_hh_shop_down.png", this,
                                      menu_selector(FriendlyMatch::Btn_HHShou_CallBack));
    if (shop) {
        shop->setAnchorPoint(eng::Vec2(0, 0.5f));
        addChild(shop, 5);
    }
    // The reminders stand in the band along the top, over the opponents'
    // cards and left of the close button: the left column's foot is the
    // match log's.
    addText(this, lang("c_friendly_reminder5"), 20, o.x + 335, o.y - 33, eng::Vec2(0, 0.5f));
    const char* reminders[] = {"c_friendly_reminder1", "c_friendly_reminder2", "c_friendly_reminder3"};
    // The three lines stand 15 apart, at 18, 33 and 48 below the origin.
    for (int i = 0; i < 3; ++i)
        addText(this, lang(reminders[i]), 12, o.x + 450, o.y - 18 - 15.f * i, eng::Vec2(0, 0.5f));

    // Both panels start visible, built from whatever the block holds when the screen opens.
    showFriendsCompare();
    showFriendsReport();
    openWithMoveToRight();
}

// The panels are found by tag and not kept in members, so the result is null until the panel has
// been added; callers have to check it.
FriendsClub* FriendlyMatch::searchPanel() const { return dynamic_cast<FriendsClub*>(getChildByTag(kTagSearch)); }

FriendReport* FriendlyMatch::reportPanel() const { return dynamic_cast<FriendReport*>(getChildByTag(kTagReport)); }

// Creates the panel on first use and afterwards only makes it visible again, so its cards and
// typed text survive being hidden.
void FriendlyMatch::showFriendsCompare() {
    if (FriendsClub* p = searchPanel()) {
        p->setVisible(true);
        return;
    }
    if (FriendsClub* p = FriendsClub::create()) {
        p->setPosition(mOrigin.x + 239, mOrigin.y - 385);
        addChild(p, 4, kTagSearch);
    }
}

void FriendlyMatch::hideFriendsCompare() {
    if (FriendsClub* p = searchPanel()) p->setVisible(false);
}

// Showing the log again does not rebuild its rows: they stay as they were when the panel was
// created, even if the block's logs have changed since.
void FriendlyMatch::showFriendsReport() {
    if (FriendReport* p = reportPanel()) {
        p->setVisible(true);
        return;
    }
    if (FriendReport* p = FriendReport::create()) {
        p->setPosition(15, 8);
        addChild(p, 4, kTagReport);
    }
}

void FriendlyMatch::hideFriendsReport() {
    if (FriendReport* p = reportPanel()) p->setVisible(false);
}

// Has to be called after num or lj changes, as the button does not follow the block by itself.
void FriendlyMatch::updateBtnGetRewardEnabled() {
    const FriendlyBlock& f = friendlyState();
    if (mReward) mReward->setEnabled(friendly::rewardOpen(f.num, f.lj));
}

void FriendlyMatch::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutFriendlyMatch();
}

// Only sends the request; the reward is marked as taken when the answer arrives, so a failed call
// leaves the button as it was.
void FriendlyMatch::btn_GetReward_Callback(eng::Ref*) {
    AudioManager::share()->playEffectGetReward();
    MyDatabase::share()->RFriendlyGetRewardPacket();
}

// Opens the shop at once when goods of type 2 are already held, and asks for the list otherwise.
// An entry that is present but empty counts as not held.
void FriendlyMatch::Btn_HHShou_CallBack(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    PurchaseState& p = MNetData::share()->purchase;
    p.shopType = 2;
    auto cached = p.shopGoods.find(2);
    if (cached != p.shopGoods.end() && !cached->second.empty()) {
        MainLayer::share()->gotoShopCenter(2);
        return;
    }
    MyDatabase::share()->RShopCenterGetGoodsListPacket(2);
}

void FriendlyMatch::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_FriendlyGetReward)
        later(this, &FriendlyMatch::NetCmd_GetReward_Callback);
    else if (type == PT_ShopCenterGetGoodsList)
        later(this, &FriendlyMatch::NetCmd_Entry_HH_Shop);
}

void FriendlyMatch::NetCmd_GetReward_Callback() {
    // Marks the reward as taken locally, so rewardOpen turns false and the button is disabled
    // without asking for the friendly info again.
    friendlyState().lj = 1;
    updateBtnGetRewardEnabled();
    // The text shown is the one ParseFriendlyGetReward stored from this same answer.
    MainLayer::share()->showItemPromptBox("", friendlyState().reward);
}

void FriendlyMatch::NetCmd_Entry_HH_Shop() { MainLayer::share()->guiding(); }

GAME_SCREEN(gotoFriendlyMatch, &FriendlyMatch::create);
