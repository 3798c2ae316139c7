/*
 * Shows the seize game: a main screen where the manager searches for an opponent and plays against
 * him, and a side panel that takes one of four forms: rules, ranking, reports or protection.
 * Buttons send calls through MyDatabase or open a panel; the answers fill the seize block, and
 * NetCmdReceived then redraws or opens a panel from it in a deferred action. The main screen also
 * counts the protection down once a second and asks before a search or battle gives it up. The
 * ranking and report panels build their rows once, from the block, so their answers must arrive
 * before they open.
 */
#include "competitions/SeizeScreens.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/OpenFuncConfig.h"
#include "competitions/ScreenBits.h"
#include "competitions/SeizeState.h"
#include "competitions/TorobRuleConfig.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/ScreenRect.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {
using screenart::lang;
using screenbits::addFrame;
using screenbits::addText;

const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kNameColour(46, 46, 46);
const eng::Color3B kPressed(0, 0, 255);

// Parsed answers land in this same block. Apart from reading it, the screen writes to it in
// showSearch and showStart, where it sets the protection's end time to 0.
SeizeBlock& seizeState() { return MNetData::share()->block<SeizeBlock>(); }

MLabel* blackText(eng::Node* parent, const std::string& shown, float size, float x, float y,
                  const eng::Vec2& anchor = eng::Vec2(0, 0)) {
    MLabel* l = addText(parent, shown, size, x, y, anchor);
    if (l) l->setColor(kBlack);
    return l;
}

// Builds a button, sets its anchor and adds it to the parent. Null comes back when the button
// could not be made, so callers that keep the result test it before use.
MButton* frameButton(eng::Node* parent, float x, float y, const char* up, const char* down, eng::Ref* target,
                     eng::SEL_MenuHandler handler, const eng::Vec2& anchor, int z = 5) {
    MButton* b = screenart::button(x, y, up, down, target, handler);
    if (!b) return nullptr;
    b->setAnchorPoint(anchor);
    parent->addChild(b, z);
    return b;
}
}  // namespace

namespace seize {

// Turns a list of gains into text. Pieces are split by commas and their fields by colons; the
// second field is the kind or item id, the third the amount. "1:fship:5,1:1001:2" gives the
// heading, then "5" with the fship word, then the name of item 1001 followed by "*2".
std::string gainsText(const std::string& items) {
    std::string out = lang("c_torob_getName");
    for (const std::string& piece : datatext::split(items, ',')) {
        std::vector<std::string> f = datatext::split(piece, ':');
        if (f.size() >= 3) {
            const std::string n = std::to_string(datatext::toIntTrunc(f[2]));
            if (f[1] == "yanjiu")
                out += n + lang("c_yjpoint");
            else if (f[1] == "fship")
                out += n + lang("c_moneyType_fship");
            else if (const Item* item = ItemData::share()->getItem(f[1]))
                out += item->name + "*" + n;
        }
        // The separator follows each piece, also one with too few fields or an unknown item, which
        // adds no other text.
        out += " ,";
    }
    return out;
}

// Writes one report line, with the manager's own score first. Only a win lists gains, and only the
// yanjiu pieces among them, whereas gainsText also names fship and items. A 3 to 1 win with
// "1:yanjiu:20" ends in "3-1, ", the word for getting, "20" and the point word.
std::string reportText(const std::string& name, int own, int other, const std::string& items) {
    std::string out = lang("c_torobReport_youwin") + name + lang("c_torobReport_havegame") + ", " +
                      lang("c_torobReport_score");
    if (own > other) {
        out += std::to_string(own) + "-" + std::to_string(other) + ", " + lang("c_torobReport_get");
        for (const std::string& piece : datatext::split(items, ',')) {
            std::vector<std::string> f = datatext::split(piece, ':');
            if (f.size() >= 3 && f[1] == "yanjiu") out += std::to_string(datatext::toIntTrunc(f[2])) + lang("c_yjpoint");
        }
    } else if (own == other) {
        out += std::to_string(own) + "-" + std::to_string(own);
    } else {
        out += std::to_string(own) + "-" + std::to_string(other);
    }
    return out;
}

}  // namespace seize

// ---------------------------------------------------------------- the seize screen

TorobLayer* TorobLayer::create() { return finishCreate(new TorobLayer()); }

// Pairs with the addSheet at the start of CreateLayer; the screen's torob pictures come from that
// sheet.
TorobLayer::~TorobLayer() { screenart::removeSheet("mainui/stadium/torob/torob_1.plist"); }

