// The two centres' screens with nothing on the wire: each menu's doors,
// what a door queues or opens, the ticket levels and their needs, the
// stand seat rows with the build, the upgrade price and the research
// points taken off, the celebrity box's tabs and arrows, the petition rows
// and refreshes, and the souvenir sale's pages, countdown and dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "centers/BusinessCenter.h"
#include "centers/CelebrityBox.h"
#include "centers/CentersTables.h"
#include "centers/LogisticsCenter.h"
#include "centers/PetitionBox.h"
#include "centers/SouvenirSell.h"
#include "centers/StadiumBuild.h"
#include "centers/TicketSystem.h"
#include "city/Building.h"
#include "city/CBuildingConfigData.h"
#include "city/OpenFuncConfig.h"
#include "commerce/BusinessCalls.h"
#include "commerce/LogisticsCalls.h"
#include "data/CCelebrityBoxConfig.h"
#include "data/MNetData.h"
#include "guide/GuideKey.h"
#include "items/ItemsBlock.h"
#include "net/MyDatabase.h"
#include "CentersWorld.h"
#include "support/RootWorld.h"
#include "framework/ScreenRect.h"
#include "support/Layout.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "framework/MLanguage.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/MTableView.h"

namespace {

constexpr int kLogistics = 1114, kTicket = 1117, kStadium = 1118, kSeat = 1119, kCelebrity = 1120,
              kBusiness = 1122, kPetition = 1123, kSouvenir = 1124;

using centersworld::fixture;

// Functions 9, 10, 11 open the logistics doors, 14 the souvenir row.
const char* const kGates =
    "<openFun><levels></levels><funcs>"
    "<f><id>9</id><name>T</name><lv>8</lv></f><f><id>10</id><name>S</name><lv>23</lv></f>"
    "<f><id>11</id><name>C</name><lv>25</lv></f><f><id>14</id><name>B</name><lv>26</lv></f>"
    "<f><id>17</id><name>X</name><lv>28</lv></f></funcs></openFun>";

const char* const kBuildings =
    "<main><buildings><b><id>105</id><name>Logistics</name><a>1</a><b>0</b><n/><q/><y/><i/></b>"
    "<b><id>109</id><name>Stadium</name><a>1</a><b>0</b><n/><q/><y/><i/></b></buildings></main>";

class CentersScreens : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        NoWireFixture::SetUp();
        centersworld::fillScreens();
        taps::loadDialogArt();
        destroyTables();
        ASSERT_TRUE(OpenFuncConfig::share()->loadFromBytes(kGates));
        ASSERT_TRUE(CBuildingConfigData::share()->loadFromBytes(kBuildings));
        ASSERT_TRUE(CTicketInfoData::share()->loadFromFile(fixture("ticket_config.xml")));
        ASSERT_TRUE(CPetitionBoxTaskInfoData::share()->loadFromFile(fixture("everytask_config.xml")));
    }
    void TearDown() override {
        if (GuideKey::exists()) GuideKey::share()->guiding = false;
        destroyTables();
        NoWireFixture::TearDown();
    }
    static void destroyTables() {
        OpenFuncConfig::destroy();
        CBuildingConfigData::destroy();
        CTicketInfoData::destroy();
        CPetitionBoxTaskInfoData::destroy();
        CCelebrityBoxConfig::destroy();
    }
    testsupport::PictureSizes sizes{centersworld::fixture("res")};
    static LogisticsState& logistics() { return MNetData::share()->block<LogisticsState>(); }
    static BusinessState& business() { return MNetData::share()->block<BusinessState>(); }
    // The calls queued, without their parameters after the first "&".
    static std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const std::string& u : queued()) out.push_back(u.substr(0, u.find('&')));
        return out;
    }
    static std::string param(const std::string& url, const std::string& name) {
        const size_t at = url.find("&" + name + "=");
        if (at == std::string::npos) return "<none>";
        const size_t from = at + name.size() + 2;
        return url.substr(from, url.find('&', from) - from);
    }
    void touchDoor(int row) {
        CLogisticsOption* o = screen<CLogisticsCenter>(kLogistics)->getOption();
        if (row >= 4) o->getTable()->setContentOffset(eng::Vec2(0, 0), false);
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        ASSERT_TRUE(taps::tapCell(o->getTable(), static_cast<unsigned>(row)));
    }
    // A real touch on the button, with the touch lock of the requests queued
    // so far released as their answers would release it.
    template <class B>
    void tap(const B* b) {
        ASSERT_NE(b, nullptr);
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        ASSERT_TRUE(touchinjector::tapRect(b->touchRect()));
        frames(1);
    }
    // The one-button dialog on show, closed by its button.
    void dismissDialog() {
        auto* d = dynamic_cast<Dialog*>(ml->getChildByTag(DialogOps::kTagDialog));
        ASSERT_NE(d, nullptr);
        tap(d->getRightButton());
    }
    // A seat-row answer for stand 1 as the server sends it.
    void seatRows(const std::string& rows, const std::string& config = "[{\"score\":10},{\"score\":20},{\"score\":30}]") {
        db->ParseStadiumSeatInfo(NetAnswer(R"({"code":0,"data":{"kid":1,"seat":)" + rows + R"(,"config":)" + config + "}}"));
    }
};

}  // namespace

