// The e-cup road against the stand-in game server with the scripted
// account (its report a synthetic log): from the city's events panel to
// the e-cup, the sign-up, the group page, two pages of champions, the own
// records and a record's replay, after which the results bring the city
// back with nothing reopened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EcupWorld.h"
#include "city/FunctionButtons.h"
#include "city/MainUI.h"
#include "city/NewUIFuntionbuttons.h"
#include "matchroad/MatchWorld.h"
#include "support/Taps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

const char* const kShow =
    R"({"code":0,"data":{"award_1":"P:1101:1","next":2,"time":2000000000,"signed":{"group":"","ok":0},)"
    R"("map":[{"uid":11,"name":"Alpha","ico":"t1"},{"uid":12,"name":"Beta","ico":"t2"},)"
    R"({"uid":13,"name":"Gamma","ico":"t3"},{"uid":14,"name":"Delta","ico":"t1"}]}})";
const char* const kSignShow =
    R"({"code":0,"data":{"group":"","list":[{"uid":21,"name":"Seed A","ico":"t1","AP":5100},)"
    R"({"uid":22,"name":"Seed B","ico":"t2","AP":5000},{"uid":23,"name":"Seed C","ico":"t3","AP":4900}]}})";
const char* const kGroup =
    R"({"code":0,"data":{"team":[{"uid":31,"name":"One","1":2,"-1":0,"0":1,"score":7}],)"
    R"("record":{"1":[{"P1":{"uid":31,"name":"One"},"P2":{"uid":32,"name":"Two"},"score":"2:0"}]}}})";
const char* const kChamPage1 =
    R"({"code":0,"data":{"page":1,"total":2,"list":[{"uid":41,"name":"First","sort":1,"AP":9000}]}})";
const char* const kChamPage2 =
    R"({"code":0,"data":{"page":2,"total":2,"list":[{"uid":42,"name":"Second","sort":6,"AP":8000}]}})";
const char* const kMine =
    R"({"code":0,"data":{"group":"C","list":[{"uid":51,"name":"Rival","score":"1:2","v":0,"report":"ecup-r1"}]}})";

class EcupRoad : public matchworld::Fixture {
protected:
    void SetUp() override {
        matchworld::Fixture::SetUp();
        ecupworld::fillEcupRows();
        screens::fillCityAs<MainUI>(&MainUI::create);
        server.answer("ecup/show", kShow);
        server.answer("ecup/signShow", kSignShow);
        server.answer("ecup/sign", R"({"code":0,"data":{"add":"P:1001:1"}})");
        server.answer("ecup/group", kGroup);
        server.answerWhen("ecup/cham", "page", "1", kChamPage1);
        server.answerWhen("ecup/cham", "page", "2", kChamPage2);
        server.answer("ecup/mine", kMine);
        // The e-cup's report keys come from the server's own matches.
        testsupport::CannedAnswer report;
        report.body = matchworld::logWhere(true);
        report.contentType = "application/octet-stream";
        server.answerWhen("battle/getReport", "key", "ecup-r1", report);
    }
    // A screen's door, after its slide-in.
    template <class T>
    T* settled(int tag) {
        frames(70);
        return screen<T>(tag);
    }
    ecupworld::EcupPictures pictures;
    // The city loaded, its events panel open.
    NewUIFuntionbuttons* eventsPanel() {
        ml->gotoMainUI(1);
        if (!stepUntil([this] { return !ml->isLoading(); }) || !settle() || !ml->getMainUI()) return nullptr;
        server.clearRequests();
        FunctionButtons* fb = ml->getMainUI()->getUserButten();
        if (!fb) return nullptr;
        tapButton(taps::buttonShowing<MButton>(fb, "desk_btn_funtion_up.png"));
        return dynamic_cast<NewUIFuntionbuttons*>(fb->getChildByTag(FunctionButtons::kTagEventsPanel));
    }
    // A finger on the e-cup's entry of the panel, its list scrolled to the end.
    void tapCupEntry(NewUIFuntionbuttons* panel) {
        MTableView* entries = panel->getTable();
        entries->setContentOffset(entries->maxContainerOffset());
        ASSERT_TRUE(taps::tapCell(entries, 5, panel->tableCellSizeForIndex(entries, 5)));
    }
    int countUnder(int tag) const {
        int n = 0;
        for (eng::Node* c : ml->getChildren()) n += c->getTag() == tag;
        return n;
    }
};

}  // namespace

