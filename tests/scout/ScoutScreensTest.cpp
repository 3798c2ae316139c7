// The scout center's entry panel, the seek screen, the seek result and the
// invitation prompt, with nothing on the wire: rows at each gate's edge,
// what each control queues, what each answer opens and closes, the lamps,
// the countdown, the slots and the special-refresh progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "city/Building.h"
#include "city/OpenFuncConfig.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/UserDefault.h"
#include "framework/MLanguage.h"
#include "guide/GuideKey.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "update/MVersionManager.h"
#include "scout/CPlayerSeek.h"
#include "scout/CScoutCenter.h"
#include "scout/CUISeekTeamPlayer.h"
#include "scout/SeekState.h"
#include "ScoutTaps.h"
#include "support/RootWorld.h"
#include "standin/SceneQuery.h"
#include "widgets/MButton.h"
#include "widgets/MDoubleProgressBar.h"
#include "widgets/MLabel.h"

namespace {

constexpr int kCenter = 1083, kSeek = 1084, kResult = 1086, kPrompt = 1088;

// Open levels of functions 6 (seek), 7 (rooms), 46 (market), 42 (middleman).
const char* const kGates =
    "<openFun><levels></levels><funcs>"
    "<f><id>6</id><name>Seek</name><lv>5</lv></f>"
    "<f><id>7</id><name>Rooms</name><lv>8</lv></f>"
    "<f><id>46</id><name>Market</name><lv>12</lv></f>"
    "<f><id>42</id><name>Middleman</name><lv>20</lv></f>"
    "</funcs></openFun>";

// Clubs 11..14 at levels 3, 6, 7, 9 (id, name, level, text, badge, int, players).
const char* const kClubs =
    "<root>"
    "<c><id>11</id><n>Lions</n><lv>3</lv><t/><b>t1</b><i>0</i><p/></c>"
    "<c><id>12</id><n>Eagles</n><lv>6</lv><t/><b>t2</b><i>0</i><p/></c>"
    "<c><id>13</id><n>Wolves</n><lv>7</lv><t/><b>t3</b><i>0</i><p/></c>"
    "<c><id>14</id><n>Bears</n><lv>9</lv><t/><b>t1</b><i>0</i><p/></c>"
    "</root>";

class ScoutScreensTest : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        NoWireFixture::SetUp();
        screens::fill<screens::Op::gotoScoutCenter>(&CScoutCenter::create);
        screens::fill<screens::Op::gotoPlayerSeek>(&CPlayerSeek::create);
        screens::fill<screens::Op::gotoSeekTeamPlayer>(&CUISeekTeamPlayer::create);
        screens::fill<screens::Op::gotoNegotiatePrompt>(&CNegotiatePrompt::create);
        OpenFuncConfig::destroy();
        ASSERT_TRUE(OpenFuncConfig::share()->loadFromBytes(kGates));
        PlayerBookClubConfig::destroy();
        ASSERT_TRUE(PlayerBookClubConfig::share()->loadFromBytes(kClubs));
    }
    void TearDown() override {
        if (GuideKey::exists()) GuideKey::share()->guiding = false;
        OpenFuncConfig::destroy();
        PlayerBookClubConfig::destroy();
        MVersionManager::share()->setLocalClientVersion("");
        NoWireFixture::TearDown();
    }
    // A club-list answer as the server sends it, parsed and dispatched.
    void clubList(const std::string& data, MProtocolType type = PT_SeekClubInfo) {
        const std::string body = R"({"code":0,"data":)" + data + "}";
        if (type == PT_SeekClubInfo)
            db->ParseSeekClubInfo(NetAnswer(body));
        else
            db->ParseRefreshClubInfo(NetAnswer(body));
        answer(type);
    }
    void players(const std::string& data, MProtocolType type = PT_SeekClubPlayerInfo) {
        const std::string body = R"({"code":0,"data":)" + data + "}";
        if (type == PT_RefreshClubPlayerInfo)
            db->ParseRefreshClubPlayerInfo(NetAnswer(body));
        else
            db->ParseSeekClubPlayerInfo(NetAnswer(body));
        answer(type);
    }
    // A tap in the middle of what the button answers, touch on again as the
    // answer before it would have left it.
    static void click(const MButton* b) {
        taps::endOpenRequests();
        scouttaps::tap(b);
    }
    CScoutCenter* center() const { return screen<CScoutCenter>(kCenter); }
    CPlayerSeek* seekScreen() const { return screen<CPlayerSeek>(kSeek); }
    CUISeekTeamPlayer* result() const { return screen<CUISeekTeamPlayer>(kResult); }
    CNegotiatePrompt* prompt() const { return screen<CNegotiatePrompt>(kPrompt); }
    void touchRow(int row) {
        CScountCenterOption* o = center()->getOption();
        // The last rows are in view once the list stands at its end.
        if (row >= 4) o->getTable()->setContentOffset(eng::Vec2(0, 0), false);
        taps::endOpenRequests();
        scouttaps::tapCell(o->getTable(), static_cast<unsigned>(row));
    }
};

}  // namespace

