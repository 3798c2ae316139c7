// What the root layer does once the city has been entered again: the box
// prompts of a competition answer, the DoType routing and the stacked
// function prompts.
#include <cstdlib>

#include "app/MainLayer.h"
#include "data/AwardConfig.h"
#include "data/CupState.h"
#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "framework/Utils.h"
#include "data/MatchRoadState.h"
#include "eng/Actions.h"
#include "net/MyDatabase.h"

namespace {
// Box entry (kind, n) -> award kind; 0 skips the entry.
struct BoxKind {
    const char* kind;
    int n;
    int award;
};
// The number alone does not decide the award: S with 1 gives 7, while C with 1 gives 2.
constexpr BoxKind kBoxKinds[] = {{"S", 1, 7}, {"S", 2, 4}, {"C", 1, 2}, {"C", 2, 1}, {"C", 3, 3}};

int awardKindOf(const std::string& kind, int n) {
    for (const BoxKind& b : kBoxKinds)
        if (kind == b.kind && n == b.n) return b.award;
    return 0;
}
}  // namespace

// Reads comma-separated entries of the form kind:n:item. For example "S:1:500,C:3:12" asks for
// award 7 with item "500" and award 3 with item "12". A bad entry is skipped without stopping
// those after it.
void MainLayer::ParseBox(const std::string& box) {
    if (box.empty()) return;
    for (const std::string& entry : Utils::split(box, ",")) {
        std::vector<std::string> parts = Utils::split(entry, ":");
        // Parts 0 to 2 are read below, so a shorter entry has to be dropped first; parts beyond
        // the third are ignored.
        if (parts.size() < 3) continue;
        const int award = awardKindOf(parts[0], static_cast<int>(Utils::strtolong(parts[1])));
        if (award == 0) continue;
        // The item must be known to the award table under this award kind, or no prompt is opened
        // for it.
        if (!AwardConfig::share()->getAwardItem(award, parts[2])) continue;
        gotoFuncPromptDialog(award, parts[2], "", "");
    }
}

void MainLayer::doSomethingAfterEntering() {
    MyDatabase* db = MyDatabase::share();
    MNetData* d = MNetData::share();
    const DoType what = doAfterEntering;
    // Cleared before the work starts, so one request runs once and a value set while a case runs
    // is not wiped afterwards.
    setDoAfterEntering(0);
    switch (what) {
    case 1: {
        const GloryRoadBlock& g = d->block<GloryRoadBlock>();
        // Waiting rewards come before a waiting purchase. Only when both are empty is the server
        // asked, and answerGloryRoadInfo then carries on.
        if (!g.rewards.empty())
            gotoGloryRoadBattleReward();
        else if (!g.buy.empty())
            gotoGloryRoadBuyOption();
        else
            db->RGloryRoadGetInfoPacket();
        break;
    }
    case 2: gotoGameBalance(); break;
    case 3: db->RCupGetInfoPacket(); break;
    case 4: db->RFriendlyGetInfoPacket(); break;
    case 5: gotoMailSystem(); break;
    // Sends the chapter of the stored path; answerFootballStar opens the screen from that same
    // path.
    case 6: db->RFootballStarGetInfoPacket(d->block<MatchRoadBlock>().mWT_NowPath.chapterId); break;
    case 7:
    case 8: db->RLeagueGetInfoPacket(4); break;
    case 9: db->RHegemonyMatchGetInfoPacket(""); break;
    case 10:
        // Raised before the request goes out, so it is already set whenever the answer is handled.
        db->mOpenLadderPending = true;
        db->RTiantisaiInfoPacket();
        break;
    default: break;
    }
}

void MainLayer::pushFuncPromptDialogType(int type, int level) {
    const auto& isOpenLevel = featureHooks().isFuncOpenLevel;
    // Without the hook nothing is queued. The check uses the level; the type is only stored.
    if (!isOpenLevel || !isOpenLevel(level)) return;
    // Added at the front, where showFuncPromptDialog also takes from, so the newest comes first:
    // pushing (1, 5) and then (2, 8) shows type 2 before type 1.
    promptQueue.emplace_front(type, level);
}

bool MainLayer::showFuncPromptDialog() {
    if (promptQueue.empty()) return false;
    std::pair<int, int> front = promptQueue.front();
    // Removed before the dialog opens, so each call shows one prompt and a later call moves on to
    // the next. The result tells the caller whether there was one.
    promptQueue.pop_front();
    gotoFuncPromptDialog(front.first, std::to_string(front.second), "", "");
    return true;
}

// ---------------------------------------------------------------- answers

