/*
 * Runs the tournament window: a row of tabs over one background, drawn from the hegemony block
 * that the net answers fill. showChildInterface hides the old tab and then draws the new one or
 * asks the server for its data; NetCmdReceived redraws from the block once an answer is in.
 * Containers and widgets are made at first use and then updated, except for the bet tab, which is
 * thrown away when left. The level arrows change mLevelIndex and request that group's tournament.
 * The panel records are deleted in the destructor, while the widgets they point to belong to the
 * node tree.
 */
#include "worldclub/HegemonyMatch.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/ScreenBits.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Scale9Sprite.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "matchroad/Results.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"
#include "worldclub/BetPlayerSelected.h"
#include "worldclub/BetRule.h"
#include "worldclub/LeagueConfig.h"

GAME_SCREEN(gotoHegemonyMatch, &HegemonyMatch::create);
GAME_SCREEN(gotoBetRule, &BetRule::create);

namespace {
using screenart::lang;
using screenbits::addFrame;
using screenbits::addText;

const char* const kSheets[] = {"mainui/stadium/worldclub/hegemony_match_a8.plist",
                               "mainui/stadium/worldclub/worldclub_public_a8.plist"};

const eng::Vec2 kTopLeft(0, 1);
const eng::Vec2 kTopCentre(0.5f, 1);
const eng::Vec2 kLeftCentre(0, 0.5f);
const eng::Vec2 kCentre(0.5f, 0.5f);

// The tabs in order: their pictures, and which of the countdown group and
// the level group they hide (the bracket tabs hide neither).
struct TabRow {
    const char* up;
    const char* down;
    bool hidesCountdown;
    bool hidesLevel;
};
const TabRow kTabRows[HegemonyMatch::kTabCount] = {
    {"hm_btn_final4_up.png", "hm_btn_final4_down.png", false, false},
    {"hm_btn_semifinals_up.png", "hm_btn_semifinals_down.png", false, false},
    {"hm_btn_final_up.png", "hm_btn_final_down.png", false, false},
    {"hm_btn_reward_up.png", "hm_btn_reward_down.png", true, false},
    {"hm_btn_rule_up.png", "hm_btn_rule_down.png", true, true},
    {"hm_btn_bet_up.png", "hm_btn_bet_down.png", true, true},
    {"hm_btn_pre_winners_up.png", "hm_btn_pre_winners_down.png", true, true},
};

// The three bracket stages: their panels' pictures and corners.
struct StageRow {
    const char* background;
    const char* frame;
    const char* word;
};
const StageRow kStageRows[hegemony::kStages] = {
    {"hm_background_1.png", "hm_frame1.png", "hm_word_pre_four.png"},
    {"hm_background_1.png", "hm_frame2.png", "hm_word_semifinals.png"},
    {"hm_background_1.png", "hm_frame3.png", "hm_word_final.png"},
};
// The first stage is a grid of two by two, with i % 2 as the column and i / 2 as the row: panel 3
// stands at 58 + 375 = 433, -154 - 162 = -316. The semifinals stand side by side at 65 and 451.
eng::Vec2 panelCorner(int stage, int i) {
    switch (stage) {
    case 0: return eng::Vec2(58.f + 375 * (i % 2), -154.f - 162 * (i / 2));
    case 1: return eng::Vec2(65.f + 386 * i, -200.f);
    default: return eng::Vec2(65.f, -200.f);
    }
}

// The rank word and medal of the first four prize rows.
const char* const kRankWords[][2] = {
    {"hm_word_winner.png", "medal_first.png"},
    {"hm_word_second.png", "medal_second.png"},
    {"hm_final4.png", "medal_third.png"},
    {"hm_final8.png", "medal_fourth.png"},
};

const eng::Color3B kWhite(255, 255, 255);

// The badge of each group, best last, as the level list orders them.
struct GroupRow {
    const char* name;
    // The number under which updateReward looks up the group's prizes.
    int id;
    const char* badge;
};
const GroupRow kGroups[] = {
    {"D", 1, "hm_san_d.png"}, {"C", 2, "hm_san_c.png"}, {"B", 3, "hm_san_b.png"},
    {"A", 4, "hm_san_a.png"}, {"S", 5, "hm_san_s.png"},
};

HegemonyMatchSC& tournament() { return hegemony::state().mHegemonyMatch; }

// A frame stretched round a panel; none without its artwork.
eng::Node* nineSlice(eng::Node* parent, const char* name, const eng::Size& size, float x, float y) {
    if (!screenart::hasFrame(name)) return nullptr;
    eng::Scale9Sprite* s = eng::Scale9Sprite::createWithSpriteFrameName(name);
    if (!s) return nullptr;
    s->setContentSize(size);
    s->setAnchorPoint(kTopLeft);
    s->setPosition(x, y);
    // Added at 0, below the panel picture at 1, so only the part that sticks out shows as a
    // border.
    parent->addChild(s, 0);
    return s;
}

// Puts `next` where `slot` stood (or at `at`), replacing it.
void replaceIcon(eng::Node* parent, eng::Sprite*& slot, eng::Sprite* next, eng::Vec2 at,
                 const eng::Vec2& anchor) {
    // Without a new picture the old one stays, so a missing file does not leave a hole.
    if (!next) return;
    // `at` is a copy on purpose of the call in resetGroupSan: there it comes from the old sprite
    // itself, which this removal may destroy. The tag and the visibility are not carried over; the
    // caller sets them again.
    if (slot) slot->removeFromParentAndCleanup(true);
    next->setAnchorPoint(anchor);
    next->setPosition(at);
    parent->addChild(next, 3);
    slot = next;
}

// A club's picture: its icon file when there is one (else the slot keeps
// what it shows); an empty slot shows the default frame.
void showClubIcon(eng::Node* parent, eng::Sprite*& slot, const User* club, const eng::Vec2& at,
                  const eng::Vec2& anchor) {
    eng::Sprite* next = club ? screenbits::teamIcon(club->ico) : screenart::frame("hm_team_icon_default.png");
    replaceIcon(parent, slot, next, at, anchor);
}

std::string strengthText(const User* club) {
    return club ? lang("c_team_strength") + std::to_string(club->AP) : std::string();
}
}  // namespace

