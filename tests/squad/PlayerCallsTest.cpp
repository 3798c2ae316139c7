// The player pages' calls (star-up and skills) as the server receives them,
// their answers as the parsers file them, and the rules and tables the
// player pages read.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "data/MNetData.h"
#include "data/Records.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "squad/PlayerRules.h"
#include "squad/PlayerTables.h"
#include "squad/SquadBlock.h"
#include "support/CallsFixture.h"

namespace {

// Feeds hand-written answer bodies straight to the MyDatabase parsers and reads back what they
// leave in SquadBlock, MNetData and NetQueue. Requests take the other direction: a call is made
// through MyDatabase::share() and set against the PT_ id and url expected for it. State builds up
// within a test, so later checks often lean on what an earlier answer filed, and the queue is
// cleared wherever a reload is to be counted. The rule tests at the end call plain functions on
// values, and the table tests load fixture files into shared tables that are destroyed after each
// test.
class StarUpCalls : public testsupport::CallsFixture {
protected:
    // Returns a reference to the one block the parsers write to, so a check made after a parse
    // sees its result without fetching anything again.
    static SquadBlock& block() { return MNetData::share()->block<SquadBlock>(); }
};
class SkillCalls : public StarUpCalls {};
class RetireCalls : public StarUpCalls {};

void expectUrls(MyDatabase*, const std::vector<testsupport::UrlCase>& cases) { testsupport::expectQueuedUrls(cases); }

// Spliced as raw text into an answer's "hero" member, so it must stay one complete JSON object.
// Its slv of 4 lies between the stored 3 and the upsert's 5, which lets the test tell the three
// records apart.
const char* kHero = R"({"key":77,"id":3001,"slv":4,"qlv":4,"lv":40,"name":"Nine"})";

}  // namespace

TEST_F(StarUpCalls, RequestUrls) {
    // Both config requests use the same c=init/config call and differ only in key, so a mixed-up
    // key would load the wrong table without any other sign in the url.
    expectUrls(db, {
        {[] { MyDatabase::share()->RInitPlayerUpStartConfigPacket(); }, PT_InitPlayerUpStartConfig,
         "c=init/config&sid=s1&dbc=7&key=hero@slv"},
        {[] { MyDatabase::share()->RInitPlayerUpStartCostConfigPacket(); }, PT_InitPlayerUpStartCostConfig,
         "c=init/config&sid=s1&dbc=7&key=hero@star"},
        {[] { MyDatabase::share()->RPlayerUpStartPacket(1234567); }, PT_PlayerUpStart,
         "c=hero/RStar&sid=s1&dbc=7&key=1234567"},
    });
}

