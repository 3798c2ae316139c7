/*
 * Draws the cup selection, the group stage and the knock-out stage from the shared cup state and
 * the cup tables. A button sends a server call, the parsers write the answer into the cup state,
 * and NetCmdReceived() passes the matching handler to later(), which redraws part of the screen or
 * has MainLayer swap screens. The two stages share their head, prizes, give-up and hand-over to
 * the pre-match screen. The answers do not say which cup or team was tapped, so the button
 * callbacks store it in a member before anything is sent.
 */
#include "competitions/CupScreens.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/CupMatchData.h"
#include "competitions/ScreenBits.h"
#include "data/CupState.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/TextFit.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {
constexpr const char* kTag = "CupScreens";
constexpr const char* kPublicA4 = "mainui/stadium/cupmatch/cupmatchpublic_a4.plist";
constexpr const char* kPublicA8 = "mainui/stadium/cupmatch/cupmatchpublic_a8.plist";
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kGold(255, 170, 9);

using screenart::lang;
using screenbits::addFrame;
using screenbits::addText;

CupBlock& cupState() { return MNetData::share()->block<CupBlock>(); }

// The server's entry for a cup, or null when it sent none. The pointer leads into main.cup, which
// the next cup info answer may clear and refill, so it must not be kept.
const Cup* cupEntry(int cupId) {
    for (const Cup& c : cupState().main.cup)
        if (c.id == cupId) return &c;
    return nullptr;
}

const char* cupNamePicture(int cupId) {
    switch (cupId) {
    case 1: return "cmp_word_cup_asia.png";
    case 2: return "cmp_word_cup_affrica.png";
    case 3: return "cmp_word_cup_america.png";
    default: return nullptr;
    }
}

// The running cup's table row; null (logged) when the table lacks it.
const CupMatchInfo* runningCup() {
    // The server's id is kept as text while the table compares numbers, hence the conversion.
    const std::string& id = cupState().inBattle.id;
    const CupMatchInfo* row = CupMatchData::share()->getCupMatch(datatext::toIntTrunc(id));
    if (!row) ENG_LOGW(kTag, "running cup '%s' is not in the cup table: nothing shown", id.c_str());
    return row;
}

// The head both stages share: name, title, rule text and the dividing lines.
void addStageHead(eng::Node* screen, const eng::Vec2& o, const eng::Size& size, int cupId, const char* title,
                  const char* ruleKey) {
    // A cup outside 1 to 3 has no name picture; the rest of the head is still drawn.
    if (const char* name = cupNamePicture(cupId)) addFrame(screen, name, o.x + 30, o.y - 20, eng::Vec2(0, 1));
    for (int i = 0; i < 6; ++i) {
        eng::Sprite* line = addFrame(screen, "cmp_line.png", o.x + 20, o.y - 70 - 50.f * i, eng::Vec2(0, 0.5f));
        // Stretches the line to the background's width less 20 on each side: on a width of 800, a
        // picture 2 wide gets scale 760 / 2 = 380. The max keeps an empty picture from dividing by
        // zero.
        line->setScaleX((size.width - 40) / std::max(1.f, line->getContentSize().width));
    }
    addFrame(screen, title, o.x + size.width / 2, o.y - 20, eng::Vec2(0.5f, 1));
    addFrame(screen, "cmp_word_rule.png", o.x + 30, o.y - 80, eng::Vec2(0, 1));
    MLabel* rule = MLabel::create(lang(ruleKey), "Arial", 18, eng::Size(size.width - 200, 60),
                                  eng::TextHAlignment::LEFT);
    if (rule) {
        rule->setAnchorPoint(eng::Vec2(0, 1));
        rule->setPosition(o.x + 130, o.y - 80);
        screen->addChild(rule, 3);
    }
}
}  // namespace

