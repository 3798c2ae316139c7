/*
 * Turns a source number and an index into one player record, then builds a card around its own
 * copy of that record. Both create overloads end in the one that takes a record, and CreateLayer
 * builds the nodes of all three tabs at once, those of the introduction and relations hidden. From
 * then on a tab change only flips visibility: hideAllPlayerInfo hides the content, then showTab or
 * btnTab shows the part that was asked for. The node pointers and lists kept as members are what
 * these methods share, so a node that should follow the tabs has to be recorded in one of them.
 */
#include "scout/SeekPlayerInfo.h"

#include <string>
#include <utility>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/TextFit.h"
#include "framework/Utils.h"
#include "scout/NegotiationRoomState.h"
#include "scout/PlayerCardArt.h"
#include "scout/SeekState.h"
#include "squad/CGroupConfig.h"
#include "squad/PlayerArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoSeekPlayerInfo, [](int index, int source) { return SeekPlayerInfo::create(index, source); });
GAME_SCREEN(gotoSeekPlayerInfoByCard, [](SPlayerBaseInfo p) { return SeekPlayerInfo::create(std::move(p)); });

namespace seekcard {

namespace {

// The static sits inside the function, so it is constructed on first use and a reader may be set
// during another file's static initialisation. It is returned by reference because
// setBlackMarketReader swaps its content.
std::function<SPlayerBaseInfo(int)>& blackMarket() {
    static std::function<SPlayerBaseInfo(int)> reader;
    return reader;
}

// Copies out one element, or gives the default record when the index is outside the list: in a
// list of 5, indices 0 to 4 are read, -1 and 5 are not. The sign is tested first, so the cast only
// sees 0 or more.
template <class List>
SPlayerBaseInfo at(const List& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                    : SPlayerBaseInfo();
}

// Returns a copy, not the pointer: the next getHero or refHero answer clears and refills the seek
// block's list, which would leave a kept pointer dangling.
SPlayerBaseInfo seekResult(int index) {
    const SPlayerBaseInfo* p = seek::resultPlayer(index);
    return p ? *p : SPlayerBaseInfo();
}
// The reader is tested first because calling an empty std::function throws.
SPlayerBaseInfo blackMarketPlayer(int index) { return blackMarket() ? blackMarket()(index) : SPlayerBaseInfo(); }
SPlayerBaseInfo roomPlayer(int index) {
    const SNegotiationRoomInfo* r = rooms::block().room(index);
    return r ? r->hero : SPlayerBaseInfo();
}
// Here the argument is a player key, not a position in a list, so the range check of at() has no
// place.
SPlayerBaseInfo ownPlayer(int key) { return MNetData::share()->getPlayerBaseInfoByKey(key); }
SPlayerBaseInfo configuredPlayer(int index) { return at(MNetData::share()->squad.playerBook, index); }
// Nothing fills a single stored record: the default player.
SPlayerBaseInfo storedPlayer(int) { return SPlayerBaseInfo(); }
// The viewed manager's players; a missing entry is added empty, as the
// card's buttons expect one per index.
SPlayerBaseInfo viewedManagerPlayer(int index) { return MNetData::share()->block<ManagerInfoSC>().hero[index]; }

}  // namespace

// Rows are found by their number, not their position, so gaps and order do not matter: 4 has no
// row, and 3 and 8 share one reader.
const std::vector<Source>& sources() {
    static const std::vector<Source> rows = {
        {0, "the seek result", &seekResult},
        {1, "the black market's players", &blackMarketPlayer},
        {2, "the negotiation rooms", &roomPlayer},
        {3, "the own squad, by player key", &ownPlayer},
        {5, "the configured players (player book)", &configuredPlayer},
        {6, "a single stored player", &storedPlayer},
        {7, "the viewed manager's players", &viewedManagerPlayer},
        {8, "the own squad, by player key", &ownPlayer},
    };
    return rows;
}

// Source 4, for example, matches no row, so it is logged and gives the default player. A known
// source with a bad index is left to its reader, and nothing is logged here.
SPlayerBaseInfo playerFrom(int index, int source) {
    for (const Source& s : sources())
        if (s.source == source) return s.read(index);
    ENG_LOGW("SeekPlayerInfo", "no player list for source %d: the default player", source);
    return SPlayerBaseInfo();
}

// After the swap the parameter holds the former reader, which is handed back so a caller can
// restore it later. Passing an empty function returns source 1 to the default player.
std::function<SPlayerBaseInfo(int)> setBlackMarketReader(std::function<SPlayerBaseInfo(int)> reader) {
    std::swap(blackMarket(), reader);
    return reader;
}

}  // namespace seekcard

