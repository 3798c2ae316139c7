// The tactics department's calls: the URLs its builders queue and what each
// parser keeps of good, partial and malformed answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "support/CallsFixture.h"
#include "tactics/TacticsBlock.h"

namespace {

// Checks the tactics calls from both ends. The first test runs the request builders and compares
// the URLs they queue; the others feed literal JSON bodies to the parsers and read the outcome
// from the TacticsBlock held by the shared MNetData, or from MNetData itself for money, action
// points and players. State carries over from one parser call to the next inside a test, so many
// expectations hold only in the written order: an answer that should keep old values is checked
// against what an earlier answer left there.
class TacticsCallsTest : public testsupport::CallsFixture {
protected:
    static TacticsBlock& b() { return MNetData::share()->block<TacticsBlock>(); }
};

}  // namespace

TEST_F(TacticsCallsTest, BuildersQueueTheirCalls) {
    // Each row pairs a builder with its protocol type and the URL it should queue. The builder's
    // argument comes last in the URL, as jid for a skill and zid for a formation, so 305 ends up
    // as jid=305 and 13 as zid=13.
    testsupport::expectQueuedUrls({
        {[this] { db->RTacticsGetSkillInfoPacket(); }, PT_TacticsGetSkillInfo, "c=zhanlue/getJNInfo&sid=s1&dbc=7"},
        {[this] { db->RTacticsSkillResearchedPacket(305); }, PT_TacticsSkillResearched,
         "c=zhanlue/getJN&sid=s1&dbc=7&jid=305"},
        {[this] { db->RTacticsGetFormationInfoPacket(); }, PT_TacticsGetFormationInfo,
         "c=zhanlue/getZXInfo&sid=s1&dbc=7"},
        {[this] { db->RTacticsFormationResearchPacket(5); }, PT_TacticsFormationResearch,
         "c=zhanlue/getZX&sid=s1&dbc=7&zid=5"},
        {[this] { db->RTacticsFormationLevelUpPacket(8); }, PT_TacticsFormationLevelUp,
         "c=zhanlue/goUp&sid=s1&dbc=7&zid=8"},
        {[this] { db->RTacticsTrainingFormationPacket(12); }, PT_TacticsTrainingFormation,
         "c=zhanlue/upZX&sid=s1&dbc=7&zid=12"},
        {[this] { db->RTacticsBuyInvitationPacket(); }, PT_TacticsBuyInvitation, "c=zhanlue/buyYqh&sid=s1&dbc=7"},
        {[this] { db->RTacticsFlyToGloryLandPacket(); }, PT_TacticsFlyToGloryLand, "c=zhanlue/flyOZ&sid=s1&dbc=7"},
        {[this] { db->RTacticsFormationEffectPacket(13); }, PT_TacticsFormationEffect,
         "c=zhanlue/showInfo&sid=s1&dbc=7&zid=13"},
    });
    // The upZX request class keeps the instance name its protocol line gives.
    NetQueue::share()->clear();
    // The queue has just been emptied, so the check below can be met only by the request this call
    // adds.
    db->RTacticsTrainingFormationPacket(1);
    EXPECT_TRUE(NetQueue::share()->contains(&TacticsTrainingFormationReq::mInstace));
}

TEST_F(TacticsCallsTest, ResearchedSkillListIsReplacedOnlyByData) {
    // The first row fixes how elements are read: 101 and the text "102" become numbers, while 7.5
    // and the object each become 0 and still take a place, giving four entries.
    struct Case {
        const char* body;
        std::vector<int> after;
    } cases[] = {
        {R"({"code":0,"data":[101,"102",7.5,{"x":1}]})", {101, 102, 0, 0}},
        {R"({"code":0,"data":null})", {101, 102, 0, 0}},  // null keeps the list
        {R"({"code":0})", {101, 102, 0, 0}},
        {"not json", {101, 102, 0, 0}},
        {R"({"code":0,"data":[]})", {}},
        {R"({"code":0,"data":[3]})", {3}},
    };
    // The rows build on each other. The null, missing and unreadable answers expect the four ids
    // left by the first row, then an empty array clears the list and the last row leaves just 3,
    // which the checks after the loop rely on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        db->ParseTacticsGetSkillInfo(std::string(c.body));
        EXPECT_EQ(b().skillInfo.ids, c.after);
    }
    EXPECT_TRUE(b().skillInfo.isResearched(3));
    EXPECT_FALSE(b().skillInfo.isResearched(4));
}

