// The manager panel: the refreshes every game-state setter reaches, the
// experience bar, the energy regeneration clock, buying energy and the VIP
// road.
#include "CityFixture.h"

#include <sys/stat.h>

#include "city/CityStateHooks.h"
#include "eng/TextMetrics.h"
#include "framework/ResManager.h"
#include "standin/SceneQuery.h"
#include "standin/TestFiles.h"
#include "support/Taps.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"
#include "widgets/MDoubleProgressBar.h"
#include "widgets/MLabel.h"

using namespace citytest;

namespace {

// Checks the manager panel inside a built city. A test sets the player's values in the shared
// MNetData, mostly through cityWithEnergy(), which then builds the city and returns its panel.
// After that the test calls setters, moves the engine's clock, taps buttons or plays server
// answers, and reads the labels once a frame has run, because refreshes wait for the next frame.
// The state hooks registered in SetUp link the setters to the panel and record the level prompts.
class UserPanelTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        ASSERT_TRUE(CLevel::share()->loadFromFile(GAME_FIXTURES "/data/level.xml"));
        MLanguage::share()->recordLocalLang("c_cl_lv", "Lv.");
        // Both lambdas look at the fixture when they are called, not now: `ui` is still null here
        // and changes each time a test rebuilds the city.
        stateHooks = new CityStateHooks([this] { return ui; }, [this](int level) { levelPrompts.push_back(level); });
        setGameStateHooks(stateHooks);
    }
    void TearDown() override {
        // The global pointer has to go first, or a setter called after the delete would reach a
        // dead object.
        setGameStateHooks(nullptr);
        delete stateHooks;
        CityTest::TearDown();
    }
    // A tap on the panel's button showing `picture`, then a frame.
    void tapPanel(UserPanel* p, const char* picture) {
        ASSERT_TRUE(taps::tapShowing(p, picture)) << picture;
        frames(1);
    }
    // A city whose clock starts now, with energy cur / max, `jingliHot` and
    // the last regeneration `sinceStep` seconds before the server time.
    UserPanel* cityWithEnergy(int cur, int max, int jingliHot, int sinceStep) {
        // Everything is filled in before the city is built, because the panel has its first
        // countdown as soon as it exists: tests read it before any frame. A negative `sinceStep`
        // puts the last step ahead of the server's time, so -5 gives 1000005.
        MNetData* d = MNetData::share();
        d->mUserInfo.curJingli = cur;
        d->mUserInfo.maxJingli = max;
        d->city.jingli_hot = jingliHot;
        d->city.serverTime = 1000000;
        d->city.receiptTime = Utils::getCurrentTime();
        d->mUserInfo.jlTime = d->city.serverTime - sinceStep;
        ui = buildCity();
        return ui->getUserPanel();
    }
    // Whole seconds on the engine's clock, then one frame.
    void seconds(double s) {
        eng::Clock::advance(s);
        frames(1);
    }
    std::string text(UserPanel* p, int tag) { return p->label(tag) ? p->label(tag)->getString() : "<none>"; }

    MainUI* ui = nullptr;
    CityStateHooks* stateHooks = nullptr;
    std::vector<int> levelPrompts;
};

}  // namespace