// Builds a framed player card and returns it without a parent, so the caller must position and add
// it. A null player gives just the frame and its base, which is the opponent's place before a
// search. The pointer is read only during the call, so the address of a local may be passed.
eng::Node* TorobLayer::playerPhoto(const SPlayerBaseInfo* p) {
    eng::Sprite* frame = screenart::frame("torob_PhotoFrame.png");
    const float mid = frame->getContentSize().width / 2;
    // The star level picks picture names, so it must stay within 1 to 10; anything else, or no
    // player, falls back to 1. A level of 12 therefore shows the pictures of level 1.
    const int slv = p && p->slv >= 1 && p->slv <= 10 ? p->slv : 1;
    eng::Sprite* base = addFrame(frame, "publicHeadFrame_star" + std::to_string(slv) + ".png", mid, 111);
    const eng::Size bs = base->getContentSize();
    // Stretches the base to 146 by 82 whatever its picture measures: a 73 px wide picture gets a
    // scale of 2. The test keeps an empty picture from causing a division by zero.
    if (bs.width > 0 && bs.height > 0) {
        base->setScaleX(146 / bs.width);
        base->setScaleY(82 / bs.height);
    }
    if (!p) return frame;
    std::string head = "public/head/" + p->ico + ".bin";
    if (!ResManager::share()->fileIsExsit(head)) head = "public/head/icon_default.bin";
    eng::Sprite* face = widgetutil::pictureOrPlaceholder(head, false);
    face->setPosition(mid, 103);
    frame->addChild(face, 2);
    // The position also goes into a picture name; values outside 1 to 4 use picture 4.
    const int pt = p->pt >= 1 && p->pt <= 4 ? p->pt : 4;
    eng::Sprite* pos = addFrame(frame, "publicHeadFrame_posImage" + std::to_string(pt) + ".png", 21, 44,
                                eng::Vec2(0, 0), 3);
    pos->setScale(1.2f);
    addFrame(frame, "publicHeadFrame_starImg" + std::to_string(slv) + ".png", 133, 136, eng::Vec2(0.5f, 0.5f), 3);
    addText(frame, std::to_string(p->AP), 20, 115, 53, eng::Vec2(0.5f, 0.5f), 3);
    addText(frame, p->fname, 20, mid, 20, eng::Vec2(0.5f, 0.5f), 3);
    return frame;
}