TEST(ScoutCenterRows, EachLaterPassingStepOverrides) {
    struct Case {
        int lv, l6, l7, l46, l42;
        int cells, visible;
    } cases[] = {
        {4, 5, 8, 12, 20, 2, 2},    // below every gate: the starting two
        {5, 5, 8, 12, 20, 1, 1},    // seek only
        {8, 5, 8, 12, 20, 2, 2},    // the rooms
        {12, 5, 8, 12, 20, 4, 4},   // market and turntable
        {20, 5, 8, 12, 20, 5, 4},   // the middleman: five rows in a view of four
        {10, 5, 8, 12, 10, 5, 4},   // levels out of order: the last step still decides
        {1, 0, 0, 0, 0, 5, 4},      // every row missing reads as open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        const stadium::RowCount r = scout::centerRows(c.lv, c.l6, c.l7, c.l46, c.l42);
        EXPECT_EQ(r.cells, c.cells);
        EXPECT_EQ(r.visible, c.visible);
    }
}

TEST_F(ScoutScreensTest, CenterRowsArrowsAndBuilding) {
    struct Case {
        int level;
        int cells, viewHeight;
        bool arrows;
    } cases[] = {{7, 1, 101, false}, {12, 4, 404, false}, {20, 5, 404, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        MNetData::share()->mUserInfo.lv = c.level;
        Building::mCurrentBuildingId = 101;
        ml->gotoScoutCenter();
        ASSERT_NE(center(), nullptr);
        CScountCenterOption* o = center()->getOption();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->cellCount(), c.cells);
        EXPECT_EQ(o->viewHeight(), c.viewHeight);
        EXPECT_EQ(o->upArrow() != nullptr, c.arrows);
        EXPECT_EQ(Building::mCurrentBuildingId, scout::kBuildingId);
        ml->goOutScoutCenter();
        frames(1);
        EXPECT_EQ(center(), nullptr);
    }
}

TEST_F(ScoutScreensTest, CenterRowsSendAndTheirAnswersOpenTheActivity) {
    MNetData::share()->mUserInfo.lv = 30;
    struct Case {
        int row;
        const char* call;
        bool marketPage;
    } cases[] = {{0, "qiutan/getInfo", false}, {1, "invite/getInfo", false}, {2, "hsjy/getInfo", true},
                 {3, "hsjy/getInfo", false},   {4, "qiutan/hHero", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ml->gotoScoutCenter();
        ASSERT_NE(center(), nullptr);
        touchRow(c.row);
        const std::vector<std::string> sent = queued();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].substr(0, sent[0].find('&')), c.call);
        if (c.row == 2 || c.row == 3) {
            EXPECT_EQ(center()->getOption()->blackMarketPage(), c.marketPage);
        }
        ml->goOutScoutCenter();
        frames(1);
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
    }
    // The seek answer replaces the panel with the seek screen.
    ml->gotoScoutCenter();
    answer(PT_SeekClubInfo);
    EXPECT_EQ(center(), nullptr);
    EXPECT_NE(seekScreen(), nullptr);
    ml->goOutPlayerSeek();
    // Rooms, market and middleman answers close the panel (their screens are
    // other folders' rows).
    for (MProtocolType t : {PT_NegotiationRoomInfo, PT_BlackMarketInfo, PT_MiddlemanPlanInfo}) {
        SCOPED_TRACE(static_cast<int>(t));
        ml->gotoScoutCenter();
        answer(t);
        EXPECT_EQ(center(), nullptr);
    }
    // Other answers leave it.
    ml->gotoScoutCenter();
    answer(PT_RefreshClubInfo);
    EXPECT_NE(center(), nullptr);
}

