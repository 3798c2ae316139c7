/*
 * Runs a betting window in which the history and current tabs ask the server for games and draw
 * them only when the answer arrives, while the fship tab is built locally. A tab press or the
 * opening mode sets mMode and sends the request; NetCmdReceived passes the answer on to drawList,
 * which builds a scroll view once per tab and afterwards only shows it again. Both lists read the
 * shared BallbetState block, which buildList trims to the kind being drawn. Step buttons find
 * their target through the tag of their parent base and the game id in mUserNumber, and the
 * amounts they change wait in mSetters or mPurchase until a bet or purchase is sent.
 */
#include "activity/WorlldCupBallBet.h"

#include <algorithm>
#include <vector>

#include "activity/ActivityArt.h"
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/ScreenBits.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/Layer.h"
#include "events/EventCalls.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoBallbetGame, [](int mode) { return WorlldCupBallBet::create(mode); });

namespace {

using screenart::lang;
constexpr const char* kFont = "Arial";
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kStakeGreen(9, 255, 103);
constexpr float kViewHeight = 380;

// The block is shared game data, not a copy owned by the window, so erasing or adding to it here
// changes what other readers see.
BallbetState& games() { return MNetData::share()->block<BallbetState>(); }

// The tabs, left to right: the mode each shows.
struct TabRow {
    float x;
    const char* up;
    const char* down;
};
// The index into this table is also the number the tab button carries, so the order must match the
// branches in btn_mainOption_Callback.
constexpr TabRow kTabs[] = {
    {63, "ballbet_btn_history_up.png", "ballbet_btn_history_down.png"},
    {203, "ballbet_btn_thisRound_up.png", "ballbet_btn_thisRound_down.png"},
    {343, "ballbet_btn_fship_up.png", "ballbet_btn_fship_down.png"},
};

// One loop lasts a second: half a second out by dy and half a second back, so the arrow ends each
// loop where it began and does not drift.
void bob(eng::Sprite* arrow, float dy) {
    eng::MoveBy* m = eng::MoveBy::create(0.5f, eng::Vec2(0, dy));
    arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(m, m->reverse())));
}

std::string sideName(int pid) { return lang("c_ballbet_TeamName_" + std::to_string(pid)); }

}  // namespace

namespace ballbet {

// The result is clamped, not refused: 1950 + 100 gives 2000 and 50 - 100 gives 0.
int stepPurchase(int amount, int delta) {
    const int v = amount + delta;
    if (v > 1999) return 2000;
    return v <= 0 ? 0 : v;
}

// Works as stepPurchase does with a lower cap: 950 + 100 gives 1000, and 30 - 100 gives 0.
int stepStake(int amount, int delta) {
    const int v = amount + delta;
    if (v > 999) return 1000;
    return v <= 0 ? 0 : v;
}

// Without a list the arrows come as a pair, both shown or both hidden, depending on arrowCount
// alone. Once the list exists its scroll offset decides instead.
Arrows arrows(int mode, bool hasList, float offsetX, int count, int arrowCount) {
    Arrows a{arrowCount > 1, arrowCount > 1};
    if (!hasList) return a;
    // Offsets run from 0 at the first page down to this value at the last: three pages give 700 -
    // 2100 = -1400. An offset strictly between the two ends, at rest or in mid-drag, shows both
    // arrows.
    const float last = kPage - kPage * static_cast<float>(count);
    if (mode == kHistory) {
        if (offsetX == 0.f) a = {true, false};
        else if (offsetX == last) a = {false, true};
        else a = {true, true};
    } else if (mode == kCurrent) {
        // The ends are tested in the opposite order to the history branch. That matters only for a
        // single page, where last is 0 and both tests match, so the first one wins.
        if (offsetX == last) a = {false, true};
        else if (offsetX == 0.f) a = {true, false};
        else a = {true, true};
    }
    return a;
}

// The handicaps are text and are compared as numbers. Equal values give false, so a tie is shown
// on B's line.
bool handicapOfA(const BallbetGameInfo& g) { return Utils::strtonum(g.Aconcedepoints) > Utils::strtonum(g.Bconcedepoints); }

}  // namespace ballbet

WorlldCupBallBet* WorlldCupBallBet::create(int mode) { return finishCreate(new WorlldCupBallBet(mode)); }

// Pairs with the addSheet call at the start of CreateLayer.
WorlldCupBallBet::~WorlldCupBallBet() { screenart::removeSheet(kSheet); }

