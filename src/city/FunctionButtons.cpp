/*
 * Runs the city's button bar: it lays out the buttons, sends the request behind each press and
 * opens the matching window when the answer arrives. A press usually goes through a Btn_ callback
 * to MyDatabase; the answer comes back to NetCmdReceived, which finds its row in routes() and runs
 * the work as an action on this layer. Pending flags tell an answer to a press from one that other
 * code asked for. Besides this it shows the task and mail counters, counts down to the online
 * reward and switches between the main buttons and the other-functions panel.
 */
#include "city/FunctionButtons.h"
#include "eng/Numbers.h"

#include <ctime>

#include "city/CityArt.h"
#include "city/CityHooks.h"
#include "city/NewUIFuntionbuttons.h"
#include "city/OpenFuncConfig.h"
#include "data/ChatRoomConfig.h"
#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/SpriteFrame.h"
#include "events/EventCalls.h"
#include "guide/GuideKey.h"
#include "framework/AudioManager.h"
#include "framework/LoadManager.h"
#include "framework/MLanguage.h"
#include "framework/ScreenRect.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "platform/CallJava.h"
#include "platform/VersionCompare.h"
#include "update/MVersionManager.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

// Set by a press on the activities button and used up by the first activity answer that opens the
// window. Being static, it is shared by all instances and outlives the layer.
bool FunctionButtons::m_bopenAnnounce = false;
// Static, so the seven-day badge stays hidden after a press even when the layer is built again.
bool FunctionButtons::m_bSevenDayOpened = false;

namespace {

constexpr const char* kMinChatVersion = "1.0.3";
constexpr int kBallbetHistory = 911;
constexpr int kBallbetCurrent = 912;

void click() { AudioManager::share()->playEffectClickButton(); }

const std::string& clientVersion() { return MVersionManager::share()->getLocalClientVersion(); }

// The flag getters share one signature so that the route table can hold them side by side; the two
// here ignore the argument because their flags do not live in the instance.
bool* announceFlag(FunctionButtons*) { return &FunctionButtons::m_bopenAnnounce; }
bool* ladderFlag(FunctionButtons*) { return &MyDatabase::share()->mOpenLadderPending; }

// The buttons: images, container (false: main, true: other), place, anchor.
struct ButtonRow {
    const char* up;
    const char* down;
    bool other;
    float x, y;
    float ax, ay;
    void (FunctionButtons::*onTouch)(eng::Ref*);
    // The member that keeps the button for later use; null when no other code needs to reach it.
    MButton* FunctionButtons::*slot;
};

// The feature row, in its order: images and touch; `shown` (null: always)
// decides when the bar is built whether the button takes a place.
struct FeatureRow {
    const char* up;
    const char* down;
    void (FunctionButtons::*onTouch)(eng::Ref*);
    bool (*shown)();
};

bool firstRechargeOpen() { return MNetData::share()->firstRecharge; }

// exists() is asked first, so share() is not called when there is no guide.
bool guiding() { return GuideKey::exists() && GuideKey::share()->guiding; }

MLabel* counterOn(MButton* b) {
    MLabel* l = cityart::label("", 25);
    l->setColor(eng::Color3B(255, 0, 0));
    l->setPosition(55, 35);
    l->setVisible(false);
    b->addChild(l, 10);
    return l;
}

// A missing label is accepted because its button may not have been created. At zero or below the
// label is only hidden and keeps its old text.
void showCount(MLabel* l, int n) {
    if (!l) return;
    l->setVisible(n >= 1);
    if (n >= 1) l->setString(Utils::longtostr(n));
}

}  // namespace

bool* FunctionButtons::packFlag(FunctionButtons* f) { return &f->mPackPending; }
bool* FunctionButtons::ballbetFlag(FunctionButtons* f) { return &f->mBallbetPending; }