TEST_F(StarUpCalls, ConfigAnswersFillTheTablesAndLookupsFindTheFirstRow) {
    // Star 3 comes twice and star 4 carries its att as the text "7". The parser has to read quoted
    // numbers as numbers and keep one row for each star, which leaves two entries.
    db->ParseInitPlayerUpStartConfig(std::string(R"({"code":0,"data":[
        {"id":3,"att":5,"ilv":40,"lv":30,"skn":1},{"id":4,"att":"7","ilv":50,"lv":40,"skn":2},
        {"id":3,"att":6,"ilv":41,"lv":31,"skn":1}]})"));
    EXPECT_EQ(block().getPlayerUpStarConfigByLevel(3).att, 6);  // the later row of a star wins
    EXPECT_EQ(block().getPlayerUpStarConfigByLevel(4).att, 7);
    EXPECT_EQ(block().getPlayerUpStarConfigByLevel(4).lv, 40);
    EXPECT_EQ(block().getPlayerUpStarConfigByLevel(9).ilv, 0);  // absent: zeros

    // Cost rows are grouped by qlv, here two under 3 and one under the quoted "5". Unlike the
    // config table, a repeated id is kept as a second row of its group.
    const std::string cost = R"({"code":0,"data":[
        {"qlv":3,"id":4,"sub":"M:qiubi:100","sub2":"M:qiubi:50"},
        {"qlv":3,"id":4,"sub":"M:qiubi:999","sub2":"x"},
        {"qlv":"5","id":6,"sub":"P:501:2","sub2":""}]})";
    db->ParseInitPlayerUpStartCostConfig(cost);
    db->ParseInitPlayerUpStartCostConfig(cost);  // a second load replaces, never doubles
    EXPECT_EQ(block().m_upStarCost[3].size(), 2u);
    // The arguments are the row's id, then its qlv, then whether sub2 is wanted instead of sub.
    // Two rows match id 4 in group 3 and the earlier one answers, so the cost is 100 and not 999.
    EXPECT_EQ(block().getPlayerUpStarCostConfig(4, 3, false), "M:qiubi:100");
    EXPECT_EQ(block().getPlayerUpStarCostConfig(4, 3, true), "M:qiubi:50");
    EXPECT_EQ(block().getPlayerUpStarCostConfig(6, 5, false), "P:501:2");
    // Two ways to miss: group 3 exists but has no id 5, while group 9 does not exist at all. Both
    // must give the same result, so a caller need not tell them apart.
    EXPECT_EQ(block().getPlayerUpStarCostConfig(5, 3, false), "");
    EXPECT_EQ(block().getPlayerUpStarCostConfig(4, 9, false), "");

    // Not JSON, or no data: the tables stay.
    db->ParseInitPlayerUpStartCostConfig(std::string("{broken"));
    db->ParseInitPlayerUpStartConfig(std::string(R"({"code":0})"));
    // Still two groups, 3 and 5, although qlv 9 was looked up above: a lookup that misses must not
    // add an entry to the map.
    EXPECT_EQ(block().m_upStarCost.size(), 2u);
    EXPECT_EQ(block().m_upStarConfig.size(), 2u);
}

TEST_F(StarUpCalls, AnswerReplacesThePlayerTakesTheMoneyAndReloadsThePackOnce) {
    MNetData* d = MNetData::share();
    // Known balances make the deduction visible: 1000 - 100 leaves 900 and 300 - 30 leaves 270.
    d->setQiuBi(1000);
    d->setYanJiu(300);
    SPlayerBaseInfo old;
    old.key = 77;
    old.slv = 3;
    d->squad.players[77] = old;
    // The "sub" text mixes both currencies with entries that must not touch the money: an item, an
    // entry of two parts and a bare word. The yanjiu entry counts although its first part is X,
    // because the currency is found by its key.
    db->ParsePlayerUpStart(std::string(R"({"code":0,"data":{"hero":)") + kHero +
                           R"(,"sub":"M:qiubi:100,X:yanjiu:30,P:501:2,P:502,bad"},
        "upsert":{"I":{"AP":4321},"H":[{"key":77,"slv":5,"qlv":4,"lv":40}]}})");
    EXPECT_EQ(d->squad.players[77].slv, 5);  // the upsert's record is the last word
    EXPECT_EQ(d->mUserInfo.AP, 4321);
    EXPECT_EQ(d->money.qiubi, 900);
    EXPECT_EQ(d->money.yanjiu, 270);
    // Must hold before the first command is read on the next line. The item entries in the cost do
    // not queue a reload each; the whole answer asks for one.
    ASSERT_EQ(NetQueue::share()->size(), 1u);
    EXPECT_EQ(NetQueue::share()->getCommandBegin()->getCmd(), PT_InitPackData);

    // Without data: only the common upsert; no reload.
    NetQueue::share()->clear();
    // The upsert offers slv 9, yet the player keeps 5: this parser files the "H" records only when
    // the answer has data.
    db->ParsePlayerUpStart(std::string(R"({"code":0,"upsert":{"H":[{"key":77,"slv":9}]}})"));
    EXPECT_EQ(d->squad.players[77].slv, 5);
    EXPECT_EQ(NetQueue::share()->size(), 0u);
}