void TorobLayer::CreateLayer() {
    screenart::addSheet("mainui/stadium/torob/torob_1.plist");
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_newbackground.png", &size, 1);
    eng::Node* bg = getChildByTag(1);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(TorobLayer::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 25, 27);
    if (close) addChild(close, 10);
    // The close button is already on the layer at this point, so the screen can still be left when
    // there is no background to build on.
    if (!bg) return;
    // Coordinates on the background from its bottom left.
    const float mid = size.width / 2;
    addFrame(bg, "torob_Title.png", mid, size.height, eng::Vec2(0.5f, 1), 2);
    eng::Sprite* stage = addFrame(bg, "torob_Bg.png", mid, size.height / 2 - 20, eng::Vec2(0.5f, 0.5f), 2);
    stage->setTag(10);
    mStart = frameButton(bg, mid, 19, "torob_Startorob_Btn.png", "torob_Startorob_Btn2.png", this,
                         menu_selector(TorobLayer::btn_Start_Callback), eng::Vec2(0.5f, 0));
    addFrame(bg, "torob_Vs.png", 397, size.height / 2 + 15, eng::Vec2(0.5f, 0.5f), 4);
    frameButton(bg, 68, 20, "torob_Rank_Btn.png", "torob_Rank_Btn2.png", this,
                menu_selector(TorobLayer::btn_Rank_Callback), eng::Vec2(0, 0));
    frameButton(bg, 189, 20, "torob_Report_Btn.png", "torob_Report_Btn2.png", this,
                menu_selector(TorobLayer::btn_Report_Callback), eng::Vec2(0, 0));
    frameButton(bg, 504, 20, "torob_Role_Btn.png", "torob_Role_Btn2.png", this,
                menu_selector(TorobLayer::btn_Rule_Callback), eng::Vec2(0, 0));
    frameButton(bg, 623, 20, "torob_Shop_Btn.png", "torob_Shop_Btn2.png", this,
                menu_selector(TorobLayer::btn_Shop_Callback), eng::Vec2(0, 0));
    blackText(bg, lang("c_torob_protectiontime"), 18, 19, 77);
    mCountdownLabel = blackText(bg, "00:00:00", 18, 177, 77);
    mAttempts = blackText(bg, lang("c_torob_torobCount") + std::to_string(seizeState().info.num), 18, 509, 77);
    frameButton(bg, 257, 69, "torob_addBtn.png", "torob_addBtn2.png", this,
                menu_selector(TorobLayer::btn_AddSafe_Callback), eng::Vec2(0, 0));
    frameButton(bg, 702, 69, "torob_addBtn.png", "torob_addBtn2.png", this,
                menu_selector(TorobLayer::btn_AddNum_Callback), eng::Vec2(0, 0));

    // The manager's own panel.
    const User& me = MNetData::share()->mUserInfo;
    eng::Sprite* own = addFrame(stage, "torob_BottomFrame.png", 27, 104, eng::Vec2(0, 0), 2);
    addFrame(own, "torob_TroopsFrame.png", 90, 186, eng::Vec2(0.5f, 0.5f), 1);
    std::string icon = "public/teamicon/" + me.ico + ".bin";
    if (!ResManager::share()->fileIsExsit(icon)) icon = "public/teamicon/teamicon_0.bin";
    eng::Sprite* ownIcon = widgetutil::pictureOrPlaceholder(icon, false);
    ownIcon->setPosition(89, 186);
    own->addChild(ownIcon, 2);
    // The captain is held as a local copy; playerPhoto takes what it needs from it before
    // returning and keeps no pointer.
    const SPlayerBaseInfo captain = MNetData::share()->getPlayerBaseInfoById(me.tcap);
    eng::Node* photo = playerPhoto(&captain);
    photo->setPosition(252, 172);
    own->addChild(photo, 3);
    addText(own, me.name, 24, 150, 264, eng::Vec2(0.5f, 0), 3)->setColor(kBlack);
    blackText(own, lang("c_torob_managerlevel") + std::to_string(me.lv), 18, 23, 93);
    blackText(own, lang("c_torob_managerAP") + std::to_string(me.AP), 18, 23, 66);
    // Only the caption at first: the percentage comes with a search answer, when showSearch
    // rewrites the label.
    mRate = blackText(own, lang("c_torob_torobpoint"), 22, 72, 19);

    // The opponent's panel: empty until the first search.
    mOpponent = addFrame(stage, "torob_BottomFrame.png", 400, 104, eng::Vec2(0, 0), 2);
    mOpponent->setTag(200);
    addFrame(mOpponent, "torob_TroopsFrame.png", 90, 186, eng::Vec2(0.5f, 0.5f), 1);
    mIcon = widgetutil::pictureOrPlaceholder("public/teamicon/teamicon_0.bin", false);
    mIcon->setPosition(90, 186);
    // Hidden until a search finds a club. showSearch does not show this sprite but replaces it
    // with a new one, which is visible from the start.
    mIcon->setVisible(false);
    mOpponent->addChild(mIcon, 2);
    eng::Node* empty = playerPhoto(nullptr);
    empty->setPosition(252, 172);
    // Tag 2000 marks whatever stands in the opponent's photo place: the empty card, the found
    // player's card or the result picture. showSearch and showResult remove the old one by this
    // tag before adding their own, so a new occupant must carry it too.
    mOpponent->addChild(empty, 3, 2000);
    mName = MLabelButton::create("", "Arial", 24, kNameColour, kPressed, this,
                                 menu_selector(TorobLayer::btn_Name_Callback));
    if (mName) {
        mName->setAnchorPoint(eng::Vec2(0.5f, 0));
        mName->setPosition(150, 264);
        mOpponent->addChild(mName, 4);
    }
    mLevel = blackText(mOpponent, lang("c_torob_managerlevel"), 18, 23, 93);
    mMaterial = blackText(mOpponent, lang("c_torob_cailiao"), 18, 201, 72);
    mFind = frameButton(mOpponent, 150, 20, "torob_Find_Btn.png", "torob_Find_Btn2.png", this,
                        menu_selector(TorobLayer::btn_Find_Callback), eng::Vec2(0.5f, 0), 6);
    if (mFind) mFind->setTag(2010);

    // The server clock is read once here and the ticks count this copy down. The search and start
    // buttons read the clock again before deciding whether to ask.
    mCountdown = seize::remainingProtection();
    if (mCountdown > 0) startCountdown();
    openWithMoveToRight();
}

