// The welfare events, the seven days, the online reward and the feast
// against the stand-in game server's scripted account over loopback,
// through the root layer's own pump with the city entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "city/CityHooks.h"
#include "city/FunctionButtons.h"
#include "city/MainUI.h"
#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "events/EventCalls.h"
#include "standin/SceneQuery.h"
#include "WelfareTaps.h"
#include "support/PictureSizes.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/AnswerKit.h"
#include "standin/ScriptedAccount.h"
#include "standin/WelfareAnswers.h"
#include "welfare/Announcement.h"
#include "welfare/CDayinfo.h"
#include "welfare/GiftPopups.h"
#include "welfare/WelfareRoot.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"

namespace {


// Tags of the root layer's children; the tests find the two windows by them.
constexpr int kTagAnnouncement = 1080;
constexpr int kTagDayInfo = 1139;

// Initialises the fixture's account member, so the setting is in place before SetUp installs the
// account on the server.
testsupport::ScriptedAccountConfig registered() {
    testsupport::ScriptedAccountConfig c;
    c.registered = true;
    return c;
}

// Fixture that joins the scripted account, the session and the screen factories to a running root
// layer. Tests act through taps and then compare the calls the server recorded. GoogleTest builds
// a new fixture for each test, so a claim made on one account object does not carry over to the
// next test.
class WelfareRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        account.install(server);
        // The session is opened for area "10", and the same id is set as the server area below;
        // the two have to agree.
        db->setSid(account.openSession("10"));
        db->setServerAreaId("10");
        city::bindToRoot();
        welfare::bindToRoot();
        // The root layer opens these screens through factories filled in here, and startRoot comes
        // after them so that they are present once it runs.
        screens::fill<screens::Op::gotoAnnoucement>(&Announcement::Create);
        screens::fill<screens::Op::gotoDayInfo>(&CDayinfo::create);
        screens::fill<screens::Op::gotoOnLineReward>([](bool ready) { return COnLineReward::create(ready); });
        screens::fill<screens::Op::gotoEnergyLayer>(&EnergyLayer::create);
        // This flag is static and outlives the fixture, so it is cleared before each test and
        // again in TearDown.
        FunctionButtons::m_bopenAnnounce = false;
        startRoot();
    }
    void TearDown() override {
        FunctionButtons::m_bopenAnnounce = false;
        LoopbackFixture::TearDown();
    }
    void enterCity() {
        ml->gotoMainUI(1);
        // Loading has to end before the entry's requests are waited for. A failed ASSERT returns
        // only from this helper, which is one reason the tests check their window pointers again.
        ASSERT_TRUE(stepUntil([this] { return !ml->isLoading(); }));
        ASSERT_TRUE(settle());
    }
    // Counts direct children only. A window opened twice gives 2 here, where a lookup by tag would
    // return just one of them.
    int countUnder(int tag) const {
        int n = 0;
        for (eng::Node* c : ml->getChildren()) n += c->getTag() == tag;
        return n;
    }
    // A message takes every touch until its button closes it.
    void closeDialog() {
        auto* d = scenequery::findFirst<Dialog>(eng::Director::getInstance()->getRunningScene());
        // With no message up there is nothing to do, so callers can call this without checking
        // first.
        if (!d) return;
        // The tap waits until the message has no running actions left.
        ASSERT_TRUE(stepUntil([d] { return d->getNumberOfRunningActions() == 0; }, 60));
        tapButton(d->getRightButton());
        EXPECT_EQ(scenequery::findFirst<Dialog>(eng::Director::getInstance()->getRunningScene()), nullptr);
    }
    // Null both when no child has the tag and when the child is of another type.
    Announcement* window() const { return dynamic_cast<Announcement*>(ml->getChildByTag(kTagAnnouncement)); }
    // The last request of a call, or an empty one.
    testsupport::RecordedRequest last(const std::string& call) const {
        testsupport::RecordedRequest out;
        // The loop runs to the end, so a later match overwrites an earlier one. Requests dropped
        // by clearRequests no longer count.
        for (const auto& r : server.requests())
            if (r.call == call) out = r;
        return out;
    }

    testsupport::ScriptedAccount account{registered()};
};

}  // namespace

