/*
 * Shows both line-ups and a strength chart before a match and starts the match in one of six
 * competitions. What differs between them sits in a table row chosen by the mode: the start
 * request, the answer to wait for, the return code and the close action. The battle button sends
 * the start request; its answer leaves a battle key in MNetData, with which the report is
 * requested, and the report's arrival swaps this screen for the match introduction. Parsers fill
 * the shared state before the screen reads it.
 */
#include "matchroad/PreMatchReady.h"

#include <array>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/CLevel.h"
#include "data/FormationData.h"
#include "data/HexagonConfig.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "matchroad/GameBalance.h"
#include "data/MatchRoadState.h"
#include "matchroad/MatchScreens.h"
#include "matchroad/Results.h"
#include "matchroad/TeamStrength.h"
#include "net/MyDatabase.h"
#include "update/DownloadTask.h"
#include "widgets/Hexagon.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

using matchscreens::addFrame;
using matchscreens::addLabel;

namespace {
constexpr const char* kTag = "PreMatchReady";
constexpr const char* kSheetReady = "mainui/stadium/prematchready_a8.plist";
constexpr const char* kSheetStadium = "mainui/stadium/stadium_public.plist";

MyDatabase* db() { return MyDatabase::share(); }

// Indexed directly by mode, so the rows must stand in the order of the mode numbers 0 to 5 that
// the openers below pass. A row holds the mode, the start request, the protocol type of its
// answer, the code for Results::setComeFrom and the close action. A new mode needs its row at the
// matching position.
const PreMatchReady::ModeRow kModes[PreMatchReady::kModeCount] = {
    {PreMatchReady::kWorldRoad, [](const PreMatchReady& s) { db()->RMatchStartPacket(s.mTeamId, s.mChapterId); },
     PT_MatchStart, 2,
     [](PreMatchReady& s) { db()->RWorldRoadGetInfoPacket(s.mAreaId, s.mChapterId); }},
    {PreMatchReady::kFootballStar, [](const PreMatchReady& s) { db()->RFootballStarStartPacket(s.mChapterId); },
     PT_FootballStarStart, 7, [](PreMatchReady& s) { s.goOutThis(); }},
    {PreMatchReady::kCup, [](const PreMatchReady& s) { db()->RCupStartPacket(s.mTeamId); }, PT_CupStart, 4,
     [](PreMatchReady&) { db()->RCupGetInfoPacket(); }},
    {PreMatchReady::kFriendly, [](const PreMatchReady& s) { db()->RFriendlyStartPacket(s.mUserId); },
     PT_FriendlyStart, 5, [](PreMatchReady&) { db()->RFriendlyGetInfoPacket(); }},
    {PreMatchReady::kClubLeague, [](const PreMatchReady& s) { db()->RLeagueStartPacket(s.mUserId); },
     PT_LeagueStart, 8, [](PreMatchReady&) { db()->RLeagueGetInfoPacket(4); }},
    {PreMatchReady::kGloryRoad, [](const PreMatchReady& s) { db()->RGloryRoadStartPacket(s.mTeamId); },
     PT_GloryRoadStart, 3, [](PreMatchReady&) { db()->RGloryRoadGetInfoPacket(); }},
};

const char* markerFrame(int line) {
    switch (line) {
    case 1: return "pr_point_goalkeeper.png";
    case 2: return "pr_point_back.png";
    case 3: return "pr_point_center.png";
    case 4: return "pr_point_forward.png";
    default: return nullptr;
    }
}

// An unknown formation number falls back to layout 1. That one can be missing too, so callers
// still test for null.
LayoutType* layoutOf(int team) {
    FormationData* f = FormationData::share();
    LayoutType* l = f->getLayoutType(team);
    return l ? l : f->getLayoutType(1);
}
}  // namespace

GAME_SCREEN(gotoPreMatchReadyFromWorldRoad,
            [](int area, int chapter, int team) { return PreMatchReady::create(area, chapter, team, 0); });
// The team is 0 here, so CreateLayer does not draw the strength chart from the team table.
GAME_SCREEN(gotoPreMatchReadyFromFootballStar,
            [](int a, int chapter) { return PreMatchReady::create(a, chapter, 0, 1); });
GAME_SCREEN(gotoPreMatchReadyFromCupMatch, [](int team) { return PreMatchReady::create(team, 2); });
GAME_SCREEN(gotoPreMatchReadyFromFriendlyMatch, [](int uid) { return PreMatchReady::create(uid, 3); });
GAME_SCREEN(gotoPreMatchReadyFromClubMatch, [](int uid) { return PreMatchReady::create(uid, 4); });
GAME_SCREEN(gotoPreMatchReadyFromGloryRoad, [](int team) { return PreMatchReady::create(team, 5); });

