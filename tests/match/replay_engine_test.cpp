// The replay engine frame by frame: players, keepers, the ball, depth order,
// the clock and the half.
#include <cmath>

#include "replay_fixture.h"
#include "eng/TextMetrics.h"
#include "standin/SceneQuery.h"

using namespace replaytest;
using battlelog::ActionDesc;
using battlelog::BallDesc;
using battlelog::Pt;

namespace {

// Where a run of the log ends: the truncated screen corner of its end point.
eng::Vec2 runEnd(int16_t x, int16_t y) {
    // Truncation goes towards zero, not down: a screen x of -259.7 becomes -259. Expected
    // positions must be cut the same way before the move to layer coordinates, or they would be
    // off by up to a pixel.
    Point2D s = IsoUtils::groundToScreen(x, y);
    return Ground::toLayer(std::trunc(s.x), std::trunc(s.y));
}

int dirTowards(const eng::Vec2& target, const eng::Vec2& from) {
    // The angle is negated, so a target straight above in the layer gives -90 degrees and one
    // straight below gives 90. getDirByAngle turns that into the direction number.
    double deg = -std::atan2(target.y - from.y, target.x - from.x) * 180.0 / M_PI;
    return Player::getDirByAngle(static_cast<float>(deg));
}

// Builds a player or keeper action. In a run, d is the number of frames it takes; receiver is the
// id of the player a pass goes to, and 0 is the default for actions without one.
ActionDesc act(uint16_t frame, uint8_t type, uint16_t d, Pt from, Pt to, uint8_t receiver = 0) {
    ActionDesc a;
    a.frame = frame;
    a.type = type;
    a.d = d;
    a.from = from;
    a.to = to;
    a.receiver = receiver;
    return a;
}

// The third point is used by flights; actions on the ground leave it at its zero default.
BallDesc ballAct(uint16_t frame, uint8_t type, uint16_t d, Pt p0, Pt p1, Pt p2 = {}) {
    BallDesc b;
    b.frame = frame;
    b.type = type;
    b.d = d;
    b.p = {p0, p1, p2};
    return b;
}

}  // namespace

TEST_F(ReplayTest, KickOffPlacesEveryoneAndFacesTheBall) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].events.push_back(kickOff(0));
    start(m);
    ASSERT_TRUE(ground->tick());
    // The centre spot (555, 400) is screen (-259, 605.5): truncated, layer (1258, 687).
    EXPECT_EQ(ground->ballPosition(), eng::Vec2(1258, 687));
    for (int id = 1; id <= 22; ++id) {
        // These are the points kickOff() wrote: x is 100 + 40 * id, and y is 200 for odd ids and
        // 600 for even ones. Player 3 thus starts at (220, 200).
        EXPECT_EQ(body(id), runEnd(static_cast<int16_t>(100 + 40 * id), id % 2 ? 200 : 600)) << id;
        EXPECT_EQ(player(id)->getAction(), id > 20 ? Player::A_KEEP_GOAL : Player::A_STAND) << id;
        if (id <= 20) {
            EXPECT_EQ(player(id)->getDirection(), dirTowards(ground->ballPosition(), body(id))) << id;
        }
    }
    // The keepers start with fixed directions, one for each end, and are not turned towards the
    // ball.
    EXPECT_EQ(player(21)->getDirection(), 3);
    EXPECT_EQ(player(22)->getDirection(), 7);
    ASSERT_EQ(rec.of(ReplayEvent::KickOff).size(), 1u);
    EXPECT_EQ(rec.of(ReplayEvent::KickOff)[0].clock, "00:00");
}

