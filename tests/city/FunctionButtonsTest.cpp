// The city's function buttons and events panel against the stand-in game
// server: which answer opens which screen, the request flags that tie an
// answer to its button, the counters, the online-reward countdown, the
// feast hours and the function gates.
#include "CityFixture.h"

#include <cstdlib>
#include <ctime>

#include "city/NewUIFuntionbuttons.h"
#include "data/EntryBlocks.h"
#include "eng/Audio.h"
#include "eng/JavaCall.h"
#include "events/EventCalls.h"
#include "framework/ScreenRect.h"
#include "guide/GuideKey.h"
#include "platform/CallJava.h"
#include "support/Taps.h"
#include "update/MVersionManager.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

using namespace citytest;

namespace {

class FunctionButtonsTest : public CityServerTest {
protected:
    void SetUp() override {
        CityServerTest::SetUp();
        ui = buildCity();
        fb = ui->getUserButten();
        ASSERT_NE(fb, nullptr);
    }
    // The screens opened since the last look.
    std::vector<Opened> takeOpened() {
        std::vector<Opened> out;
        out.swap(opened);
        return out;
    }
    // A tap on the bar's button showing `picture`, then a frame.
    void tapBar(const char* picture) {
        ASSERT_TRUE(taps::tapShowing(fb, picture)) << picture;
        frames(1);
    }
    NewUIFuntionbuttons* openEventsPanel() {
        tapBar("desk_btn_funtion_up.png");
        return dynamic_cast<NewUIFuntionbuttons*>(fb->getChildByTag(FunctionButtons::kTagEventsPanel));
    }
    static size_t clicks() { return eng::AudioEngine::getInstance()->callsNamed("playEffect").size(); }
    MainUI* ui = nullptr;
    FunctionButtons* fb = nullptr;
};

const char* const kFailure = R"({"code":1,"msg":"server_busy"})";

}  // namespace

TEST_F(FunctionButtonsTest, FlaggedAnswersOpenOnlyForTheirOwnRequestAndTheFlagDiesWithAFailure) {
    const struct {
        const char* what;
        void (*press)(FunctionButtons*);
        const char* call;       // what the server answers
        MProtocolType answer;   // the answer the screen opens on
        Opened opens;
    } cases[] = {
        {"bag", [](FunctionButtons* f) { ASSERT_TRUE(taps::tapShowing(f, "desk_btn_pack_up.png")); },
         "init/data", PT_InitPackData,
         {city::kTagMyPack, 0}},
        {"ball bet",
         [](FunctionButtons* f) { ASSERT_TRUE(taps::tapShowing(f, "desk_btn_worldRoad_Ballbet_up.png")); },
         "ballbet/getGame",
         PT_BallbetGetGameInfo, {city::kTagBallbetGame, 912}},
        {"uplv event", [](FunctionButtons*) {
             FunctionButtons::m_bopenAnnounce = true;
             MyDatabase::share()->RUpLvActivities(5);
         }, "huodong/uplv", PT_ActivitiesUpLv, {city::kTagAnnouncement, 0}},
        {"ladder", [](FunctionButtons*) {
             MyDatabase::share()->mOpenLadderPending = true;
             MyDatabase::share()->RTiantisaiSortPacket(2, 0, 1, 10);
         }, "ladder/sort", PT_TiantisaiSort, {city::kTagTiantisai, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set: its own answer opens the screen.
        server.answer(c.call, R"({"code":0,"data":{}})");
        c.press(fb);
        settle();
        EXPECT_EQ(takeOpened(), (std::vector<Opened>{c.opens}));
        // Clear: the same answer from another sender opens nothing.
        answer(c.answer);
        EXPECT_TRUE(takeOpened().empty());
        // Failed: nothing opens, and a later answer from another sender neither.
        server.answer(c.call, kFailure);
        c.press(fb);
        settle();
        frames(2);
        answer(c.answer);
        EXPECT_TRUE(takeOpened().empty());
        scene->removeChildByTag(DialogOps::kTagDialog, true);
    }
}

TEST_F(FunctionButtonsTest, TheBallBetOpensTheHistoryWhenAnAwardWaits) {
    server.answer("ballbet/getGame",
                  R"({"code":0,"data":{"fship":7,"list":[{"id":3,"re":0},{"id":9,"re":"1","history":1}]}})");
    tapBar("desk_btn_worldRoad_Ballbet_up.png");
    settle();
    EXPECT_EQ(takeOpened(), (std::vector<Opened>{{city::kTagBallbetGame, 911}}));
    const auto& calls = server.requests();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().param("gameid"), "0");
    EXPECT_EQ(calls.back().param("N"), "0");
}

TEST_F(FunctionButtonsTest, TheFirstRunningEventDecidesByItsKind) {
    const struct {
        const char* kind;
        const char* sends;  // "" for none
        bool opensAtOnce;
    } cases[] = {
        {"uplv", "huodong/uplv", false},   {"money", "huodong/money", false},  {"order", "huodong/order", false},
        {"change", "huodong/change", false}, {"reward", "huodong/reward", false}, {"apup", "huodong/apup", false},
        {"stage", "huodong/stage", false}, {"sortlv", "huodong/sortlv", false}, {"euro", "huodong/euro", false},
        {"single", "huodong/single", false}, {"code", "", true},            {"text", "", true},
        {"lottery", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        server.clearRequests();
        server.answer("huodong/show", std::string(R"({"code":0,"data":{"list":[{"type":")") + c.kind +
                                          R"(","id":42},{"type":"money","id":7}]}})");
        FunctionButtons::m_bopenAnnounce = true;
        MyDatabase::share()->RActivitiesShow();
        settle();
        std::vector<std::string> calls = served();
        std::vector<std::string> expected = {"huodong/show"};
        if (*c.sends) expected.push_back(c.sends);
        EXPECT_EQ(calls, expected);
        if (*c.sends) {
            EXPECT_EQ(server.requests().back().param("id"), "42");
        }
        // A kind's info answer opens the window while the flag stands.
        std::vector<Opened> got = takeOpened();
        const bool opens = c.opensAtOnce || *c.sends;
        EXPECT_EQ(got.size(), opens ? 1u : 0u);
        if (opens) {
            EXPECT_EQ(got[0].tag, city::kTagAnnouncement);
        }
        EXPECT_EQ(FunctionButtons::m_bopenAnnounce, !opens);
    }
}