namespace cupscreens {

int freeChallengesLeft(int cupId) {
    const CupMatchInfo* row = CupMatchData::share()->getCupMatch(cupId);
    const Cup* c = cupEntry(cupId);
    if (!row || !c) return 0;
    // With 3 free challenges in the table and 1 used, 2 are left; with 5 used the result is 0, not
    // -2. A cup lacking its row or its server entry also counts as 0, which gives it the paid
    // button.
    return std::max(0, row->freeNum - c->num);
}

int requiredLevel(int cupId) {
    // The manager level that a free challenge asks for. An unknown cup gives 0, so it holds back
    // no level from 0 up.
    switch (cupId) {
    case 1: return 8;
    case 2: return 15;
    case 3: return 20;
    default: return 0;
    }
}

std::string itemCostQuestion(int itemId) {
    const Item* item = ItemData::share()->getItem(itemId);
    // Without the item there is no name to ask with, so the question is empty.
    if (!item) return std::string();
    return lang("c_need_cl") + "\"" + item->name + "\"" + lang("c_isok");
}

}  // namespace cupscreens

// ---------------------------------------------------------------- shared

void CupScreenBase::addPrizes(const std::vector<RewardItem>& items, float x, float y, const char* frame,
                              float scale, float gap, bool ownIconOnly) {
    // Lays the prizes out from left to right. Only a drawn prize moves x on, so a skipped one
    // leaves no hole: a frame 80 wide at scale 0.6 with gap 10 puts the next prize 58 further
    // right.
    for (const RewardItem& r : items) {
        const Item* item = ItemData::share()->getItem(r.a);
        if (!item) continue;
        // With ownIconOnly a prize lacking its icon file is left out; otherwise it keeps its place
        // and a placeholder may stand in for the picture.
        if (ownIconOnly && !ResManager::share()->fileIsExsit("public/item/" + item->icon + ".bin")) continue;
        eng::Sprite* base = addFrame(this, frame, x, y, eng::Vec2(0, 0.5f), 2);
        base->setScale(scale);
        const float w = base->getContentSize().width * scale;
        // The button starts without pictures and gets the scaled icon below. Its tag carries the
        // item id, the one thing btn_ItemIcon_Callback() has to tell which description to open.
        MButton* icon = MButton::create(x + w / 2, y, nullptr, nullptr, nullptr, this,
                                        menu_selector(CupScreenBase::btn_ItemIcon_Callback), false);
        if (icon) {
            eng::Sprite* pic = widgetutil::pictureOrPlaceholder(ItemData::iconFile(item), false);
            pic->setScale(scale);
            icon->setNormalImg(pic);
            icon->setTag(r.a);
            addChild(icon, 3);
        }
        x += w + gap;
    }
}

void CupScreenBase::btn_ItemIcon_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoPublicItemDes(static_cast<MButton*>(sender)->getTag(), false);
}

void CupStageBase::btn_TZ_Team_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // Kept beyond the call, because handOverToPreMatch() needs the team once the server has
    // answered.
    mTeamId = static_cast<MButton*>(sender)->getTag();
    MyDatabase::share()->RCupReadyPacket(mTeamId);
}

void CupStageBase::btn_GiveUp_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RCupGiveUpPacket();
}

// The prize title, the text beside it (after the title, never over it),
// the prizes whose icon this device has, and the give-up.
void CupStageBase::addStageFoot(const eng::Vec2& o, const eng::Size& size, const char* prizeTitle) {
    // The title's width decides where the text beside it begins, so the title has to be made
    // first.
    eng::Sprite* title = addFrame(this, prizeTitle, o.x + 30, o.y - 200, eng::Vec2(0, 1));
    if (MLabel* two = MLabel::create(lang("c_cup_rand_two"), "Arial Bold", 25)) {
        two->setColor(kGold);
        two->setAnchorPoint(eng::Vec2(0, 1));
        two->setPosition(o.x + 30 + title->getContentSize().width + 5, o.y - 200);
        addChild(two, 3);
    }
    addPrizes(cupState().inBattle.item, o.x + 246, o.y - 220, "cmp_item_frame.png", 1.f, 25, true);
    MButton* giveUp = screenart::button(o.x + size.width - 120, o.y - size.height + 50, "cmp_btn_giveup_up.png",
                                        "cmp_btn_giveup_down.png", this,
                                        menu_selector(CupStageBase::btn_GiveUp_Callback));
    if (giveUp) addChild(giveUp, 5);
}