// A mode outside 0 to 5 gets row 0, the world road, so callers may use the row without a check.
const PreMatchReady::ModeRow& PreMatchReady::modeRow(int mode) {
    return kModes[(mode >= 0 && mode < kModeCount) ? mode : 0];
}

// One set shared by all instances of the screen. A hook may be unset, so test it before the call.
PreMatchReady::Hooks& PreMatchReady::hooks() {
    static Hooks h;
    return h;
}

// The ids and the mode are stored before finishCreate, because CreateLayer decides by them what to
// draw and request.
PreMatchReady* PreMatchReady::create(int area, int chapter, int team, int mode) {
    PreMatchReady* s = new PreMatchReady();
    s->mAreaId = area;
    s->mChapterId = chapter;
    s->mTeamId = team;
    s->mMode = mode;
    return finishCreate(s);
}

PreMatchReady* PreMatchReady::create(int value, int mode) {
    PreMatchReady* s = new PreMatchReady();
    // The single value is a user id for friendly and league, and a team id for cup and glory road.
    // For another mode it is dropped.
    if (mode == kFriendly || mode == kClubLeague) s->mUserId = value;
    else if (mode == kCup || mode == kGloryRoad) s->mTeamId = value;
    s->mMode = mode;
    return finishCreate(s);
}

PreMatchReady::~PreMatchReady() {
    matchscreens::removeSheet(kSheetReady);
    matchscreens::removeSheet(kSheetStadium);
}

void PreMatchReady::CreateLayer() {
    AudioManager::share()->playMatchReadyMusic();
    // Both sheets have to be in the cache before the first frame from them is looked up below; the
    // destructor takes them out again.
    matchscreens::addSheet(kSheetReady);
    matchscreens::addSheet(kSheetStadium);
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "public_bluebackground.png", &size);
    mOrigin = o;
    mWidth = size.width;
    mHeight = size.height;
    const float w = size.width;
    mClose = matchscreens::addButton(this, "public_blueLayerCloseBtn_up.png", "public_blueLayerCloseBtn_down.png",
                            eng::Vec2(o.x + w - 45, o.y - 27), eng::Vec2(0.5f, 0.5f), this,
                            menu_selector(PreMatchReady::btn_Close_Callback));
    addFrame(this, "st_pre_match_ready.png", eng::Vec2(o.x + w / 2, o.y - 27));

    addFrame(this, "pr_ground.png", eng::Vec2(o.x + 40, o.y - 188), eng::Vec2(0, 1));
    addFrame(this, "pr_ground.png", eng::Vec2(o.x + w - 40, o.y - 186), eng::Vec2(1, 1));
    addSide(o, w, true);
    addSide(o, w, false);

    // The tag lets addHexagon find this icon later and centre the charts on it.
    addFrame(this, "pr_icon_ability.png", eng::Vec2(o.x + w / 2 + 10, o.y - 134), eng::Vec2(0.5f, 0.5f), 0,
             kTagChartAnchor);
    // A stage team's strengths are known on the device, so the chart is drawn at once. For a user
    // the squad must be fetched first, and the answer PT_InitGetTeam draws it.
    if (mTeamId != 0) addHexagon();
    else if (mUserId != 0) db()->RInitGetTeamPacket(mUserId);

    mBattle = matchscreens::addButton(this, "pr_btn_battle_up.png", "pr_btn_battle_down.png",
                                      eng::Vec2(o.x + w / 2, o.y - 467), eng::Vec2(0.5f, 0), this,
                                      menu_selector(PreMatchReady::btn_TZ_Callback));
    // btn_TZ_Callback reads the opponent's team id back from this tag.
    mBattle->setTag(mTeamId);
    openWithMoveToRight();
}