TEST_F(FunctionButtonsTest, UnflaggedAnswersOpenTheirScreens) {
    const struct {
        MProtocolType answer;
        int opens;
    } cases[] = {
        {PT_FormationGetInfo, city::kTagFormation}, {PT_GetCurStepMainTaskInfo, city::kTagMyTask},
        {PT_GetRankSortInfo, city::kTagRankSort},   {PT_DayInfoReward, city::kTagDayInfo},
        {PT_Ecup, city::kTagEcup},                  {PT_FirstRechageInfo, city::kTagFirstRecharge},
        {PT_MySteriousClassinfo, city::kTagMysteriousShop},
    };
    for (const auto& c : cases) {
        answer(c.answer);
        EXPECT_EQ(takeOpened(), (std::vector<Opened>{{c.opens, 0}})) << c.answer;
    }
    // With the line-up open its answer opens nothing; with the tasks open they redraw.
    openScreens = {city::kTagFormation, city::kTagMyTask};
    answer(PT_FormationGetInfo);
    answer(PT_GetCurStepMainTaskInfo);
    EXPECT_TRUE(takeOpened().empty());
    EXPECT_EQ(refreshed, (std::vector<int>{city::kTagMyTask}));
}

// From the events panel's entry and from the bar's own button (tapped).
TEST_F(FunctionButtonsTest, TheLadderInfoAsksForTheSortPageThenTheLadderOpens) {
    server.answer("ladder/info", R"({"code":0,"data":{}})");
    server.answer("ladder/sort", R"({"code":0,"data":{}})");
    for (const bool fromPanel : {true, false}) {
        SCOPED_TRACE(fromPanel ? "the events panel" : "the bar's button");
        server.clearRequests();
        takeOpened();
        if (fromPanel) {
            NewUIFuntionbuttons* panel = openEventsPanel();
            ASSERT_NE(panel, nullptr);
            // The ladder's entry is below the list's fold: the list is pushed up first.
            const eng::Rect view = panel->getTable()->getViewRect();
            touchinjector::drag(eng::Vec2(view.getMidX(), view.getMinY() + 20),
                                eng::Vec2(view.getMidX(), view.getMinY() + 220));
            frames(60);
            ASSERT_TRUE(taps::tapCell(panel->getTable(), 6));
            frames(1);
        } else {
            const std::vector<MButton*>& row = fb->getFeatureButtons();
            ASSERT_EQ(row.size(), 8u);
            touchinjector::tapRect(row[6]->touchRect());  // the ladder's place without the first-recharge gift
            frames(1);
        }
        settle();
        settle();
        EXPECT_EQ(served(), (std::vector<std::string>{"ladder/info", "ladder/sort"}));
        const auto sort = server.requests().back();
        EXPECT_EQ(sort.param("type"), "2");
        EXPECT_EQ(sort.param("n"), "0");
        EXPECT_EQ(sort.param("page"), "1");
        EXPECT_EQ(sort.param("size"), "10");
        EXPECT_EQ(takeOpened(), (std::vector<Opened>{{city::kTagTiantisai, 0}}));
        EXPECT_FALSE(MyDatabase::share()->mOpenLadderPending);
        if (fromPanel) {
            ASSERT_NE(fb->getChildByTag(FunctionButtons::kTagEventsPanel), nullptr);
            ASSERT_TRUE(taps::tapShowing(fb->getChildByTag(FunctionButtons::kTagEventsPanel),
                                                "public_blueLayerCloseBtn_up.png"));
            frames(1);
            EXPECT_EQ(fb->getChildByTag(FunctionButtons::kTagEventsPanel), nullptr);
        }
    }
}