// mLevelIndex counts in this list. The letter goes to the server in requestPacket and to
// getGroupSan for the badge.
const char* const HegemonyMatch::kLevels[kLevelCount] = {"D", "C", "B", "A", "S"};

HegemonyMatch* HegemonyMatch::create() { return finishCreate(new HegemonyMatch()); }

// Only the records are deleted here, since their widgets are children of the containers. Stages
// that were not opened have null slots, on which delete does nothing.
HegemonyMatch::~HegemonyMatch() {
    for (const char* sheet : kSheets) screenart::removeSheet(sheet);
    for (PairPanel* p : mPreFour) delete p;
    for (PairPanel* p : mSemifinals) delete p;
    for (PairPanel* p : mFinal.pairs) delete p;
    for (SinglePanel* s : mFinal.singles) delete s;
    for (RewardSingle* r : mRewards) delete r;
    for (ChampionSingle* c : mChampions) delete c;
}

void HegemonyMatch::CreateLayer() {
    // The sheets hold frames used below, so they are loaded first; the destructor removes the same
    // list.
    for (const char* sheet : kSheets) screenart::addSheet(sheet);
    // mOrigin is the corner from which the window is laid out. Positions go down from it, which is
    // why the y values in the tabs are negative.
    mOrigin = screenart::centredBackground(this, "public_background.png", &mSize, kTagBackground);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(HegemonyMatch::btn_Close_Callback));
    screenart::placeAtTopRight(close, mOrigin, mSize, 25, 27);
    if (close) addChild(close, 10);

    float x = mOrigin.x + 14;
    for (int t = 0; t < kTabCount; ++t) {
        MToggleButton* tb = screenart::toggle(x, mOrigin.y - 100, kTabRows[t].up, kTabRows[t].down, this,
                                              menu_selector(HegemonyMatch::btn_Tab_Callback));
        mTabs[t] = tb;
        if (!tb) continue;
        tb->setAnchorPoint(eng::Vec2(0, 0));
        tb->mUserNumber = t;
        tb->mLockOffMode = true;  // a tap on the shown tab keeps it shown
        addChild(tb, 5);
        // Each tab starts where the last one ended; a tab that could not be made takes up no room.
        x += tb->getContentSize().width;
    }
    if (mTabs[kPreFour]) mTabs[kPreFour]->selected();
    // The bet opens only before the first stage is over, for the window's life.
    if (mTabs[kBet]) mTabs[kBet]->setEnabled(tournament().step <= 0);

    const float cx = mOrigin.x + mSize.width / 2, rowY = mOrigin.y - 126;
    mLeftLevel = screenart::button(cx - 55, rowY, "pb_btn_toleft_up.png", "pb_btn_toleft_down.png", this,
                                   menu_selector(HegemonyMatch::btn_PreLevel_Callback));
    mRightLevel = screenart::button(cx + 55, rowY, "pb_btn_toright_up.png", "pb_btn_toright_down.png", this,
                                    menu_selector(HegemonyMatch::btn_NextLevel_Callback));
    if (mLeftLevel) {
        // The left arrow is anchored at its right edge and the right arrow at its left edge, so
        // the gap for the badge is 110 whatever the width of the pictures.
        mLeftLevel->setAnchorPoint(eng::Vec2(1, 0.5f));
        addChild(mLeftLevel, 5, kTagLeftLevel);
    }
    if (mRightLevel) {
        mRightLevel->setAnchorPoint(kLeftCentre);
        addChild(mRightLevel, 5, kTagRightLevel);
    }
    // getGroupSan also stores the level name, which getSanCurrentPage reads further down. This
    // line must therefore run before mLevelIndex is set.
    mBadge = addFrame(this, getGroupSan(tournament().slvl), cx, rowY, kCentre, 5);
    mBadge->setTag(kTagBadge);
    mFinishWord = addFrame(this, "hm_word_finish_time.png", cx + 150, rowY, kLeftCentre, 5);
    mFinishWord->setTag(kTagFinishWord);
    mCountdown = addText(this, "00 : 00 : 00", 15, cx + 280, rowY, kLeftCentre, 5);
    if (mCountdown) {
        mCountdown->setTag(kTagCountdown);
        mCountdown->setColor(kWhite);
    }
    // Stands in the same place as the finish word; updateFinishTimeVisibility shows one or the
    // other.
    mNotEnough = addText(this, lang("c_hm_people_not_enough"), 15, cx + 150, rowY, kLeftCentre, 5);
    if (mNotEnough) {
        mNotEnough->setTag(kTagNotEnough);
        mNotEnough->setColor(kWhite);
    }

    showChildInterface(kPreFour);
    // Brings the index in line with the group already in the block, so the first arrow tap steps
    // from there.
    mLevelIndex = getSanCurrentPage();
    updateGroupSanEnabled();
    // The start from which update works out the remaining time in every frame.
    mCreateTime = Utils::getCurrentTime();
    scheduleUpdate();
    openWithMoveToRight();
}