namespace {

const eng::Color3B kValue(255, 80, 0);
const eng::Color3B kAverage(210, 158, 40);
const eng::Color3B kIntroValue(248, 86, 46);
constexpr float kCaptionGap = 4;  // between an introduction caption and its value
const eng::Color3B kRed(255, 0, 0);

// Gives null, with nothing added to the parent, when no label could be made. Depth 2 puts the text
// above the group highlight (0) and icon (1) of the same parent.
MLabel* addText(eng::Node* parent, const std::string& shown, float size, const eng::Color3B& colour, float x, float y,
                const eng::Vec2& anchor) {
    MLabel* l = screenart::label(shown, size);
    if (!l) return nullptr;
    l->setColor(colour);
    l->setAnchorPoint(anchor);
    l->setPosition(x, y);
    parent->addChild(l, 2);
    return l;
}

eng::Sprite* addPicture(eng::Node* parent, const std::string& frame, float x, float y, int z) {
    eng::Sprite* s = screenart::frame(frame);
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

std::string lang(const char* key) { return screenart::lang(key); }

// The five attribute groups, in the order they stand on the card.
struct AttrGroup {
    // The values are pointers to members, so one loop can read any group's numbers from any
    // player. captions[k] and values[k] belong together and have to be reordered as a pair.
    const char* icon;
    const char* highlight;
    const char* captions[3];
    int SPlayerBaseInfo::*values[3];
};
// A row's position is also its bit in highlightedGroups and its entry in the ys table of
// AddPlayerAttrImageAndDate; moving a row means changing both.
const AttrGroup kGroups[] = {
    {"public_playerInfo_attackImg.png", "public_playerInfo_attackColour.png",
     {"c_playerInfo_P11", "c_playerInfo_P12", "c_playerInfo_P13"},
     {&SPlayerBaseInfo::P11, &SPlayerBaseInfo::P12, &SPlayerBaseInfo::P13}},
    {"public_playerInfo_organizeImg.png", "public_playerInfo_organizeColour.png",
     {"c_playerInfo_P21", "c_playerInfo_P22", "c_playerInfo_P23"},
     {&SPlayerBaseInfo::P21, &SPlayerBaseInfo::P22, &SPlayerBaseInfo::P23}},
    {"public_playerInfo_defendImg.png", "public_playerInfo_defendColour.png",
     {"c_playerInfo_P31", "c_playerInfo_P32", "c_playerInfo_P33"},
     {&SPlayerBaseInfo::P31, &SPlayerBaseInfo::P32, &SPlayerBaseInfo::P33}},
    {"public_playerInfo_qualityImg.png", "public_playerInfo_qualityColour.png",
     {"c_playerInfo_P41", "c_playerInfo_P42", "c_playerInfo_P43"},
     {&SPlayerBaseInfo::P41, &SPlayerBaseInfo::P42, &SPlayerBaseInfo::P43}},
    {"public_playerInfo_keepGoalImg.png", "public_playerInfo_keepGoalColour.png",
     {"c_playerInfo_P51", "c_playerInfo_P52", "c_playerInfo_P53"},
     {&SPlayerBaseInfo::P51, &SPlayerBaseInfo::P52, &SPlayerBaseInfo::P53}},
};
// Has to equal the number of rows in kGroups, since the drawing loop indexes the table up to this
// count.
constexpr int kGroupCount = 5;

// The groups lit for a position: bits over kGroups' order.
int highlightedGroups(int pt) {
    // Position 2 gives 4 | 8 = 12, bits 2 and 3, so the third and fourth rows of kGroups are lit.
    // A position outside 1 to 4 lights none.
    switch (pt) {
        case 1: return 1 << 4;               // goalkeeping
        case 2: return 1 << 2 | 1 << 3;      // defence and quality
        case 3: return 1 << 1 | 1 << 2;      // organisation and defence
        case 4: return 1 << 0 | 1 << 3;      // attack and quality
        default: return 0;
    }
}

}  // namespace

// The player is read once, at opening; a later change to the source list does not reach an open
// card.
SeekPlayerInfo* SeekPlayerInfo::create(int index, int source) {
    return create(seekcard::playerFrom(index, source));
}

// The record has to be in place before CreateLayer runs, as nearly everything there is computed
// from mPlayer, so finishCreate comes last. The sheet added here is given back by the destructor.
SeekPlayerInfo* SeekPlayerInfo::create(SPlayerBaseInfo player) {
    screenart::addSheet(kSheet);
    auto* card = new SeekPlayerInfo();
    card->mPlayer = std::move(player);
    return finishCreate(card);
}

SeekPlayerInfo::~SeekPlayerInfo() { screenart::removeSheet(kSheet); }

// Uses find because operator[] would insert a null entry, which the loops over mTabs would then
// dereference. Null means that tab's button was not made.
MToggleButton* SeekPlayerInfo::tabButton(int tab) const {
    auto it = mTabs.find(tab);
    return it == mTabs.end() ? nullptr : it->second;
}

void SeekPlayerInfo::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "public_background2.png", &size);
    // L is the background's left edge, T its top and C its middle; positions below are counted
    // rightwards from L and downwards from T.
    const float L = o.x, T = o.y, C = o.x + size.width / 2;
    if (MButton* close = screenart::button(L + size.width - 25, T - 27, "btn_close_up.png", "btn_close_down.png", this,
                                           menu_selector(SeekPlayerInfo::btnClose))) {
        close->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(close, 10);
    }
    addPicture(this, "seekPlayerInfo_playerInfo.png", C, T - 25, 5);

    const struct {
        int tab;
        const char* up;
        const char* down;
        float x;
    } tabs[] = {
        {kInformation, "seekPlayerInfo_playerBtn.png", "seekPlayerInfo_playerBtn2.png", 70},
        {kIntroduction, "seekPlayerInfo_interduceBtn.png", "seekPlayerInfo_interduceBtn2.png", 145},
        {kRelations, "seekPlayerInfo_relationBtn.png", "seekPlayerInfo_relationBtn2.png", 220},
    };
    for (const auto& t : tabs) {
        MToggleButton* b =
            screenart::toggle(L + t.x, T - 80, t.up, t.down, this, menu_selector(SeekPlayerInfo::btnTab));
        // A button that could not be made never enters mTabs, so the loops over the map need no
        // null test.
        if (!b) continue;
        // btnTab reads this number back to learn which tab was touched.
        b->mUserNumber = t.tab;
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(b, 10);
        mTabs[t.tab] = b;
    }
    mCurrentTab = kInformation;
    // Runs after the loop because it walks mTabs and would miss buttons not yet in it.
    setToggleButtonState(kInformation);

    // The frame comes before the stars, which are placed on it: resetPlayerStars does nothing
    // while mFrame is null, and the x passed is the middle of the frame's own width.
    mFrame = cardart::addPlayerFrame(this, mPlayer, L + 130, T - 270, 3, 18, 0).frame;
    resetPlayerStars(playerart::starCount(mPlayer), mFrame->getContentSize().width / 2, 290);

    // The information sprites: the value frame and the five groups.
    eng::Sprite* values = addPicture(this, "seekPlayerInfo_attrFrameImage.png", L + 355, T - 130, 3);
    // Whatever is put in mInfoSprites is shown and hidden as one with the information tab. The
    // labels are children of these sprites and follow them, so they are not listed themselves.
    mInfoSprites.push_back(values);
    const eng::Vec2 topLeft(0, 1);
    const struct {
        const char* key;
        std::string value;
        float x, vx, y;
    } rows[] = {
        {"c_playerInfo_level", std::to_string(mPlayer.lv), 10, 75, 50},
        {"c_playerInfo_salary", std::to_string(mPlayer.pay), 110, 170, 50},
        {"c_playerInfo_grow", Utils::numtostr(mPlayer.gr), 10, 75, 30},
        {"c_playerInfo_iq", std::to_string(mPlayer.iq), 110, 170, 30},
    };
    for (const auto& r : rows) {
        addText(values, lang(r.key), 18, eng::Color3B::BLACK, r.x, r.y, topLeft);
        addText(values, r.value, 18, eng::Color3B::BLACK, r.vx, r.y, topLeft);
    }
    addText(values, lang("c_playerInfo_attr"), 20, eng::Color3B::WHITE, 110, -10, eng::Vec2(0.5f, 0.5f));
    AddPlayerAttrImageAndDate(L, T);
    addPlayerintroduceImage(L + 355, T - 155);
    addPlayerRelationInfo(L, T);
    openWithMoveToRight();
}