// The cases share one panel and build on each other, so their order matters: the argument -25
// takes 500 up to 525, 70 euro less 20 leave 50, and the energy reads 7/20, then 7/30. Experience
// is a running total: 150 at level 2 shows as 50 of 200.
TEST_F(UserPanelTest, EverySetterOfAShownValueRefreshesItsLabelOnTheNextFrame) {
    UserPanel* p = cityWithEnergy(5, 20, 0, 0);
    frames(1);
    MNetData* d = MNetData::share();
    const struct {
        const char* what;
        void (*change)(MNetData*);
        int tag;
        const char* shown;
    } cases[] = {
        {"setQiuBi", [](MNetData* m) { m->setQiuBi(500); }, UserPanel::kTagQiuBi, "500"},
        {"addQiuBi", [](MNetData* m) { m->addQiuBi(-25); }, UserPanel::kTagQiuBi, "525"},
        {"setEuro", [](MNetData* m) { m->setEuro(70); }, UserPanel::kTagEuro, "70"},
        {"reduceEuro", [](MNetData* m) { m->reduceEuro(20); }, UserPanel::kTagEuro, "50"},
        {"setYanJiu", [](MNetData* m) { m->setYanJiu(9); }, UserPanel::kTagYanJiu, "9"},
        {"setCurEnergy", [](MNetData* m) { m->setCurEnergy(7); }, UserPanel::kTagEnergyText, "7/20"},
        {"setMaxEnergy", [](MNetData* m) { m->setMaxEnergy(30); }, UserPanel::kTagEnergyText, "7/30"},
        {"setExp", [](MNetData* m) { m->setExp(150, 2); }, UserPanel::kTagExpText, "50/200"},
        {"setExp level", [](MNetData* m) { m->setExp(150, 2); }, UserPanel::kTagLevel, "Lv.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(d);
        frames(1);
        EXPECT_EQ(text(p, c.tag), c.shown);
    }
}

// Of 250 experience at level 2, 100 belong to what came before, and 150 of 200 fill 0.75 of the
// bar. Levels 100 and 7 both show a requirement of 0, yet the first gives a full bar and the
// second an empty one.
TEST_F(UserPanelTest, TheExperienceBarIsFullFromLevelOneHundredAndEmptyWithoutARequirement) {
    const struct {
        int level, exp;
        float progress;
        const char* shown;
    } cases[] = {{2, 250, 0.75f, "150/200"}, {100, 0, 1.f, "0/0"}, {7, 50, 0.f, "50/0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        MNetData::share()->mUserInfo.lv = c.level;
        MNetData::share()->mUserInfo.exp = c.exp;
        if (ui) scene->removeChild(ui, true);
        UserPanel* p = cityWithEnergy(1, 2, 0, 0);
        frames(1);
        MDoubleProgressBar* bar = p->bar(UserPanel::kTagExpBar);
        ASSERT_NE(bar, nullptr);
        const float full = 85.f / bar->getBar()->getContentSize().width;  // the bar's scale at progress 1
        EXPECT_NEAR(bar->getBar()->getScaleX(), c.progress * full, 1e-3);
        EXPECT_EQ(text(p, UserPanel::kTagExpText), c.shown);
    }
}

// The captions start at x 95 and end before their bars: a short one keeps
// its size, a longer one is drawn smaller.
TEST_F(UserPanelTest, TheCaptionsEndBeforeTheirBars) {
    struct Case {
        const char* exp;
        const char* energy;
    } cases[] = {{"Exp", "Energy"}, {"Experience", "Power"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        MLanguage::destroy();  // a key keeps its first text
        // The reset has dropped the fixture's level prefix too, so it is recorded again.
        MLanguage::share()->recordLocalLang("c_cl_lv", "Lv.");
        MLanguage::share()->recordLocalLang("c_playerInfo_exp_nocolon", c.exp);
        MLanguage::share()->recordLocalLang("c_panel_energy", c.energy);
        if (ui) scene->removeChild(ui, true);
        UserPanel* p = cityWithEnergy(1, 2, 0, 0);
        frames(1);
        const struct {
            const char* text;
            int bar;
        } captions[] = {{c.exp, UserPanel::kTagExpBar}, {c.energy, UserPanel::kTagEnergyBar}};
        for (const auto& k : captions) {
            eng::Node* caption = scenequery::findByText(p, k.text);
            ASSERT_NE(caption, nullptr) << k.text;
            MDoubleProgressBar* bar = p->bar(k.bar);
            ASSERT_NE(bar, nullptr);
            const eng::Rect drawn = scenequery::worldRect(caption);
            EXPECT_FLOAT_EQ(drawn.getMinX(), 95) << k.text;
            EXPECT_LT(drawn.getMaxX(), scenequery::worldRect(bar->getBackground()).getMinX()) << k.text;
            const float natural = eng::textWidth(k.text, 13);
            // A caption is drawn at most 28 wide, so from x 95 it ends at 123 or earlier; a
            // shorter text keeps its natural width at size 13.
            EXPECT_FLOAT_EQ(drawn.size.width, std::min(natural, 28.f)) << k.text;
        }
    }
}

// The interval is twice `jingliHot` in seconds, and whole intervals are taken off the time since
// the last step: 130 less 120 leaves 10, so 50 of 60 remain. An exact multiple gives 0, but a step
// at the server's own time gives the full 60.
TEST_F(UserPanelTest, TheFirstCountdownIsTheRestOfTheCurrentInterval) {
    const struct {
        int jingliHot, sinceStep;
        bool clock;
        int countdown;
    } cases[] = {
        {30, 10, true, 50},   // interval 60
        {30, 130, true, 50},  // two steps were due meanwhile
        {30, 60, true, 0},
        {30, 120, true, 0},   // exactly two steps due: none left of the current one
        {30, 0, true, 60},    // a step at the server's time: a whole interval
        {30, -5, true, 65},   // a last step ahead of the server clock leaves a whole interval and more
        {30, -2000000000, true, 2000000060},
        {0, 10, false, 0},    // no regeneration known: no clock
        {-4, 10, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jingliHot << " " << c.sinceStep);
        if (ui) scene->removeChild(ui, true);
        UserPanel* p = cityWithEnergy(10, 20, c.jingliHot, c.sinceStep);
        EXPECT_EQ(p->hasClock(), c.clock);
        EXPECT_EQ(p->getCountdown(), c.countdown);
        seconds(3);
        if (!c.clock) {
            EXPECT_FALSE(p->getCountdownLabel()->isVisible());
        }
    }
}

TEST_F(UserPanelTest, TheClockCountsWholeSecondsShowsMinutesAndStepsUpToTheMaximum) {
    UserPanel* p = cityWithEnergy(18, 20, 40, 18);  // interval 80: 62 s to go
    ASSERT_EQ(p->getCountdown(), 62);
    // Less than a whole second passes in these frames, so the label stays hidden until the first
    // second is counted.
    frames(10);
    EXPECT_FALSE(p->getCountdownLabel()->isVisible());
    seconds(1);
    EXPECT_EQ(p->getCountdownLabel()->getString(), "01:01");
    EXPECT_TRUE(p->getCountdownLabel()->isVisible());
    seconds(2.5);  // a long frame: two whole seconds, the half kept
    EXPECT_EQ(p->getCountdown(), 59);
    // The half second kept from before and these 0.6 make 1.1, so one more second is counted and
    // 59 becomes 58.
    seconds(0.6);
    EXPECT_EQ(p->getCountdown(), 58);

    seconds(58);  // the step: 18 + 2 reaches the maximum, the countdown hides
    EXPECT_EQ(MNetData::share()->mUserInfo.curJingli, 20);
    EXPECT_FALSE(p->getCountdownLabel()->isVisible());
    EXPECT_EQ(p->getCountdown(), 80);
    seconds(100);  // full: nothing counts
    EXPECT_EQ(MNetData::share()->mUserInfo.curJingli, 20);
    EXPECT_EQ(p->getCountdown(), 80);
}

// The interval is 60 and 59 seconds of it are gone. A step adds 2, so 19 would become 21 and is
// cut to 20. `jlTime` moves on by one whole interval, and the energy text follows a frame later.
TEST_F(UserPanelTest, AStepAtOneBelowTheMaximumStopsAtTheMaximum) {
    UserPanel* p = cityWithEnergy(19, 20, 30, 59);  // one second to go
    const int jlTime = MNetData::share()->mUserInfo.jlTime;
    seconds(1);
    EXPECT_EQ(MNetData::share()->mUserInfo.curJingli, 20);
    EXPECT_EQ(MNetData::share()->mUserInfo.jlTime, jlTime + 60);
    EXPECT_FALSE(p->getCountdownLabel()->isVisible());
    frames(1);
    EXPECT_EQ(text(p, UserPanel::kTagEnergyText), "20/20");
}

// The panel's form has only minutes and seconds, so 7505 seconds read 125:05. The other form has
// hours as well and shows a negative rest as zero.
TEST_F(UserPanelTest, CountdownTextsKeepMinutesPastTwoDigits) {
    EXPECT_EQ(UserPanel::getRestTimeStringByTime(62), "01:02");
    EXPECT_EQ(UserPanel::getRestTimeStringByTime(125 * 60 + 5), "125:05");
    EXPECT_EQ(UserPanel::getRestTimeStringByTime(0), "00:00");
    EXPECT_EQ(FunctionButtons::getRestTimeStringByTime(3 * 3600 + 4 * 60 + 5), "03:04:05");
    EXPECT_EQ(FunctionButtons::getRestTimeStringByTime(-3), "00:00:00");
}

// The 0 is written straight into the state, past the setter. The refresh set off by the new
// current value must then leave the old text, not show 3/0.
TEST_F(UserPanelTest, ANoMaximumKeepsTheEnergyDisplay) {
    UserPanel* p = cityWithEnergy(5, 20, 0, 0);
    frames(1);
    MNetData::share()->mUserInfo.maxJingli = 0;
    MNetData::share()->setCurEnergy(3);
    frames(1);
    EXPECT_EQ(text(p, UserPanel::kTagEnergyText), "5/20");
}

TEST_F(UserPanelTest, BuyingEnergyAsksFirstWhenThePurchaseCostsAnItem) {
    ASSERT_TRUE(ItemData::share()->loadFromFile(GAME_FIXTURES "/data/item.xml"));
    MLanguage::share()->recordLocalLang("c_combine_need", "Costs ");
    MLanguage::share()->recordLocalLang("c_isok", ", all right?");
    UserPanel* p = cityWithEnergy(5, 20, 0, 0);
    // The question names the item and its count: 3 of item 1002, whose name "Boots" comes from the
    // item table loaded above.
    MNetData::share()->city.buyJlItem = 1002;
    MNetData::share()->city.buyJlCount = 3;
    taps::loadDialogArt();
    tapPanel(p, "usp_btn_add_up.png");
    EXPECT_TRUE(queuedCalls().empty());
    auto* dialog = dynamic_cast<Dialog*>(scene->getChildByTag(DialogOps::kTagTwoButtonDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(scenequery::findByText(dialog, "Costs \"Bootsx3\", all right?"), nullptr);
    frames(15);  // the box has opened
    ASSERT_TRUE(taps::tapDialogOk(DialogOps::kTagTwoButtonDialog));
    frames(1);
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"info/buyjingli"}));

    dropQueue();
    scene->removeChildByTag(DialogOps::kTagTwoButtonDialog, true);
    MNetData::share()->city.buyJlItem = 0;  // no cost known
    tapPanel(p, "usp_btn_add_up.png");
    EXPECT_EQ(scene->getChildByTag(DialogOps::kTagTwoButtonDialog), nullptr);
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"info/buyjingli"}));
}

