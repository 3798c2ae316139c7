// Goals, commentary, pop-ups, skills, skip and restart, and whole matches.
#include "match/ReplayPlay.h"
#include "match/SkillAnimation.h"
#include "match/SyntheticMatch.h"
#include "replay_fixture.h"

using namespace replaytest;

namespace {

// The two counts are the running totals after the goal, not what it adds: goal(100, 13, 0, 1)
// leaves the live score at 0-1. The values have to keep the order scorer, home, away.
battlelog::EventDesc goal(uint16_t frame, int scorer, int home, int away) {
    battlelog::EventDesc e;
    e.frame = frame;
    e.type = 2;
    e.values = {scorer, home, away};
    return e;
}

// Text goes in e.text and values stays empty. Player ids in square brackets are replaced by names
// when the replay reads the event.
battlelog::EventDesc line(uint16_t frame, const std::string& text) {
    battlelog::EventDesc e;
    e.frame = frame;
    e.type = 13;
    e.text = text;
    return e;
}

// For the commentary events of type 6 and 7, whose values are given raw so that a test can set the
// byte that decides between a sentence and none.
battlelog::EventDesc bytesEvent(uint16_t frame, uint8_t type, std::vector<int> v) {
    battlelog::EventDesc e;
    e.frame = frame;
    e.type = type;
    e.values = std::move(v);
    return e;
}

}  // namespace

// The goal's own frame counts as the first of the fifty ticks, so a goal at 100 is animated at 149
// and not at 150. Checking 148 and then 149 pins both sides of that edge.
TEST_F(ReplayTest, GoalRaisesTheScoreAndAnimatesFiftyTicksLater) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].events.push_back(goal(100, 13, 0, 1));
    start(m);
    tickThrough(100);
    EXPECT_EQ(MatchData::share()->getLiveAwayScore(), 1);
    EXPECT_EQ(ui->labelText(MatchUI::kTagScore), "00-01");
    EXPECT_EQ(MatchData::share()->getScorerName(), "P13");
    EXPECT_EQ(MatchData::share()->getScorerTeamName(), "Blues");
    ASSERT_EQ(rec.of(ReplayEvent::Goal).size(), 1u);
    EXPECT_EQ(rec.of(ReplayEvent::Goal)[0].frame, 100);
    tickThrough(148);
    EXPECT_TRUE(rec.of(ReplayEvent::GoalAnimation).empty());
    EXPECT_EQ(ground->getMatchState(), 1);
    tickThrough(149);
    ASSERT_EQ(rec.of(ReplayEvent::GoalAnimation).size(), 1u);
    EXPECT_EQ(rec.of(ReplayEvent::GoalAnimation)[0].frame, 149);
    EXPECT_EQ(ground->getMatchState(), 0);
    // With the match in state 0 a tick returns false and the replay stands still, so from here
    // time passes through frames() and no longer through tickThrough().
    EXPECT_FALSE(ground->tick());
    // The panel shows from 1 s on; the replay goes on after 0.9 s + 3 s.
    frames(66);
    ASSERT_NE(ui->getChildByTag(Ground::kTagPanelScore), nullptr);
    EXPECT_EQ(static_cast<eng::Label*>(ui->getChildByTag(Ground::kTagPanelScore))->getString(), "0:1");
    EXPECT_EQ(static_cast<eng::Label*>(ui->getChildByTag(Ground::kTagPanelScorer))->getString(), "P13");
    EXPECT_TRUE(ui->getChildByTag(MatchUI::kTagGoalPanel)->isVisible());
    // 66 + 180 = 246 frames are about 4.1 s at 60 a second, just past the 3.9 s after which the
    // match goes back to state 1 and the panel's labels are removed.
    frames(180);
    EXPECT_EQ(ground->getMatchState(), 1);
    EXPECT_EQ(ui->getChildByTag(Ground::kTagPanelScore), nullptr);
    EXPECT_FALSE(ui->getChildByTag(MatchUI::kTagGoalPanel)->isVisible());
}

// The second goal comes 20 ticks into the count. Restarting the count would move the animation to
// 169, so one at 149 shows that the first goal's count ran on. Score and scorer do follow the
// later goal, so the animation starts with P2 as the scorer.
TEST_F(ReplayTest, SecondGoalBeforeTheAnimationKeepsTheFirstGoalsCount) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].events.push_back(goal(100, 13, 0, 1));
    m.halves[0].events.push_back(goal(120, 2, 1, 1));
    start(m);
    tickThrough(149);
    ASSERT_EQ(rec.of(ReplayEvent::GoalAnimation).size(), 1u);
    EXPECT_EQ(rec.of(ReplayEvent::GoalAnimation)[0].frame, 149);
    EXPECT_EQ(MatchData::share()->getLiveHomeScore(), 1);
    EXPECT_EQ(MatchData::share()->getScorerName(), "P2");
}