// Nothing is paid here: confirm is the method of this screen that sends the call, and it runs only
// when the player agrees.
void CupStageBase::askItemPrice(int itemId, eng::SEL_CallFunc confirm) {
    const std::string text = cupscreens::itemCostQuestion(itemId);
    MainLayer::share()->showDialogWithStringAndTwoBtn(text.c_str(), this, confirm, nullptr, nullptr, "");
}

void CupStageBase::giveUpAnswered() {
    // Leaving takes two answers. An accepted give-up asks for the cup info, and the arrival of
    // that info closes the stage; a refused one sends nothing and the stage stays open.
    if (cupState().givenUp) MyDatabase::share()->RCupGetInfoPacket();
}

void CupStageBase::handOverToPreMatch(void (MainLayer::*goOut)()) {
    const int team = mTeamId;  // this screen is gone after the next line
    // goOut is the calling stage's own way out, which lets both stages share this method. No
    // member may be read once it has run.
    MainLayer* ml = MainLayer::share();
    (ml->*goOut)();
    ml->gotoPreMatchReadyFromCupMatch(team);
}

// ---------------------------------------------------------------- cup selection

CupMatch* CupMatch::create() { return finishCreate(new CupMatch()); }

CupMatch::~CupMatch() { screenart::removeSheet(kSheet); }

void CupMatch::CreateLayer() {
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size, 6521);
    // Kept for refreshFreeTimesLable(), which may have to place a new button long after this
    // method is done.
    mTop = o.y;
    mButtonX = o.x + 672;
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(CupMatch::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 10, 10);
    if (close) addChild(close, 10);
    MButton* back = screenart::button(o.x + 10, o.y - 10, "btn_back_up.png", "btn_back_down.png", this,
                                      menu_selector(CupMatch::btn_Back_Callback));
    if (back) {
        back->setAnchorPoint(eng::Vec2(0, 1));
        addChild(back, 10);
    }
    addFrame(this, "cm_word_cupmatch.png", o.x + size.width / 2, o.y - 12, eng::Vec2(0.5f, 1));

    // The server's step opens the cards by position and the sweeps by cup id. With step 1 and cups
    // 1 to 3 in order, cards 0 and 1 are open and card 2 is locked, but only cup 1 can be swept,
    // since cup 2 needs step 2.
    const int step = cupState().main.step;
    int i = 0;
    for (const CupMatchInfo* row : CupMatchData::share()->cups()) {
        // Cards follow the table's order, 135 apart: their tops lie 72, 207 and 342 below the
        // background's top.
        const float top = o.y - 72 - 135.f * i;
        mCardTops[row->id] = top;
        eng::Sprite* card = addFrame(this, "cm_match_base.png", o.x + 20, top, eng::Vec2(0, 1));
        const float cardRight = o.x + 20 + (card ? card->getContentSize().width : size.width - 40);
        static const char* kIcons[][2] = {{"cm_icon_asia.png", "cm_word_cup_asia.png"},
                                          {"cm_icon_africa.png", "cm_word_cup_africa.png"},
                                          {"cm_icon_america.png", "cm_word_cup_america.png"}};
        // The picture table has three rows, indexed by id - 1, so any other id must stay out of
        // it.
        if (row->id >= 1 && row->id <= 3) {
            addFrame(this, kIcons[row->id - 1][0], o.x + 40, top - 10, eng::Vec2(0, 1), 2);
            addFrame(this, kIcons[row->id - 1][1], o.x + 160, top - 12, eng::Vec2(0, 1), 2);
        }
        addText(this, row->texts.size() > 2 ? row->texts[2] : std::string(), 20, o.x + 160, top - 45,
                eng::Vec2(0, 1));
        addFrame(this, "cm_word_reward_item.png", o.x + 160, top - 80, eng::Vec2(0, 1), 2);
        addFrame(this, "cm_word_description.png", o.x + 420, top - 12, eng::Vec2(0, 1), 2);
        std::vector<RewardItem> prizes;
        // addPrizes() takes the reward type of the server's lists, so the table's prizes are
        // copied into it; the third number has no source here and is 0.
        for (const CM_Item& p : row->rewards) prizes.push_back(RewardItem{p.a, p.b, 0});
        addPrizes(prizes, o.x + 260, top - 95, "icon_team_base.png", 0.6f, 10);

        const int left = cupscreens::freeChallengesLeft(row->id);
        // The sentence is three labels, each starting where the one before ends. The number stands
        // alone so that it can be green and be rewritten by itself.
        MLabel* head = addText(this, lang("c_cup_challenge_free1"), 16, mButtonX - 130, top - 20, eng::Vec2(0, 0.5f));
        const float x1 = head ? head->getPositionX() + head->getContentSize().width : mButtonX;
        MLabel* n = addText(this, std::to_string(left), 16, x1, top - 20, eng::Vec2(0, 0.5f));
        if (n) {
            n->setColor(kGreen);
            mFreeLabels[row->id] = n;
            addText(this, lang("c_cup_challenge_free2"), 16, x1 + n->getContentSize().width, top - 20,
                    eng::Vec2(0, 0.5f));
        }
        if (MLabel* cond = addText(this, lang("c_cup_condition_sd"), 15, mButtonX - 130, top - 118, eng::Vec2(0, 0.5f))) {
            cond->setColor(kRed);
            // The room is what lies between the label's left edge and 8 short of the card's right
            // edge: with o.x 0 and a card 760 wide, 780 - 8 - 542 = 230.
            textfit::toWidth(cond, cardRight - 8 - (mButtonX - 130));  // inside its card
        }

        // A locked card gets neither a challenge nor a sweep button, so challengeButton() and
        // sweepButton() return null for its cup.
        if (i > step) {
            addFrame(this, "cm_lock.png", o.x + 60, top - 60, eng::Vec2(0.5f, 0.5f), 4);
            if (row->id == 2) addFrame(this, "cm_word_win_asia.png", mButtonX, top - 50, eng::Vec2(0.5f, 0.5f), 4);
            if (row->id == 3) addFrame(this, "cm_word_win_africa.png", mButtonX, top - 50, eng::Vec2(0.5f, 0.5f), 4);
            addFrame(this, "cm_word_unlock.png", mButtonX, top - 80, eng::Vec2(0.5f, 0.5f), 4);
        } else {
            addChallengeButton(row->id, left > 0, top);
            MButton* sweep = screenart::button(mButtonX, top - 110, "cm_btn_saodang_up.png", "cm_btn_saodang_down.png",
                                               this, menu_selector(CupMatch::btn_saodang_Callback));
            if (sweep) {
                sweep->setTag(row->id);
                const bool known = row->id >= 1 && row->id <= 3;
                // Only cups 1 to 3 are tied to the step; a cup with another id keeps its sweep
                // enabled.
                sweep->setEnabled(!known || step >= row->id);
                addChild(sweep, 5);
                mSweepButtons[row->id] = sweep;
            }
        }
        ++i;
    }
    openWithMoveToRight();
}

