// The tutorial script read from XML: steps by attribute position, events by
// element name, steps the player has finished left out, lookups and pops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "eng/Log.h"
#include "guide/GuideConfig.h"

namespace {

// GuideConfig and MNetData are singletons that outlive a test. Both are destroyed before and after
// each one, so no steps or player data carry over.
class GuideConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Swallows the log output during a test, such as that of the broken script; TearDown takes
        // the sink off again.
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        GuideConfig::destroy();
        MNetData::destroy();
    }
    void TearDown() override {
        GuideConfig::destroy();
        MNetData::destroy();
        eng::setLogSink(nullptr);
    }
    // The guide step has to be set before the load, because steps below it are dropped while
    // reading; the default 0 keeps all steps used here. The returned table belongs to the
    // singleton and is gone after destroy(). The check is an EXPECT since a gtest ASSERT can't be
    // used in a function that returns a value.
    GuideConfig* load(const std::string& body, int guideStep = 0) {
        MNetData::share()->mUserInfo.guideStep = guideStep;
        GuideConfig* c = GuideConfig::share();
        EXPECT_TRUE(c->loadFromBytes("<guide>" + body + "</guide>"));
        return c;
    }
};

struct StepCase {
    const char* row;
    int step, level;
    bool linkFront, newStep;
};

}  // namespace

TEST_F(GuideConfigTest, StepAttributesAreReadByPositionAndOnlyExactTrueCounts) {
    // The attribute names differ between rows on purpose: only their order counts. The third and
    // fourth are flags that may be missing, and "True" or "1" reads as false.
    const StepCase cases[] = {
        {"<s a=\"3\" b=\"2\"/>", 3, 2, false, false},
        {"<s a=\"3\" b=\"2\" c=\"true\"/>", 3, 2, true, false},
        {"<s x=\"4\" y=\"1\" z=\"false\" w=\"true\"/>", 4, 1, false, true},
        {"<s a=\"5\" b=\"1\" c=\"True\" d=\"1\"/>", 5, 1, false, false},
    };
    for (const StepCase& c : cases) {
        // Starts each row with an empty table, so the single step found below is the row's own.
        GuideConfig::destroy();
        GuideConfig* cfg = load(c.row);
        ASSERT_EQ(cfg->steps().size(), 1u) << c.row;
        const GuideStep* s = cfg->steps().front();
        EXPECT_EQ(s->step, c.step) << c.row;
        EXPECT_EQ(s->level, c.level) << c.row;
        EXPECT_EQ(s->linkFront, c.linkFront) << c.row;
        EXPECT_EQ(s->newStep, c.newStep) << c.row;
    }
}

TEST_F(GuideConfigTest, FinishedStepsAreLeftOutAndTwoOfOneIdKeptInOrder) {
    GuideConfig* c = load(
        "<s a=\"1\" b=\"1\"/><s a=\"4\" b=\"1\"/><s a=\"5\" b=\"3\"/><s a=\"5\" b=\"3\" c=\"true\"/><s a=\"6\" b=\"3\"/>",
        5);
    std::vector<int> ids;
    for (const GuideStep* s : c->steps()) ids.push_back(s->step);
    // With the guide step at 5, steps 1 and 4 are finished and left out; 5 itself is still to be
    // played and stays.
    EXPECT_EQ(ids, (std::vector<int>{5, 5, 6}));
    EXPECT_FALSE(c->steps().front()->linkFront);
    EXPECT_TRUE((*std::next(c->steps().begin()))->linkFront);
    // Both steps have id 5 and level 3, so only the linkFront flag tells them apart in these
    // lookups.
    EXPECT_EQ(c->getGuideStepFromSLAndNotLinkFront(5, 3), c->steps().front());
    EXPECT_EQ(c->getGuideStepFromLinkFront(5), *std::next(c->steps().begin()));
    EXPECT_EQ(c->getGuideStepFromLinkFrontAndLevel(5, 3), *std::next(c->steps().begin()));
    // The id and the flag match here but the level doesn't, and there is no fallback to a near
    // match.
    EXPECT_EQ(c->getGuideStepFromLinkFrontAndLevel(5, 2), nullptr);
    EXPECT_EQ(c->getGuideStepFromSLAndNotLinkFront(5, 2), nullptr);
    // No row has a fourth attribute, so no step counts as new.
    EXPECT_EQ(c->getGuideStepFromNewStep(5), nullptr);
    // The second argument picks the key: 0 compares the level, 1 the id, and 2 finds nothing. The
    // first match in script order wins, so level 3 gives the front step.
    EXPECT_EQ(c->getGuideStep(3, 0), c->steps().front());  // by level
    EXPECT_EQ(c->getGuideStep(6, 1), c->steps().back());   // by id
    EXPECT_EQ(c->getGuideStep(6, 2), nullptr);
}

