/*
 * Draws the club league board once from the shared league state, then keeps its counts and
 * countdowns current. CreateLayer builds the widgets and tags those that change later; update, run
 * each frame, looks them up by tag and works out the time left from openTime and the moments held
 * in the board. Button callbacks send a request or open another screen, and NetCmdReceived passes
 * the answers to handlers that run later. Those handlers and update write into the same shared
 * board, so a label or button showing a changed value has to be refreshed after the write.
 */
#include "worldclub/WorldClubLeague.h"
#include "eng/Numbers.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/EquipmentRoad.h"
#include "city/OpenFuncConfig.h"
#include "competitions/ScreenBits.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "framework/AudioManager.h"
#include "framework/ScreenRect.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/ScreenParts.h"
#include "worldclub/LeagueArt.h"
#include "worldclub/LeagueState.h"

GAME_SCREEN(gotoWorldClubLeague, &WorldClubLeague::create);

namespace {
using screenart::lang;

const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kGreen(0, 200, 0);
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kTopColour(145, 25, 0);
constexpr int kEquipmentFunction = 17;

// Hands out the shared board itself, not a copy: the hour rollover in update and the writes in
// onBuyNum and onCollect change what other users of the league state see.
ClubLeague& board() { return league::state().mClubLeague; }

// Texts and pictures laid left to right from x on one line; returns where
// the next one goes.
float put(eng::Node* parent, const std::string& shown, float x, float y, float size = 18,
          const eng::Color3B& colour = kWhite, int tag = 0) {
    // The anchor is the left edge at mid height, so x is where the text starts and its width alone
    // tells where the next piece begins.
    MLabel* l = leagueart::text(parent, shown, size, x, y, eng::Vec2(0, 0.5f), colour);
    // Without a label the position is handed back unchanged, and the next piece takes the place
    // this one would have had.
    if (!l) return x;
    if (tag) l->setTag(tag);
    // A gap of 4 follows each piece: a text 60 wide laid at 100 returns 164.
    return x + l->getContentSize().width + 4;
}
// The picture counterpart of put, with the same left anchor and the same gap, so texts and
// pictures can share a line by feeding each returned x to the next call.
float putFrame(eng::Node* parent, const char* name, float x, float y) {
    eng::Sprite* s = screenbits::addFrame(parent, name, x, y, eng::Vec2(0, 0.5f), 3);
    return x + s->getContentSize().width + 4;
}

// Any level outside S to D gives null, and CreateLayer then draws no group title.
const char* groupTitle(const std::string& slvl) {
    if (slvl == "S") return "worldClubLeague_league_s_title.png";
    if (slvl == "A") return "worldClubLeague_league_a_title.png";
    if (slvl == "B") return "worldClubLeague_league_b_title.png";
    if (slvl == "C") return "worldClubLeague_league_c_title.png";
    if (slvl == "D") return "worldClubLeague_league_d_title.png";
    return nullptr;
}

struct Circle {
    const char* frame;
    eng::Color3B colour;
};
// The order counts from zero, so 0 is the position shown as 1. The default takes the fourth place
// and all below it, and would take a negative order too.
Circle circleOf(int order) {
    switch (order) {
    case 0: return {"worldClubLeague_first_circle.png", kTopColour};
    case 1: return {"worldClubLeague_second_circle.png", kTopColour};
    case 2: return {"worldClubLeague_third_circle.png", kRed};
    default: return {"worldClubLeague_other_circle.png", kWhite};
    }
}
}  // namespace

// The sheet is added before the screen is constructed and removed by the destructor, so each
// screen made here pairs one add with one removal.
WorldClubLeague* WorldClubLeague::create() {
    screenart::addSheet(leagueart::kBoardSheet);
    return finishCreate(new WorldClubLeague());
}

// Balances the addSheet in create; a screen constructed by another route would remove a sheet it
// had not added.
WorldClubLeague::~WorldClubLeague() { screenart::removeSheet(leagueart::kBoardSheet); }

// Board moments are in server time while openTime is local, so this converted moment is the common
// base from which the countdowns subtract.
int WorldClubLeague::serverAtOpen() const { return league::serverTimeAt(openTime); }

// Gives null both when no child has the tag and when the child is of another type. Callers test
// for it, which lets CreateLayer leave a widget out without breaking update.
MButton* WorldClubLeague::button(int tag) const { return dynamic_cast<MButton*>(getChildByTag(tag)); }
MLabel* WorldClubLeague::label(int tag) const { return dynamic_cast<MLabel*>(getChildByTag(tag)); }