TEST_F(WelfareRoad, FirstEntryShowsTheSevenDaysThenTheWelfareEvents) {
    enterCity();
    // The whole list is compared, so an extra, missing or reordered call fails the test.
    EXPECT_EQ(calls(), (std::vector<std::string>{"award/onlineInfo", "state/getNum", "mail/getTotal",
                                                 "award/dayInfo"}));
    auto* days = dynamic_cast<CDayinfo*>(ml->getChildByTag(kTagDayInfo));
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->dayToggles().size(), 7u);
    EXPECT_TRUE(days->getButton()->isEnabled());  // day 1 reached, not claimed
    // The flag is up while the seven days are showing and down again once the events window has
    // opened, as the end of this test checks.
    EXPECT_TRUE(FunctionButtons::m_bopenAnnounce);

    // From here calls() holds only what closing the seven days sends: the event list, then the
    // info of the first tab's event, id 11.
    server.clearRequests();
    tapButton(taps::buttonShowing(days, "public_blueLayerCloseBtn_up.png"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls(), (std::vector<std::string>{"huodong/show", "huodong/uplv"}));
    EXPECT_EQ(last("huodong/uplv").param("id"), "11");
    EXPECT_EQ(countUnder(kTagAnnouncement), 1);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->shownPage(), 0);
    EXPECT_FALSE(FunctionButtons::m_bopenAnnounce);
}

TEST_F(WelfareRoad, SevenDayStateThreeAsksForTheEventsAtOnce) {
    // Set before entering, because the entry decides by it: with 3 there is no award/dayInfo call
    // and the event calls follow at once.
    MNetData::share()->block<DayInfoBlock>().sumState = 3;
    enterCity();
    EXPECT_EQ(calls(), (std::vector<std::string>{"award/onlineInfo", "state/getNum", "mail/getTotal",
                                                 "huodong/show", "huodong/uplv"}));
    EXPECT_EQ(ml->getChildByTag(kTagDayInfo), nullptr);
    EXPECT_EQ(countUnder(kTagAnnouncement), 1);
}

// A tier claimed by a finger is taken on the server: the claim's answer
// stamps it, and the window opened again still shows it taken.
TEST_F(WelfareRoad, AClaimedTierStaysTaken) {
    MNetData::share()->block<DayInfoBlock>().sumState = 3;
    enterCity();
    Announcement* w = window();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->shownPage(), 0);  // the level-up tiers
    // Tiers are keyed by level, and key 20 goes out as lv "20". The count is checked first because
    // at() throws on a missing key.
    ASSERT_EQ(w->tierButtons().count(20), 1u);
    MButton* claim = w->tierButtons().at(20);
    ASSERT_TRUE(claim->isVisible() && claim->isEnabled());
    tapButton(claim);
    ASSERT_TRUE(settle());
    EXPECT_EQ(last("huodong/reuplv").param("lv"), "20");
    EXPECT_TRUE(w->tierStamps().at(20)->isVisible());
    EXPECT_FALSE(w->tierButtons().at(20)->isVisible());

    // The window is closed here, so w must not be used again until it has been fetched anew below.
    ml->goOutAnnoucement();
    ASSERT_TRUE(settle());
    // As the city's events button opens it.
    ASSERT_TRUE(MainLayer::featureHooks().openAnnounce);
    MainLayer::featureHooks().openAnnounce();
    // The hook opens the window and this call asks for the events; both are needed, since the test
    // goes round the button that does them together.
    db->RActivitiesShow();
    ASSERT_TRUE(settle());
    w = window();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->tierStamps().count(20), 1u);
    EXPECT_TRUE(w->tierStamps().at(20)->isVisible());
    EXPECT_FALSE(w->tierStamps().at(30)->isVisible());  // not reached yet
}