TEST_F(CentersScreens, LogisticsDoorsByLevelArrowsAndTheBuilding) {
    struct Case {
        int lv, cells, viewHeight;
        bool arrows;
    } cases[] = {{7, 2, 202, false}, {8, 3, 303, false}, {23, 4, 404, false}, {25, 5, 404, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        MNetData::share()->mUserInfo.lv = c.lv;
        Building::mCurrentBuildingId = 102;
        ml->gotoLogisticsCenter();
        CLogisticsCenter* center = screen<CLogisticsCenter>(kLogistics);
        ASSERT_NE(center, nullptr);
        CLogisticsOption* o = center->getOption();
        EXPECT_EQ(o->cellCount(), c.cells);
        EXPECT_EQ(o->viewHeight(), c.viewHeight);
        EXPECT_EQ(o->upArrow() != nullptr, c.arrows);
        EXPECT_EQ(Building::mCurrentBuildingId, 105);
        ASSERT_NE(center->levelUpButton(), nullptr);
        ml->goOutLogisticsCenter();
        frames(1);
    }
    // Five rows in a view of four: the arrows follow the scroll offset.
    MNetData::share()->mUserInfo.lv = 30;
    ml->gotoLogisticsCenter();
    CLogisticsOption* o = screen<CLogisticsCenter>(kLogistics)->getOption();
    o->getTable()->setContentOffset(eng::Vec2(0, 404 - 5 * 101), false);
    frames(1);
    EXPECT_TRUE(o->upArrow()->isVisible());
    EXPECT_FALSE(o->downArrow()->isVisible());
    o->getTable()->setContentOffset(eng::Vec2(0, 0), false);
    frames(1);
    EXPECT_FALSE(o->upArrow()->isVisible());
    EXPECT_TRUE(o->downArrow()->isVisible());
    o->getTable()->setContentOffset(eng::Vec2(0, -50), false);
    frames(1);
    EXPECT_TRUE(o->upArrow()->isVisible());
    EXPECT_TRUE(o->downArrow()->isVisible());
}

TEST_F(CentersScreens, LogisticsDoorsQueueTheirCallsAndAnswersOpenTheScreens) {
    MNetData::share()->mUserInfo.lv = 30;
    // Reform with no level table starts the chain 172 -> 173 -> 174.
    ml->gotoLogisticsCenter();
    touchDoor(0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"init/config"}));
    answer(PT_GetEquipmentConfigInfo);
    EXPECT_EQ(calls(), (std::vector<std::string>{"init/config"}));
    answer(PT_GetEquipmentCostConfigInfo);
    EXPECT_EQ(calls(), (std::vector<std::string>{"houqin/getcd"}));
    ASSERT_NE(screen<CLogisticsCenter>(kLogistics), nullptr);

    // The ticket door: asked while no level is held, then opened at once.
    touchDoor(2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"yunying/ticketInfo"}));
    db->ParseGetTicketSystemInfo(NetAnswer(R"({"code":0,"data":{"honor":500,"now":1,"next":2}})"));
    answer(PT_GetTicketSystemInfo);
    EXPECT_EQ(screen<CLogisticsCenter>(kLogistics), nullptr);
    ASSERT_NE(screen<CTicketSystem>(kTicket), nullptr);
    ml->goOutTicketSystem();
    ml->gotoLogisticsCenter();
    touchDoor(2);
    EXPECT_TRUE(calls().empty());
    EXPECT_NE(screen<CTicketSystem>(kTicket), nullptr);
    ml->goOutTicketSystem();

    // The stadium door always asks; the celebrity box too.
    for (int visit = 0; visit < 2; ++visit) {
        ml->gotoLogisticsCenter();
        touchDoor(3);
        EXPECT_EQ(calls(), (std::vector<std::string>{"yunying/qcInfo"}));
        answer(PT_GetStadiumBuildInfo);
        EXPECT_NE(screen<CStadiumBuild>(kStadium), nullptr);
        EXPECT_EQ(screen<CLogisticsCenter>(kLogistics), nullptr);
        ml->goOutStadiumBuild();
    }
    ml->gotoLogisticsCenter();
    touchDoor(4);
    EXPECT_EQ(calls(), (std::vector<std::string>{"yunying/getInfo"}));
    answer(PT_GetCelebrityBoxInfo);
    EXPECT_NE(screen<CCelebrityBox>(kCelebrity), nullptr);
}

