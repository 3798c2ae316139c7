/*
 * Builds the seven-day screen from two sources, the fixed table in CSevenDayGiftConfig and the
 * player's day block in MNetData. CreateLayer lays out the all-days panel, the day column and an
 * empty detail panel; showDay then fills the detail and runs again for a tapped day. Days count
 * from 0 in this class but from 1 in the table and in the claim request, hence the d + 1 steps. A
 * day's claim leaves through btn_Get_Callback, and its answer returns through NetCmdReceived,
 * which changes that day's state picture. A timer lowers the countdown that showDay has set.
 */
#include "welfare/CDayinfo.h"

#include <algorithm>

#include "app/MainLayer.h"
#include "city/FunctionButtons.h"
#include "data/EntryBlocks.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/TextFit.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "welfare/WelfareArt.h"
#include "welfare/WelfareRules.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {

const eng::Color3B kWhite(255, 255, 255);
const eng::Vec2 kLeft(0, 0.5f);

void click() { AudioManager::share()->playEffectClickButton(); }

// A key without a record yields a shared empty record, so callers can read name or rewards without
// a null check; they then get empty texts and an amount of 0.
const SSevendaygiteInfo& recordOf(int key) {
    static const SSevendaygiteInfo kNone;
    const SSevendaygiteInfo* r = CSevenDayGiftConfig::share()->getEquipMakeConfigInfoByItemID(key);
    return r ? *r : kNone;
}

// The day of a position as the last answer left it (a zero day when missing).
infoMap dayAt(int d) {
    // The block is keyed by position, 0 for the first day, unlike the table that recordOf reads.
    const auto& days = MNetData::share()->block<DayInfoBlock>().days;
    auto it = days.find(d);
    return it == days.end() ? infoMap() : it->second;
}

}  // namespace

CDayinfo* CDayinfo::create() { return finishCreate(new CDayinfo()); }

// The sheet added in CreateLayer is released here and not in onExit, so it stays loaded for as
// long as the layer object exists.
CDayinfo::~CDayinfo() { screenart::removeSheet(kSheet); }

