/*
 * Fills the end-of-match layer from MatchData and carries out its two exits. CreateLayer draws the
 * scores, icons and statistics once, so later changes in MatchData do not reach the labels. The
 * way out depends on the code shared through matchroad::comeFrom(): btn_Continue_Callback looks it
 * up in a table, then either leaves at once or sends the result and waits for NetCmdReceived. Both
 * paths end in NetCmd_Match_Result_Callback, and the code is set to 0 just before it. A failed
 * request changes only mResultPending, so the same press can be repeated.
 */
#include "matchroad/Results.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "match/MatchData.h"
#include "data/MatchRoadState.h"
#include "matchroad/MatchScreens.h"
#include "net/MyDatabase.h"
#include "update/DownloadTask.h"
#include "widgets/MLabel.h"

GAME_SCREEN(gotoMatchResults, &Results::create);

namespace {
constexpr const char* kTag = "Results";
constexpr const char* kSheet = "ground/match_results_a8.plist";
constexpr const char* kVictorySheet = "mainui/apertureanimation/matchVictory_animation.plist";

// Where continue leads, by come-from code: the after-entering action that
// runs once the city is back, and whether c=battle/result must be answered
// before the match is left (world-road stage and glory road).
struct ComeFromRow {
    int code;
    MainLayer::DoType afterEntering;
    bool sendsResult;
};
// Code 10 has no row. For it, for 0 and for other unlisted codes comeFromRow gives null, and
// continue then leaves at once with action 0. Codes 2 and 3 are the two that wait for the server.
const ComeFromRow kComeFrom[] = {
    {1, 8, false}, {2, 2, true}, {3, 1, true}, {4, 3, false}, {5, 4, false},
    {6, 5, false}, {7, 6, false}, {8, 7, false}, {9, 9, false}, {11, 10, false},
};
const ComeFromRow* comeFromRow(int code) {
    for (const ComeFromRow& r : kComeFrom)
        if (r.code == code) return &r;
    return nullptr;
}

int homeScore() { return MatchData::share()->getFinalHomeScore(); }
int awayScore() { return MatchData::share()->getFinalAwayScore(); }
}  // namespace


Results* Results::create() { return finishCreate(new Results()); }

Results::~Results() {
    matchscreens::removeSheet(kSheet);
    matchscreens::removeSheet(kVictorySheet);
}

// Missing team statistics are replaced by a default TeamStats, so the rows can be built without a
// match. Seven shots with three on target read "7(3)". Rows 2 and 6 show a fixed 0 for both sides,
// and a row outside 0 to 6 gives three empty texts.
Results::StatRow Results::statRow(int row) {
    const TeamStats* h = MatchData::share()->getHomeStats();
    const TeamStats* a = MatchData::share()->getAwayStats();
    const TeamStats none;
    if (!h) h = &none;
    if (!a) a = &none;
    MLanguage* lang = MLanguage::share();
    auto n = [](int v) { return std::to_string(v); };
    switch (row) {
    case 0:
        return {lang->getLocalLang("c_mr_shoot_goal"), n(h->shots) + "(" + n(h->onTarget) + ")",
                n(a->shots) + "(" + n(a->onTarget) + ")"};
    case 1: return {lang->getLocalLang("c_mr_rate_ball"), n(h->possession) + "%", n(a->possession) + "%"};
    case 2: return {lang->getLocalLang("c_mr_jiaoqiu"), "0", "0"};
    case 3: return {lang->getLocalLang("c_mr_rate_suc_pass"), n(h->passSuccess) + "%", n(a->passSuccess) + "%"};
    case 4: return {lang->getLocalLang("c_mr_qiangduan"), n(h->steals), n(a->steals)};
    case 5: return {lang->getLocalLang("c_mr_pujiu"), n(h->saves), n(a->saves)};
    case 6: return {lang->getLocalLang("c_mr_fault"), "0", "0"};
    default: return {};
    }
}

bool Results::hasVictoryAnimation() const { return getChildByTag(kTagVictory) != nullptr; }