TEST_F(CentersScreens, TicketNeedsColouredAndTheTopLevelCentred) {
    MNetData* net = MNetData::share();
    net->city.buildings[105] = 1;  // level 2 needs the logistics centre at 2
    db->ParseGetTicketSystemInfo(NetAnswer(R"({"code":0,"data":{"honor":500,"now":1,"next":2}})"));
    ml->gotoTicketSystem();
    CTicketSystem* t = screen<CTicketSystem>(kTicket);
    ASSERT_NE(t, nullptr);
    // Distinct tags: the title and the prestige label.
    EXPECT_NE(t->getChildByTag(CTicketSystem::kTagTitle), t->getChildByTag(CTicketSystem::kTagPrestige));
    EXPECT_EQ(t->getChildByTag(CTicketSystem::kTagPrestige), t->prestigeLabel());
    EXPECT_EQ(t->nextLabel(1)->getColor(), CTicketSystem::kGreen);  // 500 >= 350
    EXPECT_EQ(t->nextLabel(2)->getColor(), CTicketSystem::kRed);    // building 1 < 2
    EXPECT_FALSE(t->unlockButton()->isEnabled());
    EXPECT_NE(t->nextLabel(2)->getString().find("Logistics"), std::string::npos);
    // Both met: the unlock sends the next level.
    net->city.buildings[105] = 2;
    t->setNextTicketInfoState(350, 105, 2);
    ASSERT_TRUE(t->unlockButton()->isEnabled());
    tap(t->unlockButton());
    const std::vector<std::string> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(param(sent[0], "id"), "2");

    // Unlocking 2 and then the top: the next panel hides in place.
    db->ParseOpenTicketPrice(NetAnswer(R"({"code":0,"data":{"honor":500,"now":9,"next":0}})"));
    answer(PT_OpenTicketPrice);
    EXPECT_FALSE(t->nextPanel()->isVisible());
    EXPECT_FALSE(t->unlockButton()->isVisible());
    EXPECT_FALSE(t->arrow()->isVisible());
    const float middle = t->currentPanel()->getPositionX();
    answer(PT_OpenTicketPrice);  // a second answer does not move it again
    EXPECT_FLOAT_EQ(t->currentPanel()->getPositionX(), middle);

    // A building the building table lacks: the need shows the building's id.
    ml->goOutTicketSystem();
    db->ParseGetTicketSystemInfo(NetAnswer(R"({"code":0,"data":{"honor":0,"now":2,"next":9}})"));
    ml->gotoTicketSystem();
    t = screen<CTicketSystem>(kTicket);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->nextLabel(2)->getString().substr(0, 3), "106");
    EXPECT_EQ(t->nextLabel(1)->getColor(), CTicketSystem::kGreen);  // an empty need is 0
    EXPECT_EQ(t->nextLabel(2)->getColor(), CTicketSystem::kRed);    // the club lacks 106

    // The prestige door opens the petition box on its answer.
    tap(t->prestigeButton());
    EXPECT_EQ(calls(), (std::vector<std::string>{"fans/getTask"}));
    answer(PT_GetPetitionBoxInfo);
    EXPECT_EQ(screen<CTicketSystem>(kTicket), nullptr);
    EXPECT_NE(screen<CPetitionBox>(kPetition), nullptr);
}

TEST_F(CentersScreens, ScreensOpenOnAnEmptyState) {
    // The seat rows last, so they stand on top for the finger below.
    for (int tag : {kLogistics, kTicket, kStadium, kCelebrity, kBusiness, kPetition, kSouvenir, kSeat}) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(ml->openByTag(tag));
        frames(3);
        EXPECT_NE(ml->getChildByTag(tag), nullptr);
    }
    // The seat rows without the overview read stand 0: unbuilt rows, no key.
    CStandSeat* seat = screen<CStandSeat>(kSeat);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->stand(), 0);
    EXPECT_TRUE(seat->buildButton()->isVisible());
    tap(seat->buildButton());
    // The server decides: the build asks with the empty key.
    EXPECT_EQ(queued(), (std::vector<std::string>{"yunying/createSeat&sid=s1&dbc=7&key="}));
}

