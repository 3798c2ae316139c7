// The training formation: the renewal countdown as a table of answers, the
// draw and its pointer, the after-game buttons, the land change, and a whole
// run against the stand-in game server (research, level-up, auto training
// ended by a refusal, an invitation bought, the glory-area flight).
#include <gtest/gtest.h>

#include <atomic>

#include <cmath>
#include <string>
#include <vector>

#include "eng/Clock.h"
#include "framework/Utils.h"
#include "net/Requests.h"
#include "support/RootWorld.h"
#include "tactics/TacticsBlock.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "tactics/FormationDevelop.h"
#include "tactics/TrainingFormation.h"
#include "tactics/TacticsTables.h"

namespace tftest {

// A reference to the live block: tests change it as an answer would and then dispatch the packet
// type, and the run against the server reads what was parsed into it.
TacticsFormationLevelUpSC& levelUp() { return MNetData::share()->block<TacticsBlock>().levelUp; }

// Ids run from 100 to 109 in slot order, so a randTeam of 100 + n points at slot n. The list is
// cleared first, so seeding again still gives ten teams.
void seedTeams(TacticsFormationLevelUpSC& s) {
    s.team.clear();
    for (int i = 0; i < 10; ++i) {
        TacticsFormationLevelUpTeamSC t;
        t.id = 100 + i;
        t.dlid = 1;
        t.exp = i == 9 ? 0 : 10 + i;  // the last one flies on
        t.name = "Team " + std::to_string(i);
        s.team.push_back(t);
    }
}

// Builds the team list of a goUp or flyOZ answer. Ids are 10 * dlid + i, so area 1 has 10 to 19
// and area 5 has 50 to 59, and the two areas share no id. As in seedTeams, the last team carries
// exp 0.
std::string team(int dlid) {
    std::string out = "[";
    for (int i = 0; i < 10; ++i)
        out += std::string(i ? "," : "") + "{\"id\":" + std::to_string(10 * dlid + i) + ",\"dlid\":" +
               std::to_string(dlid) + ",\"exp\":" + (i == 9 ? "0" : "12") + ",\"name\":\"T" + std::to_string(i) +
               "\",\"icon\":\"x\"}";
    return out + "]";
}

// The root layer with its real pump against the stand-in game server; the
// training state seeded as a goUp answer would leave it.
class TrainingFormation : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        FormationDevelopConfig::destroy();
        ASSERT_TRUE(FormationDevelopConfig::share()->loadFromFile(std::string(GAME_FIXTURES) +
                                                                  "/tactics/formation_config.xml"));
        screens::fill<screens::Op::gotoTacticsFormationDevelop>(&FormationDevelop::create);
        // The fixture has the same name as the screen class, so inside this namespace the screen
        // must be written with a leading ::.
        screens::fill<screens::Op::gotoTacticsTrainingFormation>(&::TrainingFormation::create);
        startRoot();
        MNetData* d = MNetData::share();
        // The server time and the moment it was received are set together, as currentServerTime()
        // needs both to count on from kNow.
        d->city.serverTime = kNow;
        d->city.receiptTime = Utils::getCurrentTime();
        // Building 106 is the department. Level 4 is enough for auto training and 3 is not, as the
        // table in AfterGameButtons shows.
        d->city.buildings[106] = 4;
        d->mUserInfo.vip = 5;
        TacticsFormationLevelUpSC& s = levelUp();
        s.id = 5;
        s.yqh = 3;
        s.mid = 1;
        // The seeded vip of 5 is above this limit of 3 and mid is 1, so the glory-area button
        // starts out enabled.
        s.flyLimit = 3;
        s.lv = 2;
        s.exp = 30;
        s.maxexp = 0;  // a bar with nothing to fill
        seedTeams(s);
    }
    void TearDown() override {
        FormationDevelopConfig::destroy();
        rootworld::LoopbackFixture::TearDown();
    }
    ::TrainingFormation* open() {
        ml->gotoTacticsTrainingFormation();
        return screen();
    }
    ::TrainingFormation* screen() const { return dynamic_cast<::TrainingFormation*>(ml->getChildByTag(1063)); }
    // Counts the recorded calls whose name matches exactly. A request still under way may not be
    // recorded yet, so tests that compare totals call settle() first.
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls())
            if (c == call) ++n;
        return n;
    }
    static constexpr int kNow = 1000000;
};

