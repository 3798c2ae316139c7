// From the seek to the signing against the stand-in game server: the
// seek's club list and a club's players, the card of one of them, the
// invitation, the rooms, the negotiation, agreeing at once and the
// contract, through the root layer's own pump (real worker thread, real
// loopback HTTP). The signed player ends in the squad, the server sees the
// calls in the road's order, and the rooms screen's countdowns ask for
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/FuncPromptDialog.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "scout/CNegotiationRoom.h"
#include "scout/CPlayerNegotiation.h"
#include "scout/NegotiationRoomState.h"
#include "scout/SeekPlayerInfo.h"
#include "scout/SeekState.h"
#include "support/RootWorld.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

const char* kPlayer = R"({"id":31,"key":0,"name":"Tomas Vek","fname":"Vek","qlv":3,"pt":3,"AP":812,
    "P21":[40,20,10],"group":"1"})";

class SigningRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        screens::fill<screens::Op::gotoSeekPlayerInfo>(
            [](int index, int source) { return SeekPlayerInfo::create(index, source); });
        screens::fill<screens::Op::gotoNegotiationRoom>(&CNegotiationRoom::create);
        screens::fill<screens::Op::gotoPlayerNegotiation>(&CPlayerNegotiation::create);
        screens::fill<screens::Op::gotoFuncPromptDialog>([](int type, std::string a, std::string b, std::string c) {
            return FuncPromptDialog::create(type, a, b, c);
        });
        startRoot();
        const int now = MNetData::share()->currentServerTime();
        const std::string player = kPlayer;
        server.answer("qiutan/getInfo", R"({"code":0,"data":{"team":[101,102,103,104],"time":3600,"qtnum":4}})");
        server.answer("qiutan/getHero", R"({"code":0,"data":{"num":1,"snum":0,"msum":5,"member":[)" + player +
                                            R"(,false],"cost":"M:qiubi:100"}})");
        server.answer("qiutan/invite", R"({"code":0,"data":{"team":[101,102,103,104],"time":3600}})");
        server.answer("invite/getInfo", R"({"code":0,"data":{"maxPoint":100,"rows":[
            {"time":)" + std::to_string(now + 7200) + R"(,"point":0,"lock":0,"vip":0,"hero":)" + player +
                                            R"(},{"time":0,"vip":1,"lock":1}]}})");
        server.answer("invite/getTask", R"({"code":0,"data":{"supPoint":false,"heroPoint":20,"maxPoint":100,"id":1,
            "complete":0,"addPoint":"5,10","task":[1]}})");
        server.answer("invite/doTask", R"({"code":0,"data":{"point":100,"complete":1},"upsert":{"M":"M:qiubi:400"}})");
        server.answer("invite/contract", R"({"code":0,"data":{"id":31,"key":7001,"name":"Tomas Vek","qlv":3,"type":2}})");
    }
};

}  // namespace

TEST_F(SigningRoad, FromTheSeekToTheSquad) {
    db->RSeekClubInfoPacket();
    ASSERT_TRUE(settle());
    ASSERT_EQ(seek::state().team.size(), 4u);
    db->RSeekClubPlayerInfoPacket(0);
    ASSERT_TRUE(settle());
    ASSERT_EQ(seek::state().member.size(), 1u);  // the empty place is left out

    // The seek result's card: source 0.
    ml->gotoSeekPlayerInfo(0, 0);
    auto* card = dynamic_cast<SeekPlayerInfo*>(ml->getChildByTag(1089));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->player().name, "Tomas Vek");
    ml->goOutSeekPlayerInfo();

    db->RInviteNegotiationPacket(0, 0);
    ASSERT_TRUE(settle());
    db->RGetNegotiationRoomInfoPacket();
    ASSERT_TRUE(settle());
    ml->gotoNegotiationRoom();  // as the invitation prompt does on that answer
    auto* rooms = ml->getNegotiationRoom();
    ASSERT_NE(rooms, nullptr);
    frames(70);
    ASSERT_EQ(rooms->slot(0).name->getString(), "Vek");

    // A minute of the rooms' countdowns asks the server for nothing.
    const size_t before = server.requestCount();
    for (int s = 0; s < 60; ++s) frames(60);
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_NEAR(rooms->countdowns()[0].seconds, 7200 - 61, 2);

    tapButton(rooms->slot(0).negotiate);
    ASSERT_TRUE(settle());
    auto* talk = dynamic_cast<CPlayerNegotiation*>(ml->getChildByTag(1091));
    ASSERT_NE(talk, nullptr);
    frames(70);
    EXPECT_FALSE(talk->isAgreed());
    EXPECT_FALSE(talk->agreeButton()->isEnabled());

    tapButton(talk->agreeAtOnceButton());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(talk->isAgreed());
    EXPECT_EQ(MNetData::share()->money.qiubi, 400);

    tapButton(talk->signButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(ml->getChildByTag(1091), nullptr);
    ASSERT_EQ(MNetData::share()->squad.players.count(7001), 1u);
    EXPECT_EQ(MNetData::share()->squad.players[7001].name, "Tomas Vek");
    EXPECT_EQ(rooms::block().mNegotiationRooms[0].time, 0);  // the room is empty again
    EXPECT_TRUE(rooms->slot(0).seek->isVisible());

    const std::vector<std::string> road = {"qiutan/getInfo", "qiutan/getHero", "qiutan/invite",  "invite/getInfo",
                                           "invite/getTask", "invite/doTask",  "invite/contract"};
    EXPECT_EQ(calls(), road);
    const auto reqs = server.requests();
    for (const auto& r : reqs) {
        if (r.call.rfind("invite/", 0) == 0 && r.call != "invite/getInfo") {
            EXPECT_EQ(r.param("pos"), "0") << r.call;
        }
    }
}
