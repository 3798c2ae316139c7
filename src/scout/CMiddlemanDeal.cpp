/*
 * Builds the plan screen from the shared middleman block and the broker row of the current plan,
 * and keeps the hearts picked for it. A slot tap stores the option and slot and asks for matching
 * hearts; the answer opens the heart list, and a confirmed pick comes back to refreshSelectInfo,
 * which files it under the stored pair. updateButtons offers the deal once enough slots are
 * filled. Answers pass through NetCmdReceived, which redraws this screen or switches to another. A
 * one-second tick drives the countdown and requests the next plan when it runs out.
 */
#include "scout/CMiddlemanDeal.h"
#include "eng/Numbers.h"

#include <climits>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/ScreenRect.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "scout/LegendArt.h"
#include "scout/MiddlemanState.h"
#include "scout/ScoutArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoMiddlemanPlan, &CMiddlemanDeal::create);

namespace middleman {

// Begins the count for a newly arrived plan. mAsked and mAskedFor are not cleared here: if the
// server sends the same end moment again, the earlier request still counts and tick stays quiet,
// while a different end moment makes the comparison fail and allows one new request.
void PlanCountdown::start(int endMoment, int now) {
    mEnd = endMoment;
    mSeconds = eng::satSub(endMoment, now);
    mRunning = true;
    // A plan that has no end moment or arrives already ended asks for
    // nothing: the server would only answer it again.
    if (endMoment == 0 || mSeconds <= 0) {
        mAsked = true;
        mAskedFor = endMoment;
    }
}

// With an end at 1000 and a start at 940 the count is 60, and the 60th tick brings it to 0 and
// returns true. Later ticks return false because mAskedFor now equals mEnd.
bool PlanCountdown::tick(bool refreshQueued) {
    if (!mRunning) return false;
    // The count goes on below zero while a plan is overdue; stopping at INT_MIN avoids signed
    // overflow, which is undefined.
    if (mSeconds > INT_MIN) --mSeconds;
    // A queued refresh returns before mAsked is set, so the request is only put off: the next tick
    // tries again, and asks if the queue is clear and no new plan has come.
    if (mSeconds > 0 || (mAsked && mAskedFor == mEnd) || refreshQueued) return false;
    mAsked = true;
    mAskedFor = mEnd;
    return true;
}

}  // namespace middleman

namespace {

constexpr const char* kTag = "CMiddlemanDeal";
const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kLeft(0, 0.5f);
const eng::Vec2 kRight(1, 0.5f);
const eng::Color3B kBlack = eng::Color3B::BLACK;
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kOptionName(255, 205, 24);

// Looked up afresh on each use, since a refresh can change the plan id in the block. Null when the
// table has no row for that id, so callers check it.
const MiddlemanConfigInfo* planRow() {
    return MiddlemanConfig::share()->getMiddlemanData(middleman::block().mMiddlemanPlanId);
}

// Part i of a '#' list, counted from 0: entry("a#b#c", 1) gives "b". An index outside the list
// gives an empty string, so a row with too few parts still yields an option.
std::string entry(const std::string& list, int i) {
    const std::vector<std::string> parts = datatext::split(list, '#');
    return i >= 0 && static_cast<size_t>(i) < parts.size() ? parts[static_cast<size_t>(i)] : std::string();
}

// Looks for the refresh protocol's own instance in the network queue. Without an entry or an
// instance, nothing counts as queued.
bool refreshQueued() {
    const NetProtocolEntry* e = netProtocolEntry(PT_MiddlemanRefInfo);
    return e && e->instance && NetQueue::share()->contains(e->instance);
}

}  // namespace

CMiddlemanDeal* CMiddlemanDeal::create() {
    screenart::addSheet(kSheet);
    screenart::addSheet(kSecondSheet);
    return finishCreate(new CMiddlemanDeal());
}

CMiddlemanDeal::~CMiddlemanDeal() {
    // The chosen flags live in the shared block and outlast this screen. Left set, they would keep
    // hearts greyed out and refused in a later plan, although the choices held here are gone.
    for (auto& h : middleman::block().mAllLegendHearts) h.second.chosen = false;
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kSecondSheet);
}