// The table that ties an answer to its work. A row with a flag works only if that flag was set by
// a press; a row with a null flag works on each answer of its type. All the activity kinds share
// one flag and one method, since they open the same window.
const FunctionButtons::Route* FunctionButtons::routes(int* count) {
    using F = FunctionButtons;
    static const Route kRoutes[] = {
        {PT_InitPackData, packFlag, &F::onPack},
        {PT_FormationGetInfo, nullptr, &F::onFormation},
        {PT_GetCurStepMainTaskNumber, nullptr, &F::onTaskNumber},
        {PT_GetCurStepMainTaskInfo, nullptr, &F::onTask},
        {PT_GetRankSortInfo, nullptr, &F::onRankSort},
        {PT_GetMailMessageNumber, nullptr, &F::onMailNumber},
        {PT_GetOnlineRewardInfo, nullptr, &F::onOnlineReward},
        {PT_GetOnlineReward, nullptr, &F::onOnlineReward},
        {PT_ShowActivities, nullptr, &F::onShowActivities},
        {PT_ActivitiesUpLv, announceFlag, &F::onActivity},
        {PT_ActivitiesMoney, announceFlag, &F::onActivity},
        {PT_Activitiescollect, announceFlag, &F::onActivity},
        {PT_ActivitiesReward, announceFlag, &F::onActivity},
        {PT_Activitiesallcost, announceFlag, &F::onActivity},
        {PT_ActivitiesallEuroCost, announceFlag, &F::onActivity},
        {PT_ActivitiesTeamAp, announceFlag, &F::onActivity},
        {PT_ActivitiesStageInfo, announceFlag, &F::onActivity},
        {PT_ActivitiesSortlv, announceFlag, &F::onActivity},
        {PT_ActivitiesSingleExchange, announceFlag, &F::onActivity},
        {PT_DayInfoReward, nullptr, &F::onDayInfo},
        {PT_Ecup, nullptr, &F::onEcup},
        {PT_FirstRechageInfo, nullptr, &F::onFirstRecharge},
        {PT_TiantisaiInfo, nullptr, &F::onLadderInfo},
        {PT_TiantisaiSort, ladderFlag, &F::onLadderSort},
        {PT_MySteriousClassinfo, nullptr, &F::onMysterious},
        {PT_BallbetGetGameInfo, ballbetFlag, &F::onBallbet},
    };
    // Callers that need only the table may pass null for the count.
    if (count) *count = static_cast<int>(sizeof(kRoutes) / sizeof(kRoutes[0]));
    return kRoutes;
}

FunctionButtons* FunctionButtons::create() { return eng::createAutoreleased<FunctionButtons>(); }