// Turns an offset measured right and down from the window's top-left corner into a position whose
// y grows upwards. Passing mSize.height - 240 as down therefore means 240 above the window's foot.
eng::Vec2 WorlldCupBallBet::top(float x, float down) const { return eng::Vec2(mOrigin.x + x, mOrigin.y - down); }

MLabel* WorlldCupBallBet::text(eng::Node* parent, const std::string& shown, float size, float x, float y) {
    return screenart::placeText(parent, shown, kFont, size, kWhite, eng::Vec2(0, 1), x, y, 3);
}

void WorlldCupBallBet::CreateLayer() {
    screenart::addSheet(kSheet);
    // Sets both mOrigin and mSize, which top() and the placements below depend on, so it has to
    // come before them.
    mOrigin = screenart::centredBackground(this, "public_newbackground.png", &mSize);
    eng::Vec2 at = top(mSize.width - 30, 23);
    screenart::placeButton(this, "btn_close_up.png", "btn_close_down.png", this,
                           menu_selector(WorlldCupBallBet::btn_Close_Callback), at.x, at.y, eng::Vec2(0.5f, 0.5f), 10);
    at = top(mSize.width / 2, 20);
    screenart::placePicture(this, "ballbet_mainLabImg.png", eng::Vec2(0.5f, 0.5f), at.x, at.y, 3);
    for (int t = 0; t < 3; ++t) {
        at = top(kTabs[t].x, 60);
        mTabs[t] = activityart::tab(this, t, at.x, at.y, kTabs[t].up, kTabs[t].down, this,
                                    menu_selector(WorlldCupBallBet::btn_mainOption_Callback), eng::Vec2(0, 1));
    }
    at = top(480, 60);
    eng::Sprite* base = screenart::placePicture(this, "ballbet_fship_baseimg.png", eng::Vec2(0, 1), at.x, at.y, 3);
    mBalance = screenart::placeText(base, "", kFont, 14, kWhite, eng::Vec2(0.5f, 0.5f), 205, 17, 1);
    refreshBalance();
    // Only the request goes out here; the list appears when its answer reaches drawList. The
    // second argument tells the two apart, 0 for history and 1 for current, as in the tab
    // callback.
    if (mMode == ballbet::kHistory) {
        MyDatabase::share()->RballbetGetGameInfo(0, 0);
        activityart::selectTab(mTabs, 0);
    } else if (mMode == ballbet::kCurrent) {
        MyDatabase::share()->RballbetGetGameInfo(0, 1);
        activityart::selectTab(mTabs, 1);
    } else {
        // Any other opening mode, kFship included, ends up here: nothing is requested, no tab is
        // selected and the window waits for a press.
        mMode = ballbet::kNoTab;
    }
    scheduleUpdate();
    // The hint arrows, turned to point sideways, bobbing.
    at = top(100, mSize.height - 240);
    mLeft = screenart::placePicture(this, "public_option_uparrow.png", eng::Vec2(0.5f, 0), at.x, at.y, 100);
    mLeft->setRotation(270);
    bob(mLeft, 5);
    at = top(700, mSize.height - 240);
    mRight = screenart::placePicture(this, "public_option_downarrow.png", eng::Vec2(0.5f, 1), at.x, at.y, 100);
    mRight->setRotation(270);
    bob(mRight, -5);
}

// Reads the shared money record each time and keeps no balance of its own, so it has to be called
// again after a change for the label to follow.
void WorlldCupBallBet::refreshBalance() {
    if (mBalance) mBalance->setString(std::to_string(MNetData::share()->money.fship));
}

void WorlldCupBallBet::update(float) {
    // The arrows are created at the end of CreateLayer, after scheduleUpdate, so both pointers are
    // checked before use.
    if (!mLeft || !mRight) return;
    // Stays null on the fship tab, with no tab chosen, and while the chosen list has not been
    // built; arrows() then falls back on mArrowCount.
    eng::ScrollView* shown = mMode == ballbet::kHistory ? mHistory : mMode == ballbet::kCurrent ? mCurrent : nullptr;
    const int count = mMode == ballbet::kHistory ? mHistoryCount : mCurrentCount;
    const ballbet::Arrows a =
        ballbet::arrows(mMode, shown != nullptr, shown ? shown->getContentOffset().x : 0, count, mArrowCount);
    mLeft->setVisible(a.left);
    mRight->setVisible(a.right);
}

