/*
 * Shows the offers of RechargeConfig in a scrolling list and passes a tapped one to the Java side
 * for payment. CreateLayer builds the window, registers for the shell's notice and the foreground
 * event, and starts update; addOffers then fills the list. The flag mAwaitingShell gates buying:
 * btn_Buy_Callback sets it from the result of the hand-off, and the notice, the foreground event
 * and update clear it through endPayWait. The registrations refer to this object, so the
 * destructor has to undo them.
 */
#include "shops/Recharge.h"

#include <cmath>
#include <string>

#include "app/AppDelegate.h"
#include "app/LoaderWork.h"
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "commerce/RechargeTables.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Clock.h"
#include "eng/Log.h"
#include "eng/NotificationCenter.h"
#include "eng/Scale9Sprite.h"
#include "eng/SpriteFrame.h"
#include "framework/ResManager.h"
#include "net/MyDatabase.h"
#include "platform/CallJava.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

namespace {

constexpr const char* kTag = "Recharge";
// Shared by the whole file and not kept per screen, so a changed limit applies from the next
// update, even to a wait already running.
double gPayWaitLimit = 30;
// The width is the list's 772 plus a border of 3 on either side.
const eng::Size kListFrame(778, 415);

// The offers' list frame: a nine-slice picture stretched to its size, or
// the stand-in picture where the sheet is missing.
eng::Node* listFrame() {
    if (screenart::hasFrame("rcg_recharge_frame.png")) {
        if (eng::Scale9Sprite* s = eng::Scale9Sprite::createWithSpriteFrameName("rcg_recharge_frame.png")) {
            s->setContentSize(kListFrame);
            return s;
        }
    }
    // Also reached when the nine-slice picture can't be created. This picture keeps its own size,
    // which is why CreateLayer measures the frame and does not rely on kListFrame.
    return screenart::frame("rcg_recharge_frame.png");
}

}  // namespace

Recharge* Recharge::create() { return finishCreate(new Recharge()); }

Recharge::~Recharge() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    ReceiveJavaMessage::share()->dropPayNoticeListener(this);
    screenart::removeSheet(kSheet);
}

// Takes back the mask that CreateLayer showed, as soon as the screen leaves and not only when it
// is destroyed.
void Recharge::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void Recharge::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    // A screen opened anew may buy again, whatever its predecessor waited for.
    ReceiveJavaMessage::share()->setPayNoticeListener(this);
    eng::NotificationCenter::getInstance()->addObserver(
        this, AppDelegate::kEnterForeground, [this](eng::Ref*) { endPayWait("the game is back in the foreground"); });
    // Drives update, without which the wait limit would never be checked.
    scheduleUpdate();

    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_newbackground.png", &size);
    MButton* close = screenart::button(0, 0, "public_newcloseBtn.png", "public_newcloseBtn2.png", this,
                                       menu_selector(Recharge::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 7, 5);
    if (close) addChild(close, 10);
    eng::Sprite* title = screenart::frame("rcg_word_recharge.png");
    title->setPosition(o.x + size.width / 2, o.y - 22);
    addChild(title, 2);

    eng::Node* frame = listFrame();
    frame->setAnchorPoint(eng::Vec2(0, 1));
    frame->setPosition(o.x + 11, o.y - 50);
    addChild(frame, 1);
    const eng::Size fs = frame->getContentSize();
    // The frame hangs from its top-left corner, so its lower edge is the top minus its height; the
    // list starts 3 inside that corner.
    const eng::Vec2 listBottomLeft(o.x + 11 + 3, o.y - 50 - fs.height + 3);
    // The hint fills the band of the frame above the list.
    eng::Sprite* hint = screenart::frame("rcg_recharge_hint.png");
    // With a frame 415 high, the border of 3 and the list's 324 leave a band of 88, so the hint's
    // centre lies 44 above the list's top.
    hint->setPosition(o.x + 11 + fs.width / 2, listBottomLeft.y + kListHeight + (fs.height - 3 - kListHeight) / 2);
    addChild(hint, 2);

    addOffers(listBottomLeft);
    openWithMoveToRight();
}