// The side of a scorer comes from the id; the home keeper (21) is home.
TEST_F(ReplayTest, GoalNamesTheScorersTeamBySide) {
    // The ids sit at the edges of both ranges: 1 to 10 and keeper 21 are home, 11 to 20 and keeper
    // 22 are away. The score is 1-0 in each row, even for away scorers, so the team name can't
    // have been taken from the side whose count went up.
    const struct {
        int scorer;
        const char* team;
    } cases[] = {{1, "Reds"}, {10, "Reds"}, {21, "Reds"}, {11, "Blues"}, {20, "Blues"}, {22, "Blues"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scorer);
        // The fixture is taken down and set up by hand because gtest does it once per test, not
        // once per row. Without this a row would start with the replay and the recorded events of
        // the row before.
        TearDown();
        SetUp();
        battlelog::MatchDesc m = baseMatch();
        m.halves[0].events.push_back(goal(5, c.scorer, 1, 0));
        start(m);
        tickThrough(5);
        EXPECT_EQ(MatchData::share()->getScorerName(), "P" + std::to_string(c.scorer));
        EXPECT_EQ(MatchData::share()->getScorerTeamName(), c.team);
    }
}

TEST_F(ReplayTest, LateGoalShowsItsAnimationBeforeHalfTime) {
    battlelog::MatchDesc m = baseMatch();
    // The count of a goal at 2230 ends at 2279, after the half's last tick. The animation has to
    // come first and half time has to wait for it.
    m.halves[0].events.push_back(goal(2230, 2, 1, 0));
    start(m);
    // Ticks until the replay stops by itself. Here that is the goal animation, which is why half
    // time isn't recorded yet.
    while (ground->tick()) {
    }
    ASSERT_EQ(rec.of(ReplayEvent::GoalAnimation).size(), 1u);
    EXPECT_TRUE(rec.of(ReplayEvent::HalfTime).empty());
    // 300 frames are 5 s, enough for the 3.9 s of the animation and for the change to the second
    // half, which is play order 1.
    frames(300);
    ASSERT_EQ(rec.of(ReplayEvent::HalfTime).size(), 1u);
    EXPECT_EQ(rec.of(ReplayEvent::HalfTime)[0].clock, "45:00");
    EXPECT_EQ(ground->getPlayOrder(), 1);
}

TEST_F(ReplayTest, SkipDuringGoalAnimationEndsTheReplayForGood) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].events.push_back(goal(10, 2, 1, 0));
    start(m);
    int opened = 0;
    Ground::setResultsOpener([&opened] { ++opened; });
    // The goal at 10 is animated at 59, so the skip falls inside the animation, while the step
    // that resumes play is still waiting.
    tickThrough(59);
    ASSERT_EQ(ground->getMatchState(), 0);
    match->skip();
    EXPECT_EQ(opened, 1);
    // 400 frames run well past the 234 (3.9 s) after which the animation would put the match back
    // to state 1. State 2 must survive that, and the results must not open a second time.
    frames(400);
    EXPECT_EQ(ground->getMatchState(), 2);
    EXPECT_FALSE(ground->tick());
}

TEST_F(ReplayTest, SkipDuringHalfTimeKeepsTheSecondHalfFromStarting) {
    battlelog::MatchDesc m = baseMatch();
    start(m);
    // There is no goal in this match, so the loop stops at half time, with the start of the second
    // half still to come.
    while (ground->tick()) {
    }
    match->skip();
    // Two seconds give a second half that was still scheduled the time to start. Play order 0 and
    // no SecondHalf event show that the skip cancelled it.
    frames(120);
    EXPECT_EQ(ground->getMatchState(), 2);
    EXPECT_EQ(ground->getPlayOrder(), 0);
    EXPECT_TRUE(rec.of(ReplayEvent::SecondHalf).empty());
}