void FunctionButtons::CreateLayer() {
    const eng::Rect screen = ScreenRect::GetScreenRect();
    const float W = screen.size.width;
    const float H = screen.size.height;
    // Two containers share the layer and one is visible at a time: the main buttons at first, the
    // other-functions panel once showSetFuntion() switches them.
    mMain = eng::Node::create();
    mMain->setPosition(0, 0);
    addChild(mMain);
    mOther = eng::Node::create();
    mOther->setPosition(0, 0);
    mOther->setVisible(false);
    addChild(mOther);

    using F = FunctionButtons;
    static const ButtonRow kButtons[] = {
        {"desk_btn_funtion_up.png", "desk_btn_funtion_down.png", false, 755, 360, 0.5f, 0.5f,
         &F::Btn_NewFuntionUI_Callback, nullptr},
        {"desk_btn_newset_up.png", "desk_btn_newset_down.png", false, 10, 205, 0, 0.5f,
         &F::Btn_NewSetFuntionUI_Callback, nullptr},
        {"desk_btn_task_up.png", "desk_btn_task_down.png", false, 10, 10, 0, 0, &F::Btn_Task_Callback, &F::mTask},
        {"desk_btn_worldRoad_Ballbet_up.png", "desk_btn_worldRoad_Ballbet_down.png", false, 15, 320, 0, 0,
         &F::Btn_Ballbet_Callback, nullptr},
        {"desk_btn_message_up.png", "desk_btn_message_down.png", false, 15, 100, 0, 0, &F::Btn_Message_Callback,
         &F::mMail},
        {"desk_btn_formation_up.png", "desk_btn_formation_down.png", false, 510, 5, 0, 0,
         &F::Btn_Formation_Callback, &F::mFormation},
        {"desk_btn_pack_up.png", "desk_btn_pack_down.png", false, 610, 5, 0, 0, &F::Btn_Pack_Callback, &F::mPack},
        {"desk_btn_player_up.png", "desk_btn_player_down.png", false, 710, 10, 0, 0, &F::Btn_Player_Callback,
         &F::mPlayers},
        {"desk_btn_set_up.png", nullptr, true, 40, 330, 0, 0, &F::Btn_Set_Callback, &F::mSet},
        {"desk_btn_chat_up.png", nullptr, true, 160, 330, 0, 0, &F::Btn_Chat_Callback, &F::mChat},
        {"desk_btn_rank_up.png", nullptr, true, 280, 330, 0, 0, &F::Btn_Rank_Callback, &F::mRank},
    };
    for (const ButtonRow& r : kButtons) {
        // The cast to the engine's general handler type holds only because the target passed
        // along, `this`, is a FunctionButtons. The same goes for the feature row.
        MButton* b = cityart::button(r.x, r.y, r.up, r.down, this, static_cast<eng::SEL_MenuHandler>(r.onTouch));
        if (!b) continue;
        b->setAnchorPoint(eng::Vec2(r.ax, r.ay));
        if (r.other)
            mOther->addChild(b, 200);
        else
            mMain->addChild(b);
        // A button that could not be created leaves its member as it was, which is why later code
        // tests these pointers before using them.
        if (r.slot) this->*r.slot = b;
    }
    addFeatureRow(W, H);
    if (mTask) mTaskCounter = counterOn(mTask);
    if (mMail) mMailCounter = counterOn(mMail);

    mOnlineNode = eng::Node::create();
    mOnlineNode->setPosition(W - 75, H - 340);
    mMain->addChild(mOnlineNode);
    mOnlineButton = cityart::button(0, 0, "desk_btn_online_reward_up.png", nullptr, this,
                                    menu_selector(FunctionButtons::Btn_OnlineReward_Callback));
    // Without the button the width counts as 0, and the time and the ready picture are centred on
    // the node's origin instead.
    const float bw = mOnlineButton ? mOnlineButton->getContentSize().width : 0;
    if (mOnlineButton) mOnlineNode->addChild(mOnlineButton);
    mOnlineTime = cityart::label("00:00:00", 18);
    mOnlineTime->setColor(eng::Color3B(255, 0, 0));
    mOnlineTime->setAnchorPoint(eng::Vec2(0.5f, 1));
    mOnlineTime->setPosition(bw / 2, 5);
    mOnlineNode->addChild(mOnlineTime);
    mOnlineReady = cityart::frame("desk_btn_online_reward_get.png");
    mOnlineReady->setAnchorPoint(eng::Vec2(0.5f, 1));
    mOnlineReady->setPosition(bw / 2, 2);
    mOnlineReady->setVisible(false);
    mOnlineNode->addChild(mOnlineReady);
    // Needs mOnlineNode, so it comes after the node is built.
    updateOnLineRewardVisibility();

    refreshTaskNumber();
    refreshMessageNumber();
    checkFeastHours();
    mTicker.restart();
    // Comes last because update() may reach mOnlineTime and mOnlineReady, which are used there
    // without a null test.
    scheduleUpdate();
}

// One row under the money bar from the right, a step apart, the next row a
// step lower; a button that is not shown takes no place.
void FunctionButtons::addFeatureRow(float W, float H) {
    using F = FunctionButtons;
    static const FeatureRow kRow[] = {
        {"Welfare_activities_up.png", nullptr, &F::Btn_Activities_CallBack, nullptr},
        {"desk_btn_active_degree_up.png", nullptr, &F::Btn_Active_Callback, nullptr},
        {"desk_btn_sevenday_up.png", nullptr, &F::Btn_dayinfo_CallBack, nullptr},
        {"desk_btn_energy_up.png", nullptr, &F::Btn_Energy_Callback, nullptr},
        {"desk_btn_FirstRechageup.png", nullptr, &F::Btn_FirstRechage_Callback, &firstRechargeOpen},
        {"desk_btn_doubleFeed_up.png", "desk_btn_doubleFeed_down.png", &F::Btn_DoubleFeed_Callback, nullptr},
        {"desk_btn_ecup_up.png", nullptr, &F::Btn_Ecup_Callback, nullptr},
        {"desk_btn_tiantisai_up.png", nullptr, &F::Btn_Tiantisai_Callback, nullptr},
        {"desk_btn_mysteriousMainEntry_up.png", nullptr, &F::Btn_mysterious_Callback, nullptr},
    };
    mFeatures.clear();
    for (const FeatureRow& r : kRow) {
        // Evaluated only while the row is being built; a condition that changes later does not add
        // or remove the button by itself.
        if (r.shown && !r.shown()) continue;
        // The place is the number of buttons already put down, not the index in the table, so a
        // skipped row leaves no gap.
        const int place = static_cast<int>(mFeatures.size());
        // The remainder gives the column, counted from the right, and the quotient the row. If
        // kRowPlaces were 5, place 6 would stand in column 1 of row 1, one step left and one step
        // down from the first button.
        const float x = W - kRowRightInset - kRowStep * static_cast<float>(place % kRowPlaces);
        const float y = H - kRowTopInset - kRowStep * static_cast<float>(place / kRowPlaces);
        MButton* b = cityart::button(x, y, r.up, r.down, this, static_cast<eng::SEL_MenuHandler>(r.onTouch));
        if (!b) continue;
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        mMain->addChild(b);
        mFeatures.push_back(b);
        // Recognised by its handler, because its place in mFeatures depends on which buttons
        // before it were created.
        if (r.onTouch == &F::Btn_dayinfo_CallBack) mSevenDay = b;
    }
    refreshSevenBtn();
}

