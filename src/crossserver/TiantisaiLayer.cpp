/*
 * Draws the ladder's main screen from the ladder block and runs the match queue on it. Queue taps
 * go through LadderQueue, which says whether a call is to be sent; the join's answer starts a
 * one-second timer, and its ticks end in a replay or in a message that nobody was found. The other
 * doors work while the queue is idle: they send a call, and its answer replaces this screen with
 * the next one. The card, the middle panel and the top ten are drawn once, in CreateLayer, so the
 * block has to be filled before the screen opens.
 */
#include "crossserver/TiantisaiLayer.h"
#include "eng/Numbers.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "crossserver/LadderBlock.h"
#include "crossserver/TiantisaiArt.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Clock.h"
#include "framework/AudioManager.h"
#include "framework/TextFit.h"
#include "framework/Utils.h"
#include "matchroad/Results.h"
#include "net/MyDatabase.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoTiantisaiLayer, &TiantisaiLayer::create);

namespace {
using screenart::lang;
using tiantisaiart::kWhite;
using tiantisaiart::kYellow;

const char* const kSheets[] = {TiantisaiLayer::kSheet, TiantisaiLayer::kBadgeSheet};
// Handed to Results before a replay is asked for, and set back to 0 when the report fails.
constexpr int kComeFromLadder = 11;
constexpr const char* kDigits = "tiantisai_number.png";

// The local calendar date of a moment: year.month.day, no leading zeros.
std::string dateText(int seconds) {
    const std::tm local = eng::Clock::localTime(static_cast<std::time_t>(seconds));
    // std::tm counts years from 1900 and months from 0: a tm_year of 120 and a tm_mon of 0 on the
    // 5th give "2020.1.5".
    return std::to_string(local.tm_year + 1900) + "." + std::to_string(local.tm_mon + 1) + "." +
           std::to_string(local.tm_mday);
}

// A number of the card: the digit strip when this device has it, else the
// same number as a text, so the card never shows a blank.
void cardNumber(eng::Node* parent, MNumber*& out, int value, float x, float y) {
    // `out` is written on this path alone. With the text fallback the caller's pointer keeps its
    // old value, so code that uses it must allow for a number that was not built as a strip.
    if (screenart::hasFrame(kDigits)) {
        out = MNumber::create(value, kDigits, 27, 39, true);
        if (out) {
            out->setPosition(x, y - 20);
            parent->addChild(out, 3);
            return;
        }
    }
    tiantisaiart::text(parent, std::to_string(value), 30, x, y, kYellow, eng::Vec2(0, 0.5f));
}

// The screen is taken away inside its own action: kept alive to its end.
template <class F>
void replacedBy(TiantisaiLayer* self, F open) {
    // The extra reference spans the removal, which may drop the last other one while the action
    // that called this is still running.
    self->retain();
    MainLayer::share()->goOutTiantisaiLayer();
    open();
    // Handed to the autorelease pool instead of released on the spot, so the screen is not
    // destroyed in the middle of its own call.
    self->autorelease();
}
}  // namespace

TiantisaiLayer* TiantisaiLayer::create() { return finishCreate(new TiantisaiLayer()); }

TiantisaiLayer::~TiantisaiLayer() {
    // The question still names this object as its target and is retained here, so it has to go
    // before the object does.
    dropQuestion();
    tiantisaiart::release(kSheets, 2);
}

void TiantisaiLayer::CreateLayer() {
    const tiantisaiart::Frame f =
        tiantisaiart::open(this, kSheets, 2, "tiantisai_title.png", menu_selector(TiantisaiLayer::btn_Close_Callback));
    mCloseBtn = f.close;
    const eng::Vec2 o = f.origin;
    buildCard(o.x + 22, o.y - 62);
    buildMiddle(o.x + 262, o.y - 62);
    buildTopTen(o.x + 548, o.y - 62);

    struct Door {
        const char* up;
        const char* down;
        eng::SEL_MenuHandler cb;
        MButton** out;
    };
    // The order here is the order on the screen from left to right. Each entry also names the
    // member that receives its button; showQueueButton later needs the queue's.
    const Door doors[] = {
        {"tiantisai_btn_paihang_normal.png", "tiantisai_btn_paihang_down.png",
         menu_selector(TiantisaiLayer::btn_Sort_Callback), &mSortBtn},
        {"tiantisai_btn_mingren_normal.png", "tiantisai_btn_mingren_down.png",
         menu_selector(TiantisaiLayer::btn_Famous_Callback), &mFamousBtn},
        {"tiantisai_btn_xunzhao_normal.png", "tiantisai_btn_xunzhao_down.png",
         menu_selector(TiantisaiLayer::btn_Queue_Callback), &mQueueBtn},
        {"tiantisai_btn_rongyu_normal.png", "tiantisai_btn_rongyu_down.png",
         menu_selector(TiantisaiLayer::btn_Shop_Callback), &mShopBtn},
        {"tiantisai_btn_saiji_normal.png", "tiantisai_btn_saiji_down.png",
         menu_selector(TiantisaiLayer::btn_Reward_Callback), &mRewardBtn},
    };
    // The doors stand 152 apart from 96 right of the frame's edge: 96, 248, 400, 552 and 704.
    for (int i = 0; i < 5; ++i)
        *doors[i].out = screenart::placeButton(this, doors[i].up, doors[i].down, this, doors[i].cb,
                                               o.x + 96 + 152.f * i, o.y - f.size.height + 42);
    openWithMoveToRight();
}