// Takes back the mask that CreateLayer put up; the two calls must stay paired.
void CDayinfo::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void CDayinfo::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    eng::Size size;
    // The point o serves as the background's top left corner: x offsets are added to it and y
    // offsets subtracted, since y grows upwards.
    const eng::Vec2 o = screenart::centredBackground(this, "public_bluebackground.png", &size);
    MButton* close = screenart::button(0, 0, "public_blueLayerCloseBtn_up.png", "public_blueLayerCloseBtn_down.png",
                                       this, menu_selector(CDayinfo::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 5, 5);
    if (close) addChild(close, 10);
    screenart::placePicture(this, "dayInfoTag.png", eng::Vec2(0.5f, 1), o.x + size.width / 2, o.y - 8, 2);

    // The all-days panel under the title, the day column and the detail
    // panel under it.
    eng::Sprite* all = screenart::placePicture(this, "writing.png", eng::Vec2(0.5f, 1), o.x + size.width / 2, o.y - 45, 1);
    all->setTag(kTagAllDays);
    // The column and the detail panel share this top edge. With a title panel 90 high it lies at
    // o.y - 45 - 90 - 5, that is o.y - 140.
    const float below = o.y - 45 - all->getContentSize().height - 5;
    mColumn = screenart::placePicture(this, "dayInfo_leftbase.png", eng::Vec2(0, 1), o.x + 15, below, 1);
    const eng::Size column = mColumn->getContentSize();

    const DayInfoBlock& block = MNetData::share()->block<DayInfoBlock>();
    float y = column.height;
    for (int d = 0; d < kDays; ++d) {
        MToggleButton* t = screenart::toggle(0, 0, "whiteBorder.png", "whiteBorder_down.png", this,
                                             menu_selector(CDayinfo::btn_Day_Callback));
        // Both lists get an entry for each position before the null check, so index d keeps
        // meaning day d even when a toggle could not be made. Such a day also leaves no gap in the
        // column, because y is lowered only at the end of the loop.
        mToggles.push_back(t);
        mStateImages.push_back(nullptr);
        if (!t) continue;
        t->setTag(d);
        // btn_Day_Callback reads the day to show from this number.
        t->mUserNumber = d;
        // A tap on the selected day keeps it.
        t->mLockOffMode = true;
        const eng::Size ts = t->getNormalImg()->getContentSize();
        t->setAnchorPoint(eng::Vec2(0.5f, 1));
        t->setPosition(column.width / 2, y);
        mColumn->addChild(t, 2);
        const float cy = y - ts.height / 2;
        const float left = column.width / 2 - ts.width / 2;
        MLabel* caption = welfareart::text(mColumn, welfareart::lang("c_dayInfo_" + std::to_string(d + 1)), 18,
                                           left + 8, cy, kLeft, kWhite, 3);
        // The name starts 8 after the caption but never further right than left + 72, which keeps
        // the names roughly in line. A caption 40 wide gives left + 56; one 60 wide would give
        // left + 76 and is held at left + 72.
        const float nameX = caption ? std::min(left + 72, left + 8 + caption->getContentSize().width + 8) : left + 72;
        MLabel* name =
            welfareart::text(mColumn, welfareart::lang(recordOf(d + 1).name), 18, nameX, cy, kLeft, kWhite, 3);
        // The day's name ends before its state image begins.
        float nameRight = left + ts.width - 8;
        // A state without a picture gives null: the slot stays null and the name may run to 8
        // before the toggle's right edge. With a picture 50 wide the limit moves to 35 + 25 + 4 =
        // 64 before that edge.
        if (const char* pic = welfare::dayStateImage(dayAt(d))) {
            eng::Sprite* s = screenart::placePicture(mColumn, pic, eng::Vec2(0.5f, 0.5f), left + ts.width - 35, cy, 3);
            mStateImages.back() = s;
            nameRight = std::min(nameRight, left + ts.width - 35 - s->getContentSize().width / 2 - 4);
        }
        textfit::toWidth(name, nameRight - nameX);
        y -= ts.height;
    }

    mDetail = screenart::placePicture(this, "greenFrame.png", eng::Vec2(0, 1), o.x + 15 + column.width + 10, below, 1);
    mDetail->setTag(kTagDetail);

    // The all-days rewards and their claim.
    const std::vector<std::string> entries = datatext::split(recordOf(CSevenDayGiftConfig::kAllDays).rewards, ',');
    for (size_t k = 0; k < entries.size(); ++k) {
        std::string count;
        const Item* item = welfareart::entryItem(entries[k], false, &count);
        if (!item) continue;
        // The place follows the entry's index, so the slots stand at 550, 630, 710 and so on, and
        // an entry that names no item leaves its place empty instead of moving the later ones.
        const float x = 550 + 80 * static_cast<float>(k);
        screenart::placePicture(all, "equippedBottomFrame.png", eng::Vec2(0.5f, 0.5f), x, 30, 1);
        if (MButton* b = welfareart::itemButton(item, this, menu_selector(CDayinfo::btn_Item_Callback))) {
            b->setPosition(x, 30);
            b->setTag(static_cast<int>(k));
            all->addChild(b, 2);
        }
        // A count that reads as zero is not printed, so the picture stands alone.
        if (datatext::toIntTrunc(count) != 0)
            welfareart::text(all, count, 18, x + 28, 4, eng::Vec2(1, 0), kWhite, 3);
    }
    mReceiveAll = screenart::placeButton(all, "receive_up.png", "receive_down.png", this,
                                         menu_selector(CDayinfo::btn_ReceiveAll_Callback), 675, 53,
                                         eng::Vec2(0.5f, 0.5f), 3);
    if (mReceiveAll) {
        mReceiveAll->setTag(kTagReceiveAll);
        // Claimability is judged once, when the layer is built; after that,
        // btn_ReceiveAll_Callback turns the button off.
        mReceiveAll->setEnabled(welfare::allDaysClaimable(block));
    }

    schedule(schedule_selector(CDayinfo::countdownStep), 1.0f);
    // This must follow the column and the detail panel: showDay indexes mToggles for each of the
    // seven days and returns at once while mDetail is null.
    showDay(0);
    openWithMoveToRight();
}

// Replaces the state picture of one day, or adds it where there was none. The range check also
// turns away -1, the value of mClaimedDay before a first claim.
void CDayinfo::setStateImage(int d, const char* picture) {
    if (d < 0 || d >= kDays) return;
    eng::Sprite*& s = mStateImages[static_cast<size_t>(d)];
    if (s) s->removeFromParentAndCleanup(true);
    // The slot is cleared before the early return below, so it cannot keep pointing at the picture
    // just removed.
    s = nullptr;
    MToggleButton* t = mToggles[static_cast<size_t>(d)];
    if (!t || !mColumn) return;
    // This repeats the placing done in CreateLayer. The toggle is anchored at its top centre, so
    // its y is the top edge and half the height below it is the middle.
    const eng::Size ts = t->getNormalImg()->getContentSize();
    const float left = mColumn->getContentSize().width / 2 - ts.width / 2;
    s = screenart::placePicture(mColumn, picture, eng::Vec2(0.5f, 0.5f), left + ts.width - 35,
                                t->getPositionY() - ts.height / 2, 3);
}