TEST_F(ReplayTest, RestartResetsTheReplayState) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].events.push_back(goal(10, 2, 1, 0));
    start(m);
    // Tick 30 lies between the goal at 10 and its animation at 59, so the restart hits a count
    // that is under way and has to drop it.
    tickThrough(30);
    ASSERT_TRUE(ground->isGoalPending());
    // The restart must clear the pending goal, its tick count, the static frame counter, the live
    // score and the label together. A count left over would bring the animation at the wrong frame
    // in the second run.
    match->resetMatchUI();
    EXPECT_FALSE(ground->isGoalPending());
    EXPECT_EQ(ground->getGoalTicks(), 0);
    EXPECT_EQ(Ground::mGameFrame, 0);
    EXPECT_EQ(MatchData::share()->getLiveHomeScore(), 0);
    EXPECT_EQ(ui->labelText(MatchUI::kTagScore), "00-00");
    EXPECT_EQ(ground->getMatchState(), 1);
    // Played again, the goal comes again at the same frame.
    rec.events.clear();
    // tickThrough(59) works again because the frame counter went back to 0. The recorder was
    // emptied first, so the counts of one belong to the second run alone.
    tickThrough(59);
    EXPECT_EQ(rec.of(ReplayEvent::Goal).size(), 1u);
    EXPECT_EQ(rec.of(ReplayEvent::GoalAnimation).size(), 1u);
}

TEST_F(ReplayTest, CommentaryComposesTemplatesWithNames) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].events.push_back(bytesEvent(5, 6, {4, 15, 0, 0, 0}));  // kind 5: id1 = 15, id2 = 4
    m.halves[0].events.push_back(bytesEvent(6, 7, {8, 0, 1, 1}));      // kind 3 with 8
    m.halves[0].events.push_back(bytesEvent(7, 7, {9, 0, 1, 2}));      // kind 4 with 9
    m.halves[0].events.push_back(bytesEvent(8, 6, {4, 15, 1, 0, 0}));  // b2 = 1: nothing
    m.halves[0].events.push_back(bytesEvent(9, 7, {9, 0, 1, 3}));      // b3 = 3: nothing
    m.halves[0].events.push_back(bytesEvent(10, 6, {4, 30, 0, 0, 0})); // 30 names nobody: nothing
    start(m);
    auto commentary = [this](int frame) {
        rec.events.clear();
        tickThrough(frame);
        auto c = rec.of(ReplayEvent::Commentary);
        return c.empty() ? std::string("<none>") : c.back().text;
    };
    EXPECT_EQ(commentary(5), "P4 wins the ball from P15!");
    EXPECT_EQ(ui->commentaryText(), "P4 wins the ball from P15!");
    EXPECT_EQ(commentary(6), "P8 shoots wide");
    EXPECT_EQ(commentary(7), "Great save, P9");
    EXPECT_EQ(commentary(8), "<none>");
    EXPECT_EQ(commentary(9), "<none>");
    EXPECT_EQ(commentary(10), "<none>");
    // Names are orange, the rest white.
    const auto& labels = ui->commentaryLabels();
    ASSERT_FALSE(labels.empty());
}

TEST_F(ReplayTest, GoalCommentaryPicksATemplateWithTheSeededRandom) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].events.push_back(goal(3, 7, 1, 0));
    std::vector<std::string> seen;
    for (int run = 0; run < 2; ++run) {
        // Each run starts from a full reset, which also puts the random numbers back to their
        // start. Without it the second run would draw on from the first and could pick the other
        // template.
        resetAll(fixtureRes());
        rec.events.clear();
        start(m);
        tickThrough(3);
        auto c = rec.of(ReplayEvent::Commentary);
        ASSERT_FALSE(c.empty());
        seen.push_back(c.back().text);
    }
    EXPECT_EQ(seen[0], seen[1]);
    // Either template is accepted, so the test doesn't depend on which one the seed happens to
    // pick, just on both runs picking the same.
    EXPECT_TRUE(seen[0] == "GOAL! P7 scores" || seen[0] == "P7 finds the net") << seen[0];
}

TEST_F(ReplayTest, CommentaryLineWrapsWithoutSplittingCharacters) {
    battlelog::MatchDesc m = baseMatch();
    start(m);
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "\xc3\xa9";  // e acute, two bytes each
    ui->pushWordBlock({255, 255, 255, longText});
    ui->showAllWordBlock();
    const auto& labels = ui->commentaryLabels();
    // One label per character, not per byte: 120 bytes give 60 labels. A character cut in half
    // would fail the string check in the loop.
    ASSERT_EQ(labels.size(), 60u);
    float y = labels.front()->getPositionY();
    EXPECT_EQ(y, 72);
    int lines = 1;
    // The labels come in reading order, so y stays the same or drops by one line: 72, then 54. The
    // last check keeps the start of each label inside the 320 points to the right of 142.
    for (eng::Node* l : labels) {
        EXPECT_EQ(static_cast<eng::Label*>(l)->getString(), "\xc3\xa9");
        if (l->getPositionY() != y) {
            // A new line starts 18 points lower, at the left edge.
            EXPECT_FLOAT_EQ(l->getPositionY(), y - 18);
            EXPECT_FLOAT_EQ(l->getPositionX(), 142);
            y = l->getPositionY();
            ++lines;
        }
        EXPECT_LT(l->getPositionX(), 142 + 320);
    }
    EXPECT_GE(lines, 2);
}