// One side: formation caption, team name, icon and line-up markers.
void PreMatchReady::addSide(const eng::Vec2& o, float w, bool own) {
    const Pmr_Team& team = own ? MNetData::share()->prematch.P1 : MNetData::share()->prematch.P2;
    LayoutType* layout = layoutOf(team.team);
    if (layout) {
        const eng::Color3B orange(248, 147, 4);
        MLabel* cap = addLabel(this, layout->name, "Arial", 24, eng::Vec2(o.x + (own ? 106 : 497), o.y - 373),
                               eng::Vec2(0, 0.5f), 100);
        if (cap) cap->setColor(orange);
        LayoutMethod* method = FormationData::share()->getLayoutMethodByID(2);
        if (method && cap) {
            // Follows the caption by its measured width: a caption at x 106 that is 80 wide puts
            // this label at 106 + 80 + 10 = 196. This works because both are anchored at their
            // left edge.
            MLabel* m = addLabel(this, method->name, "Arial", 24,
                                 eng::Vec2(cap->getPositionX() + cap->getContentSize().width + 10, cap->getPositionY()),
                                 eng::Vec2(0, 0.5f), 100);
            if (m) m->setColor(orange);
        }
    }
    if (!team.name.empty()) {
        MLabel* name = MLabel::create(team.name, "Arial Bold", 25, eng::Size(180, 0), eng::TextHAlignment::CENTER);
        name->setAnchorPoint(eng::Vec2(0.5f, 0));
        name->setPosition(eng::Vec2(o.x + (own ? 220 : 590), o.y - 150));
        addChild(name);
        name->createShadowLabel();
    }
    matchscreens::addTeamIcon(this, team.ico, eng::Vec2(o.x + (own ? 86 : 728), o.y - 58), eng::Vec2(0.5f, 1));
    // Name and icon need no formation, but the markers below take their places from it.
    if (!layout) return;
    const float left = own ? o.x + 48 : o.x + w / 2 + 20;
    // Hero 0 stands at place "1", hero 1 at "2" and so on, as the places are keyed by text
    // counting from 1. The loop ends with the shorter of the two lists.
    for (size_t i = 0; i < team.hero.size() && i < layout->readyPositions.size(); ++i) {
        auto it = layout->readyPositions.find(std::to_string(i + 1));
        if (it == layout->readyPositions.end()) continue;
        const char* frame = markerFrame(it->second.line);
        if (!frame) continue;
        // Layout y counts downwards while screen y counts upwards, hence the minus. For the own
        // side, a place at (100, 50) lands at o.x + 48 + 90 and o.y - 115 - 40.
        const eng::Vec2 at(left + 0.9f * it->second.x, o.y - 115 - 0.8f * it->second.y);
        addFrame(this, frame, at);
        if (team.hero[i].fname.empty()) continue;
        MLabel* n = MLabel::create(team.hero[i].fname, "Arial", 15, eng::Size(60, 0), eng::TextHAlignment::CENTER);
        n->setAnchorPoint(eng::Vec2(0.5f, 1));
        n->setPosition(eng::Vec2(at.x, at.y - 10));
        addChild(n);
        n->createShadowLabel();
        n->setColor(MainLayer::getStarLevelColor(team.hero[i].qlv));
    }
}

// Draws the opponent in blue and then the own team in red around the same centre. It runs either
// from CreateLayer or after the squad answer, and does nothing if the anchor icon is missing.
void PreMatchReady::addHexagon() {
    eng::Node* anchor = getChildByTag(kTagChartAnchor);
    if (!anchor) return;
    MNetData* d = MNetData::share();
    Hexagon* away = Hexagon::create();
    away->r = 0, away->g = 0, away->b = 255, away->a = 255;
    // Starts with zeros, so a team without an entry, or with fewer than six values, gets an empty
    // chart.
    std::array<float, 6> v{};
    if (mTeamId != 0) {
        HexagonItem* item = HexagonConfig::share()->getHexagonItem(mTeamId);
        if (item && item->values.size() >= 6)
            for (int i = 0; i < 6; ++i) v[i] = static_cast<float>(item->values[i]);
    } else {
        // Needs the fetched squad to look players up by key, which is why this branch waits for
        // PT_InitGetTeam.
        v = teamstrength::axes(d->prematch.P2, [d](int key) { return d->getPlayerInfoFromGetTeamByKey(key); });
    }
    away->a1 = v[0], away->a2 = v[1], away->a3 = v[2], away->a4 = v[3], away->a5 = v[4], away->a6 = v[5];
    away->center = anchor->getPosition();
    addChild(away);
    Hexagon* own = Hexagon::create();
    own->r = 255, own->g = 0, own->b = 0, own->a = 255;
    v = teamstrength::axes(d->prematch.P1, [d](int key) { return d->getPlayerBaseInfoByKey(key); });
    own->a1 = v[0], own->a2 = v[1], own->a3 = v[2], own->a4 = v[3], own->a5 = v[4], own->a6 = v[5];
    own->center = anchor->getPosition();
    addChild(own);
}

