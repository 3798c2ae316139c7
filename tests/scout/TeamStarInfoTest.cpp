// The club-star window with nothing on the wire: the request for the club's
// players in the club table's order, one set of rows however many answers
// arrive, the head frame and position icon rules, and a club the table lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "scout/CTeamStarInfo.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// The tag under which the root layer holds the window; the tests use it to find the window and to
// check that it has gone.
constexpr int kTag = 1085;

class TeamStarInfo : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        NoWireFixture::SetUp();
        screens::fill<screens::Op::gotoTeamStarInfo>(&CTeamStarInfo::create);
        PlayerBookClubConfig::destroy();
        // One club, id 5, with three player ids. Their order here is the order the request must
        // keep, and 77, used below, is deliberately not in the table.
        ASSERT_TRUE(PlayerBookClubConfig::share()->loadFromBytes(
            "<c><r><id>5</id><n>Harbour</n><l>1</l><i/><b/><s>1</s><p>101,102,205</p></r></c>"));
    }
    void TearDown() override {
        PlayerBookClubConfig::destroy();
        NoWireFixture::TearDown();
    }
    // Replaces the shared player book from which the window builds its rows. Call it before
    // answer(), since the rows are made when the answer arrives. Only fname is set, as that is the
    // name a row shows.
    static void players(std::initializer_list<const char*> names) {
        std::vector<SPlayerBaseInfo>& list = MNetData::share()->squad.playerBook;
        list.clear();
        for (const char* n : names) {
            SPlayerBaseInfo p;
            p.fname = n;
            list.push_back(p);
        }
    }
    // The players' name labels, top to bottom.
    static std::vector<MLabel*> names(const CTeamStarInfo* w) {
        std::vector<MLabel*> out;
        // Everything but the star caption counts as a name, so a further label in the rows would
        // upset the counts in the tests.
        for (MLabel* l : scenequery::findAll<MLabel>(w->rows()))
            if (l->getString() != "c_playerSeek_teamStar") out.push_back(l);
        return out;
    }
};

}  // namespace

TEST_F(TeamStarInfo, AsksForTheClubsPlayersAndShowsOneSetOfRows) {
    ml->gotoTeamStarInfo(5);
    auto* w = screen<CTeamStarInfo>(kTag);
    ASSERT_NE(w, nullptr);
    // %2C is the URL-encoded comma, so the id parameter reads 101,102,205.
    EXPECT_EQ(queued(), std::vector<std::string>{"init/config&sid=s1&dbc=7&key=hero&id=101%2C102%2C205"});
    players({"Keeper", "Back", "Striker"});
    answer(PT_InitConfig);
    // If rows were appended instead, the count below would be 6, not 3.
    answer(PT_InitConfig);  // a second answer replaces the rows
    const std::vector<MLabel*> rows = names(w);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->getString(), "Keeper");
    // Y grows upwards, so the first row minus the second gives a positive step.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY() - rows[1]->getPositionY(), CTeamStarInfo::kRowStep);
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), w->top() - 100);
    // A shorter list must also remove the rows left over from the longer one.
    players({"Only"});
    answer(PT_InitConfig);
    EXPECT_EQ(names(w).size(), 1u);
}

// The two rules fall back to different pictures: the head frame to 1, the position icon to 4. The
// value 10 separates their ranges, being a valid head frame but already outside the positions.
TEST_F(TeamStarInfo, FramesAndIconsFallBackOutsideTheirRanges) {
    struct Case {
        int value;
        const char* head;
        const char* pos;
    } cases[] = {{1, "publicHeadFrame_starImg1.png", "posImage1.png"},
                 {4, "publicHeadFrame_starImg4.png", "posImage4.png"},
                 {10, "publicHeadFrame_starImg10.png", "posImage4.png"},
                 {12, "publicHeadFrame_starImg1.png", "posImage4.png"},
                 {0, "publicHeadFrame_starImg1.png", "posImage4.png"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CTeamStarInfo::getHeadStarPath(c.value), c.head);
        EXPECT_EQ(CTeamStarInfo::getPosTypePath(c.value), c.pos);
    }
}

// The window still opens for an unknown club; it just queues no request, and its close button must
// work without any answer.
TEST_F(TeamStarInfo, AClubTheTableLacksAsksNothingAndCloses) {
    ml->gotoTeamStarInfo(77);
    auto* w = screen<CTeamStarInfo>(kTag);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(queued().empty());
    ASSERT_TRUE(taps::tapShowing(w, "btn_close_up.png"));
    frames(1);
    EXPECT_EQ(ml->getChildByTag(kTag), nullptr);
}