void WorldClubLeague::CreateLayer() {
    // Has to be set before anything calls serverAtOpen, which the cooling check further down does
    // while the board is still being built.
    openTime = Utils::getCurrentTime();
    const ClubLeague& l = board();
    const User& me = MNetData::share()->mUserInfo;
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(WorldClubLeague::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 0, 0);
    if (close) addChild(close, 10);
    screenbits::addFrame(this, "worldClubLeague_title.png", o.x + size.width / 2, o.y - 22, eng::Vec2(0.5f, 0.5f), 3);

    // The left column: chips, incomes, challenges, cooling.
    const float lx = o.x + 24;
    float x = putFrame(this, "worldClubLeague_word_my_chip.png", lx, o.y - 60);
    // Remembers the amount drawn, so that resetChip can tell when the label is out of date.
    mShownChips = MNetData::share()->money.chouma;
    x = put(this, std::to_string(mShownChips), x, o.y - 60, 18, kWhite, kTagChips);
    mShortcuts.clear();
    // Placed from the end of the chip number as it is at build time: a longer number puts the
    // button further right.
    MButton* exchange = leagueart::button(this, x + 50, o.y - 60, "worldClubLeague_btn_chip_exchange_up.png",
                                          "worldClubLeague_btn_chip_exchange_down.png", this,
                                          menu_selector(WorldClubLeague::btn_ChipExchange_Callback),
                                          eng::Vec2(0, 0.5f));

    x = put(this, lang("c_cl_rank_reward"), lx, o.y - 95);
    x = putFrame(this, "worldClubLeague_icon_chip.png", x, o.y - 95);
    x = putFrame(this, "worldClubLeague_icon_cha.png", x, o.y - 95);
    put(this, std::to_string(l.TMoney), x, o.y - 95);

    // NMoney1 is a position counted from zero, so 4 is shown as 5. The saturating add keeps the
    // largest int from wrapping to a negative number.
    x = put(this,
            lang("c_cl_upgroup1") + l.NMoney0 + lang("c_cl_upgroup2") + std::to_string(eng::satAdd(l.NMoney1, 1)) +
                lang("c_cl_upgroup3"),
            lx, o.y - 125);
    x = putFrame(this, "worldClubLeague_icon_chip.png", x, o.y - 125);
    x = putFrame(this, "worldClubLeague_icon_cha.png", x, o.y - 125);
    put(this, std::to_string(l.NMoney2), x, o.y - 125);
    screenbits::addFrame(this, "worldClubLeague_cut_off_rule.png", lx, o.y - 145, eng::Vec2(0, 0.5f), 2);

    x = put(this, lang("c_cl_count"), lx, o.y - 170);
    // The label is added first and filled by rewriteChallenges, which finds it by its tag. The
    // first text and the one after a purchase thus share one format.
    x = put(this, "", x, o.y - 170, 18, kWhite, kTagChallenges);
    rewriteChallenges();
    MButton* add = leagueart::button(this, lx + 230, o.y - 170, "worldClubLeague_btn_add_up.png",
                                     "worldClubLeague_btn_add_down.png", this,
                                     menu_selector(WorldClubLeague::btn_AddChallenge_Callback), eng::Vec2(0, 0.5f));

    // The cooling line one row down, further when the add and clear buttons
    // (the one above the other) are taller than a row, so each keeps its own.
    const float coolY = o.y - 170 - std::max(30.f, add ? add->getContentSize().height + 2 : 0.f);
    x = put(this, lang("c_cl_cooling_time"), lx, coolY);
    if (MButton* clear = leagueart::button(this, lx + 230, coolY, "worldClubLeague_btn_speed_up_up.png",
                                           "worldClubLeague_btn_speed_up_down.png", this,
                                           menu_selector(WorldClubLeague::btn_ClearCooling_Callback),
                                           eng::Vec2(0, 0.5f)))
        clear->setTag(kTagClearCooling);
    // The zeros only hold the place until update writes the first real countdown.
    put(this, "00 : 00 : 00", x, coolY, 18, kRed, kTagCooling);
    // A cooling that ended before the board opened has to be shown as over here, because update
    // passes by any moment earlier than the opening. With a moment of 1000 and the server at 1200,
    // this is the only place that does it. The button and label must already be tagged.
    if (l.time == 0 || l.time <= serverAtOpen()) showCoolingOver();

    // The right column: group, hegemony, chip hour, the reward lists.
    const float rx = o.x + 440;
    if (const char* title = groupTitle(l.slvl))
        screenbits::addFrame(this, title, o.x + 620, o.y - 60, eng::Vec2(0.5f, 0.5f), 3);
    x = put(this, lang("c_cl_to_next"), rx, o.y - 95);
    // Only a positive time gets the tagged label that update rewrites. Zero gets a fixed text
    // without a tag, and a negative time gets nothing, so in both cases update finds no label and
    // leaves the line alone.
    if (l.hedgeTime > 0)
        put(this, "00 : 00 : 00", x, o.y - 95, 18, kRed, kTagHegemony);
    else if (l.hedgeTime == 0)
        put(this, lang("c_cl_zb_ongoing"), x, o.y - 95, 18, kGreen);
    x = putFrame(this, "worldClubLeague_word_next_reward_time.png", rx, o.y - 125);
    x = put(this, "00 : 00 : 00", x, o.y - 125, 20, kBlack, kTagChipHour);
    if (MButton* collect = leagueart::button(this, o.x + size.width - 60, o.y - 125, "worldClubLeague_btn_get_up.png",
                                             "worldClubLeague_btn_get_down.png", this,
                                             menu_selector(WorldClubLeague::btn_Collect_Callback))) {
        collect->setTag(kTagCollect);
        collect->setScale(0.8f);
    }
    // Has to come after the button is tagged, since it finds it by tag; earlier it would find none
    // and leave the button's state unset.
    updateGetBtnEnabled();
    MButton* hegemony = leagueart::button(this, rx + 70, o.y - 170, "worldClubLeague_btn_zb_match_up.png",
                                          "worldClubLeague_btn_zb_match_down.png", this,
                                          menu_selector(WorldClubLeague::btn_HegemonyAward_Callback));
    screenbits::addFrame(this, "worldClubLeague_word_zb_match.png", rx + 70, o.y - 170, eng::Vec2(0.5f, 0.5f), 6);
    MButton* firstUp = leagueart::button(this, rx + 230, o.y - 170, "worldClubLeague_btn_first_rise_in_rank_up.png",
                                         "worldClubLeague_btn_first_rise_in_rank_down.png", this,
                                         menu_selector(WorldClubLeague::btn_FirstUpAward_Callback));
    screenbits::addFrame(this, "worldClubLeague_word_first_rise_in_rank.png", rx + 230, o.y - 170,
                         eng::Vec2(0.5f, 0.5f), 6);

    // The opponents: the first in the middle, then alternately left and right.
    static const int kRow[kOpponents] = {0, 1, 1, 2, 2};
    // kRow counts the steps away from the middle, 152 across and 40 down each, and kSide picks the
    // direction. Opponent 3 has row 2 and side -1, so it stands at cx - 304 and top - 80; opponent
    // 4 mirrors it at cx + 304.
    static const int kSide[kOpponents] = {1, -1, 1, -1, 1};
    const float cx = ScreenRect::Center().x, top = o.y - 250;
    mOpponents.clear();
    // The second bound keeps i inside the two tables above when the answer lists more players than
    // fit.
    for (size_t i = 0; i < l.player.size() && i < static_cast<size_t>(kOpponents); ++i) {
        const ClubPlayer& p = l.player[i];
        const float px = cx + static_cast<float>(kSide[i] * kRow[i] * 152), py = top - 40.f * kRow[i];
        const Circle c = circleOf(p.order);
        screenbits::addFrame(this, c.frame, px, py, eng::Vec2(0.5f, 0.5f), 2);
        MButton* b = MButton::create(px, py, nullptr, nullptr, nullptr, this,
                                     menu_selector(WorldClubLeague::btn_Opponent_Callback), false);
        if (b) {
            b->setNormalImg(widgetutil::pictureOrPlaceholder(leagueart::clubIconFile(p.ico), false));
            b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            // The button carries its opponent's id, which is how the one shared callback knows
            // whom the tap challenges.
            b->mUserNumber = datatext::toIntTrunc(p.uid);
            addChild(b, 4);
            mOpponents.push_back(b);
        }
        leagueart::text(this, l.slvl + lang("c_cl_rank1") + std::to_string(p.order + 1) + lang("c_cl_rank2"), 20, px,
                        py + 45, eng::Vec2(0.5f, 0.5f), c.colour);
        leagueart::text(this, p.name, 18, px, py - 42, eng::Vec2(0.5f, 0.5f), c.colour);
        leagueart::text(this, std::to_string(p.AP), 18, px, py - 60, eng::Vec2(0.5f, 0.5f), c.colour);
    }

    // The manager's own strength and the shortcuts along the bottom.
    eng::Sprite* strength = screenbits::addFrame(this, "worldClubLeague_team_strength_base.png", o.x + 90,
                                                 o.y - size.height + 45, eng::Vec2(0.5f, 0.5f), 2);
    if (MNumber* n = MNumber::create(me.AP, "worldClubLeague_allNumber.png", 30, 40, true)) {
        // The number is a child of the strength picture, so half the picture's own size puts it in
        // the middle.
        n->setPosition(strength->getContentSize().width / 2, strength->getContentSize().height / 2);
        strength->addChild(n, 1);
    }
    struct Shortcut {
        const char* up;
        const char* down;
        eng::SEL_MenuHandler handler;
    };
    const Shortcut kShortcuts[] = {
        {"worldClubLeague_btn_formation_adjust_up.png", "worldClubLeague_btn_formation_adjust_down.png",
         menu_selector(WorldClubLeague::btn_Formation_Callback)},
        {"worldClubLeague_btn_plyer_adjust_up.png", "worldClubLeague_btn_plyer_adjust_down.png",
         menu_selector(WorldClubLeague::btn_Players_Callback)},
        {"worldClubLeague_btn_strengthen_equip_up.png", "worldClubLeague_btn_strengthen_equip_down.png",
         menu_selector(WorldClubLeague::btn_Equipment_Callback)},
        {"worldClubLeague_btn_my_rank_up.png", "worldClubLeague_btn_my_rank_down.png",
         menu_selector(WorldClubLeague::btn_MyRank_Callback)},
        {"worldClubLeague_btn_past_records_up.png", "worldClubLeague_btn_past_records_down.png",
         menu_selector(WorldClubLeague::btn_PastLog_Callback)},
        {"worldClubLeague_btn_match_rule_up.png", "worldClubLeague_btn_match_rule_down.png",
         menu_selector(WorldClubLeague::btn_Rule_Callback)},
    };
    // The order is relied on by users of shortcuts(): these two come first, then the six of the
    // table, then exchange and add. Equipment is therefore index 4, and reordering the table
    // changes the indexes as well as the layout.
    mShortcuts = {hegemony, firstUp};
    float bx = o.x + 230;
    for (const Shortcut& s : kShortcuts) {
        // Six buttons in steps of 95 run from o.x + 230 to o.x + 705. The result is stored
        // unchecked, so an entry can be null if no button was made.
        mShortcuts.push_back(leagueart::button(this, bx, o.y - size.height + 45, s.up, s.down, this, s.handler));
        bx += 95;
    }
    mShortcuts.push_back(exchange);
    mShortcuts.push_back(add);

    // Started only once the tagged widgets stand, since update reaches them all by tag.
    scheduleUpdate();
    openWithMoveToRight();
}