TEST_F(UserPanelTest, ThePurchaseAnswerFillsTheEnergyAndNamesTheNextCost) {
    UserPanel* p = cityWithEnergy(5, 20, 30, 10);
    // `max` is accepted as a string here and as a number below. The purchase fills the energy up
    // to the new maximum, which also hides the countdown.
    MyDatabase::share()->ParseBuyJingLi(R"({"code":0,"data":{"max":"40","cost":"P:1002:4"}})");
    answer(PT_BuyJingLi);
    frames(1);
    const MNetData* d = MNetData::share();
    EXPECT_EQ(d->mUserInfo.maxJingli, 40);
    EXPECT_EQ(d->mUserInfo.curJingli, 40);
    EXPECT_EQ(d->city.buyJlItem, 1002);
    EXPECT_EQ(d->city.buyJlCount, 4);
    EXPECT_EQ(text(p, UserPanel::kTagEnergyText), "40/40");
    EXPECT_FALSE(p->getCountdownLabel()->isVisible());
    // A cost without a count is not kept in part: item and count both go to 0, the state in which
    // a purchase is sent without a question.
    MyDatabase::share()->ParseBuyJingLi(R"({"code":0,"data":{"max":40,"cost":"P:1002"}})");
    EXPECT_EQ(d->city.buyJlItem, 0);
    EXPECT_EQ(d->city.buyJlCount, 0);
}

