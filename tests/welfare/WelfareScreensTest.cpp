// The welfare screens over the root layer with nothing on the wire: the
// window's tabs and pages, the claims they queue, the seven-day screen, the
// online-reward and energy pop-ups; answers are played by dispatching their
// numbers (after the parser has filled the state).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/FunctionButtons.h"
#include "data/EntryBlocks.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/FileUtils.h"
#include "framework/Utils.h"
#include "events/EventCalls.h"
#include "events/GiftCalls.h"
#include "WelfareTaps.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "welfare/Announcement.h"
#include "welfare/CDayinfo.h"
#include "welfare/CSevenDayGiftConfig.h"
#include "welfare/GiftPopups.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"

namespace {

constexpr int kTagAnnouncement = 1080;
constexpr int kTagEnergy = 1133;
constexpr int kTagOnline = 1136;
constexpr int kTagDayInfo = 1139;

class WelfareScreens : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        NoWireFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/welfare/res");
        ASSERT_TRUE(ItemData::share()->loadFromFile(GAME_FIXTURES "/welfare/item.xml"));
        ASSERT_TRUE(CSevenDayGiftConfig::share()->loadFromFile(GAME_FIXTURES "/welfare/sevendaygift_config.xml"));
        screens::fill<screens::Op::gotoAnnoucement>(&Announcement::Create);
        screens::fill<screens::Op::gotoDayInfo>(&CDayinfo::create);
        screens::fill<screens::Op::gotoOnLineReward>([](bool ready) { return COnLineReward::create(ready); });
        screens::fill<screens::Op::gotoEnergyLayer>(&EnergyLayer::create);
        FunctionButtons::m_bopenAnnounce = false;
    }
    void TearDown() override {
        FunctionButtons::m_bopenAnnounce = false;
        ItemData::destroy();
        CSevenDayGiftConfig::destroy();
        NoWireFixture::TearDown();
    }
    // An answer parsed as the envelope would hand it over, then dispatched.
    template <void (MyDatabase::*Parse)(const NetAnswer&)>
    void play(MProtocolType type, const std::string& body) {
        const NetAnswer a(body);
        (db->*Parse)(a);
        answer(type);
    }
    void events(const std::string& list) {
        const std::string body = R"({"code":0,"data":{"list":)" + list + "}}";
        const NetAnswer a(body);
        db->ParseShowActivities(a);
    }
    // A tap in the middle of what the control answers, then the frame it runs on.
    template <class B>
    void tap(const B* b) {
        ASSERT_NE(b, nullptr);
        taps::endOpenRequests();
        ASSERT_TRUE(touchinjector::tapRect(b->touchRect()));
        frames(1);
    }
    void tapTab(Announcement* w, int index) {
        ASSERT_NE(w, nullptr);
        taps::endOpenRequests();
        welfaretaps::tapTab(w->tabs(), index);
    }
    Announcement* window() { return screen<Announcement>(kTagAnnouncement); }
    // The window opened on the stored events, as an info answer opens it.
    Announcement* openWindow() {
        ml->gotoAnnoucement();
        frames(1);
        return window();
    }
};

constexpr const char* kTwoUplv =
    R"([{"type":"uplv","id":11,"name":"Levels"},{"type":"text","id":16,"name":"Notice board","html":"Hello"},)"
    R"({"type":"uplv","id":31,"name":"More levels"},{"type":"code","id":15,"name":"Code"}])";

constexpr const char* kUplvTiers =
    R"({"code":0,"data":{"info":{"start":1,"end":2},"list":[{"lv":10,"award":"P:1001:5","ok":1},)"
    R"({"lv":20,"award":"P:3001:1","ok":2},{"lv":30,"award":"P:1101:1","ok":0},{"lv":40,"award":"","ok":-1},)"
    R"({"lv":50,"award":"P:927:1","ok":5}]}})";

}  // namespace