TEST_F(TrainingFormation, CountdownTable) {
    struct Answer {
        int timeAhead;  // the answer's "time" minus the server time then; 0 sends time 0
        bool zero;
        int frames;     // stepped after it
    };
    struct Case {
        const char* name;
        std::vector<Answer> answers;  // the first is what the screen opens on
        int goUps;
    } cases[] = {
        {"time 0", {{0, true, 150}}, 0},
        {"already past", {{-5, false, 150}}, 0},
        {"one second ahead", {{1, false, 150}}, 1},
        {"two answers with the same time", {{1, false, 30}, {0, false, 150}}, 1},
        {"a new time", {{1, false, 90}, {2, false, 150}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one server, so the requests of the case before must not be counted here.
        server.clearRequests();
        // Kept so that a later answer can name the first one's moment again. With T as the opening
        // time, the fourth case sends T + 1 twice and expects one goUp, while the fifth sends T +
        // 1 and then a later time and expects two.
        const int opened = MNetData::share()->currentServerTime();
        for (size_t i = 0; i < c.answers.size(); ++i) {
            const Answer& a = c.answers[i];
            const int now = MNetData::share()->currentServerTime();
            // The second answer of "the same time" repeats the first's moment.
            levelUp().time = a.zero ? 0 : (i > 0 && a.timeAhead == 0 ? opened + 1 : now + a.timeAhead);
            ::TrainingFormation* t = i == 0 ? open() : screen();
            ASSERT_NE(t, nullptr);
            // The first answer is already in the block when the screen opens, which reads it from
            // there. Later ones have to be dispatched before the screen takes notice.
            if (i > 0) db->Dispatch(PT_TacticsFormationLevelUp, nullptr);
            frames(a.frames);
        }
        ASSERT_TRUE(settle());
        EXPECT_EQ(count("zhanlue/goUp"), c.goUps);
        // Closing ends this screen's countdown, so the next case starts with a new one that
        // remembers no earlier renewal time.
        ml->goOutTacticsTrainingFormation();
        frames(1);
    }
}

TEST_F(TrainingFormation, DrawStopsThePointerOnTheDrawnSlot) {
    ::TrainingFormation* t = open();
    ASSERT_NE(t, nullptr);
    frames(40);
    // Before any draw the pointer rests on slot 0.
    EXPECT_FLOAT_EQ(t->pointer()->getRotation(), tactics::kPointerRest);
    // Two draws on the same screen: the second starts from where the first stopped, offset
    // included. Slots are 36 degrees apart, so slot 3 lies 108 degrees and slot 7 lies 252 degrees
    // past the rest angle.
    for (int drawn : {3, 7}) {
        SCOPED_TRACE(drawn);
        levelUp().randTeam = 100 + drawn;
        // Dispatching the packet type runs the screen's handler as an answer would, with no
        // request sent. randTeam must be set before it, because the handler takes the target from
        // the block.
        db->Dispatch(PT_TacticsTrainingFormation, nullptr);
        frames(1);
        // The buttons stay off while the pointer turns, so a second draw cannot start during the
        // first, and the idle panel remains until the pointer has stopped.
        EXPECT_FALSE(t->trainingButton()->isEnabled());
        EXPECT_FALSE(t->autoButton()->isEnabled());
        EXPECT_FALSE(t->addButton()->isEnabled());
        EXPECT_TRUE(t->panel(::TrainingFormation::kIdle)->isVisible());
        frames(60 * 9);  // ramps, the long turn and the stop
        EXPECT_EQ(t->targetSlot(), drawn);
        // The rotation still holds the whole turns, so both angles are reduced to one circle. The
        // wanted angle uses the offset the screen itself picked, so the check holds for whichever
        // offset that was, and the added 360 keeps fmod from giving a negative result.
        const float rest = std::fmod(t->pointer()->getRotation(), 360.f);
        const float want = std::fmod(tactics::kPointerRest + 36.f * drawn + t->targetOffset() + 360.f, 360.f);
        EXPECT_NEAR(rest, want, 0.05);
        // Either panel will do: the test requires that the idle phase is over, not how far the
        // game after it has come.
        EXPECT_TRUE(t->panel(::TrainingFormation::kMatch)->isVisible() ||
                    t->panel(::TrainingFormation::kResult)->isVisible());
        frames(60 * 5);
        EXPECT_TRUE(t->trainingButton()->isEnabled());
    }
}

TEST_F(TrainingFormation, AfterGameButtons) {
    // Each row departs from a state in which the buttons are on. Training needs an invitation.
    // Auto needs that and a department of level 4. Glory needs a vip of at least flyLimit, which
    // SetUp sets to 3, and an area other than 5, but no invitation.
    struct Case {
        const char* name;
        int yqh, building, vip, mid;
        bool training, autoOn, glory;
    } cases[] = {
        {"no invitations", 0, 4, 5, 1, false, false, true},
        {"department level 3", 2, 3, 5, 1, true, false, true},
        {"vip below the limit", 2, 4, 2, 1, true, true, false},
        {"vip at the limit", 2, 4, 3, 1, true, true, true},
        {"in the glory area", 2, 4, 5, 5, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levelUp().yqh = c.yqh;
        levelUp().mid = c.mid;
        MNetData::share()->city.buildings[106] = c.building;
        MNetData::share()->mUserInfo.vip = c.vip;
        ::TrainingFormation* t = open();
        ASSERT_NE(t, nullptr);
        // Called directly, so the rules are checked without playing a draw first.
        t->afterGameButtons();
        // Buying stays possible in each case, even with no invitations left, since that is when it
        // is needed.
        EXPECT_TRUE(t->addButton()->isEnabled());
        EXPECT_EQ(t->trainingButton()->isEnabled(), c.training);
        EXPECT_EQ(t->autoButton()->isEnabled(), c.autoOn);
        EXPECT_EQ(t->gloryButton()->isEnabled(), c.glory);
        ml->goOutTacticsTrainingFormation();
        frames(1);
    }
}

TEST_F(TrainingFormation, RefusedTrainingEndsAutoMode) {
    ::TrainingFormation* t = open();
    ASSERT_NE(t, nullptr);
    // The tap switches auto mode on and starts a draw at once, so the refusal below arrives while
    // the pointer is turning.
    tapButton(t->autoButton());
    EXPECT_TRUE(t->isAuto());
    frames(5);  // the first draw is on its way
    db->DispatchFailed(PT_TacticsTrainingFormation);  // a later one refused
    // A refusal must end auto mode and also give the buttons back. No result will follow to switch
    // them on again, and the screen would otherwise stay locked.
    EXPECT_FALSE(t->isAuto());
    EXPECT_TRUE(t->trainingButton()->isEnabled());
    EXPECT_TRUE(t->autoButton()->isEnabled());
    EXPECT_TRUE(t->addButton()->isEnabled());
    db->DispatchFailed(PT_TacticsBuyInvitation);  // others' refusals are not this screen's
    EXPECT_TRUE(t->trainingButton()->isEnabled());
}

TEST_F(TrainingFormation, LandChangeFliesThePlaneAndRebuildsTheTurntable) {
    ::TrainingFormation* t = open();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->areaButton(1)->isSelected());
    TacticsFormationLevelUpSC& s = levelUp();
    s.mid = 2;
    s.landChange = true;
    // The new area has four teams, fewer than the turntable has slots. randTeam is taken from the
    // shortened list, so the draw still has a slot to stop on.
    s.team.resize(4);
    s.randTeam = s.team[0].id;
    db->Dispatch(PT_TacticsTrainingFormation, nullptr);
    // The pointer finishes its turn before the plane takes off, so the flight can be checked only
    // after the whole draw.
    frames(60 * 9);
    ASSERT_NE(t->plane(), nullptr);
    EXPECT_TRUE(t->panel(::TrainingFormation::kFlight)->isVisible());
    // The area buttons work as a group: choosing the new area must also release the old one.
    EXPECT_TRUE(t->areaButton(2)->isSelected());
    EXPECT_FALSE(t->areaButton(1)->isSelected());
    // Slots past the fourth have no team now. A slot may have no button at all, but one that
    // exists must be hidden.
    for (int i = 4; i < ::TrainingFormation::kSlots; ++i)
        if (t->slotButton(i)) {
            EXPECT_FALSE(t->slotButton(i)->isVisible());
        }
}

TEST_F(TrainingFormation, AutoAgainstServer) {
    // Research formation 1, train it in auto mode until a refusal, buy an
    // invitation, fly to the glory area.
    server.answer("zhanlue/getZXInfo", R"({"code":0,"data":[]})");
    // The upsert text is applied beside the data: M:yanjiu:10 sets that balance to 10, which is
    // checked after the research.
    server.answer("zhanlue/getZX", R"({"code":0,"data":{"id":1,"exp":0,"lv":1},"upsert":{"M":"M:yanjiu:10"}})");
    server.answer("zhanlue/goUp", std::string(R"({"code":0,"data":{"yqh":3,"time":0,"mid":1,"flyLimit":"V:v:3",)") +
                                      R"("zxinfo":{"id":1,"exp":0,"lv":1,"maxexp":100},"team":)" + team(1) + "}}");
    // Counted on the server's thread, read on the test's.
    std::atomic<int> upZX{0};
    // The first two answers succeed and the third is refused. They leave 2 and then 1 invitations,
    // and exp at 12 and then 24. Team 12 is slot 2 of the list that goUp sent.
    server.respond("zhanlue/upZX", [&upZX](const testsupport::RecordedRequest&) {
        const int n = ++upZX;
        if (n > 2) return testsupport::CannedAnswer::json(R"({"code":3,"msg":"zx_fail"})");
        return testsupport::CannedAnswer::json(
            std::string(R"({"code":0,"data":{"yqh":)") + std::to_string(3 - n) +
            R"(,"time":0,"mid":1,"randTeam":[12],"extra":0,"zxinfo":{"id":1,"exp":)" + std::to_string(12 * n) +
            R"(,"lv":1,"maxexp":100}}})");
    });
    server.answer("zhanlue/buyYqh", R"({"code":0,"data":{"yqh":5,"buyCost":"M:euro:10"}})");
    server.answer("zhanlue/flyOZ", std::string(R"({"code":0,"data":{"mid":5,"team":)") + team(5) + "}}");

    db->RTacticsGetFormationInfoPacket();
    // The test asks for the list and does not open the screen itself: the screen under tag 1062
    // has to come up from the answer.
    ASSERT_TRUE(stepUntil([this] { return ml->getChildByTag(1062) != nullptr; }));
    auto* develop = dynamic_cast<FormationDevelop*>(ml->getChildByTag(1062));
    ASSERT_NE(develop, nullptr);
    // State 1 is a formation open for research. After the answer to the research it is 2, and then
    // its level-up button can be used.
    EXPECT_EQ(develop->panel(0).state, 1);
    tapButton(develop->panel(0).research);
    ASSERT_TRUE(stepUntil([develop] { return develop->panel(0).state == 2; }));
    EXPECT_EQ(MNetData::share()->money.yanjiu, 10);

    tapButton(develop->panel(0).levelUp);
    ASSERT_TRUE(stepUntil([this] { return ml->getChildByTag(1063) != nullptr; }));
    frames(2);
    EXPECT_EQ(ml->getChildByTag(1062), nullptr);
    auto* t = dynamic_cast<::TrainingFormation*>(ml->getChildByTag(1063));
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->autoButton()->isEnabled());

    tapButton(t->autoButton());
    // Both conditions are needed. The counter reaches 3 on the server's thread before the refusal
    // has come back, so auto mode may still be on at that moment. The frame limit is high because
    // each draw plays its long turn.
    ASSERT_TRUE(stepUntil([&upZX, t] { return upZX >= 3 && !t->isAuto(); }, 60 * 60));
    // Lets anything still under way arrive, so that a fourth upZX sent after the refusal would be
    // caught by the count.
    settle();
    EXPECT_EQ(count("zhanlue/upZX"), 3);
    EXPECT_FALSE(t->isAuto());
    EXPECT_TRUE(t->trainingButton()->isEnabled());
    EXPECT_TRUE(t->autoButton()->isEnabled());
    EXPECT_TRUE(t->addButton()->isEnabled());
    // Two successful games at 12 each make 24, and the invitations went from 3 to 1. The refused
    // third call must change neither.
    EXPECT_EQ(levelUp().exp, 24);
    EXPECT_EQ(t->invitationLabel()->getString(), "1");

    tapButton(t->addButton());
    ASSERT_TRUE(settle());
    // The label takes the total from the answer. Adding it to the invitation still held would show
    // 6.
    EXPECT_EQ(t->invitationLabel()->getString(), "5");

    tapButton(t->gloryButton());
    ASSERT_TRUE(settle());
    frames(30);
    EXPECT_EQ(levelUp().mid, 5);
    EXPECT_TRUE(t->areaButton(5)->isSelected());
    ASSERT_NE(t->plane(), nullptr);
    EXPECT_FALSE(t->gloryButton()->isEnabled());  // already there
    EXPECT_EQ(count("zhanlue/buyYqh"), 1);
    EXPECT_EQ(count("zhanlue/flyOZ"), 1);
    EXPECT_EQ(count("zhanlue/goUp"), 1);  // time 0: the countdown asks nothing
}

}  // namespace tftest
