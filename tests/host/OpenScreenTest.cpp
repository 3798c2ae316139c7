// Screens opened as a player reaches them over the city `host city` builds:
// each row's road sends its call, the screen stands on the stand-in
// account's answer and shows that answer's data (not its empty state); the
// opener's int arguments reach the road; and the account's state follows
// the player's acts (a construction raises the building and costs euro).
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "CityVisit.h"
#include "CityWorld.h"
#include "OpenScreen.h"
#include "app/MainLayer.h"
#include "city/Building.h"
#include "city/BuildingLevelUp.h"
#include "city/MainBottom.h"
#include "city/MainUI.h"
#include "city/UserPanel.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "items/CBatchRefineEquipment.h"
#include "items/CEquipmentReform.h"
#include "login/SelServer.h"
#include "squad/Formation.h"
#include "standin/CityAnswers.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"
#include "widgets/MSliceAnimation.h"

namespace {

class OpenScreenTest : public cityworld::Fixture {
protected:
    // Back to the city: whatever the openings added to the root layer closed.
    void closeScreens() { cityvisit::backToCity(city); }
    // The requests of `call` the server has seen since the city was entered.
    std::vector<testsupport::RecordedRequest> sent(const std::string& call) {
        std::vector<testsupport::RecordedRequest> out;
        for (const testsupport::RecordedRequest& r : visit.server().requests())
            if (r.call == call) out.push_back(r);
        return out;
    }
    long long euro() const { return MNetData::share()->money.euro; }
};

TEST_F(OpenScreenTest, ARowStandsOnItsRoadsAnswerAndShowsItsData) {
    struct Case {
        int tag;
        const char* call;  // the road's call
        const char* text;  // what the answer gives the screen to show
    } cases[] = {
        {1072, "team/getInfo", "750/1200"},       // the line-up's wage against the cap team/getInfo sends
        {1096, "train/getPlaces", "0/6"},         // base training: six of the eight places open
        {1063, "zhanlue/goUp", "40/100"},         // the training formation's experience
        {1045, "user/info", "Coach"},             // the manager card of the manager's own club
        {1103, "skill/getInfo", "Free understandings: 2"},
        {1070, "posguide/goTexun", "Takes 1 x Leather"},  // special training's price
        {1091, "invite/getTask", "Show me the training ground"},  // the first room's player's task
        {1116, "houqin/frefine", "Passing"},                      // the second candidate's line
        {1006, "game/service", "Stand-in 10"},    // the full server list, not only the two small rows
        {1023, "stage/getStage", "Energy 5"},     // the first stage team open, so its cost shows
    };
    for (const Case& c : cases) {
        visit.server().clearRequests();
        ASSERT_TRUE(cityvisit::openScreen(visit, c.tag, {})) << c.tag;
        EXPECT_FALSE(sent(c.call).empty()) << c.tag;
        EXPECT_TRUE(shows(c.tag, c.text)) << c.tag << " shows no \"" << c.text << "\"";
        // No refusal of the road's call stands over the screen, taking its touches.
        EXPECT_EQ(root->getChildByTag(1014), nullptr) << c.tag;
        closeScreens();
    }
}

TEST_F(OpenScreenTest, TheSevenDayTargetsGoUnderAFingerOnTheirCloseButton) {
    // Those login opened went with the welfare events their close asked for:
    // nothing of either covers the city.
    EXPECT_EQ(root->getChildByTag(cityvisit::kSevenDayTargets), nullptr);
    EXPECT_EQ(root->getChildByTag(cityvisit::kWelfareEvents), nullptr);
    // Opened again from the city, they close the same way; the welfare
    // events came once, after login, and do not come again.
    ASSERT_TRUE(cityvisit::openScreen(visit, cityvisit::kSevenDayTargets, {}));
    EXPECT_TRUE(cityvisit::closeSevenDayTargets());
    EXPECT_EQ(root->getChildByTag(cityvisit::kSevenDayTargets), nullptr);
    EXPECT_EQ(root->getChildByTag(cityvisit::kWelfareEvents), nullptr);
    EXPECT_TRUE(sent("huodong/show").empty());
    // With none open there is nothing to close.
    EXPECT_FALSE(cityvisit::closeSevenDayTargets());
}

TEST_F(OpenScreenTest, TheLineUpHasItsBenchAndWageFromTheTeamAnswer) {
    ASSERT_TRUE(cityvisit::openScreen(visit, 1072, {}));
    auto* f = dynamic_cast<Formation*>(root->getChildByTag(1072));
    ASSERT_NE(f, nullptr);
    // The two open bench slots hold the answer's last two players; no slot
    // is locked away for want of the answer.
    EXPECT_EQ(f->lineupModel().bench, (std::vector<int>{9006, 9007}));
    EXPECT_TRUE(shows(1072, "750/1200"));
    EXPECT_EQ(sent("team/getInfo").size(), 1u);
}

TEST_F(OpenScreenTest, TheArgumentsReachTheRoadsCall) {
    struct Case {
        int tag;
        std::vector<int> args;
        const char* call;
        const char* param;
        const char* value;
    } cases[] = {
        {1063, {2}, "zhanlue/goUp", "zid", "2"},      // the formation levelled up
        {1063, {}, "zhanlue/goUp", "zid", "1"},       // none given: the road's own
        {1022, {2}, "stage/showAd", "id", "2"},       // the chapter of the rewards
        {1142, {2}, "ecup/cham", "page", "2"},        // the champions' page
    };
    for (const Case& c : cases) {
        visit.server().clearRequests();
        cityvisit::openScreen(visit, c.tag, c.args);
        const std::vector<testsupport::RecordedRequest> r = sent(c.call);
        ASSERT_FALSE(r.empty()) << c.tag;
        EXPECT_EQ(r.back().param(c.param), c.value) << c.tag;
        closeScreens();
    }
    // The seize panels by their kind: the reports ask for the log first.
    visit.server().clearRequests();
    EXPECT_TRUE(cityvisit::openScreen(visit, 1149, {9000003}));
    EXPECT_EQ(sent("seize/getLog").size(), 1u);
    EXPECT_TRUE(sent("seize/sort").empty());
}

TEST_F(OpenScreenTest, ARiseTappedOnTheLevelUpScreenRaisesTheBuildingForItsPrice) {
    ASSERT_TRUE(cityvisit::openScreen(visit, 1018, {}));  // the training field, level 1
    auto* screen = dynamic_cast<BuildingLevelUp*>(root->getChildByTag(1018));
    ASSERT_NE(screen, nullptr);
    const long long before = euro();
    ASSERT_TRUE(touchinjector::tapRect(screen->getLevelUpButton()->touchRect()));
    ASSERT_TRUE(cityvisit::framesUntil([&] { return !sent("build/lvup").empty() && cityvisit::networkIdle(); }));
    eng::Director::getInstance()->step(2);
    EXPECT_EQ(sent("build/lvup").back().param("id"), "101");
    EXPECT_EQ(MNetData::share()->city.buildingLevelReached, 2);  // the answer's "lv"
    EXPECT_EQ(euro(), before - testsupport::buildingPrice(2));
    EXPECT_EQ(visit.account().club()->buildings.at(101), 2);
}

// At the top level the button still sends the rise; the server refuses
// it, its message is shown and the level stays.
TEST_F(OpenScreenTest, ARiseTappedAtTheTopLevelIsSentAndRefused) {
    {
        auto club = visit.account().club();
        std::lock_guard<std::mutex> g(club->lock);
        club->buildings[101] = 10;
    }
    MNetData::share()->setBuildingLevel(101, 10);
    ASSERT_TRUE(cityvisit::openScreen(visit, 1018, {}));  // the training field
    auto* screen = dynamic_cast<BuildingLevelUp*>(root->getChildByTag(1018));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->getLevelUpButton()->isEnabled());
    const long long before = euro();
    visit.server().clearRequests();
    ASSERT_TRUE(touchinjector::tapRect(screen->getLevelUpButton()->touchRect()));
    ASSERT_TRUE(cityvisit::framesUntil([&] { return !sent("build/lvup").empty() && cityvisit::networkIdle(); }));
    eng::Director::getInstance()->step(2);
    EXPECT_EQ(sent("build/lvup").back().param("id"), "101");
    EXPECT_EQ(visit.account().refusals().back(), "build_maxLv");
    EXPECT_NE(root->getChildByTag(1014), nullptr);  // the refusal's message
    EXPECT_EQ(MNetData::share()->getBuildingLevelByID(101), 10);
    EXPECT_EQ(euro(), before);
}

