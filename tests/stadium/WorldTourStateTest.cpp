// The world tour's chapter answer (c=stage/getInfo) and the values the
// screens derive from the stage state and the world-tour table.
#include <gtest/gtest.h>

#include <string>

#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Log.h"
#include "data/MatchRoadState.h"
#include "net/MyDatabase.h"
#include "stadium/WorldTourState.h"

namespace {

class WorldTourStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        MNetData::destroy();
        WorldTourData::destroy();
    }
    void TearDown() override {
        MNetData::destroy();
        WorldTourData::destroy();
        eng::setLogSink(nullptr);
    }
    static MatchRoadBlock& road() { return MNetData::share()->block<MatchRoadBlock>(); }
    // Two areas: area 1 with chapters 101-103, area 2 with 201-202; chapter
    // 101 holds teams 1011-1013 and needs 6 stars for its ball star.
    static void table() {
        WorldTourData* w = WorldTourData::share();
        auto* a1 = new Race_Area;
        a1->id = "1";
        a1->chapters = {101, 102, 103};
        w->addRaceArea(a1);
        auto* a2 = new Race_Area;
        a2->id = "2";
        a2->chapters = {201, 202};
        w->addRaceArea(a2);
        auto* c = new Chapter;
        c->id = "101";
        c->str6 = "6";
        w->addChapter("101", c);
        auto* c2 = new Chapter;
        c2->id = "102";
        c2->str6 = "0";
        w->addChapter("102", c2);
        for (const char* id : {"1011", "1012", "1013"}) {
            auto* t = new Team;
            t->id = id;
            t->chapter = "101";
            w->addTeam(t);
        }
    }
    MyDatabase* db = MyDatabase::share();
};

const char* const kChapter = R"({"code":0,"data":{
  "page":[{"id":1011,"P3":2,"HID":9,"val":[1,0,1,1,0],"goal":[3,4],"user":{"uid":77,"name":"Rival"}},
          {"id":1012,"val":[1,1,1,1,1]},
          {"id":1011,"val":[0,0,0,0,0]}],
  "heros":[{"id":5,"fname":"A. Keeper"}],
  "off":4,"stage":3,"path":[2,201],"state":1,"BOX":"b1"},
  "upsert":{"mail":6}})";

}  // namespace

TEST_F(WorldTourStateTest, ChapterAnswerFillsTheState) {
    db->ParseWorldRoadGetInfo(kChapter);
    MatchRoadBlock& r = road();
    ASSERT_EQ(r.page.size(), 2u);  // twin ids: the first stays
    const WR_Page& p = r.page.at("1011");
    EXPECT_EQ(p.starNum, 3);
    EXPECT_EQ(p.val, (std::vector<int>{1, 0, 1, 1, 0}));
    EXPECT_EQ(p.P3, 2);
    EXPECT_EQ(p.HID, 9);
    EXPECT_EQ(p.goal, (std::vector<int>{3, 4}));
    EXPECT_EQ(p.uid, 77);
    EXPECT_EQ(p.name, "Rival");
    EXPECT_EQ(r.page.at("1012").starNum, 5);
    EXPECT_TRUE(r.page.at("1012").goal.empty());
    ASSERT_EQ(r.heros.size(), 1u);
    EXPECT_EQ(r.heros[0].fname, "A. Keeper");
    EXPECT_EQ(r.off, 4);
    EXPECT_EQ(r.mWT_NowPath.raceId, 2);
    EXPECT_EQ(r.mWT_NowPath.chapterId, 201);
    EXPECT_EQ(r.state, 1);
    EXPECT_EQ(r.BOX, "b1");
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 6);
}

