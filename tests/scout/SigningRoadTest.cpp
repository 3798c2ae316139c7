// From the seek to the signing against the stand-in game server, screen by
// screen through the root layer's own pump (real worker thread, real
// loopback HTTP): the scout center's seek row, a club's players, the card
// of one of them, the invitation and its prompt, the rooms, the
// negotiation, agreeing at once and the contract. The signed player ends in
// the squad, the server sees the calls in the road's order, and no
// countdown asks for anything on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/FuncPromptDialog.h"
#include "city/OpenFuncConfig.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "net/MyDatabase.h"
#include "scout/CNegotiationRoom.h"
#include "scout/CPlayerNegotiation.h"
#include "scout/CPlayerSeek.h"
#include "scout/CScoutCenter.h"
#include "scout/CUISeekTeamPlayer.h"
#include "scout/NegotiationRoomState.h"
#include "scout/SeekPlayerInfo.h"
#include "scout/SeekState.h"
#include "ScoutTaps.h"
#include "support/RootWorld.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MTableView.h"

namespace {

using scouttaps::tap;
using scouttaps::tapCell;

const char* kPlayer = R"({"id":31,"name":"Tomas Vek","fname":"Vek","qlv":3,"pt":3,"AP":812,"P21":[40,20,10]})";

class SigningRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        screens::fill<screens::Op::gotoScoutCenter>(&CScoutCenter::create);
        screens::fill<screens::Op::gotoPlayerSeek>(&CPlayerSeek::create);
        screens::fill<screens::Op::gotoSeekTeamPlayer>(&CUISeekTeamPlayer::create);
        screens::fill<screens::Op::gotoNegotiatePrompt>(&CNegotiatePrompt::create);
        screens::fill<screens::Op::gotoSeekPlayerInfo>(
            [](int index, int source) { return SeekPlayerInfo::create(index, source); });
        screens::fill<screens::Op::gotoNegotiationRoom>(&CNegotiationRoom::create);
        screens::fill<screens::Op::gotoPlayerNegotiation>(&CPlayerNegotiation::create);
        screens::fill<screens::Op::gotoFuncPromptDialog>([](int type, std::string a, std::string b, std::string c) {
            return FuncPromptDialog::create(type, a, b, c);
        });
        OpenFuncConfig::destroy();  // no rows: every row of the center is open
        PlayerBookClubConfig::destroy();
        ASSERT_TRUE(PlayerBookClubConfig::share()->loadFromBytes(
            "<r><c><id>11</id><n>Lions</n><lv>3</lv><t/><b>t1</b><i>0</i><p/></c>"
            "<c><id>12</id><n>Eagles</n><lv>5</lv><t/><b>t2</b><i>0</i><p/></c></r>"));
        startRoot();
        ASSERT_TRUE(settle());
        const int now = MNetData::share()->currentServerTime();
        const std::string player = kPlayer;
        server.answer("qiutan/getInfo", R"({"code":0,"data":{"team":[11,12],"qtnum":3,"time":3600}})");
        server.answer("qiutan/getHero", R"({"code":0,"data":{"num":1,"snum":0,"msum":5,"member":[)" + player +
                                            R"(,false],"cost":"M:qiubi:100"}})");
        server.answer("qiutan/invite", R"({"code":0,"data":{"team":[12,11],"time":3600}})");
        server.answer("invite/getInfo", R"({"code":0,"data":{"maxPoint":100,"rows":[
            {"time":)" + std::to_string(now + 7200) + R"(,"point":0,"lock":0,"vip":0,"hero":)" + player +
                                            R"(},{"time":0,"vip":1,"lock":1}]}})");
        server.answer("invite/getTask", R"({"code":0,"data":{"supPoint":false,"heroPoint":20,"maxPoint":100,"id":1,
            "complete":0,"addPoint":"5,10","task":[1]}})");
        server.answer("invite/doTask", R"({"code":0,"data":{"point":100,"complete":1},"upsert":{"M":"M:qiubi:400"}})");
        server.answer("invite/contract", R"({"code":0,"data":{"id":31,"key":7001,"name":"Tomas Vek","qlv":3,"type":2}})");
        server.clearRequests();
    }
    void TearDown() override {
        PlayerBookClubConfig::destroy();
        LoopbackFixture::TearDown();
    }
    template <class T>
    T* screen(int tag) const {
        return dynamic_cast<T*>(ml->getChildByTag(tag));
    }
};

}  // namespace