// Bought challenges are added to those left, while the maximum stays as the board gave it: 3 left,
// 2 bought and a maximum of 10 read 5/10.
void WorldClubLeague::rewriteChallenges() {
    const ClubLeague& l = board();
    if (MLabel* c = label(kTagChallenges))
        c->setString(std::to_string(eng::satAdd(l.lastNum, l.buyNum)) + "/" + std::to_string(l.maxNum));
}

void WorldClubLeague::showCoolingOver() {
    if (MButton* b = button(kTagClearCooling)) b->setEnabled(false);
    if (MLabel* c = label(kTagCooling)) c->setString(lang("c_cl_continue_tz"));
}

// Judges by the parts update last stored, not by the board. They start at 0 and stay there for a
// cooling that ended before opening. A time left of -70 splits into 0, -1 and -10, as division
// truncates towards zero, so it also counts as over.
bool WorldClubLeague::isCoolingOver() const { return coolHours <= 0 && coolMinutes <= 0 && coolSeconds <= 0; }

// Polled from update, so a change to the shared chip count shows on the next frame whoever made
// it; the comparison spares rewriting the label on the other frames.
void WorldClubLeague::resetChip() {
    const int chips = MNetData::share()->money.chouma;
    if (chips == mShownChips) return;
    mShownChips = chips;
    if (MLabel* c = label(kTagChips)) c->setString(std::to_string(chips));
}