TEST_F(OpenScreenTest, TheBatchChooserSavesTheTappedCandidateForTheReformScreensPiece) {
    ASSERT_TRUE(cityvisit::openScreen(visit, 1116, {}));
    auto* reform = root->getEquipmentReform();
    auto* chooser = dynamic_cast<CBatchRefineEquipment*>(root->getChildByTag(1116));
    ASSERT_NE(reform, nullptr);  // the chooser stands over the screen it came from
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(reform->selectedKey(), 0);
    ASSERT_TRUE(touchinjector::tapRect(chooser->row(1).select->touchRect()));
    ASSERT_TRUE(touchinjector::tapRect(chooser->confirmButton()->touchRect()));
    ASSERT_TRUE(cityvisit::framesUntil([&] { return !sent("houqin/saverefine").empty() && cityvisit::networkIdle(); }));
    eng::Director::getInstance()->step(2);
    const testsupport::RecordedRequest save = sent("houqin/saverefine").back();
    EXPECT_EQ(save.param("Bkey"), std::to_string(reform->selectedKey()));
    EXPECT_EQ(save.param("id"), "2");
    EXPECT_EQ(root->getChildByTag(1116), nullptr);  // the save's answer closes it
    EXPECT_EQ(root->getEquipmentReform(), reform);
}

