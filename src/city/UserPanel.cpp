/*
 * Builds the manager panel, shows the values held in MNetData, and runs a local clock that
 * regenerates energy between server answers. CreateLayer gives the changing widgets their tags,
 * then starts the clock, queues a first refresh and schedules update. A refresh queues applyNow as
 * an action, which finds its widget by tag and reads the shared data at that moment. update counts
 * whole seconds down and lets regenerate write the gained energy back into the shared user record.
 * The VIP button starts a chain of two requests, which goes on only while mVipPending is set.
 */
#include "city/UserPanel.h"
#include "eng/Numbers.h"

#include <limits>

#include "city/CityArt.h"
#include "city/CityHooks.h"
#include "data/CLevel.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "framework/TextFit.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MDoubleProgressBar.h"
#include "widgets/MLabel.h"

namespace {

using Display = GameStateHooks::Display;

// The experience and energy captions start at x 95 and their bars at 125:
// a longer caption is drawn smaller so it ends before its bar.
constexpr float kCaptionRoom = 125 - 95 - 2;

// The three currencies: one row each (label tag, icon, left edge, amount).
struct MoneyRow {
    Display display;
    int tag;
    const char* icon;
    float x;
    int (*amount)();
};
// CreateLayer lays out these rows and applyNow fills them, so a new row needs its own display and
// tag. The amounts are functions, so each call reads the current balance.
const MoneyRow kMoney[] = {
    {Display::QiuBi, UserPanel::kTagQiuBi, "usp_word_qiubi.png", 300, [] { return MNetData::share()->money.qiubi; }},
    {Display::Dollar, UserPanel::kTagEuro, "usp_word_dollar.png", 430, [] { return MNetData::share()->money.euro; }},
    {Display::ResearchPoint, UserPanel::kTagYanJiu, "usp_word_research_point.png", 560,
     [] { return MNetData::share()->money.yanjiu; }},
};

// A reference into the shared record, not a copy: update relies on this to see the energy that
// regenerate has just written.
const User& manager() { return MNetData::share()->mUserInfo; }

}  // namespace

UserPanel* UserPanel::create() { return eng::createAutoreleased<UserPanel>(); }

// A negative time counts as zero. 125 seconds split into 2 minutes and 5 seconds; 6000 seconds
// give 100 minutes, as nothing carries into hours.
std::string UserPanel::getRestTimeStringByTime(int s) {
    if (s < 0) s = 0;
    return Utils::get_preZero_str(s / 60) + ":" + Utils::get_preZero_str(s % 60);
}

// Null when no child has the tag, and also when the child is of another type, so callers test the
// result before using it.
MLabel* UserPanel::label(int tag) const { return dynamic_cast<MLabel*>(getChildByTag(tag)); }
MDoubleProgressBar* UserPanel::bar(int tag) const { return dynamic_cast<MDoubleProgressBar*>(getChildByTag(tag)); }