// Drops a running tick before scheduling, so there is one tick a second even when protection is
// extended during a countdown. Two would take two seconds off at a time.
void TorobLayer::startCountdown() {
    if (mCounting) unschedule(schedule_selector(TorobLayer::countdownTick));
    mCounting = true;
    schedule(schedule_selector(TorobLayer::countdownTick), 1.0f);
}

void TorobLayer::stopCountdown() {
    if (mCounting) unschedule(schedule_selector(TorobLayer::countdownTick));
    mCounting = false;
}

// Runs once a second. The start button is disabled while time remains and enabled in the tick that
// reaches zero: from 1, the count drops to 0, the label shows the end, and the second test then
// enables the button and stops the schedule.
void TorobLayer::countdownTick(float) {
    if (mCountdown > 0) {
        --mCountdown;
        if (mCountdownLabel) mCountdownLabel->setString(Utils::clockText(mCountdown));
        if (mStart) mStart->setEnabled(false);
    }
    // Tested after the decrement rather than as its else branch, so the last second ends the
    // countdown in the same tick instead of one later.
    if (mCountdown <= 0) {
        if (mStart) mStart->setEnabled(true);
        stopCountdown();
    }
}

void TorobLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTorobLayer();
}

// Searching or seizing while protected gives the protection up: asked first.
void TorobLayer::btn_Find_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Read anew from the server time, because the ticked copy may have drifted or been stopped.
    mCountdown = seize::remainingProtection();
    if (mCountdown > 0) {
        // Nothing is sent yet: searchPacket runs if the manager agrees, and sends the call then.
        // With no protection left the call goes out directly.
        MainLayer::share()->showDialogWithStringAndTwoBtn(lang("c_torobRank_yesOrNo").c_str(), this,
                                                          callfunc_selector(TorobLayer::searchPacket), nullptr,
                                                          nullptr, "");
        return;
    }
    MyDatabase::share()->RTorobSearchPacket();
}

// The dialog's yes for a search. It ends the local countdown at once, without waiting for the
// answer; the end time in the block is cleared later, by showSearch.
void TorobLayer::searchPacket() {
    MyDatabase::share()->RTorobSearchPacket();
    if (mStart) mStart->setEnabled(true);
    mCountdown = 0;
    stopCountdown();
    if (mCountdownLabel) mCountdownLabel->setString("00:00:00");
}

void TorobLayer::btn_Start_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    mCountdown = seize::remainingProtection();
    if (mCountdown > 0) {
        MainLayer::share()->showDialogWithStringAndTwoBtn(lang("c_torobRank_yesOrNo").c_str(), this,
                                                          callfunc_selector(TorobLayer::startPacket), nullptr,
                                                          nullptr, "");
        return;
    }
    MyDatabase::share()->RTotobStartPacker();
}

// The dialog's yes for a battle: sends the call, then stops the ticks and sets the label to zero.
// The block's end time follows in showStart.
void TorobLayer::startPacket() {
    MyDatabase::share()->RTotobStartPacker();
    mCountdown = 0;
    stopCountdown();
    if (mCountdownLabel) mCountdownLabel->setString("00:00:00");
}

void TorobLayer::btn_AddNum_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Only asks for another attempt; the label changes when the answer reaches the PT_TorobBuynum
    // branch.
    MyDatabase::share()->RTorobBuynumPacker();
}

void TorobLayer::btn_AddSafe_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The protection and rules panels open at once, since they need no call first. Ranking and
    // reports send a call and open when it is answered.
    MainLayer::share()->gotoTorobChildLayer(TorobChildLayer::kProtection);
}

void TorobLayer::btn_Rule_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoTorobChildLayer(TorobChildLayer::kRules);
}

void TorobLayer::btn_Rank_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTorobSortPacker();
}

void TorobLayer::btn_Report_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTotobGetLogPacker();
}

void TorobLayer::btn_Shop_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    PurchaseState& p = MNetData::share()->purchase;
    p.shopType = 2;
    auto cached = p.shopGoods.find(2);
    // Goods already held for shop type 2 open the shop directly. A missing or empty list is
    // requested instead, so an empty entry counts as not loaded.
    if (cached == p.shopGoods.end() || cached->second.empty())
        MyDatabase::share()->RShopCenterGetGoodsListPacket(2);
    else
        MainLayer::share()->gotoShopCenter(2);
}