TEST_F(FunctionButtonsTest, CountersShowFromOneAndHideBelow) {
    for (int n : {0, 1, 12, -1}) {
        MNetData::share()->counts.taskCount = n;
        MNetData::share()->counts.mailTotal = n;
        answer(PT_GetCurStepMainTaskNumber);
        answer(PT_GetMailMessageNumber);
        for (MLabel* l : {fb->getTaskCounter(), fb->getMailCounter()}) {
            EXPECT_EQ(l->isVisible(), n >= 1) << n;
            if (n >= 1) {
                EXPECT_EQ(l->getString(), std::to_string(n));
            }
        }
    }
}

TEST_F(FunctionButtonsTest, TheOnlineRewardCountsDownToReadyAndAPastTimeIsReadyAtOnce) {
    MNetData* d = MNetData::share();
    OnlineRewardBlock& r = d->block<OnlineRewardBlock>();
    r.award = "";
    answer(PT_GetOnlineRewardInfo);
    EXPECT_FALSE(fb->getOnlineRewardNode()->isVisible());

    refreshed.clear();
    r.award = "P:1001:1";
    r.time = d->currentServerTime() + 1;
    answer(PT_GetOnlineRewardInfo);
    EXPECT_TRUE(fb->getOnlineRewardNode()->isVisible());
    EXPECT_EQ(fb->getOnlineRemaining(), 1);
    EXPECT_TRUE(fb->getOnlineRewardTime()->isVisible());
    EXPECT_EQ(fb->getOnlineRewardTime()->getString(), "00:00:01");
    EXPECT_FALSE(fb->getOnlineRewardReady()->isVisible());
    eng::Clock::advance(1.0);
    frames(1);
    EXPECT_EQ(fb->getOnlineRemaining(), 0);
    EXPECT_FALSE(fb->getOnlineRewardTime()->isVisible());
    EXPECT_TRUE(fb->getOnlineRewardReady()->isVisible());
    EXPECT_EQ(refreshed, (std::vector<int>{city::kTagOnLineReward}));
    eng::Clock::advance(5.0);
    frames(1);
    EXPECT_EQ(fb->getOnlineRemaining(), 0);  // never below 0

    r.time = d->currentServerTime() - 300;
    answer(PT_GetOnlineReward);
    EXPECT_EQ(fb->getOnlineRemaining(), 0);
    EXPECT_TRUE(fb->getOnlineRewardReady()->isVisible());
    tapBar("desk_btn_online_reward_up.png");
    EXPECT_EQ(takeOpened(), (std::vector<Opened>{{city::kTagOnLineReward, 1}}));
}