void UserPanel::CreateLayer() {
    // Heights are given as distances down from the top edge, so the panel stays at the top on
    // screens of different height.
    const float H = ScreenRect::GetScreenRect().size.height;
    const User& u = manager();

    const std::string icon = "public/teamicon/" + u.ico + ".bin";
    // Without an icon name or its resource file the button is left out, and with it the way to the
    // manager info request.
    if (!u.ico.empty() && ResManager::share()->fileIsExsit(icon)) {
        const std::string path = ResManager::share()->getResPath(icon);
        if (MButton* b = MButton::create(52, H - 49, path.c_str(), path.c_str(), nullptr, this,
                                         menu_selector(UserPanel::btn_TeamIcon_Callback), false)) {
            b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            b->setScale(0.75f);
            addChild(b, 10);
        }
    }
    eng::Sprite* plate = cityart::frame("usp_energy_gray.png");
    plate->setAnchorPoint(eng::Vec2(0, 0.5f));
    plate->setPosition(64, H - 24);
    addChild(plate);
    MLabel* name = cityart::label(u.name, 12);
    name->setAnchorPoint(eng::Vec2(0, 0.5f));
    name->setPosition(20, 15);
    plate->addChild(name);

    MLabel* level = cityart::label("", 12);
    level->setAnchorPoint(eng::Vec2(0, 0.5f));
    level->setPosition(225, H - 23);
    level->setColor(eng::Color3B(216, 216, 142));
    addChild(level, 0, kTagLevel);

    eng::Sprite* expFrame = cityart::frame("usp_word_base.png");
    expFrame->setPosition(153, H - 52);
    addChild(expFrame);
    // The bar can fail to be created and is then simply missing; later refreshes look it up by tag
    // and skip it.
    if (MDoubleProgressBar* b = MDoubleProgressBar::create("usp_exp_gray.png", "usp_exp_light.png",
                                                           eng::Rect(125, H - 55, 85, 10), true))
        addChild(b, 0, kTagExpBar);
    MLabel* expText = cityart::label("", 13);
    // The middle of the bar: 125 + 42.5 = 167.5 across and H - 50 up. The divisor is a float,
    // since 85 / 2 in integers would lose the half.
    expText->setPosition(125 + 85 / 2.f, H - 55 + 5);
    addChild(expText, 0, kTagExpText);
    MLabel* expCaption = cityart::text("c_playerInfo_exp_nocolon", 13);
    expCaption->setAnchorPoint(eng::Vec2(0, 0.5f));
    expCaption->setPosition(95, H - 50);
    textfit::toWidth(expCaption, kCaptionRoom);
    addChild(expCaption);

    for (const MoneyRow& m : kMoney) {
        eng::Sprite* frame = cityart::frame("usp_frame_number.png");
        frame->setAnchorPoint(eng::Vec2(0, 0.5f));
        frame->setPosition(m.x, H - 25);
        addChild(frame);
        eng::Sprite* ico = cityart::frame(m.icon);
        ico->setAnchorPoint(eng::Vec2(0, 0.5f));
        ico->setPosition(m.x, H - 25);
        addChild(ico, 100);
        MLabel* amount = cityart::label("", 14);
        amount->setAnchorPoint(eng::Vec2(0, 0.5f));
        // Placed by the icon's real width, so a wider icon pushes its amount to the right instead
        // of being covered by it.
        amount->setPosition(m.x + ico->getContentSize().width + 2, H - 25);
        addChild(amount, 0, m.tag);
    }

    eng::Sprite* energyFrame = cityart::frame("usp_word_base.png");
    energyFrame->setPosition(153, H - 78);
    addChild(energyFrame);
    MLabel* energyCaption = cityart::text("c_panel_energy", 13);
    energyCaption->setAnchorPoint(eng::Vec2(0, 0.5f));
    energyCaption->setPosition(95, H - 75);
    textfit::toWidth(energyCaption, kCaptionRoom);
    addChild(energyCaption);
    if (MDoubleProgressBar* b = MDoubleProgressBar::create("usp_exp_gray.png", "usp_energy_light.png",
                                                           eng::Rect(125, H - 81, 85, 9), true))
        addChild(b, 0, kTagEnergyBar);
    MLabel* energyText = cityart::label("", 12);
    energyText->setPosition(167.5f, H - 76.5f);
    addChild(energyText, 0, kTagEnergyText);
    // Held in a member rather than under a tag. update, regenerate and showEnergy use it without a
    // null test, so it must exist before any of them runs.
    mCountdownLabel = cityart::label("", 15);
    mCountdownLabel->setColor(eng::Color3B(255, 0, 0));
    mCountdownLabel->setPosition(167.5f, H - 91.5f);
    mCountdownLabel->setVisible(false);
    addChild(mCountdownLabel);

    if (MButton* vip = cityart::button(717.5f, H - 76.5f, "userVip_up.png", "userVip_down.png", this,
                                       menu_selector(UserPanel::Btn_UserVip_CallBack)))
        addChild(vip);
    if (MButton* buy = cityart::button(230, H - 78, "usp_btn_add_up.png", nullptr, this,
                                       menu_selector(UserPanel::btn_BuyJl_Callback))) {
        buy->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(buy);
    }

    // The interval has to be known before the queued energy refresh runs, because showEnergy
    // copies it into mCountdown when the energy is full.
    startClock();
    refreshAllAttr();
    scheduleUpdate();
}

void UserPanel::refreshAllAttr() {
    for (Display d : {Display::Level, Display::Exp, Display::Dollar, Display::QiuBi, Display::ResearchPoint,
                      Display::Energy, Display::Honour, Display::Renown, Display::Fans})
        refresh(d);
}

