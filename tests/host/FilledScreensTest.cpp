// Each screen of the competitions, the world club, the scout center, the
// centres, the shops and the events, opened as a player reaches it in the
// city `host city` enters (the call its opener sends, after the panel it
// is opened from), shows the stand-in account's data rather than its
// empty state.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "CityWorld.h"
#include "commerce/ShopCenterCalls.h"
#include "eng/SceneDump.h"

namespace {

struct Row {
    int tag;
    const char* name;
    int panel;  // the panel the screen is opened from (0: the city itself)
    std::function<void()> send;
    const char* shown;  // a text of the account's data the filled screen shows,
    const char* drawn = "";  // or a picture it draws only from that data
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.tag << " " << row.name; }

MyDatabase* db() { return MyDatabase::share(); }
MainLayer* ml() { return MainLayer::share(); }

const Row kRows[] = {
    {1033, "cups", 0, [] { db()->RCupGetInfoPacket(); }, "Eight clubs of Asia meet in groups."},
    {1034, "cup sweep", 1033, [] { db()->RGetCupFastInfo(); }, "Each run takes 30s"},
    {1035, "cup group", 1033, [] { db()->RCupSelectPacket(1); }, "Harbour Lions"},
    {1037, "friendlies", 0, [] { db()->RFriendlyGetInfoPacket(); }, "Bay Rangers"},
    {1055, "glory ranking", 0, [] { ml()->gotoGloryRanking(); }, "North End 1-1"},
    {1147, "seize", 1019, [] { db()->RTorobPacket(); }, "Seizes left: 5"},
    {1049, "hegemony", 0, [] { db()->RHegemonyMatchGetInfoPacket(""); }, "Hillcrest"},
    {1084, "player seek", 1083, [] { db()->RSeekClubInfoPacket(); }, "Harbour Town"},
    {1085, "club stars", 0, [] { ml()->gotoTeamStarInfo(101); }, "Tomas Brandt"},
    {1025, "player book", 0, [] { ml()->gotoPlayerBook(1); }, "Tomas Brandt"},
    {1090, "negotiation rooms", 1083, [] { MyDatabase::share()->RGetNegotiationRoomInfoPacket(); }, "Marco Vela"},
    {1117, "tickets", 1114, [] { db()->RGetTicketSystemInfo(); }, "Prestige: 400"},
    {1118, "stadium build", 1114, [] { db()->RGetStadiumBuildInfo(); }, "", "lockStand.png"},
    {1119, "stand seats", 1118, [] { db()->RGetStadiumSeatInfo(1); }, "Score 50"},
    {1120, "celebrity box", 1114, [] { db()->RGetCelebrityBoxInfo(); }, "The singer"},
    {1123, "petition box", 1122, [] { db()->RGetPetitionBoxInfo(); }, "Signed balls"},
    {1124, "souvenir sale", 1122, [] { db()->RGetSouvenirSellInfo(); }, "May also bring:"},
    {1077, "shop center", 0, [] {
         MNetData::share()->purchase.shopType = 0;
         db()->RShopCenterGetGoodsListPacket(0);
     }, "300 euro "},
    {1154, "mysterious shop", 0, [] { db()->RMySteriousInfoPacker(); }, "Free refreshes left: 1"},
    {1132, "rankings", 0, [] { db()->RGetRankSortInfo(1, "userlv"); }, "North End"},
    {1137, "daily activity", 0, [] { db()->RActiveInfo(); }, "3/7"},
    {1148, "first recharge", 0, [] { db()->RFirstRechageInfoPacker(); }, "5"},
};

class FilledScreens : public cityworld::Fixture, public ::testing::WithParamInterface<Row> {};

TEST_P(FilledScreens, OpensOnTheAccountsData) {
    const Row& row = GetParam();
    if (row.panel) root->openByTag(row.panel);
    ASSERT_TRUE(open(row.send, row.tag)) << row.name;
    const bool filled = *row.drawn ? !scenequery::findByDescription(screen(row.tag), row.drawn).empty()
                                   : shows(row.tag, row.shown);
    EXPECT_TRUE(filled) << row.name << " shows no \"" << row.shown << row.drawn << "\":\n"
                        << eng::dumpScene(screen(row.tag));
}

INSTANTIATE_TEST_SUITE_P(Screens, FilledScreens, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) { return "tag" + std::to_string(i.param.tag); });

}  // namespace