void CMiddlemanDeal::CreateLayer() {
    const eng::Vec2 c = ScreenRect::Center();
    const eng::Rect screen = ScreenRect::GetScreenRect();
    eng::Sprite* back = screenart::placePicture(this, "middleman_plan_background_first.png", kCentre, c.x, c.y, 0);
    const eng::Size bs = back->getContentSize();
    // The background is centred, so its edges lie half its size from the screen's centre. The
    // panels, bubbles and buttons below are placed from these four values.
    const float left = c.x - bs.width / 2, right = c.x + bs.width / 2;
    const float bottom = c.y - bs.height / 2, top = c.y + bs.height / 2;
    mRightPanel = screenart::placePicture(this, "middleman_plan_back_second_background.png", eng::Vec2(1, 0), right - 8,
                                          bottom + 10, 1);
    const eng::Size ps = mRightPanel->getContentSize();
    const float panelLeft = right - 8 - ps.width, panelTop = bottom + 10 + ps.height;
    eng::Sprite* girl = screenart::placePicture(this, "middleman_plan_girl_background.png", eng::Vec2(0, 0), left + 8,
                                                bottom + 10, 1);
    mRightBubble = screenart::placePicture(this, "middleman_chat_windown_2.png", eng::Vec2(0.5f, 0),
                                           panelLeft + ps.width / 2, panelTop, 2);
    mGirlBubble = screenart::placePicture(this, "middleman_chat_windown_1.png", eng::Vec2(0, 0),
                                          left + 8 + girl->getContentSize().width * 0.6f, top - 150, 2);

    mRefresh = screenart::placeButton(this, "middleman_plan_refresh_btn_up.png", "middleman_plan_refresh_btn_down.png",
                                      this, menu_selector(CMiddlemanDeal::btn_refresh_message_Callback), right - 40,
                                      bottom + 40, kCentre, 5);
    screenart::placeText(this, screenart::lang("c_midlleman_refresh"), "Arial", 20, kBlack, kRight, right - 75,
                         bottom + 40, 5);
    const float rowY = bottom + 10 + 120;
    mReset = screenart::placeButton(this, "middleman_plan_reset_btn_up.png", "middleman_plan_reset_btn_down.png", this,
                                    menu_selector(CMiddlemanDeal::btn_reset_Callback), panelLeft + ps.width / 6, rowY,
                                    kCentre, 5);
    mDeal = screenart::placeButton(this, "middleman_make_deal_btn_up.png", "middleman_make_deal_btn_down.png", this,
                                   menu_selector(CMiddlemanDeal::btn_makeDeal_Callback), panelLeft + ps.width / 2, rowY,
                                   kCentre, 5);
    mSearch = screenart::placeButton(this, "middleman_plan_look_btn_up.png", "middleman_plan_look_btn_down.png", this,
                                     menu_selector(CMiddlemanDeal::btn_searchLegend_Callback),
                                     panelLeft + ps.width * 5 / 6, rowY, kCentre, 5);
    // Nothing is chosen yet: reset waits for the first heart and deal for a full set, both shown
    // by updateButtons.
    for (MButton* b : {mReset, mDeal})
        if (b) b->setVisible(false);
    if (MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                           menu_selector(CMiddlemanDeal::btn_Close_Callback))) {
        screenart::placeAtTopRight(close, ScreenRect::LeftTop(), screen.size, 8, 8);
        addChild(close, 10);
    }

    const eng::Size rb = mRightBubble->getContentSize();
    mBubbleText = screenart::placeText(mRightBubble, "", "Arial", 20, kBlack, kCentre, rb.width / 2, rb.height / 2, 2);
    const eng::Size gb = mGirlBubble->getContentSize();
    mMiddlemanText = screenart::placeText(mGirlBubble, "", "Arial", 15, kBlack, kCentre, gb.width / 2, gb.height / 2, 2);
    mLegendName = screenart::placeText(this, "", "Arial", 32, kWhite, kCentre, panelLeft + ps.width / 2, panelTop - 40, 5);
    mCountdown = screenart::placeText(this, "", "Arial", 18, kBlack, kLeft, panelLeft + 20, bottom + 40, 5);
    // Kept in members because setSelectFrameImage runs again for each refreshed plan, long after
    // the panel was measured here.
    mOptionLeft = panelLeft;
    mOptionY = rowY + 30;
    mOptionStep = ps.width / 6;

    // The countdown ticks only once a plan row gave it a start.
    scheduleUpdate();
    const MiddlemanConfigInfo* plan = planRow();
    if (!plan) {
        // Without the plan's row there is nothing to offer: no legend,
        // options or countdown.
        ENG_LOGW(kTag, "no broker row for plan %d", middleman::block().mMiddlemanPlanId);
        return;
    }
    setPlayerMessageInfo();
    setSelectFrameImage(*plan);
    setTexts(plan);
    startCountdown();
    openWithMoveToRight();
}