MButton* CupMatch::addChallengeButton(int cupId, bool free, float cardTop) {
    // Free and paid buttons share place and tag and differ in picture and callback: the free one
    // checks the level, the paid one asks about the price first.
    MButton* b = free ? screenart::button(mButtonX, cardTop - 70, "cm_btn_tiaozhan_up.png", "cm_btn_tiaozhan_down.png",
                                          this, menu_selector(CupMatch::btn_TZ_Callback))
                      : screenart::button(mButtonX, cardTop - 70, "cm_btn_jltz_up.png", "cm_btn_jltz_down.png", this,
                                          menu_selector(CupMatch::btn_Energy_TZ_Callback));
    if (!b) return nullptr;
    // The sweep button of the same card carries the bare cup id as its tag. The added base keeps
    // the two apart, and both challenge callbacks subtract it again.
    b->setTag(kChallengeTagBase + cupId);
    addChild(b, 5);
    mChallengeButtons[cupId] = b;
    // Remembered so that refreshFreeTimesLable() does not replace a button that is already the
    // paid one.
    if (!free) mPaidCups.insert(cupId);
    return b;
}

MButton* CupMatch::challengeButton(int cupId) const {
    auto it = mChallengeButtons.find(cupId);
    return it == mChallengeButtons.end() ? nullptr : it->second;
}

MButton* CupMatch::sweepButton(int cupId) const {
    auto it = mSweepButtons.find(cupId);
    return it == mSweepButtons.end() ? nullptr : it->second;
}