// Two events of one kind: each tab sends its own id, and a claim from a
// tab sends that tab's event id.
TEST_F(WelfareScreens, TwoEventsOfOneKindSendAndClaimTheirOwnIds) {
    events(kTwoUplv);
    db->ParseUPLVActivities(NetAnswer(kUplvTiers));
    Announcement* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->shownPage(), 0);
    EXPECT_EQ(w->tierButtons().size(), 5u);

    tapTab(w, 2);
    EXPECT_EQ(queued(), (std::vector<std::string>{"huodong/uplv&sid=s1&dbc=7&id=31"}));
    play<&MyDatabase::ParseUPLVActivities>(PT_ActivitiesUpLv, kUplvTiers);
    tap(w->tierButtons().at(10));
    EXPECT_EQ(queued(), (std::vector<std::string>{"huodong/reuplv&sid=s1&dbc=7&id=31&lv=10"}));

    tapTab(w, 0);
    EXPECT_EQ(queued(), (std::vector<std::string>{"huodong/uplv&sid=s1&dbc=7&id=11"}));
    play<&MyDatabase::ParseUPLVActivities>(PT_ActivitiesUpLv, kUplvTiers);
    tap(w->tierButtons().at(20));
    EXPECT_EQ(queued(), (std::vector<std::string>{"huodong/reuplv&sid=s1&dbc=7&id=11&lv=20"}));
    // The same tab again sends nothing; the text and code tabs build at once.
    tapTab(w, 0);
    EXPECT_TRUE(queued().empty());
    tapTab(w, 1);
    EXPECT_EQ(w->shownPage(), 8);
    tapTab(w, 3);
    EXPECT_EQ(w->shownPage(), 2);
    EXPECT_TRUE(queued().empty());
}

// The claim states as the "uplv" page (its own rule) shows them; then a
// claim answer that lists fewer tiers stops the refresh at the first gone.
TEST_F(WelfareScreens, UplvClaimStates) {
    events(kTwoUplv);
    db->ParseUPLVActivities(NetAnswer(kUplvTiers));
    Announcement* w = openWindow();
    ASSERT_NE(w, nullptr);
    struct Case {
        int lv;
        bool shown, enabled, stamp;
    };
    const Case cases[] = {{10, true, true, false},
                          {20, true, true, false},
                          {30, false, true, true},
                          {40, true, false, false},
                          {50, true, true, false}};
    for (const Case& c : cases) {
        MButton* b = w->tierButtons().at(c.lv);
        EXPECT_EQ(b->isVisible(), c.shown) << c.lv;
        EXPECT_EQ(b->isEnabled(), c.enabled) << c.lv;
        EXPECT_EQ(w->tierStamps().at(c.lv)->isVisible(), c.stamp) << c.lv;
    }
    play<&MyDatabase::ParseUPLVActivitiesGetReward>(PT_ActivitiesUpLvGetReward,
         R"({"code":0,"data":{"list":[{"lv":10,"award":"","ok":0},{"lv":40,"award":"","ok":1}]}})");
    EXPECT_FALSE(w->tierButtons().at(10)->isVisible());
    EXPECT_TRUE(w->tierStamps().at(10)->isVisible());
    // Level 20 is gone: 40 after it keeps its old state.
    EXPECT_FALSE(w->tierButtons().at(40)->isEnabled());
}

// The other tier kinds: ok 2 leaves the button as built (enabled).
TEST_F(WelfareScreens, TeamApPageLeavesAnOkOfTwoAsBuilt) {
    events(R"([{"type":"apup","id":18,"name":"Strength"}])");
    db->ParseActivitiesTeamAp(NetAnswer(
        R"({"code":0,"data":{"list":[{"key":3000,"award":"P:1001:1","ok":2},{"key":6000,"award":"","ok":-1}]}})"));
    Announcement* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->shownPage(), 6);
    EXPECT_TRUE(w->tierButtons().at(3000)->isEnabled());
    EXPECT_TRUE(w->tierButtons().at(3000)->isVisible());
    EXPECT_FALSE(w->tierButtons().at(6000)->isEnabled());
    EXPECT_FLOAT_EQ(w->contentHeight(), 2 * 90 + 160);
    tap(w->tierButtons().at(3000));
    EXPECT_EQ(queued(), (std::vector<std::string>{"huodong/reapup&sid=s1&dbc=7&id=18&key=3000"}));
}

// A second event list replaces the tabs; a kind no longer running keeps the
// last id it was listed with.
TEST_F(WelfareScreens, ASecondEventListReplacesTabsAndKeepsAnEndedKindsId) {
    events(kTwoUplv);
    events(R"([{"type":"reward","id":14,"name":"Gift"}])");
    const ActivitiesState& a = MNetData::share()->block<ActivitiesState>();
    EXPECT_EQ(a.ShowActivitiesKinds, (std::vector<std::string>{"reward"}));
    EXPECT_EQ(a.GetIdforReq("uplv"), 31);  // the later of the first list's two
    db->ParseActivitiesReward(NetAnswer(R"({"code":0,"data":{"info":{"award":"P:1001:1,P:3001:2,P:1101:1,P:927:1,P:1001:2"},"ok":2}})"));
    Announcement* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tabs()->cellCount(), 1);
    EXPECT_EQ(w->shownPage(), 5);
    // Only an ok of 1 enables the claim; five entries start 142 from the left.
    ASSERT_NE(w->rewardClaimButton(), nullptr);
    EXPECT_FALSE(w->rewardClaimButton()->isEnabled());
    EXPECT_FLOAT_EQ(w->rewardRowX(), 142);
}