void CDayinfo::showDay(int d) {
    if (d < 0 || d >= kDays || !mDetail) return;
    mShownDay = d;
    // The toggles know nothing of one another, so the whole column is set here to leave exactly
    // the shown day selected.
    for (int i = 0; i < kDays; ++i) {
        MToggleButton* t = mToggles[static_cast<size_t>(i)];
        if (!t) continue;
        if (i == d) t->selected();
        else t->unSelected();
    }
    // A copy is kept because btn_Hint_Callback needs the hint of the shown day later.
    mCurrent = recordOf(d + 1);
    // This removes the former labels and buttons, so mGet, mTarget and the two countdown pointers
    // are stale until they are set again below. An early return added in between would leave
    // countdownStep with a dead label. The day toggles belong to mColumn, so the one whose tap led
    // here survives.
    mDetail->removeAllChildrenWithCleanup(true);
    mGet = nullptr;
    const eng::Size ps = mDetail->getContentSize();
    const infoMap day = dayAt(d);

    screenart::placePicture(mDetail, "completionAward.png", eng::Vec2(0, 0.5f), 15, ps.height - 25, 1);
    if (MButton* hint = screenart::placeButton(mDetail, "dayInfo_gongnueBtn1.png", "dayInfo_gongnueBtn2.png", this,
                                               menu_selector(CDayinfo::btn_Hint_Callback), ps.width - 30,
                                               ps.height - 25, eng::Vec2(0.5f, 0.5f), 2))
        hint->mUserNumber = d;
    welfareart::text(mDetail,
                     welfareart::lang("c_dayInfo_enterGame") + std::to_string(d + 1) + welfareart::lang("c_dayInfo_day"),
                     18, 15, ps.height - 60, kLeft, kWhite);
    // The brackets show progress against the goal, for example (3/5) for jinduA 3 and jinduB 5.
    mTarget = welfareart::text(mDetail,
                               mCurrent.target + " (" + std::to_string(day.jinduA) + "/" + std::to_string(day.jinduB) + ") ",
                               18, 15, ps.height - 90, kLeft, kWhite);

    const std::vector<std::string> entries = datatext::split(mCurrent.rewards, ',');
    const Item* first = nullptr;
    // The describing text starts right of the last slot drawn. Three valid entries stand at 80,
    // 160 and 240, which puts it at 285. Only the first item found is described.
    float right = 80;
    for (size_t k = 0; k < entries.size(); ++k) {
        std::string count;
        const Item* item = welfareart::entryItem(entries[k], false, &count);
        if (!item) continue;
        const float x = 80 + 80 * static_cast<float>(k);
        screenart::placePicture(mDetail, "equippedBottomFrame.png", eng::Vec2(0.5f, 0.5f), x, 90, 1);
        eng::Sprite* icon = welfareart::itemPicture(item);
        icon->setPosition(x, 90);
        mDetail->addChild(icon, 2);
        if (datatext::toIntTrunc(count) != 0)
            welfareart::text(mDetail, count, 16, x + 28, 64, eng::Vec2(1, 0), kWhite);
        if (!first) first = item;
        right = x + 45;
    }
    if (first) {
        welfareart::text(mDetail, first->name, 16, right, 120, kLeft, kWhite);
        welfareart::text(mDetail, welfareart::lang("c_MyPack_stackNum") + std::to_string(first->stackLimit), 16, right,
                         100, kLeft, kWhite);
        // The text wraps in a box of 225 by 80 and hangs down from its top left corner, below the
        // stack line.
        MLabel* desc = MLabel::create(first->desc, "Arial", 16, eng::Size(225, 80), eng::TextHAlignment::LEFT);
        desc->setAnchorPoint(eng::Vec2(0, 1));
        desc->setPosition(right, 90);
        mDetail->addChild(desc, 3);
    }

    MLabel* caption = welfareart::text(mDetail, welfareart::lang("c_dayInfo_amountRMB"), 18, 15, ps.height - 120, kLeft, kWhite);
    // Caption, amount and unit form one line, each placed from the measured width of the one
    // before. A caption 100 wide puts the amount at 119, and an amount 30 wide puts the unit at
    // 153.
    const float ax = 15 + caption->getContentSize().width + 4;
    MLabel* amount = welfareart::text(mDetail, std::to_string(mCurrent.amount), 22, ax, ps.height - 120, kLeft,
                                      eng::Color3B(255, 0, 0));
    welfareart::text(mDetail, welfareart::lang("c_dayInfo_yuan"), 18, ax + amount->getContentSize().width + 4,
                     ps.height - 120, kLeft, kWhite);

    mGet = screenart::placeButton(mDetail, "getaward_up.png", "getaward_down.png", this,
                                  menu_selector(CDayinfo::btn_Get_Callback), ps.width - 80, 35, eng::Vec2(0.5f, 0.5f), 2);
    if (mGet) {
        mGet->setTag(d);
        mGet->mUserNumber = d;
        mGet->setEnabled(welfare::dayClaimable(day));
        // A day already taken shows the taken picture from the start, the same one
        // btn_Get_Callback sets on a tap.
        if (day.get != 0) mGet->setSelectedImg(screenart::frame("alreadygetaward.png"));
    }

    // The time passed since the block's log moment, by the server's clock. Widening comes before
    // the subtraction, so the difference is not worked out in a narrower type.
    const long long elapsed =
        static_cast<long long>(MNetData::share()->currentServerTime()) - MNetData::share()->block<DayInfoBlock>().log;
    mCountdown = welfare::dayCountdown(d, elapsed);
    mCountdownBase = screenart::placePicture(mDetail, "timebase.png", eng::Vec2(0.5f, 0.5f), ps.width - 80,
                                             ps.height - 90, 1);
    mCountdownLabel = welfareart::text(mDetail, "00:00:00", 18, ps.width - 80, ps.height - 90,
                                       eng::Vec2(0.5f, 0.5f), eng::Color3B(0, 0, 0), 2);
    // A day that has already begun shows no clock. Both parts are still created, so the pointers
    // are valid for every shown day.
    const bool shown = mCountdown > 0;
    mCountdownBase->setVisible(shown);
    mCountdownLabel->setVisible(shown);
}

