// The root layer's navigator: the table against the screen list, and the
// rules of opening and closing, with small recording screens filling rows the
// way a subsystem does.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "data/GameStateHooks.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/JavaCall.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/LBase.h"
#include "framework/MLanguage.h"
#include "net/NetQueue.h"
#include "platform/CallJava.h"
#include "support/RecordingScreens.h"
#include "support/RootWorld.h"
#include "widgets/DialogOps.h"


namespace {

// Runs the navigator on a real MainLayer whose rows are partly filled with recording screens.
// Those log their creation in recording::events(), and the guide hooks log there too, so a test
// reads both from one list. Rows left unfilled serve the test of unbuilt screens.
class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the text of Warn and above. It captures this, so TearDown replaces it, after the
        // reset has run.
        eng::setLogSink([this](eng::LogLevel level, const std::string&, const std::string& text) {
            if (level >= eng::LogLevel::Warn) warnings.push_back(text);
        });
        resetWorld();
        recording::events().clear();
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
        // A row opens something only once its op has a creator. The template arguments of create
        // spell out the opener's parameters, as with the two ints of gotoFootballStar, and the
        // recording screen keeps them as text in args.
        screens::fill<screens::Op::gotoBuildingLevelUp>(&BuildingLevelUp::create<>);
        screens::fill<screens::Op::gotoMainStadium>(&MainStadium::create<>);
        screens::fill<screens::Op::gotoFellReward>(&FellReward::create<int>);
        screens::fill<screens::Op::gotoCupFast>(&CCupFast::create<int>);
        screens::fill<screens::Op::gotoFootballStar>(&FootballStar::create<int, int>);
        screens::fill<screens::Op::gotoHegemonyMatch>(&HegemonyMatch::create<>);
        screens::fill<screens::Op::gotoCupMatch>(&CupMatch::create<>);
        screens::fill<screens::Op::gotoFuncPromptDialog>(
            &FuncPromptDialog::create<int, std::string, std::string, std::string>);
        screens::fill<screens::Op::gotoGuide>(&Guide::create<>);
        // guideGoOn logs guiding and guideStart logs startEvent, so a test can tell an overlay
        // that carries on from one that has just begun. Neither captures the fixture.
        MainLayer::featureHooks().guideGoOn = [](eng::Node*) { recording::events().push_back("guiding"); };
        MainLayer::featureHooks().guideStart = [](eng::Node*) { recording::events().push_back("startEvent"); };
        warnings.clear();  // start-up's own (the logo is not built)
    }
    void TearDown() override {
        resetWorld();
        eng::setLogSink(nullptr);
    }
    static void resetWorld() {
        rootworld::reset();
    }
    // Counts over the children because getChildByTag returns a single node and would hide a second
    // one with the same tag.
    int childrenTagged(int tag) const {
        int n = 0;
        for (eng::Node* c : ml->getChildren()) n += c->getTag() == tag;
        return n;
    }
    int countEvent(const std::string& e) const {
        int n = 0;
        for (const auto& x : recording::events()) n += x == e;
        return n;
    }
    // Opening the overlay logs events of its own, startEvent among them; clearing them leaves a
    // test with what its own calls cause.
    void openGuide() {
        ml->gotoGuide();
        recording::events().clear();
    }

    MainLayer* ml = nullptr;
    std::vector<std::string> warnings;
};

}  // namespace