// Every tab of the window sends its info call and claims with its own id.
TEST_F(WelfareRoad, EveryKindsTabClaims) {
    MNetData::share()->block<DayInfoBlock>().sumState = 3;
    enterCity();
    Announcement* w = window();
    ASSERT_NE(w, nullptr);
    // A copy, so the loop keeps the same order and size even if an answer during a claim changes
    // the shared list.
    const auto list = MNetData::share()->block<ActivitiesState>().ShowActivitiesList;
    ASSERT_EQ(list.size(), 12u);
    struct Claim {
        const char* kind;
        const char* call;
    };
    // Pairs a tab's type with the call its claim sends. The money, change and code tabs are not in
    // the table and have their own blocks further down.
    const Claim claims[] = {{"uplv", "huodong/reuplv"},   {"order", "huodong/reorder"}, {"apup", "huodong/reapup"},
                            {"stage", "huodong/restage"}, {"sortlv", "huodong/resortlv"}, {"euro", "huodong/reuro"},
                            {"single", "huodong/resingle"}, {"reward", "huodong/reaward"}};
    for (size_t i = 0; i < list.size(); ++i) {
        // Another tab first, so each one reloads; a message over the window
        // is closed by its button first, as a player must before dragging.
        closeDialog();
        // The modulo wraps the last tab to the first: with 12 tabs, i = 11 taps tab 0 and then tab
        // 11.
        welfaretaps::tapTab(w->tabs(), static_cast<int>((i + 1) % list.size()));
        ASSERT_TRUE(settle());
        welfaretaps::tapTab(w->tabs(), static_cast<int>(i));
        ASSERT_TRUE(settle());
        const std::string kind = list[i].type;
        for (const Claim& c : claims) {
            if (kind != c.kind) continue;
            // This tab has one claim button of its own instead of a set of tiers.
            if (kind == "reward") {
                ASSERT_NE(w->rewardClaimButton(), nullptr);
                tapButton(w->rewardClaimButton());
            } else {
                ASSERT_FALSE(w->tierButtons().empty()) << kind;
                // The first tier a player can claim: shown and enabled.
                MButton* claim = nullptr;
                // The !claim test keeps the first match, so later claimable tiers don't replace
                // it.
                for (const auto& [key, b] : w->tierButtons())
                    if (!claim && b && scenequery::isShown(b) && b->isEnabled()) claim = b;
                ASSERT_NE(claim, nullptr) << kind;
                // A message raised while the tab loaded would take the tap meant for the claim
                // button.
                closeDialog();
                tapButton(claim);
            }
            ASSERT_TRUE(settle());
            // The expected id is looked up by kind, so a tab that claims with another tab's id
            // fails here.
            EXPECT_EQ(last(c.call).param("id"), std::to_string(testsupport::welfareEventId(c.kind))) << kind;
            closeDialog();
        }
        if (kind == "money") {
            // A plan bought, then its return collected.
            ASSERT_EQ(w->investButtons().size(), 4u);
            // The purchase uses the first plan and the collection the second, so the keys differ:
            // index 0 sends 3001 and index 1 sends 3002.
            tapButton(w->investButtons()[0]);
            ASSERT_TRUE(settle());
            EXPECT_EQ(last("huodong/buymoney").param("key"), "3001");
            tapButton(w->returnButtons()[1]);
            ASSERT_TRUE(settle());
            EXPECT_EQ(last("huodong/remoney").param("key"), "3002");
            EXPECT_EQ(last("huodong/remoney").param("id"), "12");
        }
        if (kind == "change") {
            // Opening this tab asks for the bag's items by id, several joined with commas in one
            // parameter.
            EXPECT_EQ(last("bag/ids").param("ids"), "1001,3001");
            ASSERT_FALSE(w->exchangeButtons().empty());
            // Drops the calls made while the tab loaded, so the list below shows the exchange
            // followed by a fresh read of the bag.
            server.clearRequests();
            tapButton(w->exchangeButtons()[0]);
            ASSERT_TRUE(settle());
            EXPECT_EQ(calls(), (std::vector<std::string>{"huodong/exchange", "bag/ids"}));
            // Positions count from 1 on the wire: button 0 sends pos "1".
            EXPECT_EQ(last("huodong/exchange").param("pos"), "1");
            EXPECT_FALSE(w->isExchangePending());
        }
        if (kind == "code") {
            ASSERT_NE(w->codeInput(), nullptr);
            // The code mixes characters that have a meaning in a query string with a space and
            // bytes outside ASCII. Sent unescaped, the & would end the value after "A" and begin a
            // new parameter b, so only correct escaping brings the whole text back.
            const std::string code = "A&b=1+2#x%y z\xC3\xA9";
            w->codeInput()->setInputText(code);
            tapButton(w->codeButton());
            ASSERT_TRUE(settle());
            EXPECT_EQ(last("huodong/code").param("code"), code);
            // The message from the first code has to go before the button can be tapped again.
            closeDialog();
            w->codeInput()->clearInputText();
            tapButton(w->codeButton());
            ASSERT_TRUE(settle());
            const testsupport::RecordedRequest empty = last("huodong/code");
            // The count tells a code sent empty from one left out of the request, which the value
            // alone might not.
            EXPECT_EQ(empty.params.count("code"), 1u);
            EXPECT_EQ(empty.param("code"), "");
        }
    }
    // Checked once at the end, so it covers the claims of every tab in the loop.
    EXPECT_TRUE(account.refusals().empty());
}