// Fills the list from the top down in coordinates that grow upwards, so the content's full height
// H must be known before the first offer is placed.
void Recharge::addOffers(const eng::Vec2& listBottomLeft) {
    const std::vector<RechargeItem>& offers = RechargeConfig::share()->getRechargeItemVec();
    const float frameHeight = screenart::frame("rcg_item_frame.png")->getContentSize().height;
    const float h = std::floor(frameHeight + 12);
    // Rounds up, so an odd last offer gets its own row: 5 offers make 3 rows, and none make 0,
    // leaving H at 18.
    const size_t rows = (offers.size() + 1) / 2;
    const float H = static_cast<float>(rows) * h + 18;

    eng::Layer* content = eng::Layer::create();
    content->setContentSize(eng::Size(kListWidth, H));
    mScroll = eng::ScrollView::create(eng::Size(kListWidth, kListHeight), content);
    mScroll->setAnchorPoint(eng::Vec2(0, 0));
    mScroll->setPosition(listBottomLeft);
    mScroll->setTouchEnabled(true);
    mScroll->setDirection(eng::ScrollViewDirection::VERTICAL);
    mScroll->setContentSize(eng::Size(kListWidth, H));
    mScroll->setDelegate(this);

    for (size_t i = 0; i < offers.size(); ++i) {
        const RechargeItem& offer = offers[i];
        // Even indexes go left, odd ones right. Offer 3 stands at x = 392 in the second row, its
        // top at H - h - 18; the 18 is the margin above the first row.
        const float x = kColumnStep * static_cast<float>(i % 2) + 2;
        const float y = H - h * static_cast<float>(i / 2) - 18;
        eng::Sprite* itemFrame = screenart::frame("rcg_item_frame.png");
        itemFrame->setAnchorPoint(eng::Vec2(0, 1));
        itemFrame->setPosition(x, y);
        content->addChild(itemFrame, 1);
        const float ym = y - itemFrame->getContentSize().height / 2;

        const std::string icon = "public/item/" + offer.text(4) + ".bin";
        // An offer without an icon name or file just lacks the picture; its name, price and button
        // are still shown.
        if (!offer.text(4).empty() && ResManager::share()->fileIsExsit(icon)) {
            eng::Sprite* pic = widgetutil::pictureOrPlaceholder(icon, false);
            pic->setPosition(x + 72, ym);
            content->addChild(pic, 2);
        }
        // The text is 143 wide from x + 103, so it ends at x + 246, short of the button's centre
        // at x + 308.
        MLabel* name = MLabel::create(offer.text(3), "Arial", 15, eng::Size(143, 0), eng::TextHAlignment::LEFT);
        name->setColor(eng::Color3B(0, 0, 0));
        name->setAnchorPoint(eng::Vec2(0, 0.5f));
        name->setPosition(x + 103, ym);
        content->addChild(name, 2);

        MButton* buy = screenart::button(0, 0, "rcg_btn_buy_up.png", "rcg_btn_buy_down.png", this,
                                         menu_selector(Recharge::btn_Buy_Callback));
        if (buy) {
            buy->setAnchorPoint(eng::Vec2(0.5f, 1));
            buy->setPosition(x + 308, ym + 5);
            // The button carries only the id; btn_Buy_Callback looks the offer up again when
            // tapped.
            buy->mUserNumber = static_cast<int>(offer.id());
            content->addChild(buy, 3);
            mBuyButtons.push_back(buy);
        }
        MLabel* price = MLabel::create(offer.text(1) + screenart::lang("c_type_money"), "Arial", 15);
        price->setColor(eng::Color3B(255, 0, 0));
        price->setAnchorPoint(eng::Vec2(0.5f, 0));
        price->setPosition(x + 308, ym + 10);
        content->addChild(price, 3);
    }
    addChild(mScroll, 5);
    // Opens the list at its first row. For H = 618 the offset is 324 - 12 - 618 = -306, which puts
    // the content's top at 312, 12 below the view's upper edge.
    mScroll->setContentOffset(eng::Vec2(0, kListHeight - 12 - H));
}

