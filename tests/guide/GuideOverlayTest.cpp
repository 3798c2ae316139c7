// The tutorial overlay: what passes its veil, the talk's typing and layout,
// the click panel's arrow, the skip button, and the events that act at once.
#include "guide/GuideFixture.h"

#include "eng/Label.h"
#include "eng/Layer.h"
#include "eng/Snapshot.h"
#include "widgets/MButton.h"

using guidetest::GuideFixture;

namespace {

// A control under the overlay that counts the touches reaching it.
class Target : public LBase {
public:
    static Target* create() {
        auto* t = new Target();
        t->init();
        t->autorelease();
        return t;
    }
    // Nothing to build; the control exists only to receive touches.
    void CreateLayer() override {}
    // Counts first, then claims the touch by returning true.
    bool onTouchBegan(eng::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class GuideRoadOverlay : public GuideFixture {
protected:
    // Plays the events as step 1 of level 2, which matches the guide step set here and the level 2
    // set in SetUp. The guide step comes first because the loader leaves out steps below it.
    // Events that act at once are already done when this returns.
    void play(const std::string& events) {
        user().guideStep = 1;
        script("<s a=\"1\" b=\"2\">" + events + "</s>");
        key()->startGuide();
        ASSERT_NE(overlay(), nullptr);
    }
};

}  // namespace

TEST_F(GuideRoadOverlay, TouchesThroughTheVeil) {
    Target* below = Target::create();
    ml->addChild(below, 0, 4242);
    // Only a tap inside a hole reaches the control below and sets the overlay waiting. The first
    // case has zero width and so no hole, the third has a hole but is tapped beside it.
    struct Case {
        const char* click;
        float x, y;
        bool reachesBelow;
        bool waits;
    } cases[] = {
        {"<event_click x=\"100\" y=\"100\" w=\"0\" h=\"50\"/>", 110, 110, false, false},  // no hole
        {"<event_click x=\"100\" y=\"100\" w=\"80\" h=\"50\"/>", 120, 120, true, true},   // inside
        {"<event_click x=\"100\" y=\"100\" w=\"80\" h=\"50\"/>", 300, 300, false, false}, // outside
    };
    for (const Case& c : cases) {
        // Drops the last case's controller and script and turns touch on again, so each case
        // starts afresh.
        dropGuide();
        below->touches = 0;
        play(std::string(c.click) + "<event_talk><l>next</l></event_talk>");
        // True for the second and third case: a hole depends on the event's size, not on where the
        // tap lands.
        EXPECT_EQ(overlay()->hasHole(), c.reachesBelow || std::string(c.click).find("w=\"0\"") == std::string::npos);
        touchinjector::tap(c.x, c.y);
        EXPECT_EQ(below->touches, c.reachesBelow ? 1 : 0) << c.click << " at " << c.x;
        EXPECT_EQ(overlay()->isWaitingForTarget(), c.waits);
        // The next event comes only when the tapped control's screen says so.
        EXPECT_EQ(overlay()->getCurrentEventId(), GuideEvent::Click);
        // Plays the part of the tapped control's screen reporting back. It moves on only if the
        // overlay was waiting, so without a tap through the hole the click event stays.
        ml->guiding();
        EXPECT_EQ(overlay()->getCurrentEventId(), c.waits ? GuideEvent::Talk : GuideEvent::Click);
        ml->goOutGuide();
    }
}

TEST_F(GuideRoadOverlay, TheVeilIsHalfDarkWithTheHoleErasingIt) {
    play("<event_click x=\"100\" y=\"60\" w=\"80\" h=\"50\"/>");
    eng::RenderTexture* veil = overlay()->getVeil();
    ASSERT_NE(veil, nullptr);
    EXPECT_FLOAT_EQ(veil->getClearColor().a, 0.5f);
    // The hole runs from x 100 to 180 and from y 60 to 110, so 179 is just inside and 181 just
    // outside.
    EXPECT_TRUE(overlay()->insideHole(eng::Vec2(179, 109)));
    EXPECT_FALSE(overlay()->insideHole(eng::Vec2(181, 109)));
    ASSERT_NE(overlay()->getChildByTag(Guide::kTagClickPanel), nullptr);
    ASSERT_NE(overlay()->getChildByTag(Guide::kTagSkip), nullptr);
}

// The picture of a click step: the veil darkens the screen by half and the
// control to tap shows through its hole at full strength.
TEST_F(GuideRoadOverlay, AClickStepsPictureShowsTheHoleUndimmed) {
    // White underneath makes each pixel show the veil's effect directly. Its order is below the
    // overlay, which is added afterwards.
    ml->addChild(eng::LayerColor::create(eng::Color4B(255, 255, 255, 255)), 0);
    play("<event_click x=\"100\" y=\"60\" w=\"80\" h=\"50\"/>");
    eng::SnapshotImage img;
    ASSERT_TRUE(eng::renderSnapshot(nullptr, img));
    // Points one or two units to either side of the hole's edges, plus two far away, so a hole
    // that is shifted or has the wrong size shows up.
    struct Case {
        int x, y;
        bool inHole;
    } cases[] = {{140, 85, true}, {101, 61, true}, {178, 108, true},   {98, 85, false},
                 {140, 112, false}, {182, 85, false}, {400, 300, false}, {20, 400, false}};
    for (const Case& c : cases) {
        // Image rows count from the top while scene y counts from the bottom, hence the flip: y 85
        // is row height - 86.
        eng::Color4B p = img.pixel(c.x, img.height - 1 - c.y);
        // Half of 255 is about 128; the tolerance of 6 leaves room for rounding and blending.
        int want = c.inHole ? 255 : 128;
        EXPECT_NEAR(p.r, want, 6) << c.x << "," << c.y;
        EXPECT_NEAR(p.b, want, 6) << c.x << "," << c.y;
    }
}

TEST_F(GuideRoadOverlay, TheSkipButtonIsServedBeforeTheVeil) {
    // No size means no hole, so the veil lets nothing through. The tap can work only if the button
    // gets it before the veil does.
    play("<event_click x=\"100\" y=\"100\" w=\"0\" h=\"0\"/>");
    auto* skip = dynamic_cast<MButton*>(overlay()->getChildByTag(Guide::kTagSkip));
    ASSERT_NE(skip, nullptr);
    touchinjector::tapNode(skip);
    EXPECT_TRUE(key()->skipRequested);
    // The request is only queued by the tap; the overlay goes once its answer has been handled.
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports(), (std::vector<int>{1}));
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(GuideRoadOverlay, TypingACharacterATickATapFinishesASecondMovesOn) {
    play("<event_talk><l>abc</l><l r=\"255\" g=\"0\" b=\"0\" s=\"20\">de</l></event_talk>"
         "<event_click x=\"1\" y=\"1\" w=\"5\" h=\"5\"/>");
    frames(4);  // the first tick: 0.05 s after the panel came
    EXPECT_EQ(typedText(), "a");
    // Three frames make one tick, and one tick types one character.
    frames(3);  // one more
    EXPECT_EQ(typedText(), "ab");
    touchinjector::tap(400, 300);
    EXPECT_EQ(typedText(), "ab");  // finished on the next tick, not at once
    frames(3);
    EXPECT_EQ(typedText(), "abcde");
    EXPECT_TRUE(overlay()->getTalkPanel()->isTypeWordOver());
    // Colour and size follow the line; a line does not open a row.
    auto* d = static_cast<eng::Label*>(overlay()->getTalkPanel()->typed()[3]);
    EXPECT_EQ(d->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_EQ(d->getFontSize(), 20);
    EXPECT_FLOAT_EQ(d->getPosition().y, 80);
    EXPECT_EQ(overlay()->getCurrentEventId(), GuideEvent::Talk);
    // The same tap as before, but with the typing over it now goes to the next event.
    touchinjector::tap(400, 300);
    EXPECT_EQ(overlay()->getCurrentEventId(), GuideEvent::Click);
}

TEST_F(GuideRoadOverlay, RowsWrapAt510AndTheScriptKeepsItsLines) {
    // Long enough to need more than one row; the check on getTypedLines() makes sure that it did
    // wrap.
    const std::string longLine(120, 'w');
    play("<event_talk><l>" + longLine + "</l></event_talk>");
    // Asks for the rest of the text without a tap. It appears on the next tick, so the frames
    // after it are needed.
    overlay()->getTalkPanel()->setTypeWordsOver();
    frames(4);
    TalkPanel* panel = overlay()->getTalkPanel();
    ASSERT_EQ(panel->typed().size(), 120u);
    ASSERT_GT(panel->getTypedLines(), 0);
    // The first character of the second row starts again at the left.
    float firstRowY = panel->typed()[0]->getPosition().y;
    // Walks the first row, where each character has to start less than 510 from the left edge at
    // 155. The first one with another y opens the second row: back at 155 and 22 lower. The loop
    // ends there.
    for (eng::Node* n : panel->typed()) {
        if (n->getPosition().y == firstRowY) {
            EXPECT_LT(n->getPosition().x - 155, 510);
            continue;
        }
        EXPECT_FLOAT_EQ(n->getPosition().x, 155);
        EXPECT_FLOAT_EQ(n->getPosition().y, firstRowY - 22);
        break;
    }
    // Read from the script again, not from the panel: wrapping must not split or shorten the line
    // held there, since the table outlives the panel.
    auto* talk = static_cast<TalkEvent*>(GuideConfig::share()->steps().front()->events.front());
    EXPECT_EQ(talk->getContentNodeVec().size(), 1u);
    EXPECT_EQ(talk->getContentNodeVec()[0].text, longLine);
}

TEST_F(GuideRoadOverlay, NamesReplaceOnlyWholeLines) {
    // "{0}" stands for the user's name and "{m}" for the name of the player whose id is tcap. A
    // placeholder inside a longer line stays as written, and an id that isn't in the squad gives
    // an empty text.
    struct Case {
        const char* line;
        int tcap;
        const char* shown;
    } cases[] = {
        {"{0}", 0, "Coach"},
        {"Hi {0}!", 0, "Hi {0}!"},
        {"{m}", 77, "Silva"},
        {"{m}", 78, ""},  // no such player
    };
    SPlayerBaseInfo p;
    p.id = 77;
    p.name = "Silva";
    // Stored under 5 while the id is 77, so the name has to be found by id and not by key.
    MNetData::share()->squad.players[5] = p;
    for (const Case& c : cases) {
        dropGuide();
        user().tcap = c.tcap;
        play(std::string("<event_talk><l>") + c.line + "</l></event_talk>");
        overlay()->getTalkPanel()->setTypeWordsOver();
        frames(4);
        EXPECT_EQ(typedText(), c.shown) << c.line;
        ml->goOutGuide();
    }
}

TEST_F(GuideRoadOverlay, TheArrowPointsFromItsSide) {
    // The target's middle is (140, 125), and the arrow's centre lies 20 plus half its width, 32,
    // beyond the edge. For "right" that is 180 + 20 + 32 = 232, for "left" 100 - 20 - 32 = 48.
    struct Case {
        const char* arrow;
        float rotation;
        eng::Vec2 centre;  // half-width of the stand-in arrow: 32
    } cases[] = {
        {"up", 270, {140, 100 + 50 + 20 + 32}},
        {"down", 90, {140, 100 - 20 - 32}},
        {"left", 180, {100 - 20 - 32, 125}},
        {"right", 0, {180 + 20 + 32, 125}},
        {"sideways", 0, {0, 0}},
    };
    for (const Case& c : cases) {
        dropGuide();
        play(std::string("<event_click x=\"100\" y=\"100\" w=\"80\" h=\"50\" v=\"0\" a=\"") + c.arrow + "\"/>");
        auto* panel = static_cast<ClickPanel*>(overlay()->getChildByTag(Guide::kTagClickPanel));
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->getArrow(), nullptr);
        // The centres in the table hold only for an arrow 64 wide, so a different picture stops
        // the test here.
        ASSERT_FLOAT_EQ(panel->getArrow()->getContentSize().width, 64);
        EXPECT_FLOAT_EQ(panel->getArrow()->getRotation(), c.rotation) << c.arrow;
        EXPECT_EQ(panel->getArrow()->getPosition(), c.centre) << c.arrow;
        // An unknown word still creates the arrow, but it stays unturned at the origin with no
        // action running; the four known sides run one each.
        EXPECT_EQ(panel->getArrow()->getNumberOfRunningActions(), std::string(c.arrow) == "sideways" ? 0u : 1u);
        ml->goOutGuide();
    }
    dropGuide();
    // With no arrow attribute at all, no arrow is created.
    play("<event_click x=\"100\" y=\"100\" w=\"80\" h=\"50\"/>");
    EXPECT_EQ(static_cast<ClickPanel*>(overlay()->getChildByTag(Guide::kTagClickPanel))->getArrow(), nullptr);
}

TEST_F(GuideRoadOverlay, TwoCommitsSendTwoReportsThenTheNextEventShows) {
    play("<event_commit/><event_commit/><event_talk><l>after</l></event_talk>");
    // Commits wait for no tap, so both have run by now and the talk is on show before either
    // report is answered.
    EXPECT_EQ(overlay()->getCurrentEventId(), GuideEvent::Talk);
    ASSERT_TRUE(settle());
    // Both carry step 1, because a commit reports the current step without advancing it, and the
    // second isn't merged into the first.
    EXPECT_EQ(reports(), (std::vector<int>{1, 1}));
    EXPECT_TRUE(touchOn());
}