void FunctionButtons::refreshSevenBtn() {
    if (!mSevenDay) return;
    // The badge is built once and afterwards only shown or hidden, so repeated calls do not stack
    // animations. After a press has removed it, another call builds a new one, which stays hidden
    // because m_bSevenDayOpened is set.
    eng::Node* badge = mSevenDay->getChildByTag(kTagSevenDayBadge);
    if (!badge) {
        LoadManager::loadSheet(kSevenDayBadgeSheet);
        eng::Sprite* s = cityart::frame("dayInfo_action_1.png");
        s->setPosition(mSevenDay->getContentSize().width / 2, mSevenDay->getContentSize().height / 2);
        // Looped only with its frames: an animation of none takes no time.
        if (eng::SpriteFrameCache::getInstance()->spriteFrameByName("dayInfo_action_1.png"))
            if (eng::Animate* a = DialogOps::createAnimateForFrameAni(kSevenDayBadgeFrames, 0.04f, "dayInfo_action_"))
                s->runAction(eng::RepeatForever::create(a));
        mSevenDay->addChild(s, 5, kTagSevenDayBadge);
        badge = s;
    }
    // Hidden while the guide is running, so this has to be called again for the badge to appear
    // once the guide has ended.
    badge->setVisible(!guiding() && !m_bSevenDayOpened);
}

// ---------------------------------------------------------------- answers

void FunctionButtons::NetCmdReceived(MProtocolType type, void*) {
    // The work is queued as an action instead of being done inside the network callback. The first
    // row with the type ends the search, so a second row for the same type would have no effect.
    int n = 0;
    const Route* r = routes(&n);
    for (int i = 0; i < n; ++i) {
        if (r[i].type != type) continue;
        // Copied so that the lambda holds its own row, independent of the loop.
        const Route route = r[i];
        runAction(eng::CallFunc::create([this, route] {
            if (route.flag) {
                bool* flag = route.flag(this);
                // Read and cleared before the work, so one press opens one window. A press on the
                // pack button sets mPackPending and its answer opens the bag; the PT_InitPackData
                // answer to a request made by FuncPromptDialog after a cup reward finds the flag
                // false and opens nothing.
                const bool wanted = *flag;
                *flag = false;
                if (!wanted) return;
            }
            (this->*route.work)();
        }));
        return;
    }
}

void FunctionButtons::NetCmdFailed(MProtocolType type) {
    int n = 0;
    const Route* r = routes(&n);
    // The press is over once its request has failed; a flag left standing would let a later
    // answer, asked for by other code, open the window.
    for (int i = 0; i < n; ++i)
        if (r[i].type == type && r[i].flag) *r[i].flag(this) = false;
    // The activities list is asked for the window that the kind answers open.
    if (type == PT_ShowActivities) m_bopenAnnounce = false;
    // The ladder takes two requests, and its flag belongs to the second one. When the first fails
    // the second is not sent, so the loop above would not clear the flag.
    if (type == PT_TiantisaiInfo) MyDatabase::share()->mOpenLadderPending = false;
}