void Recharge::NetCmdReceived(MProtocolType type, void*) {
    // Other message types return before an action is made.
    void (Recharge::*callback)() = nullptr;
    if (type == PT_GameToken) callback = &Recharge::NetCmd_GameToken_Callback;
    else if (type == PT_GameZelk) callback = &Recharge::NetCmd_GameZelk_Callback;
    else if (type == PT_GamePomRa) callback = &Recharge::NetCmd_GamePomra_Callback;
    else return;
    runAction(eng::CallFunc::create([this, callback] { (this->*callback)(); }));
}

// The list's own answer is not used: the touch is claimed even where it falls outside the list.
bool Recharge::onTouchBegan(eng::Touch* touch) {
    if (mScroll) mScroll->onTouchBegan(touch);
    return true;
}
void Recharge::onTouchMoved(eng::Touch* touch) {
    if (mScroll) mScroll->onTouchMoved(touch);
}
void Recharge::onTouchEnded(eng::Touch* touch) {
    if (mScroll) mScroll->onTouchEnded(touch);
}
void Recharge::onTouchCancelled(eng::Touch* touch) {
    if (mScroll) mScroll->onTouchCancelled(touch);
}

void Recharge::setPayWaitLimit(double seconds) { gPayWaitLimit = seconds; }
double Recharge::payWaitLimit() { return gPayWaitLimit; }

void Recharge::payNoticed() { endPayWait("the shell answered"); }

// May be called with no wait running: then it logs nothing and the flag stays false, so callers
// need not check first.
void Recharge::endPayWait(const char* why) {
    if (mAwaitingShell) ENG_LOGD(kTag, "offer %d: %s, buying is open again", mLastId, why);
    mAwaitingShell = false;
}

void Recharge::update(float) {
    // Measured on the monotonic clock, so a change of the device's time neither shortens nor
    // stretches the wait. A hand-off at 100 s with a limit of 30 ends at the first update from 130
    // s on.
    if (mAwaitingShell && eng::Clock::monotonicSeconds() - mHandOffAt >= gPayWaitLimit)
        endPayWait("no notice within the wait limit");
}

void Recharge::btn_Buy_Callback(eng::Ref* sender) {
    auto* button = dynamic_cast<MButton*>(sender);
    if (!button) return;
    // Tested before mLastId is written, so the id of the offer still being paid is not overwritten
    // by an ignored tap.
    if (mAwaitingShell) {
        ENG_LOGD(kTag, "offer %d tapped while offer %d is with the shell: ignored", button->mUserNumber, mLastId);
        return;
    }
    mLastId = button->mUserNumber;
    const RechargeItem* offer = RechargeConfig::share()->getRechargeItem(mLastId);
    if (!offer) return;
    MyDatabase* db = MyDatabase::share();
    const MNetData* d = MNetData::share();
    // The flag takes the result of the call, so a hand-off that returns false leaves buying open
    // at once.
    mAwaitingShell = CallJava::CallJava::payForRechargeOffer(*offer, db->getChatHost(), db->getServerAreaId(),
                                                             d->mUserInfo.name, d->login.passportUserId);
    // Read after the call returns, so time spent inside it does not count towards the limit.
    mHandOffAt = eng::Clock::monotonicSeconds();
}

void Recharge::btn_Close_Callback(eng::Ref*) { MainLayer::share()->goOutRecharge(); }

GAME_SCREEN(gotoRecharge, &Recharge::create);
GAME_LOADER_WORK(RechargeConfig, [] { RechargeConfig::share()->load(); });
