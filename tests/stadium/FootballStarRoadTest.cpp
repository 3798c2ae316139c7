// A chapter's football star end to end against the stand-in game server
// (the scripted account with the stand-in football star; its report a
// synthetic log): the chapter screen's ball-star button opens the star, the
// series begins, its match is played through the pre-match screen in the
// football-star mode into the replay and the results, and back in the city
// the after-entering action reopens the star on the same chapter, where
// the star is signed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Label.h"
#include "framework/MLanguage.h"
#include "matchroad/MatchWorld.h"
#include "stadium/FootballStar.h"
#include "stadium/FootballStarState.h"
#include "stadium/NewWorldTourLayer.h"
#include "standin/FootballStarAnswers.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"

namespace {

class FootballStarRoad : public matchworld::Fixture {
protected:
    void SetUp() override {
        matchworld::Fixture::SetUp();
        stars.install(server);
        screens::fill<screens::Op::gotoNewWorldTourLayer>(&NewWorldTourLayer::create);
        screens::fill<screens::Op::gotoFootballStar>(&FootballStar::create);
        // Area 1, chapter 1 of the stage teams 1 to 5, its ball star at 5 stars
        // (the account has won 3 and 2 on the first two stages).
        WorldTourData::destroy();
        WorldTourData* w = WorldTourData::share();
        auto* area = new Race_Area;
        area->id = "1";
        area->chapters = {1};
        w->addRaceArea(area);
        auto* c = new Chapter;
        c->id = "1";
        c->str1 = "Opening rounds";
        c->str6 = "5";
        w->addChapter("1", c);
        for (int id = 1; id <= 5; ++id) {
            auto* t = new Team;
            t->id = std::to_string(id);
            t->chapter = "1";
            t->str5 = "1";
            w->addTeam(t);
        }
        PvePlayersData::destroy();
        auto s = std::make_unique<Ball_Star>();
        s->id = 1;
        s->name = "Marco Vela";
        PvePlayersData::share()->addBallStar("1", std::move(s));
        MNetData* d = MNetData::share();
        d->mUserInfo.lv = 20;
        d->mUserInfo.curJingli = 80;
        d->money.qiubi = 400;
    }
    void TearDown() override {
        WorldTourData::destroy();
        PvePlayersData::destroy();
        matchworld::Fixture::TearDown();
    }
    std::vector<std::string> roadCalls() const { return callsOf({"fbhero/", "battle/getReport"}); }
    FootballStar* star() const { return screen<FootballStar>(1026); }

    testsupport::FootballStarAnswers stars;
};

}  // namespace

