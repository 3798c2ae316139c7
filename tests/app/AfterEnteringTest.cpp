// What the root layer does with the answers it routes itself, the box
// prompts, the DoType routing, and the after-entering chain against the
// stand-in game server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "data/AwardConfig.h"
#include "data/CupState.h"
#include "data/EntryBlocks.h"
#include "data/MatchRoadState.h"
#include "data/MNetData.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "support/RecordingScreens.h"
#include "support/RootWorld.h"
#include "widgets/DialogOps.h"

namespace {

using recording::events;

// The "c=" value of a queued request's URL.
std::string callOf(const NetPacketReqBase* req) {
    const std::string& url = req->getUrl();
    size_t at = url.find("&c=");
    if (at == std::string::npos) return "";
    at += 3;
    // When "c" is the last parameter, find returns npos and the count stays far larger than what
    // is left, so substr runs to the end of the URL. For "&c=cup/getInfo&sid=s1" it stops at the
    // next "&" and gives "cup/getInfo".
    return url.substr(at, url.find('&', at) - at);
}

// Puts a root layer with recording screens into a running scene, with a session set but no server.
// The objects it works on are shared singletons, so whatever a test changes in them must be undone
// in TearDown or by the next resetWorld.
class RootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Swallows the log lines for the length of a test; TearDown takes the sink off again.
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        resetWorld();
        db = MyDatabase::share();
        db->setSid("s1");
        db->setServerAreaId("7");
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        fillRows();
        // Comes last, so that events recorded while the scene and the layer were set up don't
        // count towards a test.
        events().clear();
    }
    void TearDown() override {
        // The queue and the count of open requests outlive a test. The count has no direct reset
        // here, so it is brought down one NetRequestEnd at a time until it reaches zero.
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->setSid("");
        db->setServerAreaId("");
        db->mOpenLadderPending = false;
        resetWorld();
        eng::setLogSink(nullptr);
    }
    // Also drops the award table, so a test that needs awards has to call loadAwards itself and
    // can't lean on an earlier one.
    static void resetWorld() {
        rootworld::reset();
        AwardConfig::destroy();
    }
    // Binds each screen operation to a factory for a recording screen. The template arguments are
    // the arguments the operation passes on: two ints for gotoFootballStar, an int and three
    // strings for the prompt dialog, whose recorded args prompts() reads back.
    static void fillRows() {
        using screens::Op;
        screens::fill<Op::gotoCupMatch>(&CupMatch::create<>);
        screens::fill<Op::gotoCupGroupMatch>(&GroupMatch::create<>);
        screens::fill<Op::gotoCupEliminationMatch>(&EliminationMatch::create<>);
        screens::fill<Op::gotoFriendlyMatch>(&FriendlyMatch::create<>);
        screens::fill<Op::gotoMainStadium>(&MainStadium::create<>);
        screens::fill<Op::gotoGloryRoad>(&GloryRoad::create<>);
        screens::fill<Op::gotoGloryRoadBuyOption>(&BuyOption::create<>);
        screens::fill<Op::gotoGloryRoadTeamOption>(&TeamOption::create<>);
        screens::fill<Op::gotoGloryRoadBattleReward>(&BattleReward::create<>);
        screens::fill<Op::gotoGameBalance>(&GameBalance::create<>);
        screens::fill<Op::gotoMailSystem>(&CMailSystem::create<>);
        screens::fill<Op::gotoWorldClubLeague>(&WorldClubLeague::create<>);
        screens::fill<Op::gotoManagerInfo>(&ManagerInfo::create<>);
        screens::fill<Op::gotoFootballStar>(&FootballStar::create<int, int>);
        screens::fill<Op::gotoFuncPromptDialog>(
            &FuncPromptDialog::create<int, std::string, std::string, std::string>);
    }
    // The calls queued so far, in order.
    static std::vector<std::string> queuedCalls() {
        // Reading empties the queue, so a second call returns only what was queued in between. The
        // tests also call it just to discard leftovers. Anything else wanted from a request, such
        // as its full URL, must be read before this runs.
        std::vector<std::string> out;
        NetQueue* q = NetQueue::share();
        while (q->size() > 0) {
            out.push_back(callOf(q->getCommandBegin()));
            q->getCommandBegin()->setState(NetPacketReqBase::kAnswered);
            q->removeCommandBegin();
        }
        return out;
    }
    // Tags of the screens open now (only the recording ones).
    std::vector<int> openTags() const {
        // Prompts are left out here because prompts() reports them separately. The order is that
        // of the layer's child list.
        std::vector<int> out;
        for (eng::Node* c : ml->getChildren())
            if (dynamic_cast<LBase*>(c) && !dynamic_cast<FuncPromptDialog*>(c) && c->getTag() >= 1018)
                out.push_back(c->getTag());
        return out;
    }
    void closeAll() {
        // The nodes are collected first because removing one changes the child list being walked.
        // The limit of 1010 is lower than in openTags, so the prompts go too.
        std::vector<eng::Node*> open;
        for (eng::Node* c : ml->getChildren())
            if (c->getTag() >= 1010 && dynamic_cast<LBase*>(c)) open.push_back(c);
        for (eng::Node* c : open) c->removeFromParentAndCleanup(true);
        // The nodes were removed directly, so the prompt count is put back by hand to match a
        // layer with no prompts.
        MainLayer::m_nFuncPromptCount = 0;
    }
    // A failed ASSERT_TRUE leaves only this helper: the calling test is marked failed but carries
    // on, without the awards.
    static void loadAwards() {
        // Award kind 7 ("race") has key 5, kind 3 ("pei") key 9, kind 2 ("pei_s_upLv") key 4.
        ASSERT_TRUE(AwardConfig::share()->loadFromBytes(
            "<awards><member_exit/><pei_first/><pei_s_upLv><row><key>4</key><text>t</text></row></pei_s_upLv>"
            "<pei><row><key>9</key><text>t</text></row></pei><chapt/><manager_upLv/><build/>"
            "<race><row><key>5</key><text>t</text></row></race></awards>"));
    }
    // The prompts open now, as "kind:id", in tag order.
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        // Looks at ten tags, 1010, 1310 and so on up to 3710. A tag with no child gives null,
        // which the cast passes through, so gaps are skipped.
        for (int tag = 1010; tag < 1010 + 10 * 300; tag += 300)
            if (auto* p = dynamic_cast<FuncPromptDialog*>(ml->getChildByTag(tag)))
                out.push_back(p->args[0] + ":" + p->args[1]);
        return out;
    }
    void step(int n = 1) { eng::Director::getInstance()->step(n); }

    // Both point at shared objects and are not owned by the fixture.
    MyDatabase* db = nullptr;
    MainLayer* ml = nullptr;
};