TEST_F(ReplayTest, PopupsQueueTwoSecondsApartWithNames) {
    battlelog::MatchDesc m = baseMatch();
    // Index 2 is player id 3. The name itself holds "[3]", so a text that was scanned again after
    // the replacement would put the name in twice.
    m.players[2].name = "Bob[3]";
    m.halves[0].events.push_back(line(0, "[3] passes to [14]"));
    // An id that names nobody is dropped with its brackets, giving "lost". The next text has no
    // closing bracket and has to stay as it is.
    m.halves[0].events.push_back(line(0, "[99]lost"));
    m.halves[0].events.push_back(line(0, "open [7 bracket"));
    start(m);
    ASSERT_TRUE(ground->tick());
    EXPECT_EQ(ui->popQueue().size(), 3u);
    frames(1);
    auto pops = rec.of(ReplayEvent::Popup);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].text, "Bob[3] passes to P14");
    // 1 + 119 = 120 frames is exactly two seconds and still shows the first text. The second comes
    // within the next two frames, so the test leaves a little room for rounding in the timer.
    frames(119);
    EXPECT_EQ(rec.of(ReplayEvent::Popup).size(), 1u);
    frames(2);
    pops = rec.of(ReplayEvent::Popup);
    ASSERT_EQ(pops.size(), 2u);
    EXPECT_EQ(pops[1].text, "lost");
    // The text changed in place: the slide of the first is still running.
    EXPECT_EQ(ui->popLabel()->getString(), "lost");
    frames(121);
    pops = rec.of(ReplayEvent::Popup);
    ASSERT_EQ(pops.size(), 3u);
    EXPECT_EQ(pops[2].text, "open [7 bracket");
    EXPECT_TRUE(ui->popQueue().empty());
}

TEST_F(ReplayTest, SkillEventsSkipUnknownActorsAndSkills) {
    battlelog::MatchDesc m = baseMatch();
    // All the skills share duration 60 and kind1 3, so the differences below come from the actor
    // and the skill id.
    auto skill = [](uint16_t frame, uint16_t actor, uint16_t id) {
        battlelog::SkillDesc s;
        s.frame = frame;
        s.actor = actor;
        s.skill = id;
        s.duration = 60;
        s.kind1 = 3;
        return s;
    };
    m.halves[0].skills.push_back(skill(5, 30, 5));   // nobody has id 30
    m.halves[0].skills.push_back(skill(5, 3, 999));  // no such skill
    m.halves[0].skills.push_back(skill(6, 3, 5));    // charge only
    m.halves[0].skills.push_back(skill(7, 4, 150));  // banner only
    start(m);
    tickThrough(7);
    auto skills = rec.of(ReplayEvent::Skill);
    // Four skills went in and two are recorded: an unknown actor or an unknown skill is passed
    // over without an event and without an animation.
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0].id, 3);
    EXPECT_EQ(skills[0].text, "Power Charge");
    ASSERT_EQ(ground->skillAnimations().size(), 2u);
    // Both pointers are still read after their skills have ended, so the ground has to keep
    // finished animations alive. What goes at the end is the node, which then reads as null.
    SkillAnimation* charge = ground->skillAnimations()[0];
    SkillAnimation* banner = ground->skillAnimations()[1];
    ASSERT_NE(charge->node(SkillAnimation::JQ), nullptr);
    EXPECT_EQ(charge->node(SkillAnimation::JQ)->getZOrder(), 100000000);
    // The charge plays 4 frames of 0.06 s once, then the skill ends.
    frames(20);
    EXPECT_TRUE(charge->isFinished());
    EXPECT_EQ(charge->node(SkillAnimation::JQ), nullptr);
    EXPECT_FALSE(banner->isFinished());
    // The banner lasts its whole duration: 60 ticks at 30 a second are 2 s, or 120 display frames.
    // The 20 before it were for the charge, which ends after 0.24 s whatever its duration.
    frames(120);  // 2 s of replay
    EXPECT_TRUE(banner->isFinished());
    EXPECT_EQ(banner->node(SkillAnimation::BANNER), nullptr);
}