void HegemonyMatch::update(float) {
    if (mCountdown) mCountdown->setString(Utils::getCountDownForMinute(mCreateTime, tournament().time));
}

// Picks the work for an answer and hands it to an action of this window; other message types
// return before any action is started. The parsers have already filed the data, so the handlers
// read it from the block and not from the arguments.
void HegemonyMatch::NetCmdReceived(MProtocolType type, void*) {
    std::function<void()> run;
    switch (type) {
    case PT_GetReport:
        // Leaves this window and the main screen for the match screen. The order matters: the old
        // screens go before the new one is opened.
        run = [this] {
            Results::setComeFrom(9);
            MainLayer* root = MainLayer::share();
            retain();  // closing removes this window while its own action runs
            root->goOutHegemonyMatch();
            root->goOutMainUI();
            root->gotoMatchReady();
            // The counterpart of retain() above, put off so that the window outlives the rest of
            // this action.
            autorelease();
        };
        break;
    case PT_HegemonyMatchGetInfo:
        run = [this] {
            // The new tournament may have no clubs or be at another stage, so the countdown group
            // is chosen again before the tab is redrawn.
            updateFinishTimeVisibility(true);
            switch (mCurrentTab) {
            case kPreFour: updatePreFourGroup(); break;
            case kSemifinals: updateSemifinals(); break;
            case kFinal: updateFinal(); break;
            case kReward: updateReward(); break;
            case kRule: updateRule(); break;
            case kBet: updateBet(); break;
            case kChampions: updateAllPreChampion(); break;
            default: break;
            }
        };
        break;
    case PT_HegemonyMatchqQuizGetInfo:
        run = [this] {
            // The answer may come after the tab was left. Drawing then would build a bet container
            // under another tab, as hideBet has already removed the old one.
            if (mCurrentTab == kBet) updateBet();
        };
        break;
    case PT_HegemonyMatchQuizDoBet:
        run = [this] {
            // Both buttons go off at once, without waiting for a new bet state from the server.
            if (mBet1) mBet1->setEnabled(false);
            if (mBet2) mBet2->setEnabled(false);
            MNetData::share()->reduceChip(hegemony::state().mHegemonyBetCost);
        };
        break;
    case PT_HegemonyMatchAllPreChimpion:
        run = [this] {
            const HegemonyBlock& h = hegemony::state();
            // The answer's page numbers replace the ones counted up or down when the button was
            // tapped.
            setChampionPage(h.mHegemonyChampionPage, h.mHegemonyChampionTotPage);
            updateAllPreChampion();
        };
        break;
    default: return;
    }
    // The answer handlers touch the root layer's children: never during the dispatch.
    runAction(eng::CallFunc::create(run));
}

// ---------------------------------------------------------------- tabs

void HegemonyMatch::btn_Tab_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* tapped = dynamic_cast<MToggleButton*>(sender);
    if (!tapped) return;
    // The tabs work as one group: the tapped one stays on by its lock, and the others are switched
    // off here.
    for (MToggleButton* t : mTabs)
        if (t && t != tapped) t->unSelected();
    showChildInterface(tapped->mUserNumber);
}

// Creates the container of a tab at first use and places it at mOrigin, so the tabs give their
// positions from the background's corner. Asking for a container is enough to create it, and a new
// one is visible.
eng::Node* HegemonyMatch::tabContainer(int t) {
    if (!mContainers[t]) {
        eng::Node* c = eng::Node::create();
        c->setPosition(mOrigin);
        addChild(c, 4);
        mContainers[t] = c;
    }
    return mContainers[t];
}

// Leaving the bet tab destroys it, while the other tabs are only hidden and keep their widgets. An
// index outside the tabs does nothing.
void HegemonyMatch::hideChildInterface(int t) {
    if (t < 0 || t >= kTabCount) return;
    if (t == kBet) {
        hideBet();
        return;
    }
    if (mContainers[t]) mContainers[t]->setVisible(false);
}