// Reads the uncollected chips afresh, so it has to be called after every write to money, as update
// and onCollect do.
void WorldClubLeague::updateGetBtnEnabled() {
    if (MButton* b = button(kTagCollect)) b->setEnabled(board().money > 0);
}

void WorldClubLeague::update(float) {
    resetChip();
    ClubLeague& l = board();
    const int atOpen = serverAtOpen();
    // Moments and the server clock are never negative, so a moment less the
    // clock fits an int; less the local seconds passed it is held there.
    const int elapsed = Utils::getCurrentTime() - openTime;
    // The chip hour counts in seconds; a board without a next hour counts none.
    if (l.NTM > 0) {
        if (MLabel* c = label(kTagChipHour)) c->setString(Utils::getCountDownForSeconds(openTime, l.NTM - atOpen));
        // With the next hour at 5000, the server at 4700 on opening and 300 seconds passed,
        // nothing is left: the hour moves to 8600 and one rank income is added to the chips to
        // collect. After a long pause each frame makes up one hour until the moment lies ahead
        // again.
        if (eng::satSub(l.NTM - atOpen, elapsed) <= 0) {
            l.NTM = eng::satAdd(l.NTM, 3600);
            l.money = eng::satAdd(l.money, l.TMoney);
            updateGetBtnEnabled();
        }
    }
    // The moment is set to the opening, not to 0, so that the block below still runs: the time
    // left becomes minus the seconds passed, the stored parts drop to zero or less and the line
    // shows the end. With 0 the block would be skipped and the old parts would go on blocking
    // challenges.
    if (coolingCleared) l.time = atOpen;
    if (l.time >= atOpen) {
        const int left = eng::satSub(l.time - atOpen, elapsed);
        // 3725 seconds left split into 1 hour, 2 minutes and 5 seconds.
        coolHours = left / 3600;
        coolMinutes = left / 60 % 60;
        coolSeconds = left % 60;
        // The three parts never differ in sign, so one above zero means time is left. This is the
        // exact opposite of isCoolingOver, and the two have to stay so.
        if (coolHours > 0 || coolMinutes > 0 || coolSeconds > 0) {
            if (MButton* b = button(kTagClearCooling)) b->setEnabled(true);
            if (MLabel* c = label(kTagCooling)) c->setString(Utils::getCountDownForSeconds(openTime, l.time - atOpen));
        } else {
            showCoolingOver();
        }
    }
    if (MLabel* h = label(kTagHegemony)) h->setString(Utils::getCountDownForMinute(openTime, l.hedgeTime));
}