void FunctionButtons::onPack() {
    city::open(city::kTagMyPack);
    AudioManager::share()->playEffectOpenPack();
}

void FunctionButtons::onFormation() {
    // A line-up answer that arrives while the window is open must not open a second one.
    if (city::isOpen(city::kTagFormation)) return;
    city::open(city::kTagFormation);
    click();
}

void FunctionButtons::onTask() {
    // The same answer serves an open task window, which is refreshed in place without the click
    // sound.
    if (city::isOpen(city::kTagMyTask)) {
        city::refresh(city::kTagMyTask);
        return;
    }
    city::open(city::kTagMyTask);
    click();
}

void FunctionButtons::onRankSort() {
    city::open(city::kTagRankSort);
    click();
}

void FunctionButtons::onOnlineReward() {
    MNetData* d = MNetData::share();
    // What is left is the reward's time minus the server's clock: a reward due at 1000 with the
    // clock at 940 leaves 60 seconds. A negative result is raised to 0 by
    // refreshOnlineRewardTime().
    mOnlineRemaining = eng::satSub(d->block<OnlineRewardBlock>().time, d->currentServerTime());
    // Restarted so that seconds which passed before this answer are not taken off the new figure.
    mTicker.restart();
    refreshOnlineRewardTime();
    updateOnLineRewardVisibility();
}

void FunctionButtons::onShowActivities() {
    const ActivitiesState& a = MNetData::share()->block<ActivitiesState>();
    if (a.ShowActivitiesList.empty()) return;
    // Only the first activity in the list decides how the window is reached.
    const ShowActivitiesTypeId& first = a.ShowActivitiesList.front();
    // These two kinds need no further request, so the window opens at once. The flag is cleared
    // here because no kind answer follows to use it up; otherwise one requested elsewhere would
    // open the window again.
    if (first.type == "code" || first.type == "text") {
        city::open(city::kTagAnnouncement);
        m_bopenAnnounce = false;
        return;
    }
    // The other kinds need their own data first. Their answer leads to onActivity(), which opens
    // the window if the flag is still set.
    eventcalls::sendKindInfo(first.type, first.id);
}

void FunctionButtons::onActivity() { city::open(city::kTagAnnouncement); }
void FunctionButtons::onDayInfo() { city::open(city::kTagDayInfo); }
void FunctionButtons::onEcup() { city::open(city::kTagEcup); }
void FunctionButtons::onFirstRecharge() { city::open(city::kTagFirstRecharge); }
// Second step of the ladder: the window waits for the sorted list, and onLadderSort() opens it
// only if a press set mOpenLadderPending.
void FunctionButtons::onLadderInfo() { MyDatabase::share()->RTiantisaiSortPacket(2, 0, 1, 10); }
void FunctionButtons::onLadderSort() { city::open(city::kTagTiantisai); }
void FunctionButtons::onMysterious() { city::open(city::kTagMysteriousShop); }

void FunctionButtons::onBallbet() {
    // A waiting award leads to the history page, otherwise the current game is shown.
    const bool award = MNetData::share()->block<BallbetState>().hasAwardWaiting();
    city::open(city::kTagBallbetGame, award ? kBallbetHistory : kBallbetCurrent);
}

// ---------------------------------------------------------------- counters and the online reward

void FunctionButtons::refreshTaskNumber() { showCount(mTaskCounter, MNetData::share()->counts.taskCount); }

void FunctionButtons::refreshMessageNumber() { showCount(mMailCounter, MNetData::share()->counts.mailTotal); }

std::string FunctionButtons::getRestTimeStringByTime(int s) { return Utils::clockText(s); }

void FunctionButtons::refreshOnlineRewardTime() {
    // More seconds can pass between two updates than were left: 2 left and 5 gone gives -3, which
    // must count as finished.
    if (mOnlineRemaining < 0) mOnlineRemaining = 0;
    const bool waiting = mOnlineRemaining > 0;
    mOnlineTime->setVisible(waiting);
    mOnlineReady->setVisible(!waiting);
    // While time remains the clock text is renewed; at zero the ready picture takes its place and
    // the reward window is told to refresh.
    if (waiting)
        mOnlineTime->setString(getRestTimeStringByTime(mOnlineRemaining));
    else
        city::refresh(city::kTagOnLineReward);
}

