// Players, ball, map, camera and zoom on their own.
#include "eng/NotificationCenter.h"
#include "match/PitchMap.h"
#include "support/TapControls.h"
#include "widgets/MButton.h"
#include "replay_fixture.h"

using namespace replaytest;

TEST(ReplayPlayerDirection, AnglesAndAutoDir) {
    // Directions count clockwise in steps of 45 degrees from 0 for up, so 2 is right, 4 down and 6
    // left. The half steps fix the edges: 22.5 still belongs to 2, while -22.5 already belongs to
    // 3.
    const struct {
        float deg;
        int dir;
    } rows[] = {{90, 0}, {45, 1}, {0, 2}, {-45, 3}, {-90, 4}, {-135, 5}, {180, 6}, {135, 7},
                {-22.5f, 3}, {22.5f, 2}, {400, 0}, {-300, 1}};
    for (const auto& r : rows) EXPECT_EQ(Player::getDirByAngle(r.deg), r.dir) << r.deg;
    Player* p = Player::create(1);
    // The direction leads from the second point to the first, with y growing downwards: (0, 10)
    // gives 4, down, although the angle table has 90 degrees as up.
    p->autoDir(eng::Vec2(10, 0), eng::Vec2(0, 0));
    EXPECT_EQ(p->getDirection(), 2);
    p->autoDir(eng::Vec2(0, 10), eng::Vec2(0, 0));
    EXPECT_EQ(p->getDirection(), 4);
    p->autoDir(eng::Vec2(10, 10), eng::Vec2(0, 0));
    EXPECT_EQ(p->getDirection(), 3);
    // Turning round adds half a circle, four steps: 3 becomes 7.
    p->turnAround();
    EXPECT_EQ(p->getDirection(), 7);
    p->release();
}

TEST_F(ReplayTest, FrameKeysMirrorAndPickTheKit) {
    Match::loadResources();
    Player* p = Player::create(1);
    p->setColors(2, 2, 7, 7, 7, 2);
    p->setAction(Player::A_STAND);
    p->setDirection(3);
    // One key per layer, seven in all, made of the layer's letter and colour, the action and the
    // direction. The order matters, as other tests pick a layer by its index.
    EXPECT_EQ(p->layerKeys(), (std::vector<std::string>{"r2_a1_r3", "b2_a1_r3", "h2_a1_r3", "w2_a1_r3", "s7_a1_r3",
                                                         "p7_a1_r3", "c7_a1_r3"}));
    // Left (6) has no pictures of its own. It takes those of right (2) and flips them, so the key
    // ends in r2 while isMirrored() is true.
    p->setDirection(6);
    p->formatData();
    EXPECT_TRUE(p->isMirrored());
    EXPECT_EQ(p->layerKeys()[0], "r2_a1_r2");
    p->release();
}

TEST_F(ReplayTest, KeyframeEndModeOneReturnsToStandOnTheTenthTick) {
    Match::loadResources();
    Player* p = Player::create(1);
    p->build();
    p->setAction(Player::A_SHORT_PASS);  // total 10, end mode 1, ticks 3 and 6
    // Ticks 1 and 2 show frame 0, 3 to 5 show frame 1 and 6 to 9 show frame 2. The tenth tick ends
    // the action and doesn't show frame 2 again.
    for (int t = 1; t <= 9; ++t) {
        p->nextFrame();
        EXPECT_EQ(p->getAction(), Player::A_SHORT_PASS) << t;
        EXPECT_EQ(p->getFrameIndex(), t >= 6 ? 2 : t >= 3 ? 1 : 0) << t;
    }
    p->nextFrame();
    EXPECT_EQ(p->getAction(), Player::A_STAND);
    // The same action again leaves the animation running on.
    p->setAction(Player::A_STAND);
    p->nextFrame();
    p->nextFrame();
    EXPECT_EQ(p->getFrameIndex(), 1);
    // Setting the action that is already running must not go back to frame 0. Otherwise a caller
    // that sets it on each tick would freeze the player on the first frame.
    p->setAction(Player::A_STAND);
    EXPECT_EQ(p->getFrameIndex(), 1);
    p->release();
}

TEST_F(ReplayTest, LayersComeFromThePackAndMissingKeysStayEmpty) {
    Match::loadResources();
    const std::array<int, 5>& kit = PlayerManager::share()->homeKit();
    Player* p = Player::create(1);
    p->setColors(kit[0], kit[1], kit[2], kit[3], kit[4], 2);
    p->setAction(Player::A_WB_MOVE_S);
    p->setDirection(1);
    p->build();
    EXPECT_EQ(p->currentFrames().size(), 7u);
    EXPECT_EQ(p->getBody()->getChildrenCount(), 7);
    // Region x of the fixture encodes action, direction and frame.
    EXPECT_EQ(p->currentFrames()[1]->a1, 2000 + 100 + 10);
    p->setAction(Player::A_TACKLE);  // no such frames in the pack
    // A new action reaches the frames through formatData(). With no matching keys the list becomes
    // empty, so the frames of the last action don't stay behind.
    p->formatData();
    EXPECT_TRUE(p->currentFrames().empty());
    p->release();
}