TEST_F(GuideConfigTest, PopRemovesOnlyTheFirstOfTwoStepsWithTheId) {
    GuideConfig* c = load("<s a=\"7\" b=\"1\"><event_commit/></s><s a=\"7\" b=\"2\"/>");
    c->popGuideStep(7, 1);
    ASSERT_EQ(c->steps().size(), 1u);
    // The two steps differ in level, so the level left over shows which one went.
    EXPECT_EQ(c->steps().front()->level, 2);
    c->popGuideStep(9, 1);  // nothing of that id
    EXPECT_EQ(c->steps().size(), 1u);
}

TEST_F(GuideConfigTest, EventsByElementNameInOrderAndTheirFields) {
    GuideConfig* c = load(
        "<s a=\"1\" b=\"1\">"
        "<event_talk x=\"10\" y=\"20\" w=\"300\">"
        "<l r=\"255\" g=\"0\" b=\"0\">red</l><l>plain</l><l r=\"1\" g=\"2\" b=\"3\" s=\"20\">big</l><l r=\"300\"/>"
        "</event_talk>"
        "<unknown/>"
        "<event_click x=\"1.5\" y=\"2\" w=\"80\" h=\"40.25\" v=\"7\" a=\"up\" e=\"x\">tap</event_click>"
        "<event_click x=\"5\" y=\"6\"/>"
        "<event_commit/>"
        "<event_setstep>12</event_setstep><event_setstep/>"
        "</s>");
    ASSERT_EQ(c->steps().size(), 1u);
    const std::list<GuideEvent*>& ev = c->steps().front()->events;
    std::vector<int> ids;
    for (const GuideEvent* e : ev) ids.push_back(e->getEventId());
    // Talk is 1, click 2, commit 3 and set-step 4. The unknown element leaves no entry and doesn't
    // stop the ones after it.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 2, 3, 4, 4}));

    auto it = ev.begin();
    // The static casts from here on rely on the order of ids checked above; a change to the
    // script's events has to be followed here.
    auto* talk = static_cast<TalkEvent*>(*it++);
    EXPECT_EQ(talk->x, 10);
    EXPECT_EQ(talk->y, 20);
    EXPECT_EQ(talk->w, 300);
    // The talk element gives no h, and a missing number reads as 0.
    EXPECT_EQ(talk->h, 0);
    const std::vector<ContentNode>& lines = talk->getContentNodeVec();
    ASSERT_EQ(lines.size(), 4u);
    // Three attributes: red and size 0; none: white and 16.
    EXPECT_EQ(lines[0].red, 255);
    EXPECT_EQ(lines[0].green, 0);
    EXPECT_EQ(lines[0].fontSize, 0);
    EXPECT_EQ(lines[0].text, "red");
    EXPECT_EQ(lines[1].red, 255);
    EXPECT_EQ(lines[1].blue, 255);
    EXPECT_EQ(lines[1].fontSize, 16);
    EXPECT_EQ(lines[2].blue, 3);
    EXPECT_EQ(lines[2].fontSize, 20);
    // 300 = 256 + 44, so 44 is left.
    EXPECT_EQ(lines[3].red, 300 & 0xff);  // a colour part is its low 8 bits
    EXPECT_EQ(lines[0].charCount, 0);

    auto* click = static_cast<ClickEvent*>(*it++);
    EXPECT_FLOAT_EQ(click->x, 1.5f);
    EXPECT_FLOAT_EQ(click->h, 40.25f);
    EXPECT_EQ(click->value, 7);
    EXPECT_EQ(click->arrow, "up");
    EXPECT_EQ(click->text, "tap");
    auto* bare = static_cast<ClickEvent*>(*it++);
    // Without the other attributes the sizes are 0 and the arrow is empty; the event is still
    // created.
    EXPECT_EQ(bare->x, 5);
    EXPECT_EQ(bare->w, 0);
    EXPECT_TRUE(bare->arrow.empty());
    ++it;  // commit
    EXPECT_EQ(static_cast<SetStepEvent*>(*it++)->step, 12);
    // An element without text gives step 0 rather than being dropped.
    EXPECT_EQ(static_cast<SetStepEvent*>(*it++)->step, 0);
}

TEST_F(GuideConfigTest, BrokenFileLeavesTheTableEmptyAndALaterLoadTriesAgain) {
    GuideConfig* c = GuideConfig::share();
    // Cut off inside a tag, so parsing fails.
    EXPECT_FALSE(c->loadFromBytes("<guide><s a=\"1\""));
    EXPECT_FALSE(c->isLoaded());
    EXPECT_TRUE(c->steps().empty());
    // Same object, with no destroy() in between: a failed load must not block the next one.
    EXPECT_TRUE(c->loadFromBytes("<guide><s a=\"1\" b=\"1\"/></guide>"));
    EXPECT_EQ(c->steps().size(), 1u);
}
