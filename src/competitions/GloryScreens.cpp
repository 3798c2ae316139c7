/*
 * Builds the screens of a layered climb: entry, reward-buff choice, buff shop, opponent choice,
 * ranking and battle reward. Each CreateLayer() lays out its widgets from the page's top left
 * corner, and the screens share one GloryRoadBlock as their data. Button callbacks send requests
 * through MyDatabase or ask MainLayer for another screen, and NetCmdReceived() reacts to the type
 * of the answer. Those reactions are queued rather than run on the spot, because many of them
 * close the very screen that is handling the message.
 */
#include "competitions/GloryScreens.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/GloryRoadConfig.h"
#include "competitions/ScreenBits.h"
#include "data/EntryBlocks.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/TextFit.h"
#include "matchroad/Results.h"
#include "net/AnswerBounds.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MGraySprite.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/ScreenParts.h"

namespace {
using screenart::lang;
using screenbits::addFrame;
using screenbits::addText;
using screenbits::later;

const eng::Color3B kBrown(214, 111, 10);
const eng::Color3B kRed(255, 0, 0);

// Returns a reference to the live block, so clearing a list through it, as the shop and the battle
// reward do, changes what later readers find there.
GloryRoadBlock& gloryState() { return MNetData::share()->block<GloryRoadBlock>(); }

// One line's name key and colour (lines 1 goalkeeper .. 4 front).
struct Line {
    const char* nameKey;
    const char* attKey;
    eng::Color3B colour;
};
const Line& line(int n) {
    static const Line kLines[] = {
        {"c_goal_keeper", "c_hm_goal_keeper_att", eng::Color3B(212, 90, 4)},
        {"c_behind", "c_hm_behind_att", eng::Color3B(0, 177, 237)},
        {"c_center", "c_hm_center_att", eng::Color3B(0, 255, 59)},
        {"c_front", "c_hm_front_att", eng::Color3B(255, 0, 0)},
    };
    return kLines[(n >= 1 && n <= 4 ? n : 1) - 1];
}

MButton* closeButton(eng::Node* screen, const eng::Vec2& o, const eng::Size& size, eng::SEL_MenuHandler handler) {
    // The position 0, 0 is provisional: placeAtTopRight() sets the final one from the page's
    // corner and size. The result can be null and is passed on as such, so a caller that measures
    // the button has to test it.
    MButton* b = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", screen, handler);
    screenart::placeAtTopRight(b, o, size, 25, 27);
    if (b) screen->addChild(b, 10);
    return b;
}
}  // namespace

namespace glory {

// Counts the layers up to the next multiple of five, the present one included. Layer 1 gives 6 - 1
// = 5 and layer 4 gives 6 - 4 = 2, while layer 10 has remainder 0 and gives 1. Testing m < 1
// instead of m == 0 also catches the negative remainder of a negative layer, so the result stays
// within 1 to 5.
int layersToReward(int nowStorey) {
    const int m = nowStorey % 5;
    return m < 1 ? 1 : 6 - m;
}

// The first gained buff of that type counts. A line without an entry yields 0, so the gained panel
// shows "0%" for it instead of leaving a gap.
int gainedBuff(int n) {
    for (const RewardBuff& b : gloryState().buff)
        if (b.type == n) return b.buff;
    return 0;
}

}  // namespace glory

// ---------------------------------------------------------------- shared

namespace {
// Two brown lines "<text of key>: <value>" under each other, 23 px apart,
// placed by `anchor` from (x, top).
std::vector<MLabel*> addLinePair(eng::Node* parent, const std::pair<const char*, int> (&lines)[2], float size,
                                 float x, float top, const eng::Vec2& anchor) {
    // Holds one entry per line even when a label could not be made, so an index still matches its
    // line and callers must test each entry for null.
    std::vector<MLabel*> out;
    for (int i = 0; i < 2; ++i) {
        MLabel* l = addText(parent, lang(lines[i].first) + ": " + std::to_string(lines[i].second), size, x,
                            top - 23.f * i, anchor);
        if (l) l->setColor(kBrown);
        out.push_back(l);
    }
    return out;
}
}  // namespace

void GloryScreenBase::addBestLines(float x, float y, float size) {
    const GloryRoadBlock& g = gloryState();
    // With the anchor (0, 1) the given point is the top left corner of the pair, and the second
    // line hangs below it.
    addLinePair(this, {{"c_hm_highest_layer", g.maxStorey}, {"c_hm_highest_star", g.maxStar}}, size, x, y,
                eng::Vec2(0, 1));
}

void GloryScreenBase::addStarCounters(float x, float y) {
    const GloryRoadBlock& g = gloryState();
    // x runs along a single row: past the label plus 4 px to the star, then 40 px on to the next
    // pair. A 100 px label at x = 0 puts its star at 104 and the second label at 144. A label that
    // could not be made takes no room.
    for (const auto& item : {std::make_pair("c_hm_now_max", g.blMaxStar), std::make_pair("c_hm_surplus", g.blEndStar)}) {
        MLabel* l = addText(this, lang(item.first) + ": " + std::to_string(item.second), 15, x, y, eng::Vec2(0, 0.5f));
        if (!l) continue;
        l->setColor(kBrown);
        x += l->getContentSize().width + 4;
        addFrame(this, "public_star_yellow.png", x, y, eng::Vec2(0, 0.5f), 3);
        x += 40;
    }
}

void GloryScreenBase::addStarLines(float right, float top, float size) {
    const GloryRoadBlock& g = gloryState();
    // The labels are first laid out flush right and then moved, since the star takes the right
    // edge and the text has to end 4 px before it. With right = 500 and a star 20 px wide the text
    // ends at 476. The label is anchored at its top, so half its height is taken off to bring the
    // star to the middle of the text.
    for (MLabel* l : addLinePair(this, {{"c_hm_now_max", g.blMaxStar}, {"c_hm_surplus", g.blEndStar}}, size, right,
                                 top, eng::Vec2(1, 1))) {
        if (!l) continue;
        const eng::Sprite* star = addFrame(this, "public_star_yellow.png", right,
                                           l->getPositionY() - l->getContentSize().height / 2, eng::Vec2(1, 0.5f), 3);
        l->setPositionX(right - star->getContentSize().width - 4);
    }
}

void GloryScreenBase::addGainedPanel(float x, float headingY, float panelY, float firstX) {
    if (MLabel* h = addText(this, lang("c_hm_got_attr_up"), 18, x, headingY, eng::Vec2(0.5f, 0.5f)))
        h->setColor(eng::Color3B(212, 134, 26));
    addFrame(this, "to_att_base.png", x, panelY, eng::Vec2(0.5f, 0.5f), 2);
    // The panel is centred on x, but its entries start at firstX, which the caller has to choose
    // to suit the panel picture.
    float ex = firstX;
    // Runs from front to goalkeeper, left to right. An entry takes 124 px with its percentage 55
    // px after the start of the name, so the names stand at firstX, + 124, + 248 and + 372.
    for (int n : {4, 3, 2, 1}) {
        screenart::placeText(this, lang(line(n).nameKey), "Arial Bold", 20, line(n).colour, eng::Vec2(0, 0.5f), ex,
                             panelY, 3);
        addText(this, std::to_string(glory::gainedBuff(n)) + "%", 20, ex + 55, panelY, eng::Vec2(0, 0.5f));
        ex += 124;
    }
}