// The item exchange: a refused exchange, a tab change and back, then the
// owned counts: the page is built anew, no freed icon is touched.
TEST_F(WelfareScreens, ExchangeAfterARefusalAndATabChangeBuildsThePageAnew) {
    events(R"([{"type":"change","id":13,"name":"Exchange"},{"type":"text","id":16,"name":"News","html":"x"}])");
    db->ParseActivitiesCollectWord(NetAnswer(
        R"({"code":0,"data":{"info":{"id":13,"html":"Hand in"},"list":[{"pos":1,"con":"P:1001:5,P:3001:2","award":"P:1101:1"},)"
        R"({"pos":2,"con":"P:3001:1","award":"P:927:1"}]}})"));
    Announcement* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->shownPage(), 4);
    // The window opened on this page: no count call.
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(w->exchangeIcons().size(), 3u);

    // The tab asks its info; the answer asks the counts.
    tapTab(w, 1);
    tapTab(w, 0);
    EXPECT_EQ(queued(), (std::vector<std::string>{"huodong/change&sid=s1&dbc=7&id=13"}));
    answer(PT_Activitiescollect);
    EXPECT_EQ(queued(), (std::vector<std::string>{"bag/ids&sid=s1&dbc=7&ids=1001%2C3001"}));
    play<&MyDatabase::ParseActivitiesCollectWordbags>(PT_Activitiescollectbags,
         R"({"code":0,"data":[{"id":1001,"num":1},{"id":3001,"num":0}]})");
    EXPECT_EQ(w->shownPage(), 4);

    tap(w->exchangeButtons().at(1));
    EXPECT_EQ(queued(), (std::vector<std::string>{"huodong/exchange&sid=s1&dbc=7&id=13&pos=2"}));
    EXPECT_TRUE(w->isExchangePending());
    db->DispatchFailed(PT_ActivitiesCollectGetReward);
    EXPECT_FALSE(w->isExchangePending());
    tapTab(w, 1);
    EXPECT_EQ(w->shownPage(), 8);
    tapTab(w, 0);
    answer(PT_Activitiescollect);
    queued();
    answer(PT_Activitiescollectbags);
    EXPECT_EQ(w->shownPage(), 4);
    EXPECT_EQ(w->exchangeIcons().size(), 3u);
    // A count answer the window did not ask for (the reform screen's) builds nothing.
    tapTab(w, 1);
    answer(PT_Activitiescollectbags);
    EXPECT_EQ(w->shownPage(), 8);
}

// The gift code goes out as typed, percent-encoded; an empty one too; each
// success answer shows its dialog, a refusal none.
TEST_F(WelfareScreens, GiftCodeIsSentAsTypedAndEachAnswerHandled) {
    events(R"([{"type":"code","id":15,"name":"Code"}])");
    Announcement* w = openWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->codeInput(), nullptr);
    tap(w->codeButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"huodong/code&sid=s1&dbc=7&code="}));
    w->codeInput()->setInputText("A&b=1+2#x%y z\xC3\xA9");
    tap(w->codeButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"huodong/code&sid=s1&dbc=7&code=A%26b%3D1%2B2%23x%25y%20z%C3%A9"}));
    answer(PT_ExchangeReward);
    EXPECT_NE(scenequery::findByText(ml, "c_cl_exchange_success"), nullptr);
    EXPECT_EQ(w->codeInput()->getInputText(), "A&b=1+2#x%y z\xC3\xA9");
}

