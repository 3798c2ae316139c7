// The skill page and the snatch road on the root layer's real pump against
// the stand-in game server: the hub's skill button, the whole understand
// road (221 to 226) and the snatch road (232, 234, 233), each answer
// driving the screens frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillScreensFixture.h"
#include "city/OpenFuncConfig.h"
#include "data/FormationData.h"
#include "squad/CMyPlayerInfo.h"
#include "squad/PlayerTables.h"

namespace {

// Fixture for both server tests: it loads the skill, item, formation and open-function tables,
// fills the four screen hooks they use, seeds squad player 21 and starts the root layer. A test
// scripts the server's answers by call name, taps through the screens with press(), and reads what
// was sent through callsOf().
class SkillServerWorld : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/squad/skillres");
        ASSERT_TRUE(SkillResearchConfig::share()->loadFromBytes(skilltest::skillTable()));
        ASSERT_TRUE(ItemData::share()->loadFromBytes(skilltest::itemTable()));
        ASSERT_TRUE(FormationData::share()->loadFromFile(GAME_FIXTURES "/squad/teamFormation_config.xml"));
        ASSERT_TRUE(OpenFuncConfig::share()->loadFromFile(GAME_FIXTURES "/city/res/mainui/openFun.xml"));
        screens::fill<screens::Op::gotoMyPlayerInfo>(&CMyPlayerInfo::create);
        screens::fill<screens::Op::gotoMyPlayerOtherInfo>(
            [](int page, SPlayerBaseInfo p) { return CPlayerOtherInfo::create(page, p); });
        screens::fill<screens::Op::gotoSnatchObject>(&CSnatchObject::create);
        screens::fill<screens::Op::gotoSnatchObjectResult>(
            [](std::string n, std::string i) { return CSnatchObjectResult::create(n, i); });
        MNetData* d = MNetData::share();
        d->mUserInfo.lv = 20;
        // Star level 9 is past the levels 5 and 7 that lock slots 1 and 2, so no slot is shut by
        // stars. Each skill triple starts with the id and ends with the level, so the slots hold
        // 11 and 12, both at level 1.
        SPlayerBaseInfo p;
        p.key = 21;
        p.slv = 9;
        p.name = "Nine";
        p.skill = {{11, 0, 1}, {12, 0, 1}};
        d->squad.players[21] = p;
        d->formation.key = 77;
        d->formation.lineup = {21};
        // Tables, hooks and player data are all set before this, so the first frames already run
        // on them.
        startRoot();
        frames(2);
    }
    // The table singletons outlive a test, so each of the four loaded in SetUp is destroyed here,
    // before the base fixture goes down.
    void TearDown() override {
        SkillResearchConfig::destroy();
        ItemData::destroy();
        FormationData::destroy();
        OpenFuncConfig::destroy();
        rootworld::LoopbackFixture::TearDown();
    }
    static SquadBlock& block() { return MNetData::share()->block<SquadBlock>(); }
    // The calls of one controller, in order.
    std::vector<std::string> callsOf(const std::string& prefix) const {
        std::vector<std::string> out;
        // rfind with start 0 can match only at the front, so this is a starts-with test. With
        // "wrest/" it drops the skill/goUp call that the snatch test also makes.
        for (const std::string& c : calls())
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    // Taps the button's touch rectangle and then waits for the traffic to settle, so the caller's
    // next line sees the answered screen. It returns void because the ASSERT macros need that.
    void press(MButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(touchinjector::tapRect(b->touchRect()));
        ASSERT_TRUE(settle());
    }
};

// The two empty classes only give each road its own suite name, as both tests are called
// AgainstServer.
class SkillPage : public SkillServerWorld {};
class Snatch : public SkillServerWorld {};

const char* kCache = R"("cache":{"rs":[12,13,14],"id":%d,"pos":0,"num":1})";

// The head must leave both the outer object and "data" open and end in a comma: the cache object
// follows it and "}}" closes the two. The id is the grasped skill, 0 for none, and the candidates
// stay 12, 13 and 14. The filled text is about fifty characters, well inside the buffer.
std::string withCache(const std::string& head, int id) {
    char buf[128];
    std::snprintf(buf, sizeof buf, kCache, id);
    return head + buf + "}}";
}

}  // namespace