TEST_F(SkillCalls, RequestUrls) {
    // A pos of 0 is a real position and is still written to the url, as the goUp case shows. The
    // safe-info request is the only one here that sends no key.
    expectUrls(db, {
        {[] { MyDatabase::share()->RGetSkillInfo(77); }, PT_GetSkillInfo, "c=skill/getInfo&sid=s1&dbc=7&key=77"},
        {[] { MyDatabase::share()->RRefreshSkill(77, 2); }, PT_RefreshSkill, "c=skill/refresh&sid=s1&dbc=7&key=77&pos=2"},
        {[] { MyDatabase::share()->RStudySkill(77); }, PT_StudySkill, "c=skill/study&sid=s1&dbc=7&key=77"},
        {[] { MyDatabase::share()->RSaveSkill(77); }, PT_SaveSkill, "c=skill/save&sid=s1&dbc=7&key=77"},
        {[] { MyDatabase::share()->RResetSkill(77); }, PT_ResetSkill, "c=skill/reset&sid=s1&dbc=7&key=77"},
        {[] { MyDatabase::share()->RClearSkill(77); }, PT_ClearSkill, "c=skill/clear&sid=s1&dbc=7&key=77"},
        {[] { MyDatabase::share()->RGoUpSkill(77, 0); }, PT_GoUpSkill, "c=skill/goUp&sid=s1&dbc=7&key=77&pos=0"},
        {[] { MyDatabase::share()->RSkillUp(77, 1); }, PT_SkillUp, "c=skill/lvup&sid=s1&dbc=7&key=77&pos=1"},
        {[] { MyDatabase::share()->RFinishSkillUp(77, 1); }, PT_FinishSkillUp, "c=skill/getup&sid=s1&dbc=7&key=77&pos=1"},
        {[] { MyDatabase::share()->RGetSafeInfo(); }, PT_GetSafeInfo, "c=skill/safeInfo&sid=s1&dbc=7"},
        {[] { MyDatabase::share()->RUseSafeInfo(9001); }, PT_UseSafeInfo, "c=skill/useSafe&sid=s1&dbc=7&key=9001"},
    });
}