TEST_F(CentersScreens, StandSeatRowsPricesAndTheUpgrade) {
    db->ParseStadiumBuildInfo(NetAnswer(
        R"({"code":0,"data":{"score":100,"seats":2000,"kantai":[{"kid":1,"state":1,"limit":"B:105:1"},)"
        R"({"kid":3,"state":0,"limit":"B:105:5"},{"kid":4,"state":0,"limit":"B:777:5"}]}})"));
    ml->gotoStadiumBuild();
    CStadiumBuild* overview = screen<CStadiumBuild>(kStadium);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->standButton(1)->getChildByTag(CStadiumBuild::kTagLock), nullptr);
    EXPECT_NE(overview->standButton(3)->getChildByTag(CStadiumBuild::kTagLock), nullptr);
    // A locked stand sends nothing (its building unknown: no dialog either).
    tap(overview->standButton(4));
    tap(overview->standButton(3));  // its building is known: the dialog says which, and goes
    dismissDialog();
    EXPECT_TRUE(queued().empty());
    // An open stand asks for its rows once.
    tap(overview->standButton(1));
    EXPECT_EQ(calls(), (std::vector<std::string>{"yunying/showSeat"}));
    // Seven rows only: row 8 is missing. Row 1 unbuilt, 2 at level 1, 3 at the top.
    seatRows(R"([{"key":"1|1","lv":0,"cost":"M:yanjiu:50"},{"key":"1|2","lv":1,"cost":"M:yanjiu:60"},)"
             R"({"key":"1|3","lv":3,"cost":"M:yanjiu:70"},{"key":"1|4","lv":0,"cost":"M:yanjiu"},)"
             R"({"key":"1|5","lv":0},{"key":"1|6","lv":0},{"key":"1|7","lv":0}])");
    answer(PT_GetStadiumSeatInfo);
    CStandSeat* seat = screen<CStandSeat>(kSeat);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->stand(), 1);
    EXPECT_EQ(seat->ladder().size(), 3u);
    EXPECT_EQ(seat->priceAmount()->getString(), "50");
    EXPECT_TRUE(queued().empty());  // an unbuilt row asks no upgrade price

    struct Case {
        int row;
        bool build, up, upEnabled, priceShown;
        const char* call;
    } cases[] = {
        {2, false, true, true, true, "yunying/goUp"},   // below the top: asks its price
        {3, false, true, false, false, ""},            // the top: nothing asked
        {8, true, false, false, true, ""},             // a row the map lacks: unbuilt, price 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        tap(seat->getSeatBtnByIndex(c.row));
        EXPECT_EQ(seat->selectedRow(), c.row);
        EXPECT_EQ(seat->buildButton()->isVisible(), c.build);
        EXPECT_EQ(seat->upButton()->isVisible(), c.up);
        if (c.up) {
            EXPECT_EQ(seat->upButton()->isEnabled(), c.upEnabled);
        }
        EXPECT_EQ(seat->priceAmount()->isVisible(), c.priceShown);
        const std::vector<std::string> sent = calls();
        EXPECT_EQ(sent.size(), std::string(c.call).empty() ? 0u : 1u);
        if (!sent.empty()) {
            EXPECT_EQ(sent[0], c.call);
        }
    }
    EXPECT_EQ(seat->priceAmount()->getString(), "0");
    // Row 8 has no key: the build asks all the same, with an empty key.
    frames(61);  // past the slide-in
    EXPECT_EQ(scenequery::findFirst<Dialog>(ml), nullptr);  // the locked stand's dialog went at its button
    tap(seat->buildButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"yunying/createSeat&sid=s1&dbc=7&key="}));

    // Row 2's upgrade: the price arrives, the upgrade answer lands, the
    // research points fall once by the price (the upsert named none).
    tap(seat->getSeatBtnByIndex(2));
    (void)queued();
    db->ParseGetUpSeatInfo(NetAnswer(R"({"code":0,"data":{"cost":"M:yanjiu:30"}})"));
    answer(PT_GetUpSeatInfo);
    EXPECT_EQ(seat->priceAmount()->getString(), "30");
    MNetData::share()->setYanJiu(700);
    tap(seat->upButton());
    ASSERT_EQ(calls(), (std::vector<std::string>{"yunying/upSeat"}));
    db->ParseUpSeat(NetAnswer(R"({"code":0,"data":{"score":130,"seat":{"key":"1|2","lv":2}}})"));
    answer(PT_UpSeat);
    EXPECT_EQ(MNetData::share()->money.yanjiu, 670);
    EXPECT_EQ(overview->scoreNumber()->getNumber(), 130);
    EXPECT_EQ(calls(), (std::vector<std::string>{"yunying/goUp"}));  // the next level's price
    // The upgraded row no longer holds a build price.
    EXPECT_EQ(logistics().getStandSeatInfo(1, 2)->cost, 0);
    EXPECT_EQ(logistics().getStandSeatInfo(1, 2)->costKind, "");
    EXPECT_EQ(logistics().getStandSeatInfo(1, 2)->lv, 2);
    // With the upsert setting the points, nothing more is taken off.
    db->ParseUpSeat(NetAnswer(R"({"code":0,"data":{"score":140,"seat":{"key":"1|2","lv":3}},"upsert":{"M":"M:yanjiu:640"}})"));
    answer(PT_UpSeat);
    EXPECT_EQ(MNetData::share()->money.yanjiu, 640);

    // A second visit opens the rows at once.
    ml->goOutStandSeat();
    tap(overview->standButton(1));
    EXPECT_TRUE(queued().empty());
    EXPECT_NE(screen<CStandSeat>(kSeat), nullptr);
}

TEST_F(CentersScreens, StandSeatWithNoLevelsEveryBuiltRowIsTop) {
    db->ParseStadiumBuildInfo(NetAnswer(R"({"code":0,"data":{"kantai":[{"kid":1,"state":1}]}})"));
    ml->gotoStadiumBuild();
    seatRows(R"([{"key":"1|1","lv":1},{"key":"1|2","lv":0,"cost":"M:yanjiu:5"}])", "[]");
    tap(screen<CStadiumBuild>(kStadium)->standButton(1));
    CStandSeat* seat = screen<CStandSeat>(kSeat);
    ASSERT_NE(seat, nullptr);
    EXPECT_TRUE(seat->ladder().empty());
    EXPECT_FALSE(seat->upButton()->isEnabled());
    EXPECT_FALSE(seat->priceAmount()->isVisible());
    tap(seat->getSeatBtnByIndex(2));
    EXPECT_TRUE(seat->buildButton()->isVisible());
    tap(seat->buildButton());
    const std::vector<std::string> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(param(sent[0], "key"), "1%7C2");  // the server's key, percent-encoded
}