// Every row of the screen list, field by field, and nothing else.
TEST_F(NavigatorTest, TableHoldsEveryRowOfTheScreenList) {
    std::ifstream in(GAME_FIXTURES "/app/screen_rows.txt");
    ASSERT_TRUE(in.good());
    int count = 0;
    const screens::RowInfo* rows = screens::rows(&count);
    // A multimap because one tag can have several openers. Entries with equal keys keep their
    // insertion order, so the openers of a tag come out in the order of the table.
    std::multimap<int, std::string> openers, getters;
    int n = 0;
    // The call through &n fixes the count before the loop uses it; n then runs down to -1 and is
    // set afresh by the getters call.
    for (const screens::NamedOp* o = screens::openers(&n); n-- > 0; ++o) openers.emplace(o->tag, o->name);
    for (const screens::NamedOp* g = screens::getters(&n); n-- > 0; ++g) getters.emplace(g->tag, g->name);
    std::string line;
    int i = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        int tag = 0, z = 0;
        std::string cls, closer, go, gc, getter, op;
        f >> tag >> cls >> z >> closer >> go >> gc >> getter;
        // Has to stop the test, not just note a failure, since the next line indexes the table.
        ASSERT_LT(i, count) << "table ends before row " << tag;
        const screens::RowInfo& r = rows[i++];
        SCOPED_TRACE(line);
        EXPECT_EQ(r.tag, tag);
        EXPECT_EQ(r.className, cls);
        EXPECT_EQ(r.z, z);
        EXPECT_EQ(r.closer, closer);
        // The flag column holds G when the guide goes on; other text counts as no.
        EXPECT_EQ(r.guideAfterOpen, go == "G");
        EXPECT_EQ(r.guideAfterClose, gc == "G");
        std::vector<std::string> want, have;
        while (f >> op) want.push_back(op);
        for (auto it = openers.lower_bound(tag); it != openers.upper_bound(tag); ++it) have.push_back(it->second);
        EXPECT_EQ(have, want);
        // A dash in the list stands for a row without a getter.
        auto g = getters.find(tag);
        EXPECT_EQ(g == getters.end() ? std::string("-") : g->second, getter);
    }
    // Catches rows of the table beyond the last line of the list.
    EXPECT_EQ(i, count);
    // A fixed total, so that a row dropped from both the list and the table is still noticed.
    EXPECT_EQ(count, 151);
    for (int unused : {1001, 1003, 1004, 1040, 1121}) EXPECT_EQ(screens::row(unused), nullptr) << unused;
}

// With the overlay open, each action must log guiding as often as its row says: opening 1018 does
// so once, opening 1034 not at all.
TEST_F(NavigatorTest, GuidingAfterOpeningAndClosingFollowsTheRow) {
    openGuide();
    struct Case {
        const char* what;
        std::function<void()> act;
        int guiding;
    };
    // The two closing cases open their screen first and then clear the events, so that guiding
    // from the opening is not counted for the close.
    const Case cases[] = {
        {"open 1018", [this] { ml->gotoBuildingLevelUp(); }, 1},
        {"open 1034", [this] { ml->gotoCupFast(3); }, 0},
        {"open 1017", [this] { ml->showItemPromptBox("", ""); }, 0},
        {"close 1024", [this] { ml->gotoFellReward(1); recording::events().clear(); ml->goOutFellReward(); }, 1},
        {"close 1019", [this] { ml->gotoMainStadium(); recording::events().clear(); ml->goOutMainStadium(); }, 0},
    };
    for (const Case& c : cases) {
        recording::events().clear();
        c.act();
        EXPECT_EQ(countEvent("guiding"), c.guiding) << c.what;
    }
    // Without an overlay guiding() does nothing.
    ml->goOutGuide();
    recording::events().clear();
    // The same call logged guiding once in the table above; the missing overlay is the only
    // difference that matters here.
    ml->gotoBuildingLevelUp();
    EXPECT_EQ(countEvent("guiding"), 0);
}

TEST_F(NavigatorTest, GotoGuideStartsTheOverlaysFirstEvent) {
    ml->gotoGuide();
    EXPECT_EQ(countEvent("startEvent"), 1);
    // Opening the overlay takes the start hook instead of the go-on hook, though other openers
    // reach the latter.
    EXPECT_EQ(countEvent("guiding"), 0);
    EXPECT_NE(ml->getGuide(), nullptr);
    EXPECT_EQ(ml->getChildByTag(MainLayer::kTagGuide)->getZOrder(), 10000);
}