// Switches to tab t. Choosing the tab already shown does nothing, so it neither redraws nor sends
// a request.
void HegemonyMatch::showChildInterface(int t) {
    if (t < 0 || t >= kTabCount || t == mCurrentTab) return;
    // Must come before mCurrentTab changes, as it hides the tab stored there. The visibility calls
    // below need the new value, as they compare it with the stage being played.
    hideChildInterface(mCurrentTab);
    mCurrentTab = t;
    // The bar shows the tab shown, however the tab was chosen.
    for (int o = 0; o < kTabCount; ++o) {
        if (!mTabs[o] || mTabs[o]->isSelected() == (o == t)) continue;
        if (o == t)
            mTabs[o]->selected();
        else
            mTabs[o]->unSelected();
    }
    // Both groups are first shown as the tournament allows, then taken away where the tab's row
    // says so. This way nothing hidden by the previous tab stays hidden.
    updateFinishTimeVisibility(true);
    updateGroupSanVisibility(true);
    if (kTabRows[t].hidesCountdown) updateFinishTimeVisibility(false);
    if (kTabRows[t].hidesLevel) updateGroupSanVisibility(false);
    switch (t) {
    // The bracket, reward and rule tabs draw at once from what is known. The bet and champions
    // tabs first ask the server and are drawn when the answer comes.
    case kPreFour: tabContainer(t)->setVisible(true); updatePreFourGroup(); break;
    case kSemifinals: tabContainer(t)->setVisible(true); updateSemifinals(); break;
    case kFinal: tabContainer(t)->setVisible(true); updateFinal(); break;
    case kReward: tabContainer(t)->setVisible(true); updateReward(); break;
    case kRule: tabContainer(t)->setVisible(true); updateRule(); break;
    case kBet: showBet(); break;
    case kChampions:
        tabContainer(t)->setVisible(true);
        // Back to page 1 of 1 until the answer brings the real numbers, so a new visit does not
        // continue on the page left last time.
        resetChampionPage();
        MyDatabase::share()->RHegemonyMatchAllPreChimpionPacket(1);
        break;
    default: break;
    }
}

void HegemonyMatch::updateFinishTimeVisibility(bool v) {
    const HegemonyMatchSC& m = tournament();
    auto show = [](eng::Node* n, bool on) {
        if (n) n->setVisible(on);
    };
    // Without clubs there is nothing to count down to, so the notice takes the place of the
    // countdown; v = false hides the notice as well.
    if (m.user.empty()) {
        show(mFinishWord, false);
        show(mCountdown, false);
        show(mNotEnough, v);
        return;
    }
    show(mNotEnough, false);
    // A step outside the three stages leaves the choice to v. For the others the bracket tabs'
    // numbers must equal the stage numbers: at step 1 the countdown shows on the semifinals tab
    // only.
    bool on = v;
    // The countdown belongs to the tab of the stage being played.
    if (v && m.step >= 0 && m.step < hegemony::kStages) on = mCurrentTab == m.step;
    show(mFinishWord, on);
    show(mCountdown, on);
}

void HegemonyMatch::updateGroupSanVisibility(bool v) {
    for (eng::Node* n : {static_cast<eng::Node*>(mBadge), static_cast<eng::Node*>(mLeftLevel),
                         static_cast<eng::Node*>(mRightLevel)})
        if (n) n->setVisible(v);
}

// ---------------------------------------------------------------- level groups

std::string HegemonyMatch::getGroupSan(const std::string& level) {
    // Looking up a badge also sets the current level, on which getGroupSanId and getSanCurrentPage
    // depend. An unknown name is stored as well: it gets the D badge, the id 0 and the index 0.
    mLevelName = level;
    for (const GroupRow& g : kGroups)
        if (level == g.name) return g.badge;
    return "hm_san_d.png";
}

// 0 stands for a level that is not in the table, whose ids start at 1.
int HegemonyMatch::getGroupSanId() const {
    for (const GroupRow& g : kGroups)
        if (mLevelName == g.name) return g.id;
    return 0;
}

int HegemonyMatch::getSanCurrentPage() const {
    for (int i = 0; i < kLevelCount; ++i)
        if (mLevelName == kLevels[i]) return i;
    return 0;
}

// Both steps stop at the ends: from index 0 back gives 0, and from 4 on gives 4.
void HegemonyMatch::preGroupSan() { mLevelIndex = std::max(mLevelIndex - 1, 0); }
void HegemonyMatch::nextGroupSan() { mLevelIndex = std::min(mLevelIndex + 1, kLevelCount - 1); }

void HegemonyMatch::resetGroupSan() {
    // Called before the badge is tested, because the level name must follow the index even when
    // there is no badge to change.
    const std::string badge = getGroupSan(kLevels[mLevelIndex]);
    if (!mBadge) return;
    eng::Sprite* next = screenart::frame(badge);
    replaceIcon(this, mBadge, next, mBadge->getPosition(), kCentre);
    // The badge is now a new sprite, so it needs the tag again, and it must be hidden if the
    // current tab hides the level group.
    mBadge->setTag(kTagBadge);
    mBadge->setVisible(!kTabRows[mCurrentTab < 0 ? 0 : mCurrentTab].hidesLevel);
}

void HegemonyMatch::updateGroupSanEnabled() {
    if (mLeftLevel) mLeftLevel->setEnabled(mLevelIndex != 0);
    // With five levels the right arrow is off only at index 4, the S group; the left one is off
    // only at index 0.
    if (mRightLevel) mRightLevel->setEnabled(mLevelIndex == 0 || mLevelIndex != kLevelCount - 1);
}

void HegemonyMatch::requestPacket() {
    // The rule texts are the same for every group, so no tournament is fetched for them.
    if (mCurrentTab == kRule) return;
    MyDatabase::share()->RHegemonyMatchGetInfoPacket(kLevels[mLevelIndex]);
}