MLabel* CupMatch::freeLabel(int cupId) const {
    auto it = mFreeLabels.find(cupId);
    return it == mFreeLabels.end() ? nullptr : it->second;
}

void CupMatch::refreshFreeTimesLable(int cupId) {
    // The number is rewritten even when the button stays as it is, as with a drop from 3 to 2.
    if (MLabel* l = freeLabel(cupId)) l->setString(std::to_string(cupscreens::freeChallengesLeft(cupId)));
    auto it = mChallengeButtons.find(cupId);
    if (it == mChallengeButtons.end()) return;
    // The change goes one way: when the last free challenge is used up, the free button gives way
    // to the paid one.
    if (cupscreens::freeChallengesLeft(cupId) > 0) return;
    if (mPaidCups.count(cupId)) return;  // already the paid one
    // The button has to leave the screen before the erase, which ends the iterator that leads to
    // it.
    it->second->removeFromParentAndCleanup(true);
    mChallengeButtons.erase(it);
    // The new button goes to the height its card was drawn at.
    auto top = mCardTops.find(cupId);
    addChallengeButton(cupId, false, top == mCardTops.end() ? mTop : top->second);
}

void CupMatch::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
    // The handler is passed on rather than called here, since it takes this very screen down.
    case PT_CupSelect: later(&CupMatch::NetCmd_Cup_Select_Callback); break;
    case PT_GetCupFastInfo: later(&CupMatch::NetCmd_Get_CupFast_Info_Callback); break;
    default: break;
    }
}

void CupMatch::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutCupMatch();
}

void CupMatch::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Fetched before the screen closes. Unlike the close button, this one goes on to the main
    // stadium.
    MainLayer* ml = MainLayer::share();
    ml->goOutCupMatch();
    ml->gotoMainStadium();
}

void CupMatch::btn_TZ_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    mChallengeCup = static_cast<MButton*>(sender)->getTag() - kChallengeTagBase;
    const int need = cupscreens::requiredLevel(mChallengeCup);
    // A manager of level 14 who picks cup 2, which needs 15, gets the message and no call is sent.
    if (MNetData::share()->mUserInfo.lv < need) {
        const std::string text = lang("c_blu_need_manager_lv") + std::to_string(need);
        MainLayer::share()->showDialogWithString(text.c_str());
        return;
    }
    cupSelectPacket();
}

void CupMatch::btn_Energy_TZ_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    mChallengeCup = static_cast<MButton*>(sender)->getTag() - kChallengeTagBase;
    const Cup* c = cupEntry(mChallengeCup);
    // The price is the third field of the server's text, already cut out by the parser:
    // "M:euro:50" asks about 50.
    const std::string text = c ? lang("c_need_ouyuan") + std::to_string(c->sub) + lang("c_isok") : std::string();
    MainLayer::share()->showDialogWithStringAndTwoBtn(text.c_str(), this, callfunc_selector(CupMatch::cupSelectPacket),
                                                      nullptr, nullptr, "");
}

// Sends the cup stored by whichever challenge callback ran last. It takes no argument because the
// dialog calls it as its confirm action.
void CupMatch::cupSelectPacket() { MyDatabase::share()->RCupSelectPacket(mChallengeCup); }

void CupMatch::btn_saodang_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The call names no cup, so the choice waits here until the answer opens the sweep screen.
    mSweepCup = static_cast<MButton*>(sender)->getTag();
    MyDatabase::share()->RGetCupFastInfo();
}

void CupMatch::NetCmd_Cup_Select_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutCupMatch();
    // The group stage draws itself from inBattle, which the parser of this answer has filled.
    ml->gotoCupGroupMatch();
}

void CupMatch::NetCmd_Get_CupFast_Info_Callback() {
    MainLayer* ml = MainLayer::share();
    // One sweep screen at a time: after a double tap the second answer finds it open and changes
    // nothing.
    if (ml->getCupFast()) return;
    ml->gotoCupFast(mSweepCup);
}

// ---------------------------------------------------------------- group stage

GroupMatch* GroupMatch::create() { return finishCreate(new GroupMatch()); }

GroupMatch::~GroupMatch() {
    screenart::removeSheet(kPublicA4);
    screenart::removeSheet(kPublicA8);
}