TEST_F(WorldTourStateTest, AnswersWithPartsMissingOrBroken) {
    struct Case {
        const char* name;
        const char* body;
        size_t pages;  // after the full answer above
        size_t heros;
        int off;
        int pathRace;
        const char* box;
    } cases[] = {
        {"no page, no heros: the old lists stay; off, state and BOX reset",
         R"({"code":0,"data":{"path":[1,101]}})", 2, 1, 0, 1, ""},
        {"an empty page list empties", R"({"code":0,"data":{"page":[],"heros":[]}})", 0, 0, 0, 2, ""},
        {"null data keeps everything", R"({"code":0,"data":null})", 2, 1, 4, 2, "b1"},
        {"data that is a list keeps everything", R"({"code":0,"data":[1,2]})", 2, 1, 4, 2, "b1"},
        {"not JSON", "<html>", 2, 1, 4, 2, "b1"},
        {"cut off", R"({"code":0,"data":{"page":[{"id":1)", 2, 1, 4, 2, "b1"},
        {"page that is no list empties", R"({"code":0,"data":{"page":7,"off":"9"}})", 0, 1, 9, 2, ""},
        {"page elements of the wrong kind", R"({"code":0,"data":{"page":[5,null,{"val":"x"}]}})", 1, 1, 0, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MNetData::destroy();
        db->ParseWorldRoadGetInfo(kChapter);
        db->ParseWorldRoadGetInfo(std::string(c.body));
        MatchRoadBlock& r = road();
        EXPECT_EQ(r.page.size(), c.pages);
        EXPECT_EQ(r.heros.size(), c.heros);
        EXPECT_EQ(r.off, c.off);
        EXPECT_EQ(r.mWT_NowPath.raceId, c.pathRace);
        EXPECT_EQ(r.BOX, c.box);
    }
}

TEST_F(WorldTourStateTest, DerivedRules) {
    table();
    db->ParseWorldRoadGetInfo(kChapter);  // 1011: 3 stars, 1012: 5 stars
    MatchRoadBlock& r = road();
    r.mOpenStage = {1, 102, 1012};
    // 1 stars of a stage, 2 of a chapter
    EXPECT_EQ(worldtour::stageStars(1011), 3);
    EXPECT_EQ(worldtour::stageStars(1013), 0);  // no entry
    EXPECT_EQ(worldtour::chapterStars("101"), 8);
    EXPECT_EQ(worldtour::chapterStars("999"), 0);  // no teams
    // 3 open areas
    EXPECT_EQ(worldtour::openAreas().size(), 1u);
    r.mOpenStage.raceId = 5;  // more than the table has
    EXPECT_EQ(worldtour::openAreas().size(), 2u);
    r.mOpenStage.raceId = 0;
    EXPECT_TRUE(worldtour::openAreas().empty());
    r.mOpenStage.raceId = 1;
    // 4 chapter pages
    const auto& areas = WorldTourData::share()->areas();
    worldtour::PageRange p = worldtour::chapterPages(*areas[0]);
    EXPECT_EQ(p.first, 101);
    EXPECT_EQ(p.last, 102);  // the farthest open chapter
    r.mOpenStage.chapterId = 500;
    EXPECT_EQ(worldtour::chapterPages(*areas[0]).last, 103);  // the area's own end
    EXPECT_FALSE(worldtour::chapterPages(*areas[1]).empty());
    r.mOpenStage.chapterId = 102;
    EXPECT_TRUE(worldtour::chapterPages(*areas[1]).empty());  // area 2 not reached
    EXPECT_TRUE(worldtour::chapterPages(Race_Area()).empty());
    // 5, 6 open and sweepable
    struct Stage {
        int id;
        bool open, sweep;
    } stages[] = {{1011, true, true}, {1012, true, false}, {1013, false, false}};
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.id);
        EXPECT_EQ(worldtour::stageOpen(s.id), s.open);
        EXPECT_EQ(worldtour::stageSweepable(s.id), s.sweep);
    }
    // 7 ball-star label: below the need, from it on, no ball star
    EXPECT_EQ(worldtour::ballStarLabel("101", 8), "8/4");  // 8 stars reach the need of 6: the off count
    EXPECT_EQ(worldtour::ballStarLabel("101", 4), "4/6");
    EXPECT_EQ(worldtour::ballStarLabel("102", 9), "");  // need 0
    EXPECT_EQ(worldtour::ballStarLabel("404", 9), "");  // not in the table
    // The world road's count: every condition that is not 0, where the
    // stage stars count the 1s.
    r.page.at("1011").val = {2, 0, -1};
    r.page.at("1012").val = {1, 1, 0};
    EXPECT_EQ(worldtour::litStars({2, 0, -1, 1}), 3);
    EXPECT_EQ(worldtour::chapterLitStars("101"), 4);
    EXPECT_EQ(worldtour::chapterLitStars("999"), 0);  // no teams
}