void WorlldCupBallBet::btn_mainOption_Callback(eng::Ref* sender) {
    // The cast relies on this callback being attached to the tab buttons alone.
    const int t = static_cast<MToggleButton*>(sender)->mUserNumber;
    if (t == 0) {
        mMode = ballbet::kHistory;
        MyDatabase::share()->RballbetGetGameInfo(0, 0);
        // Restores the page count from the last build, or 0 before the first one. drawList does
        // not set it when it merely shows an existing list again.
        mArrowCount = mHistoryCount;
    } else if (t == 1) {
        mMode = ballbet::kCurrent;
        MyDatabase::share()->RballbetGetGameInfo(0, 1);
        mArrowCount = mCurrentCount;
    } else {
        mMode = ballbet::kFship;
        // This tab needs no server answer, so its panel is shown at once and the lists are hidden
        // here instead of in drawList.
        showFship();
        mArrowCount = 0;
    }
    activityart::selectTab(mTabs, t);
}

void WorlldCupBallBet::btn_Close_Callback(eng::Ref*) { MainLayer::share()->goOutBallbetGame(); }

void WorlldCupBallBet::drawList() {
    const bool history = mMode == ballbet::kHistory;
    // A reference to the member itself, so that the assignment at the end stores the new view in
    // mHistory or mCurrent.
    eng::ScrollView*& list = history ? mHistory : mCurrent;
    if (eng::ScrollView* other = history ? mCurrent : mHistory) other->setVisible(false);
    if (mFshipPanel) mFshipPanel->setVisible(false);
    // A list that already exists is shown as it was built. Games brought by a later answer do not
    // change its pages.
    if (list) {
        list->setVisible(true);
        return;
    }
    list = buildList(history);
}

eng::ScrollView* WorlldCupBallBet::buildList(bool history) {
    std::map<int, BallbetGameInfo>& all = games().mBallbetGames;
    // Drops games of the other kind from the shared block itself. Taking the iterator that erase
    // returns keeps the walk valid; stepping the erased one would be undefined.
    for (auto it = all.begin(); it != all.end();)
        it = (it->second.history == 1) == history ? std::next(it) : all.erase(it);
    const int count = static_cast<int>(all.size());
    (history ? mHistoryCount : mCurrentCount) = count;
    mArrowCount = count;
    // The setters hold labels of the current tab's pages, so they start empty before addPage fills
    // them; history pages have none.
    if (!history) mSetters.clear();

    eng::Node* strip = eng::Node::create();
    strip->setPosition(-50, -30);
    int i = 0;
    // Pages follow the map's key order, one page width apart: x is 225, 925 and 1625 for the first
    // three.
    for (const auto& kv : all) addPage(strip, kv.second, 225 + ballbet::kPage * static_cast<float>(i++), history);
    eng::Layer* holder = eng::Layer::create();
    holder->setPosition(10, 20);
    holder->addChild(strip);
    eng::ScrollView* view = eng::ScrollView::create(eng::Size(ballbet::kPage, kViewHeight), holder);
    view->setDirection(eng::ScrollViewDirection::HORIZONTAL);
    view->setContentSize(eng::Size(ballbet::kPage * static_cast<float>(count), kViewHeight));
    view->setTouchEnabled(false);  // the window hands it its touches
    view->setDelegate(this);
    view->setPosition(mOrigin.x + 60, mOrigin.y - mSize.height + 10);
    addChild(view, 4);
    // Opens on the last page. For three pages the offset is 700 - 2100 = -1400, the same value
    // arrows() computes as last, so its exact comparison matches.
    view->setContentOffset(eng::Vec2(ballbet::kPage - ballbet::kPage * static_cast<float>(count), 0));
    return view;
}