TEST_F(ReplayTest, PerFrameTableOfChosenPlayers) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].events.push_back(kickOff(0));
    // Player 3 walks over four frames, player 12 passes to 14, player 5 turns back,
    // keeper 21 dives, keeper 22 stands.
    m.halves[0].players[2].push_back(act(10, 1, 4, {300, 300}, {400, 300}));
    // The list index is the id less one, so index 11 is player 12. Keepers have lists of their
    // own, where index 0 is id 21 and index 1 is id 22.
    m.halves[0].players[11].push_back(act(12, 3, 0, {700, 500}, {710, 500}, 14));
    // The table expects player 5 at the first point, (250, 350); the zero end point plays no part
    // in a turn-back.
    m.halves[0].players[4].push_back(act(15, 11, 0, {250, 350}, {0, 0}));
    m.halves[0].players[5].push_back(act(16, 8, 0, {600, 420}, {640, 420}));
    m.halves[0].keepers[0].push_back(act(11, 102, 0, {40, 380}, {40, 420}));
    // Both points are zero, yet the table expects the keeper at his kick-off place: this action
    // changes the pose and not the position.
    m.halves[0].keepers[1].push_back(act(11, 107, 0, {0, 0}, {0, 0}));
    // Dives mirror: the away keeper dives the other way for the same move.
    m.halves[0].keepers[1].push_back(act(14, 102, 0, {1050, 400}, {1050, 440}));
    // Each keeper now makes his earlier move backwards, so the expected side flips: keeper 22 goes
    // from right to left here, and keeper 21 from left to right at frame 18.
    m.halves[0].keepers[1].push_back(act(17, 102, 0, {1050, 440}, {1050, 400}));
    m.halves[0].keepers[0].push_back(act(18, 102, 0, {40, 420}, {40, 380}));
    start(m);

    struct Row {
        int frame, id;
        std::string action;
        eng::Vec2 at;
        int camera;  // -1: not checked
    };
    Point2D s = IsoUtils::groundToScreen(300, 300), e = IsoUtils::groundToScreen(400, 300);
    double sx = std::trunc(s.x), ex = std::trunc(e.x), sy = std::trunc(s.y), ey = std::trunc(e.y);
    // Position after step k, counted from 0, of a run of four. The first frame already covers a
    // quarter, so frame 10 is at 1/4, frame 11 at 1/2 and frame 13 exactly on the end point. Both
    // ends are truncated first, and the steps between them are not.
    auto walk = [&](int k) {
        double x = ex > sx ? sx + std::fabs(ex - sx) / 4 * (k + 1) : sx - std::fabs(ex - sx) / 4 * (k + 1);
        double y = ey > sy ? sy + std::fabs(ey - sy) / 4 * (k + 1) : sy - std::fabs(ey - sy) / 4 * (k + 1);
        return Ground::toLayer(x, y);
    };
    const Row rows[] = {
        {10, 3, Player::A_WB_MOVE_S, walk(0), 2},
        {11, 3, Player::A_WB_MOVE_S, walk(1), -1},
        {11, 21, Player::A_HX_PQ_L, runEnd(40, 420), -1},
        {11, 22, Player::A_GK_STAND, runEnd(100 + 40 * 22, 600), -1},
        {12, 12, Player::A_SHORT_PASS, runEnd(710, 500), 1},
        {12, 14, Player::A_STAND, runEnd(100 + 40 * 14, 600), -1},
        {13, 3, Player::A_WB_MOVE_S, runEnd(400, 300), -1},
        {15, 5, Player::A_TURNBACK, runEnd(250, 350), -1},
        {14, 22, Player::A_HX_PQ_R, runEnd(1050, 440), -1},
        {16, 6, Player::A_HB_MOVE_F, runEnd(640, 420), 3},
        {17, 22, Player::A_HX_PQ_L, runEnd(1050, 400), -1},
        {18, 21, Player::A_HX_PQ_R, runEnd(40, 380), -1},
    };
    for (const Row& r : rows) {
        // Replay time only moves forward, so rows sharing a frame cost no further tick. The row
        // for frame 14 follows the one for 15 and is read after frame 15; it still holds, because
        // keeper 22 gets no new action before 17.
        tickThrough(r.frame);
        SCOPED_TRACE("frame " + std::to_string(r.frame) + " id " + std::to_string(r.id));
        EXPECT_EQ(player(r.id)->getAction(), r.action);
        EXPECT_NEAR(body(r.id).x, r.at.x, 1e-3);
        EXPECT_NEAR(body(r.id).y, r.at.y, 1e-3);
        if (r.camera >= 0) {
            EXPECT_EQ(ground->getCameraType(), r.camera);
        }
        // After the tick every field player faces the ball; keepers keep their own.
        if (r.id <= 20) {
            EXPECT_EQ(player(r.id)->getDirection(), dirTowards(ground->ballPosition(), body(r.id)));
        }
    }
    // A turn-back moves only the body: the name label stayed with the kick-off place.
    eng::Vec2 kick = runEnd(100 + 40 * 5, 200);
    // The label is expected at a fixed offset from the kick-off point, although the body has moved
    // to (250, 350).
    EXPECT_FLOAT_EQ(player(5)->getNameLabel()->getPositionY(), kick.y + 68 - 15);
}