TEST_F(FunctionButtonsTest, TheFeastOfferStandsOnlyInTheFeastHours) {
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const struct {
        int hour, minute;
        bool kept;
    } cases[] = {{11, 59, false}, {12, 0, true}, {13, 59, true}, {14, 0, false}, {18, 0, true}, {20, 0, false}};
    for (const auto& c : cases) {
        MNetData* d = MNetData::share();
        d->city.serverTime = 1700006400 + c.hour * 3600 + c.minute * 60;  // a midnight, UTC
        d->city.receiptTime = Utils::getCurrentTime();
        d->heartbeat.feast = 1;
        FunctionButtons::checkFeastHours();
        EXPECT_EQ(d->heartbeat.feast, c.kept ? 1 : 0) << c.hour << ":" << c.minute;
    }
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The two gated buttons tapped: below the level the dialog and no request;
// the formation's press is reported to the shell once per installation,
// the first press counting also when the gate held it back.
TEST_F(FunctionButtonsTest, TasksAndFormationOpenFromTheirLevelAndAMissingRowIsOpen) {
    MLanguage* lang = MLanguage::share();
    lang->recordLocalLang("c_playerSkill_notOpen", "Closed. ");
    lang->recordLocalLang("c_playerSkill_OpenLv", "Opens at ");
    lang->recordLocalLang("c_playerSkill_Lv", ".");
    MVersionManager::share()->setLocalClientVersion("1.0.3");
    eng::UserDefault* store = eng::UserDefault::getInstance();
    eng::JavaShellRegistry::clear();
    eng::JavaShellRegistry::registerStatic(java_method_directory, "mobEvent",
                                           "(Ljava/lang/String;Ljava/lang/String;)V",
                                           [](const eng::JavaArgs&) { return eng::JavaValue::none(); });
    auto reported = [] {
        int n = 0;
        for (const eng::JavaCallRecord& r : eng::JavaShellRegistry::calls())
            n += r.name == "mobEvent" && !r.args.empty() && r.args[0].s == "clickFormation";
        return n;
    };
    auto tap = [this](MButton* b) {
        ASSERT_NE(b, nullptr);
        touchinjector::tapRect(b->touchRect());
        frames(1);
    };
    MNetData::share()->mUserInfo.lv = 3;  // tasks open at 2, formation at 4
    tap(fb->getFormationButton());
    EXPECT_TRUE(queuedCalls().empty());
    EXPECT_NE(scenequery::findByText(scene, "Closed. Opens at 4."), nullptr);
    EXPECT_EQ(reported(), 1);
    EXPECT_TRUE(store->getBoolForKey("clickFormation", false));
    DialogOps::hideDialog(DialogOps::root());
    frames(1);
    tap(fb->getTaskButton());
    EXPECT_NE(lastUrl().find("c=task/mainTask&sid=s1&dbc=7&chap=0"), std::string::npos) << lastUrl();
    dropQueue();
    MNetData::share()->mUserInfo.lv = 4;
    tap(fb->getFormationButton());
    EXPECT_NE(lastUrl().find("c=team/getInfo&sid=s1&dbc=7&id=12"), std::string::npos) << lastUrl();
    EXPECT_EQ(reported(), 1);  // once per installation
    dropQueue();
    OpenFuncConfig::destroy();  // no rows: open, whatever the level
    MNetData::share()->mUserInfo.lv = 1;
    tap(fb->getFormationButton());
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"team/getInfo"}));
    eng::JavaShellRegistry::clear();
}