TEST_F(ScoutScreensTest, SeekPlayerMilestoneOncePerInstallation) {
    auto flag = [] { return eng::UserDefault::getInstance()->getBoolForKey("seekPlayer", false); };
    MVersionManager::share()->setLocalClientVersion("1.0.2");
    ml->gotoScoutCenter();
    answer(PT_SeekClubInfo);
    EXPECT_FALSE(flag());  // an older client sends nothing
    MVersionManager::share()->setLocalClientVersion("1.0.3");
    ml->gotoScoutCenter();
    answer(PT_SeekClubInfo);
    EXPECT_TRUE(flag());
}

TEST_F(ScoutScreensTest, LampsAtOpeningAndAfterARefresh) {
    struct Case {
        int opening, refreshed;
        int litOpening, litRefreshed;
    } cases[] = {{0, 0, 0, 10},   {9, 9, 9, 9},   {10, 10, 0, 10}, {20, 20, 0, 10},
                 {13, 13, 3, 3},   {-4, 21, 0, 1}, {7, -3, 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening);
        MNetData::destroy();
        db->ParseSeekClubInfo(NetAnswer(R"({"code":0,"data":{"team":[11],"time":100,"qtnum":)" +
                                        std::to_string(c.opening) + "}}"));
        ml->gotoPlayerSeek();
        ASSERT_NE(seekScreen(), nullptr);
        EXPECT_EQ(seekScreen()->litLampCount(), c.litOpening);
        clubList(R"({"team":[11],"time":100,"qtnum":)" + std::to_string(c.refreshed) + "}", PT_RefreshClubInfo);
        EXPECT_EQ(seekScreen()->litLampCount(), c.litRefreshed);
        ml->goOutPlayerSeek();
        frames(1);
    }
}

TEST_F(ScoutScreensTest, SlotsFollowTheClubList) {
    db->ParseSeekClubInfo(NetAnswer(R"({"code":0,"data":{"team":[11,12,99],"time":3725,"qtnum":1}})"));
    ml->gotoPlayerSeek();
    CPlayerSeek* s = seekScreen();
    ASSERT_NE(s, nullptr);
    // Three clubs: three slots with their parts and the fourth's frame.
    ASSERT_EQ(s->slots().size(), 4u);
    EXPECT_EQ(s->slots().at(1).name->getString(), "Lions");
    EXPECT_EQ(s->slots().at(2).name->getString(), "Eagles");
    EXPECT_EQ(s->slots().at(1).badge->mUserNumber, 11);
    // A club missing from the table: the slot shows no club.
    EXPECT_EQ(s->slots().at(3).name->getString(), "");
    EXPECT_EQ(s->slots().at(3).level, nullptr);
    EXPECT_NE(s->slots().at(4).frame, nullptr);
    EXPECT_EQ(s->slots().at(4).seek, nullptr);
    EXPECT_NE(s->countdownLabel()->getString().find("01:02:05"), std::string::npos);

    // A longer list fills the fourth slot like the others.
    clubList(R"({"team":[14,13,12,11],"time":60})", PT_RefreshClubInfo);
    EXPECT_EQ(s->slots().at(1).name->getString(), "Bears");
    ASSERT_NE(s->slots().at(4).seek, nullptr);
    EXPECT_EQ(s->slots().at(4).name->getString(), "Lions");
    EXPECT_EQ(s->slots().at(4).seek->mUserNumber, 3);
    EXPECT_FLOAT_EQ(s->slots().at(4).seek->getPositionX() - s->slots().at(4).frame->getPositionX(),
                    s->slots().at(1).seek->getPositionX() - s->slots().at(1).frame->getPositionX());
}

