// The tutorial controller on the root layer's real pump: when a step starts,
// how it ends, what reaches the stand-in game server and in which order, the
// step after, and touch input on after every road that ends a step.
#include <cstdio>

#include "app/ScreenSlots.h"
#include "guide/GuideFixture.h"
#include "matchroad/PreMatchReady.h"
#include "standin/SceneQuery.h"
#include "widgets/MButton.h"

using guidetest::GuideFixture;

namespace {

const char* const kTalk = "<event_talk><l>Hello</l></event_talk>";

std::string step(int id, int level, const char* flags, const std::string& events) {
    return "<s a=\"" + std::to_string(id) + "\" b=\"" + std::to_string(level) + "\" " + flags + ">" + events + "</s>";
}

class GuideRoadController : public GuideFixture {
protected:
    // A finger on the overlay's skip button; its request is queued at once.
    void tapSkip() {
        auto* skip = dynamic_cast<MButton*>(overlay()->getChildByTag(Guide::kTagSkip));
        ASSERT_NE(skip, nullptr);
        ASSERT_TRUE(touchinjector::tapRect(skip->touchRect()));
    }
};

}  // namespace

TEST_F(GuideRoadController, FirstEntryStartsTheStepOfTheGuideStepAndLevelOnly) {
    struct Case {
        int level;
        const char* expectText;  // the talk shown, "" for none
    } cases[] = {{2, "level two"}, {1, "level one"}, {5, ""}};
    for (const Case& c : cases) {
        dropGuide();
        user().guideStep = 3;
        user().lv = c.level;
        script(step(3, 1, "", "<event_talk><l>level one</l></event_talk>") +
               step(3, 2, "", "<event_talk><l>level two</l></event_talk>") +
               step(3, 2, "c=\"true\"", "<event_talk><l>after the match</l></event_talk>"));
        key()->startGuideIntoMainUIJustNow();
        EXPECT_FALSE(key()->firstEntry);
        if (!*c.expectText) {
            EXPECT_EQ(overlay(), nullptr) << c.level;
            EXPECT_FALSE(key()->guiding);
            continue;
        }
        ASSERT_NE(overlay(), nullptr) << c.level;
        ASSERT_NE(overlay()->getTalkPanel(), nullptr);
        frames(1);
        overlay()->getTalkPanel()->setTypeWordsOver();
        frames(4);
        EXPECT_EQ(typedText(), c.expectText);
        EXPECT_TRUE(touchOn());
        ml->goOutGuide();
    }
}

TEST_F(GuideRoadController, NormalEndReportsTheOldStepAdvancesAndChainsANewStep) {
    user().guideStep = 3;
    script(step(3, 2, "", kTalk) + step(4, 9, "c=\"false\" d=\"true\"", "<event_talk><l>next</l></event_talk>"));
    key()->startGuide();
    ASSERT_NE(overlay(), nullptr);
    finishTalk();
    EXPECT_TRUE(key()->ended);
    EXPECT_FALSE(touchOn());  // off until the step is swapped
    frames(1);
    EXPECT_EQ(user().guideStep, 4);
    // The newStep step of 4 started at once, whatever the level.
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(key()->guiding);
    EXPECT_TRUE(touchOn());
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports(), (std::vector<int>{3}));
    EXPECT_EQ(GuideConfig::share()->getGuideStep(3, 1), nullptr);  // played once per load
}

TEST_F(GuideRoadController, AQueuedPromptHoldsTheNextStep) {
    user().guideStep = 3;
    script(step(3, 2, "", kTalk) + step(4, 2, "c=\"false\" d=\"true\"", kTalk));
    key()->startGuide();
    MainLayer::featureHooks().isFuncOpenLevel = [](int) { return true; };
    ml->pushFuncPromptDialogType(5, 20);
    finishTalk();
    frames(1);
    EXPECT_EQ(user().guideStep, 4);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(key()->guiding);
    EXPECT_NE(ml->getChildByTag(MainLayer::kTagFuncPrompt), nullptr);
    EXPECT_TRUE(touchOn());
    // A later start point plays it.
    ml->goOutFuncPromptDialog();
    key()->startGuideAfterPrompt();
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(GuideRoadController, SkipAdvancesOnlyOnItsOwnAnswer) {
    user().guideStep = 3;
    script(step(3, 2, "", kTalk));
    key()->startGuide();
    frames(1);
    tapSkip();
    EXPECT_TRUE(key()->skipRequested);
    EXPECT_EQ(user().guideStep, 3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports(), (std::vector<int>{3}));
    EXPECT_EQ(user().guideStep, 4);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(key()->skipRequested);
    EXPECT_TRUE(touchOn());
    // Another answer of the call without a skip changes nothing.
    key()->reportStep(4);
    ASSERT_TRUE(settle());
    EXPECT_EQ(user().guideStep, 4);
}

TEST_F(GuideRoadController, AFailedSkipThenACommitsAnswerLeaveTheStep) {
    int answered = 0;
    server.respond("task/leadStep", [&answered](const testsupport::RecordedRequest&) {
        return testsupport::CannedAnswer::json(answered++ == 0 ? R"({"code":1,"msg":"guide_err"})" : guidetest::kOk);
    });
    user().guideStep = 3;
    script(step(3, 2, "", kTalk));
    key()->startGuide();
    frames(1);
    tapSkip();
    key()->reportStep(3);  // a commit right behind it
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports(), (std::vector<int>{3, 3}));
    EXPECT_EQ(user().guideStep, 3);
    EXPECT_FALSE(key()->skipRequested);  // the player may skip again
    EXPECT_NE(overlay(), nullptr);
    ml->hideDialog();
    EXPECT_TRUE(touchOn());
}