void FunctionButtons::updateOnLineRewardVisibility() {
    // With no award on offer the whole group disappears, button, clock and ready picture alike.
    mOnlineNode->setVisible(!MNetData::share()->block<OnlineRewardBlock>().award.empty());
}

void FunctionButtons::update(float) {
    // Taken on each frame, even with no countdown running, so that idle seconds do not pile up and
    // get charged to the next one.
    const int seconds = mTicker.take();
    // Most frames end here; the text is renewed only when at least one second has been counted.
    if (mOnlineRemaining <= 0 || seconds == 0) return;
    mOnlineRemaining -= seconds;
    refreshOnlineRewardTime();
}

void FunctionButtons::checkFeastHours() {
    const std::time_t now = static_cast<std::time_t>(MNetData::share()->currentServerTime());
    std::tm local{};
    // If the time cannot be converted, the feast state is left as it is.
    if (!localtime_r(&now, &local)) return;
    const int h = local.tm_hour;
    // The end hours are excluded: 13:59 still counts as feast time and 14:00 does not. The moment
    // comes from the server, but the hour is read in the device's time zone. Outside both spans
    // the feast state is cleared; inside them it is left alone.
    const bool feast = (h >= 12 && h < 14) || (h >= 18 && h < 20);
    if (!feast) MNetData::share()->heartbeat.feast = 0;
}

// ---------------------------------------------------------------- other-functions panel

void FunctionButtons::showSetFuntion() {
    mMain->setVisible(false);
    mOther->setVisible(true);
    // The window frame is added on the first opening only; later openings just switch visibility,
    // so frames do not pile up in mOther.
    if (mOtherBuilt) return;
    mOtherBuilt = true;
    cityart::blueWindow(mOther, "c_desk_newUi_other_mainlab", this, menu_selector(FunctionButtons::btn_OtherClose_Callback),
                        menu_selector(FunctionButtons::btn_OtherClose_Callback));
}

void FunctionButtons::hideSetFuntion() {
    // Switches visibility only; mOtherOpen is left to the callbacks that open and close the panel.
    mMain->setVisible(true);
    mOther->setVisible(false);
}

void FunctionButtons::btn_OtherClose_Callback(eng::Ref*) {
    hideSetFuntion();
    mOtherOpen = false;
}

// ---------------------------------------------------------------- buttons

void FunctionButtons::Btn_NewFuntionUI_Callback(eng::Ref*) {
    // A panel that already exists under the tag is shown again instead of being built anew, so it
    // keeps its state and the tag stays unique.
    if (auto* panel = dynamic_cast<NewUIFuntionbuttons*>(getChildByTag(kTagEventsPanel))) {
        panel->setVisible(true);
        return;
    }
    NewUIFuntionbuttons* panel = NewUIFuntionbuttons::Create();
    if (!panel) return;
    panel->setAnchorPoint(eng::Vec2(0, 0));
    panel->setPosition(0, 0);
    addChild(panel, 0, kTagEventsPanel);
}

void FunctionButtons::Btn_NewSetFuntionUI_Callback(eng::Ref*) {
    showSetFuntion();
    mOtherOpen = true;
}

// The tasks and formation buttons open only from their function's level.
void FunctionButtons::gate(int funcId, void (FunctionButtons::*open)()) {
    // The request is passed in as a method, so nothing is sent to the server when the level is too
    // low.
    if (OpenFuncConfig::share()->passGate(funcId, MNetData::share()->mUserInfo.lv)) (this->*open)();
}

void FunctionButtons::sendTasks() { MyDatabase::share()->RGetCurStepMainTask(); }

// The line-up is asked for only past the gate.
void FunctionButtons::sendFormation() { MyDatabase::share()->RFormationGetInfoPacket(MNetData::share()->mUserInfo.team); }

void FunctionButtons::Btn_Task_Callback(eng::Ref*) { gate(kFuncTasks, &FunctionButtons::sendTasks); }

// The press is counted (once per installation) whether the gate let it
// through or not.
void FunctionButtons::Btn_Formation_Callback(eng::Ref*) {
    gate(kFuncFormation, &FunctionButtons::sendFormation);
    CallJava::CallJava::mobEventOnce("clickFormation", clientVersion());
}