TEST_F(ScoutScreensTest, SeekControlsAndTheTutorialVariants) {
    db->ParseSeekClubInfo(NetAnswer(R"({"code":0,"data":{"team":[11,12,13,14],"time":100}})"));
    ml->gotoPlayerSeek();
    CPlayerSeek* s = seekScreen();
    ASSERT_NE(s, nullptr);
    // Each control's one request (the touch lock keeps a player to one at a time).
    struct Case {
        MButton* control;
        bool guiding;
        const char* sent;
    } cases[] = {
        {s->slots().at(3).seek, false, "qiutan/getHero&sid=s1&dbc=7&pos=2"},
        {s->refreshButton(2), false, "qiutan/refTeam&sid=s1&dbc=7&type=2"},
        {s->refreshButton(3), false, "qiutan/refTeam&sid=s1&dbc=7&type=3"},
        {s->playerBookButton(), false, "stage/getStage&sid=s1&dbc=7"},
        {s->slots().at(2).seek, true, "lead/getHero&sid=s1&dbc=7&pos=1"},
        {s->refreshButton(2), true, "lead/refTeam&sid=s1&dbc=7&step=11"},
        {s->refreshButton(3), true, "lead/refTeam&sid=s1&dbc=7&step=11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        GuideKey::share()->guiding = c.guiding;
        click(c.control);
        EXPECT_EQ(queued(), (std::vector<std::string>{c.sent}));
    }
    GuideKey::share()->guiding = false;

    // The seek answer opens the result above; the player book's stage answer
    // closes the seek screen.
    answer(PT_LeadSeekClubPlayerInfo);
    EXPECT_NE(result(), nullptr);
    EXPECT_NE(seekScreen(), nullptr);
    ml->goOutSeekTeamPlayer();
    answer(PT_WorldTourGetStage);
    EXPECT_EQ(seekScreen(), nullptr);

    // Back returns to the scout center.
    ml->gotoPlayerSeek();
    click(seekScreen()->backButton());
    frames(1);
    EXPECT_EQ(seekScreen(), nullptr);
    EXPECT_NE(center(), nullptr);
}

TEST_F(ScoutScreensTest, CountdownSendsOnceAtItsEnd) {
    db->ParseSeekClubInfo(NetAnswer(R"({"code":0,"data":{"team":[11],"time":2}})"));
    ml->gotoPlayerSeek();
    ASSERT_NE(seekScreen(), nullptr);
    const std::string before = seekScreen()->countdownLabel()->getString();
    frames(60 * 10);  // ten seconds: the end comes after two
    const std::vector<std::string> sent = queued();
    EXPECT_EQ(sent, (std::vector<std::string>{"qiutan/getInfo&sid=s1&dbc=7"}));
    EXPECT_NE(seekScreen()->countdownLabel()->getString(), before);  // counted down to 1 first
    EXPECT_NE(seekScreen()->countdownLabel()->getString().find("00:00:01"), std::string::npos);
}

TEST_F(ScoutScreensTest, ResultSlotsAndInvitation) {
    db->ParseSeekClubInfo(NetAnswer(R"({"code":0,"data":{"team":[11,12],"time":100}})"));
    ml->gotoPlayerSeek();
    db->RSeekClubPlayerInfoPacket(1);
    queued();
    players(R"({"snum":3,"msum":50,"cost":"P:927:1","member":[)"
            R"({"id":1,"name":"Ann","fname":"Ann F","qlv":6,"pt":2,"AP":812,"res":"nope"},)"
            R"({"id":2,"name":"Bo","qlv":5,"pt":4,"AP":700}]})");
    CUISeekTeamPlayer* r = result();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->playerSlots().size(), 2u);
    const SSeekTeamPlayerInfo& legend = r->playerSlots()[0];
    const SSeekTeamPlayerInfo& plain = r->playerSlots()[1];
    EXPECT_EQ(legend.name->getString(), "Ann F");
    EXPECT_TRUE(legend.translation->isVisible());
    EXPECT_GT(legend.invite->getPositionX(), legend.x);  // beside the translation button
    EXPECT_FALSE(plain.translation->isVisible());
    EXPECT_FLOAT_EQ(plain.invite->getPositionX(), plain.x);
    EXPECT_EQ(legend.stars.size(), 6u);
    EXPECT_EQ(r->playerLeast(), nullptr);  // a level-6 club has no special refresh
    EXPECT_FALSE(r->costLabel()->getString().empty());

    // The magnifier opens the card on seek-result player i (source 0), the
    // translation button the legend translation of player i.
    static std::vector<std::string> opened;
    opened.clear();
    // (Recorders in the rows of the card and the translation, which other folders fill.)
    screens::fillAs<screens::Op::gotoSeekPlayerInfo, eng::Node>([](int i, int source) -> eng::Node* {
        opened.push_back("card " + std::to_string(i) + "/" + std::to_string(source));
        return nullptr;
    });
    screens::fillAs<screens::Op::gotoPlayerLegendTranslation, eng::Node>([](int i) -> eng::Node* {
        opened.push_back("translation " + std::to_string(i));
        return nullptr;
    });
    click(plain.magnifier);
    click(legend.translation);
    EXPECT_EQ(opened, (std::vector<std::string>{"card 1/0", "translation 0"}));

    click(plain.invite);
    EXPECT_EQ(queued(), (std::vector<std::string>{"qiutan/invite&sid=s1&dbc=7&pos=1&hps=1"}));
    click(r->continueButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"qiutan/refHero&sid=s1&dbc=7&pos=1"}));

    // The refresh lays three players out where the first ones stand.
    const float firstX = legend.x;
    players(R"({"member":[{"id":5,"name":"E"},{"id":6,"name":"F"},{"id":7,"name":"G"}]})", PT_RefreshClubPlayerInfo);
    ASSERT_EQ(r->playerSlots().size(), 3u);
    EXPECT_FLOAT_EQ(r->playerSlots()[0].x, firstX);
    EXPECT_FLOAT_EQ(r->playerSlots()[2].x - r->playerSlots()[1].x, r->playerSlots()[1].x - r->playerSlots()[0].x);
    EXPECT_EQ(r->playerSlots()[2].magnifier->mUserNumber, 2);
    // An empty refresh leaves no slot.
    players(R"({"member":[]})", PT_RefreshClubPlayerInfo);
    EXPECT_TRUE(r->playerSlots().empty());

    // The invitation answer opens the prompt; its continue answer closes the
    // prompt and the result and leaves the seek screen with the new list.
    answer(PT_InviteNegotiation);
    ASSERT_NE(prompt(), nullptr);
    click(prompt()->continueButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"qiutan/getInfo&sid=s1&dbc=7"}));
    clubList(R"({"team":[13],"time":100})");
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(result(), nullptr);
    ASSERT_NE(seekScreen(), nullptr);
    EXPECT_EQ(seekScreen()->slots().at(1).name->getString(), "Wolves");

    // Going to the rooms closes all three.
    players(R"({"member":[{"id":5,"name":"E"}]})");
    answer(PT_InviteNegotiation);
    ASSERT_NE(prompt(), nullptr);
    click(prompt()->roomsButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"invite/getInfo&sid=s1&dbc=7"}));
    answer(PT_NegotiationRoomInfo);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(result(), nullptr);
    EXPECT_EQ(seekScreen(), nullptr);
}