// The button drawn with the picture `picture` under `panel`.
MButton* buttonShowing(eng::Node* panel, const std::string& picture) {
    for (eng::Node* n : scenequery::findByDescription(panel, picture))
        if (auto* b = dynamic_cast<MButton*>(n->getParent())) return b;
    return nullptr;
}

TEST_F(OpenScreenTest, TheTeamIconOpensTheManagersOwnCard) {
    MButton* icon = buttonShowing(root->getMainUI()->getUserPanel(), "teamicon/m01.bin");
    ASSERT_NE(icon, nullptr);  // the demo has the club's badge
    ASSERT_TRUE(touchinjector::tapRect(icon->touchRect()));
    ASSERT_TRUE(cityvisit::framesUntil([&] { return cityvisit::networkIdle() && root->getChildByTag(1045); }));
    EXPECT_EQ(sent("user/info").back().param("key"), "4242");
    eng::Director::getInstance()->step(2);
    EXPECT_TRUE(shows(1045, "Coach"));
}

TEST_F(OpenScreenTest, TheServerChoiceLogsInToTheServerAFingerPicks) {
    ASSERT_TRUE(cityvisit::openScreen(visit, 1006, {}));
    auto* choice = dynamic_cast<SelServer*>(root->getChildByTag(1006));
    ASSERT_NE(choice, nullptr);
    eng::TableViewCell* hundred = choice->getTable()->cellAtIndex(1);  // sorted: 10, 100, 9
    ASSERT_NE(hundred, nullptr);
    ASSERT_NE(scenequery::findByText(hundred, "Stand-in 100"), nullptr);
    ASSERT_TRUE(touchinjector::tapNode(hundred->getChildByTag(SelServer::kTagHighlight)));
    eng::Director::getInstance()->step(2);
    EXPECT_TRUE(scenequery::isShown(hundred->getChildByTag(SelServer::kTagHighlight)));
    // The recent server, selected at opening, is no longer.
    auto* recent = dynamic_cast<RecentServer*>(choice->getChildByTag(SelServer::kTagRecent));
    ASSERT_NE(recent, nullptr);
    EXPECT_FALSE(scenequery::isShown(recent->getHighlight()));

    visit.server().clearRequests();
    ASSERT_TRUE(touchinjector::tapNode(choice->getStartButton()));
    ASSERT_TRUE(cityvisit::framesUntil([&] { return !sent("game/login").empty() && cityvisit::networkIdle(); }));
    // The channel's login texts the road asked for reach the login.
    EXPECT_EQ(sent("game/login").front().param("dbc"), "100");
    EXPECT_EQ(sent("game/login").front().param("session"), "desktop-session");
}

