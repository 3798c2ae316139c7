/*
 * Builds the league's past log and its rules screen. The log draws one frame per entry of
 * league::state().mClubLogs and copies each replayable entry's report key into mKeys, indexed by
 * the view button's tag. A tap sends that key to the server, and when the report arrives onReport
 * closes the screens in the way and opens the match-ready screen. The rules screen makes no
 * requests: it only lays out language texts and a small table.
 */
#include "worldclub/PastLog.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/ScreenBits.h"
#include "framework/AudioManager.h"
#include "framework/Utils.h"
#include "matchroad/Results.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"
#include "worldclub/LeagueArt.h"
#include "worldclub/LeagueState.h"

GAME_SCREEN(gotoPastLog, &PastLog::create);
GAME_SCREEN(gotoWorldclubleagueRule, &CWorldclubleagueRule::create);

namespace {
using screenart::lang;
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kGreen(0, 200, 0);
const eng::Color3B kRed(255, 0, 0);
constexpr int kReplayFromPastLog = 1;
}  // namespace

namespace league {

// Prints the scores as stored when the player made the challenge and swapped otherwise: sc {3, 1}
// ends in "3 : 1" with init set and in "1 : 3" without. The opponent's name also moves, after the
// challenge text in the first case and before it in the second. An entry with fewer than two
// scores gives an empty line.
std::string pastLogLine(const ClubLog& log) {
    if (log.sc.size() < 2) return std::string();
    const std::string score = lang("c_cl_gameScore");
    if (log.init)
        return lang("c_cl_activeWar") + log.name + score + Utils::numtostr(log.sc[0]) + " : " + Utils::numtostr(log.sc[1]);
    return log.name + lang("c_cl_notActiveWar") + score + Utils::numtostr(log.sc[1]) + " : " + Utils::numtostr(log.sc[0]);
}

}  // namespace league

// ---------------------------------------------------------------- past log

PastLog* PastLog::create() { return finishCreate(new PastLog()); }

void PastLog::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "pub_skillDecImg.png", &size);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(PastLog::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 0, 0);
    if (close) addChild(close, 10);
    const std::vector<ClubLog>& logs = league::state().mClubLogs;
    for (size_t i = 0; i < logs.size(); ++i) {
        const ClubLog& log = logs[i];
        // Frames hang from their top edge, 84 apart: the first at o.y - 50, the second at o.y -
        // 134.
        eng::Sprite* frame = screenbits::addFrame(this, "worldclubleague_pastlog_frame.png", o.x + size.width / 2,
                                                  o.y - 50 - 84.f * i, eng::Vec2(0.5f, 1), 2);
        mFrames.push_back(frame);
        // An entry without both scores keeps its empty frame but gets no texts and no button. So
        // mFrames runs parallel to the logs, while mView and mKeys may be shorter.
        if (log.sc.size() < 2) continue;
        leagueart::text(frame, lang("c_cl_warTitle"), 18, 5, 45);
        leagueart::text(frame, league::pastLogLine(log), 18, 55, 45);
        leagueart::text(frame, lang(log.flag ? "c_cl_changeRank" : "c_cl_notChangeRank"), 18, 55, 20);
        MLabelButton* view = MLabelButton::create(lang("c_playerSkill_viewGame"), "Arial", 18, kGreen, kWhite, this,
                                                  menu_selector(PastLog::btn_View_Callback));
        if (view) {
            view->setAnchorPoint(eng::Vec2(0, 0.5f));
            view->setPosition(150, 20);
            // The tag is the key's index in mKeys, not the entry's place in the log: if the second
            // entry is unfilled, the third one's button gets tag 1. It must be read before the
            // push below.
            view->setTag(static_cast<int>(mKeys.size()));
            // The key is copied, so a tap still finds it if the log in the game state is replaced
            // while this screen is open.
            mKeys.push_back(log.key);
            frame->addChild(view, 3);
            mView.push_back(view);
        }
    }
}

void PastLog::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutPastLog();
}

void PastLog::btn_View_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const int i = static_cast<MLabelButton*>(sender)->getTag();
    if (i < 0 || static_cast<size_t>(i) >= mKeys.size()) return;
    reportKey = mKeys[static_cast<size_t>(i)];
    // Set before the request goes out, so the origin of the replay is already known when the
    // report comes in.
    Results::setComeFrom(kReplayFromPastLog);
    MyDatabase::share()->RGetReportPacket(reportKey, 0);
}

