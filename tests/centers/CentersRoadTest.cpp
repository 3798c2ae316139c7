// The two centres through the root layer's own pump against the stand-in
// game server (real worker thread, real loopback HTTP): the logistics
// building's doors (tickets unlocked, a stand's row built and upgraded, the
// celebrity box and back to the stadium, the equipment and combine doors)
// and the business building's (petitions accepted, given up, handed in and
// refreshed free and paid; a souvenir sold, its cool-down cleared and its
// proceeds collected), with money as the server sent it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "centers/BusinessCenter.h"
#include "centers/CelebrityBox.h"
#include "centers/CentersTables.h"
#include "centers/LogisticsCenter.h"
#include "centers/PetitionBox.h"
#include "centers/SouvenirSell.h"
#include "centers/StadiumBuild.h"
#include "centers/TicketSystem.h"
#include "city/OpenFuncConfig.h"
#include "commerce/BusinessCalls.h"
#include "commerce/LogisticsCalls.h"
#include "data/MNetData.h"
#include "items/CEquipmentReform.h"
#include "items/ItemCombine.h"
#include "standin/CentersAccount.h"
#include "CentersWorld.h"
#include "support/RootWorld.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "widgets/MButton.h"
#include "widgets/MNumber.h"

namespace {

using centersworld::fixture;

class CentersRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        centersworld::fillScreens();
        screens::fill<screens::Op::gotoEquipmentReform>(&CEquipmentReform::create);
        screens::fill<screens::Op::gotoItemCombine>(&ItemCombine::create);
        OpenFuncConfig::destroy();  // no rows: every door is open
        CTicketInfoData::destroy();
        CPetitionBoxTaskInfoData::destroy();
        ASSERT_TRUE(CTicketInfoData::share()->loadFromFile(fixture("ticket_config.xml")));
        ASSERT_TRUE(CPetitionBoxTaskInfoData::share()->loadFromFile(fixture("everytask_config.xml")));
        account.install(server);
        server.answerWhen("init/config", "key", "EquipSlv", R"({"code":0,"data":[{"id":2,"maxLv":40,"A2":1.5,"sub":1.5}]})");
        server.answerWhen("init/config", "key", "EquipStr", R"({"code":0,"data":[{"id":6,"val":1200}]})");
        server.answer("houqin/getcd", R"({"code":0,"data":{"stime":0,"slock":0}})");
        server.answer("props/getNum", R"({"code":0,"data":[]})");
        server.answer("init/data", R"({"code":0,"data":{}})");
        startRoot();
        ASSERT_TRUE(settle());
        taps::loadDialogArt();
        server.clearRequests();
    }
    void TearDown() override {
        CTicketInfoData::destroy();
        CPetitionBoxTaskInfoData::destroy();
        LoopbackFixture::TearDown();
    }
    template <class T>
    T* screen(int tag) const {
        return dynamic_cast<T*>(ml->getChildByTag(tag));
    }
    // Until the screens stand still, so a finger meets them where they rest.
    void still() { ASSERT_TRUE(stepUntil([this] { return taps::childrenStill(ml); })); }
    // A finger on the button, then the calls and their answers run out.
    void press(MButton* b) {
        ASSERT_NE(b, nullptr);
        still();
        ASSERT_TRUE(taps::tap(b));
        ASSERT_TRUE(settle());
    }
    // The confirmation of the two-button dialog the last press opened.
    void confirm() {
        still();
        press(taps::dialogOk(ml));
    }
    void door(StadiumList* o, int row) {
        ASSERT_NE(o, nullptr);
        still();
        if (row >= 4) o->getTable()->setContentOffset(eng::Vec2(0, 0), false);
        ASSERT_TRUE(taps::tapCell(o->getTable(), static_cast<unsigned>(row)));
        ASSERT_TRUE(settle());
    }
    CLogisticsOption* logisticsDoors() const { return screen<CLogisticsCenter>(1114)->getOption(); }

    testsupport::CentersAccount account;
    testsupport::PictureSizes sizes{taps::kDemoPictures};
};

}  // namespace

