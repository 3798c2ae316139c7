// Player seek and the negotiation rooms as a player walks them in the city
// `host city` enters, on the stand-in account's scripted answers: the
// clubs of the player-book table with their stars, a refresh paid in ball
// coins, and a player in a room talked round and signed.
#include <gtest/gtest.h>

#include "CityWorld.h"
#include "scout/CNegotiationRoom.h"
#include "scout/CPlayerNegotiation.h"
#include "scout/CPlayerSeek.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

constexpr int kScoutCenter = 1083;
constexpr int kPlayerSeek = 1084;
constexpr int kClubStars = 1085;
constexpr int kRooms = 1090;
constexpr int kNegotiation = 1091;

class ScoutAnswers : public cityworld::Fixture {
protected:
    // As the scout center's rows open them: the panel, then the row's call.
    bool openFromScoutCenter(const std::function<void()>& send, int tag) {
        root->gotoScoutCenter();
        return open(send, tag);
    }
};

TEST_F(ScoutAnswers, SeekShowsTableClubsWhoseStarsAreTheirOwnAndAPaidRefreshRenewsThem) {
    ASSERT_TRUE(openFromScoutCenter([] { MyDatabase::share()->RSeekClubInfoPacket(); }, kPlayerSeek));
    auto* seek = dynamic_cast<CPlayerSeek*>(screen(kPlayerSeek));
    ASSERT_NE(seek, nullptr);
    ASSERT_EQ(seek->slots().size(), 4u);  // slots 1 to 4
    ASSERT_NE(seek->slots().at(1).name, nullptr);
    EXPECT_EQ(seek->slots().at(1).name->getString(), "Harbour Town");
    EXPECT_EQ(seek->slots().at(2).name->getString(), "Millside");

    ASSERT_TRUE(tap(seek->slots().at(1).badge));
    ASSERT_TRUE(until(kClubStars));
    for (const char* star : {"Marco Vela", "Tomas Brandt", "Ilya Sorin"}) EXPECT_TRUE(shows(kClubStars, star)) << star;
    root->goOutTeamStarInfo();
    settle();

    const int coins = MNetData::share()->money.qiubi;
    ASSERT_TRUE(tap(seek->refreshButton(2)));
    EXPECT_EQ(MNetData::share()->money.qiubi, coins - 50);
    seek = dynamic_cast<CPlayerSeek*>(screen(kPlayerSeek));
    ASSERT_NE(seek, nullptr);
    EXPECT_EQ(seek->slots().at(1).name->getString(), "Millside");
}

TEST_F(ScoutAnswers, APlayerInARoomAgreesForDollarsAndSignsIntoTheSquad) {
    ASSERT_TRUE(openFromScoutCenter([] { MyDatabase::share()->RGetNegotiationRoomInfoPacket(); }, kRooms));
    auto* rooms = dynamic_cast<CNegotiationRoom*>(screen(kRooms));
    ASSERT_NE(rooms, nullptr);
    ASSERT_NE(rooms->slot(0).name, nullptr);
    EXPECT_EQ(rooms->slot(0).name->getString(), "Marco Vela");

    ASSERT_TRUE(tap(rooms->slot(0).negotiate));
    ASSERT_TRUE(until(kNegotiation));
    auto* talk = dynamic_cast<CPlayerNegotiation*>(screen(kNegotiation));
    ASSERT_NE(talk, nullptr);
    ASSERT_NE(talk->titleLabel(), nullptr);
    EXPECT_EQ(talk->titleLabel()->getString(), "Show me the training ground");
    EXPECT_FALSE(talk->isAgreed());

    const int dollars = MNetData::share()->money.meijin;
    ASSERT_TRUE(tap(talk->agreeAtOnceButton()));
    EXPECT_EQ(MNetData::share()->money.meijin, dollars - 20);
    talk = dynamic_cast<CPlayerNegotiation*>(screen(kNegotiation));
    ASSERT_NE(talk, nullptr);
    EXPECT_TRUE(talk->isAgreed());

    ASSERT_TRUE(tap(talk->signButton()));
    const auto& players = MNetData::share()->squad.players;
    ASSERT_EQ(players.count(9101), 1u);
    EXPECT_EQ(players.at(9101).fname, "Marco Vela");
    // The room he left is empty when the rooms are asked for again.
    root->goOutNegotiationRoom();
    root->goOutPlayerNegotiation();
    settle();
    ASSERT_TRUE(openFromScoutCenter([] { MyDatabase::share()->RGetNegotiationRoomInfoPacket(); }, kRooms));
    EXPECT_FALSE(shows(kRooms, "Marco Vela"));
}

}  // namespace