TEST_F(CentersScreens, CelebrityBoxTeamsArrowsAndSeniorPages) {
    auto team = [](int id, int members, int& firstId) {
        std::string s = "<team><id>" + std::to_string(id) + "</id><n>Team " + std::to_string(id) +
                        "</n><t>P11:5</t><members>";
        for (int m = 0; m < members; ++m, ++firstId)
            s += "<m><id>" + std::to_string(firstId) + "</id><n>M" + std::to_string(firstId) +
                 "</n><t/><d>about</d><p>" + std::to_string(10 * firstId) + "</p><r>prize</r></m>";
        return s + "</members></team>";
    };
    auto senior = [](int id) {
        return "<team><id>" + std::to_string(id) + "</id><n>S" + std::to_string(id) + "</n><t>text " +
               std::to_string(id) + "</t><members><m><id>1</id><n>Old</n></m></members></team>";
    };
    struct Case {
        int teams, seniors;
        int pages;
    } cases[] = {{1, 7, 2}, {2, 12, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teams);
        CCelebrityBoxConfig::destroy();
        int first = 1;
        std::string xml = "<c><teams>";
        for (int t = 1; t <= c.teams; ++t) xml += team(t, t == 1 ? 3 : 5, first);
        xml += "</teams><seniors>";
        for (int s = 1; s <= c.seniors; ++s) xml += senior(s);
        ASSERT_TRUE(CCelebrityBoxConfig::share()->loadFromBytes(xml + "</seniors></c>"));
        // Ids at the int ends (a broken answer) name no line, and finding
        // that out must not overflow.
        db->ParseGetCelebrityBoxInfo(NetAnswer(
            R"({"code":0,"data":{"mrt":[{"id":1,"mrid":[2,9,0,-2147483648,2147483647],"state":1}],"score":5}})"));
        ml->gotoCelebrityBox();
        CCelebrityBox* box = screen<CCelebrityBox>(kCelebrity);
        ASSERT_NE(box, nullptr);
        if (c.teams == 0) {
            // No team at all: empty labels, no null row.
            EXPECT_EQ(box->celebrityLabel(0)->getString(), "");
            EXPECT_EQ(box->detail(0)->getString(), "");
            tap(taps::buttonShowing<MButton>(box, "senatusPalace.png"));
            EXPECT_EQ(box->seniorLabel(0)->getString(), "");
            tap(box->rightArrow());
            ml->goOutCelebrityBox();
            continue;
        }
        // Team 1 has three members: entries 4 and 5 empty and off; member 2 came.
        EXPECT_EQ(box->celebrityLabel(3)->getString(), "M3");
        EXPECT_EQ(box->celebrityLabel(4)->getString(), "");
        EXPECT_FALSE(box->celebrityButton(4)->isEnabled());
        EXPECT_EQ(box->celebrityLabel(2)->getColor(), eng::Color3B(0, 255, 0));
        EXPECT_EQ(box->celebrityLabel(1)->getColor(), eng::Color3B(255, 255, 255));
        EXPECT_EQ(box->detail(0)->getString(), "M1");
        tap(box->celebrityButton(3));
        EXPECT_EQ(box->detail(2)->getString(), "30");
        // A name answers across its whole picture, its left end included.
        const eng::Rect picture = scenequery::worldRect(box->celebrityButton(2)->getNormalImg());
        taps::endOpenRequests();
        touchinjector::tap(picture.getMinX() + 3, picture.getMidY());
        frames(1);
        EXPECT_EQ(box->detail(2)->getString(), "20");
        if (c.teams == 1) {
            // One team: the right arrow is on until tapped once.
            EXPECT_TRUE(box->rightArrow()->isEnabled());
            tap(box->rightArrow());
            EXPECT_EQ(box->team(), 1);
            EXPECT_FALSE(box->rightArrow()->isEnabled());
            EXPECT_TRUE(box->leftArrow()->isEnabled());
            tap(box->leftArrow());
            EXPECT_EQ(box->team(), 1);
            EXPECT_TRUE(box->rightArrow()->isEnabled());
            EXPECT_FALSE(box->leftArrow()->isEnabled());
        } else {
            tap(box->rightArrow());
            EXPECT_EQ(box->team(), 2);
            EXPECT_EQ(box->celebrityLabel(1)->getString(), "M4");  // team 2's first member id is 4
            EXPECT_EQ(box->pageLabel()->getString(), "2/2");
        }
        // The senior tab, touched at its foot just above the team's name:
        // the last page of seven shows one team.
        const MButton* seniorTab = taps::buttonShowing<MButton>(box, "senatusPalace.png");
        ASSERT_NE(seniorTab, nullptr);
        const eng::Rect foot = seniorTab->touchRect();
        taps::endOpenRequests();
        touchinjector::tap(foot.getMidX(), foot.getMinY() + 2);
        frames(1);
        EXPECT_TRUE(box->seniorButton(0)->isVisible());
        EXPECT_EQ(box->seniorPages(), c.pages);
        tap(box->rightArrow());
        EXPECT_EQ(box->seniorPage(), 2);
        EXPECT_EQ(box->seniorLabel(0)->getString(), "S7");
        if (c.seniors == 7) {
            EXPECT_EQ(box->seniorLabel(1)->getString(), "");
            EXPECT_FALSE(box->seniorButton(1)->isEnabled());
        } else {
            EXPECT_EQ(box->seniorLabel(5)->getString(), "S12");
        }
        tap(box->seniorButton(0));
        EXPECT_EQ(box->plateLabel(0)->getString(), "Old");
        EXPECT_EQ(box->groupText()->getString(), "text 7");
        ml->goOutCelebrityBox();
    }
}