void GroupMatch::CreateLayer() {
    screenart::addSheet(kPublicA4);
    screenart::addSheet(kPublicA8);
    eng::Size size;
    // The tag lets updateTeam() find the background again and take its position as the origin for
    // new slots.
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size, kTagBackground);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(GroupMatch::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 10, 10);
    if (close) addChild(close, 10);
    const CupMatchInfo* row = runningCup();
    // The close button is already in place at this point, so a stage without its table row can
    // still be left.
    if (!row) return;
    const CupMatchInBattle& b = cupState().inBattle;
    addStageHead(this, o, size, row->id, "cmp_word_group_match.png", "c_cup_group_match_rule_des");
    addFrame(this, "cmp_word_score.png", o.x + 30, o.y - 150, eng::Vec2(0, 1));
    addText(this, std::to_string(b.score), 20, o.x + 130, o.y - 160, eng::Vec2(0, 0.5f));
    mRefresh = screenart::button(o.x + size.width - 120, o.y - 160, "cmp_btn_refresh_up.png",
                                 "cmp_btn_refresh_down.png", this, menu_selector(GroupMatch::btn_Refresh_Callback));
    if (mRefresh) {
        mRefresh->setEnabled(b.BH1 <= 0);
        addChild(mRefresh, 5);
    }
    addStageFoot(o, size, "cmp_reward_riserank.png");
    // The first drawing uses the running cup's own opponents; groupRefresh holds only what a
    // redraw brought.
    updateTeam(true);
    openWithMoveToRight();
}

// mResults points to labels that are in mLabels too. It is therefore only emptied: removing its
// labels as well would touch the same nodes twice.
void GroupMatch::clearTeam() {
    for (eng::Node* n : mIcons) n->removeFromParentAndCleanup(true);
    for (eng::Node* n : mBases) n->removeFromParentAndCleanup(true);
    for (MLabel* n : mLabels) n->removeFromParentAndCleanup(true);
    for (MButton* n : mButtons) n->removeFromParentAndCleanup(true);
    mIcons.clear();
    mBases.clear();
    mLabels.clear();
    mResults.clear();
    mButtons.clear();
}

void GroupMatch::updateTeam(bool fromCupState) {
    // The slots are rebuilt from nothing on each call, so a redraw with fewer opponents leaves no
    // old ones behind.
    clearTeam();
    const CupBlock& c = cupState();
    // A copy: the lists may be refilled by an answer while the slots live.
    const std::vector<CupMatchTeamInfo> teams = fromCupState ? c.inBattle.H1 : c.groupRefresh.H1;
    eng::Node* bg = getChildByTag(kTagBackground);
    const eng::Vec2 o = bg ? bg->getPosition() : eng::Vec2(0, 0);
    for (size_t i = 0; i < teams.size(); ++i) {
        // Slots stand 184 apart: 120, 304 and 488 right of the origin for the first three.
        const float x = o.x + 120 + 184.f * i;
        const float y = o.y - 370;
        const CupMatchTeam* team = CupMatchData::share()->getTeam(teams[i].id);
        if (!team) ENG_LOGW(kTag, "cup team %d is not in the team table", teams[i].id);
        // "0" stands for a match still to be played and gets the challenge button; other results
        // are shown as text. The parser turns a numeric 0 into "0", so both forms end up here.
        if (teams[i].val == "0") {
            MButton* b = screenart::button(x, y, "cmp_btn_challenge_up.png", "cmp_btn_challenge_down.png", this,
                                           menu_selector(CupStageBase::btn_TZ_Team_Callback));
            if (b) {
                b->setAnchorPoint(eng::Vec2(0.5f, 0));
                // The tag is the server's team id, so an opponent missing from the team table can
                // still be challenged; it only lacks its name and icon.
                b->setTag(teams[i].id);
                addChild(b, 5);
                mButtons.push_back(b);
            }
        } else if (MLabel* l = addText(this, teams[i].val, 20, x, y + 20, eng::Vec2(0.5f, 0.5f))) {
            mLabels.push_back(l);
            mResults.push_back(l);
        }
        mBases.push_back(addFrame(this, "cmp_base_blue.png", x, y + 70, eng::Vec2(0.5f, 0.5f), 2));
        if (MLabel* name = addText(this, team ? team->name : std::string(), 20, x, y + 70, eng::Vec2(0.5f, 0.5f)))
            mLabels.push_back(name);
        if (eng::Sprite* icon = (team ? screenbits::teamIcon(team->icon) : nullptr)) {
            icon->setAnchorPoint(eng::Vec2(0.5f, 0));
            icon->setPosition(x, y + 98);
            addChild(icon, 3);
            mIcons.push_back(icon);
        }
    }
}