// Manager names travel as whole numbers ("1000000", never "1e+06").
void TorobLayer::btn_Name_Callback(eng::Ref* sender) {
    // The tag is the opponent's uid, set by showSearch together with the name.
    MyDatabase::share()->RUserInfoPacket(datatext::key(static_cast<MLabelButton*>(sender)->getTag()));
}

// Every branch that reacts hands its work to an action instead of doing it here, so layers are
// opened and removed outside the answer dispatch. Search and start share the last line through cb;
// the other kinds return on their own, and unknown kinds are ignored.
void TorobLayer::NetCmdReceived(MProtocolType type, void*) {
    void (TorobLayer::*cb)() = nullptr;
    switch (type) {
    case PT_TorobSearch: cb = &TorobLayer::showSearch; break;
    case PT_TorobStart: cb = &TorobLayer::showStart; break;
    case PT_TorobGetLog:
        // The panel opens only now because buildReports reads the stored reports while it is being
        // created; the ranking below waits for its answer for the same reason.
        runAction(eng::CallFunc::create([] { MainLayer::share()->gotoTorobChildLayer(TorobChildLayer::kReports); }));
        return;
    case PT_TorobSort:
        runAction(eng::CallFunc::create([] { MainLayer::share()->gotoTorobChildLayer(TorobChildLayer::kRanking); }));
        return;
    case PT_TorobBuynum:
        runAction(eng::CallFunc::create([this] {
            if (mAttempts) mAttempts->setString(lang("c_torob_torobCount") + std::to_string(seizeState().mTorobBuyNum));
        }));
        return;
    case PT_TorobOpenSafe:
        runAction(eng::CallFunc::create([this] {
            // The protection panel closes first, then the countdown restarts from the end time the
            // parser has just stored.
            MainLayer::share()->goOutTorobChildLayer();
            stopCountdown();
            mCountdown = seize::remainingProtection();
            startCountdown();
        }));
        return;
    default: return;
    }
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void TorobLayer::showSearch() {
    SeizeBlock& s = seizeState();
    // A search gives up the protection, so the stored end time is cleared to match. Otherwise the
    // next button press would find time remaining and ask again.
    s.info.safe = 0;
    const TorobSearchInfo& f = s.search;
    if (mName) {
        mName->setString(f.name);
        mName->setTag(f.uid);
    }
    if (mMaterial) {
        mMaterial->setString(lang("c_torob_cailiao") + std::to_string(f.itemNum));
        mMaterial->setVisible(true);
    }
    if (mLevel) mLevel->setString(lang("c_torob_managerlevel") + std::to_string(f.lv));
    if (mRate) mRate->setString(lang("c_torob_torobpoint") + std::to_string(f.per) + "%");
    if (mIcon && mOpponent) {
        std::string file = "public/teamicon/" + f.ico + ".bin";
        if (!ResManager::share()->fileIsExsit(file)) file = "public/teamicon/teamicon_0.bin";
        // The club picture is replaced, not changed: the old sprite leaves the panel and mIcon
        // must point to the new one before anything uses it again.
        mIcon->removeFromParentAndCleanup(true);
        mIcon = widgetutil::pictureOrPlaceholder(file, false);
        mIcon->setPosition(90, 186);
        mOpponent->addChild(mIcon, 2);
    }
    if (!mOpponent) return;
    mOpponent->removeChildByTag(2000, true);
    auto hero = f.hero.find(0);
    // Key 0 is where the search parser puts the player; without that entry the empty card is
    // drawn.
    eng::Node* photo = playerPhoto(hero == f.hero.end() ? nullptr : &hero->second);
    photo->setPosition(252, 172);
    mOpponent->addChild(photo, 3, 2000);
    // mShown records what the opponent's panel holds: 1 for a found opponent, then 2 for a win, 3
    // for a draw and 4 for a loss, set in showResult.
    mShown = 1;
}

// Plays the waiting animation; the scores are already in the block. The search button is hidden
// while a marker runs along a line in its place, and showResult follows when the marker arrives.
void TorobLayer::showStart() {
    seizeState().info.safe = 0;
    if (!mOpponent) return;
    if (mFind) mFind->setVisible(false);
    // Tagged 2011 so that showResult can remove the line, and with it the marker, which is its
    // child.
    eng::Sprite* line = addFrame(mOpponent, "torob_WhiteLine.png", 34, 19, eng::Vec2(0, 0), 5);
    line->setTag(2011);
    eng::Sprite* marker = addFrame(line, "torob_Timer.png", 0, line->getContentSize().height / 2,
                                   eng::Vec2(0.5f, 0.15f), 1);
    // The marker stops 5 px short of the line's end; a line narrower than that gives no movement
    // instead of a backward one.
    const float run = std::max(0.f, line->getContentSize().width - 5);
    marker->runAction(eng::Sequence::create(eng::MoveBy::create(kAnimationSeconds, eng::Vec2(run, 0)),
                                            eng::CallFunc::create([this] { showResult(); })));
}

// Ends the animation and puts the result picture where the player's card stood. The search button
// returns and the material line is hidden until the next search shows it again.
void TorobLayer::showResult() {
    if (!mOpponent) return;
    mOpponent->removeChildByTag(2000, true);
    if (mFind) mFind->setVisible(true);
    mOpponent->removeChildByTag(2011, true);
    if (mMaterial) mMaterial->setVisible(false);
    const TorobStartInfo& s = seizeState().start;
    const int own = s.result[0], other = s.result[1];
    const char* picture = own > other ? "torob_Win.png" : own == other ? "torob_Draw.png" : "torob_Lose.png";
    eng::Sprite* result = addFrame(mOpponent, picture, 252, 172, eng::Vec2(0.5f, 0.5f), 7);
    // Carries the photo's tag, so the next search clears the result as it would clear a card.
    result->setTag(2000);
    mShown = own > other ? 2 : own == other ? 3 : 4;
    // Emptied first so that a draw or loss does not keep the text of an earlier win.
    mGains.clear();
    if (own > other) {
        mGains = seize::gainsText(s.item);
        const eng::Size rs = result->getContentSize();
        // The text box is 20 px narrower and 30 px lower than the picture: a 200 by 100 picture
        // gives 180 by 70. The lower limit of 0 guards against a very small picture.
        MLabel* g = MLabel::create(mGains, "Arial", 16, eng::Size(std::max(0.f, rs.width - 20), std::max(0.f, rs.height - 30)),
                                   eng::TextHAlignment::LEFT);
        if (g) {
            g->setColor(kBlack);
            g->setAnchorPoint(eng::Vec2(0, 0));
            g->setPosition(8, -15);
            result->addChild(g, 1);
        }
    }
}

// ---------------------------------------------------------------- the side panels

TorobChildLayer* TorobChildLayer::create(int kind) {
    // The kind later indexes the array of background pictures, so anything outside kRules to
    // kProtection is refused with null.
    if (kind < kRules || kind > kProtection) return nullptr;
    return finishCreate(new TorobChildLayer(kind));
}

TorobChildLayer::~TorobChildLayer() { screenart::removeSheet("mainui/stadium/torob/torobChild/torobChild_1.plist"); }

// The mask goes with the panel, as it came with it.
void TorobChildLayer::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet("mainui/stadium/torob/torobChild/torobChild_1.plist");
    // The order must follow the kind constants, since the picture is picked by the distance from
    // kRules.
    const char* images[] = {"torobChild_ruleBg.png", "torobChild_rankBg.png", "torobChild_reportBg.png",
                            "torobChild_addTimeBg.png"};
    eng::Sprite* panel = screenart::frame(images[mKind - kRules]);
    // With its top left corner as anchor, the panel can be placed directly at topLeft. Its
    // children still count from its bottom left.
    panel->setAnchorPoint(eng::Vec2(0, 1));
    const eng::Size ps = panel->getContentSize();
    // The ranking is two images side by side; the close button stands on the
    // second, 140 px right of the first image's corner.
    eng::Size whole = ps;
    float closeRight = ps.width;
    if (mKind == kRanking) {
        eng::Sprite* second = addFrame(panel, "torobChild_rankBg2.png", ps.width, 0, eng::Vec2(0, 0), 1);
        const eng::Size ss = second->getContentSize();
        whole = eng::Size(ps.width + ss.width, std::max(ps.height, ss.height));
        closeRight = ps.width + 140;
        buildRanking(second);
    }
    // The whole panel centred on the visible screen.
    const eng::Vec2 c = ScreenRect::Center();
    // The corner comes from the whole size, so a ranking is centred as a pair of pictures. Around
    // a centre of (400, 240), a panel of 600 by 400 starts at (100, 440).
    const eng::Vec2 topLeft(c.x - whole.width / 2, c.y + whole.height / 2);
    panel->setPosition(topLeft);
    addChild(panel, 1, 1);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(TorobChildLayer::btn_Close_Callback));
    // Worked out before the contents are built, because buildReports must keep its rows clear of
    // the button. The 7 px margin is the same one used when the button is placed below.
    const float closeLeft = closeRight - 7 - (close ? close->getContentSize().width : 0);
    if (mKind == kRules) buildRules(panel);
    if (mKind == kReports) buildReports(panel, closeLeft);
    if (mKind == kProtection) buildProtection(panel);
    if (close) {
        close->setAnchorPoint(eng::Vec2(1, 1));
        close->setPosition(topLeft.x + closeRight - 7, topLeft.y - 8);
        addChild(close, 10);
    }
    openWithMoveToRight();
}