TEST_F(CentersScreens, PetitionRowsAcceptRefreshAndCountdown) {
    MNetData::share()->mUserInfo.lv = 30;
    ml->gotoBusinessCenter();
    CBusinessCenter* center = screen<CBusinessCenter>(kBusiness);
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->getOption()->cellCount(), 2);
    EXPECT_EQ(Building::mCurrentBuildingId, 102);
    ASSERT_TRUE(taps::tapCell(center->getOption()->getTable(), 0));
    EXPECT_EQ(calls(), (std::vector<std::string>{"fans/getTask"}));

    // The second task is unknown to the table: the third takes row 1.
    const int now = MNetData::share()->currentServerTime();
    db->ParseGetPetitionBoxInfo(NetAnswer(
        R"({"code":0,"data":{"ftime":)" + std::to_string(now + 3725) + R"(,"free":0,"sum":5,"ok":1,"sub":"M:meijin:20",)"
        R"("task":[{"id":1,"val":0},{"id":99,"val":0},{"id":3,"val":0},{"id":4,"val":1},{"id":5,"val":2},{"id":2,"val":3}]}})"));
    answer(PT_GetPetitionBoxInfo);
    EXPECT_EQ(screen<CBusinessCenter>(kBusiness), nullptr);
    CPetitionBox* box = screen<CPetitionBox>(kPetition);
    ASSERT_NE(box, nullptr);
    const auto& rows = box->rows();
    EXPECT_EQ(rows[1].name->getString(), "Hospital visit");
    struct Shown {
        int row;
        bool accept, cancel, handIn, finished;
    } shown[] = {{0, true, false, false, false}, {2, false, true, false, false},
                 {3, false, false, true, false}, {4, false, false, false, true}};
    for (const Shown& c : shown) {
        SCOPED_TRACE(c.row);
        EXPECT_TRUE(rows[static_cast<size_t>(c.row)].frame->isVisible());
        EXPECT_EQ(rows[static_cast<size_t>(c.row)].accept->isVisible(), c.accept);
        EXPECT_EQ(rows[static_cast<size_t>(c.row)].cancel->isVisible(), c.cancel);
        EXPECT_EQ(rows[static_cast<size_t>(c.row)].handIn->isVisible(), c.handIn);
        EXPECT_EQ(rows[static_cast<size_t>(c.row)].finished->isVisible(), c.finished);
    }
    EXPECT_EQ(box->handedInLabel()->getString(), "1/5");
    EXPECT_EQ(box->countdownLabel()->getString(), "01:02:05");
    // Accepting row 1's task (the third of the list) sends the row number, 1.
    frames(61);  // past the slide-in
    tap(rows[1].accept);
    std::vector<std::string> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, sent[0].find('&')), "fans/jsTask");
    EXPECT_EQ(param(sent[0], "key"), "1");
    // A frame time of 0.4 s: the countdown drops on the third frame (the
    // slide-in's second has already gone off it).
    EXPECT_EQ(box->countdown(), 3724);
    for (int i = 0; i < 2; ++i) box->update(0.4f);
    EXPECT_EQ(box->countdown(), 3724);
    box->update(0.4f);
    EXPECT_EQ(box->countdown(), 3723);
    EXPECT_EQ(box->countdownLabel()->getString(), "01:02:03");
    // No free refresh left: the paid one asks first, its OK sends type 1.
    EXPECT_FALSE(box->freeRefresh()->isVisible());
    ASSERT_TRUE(box->paidRefresh()->isVisible());
    tap(box->paidRefresh());
    EXPECT_TRUE(queued().empty());
    frames(15);  // the question has scaled in
    tap(taps::dialogOk(ml));
    sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(param(sent[0], "type"), "1");
}

// Each row's name and description keep clear of its quality picture, its
// difficulty stars and its reward picture.
TEST_F(CentersScreens, PetitionTextsKeepClearOfTheStars) {
    db->ParseGetPetitionBoxInfo(NetAnswer(
        R"({"code":0,"data":{"ftime":0,"free":1,"sum":5,"ok":0,"sub":"M:meijin:20",)"
        R"("task":[{"id":1,"val":0},{"id":2,"val":0},{"id":3,"val":0},{"id":4,"val":0},{"id":5,"val":0}]}})"));
    ml->gotoPetitionBox();
    frames(61);
    CPetitionBox* box = screen<CPetitionBox>(kPetition);
    ASSERT_NE(box, nullptr);
    for (size_t r = 0; r < box->rows().size(); ++r) {
        SCOPED_TRACE(r);
        const CPetitionBox::SPetitionTaskInfo& row = box->rows()[r];
        ASSERT_TRUE(row.frame->isVisible());
        std::vector<const eng::Sprite*> pictures = {row.quality, row.rewardPicture};
        pictures.insert(pictures.end(), row.stars.begin(), row.stars.end());
        for (const MLabel* text : {row.name, row.desc}) {
            const eng::Rect t = scenequery::worldRect(text);
            ASSERT_GT(t.size.width, 0.f);
            for (const eng::Sprite* p : pictures)
                EXPECT_FALSE(layout::overlap(t, scenequery::worldRect(p)))
                    << "\"" << text->getString() << "\" " << layout::describe(t) << " over "
                    << layout::describe(scenequery::worldRect(p));
        }
    }
}