void TiantisaiLayer::buildCard(float x, float top) {
    const LadderBlock& b = ladder::state();
    MNetData* d = MNetData::share();
    eng::Sprite* panel = screenart::placePicture(this, "tiantisai_pic_leftdi.png", eng::Vec2(0, 1), x, top, 1);
    const float w = panel->getContentSize().width, mid = x + w / 2, vx = x + w * 0.55f;
    tiantisaiart::text(this, d->mUserInfo.name, 24, mid, top - 24);
    cardNumber(this, mScore, b.mLadderScore, vx, top - 68);
    // Positions count from 0, so position 0 is shown as 1. The sum goes through eng::satAdd
    // because a plain + could overflow at the largest int.
    cardNumber(this, mSort2, eng::satAdd(b.mLadderSort2, 1), vx, top - 112);
    cardNumber(this, mSort1, eng::satAdd(b.mLadderSort1, 1), vx, top - 156);
    const eng::Vec2 left(0, 0.5f);
    mWins = tiantisaiart::text(this, std::to_string(b.mLadderLwin[0]), 24, vx, top - 196, kWhite, left);
    // Index 2 of the record is drawn above index 1. The member names follow the index and not the
    // place on the card, so keep the two apart when moving lines.
    mRecord2 = tiantisaiart::text(this, std::to_string(b.mLadderLwin[2]), 24, vx, top - 226, kWhite, left);
    mRecord1 = tiantisaiart::text(this, std::to_string(b.mLadderLwin[1]), 24, vx, top - 256, kWhite, left);
    mWinRate = tiantisaiart::text(this, std::to_string(ladder::winRate(b.mLadderLwin)) + "%", 24, vx, top - 286,
                                  kWhite, left);
    mHonour = tiantisaiart::text(this, std::to_string(d->lryu), 24, vx, top - 316, kWhite, left);
}

void TiantisaiLayer::buildMiddle(float x, float top) {
    const LadderBlock& b = ladder::state();
    eng::Sprite* panel = screenart::placePicture(this, "tiantisai_pic_zhong.png", eng::Vec2(0, 1), x, top, 1);
    const eng::Size s = panel->getContentSize();
    const float mid = x + s.width / 2, centre = top - s.height / 2;
    mSeason = tiantisaiart::text(this,
                                 "S" + std::to_string(b.mLadderTime[0]) + lang("c_tiantisai_saiji") +
                                     dateText(b.mLadderTime[1]) + "-" + dateText(b.mLadderTime[2]),
                                 19, mid, top - 20);
    // The picture's name is put together from the number: a title of 3 asks for
    // "tiantisai_badge_3.png".
    eng::Sprite* badge = screenart::placePicture(
        this, "tiantisai_badge_" + std::to_string(b.mLadderTitle) + ".png", eng::Vec2(0.5f, 0.5f), mid, centre + 20, 2);
    badge->setScale(0.7f);
    mFound = tiantisaiart::text(this, lang("c_tiantisai_foundPlayer"), 28, mid, centre - 62);
    textfit::toWidth(mFound, s.width - 10);  // inside the middle panel, clear of the top ten
    // Built with the full 30 seconds and hidden below, like the text above it. onJoined shows both
    // and onLeft hides them again, so neither has to be created during the wait.
    mCountdown = tiantisaiart::text(this, Utils::clockText(LadderQueue::kWaitSeconds), 20, mid, centre - 94);
    if (mFound) mFound->setVisible(false);
    if (mCountdown) mCountdown->setVisible(false);
    tiantisaiart::text(this, lang("c_tiantisai_maybeRongyu") + std::to_string(b.mLadderMaybe), 20, mid,
                       top - s.height + 52, kYellow);
    tiantisaiart::text(this,
                       lang("c_tiantisai_needPlay") + std::to_string(b.mLadderMnum) + lang("c_tiantisai_changGame"),
                       20, mid, top - s.height + 24, kYellow);
}