TEST_F(WelfareRoad, OnlineRewardAndFeast) {
    enterCity();
    // A first entry opens the seven days, which would lie over the pop-up, so they are closed
    // first; the calls up to this point are then dropped.
    ml->goOutDayInfo();
    server.clearRequests();
    ml->gotoOnLineReward(true);
    frames(1);
    auto* p = ml->getOnLineReward();
    ASSERT_NE(p, nullptr);
    tapButton(p->getButton());
    ASSERT_TRUE(settle());
    // The claim, then the pack read again.
    const std::vector<std::string> seen = calls();
    // The size is checked before begin() + 2 is formed. Only the first two calls are compared, so
    // more may follow them.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 2),
              (std::vector<std::string>{"award/onlineAward", "init/data"}));
    // The pop-up is gone after a successful claim, and the block holds the award text that came
    // with the answers.
    EXPECT_EQ(ml->getOnLineReward(), nullptr);
    EXPECT_EQ(MNetData::share()->block<OnlineRewardBlock>().award, "P:1001:2,M:euro:50");

    // The feast is switched on directly in the client's data, before the energy layer is opened.
    MNetData::share()->heartbeat.feast = 1;
    // Read just before the feast, so the check below is for a gain of 30 whatever the account
    // started with.
    const int energy = MNetData::share()->mUserInfo.curJingli;
    ml->gotoEnergyLayer();
    frames(70);
    auto* e = dynamic_cast<EnergyLayer*>(ml->getChildByTag(1133));
    ASSERT_NE(e, nullptr);
    server.clearRequests();
    tapButton(e->restoreButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls(), (std::vector<std::string>{"active/feast"}));
    EXPECT_EQ(MNetData::share()->mUserInfo.curJingli, energy + 30);
    // Once the feast has been taken the button stays off, so it can't be claimed twice from this
    // layer.
    EXPECT_FALSE(e->restoreButton()->isEnabled());
}