TEST_F(CentersScreens, SouvenirPagesSaleCountdownAndDialogs) {
    // Eight specials: two pages, the second shows three of five.
    std::string res = R"([{"id":-1,"num":0,"key":1,"add":"M:yanjiu:40"},{"id":-2,"num":2,"key":2,"add":"M:yanjiu:80"},)"
                      R"({"id":-3,"num":1,"key":3,"add":"M:qiubi:200"})";
    for (int i = 0; i < 8; ++i) res += R"(,{"id":)" + std::to_string(3001 + i) + R"(,"num":1,"key":)" + std::to_string(10 + i) + "}";
    db->ParseGetSouvenirSellInfo(NetAnswer(R"({"code":0,"data":{"cd":0,"free":3,"usd":2,"shop":0,"nextUsd":"M:meijin:20","res":)" + res + "]}}"));
    // Texts that each carry their own spaces, as the money names do.
    MLanguage::share()->recordLocalLang("c_SouvenirSell_get", " get ");
    MLanguage::share()->recordLocalLang("c_moneyType_yanjiu", " research points ");
    MLanguage::share()->recordLocalLang("c_SouvenirSell_cost", "Price: ");
    MLanguage::share()->recordLocalLang("c_moneyType_meijin", " dollars ");
    ml->gotoSouvenirSell();
    CSouvenirSell* sale = screen<CSouvenirSell>(kSouvenir);
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->pageCount(), 2);
    EXPECT_FALSE(sale->leftButton()->isEnabled());
    EXPECT_TRUE(sale->rightButton()->isEnabled());
    EXPECT_FALSE(sale->salePanel()->isVisible());
    // The lower row: no souvenir frame lies over a page button, and all of
    // it stays on the screen; the right page button turns to page 2.
    frames(61);  // past the slide-in
    const eng::Rect screenRect = ScreenRect::GetScreenRect();
    std::vector<const MButton*> row = {sale->leftButton(), sale->rightButton()};
    for (int i = 0; i < 3; ++i) row.push_back(sale->fixed(i).button);
    for (const auto& f : sale->specials()) row.push_back(f.button);
    for (size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        const eng::Rect r = row[i]->touchRect();
        EXPECT_TRUE(screenRect.containsPoint(r.origin) &&
                    screenRect.containsPoint(eng::Vec2(r.getMaxX(), r.getMaxY())))
            << layout::describe(r);
        for (size_t j = i + 1; j < row.size(); ++j)
            EXPECT_FALSE(layout::overlap(r, row[j]->touchRect()))
                << j << " " << layout::describe(r) << " " << layout::describe(row[j]->touchRect());
    }
    tap(sale->rightButton());
    EXPECT_EQ(sale->page(), 2);
    const auto shownSpecials = [sale] {
        int n = 0;
        for (const auto& f : sale->specials()) n += f.button->isVisible();
        return n;
    };
    EXPECT_EQ(shownSpecials(), 3);
    // The item table holds none of them: each shows the default item picture.
    for (const auto& f : sale->specials()) {
        if (!f.button->isVisible()) continue;
        ASSERT_NE(f.icon, nullptr);
        EXPECT_EQ(f.icon->getPlaceholderName(), "public/item/item_default.bin");
    }
    EXPECT_FALSE(sale->rightButton()->isEnabled());
    tap(sale->leftButton());  // and back: page 1 shows a full row again
    EXPECT_EQ(shownSpecials(), 5);
    EXPECT_FALSE(sale->leftButton()->isEnabled());

    // The football has no stock: picking it turns nothing on.
    tap(sale->fixed(0).button);
    EXPECT_FALSE(sale->sellButton()->isEnabled());
    EXPECT_FALSE(sale->salePanel()->isVisible());
    // The shirt: drawn with its price, the sell button on; the sale sends its key.
    tap(sale->fixed(1).button);
    EXPECT_TRUE(sale->sellButton()->isEnabled());
    EXPECT_EQ(sale->proceedsAmount()->getString(), "80");
    EXPECT_NE(sale->priceAmount()->getString().find("20"), std::string::npos);
    // The panel's lines read whole and inside it (the name, here its long
    // key, drawn smaller): each amount after its words, the words joined by
    // one space however the language texts end.
    EXPECT_EQ(layout::overprints(sale->salePanel()), std::vector<std::string>{});
    EXPECT_EQ(layout::outsideOf(sale->salePanel(), sale->salePanel()), std::vector<std::string>{});
    for (const layout::ShownText& t : layout::shownTexts(sale->salePanel()))
        EXPECT_EQ(t.shown.find("  "), std::string::npos) << t.shown;
    // The sell button answers across its whole foot, over the souvenir row.
    const eng::Rect sell = sale->sellButton()->touchRect();
    for (float x : {sell.getMinX() + 3, sell.getMidX(), sell.getMaxX() - 3}) {
        SCOPED_TRACE(x);
        taps::endOpenRequests();
        touchinjector::tap(x, sell.getMinY() + 2);
        frames(1);
        const std::vector<std::string> sent = queued();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(param(sent[0], "key"), "2");
    }
    tap(sale->sellButton());
    std::vector<std::string> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(param(sent[0], "key"), "2");

    // On sale for 601 s: the clear dialog asks for two blocks.
    const int now = MNetData::share()->currentServerTime();
    db->ParseSelSouvenir(NetAnswer(R"({"code":0,"data":{"cd":)" + std::to_string(now + 601) +
                                   R"(,"free":3,"usd":1,"shop":-2,"nextUsd":"M:meijin:30"}})"));
    (void)queued();  // the shirt re-requests the pack
    answer(PT_SelSouvenir);
    EXPECT_EQ(sale->countdown(), 601);
    EXPECT_FALSE(sale->sellButton()->isEnabled());
    EXPECT_FALSE(sale->collectButton()->isEnabled());
    EXPECT_TRUE(sale->clearButton()->isVisible());
    EXPECT_EQ(business().mSouvenirList[1].num, 1);
    // While on sale, touching another souvenir changes nothing.
    tap(sale->fixed(2).button);
    EXPECT_EQ(sale->shownIndex(), 1);
    tap(sale->clearButton());
    EXPECT_TRUE(queued().empty());
    frames(15);  // the confirmation has scaled in
    tap(taps::dialogOk(ml));
    EXPECT_EQ(calls(), (std::vector<std::string>{"fans/clearSell"}));

    // The countdown runs out: collect turns on; the proceeds prompt follows 203.
    for (int i = 0; i < 601 * 2; ++i) sale->update(0.5f);
    EXPECT_EQ(sale->countdown(), 0);
    EXPECT_TRUE(sale->collectButton()->isEnabled());
    EXPECT_FALSE(sale->remainLabel()->isVisible());
    tap(sale->collectButton());
    EXPECT_EQ(calls(), (std::vector<std::string>{"fans/jsSell"}));
    db->ParseGetSouvenirSellReward(NetAnswer(R"({"code":0,"data":{"cd":0,"shop":0,"add":"M:yanjiu:80,P:1001:1"}})"));
    (void)queued();
    answer(PT_GetSouvenirSellReward);
    EXPECT_FALSE(sale->salePanel()->isVisible());
    EXPECT_FALSE(sale->collectButton()->isEnabled());
}