TEST_F(ScoutScreensTest, SpecialRefreshProgress) {
    struct Case {
        int snum, msum;
        int shown;
        float fraction;
        bool ready;
    } cases[] = {{120, 50, 20, 0.4f, true}, {30, 50, 30, 0.6f, false}, {50, 50, 0, 0, true},
                 {7, 0, 0, 0, false} /* no goal: nothing divides */, {-3, 50, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.snum) + "/" + std::to_string(c.msum));
        const seek::LeastProgress p = seek::leastProgress(c.snum, c.msum);
        EXPECT_EQ(p.shown, c.shown);
        EXPECT_FLOAT_EQ(p.fraction, c.fraction);
        EXPECT_EQ(p.ready, c.ready);
    }
    // A level-7 club shows the panel.
    db->ParseSeekClubInfo(NetAnswer(R"({"code":0,"data":{"team":[11,13],"time":100}})"));
    ml->gotoPlayerSeek();
    db->RSeekClubPlayerInfoPacket(1);
    queued();
    players(R"({"snum":120,"msum":50,"member":[{"id":1,"name":"A"}]})");
    ASSERT_NE(result(), nullptr);
    const CUISeekTeamPlayer::PlayerLeast* l = result()->playerLeast();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->label->getString(), "20/50");
    EXPECT_TRUE(l->button->isVisible());
    click(l->button);
    EXPECT_FALSE(l->button->isVisible());
    EXPECT_EQ(queued(), (std::vector<std::string>{"qiutan/refHero&sid=s1&dbc=7&pos=1&type=1"}));
    // A refresh past the goal shows it again; one below it hides nothing.
    players(R"({"snum":121,"msum":50,"member":[{"id":1,"name":"A"}]})", PT_RefreshClubPlayerInfo);
    EXPECT_EQ(l->label->getString(), "21/50");
    EXPECT_TRUE(l->button->isVisible());
    players(R"({"snum":10,"msum":50,"member":[{"id":1,"name":"A"}]})", PT_RefreshClubPlayerInfo);
    EXPECT_EQ(l->label->getString(), "10/50");
    EXPECT_TRUE(l->button->isVisible());
}