void CMiddlemanDeal::setTexts(const MiddlemanConfigInfo* plan) {
    if (mBubbleText) mBubbleText->setString(plan ? plan->bubbleText : std::string());
    if (mMiddlemanText) mMiddlemanText->setString(plan ? plan->middlemanText : std::string());
    if (mLegendName) mLegendName->setString(plan ? plan->legendName : std::string());
}

// Takes the end moment from the block and the present from the server's clock. mAcc is cleared so
// that the first tick comes a whole second after the plan, and the label is written at once
// instead of waiting for that tick.
void CMiddlemanDeal::startCountdown() {
    mTimer.start(middleman::block().mMiddlemanPlanTime, MNetData::share()->currentServerTime());
    mAcc = 0;
    if (mCountdown)
        mCountdown->setString(screenart::lang("c_playerSeek_refreshTime") + getRestTimeStringByTime(mTimer.seconds()));
}

std::string CMiddlemanDeal::getRestTimeStringByTime(int seconds) { return Utils::clockText(seconds); }

// Frame times add up in mAcc until a second is reached, so one call gives at most one tick. The
// label is rewritten only while seconds remain; after that it keeps its text until a new plan
// restarts the countdown.
void CMiddlemanDeal::update(float dt) {
    if (!mTimer.running()) return;
    mAcc += dt;
    if (mAcc < 1.0f) return;
    mAcc = 0;
    if (mTimer.tick(refreshQueued())) {
        MyDatabase::share()->RMiddlemanRefPlanPacket();
    } else if (mTimer.seconds() > 0 && mCountdown) {
        mCountdown->setString(screenart::lang("c_playerSeek_refreshTime") + getRestTimeStringByTime(mTimer.seconds()));
    }
}

// Rebuilds the legend's panel from the block, so it serves both the opening and a refresh. The
// button and the node with its pictures are siblings on this layer, not parent and child, which is
// why each is removed and reset on its own.
void CMiddlemanDeal::setPlayerMessageInfo() {
    if (mLegendPanel) {
        mLegendPanel->removeFromParent();
        mLegendPanel = nullptr;
    }
    if (mLegendInfo) {
        mLegendInfo->removeFromParent();
        mLegendInfo = nullptr;
    }
    const SPlayerBaseInfo& p = middleman::block().mMiddlemanLegend;
    // The right bubble is anchored at its bottom edge, so its position plus its height is its top;
    // the panel hangs from that height.
    const float top = mRightBubble ? mRightBubble->getPositionY() + mRightBubble->getContentSize().height : 400;
    const float left = ScreenRect::LeftTop().x + 22;
    mLegendPanel = screenart::placeButton(this, "middleman_player_background.png", "middleman_player_background.png",
                                          this, menu_selector(CMiddlemanDeal::btn_look_PlayerInfo_Callback), left, top,
                                          eng::Vec2(0, 1), 6);
    if (!mLegendPanel) return;
    // The panel's pictures and texts, from its lower-left corner.
    const eng::Size s = mLegendPanel->getContentSize();
    mLegendInfo = eng::Node::create();
    // The button is anchored at its top left corner, so its lower left corner is one panel height
    // further down.
    mLegendInfo->setPosition(left, top - s.height);
    addChild(mLegendInfo, 7);
    eng::Sprite* face = legendart::head(p.ico);
    face->setPosition(s.width / 2, s.height / 2 + 10);
    mLegendInfo->addChild(face, 1);
    eng::Sprite* star = screenart::placePicture(mLegendInfo, "public_star_yellow.png", kCentre, 18, s.height - 18, 2);
    const eng::Size ss = star->getContentSize();
    screenart::placeText(star, std::to_string(p.qlv), "Arial", 10, kBlack, kCentre, ss.width / 2, ss.height / 2, 1);
    screenart::placeText(mLegendInfo, legendart::positionText(p.pt), "Arial", 15, kBlack, kCentre, s.width / 2,
                         s.height - 15, 2);
    screenart::placeText(mLegendInfo, std::to_string(p.lv), "Arial", 15, kWhite, kRight, s.width - 8, 14, 2);
    screenart::placeText(mLegendInfo, p.fname, "Arial", 15, kWhite, kLeft, 8, 14, 2);
}