namespace {
// The layer number as drawn: in its digit picture (three digits at least),
// or as text without it. `offset` is the node's x less its left edge.
struct LayerNumber {
    // Null when neither the digits nor the label could be made. The width is then 0 and
    // placeLayerNumber() returns `left` unchanged, so neighbouring pictures close up.
    eng::Node* node = nullptr;
    float width = 0, offset = 0;
};
// Uses the picture digits if their frame is loaded and MNumber can be built, and otherwise falls
// through to the text label. The node returned has no parent yet: the caller may need its width to
// choose a left edge, and placeLayerNumber() adds it afterwards.
LayerNumber makeLayerNumber(int now) {
    LayerNumber out;
    if (screenart::hasFrame("to_number.png")) {
        if (MNumber* n = MNumber::create(now, "to_number.png", 28, 35, true)) {
            n->setNumberBits(3);
            out.node = n;
            out.width = n->getSize().width;
            out.offset = out.width / 2;  // the digits are centred on the number's place
            return out;
        }
    }
    // Without the digit picture the layer still shows, as a plain number.
    if (MLabel* t = screenart::label(std::to_string(now), 30)) {
        // Anchored at its left edge, so `offset` keeps its default of 0, unlike the centred
        // digits.
        t->setAnchorPoint(eng::Vec2(0, 0.5f));
        out.node = t;
        out.width = t->getContentSize().width;
    }
    return out;
}
// Adds `n` to `parent`, its left edge at `left` and its middle at y; returns
// its right edge.
float placeLayerNumber(eng::Node* parent, const LayerNumber& n, float left, float y) {
    if (!n.node) return left;
    n.node->setPosition(left + n.offset, y);
    parent->addChild(n.node, 3);
    return left + n.width;
}
}  // namespace

// Returns the number's right edge, so that the caller can go on with the next picture of the row
// from there.
float GloryScreenBase::addLayerNumber(float left, float y) {
    return placeLayerNumber(this, makeLayerNumber(gloryState().nowStorey), left, y);
}

void GloryScreenBase::addLayerBetweenWords(float x, float y) {
    // The number is measured before it is placed, because its width decides where it starts, and
    // its two edges then carry the word pictures. With x = 400 and a width of 84 it spans 358 to
    // 442: the first picture ends at 358 and the second begins at 442.
    const LayerNumber n = makeLayerNumber(gloryState().nowStorey);
    const float left = x - n.width / 2;
    const float right = placeLayerNumber(this, n, left, y);
    addFrame(this, "to_word_di.png", left, y, eng::Vec2(1, 0.5f), 3);
    addFrame(this, "to_word_ceng.png", right, y, eng::Vec2(0, 0.5f), 3);
}

void GloryScreenBase::btn_Ranking_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // No goOut call is made here, so the ranking is requested without closing the screen whose
    // button was pressed.
    MainLayer::share()->gotoGloryRanking();
}

void GloryScreenBase::btn_ItemIcon_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The tag carries the item's id, set where the icon buttons are made in updateTeam() and
    // BattleReward::CreateLayer(). The cast is unchecked, so this handler may be wired only to an
    // MButton.
    MainLayer::share()->gotoPublicItemDes(static_cast<MButton*>(sender)->getTag(), false);
}

// ---------------------------------------------------------------- entry

GloryRoad* GloryRoad::create() { return finishCreate(new GloryRoad()); }
// Pairs with addSheet() in CreateLayer(). The other screens here follow the same pattern, each
// with its own plist, so a changed path has to be changed in both places.
GloryRoad::~GloryRoad() { screenart::removeSheet("mainui/stadium/gloryroad/gloryroad.plist"); }

void GloryRoad::CreateLayer() {
    // The sheet is added first because the pictures that follow are looked up by frame name.
    screenart::addSheet("mainui/stadium/gloryroad/gloryroad.plist");
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size);
    closeButton(this, o, size, menu_selector(GloryRoad::btn_Close_Callback));
    if (MButton* back = screenart::button(o.x + 25, o.y - 27, "btn_back_up.png", "btn_back_down.png", this,
                                          menu_selector(GloryRoad::btn_Back_Callback))) {
        back->setAnchorPoint(eng::Vec2(0, 1));
        addChild(back, 10);
    }
    addFrame(this, "gr_world_glory_road.png", o.x + size.width / 2, o.y - 27, eng::Vec2(0.5f, 1), 2);
    addFrame(this, "gr_base.png", o.x + 10, o.y - 56, eng::Vec2(0, 1));
    eng::Sprite* intro = addFrame(this, "gr_intro_base.png", o.x + 30, o.y - 80, eng::Vec2(0, 1), 2);
    // Half the page's width stands in when the picture is missing, so the texts below still have a
    // right limit to fit into.
    const float introRight = o.x + 30 + (intro ? intro->getContentSize().width : size.width / 2);
    const eng::Color3B colours[] = {{21, 217, 4}, {0, 108, 255}, {253, 53, 255}, {218, 168, 15}};
    for (int i = 0; i < 4; ++i)
        if (MLabel* t = addText(this, lang("c_hm_intro_group" + std::to_string(i + 1)), 16, o.x + 45,
                                o.y - 100 - 60.f * i, eng::Vec2(0, 1))) {
            t->createShadowLabel();
            t->setColor(colours[i]);
            // The limit is the frame's right edge, less a 10 px margin, less the start of the
            // text: a picture 400 px wide gives 30 + 400 - 10 - 45 = 375.
            textfit::toWidth(t, introRight - 10 - (o.x + 45));  // inside the introduction's frame
        }
    addFrame(this, "gr_football_star.png", o.x + size.width * 0.68f, o.y - 200, eng::Vec2(0.5f, 0.5f), 2);
    mBattle = screenart::button(o.x + size.width * 0.68f, o.y - 340, "gr_btn_challenge_up.png",
                                "gr_btn_challenge_down.png", this, menu_selector(GloryRoad::btn_Battle_Callback));
    if (mBattle) addChild(mBattle, 5);
    // The ranking button at the bottom right, its right edge inside the
    // page and its middle on the challenge count's line.
    if (MButton* rank = screenart::button(o.x + size.width - 20, o.y - size.height + 45, "gr_btn_rank.png", nullptr,
                                          this, menu_selector(GloryScreenBase::btn_Ranking_Callback))) {
        rank->setAnchorPoint(eng::Vec2(1, 0.5f));
        addChild(rank, 5);
    }
    MLabel* count = addText(this, lang("c_hm_count_today") + ":", 20, o.x + 330, o.y - size.height + 45,
                            eng::Vec2(0, 0.5f));
    // The balls start 5 px after the caption, or at a fixed place 450 px from the page's left edge
    // when there is no caption to measure.
    float bx = count ? o.x + 330 + count->getContentSize().width + 5 : o.x + 450;
    const int freeTime = gloryState().freeTime;
    for (int i = 0; i < 3; ++i, bx += 36) {
        // With freeTime 2 the balls 0 and 1 are lit and ball 2 is grey. Zero or less greys all
        // three, and a value above 3 still draws just three lit balls.
        const bool lit = i < freeTime;
        eng::Sprite* ball = screenart::frame("gr_icon_ball.png");
        // A challenge used up: the same ball, drawn grey.
        if (!lit && ball->getTexture())
            if (eng::Sprite* grey = MGraySprite::createWithTexture(ball->getTexture(), ball->getTextureRect())) ball = grey;
        ball->setAnchorPoint(eng::Vec2(0, 0.5f));
        ball->setPosition(bx, o.y - size.height + 45);
        addChild(ball, 3);
        // Records the state drawn, left to right, whether or not the grey copy could be made.
        mBalls.push_back(lit);
    }
    if (count) count->setColor(eng::Color3B(255, 211, 152));
    openWithMoveToRight();
}