TEST_F(OpenScreenTest, AnEnergyPurchaseAsksFirstThenCostsItsPrice) {
    MButton* add = buttonShowing(root->getMainUI()->getUserPanel(), "usp_btn_add_up.png");
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(touchinjector::tapRect(add->touchRect()));
    eng::Director::getInstance()->step(30);  // the question scales in
    auto* ask = dynamic_cast<Dialog*>(root->getChildByTag(1016));
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(sent("info/buyjingli").empty());  // nothing is bought before the answer
    const long long before = euro();
    ASSERT_NE(ask->getRightButton(), nullptr);
    ASSERT_TRUE(touchinjector::tapRect(ask->getRightButton()->touchRect()));
    ASSERT_TRUE(cityvisit::framesUntil([&] { return !sent("info/buyjingli").empty() && cityvisit::networkIdle(); }));
    eng::Director::getInstance()->step(2);
    EXPECT_EQ(euro(), before - 20);
    EXPECT_EQ(MNetData::share()->mUserInfo.curJingli, 120);
}

// Where a building's animation shows on screen now.
eng::Vec2 onScreen(Building* b) {
    MSliceAnimation* a = b->getAnimation();
    const int shown = a ? a->shownFrameIndex() : -1;
    if (shown < 0) return eng::Vec2(-1, -1);
    eng::Node* frame = a->getFrameSprites()[static_cast<size_t>(shown)];
    if (frame->getChildren().empty()) return eng::Vec2(-1, -1);
    const eng::Rect r = scenequery::worldRect(frame->getChildren().front());
    return eng::Vec2(r.getMidX(), r.getMidY());
}

TEST_F(OpenScreenTest, TheGatedBuildingsOpenByATapTheUnbuiltOneAfterItsConstruction) {
    MainBottom* bottom = root->getMainUI()->getMainBottom();
    auto building = [&](int id) -> Building* {
        for (Building* b : bottom->getBuildings())
            if (b->getBuildId() == id) return b;
        return nullptr;
    };
    // Scrolled to the middle of the screen, clear of the display's buttons.
    auto reach = [&](Building* b) {
        const eng::Vec2 c = onScreen(b);
        bottom->movedWithCamera(bottom->getOffsetX() + static_cast<int>(c.x) - 400,
                                bottom->getOffsetY() + static_cast<int>(c.y) - 240);
        return onScreen(b);
    };
    struct Case {
        int building, opens;
    } built[] = {{103, 1083}, {101, 1095}, {105, 1114}, {102, 1122}};
    for (const Case& c : built) {
        Building* b = building(c.building);
        ASSERT_NE(b, nullptr) << c.building;
        EXPECT_TRUE(b->isBuilt()) << c.building;  // filed under the id the city uses
        touchinjector::tap(reach(b));
        eng::Director::getInstance()->step(2);
        EXPECT_NE(root->getChildByTag(c.opens), nullptr) << c.building;
        closeScreens();
    }

    Building* tactics = building(106);
    ASSERT_NE(tactics, nullptr);
    ASSERT_FALSE(tactics->isBuilt());
    touchinjector::tap(reach(tactics));
    ASSERT_TRUE(cityvisit::framesUntil([&] { return !sent("build/lvup").empty() && cityvisit::networkIdle(); }));
    EXPECT_EQ(sent("build/lvup").back().param("id"), "106");
    EXPECT_EQ(root->getChildByTag(1057), nullptr);  // the tap builds, it opens nothing
    // The construction runs its animation, then files the level the answer named.
    eng::Director::getInstance()->step(static_cast<int>(Building::kConstructionSeconds * 60) + 10);
    EXPECT_TRUE(tactics->isBuilt());
    EXPECT_EQ(MNetData::share()->getBuildingLevelByID(106), 1);
    closeScreens();  // the level prompt

    touchinjector::tap(onScreen(tactics));
    eng::Director::getInstance()->step(2);
    EXPECT_NE(root->getChildByTag(1057), nullptr);  // the tactics department
}

}  // namespace