// Shows the items of rule entry 1 in a grid of four columns. Malformed pieces and unknown items
// are skipped but still use up their index, so they leave a gap and the later items keep their
// cells.
void TorobChildLayer::buildRules(eng::Node* panel) {
    const TorobRuleConfigInfo* rules = TorobRuleConfig::share()->getEquipMakeConfigInfoByItemID(1);
    if (!rules) return;
    const int lv = MNetData::share()->mUserInfo.lv;
    OpenFuncConfig* f = OpenFuncConfig::share();
    const std::vector<std::string> pieces = datatext::split(rules->text, ',');
    for (size_t k = 0; k < pieces.size(); ++k) {
        std::vector<std::string> parts = datatext::split(pieces[k], ':');
        if (parts.size() < 3) continue;
        const Item* item = ItemData::share()->getItem(datatext::toIntTrunc(parts[1]));
        if (!item) continue;
        const int ki = static_cast<int>(k);
        // Index 5 falls in the second column of the second row: x is 49 + 61 = 110 and y is 185 -
        // 64 = 121.
        const float x = ki < 12 ? 49.f + 61.f * (ki % 4) : 49.f + 61.f * ki;
        const float y = ki < 12 ? 185.f - 64.f * (ki / 4) : 185.f;
        MButton* b = MButton::create(x, y, nullptr, nullptr, nullptr, this,
                                     menu_selector(TorobChildLayer::btn_Item_Callback), false);
        if (!b) continue;
        b->setNormalImg(widgetutil::pictureOrPlaceholder(ItemData::iconFile(item), false));
        b->setTag(item->id);
        // The second row of four opens at the level set for function 30 and the third at that for
        // function 35; the first row is open at every level. Disabled items remain visible.
        if (ki >= 4 && ki <= 7) b->setEnabled(lv >= f->openLevel(30));
        if (ki >= 8 && ki <= 11) b->setEnabled(lv >= f->openLevel(35));
        panel->addChild(b, 100);
        mItems.push_back(b);
    }
}