TEST_F(FunctionButtonsTest, TheEventsPanelLightsEntryZeroSendsEachTouchAndSoundsOnChange) {
    NewUIFuntionbuttons* panel = openEventsPanel();
    ASSERT_NE(panel, nullptr);
    frames(1);
    MTableView* table = panel->getTable();
    ASSERT_NE(table, nullptr);
    eng::TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getChildByTag(NewUIFuntionbuttons::kTagHighlight)->isVisible());
    eng::TableViewCell* fourth = table->cellAtIndex(3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_FALSE(fourth->getChildByTag(NewUIFuntionbuttons::kTagHighlight)->isVisible());

    AudioManager::share()->openMusicGate();
    const size_t before = clicks();
    ASSERT_TRUE(taps::tapCell(table, 3));  // the first-recharge gift, twice
    // Its request holds touches back; let them through for the second tap.
    taps::endOpenRequests();
    ASSERT_TRUE(taps::tapCell(table, 3));
    EXPECT_EQ(clicks() - before, 1u);
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"award/costInfo", "award/costInfo"}));
    EXPECT_TRUE(fourth->getChildByTag(NewUIFuntionbuttons::kTagHighlight)->isVisible());
    EXPECT_FALSE(first->getChildByTag(NewUIFuntionbuttons::kTagHighlight)->isVisible());
    dropQueue();

    ASSERT_TRUE(taps::tapCell(table, 2));  // the energy feast opens at once
    frames(1);
    EXPECT_TRUE(queuedCalls().empty());
    EXPECT_EQ(takeOpened(), (std::vector<Opened>{{city::kTagEnergyLayer, 0}}));
    EXPECT_EQ(fb->getChildByTag(FunctionButtons::kTagEventsPanel), panel);  // still open under it

    // Nothing in the game hides the panel: it goes only by its own back or
    // close button, and while it is there it is shown and claims every
    // touch. So a finger on the bar's events button under it reaches the
    // panel, not the button: no second panel, nothing sent, the bar's other
    // buttons as still.
    MButton* eventsButton = taps::buttonShowing(fb, "desk_btn_funtion_up.png");
    ASSERT_NE(eventsButton, nullptr);
    takeOpened();
    ASSERT_TRUE(taps::tap(eventsButton));
    frames(1);
    EXPECT_EQ(dynamic_cast<NewUIFuntionbuttons*>(fb->getChildByTag(FunctionButtons::kTagEventsPanel)), panel);
    EXPECT_EQ(scenequery::findAll<NewUIFuntionbuttons>(fb).size(), 1u);
    EXPECT_TRUE(scenequery::isShown(panel));
    EXPECT_TRUE(queuedCalls().empty());
    EXPECT_TRUE(takeOpened().empty());
    ASSERT_TRUE(taps::tapShowing(panel, "public_blueLayerCloseBtn_up.png"));
    frames(1);
    EXPECT_EQ(fb->getChildByTag(FunctionButtons::kTagEventsPanel), nullptr);
    NewUIFuntionbuttons* again = openEventsPanel();
    EXPECT_NE(again, nullptr);
}

// The feature row tapped: each button's call or screen and its click sound.
TEST_F(FunctionButtonsTest, EachFeatureButtonTappedSendsItsCallOrOpensItsScreen) {
    const struct {
        const char* what;
        const char* call;  // "" when a screen opens at once
        int opens;
        bool sound;
    } cases[] = {
        {"welfare events", "huodong/show", 0, true},   {"daily activity", "active/acInfo", 0, true},
        {"seven-day targets", "award/dayInfo", 0, true}, {"energy feast", "", city::kTagEnergyLayer, true},
        {"double feedback", "", city::kTagDoubleFeedback, false}, {"e-cup", "ecup/show", 0, true},
        {"ladder", "ladder/info", 0, true},              {"mysterious shop", "mystic/show", 0, true},
    };
    // Without the first-recharge gift its button takes no place.
    const std::vector<MButton*>& row = fb->getFeatureButtons();
    ASSERT_EQ(row.size(), sizeof(cases) / sizeof(cases[0]));
    AudioManager::share()->openMusicGate();
    frames(1);
    for (size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        takeOpened();
        const size_t before = clicks();
        touchinjector::tapRect(row[i]->touchRect());
        frames(1);
        if (*cases[i].call) {
            EXPECT_EQ(queuedCalls(), (std::vector<std::string>{cases[i].call}));
        } else {
            EXPECT_TRUE(queuedCalls().empty());
            EXPECT_EQ(takeOpened(), (std::vector<Opened>{{cases[i].opens, 0}}));
        }
        EXPECT_EQ(clicks() - before, cases[i].sound ? 1u : 0u);
        dropQueue();
    }
    // The flags that tie an answer to its button.
    EXPECT_TRUE(FunctionButtons::m_bopenAnnounce);
    EXPECT_TRUE(MyDatabase::share()->mOpenLadderPending);
    EXPECT_EQ(fb->getSevenDayButton()->getChildByTag(FunctionButtons::kTagSevenDayBadge), nullptr);
}