// The old stars are removed before mStars is overwritten, otherwise they would stay on the frame
// with no pointer left to them. A count below 1 returns before that and leaves the present row as
// it is.
void SeekPlayerInfo::resetPlayerStars(int count, float x, float y) {
    if (count < 1 || !mFrame) return;
    for (eng::Sprite* s : mStars) s->removeFromParent();
    mStars = playerart::addStarRow(mFrame, mPlayer, count, x, y, 3);
}

void SeekPlayerInfo::AddPlayerAttrImageAndDate(float L, float T) {
    // Distances down from the top, one per row of kGroups and 53 apart.
    const float ys[kGroupCount] = {213, 266, 319, 372, 425};
    const int lit = highlightedGroups(mPlayer.pt);
    for (int g = 0; g < kGroupCount; ++g) {
        const AttrGroup& group = kGroups[g];
        eng::Sprite* frame = addPicture(this, "public_playerInfo_attrFrame.png", L + 355, T - ys[g], 3);
        mInfoSprites.push_back(frame);
        addPicture(frame, group.icon, 33, 32, 1);
        eng::Sprite* highlight = screenart::frame(group.highlight);
        highlight->setAnchorPoint(eng::Vec2(0, 1));
        highlight->setPosition(0, 53);
        // The shift binds before the mask. For position 4, lit is 1 | 8 = 9: group 0 gives 9 & 1 =
        // 1, group 1 gives 4 & 1 = 0, and group 3 gives 1 & 1 = 1.
        highlight->setVisible((lit >> g & 1) != 0);
        frame->addChild(highlight, 0);
        mHighlights.push_back(highlight);
        // Wider than int, so three large attribute values cannot overflow the sum.
        long long sum = 0;
        for (int k = 0; k < 3; ++k) {
            const int v = mPlayer.*group.values[k];
            sum += v;
            const float y = 50 - 15 * static_cast<float>(k);
            addText(frame, lang(group.captions[k]), 14, eng::Color3B::BLACK, 75, y, eng::Vec2(0, 1));
            addText(frame, std::to_string(v), 14, kValue, 160, y, eng::Vec2(0, 1));
        }
        // Whole-number division drops the fraction: 70, 71 and 73 add up to 214 and show 71.
        addText(frame, std::to_string(sum / 3), 14, kAverage, 35, 13, eng::Vec2(0.5f, 0.5f));
    }
}