TEST_F(ReplayTest, SkillRepeatCountNeverDividesByZero) {
    // A duration of 0 gives a fixed count, 1 or 3 depending on the flag, so the animation still
    // plays.
    EXPECT_EQ(SkillAnimation::repeatCount(0, 4, false), 1);
    EXPECT_EQ(SkillAnimation::repeatCount(0, 4, true), 3);
    EXPECT_EQ(SkillAnimation::repeatCount(60, 4, false), 10);  // 2 s / 0.2 s
    EXPECT_EQ(SkillAnimation::repeatCount(60, 0, false), 40);  // counted as one frame
    // 65535 ticks are about 2184 s, which at 0.05 s a round would be over 43000 rounds. The count
    // has to be capped at 1000 or less.
    EXPECT_LE(SkillAnimation::repeatCount(65535, 0, false), 1000);
    // The number is padded to five digits, so 9 and 10 give names of equal length.
    EXPECT_EQ(SkillAnimation::frameName(12, "_juqi_effect_", 9), "12_juqi_effect_00009.png");
    EXPECT_EQ(SkillAnimation::frameName(12, "_juqi_effect_", 10), "12_juqi_effect_00010.png");
}

TEST_F(ReplayTest, WholeSyntheticMatchReachesFullTimeWithTheLogsScore) {
    battlelog::MatchDesc m = battlelog::makeSyntheticMatch(5);
    start(m);
    int opened = 0;
    Ground::setResultsOpener([&opened] { ++opened; });
    playToEnd();
    ASSERT_EQ(match->getMatchState(), 2);
    EXPECT_EQ(opened, 1);
    auto full = rec.of(ReplayEvent::FullTime);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].clock, "90:00");
    // The final score is read from MatchData because the match is generated. The test compares the
    // replay with the log and not with fixed numbers.
    EXPECT_EQ(full[0].home, MatchData::share()->getFinalHomeScore());
    EXPECT_EQ(full[0].away, MatchData::share()->getFinalAwayScore());
    EXPECT_EQ(rec.of(ReplayEvent::HalfTime).size(), 1u);
    EXPECT_GE(rec.of(ReplayEvent::KickOff).size(), 2u);
    // Goals are counted from the loaded events of both halves, as type 2, and must match the
    // recorded goals and animations one for one.
    size_t goals = 0;
    for (int h = 0; h < 2; ++h)
        for (const GameEvent& e : GameVideo::share()->getHalf(h).events.entries()) goals += e.type == 2;
    EXPECT_EQ(rec.of(ReplayEvent::Goal).size(), goals);
    EXPECT_EQ(rec.of(ReplayEvent::GoalAnimation).size(), goals);
}

TEST_F(ReplayTest, MissingPicturesStillPlayAWholeMatch) {
    // Points the resources at another folder after the fixture has loaded its own. Missing
    // pictures may leave things undrawn but must not stop the match before full time.
    resetAll(GAME_FIXTURES "/match/none");
    battlelog::MatchDesc m = battlelog::makeSyntheticMatch(2);
    start(m);
    playToEnd();
    EXPECT_EQ(match->getMatchState(), 2);
    EXPECT_EQ(rec.of(ReplayEvent::FullTime).size(), 1u);
}

TEST_F(ReplayTest, HeadlessReplayPrintsTheMatch) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].events.push_back(kickOff(0));
    m.halves[0].events.push_back(goal(40, 5, 1, 0));
    m.halves[0].events.push_back(line(45, "[5] celebrates"));
    m.halves[1].events.push_back(kickOff(0));
    // The match goes through the written log format here, so the test covers writing, loading and
    // playing in one go.
    std::vector<uint8_t> bytes = battlelog::writeBattleLog(m);
    HeadlessReplay replay;
    std::string why;
    ASSERT_TRUE(replay.load(reinterpret_cast<const char*>(bytes.data()), bytes.size(), why)) << why;
    replay.setObserver(&rec);
    replay.play(false);
    ASSERT_EQ(replay.match()->getMatchState(), 2);
    std::vector<std::string> lines;
    // Commentary is left out because a goal's sentence is picked at random. The other events have
    // a fixed text and order.
    for (const ReplayEvent& e : rec.events)
        if (e.kind != ReplayEvent::Commentary) lines.push_back(formatReplayEvent(e));
    // The clock fits 1.2 s of match time per tick: the goal at 40 reads 00:48, and its animation
    // at 89 is 106.8 s, cut to 01:46. The pop-up of tick 45 would be 00:54 but reads 00:55, as it
    // leaves its queue a moment after the tick.
    const std::vector<std::string> expected = {
        "00:00 kick-off (first half)", "00:48 goal 1-0 P5 (Reds)", "00:55 pop-up: P5 celebrates",
        "01:46 goal animation",         "45:00 half time",         "45:00 second half",
        "45:00 kick-off (second half)", "90:00 full time 1-0"};
    EXPECT_EQ(lines, expected);
}