// Five places a row from the right under the money bar, then the next row;
// the first-recharge gift's button stands in the row only while it is on
// offer when the bar is built, and is tapped without a sound.
TEST_F(FunctionButtonsTest, TheFeatureRowPlacesItsButtonsAndTheFirstRechargeOnlyOnOffer) {
    const eng::Rect screen = ScreenRect::GetScreenRect();
    const float W = screen.size.width, H = screen.size.height;
    const std::vector<MButton*>& row = fb->getFeatureButtons();
    ASSERT_EQ(row.size(), 8u);
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_FLOAT_EQ(row[i]->getPositionX(), W - 150 - 75 * static_cast<float>(i % 5)) << i;
        EXPECT_FLOAT_EQ(row[i]->getPositionY(), H - 110 - 75 * static_cast<float>(i / 5)) << i;
    }
    ui->removeFromParentAndCleanup(true);
    MNetData::share()->firstRecharge = true;
    ui = buildCity();
    fb = ui->getUserButten();
    ASSERT_EQ(fb->getFeatureButtons().size(), 9u);
    MButton* gift = fb->getFeatureButtons()[4];
    EXPECT_FALSE(scenequery::findByDescription(gift, "frame=\"desk_btn_FirstRechageup.png\"").empty());
    EXPECT_FLOAT_EQ(fb->getFeatureButtons()[5]->getPositionX(), W - 150);  // the double feedback opens row 2
    AudioManager::share()->openMusicGate();
    frames(1);
    const size_t before = clicks();
    touchinjector::tapRect(gift->touchRect());
    frames(1);
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"award/costInfo"}));
    EXPECT_EQ(clicks(), before);
}

// The seven-day badge turns with its frames outside the tutorial until the
// screen was opened from its button; a bar built later keeps it off.
TEST_F(FunctionButtonsTest, TheSevenDayBadgeShowsUntilTheScreenWasOpened) {
    MButton* seven = fb->getSevenDayButton();
    ASSERT_NE(seven, nullptr);
    eng::Node* badge = seven->getChildByTag(FunctionButtons::kTagSevenDayBadge);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->getNumberOfRunningActions(), 1u);  // the fixture sheet has its frames
    GuideKey::share()->guiding = true;
    fb->refreshSevenBtn();
    EXPECT_FALSE(badge->isVisible());
    GuideKey::share()->guiding = false;
    fb->refreshSevenBtn();
    EXPECT_TRUE(badge->isVisible());
    touchinjector::tapRect(seven->touchRect());
    frames(1);
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"award/dayInfo"}));
    EXPECT_EQ(seven->getChildByTag(FunctionButtons::kTagSevenDayBadge), nullptr);
    dropQueue();
    ui->removeFromParentAndCleanup(true);
    ui = buildCity();
    fb = ui->getUserButten();
    EXPECT_FALSE(fb->getSevenDayButton()->getChildByTag(FunctionButtons::kTagSevenDayBadge)->isVisible());
    GuideKey::destroy();
}

TEST_F(FunctionButtonsTest, TheOtherFunctionsPanelIsModalUntilClosed) {
    EXPECT_FALSE(fb->onTouchBegan(nullptr));
    tapBar("desk_btn_newset_up.png");
    EXPECT_TRUE(fb->isOtherOpen());
    EXPECT_TRUE(fb->onTouchBegan(nullptr));
    EXPECT_FALSE(fb->getMainContainer()->isVisible());
    EXPECT_TRUE(fb->getOtherContainer()->isVisible());
    ASSERT_TRUE(taps::tapShowing(fb->getOtherContainer(), "public_blueLayerCloseBtn_up.png"));
    frames(1);
    EXPECT_FALSE(fb->isOtherOpen());
    EXPECT_TRUE(fb->getMainContainer()->isVisible());
    // The rank button stands in the panel: open it again to reach it.
    tapBar("desk_btn_newset_up.png");
    tapBar("desk_btn_rank_up.png");
    const std::string url = lastUrl();
    EXPECT_NE(url.find("c=sort/rank&sid=s1&dbc=7&page=1&type=userlv"), std::string::npos) << url;
}