void GloryRoad::NetCmdReceived(MProtocolType type, void*) {
    // An answer to the challenge request closes the entry. The call is queued as an action because
    // it takes this screen down, which should not happen while the message is still being handled.
    if (type == PT_GloryRoadChallenge) runAction(eng::CallFunc::create([] { MainLayer::share()->goOutGloryRoad(); }));
}

void GloryRoad::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutGloryRoad();
}

void GloryRoad::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Kept in a local variable, so the call after goOutGloryRoad() needs nothing from this screen,
    // which has been closed by then.
    MainLayer* ml = MainLayer::share();
    ml->goOutGloryRoad();
    ml->gotoMainStadium();
}

void GloryRoad::btn_Battle_Callback(eng::Ref*) {
    const GloryRoadBlock& g = gloryState();
    MainLayer* ml = MainLayer::share();
    // Without a challenge left only the message appears: no request is sent and the entry stays
    // open. The return comes before the click sound, so that sound is not played in this case.
    if (g.freeTime <= 0) {
        ml->showDialogWithString(MLanguage::share()->getErrorLang("league_numNotEnough").c_str());
        return;
    }
    AudioManager::share()->playEffectClickButton();
    // A positive count leads through the buff choice, which sends the challenge request itself
    // once the choice is answered. The entry has to be closed here because no challenge answer has
    // come yet to close it in NetCmdReceived(). With a count of 0 the request goes out directly
    // and its answer closes the entry.
    if (g.star > 0) {
        ml->goOutGloryRoad();
        ml->gotoGloryRoadRewardOption();
        return;
    }
    MyDatabase::share()->RGloryRoadChallengePacket();
}

// ---------------------------------------------------------------- reward-buff choice

RewardOption* RewardOption::create() { return finishCreate(new RewardOption()); }
RewardOption::~RewardOption() { screenart::removeSheet("mainui/stadium/gloryroad/rewardoption.plist"); }

void RewardOption::CreateLayer() {
    screenart::addSheet("mainui/stadium/gloryroad/rewardoption.plist");
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size);
    // The entries stand in page order, front at the left to goalkeeper at the right, while `line`
    // runs from 4 down to 1. Everything stored for a line is indexed by line - 1, so the order on
    // the page can change without touching the lookups.
    struct Button {
        int line;
        const char* up;
        const char* down;
    } const buttons[] = {{4, "ro_btn_front_up.png", "ro_btn_front_down.png"},
                         {3, "ro_btn_center_up.png", "ro_btn_center_down.png"},
                         {2, "ro_btn_behind_up.png", "ro_btn_behind_down.png"},
                         {1, "ro_btn_goal_keeper_up.png", "ro_btn_goal_keeper_down.png"}};
    // One slot per line, null until its button exists. lineButton() relies on these four entries
    // being there.
    mButtons.assign(4, nullptr);
    // The row is centred by this assumed total width: on a page 800 px wide it starts at 43.5. A
    // button that could not be made counts as a quarter of it, 178.25 px, so the ones after it
    // keep roughly their place.
    const float rowWidth = 713;
    float x = o.x + (size.width - rowWidth) / 2;
    std::vector<float> centres(4, 0.f);
    for (const Button& b : buttons) {
        MButton* button = screenart::button(x, o.y - 68, b.up, b.down, this,
                                            menu_selector(RewardOption::btn_Line_Callback));
        const float w = button ? button->getContentSize().width : rowWidth / 4;
        // Stored even when the button is missing, because the buff labels further down are centred
        // on this value.
        centres[b.line - 1] = x + w / 2;
        if (button) {
            button->setAnchorPoint(eng::Vec2(0, 1));
            button->setTag(b.line);
            addChild(button, 5);
            mButtons[b.line - 1] = button;
        }
        x += w;
    }
    const GloryRoadBlock& g = gloryState();
    MLabel* head = MLabel::create(lang("c_hm_highest") + std::to_string(g.star), "Arial Bold", 26);
    if (head) {
        head->setColor(eng::Color3B(255, 255, 0));
        head->setPosition(o.x + size.width / 2, o.y - 75);
        addChild(head, 3);
        // The label is centred on the page, so half its width leads to its right edge, and the
        // star starts 20 px beyond: a label 200 px wide puts it 120 px right of the middle.
        addFrame(this, "public_star_yellow.png", o.x + size.width / 2 + head->getContentSize().width / 2 + 20, o.y - 75,
                 eng::Vec2(0, 0.5f), 3);
    }
    if (MLabel* sub = MLabel::create(lang("c_hm_highest1"), "Arial Bold", 18)) {
        sub->setColor(kRed);
        sub->setPosition(o.x + size.width / 2, o.y - 105);
        addChild(sub, 3);
    }
    // For each line the first offer of that type is used. A line without an offer gets neither of
    // the two labels, though its button stays on the page.
    for (int n : {4, 3, 2, 1}) {
        const RewardBuff* offer = nullptr;
        for (const RewardBuff& b : g.ciriBuff)
            if (b.type == n) {
                offer = &b;
                break;
            }
        if (!offer) continue;
        const eng::Color3B colours[] = {{255, 121, 0}, {0, 177, 255}, {0, 213, 7}, {255, 0, 0}};
        // Binds the line's colour and column centre, so only the text and the depth below the
        // page's top vary. It captures by reference and must therefore be used within this pass of
        // the loop.
        auto boldUnder = [&](const std::string& shown, float below) {
            return screenart::placeText(this, shown, "Arial Bold", 25, colours[n - 1], eng::Vec2(0.5f, 0.5f),
                                        centres[n - 1], o.y - below, 3);
        };
        boldUnder(lang(line(n).attKey), 370);
        // Kept for buffLabel(), under the same line - 1 index as the buttons.
        mBuffs[n - 1] = boldUnder("+" + std::to_string(offer->buff) + "%", 405);
    }
    openWithMoveToRight();
}