void TiantisaiLayer::buildTopTen(float x, float top) {
    eng::Sprite* panel = screenart::placePicture(this, "tiantisai_pic_rightdi.png", eng::Vec2(0, 1), x, top, 1);
    const float w = panel->getContentSize().width;
    // The rows are whatever the last ranking answer left in the block. Fewer rows than kTopRows
    // give fewer lines, and none give an empty panel.
    const int n = std::min(kTopRows, static_cast<int>(ladder::state().mLadderSortRows.size()));
    for (int i = 0; i < n; ++i) {
        const TTsortRowMap row = ladder::sortRow(i);
        // Lines are 30 apart with the first 22 under the panel's top, so the third, with i = 2,
        // lies 82 under it.
        const float y = top - 22 - 30.f * i;
        tiantisaiart::text(this, row.dbc + lang("c_tiantisai_sort_dbc"), 18, x + 8, y, kYellow, eng::Vec2(0, 0.5f));
        // The uid travels in the button's tag; btn_Name_Callback passes the tapped button on, and
        // the card is asked for by that tag.
        tiantisaiart::nameButton(this, row.name, row.uid, 18, kWhite, x + w / 2, y, this,
                                 menu_selector(TiantisaiLayer::btn_Name_Callback));
        tiantisaiart::text(this, std::to_string(row.score), 18, x + w - 8, y, kYellow, eng::Vec2(1, 0.5f));
    }
    mTopLines = n;
}

// ---------------------------------------------------------------- the queue

void TiantisaiLayer::showQueueButton(bool leave) {
    // Set even when there is no button to repaint, because it decides what the next tap on the
    // queue means.
    mShowsLeave = leave;
    if (!mQueueBtn) return;
    mQueueBtn->setNormalImg(
        screenart::frame(leave ? "tiantisai_btn_left_normal.png" : "tiantisai_btn_xunzhao_normal.png"));
    mQueueBtn->setSelectedImg(
        screenart::frame(leave ? "tiantisai_btn_left_down.png" : "tiantisai_btn_xunzhao_down.png"));
}

void TiantisaiLayer::startTimer() {
    // A timer left from an earlier wait is taken off first, so the new wait does not share it.
    if (mTimerOn) unschedule(schedule_selector(TiantisaiLayer::updateTime));
    schedule(schedule_selector(TiantisaiLayer::updateTime), 1.0f);
    mTimerOn = true;
}

void TiantisaiLayer::stopTimer() {
    unschedule(schedule_selector(TiantisaiLayer::updateTime));
    mTimerOn = false;
}

// What the button shows chooses the branch, and the queue has the last word: when it refuses,
// there is no sound, no new picture and no call. The picture changes with the tap, ahead of the
// server's answer, so a player whose join is not answered yet can already leave.
void TiantisaiLayer::btn_Queue_Callback(eng::Ref*) {
    if (!mShowsLeave) {
        if (!mQueue.search()) return;
        AudioManager::share()->playEffectClickButton();
        showQueueButton(true);
        MyDatabase::share()->RTiantisaiAddPacket();
    } else {
        if (!mQueue.leave()) return;
        AudioManager::share()->playEffectClickButton();
        showQueueButton(false);
        MyDatabase::share()->RTiantisaiLeavePacket();
    }
}

void TiantisaiLayer::onJoined() {
    // The keys in the ladder text at this moment are noted as old. This has to come before the
    // timer starts, since the closing tick compares against them.
    mQueue.joinAnswered(MNetData::share()->heartbeat.ladder);
    startTimer();
    if (mFound) mFound->setVisible(true);
    if (mCountdown) {
        mCountdown->setString(Utils::clockText(mQueue.countdown()));
        mCountdown->setVisible(true);
    }
}

// The timer is not stopped here. Its next tick finds no wait, returns Stopped, and updateTime then
// ends it.
void TiantisaiLayer::onLeft() {
    if (mFound) mFound->setVisible(false);
    if (mCountdown) {
        mCountdown->setVisible(false);
        mCountdown->setString(Utils::clockText(LadderQueue::kWaitSeconds));
    }
}

void TiantisaiLayer::updateTime(float) {
    const LadderQueue::TickResult r = mQueue.tick(MNetData::share()->heartbeat.ladder);
    // The wait goes on: just the clock text changes, and the timer keeps running.
    if (r.what == LadderQueue::Tick::Counted) {
        if (mCountdown) mCountdown->setString(Utils::clockText(mQueue.countdown()));
        return;
    }
    stopTimer();
    // Here a leave has ended the wait, so the button is left alone. It shows what the last tap
    // chose, and a new search may already have turned it to "leave" again.
    if (r.what == LadderQueue::Tick::Stopped) return;
    showQueueButton(false);
    if (r.what == LadderQueue::Tick::Replay) {
        // Set before the call, so the code is in place when the report arrives and the match
        // opens.
        Results::setComeFrom(kComeFromLadder);
        MyDatabase::share()->RGetReportPacket(r.key, 0);
    } else {
        MainLayer::share()->showDialogWithString(lang("c_tiantisai_notPlayer").c_str());
    }
}