// After the first call the screen may be removed, so only the static hooks follow. A caller that
// still uses members afterwards must hold a retain.
void PreMatchReady::goOutThis() {
    MainLayer::share()->goOutPreMatchReady();
    if (hooks().pauseGuide) hooks().pauseGuide();
}

void PreMatchReady::btn_TZ_Callback(eng::Ref* sender) {
    sendMilestoneEvent("inMatch_1");
    AudioManager::share()->playEffectClickButton();
    // Only sends the request; the match goes on in onStartAnswer when the answer arrives.
    modeRow(mMode).battle(*this);
    MatchRoadBlock& m = MNetData::share()->block<MatchRoadBlock>();
    m.lastStageTeamId = mTeamId;
    m.lastStageChapter = mChapterId;
    eng::Node* button = dynamic_cast<eng::Node*>(sender);
    // The team id from the button's tag, or the screen's own if the sender is not a node.
    GameBalance::mEnemyTeamId = button ? button->getTag() : mTeamId;
}

void PreMatchReady::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    retain();  // the close action may remove this screen
    modeRow(mMode).close(*this);
    AudioManager::share()->playMainUIBackgroundMusic();
    // Balances the retain above, but later than a release would, so the object outlives this call.
    autorelease();
}

void PreMatchReady::btn_SD_Callback(eng::Ref* sender) {
    eng::Node* button = dynamic_cast<eng::Node*>(sender);
    mSweepStageId = button ? button->getTag() : 0;
    db()->RSweepReadyPacker(mSweepStageId);
}

// Picks the work for an answer and runs it as an action of this node, not inside the network
// callback, because several cases remove the screen. An answer that matches no case leaves `run`
// empty and is ignored.
void PreMatchReady::NetCmdReceived(MProtocolType type, void*) {
    std::function<void()> run;
    switch (type) {
    case PT_InitGetTeam: run = [this] { addHexagon(); }; break;
    // The world road's close action asked for this information; now the screen leaves and the tour
    // opens with it.
    case PT_WorldRoadGetInfo:
        run = [this] {
            retain();
            goOutThis();
            MainLayer::share()->gotoNewWorldTourLayer();
            autorelease();
        };
        break;
    case PT_CupGetInfo:
    case PT_FriendlyGetInfo:
    case PT_LeagueGetInfo:
    case PT_GloryRoadGetInfo:
    case PT_GloryRoadChallenge: run = [this] { goOutThis(); }; break;
    case PT_GetReport: run = [this] { onReportAnswer(); }; break;
    case PT_SweepReady: run = [this] { MainLayer::share()->gotoWorldTourFast(mSweepStageId); }; break;
    default:
        // The start answer's type depends on the mode, so it cannot be a case label. A start
        // answer of another competition is ignored.
        if (type == modeRow(mMode).startAnswer) run = [this] { onStartAnswer(); };
        break;
    }
    if (run) runAction(eng::CallFunc::create(run));
}

void PreMatchReady::NetCmdFailed(MProtocolType type) {
    // A report that never came leaves no code behind for the next replay.
    if (type == PT_GetReport) Results::setComeFrom(0);
}

void PreMatchReady::onStartAnswer() {
    const std::string& key = MNetData::share()->prematch.battleKey;
    // The screen stays open after the message, so the player can press the battle button again.
    if (key.empty()) {
        ENG_LOGW(kTag, "PreMatchReady --- start answer without a battle key");
        MainLayer::share()->showDialogWithString(MLanguage::share()->getLocalLang("c_net_req_con_error").c_str());
        return;
    }
    // Set before the report is requested, because a failed or unreadable report sets it back to 0.
    // A world road match stores 2, a cup match 4.
    Results::setComeFrom(modeRow(mMode).comeFrom);
    db()->RGetReportPacket(key, 0);
}

// Clears the screens beneath the match and opens the introduction. The guide hook runs before
// goOutThis, which calls the pausing hook, and the retain keeps mMode readable after the screen
// has been taken away.
void PreMatchReady::onReportAnswer() {
    if (hooks().endGuideWithToMatch) hooks().endGuideWithToMatch();
    MainLayer* root = MainLayer::share();
    retain();
    goOutThis();
    // Football star matches are opened from layers of their own, so these two must go as well
    // before the main interface does.
    if (mMode == kFootballStar) {
        root->goOutFootballStar();
        root->goOutNewWorldTourLayer();
    }
    root->goOutMainUI();
    root->gotoMatchReady();
    autorelease();
}