TEST_F(EcupRoad, FromTheEventsPanelThroughEveryDoorToAReplayAndBackToTheCity) {
    NewUIFuntionbuttons* panel = eventsPanel();
    ASSERT_NE(panel, nullptr);
    tapCupEntry(panel);
    ASSERT_TRUE(settle());
    EcupLayer* cup = settled<EcupLayer>(1141);
    ASSERT_NE(cup, nullptr);
    EXPECT_NE(cup->background()->getChildByTag(4 * EcupLayer::kTagIconStep), nullptr);  // Delta under key 3

    // Sign-up in group C.
    tapButton(cup->door(EcupLayer::kSign));
    ASSERT_TRUE(settle());
    SignEcupLayer* sign = settled<SignEcupLayer>(1145);
    ASSERT_NE(sign, nullptr);
    tapButton(sign->groupToggle(2));
    EXPECT_EQ(sign->chosenGroup(), 12);
    tapButton(sign->signButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(countUnder(1145), 0);

    // The group page asks for group A.
    tapButton(cup->door(EcupLayer::kLook));
    ASSERT_TRUE(settle());
    LookTournament* look = settled<LookTournament>(1146);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(ecup::state().mEcupGroupTeams.size(), 1u);
    ml->goOutEcupTournamentLayer();

    // Two pages of champions in one screen.
    tapButton(cup->door(EcupLayer::kChampion));
    ASSERT_TRUE(settle());
    EcupChampionLayer* champs = settled<EcupChampionLayer>(1142);
    ASSERT_NE(champs, nullptr);
    tapButton(champs->pageButton(true));
    ASSERT_TRUE(settle());
    EXPECT_EQ(countUnder(1142), 1);
    champs = settled<EcupChampionLayer>(1142);
    ASSERT_NE(champs, nullptr);
    EXPECT_EQ(champs->pageLabel()->getString(), "2/2");
    ml->goOutEcupChampionLayer();
    EXPECT_EQ(countUnder(1142), 0);

    // The own records, and a replay of one.
    tapButton(cup->door(EcupLayer::kRecord));
    ASSERT_TRUE(settle());
    EcupRecordLayer* records = settled<EcupRecordLayer>(1143);
    ASSERT_NE(records, nullptr);
    ASSERT_NE(records->option(), nullptr);
    tapButton(records->option()->playbackButton(0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(countUnder(1141), 0);
    EXPECT_EQ(countUnder(1143), 0);
    EXPECT_EQ(Results::getComeFrom(), 0);

    playToTheCity();
    for (int tag = 1141; tag <= 1146; ++tag) EXPECT_EQ(countUnder(tag), 0) << tag;
    EXPECT_EQ(callsOf({"ecup/", "battle/getReport"}),
              (std::vector<std::string>{"ecup/show", "ecup/signShow", "ecup/sign", "ecup/group", "ecup/cham",
                                        "ecup/cham", "ecup/mine", "battle/getReport"}));
    std::vector<std::string> params;
    for (const auto& r : server.requests()) {
        if (r.call == "ecup/sign" || r.call == "ecup/group") params.push_back(r.call + " G=" + r.param("G"));
        if (r.call == "ecup/cham") params.push_back(r.call + " page=" + r.param("page"));
        if (r.call == "battle/getReport") params.push_back(r.call + " key=" + r.param("key"));
    }
    EXPECT_EQ(params, (std::vector<std::string>{"ecup/sign G=C", "ecup/group G=A", "ecup/cham page=1",
                                                "ecup/cham page=2", "battle/getReport key=ecup-r1"}));
}

TEST_F(EcupRoad, ASecondOverviewReplacesTheOpenMainScreen) {
    NewUIFuntionbuttons* panel = eventsPanel();
    ASSERT_NE(panel, nullptr);
    tapCupEntry(panel);
    ASSERT_TRUE(settle());
    // The open screen covers the panel: the second overview is asked as the entry asks it.
    db->REcupPacket();
    ASSERT_TRUE(settle());
    EXPECT_EQ(countUnder(1141), 1);
    EXPECT_EQ(callsOf({"ecup/"}), (std::vector<std::string>{"ecup/show", "ecup/show"}));
}