void TorobChildLayer::buildRanking(eng::Node* image) {
    const float mid = image->getContentSize().width / 2;
    blackText(image, lang("c_torobRank_used"), 18, 20, 348);
    blackText(image, lang("c_torobRank_managerName"), 18, mid - 20, 348, eng::Vec2(0.5f, 0));
    blackText(image, lang("c_torobRank_winCount"), 18, 260, 348, eng::Vec2(1, 0));
    // Works on a copy of the stored ranking, at most five entries of it. Rows are 65 px apart, the
    // first at 283 and the fifth at 23.
    const std::map<int, SortMapInfo> sorts = seizeState().mTorobSorts;
    int i = 0;
    for (const auto& kv : sorts) {
        if (i >= 5) break;
        const float y = 348 - 65.f * (i + 1);
        eng::Node* row = eng::Node::create();
        image->addChild(row, 2);
        mRows.push_back(row);
        blackText(row, std::to_string(i + 1), 22, 30, y, eng::Vec2(0.5f, 0));
        if (MLabelButton* name = MLabelButton::create(kv.second.name, "Arial", 22, kNameColour, kPressed, this,
                                                      menu_selector(TorobChildLayer::btn_Name_Callback))) {
            name->setAnchorPoint(eng::Vec2(0.5f, 0));
            name->setPosition(mid - 20, y);
            // The uid travels as the tag, from which btn_Name_Callback asks for the manager's
            // details.
            name->setTag(kv.second.uid);
            row->addChild(name, 3);
        }
        blackText(row, std::to_string(kv.second.val), 22, 230, y, eng::Vec2(0.5f, 0));
        ++i;
    }
}