// Builds one frame per option under a single root node, so that removing the root takes the
// frames, names, slot buttons and heart pictures of the previous plan with it. mOptions holds bare
// pointers into that tree and has to be emptied together with it.
void CMiddlemanDeal::setSelectFrameImage(const MiddlemanConfigInfo& plan) {
    if (mOptionRoot) mOptionRoot->removeFromParent();
    mOptions.clear();
    mOptionRoot = eng::Node::create();
    addChild(mOptionRoot, 4);
    for (int i = 0; i < plan.optionCount; ++i) {
        DealInfo d;
        // The step is a sixth of the panel, which centres three options in its thirds: for a panel
        // 600 wide the step is 100 and the offsets are 100, 300 and 500. The reset, deal and
        // search buttons stand at the same offsets.
        const float x = mOptionLeft + static_cast<float>(2 * i + 1) * mOptionStep;
        eng::Sprite* bg = screenart::frame("middleman_plan_select_background_1.png");
        const eng::Size bs = bg->getContentSize();
        bg->setPosition(x, mOptionY + 33 + bs.height / 2);
        mOptionRoot->addChild(bg, 0);
        d.background = bg;
        d.name = MLabel::create(entry(plan.optionNames, i), "Arial", 20, eng::Size(152, 0), eng::TextHAlignment::CENTER);
        if (d.name) {
            d.name->setColor(kOptionName);
            d.name->setPosition(bs.width / 2, bs.height * 3 / 4);
            bg->addChild(d.name, 2);
        }
        // Only an entry of exactly "2" gives two slots; anything else, an empty entry included,
        // gives one.
        const bool two = middleman::slotsOf(entry(plan.optionHearts, i)) == 2;
        const float y = bs.height / 4;
        // Makes the button of one slot and, over it, a hidden picture that marks where a chosen
        // heart goes. The tag carries the option's index to selectSlot, and refreshSelectInfo
        // takes position, parent and order from the hidden picture.
        auto slotButton = [&](float sx, eng::SEL_MenuHandler sel, eng::Sprite** heart) {
            MButton* b = screenart::placeButton(bg, "middleman_plan_select_background_2.png",
                                                "middleman_plan_select_background_2.png", this, sel, sx, y, kCentre, 3);
            if (b) b->setTag(i);
            *heart = screenart::placePicture(bg, "middleman_plan_select_background_2.png", kCentre, sx, y, 4);
            (*heart)->setVisible(false);
            return b;
        };
        if (two) {
            d.first = slotButton(bs.width / 4, menu_selector(CMiddlemanDeal::btn_select_deal_Callback), &d.firstHeart);
            d.second = slotButton(bs.width * 3 / 4, menu_selector(CMiddlemanDeal::btn_select_deal_second_Callbak),
                                  &d.secondHeart);
        } else {
            d.first = slotButton(bs.width / 2, menu_selector(CMiddlemanDeal::btn_select_deal_Callback), &d.firstHeart);
        }
        mOptions.push_back(d);
    }
}

void CMiddlemanDeal::clearChoice() {
    mAll.clear();
    mOption0.clear();
    mOption1.clear();
    mOption2.clear();
}