void UserPanel::refresh(Display what) {
    if (what == Display::Fans) return;
    // Only the kind of display is captured, not its value. Several changes made before the action
    // runs therefore all end up showing the latest data.
    runAction(eng::CallFunc::create([this, what] { applyNow(what); }));
}

void UserPanel::applyNow(Display what) {
    switch (what) {
    case Display::Level:
        if (MLabel* l = label(kTagLevel))
            l->setString(MLanguage::share()->getLocalLang("c_cl_lv") + Utils::longtostr(manager().lv));
        return;
    case Display::Exp:
        showExp();
        return;
    case Display::Energy:
        showEnergy();
        return;
    default:
        break;
    }
    // Honour and renown also get here; they have no row in the table, so nothing is changed for
    // them.
    for (const MoneyRow& m : kMoney)
        if (m.display == what)
            if (MLabel* l = label(m.tag)) l->setString(Utils::longtostr(m.amount()));
}

void UserPanel::showExp() {
    const User& u = manager();
    const int in = CLevel::share()->getSelfRemainExp(u.exp);
    const int need = CLevel::share()->getSelfExpByLevel(u.lv);
    // Above level 99 the bar is full whatever the numbers say. A need of zero or less gives an
    // empty bar instead of a division by zero; otherwise 150 of 600 gives 0.25.
    float p = u.lv > 99 ? 1.f : need <= 0 ? 0.f : static_cast<float>(in) / static_cast<float>(need);
    if (MDoubleProgressBar* b = bar(kTagExpBar)) b->setProgress(p);
    if (MLabel* l = label(kTagExpText)) l->setString(Utils::longtostr(in) + "/" + Utils::longtostr(need));
}

void UserPanel::showEnergy() {
    const User& u = manager();
    // Without a maximum there is no ratio to show, so the bar, the text and the countdown stay as
    // they are.
    if (u.maxJingli <= 0) return;
    float p = static_cast<float>(u.curJingli) / static_cast<float>(u.maxJingli);
    // Energy may stand above the maximum: 120 of 100 fills the bar exactly, while the text still
    // reads 120/100.
    if (MDoubleProgressBar* b = bar(kTagEnergyBar)) b->setProgress(p > 1.f ? 1.f : p);
    if (MLabel* l = label(kTagEnergyText))
        l->setString(Utils::longtostr(u.curJingli) + "/" + Utils::longtostr(u.maxJingli));
    // At full energy the countdown is put back to a whole interval, so the next spending starts a
    // fresh wait rather than resuming an old one.
    if (u.curJingli >= u.maxJingli) {
        mCountdown = mInterval;
        mCountdownLabel->setVisible(false);
    }
}

// The regeneration clock: the time to the next step, estimated from the
// server time of init/main and the local time passed since.
void UserPanel::startClock() {
    MNetData* d = MNetData::share();
    // A step gives two energy in regenerate, and its length is twice the city's value: 180 there
    // makes a step of 360 seconds.
    mInterval = eng::satMul(2, d->city.jingli_hot);
    mTicker.restart();
    if (mInterval <= 0) {
        mCountdown = 0;  // no regeneration known: no clock
        return;
    }
    // With an interval of 360 and 1000 seconds passed, c is -640; the remainder keeps the sign,
    // -280, and adding 360 leaves 80 seconds. Only the countdown is worked out here: the steps
    // that fell due meanwhile add no energy. The sum is done in long long so that distant times do
    // not overflow.
    const long long passed = static_cast<long long>(d->currentServerTime()) - d->mUserInfo.jlTime;
    long long c = mInterval - passed;
    if (c < 0) {  // several steps were due meanwhile: the rest of the current one
        c %= mInterval;
        if (c < 0) c += mInterval;
    }
    // A last step at or ahead of the server clock waits a whole interval and
    // more; a far-off one is held inside the counter's range.
    mCountdown = c > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(c);
}