MButton* RewardOption::lineButton(int n) const { return n >= 1 && n <= 4 ? mButtons[n - 1] : nullptr; }
MLabel* RewardOption::buffLabel(int n) const { return n >= 1 && n <= 4 ? mBuffs[n - 1] : nullptr; }

void RewardOption::btn_Line_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The tag is the line number, 1 to 4, set in CreateLayer(). The screen stays open here and
    // waits for the answers in NetCmdReceived().
    MyDatabase::share()->RGloryRoadGetCRbuffPacket(static_cast<MButton*>(sender)->getTag());
}

// The choice goes whatever the answer said: a refused choice no longer
// stays under the next screen of the climb.
void RewardOption::NetCmdReceived(MProtocolType type, void*) {
    // Works in two steps: the answer to the choice triggers the challenge request, and the answer
    // to that request closes the screen. Sending both at once would let the challenge go out
    // before the choice has been answered.
    if (type == PT_GloryRoadGetCRbuff)
        runAction(eng::CallFunc::create([] { MyDatabase::share()->RGloryRoadChallengePacket(); }));
    else if (type == PT_GloryRoadChallenge)
        runAction(eng::CallFunc::create([] { MainLayer::share()->goOutGloryRoadRewardOption(); }));
}

// ---------------------------------------------------------------- buff shop

BuyOption* BuyOption::create() { return finishCreate(new BuyOption()); }
BuyOption::~BuyOption() { screenart::removeSheet("mainui/stadium/gloryroad/buyoption.plist"); }

// Reads the offers once while building. Nothing here redraws them later, so new offers need a
// newly created screen.
void BuyOption::CreateLayer() {
    screenart::addSheet("mainui/stadium/gloryroad/buyoption.plist");
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size);
    addBestLines(o.x + 20, o.y - 15, 15);
    if (MButton* rank = screenart::button(o.x + 20, o.y - 62, "to_btn_view_rank_up.png", "to_btn_view_rank_down.png",
                                          this, menu_selector(GloryScreenBase::btn_Ranking_Callback))) {
        rank->setAnchorPoint(eng::Vec2(0, 1));
        addChild(rank, 5);
    }
    MLabel* title = MLabel::create(lang("c_hm_buy_hint"), "Arial Bold", 25);
    if (title) {
        title->setColor(eng::Color3B(250, 100, 6));
        title->setPosition(o.x + size.width / 2, o.y - 30);
        addChild(title, 3);
    }
    addLayerBetweenWords(o.x + size.width / 2, o.y - 80);
    addStarCounters(o.x + size.width / 2 - 150, o.y - 125);
    // A copy, so the loop does not depend on the shared list, which NetCmdReceived() empties after
    // a purchase.
    const std::vector<BuyBuff> offers = gloryState().buy;
    const eng::Color3B colours[] = {{255, 106, 0}, {0, 192, 253}, {0, 255, 59}, {255, 0, 0}};
    static const char* kImages[][2] = {{"bo_btn_buygoalkeeper_up.png", "bo_btn_buygoalkeeper_down.png"},
                                       {"bo_btn_buybehind_up.png", "bo_btn_buybehind_down.png"},
                                       {"bo_btn_buycenter_up.png", "bo_btn_buycenter_down.png"},
                                       {"bo_btn_buyfront_up.png", "bo_btn_buyfront_down.png"}};
    for (size_t i = 0; i < offers.size(); ++i) {
        const BuyBuff& b = offers[i];
        const int t = b.type >= 1 && b.type <= 4 ? b.type : 1;
        // Offers stand 233 px apart: the first three start 60, 293 and 526 px from the page's left
        // edge.
        const float x = o.x + 60 + 233.f * static_cast<float>(i);
        MButton* button = screenart::button(x, o.y - 170, kImages[t - 1][0], kImages[t - 1][1], this,
                                            menu_selector(BuyOption::btn_Buy_Callback));
        // Price, star and text hang on the button's size, so without a button the whole offer is
        // left out. Its place stays empty, because x is computed from i and not from the buttons
        // made.
        if (!button) continue;
        button->setAnchorPoint(eng::Vec2(0, 1));
        // The tag is the offer's id, not its index: btn_Buy_Callback() finds the offer again by
        // this id.
        button->setTag(b.id);
        addChild(button, 5);
        mOffers.push_back(button);
        const float cx = x + button->getContentSize().width / 2;
        // The button is anchored at its top left corner, so taking off its height gives the lower
        // edge. The price ends at the button's middle and the star begins 4 px after it, which
        // keeps the two together whatever the number of digits.
        const float below = o.y - 170 - button->getContentSize().height;
        addText(this, std::to_string(b.cost), 20, cx, below - 15, eng::Vec2(1, 0.5f));
        addFrame(this, "public_star_yellow.png", cx + 4, below - 15, eng::Vec2(0, 0.5f), 3);
        if (MLabel* l = addText(this, lang(line(t).nameKey) + " " + std::to_string(b.buff) + "%", 16, cx, below - 40,
                                eng::Vec2(0.5f, 0.5f)))
            l->setColor(colours[t - 1]);
    }
    addGainedPanel(o.x + size.width / 2, o.y - 400, o.y - 445, o.x + 160);
    openWithMoveToRight();
}

void BuyOption::btn_Buy_Callback(eng::Ref* sender) {
    const int id = static_cast<MButton*>(sender)->getTag();
    AudioManager::share()->playEffectClickButton();
    const GloryRoadBlock& g = gloryState();
    // Searches the live list, not the copy used for drawing. Once a completed purchase has emptied
    // that list, a further press on a button still shown finds no offer and sends nothing.
    for (const BuyBuff& b : g.buy) {
        if (b.id != id) continue;
        // Having exactly the price is enough: a cost of 10 passes with 10 stars left, while 9
        // shows the message and sends no request. The stars are only compared here, not deducted.
        if (g.blEndStar < b.cost) {
            MainLayer::share()->showDialogWithString(lang("c_hm_star_notenough").c_str());
            return;
        }
        MyDatabase::share()->RGloryRoadBuyBuffPacket(id);
        return;
    }
}

void BuyOption::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_GloryRoadChallenge) {
        runAction(eng::CallFunc::create([] { MainLayer::share()->goOutGloryRoadBuyOption(); }));
    } else if (type == PT_GloryRoadBuyBuff) {
        runAction(eng::CallFunc::create([] {
            GloryRoadBlock& g = gloryState();
            // A purchase that was not carried out leaves the offers and the screen as they are, so
            // another offer can be pressed.
            if (!g.buyBuffDone) return;
            // The offers are dropped before fresh information is requested, so the bought set is
            // no longer found in the block. The shop itself closes in the branch above, when a
            // challenge answer arrives.
            g.buy.clear();
            MyDatabase::share()->RGloryRoadGetInfoPacket();
        }));
    }
}

// ---------------------------------------------------------------- opponent choice

TeamOption* TeamOption::create() { return finishCreate(new TeamOption()); }

// The slot records are plain heap objects owned by mSlots. The widgets they point to were added as
// children of the screen, so this loop deals with the records alone.
TeamOption::~TeamOption() {
    for (TeamSC* s : mSlots) delete s;
    screenart::removeSheet("mainui/stadium/gloryroad/teamoption.plist");
}