void HegemonyMatch::btn_PreLevel_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // The order counts: the index moves first, the badge and the level name follow from it, and
    // the request goes out last with the new letter. The badge changes at once, while the tab
    // keeps the old group until the answer is in.
    preGroupSan();
    resetGroupSan();
    updateGroupSanEnabled();
    requestPacket();
}

void HegemonyMatch::btn_NextLevel_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    nextGroupSan();
    resetGroupSan();
    updateGroupSanEnabled();
    requestPacket();
}

void HegemonyMatch::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutHegemonyMatch();
}

// ---------------------------------------------------------------- the bracket

HegemonyMatch::PairPanel* HegemonyMatch::makePairPanel(eng::Node* parent, float x, float y, int stage) {
    const StageRow& row = kStageRows[stage];
    // Builds the parts of a panel that stay the same. Icons, names and scores are left empty for
    // drawPairing, which fills them at every redraw.
    auto* p = new PairPanel();
    eng::Sprite* bg = addFrame(parent, row.background, x, y, kTopLeft, 1);
    p->background = bg;
    const eng::Size bs = bg->getContentSize();
    // 10 larger than the picture and moved 5 up and 5 to the left, so the border sticks out by 5
    // on each side.
    p->frame = nineSlice(parent, row.frame, eng::Size(bs.width + 10, bs.height + 10), x - 5, y + 5);
    const float cx = x + bs.width / 2;
    p->stageWord = addFrame(parent, row.word, cx, y - 18, kCentre, 2);
    p->vs = addFrame(parent, "hm_icon_vs.png", cx, y - 50, kCentre, 2);
    p->scoreFrame = addFrame(parent, "hm_frame_score.png", cx, y - 88, kCentre, 2);
    p->score = MLabelButton::create("", "Arial", 18, kWhite, kWhite, this,
                                    menu_selector(HegemonyMatch::btn_Score_Callback));
    // The resting height is kept because drawPairing lifts the score by 2 when there is a replay;
    // starting from this value keeps the lift from adding up.
    p->scoreY = y - 88;
    if (p->score) {
        p->score->setAnchorPoint(kCentre);
        p->score->setPosition(cx, p->scoreY);
        parent->addChild(p->score, 4);
    }
    for (int side = 0; side < 2; ++side) {
        // The two clubs stand 86 to either side of the middle. drawPairing places the icons with
        // the same distance, so change both together.
        const float ix = cx + (side ? 86 : -86);
        MLabel* name = addText(parent, "", 16, ix, y - 98, kTopCentre, 3);
        MLabel* strength = addText(parent, "", 14, ix, y - 118, kTopCentre, 3);
        if (name) name->setColor(kWhite);
        if (strength) strength->setColor(kWhite);
        (side ? p->nameB : p->nameA) = name;
        (side ? p->strengthB : p->strengthA) = strength;
    }
    return p;
}

void HegemonyMatch::drawPairing(PairPanel& panel, int stage, const hegemony::Pairing& p) {
    const HegemonyMatchSC& m = tournament();
    // The panel's picture serves as the anchor: its parent receives the icons and its corner gives
    // their places.
    eng::Node* parent = panel.background ? panel.background->getParent() : nullptr;
    if (!parent) return;
    const eng::Vec2 corner = panel.background->getPosition();
    const float cx = corner.x + panel.background->getContentSize().width / 2;
    showClubIcon(parent, panel.iconA, p.a, eng::Vec2(cx - 86, corner.y - 50), kCentre);
    showClubIcon(parent, panel.iconB, p.b, eng::Vec2(cx + 86, corner.y - 50), kCentre);
    if (panel.nameA) panel.nameA->setString(p.a ? p.a->name : "");
    if (panel.nameB) panel.nameB->setString(p.b ? p.b->name : "");
    if (panel.strengthA) panel.strengthA->setString(strengthText(p.a));
    if (panel.strengthB) panel.strengthB->setString(strengthText(p.b));

    // Both clubs missing means not started; the stage being played shows as under way; a finished
    // stage shows its scores, so s = 2, 1 gives "2 : 1". In the remaining cases, such as one known
    // club in a stage not yet reached, the text stays empty.
    std::string score;
    if (!p.a && !p.b)
        score = lang("c_hm_not_start");
    else if (m.step == stage)
        score = lang("c_hm_battling");
    else if (m.step > stage && p.result && p.result->s.size() >= 2)
        score = std::to_string(p.result->s[0]) + " : " + std::to_string(p.result->s[1]);
    // Reset at every redraw, so a key from the group shown before cannot start the wrong replay.
    panel.reportKey = p.result ? p.result->k : std::string();
    if (!panel.score) return;
    panel.score->setString(score);
    // The underline marks a score that can be tapped; btn_Score_Callback tests for the same key.
    const bool replay = !panel.reportKey.empty();
    panel.score->setUnderLineVisibility(replay);
    panel.score->setPosition(cx, panel.scoreY + (replay ? 2 : 0));
}