void UserPanel::update(float) {
    // Taken before the early return, so seconds that pass at full energy are used up here and do
    // not shorten a later countdown.
    const int seconds = mTicker.take();
    const User& u = manager();
    if (mInterval <= 0 || u.curJingli >= u.maxJingli || seconds <= 0) return;
    // One call may cover several steps. With an interval of 360, a countdown of 5 and 730 seconds
    // passed it falls to -725, and three steps bring it to -365, -5 and 355, giving six energy.
    // The loop also stops once the energy is full.
    mCountdown -= seconds;
    while (mCountdown <= 0 && manager().curJingli < manager().maxJingli) regenerate();
    // Asked again because the steps above may have filled the energy; showEnergy has then hidden
    // the label, and it must not be shown again.
    if (manager().curJingli < manager().maxJingli) {
        mCountdownLabel->setString(getRestTimeStringByTime(mCountdown));
        mCountdownLabel->setVisible(true);
    }
}

// One regeneration step: two energy, never past the maximum.
void UserPanel::regenerate() {
    User& u = MNetData::share()->mUserInfo;
    // Added, not assigned, so seconds beyond the due moment count toward the next step.
    mCountdown += mInterval;
    // An odd remainder is cut off at the maximum: 99 of 100 becomes 100, not 101.
    u.curJingli = u.curJingli + 2 > u.maxJingli ? u.maxJingli : u.curJingli + 2;
    // The time of the last step moves along with the energy, so a later startClock counts from the
    // step just given.
    u.jlTime = eng::satAdd(u.jlTime, mInterval);
    mCountdownLabel->setString(getRestTimeStringByTime(mCountdown));
    // Comes last because at full energy it resets the countdown and hides the label written just
    // above.
    showEnergy();
}

void UserPanel::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
    case PT_BuyJingLi:
        refreshEnergy();
        break;
    case PT_UserVipInfo:
        // The flag is tested when the action runs, so a failure that arrives in between still ends
        // the chain before the second request.
        runAction(eng::CallFunc::create([this] {
            if (mVipPending) MyDatabase::share()->ReqUserVipdata();
        }));
        break;
    case PT_UserVipInfoData:
        runAction(eng::CallFunc::create([this] {
            if (!mVipPending) return;
            // Cleared before the screen opens, so a further data answer does not open it again
            // until the button is pressed anew.
            mVipPending = false;
            city::open(city::kTagManagerVipInfo);
        }));
        break;
    default:
        break;
    }
}

void UserPanel::NetCmdFailed(MProtocolType type) {
    // Failures of other requests leave the flag alone, so they do not break off a VIP chain under
    // way.
    if (type == PT_UserVipInfo || type == PT_UserVipInfoData) mVipPending = false;
}

void UserPanel::btn_TeamIcon_Callback(eng::Ref*) {
    MyDatabase::share()->RUserInfoPacket(Utils::longtostr(manager().uid));
    AudioManager::share()->playEffectClickButton();
}

void UserPanel::Btn_UserVip_CallBack(eng::Ref*) {
    // Set before the request goes out, so an answer or a failure always finds the chain already
    // marked as running.
    mVipPending = true;
    MyDatabase::share()->ReqUserVip();
    AudioManager::share()->playEffectClickButton();
}

void UserPanel::btn_BuyJl_Callback(eng::Ref*) {
    const MNetData* d = MNetData::share();
    const Item* item = ItemData::share()->getItem(Utils::longtostr(d->city.buyJlItem));
    // With no item record there is no name to put into the question, so the purchase is requested
    // at once without a dialog.
    if (!item) {
        AudioManager::share()->playEffectClickButton();
        buyJingliPacket();
        return;
    }
    MLanguage* lang = MLanguage::share();
    const std::string text = lang->getLocalLang("c_combine_need") + "\"" + item->name + "x" +
                             Utils::longtostr(d->city.buyJlCount) + "\"" + lang->getLocalLang("c_isok");
    // The request is handed over as a callback and not sent here, so nothing is bought just by
    // opening the dialog.
    DialogOps::showDialogWithStringAndTwoBtn(DialogOps::root(), text.c_str(), this,
                                             callfunc_selector(UserPanel::buyJingliPacket), nullptr, nullptr, "");
}

// Changes no energy itself: the display is refreshed when NetCmdReceived gets PT_BuyJingLi.
void UserPanel::buyJingliPacket() { MyDatabase::share()->RBuyJingLiPacket(); }