// The answers the root layer handles, and the work each runs on the next
// frame (after the dispatch has finished walking the receivers).
void MainLayer::routeAnswer(MProtocolType type) {
    struct AnswerRow {
        MProtocolType type;
        void (MainLayer::*work)();
    };
    // A new answer needs only a row here. Rows naming a goto method open a screen directly, while
    // the answer methods first look at the received data. A type that is not listed is ignored.
    static const AnswerRow kAnswerRows[] = {
        {PT_GuideStep, &MainLayer::answerGuideStep},
        {PT_InitTimer, nullptr},  // the heartbeat: nothing
        {PT_FootballStarGetInfo, &MainLayer::answerFootballStar},
        {PT_CupGetInfo, &MainLayer::answerCupInfo},
        {PT_FriendlyGetInfo, &MainLayer::answerFriendlyInfo},
        {PT_FriendlySearch, &MainLayer::answerFriendlySearch},
        {PT_FriendlyGetLog, &MainLayer::answerFriendlyLog},
        {PT_LeagueGetInfo, &MainLayer::gotoWorldClubLeague},
        {PT_UserInfo, &MainLayer::gotoManagerInfo},
        {PT_HegemonyMatchGetInfo, &MainLayer::gotoHegemonyMatch},
        {PT_GloryRoadGetInfo, &MainLayer::answerGloryRoadInfo},
        {PT_GloryRoadChallenge, &MainLayer::answerGloryRoadChallenge},
        {PT_TacticsGetFormationInfo, &MainLayer::gotoTacticsFormationDevelop},
        {PT_TacticsPositionGuideGetInfo, &MainLayer::gotoTacticsPositionGuide},
        {PT_GetCurStepMainTaskNumber, &MainLayer::answerTaskNumber},
        {PT_GetMailMessageNumber, &MainLayer::answerMailNumber},
        {PT_GetOnlineRewardInfo, &MainLayer::answerOnlineRewardInfo},
        {PT_ActiveInfo, &MainLayer::gotoMyActive},
    };
    for (const AnswerRow& row : kAnswerRows) {
        if (row.type != type) continue;
        if (!row.work) return;
        // Copies the member pointer so that the lambda holds the pointer itself and not a
        // reference to the loop's row.
        auto work = row.work;
        runAction(eng::CallFunc::create([this, work] { (this->*work)(); }));
        return;
    }
}

void MainLayer::answerGuideStep() {
    FeatureHooks& h = featureHooks();
    // The step counts only if a skip was asked for; otherwise the answer changes nothing.
    if (!h.isGuideSkipRequested || !h.isGuideSkipRequested()) return;
    // Raised before the hook is called, so skipGuide already finds the new step.
    MNetData::share()->mUserInfo.guideStep += 1;
    if (h.skipGuide) h.skipGuide();
}

void MainLayer::answerFootballStar() {
    const MatchRoadBlock::NowPath& path = MNetData::share()->block<MatchRoadBlock>().mWT_NowPath;
    gotoFootballStar(path.raceId, path.chapterId);
}

void MainLayer::answerCupInfo() {
    const CupBlock& cup = MNetData::share()->block<CupBlock>();
    // Copies: the screens opened here may refill the block.
    const std::string box = cup.main.BOX, cupBox = cup.inBattle.BOX;
    // Type 0 opens the cup's own screen with the main record's box. Any other type means a cup in
    // battle, where step 1 is the group stage, other steps are elimination, and the battle
    // record's box is used.
    if (cup.main.type == 0) {
        gotoCupMatch();
        ParseBox(box);
        return;
    }
    if (cup.inBattle.step == 1)
        gotoCupGroupMatch();
    else
        gotoCupEliminationMatch();
    ParseBox(cupBox);
}

// First link of a chain: the info answer starts a search, the search answer asks for the log, and
// the log answer opens the screen.
void MainLayer::answerFriendlyInfo() { MyDatabase::share()->RFriendlySearchPacket(0, "", 6); }

void MainLayer::answerFriendlySearch() {
    // A reference, so that clearing it below changes the shared flag. The flag covers a single
    // answer; the next search answer continues the chain again unless it is set anew.
    bool& pending = MNetData::share()->purchase.friendlySearchPending;
    if (pending) {
        // The friendly screen started this search itself.
        pending = false;
        return;
    }
    MyDatabase::share()->RFriendlyGetLogPacket();
}

void MainLayer::answerFriendlyLog() {
    goOutMainStadium();
    gotoFriendlyMatch();
}

void MainLayer::answerGloryRoadInfo() {
    // A flag other than 0 leads to a challenge request, whose answer picks between the team and
    // buy screens; 0 opens the road itself.
    if (MNetData::share()->block<GloryRoadBlock>().flag != 0)
        MyDatabase::share()->RGloryRoadChallengePacket();
    else
        gotoGloryRoad();
}

void MainLayer::answerGloryRoadChallenge() {
    if (MNetData::share()->block<GloryRoadBlock>().buy.empty())
        gotoGloryRoadTeamOption();
    else
        gotoGloryRoadBuyOption();
}

// ---------------------------------------------------------------- the after-entering chain

// 236: the task count first, unless already known.
void MainLayer::answerOnlineRewardInfo() {
    // A negative count means not fetched yet, so 0 is a known count. When it is known the chain
    // ends here and the mail count is not asked for.
    if (MNetData::share()->counts.taskCount < 0)
        MyDatabase::share()->RGetCurTaskNumber();
    else
        doSomethingAfterEntering();
}

// 205: the mail count next, unless already known.
void MainLayer::answerTaskNumber() {
    // Uses the same convention: below 0 is unknown, and a mailbox with 0 mails goes straight on.
    if (MNetData::share()->counts.mailTotal < 0)
        MyDatabase::share()->RGetMailMessageNumber();
    else
        doSomethingAfterEntering();
}

// 211: the first entry of a run opens the announcement and the seven-day
// (or activities) window; during the tutorial only the DoType runs.
void MainLayer::answerMailNumber() {
    FeatureHooks& h = featureHooks();
    if (h.isGuiding && h.isGuiding()) {
        // The tutorial uses up the first entry too, so a mail answer after it does not open the
        // announcement.
        firstEntry = false;
        doSomethingAfterEntering();
        return;
    }
    // The mail count can be answered again later in the run; those answers open nothing.
    if (!firstEntry) return;
    if (h.openAnnounce) h.openAnnounce();
    // Only a sumState of 3 chooses the activities; any other value asks for the seven-day window.
    if (MNetData::share()->block<DayInfoBlock>().sumState == 3)
        MyDatabase::share()->RActivitiesShow();
    else
        MyDatabase::share()->RDayInfoShow();
    firstEntry = false;
}