TEST_F(FootballStarRoad, FromTheBallStarButtonThroughTheMatchToTheSigning) {
    db->RWorldTourStagePacket();
    ASSERT_TRUE(settle());
    ml->gotoNewWorldTourLayer();  // it asks for the open chapter; the answer sets the star's path
    ASSERT_TRUE(settle());
    NewWorldTourLayer* chapter = ml->getNewWorldTourLayer();
    ASSERT_NE(chapter, nullptr);
    frames(70);
    ASSERT_TRUE(chapter->ballStarButton()->isVisible());
    server.clearRequests();

    touchinjector::tapNode(chapter->ballStarButton());
    ASSERT_TRUE(settle());
    FootballStar* s = star();
    ASSERT_NE(s, nullptr);
    frames(70);
    ASSERT_TRUE(s->beganPage() && s->beganPage()->isVisible());
    ASSERT_TRUE(s->beginButton()->isEnabled());
    ASSERT_TRUE(touchinjector::tapRect(s->beginButton()->touchRect()));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(s->challengePage() && s->challengePage()->isVisible());
    EXPECT_EQ(MNetData::share()->mUserInfo.curJingli, 70);  // the series' energy, as the server took it
    ASSERT_TRUE(touchinjector::tapRect(s->challengeButton()->touchRect()));
    ASSERT_TRUE(settle());
    PreMatchReady* pre = screen<PreMatchReady>(1028);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->mMode, 1);
    touchinjector::tapNode(pre->battleButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(Results::getComeFrom(), 7);
    EXPECT_EQ(star(), nullptr);  // the report closed the star
    ASSERT_NO_FATAL_FAILURE(playToTheCity());

    // Action 6 asked for the star of the same chapter: a fresh screen on its sign page.
    s = star();
    ASSERT_NE(s, nullptr);
    frames(70);
    ASSERT_TRUE(s->signPage() && s->signPage()->isVisible());
    ASSERT_TRUE(s->signButton()->isVisible());
    ASSERT_TRUE(touchinjector::tapRect(s->signButton()->touchRect()));  // 5 stars, at least the record's off: no question
    ASSERT_TRUE(settle());

    EXPECT_EQ(roadCalls(), (std::vector<std::string>{"fbhero/getInfo", "fbhero/getInfo", "fbhero/subJl",
                                                     "fbhero/ready", "fbhero/start", "battle/getReport",
                                                     "fbhero/getInfo", "fbhero/enlist", "fbhero/getInfo"}));
    std::vector<std::string> chapters;
    for (const auto& r : server.requests())
        if (r.call == "fbhero/getInfo") chapters.push_back(r.param("P2"));
    EXPECT_EQ(chapters, (std::vector<std::string>{"1", "1", "1", "1"}));
    EXPECT_EQ(last("fbhero/enlist")->param("P2"), "1");
    EXPECT_EQ(stars.seriesBegun(), 1);
    EXPECT_EQ(stars.starsSigned(), 1);
    const auto& squad = MNetData::share()->squad.players;
    ASSERT_EQ(squad.count(7001), 1u);
    EXPECT_EQ(squad.at(7001).fname, "Marco Vela");
    // The upsert set the ball coins: the client charges nothing more.
    EXPECT_EQ(MNetData::share()->money.qiubi, 100);
    EXPECT_TRUE(account->refusals().empty());
}

// The star's record with its counts at the ends of int, next to ones of the
// other sign, as a hostile server sends them: the sign page shows the series
// left as allowed less used, each read into a count's range first, never
// wrapped round or below nothing.
TEST_F(FootballStarRoad, HostileSeriesCountsShowTheirRangesOnTheSignPage) {
    const struct {
        const char* MNum;
        const char* num;
        const char* left;
    } cases[] = {{"2147483647", "-1", "100000000"},
                 {"-2147483648", "1", "0"},
                 {"1", "-2147483648", "1"},
                 {"-1", "2147483647", "0"},
                 {"7", "2", "5"}};
    const std::string before = " (" + MLanguage::share()->getLocalLang("c_fstar_lable_copy_player_lastnum");
    const std::string after = MLanguage::share()->getLocalLang("c_fstar_lable_copy_player_num") + ")";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.MNum) + " " + c.num);
        server.answer("fbhero/getInfo", std::string(R"({"code":0,"data":{"step":2147483647,"MAX":-2147483648,)") +
                                            R"("zm":0,"num":)" + c.num + R"(,"MNum":)" + c.MNum +
                                            R"(,"cost":0,"off":0,"hero":{"id":9101,"fname":"Marco Vela"}}})");
        db->RFootballStarGetInfoPacket(1);
        ASSERT_TRUE(settle());
        FootballStar* s = star();
        ASSERT_NE(s, nullptr);
        frames(70);
        ASSERT_TRUE(s->signPage() && s->signPage()->isVisible());
        std::vector<std::string> shown;
        for (const eng::Label* l : scenequery::findAll<eng::Label>(s->signPage()))
            if (scenequery::isShown(l) && l->getString().rfind(" (", 0) == 0) shown.push_back(l->getString());
        EXPECT_EQ(shown, std::vector<std::string>{before + c.left + after});
        ml->removeChildByTag(1026, true);
    }
}