// For tests that look at requests while they are still queued: with empty pump hooks they stay in
// the queue, where queuedCalls finds them. The base set-up has to run first because it assigns ml.
class AfterEntering : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
    }
};

}  // namespace

// The glory road's state after a climb match: the buffs on sale and the
// match's rewards.
static void gloryState(MNetData* d, std::vector<BuyBuff> buy, std::vector<RewardItem> rewards) {
    // Replaces the whole block before filling it, so nothing from an earlier case, such as flag,
    // carries over. The reference g is bound to the stored block, not to the temporary.
    GloryRoadBlock& g = d->block<GloryRoadBlock>() = GloryRoadBlock();
    g.buy = std::move(buy);
    g.rewards = std::move(rewards);
}

// The cup answer's state as its parser leaves it: the type, the running
// cup's step and the two notice texts.
static void cupState(MNetData* d, int type, int step, const char* box, const char* cupBox) {
    // Two texts are set so that the cases can tell which one is used: type 0 is expected to prompt
    // from main.BOX, and type 1 at step 1 from inBattle.BOX.
    CupBlock& c = d->block<CupBlock>();
    c.main.type = type;
    c.main.BOX = box;
    c.inBattle.step = step;
    c.inBattle.BOX = cupBox;
}

// Each routed answer acts on the frame after its dispatch, by the state its
// parser left.
TEST_F(AfterEntering, AnswerRowsActOnTheNextFrame) {
    loadAwards();
    MNetData* d = MNetData::share();
    struct Case {
        const char* name;
        MProtocolType type;
        std::function<void()> state;
        std::vector<int> opened;
        std::vector<std::string> sent;
        std::vector<std::string> prompts;
    };
    // In each row come the state to prepare, then the tags, calls and prompts expected one frame
    // after the answer. With "S:1:5" in main.BOX and "C:3:9" in inBattle.BOX, type 0 must show
    // "7:5" and type 1 "3:9".
    const Case cases[] = {
        {"42 type 0: the cup, top-level box", PT_CupGetInfo,
         [d] { cupState(d, 0, 1, "S:1:5", "C:3:9"); }, {1033}, {}, {"7:5"}},
        {"42 step 1: the group stage, the cup's box", PT_CupGetInfo,
         [d] { cupState(d, 1, 1, "S:1:5", "C:3:9"); }, {1035}, {}, {"3:9"}},
        {"42 step 2: the knock-out stage", PT_CupGetInfo,
         [d] { cupState(d, 2, 2, "", ""); }, {1036}, {}, {}},
        {"53: a random search of 6", PT_FriendlyGetInfo, [] {}, {}, {"pvpfship/search"}, {}},
        {"54 started by the friendly screen", PT_FriendlySearch,
         [d] { d->purchase.friendlySearchPending = true; }, {}, {}, {}},
        {"54 from the chain", PT_FriendlySearch, [d] { d->purchase.friendlySearchPending = false; }, {},
         {"pvpfship/getLog"}, {}},
        {"55: the stadium closes, the friendly opens", PT_FriendlyGetLog, [] {}, {1037}, {}, {}},
        {"59", PT_LeagueGetInfo, [] {}, {1039}, {}, {}},
        {"70", PT_UserInfo, [] {}, {1045}, {}, {}},
        {"75 with a climb under way", PT_GloryRoadGetInfo, [d] { d->block<GloryRoadBlock>().flag = 1; }, {},
         {"climb/challenge"}, {}},
        {"75 without", PT_GloryRoadGetInfo, [d] { d->block<GloryRoadBlock>().flag = 0; }, {1051}, {}, {}},
        {"85 nothing bought", PT_GloryRoadChallenge, [d] { d->block<GloryRoadBlock>().buy.clear(); }, {1054}, {},
         {}},
        {"85 buffs bought", PT_GloryRoadChallenge, [d] { d->block<GloryRoadBlock>().buy = {BuyBuff{1, 1, 10, 5}}; }, {1053}, {},
         {}},
        {"28 with the two values", PT_FootballStarGetInfo, [d] { d->block<MatchRoadBlock>().mWT_NowPath = {4, 6}; }, {1026},
         {}, {}},
        {"12: nothing", PT_InitTimer, [] {}, {}, {}, {}},
        {"300: not routed", static_cast<MProtocolType>(300), [] {}, {}, {}, {}},
    };
    int zero = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.state();
        closeAll();
        // Discards requests left by the previous case, so the checks below see only what this
        // answer causes.
        queuedCalls();
        // This answer has to close the stadium, so one is opened first. Its tag 1019 must still be
        // there right after the dispatch and be replaced by 1037 after the frame.
        if (c.type == PT_FriendlyGetLog) ml->gotoMainStadium();
        ml->NetCmdReceived(c.type, &zero);
        std::vector<int> before = openTags();
        // Taken before the frame is stepped: an answer that acted during its own dispatch would
        // already have queued its request here.
        EXPECT_TRUE(queuedCalls().empty());
        step();
        std::vector<int> opened = openTags();
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(queuedCalls(), c.sent);
        EXPECT_EQ(prompts(), c.prompts);
        if (c.type == PT_FriendlyGetLog) {
            EXPECT_EQ(before, std::vector<int>{1019});
        }
    }
    EXPECT_FALSE(d->purchase.friendlySearchPending);
}