TEST_F(SkillPage, AgainstServer) {
    server.answer("skill/getInfo",
                  R"({"code":0,"data":{"num":1,"maxLv":5,"ttl":0,"refresh":{"free":2,"sub":"P:501:1"}}})");
    server.answer("skill/refresh", withCache(R"({"code":0,"data":{"ttl":120,"sknum":1,"sub":"P:501:1",)", 0));
    server.answer("skill/study", withCache(R"({"code":0,"data":{"skill":13,"num":1,"sub":"P:501:1","add":"P:502:1",)", 13));
    // The upsert puts skill 13 in slot 0 of player 21 and sets AP; the checks after the replace
    // and after the restart rest on these two values.
    server.answer("skill/save",
                  R"({"code":0,"upsert":{"I":{"AP":4321},"H":[{"key":21,"slv":9,"name":"Nine","skill":[{"id":13,"lv":1},{"id":12,"lv":1}]}]}})");
    server.answer("skill/reset", withCache(R"({"code":0,"data":{"sub":"P:501:1","add":"",)", 14));
    server.answer("skill/clear", R"({"code":0})");

    ml->gotoMyPlayerInfo();
    frames(70);
    CMyPlayerInfo* hub = ml->getMyPlayerInfo();
    ASSERT_NE(hub, nullptr);
    tapButton(hub->subPageButton(6));
    ASSERT_TRUE(settle());
    CPlayerOtherInfo* page = ml->getPlayerOtherInfo();
    ASSERT_NE(page, nullptr);
    frames(40);
    EXPECT_EQ(page->freeLabel()->getString(), "c_playerSkill_freeUnderstandTimes2");
    tapButton(page->slots()[0].understand);
    // The understand tap opens the panel locally: the call list at the end has refresh directly
    // after getInfo, so there is no answer to wait for.
    ASSERT_NE(page->board(), nullptr);

    press(page->boardButton(CPlayerOtherInfo::kTagRefresh));
    EXPECT_TRUE(page->countdownRunning());
    EXPECT_NE(page->boardButton(13), nullptr);
    press(page->boardButton(CPlayerOtherInfo::kTagGrasp));
    // The study answer only starts the light running over the candidates. The replace button
    // appears when the run is over, so frames are stepped until then, 300 at most.
    ASSERT_TRUE(stepUntil([page] { return page->boardButton(CPlayerOtherInfo::kTagReplace) != nullptr; }, 300));
    press(page->boardButton(CPlayerOtherInfo::kTagReplace));
    EXPECT_NE(page->panel()->getChildByTag(CPlayerOtherInfo::kTagKeptSkill), nullptr);
    EXPECT_EQ(MNetData::share()->mUserInfo.AP, 4321);

    // Set only now, because the first study had to grasp 13 and this one has to grasp 14.
    server.answer("skill/study", withCache(R"({"code":0,"data":{"skill":14,"num":1,"sub":"P:501:1","add":"",)", 14));
    press(page->boardButton(CPlayerOtherInfo::kTagAgain));
    ASSERT_TRUE(stepUntil([page] { return page->boardButton(CPlayerOtherInfo::kTagNotReplace) != nullptr; }, 300));
    press(page->boardButton(CPlayerOtherInfo::kTagNotReplace));
    // The reset answer still lists 14 among its candidates but names it as the grasped id, and the
    // page must drop that button.
    EXPECT_EQ(page->boardButton(14), nullptr);
    press(page->boardButton(CPlayerOtherInfo::kTagRestart));

    EXPECT_EQ(callsOf("skill/"), (std::vector<std::string>{"skill/getInfo", "skill/refresh", "skill/study",
                                                            "skill/save", "skill/study", "skill/reset",
                                                            "skill/clear"}));
    // The panel starts again for slot 0 with the saved skill in its old cell.
    auto* old = dynamic_cast<MButton*>(page->board()->getChildByTag(CPlayerOtherInfo::kTagOldSkill));
    ASSERT_NE(old, nullptr);
    // 13 instead of the original 11: the restarted panel reads the squad's player, which the
    // save's upsert changed.
    EXPECT_EQ(old->mUserNumber, 13);
    EXPECT_NE(page->boardButton(CPlayerOtherInfo::kTagRefresh), nullptr);
    EXPECT_FALSE(page->countdownRunning());
}