// The investment page after a purchase: the plan's own card follows its
// state, every other card's invest button goes grey.
TEST_F(WelfareScreens, InvestmentPurchaseAndReturn) {
    events(R"([{"type":"money","id":12,"name":"Invest"}])");
    const char* plans = R"({"code":0,"data":{"list":{
        "3001":{"id":3001,"PC":"M:euro:100,M:point:10","day":"M:euro:120","ok":-1,"buy":1},
        "3002":{"id":3002,"PC":"M:euro:300","day":"M:euro:60","ok":1,"buy":1},
        "3003":{"id":3003,"ok":0,"buy":0},"3004":{"id":3004,"ok":-1,"buy":1}}}})";
    db->ParseActivitiesMoney(NetAnswer(plans));
    Announcement* w = openWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->investButtons().size(), 4u);
    EXPECT_NE(scenequery::findByText(ml, "c_Annoucement_MMeverydayget120c_moneyType_euro"), nullptr) << "texts";
    EXPECT_FALSE(w->returnButtons()[0]->isVisible());
    EXPECT_TRUE(w->returnButtons()[1]->isVisible());
    EXPECT_TRUE(w->todayStamps()[2]->isVisible());

    tap(w->investButtons()[0]);
    EXPECT_EQ(queued(), (std::vector<std::string>{"huodong/buymoney&sid=s1&dbc=7&id=12&key=3001"}));
    play<&MyDatabase::ParseActivitiesMoneyBuyPlan>(PT_ActivitiesMoneyBuyPlan,
         R"({"code":0,"data":{"list":{"3001":{"id":3001,"ok":1,"buy":0},"3002":{"id":3002,"buy":1},)"
         R"("3003":{"id":3003},"3004":{"id":3004,"buy":1}}}})");
    EXPECT_FALSE(w->investButtons()[0]->isVisible());
    EXPECT_TRUE(w->returnButtons()[0]->isVisible());
    for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(w->investButtons()[i]->isEnabled()) << i;

    tap(w->returnButtons()[0]);
    EXPECT_EQ(queued(), (std::vector<std::string>{"huodong/remoney&sid=s1&dbc=7&id=12&key=3001"}));
    play<&MyDatabase::ParseActivitiesMoneyGetReward>(PT_ActivitiesMoneyGetReward,
         R"({"code":0,"data":{"list":{"3001":{"id":3001,"ok":0,"buy":0}}}})");
    EXPECT_FALSE(w->returnButtons()[0]->isVisible());
    EXPECT_TRUE(w->todayStamps()[0]->isVisible());
}

// ---------------------------------------------------------------- seven days

TEST_F(WelfareScreens, SevenDayStatesClaimsAndClose) {
    MNetData* d = MNetData::share();
    d->city.serverTime = 1767225600 + 30 * 3600;
    d->city.receiptTime = static_cast<int>(Utils::getCurrentTime());
    db->ParseDayInfo(NetAnswer(R"({"code":0,"data":{"day":[{"state":3,"get":1},{"state":3,"get":0},)"
                               R"({"state":2},{"state":1},{"state":7}],"sum":{"state":3,"get":0},"log":1767225600}})"));
    FunctionButtons::m_bopenAnnounce = true;
    ml->gotoDayInfo();
    frames(1);
    taps::endMoves();
    auto* s = screen<CDayinfo>(kTagDayInfo);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->dayToggles().size(), 7u);
    const char* images[] = {"already_get_award.png", "can_get_award.png", "ongoing.png", "notbegin.png", nullptr,
                            nullptr, nullptr};
    for (int i = 0; i < 7; ++i) {
        eng::Sprite* img = s->stateImages()[static_cast<size_t>(i)];
        EXPECT_EQ(img != nullptr, images[i] != nullptr) << i;
    }
    // Day 1 claimed: disabled; the all-days reward claimable.
    EXPECT_FALSE(s->getButton()->isEnabled());
    EXPECT_FALSE(s->countdownLabel()->isVisible());
    EXPECT_TRUE(s->receiveAllButton()->isEnabled());

    tap(s->dayToggles().at(1));
    EXPECT_TRUE(s->getButton()->isEnabled());
    EXPECT_FALSE(s->countdownLabel()->isVisible());
    tap(s->getButton());
    EXPECT_FALSE(s->getButton()->isEnabled());
    EXPECT_EQ(queued(), (std::vector<std::string>{"award/getDay&sid=s1&dbc=7&day=2"}));
    // Refused: the button stays off until the day's detail is built again.
    db->DispatchFailed(PT_DayInfoGetDayReward);
    frames(1);
    EXPECT_FALSE(s->getButton()->isEnabled());
    tap(s->dayToggles().at(2));
    tap(s->dayToggles().at(1));
    EXPECT_TRUE(s->getButton()->isEnabled());
    tap(s->getButton());
    queued();
    answer(PT_DayInfoGetDayReward);
    EXPECT_NE(s->stateImages()[1], nullptr);

    // Day 3 begins 64 800 s from now.
    tap(s->dayToggles().at(2));
    EXPECT_TRUE(s->countdownLabel()->isVisible());
    EXPECT_NEAR(s->countdownSeconds(), 64800, 1);  // a second may tick meanwhile
    s->countdownStep(1);
    EXPECT_EQ(s->countdownLabel()->getString(), Utils::clockText(s->countdownSeconds()));

    tap(s->receiveAllButton());
    EXPECT_FALSE(s->receiveAllButton()->isEnabled());
    EXPECT_EQ(queued(), (std::vector<std::string>{"award/getAll&sid=s1&dbc=7"}));
    db->DispatchFailed(PT_DayInfoGetAllReward);
    frames(1);
    EXPECT_FALSE(s->receiveAllButton()->isEnabled());

    // Closed after login: the welfare events come next.
    tap(taps::buttonShowing(s, "public_blueLayerCloseBtn_up.png"));
    frames(1);
    EXPECT_EQ(ml->getChildByTag(kTagDayInfo), nullptr);
    EXPECT_EQ(queued(), (std::vector<std::string>{"huodong/show&sid=s1&dbc=7"}));
    ml->gotoDayInfo();
    FunctionButtons::m_bopenAnnounce = false;
    tap(taps::buttonShowing(screen<CDayinfo>(kTagDayInfo), "public_blueLayerCloseBtn_up.png"));
    EXPECT_TRUE(queued().empty());
}