void HegemonyMatch::drawStage(int stage) {
    const HegemonyMatchSC& m = tournament();
    eng::Node* c = tabContainer(stage);
    const int n = hegemony::pairingsOf(stage);
    for (int i = 0; i < n; ++i) {
        // A reference to the stored pointer, so a new panel is kept for the next redraw. The final
        // has a single pairing, and updateFinal must have added its entry before this runs.
        PairPanel*& slot = stage == 0 ? mPreFour[i] : stage == 1 ? mSemifinals[i] : mFinal.pairs[0];
        if (!slot) {
            const eng::Vec2 at = panelCorner(stage, i);
            slot = makePairPanel(c, at.x, at.y, stage);
        }
        drawPairing(*slot, stage, hegemony::pairing(m, stage, i));
    }
}

void HegemonyMatch::updatePreFourGroup() { drawStage(0); }
void HegemonyMatch::updateSemifinals() { drawStage(1); }

void HegemonyMatch::updateFinal() {
    // drawStage writes to pairs[0], so the entry has to exist first, even if it is still null.
    if (mFinal.pairs.empty()) mFinal.pairs.push_back(nullptr);
    drawStage(2);
    eng::Node* c = tabContainer(kFinal);
    const PairPanel& pair = *mFinal.pairs[0];
    // The winner's panel is built once, after drawStage, because its place is measured from the
    // final's panel.
    if (mFinal.singles.empty()) {
        const eng::Vec2 corner = pair.background->getPosition();
        const eng::Size ps = pair.background->getContentSize();
        const float arrowX = corner.x + ps.width + 96;
        addFrame(c, "hm_arrow_right.png", arrowX, corner.y - ps.height / 2, kCentre, 2);
        auto* s = new SinglePanel();
        const float sx = arrowX + 84, sy = -185;
        eng::Sprite* bg = addFrame(c, "hm_background_2.png", sx, sy, kTopLeft, 1);
        s->background = bg;
        const eng::Size bs = bg->getContentSize();
        s->frame = nineSlice(c, "hm_frame3.png", eng::Size(bs.width + 10, bs.height + 10), sx - 5, sy + 5);
        const float mid = sx + bs.width / 2;
        eng::Sprite* word = addFrame(c, "hm_word_winner.png", mid, -193, kTopCentre, 2);
        s->winnerWord = word;
        // The icon hangs 2 below the winner word: a word 20 high gives -193 - 20 - 2 = -215. The
        // same sum is done again below for the redraws, so the two must agree.
        const float iconTop = -193 - word->getContentSize().height - 2;
        s->name = addText(c, "", 16, mid, iconTop - 90, kTopCentre, 3);
        s->strength = addText(c, "", 14, mid, iconTop - 110, kTopCentre, 3);
        if (s->name) s->name->setColor(kWhite);
        if (s->strength) s->strength->setColor(kWhite);
        mFinal.singles.push_back(s);
    }
    SinglePanel& s = *mFinal.singles[0];
    // Null until the final has a result; the panel then shows the default icon and empty texts.
    const User* champ = hegemony::champion(tournament());
    const float mid = s.background->getPosition().x + s.background->getContentSize().width / 2;
    const float iconTop = -193 - (s.winnerWord ? s.winnerWord->getContentSize().height : 0) - 2;
    showClubIcon(c, s.icon, champ, eng::Vec2(mid, iconTop), kTopCentre);
    if (s.name) s.name->setString(champ ? champ->name : "");
    if (s.strength) s.strength->setString(strengthText(champ));
}

void HegemonyMatch::btn_Score_Callback(eng::Ref* sender) {
    // The panels share one callback, so the tapped one is found by comparing its score label with
    // the sender. A panel without a report key does not match, and neither does the null slot of a
    // stage not yet drawn.
    auto replays = [sender](const PairPanel* p) { return p && p->score == sender && !p->reportKey.empty(); };
    const PairPanel* hit = nullptr;
    for (const PairPanel* p : mPreFour)
        if (replays(p)) hit = p;
    for (const PairPanel* p : mSemifinals)
        if (replays(p)) hit = p;
    for (const PairPanel* p : mFinal.pairs)
        if (replays(p)) hit = p;
    if (!hit) return;
    // The sound comes after the search, so a score without a replay stays silent.
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RGetReportPacket(hit->reportKey, 0);
}

// ---------------------------------------------------------------- rewards