// The city's online-reward button opens the pop-up ready exactly when no
// second is left (30 s rather than 1: the city counts on the wall clock,
// where a second may pass during the test).
TEST_F(WelfareRoad, OnlineRewardIsReadyAtZeroSecondsLeft) {
    enterCity();
    ml->goOutDayInfo();
    FunctionButtons* f = ml->getUserButten();
    ASSERT_NE(f, nullptr);
    // One value past the end, the boundary itself and one well before it: -1 and 0 must open the
    // pop-up ready, 30 must not.
    for (int left : {-1, 0, 30}) {
        MNetData* d = MNetData::share();
        // The block stores the moment the reward falls due on the server's clock, not a remaining
        // time, so -1 means it fell due a second ago.
        d->block<OnlineRewardBlock>().time = d->currentServerTime() + left;
        // The time was written straight into the block, so the event is raised by hand for the
        // city to take it up.
        db->Dispatch(PT_GetOnlineRewardInfo, nullptr);
        frames(2);
        tapButton(taps::buttonShowing(f, "desk_btn_online_reward_up.png"));
        COnLineReward* p = ml->getOnLineReward();
        ASSERT_NE(p, nullptr) << left;
        EXPECT_EQ(p->isReady(), left <= 0) << left;
        // Closed in each pass, with a frame after it, so the next pass reads a pop-up opened with
        // its own time.
        ml->goOutOnLineReward();
        frames(1);
    }
}

// Claims the server refuses: the message is shown and each claim button
// stays off, so a second tap sends nothing; the day's detail built again
// (another day, then this one, tapped) gives the day's button back.
TEST_F(WelfareRoad, RefusedSevenDayClaimsKeepTheirButtonsOff) {
    // These answers take the place of the account's own for the three calls, and they are set
    // before entering because the entry itself asks for award/dayInfo.
    server.respond("award/getDay", [](const testsupport::RecordedRequest&) {
        return testsupport::refusal("award_notReached");
    });
    server.respond("award/getAll", [](const testsupport::RecordedRequest&) {
        return testsupport::refusal("award_notReached");
    });
    // Day 1 reached and the all-days reward claimable, neither claimed.
    server.respond("award/dayInfo", [](const testsupport::RecordedRequest&) {
        Json::Value data = testsupport::parseJson(R"({"day":[{"state":3,"get":0,"day":1}],"sum":{"state":3,"get":0}})");
        // The log time is one hour (3600 s) before now, worked out at each request so that it
        // stays recent whenever the test runs.
        data["log"] = static_cast<Json::Int64>(std::time(nullptr)) - 3600;
        return testsupport::okAnswer(data);
    });
    testsupport::PictureSizes sizes{taps::kDemoPictures};  // the screen laid out as on a phone
    enterCity();
    auto* days = taps::arrived<CDayinfo>(ml, kTagDayInfo, [this] { frameStep(); });
    ASSERT_NE(days, nullptr);
    // Both buttons must start enabled; otherwise finding them off after the refusal would prove
    // nothing.
    ASSERT_TRUE(days->getButton()->isEnabled());
    ASSERT_TRUE(days->receiveAllButton()->isEnabled());

    // Holding the getter as a member pointer lets both claims go through the same steps.
    struct Claim {
        const char* call;
        MButton* (CDayinfo::*button)() const;
    };
    for (const Claim& c : {Claim{"award/getDay", &CDayinfo::getButton},
                           Claim{"award/getAll", &CDayinfo::receiveAllButton}}) {
        server.clearRequests();
        MButton* b = (days->*c.button)();
        tapButton(b);
        ASSERT_TRUE(settle());
        // Exactly one call: the refused claim is neither repeated nor followed by a reload.
        EXPECT_EQ(calls(), (std::vector<std::string>{c.call})) << c.call;
        closeDialog();
        EXPECT_FALSE(b->isEnabled()) << c.call;
        server.clearRequests();
        // The message is already closed, so nothing covers the button, and an empty call list
        // shows that the button itself ignored the tap.
        tapButton(b);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(calls().empty()) << c.call;
    }
    // Toggles count from 0, so this taps day 2 and then day 1. The detour makes the detail of day
    // 1 be built again, and that brings its button back; the all-days button is not checked here.
    tapButton(days->dayToggles().at(1));
    tapButton(days->dayToggles().at(0));
    EXPECT_TRUE(days->getButton()->isEnabled());
}