TEST_F(NavigatorTest, FootballStarAndHegemonyMatchOpenOnlyWhenNoneIsOpen) {
    openGuide();
    ml->gotoFootballStar(1, 2);
    eng::Node* first = ml->getChildByTag(1026);
    // Other arguments on purpose: a replaced screen would hold 3 and 4, while the check on args
    // below expects 1 and 2.
    ml->gotoFootballStar(3, 4);
    EXPECT_EQ(childrenTagged(1026), 1);
    EXPECT_EQ(ml->getChildByTag(1026), first);
    EXPECT_EQ(countEvent("create FootballStar"), 1);
    EXPECT_EQ(static_cast<FootballStar*>(first)->args, (std::vector<std::string>{"1", "2"}));

    // Cleared so that the two guidings counted at the end belong to the HegemonyMatch calls: one
    // for the call that opened it and one for the call that found it open.
    recording::events().clear();
    ml->gotoHegemonyMatch();
    eng::Node* hm = ml->getChildByTag(1049);
    ml->gotoHegemonyMatch();
    EXPECT_EQ(childrenTagged(1049), 1);
    EXPECT_EQ(ml->getChildByTag(1049), hm);
    EXPECT_EQ(countEvent("create HegemonyMatch"), 1);
    EXPECT_EQ(countEvent("guiding"), 2);  // in both cases
}

// Any other screen opened twice replaces the first: one child, and what the
// first had scheduled for the next frame dies with it.
TEST_F(NavigatorTest, OpeningTwiceReplacesAndTheFirstsPendingActionNeverRuns) {
    ml->gotoCupMatch();
    CupMatch* first = ml->getCupMatch();
    ASSERT_NE(first, nullptr);
    bool ran = false;
    // No frame is stepped before the second opening, so the action is still waiting when its
    // screen is replaced.
    first->runAction(eng::CallFunc::create([&ran] { ran = true; }));
    ml->gotoCupMatch();
    EXPECT_EQ(childrenTagged(1033), 1);
    EXPECT_NE(ml->getCupMatch(), first);
    // Three frames are more than a pending CallFunc would need to fire.
    eng::Director::getInstance()->step(3);
    EXPECT_FALSE(ran);
}

TEST_F(NavigatorTest, GetterOfAnotherClassOrNothingOpenIsNull) {
    EXPECT_EQ(ml->getCupMatch(), nullptr);
    // A plain layer under the screen's tag: the getter has to check the class as well as the tag,
    // or it would hand out a wrongly typed pointer.
    ml->addChild(eng::Layer::create(), 0, 1033);
    EXPECT_EQ(ml->getCupMatch(), nullptr);
    ml->removeChildByTag(1033, true);
    ml->gotoCupMatch();
    ASSERT_NE(ml->getCupMatch(), nullptr);
    EXPECT_EQ(ml->getCupMatch(), dynamic_cast<CupMatch*>(ml->getChildByTag(1033)));
    ml->goOutCupMatch();
    EXPECT_EQ(ml->getCupMatch(), nullptr);
    ml->goOutCupMatch();  // nothing open: nothing happens
}

// Opening a row that has no creator adds no child and logs one warning naming the class. openByTag
// still returns true for such a row, because its result tells whether the tag has a row; 1040 has
// none and gives false.
TEST_F(NavigatorTest, UnbuiltScreenWarnsAndAddsNothing) {
    const size_t before = ml->getChildrenCount();
    ml->gotoManagerInfo();
    EXPECT_EQ(ml->getChildrenCount(), before);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "screen not built: ManagerInfo");
    // The host's --open takes the same road.
    EXPECT_TRUE(ml->openByTag(1045));
    EXPECT_EQ(ml->getChildrenCount(), before);
    EXPECT_FALSE(ml->openByTag(1040));
    // Rows whose openers take arguments open with value-initialised ones.
    EXPECT_TRUE(ml->openByTag(1026));
    ASSERT_NE(ml->getChildByTag(1026), nullptr);
    EXPECT_EQ(static_cast<FootballStar*>(ml->getChildByTag(1026))->args, (std::vector<std::string>{"0", "0"}));
    EXPECT_TRUE(ml->openByTag(1014));
    ASSERT_NE(ml->getChildByTag(1014), nullptr);
    EXPECT_EQ(ml->getChildByTag(1014)->getZOrder(), 10006);
}