// ---------------------------------------------------------------- doors

void TiantisaiLayer::btn_Sort_Callback(eng::Ref*) {
    // The queue lives in this screen, and the answer to this call replaces the screen. A player in
    // the queue would lose the wait, so the tap is ignored until the queue is idle; the other
    // doors test the same.
    if (!mQueue.idle()) return;
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTiantisaiSortPacket(1, 0, 1, 9);
}

void TiantisaiLayer::btn_Famous_Callback(eng::Ref*) {
    if (!mQueue.idle()) return;
    AudioManager::share()->playEffectClickButton();
    // This door sends no call and leaves the screen up; it just shows a message.
    MainLayer::share()->showDialogWithString(lang("c_playerSkill_notOpen").c_str());
}

void TiantisaiLayer::btn_Shop_Callback(eng::Ref*) {
    if (!mQueue.idle()) return;
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTiantisaiShopRowsPacket(0);
}

void TiantisaiLayer::btn_Reward_Callback(eng::Ref*) {
    if (!mQueue.idle()) return;
    AudioManager::share()->playEffectClickButton();
    // The reward screen starts with its zone at 5 and draws from this answer, so the two numbers
    // must change together.
    MyDatabase::share()->RTiantisaiJLPacket(5);
}

// There is no idle test here: asking for a card is not among the calls whose answers replace this
// screen below, so it may be done during a wait.
void TiantisaiLayer::btn_Name_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    tiantisaiart::openCard(sender);
}

// Leaving while queued asks first and leaves the queue as it is: a match
// played meanwhile reaches the player through the heartbeat.
void TiantisaiLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (mQueue.idle()) {
        MainLayer::share()->goOutTiantisaiLayer();
        return;
    }
    MainLayer* ml = MainLayer::share();
    // closeLayer is the one callback given; the other button has none, and the wait goes on behind
    // the question.
    ml->showDialogWithStringAndTwoBtn(lang("c_tiantisai_exitTianti").c_str(), this,
                                      callfunc_selector(TiantisaiLayer::closeLayer), nullptr, nullptr, "");
    // A question kept from an earlier tap goes first, so the lookup by tag below cannot find it in
    // place of the new one.
    dropQuestion();
    mQuestion = ml->getChildByTag(DialogOps::kTagTwoButtonDialog);
    // Retained so that the pointer stays valid after the dialog has closed by one of its own
    // buttons.
    if (mQuestion) mQuestion->retain();
}

// The question names this screen as its target: it goes with the screen
// (a replay may close the screen while the question is still up).
void TiantisaiLayer::dropQuestion() {
    if (!mQuestion) return;
    // A dialog that has already closed has no parent any more, and then just the reference is
    // given back.
    if (mQuestion->getParent()) mQuestion->removeFromParentAndCleanup(true);
    mQuestion->release();
    mQuestion = nullptr;
}

// Sends no leave call, so the server is not told that the player gave up the queue.
void TiantisaiLayer::closeLayer() { MainLayer::share()->goOutTiantisaiLayer(); }

// ---------------------------------------------------------------- answers

void TiantisaiLayer::NetCmdReceived(MProtocolType type, void*) {
    MainLayer* ml = MainLayer::share();
    switch (type) {
    case PT_TiantisaiAdd:
        runAction(eng::CallFunc::create([this] { onJoined(); }));
        break;
    case PT_TiantisaiLeave:
        runAction(eng::CallFunc::create([this] { onLeft(); }));
        break;
    case PT_TiantisaiSort:
        // The inner function holds `ml` and not `this`, because it runs after the screen has been
        // taken out.
        runAction(eng::CallFunc::create([this, ml] { replacedBy(this, [ml] { ml->gotoTiantisaiSortLayer(); }); }));
        break;
    case PT_TiantisaiShopRows:
        runAction(eng::CallFunc::create([this, ml] { replacedBy(this, [ml] { ml->gotoTiantisaiShopLayer(); }); }));
        break;
    case PT_TiantisaiJL:
        runAction(eng::CallFunc::create([this, ml] { replacedBy(this, [ml] { ml->gotoTiantisaiJLLayer(); }); }));
        break;
    case PT_GetReport:
        runAction(eng::CallFunc::create([this, ml] {
            replacedBy(this, [ml] {
                // A replay leaves the main UI as well as this screen, and the UI goes out before
                // the match screen is opened.
                ml->goOutMainUI();
                ml->gotoMatchReady();
            });
        }));
        break;
    default:
        break;
    }
}

// A report that never came leaves no code behind for the next replay. A
// refused join changes nothing here: the queue stays as the tap set it and
// the player leaves it with the same button.
void TiantisaiLayer::NetCmdFailed(MProtocolType type) {
    if (type == PT_GetReport) Results::setComeFrom(0);
}