TEST_F(GuideRoadController, ACommitInFlightAtTheEndAndTwoCommitsAllReachTheServerInOrder) {
    user().guideStep = 3;
    script(step(3, 2, "", "<event_commit/><event_commit/><event_setstep>6</event_setstep>"));
    key()->startGuide();
    // Both commits, the set-step, then the end on the next frame.
    frames(1);
    EXPECT_EQ(user().guideStep, 7);
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports(), (std::vector<int>{3, 3, 6}));
    EXPECT_TRUE(touchOn());
}

TEST_F(GuideRoadController, AMatchBetweenPlaysTheContinuationAndAdvancesByOne) {
    user().guideStep = 3;
    script(step(3, 2, "", kTalk + std::string("<event_click x=\"0\" y=\"0\" w=\"50\" h=\"50\"/>")) +
           step(3, 2, "c=\"true\"", kTalk));
    key()->startGuideIntoMainUIJustNow();
    key()->endGuideWithToMatch();
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(key()->toMatch);
    EXPECT_EQ(user().guideStep, 3);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(touchOn());
    // The next city entry.
    key()->startGuideIntoMainUIJustNow();
    ASSERT_NE(overlay(), nullptr);
    finishTalk();
    frames(1);
    EXPECT_EQ(user().guideStep, 4);
    EXPECT_FALSE(key()->toMatch);
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports(), (std::vector<int>{3, 3}));
}

TEST_F(GuideRoadController, APausedStepComesBackWithTheEventAfterTheOneOnShow) {
    user().guideStep = 3;
    script(step(3, 2, "", kTalk + std::string("<event_click x=\"0\" y=\"0\" w=\"50\" h=\"50\"/>")));
    key()->startGuide();
    key()->paused = true;
    frames(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(key()->guiding);
    EXPECT_TRUE(touchOn());
    key()->startGuideIntoMainUIJustNow();  // a later entry
    ASSERT_NE(overlay(), nullptr);
    EXPECT_FALSE(key()->paused);
    EXPECT_EQ(overlay()->getCurrentEventId(), GuideEvent::Click);
}

TEST_F(GuideRoadController, TakingTheOverlayDownAnotherWayLeavesTouchOn) {
    user().guideStep = 3;
    script(step(3, 2, "", kTalk));
    key()->startGuide();
    finishTalk();  // past the last event: touch off until the end
    ASSERT_FALSE(touchOn());
    ml->goOutGuide();  // a screen takes the overlay down first
    EXPECT_TRUE(touchOn());

    // The account switch: controller and script gone, read again after.
    key()->startGuide();
    DownloadTask::share()->switchAccount();
    frames(1);
    EXPECT_FALSE(GuideKey::exists());
    EXPECT_TRUE(touchOn());
    EXPECT_FALSE(GuideConfig::share()->isLoaded());
}

// The pre-match screen's close button, tapped through the hole of a click
// event over it: the step pauses, the pump takes the overlay down on the
// next frame, and a later start brings the step back with its next event.
TEST_F(GuideRoadController, ThePreMatchCloseButtonPausesTheRunningStep) {
    screens::fill<screens::Op::gotoPreMatchReadyFromFootballStar>(
        [](int a, int c) { return PreMatchReady::create(a, c, 0, 1); });
    for (const bool stepRuns : {true, false}) {
        SCOPED_TRACE(stepRuns ? "a step runs" : "no step");
        dropGuide();
        user().guideStep = 3;
        ml->gotoPreMatchReadyFromFootballStar(9, 2);  // closes at once, no request
        frames(70);                                   // past its slide-in
        auto* pre = dynamic_cast<PreMatchReady*>(ml->getChildByTag(1028));
        ASSERT_NE(pre, nullptr);
        const eng::Vec2 c = scenequery::worldCenter(pre->closeButton());
        char click[160];
        std::snprintf(click, sizeof click, "<event_click x=\"%d\" y=\"%d\" w=\"40\" h=\"40\"/>",
                      static_cast<int>(c.x) - 20, static_cast<int>(c.y) - 20);
        script(step(3, 2, "", std::string(click) + "<event_talk><l>one</l></event_talk><event_talk><l>two</l></event_talk>"));
        if (stepRuns) {
            key()->startGuide();
            ASSERT_NE(overlay(), nullptr);
            ASSERT_EQ(overlay()->getCurrentEventId(), GuideEvent::Click);
        }
        touchinjector::tap(c);
        EXPECT_EQ(ml->getChildByTag(1028), nullptr);  // the tap reached the button
        frames(1);
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_TRUE(touchOn());
        EXPECT_EQ(key()->guiding, stepRuns);
        EXPECT_EQ(key()->paused, stepRuns);
        if (!stepRuns) continue;
        EXPECT_FALSE(key()->events.empty());  // the step is kept, not ended
        frames(3);
        EXPECT_EQ(overlay(), nullptr);  // the poll does not bring it back
        EXPECT_TRUE(reports().empty());
        key()->startGuide();
        ASSERT_NE(overlay(), nullptr);
        EXPECT_FALSE(key()->paused);
        EXPECT_EQ(overlay()->getCurrentEventId(), GuideEvent::Talk);
        ml->goOutGuide();
    }
}