void HegemonyMatch::updateReward() {
    eng::Node* c = tabContainer(kReward);
    // The records are a pool that is handed out again in order at each redraw. All are hidden
    // first, so a group with fewer prizes shows nothing left over from a longer one.
    for (RewardSingle* r : mRewards) {
        for (eng::Node* n : {static_cast<eng::Node*>(r->prize), r->sign, static_cast<eng::Node*>(r->count)})
            if (n) n->setVisible(false);
        // A record may stand for another row of the next group: its rank goes too.
        for (eng::Node** n : {&r->rankWord, &r->medal}) {
            if (*n) (*n)->removeFromParentAndCleanup(true);
            *n = nullptr;
        }
    }
    // One row per final placing of the shown group, in table order.
    const LeagueHegemony* group = LeagueConfig::share()->getLeagueHegemony(getGroupSanId());
    // Tested after the hiding, so a group without prize data shows an empty table and not the
    // previous group's prizes.
    if (!group) return;
    size_t used = 0;
    for (size_t d = 0; d < group->entries.size(); ++d) {
        const std::vector<LeagueProp>& props = group->entries[d].props;
        // Rows are 80 apart: the third, d = 2, stands at -186 - 160 = -346.
        const float y = -186.f - 80 * static_cast<float>(d);
        bool first = true;
        for (size_t q = 0; q < props.size(); ++q) {
            const Item* item = ItemData::share()->getItem(props[q].item);
            // An unknown item takes no record, but its column stays empty because x is counted
            // from q.
            if (!item) continue;
            // The pool grows only when its records are used up, so it ends up as large as the
            // longest group shown.
            if (used == mRewards.size()) mRewards.push_back(new RewardSingle());
            RewardSingle& r = *mRewards[used++];
            // The rank stands once per row, beside the first prize drawn, and only the first four
            // rows have a picture for it.
            if (first && d < 4) {
                r.rankWord = addFrame(c, kRankWords[d][0], 156, y, kCentre, 2);
                r.medal = addFrame(c, kRankWords[d][1], 206, y, kLeftCentre, 2);
            }
            first = false;
            const float x = 316.f + 95 * static_cast<float>(q);
            // The button's picture depends on the item, so it is made anew, while the sign and the
            // count are moved and reused. Without a picture file the button is missing, but the
            // sign and the count still show.
            if (r.prize) r.prize->removeFromParentAndCleanup(true);
            r.prize = nullptr;
            const std::string file = "public/item/" + item->icon + ".bin";
            if (ResManager::share()->fileIsExsit(file)) {
                const std::string path = ResManager::share()->getResPath(file);
                r.prize = MButton::create(x, y, path.c_str(), path.c_str(), nullptr, this,
                                          menu_selector(HegemonyMatch::btn_Prize_Callback), false);
                if (r.prize) {
                    r.prize->setAnchorPoint(kLeftCentre);
                    // btn_Prize_Callback opens the description of the item with this id.
                    r.prize->mUserNumber = item->id;
                    c->addChild(r.prize, 3);
                }
            }
            if (!r.sign) r.sign = addFrame(c, "worldClubLeague_sign_cha.png", x + 48, y, kLeftCentre, 3);
            r.sign->setPosition(x + 48, y);
            r.sign->setVisible(true);
            const float signW = r.sign->getContentSize().width;
            if (!r.count) r.count = addText(c, "", 20, 0, y, kLeftCentre, 3);
            if (r.count) {
                r.count->setString(std::to_string(props[q].count));
                // Placed by the measured width of the sign: with a sign 12 wide the number starts
                // at x + 48 + 12 + 20 = x + 80.
                r.count->setPosition(x + 48 + signW + 20, y);
                r.count->setVisible(true);
            }
        }
    }
}

void HegemonyMatch::btn_Prize_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}

// ---------------------------------------------------------------- rules

void HegemonyMatch::updateRule() {
    eng::Node* c = tabContainer(kRule);
    // The texts do not depend on the tournament, so they are built once; a container with children
    // counts as built.
    if (c->getChildrenCount() == 0) updateRuleTexts(c);
}

void HegemonyMatch::updateRuleTexts(eng::Node* c) {
    // One column down the left half, the frame of the stage times beside it.
    struct Line {
        const char* key;
        float size;
        float width;  // 0: one line
    };
    // The order is the layout: two of the keys also act as marks in the loop below, so moving or
    // renaming them moves the frame or the start of the right column.
    static const Line kLines[] = {
        {"c_hm_rule_title", 18, 0},       {"c_hm_rule_content", 18, 410},  {"c_hm_rule_third_day", 18, 0},
        {"c_hm_rule_time1", 18, 0},       {"c_hm_rule_time2", 18, 0},      {"c_hm_rule_time3", 18, 0},
        {"c_hm_rule_time4", 18, 0},       {"c_hm_rule_content2", 15, 345}, {"c_hm_rule_content3", 15, 345},
        {"c_hm_rule_content4", 15, 345},  {"c_hm_rule_content5", 15, 345}, {"c_hm_rule_content6", 15, 345},
        {"c_hm_rule_content7", 15, 345},  {"c_hm_rule_content8", 15, 345}, {"c_hm_rule_content6", 15, 345},
        {"c_hm_rule_content9", 13, 345},
    };
    float y = -150;
    const float left = 24, right = 444;
    bool rightColumn = false;
    for (const Line& l : kLines) {
        const std::string key = l.key;
        if (key == "c_hm_rule_third_day") {
            // Placed at the current y, so the frame follows the wrapped text above it, however
            // many lines that takes.
            addFrame(c, "hm_rule_frame.png", left - 10, y + 6, kTopLeft, 1);
        }
        if (key == "c_hm_rule_content2") {
            // From this key on, the lines go to the right column, which starts again at the top.
            rightColumn = true;
            y = -150;
        }
        const float x = rightColumn ? right : left;
        MLabel* t = l.width > 0 ? MLabel::create(lang(key), "Arial", l.size, eng::Size(l.width, 0),
                                                 eng::TextHAlignment::LEFT)
                                : MLabel::create(lang(key), "Arial", l.size);
        if (!t) continue;
        t->setColor(kWhite);
        t->setAnchorPoint(kTopLeft);
        t->setPosition(x, y);
        c->addChild(t, 3);
        // The next line starts 4 below this one: a text 20 high at -150 puts it at -174. A label
        // that was not made takes no room.
        y -= t->getContentSize().height + 4;
    }
}

// ---------------------------------------------------------------- past champions