void FunctionButtons::Btn_Ballbet_Callback(eng::Ref*) {
    // Marks the answer as wanted; without it the route would drop the game info.
    mBallbetPending = true;
    MyDatabase::share()->RballbetGetGameInfo(0, 0);
}

void FunctionButtons::Btn_Message_Callback(eng::Ref*) {
    city::open(city::kTagMailSystem);
    click();
}

void FunctionButtons::Btn_Pack_Callback(eng::Ref*) {
    MyDatabase::share()->RInitPackData("", "", "");
    mPackPending = true;
}

void FunctionButtons::Btn_Player_Callback(eng::Ref*) {
    click();
    city::open(city::kTagMyPlayerInfo);
    CallJava::CallJava::mobEventOnce("clickPlayerButton", clientVersion());
}

void FunctionButtons::Btn_OnlineReward_Callback(eng::Ref*) {
    // The second argument tells the window whether the reward can be taken: 1 when the countdown
    // is over, 0 while it still runs.
    city::open(city::kTagOnLineReward, mOnlineRemaining <= 0 ? 1 : 0);
    click();
}

void FunctionButtons::Btn_Set_Callback(eng::Ref*) {
    city::open(city::kTagGameSet);
    click();
}

void FunctionButtons::Btn_Rank_Callback(eng::Ref*) { MyDatabase::share()->RGetRankSortInfo(1, "userlv"); }

void FunctionButtons::Btn_Activities_CallBack(eng::Ref*) {
    click();
    // Stays set across two answers: the list comes first, and for most kinds a second one with the
    // details.
    m_bopenAnnounce = true;
    MyDatabase::share()->RActivitiesShow();
}

void FunctionButtons::Btn_Active_Callback(eng::Ref* sender) {
    click();
    // The handler receives a general object, hence the cast. The mark is taken off the pressed
    // button before the answer is known.
    if (auto* b = dynamic_cast<eng::Node*>(sender)) b->removeChildByTag(kTagNewMark, true);
    MyDatabase::share()->RActiveInfo();
}

void FunctionButtons::Btn_dayinfo_CallBack(eng::Ref*) {
    click();
    // Set before the badge goes, so that a later refreshSevenBtn() does not show it again.
    m_bSevenDayOpened = true;
    if (mSevenDay) mSevenDay->removeChildByTag(kTagSevenDayBadge, true);
    MyDatabase::share()->RDayInfoShow();
}

void FunctionButtons::Btn_Energy_Callback(eng::Ref*) {
    click();
    city::open(city::kTagEnergyLayer);
}

void FunctionButtons::Btn_FirstRechage_Callback(eng::Ref*) { MyDatabase::share()->RFirstRechageInfoPacker(); }

void FunctionButtons::Btn_DoubleFeed_Callback(eng::Ref*) { city::open(city::kTagDoubleFeedback); }

void FunctionButtons::Btn_Ecup_Callback(eng::Ref*) {
    click();
    MyDatabase::share()->REcupPacket();
}

void FunctionButtons::Btn_Tiantisai_Callback(eng::Ref*) {
    click();
    // Covers both ladder requests: it is set here, outlives the info answer and is read only when
    // the sorted list arrives.
    MyDatabase::share()->mOpenLadderPending = true;
    MyDatabase::share()->RTiantisaiInfoPacket();
}

void FunctionButtons::Btn_mysterious_Callback(eng::Ref*) {
    click();
    MyDatabase::share()->RMySteriousInfoPacker();
}

void FunctionButtons::Btn_Chat_Callback(eng::Ref*) {
    click();
    // Chat needs at least client version 1.0.3; on an older client the press only makes its sound.
    if (!version::atLeast(clientVersion(), kMinChatVersion)) return;
    const ChatRoomSC* room = ChatRoomConfig::share()->getChatRoom(MyDatabase::share()->getServerAreaId());
    // An area without a configured room has no chat to start.
    if (!room) return;
    const User& u = MNetData::share()->mUserInfo;
    // The text made from uid is a temporary that lives only until this statement ends, so its
    // pointer is valid just for the duration of the call.
    CallJava::CallJava::startChat(room->value1.c_str(), room->value2.c_str(), Utils::longtostr(u.uid).c_str(),
                                  u.name.c_str());
}