TEST(SeekCostText, NamesTheItem) {
    ItemData::destroy();
    ASSERT_TRUE(ItemData::share()->loadFromBytes("<r><i><id>927</id><ic/><t>1</t><n>Scout card</n></i></r>"));
    MLanguage::destroy();
    // Without language files the keys stand for their texts.
    EXPECT_EQ(seek::costText("P:927:1"), "c_playerSeek_cost1c_playerSeek_SeekCostGeScout card");
    EXPECT_EQ(seek::costText("P:555:2"), "c_playerSeek_cost2c_playerSeek_SeekCostGe");  // an unknown item: no name
    EXPECT_EQ(seek::costText("P:927"), "");
    EXPECT_EQ(seek::costText(""), "");
    ItemData::destroy();
    MLanguage::destroy();
}

TEST_F(ScoutScreensTest, ResultWithoutItsClubOrPlayers) {
    struct Case {
        const char* name;
        int slot;
        const char* members;
        bool clubName;
    } cases[] = {
        {"slot outside the list: the title only", 5, R"([{"id":1,"name":"A"}])", false},
        {"no players: title and club name", 0, "[]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MNetData::destroy();
        db->ParseSeekClubInfo(NetAnswer(R"({"code":0,"data":{"team":[12],"time":100}})"));
        db->ParseSeekClubPlayerInfo(NetAnswer(std::string(R"({"code":0,"data":{"member":)") + c.members + "}}"));
        seek::state().soughtSlot = c.slot;
        ml->gotoSeekTeamPlayer();
        CUISeekTeamPlayer* r = result();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->playerSlots().empty());
        EXPECT_EQ(r->continueButton(), nullptr);
        bool named = false;
        for (MLabel* l : scenequery::findAll<MLabel>(r)) named = named || l->getString() == "Eagles";
        EXPECT_EQ(named, c.clubName);
        ml->goOutSeekTeamPlayer();
        frames(1);
    }
}

TEST_F(ScoutScreensTest, TwoTapsOnARowBeforeTheAnswerSendOneRequest) {
    MNetData::share()->mUserInfo.lv = 30;
    ml->gotoScoutCenter();
    ASSERT_NE(center(), nullptr);
    frames(60);  // the drop has ended
    const eng::Rect view = center()->getOption()->getTable()->getViewRect();
    const float topRow = view.getMaxY() - CScountCenterOption::kCellHeight / 2.f;
    touchinjector::tap(view.getMidX(), topRow);
    touchinjector::tap(view.getMidX(), topRow);  // touch is off until the answer
    EXPECT_EQ(queued(), (std::vector<std::string>{"qiutan/getInfo&sid=s1&dbc=7"}));
    EXPECT_EQ(center()->getOption()->selectedIndex(), 0);
}