void HegemonyMatch::resetChampionPage() { setChampionPage(1, 1); }

// Only stores the numbers; the page text and the buttons change at the next updateAllPreChampion.
void HegemonyMatch::setChampionPage(int page, int total) {
    mChampionPage = page;
    mChampionTotal = total;
}

void HegemonyMatch::updateAllPreChampion() {
    eng::Node* c = tabContainer(kChampions);
    const float mid = mSize.width / 2;
    // The page label marks the tab as built, so the heads, the buttons and the label are made
    // once.
    if (!mPageLabel) {
        addFrame(c, "hm_background_3.png", mid, -134, kTopCentre, 1);
        static const char* const kHeads[] = {"c_hm_jieshu", "c_hm_gjxs", "c_hm_dgsl"};
        for (int h = 0; h < 3; ++h) {
            // The three columns stand at -155, 0 and +155 from the middle; the cells of the rows
            // below use the same distance.
            MLabel* l = addText(c, lang(kHeads[h]), 20, mid + 155 * (h - 1), -150, kTopCentre, 3);
            if (l) l->setColor(kWhite);
        }
        addFrame(c, "pb_page_base.png", mid, -409, kCentre, 2);
        mPageLabel = addText(c, "", 20, mid, -409, kCentre, 3);
        mPrePage = screenart::button(mid - 40, -409, "pb_page_btn_left_up.png", "pb_page_btn_left_down.png", this,
                                     menu_selector(HegemonyMatch::btn_PrePage_Callback), "pb_page_btn_left_over.png");
        mNextPage = screenart::button(mid + 40, -409, "pb_page_btn_right_up.png", "pb_page_btn_right_down.png",
                                      this, menu_selector(HegemonyMatch::btn_NextPage_Callback),
                                      "pb_page_btn_right_over.png");
        if (mPrePage) {
            mPrePage->setAnchorPoint(eng::Vec2(1, 0.5f));
            c->addChild(mPrePage, 3);
        }
        if (mNextPage) {
            mNextPage->setAnchorPoint(kLeftCentre);
            c->addChild(mNextPage, 3);
        }
    }
    const std::vector<HegemonyMatchAllPreChampionUserSC>& list = hegemony::state().mHegemonyChampions;
    // Runs to the longer of the two lists: missing rows are made and surplus ones hidden. With 3
    // champions and 5 rows, rows 3 and 4 go off.
    for (size_t k = 0; k < std::max(list.size(), mChampions.size()); ++k) {
        // k rises by one, so it meets the size only when row k does not exist yet.
        if (k == mChampions.size()) {
            auto* row = new ChampionSingle();
            const float y = -192.f - 43 * static_cast<float>(k);
            MLabel** cells[] = {&row->edition, &row->name, &row->strength};
            for (int col = 0; col < 3; ++col) {
                *cells[col] = addText(c, "", 20, mid + 155 * (col - 1), y, kCentre, 3);
                if (*cells[col]) (*cells[col])->setColor(kWhite);
            }
            mChampions.push_back(row);
        }
        ChampionSingle& row = *mChampions[k];
        const bool shown = k < list.size();
        for (MLabel* l : {row.edition, row.name, row.strength})
            if (l) l->setVisible(shown);
        if (!shown) continue;
        if (row.edition) row.edition->setString(std::to_string(list[k].i));
        if (row.name) row.name->setString(list[k].name);
        if (row.strength) row.strength->setString(std::to_string(list[k].AP));
    }
    if (mPageLabel) mPageLabel->setString(std::to_string(mChampionPage) + "/" + std::to_string(mChampionTotal));
    updateChampionBtnEnabled();
}

// Page 1 of 1 turns both buttons off, 2 of 5 leaves both on, and 5 of 5 allows only going back. A
// page below 1 allows only going on.
void HegemonyMatch::updateChampionBtnEnabled() {
    if (!mPrePage || !mNextPage) return;
    if (mChampionPage == 1) {
        mPrePage->setEnabled(false);
        mNextPage->setEnabled(mChampionTotal != 1);
    } else if (mChampionPage > 1) {
        mPrePage->setEnabled(true);
        mNextPage->setEnabled(mChampionPage < mChampionTotal);
    } else {
        mPrePage->setEnabled(false);
        mNextPage->setEnabled(true);
    }
}

// Sends a request even when the page was already 1. The page shown changes when the answer
// arrives.
void HegemonyMatch::preChampionPage() {
    mChampionPage = std::max(mChampionPage - 1, 1);
    MyDatabase::share()->RHegemonyMatchAllPreChimpionPacket(mChampionPage);
}

// The limit comes from the block and not from mChampionTotal: on page 3 of 3 it asks for 3 again,
// and a total of 0 gives page 1.
void HegemonyMatch::nextChampionPage() {
    // Not past the last page, and never below the first (a total of 0 comes
    // with an answer that named no pages).
    mChampionPage = std::max(std::min(mChampionPage + 1, hegemony::state().mHegemonyChampionTotPage), 1);
    MyDatabase::share()->RHegemonyMatchAllPreChimpionPacket(mChampionPage);
}

void HegemonyMatch::btn_PrePage_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    preChampionPage();
}

void HegemonyMatch::btn_NextPage_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    nextChampionPage();
}