void TeamOption::CreateLayer() {
    screenart::addSheet("mainui/stadium/gloryroad/teamoption.plist");
    eng::Size size;
    // The background is tagged so that updateTeam() can find it again and take the page's corner
    // from its position. It has to exist before updateTeam() is called further down.
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size, kTagBackground);
    closeButton(this, o, size, menu_selector(TeamOption::btn_Close_Callback));
    addBestLines(o.x + 20, o.y - 15, 15);
    if (MButton* rank = screenart::button(o.x + 20, o.y - 62, "to_btn_view_rank_up.png", "to_btn_view_rank_down.png",
                                          this, menu_selector(GloryScreenBase::btn_Ranking_Callback))) {
        rank->setAnchorPoint(eng::Vec2(0, 1));
        addChild(rank, 5);
    }
    addLayerBetweenWords(o.x + size.width / 2, o.y - 90);
    // The reward hint: three labels 2 px apart in one line centred on the page.
    const float hy = o.y - 125;
    MLabel* hint[] = {screenart::text("c_hm_reward_hint1", 18),
                      screenart::label(std::to_string(glory::layersToReward(gloryState().nowStorey)), 18),
                      screenart::text("c_hm_reward_hint2", 18)};
    // Starts at -2 because each label adds its width plus a gap, which is one gap too many. Widths
    // of 100, 10 and 80 give -2 + 102 + 12 + 82 = 194: 190 px of text and two gaps. Labels that
    // could not be made are left out both here and when placing, so the rest stays centred.
    float lineWidth = -2;
    for (MLabel* l : hint)
        if (l) lineWidth += l->getContentSize().width + 2;
    float hx = o.x + size.width / 2 - lineWidth / 2;
    for (MLabel* l : hint) {
        if (!l) continue;
        l->setAnchorPoint(eng::Vec2(0, 0.5f));
        l->setPosition(hx, hy);
        l->setColor(kRed);
        addChild(l, 3);
        hx += l->getContentSize().width + 2;
    }
    // The middle label, which shows the number of layers, can be null here.
    mHintCount = hint[1];
    addStarCounters(o.x + size.width / 2 - 150, o.y - 150);
    addText(this, lang("c_hm_match_result"), 15, o.x + 650, o.y - 92, eng::Vec2(0.5f, 0.5f));
    addText(this, lang("c_hm_score"), 15, o.x + 728, o.y - 92, eng::Vec2(0.5f, 0.5f));
    struct Scale {
        const char* key;
        eng::Color3B colour;
        int stars;
    } const scale[] = {{"c_hm_match_draw", {0, 213, 59}, 1},
                       {"c_hm_match_win_one", {255, 180, 0}, 2},
                       {"c_hm_match_win_three", {190, 67, 26}, 3}};
    for (int r = 0; r < 3; ++r) {
        const float y = o.y - 112 - 20.f * r;
        if (MLabel* l = addText(this, lang(scale[r].key), 14, o.x + 650, y, eng::Vec2(0.5f, 0.5f)))
            l->setColor(scale[r].colour);
        // The offset spreads the stars evenly around the column's middle, 18 px apart: one star
        // sits at 0, two at -9 and +9, three at -18, 0 and +18.
        for (int s = 0; s < scale[r].stars; ++s)
            addFrame(this, "public_star_yellow.png", o.x + 728 + 18.f * (s - (scale[r].stars - 1) / 2.f), y,
                     eng::Vec2(0.5f, 0.5f), 3)
                ->setScale(0.6f);
    }
    updateTeam();
    addGainedPanel(o.x + size.width / 2, o.y - 348, o.y - 386, o.x + 160);
    if (MButton* refresh = screenart::button(o.x + size.width / 2, o.y - 446, "to_btn_refresh_up.png",
                                             "to_btn_refresh_down.png", this,
                                             menu_selector(TeamOption::btn_Refresh_Callback))) {
        refresh->setAnchorPoint(eng::Vec2(0.5f, 0));
        addChild(refresh, 5);
    }
    if (MLabel* cost = MLabel::create(lang("c_hm_cost_whistle"), "Arial Bold", 16)) {
        cost->setColor(kRed);
        cost->setPosition(o.x + size.width / 2, o.y - 456);
        addChild(cost, 3);
    }
    openWithMoveToRight();
}