TEST_F(ReplayTest, BallSpinsThroughItsFramesAndRests) {
    BallManager::share()->load();
    ASSERT_EQ(BallManager::frames().size(), 9u);
    Ball* b = Ball::create();
    ASSERT_NE(b, nullptr);
    // Nine frames are loaded but the ball has eight holders, one for each picture of the spin.
    EXPECT_EQ(b->holderCount(), 8u);
    std::vector<int> shown;
    for (int t = 0; t < 11; ++t) {
        b->nextFrame();
        eng::Sprite* h = b->shownHolder();
        // The holder is found by comparing pointers with the node's first eight children; -1 would
        // mean that none of them is shown.
        int idx = -1;
        for (int i = 0; i < 8; ++i)
            if (b->getNode()->getChildren()[i] == h) idx = i;
        shown.push_back(idx);
    }
    // The last holder stays for one more tick before the spin starts again, so a full turn takes
    // nine ticks.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 7, 0, 1}));
    b->release();
    // A second load changes nothing.
    BallManager::share()->load();
    EXPECT_EQ(BallManager::frames().size(), 9u);
}

TEST_F(ReplayTest, MapIsFourTiles) {
    Map* map = Map::create();
    ASSERT_NE(map, nullptr);
    // Two tiles of 1270 by 680 in each direction make up the 2540 by 1360.
    EXPECT_EQ(map->getMapWidth(), 2540);
    EXPECT_EQ(map->getMapHeight(), 1360);
    ASSERT_EQ(map->getChildrenCount(), 4);
    EXPECT_EQ(map->getChildren()[2]->getPosition(), eng::Vec2(1270, 680));  // top right
}

TEST_F(ReplayTest, CameraJumpsStepsAndStaysInTheMap) {
    battlelog::MatchDesc m = baseMatch();
    start(m);
    eng::Node* ballNode = ground->ball()->getNode();
    Map* map = ground->getMap();
    // Far right: target 2500 - 1270 = 1230, clamped to 1270 - 400 = 870.
    ballNode->setPosition(2500, 680);
    ground->adjustCamera();  // the first move jumps
    EXPECT_FLOAT_EQ(map->cameraX, 870);
    // The ground moves against the camera: half the 800 point view minus 870 puts it at -470. The
    // camera itself counts from the middle of the map, 1270.
    EXPECT_FLOAT_EQ(ground->getPositionX(), 400 - 870);
    // Camera type 3 moves 8 a tick: 862, 854, then towards 850.
    ballNode->setPosition(1270 + 850, 680);
    ground->setCameraType(3);
    ground->adjustCamera();
    EXPECT_FLOAT_EQ(map->cameraX, 862);
    ground->adjustCamera();
    EXPECT_FLOAT_EQ(map->cameraX, 854);
    // Just 4 points are left at 854, less than a step of 8, so the camera lands on 850 and doesn't
    // swing past it.
    ground->adjustCamera();
    EXPECT_FLOAT_EQ(map->cameraX, 850);
    // The ball stayed at y 680, the middle of the map, so the camera has no reason to move up or
    // down.
    EXPECT_FLOAT_EQ(map->cameraY, 0);
    EXPECT_EQ(Ground::cameraSpeed(7), 8);
    EXPECT_EQ(Ground::cameraSpeed(4), 20);
}

TEST_F(ReplayTest, ZoomButtonCyclesAndIsIgnoredWhilePaused) {
    battlelog::MatchDesc m = baseMatch();
    start(m);
    EXPECT_EQ(ui->shownZoomButton(), 0);
    std::vector<std::string> posted;
    // Its address is used as the observer's identity, and its value doesn't matter.
    int owner = 0;
    for (const char* n : {"ground_big", "ground_middle", "ground_small"})
        eng::NotificationCenter::getInstance()->addObserver(&owner, n, [&posted, n](eng::Ref*) { posted.push_back(n); });
    // Taps whichever button is shown at the time, since each tap swaps it for the next. Three taps
    // go once round and end at button 0 and scale 1.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tapcontrols::tap(ui->zoomButtons()[ui->shownZoomButton()])) << i;
        frames(1);
    }
    EXPECT_EQ(posted, (std::vector<std::string>{"ground_middle", "ground_small", "ground_big"}));
    EXPECT_EQ(ui->shownZoomButton(), 0);
    EXPECT_FLOAT_EQ(ground->getScale(), 1.0f);
    // Posting the notification without a tap is enough to scale the ground and store the value, so
    // the button is merely one way to trigger it.
    eng::NotificationCenter::getInstance()->postNotification("ground_small");
    EXPECT_FLOAT_EQ(ground->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(eng::UserDefault::getInstance()->getFloatForKey("key_ground_scale"), 0.6f);
    // State 0 stands for a pause. The request is then dropped whole: neither the scale nor the
    // stored setting changes.
    ground->setMatchState(0);
    eng::NotificationCenter::getInstance()->postNotification("ground_middle");
    EXPECT_FLOAT_EQ(ground->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(eng::UserDefault::getInstance()->getFloatForKey("key_ground_scale"), 0.6f);
    // The callbacks hold a reference to the local list, so they have to be removed before it goes
    // out of scope.
    eng::NotificationCenter::getInstance()->removeAllObservers(&owner);
}

TEST_F(ReplayTest, ScoreLabelPadsToTwoDigits) {
    battlelog::MatchDesc m = baseMatch();
    start(m);
    // A single digit gets a leading zero and 10 keeps its two digits.
    ui->setScore(3, 10);
    EXPECT_EQ(ui->labelText(MatchUI::kTagScore), "03-10");
}