void PastLog::NetCmdReceived(MProtocolType type, void*) {
    // onReport takes this very screen down, so it is put off and not called from inside the
    // dispatch.
    if (type == PT_GetReport) screenbits::later(this, &PastLog::onReport);
}

// The log, the board and the city make way for the replay.
void PastLog::onReport() {
    // Leaving the past log may drop the last reference to this object while its own method is
    // still running. The extra reference keeps it alive through the calls below.
    retain();
    MainLayer* ml = MainLayer::share();
    ml->goOutPastLog();
    ml->goOutWorldClubLeague();
    ml->goOutMainUI();
    ml->gotoMatchReady();
    // Gives back the reference taken above, but deferred, so the object is not destroyed before
    // this method has returned.
    autorelease();
}

// ---------------------------------------------------------------- rules

CWorldclubleagueRule* CWorldclubleagueRule::create() { return finishCreate(new CWorldclubleagueRule()); }

void CWorldclubleagueRule::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(CWorldclubleagueRule::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 0, 0);
    if (close) addChild(close, 10);
    struct Text {
        float x;
        float down;
        const char* key;
        // Above 0 it is the width in which a paragraph wraps.
        float wrap;  // 0: a title
        bool red;
    };
    static const Text kTexts[] = {
        {15, 90, "c_cl_baseRuleTitle", 0, false},      {15, 120, "c_cl_baseRule1", 400, false},
        {15, 175, "c_cl_baseRule2", 400, false},       {15, 240, "c_cl_rankChangeRuleTitle", 0, false},
        {15, 270, "c_cl_rankChangeRule1", 400, false}, {15, 350, "c_cl_rankChangeRule2", 400, true},
        {420, 90, "c_cl_upLevelRuleTitle", 0, false},  {420, 120, "c_cl_upLevelRule", 370, false},
    };
    for (const Text& t : kTexts) {
        // A paragraph gets a fixed width and a height of 0, which lets it grow with its text; a
        // title is a single, slightly larger line.
        MLabel* l = t.wrap > 0 ? MLabel::create(lang(t.key), "Arial", 20, eng::Size(t.wrap, 0), eng::TextHAlignment::LEFT)
                               : MLabel::create(lang(t.key), "Arial", 22);
        if (!l) continue;
        // Anchored at the top left, so a longer translation grows downwards and down stays the
        // distance from the background's top to the text's first line.
        l->setAnchorPoint(eng::Vec2(0, 1));
        l->setPosition(o.x + t.x, o.y - t.down);
        if (t.red) l->setColor(kRed);
        addChild(l, 3);
    }
    eng::Sprite* table = screenbits::addFrame(this, "worldClubLeague_rule_frame.png", o.x + 420, o.y - 380,
                                              eng::Vec2(0, 0), 2);
    static const float kCols[3] = {54, 160, 288};
    // Row 0 holds the headings and rows 1 to 5 the level groups. Positions are relative to the
    // table's frame, with rows 28 apart from y 153 down to 13.
    for (int i = 0; i < 6; ++i) {
        const float y = 153 - 28.f * i;
        const std::string n = std::to_string(i);
        leagueart::text(table, lang("c_cl_list_level_" + n), 16, kCols[0], y, eng::Vec2(0.5f, 0.5f));
        // The middle column doubles from row to row, 20 << (i - 1) giving 20, 40, 80 and 160 for
        // rows 1 to 4. The last row has no number and shows the no-limit picture.
        if (i == 0)
            leagueart::text(table, lang("c_cl_list_allNumber"), 16, kCols[1], y, eng::Vec2(0.5f, 0.5f));
        else if (i < 5)
            leagueart::text(table, std::to_string(20 << (i - 1)), 16, kCols[1], y, eng::Vec2(0.5f, 0.5f));
        else
            screenbits::addFrame(table, "worldclubleague_rule_noLimitImg.png", kCols[1], y, eng::Vec2(0.5f, 0.5f), 3);
        // The rule texts are shrunk to 0.8 to fit their column; the heading in row 0 keeps its
        // full size.
        if (MLabel* r = leagueart::text(table, lang("c_cl_list_upLevelRule_" + n), 16, kCols[2], y,
                                        eng::Vec2(0.5f, 0.5f)))
            if (i >= 1) r->setScale(0.8f);
    }
    openWithMoveToRight();
}

void CWorldclubleagueRule::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutWorldclubleagueRule();
}