void SeekPlayerInfo::addPlayerintroduceImage(float x, float y) {
    mIntroPanel = addPicture(this, "seekPlayerInfo_introduceImage.png", x, y, 3);
    mIntroPanel->setVisible(false);
    // Null for a team without a club row; the club line then keeps its caption and an empty value.
    const PlayerBookClubSC* club = PlayerBookClubConfig::share()->getPlayerBookClub(mPlayer.team);
    const struct {
        const char* key;
        std::string value;
        float cx, vx, y;
    } rows[] = {
        {"c_playerInfo_height", std::to_string(mPlayer.height) + "cm", 10, 60, 95},
        {"c_playerInfo_nationality", CNationConfig::share()->getNationNameById(mPlayer.country), 10, 60, 78},
        {"c_playerInfo_birth", "?", 10, 100, 61},
        {"c_playerInfo_club", club ? club->name : std::string(), 10, 100, 44},
        {"c_playerInfo_position", mPlayer.pos, 10, 100, 27},
        {"c_playerInfo_weight", std::to_string(mPlayer.weight) + "kg", 125, 165, 95},
    };
    const eng::Vec2 topLeft(0, 1);
    // The room for a caption is the value's x less the caption's x and the gap: 60 - 10 - 4 = 46
    // for the height, 100 - 10 - 4 = 86 for the club, 165 - 125 - 4 = 36 for the weight.
    for (const auto& r : rows) {
        // A caption wider than the room before its value is drawn smaller,
        // so it ends short of the value (a translation's length varies).
        textfit::toWidth(addText(mIntroPanel, lang(r.key), 14, eng::Color3B::BLACK, r.cx, r.y, topLeft),
                         r.vx - r.cx - kCaptionGap);
        addText(mIntroPanel, r.value, 14, kIntroValue, r.vx, r.y, topLeft);
    }
    addText(mIntroPanel, lang("c_playerInfo_introduce"), 20, eng::Color3B::WHITE, 0, -8, topLeft);
    const eng::Size ps = mIntroPanel->getContentSize();
    // The text wraps at the panel's width and starts below its lower edge, hence the negative y.
    // As a child of the panel it is hidden and shown with it.
    if (MLabel* desc = MLabel::create(mPlayer.desc, "Arial", 16, eng::Size(ps.width, ps.height * 2.5f),
                                      eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP)) {
        desc->setColor(eng::Color3B::WHITE);
        desc->setAnchorPoint(topLeft);
        desc->setPosition(0, -30);
        mIntroPanel->addChild(desc, 2);
    }
}