// Measured against the server's clock now, not at opening, so the price follows the time still
// left. Once the cooling is over the difference is negative and goes to clearCost as it is.
int WorldClubLeague::clearCostNow() const {
    return league::clearCost(eng::satSub(board().time, league::serverTimeAt(Utils::getCurrentTime())));
}

// Only asks: the cooling runs on and nothing is charged until the answer reaches onClear.
void WorldClubLeague::RLeagueClearCDTime() { MyDatabase::share()->RLeagueClearPacket(); }

// ---------------------------------------------------------------- buttons

void WorldClubLeague::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutWorldClubLeague();
}

// The exchange screen opens only when the list has arrived, in NetCmdReceived.
void WorldClubLeague::btn_ChipExchange_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RLeagueShopListItemPacket(1);
}

// One tap buys: the server decides whether it may.
void WorldClubLeague::btn_AddChallenge_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RLeagueBuyNumPacket();
}

void WorldClubLeague::btn_ClearCooling_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The price is worked out once, when the dialog opens, and stays in its text while the cooling
    // runs on. The confirm sends no price; what is charged is the cost named by the answer.
    const std::string text = lang("c_public_clearCDDes1") + std::to_string(clearCostNow()) + lang("c_public_clearCDDes2");
    MainLayer::share()->showDialogWithStringAndTwoBtn(text.c_str(), this,
                                                      callfunc_selector(WorldClubLeague::RLeagueClearCDTime), nullptr,
                                                      nullptr, "");
}

void WorldClubLeague::btn_Collect_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RLeagueGetMomeyPacket();
}