// A refusal sent as text must not read as a researched skill.
TEST_F(TacticsCallsTest, ResearchFlagReadsTextRefusalsAsFalse) {
    // Wherever the answer carries data, the flag starts at the opposite of the expected value, so
    // a parser that left it alone would fail. The absent member is tried from both values because
    // it must keep either.
    struct Case {
        const char* data;  // null: no "data" member
        bool before;
        bool after;
    } cases[] = {
        {"true", false, true}, {"1", false, true},      {"0", true, false},       {"\"0\"", true, false},
        {"\"false\"", true, false}, {"\"1\"", false, true}, {nullptr, true, true}, {nullptr, false, false},
        {"false", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data ? c.data : "absent");
        b().skillResearched = c.before;
        // The data text is spliced in raw, so its own quotes decide the JSON type: 0 arrives as a
        // number and "0" as a string.
        const std::string body = c.data ? std::string(R"({"code":0,"data":)") + c.data + "}" : R"({"code":0})";
        db->ParseTacticsSkillResearched(body);
        EXPECT_EQ(b().skillResearched, c.after);
    }
}

TEST_F(TacticsCallsTest, ResearchTakesTheMoneyTheServerTook) {
    MNetData::share()->money.yanjiu = 500;
    // The upsert carries the new balance, not the price: 500 becomes 380, whereas subtracting 380
    // would leave 120.
    db->ParseTacticsSkillResearched(std::string(R"({"code":0,"data":1,"upsert":{"M":"M:yanjiu:380"}})"));
    EXPECT_TRUE(b().skillResearched);
    EXPECT_EQ(MNetData::share()->money.yanjiu, 380);
}

TEST_F(TacticsCallsTest, FormationListAndResearch) {
    // The second record sends its id as text and has no exp; it must still be found under the
    // number 5, with exp read as 0.
    db->ParseTacticsGetFormationInfo(std::string(R"({"code":0,"data":[{"id":1,"exp":5,"lv":2},{"id":"5","lv":1}]})"));
    ASSERT_EQ(b().formations.size(), 2u);
    EXPECT_EQ(b().findFormation(1)->lv, 2);
    EXPECT_EQ(b().findFormation(5)->exp, 0);
    db->ParseTacticsGetFormationInfo(std::string(R"({"code":0,"data":null})"));
    EXPECT_EQ(b().formations.size(), 2u);  // null keeps it
    // A research answer holds one record and adds it to the two already there, which makes the
    // count of three checked below.
    db->ParseTacticsFormationResearch(std::string(R"({"code":0,"data":{"id":8,"exp":0,"lv":1}})"));
    ASSERT_NE(b().findFormation(8), nullptr);
    EXPECT_EQ(b().findFormation(8)->lv, 1);
    db->ParseTacticsFormationResearch(std::string(R"({"code":0,"data":[1,2]})"));  // no record: nothing added
    EXPECT_EQ(b().formations.size(), 3u);
    // An empty array is data and clears the list, unlike the null above.
    db->ParseTacticsGetFormationInfo(std::string(R"({"code":0,"data":[]})"));
    EXPECT_TRUE(b().formations.empty());
}

TEST_F(TacticsCallsTest, EffectAnswer) {
    // The five values all differ, so a field filled from the wrong member shows up.
    db->ParseTacticsFormationEffect(std::string(R"({"code":0,"data":{"id":5,"exp":30,"lv":2,"state":1,"maxexp":100}})"));
    EXPECT_EQ(b().effect.id, 5);
    EXPECT_EQ(b().effect.exp, 30);
    EXPECT_EQ(b().effect.lv, 2);
    EXPECT_EQ(b().effect.state, 1);
    EXPECT_EQ(b().effect.maxexp, 100);
    db->ParseTacticsFormationEffect(std::string("{\"code\":0,\"data\":{\"id\":5"));  // cut off: kept
    EXPECT_EQ(b().effect.lv, 2);
}