// Draws one match at x. The upper part is common to both tabs; below it a history page gets awards
// and a collect button and returns early, while a current page gets two stake setters and a bet
// button.
void WorlldCupBallBet::addPage(eng::Node* strip, const BallbetGameInfo& g, float x, bool history) {
    const std::string aName = sideName(g.Apid), bName = sideName(g.Bpid);
    MLabel* a = text(strip, aName, 22, x, 395);
    // A's goals and the VS picture are placed after the measured name: a width of 90 puts them at
    // x + 110 and x + 170. B's name and goals have fixed places.
    const float aWidth = a ? a->getContentSize().width : 0;
    text(strip, g.Agoal, 22, x + aWidth + 20, 395);
    text(strip, bName, 22, x + 285, 395);
    text(strip, g.Bgoal, 22, x + 255, 395);
    screenart::placePicture(strip, "ballbet_VS_img.png", eng::Vec2(0, 1), x + aWidth + 80, 410, 2);
    const int pids[2] = {g.Apid, g.Bpid};
    for (int s = 0; s < 2; ++s) {
        const float cx = x + (s == 0 ? 55 : 310);
        const std::string file = "public/teamicon/worldroad/teamicon_" + std::to_string(pids[s]) + ".bin";
        // A side without an icon file gets neither the icon nor the base behind it.
        if (!ResManager::share()->fileIsExsit(file)) continue;
        screenart::placePicture(strip, "ballbet_Team_iconbase.png", eng::Vec2(0.5f, 0.5f), cx, 295, 1);
        if (eng::Sprite* icon = eng::Sprite::create(ResManager::share()->getResPath(file))) {
            icon->setPosition(cx, 295);
            strip->addChild(icon, 2);
        }
    }
    screenart::placePicture(strip, "worldRoadBallbet_buttomBase.png", eng::Vec2(0, 1), x - 60, 215, 1);
    // Only one side's handicap is printed, so name and points must be picked with the same flag.
    const bool aLine = ballbet::handicapOfA(g);
    text(strip, (aLine ? aName : bName) + lang("c_ballbet_team_condepoint") + "  " +
                    (aLine ? g.Aconcedepoints : g.Bconcedepoints), 15, x - 35, 200);
    if (history) text(strip, lang("c_ballbet_team_Maxbeting"), 15, x + 230, 200);
    else text(strip, lang("c_ballbet_team_end_time") + g.betendtime, 15, x + 200, 200);
    text(strip, aName + lang("c_ballbet_team_odd") + g.APodds + "%", 15, x - 35, 165);
    text(strip, bName + lang("c_ballbet_team_odd") + g.BPodds + "%", 15, x + 200, 165);
    const std::string staked = lang("c_ballbet_team_alreadybeting") + "  ";
    MLabel* stakeA = screenart::placeText(strip, staked + std::to_string(g.Abetcost), kFont, 20, kStakeGreen,
                                          eng::Vec2(0, 1), x - 35, 140, 3);
    MLabel* stakeB = screenart::placeText(strip, staked + std::to_string(g.Bbetcost), kFont, 20, kStakeGreen,
                                          eng::Vec2(0, 1), x + 200, 140, 3);
    if (history) {
        const std::string won = lang("c_ballbet_team_award_money") + "  ";
        text(strip, won + std::to_string(g.Aaward), 20, x - 35, 110);
        text(strip, won + std::to_string(g.Baward), 20, x + 200, 110);
        MButton* collect = screenart::placeButton(strip, "ballbet_btn_getAward_up.png", "ballbet_btn_getAward_down.png",
                                                  this, menu_selector(WorlldCupBallBet::Btn_getAward_Callback), x + 180,
                                                  50);
        if (collect) {
            // The game id travels on the button, which is how the callback knows what award to ask
            // for.
            collect->mUserNumber = g.id;
            // The button is created even when hidden, so mCollect has an entry for a game whose re
            // is 0 as well.
            collect->setVisible(g.re != 0);
            mCollect[g.id] = collect;
        }
        return;
    }
    // Creates the entry on first use. A std::map does not move its elements when others are
    // inserted, so the reference and the addresses passed to stepBase stay valid.
    AddAndReduce& setter = mSetters[g.id];
    setter.a.stake = stakeA;
    setter.b.stake = stakeB;
    stepBase(strip, kStakeA, g.id, x - 55, 105, &setter.a.amount);
    stepBase(strip, kStakeB, g.id, x + 190, 105, &setter.b.amount);
    MButton* bet = screenart::placeButton(strip, "ballbet_btn_betting_up.png", "ballbet_btn_betting_down.png", this,
                                          menu_selector(WorlldCupBallBet::Btn_betbeting_Callback), x + 180, 50);
    if (bet) {
        bet->mUserNumber = g.id;
        // Only a game with state 0 offers the bet button; the step buttons are drawn regardless of
        // state.
        bet->setVisible(g.state == 0);
        mBet[g.id] = bet;
    }
    screenart::placeText(strip, lang("c_ballbet_bet_max_Num"), kFont, 16, kWhite, eng::Vec2(0, 1), x + 340, 55, 3);
}