// Sets both buttons from the choices held. With optionHearts "1#2#1" the plan has 1 + 2 + 1 = 4
// slots, so deal appears at the fourth entry in mAll. Refilling a slot overwrites its key and does
// not raise the count. A missing row or a plan without slots keeps deal hidden.
void CMiddlemanDeal::updateButtons() {
    const MiddlemanConfigInfo* plan = planRow();
    int slots = 0;
    if (plan)
        for (int i = 0; i < plan->optionCount; ++i) slots += middleman::slotsOf(entry(plan->optionHearts, i));
    if (mReset) mReset->setVisible(!mAll.empty());
    if (mDeal) mDeal->setVisible(plan && slots > 0 && static_cast<int>(mAll.size()) >= slots);
}

std::string CMiddlemanDeal::exchangeText() const {
    const MiddlemanConfigInfo* plan = planRow();
    if (!plan) return std::string();
    // Maps slot key to heart pos. Keys of different options cannot clash: option 0 uses 11 and 12,
    // option 1 uses 21 and 22, option 2 uses 31 and 32.
    std::map<int, int> hearts;
    for (const auto* m : {&mOption0, &mOption1, &mOption2})
        for (const auto& s : *m) hearts[s.first] = s.second.pos;
    return middleman::exchangeText(*plan, hearts);
}

// ---------------------------------------------------------------- answers

void CMiddlemanDeal::NetCmdReceived(MProtocolType type, void*) {
    std::function<void()> cb;
    switch (type) {
        // Serves browsing and choosing alike. The list takes its mode from mMiddlemanChoosing,
        // which the tapped button set before sending the request.
        case PT_MiddlemanUserLegendHeart: cb = [] { MainLayer::share()->gotoLegendHeartList(true); }; break;
        case PT_MiddlemanRefInfo: cb = [this] { refreshPlayerInfo(); }; break;
        case PT_MiddlemanExchangeHeart: cb = [] { MainLayer::share()->goOutMiddlemanPlan(); }; break;
        case PT_MiddlemanChooseHert:
            cb = [this] {
                MainLayer::share()->goOutLegendHeartList();
                refreshSelectInfo();
            };
            break;
        default: return;
    }
    // Handled on the next frame, outside the dispatch.
    runAction(eng::CallFunc::create(cb));
}

// Puts a newly arrived plan on the screen. Choices and chosen flags go first, since they belong to
// the options of the plan before; updateButtons comes last so that it counts the emptied choice
// and hides both buttons.
void CMiddlemanDeal::refreshPlayerInfo() {
    clearChoice();
    for (auto& h : middleman::block().mAllLegendHearts) h.second.chosen = false;
    const MiddlemanConfigInfo* plan = planRow();
    if (!plan) {
        ENG_LOGW(kTag, "no broker row for plan %d", middleman::block().mMiddlemanPlanId);
        // Without a row the old plan must not stay usable: its panel, options and texts are taken
        // away and the timer is stopped, so update asks for nothing more. The pointers are cleared
        // as well because the next refresh tests them.
        for (eng::Node* n : {static_cast<eng::Node*>(mLegendPanel), mLegendInfo})
            if (n) n->removeFromParent();
        mLegendPanel = nullptr;
        mLegendInfo = nullptr;
        if (mOptionRoot) mOptionRoot->removeFromParent();
        mOptionRoot = nullptr;
        mOptions.clear();
        setTexts(nullptr);
        mTimer.stop();
        if (mCountdown) mCountdown->setString("");
        updateButtons();
        return;
    }
    setPlayerMessageInfo();
    setTexts(plan);
    startCountdown();
    setSelectFrameImage(*plan);
    updateButtons();
}