// Positions are offsets from o, with y falling as the layout goes down: statistics row 0 stands at
// o.y - 195 and row 7 at o.y - 195 - 217 = o.y - 412. The sheet has to be loaded before the first
// frame is taken from it.
void Results::CreateLayer() {
    matchscreens::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "result_background.png", &size);
    const float w = size.width, h = size.height;
    matchscreens::addFrame(this, "result_word_match_count.png", eng::Vec2(o.x + w / 2, o.y - 21));
    const MatchHeader* header = MatchData::share()->getMatchHeader();
    if (header) {
        eng::Sprite* home = matchscreens::addTeamIcon(this, header->homeIcon(), eng::Vec2(o.x + 225, o.y - 130),
                                                      eng::Vec2(0.5f, 0.5f));
        if (home) home->setScale(0.8f);
        eng::Sprite* away = matchscreens::addTeamIcon(this, header->awayIcon(), eng::Vec2(o.x + w - 225, o.y - 130),
                                                      eng::Vec2(0.5f, 0.5f));
        if (away) away->setScale(0.8f);
    }
    const eng::Vec2 scorePos(o.x + w / 2, o.y - 130);
    MLabel* score = MLabel::create(std::to_string(homeScore()) + " - " + std::to_string(awayScore()),
                                   "Arial Bold", 60);
    score->setPosition(scorePos);
    addChild(score, 0, kTagScore);
    // A draw gets no animation: 2 - 1 shows it, 1 - 1 does not.
    if (homeScore() > awayScore()) showVictoryani(scorePos.x, scorePos.y);
    mContinue = matchscreens::addButton(this, "result_btn_continue_up.png", "result_btn_continue_down.png",
                            eng::Vec2(o.x + w / 2 + 100, o.y - h + 15), eng::Vec2(0.5f, 0), this,
                            menu_selector(Results::btn_Continue_Callback));
    mReplay = matchscreens::addButton(this, "result_playback_up.png", "result_playback_down.png",
                            eng::Vec2(o.x + w / 2 - 100, o.y - h + 15), eng::Vec2(0.5f, 0), this,
                            menu_selector(Results::btn_CBBS_Callback));
    // Takes the first child as the panel, so the background must stay the first node added. The
    // frame becomes the panel's child, which is why its position leaves out the origin o.
    if (eng::Node* panel = getChildren().empty() ? nullptr : getChildren().front())
        matchscreens::addFrame(panel, "result_word_newbg.png", eng::Vec2(w / 2, h / 2 - 50), eng::Vec2(0.5f, 0.5f), 1);
    for (int i = 0; i < kStatRows; ++i) {
        const StatRow r = statRow(i);
        const float y = o.y - 195 - 31 * i;
        matchscreens::addLabel(this, r.home, "Arial", 20, eng::Vec2(o.x + w / 2 - 127, y), eng::Vec2(1, 0.5f));
        matchscreens::addLabel(this, r.away, "Arial", 20, eng::Vec2(o.x + w / 2 + 127, y), eng::Vec2(0, 0.5f));
        matchscreens::addLabel(this, r.title, "Arial", 20, eng::Vec2(o.x + w / 2, y));
    }
    sendMilestoneEvent("finishMatch_1");
}

// The sprite is added with its tag before the animation is tried, so hasVictoryAnimation() is true
// even when no animation could be created.
void Results::showVictoryani(float x, float y) {
    matchscreens::addSheet(kVictorySheet);
    eng::Sprite* s = eng::Sprite::create();
    s->setPosition(eng::Vec2(x, y - 150));
    s->setScale(2.0f);
    addChild(s, 0, kTagVictory);
    if (eng::Animate* a = MainLayer::createAnimateForFrameAni(8, 0.1f, "victory_"))
        s->runAction(eng::RepeatForever::create(a));
}

void Results::btn_Continue_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    const ComeFromRow* row = comeFromRow(matchroad::comeFrom());
    // Set before any exit, because the city reads it after this screen has gone. A repeated press
    // sets the same value again, as the code is still unchanged.
    MainLayer::share()->setDoAfterEntering(row ? row->afterEntering : 0);
    if (!row || !row->sendsResult) {
        matchroad::comeFrom() = 0;
        NetCmd_Match_Result_Callback();
        return;
    }
    // The result must reach the server: the code stays until its answer
    // leaves the match, so a failed answer is sent again by the next press.
    if (mResultPending) return;
    MNetData* d = MNetData::share();
    MatchRoadBlock& road = d->block<MatchRoadBlock>();
    // Only for code 2, and a draw counts as a failure here: 1 - 1 reports, 2 - 1 does not. The
    // flag lives in the shared road block, so neither a resend nor a later result screen reports
    // again while it is set.
    if (matchroad::comeFrom() == 2 && awayScore() >= homeScore() && !road.failReported) {
        road.failReported = true;
        MyDatabase::share()->RFailGuideFCPacket();
    }
    mResultPending = true;
    MyDatabase::share()->RMatchResultPacket(d->prematch.battleKey);
}

void Results::btn_CBBS_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* root = MainLayer::share();
    // goOutMatchResults may drop the last reference to this layer. The extra one keeps the object
    // alive until the function has returned, and autorelease gives it back later.
    retain();
    root->goOutMatchResults();
    root->resetMatch();
    autorelease();
}

void Results::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_MatchResult) return;
    // The exit is queued as an action so that the screen is not torn down from within the dispatch
    // that is calling it.
    runAction(eng::CallFunc::create([this] {
        mResultPending = false;
        matchroad::comeFrom() = 0;
        NetCmd_Match_Result_Callback();
    }));
}

// The come-from code is left alone, so the next press finds the same row and sends the result
// again.
void Results::NetCmdFailed(MProtocolType type) {
    if (type != PT_MatchResult) return;
    ENG_LOGW(kTag, "Results --- the match result did not arrive; continue sends it again");
    mResultPending = false;
}

// The results layer goes first, then the match is reset and left, and only then is the main screen
// opened. The pack data is asked for again at the end. The retain serves the same purpose as in
// btn_CBBS_Callback.
void Results::NetCmd_Match_Result_Callback() {
    MainLayer* root = MainLayer::share();
    retain();
    root->goOutMatchResults();
    root->resetMatch();
    root->goOutMatch();
    root->gotoMainUI(1);
    MyDatabase::share()->RInitPackData("", "", "");
    autorelease();
}