// Serves both the first build and every refresh. Slot i belongs to offer i, and widgets that
// already exist are given new contents or replaced, so nothing is added twice.
void TeamOption::updateTeam() {
    // The corner computed in CreateLayer() is not stored, so it is read back from the tagged
    // background. Without that node the origin is used.
    eng::Node* bg = getChildByTag(kTagBackground);
    const eng::Vec2 o = bg ? bg->getPosition() : eng::Vec2(0, 0);
    const std::vector<GloryRoadChallengeTeam> teams = gloryState().teamArr;
    for (size_t i = 0; i < teams.size(); ++i) {
        const GloryRoadChallengeTeam& t = teams[i];
        // Slots are made on demand and kept for later refreshes. The list is extended before
        // anything in the pass can skip the rest, so one new slot is enough to make index i valid.
        if (i >= mSlots.size()) mSlots.push_back(new TeamSC());
        TeamSC& slot = *mSlots[i];
        // Offers stand 236 px apart: the first three start 60, 296 and 532 px from the page's left
        // edge.
        const float x = o.x + 60 + 236.f * static_cast<float>(i);
        const float y = o.y - 161;
        if (!slot.button) {
            const char* bgImage = t.star == 2 ? "to_team_middle_bg.png" : t.star == 3 ? "to_team_high_bg.png"
                                                                                      : "to_team_low_bg.png";
            slot.button = screenart::button(x, y, bgImage, nullptr, this, menu_selector(TeamOption::btn_Team_Callback));
            if (!slot.button) continue;
            slot.button->setAnchorPoint(eng::Vec2(0, 1));
            addChild(slot.button, 5);
        }
        // Set on each pass, since a refresh puts another team into the same button and
        // btn_Team_Callback() sends this tag. It comes before the table lookup, so the choice does
        // not depend on the team having a row there.
        slot.button->setTag(t.tid);
        const GloryTeam* team = GloryRoadConfig::share()->getGloryTeam(t.tid);
        if (!team) continue;
        const eng::Size bs = slot.button->getContentSize();
        // The label is created once and afterwards only given a new text; creating it again would
        // leave the old name lying under the new one.
        if (!slot.name) slot.name = addText(this, team->name, 14, x + bs.width / 2, y - 15, eng::Vec2(0.5f, 0.5f), 6);
        else slot.name->setString(team->name);
        if (slot.name) slot.name->setColor(eng::Color3B(229, 188, 108));
        const std::string iconFile = "public/teamicon/" + team->icon + ".bin";
        if (ResManager::share()->fileIsExsit(iconFile)) {
            // The previous picture leaves the screen before its pointer is overwritten, otherwise
            // both would be shown one over the other.
            if (slot.icon) slot.icon->removeFromParentAndCleanup(true);
            slot.icon = eng::Sprite::create(ResManager::share()->getResPath(iconFile));
            if (slot.icon) {
                slot.icon->setPosition(x + bs.width / 2, y - bs.height / 2);
                addChild(slot.icon, 6);
            }
        }
        const std::string bustFile = "public/bust_big/" + team->bust + ".bin";
        if (ResManager::share()->fileIsExsit(bustFile)) {
            if (slot.bust) slot.bust->removeFromParentAndCleanup(true);
            slot.bust = eng::Sprite::create(ResManager::share()->getResPath(bustFile));
            if (slot.bust) {
                slot.bust->setAnchorPoint(eng::Vec2(0, 0));
                slot.bust->setScale(0.6f);
                slot.bust->setPosition(x, y - bs.height);
                addChild(slot.bust, 6);
            }
        }
        // The number of rewards can differ between offers, so these buttons are removed and built
        // anew. The list has to be emptied along with them, or the next refresh would call into
        // buttons already taken off.
        for (MButton* r : slot.rewards) r->removeFromParentAndCleanup(true);
        slot.rewards.clear();
        // The award is a list of pieces parted by commas, each with fields parted by colons, of
        // which the second is read as the item id: "1:205:3" looks up item 205. A piece with fewer
        // than three fields, or with an id the item table does not know, shows nothing.
        const std::vector<std::string> pieces = datatext::split(t.award, ',');
        const size_t shown = answerbounds::count(pieces.size(), answerbounds::kRewardPieces, "an offered team's award");
        for (size_t k = 0; k < shown; ++k) {
            std::vector<std::string> f = datatext::split(pieces[k], ':');
            if (f.size() < 3) continue;
            const Item* item = ItemData::share()->getItem(datatext::toIntTrunc(f[1]));
            if (!item) continue;
            std::string file = "public/item/" + item->icon + "_b.bin";
            // An item without a picture of its own shows the default one instead, so the reward
            // can still be pressed for its description.
            if (!ResManager::share()->fileIsExsit(file)) file = "public/item/item_default.bin";
            MButton* reward = MButton::create(x + bs.width - 32, y - bs.height + 15, nullptr, nullptr, nullptr, this,
                                              menu_selector(GloryScreenBase::btn_ItemIcon_Callback), false);
            if (!reward) continue;
            reward->setNormalImg(widgetutil::pictureOrPlaceholder(file, false));
            // btn_ItemIcon_Callback() reads the item's id from here.
            reward->setTag(item->id);
            addChild(reward, 100);
            slot.rewards.push_back(reward);
        }
        const std::string star = "X" + std::to_string(t.star);
        if (!slot.star) slot.star = addText(this, star, 30, x + bs.width - 30, y - bs.height + 20, eng::Vec2(1, 0), 6);
        else slot.star->setString(star);
        if (slot.star && t.star == 2) slot.star->setColor(eng::Color3B(253, 229, 5));
        if (slot.star && t.star == 3) slot.star->setColor(eng::Color3B(14, 255, 0));
    }
}

void TeamOption::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutGloryRoadTeamOption();
}

void TeamOption::btn_Team_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // Remembered because the PT_GloryRoadReady handler needs the id later, when the button pressed
    // is no longer at hand.
    mTeamId = static_cast<MButton*>(sender)->getTag();
    MyDatabase::share()->RGloryRoadStartPacket(mTeamId);
}

void TeamOption::btn_Refresh_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Noted before the request goes out, so that NetCmdReceived() can tell from a changed balance
    // whether the answer has already charged the price.
    mDollarsBeforeRefresh = MNetData::share()->money.meijin;
    MyDatabase::share()->RGloryRoadRefreshPacket();
}

void TeamOption::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
    case PT_GetReport:
        // Captures nothing, since the first call closes this screen and the two after it still
        // have to run. The main page is closed before the match page opens.
        runAction(eng::CallFunc::create([] {
            MainLayer* ml = MainLayer::share();
            ml->goOutGloryRoadTeamOption();
            ml->goOutMainUI();
            ml->gotoMatchReady();
        }));
        break;
    case PT_GloryRoadRefresh: {
        // The price comes off here only when the answer did not set the
        // balance itself: never twice.
        const bool upsertSetDollars = mDollarsBeforeRefresh >= 0 && MNetData::share()->money.meijin != mDollarsBeforeRefresh;
        // The comparison was made when the answer arrived and is captured by value, so a balance
        // change before the queued step cannot alter it. With 500 noted and 450 found, the answer
        // has charged already and nothing is taken off. With 500 noted and 500 found,
        // reduceDollar(50) does it here.
        runAction(eng::CallFunc::create([this, upsertSetDollars] {
            if (!upsertSetDollars) MNetData::share()->reduceDollar(50);
            // Forgets the noted balance, so that it cannot be compared with the answer to some
            // later refresh.
            mDollarsBeforeRefresh = -1;
            updateTeam();
        }));
        break;
    }
    case PT_GloryRoadReady: {
        runAction(eng::CallFunc::create([this] {
            const int team = mTeamId;  // this screen is gone after the next line
            MainLayer* ml = MainLayer::share();
            ml->goOutGloryRoadTeamOption();
            ml->gotoPreMatchReadyFromGloryRoad(team);
        }));
        break;
    }
    case PT_GloryRoadStart:
        // The origin of the match is set before the report is requested, so it is in place when
        // the answer comes. That answer returns to this screen as PT_GetReport and moves on to the
        // match. The battle key is read when this step runs, not when it is queued.
        runAction(eng::CallFunc::create([] {
            Results::setComeFrom(3);
            MyDatabase::share()->RGetReportPacket(MNetData::share()->prematch.battleKey, 0);
        }));
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- ranking

GloryRanking* GloryRanking::create() { return finishCreate(new GloryRanking()); }

// Frees the row records made by updateRanking(). Their nodes were added to the screen as children
// and are not touched by this loop.
GloryRanking::~GloryRanking() {
    for (RankingUser* r : mRows) delete r;
    screenart::removeSheet("mainui/stadium/gloryroad/gloryranking_a8.plist");
}