// Answers in order, each with what it leaves in the state.
TEST_F(SkillCalls, AnswersFileTheirMembers) {
    using Check = std::function<void(SquadBlock&, MNetData&)>;
    // One answer with its parser and its check. The rows run against the same block and are not
    // independent: the second relies on the 502 filed by the first, and the clear row on the
    // candidate left by the reset row. Moving or removing a row can break those after it.
    struct Case {
        std::function<void(MyDatabase*, const std::string&)> parse;
        const char* body;
        Check check;
    } cases[] = {
        {[](MyDatabase* db, const std::string& b) { db->ParseGetSkillInfo(b); },
         R"({"code":0,"data":{"num":3,"maxLv":9,"meijin":"M:meijin:5","sub":[1,"2"],"ttl":60,
             "refresh":{"free":2,"sub":"M:qiubi:10"},"cache":{"rs":[501,502,503],"id":502,"pos":1,"num":4}}})",
         [](SquadBlock& b, MNetData&) {
             EXPECT_EQ(b.m_skillNum, 3);
             EXPECT_EQ(b.m_skillMaxLv, 9);
             EXPECT_EQ(b.m_skillMeijin, "M:meijin:5");
             // The list mixes a number and a quoted number, and both end up as ints.
             EXPECT_EQ(b.m_skillSub, (std::vector<int>{1, 2}));
             EXPECT_EQ(b.m_playerSkillInfo.ttl, 60);
             EXPECT_EQ(b.m_playerSkillInfo.free, 2);
             EXPECT_EQ(b.m_playerSkillInfo.refreshSub, "M:qiubi:10");
             // The candidates arrive as an array and are filed in a map keyed by their place in
             // it, so 501 is found under 0 and 503 under 2.
             EXPECT_EQ(b.m_playerCache.rs, (std::map<int, int>{{0, 501}, {1, 502}, {2, 503}}));
             EXPECT_EQ(b.m_playerCache.pos, 1);
             // The same candidates are kept twice, in m_playerCache and as entry 0 of
             // m_playerSkillInfo.cache. Code that changes one has to consider the other, since the
             // clear answer empties only the second.
             EXPECT_EQ(b.m_playerSkillInfo.cache[0].rs, b.m_playerCache.rs);
             EXPECT_EQ(b.m_playerSkillInfo.cache[0].id, 502);
         }},
        // A second getInfo without cache: candidates gone, sub replaced not lengthened.
        {[](MyDatabase* db, const std::string& b) { db->ParseGetSkillInfo(b); },
         R"({"code":0,"data":{"num":3,"sub":[7],"ttl":0}})",
         [](SquadBlock& b, MNetData&) {
             EXPECT_EQ(b.m_skillSub, (std::vector<int>{7}));
             EXPECT_TRUE(b.m_playerCache.rs.empty());
             EXPECT_EQ(b.m_playerCache.id, 502);  // id, pos and num stay
             // The two copies differ here: m_playerCache only loses its candidates, while the
             // cache map loses the whole entry.
             EXPECT_TRUE(b.m_playerSkillInfo.cache.empty());
             EXPECT_EQ(b.m_playerSkillInfo.free, 2);  // no "refresh": kept
         }},
        {[](MyDatabase* db, const std::string& b) { db->ParseRefreshSkill(b); },
         R"({"code":0,"data":{"ttl":30,"sknum":2,"sub":"M:qiubi:20","cache":{"rs":[601,602],"id":0,"pos":2}}})",
         [](SquadBlock& b, MNetData&) {
             EXPECT_EQ(b.m_playerSkillInfo.ttl, 30);
             EXPECT_EQ(b.m_playerSkillInfo.sknum, 2);
             // "sub" means different things by answer: a list of ints for m_skillSub in getInfo, a
             // cost text here. The cost inside getInfo's "refresh" goes to a third place,
             // refreshSub.
             EXPECT_EQ(b.m_playerSkillInfo.sub, "M:qiubi:20");
             EXPECT_EQ(b.m_playerCache.rs.size(), 2u);
             EXPECT_EQ(b.m_playerSkillInfo.cache[0].pos, 2);
         }},
        {[](MyDatabase* db, const std::string& b) { db->ParseStudySkill(b); },
         R"({"code":0,"data":{"skill":602,"num":1,"sub":"M:qiubi:5","add":"P:7:1","cache":{"rs":[601,602],"id":602}},
             "upsert":{"I":{"AP":999},"H":[{"key":77,"slv":2}]}})",
         [](SquadBlock& b, MNetData& d) {
             EXPECT_EQ(b.m_studySkill, 602);
             // The study answer overwrites the same count that getInfo set to 3.
             EXPECT_EQ(b.m_skillNum, 1);
             EXPECT_EQ(b.m_playerSkillInfo.add, "P:7:1");
             EXPECT_EQ(b.m_playerCache.id, 602);
             EXPECT_EQ(d.mUserInfo.AP, 999);
             // Indexing would create a blank player if the upsert had filed none, so it is the slv
             // of 2 that proves the record arrived.
             EXPECT_EQ(d.squad.players[77].slv, 2);
         }},
        {[](MyDatabase* db, const std::string& b) { db->ParseSaveSkill(b); },
         R"({"code":0,"upsert":{"I":{"AP":1000},"H":[{"key":77,"slv":3}]}})",
         [](SquadBlock&, MNetData& d) {
             EXPECT_EQ(d.mUserInfo.AP, 1000);
             // This answer has no data, yet its "H" record is filed, unlike in the star-up parser,
             // which skips it in that case.
             EXPECT_EQ(d.squad.players[77].slv, 3);
         }},
        {[](MyDatabase* db, const std::string& b) { db->ParseResetSkill(b); },
         R"({"code":0,"data":{"sub":"M:qiubi:1","add":"","cache":{"rs":[701],"id":0}}})",
         [](SquadBlock& b, MNetData&) {
             EXPECT_EQ(b.m_playerSkillInfo.sub, "M:qiubi:1");
             EXPECT_EQ(b.m_playerSkillInfo.add, "");
             EXPECT_EQ(b.m_playerCache.rs.at(0), 701);
         }},
        // Clear drops cache entry 0 only; the candidates stay.
        {[](MyDatabase* db, const std::string& b) { db->ParseClearSkill(b); }, "not even JSON",
         [](SquadBlock& b, MNetData&) {
             // The clear happens whatever the body holds, as this one cannot even be parsed.
             // Indexing with 0 gives a blank entry if it was erased, so the check holds whether
             // the entry was removed or emptied.
             EXPECT_TRUE(b.m_playerSkillInfo.cache[0].rs.empty());
             // The one candidate is the 701 from the reset answer. It also shows that the reset
             // replaced the study answer's two candidates, since 602 would otherwise remain under
             // 1.
             EXPECT_EQ(b.m_playerCache.rs.size(), 1u);
         }},
        {[](MyDatabase* db, const std::string& b) { db->ParseGoUpSkill(b); },
         R"({"code":0,"data":{"safe":1700000000,"flag":1,"cd":5,"end":1700000100,"maxlv":8,"cost":"M:qiubi:9",
             "skill":{"id":101,"lv":2},"sub":[{"own":3,"sub":"P:801:5"},{"own":"1","sub":"P:802:1"}]}})",
         [](SquadBlock& b, MNetData&) {
             EXPECT_EQ(b.m_skillUpSafe, 1700000000);
             EXPECT_EQ(b.m_skillUpFlag, 1);
             EXPECT_EQ(b.m_skillUpEnd, 1700000100);
             EXPECT_EQ(b.m_skillUpMaxlv, 8);
             EXPECT_EQ(b.m_skillUpCost, "M:qiubi:9");
             EXPECT_EQ(b.m_skillUpId, 101);
             EXPECT_EQ(b.m_skillUpLv, 2);
             // Guards the indexing below. A failed ASSERT returns from this lambda only, so the
             // loop still goes on to the later rows.
             ASSERT_EQ(b.m_skillUpSub.size(), 2u);
             EXPECT_EQ(b.m_skillUpSub[1].own, 1);
             EXPECT_EQ(b.m_skillUpSub[0].sub, "P:801:5");
         }},
        {[](MyDatabase* db, const std::string& b) { db->ParseGoUpSkill(b); },
         R"({"code":0,"data":{"flag":2,"sub":[]}})",
         [](SquadBlock& b, MNetData&) {
             // An empty list that is present clears the two rows of the answer before, whereas a
             // missing member leaves its fields alone.
             EXPECT_TRUE(b.m_skillUpSub.empty());
             EXPECT_EQ(b.m_skillUpId, 101);  // no "skill": kept
         }},
        {[](MyDatabase* db, const std::string& b) { db->ParseSkillUp(b); }, R"({"code":0,"data":{"cd":1700000200}})",
         [](SquadBlock& b, MNetData&) {
             // The body has no flag; the parser itself sets 3 once the skill-up is accepted.
             EXPECT_EQ(b.m_skillUpFlag, 3);
             // Here the end comes from "cd", while the goUp answer fills the same field from
             // "end".
             EXPECT_EQ(b.m_skillUpEnd, 1700000200);
         }},
        {[](MyDatabase* db, const std::string& b) { db->ParseFinishSkillUp(b); },
         R"({"code":0,"upsert":{"H":[{"key":78,"slv":1,"lv":12}]}})",
         [](SquadBlock&, MNetData& d) { EXPECT_EQ(d.squad.players[78].lv, 12); }},
        {[](MyDatabase* db, const std::string& b) { db->ParseGetSafeInfo(b); },
         R"({"code":0,"data":[{"key":11,"safe":3600,"cost":"P:901:1"},{"key":12,"safe":60,"cost":"P"},{"key":"13"}]})",
         [](SquadBlock& b, MNetData&) {
             // All three rows are kept, even the last one, which has only a quoted key.
             ASSERT_EQ(b.m_safeInfo.size(), 3u);
             // The cost is reduced to the middle part of its text: "P:901:1" gives 901.
             EXPECT_EQ(b.m_safeInfo[0].cost, 901);
             EXPECT_EQ(b.m_safeInfo[0].safe, 3600);
             EXPECT_EQ(b.m_safeInfo[1].cost, 0);  // a cost of one part
             EXPECT_EQ(b.m_safeInfo[2].key, 13);
         }},
        {[](MyDatabase* db, const std::string& b) { db->ParseGetSafeInfo(b); }, R"({"code":0,"data":[]})",
         [](SquadBlock& b, MNetData&) { EXPECT_TRUE(b.m_safeInfo.empty()); }},
        {[](MyDatabase* db, const std::string& b) { db->ParseUseSafeInfo(b); }, R"({"code":0,"data":{"safe":1700009999}})",
         [](SquadBlock& b, MNetData&) {
             // Writes the same field as the goUp answer's "safe", so the page reads one value
             // whichever answer came last.
             EXPECT_EQ(b.m_skillUpSafe, 1700009999);
             ASSERT_EQ(NetQueue::share()->size(), 1u);  // the pack reload
             EXPECT_EQ(NetQueue::share()->getCommandBegin()->getCmd(), PT_InitPackData);
         }},
        // Malformed answers change nothing and do not crash.
        {[](MyDatabase* db, const std::string& b) { db->ParseGoUpSkill(b); }, R"({"code":0,"data":{"sub":"x","skill":5}})",
         [](SquadBlock& b, MNetData&) {
             EXPECT_TRUE(b.m_skillUpSub.empty());
             // A "skill" that is present but not an object is not treated like a missing one: the
             // id goes from 101 to 0 instead of being kept.
             EXPECT_EQ(b.m_skillUpId, 0);
         }},
    };
    int i = 0;
    for (const Case& c : cases) {
        // The rows have no names, so a failure is told apart by this index, counted from 0.
        SCOPED_TRACE(i++);
        // Only the queue is emptied between rows; the block and the players carry over. Without
        // this, a reload queued by one row would be counted in the next.
        NetQueue::share()->clear();
        c.parse(db, c.body);
        c.check(MNetData::share()->block<SquadBlock>(), *MNetData::share());
    }
}