// ---------------------------------------------------------------- online reward, energy

TEST_F(WelfareScreens, OnlineRewardPopup) {
    MNetData::share()->block<OnlineRewardBlock>().award = "P:1001:2,M:euro:50,P:3001:1";
    ml->gotoOnLineReward(false);
    frames(1);
    auto* p = screen<COnLineReward>(kTagOnline);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->frames().size(), 3u);
    EXPECT_FLOAT_EQ(p->frames()[0].frame->getPositionX(), p->centreX() - 100);
    EXPECT_EQ(p->frames()[1].frame, nullptr);  // money: an empty slot
    EXPECT_FLOAT_EQ(p->frames()[2].frame->getPositionX(), p->centreX() + 100);
    EXPECT_EQ(p->getLabel()->getString(), "c_onlineReward_notGetReward");
    // Not ready: the tap only closes.
    ASSERT_TRUE(touchinjector::tapRect(p->getButton()->touchRect()));
    frames(1);
    EXPECT_EQ(ml->getChildByTag(kTagOnline), nullptr);
    EXPECT_TRUE(queued().empty());

    // Ready: the tap claims and closes at once, before any answer; a refused
    // claim opens nothing again.
    ml->gotoOnLineReward(false);
    frames(1);
    p = screen<COnLineReward>(kTagOnline);
    ASSERT_NE(p, nullptr);
    p->refreshBtnState(true);  // the city's countdown reached 0
    EXPECT_EQ(p->getLabel()->getString(), "c_onlineReward_getReward");
    ASSERT_TRUE(touchinjector::tapRect(p->getButton()->touchRect()));
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"award/onlineAward&sid=s1&dbc=7"}));
    EXPECT_EQ(ml->getChildByTag(kTagOnline), nullptr);
    db->DispatchFailed(PT_GetOnlineReward);
    frames(2);
    EXPECT_EQ(ml->getChildByTag(kTagOnline), nullptr);
}

TEST_F(WelfareScreens, EnergyFeastNamesTheEnergyGranted) {
    for (int feast : {0, 4}) {
        MNetData::share()->heartbeat.feast = feast;
        ml->gotoEnergyLayer();
        auto* e = screen<EnergyLayer>(kTagEnergy);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->restoreButton()->isEnabled()) << feast;
        ml->goOutEnergyLayer();
        frames(1);
    }
    MNetData::share()->heartbeat.feast = 1;
    ml->gotoEnergyLayer();
    auto* e = screen<EnergyLayer>(kTagEnergy);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(scenequery::findByTagPath(ml, {kTagEnergy, EnergyLayer::kTagFrame, EnergyLayer::kTagRestore}),
              e->restoreButton());
    EXPECT_TRUE(e->restoreButton()->isEnabled());
    tap(e->restoreButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"active/feast&sid=s1&dbc=7"}));
    play<&MyDatabase::ParseFeast>(PT_ActiveFeast, R"({"code":0,"data":{"jingli":30}})");
    EXPECT_EQ(MNetData::share()->heartbeat.feast, 0);
    EXPECT_FALSE(e->restoreButton()->isEnabled());
    EXPECT_NE(scenequery::findByText(ml, "c_energy_add30"), nullptr);
}

// Opening and closing each pop-up leaves the root's masks as they were.
TEST_F(WelfareScreens, PopupsLeaveTheMasksAsTheyFoundThem) {
    const size_t before = DialogOps::maskCount();
    for (int i = 0; i < 3; ++i) {
        ml->gotoEnergyLayer();
        ml->gotoOnLineReward(i % 2 == 0);
        ml->gotoDayInfo();
        frames(2);
        ml->goOutDayInfo();
        ml->goOutOnLineReward();
        ml->goOutEnergyLayer();
        frames(2);
        EXPECT_EQ(DialogOps::maskCount(), before) << i;
    }
}