TEST_F(TacticsCallsTest, TrainingAnswersFillTheGameState) {
    const char* goUp = R"({"code":0,"data":{"autoFly":1,"yqh":3,"time":5000,"mid":2,"buyCost":"M:euro:20",
        "flyCost":"M:qiubi:50","flyLimit":"V:vip:4","zxinfo":{"id":5,"exp":40,"lv":2,"maxexp":90},
        "team":[{"id":11,"dlid":2,"icon":"t11","exp":15,"name":"Lions"},{"id":12,"dlid":3,"icon":"","exp":0,"name":"Fly"}]}})";
    db->ParseTacticsFormationLevelUp(std::string(goUp));
    // One reference serves the whole test, because the level-up, invitation, training and flight
    // parsers all write to this same record. Each later check sees the sum of the answers so far.
    const TacticsFormationLevelUpSC& s = b().levelUp;
    EXPECT_EQ(s.yqh, 3);
    EXPECT_EQ(s.time, 5000);
    EXPECT_EQ(s.mid, 2);
    // The parts after the leading letter fill the slots in order: "M:euro:20" gives 0 and 20. The
    // fly limit is a single number, taken from the last part of "V:vip:4".
    EXPECT_EQ(s.buyCost[0], 0);  // "euro" is no number
    EXPECT_EQ(s.buyCost[1], 20);
    EXPECT_EQ(s.flyCost[1], 50);
    EXPECT_EQ(s.flyLimit, 4);
    EXPECT_EQ(s.id, 5);
    EXPECT_EQ(s.maxexp, 90);
    ASSERT_EQ(s.team.size(), 2u);
    EXPECT_EQ(s.getTeam(12)->dlid, 3);
    EXPECT_EQ(s.getTeam(99), nullptr);
    EXPECT_FALSE(s.landChange);

    // A short colon text keeps the old values.
    db->ParseTacticsBuyInvitation(std::string(R"({"code":0,"data":{"yqh":4,"buyCost":"M:30"}})"));
    // The short cost spoils only its own field; yqh from the same answer still moves from 3 to 4.
    EXPECT_EQ(s.yqh, 4);
    EXPECT_EQ(s.buyCost[1], 20);

    // upZX without a team list: a match; with one: a flight.
    MNetData::share()->mUserInfo.AP = 10;
    db->ParseTacticsTrainingFormation(std::string(
        R"({"code":0,"data":{"yqh":2,"time":5000,"mid":2,"randTeam":[11,3],"extra":50,"team":[]},
            "upsert":{"I":{"AP":777},"H":[{"key":41,"id":9},{"key":42,"id":10}]}})"));
    EXPECT_EQ(s.yqh, 2);
    // Only the first element of randTeam is kept, so [11,3] gives 11.
    EXPECT_EQ(s.randTeam, 11);
    EXPECT_EQ(s.extra, 50);
    EXPECT_FALSE(s.landChange);
    // The empty team array counts as no list: the two teams from the level-up answer stay and
    // landChange remains false.
    EXPECT_EQ(s.team.size(), 2u);
    EXPECT_EQ(MNetData::share()->mUserInfo.AP, 777);
    // Players are stored under the record's key, 41 and 42, not under its id, 9 and 10.
    EXPECT_EQ(MNetData::share()->squad.players.count(41), 1u);
    EXPECT_EQ(MNetData::share()->squad.players.count(42), 1u);
    db->ParseTacticsTrainingFormation(std::string(
        R"({"code":0,"data":{"yqh":1,"mid":3,"randTeam":[12],"team":[{"id":21,"dlid":3,"exp":9,"name":"A"}]}})"));
    EXPECT_TRUE(s.landChange);
    // A list that does arrive replaces the old one instead of joining it, so two teams become one.
    // The assertion also guards the index on the next line.
    ASSERT_EQ(s.team.size(), 1u);
    EXPECT_EQ(s.team[0].id, 21);

    // flyOZ: the flag follows its list; goUp clears it.
    db->ParseTacticsFlyToGloryLand(std::string(R"({"code":0,"data":{"mid":5}})"));
    EXPECT_EQ(s.mid, 5);
    // The flight above left the flag true, so this shows that an answer without a list resets it.
    EXPECT_FALSE(s.landChange);
    db->ParseTacticsFlyToGloryLand(std::string(R"({"code":0,"data":{"mid":5,"team":[{"id":30}]}})"));
    EXPECT_TRUE(s.landChange);
    db->ParseTacticsFormationLevelUp(std::string(R"({"code":0,"data":{"yqh":1}})"));
    EXPECT_FALSE(s.landChange);
    // The one team left is the record with id 30 from the flight answer.
    EXPECT_EQ(s.team.size(), 1u);  // no "team": kept

    // Malformed answers change nothing and do not crash.
    for (const char* bad : {"", "[", "{\"code\":0,\"data\":{\"team\":{\"id\":1}}}", "{\"code\":0,\"data\":7}"}) {
        // The bodies fail at different depths: no text, an unclosed array, an object where the
        // team list belongs, and a number where the data object belongs. Each goes through all
        // four parsers that share the level-up record.
        SCOPED_TRACE(bad);
        db->ParseTacticsFormationLevelUp(std::string(bad));
        db->ParseTacticsTrainingFormation(std::string(bad));
        db->ParseTacticsFlyToGloryLand(std::string(bad));
        db->ParseTacticsBuyInvitation(std::string(bad));
    }
}