TEST_F(RetireCalls, RequestsAndAnswers) {
    // For inherit, the second argument goes out as tar and the third as type, with the first as
    // key like the other two calls.
    expectUrls(db, {
        {[] { MyDatabase::share()->RPlayerRetireInfo(21); }, PT_PlayerRetireInfo, "c=hero/delcb&sid=s1&dbc=7&key=21"},
        {[] { MyDatabase::share()->RPlayerRetire(21); }, PT_PlayerRetire, "c=hero/del&sid=s1&dbc=7&key=21"},
        {[] { MyDatabase::share()->RPlayerInherit(21, 22, 1); }, PT_PlayerInherit,
         "c=hero/inherit&sid=s1&dbc=7&key=21&tar=22&type=1"},
    });
    MNetData* d = MNetData::share();
    SquadBlock& b = block();
    db->ParsePlayerRetireInfo(std::string(R"({"code":0,"data":{"item":"M:yanjiu:50,P:501:1","sub":7}})"));
    EXPECT_EQ(b.m_retireItem, "M:yanjiu:50,P:501:1");
    // The answer sends a plain number, and it is filed as text.
    EXPECT_EQ(b.m_retireSub, "7");
    db->ParsePlayerRetireInfo(std::string(R"({"code":0})"));  // no data: the last values stay
    EXPECT_EQ(b.m_retireItem, "M:yanjiu:50,P:501:1");
    db->ParsePlayerRetireInfo(std::string("[[["));
    EXPECT_EQ(b.m_retireSub, "7");

    // Stored with lv 30 so that the answers below have something to leave unchanged.
    SPlayerBaseInfo p;
    p.key = 21;
    p.lv = 30;
    d->squad.players[21] = p;
    db->ParsePlayerRetire(std::string(R"({"code":0,"data":1,"upsert":{"M":"M:yanjiu:80"}})"));
    // The money comes from the upsert's "M" text, written in the same kind:key:count form as the
    // costs.
    EXPECT_EQ(d->money.yanjiu, 80);
    EXPECT_EQ(d->squad.players.count(21), 1u);  // the screen removes him

    db->ParsePlayerInherit(std::string(R"({"code":0,"upsert":{"M":"M:qiubi:5"}})"));  // no "H"
    EXPECT_EQ(d->squad.players[21].lv, 30);
    db->ParsePlayerInherit(std::string(R"({"code":0,"upsert":{"H":[{"key":22,"lv":45}]}})"));
    EXPECT_EQ(d->squad.players[22].lv, 45);
    // The upsert names only player 22, so the other side of the inheritance keeps its record until
    // an answer carries it.
    EXPECT_EQ(d->squad.players[21].lv, 30);
}