// Newest first; each prompt stacks 300 higher in tag and z, and closing one
// gives its place back.
TEST_F(NavigatorTest, FunctionPromptsStackNewestFirst) {
    // Decides which levels are queued. Of the three pushes, 10 and 15 pass and 12 is dropped,
    // which leaves two in the queue.
    MainLayer::featureHooks().isFuncOpenLevel = [](int level) { return level == 10 || level == 15; };
    // Goes through the game-state hook instead of calling the layer, which also proves that the
    // layer has connected itself to it.
    gameStateHooks().managerLevelRose(10);  // the manager's level-up pushes type 5
    ml->pushFuncPromptDialogType(5, 12);  // no function opens at 12
    ml->pushFuncPromptDialogType(5, 15);
    EXPECT_EQ(ml->getPromptQueueSize(), 2u);
    // Level 15 was pushed last and is shown first, at tag 1010 and z 10005. Level 10 follows at
    // 1010 + 300 = 1310 and 10005 + 300 = 10305. The third call finds the queue empty and returns
    // false.
    ASSERT_TRUE(ml->showFuncPromptDialog());
    ASSERT_TRUE(ml->showFuncPromptDialog());
    EXPECT_FALSE(ml->showFuncPromptDialog());
    auto* a = dynamic_cast<FuncPromptDialog*>(ml->getChildByTag(1010));
    auto* b = dynamic_cast<FuncPromptDialog*>(ml->getChildByTag(1310));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getZOrder(), 10005);
    EXPECT_EQ(b->getZOrder(), 10305);
    EXPECT_EQ(a->args, (std::vector<std::string>{"5", "15", "", ""}));
    EXPECT_EQ(b->args, (std::vector<std::string>{"5", "10", "", ""}));
    // Two open prompts at 300 each; the value is the offset the next prompt would get.
    EXPECT_EQ(MainLayer::m_nFuncPromptCount, 600);
    // The prompt removes itself; the closer only gives the place back.
    b->removeFromParentAndCleanup(true);
    ml->goOutFuncPromptDialog();
    // 600 - 300: the lower prompt is still open and keeps its place.
    EXPECT_EQ(MainLayer::m_nFuncPromptCount, 300);
    EXPECT_NE(ml->getChildByTag(1010), nullptr);
}

TEST_F(NavigatorTest, HiddenMasksLeaveNoLayerBehind) {
    // Counted against a starting value, since the layer may already hold colour layers that are
    // not masks.
    auto colourLayers = [this] {
        int n = 0;
        for (eng::Node* c : ml->getChildren()) n += dynamic_cast<eng::LayerColor*>(c) != nullptr;
        return n;
    };
    const int before = colourLayers();
    ml->showMask();
    ml->showMask();
    EXPECT_EQ(colourLayers(), before + 2);
    ml->hideMask();
    ml->hideMask();
    ml->hideMask();  // an empty stack: nothing
    EXPECT_EQ(colourLayers(), before);
    // The mask stack is kept apart from the layer's children, so it is checked separately: both
    // must be back where they were.
    EXPECT_EQ(DialogOps::maskCount(), 0u);
}

TEST_F(NavigatorTest, BackKeyAsksTheShellToExitAndReplaceActiveLayerKeepsOne) {
    eng::JavaShellRegistry::clear();
    // Registers exitGame so that the call has something to reach; the signature ()V means no
    // arguments and no result. The registry logs each call, and the clear before it makes the
    // counts start from zero.
    eng::JavaShellRegistry::registerStatic(java_method_directory, "exitGame", "()V",
                                           [](const eng::JavaArgs&) { return eng::JavaValue::none(); });
    ml->keyMenuClicked();
    // The menu key must not reach the shell, so the single call checked below comes from the back
    // key.
    EXPECT_TRUE(eng::JavaShellRegistry::calls().empty());
    ml->keyBackClicked();
    ASSERT_EQ(eng::JavaShellRegistry::calls().size(), 1u);
    EXPECT_EQ(eng::JavaShellRegistry::calls()[0].name, "exitGame");
    eng::JavaShellRegistry::clear();

    // Created directly and not opened by tag, so that replacing is up to ReplaceActiveLayer alone:
    // it must detach the first layer when the second one is attached.
    LBase* a = CupMatch::create();
    LBase* b = CupMatch::create();
    ml->ReplaceActiveLayer(a);
    ml->ReplaceActiveLayer(b);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), ml);
}