TEST_F(ReplayTest, BallRollsAndFlies) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].events.push_back(kickOff(0));
    // A roll of four frames from frame 5 covers 5 to 8, so the ball is on its end point at 8. At 9
    // the action type is -1 and the ball stays where it stopped.
    m.halves[0].balls.push_back(ballAct(5, 1, 4, {500, 300}, {540, 340}));
    m.halves[0].balls.push_back(ballAct(20, 3, 4, {500, 300, 0}, {550, 350, 200}, {600, 400, 0}));
    start(m);
    Ball* b = ground->ball();
    tickThrough(5);
    EXPECT_EQ(b->getCurrentActionType(), 1);
    EXPECT_EQ(b->getShadowPosition(), eng::Vec2(0, -4));
    tickThrough(8);
    EXPECT_EQ(ground->ballPosition(), runEnd(540, 340));
    tickThrough(9);
    EXPECT_EQ(b->getCurrentActionType(), -1);
    EXPECT_EQ(ground->ballPosition(), runEnd(540, 340));

    // Flight frame 22: t = 2/4 on the curve of the three raised points.
    tickThrough(22);
    Point2D p0 = IsoUtils::raisedToScreen(500, 300, 0), p1 = IsoUtils::raisedToScreen(550, 350, 200),
            p2 = IsoUtils::raisedToScreen(600, 400, 0);
    // The middle of a quadratic Bezier curve, where the three points weigh 1/4, 1/2 and 1/4.
    // Flight time counts from 0 at the first frame, unlike a player's run, whose first frame
    // already covers one step.
    double t = 0.5, u = 0.5;
    double bx = u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x;
    double by = u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y;
    EXPECT_EQ(b->getCurrentActionType(), 3);
    // 1517 and 1292 are the layer's origin: the centre spot's screen point (-259, 605) gives
    // (1258, 687). A flight is not truncated, so the comparison allows a small error.
    EXPECT_NEAR(ground->ballPosition().x, 1517 + bx, 1e-3);
    EXPECT_NEAR(ground->ballPosition().y, 1292 - by, 1e-3);
    EXPECT_NEAR(b->getShadowPosition().y, -std::fabs(by - p1.y), 1e-3);
}

TEST_F(ReplayTest, TwoBallActionsInOneFrameApplyInOrder) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].balls.push_back(ballAct(3, 1, 0, {500, 300}, {520, 300}));
    m.halves[0].balls.push_back(ballAct(3, 5, 0, {800, 500}, {}));
    start(m);
    tickThrough(3);
    // Both actions start at frame 3. The second one, stored later, replaces the first, so the ball
    // is at (800, 500) and not on its way to (520, 300). The expected point is not truncated here,
    // unlike in runEnd.
    EXPECT_EQ(ground->ball()->getCurrentActionType(), 5);
    EXPECT_EQ(ground->ballPosition(), Ground::toLayer(IsoUtils::groundToScreen(800, 500).x,
                                                      IsoUtils::groundToScreen(800, 500).y));
}

TEST_F(ReplayTest, DepthOrderDrawsHigherPlayersFirst) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].events.push_back(kickOff(0));
    start(m);
    tickThrough(0);
    tickThrough(1);  // the sort runs before the tick's moves: one more tick
    std::vector<Player*> all;
    for (int id = 1; id <= 22; ++id) all.push_back(player(id));
    for (Player* a : all)
        for (Player* b : all)
            if (a->getBody()->getPositionY() > b->getBody()->getPositionY()) {
                // A greater y is further up the layer and must get a strictly smaller order, so
                // that nearer players cover those behind them. Players at the same height are not
                // compared.
                EXPECT_LT(a->getBody()->getZOrder(), b->getBody()->getZOrder());
            }
    for (Player* a : all) {
        // Orders 100 to 121 give each of the 22 players a place of his own. Labels sit 200 higher,
        // from 300 to 321, so no body can reach them.
        EXPECT_GE(a->getBody()->getZOrder(), 100);
        EXPECT_LE(a->getBody()->getZOrder(), 121);
        EXPECT_EQ(a->getNameLabel()->getZOrder(), a->getBody()->getZOrder() + 200);
        // A name lies over every player's bars: the bars of a player just in
        // front do not hide it.
        for (Player* b : all) EXPECT_GT(a->getNameLabel()->getZOrder(), b->getHeadComponents()->getZOrder());
    }
}

// The half label is centred at x 41; a text too wide for that starts at the
// top bar's left edge, so it is read whole inside the window.
TEST_F(ReplayTest, TheHalfLabelStaysInsideTheWindow) {
    start(baseMatch());
    struct Case {
        const char* text;
        float left;  // where its drawn rectangle starts
    } cases[] = {{"H1", 41 - 12}, {"1st half", 2}, {"Second half", 2}};
    // "H1" is 24 wide, so centred at 41 it starts at 29. A text wider than 78 would start left of
    // x = 2 if centred, so it is held at 2 and grows to the right.
    for (const Case& c : cases) {
        ui->setPlayOrder(c.text);
        const eng::Node* half = ui->getChildByTag(MatchUI::kTagHalf);
        ASSERT_NE(half, nullptr);
        const eng::Rect r = scenequery::worldRect(half);
        EXPECT_FLOAT_EQ(r.getMinX(), c.left) << c.text;
        EXPECT_FLOAT_EQ(r.size.width, eng::textWidth(c.text, 24)) << c.text;
    }
}