TEST(PlayerHubRules, StarPictureRule) {
    const char* Y = "public_star_yellow.png";
    const char* B = "public_breakStarImg.png";
    const char* G = "public_star_gray.png";
    // Places below qlv show yellow up to slv and gray after it; places from qlv on show the break
    // star up to slv and gray after it. With slv 4, qlv 3 and adv 2, places 0 to 2 are yellow,
    // place 3 is a break star and place 4 is gray. firstYellow overrides place 0 only.
    struct Case {
        int slv, qlv, adv;
        bool firstYellow;
        std::vector<const char*> want;
    } cases[] = {
        {4, 3, 2, false, {Y, Y, Y, B, G}},
        {4, 3, 1, false, {Y, Y, Y, B}},
        {0, 3, 0, false, {G, G, G}},
        {0, 3, 0, true, {Y, G, G}},  // the hub's row: the first star always yellow
        {5, 5, 0, false, {Y, Y, Y, Y, Y}},
        {2, 0, 2, false, {B, B}},
        {2, 0, 2, true, {Y, B}},
        {0, 0, 0, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        // The rule answers for one place at a time, and the caller decides that there are qlv +
        // adv of them. With both at 0 it is never asked, so firstYellow adds no star.
        for (int k = 0; k < c.qlv + c.adv; ++k) got.push_back(playerrules::starPicture(k, c.slv, c.qlv, c.firstYellow));
        // The wanted names are turned into strings first, because comparing the pointers would
        // compare addresses and not text.
        EXPECT_EQ(got, std::vector<std::string>(c.want.begin(), c.want.end())) << c.slv << " " << c.qlv << " " << c.adv;
    }
}

TEST(PlayerHubRules, CanUpStarRule) {
    // The rows fit two conditions: lv is exactly ten times slv, and slv is below qlv + adv. So 31
    // fails with slv 3, 40 passes with slv 4 because 4 < 4 + 1, and 100 fails with slv 10 because
    // 10 is not below 10. In the last row an int sum would overflow, which is undefined, so the
    // sum needs a wider type.
    struct Case {
        int lv, slv, qlv, adv;
        bool want;
    } cases[] = {
        {30, 3, 4, 0, true}, {31, 3, 4, 0, false}, {30, 4, 4, 0, false}, {40, 4, 4, 1, true},
        {20, 3, 4, 0, false}, {0, 0, 1, 0, true}, {100, 10, 10, 0, false},
        {30, 3, INT_MAX, INT_MAX, true},  // the sum passes int
    };
    for (const Case& c : cases) {
        SPlayerBaseInfo p;
        p.lv = c.lv;
        p.slv = c.slv;
        p.qlv = c.qlv;
        p.adv = c.adv;
        EXPECT_EQ(playerrules::canUpStar(p), c.want) << c.lv << " " << c.slv << " " << c.qlv << " " << c.adv;
    }
}

TEST(PlayerHubRules, CostTextCountsOnlyEntriesOfThreeParts) {
    // Of the entries that are not currencies, "P:502" has too few parts, "P:503:1:9" too many,
    // "X:504:1" the wrong kind, and one is blank. That leaves 501 and 505.
    const playerrules::CostText c =
        playerrules::readCostText("M:qiubi:100,P:yanjiu:30,P:501:2,P:502,P:503:1:9,X:504:1,,P:505:3.7");
    EXPECT_EQ(c.qiubi, "100");
    EXPECT_EQ(c.yanjiu, "30");  // by key whatever the kind
    ASSERT_EQ(c.items.size(), 2u);
    EXPECT_EQ(c.items[0].id, 501);
    EXPECT_EQ(c.items[0].count, 2);
    EXPECT_EQ(c.items[1].id, 505);
    // A count of 3.7 is cut to 3, not rounded to 4.
    EXPECT_EQ(c.items[1].count, 3);
    EXPECT_TRUE(playerrules::readCostText("").items.empty());
}

// The tables are shared instances that would outlive a test. Destroying them keeps one test's rows
// out of the next, and the check for a table not yet loaded depends on that.
class PlayerTables : public ::testing::Test {
protected:
    void TearDown() override {
        PlayerAbilityValueConfig::destroy();
        PlayerAttrInfoConfig::destroy();
        CSkillInfoData::destroy();
    }
};

TEST_F(PlayerTables, GradesFromThresholds) {
    ASSERT_TRUE(PlayerAbilityValueConfig::share()->loadFromFile(std::string(GAME_FIXTURES) + "/squad/skillPro.xml"));
    const PlayerAbilityValueConfig* t = PlayerAbilityValueConfig::share();
    // The grade rises with the value and stops at the last threshold: in kind 0, 19 still gives 1,
    // 25 gives 2, and both 30 and 99 give 3. Values below the first threshold, negative ones
    // included, and kinds outside the range give 0.
    struct Case {
        int kind, value, want;
    } cases[] = {
        {0, 5, 0}, {0, 10, 1}, {0, 19, 1}, {0, 25, 2}, {0, 30, 3}, {0, 99, 3}, {0, -4, 0},
        {1, 4, 0}, {1, 5, 1},
        {2, 50, 0},           // a kind with no list
        {3, 2, 1}, {3, 3, 2}, // thresholds read as numbers
        {4, 50, 0},           // a kind the file did not fill
        {-1, 50, 0}, {5, 50, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(t->GetPoint(c.kind, c.value), c.want) << c.kind << " " << c.value;
}

TEST_F(PlayerTables, AttributeNamesFirstKeyWins) {
    ASSERT_TRUE(PlayerAttrInfoConfig::share()->loadFromFile(std::string(GAME_FIXTURES) + "/squad/player_attr_info.xml"));
    EXPECT_EQ(PlayerAttrInfoConfig::share()->getPlayerAttrName("P11"), "Shooting");
    EXPECT_EQ(PlayerAttrInfoConfig::share()->getPlayerAttrName("P12"), "Passing");
    EXPECT_EQ(PlayerAttrInfoConfig::share()->getPlayerAttrName("P80"), "");
    EXPECT_EQ(PlayerAttrInfoConfig::share()->getPlayerAttrName("P99"), "");
}

TEST_F(PlayerTables, SkillRowsShortRowSkippedLaterIdWins) {
    // A failed load reports false and leaves the table marked as not loaded, and the same instance
    // can still load a good file afterwards.
    ASSERT_FALSE(CSkillInfoData::share()->loadFromFile(std::string(GAME_FIXTURES) + "/squad/missing.xml"));
    EXPECT_FALSE(CSkillInfoData::share()->isLoaded());
    ASSERT_TRUE(CSkillInfoData::share()->loadFromFile(std::string(GAME_FIXTURES) + "/squad/skill.xml"));
    CSkillInfoData* t = CSkillInfoData::share();
    // The two entries are 101 and 103: the repeated id takes one place and the short row none.
    EXPECT_EQ(t->size(), 2u);
    EXPECT_EQ(t->getSSkillConfig(102), nullptr);  // fewer than seven cells
    const SSkillConfig* s = t->getSSkillConfig(101);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "Long shot again");
    EXPECT_EQ(s->maxLevel, 6);
    EXPECT_EQ(s->icon, "sk101b");
    // The list holds only the later row's effect, so a repeated id replaces the whole row and does
    // not append to it.
    EXPECT_EQ(s->levelEffects, (std::vector<std::string>{"only"}));
    const SSkillConfig* t103 = t->getSSkillConfig(103);
    ASSERT_NE(t103, nullptr);
    // A row without level effects is still a full row: it is found by its id and has an empty
    // list.
    EXPECT_TRUE(t103->levelEffects.empty());
    EXPECT_EQ(t103->effect, "");
}