TEST_F(SigningRoad, FromTheSeekToTheSquad) {
    ml->gotoScoutCenter();
    CScoutCenter* center = screen<CScoutCenter>(1083);
    ASSERT_NE(center, nullptr);
    CScountCenterOption* o = center->getOption();
    tapCell(o->getTable(), 0);  // seek: 131
    ASSERT_TRUE(settle());
    CPlayerSeek* seekScreen = screen<CPlayerSeek>(1084);
    ASSERT_NE(seekScreen, nullptr);
    tap(seekScreen->slots().at(2).seek);  // the Eagles' players: 134
    ASSERT_TRUE(settle());
    CUISeekTeamPlayer* result = screen<CUISeekTeamPlayer>(1086);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->playerSlots().size(), 1u);

    // The seek result's card (source 0), closed again.
    tap(result->playerSlots()[0].magnifier);
    frames(2);
    auto* card = screen<SeekPlayerInfo>(1089);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->player().name, "Tomas Vek");
    EXPECT_EQ(card->player().P21, 66);  // the general reader: (40 + 20) x 110 / 100
    ml->goOutSeekPlayerInfo();

    tap(result->playerSlots()[0].invite);  // 137
    ASSERT_TRUE(settle());
    CNegotiatePrompt* prompt = screen<CNegotiatePrompt>(1088);
    ASSERT_NE(prompt, nullptr);
    tap(prompt->roomsButton());  // 146, whose answer opens the rooms
    ASSERT_TRUE(settle());
    CNegotiationRoom* rooms = ml->getNegotiationRoom();
    ASSERT_NE(rooms, nullptr);
    frames(70);
    ASSERT_EQ(rooms->slot(0).name->getString(), "Vek");

    // A minute of the rooms' countdowns asks the server for nothing.
    const size_t before = server.requestCount();
    frames(3600);
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_NEAR(rooms->countdowns()[0].seconds, 7200 - 61, 2);

    tapButton(rooms->slot(0).negotiate);  // 149
    ASSERT_TRUE(settle());
    auto* talk = screen<CPlayerNegotiation>(1091);
    ASSERT_NE(talk, nullptr);
    frames(70);
    EXPECT_FALSE(talk->isAgreed());
    EXPECT_FALSE(talk->agreeButton()->isEnabled());
    EXPECT_EQ(talk->titleLabel()->getString(), "");  // the demo has no talk-task table here

    tapButton(talk->agreeAtOnceButton());  // 150
    ASSERT_TRUE(settle());
    ASSERT_TRUE(talk->isAgreed());
    EXPECT_EQ(MNetData::share()->money.qiubi, 400);

    tapButton(talk->signButton());  // 151
    ASSERT_TRUE(settle());
    EXPECT_EQ(ml->getChildByTag(1091), nullptr);
    ASSERT_EQ(MNetData::share()->squad.players.count(7001), 1u);
    EXPECT_EQ(MNetData::share()->squad.players[7001].name, "Tomas Vek");
    EXPECT_EQ(rooms::block().mNegotiationRooms[0].time, 0);  // the room is empty again
    EXPECT_TRUE(rooms->slot(0).seek->isVisible());

    const std::vector<std::string> road = {"qiutan/getInfo", "qiutan/getHero", "qiutan/invite",  "invite/getInfo",
                                           "invite/getTask", "invite/doTask",  "invite/contract"};
    EXPECT_EQ(calls(), road);
    for (const auto& r : server.requests()) {
        if (r.call.rfind("invite/", 0) == 0 && r.call != "invite/getInfo") {
            EXPECT_EQ(r.param("pos"), "0") << r.call;
        }
    }
}