TEST_F(ReplayTest, BallDepthFollowsTheFirstPlayerAboveIt) {
    battlelog::MatchDesc m = baseMatch();
    start(m);
    PlayerManager* pm = PlayerManager::share();
    // Everyone far below the ball but player 4 just above it.
    for (Player* p : pm->fieldPlayers()) p->showLocation(eng::Vec2(100, 10));
    for (Player* p : pm->keepers()) p->showLocation(eng::Vec2(100, 10));
    ground->ball()->getNode()->setPosition(500, 500);
    player(4)->showLocation(eng::Vec2(500, 495));
    // Pairs of the player's direction and the expected offset of the ball from his depth order: +1
    // draws the ball over him, -1 under him.
    const int cases[][2] = {{0, +1}, {1, +1}, {7, +1}, {2, -1}, {4, -1}, {6, -1}};
    for (const auto& c : cases) {
        player(4)->setDirection(c[0]);
        ground->player_Sort();
        // At y 495 against 10 for the others, player 4 is the highest of the players and takes the
        // lowest order, 100. The ball then lands on 101 or 99.
        EXPECT_EQ(player(4)->getBody()->getZOrder(), 100);
        EXPECT_EQ(ground->ball()->getNode()->getZOrder(), 100 + c[1]) << "direction " << c[0];
    }
}

TEST_F(ReplayTest, ClockTexts) {
    const struct {
        int frame, order;
        const char* text;
    } rows[] = {{0, 0, "00:00"},    {1, 0, "00:01"},    {1125, 0, "22:30"}, {2250, 0, "45:00"},
                {2251, 0, "45:00"}, {0, 1, "45:00"},    {1125, 1, "67:30"}, {2250, 1, "90:00"},
                {2251, 1, "90:00"}};
    for (const auto& r : rows) EXPECT_EQ(Ground::clockText(r.frame, r.order), r.text) << r.frame << "/" << r.order;
}

TEST_F(ReplayTest, FirstHalfEndsAtFortyFiveAndSecondStartsAtFrameZero) {
    battlelog::MatchDesc m = baseMatch();
    start(m);
    int ticks = 0;
    while (ground->tick()) ++ticks;
    // The half runs frames 0 to 2250 inclusive, hence one tick more than 2250.
    EXPECT_EQ(ticks, 2251);
    EXPECT_EQ(ground->getMatchState(), 0);
    EXPECT_EQ(ui->labelText(MatchUI::kTagClock), "45:00");
    ASSERT_EQ(rec.of(ReplayEvent::HalfTime).size(), 1u);
    EXPECT_EQ(rec.of(ReplayEvent::HalfTime)[0].clock, "45:00");
    // The half-time animation (17 frames of 0.03 s) hands over to the second half.
    frames(40);
    EXPECT_EQ(ground->getPlayOrder(), 1);
    EXPECT_EQ(ground->getMatchState(), 1);
    ASSERT_EQ(rec.of(ReplayEvent::SecondHalf).size(), 1u);
    EXPECT_EQ(rec.of(ReplayEvent::SecondHalf)[0].clock, "45:00");
    // The counter must restart for the new half; carried on from the first it would stand above
    // 2250.
    EXPECT_LT(Ground::mGameFrame, 40);
    EXPECT_EQ(ui->labelText(MatchUI::kTagHalf), MLanguage::share()->getLocalLang("c_g_second_half"));
}

TEST_F(ReplayTest, FrameLoopRunsOneTickPerQuarterTenthOfASecond) {
    battlelog::MatchDesc m = baseMatch();
    start(m);
    int before = Ground::mGameFrame;
    // One frame of 0.0167 s is shorter than the 0.025 s interval, while two are longer. The
    // surplus is dropped at each tick: carried over, 60 frames would give 40 ticks and not 30.
    frames(60);  // 1/60 s frames: a tick every second frame
    EXPECT_EQ(Ground::mGameFrame - before, 30);
    before = Ground::mGameFrame;
    eng::Director::getInstance()->step(10, 0.03);  // 0.03 s frames: a tick every frame
    EXPECT_EQ(Ground::mGameFrame - before, 10);
}

TEST_F(ReplayTest, KeeperPassTurnsTheReceiver) {
    battlelog::MatchDesc m = baseMatch();
    m.halves[0].events.push_back(kickOff(0));
    // Index 1 is keeper 22, and the last argument names player 15 as the receiver of his pass.
    m.halves[0].keepers[1].push_back(act(4, 106, 0, {1050, 400}, {1040, 400}, 15));
    start(m);
    tickThrough(4);
    EXPECT_EQ(player(22)->getAction(), Player::A_GK_KQ);
    EXPECT_EQ(player(15)->getAction(), Player::A_STAND);
    EXPECT_EQ(ground->getCameraType(), 4);
}