// While the tutorial guides, neither centre's list drags or takes a tap on
// a row (the tutorial's pointer leads there); afterwards a tap opens the row.
TEST_F(CentersScreens, WhileTheTutorialGuidesTheListsKeepStill) {
    MNetData::share()->mUserInfo.lv = 30;  // five doors in a view of four
    MNetData::share()->mUserInfo.guideStep = 20;
    MainLayer* m = ml;
    struct Case {
        const char* name;
        std::function<void()> open, close;
        std::function<MTableView*()> table;
        const char* firstRowCall;
    } cases[] = {
        {"logistics", [m] { m->gotoLogisticsCenter(); }, [m] { m->goOutLogisticsCenter(); },
         [this] { return screen<CLogisticsCenter>(kLogistics)->getOption()->getTable(); }, "init/config"},
        {"business", [m] { m->gotoBusinessCenter(); }, [m] { m->goOutBusinessCenter(); },
         [this] { return screen<CBusinessCenter>(kBusiness)->getOption()->getTable(); }, "fans/getTask"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool guiding : {true, false}) {
            GuideKey::share()->guiding = guiding;
            c.open();
            frames(70);
            MTableView* rows = c.table();
            ASSERT_NE(rows, nullptr);
            eng::TableViewCell* first = rows->cellAtIndex(0);
            ASSERT_NE(first, nullptr);
            const eng::Vec2 at = first->convertToWorldSpace(eng::Vec2(CentersList::kCellWidth / 2.f, 50));
            const float offset = rows->getContentOffset().y;
            touchinjector::drag(at, at + eng::Vec2(0, 60), 6);
            EXPECT_FLOAT_EQ(rows->getContentOffset().y, guiding ? offset : std::min(offset + 60, 0.f));
            rows->setContentOffset(eng::Vec2(0, offset), false);
            (void)queued();
            touchinjector::tap(at);
            frames(1);
            EXPECT_EQ(calls(), guiding ? std::vector<std::string>{} : std::vector<std::string>{c.firstRowCall})
                << (guiding ? "guiding" : "after the tutorial");
            while (db->getOpenRequests() > 0) db->NetRequestEnd();  // nothing answers here: touch back on
            c.close();
            frames(1);
        }
    }
    // Late in the tutorial the logistics list stands at its last doors.
    MNetData::share()->mUserInfo.guideStep = 26;
    GuideKey::share()->guiding = true;
    ml->gotoLogisticsCenter();
    EXPECT_EQ(screen<CLogisticsCenter>(kLogistics)->getOption()->getTable()->getContentOffset().y, 0.f);
    GuideKey::share()->guiding = false;
}