// Files the heart the server confirmed under the option and slot stored by selectSlot, then shows
// its head there. For option 1 and slot 2 the key is (1 + 1) * 10 + 2 = 22.
void CMiddlemanDeal::refreshSelectInfo() {
    MiddlemanBlock& b = middleman::block();
    const MiddlemanConfigInfo* plan = planRow();
    const int i = b.mMiddlemanOption;
    // The option index comes from the block and may belong to a plan no longer on the screen, so
    // it is checked against the options actually built.
    if (!plan || i < 0 || static_cast<size_t>(i) >= mOptions.size()) return;
    SelectHeartInfo rec{entry(plan->optionHearts, i), b.mMiddlemanChosenHeart.pos, i, middleman::slotKey(i, mSlot)};
    mAll[rec.key] = rec;
    if (i == 0) mOption0[rec.key] = rec;
    if (i == 1) mOption1[rec.key] = rec;
    if (i == 2) mOption2[rec.key] = rec;
    DealInfo& d = mOptions[static_cast<size_t>(i)];
    // A reference to the pointer inside mOptions, so that the assignment at the end stores the new
    // head there for the next replacement or reset.
    eng::Sprite*& heart = mSlot == 2 ? d.secondHeart : d.firstHeart;
    if (heart) {
        const MiddlemanConfigInfo* legend = MiddlemanConfig::share()->getMiddlemanData(b.mMiddlemanChosenHeart.hid);
        if (!legend) ENG_LOGW(kTag, "no broker row for heart legend %d", b.mMiddlemanChosenHeart.hid);
        eng::Sprite* face = legendart::head(legend ? legend->headIcon : std::string());
        face->setPosition(heart->getPosition());
        face->setScale(0.8f);
        // Position, parent and order are read from the old picture, so it is removed only after
        // the new head has taken them over.
        heart->getParent()->addChild(face, heart->getLocalZOrder());
        heart->removeFromParent();
        heart = face;
    }
    updateButtons();
}

// Hides the hearts but leaves their pictures in place, as they still mark the slots; the next pick
// replaces the hidden one with a new, visible head. The choices themselves are not touched, so
// btn_reset_Callback calls clearChoice first.
void CMiddlemanDeal::reSetSelectImage() {
    for (DealInfo& d : mOptions)
        for (eng::Sprite* h : {d.firstHeart, d.secondHeart})
            if (h) h->setVisible(false);
    for (auto& h : middleman::block().mAllLegendHearts) h.second.chosen = false;
    if (mDeal) mDeal->setVisible(false);
    if (mReset) mReset->setVisible(false);
}

// ---------------------------------------------------------------- buttons

void CMiddlemanDeal::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutMiddlemanPlan();
}

void CMiddlemanDeal::btn_refresh_message_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RMiddlemanRefPlanPacket();
}

void CMiddlemanDeal::btn_searchLegend_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Set before the request, because the list that opens on the answer reads it: false means
    // browsing, without a confirm button.
    middleman::block().mMiddlemanChoosing = false;
    MyDatabase::share()->RMiddlemanUserLegendHeartPacket("RY");
}

// Shared by both slot buttons. The option goes into the block and the slot into mSlot, where they
// wait through the request, the heart list and the confirmation until refreshSelectInfo reads
// them. The option's own entry of optionFilters is sent along with the request.
void CMiddlemanDeal::selectSlot(eng::Ref* sender, int slot) {
    AudioManager::share()->playEffectClickButton();
    const MiddlemanConfigInfo* plan = planRow();
    const int i = scoutart::tagOf(sender);
    if (!plan || i < 0) return;
    MiddlemanBlock& b = middleman::block();
    b.mMiddlemanOption = i;
    b.mMiddlemanChoosing = true;
    mSlot = slot;
    MyDatabase::share()->RMiddlemanUserLegendHeartPacket(entry(plan->optionFilters, i));
}

void CMiddlemanDeal::btn_select_deal_Callback(eng::Ref* sender) { selectSlot(sender, 1); }
void CMiddlemanDeal::btn_select_deal_second_Callbak(eng::Ref* sender) { selectSlot(sender, 2); }

void CMiddlemanDeal::btn_reset_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    clearChoice();
    reSetSelectImage();
}

// Sends the hearts picked so far as one text. updateButtons shows this button only when mAll has
// at least as many entries as the plan has slots, and the answer closes the plan screen.
void CMiddlemanDeal::btn_makeDeal_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RMiddlemanExchangeLegendHeartPacket(exchangeText());
}

void CMiddlemanDeal::btn_look_PlayerInfo_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoSeekPlayerInfo(middleman::block().mMiddlemanLegend);
}