void GloryRanking::CreateLayer() {
    screenart::addSheet("mainui/stadium/gloryroad/gloryranking_a8.plist");
    eng::Size size;
    // Kept as a member because updateRanking() places its rows after an answer, long after this
    // method has ended.
    mOrigin = screenart::centredBackground(this, "public_background.png", &size, 98960);
    const eng::Vec2 o = mOrigin;
    closeButton(this, o, size, menu_selector(GloryRanking::btn_Close_Callback));
    static const char* kGroups[][2] = {{"gr_btn_group_star_up.png", "gr_btn_group_star_down.png"},
                                       {"gr_btn_group_forward_up.png", "gr_btn_group_forward_down.png"},
                                       {"gr_btn_group_elite_up.png", "gr_btn_group_elite_down.png"},
                                       {"gr_btn_group_honour_up.png", "gr_btn_group_honour_down.png"}};
    for (int g = 0; g < 4; ++g) {
        MToggleButton* t = screenart::toggle(o.x + 23, o.y - 145 - 88.f * g, kGroups[g][0], kGroups[g][1], this,
                                             menu_selector(GloryRanking::btn_Group_Callback));
        if (!t) continue;
        t->setAnchorPoint(eng::Vec2(0, 0.5f));
        // Tags run from 1 to 4, the same numbers that the ranking request and the reward table use
        // for groups.
        t->setTag(g + 1);
        if (g == 0) t->selected();  // shown chosen, not only flagged
        addChild(t, 5);
        mGroups.push_back(t);
    }
    // Asks for group 1, page 1, matching the toggle just marked. No row exists at this point: they
    // are made by updateRanking() when the answer arrives.
    MyDatabase::share()->RGloryRankingPacket(1, 1);
    if (MLabel* hint = addText(this, lang("c_hm_ranking_hint"), 16, o.x + 23, o.y - 450, eng::Vec2(0, 0.5f)))
        hint->setColor(kRed);
    addFrame(this, "gr_rank_base.png", o.x + 180, o.y - 58, eng::Vec2(0, 1));
    const struct {
        const char* key;
        float x;
        int tag;
    } heads[] = {{"c_hm_ranking", 226, 98961}, {"c_hm_manager", 355, 98962}, {"c_hm_thetop", 488, 98963},
                 {"c_hm_reward", 646, 98964}};
    for (const auto& h : heads)
        if (MLabel* l = addText(this, lang(h.key), 14, o.x + h.x, o.y - 75, eng::Vec2(0.5f, 0.5f))) l->setTag(h.tag);
    const float mid = o.x + size.width / 2;
    addFrame(this, "pb_page_base.png", mid, o.y - 448, eng::Vec2(0.5f, 0.5f), 2);
    // Created empty here; resetPage() fills it further down.
    mPageLabel = addText(this, "", 20, mid, o.y - 448, eng::Vec2(0.5f, 0.5f));
    if (mPageLabel) mPageLabel->setTag(98959);
    mLeft = screenart::button(mid - 40, o.y - 448, "pb_page_btn_left_up.png", "pb_page_btn_left_down.png", this,
                              menu_selector(GloryRanking::btn_Left_Callback), "pb_page_btn_left_over.png");
    if (mLeft) {
        mLeft->setAnchorPoint(eng::Vec2(1, 0.5f));
        addChild(mLeft, 5, 98957);
    }
    mRight = screenart::button(mid + 40, o.y - 448, "pb_page_btn_right_up.png", "pb_page_btn_right_down.png", this,
                               menu_selector(GloryRanking::btn_Right_Callback), "pb_page_btn_right_over.png");
    if (mRight) {
        mRight->setAnchorPoint(eng::Vec2(0, 0.5f));
        addChild(mRight, 5, 98958);
    }
    // These two calls must follow the creation of the label and the arrows. Both skip members that
    // are still null, so an earlier call would leave the page text empty and the arrows in their
    // initial state.
    resetPage();
    updatePageBtnEnabled();
    openWithMoveToRight();
}

void GloryRanking::resetPage() {
    if (mPageLabel) mPageLabel->setString(std::to_string(mPage) + "/" + std::to_string(kPages));
}

void GloryRanking::updatePageBtnEnabled() {
    // On the first page the left arrow is off and on the last page the right one, so an arrow can
    // only be pressed where it leads to another page.
    if (mLeft) mLeft->setEnabled(mPage > 1);
    if (mRight) mRight->setEnabled(mPage < kPages);
}

void GloryRanking::prePage() {
    // Stops at page 1 even if called there. Only the page text and the arrows change at once: the
    // caller sends the request, and the rows follow with its answer.
    mPage = std::max(1, mPage - 1);
    resetPage();
    updatePageBtnEnabled();
}

void GloryRanking::nextPage() {
    // The counterpart of prePage(), stopping at kPages. Here too the rows keep the old page until
    // the answer to the caller's request arrives.
    mPage = std::min(kPages, mPage + 1);
    resetPage();
    updatePageBtnEnabled();
}

// Fills a fixed number of rows from two sources. Rank and reward are worked out from the page, the
// group and the reward table, while name and value come from the answer. With a list shorter than
// a page the remaining rows therefore still show rank and reward, but an empty name and value.
void GloryRanking::updateRanking() {
    const std::vector<GloryRankingUser>& list = gloryState().ranking;
    const eng::Color3B colours[] = {{255, 0, 0}, {255, 115, 0}, {0, 255, 0}};
    const float xs[] = {226, 355, 488, 646};
    for (size_t i = 0; i < GloryRoadBlock::kRankingRows; ++i) {
        // The rows are built on the first answer and reused afterwards, so a page change only
        // replaces their contents.
        if (i >= mRows.size()) {
            auto* r = new RankingUser();
            // The row node keeps its default position, so the labels inside it can use the same
            // coordinates as the column heads.
            r->row = eng::Node::create();
            addChild(r->row, 4);
            const float y = mOrigin.y - 105 - 28.f * static_cast<float>(i);
            r->rank = addText(r->row, "", 20, mOrigin.x + xs[0], y, eng::Vec2(0.5f, 0.5f));
            r->name = addText(r->row, "", 16, mOrigin.x + xs[1], y, eng::Vec2(0.5f, 0.5f));
            r->value = addText(r->row, "", 20, mOrigin.x + xs[2], y, eng::Vec2(0.5f, 0.5f));
            r->reward = addText(r->row, "", 16, mOrigin.x + xs[3], y, eng::Vec2(0.5f, 0.5f));
            mRows.push_back(r);
        }
        RankingUser& r = *mRows[i];
        // Ranks run on from page to page: if a page held 10 rows, index 4 on page 3 would be 2 *
        // 10 + 4 + 1 = 25.
        const int rank = (mPage - 1) * static_cast<int>(GloryRoadBlock::kRankingRows) + static_cast<int>(i) + 1;
        const eng::Color3B colour = rank <= 3 ? colours[rank - 1] : eng::Color3B(255, 255, 255);
        if (rank <= 3) {
            // The medal is made the first time a row needs one. It is hidden, not removed, when
            // the row shows a lower place, because turning back to the first page needs it again.
            if (!r.medal) {
                static const char* kMedals[] = {"rank_first.png", "rank_second.png", "rank_third.png"};
                r.medal = addFrame(r.row, kMedals[rank - 1], mOrigin.x + xs[0],
                                   mOrigin.y - 105 - 28.f * static_cast<float>(i), eng::Vec2(0.5f, 0.5f), 2);
            }
            r.medal->setVisible(true);
            // Emptied because the medal stands in the same place as the number.
            if (r.rank) r.rank->setString("");
        } else {
            if (r.medal) r.medal->setVisible(false);
            if (r.rank) r.rank->setString(std::to_string(rank));
        }
        // Looked up by the group chosen and the computed rank, independent of the answer. A rank
        // without a row in the table gives null and is shown as an empty text.
        const GloryRoadItem* reward = GloryRoadConfig::share()->getGloryRoadItem(mGroup, rank);
        if (r.reward) {
            r.reward->setString(reward ? reward->reward : std::string());
            r.reward->setColor(colour);
        }
        // list[i] may be read only when this holds. Otherwise empty texts overwrite what the row
        // showed before.
        const bool has = list.size() > i;
        if (r.name) {
            r.name->setString(has ? list[i].name : std::string());
            r.name->setColor(colour);
        }
        if (r.value) {
            r.value->setString(has ? std::to_string(list[i].max) : std::string());
            r.value->setColor(colour);
        }
    }
}