void SeekPlayerInfo::addPlayerRelationInfo(float L, float T) {
    mBack = screenart::button(L + 25, T - 27, "btn_back_up.png", "btn_back_down.png", this,
                              menu_selector(SeekPlayerInfo::btnRelationsBack));
    if (mBack) {
        mBack->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        mBack->setVisible(false);
        addChild(mBack, 10);
    }
    // Either this picture or the relation panels exist, not both, which lets btnTab show both
    // kinds without asking which the player has.
    if (mPlayer.group.empty()) {
        mNoRelation = addPicture(this, "seekPlayerInfo_noRelationImg.png", L + 245, T - 240, 3);
        mNoRelation->setVisible(false);
        return;
    }
    // A player with 8 groups gets 6 panels, the last one at T - 95 - 67 * 5 = T - 430.
    const size_t n = mPlayer.group.size() < kMostRelations ? mPlayer.group.size() : kMostRelations;
    for (size_t i = 0; i < n; ++i) {
        const int id = mPlayer.group[i];
        // A group is active when its id also stands in the player's grp list.
        bool active = false;
        for (int g : mPlayer.grp) active = active || g == id;
        eng::Sprite* panel = addPicture(this,
                                        active ? "seekPlayerInfo_relationActivateFrame.png"
                                               : "seekPlayerInfo_relationUnActivateFrame.png",
                                        L + 245, T - 95 - 67 * static_cast<float>(i), 3);
        const eng::Size ps = panel->getContentSize();
        // An id without a configuration row still gets its panel, only without name and
        // description.
        if (const SGroupConfigInfo* g = CGroupConfig::share()->getSGroupConfigInfo(id)) {
            addText(panel, g->groupName, 18, kRed, 10, 50, eng::Vec2(0, 0.5f));
            if (MLabel* desc = MLabel::create("    " + g->groupDesc, "Arial", 16, eng::Size(ps.width - 20, 35),
                                              eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP)) {
                desc->setColor(eng::Color3B::BLACK);
                desc->setPosition(ps.width / 2, 20);
                panel->addChild(desc, 2);
            }
        }
        if (active) addPicture(panel, "seekPlayerInfo_relationActivateLogo.png", 408, 30, 3);
        panel->setVisible(false);
        // Both lists grow together in each round, so mActive[i] always speaks of mRelations[i].
        mRelations.push_back(panel);
        mActive.push_back(active);
    }
}