TEST_F(AfterEntering, ParseBoxOpensAPromptPerKnownAward) {
    loadAwards();
    struct Case {
        const char* box;
        std::vector<std::string> prompts;
    };
    // In the first text, S:1:5 gives kind 7 and id 5, and C:3:9 gives kind 3 and id 9, while the X
    // and C:4 entries give no prompt. In the last one, C:1:4 gives kind 2, and the empty entry
    // between the commas doesn't stop the one after it.
    const Case cases[] = {
        {"S:1:5,C:3:9,X:1:1,C:4:2", {"7:5", "3:9"}},
        {"", {}},
        {"C:1:99", {}},             // no such award
        {"S:1", {}},                // too few parts
        {"C:1:4,,S:1:5", {"2:4", "7:5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        closeAll();
        // No frame is stepped before the check, since the prompts are expected as soon as ParseBox
        // returns.
        ml->ParseBox(c.box);
        EXPECT_EQ(prompts(), c.prompts);
    }
}

// Each DoType opens or asks for what it names, once, and is then 0.
TEST_F(AfterEntering, DoTypeRunsOnceThenIsZero) {
    MNetData* d = MNetData::share();
    struct Case {
        int type;
        std::function<void()> state;
        std::vector<int> opened;
        std::vector<std::string> sent;
    };
    // Type 1 depends on the glory road's state: rewards open 1056, buffs on sale open 1053, and
    // with neither the state is asked for with climb/getInfo. Type 11 stands for a value that
    // leads nowhere but must still be reset to 0.
    const Case cases[] = {
        {1, [d] { gloryState(d, {}, {RewardItem{101, 5, 0}}); }, {1056}, {}},
        {1, [d] { gloryState(d, {BuyBuff{1, 1, 10, 5}}, {}); }, {1053}, {}},
        {1, [d] { gloryState(d, {}, {}); }, {}, {"climb/getInfo"}},
        {2, [] {}, {1031}, {}},
        {3, [] {}, {}, {"cup/getInfo"}},
        {4, [] {}, {}, {"pvpfship/getInfo"}},
        {5, [] {}, {1134}, {}},
        {6, [d] { d->block<MatchRoadBlock>().mWT_NowPath.chapterId = 3; }, {}, {"fbhero/getInfo"}},
        {7, [] {}, {}, {"league/getInfo"}},
        {8, [] {}, {}, {"league/getInfo"}},
        {9, [] {}, {}, {"hedge/getInfo"}},
        {10, [] {}, {}, {"ladder/info"}},
        {11, [] {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        closeAll();
        c.state();
        // Cleared for every case, so that the check below shows type 10 setting it in this run and
        // the others leaving it alone.
        db->mOpenLadderPending = false;
        ml->setDoAfterEntering(c.type);
        ml->doSomethingAfterEntering();
        EXPECT_EQ(ml->getDoAfterEntering(), 0);
        EXPECT_EQ(openTags(), c.opened);
        std::vector<std::string> urls;
        NetQueue* q = NetQueue::share();
        // The URL must be copied before queuedCalls empties the queue. For type 6 the chapterId of
        // 3 has to appear in it as "&P2=3".
        if (c.type == 6 && q->size() == 1) urls.push_back(q->getCommandBegin()->getUrl());
        EXPECT_EQ(queuedCalls(), c.sent);
        if (c.type == 6) {
            // An ASSERT, because urls[0] on the next line needs an element.
            ASSERT_EQ(urls.size(), 1u);
            EXPECT_NE(urls[0].find("&P2=3"), std::string::npos) << urls[0];
        }
        EXPECT_EQ(db->mOpenLadderPending, c.type == 10);
        // A second run finds 0: nothing more.
        ml->doSomethingAfterEntering();
        EXPECT_TRUE(queuedCalls().empty());
    }
}

// The skip hook clears the request itself, so one request counts once. The first answer finds
// nothing asked and leaves the step at 0; the second finds the request and moves it to 1.
TEST_F(AfterEntering, TutorialSkipAnswerAdvancesTheStepOnlyWhenAsked) {
    bool asked = false;
    int skips = 0;
    MainLayer::featureHooks().isGuideSkipRequested = [&asked] { return asked; };
    MainLayer::featureHooks().skipGuide = [&] {
        asked = false;
        ++skips;
    };
    int zero = 0;
    ml->NetCmdReceived(PT_GuideStep, &zero);
    step();
    EXPECT_EQ(MNetData::share()->mUserInfo.guideStep, 0);
    asked = true;
    ml->NetCmdReceived(PT_GuideStep, &zero);
    // Still 0 after the dispatch: the hook is called on the following frame, like the other routed
    // answers.
    EXPECT_EQ(skips, 0);
    step();
    EXPECT_EQ(MNetData::share()->mUserInfo.guideStep, 1);
    EXPECT_EQ(skips, 1);
}

// ---------------------------------------------------------------- the chain on the wire

namespace {

// Runs the entry chain over a loopback server with prepared answers, so one request's answer leads
// to the next request and calls() shows the order they arrived in.
class EntryChain : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        server.answer("award/onlineInfo", R"({"code":0,"data":{"time":120,"award":"M:euro:10"}})");
        // The count comes as a string here, and taskCount is still expected to be the number 4.
        server.answer("state/getNum", R"({"code":0,"data":"4"})");
        // The key is spelled "totol" in the answer, and mailTotal is expected to take its value of
        // 2.
        server.answer("mail/getTotal", R"({"code":0,"data":{"totol":2}})");
        server.answer("award/dayInfo", R"({"code":0,"data":{"sum":{"state":1,"get":0}}})");
        startRoot();
        MainLayer::featureHooks().openAnnounce = [this] { ++announced; };
    }
    // Stops only itself on failure, so the expectations after it in a test still run and may fail
    // as well.
    void run() { ASSERT_TRUE(settle()) << "the chain did not settle"; }

    int announced = 0;
};

}  // namespace

TEST_F(EntryChain, FirstEntryAsksForTheCountsThenTheSevenDayWindow) {
    db->RGetOnlineRewardInfo();
    run();
    EXPECT_EQ(calls(), (std::vector<std::string>{"award/onlineInfo", "state/getNum", "mail/getTotal",
                                                 "award/dayInfo"}));
    // The announcement opens once on the first entry, and the count stays at 1 after the second.
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(ml->isFirstEntry());
    MNetData* d = MNetData::share();
    EXPECT_EQ(d->counts.taskCount, 4);
    EXPECT_EQ(d->counts.mailTotal, 2);
    EXPECT_EQ(d->block<OnlineRewardBlock>().time, 120);
    EXPECT_EQ(d->block<OnlineRewardBlock>().award, "M:euro:10");
    EXPECT_EQ(d->block<DayInfoBlock>().sumState, 1);

    // A second entry in the run: the counts are known, the DoType runs.
    server.clearRequests();
    server.answer("cup/getInfo", R"({"code":0})");
    // Type 3 asks for cup/getInfo, which takes the place of the two counts and the day info in the
    // second entry.
    ml->setDoAfterEntering(3);
    db->RGetOnlineRewardInfo();
    run();
    EXPECT_EQ(calls(), (std::vector<std::string>{"award/onlineInfo", "cup/getInfo"}));
    EXPECT_EQ(ml->getDoAfterEntering(), 0);
    EXPECT_EQ(announced, 1);
}

TEST_F(EntryChain, SevenDayStateThreeAsksForTheActivitiesInstead) {
    // Set before the chain starts, as the choice between award/dayInfo and huodong/show depends on
    // the state already held.
    MNetData::share()->block<DayInfoBlock>().sumState = 3;
    db->RGetOnlineRewardInfo();
    run();
    EXPECT_EQ(calls(), (std::vector<std::string>{"award/onlineInfo", "state/getNum", "mail/getTotal",
                                                 "huodong/show"}));
    EXPECT_EQ(announced, 1);
}

TEST_F(EntryChain, DuringTheTutorialOnlyTheDoTypeRuns) {
    // While this hook returns true, neither the day info nor the announcement may follow the
    // counts. The DoType runs on this first entry instead, and the entry still counts as made.
    MainLayer::featureHooks().isGuiding = [] { return true; };
    server.answer("climb/getInfo", R"({"code":0})");
    ml->setDoAfterEntering(1);
    db->RGetOnlineRewardInfo();
    run();
    EXPECT_EQ(calls(), (std::vector<std::string>{"award/onlineInfo", "state/getNum", "mail/getTotal",
                                                 "climb/getInfo"}));
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(ml->isFirstEntry());
}