// A base of four step buttons and the amount label; its tag names what
// the buttons change.
eng::Node* WorlldCupBallBet::stepBase(eng::Node* parent, int tag, int gameId, float x, float y, MLabel** amount) {
    eng::Sprite* base = screenart::placePicture(parent, "ballbet_reduceAndAddbase.png", eng::Vec2(0, 1), x, y, 2);
    // step() reads this tag from the pressed button's parent, so the buttons must stay direct
    // children of the base.
    base->setTag(tag);
    struct Step {
        const char* up;
        const char* down;
        eng::SEL_MenuHandler action;
    };
    const Step steps[4] = {
        {"ballbet_reduce100_up.png", "ballbet_reduce100_down.png", menu_selector(WorlldCupBallBet::Btn_Reduce100_Callback)},
        {"ballbet_reduce_up.png", "ballbet_reduce_down.png", menu_selector(WorlldCupBallBet::Btn_reduce_Callback)},
        {"ballbet_add_up.png", "ballbet_add_down.png", menu_selector(WorlldCupBallBet::Btn_Add_Callback)},
        {"ballbet_add100_up.png", "ballbet_add100_down.png", menu_selector(WorlldCupBallBet::Btn_Add100_Callback)},
    };
    float bx = -5;
    for (int s = 0; s < 4; ++s) {
        // Each button starts where the previous one ended. With buttons 40 wide the reduce pair
        // stands at -5 and 35, then the add pair jumps to 155 and 195, leaving the middle for the
        // amount label at 120.
        if (s == 2) bx = 155;
        MButton* b = screenart::placeButton(base, steps[s].up, steps[s].down, this, steps[s].action, bx, -5,
                                            eng::Vec2(0, 0), 2);
        if (!b) continue;
        b->mUserNumber = gameId;
        bx += b->getContentSize().width;
    }
    MLabel* l = screenart::placeText(base, "0", kFont, 16, kWhite, eng::Vec2(0.5f, 0.5f), 120, 13, 3);
    if (amount) *amount = l;
    return base;
}

// Takes two deltas because the same four buttons serve both kinds of base, and the small step
// differs: 2 for a purchase, 10 for a stake.
void WorlldCupBallBet::step(eng::Ref* sender, int purchaseDelta, int stakeDelta) {
    MButton* b = static_cast<MButton*>(sender);
    const eng::Node* base = b->getParent();
    const int tag = base ? base->getTag() : 0;
    // Handled before the lookup because the purchase base carries game id 0 and has no entry in
    // mSetters.
    if (tag == kPurchase) {
        mPurchase = ballbet::stepPurchase(mPurchase, purchaseDelta);
        if (mPurchaseLabel) mPurchaseLabel->setString(std::to_string(mPurchase));
        return;
    }
    auto it = mSetters.find(b->mUserNumber);
    // A button without a parent has tag 0 and is stopped here, as is one whose game has no setter.
    if (it == mSetters.end() || (tag != kStakeA && tag != kStakeB)) return;
    Side& side = tag == kStakeA ? it->second.a : it->second.b;
    side.value = ballbet::stepStake(side.value, stakeDelta);
    if (side.amount) side.amount->setString(std::to_string(side.value));
}

void WorlldCupBallBet::Btn_Reduce100_Callback(eng::Ref* sender) { step(sender, -100, -100); }
void WorlldCupBallBet::Btn_reduce_Callback(eng::Ref* sender) { step(sender, -2, -10); }
void WorlldCupBallBet::Btn_Add_Callback(eng::Ref* sender) { step(sender, 2, 10); }
void WorlldCupBallBet::Btn_Add100_Callback(eng::Ref* sender) { step(sender, 100, 100); }

// The match's two stakes are sent as they stand, a bet of 0 and 0
// included: the server decides whether it takes it.
void WorlldCupBallBet::Btn_betbeting_Callback(eng::Ref* sender) {
    const int id = static_cast<MButton*>(sender)->mUserNumber;
    // Remembered because refreshbetingInfo is called without a game id and takes this one as the
    // match that was bet on.
    mSelected = id;
    auto it = mSetters.find(id);
    if (it == mSetters.end()) return;
    MyDatabase::share()->RballbetbettingInfo(id, it->second.a.value, it->second.b.value);
}