// Leaves the tab buttons to the callers, since only the relations page hides them. The tests are
// needed: a player with relation groups, for instance, has no mNoRelation. The highlights are not
// touched, because they hang on the group frames and must keep the visibility their position gave
// them.
void SeekPlayerInfo::hideAllPlayerInfo() {
    if (mFrame) mFrame->setVisible(false);
    for (eng::Node* n : mInfoSprites) n->setVisible(false);
    if (mIntroPanel) mIntroPanel->setVisible(false);
    for (eng::Sprite* s : mRelations) s->setVisible(false);
    if (mNoRelation) mNoRelation->setVisible(false);
    if (mBack) mBack->setVisible(false);
}

void SeekPlayerInfo::setToggleButtonState(int tab) {
    for (auto& kv : mTabs) {
        const bool on = kv.first == tab;
        if (on)
            kv.second->selected();
        else
            kv.second->unSelected();
        kv.second->mLockOffMode = on;  // touching the current tab again does nothing
    }
}

// Hides everything first, so it works from whichever page is open. The player frame belongs to
// both tabs served here, and a tab other than the introduction shows the information.
void SeekPlayerInfo::showTab(int tab) {
    hideAllPlayerInfo();
    if (mFrame) mFrame->setVisible(true);
    // Coming back from the relations page, the buttons are still hidden by btnTab.
    for (auto& kv : mTabs) kv.second->setVisible(true);
    if (tab == kIntroduction) {
        if (mIntroPanel) mIntroPanel->setVisible(true);
    } else {
        for (eng::Node* n : mInfoSprites) n->setVisible(true);
    }
    mCurrentTab = tab;
    setToggleButtonState(tab);
}

void SeekPlayerInfo::btnTab(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* b = dynamic_cast<MToggleButton*>(sender);
    if (!b) return;
    const int tab = b->mUserNumber;
    if (tab == kInformation || tab == kIntroduction) {
        showTab(tab);
        return;
    }
    // A number that names no tab changes nothing beyond the click sound. The relations page leaves
    // mCurrentTab and the button states alone: the buttons are hidden meanwhile, and the way back
    // sets both through showTab.
    if (tab != kRelations) return;
    hideAllPlayerInfo();
    for (auto& kv : mTabs) kv.second->setVisible(false);
    if (mBack) mBack->setVisible(true);
    if (mNoRelation) mNoRelation->setVisible(true);
    for (eng::Sprite* s : mRelations) s->setVisible(true);
}

// Returns to the information tab even when the relations were opened from the introduction.
void SeekPlayerInfo::btnRelationsBack(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    showTab(kInformation);
}

void SeekPlayerInfo::btnClose(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutSeekPlayerInfo();
}