void CDayinfo::countdownStep(float) {
    // Stops at zero, so the value never turns negative; the step from 1 to 0 still writes its
    // text.
    if (mCountdown <= 0 || !mCountdownLabel) return;
    --mCountdown;
    mCountdownLabel->setString(Utils::clockText(mCountdown));
}

void CDayinfo::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_DayInfoGetDayReward) return;
    // The handler runs as an action of this layer instead of being called directly from the
    // dispatch.
    runAction(eng::CallFunc::create([this] { NetCmd_dayinfoGetday_Callback(); }));
}

void CDayinfo::NetCmd_dayinfoGetday_Callback() {
    // The answer's data is not read; the day is the one btn_Get_Callback remembered when it sent
    // the claim.
    setStateImage(mClaimedDay, "already_get_award.png");
}

void CDayinfo::btn_Day_Callback(eng::Ref* sender) {
    auto* t = dynamic_cast<MToggleButton*>(sender);
    if (t) showDay(t->mUserNumber);
}

void CDayinfo::btn_Hint_Callback(eng::Ref*) { MainLayer::share()->showDialogWithString(mCurrent.hint.c_str()); }

void CDayinfo::btn_Get_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    // Remembered before the request goes out, because the answer's handler relies on it. The
    // player may have moved to another day by then, so mShownDay would not do.
    mClaimedDay = b->mUserNumber;
    b->setSelectedImg(screenart::frame("alreadygetaward.png"));
    // Off until the day's detail is built again, also when the claim is
    // refused: a second tap could only be refused again.
    b->setEnabled(false);
    // The request counts days from 1: position 0 asks for day 1.
    MyDatabase::share()->RDayInfo_getDayPacket(mClaimedDay + 1);
}

void CDayinfo::btn_ReceiveAll_Callback(eng::Ref*) {
    if (!mReceiveAll) return;
    mReceiveAll->setSelectedImg(screenart::frame("receive_end_up.png"));
    // NetCmdReceived has no branch for this claim, so the button changes here, at the tap, and not
    // on an answer.
    mReceiveAll->setEnabled(false);
    click();
    MyDatabase::share()->RDayInfo_getAll();
}

void CDayinfo::btn_Item_Callback(eng::Ref* sender) { welfareart::openItem(sender); }

void CDayinfo::btn_Close_Callback(eng::Ref*) {
    click();
    // After this call no member is touched, only statics and singletons, so the next step does not
    // depend on the layer still being there.
    MainLayer::share()->goOutDayInfo();
    // After login the welfare events come next.
    if (FunctionButtons::m_bopenAnnounce) MyDatabase::share()->RActivitiesShow();
}