void GroupMatch::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
    // The stage does not read this answer; its arrival alone closes the screen.
    case PT_CupGetInfo: later(&GroupMatch::NetCmd_BackCupMatch_Callback); break;
    case PT_CupRefresh: later(&GroupMatch::NetCmd_Refresh_Callback); break;
    case PT_CupGiveUp: later(&GroupMatch::NetCmd_GiveUp_Callback); break;
    case PT_CupReady: later(&GroupMatch::NetCmd_CupReady_Callback); break;
    default: break;
    }
}

void GroupMatch::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    ml->goOutCupGroupMatch();
    ml->guiding();
}

void GroupMatch::btn_Refresh_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The number passed is the id of the item a redraw costs, taken from the running cup's price
    // text.
    askItemPrice(cupState().inBattle.refresh, callfunc_selector(GroupMatch::refreshCupPacket));
}

void GroupMatch::refreshCupPacket() { MyDatabase::share()->RCupRefreshPacket(); }

void GroupMatch::NetCmd_BackCupMatch_Callback() { MainLayer::share()->goOutCupGroupMatch(); }

// The parser puts the new opponents into groupRefresh and leaves inBattle.H1 as it was, so the
// running cup's list would show the old ones here.
void GroupMatch::NetCmd_Refresh_Callback() { updateTeam(false); }

void GroupMatch::NetCmd_GiveUp_Callback() { giveUpAnswered(); }

void GroupMatch::NetCmd_CupReady_Callback() { handOverToPreMatch(&MainLayer::goOutCupGroupMatch); }

// ---------------------------------------------------------------- knock-out stage

EliminationMatch* EliminationMatch::create() { return finishCreate(new EliminationMatch()); }

EliminationMatch::~EliminationMatch() {
    screenart::removeSheet(kPublicA4);
    screenart::removeSheet(kPublicA8);
}

// Null when CreateLayer() stopped early for want of a table row, as the button was not added then.
MButton* EliminationMatch::reliveButton() const { return dynamic_cast<MButton*>(getChildByTag(kTagRelive)); }