void WorlldCupBallBet::refreshbetingInfo() {
    auto it = mSetters.find(mSelected);
    if (it != mSetters.end()) {
        AddAndReduce& s = it->second;
        auto game = games().mBallbetGames.find(mSelected);
        if (game != games().mBallbetGames.end()) {
            // The new total is worked out locally: 300 staked plus a bet of 100 shows 400. This
            // has to happen before the loop below sets the values to 0.
            game->second.Abetcost += s.a.value;
            game->second.Bbetcost += s.b.value;
            const std::string staked = lang("c_ballbet_team_alreadybeting") + "  ";
            if (s.a.stake) s.a.stake->setString(staked + std::to_string(game->second.Abetcost));
            if (s.b.stake) s.b.stake->setString(staked + std::to_string(game->second.Bbetcost));
        }
        // Both sides go back to 0 even if the game is no longer in the block, so the next bet
        // starts from nothing.
        for (Side* side : {&s.a, &s.b}) {
            side->value = 0;
            if (side->amount) side->amount->setString("0");
        }
    }
    refreshBalance();
}

// The award is paid through the answer's upsert; the window does not wait
// for it.
void WorlldCupBallBet::Btn_getAward_Callback(eng::Ref* sender) {
    MyDatabase::share()->RBallbetGetAward(static_cast<MButton*>(sender)->mUserNumber);
}

void WorlldCupBallBet::Btn_buy_fship_Callback(eng::Ref*) { MyDatabase::share()->RBallbetGetfship(mPurchase); }

void WorlldCupBallBet::onBought() {
    // The value and its label are reset together, since step() continues from mPurchase and not
    // from the text shown.
    mPurchase = 0;
    if (mPurchaseLabel) mPurchaseLabel->setString("0");
    refreshBalance();
}

void WorlldCupBallBet::showFship() {
    if (mHistory) mHistory->setVisible(false);
    if (mCurrent) mCurrent->setVisible(false);
    // The panel is built on the first visit and afterwards only shown again, so an amount chosen
    // earlier is still there.
    if (mFshipPanel) {
        mFshipPanel->setVisible(true);
        return;
    }
    mFshipPanel = eng::Node::create();
    addChild(mFshipPanel, 4);
    // The panel's places count up from the window's foot, as a node's do:
    // the text base, the amount's steps under it and the buy button at the
    // bottom, well below the tabs.
    eng::Vec2 at = top(245, mSize.height - 325);
    // The picture hangs from its top-left corner, 325 above the window's foot. The steps below
    // start at 190 and the buy button is placed at 100.
    eng::Sprite* base = screenart::placePicture(mFshipPanel, "ballbet_buyfship_Base.png", eng::Vec2(0, 1), at.x, at.y, 1);
    MLabel* what = MLabel::create(lang("c_ballbet_buy_fship") + "\n" + lang("c_ballbet_buy_fship_euro"), kFont, 20);
    if (what) {
        what->setPosition(170, 110);
        base->addChild(what, 1);
    }
    at = top(300, mSize.height - 190);
    stepBase(mFshipPanel, kPurchase, 0, at.x, at.y, &mPurchaseLabel);
    at = top(400, mSize.height - 100);
    screenart::placeButton(mFshipPanel, "worldRoadBallbet_buy_up.png", "worldRoadBallbet_buy_down.png", this,
                           menu_selector(WorlldCupBallBet::Btn_buy_fship_Callback), at.x, at.y);
    mArrowCount = 0;
}

void WorlldCupBallBet::NetCmdReceived(MProtocolType type, void*) {
    // The work goes through screenbits::later instead of being called inside the dispatch. An
    // award answer has no branch here and redraws nothing.
    if (type == PT_BallbetGetGameInfo) screenbits::later(this, &WorlldCupBallBet::drawList);
    else if (type == PT_BallbetBettingInfo) screenbits::later(this, &WorlldCupBallBet::refreshbetingInfo);
    else if (type == PT_BallbetGetfship) screenbits::later(this, &WorlldCupBallBet::onBought);
}

bool WorlldCupBallBet::onTouchBegan(eng::Touch* touch) {
    // The views have their own touch handling switched off in buildList, so they scroll only
    // through these four forwards. A list is null until its first answer has been drawn.
    for (eng::ScrollView* v : {mHistory, mCurrent})
        if (v) v->onTouchBegan(touch);
    return true;
}
void WorlldCupBallBet::onTouchMoved(eng::Touch* touch) {
    for (eng::ScrollView* v : {mHistory, mCurrent})
        if (v) v->onTouchMoved(touch);
}
void WorlldCupBallBet::onTouchEnded(eng::Touch* touch) {
    for (eng::ScrollView* v : {mHistory, mCurrent})
        if (v) v->onTouchEnded(touch);
}
void WorlldCupBallBet::onTouchCancelled(eng::Touch* touch) {
    for (eng::ScrollView* v : {mHistory, mCurrent})
        if (v) v->onTouchCancelled(touch);
}