TEST_F(UserPanelTest, TheVipRoadRunsTwoRequestsAndEndsWithItsRequests) {
    UserPanel* p = cityWithEnergy(5, 20, 0, 0);
    // No tap came before this answer, so the panel is not waiting for it and must not send its
    // second request.
    answer(PT_UserVipInfo);  // the VIP screen's own answer
    EXPECT_TRUE(queuedCalls().empty());

    tapPanel(p, "userVip_up.png");
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"user/vipInfo"}));
    dropQueue();
    answer(PT_UserVipInfo);
    const std::string url = lastUrl();
    EXPECT_NE(url.find("c=init/data&sid="), std::string::npos);
    EXPECT_EQ(url.substr(url.size() - 21), "&hash=info&key=gpvip2");
    dropQueue();
    answer(PT_UserVipInfoData);
    EXPECT_EQ(opened, (std::vector<Opened>{{city::kTagManagerVipInfo, 0}}));
    EXPECT_FALSE(p->isVipPending());

    tapPanel(p, "userVip_up.png");
    dropQueue();
    // A failed first request ends the road: the two answers that still come in send nothing and
    // open nothing, so the count of opened screens stays at 1.
    p->NetCmdFailed(PT_UserVipInfo);
    answer(PT_UserVipInfo);
    answer(PT_UserVipInfoData);
    EXPECT_TRUE(queuedCalls().empty());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(UserPanelTest, ALevelRiseQueuesItsPromptAndTheTeamIconAsksForTheCard) {
    MNetData::share()->mUserInfo.lv = 3;
    // The team icon is a button only where its picture file is: one put in
    // the update folder.
    const std::string updates = testsupport::makeTempDir("userpanel");
    // The parent folder comes first, as mkdir makes one level at a time. Folder, file and source
    // must all be in place before the city is built, or there would be no button to tap.
    ASSERT_EQ(::mkdir((updates + "public").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((updates + "public/teamicon").c_str(), 0755), 0);
    testsupport::writeFile(updates + "public/teamicon/t9.bin", "team");
    ResManager::setRootSources(nullptr, [updates] { return updates; });
    MNetData::share()->mUserInfo.ico = "t9";
    UserPanel* p = cityWithEnergy(5, 20, 0, 0);
    MNetData::share()->setExp(700, 4);
    EXPECT_EQ(levelPrompts, (std::vector<int>{4}));
    ASSERT_TRUE(taps::tapShowing(p, "public/teamicon/t9.bin"));
    frames(1);
    const std::string url = lastUrl();
    EXPECT_EQ(url.substr(url.size() - 9), "&key=4711");
}