void GloryRanking::NetCmdReceived(MProtocolType type, void*) {
    // The rows are not refilled within the notification: updateRanking() is handed to later(), in
    // keeping with the queued reactions of the other screens.
    if (type == PT_GloryRanking) later(this, &GloryRanking::updateRanking);
}

void GloryRanking::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutGloryRanking();
}

void GloryRanking::btn_Group_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MToggleButton* chosen = static_cast<MToggleButton*>(sender);
    // Switches off the other toggles, so that one group at a time is shown as chosen. The pressed
    // one is left alone.
    for (MToggleButton* t : mGroups)
        if (t != chosen) t->unSelected();
    mGroup = chosen->getTag();
    // The page number is kept: choosing another group while on page 3 asks for page 3 of that
    // group.
    MyDatabase::share()->RGloryRankingPacket(mGroup, mPage);
}

void GloryRanking::btn_Left_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // Has to come before the request, which carries the page number it changes. The same order
    // holds for nextPage() in the right arrow's handler.
    prePage();
    MyDatabase::share()->RGloryRankingPacket(mGroup, mPage);
}

void GloryRanking::btn_Right_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    nextPage();
    MyDatabase::share()->RGloryRankingPacket(mGroup, mPage);
}

// ---------------------------------------------------------------- battle reward

BattleReward* BattleReward::create() { return finishCreate(new BattleReward()); }
BattleReward::~BattleReward() { screenart::removeSheet("mainui/stadium/gloryroad/battlereward_a4.plist"); }

void BattleReward::CreateLayer() {
    screenart::addSheet("mainui/stadium/gloryroad/battlereward_a4.plist");
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size);
    // A way out when no climb answer can follow (no climb, no challenge left).
    const MButton* close = closeButton(this, o, size, menu_selector(BattleReward::btn_Close_Callback));
    addBestLines(o.x + 20, o.y - 15, 16);
    // The star lines at the top right, clear of the close button.
    addStarLines(o.x + size.width - 25 - (close ? close->getContentSize().width + 10 : 0), o.y - 15, 16);
    const float mid = o.x + size.width / 2;
    const eng::Sprite* congratulation =
        addFrame(this, "br_word_congratulation.png", mid - 217, o.y - 90, eng::Vec2(0, 0.5f), 2);
    // The row is built from left to right, each part starting where the one before it ends.
    // addLayerNumber() returns the number's right edge, or its left edge when no number could be
    // made, so the closing word follows without a gap.
    const float numberRight = addLayerNumber(mid - 217 + congratulation->getContentSize().width, o.y - 90);
    addFrame(this, "br_word_layer.png", numberRight, o.y - 90, eng::Vec2(0, 0.5f), 2);
    addFrame(this, "br_word_get_reward.png", mid, o.y - 155, eng::Vec2(0.5f, 0.5f), 2);
    GloryRoadBlock& g = gloryState();
    // Copied before the list in the block is cleared, since the loop further down still has to
    // walk through the rewards.
    const std::vector<RewardItem> rewards = g.rewards;
    const int qiubi = g.rewardQiubi;
    // Shown once: a later climb result without rewards opens no old reward.
    g.rewards.clear();
    const float frameW = 90;
    // The row is n frames of 90 px and n - 1 gaps of 10: three rewards give 290 px, so it starts
    // 145 px left of the middle. An empty list is handled apart because size() is unsigned and 0 -
    // 1 would wrap round to a huge number.
    float x = mid - (frameW * rewards.size() + 10.f * (rewards.size() > 0 ? rewards.size() - 1 : 0)) / 2;
    for (const RewardItem& r : rewards) {
        eng::Sprite* frame = addFrame(this, "icon_team_base.png", x, o.y - 245, eng::Vec2(0, 0.5f), 2);
        // The frame's real width moves x on and places the count, while the 90 above only serves
        // to centre the row.
        const float w = frame->getContentSize().width;
        const Item* item = ItemData::share()->getItem(r.a);
        // An item missing from the table, or one without its picture file, gets no button. Its
        // frame and count are still drawn, so the row keeps its spacing.
        if (item) {
            const std::string file = "public/item/" + item->icon + ".bin";
            if (ResManager::share()->fileIsExsit(file)) {
                MButton* b = MButton::create(x + w / 2, o.y - 245, nullptr, nullptr, nullptr, this,
                                             menu_selector(GloryScreenBase::btn_ItemIcon_Callback), false);
                if (b) {
                    b->setNormalImg(widgetutil::pictureOrPlaceholder(file, false));
                    b->setTag(item->id);
                    addChild(b, 3);
                }
            }
        }
        if (MLabel* c = addText(this, std::to_string(r.b), 20, x + w - 5, o.y - 245 - frame->getContentSize().height / 2 + 12,
                                eng::Vec2(1, 0.5f), 4)) {
            c->setColor(kRed);
            mCounts.push_back(c);
        }
        x += w + 10;
    }
    addText(this, lang("c_hm_get_qiubi") + ": " + std::to_string(qiubi), 20, mid, o.y - 327, eng::Vec2(0.5f, 0.5f));
    mContinue = screenart::button(mid, o.y - 446, "br_btn_cotinue_battle_up.png", "br_btn_cotinue_battle_down.png",
                                  this, menu_selector(BattleReward::btn_Continue_Callback));
    if (mContinue) {
        mContinue->setAnchorPoint(eng::Vec2(0.5f, 0));
        addChild(mContinue, 5);
    }
    openWithMoveToRight();
}

void BattleReward::btn_Continue_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Only asks for the state of the climb. The page stays until a challenge answer reaches
    // NetCmdReceived(), or until the close button is used.
    MyDatabase::share()->RGloryRoadGetInfoPacket();
}

void BattleReward::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutGloryRoadBattleReward();
}

void BattleReward::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_GloryRoadChallenge)
        runAction(eng::CallFunc::create([] { MainLayer::share()->goOutGloryRoadBattleReward(); }));
}

// The names given here are those of the goto calls made on MainLayer, such as gotoGloryRanking()
// above, so a name has to be changed in both places.
GAME_SCREEN(gotoGloryRoad, &GloryRoad::create);
GAME_SCREEN(gotoGloryRoadRewardOption, &RewardOption::create);
GAME_SCREEN(gotoGloryRoadBuyOption, &BuyOption::create);
GAME_SCREEN(gotoGloryRoadTeamOption, &TeamOption::create);
GAME_SCREEN(gotoGloryRanking, &GloryRanking::create);
GAME_SCREEN(gotoGloryRoadBattleReward, &BattleReward::create);