void EliminationMatch::CreateLayer() {
    screenart::addSheet(kPublicA4);
    screenart::addSheet(kPublicA8);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(EliminationMatch::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 10, 10);
    if (close) addChild(close, 10);
    const CupMatchInfo* row = runningCup();
    if (!row) return;
    const CupMatchInBattle& b = cupState().inBattle;
    addStageHead(this, o, size, row->id, "cmp_word_out_match.png", "c_cup_elimination_match_rule_des");
    MButton* relive = screenart::button(o.x + size.width - 120, o.y - 160, "cmp_btn_relive_up.png",
                                        "cmp_btn_relive_down.png", this,
                                        menu_selector(EliminationMatch::btn_relive_match_Callback));
    if (relive) {
        // A relive is offered only after a lost match.
        relive->setEnabled(b.fail != 0);
        addChild(relive, 5, kTagRelive);
    }
    addStageFoot(o, size, "cmp_word_reward_win.png");

    static const char* kRounds[] = {"cmp_word_final8.png", "cmp_word_final4.png", "cmp_word_semifinals.png",
                                    "cmp_word_final.png"};
    const std::vector<CupMatchTeamInfo> rounds = b.H2;
    const float y = o.y - 420;
    float x = o.x + 110;
    for (size_t i = 0; i < rounds.size(); ++i, x += 175) {
        // A round counts as reached when its number, from 1, is below the step: with step 3 the
        // first two rounds are open to view and the third is not.
        const bool reached = static_cast<int>(i) + 1 < b.step;
        const CupMatchTeam* team = CupMatchData::share()->getTeam(rounds[i].id);
        if (!team) ENG_LOGW(kTag, "cup team %d is not in the team table", rounds[i].id);
        MButton* button = nullptr;
        if (rounds[i].val == "0") {
            button = screenart::button(x, y, "cmp_btn_challenge_up.png", "cmp_btn_challenge_down.png", this,
                                       menu_selector(CupStageBase::btn_TZ_Team_Callback));
            if (button) {
                button->setTag(rounds[i].id);
                const bool open = reached && b.fail == 0;
                button->setEnabled(open);
                // Only the first closed button is remembered, as the one a relive opens. After a
                // loss in round 2 with step 3, rounds 2 to 4 are all closed, but just round 2 is
                // kept; the later ones stay shut.
                if (!open && mRemembered.empty()) mRemembered.push_back(button);
                addChild(button, 5);
            }
        } else {
            addText(this, rounds[i].val, 20, x, y + 30, eng::Vec2(0.5f, 0.5f));
        }
        // A played round adds null, so that an index into mButtons is still the round's index, as
        // in mNames.
        mButtons.push_back(button);
        addFrame(this, "cmp_base_yellow.png", x, y + 70, eng::Vec2(0.5f, 0.5f), 2);
        // Rounds not yet reached hide their opponent behind "?", and the icon below follows the
        // same rule. A reached team that the table lacks looks the same.
        mNames.push_back(addText(this, reached && team ? team->name : std::string("?"), 20, x, y + 70,
                                 eng::Vec2(0.5f, 0.5f)));
        eng::Sprite* icon = reached ? (team ? screenbits::teamIcon(team->icon) : nullptr) : nullptr;
        if (icon) {
            icon->setAnchorPoint(eng::Vec2(0.5f, 0));
            icon->setPosition(x, y + 98);
            addChild(icon, 3);
        } else {
            addFrame(this, "cmp_question_mark.png", x, y + 98, eng::Vec2(0.5f, 0), 3);
        }
        // There are four round titles; a fifth round would be drawn without one.
        if (i < 4) addFrame(this, kRounds[i], x, y + 200, eng::Vec2(0.5f, 0), 3);
    }
    // After the loop x lies one step past the last round, so the cup ends the row: with four
    // rounds at 110 + 4 * 175 = 810.
    addFrame(this, "cmp_prize_cup.png", x, y + 100, eng::Vec2(0.5f, 0.5f), 3);
    openWithMoveToRight();
}

void EliminationMatch::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
    case PT_CupGetInfo: later(&EliminationMatch::NetCmd_Cup_GetInfo_Callback); break;
    case PT_CupGiveUp: later(&EliminationMatch::NetCmd_Cup_GiveUp_Callback); break;
    case PT_CupReady: later(&EliminationMatch::NetCmd_CupReady_Callback); break;
    case PT_CupRelive: later(&EliminationMatch::NetCmd_CupRelive_Callback); break;
    default: break;
    }
}

void EliminationMatch::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutCupEliminationMatch();
}

void EliminationMatch::btn_relive_match_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Asks with the item id the relive costs; the call goes out from reliveCupPacket() once the
    // player confirms.
    askItemPrice(cupState().inBattle.relive, callfunc_selector(EliminationMatch::reliveCupPacket));
}

void EliminationMatch::reliveCupPacket() { MyDatabase::share()->RCupRelivePacket(); }

void EliminationMatch::NetCmd_Cup_GetInfo_Callback() { MainLayer::share()->goOutCupEliminationMatch(); }

void EliminationMatch::NetCmd_Cup_GiveUp_Callback() { giveUpAnswered(); }

void EliminationMatch::NetCmd_CupReady_Callback() { handOverToPreMatch(&MainLayer::goOutCupEliminationMatch); }

void EliminationMatch::NetCmd_CupRelive_Callback() {
    // The stage is changed in place, not rebuilt: the relive button is shut so that it is not paid
    // for again, and the remembered round can be played.
    if (MButton* relive = reliveButton()) relive->setEnabled(false);
    for (MButton* b : mRemembered) b->setEnabled(true);
}

GAME_SCREEN(gotoCupMatch, &CupMatch::create);
GAME_SCREEN(gotoCupGroupMatch, &GroupMatch::create);
GAME_SCREEN(gotoCupEliminationMatch, &EliminationMatch::create);