void TorobChildLayer::buildReports(eng::Node* panel, float closeLeft) {
    const float w = panel->getContentSize().width;
    // The rows start 10 px in from the panel's left edge and end short of
    // the close button in its top right corner, which the first row's line
    // reaches: a tap at the row's end must not close the panel.
    const float width = std::max(0.f, std::min(w - 10, closeLeft - 4) - 10);
    const std::map<int, reportMapInfo> logs = seizeState().mTorobLogs;
    int d = 0;
    for (const auto& kv : logs) {
        const reportMapInfo& r = kv.second;
        MLabelButton* row = MLabelButton::create(seize::reportText(r.name, r.sc[0], r.sc[1], r.item), "Arial", 18,
                                                 eng::Size(width, 50), eng::TextHAlignment::LEFT,
                                                 eng::TextVAlignment::CENTER, kNameColour, kPressed, this,
                                                 menu_selector(TorobChildLayer::btn_Name_Callback));
        if (row) {
            row->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            row->setPosition(10 + width / 2, 299 - 65.f * d);
            row->setTag(r.uid);
            panel->addChild(row, 3);
            mRows.push_back(row);
        }
        ++d;
    }
}

// Offers two hours and twelve hours of protection. The tags 301 and 302 tell the two buttons apart
// in btn_Use_Callback and in useButton, so they must change together.
void TorobChildLayer::buildProtection(eng::Node* panel) {
    const float mid = panel->getContentSize().width / 2;
    const TorobGetInfo& info = seizeState().info;
    const eng::Vec2 bottomMid(0.5f, 0);
    blackText(panel, lang("c_torobTime_pretocolTime") + lang("c_torobTime_twohours"), 18, mid, 283, bottomMid);
    blackText(panel, lang("c_torobTime_used") + lang("c_torobTime_qiubi"), 18, mid, 262, bottomMid);
    blackText(panel, lang("c_torobTime_laseCount") + std::to_string(info.free_safe_num), 18, mid, 240, bottomMid);
    MButton* two = frameButton(panel, mid, 193, "torobChild_useBtn.png", "torobChild_useBtn2.png", this,
                               menu_selector(TorobChildLayer::btn_Use_Callback), bottomMid, 100);
    if (two) {
        two->setTag(301);
        // Judged once, when the panel is built; with more than two hours left the two-hour button
        // is disabled.
        two->setEnabled(seize::twoHourProtectionOpen(seize::remainingProtection(), info.free_safe_num));
    }
    blackText(panel, lang("c_torobTime_pretocolTime") + lang("c_torobTime_12hours"), 18, mid, 122, bottomMid);
    blackText(panel, lang("c_torobTime_used") + lang("c_torobTime_mianzhanshalou"), 18, mid, 100, bottomMid);
    MButton* twelve = frameButton(panel, mid, 60, "torobChild_useBtn.png", "torobChild_useBtn2.png", this,
                                  menu_selector(TorobChildLayer::btn_Use_Callback), bottomMid, 100);
    if (twelve) twelve->setTag(302);
}

// Finds the panel by the tag CreateLayer gave it, then the button by its own. Null means that
// there is no such child or that it is not a button.
MButton* TorobChildLayer::useButton(int tag) const {
    eng::Node* panel = getChildByTag(1);
    return panel ? dynamic_cast<MButton*>(panel->getChildByTag(tag)) : nullptr;
}

void TorobChildLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTorobChildLayer();
}

void TorobChildLayer::btn_Item_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoPublicItemDes(static_cast<MButton*>(sender)->getTag(), false);
}

void TorobChildLayer::btn_Name_Callback(eng::Ref* sender) {
    MyDatabase::share()->RUserInfoPacket(datatext::key(static_cast<MLabelButton*>(sender)->getTag()));
}

void TorobChildLayer::btn_Use_Callback(eng::Ref* sender) {
    const int tag = static_cast<MButton*>(sender)->getTag();
    // Button 302 means type 2. For button 301 the free count is read at the moment of the tap: 0
    // while free uses remain, otherwise 1.
    const int type = tag == 302 ? 2 : seize::twoHourProtectionType(seizeState().info.free_safe_num);
    // The panel stays open here; the main screen closes it when the answer arrives.
    MyDatabase::share()->RTorobOpenSafePacker(type);
}

GAME_SCREEN(gotoTorobLayer, &TorobLayer::create);
// This factory takes the panel's kind, which is why callers pass one of the TorobChildLayer
// constants.
GAME_SCREEN(gotoTorobChildLayer, &TorobChildLayer::create);