TEST_F(Snatch, AgainstServer) {
    server.answer("skill/goUp",
                  R"({"code":0,"data":{"safe":0,"flag":1,"end":0,"cost":"M:yanjiu:100","skill":{"id":12,"lv":2},"sub":[{"own":1,"sub":"P:501:3"},{"own":0,"sub":"P:502:1"}]}})");
    server.answer("wrest/goQd",
                  R"({"code":0,"data":{"num":0,"max":5,"eid":501,"flag":1,"cost":"M:qiubi:20","team":[{"name":"Reds","AP":900,"uid":70,"ico":"t7","robot":1,"type":1},{"name":"Blues","AP":800,"uid":71,"ico":"","robot":0,"type":2}]}})");
    server.answer("wrest/refresTeam",
                  R"({"code":0,"data":{"team":[{"name":"Greens","AP":700,"uid":72,"ico":"","robot":1,"type":3}]}})");
    server.answer("wrest/qd",
                  R"({"code":0,"data":{"key":1,"user":72,"award":"M:sw:100,M:hh:20,P:501:2","name":"Greens","ico":"","res":[2,1]}})");

    ml->gotoMyPlayerOtherInfo(6, MNetData::share()->getPlayerBaseInfoByKey(21));
    frames(40);
    CPlayerOtherInfo* page = ml->getPlayerOtherInfo();
    ASSERT_NE(page, nullptr);
    // Asked for directly, since the page's upgrade button only shows a notice and sends nothing.
    db->RGoUpSkill(21, 0);
    ASSERT_TRUE(settle());
    ASSERT_NE(page->upPanel().panel, nullptr);
    EXPECT_EQ(page->needCells()[0].count->getString(), "1/3");

    press(page->needCells()[0].cell);
    CSnatchObject* list = dynamic_cast<CSnatchObject*>(ml->getChildByTag(1110));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cells()[1].name->getString(), "Blues");
    // Ten frames drawn at first, the ones past the offered teams empty.
    const size_t offered = block().m_snatchTeam.size();
    // Guards the loop below: with ten teams or more no empty frame would be left to check. Here
    // two are offered, so cells 0 and 1 have a snatch button and cells 2 to 9 only a frame.
    ASSERT_LT(offered, 10u);
    for (size_t i = 0; i < list->cells().size(); ++i) {
        EXPECT_TRUE(scenequery::isShown(list->cells()[i].frame)) << i;
        EXPECT_EQ(scenequery::isShown(list->cells()[i].snatch), i < offered) << i;
    }
    press(list->refreshButton());
    EXPECT_EQ(list->cells()[0].name->getString(), "Greens");
    // Unlike the first draw, a refresh hides the frames past the new list, which holds one team.
    EXPECT_FALSE(list->cells()[1].frame->isVisible());
    press(list->cells()[0].snatch);
    EXPECT_EQ(ml->getChildByTag(1110), nullptr);
    auto* result = dynamic_cast<CSnatchObjectResult*>(ml->getChildByTag(1111));
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->resultShown());
    // The result screen exists as soon as the answer is in but holds the outcome back, so up to
    // 700 frames are stepped for it.
    ASSERT_TRUE(stepUntil([result] { return result->resultShown(); }, 700));
    EXPECT_EQ(result->resultFrame(), "snatchResult_sucImg.png");
    EXPECT_EQ(result->itemLabel()->getString(), "Skill book");

    EXPECT_EQ(callsOf("wrest/"), (std::vector<std::string>{"wrest/goQd", "wrest/refresTeam", "wrest/qd"}));
    const auto reqs = server.requests();
    // 72 is the uid of Greens, the refreshed team, so the row's data was replaced along with its
    // name; Reds in the first list had 70.
    EXPECT_EQ(reqs.back().param("user"), "72");
    EXPECT_EQ(reqs.back().param("robot"), "1");
    EXPECT_EQ(reqs.back().param("eid"), "501");
    // The award raised the need entry of item 501, and the panel shows it.
    EXPECT_EQ(block().m_skillUpSub[0].own, 3);
    EXPECT_EQ(block().m_snatchNum, 1);
    // Traced: 1 owned at first, plus 2 from the award's "P:501:2", makes 3 of the 3 needed,
    // redrawn without another skill/goUp.
    EXPECT_EQ(page->needCells()[0].count->getString(), "3/3");
}