void WorldClubLeague::btn_Opponent_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // A tap during the cooling ends in a notice; no request is sent and the remembered opponent
    // stays as it was.
    if (!isCoolingOver()) {
        MainLayer::share()->showDialogWithString(lang("c_cl_wait_cooling").c_str());
        return;
    }
    // The cast holds because only the opponent buttons are bound to this callback. The id is kept
    // in the object because onReady receives no data and needs it to open the match.
    challengeUid = static_cast<MButton*>(sender)->mUserNumber;
    MyDatabase::share()->RLeagueReadyPacket(challengeUid);
}

void WorldClubLeague::btn_HegemonyAward_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoHegemonyAward();
}

void WorldClubLeague::btn_FirstUpAward_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoFirstUpAward();
}

void WorldClubLeague::btn_Formation_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RFormationGetInfoPacket(MNetData::share()->mUserInfo.team);
}

void WorldClubLeague::btn_Players_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoMyPlayerInfo();
}

// Over the board, which stays: at once when the workshop's level table is
// held, otherwise through its three configuration calls.
void WorldClubLeague::btn_Equipment_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // A refusal by the gate ends the tap here, before any configuration call is made.
    if (!OpenFuncConfig::share()->passGate(kEquipmentFunction, MNetData::share()->mUserInfo.lv)) return;
    equipmentroad::open(nullptr);
}

void WorldClubLeague::btn_MyRank_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoMyRanking();
}

void WorldClubLeague::btn_PastLog_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoPastLog();
}

void WorldClubLeague::btn_Rule_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoWorldclubleagueRule();
}

// ---------------------------------------------------------------- answers

void WorldClubLeague::NetCmdReceived(MProtocolType type, void*) {
    // No answer is acted on during its delivery: the handlers go through screenbits::later, the
    // rest through an action on this layer. Cases that queue their own action return, so that no
    // null handler reaches the last line.
    void (WorldClubLeague::*cb)() = nullptr;
    switch (type) {
    case PT_LeagueReady: cb = &WorldClubLeague::onReady; break;
    case PT_LeagueShopListItem:
        runAction(eng::CallFunc::create([] { MainLayer::share()->gotoItemExchange(); }));
        return;
    case PT_LeagueClear: cb = &WorldClubLeague::onClear; break;
    case PT_LeagueBuyNum: cb = &WorldClubLeague::onBuyNum; break;
    case PT_LeagueGetMoney: cb = &WorldClubLeague::onCollect; break;
    case PT_GetEquipmentConfigInfo:
    case PT_GetEquipmentCostConfigInfo:
    case PT_GetStrengthenEquipmentCDTime:
        // The type is captured by value because the action runs after this call has returned.
        runAction(eng::CallFunc::create([type] { equipmentroad::next(type, nullptr); }));
        return;
    default: return;
    }
    screenbits::later(this, cb);
}

void WorldClubLeague::onReady() {
    // A flag left set would make update wipe out the cooling that follows a challenge.
    coolingCleared = false;
    const int uid = challengeUid;
    // Closing the board may drop the last reference to it while this method is still running, so
    // it holds one of its own until the end.
    retain();
    MainLayer* ml = MainLayer::share();
    ml->goOutWorldClubLeague();
    ml->gotoPreMatchReadyFromClubMatch(uid);
    // Gives the reference back when the pool is next drained, not at once, so the object outlives
    // the callers still on the stack.
    autorelease();
}

// Charged only what this answer named; an answer without a cost changes nothing.
void WorldClubLeague::onClear() {
    const LeagueBlock& b = league::state();
    if (!b.mLeagueCostSent) return;
    MNetData::share()->reduceDollar(b.mLeagueCost);
    // Only the flag is set; the next update ends the cooling on the board, the label and the
    // button.
    coolingCleared = true;
}

void WorldClubLeague::onBuyNum() {
    const LeagueBlock& b = league::state();
    if (!b.mLeagueCostSent) return;
    MNetData::share()->reduceDollar(b.mLeagueCost);
    board().buyNum += 1;
    rewriteChallenges();
}

void WorldClubLeague::onCollect() {
    const LeagueBlock& b = league::state();
    if (!b.mLeagueGetMoneySent) return;
    // Credits the amount the answer named, not the board's own sum, which update keeps by local
    // reckoning.
    MNetData::share()->addChip(b.mLeagueGetMoney);
    // Emptying the sum disables the collect button until the next hour adds an income above zero.
    board().money = 0;
    updateGetBtnEnabled();
}