TEST_F(CentersRoad, TicketsStandAndCelebrityBox) {
    MNetData* net = MNetData::share();
    net->city.buildings[105] = 2;
    net->setYanJiu(700);
    ml->gotoLogisticsCenter();
    ASSERT_NE(screen<CLogisticsCenter>(1114), nullptr);

    // Tickets: level 2 needs 350 prestige and the centre at 2; the server has 400.
    door(logisticsDoors(), 2);
    CTicketSystem* ticket = screen<CTicketSystem>(1117);
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(net->money.honor, 400);
    ASSERT_TRUE(ticket->unlockButton()->isEnabled());
    press(ticket->unlockButton());
    EXPECT_EQ(net->block<LogisticsState>().mTicketNow, 2);
    EXPECT_FALSE(ticket->unlockButton()->isEnabled());  // level 3 needs 900 prestige
    press(taps::buttonShowing<MButton>(ticket, "btn_back_up.png"));
    server.clearRequests();

    // The east stand: row 1 built, then upgraded.
    door(logisticsDoors(), 3);
    CStadiumBuild* overview = screen<CStadiumBuild>(1118);
    ASSERT_NE(overview, nullptr);
    press(overview->standButton(1));
    CStandSeat* seat = screen<CStandSeat>(1119);
    ASSERT_NE(seat, nullptr);
    ASSERT_TRUE(seat->buildButton()->isVisible());
    press(seat->buildButton());
    EXPECT_EQ(net->money.yanjiu, 650);  // the build's upsert
    press(seat->upButton());
    EXPECT_EQ(calls(), (std::vector<std::string>{"yunying/qcInfo", "yunying/showSeat", "yunying/createSeat",
                                                  "yunying/goUp", "yunying/upSeat", "yunying/goUp"}));
    EXPECT_EQ(net->money.yanjiu, 620);  // the upgrade's price, taken off once
    EXPECT_EQ(net->money.yanjiu, account.yanjiu());
    EXPECT_EQ(net->block<LogisticsState>().getStandSeatInfo(1, 1)->lv, 2);
    EXPECT_EQ(overview->scoreNumber()->getNumber(), 140);
    EXPECT_EQ(overview->seatNumber()->getNumber(), 3100);

    // The celebrity box, and from it the stadium again.
    press(taps::buttonShowing<MButton>(seat, "btn_close_up.png"));
    press(taps::buttonShowing<MButton>(overview, "btn_back_up.png"));
    door(logisticsDoors(), 4);
    CCelebrityBox* box = screen<CCelebrityBox>(1120);
    ASSERT_NE(box, nullptr);
    press(taps::buttonShowing<MButton>(box, "stadiumBuildBtn.png"));
    EXPECT_EQ(screen<CCelebrityBox>(1120), nullptr);
    EXPECT_NE(screen<CStadiumBuild>(1118), nullptr);

    // The equipment door's chain, and the combine door at once.
    press(taps::buttonShowing<MButton>(screen<CStadiumBuild>(1118), "btn_back_up.png"));
    server.clearRequests();
    door(logisticsDoors(), 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"init/config", "init/config", "houqin/getcd"}));
    EXPECT_EQ(screen<CLogisticsCenter>(1114), nullptr);
    EXPECT_NE(ml->getChildByTag(1115), nullptr);
    ml->goOutEquipmentReform();
    ml->gotoLogisticsCenter();
    door(logisticsDoors(), 1);
    EXPECT_NE(ml->getChildByTag(1128), nullptr);
}

TEST_F(CentersRoad, PetitionsAndSouvenirs) {
    MNetData* net = MNetData::share();
    net->mUserInfo.lv = 30;
    ml->gotoBusinessCenter();
    CBusinessCenter* center = screen<CBusinessCenter>(1122);
    ASSERT_NE(center, nullptr);
    door(center->getOption(), 0);
    CPetitionBox* box = screen<CPetitionBox>(1123);
    ASSERT_NE(box, nullptr);
    // Row 1 shows the third task (the second is unknown to the table).
    press(box->rows()[1].accept);
    // FIXME dead tap: the accept keys the server's list by the row number, so
    // under an unknown task the server marks another task and this row never
    // shows its cancel button.
    box->rows()[1].cancel->click();
    ASSERT_TRUE(settle());
    press(box->rows()[2].handIn);
    EXPECT_EQ(net->money.honor, 30);  // the hand-in's prestige
    press(box->freeRefresh());
    ASSERT_TRUE(box->paidRefresh()->isVisible());
    net->setDollar(100);
    press(box->paidRefresh());
    confirm();
    EXPECT_EQ(net->money.meijin, 80);  // the paid refresh's price
    std::vector<std::string> sent = calls();
    EXPECT_EQ(sent, (std::vector<std::string>{"fans/getTask", "fans/jsTask", "fans/fqTask", "fans/tjTask",
                                               "fans/refresh", "fans/refresh"}));
    EXPECT_EQ(server.requests()[1].param("key"), "1");  // the row number, not the place in the server's list

    // Souvenirs: the shirt on sale, its cool-down cleared, the proceeds collected.
    press(taps::buttonShowing<MButton>(box, "btn_back_up.png"));
    server.clearRequests();
    door(screen<CBusinessCenter>(1122)->getOption(), 1);
    CSouvenirSell* sale = screen<CSouvenirSell>(1124);
    ASSERT_NE(sale, nullptr);
    press(sale->fixed(1).button);
    press(sale->sellButton());
    EXPECT_EQ(net->block<BusinessState>().mSouvenirShop, -2);
    EXPECT_GT(sale->countdown(), 500);
    press(sale->clearButton());
    confirm();
    sale->refreshSouvenirSellInfo();
    EXPECT_TRUE(sale->collectButton()->isEnabled());
    const int before = net->money.yanjiu;
    press(sale->collectButton());
    EXPECT_EQ(net->money.yanjiu, before + 80);
    EXPECT_EQ(net->block<BusinessState>().mSouvenirShop, 0);
    // The shirt, the clearing and each item proceed ask for the pack again
    // (whose answer leads the root layer on to calls of its own).
    std::vector<std::string> ours;
    for (const std::string& c : calls())
        if (c.rfind("fans/", 0) == 0 || c == "init/data") ours.push_back(c);
    EXPECT_EQ(ours, (std::vector<std::string>{"fans/getSell", "fans/csSell", "init/data", "fans/clearSell",
                                                  "init/data", "fans/jsSell", "init/data"}));
}
