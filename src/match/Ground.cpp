/*
 * Replays a recorded match on a scrolling pitch layer. The engine's per-frame call is throttled
 * into ticks, and a tick reads what GameVideo holds for the current half and frame, applies it to
 * the shared players, ball and UI, and then moves the camera. mMatchState steers it all: 1 lets
 * ticks run, 0 holds them during the goal and half-time animations, and 2 means the replay is
 * over. Those animations hand control back through end callbacks, which resume play, start the
 * second half or end the half. CreateLayer has to run before the first tick, since it builds the
 * map, players, ball and ring.
 */
#include "match/Ground.h"

#include <algorithm>
#include <cmath>

#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Log.h"
#include "eng/NotificationCenter.h"
#include "eng/SpriteFrame.h"
#include "eng/UserDefault.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "framework/Utils.h"
#include "match/Ball.h"
#include "match/GameVideo.h"
#include "match/IsoUtils.h"
#include "match/MatchAssets.h"
#include "match/MatchData.h"
#include "match/MatchUI.h"
#include "match/PitchMap.h"
#include "match/Player.h"
#include "match/ReportConfig.h"
#include "match/SkillAnimation.h"
#include "match/SkillConfig.h"
#include "widgets/MLabel.h"

// Frame within the current half, used to look up the recorded actions and events. It is static, so
// a new Ground would inherit the last value if CreateLayer did not reset it through
// updatePlayOrder.
int Ground::mGameFrame = 0;
// Seconds gathered since the last tick, also shared by all instances.
float Ground::mAccumulator = 0;

namespace {

const char* const kScaleKey = "key_ground_scale";
// Names keep the depth order of their players but lie over every player's
// bars (z 200 and up), so the bars of a player just in front never hide the
// ball holder's name.
constexpr int kNamesOverBars = 200;
const char* const kGoalSheet = "ground/map/ground_goal.plist";
// Process-wide hook run when the replay ends; while it is empty, openResults does nothing.
std::function<void()> gResultsOpener;

eng::Size screenSize() { return ScreenRect::GetScreenRect().size; }

}  // namespace

// Returns string literals, so the caller must not free them. A value outside the listed kinds
// gives "?".
const char* replayEventName(ReplayEvent::Kind k) {
    switch (k) {
        case ReplayEvent::KickOff: return "kick-off";
        case ReplayEvent::Commentary: return "commentary";
        case ReplayEvent::Popup: return "popup";
        case ReplayEvent::Goal: return "goal";
        case ReplayEvent::GoalAnimation: return "goal-animation";
        case ReplayEvent::HalfTime: return "half-time";
        case ReplayEvent::SecondHalf: return "second-half";
        case ReplayEvent::FullTime: return "full-time";
        case ReplayEvent::Skill: return "skill";
    }
    return "?";
}

void Ground::setResultsOpener(std::function<void()> fn) { gResultsOpener = std::move(fn); }
void Ground::openResults() {
    if (gResultsOpener) gResultsOpener();
}

// A null ui makes initialisation fail and gives nullptr. On success the object is autoreleased, so
// the caller has to add it to a parent or retain it to keep it.
Ground* Ground::create(MatchUI* ui) {
    auto* g = new Ground();
    if (!g->initWithUI(ui)) {
        delete g;
        return nullptr;
    }
    g->autorelease();
    return g;
}

// The pointer is stored without a retain, and the later methods use mUI without checking it, so
// the UI has to outlive this layer.
bool Ground::initWithUI(MatchUI* ui) {
    mUI = ui;
    return mUI && LBase::init();
}

// Undoes what CreateLayer and createPlayerLayer set up: the three zoom observers, the extra
// reference on the ring and the goal frames in the shared cache.
Ground::~Ground() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    clearSkillAnimations();
    if (mRing) mRing->release();
    eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(ResManager::share()->getResPath(kGoalSheet));
}

void Ground::registerWithTouchDispatcher() {
    // All touches pass through: a standard handler never claims one.
    setTouchMode(eng::TouchMode::AllAtOnce);
    setTouchPriority(0);
    eng::Layer::registerWithTouchDispatcher();
}

// Emptying the list after the releases lets both restartReplay and the destructor call this
// without releasing an animation twice.
void Ground::clearSkillAnimations() {
    for (SkillAnimation* a : mSkillAnims) a->release();
    mSkillAnims.clear();
}

void Ground::CreateLayer() {
    eng::UserDefault* ud = eng::UserDefault::getInstance();
    mScale = ud->getFloatForKey(kScaleKey);
    // A stored scale of 0 counts as no saved choice, so the big scale is used and written back for
    // the next match.
    if (mScale == 0) {
        mScale = GROUND_BIG_SCALE;
        ud->setFloatForKey(kScaleKey, mScale);
    }
    // The sheet goes into the frame cache before the goal sprites are requested by frame name.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(kGoalSheet));
    mMap = Map::create();
    addChild(mMap);
    setContentSize(mMap->getContentSize());

    // All children here share the default z order, so the order of adding decides what covers
    // what: the right goal lies behind the players, the left goal in front of them.
    eng::Sprite* right = matchassets::frameSprite("goal_right.png");
    right->setAnchorPoint(eng::Vec2(0, 1));
    right->setPosition(1903, 1187);
    addChild(right);
    createPlayerLayer();
    eng::Sprite* left = matchassets::frameSprite("goal_left.png");
    left->setAnchorPoint(eng::Vec2(0, 1));
    left->setPosition(395, 437);
    addChild(left);

    updatePlayOrder(0);
    mMatchState = 1;
    scheduleUpdate();
    // With the anchor point respected, setPosition places the layer by its anchor instead of its
    // lower left corner. The offsets in adjustCamera are measured from the map's centre and depend
    // on this.
    ignoreAnchorPointForPosition(false);
    setScale(0.5f);
    // Ticks already run during this one-second zoom-in, because mMatchState is 1 and the update is
    // scheduled above. Half a second of waiting and half a second of scaling come before the start
    // animation.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::ScaleTo::create(0.5f, mScale),
                                    eng::CallFunc::create([this] { PlayMatchStartAnimation(); })));

    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, callfuncO_selector(Ground::groundBig), "ground_big");
    nc->addObserver(this, callfuncO_selector(Ground::groundMiddle), "ground_middle");
    nc->addObserver(this, callfuncO_selector(Ground::groundSmall), "ground_small");
    // The button index is 1 for middle, 2 for small and 0 for any other scale.
    mUI->showNeedBtnGround(mScale == GROUND_MIDDLE_SCALE ? 1 : mScale == GROUND_SMALL_SCALE ? 2 : 0);
}

// Fills the shared player and ball managers for this match. They are emptied first because they
// outlive a Ground and would otherwise still hold the previous line-up and ball.
void Ground::createPlayerLayer() {
    mPlayerLayer = eng::Node::create();
    addChild(mPlayerLayer);
    PlayerManager* pm = PlayerManager::share();
    pm->releasePlayers();
    pm->loadData_PlayerFrame();
    BallManager::share()->clearBallVec();
    if (Ball* b = Ball::create()) {
        BallManager::share()->addBall(b);
        mPlayerLayer->addChild(b->getNode());
    }
    if (mRing) mRing->release();
    mRing = FeetCircle::create();
    mRing->build();
    // The extra reference keeps mRing valid independently of the layer. It is given back in the
    // destructor, or above if this method runs again.
    mRing->retain();
    // The ring sits at z -1, below the ball's starting 0 and the bodies from 100 up, so it is
    // drawn under their feet.
    mPlayerLayer->addChild(mRing->getNode(), -1);

    const std::vector<PlayerInitialData>& lineup = GameVideo::share()->getPlayerInitialDataVec();
    for (size_t i = 0; i < lineup.size(); ++i) {
        const PlayerInitialData& rec = lineup[i];
        Player* p = nullptr;
        // Ids 21 and 22 are the keepers and go into a list of their own; the rest are field
        // players, with ids above 10 on the away side. The order of the line-up matters, because
        // doPlayerAction and the kick-off event match players to recorded data by list position
        // and not by id.
        if (rec.id == 21 || rec.id == 22) {
            p = Player::create(2);
            pm->keepers().push_back(p);
            p->setAction(Player::A_KEEP_GOAL);
            p->setDirection(rec.id == 21 ? 3 : 7);
            p->setColors(2, 2, 2, 2, 2, 2);
        } else {
            p = Player::create(1);
            pm->fieldPlayers().push_back(p);
            p->setAction(Player::A_STAND);
            p->setDirection(rec.id > 10 ? 7 : 3);
            const std::array<int, 5>& kit = rec.id > 10 ? pm->awayKit() : pm->homeKit();
            p->setColors(kit[0], kit[1], kit[2], kit[3], kit[4], 2);
        }
        p->build();
        p->setStarLevel(rec.starLevel);
        p->setId(rec.id);
        p->setName(&rec.name);
        // Line-up entry 5 gets its body at z 105, its bars at 205 and its name at 305. player_Sort
        // later reassigns body and name by depth but leaves the bars at the value set here.
        int z = 100 + static_cast<int>(i);
        mPlayerLayer->addChild(p->getBody(), z);
        mPlayerLayer->addChild(p->getNameLabel(), z + kNamesOverBars);
        if (p->getHeadComponents()) mPlayerLayer->addChild(p->getHeadComponents(), 200 + static_cast<int>(i));
    }
}

// ---------------------------------------------------------------- tick

void Ground::update(float dt) {
    // At most one tick runs per call, and time beyond kTickSeconds is dropped instead of carried
    // over. A slow frame therefore delays the replay but never skips recorded frames.
    if (mMatchState != 1) return;
    mAccumulator += dt;
    if (mAccumulator < kTickSeconds) return;
    mAccumulator = 0;
    tick(dt);
}

// Plays one recorded frame and returns false, changing nothing, unless the match is running.
bool Ground::tick(float dt) {
    if (mMatchState != 1) return false;
    if (mRing) mRing->nextFrame();
    // Events come first because a kick-off places ball and players before their actions apply. The
    // ball moves after the players, so actions that face the ball use its position from before
    // this frame's move, while resetPlayerDirectionToBall and the camera see the new one.
    doGameEvent();
    doSkillEvent();
    doPlayerAction();
    player_Sort();
    doGoalKeeperAction();
    doBallAction();
    PlayerManager::share()->run();
    BallManager::share()->run();
    resetPlayerDirectionToBall();
    updateSkillAnimation(dt);
    adjustCamera();
    bool goalNow = false;
    // The tick that records the goal already counts. If kGoalDelayTicks were 3, a goal in frame
    // 100 would start its animation in the tick of frame 102. The delay leaves time to see the
    // ball go in.
    if (mGoalPending && ++mGoalTicks >= kGoalDelayTicks) {
        mGoalTicks = 0;
        mGoalPending = false;
        goalNow = true;
        GoalinAnimation();
    }
    // Counted up even when a goal animation has just paused the match, so the same frame is not
    // played again on resuming.
    ++mGameFrame;
    mUI->setTime(getCurrentTime());
    // The half ends only once the counter has passed kLastFrame, so that frame is itself still
    // played.
    if (mGameFrame > kLastFrame) {
        if (mGoalPending) {
            // A late goal still gets its animation; the half ends after it.
            mGoalPending = false;
            mGoalTicks = 0;
            mHalfEndPending = true;
            // The goal animation started in this very tick. The flag makes GoalinAnimationOver end
            // the half instead of resuming play.
            GoalinAnimation();
        } else if (goalNow) {
            mHalfEndPending = true;
        } else {
            endOfHalf();
        }
    }
    return true;
}

// After the first half play pauses, and the end of the half-time animation starts the second.
// After the second half the state becomes 2, which the animation callbacks respect by not
// resuming, and the results open.
void Ground::endOfHalf() {
    mHalfEndPending = false;
    if (mPlayOrder == 0) {
        mMatchState = 0;
        // Sent before the frame is reset, because emit reads the frame and clock at the moment of
        // the call and should report the end of the half.
        emit(ReplayEvent::HalfTime);
        mGameFrame = 0;
        FirstHalfOverAnimation();
    } else {
        AudioManager::share()->stopBackgroundMusic();
        mMatchState = 2;
        MatchData* md = MatchData::share();
        emit(ReplayEvent::FullTime, std::string(), md->getLiveHomeScore(), md->getLiveAwayScore());
        mGameFrame = 0;
        openResults();
    }
}

void Ground::emit(ReplayEvent::Kind k, const std::string& text, int a, int b, int id, int value,
                  const std::string& team) {
    // Without an observer nothing is built. The event is a local, so an observer has to copy
    // whatever it wants to keep.
    if (!mObserver) return;
    ReplayEvent e;
    e.kind = k;
    e.half = mPlayOrder;
    e.frame = mGameFrame;
    e.clock = getCurrentTime();
    e.text = text;
    e.team = team;
    e.home = a;
    e.away = b;
    e.id = id;
    e.value = value;
    mObserver->onReplayEvent(e);
}

// Maps 2250 frames to 45 minutes, or 1.2 seconds of match time per frame. Frame 1125 is 0.5 * 45 *
// 60 = 1350 seconds, which is 22:30 in the first half; the second half adds 2700 seconds and shows
// 67:30.
std::string Ground::clockText(int frame, int order) {
    // The last tick of a half reads 45:00 (90:00), not a second more.
    int f = std::min(std::max(frame, 0), static_cast<int>(kLastFrame));
    int seconds = static_cast<int>(std::floor(static_cast<float>(f) / 2250.f * 45.f * 60.f));
    if (order > 0) seconds += 2700;
    return Utils::get_preZero_str(seconds / 60) + ":" + Utils::get_preZero_str(seconds % 60);
}

std::string Ground::getCurrentTime() const { return clockText(mGameFrame, mPlayOrder); }

// Starts a half at frame 0. It leaves mMatchState alone, so callers decide when ticks run, and an
// order other than 0 or 1 keeps the previous label.
void Ground::updatePlayOrder(int order) {
    mPlayOrder = order;
    mGameFrame = 0;
    if (order == 0) mUI->setPlayOrder(MLanguage::share()->getLocalLang("c_g_first_half"));
    if (order == 1) mUI->setPlayOrder(MLanguage::share()->getLocalLang("c_g_second_half"));
}

void Ground::NetCmdReceived(MProtocolType type, void*) {
    // The state change is queued as an action, so it happens when the layer's actions are next
    // stepped and not inside the network call.
    if (type == PT_GetReport) runAction(eng::CallFunc::create([this] { NetCmd_GetReport_Callback(); }));
}

void Ground::NetCmd_GetReport_Callback() { mMatchState = 1; }

Ball* Ground::ball() const { return BallManager::share()->firstBall(); }

// Gives the origin when there is no ball, so callers need no check of their own.
eng::Vec2 Ground::ballPosition() const {
    Ball* b = ball();
    return b && b->getNode() ? b->getNode()->getPosition() : eng::Vec2();
}

// ---------------------------------------------------------------- events

void Ground::doGameEvent(double) {
    // Applies the events recorded for this frame in list order. Types without a case are ignored.
    GameVideo* video = GameVideo::share();
    for (const GameEvent& e : video->getGameEventVec(mPlayOrder, static_cast<uint16_t>(mGameFrame))) {
        switch (e.type) {
            case 1:
                mCameraJump = true;
                break;
            case 2: {
                mCameraJump = true;
                MatchData* md = MatchData::share();
                // The score and scorer are kept in MatchData because the goal panel reads them
                // only later, and the emit below takes the names from there too.
                md->setLiveScore(e.homeScore, e.awayScore);
                mUI->setScore(e.homeScore, e.awayScore);
                if (const PlayerInitialData* rec = video->getPlayerInitialData(e.scorerId)) {
                    const MatchHeader* h = md->getMatchHeader();
                    std::string team = h ? (isAwayId(rec->id) ? h->awayName() : h->homeName()) : std::string();
                    md->setScorer(team, rec->name);
                }
                emit(ReplayEvent::Goal, md->getScorerName(), e.homeScore, e.awayScore, e.scorerId, 0,
                     md->getScorerTeamName());
                updateReportContent(2, e.scorerId, 0);
                // A second goal before the animation does not restart the
                // count: the one animation shows the latest score.
                mGoalPending = true;
                break;
            }
            case 3:
                AudioManager::share()->playEffectMatchOver();
                break;
            case 4: {
                AudioManager::share()->playCenterBall();
                mCameraJump = true;
                PlayerManager* pm = PlayerManager::share();
                // Point 0 is the ball, 1 to 20 are field players and 21 and 22 the keepers, so
                // point 5 is fieldPlayers[4] and point 22 is keepers[1]. Further points are
                // ignored, and so are points whose player is not in the lists.
                for (size_t k = 0; k < e.points.size() && k < 23; ++k) {
                    Point2D s = IsoUtils::groundToScreen(e.points[k].x, e.points[k].y);
                    eng::Vec2 at = toLayer(std::trunc(s.x), std::trunc(s.y));
                    if (k == 0) {
                        if (Ball* b = ball()) b->getNode()->setPosition(at);
                        continue;
                    }
                    Player* p = nullptr;
                    if (k <= 20) {
                        if (k - 1 < pm->fieldPlayers().size()) p = pm->fieldPlayers()[k - 1];
                    } else if (k - 21 < pm->keepers().size()) {
                        p = pm->keepers()[k - 21];
                    }
                    if (p) p->showLocation(at);
                }
                // Has to follow the loop, since it turns the field players towards the ball's new
                // position.
                resetPlayer();
                if (Ball* b = ball()) b->getNode()->setVisible(true);
                emit(ReplayEvent::KickOff);
                break;
            }
            case 5:
                AudioManager::share()->playEffectShootgoal();
                break;
            case 6:
                if (e.bytes[2] == 0) updateReportContent(5, e.bytes[1], e.bytes[0]);
                break;
            case 7:
                if (e.bytes[1] == 1) {
                    if (e.bytes[2] == 1) updateReportContent(3, e.bytes[0], 0);
                    if (e.bytes[2] == 2) updateReportContent(4, e.bytes[0], 0);
                }
                break;
            case 8:
                // Events 8 and 9 each set one of the two fractions and put the other at 1. They
                // scale differently: a value of 50 gives 0.5 here but 0.25 for event 9.
                if (Player* p = PlayerManager::share()->getPlayer(e.playerId)) p->showComponents(e.value / 100.f, 1.f);
                break;
            case 9:
                if (Player* p = PlayerManager::share()->getPlayer(e.playerId)) p->showComponents(1.f, e.value / 200.f);
                break;
            case 13:
                mUI->appedPopIntro(e.text);
                break;
            default:
                break;
        }
    }
}

void Ground::doSkillEvent(double) {
    for (const SkillEvent& e : GameVideo::share()->getSkillEventVec(mPlayOrder, static_cast<uint16_t>(mGameFrame))) {
        // Both lookups must succeed, as the emit below reads the skill's name without another
        // check.
        if (!PlayerManager::share()->getPlayer(e.actorId) || !SkillConfig::share()->getSkill(e.skillId)) {
            ENG_LOGD("Ground", "skill %d of player %d skipped", e.skillId, e.actorId);
            continue;
        }
        SkillAnimation* a = SkillAnimation::create();
        mSkillAnims.push_back(a);
        a->setParentNode(mPlayerLayer);
        a->createAllNode();
        a->setSkillEvent(&e);
        a->buildAllSkillAnimation();
        emit(ReplayEvent::Skill, SkillConfig::share()->getSkill(e.skillId)->name, 0, 0, e.actorId, e.skillId);
    }
}

// Puts everyone into a resting pose. In autoDir the first argument is the point to look at and the
// second the point to look from.
void Ground::resetPlayer() {
    eng::Vec2 bp = ballPosition();
    for (Player* p : PlayerManager::share()->fieldPlayers()) {
        p->setAction(Player::A_STAND);
        p->autoDir(bp, p->getBody()->getPosition());
    }
    for (Player* p : PlayerManager::share()->keepers()) {
        p->setAction(Player::A_KEEP_GOAL);
        p->setDirection(p->getId() == 21 ? 3 : 7);
    }
}

void Ground::resetPlayerDirectionToBall() {
    eng::Vec2 bp = ballPosition();
    for (Player* p : PlayerManager::share()->fieldPlayers()) p->autoDir(bp, p->getBody()->getPosition());
}

namespace {

// Turns the two players towards each other and stops the receiver's own action. A null receiver
// leaves the passer's direction as it was; the passer itself must not be null.
void facePass(Player* passer, Player* receiver) {
    if (!receiver) return;
    passer->autoDir(receiver->getBody()->getPosition(), passer->getBody()->getPosition());
    receiver->autoDir(passer->getBody()->getPosition(), receiver->getBody()->getPosition());
    receiver->setAction(Player::A_STAND);
}

}  // namespace

// Gives each visible field player the action its track holds for this frame, then moves the ring
// to the ball holder. A track with no action in this frame leaves its player's last action in
// place.
void Ground::doPlayerAction(double) {
    PlayerManager* pm = PlayerManager::share();
    const std::vector<ActionTrack>& tracks = GameVideo::share()->getPlayersActionList(mPlayOrder);
    std::vector<Player*>& players = pm->fieldPlayers();
    eng::Vec2 bp = ballPosition();
    uint16_t frame = static_cast<uint16_t>(mGameFrame);
    Player* holder = nullptr;
    for (size_t i = 0; i < tracks.size() && i < players.size(); ++i) {
        Player* p = players[i];
        if (!p || !p->getBody()->isVisible()) continue;
        const PAction* a = tracks[i].at(frame);
        if (a) {
            eng::Vec2 start = toLayer(a->startX, a->startY);
            eng::Vec2 end = toLayer(a->endX, a->endY);
            auto run = [&](const std::string& key, int camera) {
                // The camera type stays until another action sets it. When several players act in
                // one frame the last one in the list decides, and a keeper's pass can still
                // override it afterwards. A negative value keeps the current type.
                if (camera >= 0) setCameraType(camera);
                p->setAction(key);
                p->showLocation(end);
            };
            // Uses the recorded start and end points instead of the body's position, so the
            // direction does not depend on whether showLocation has already moved the body.
            auto alongRun = [&] { p->autoDir(end, start); };
            auto atBall = [&] { p->autoDir(bp, p->getBody()->getPosition()); };
            switch (a->type) {
                case 1: run(Player::A_WB_MOVE_S, 2); alongRun(); break;
                case 2: run(Player::A_HB_MOVE_S, 2); alongRun(); break;
                case 3: run(Player::A_SHORT_PASS, 1); facePass(p, pm->getPlayer(a->receiver)); break;
                case 4: p->setAction(Player::A_STAND); atBall(); break;
                case 5:
                case 10:
                    // Both shots differ only in the animation. The shooter stays where he is and
                    // faces the recorded target, and camera type 4 gives the fastest follow speed.
                    setCameraType(4);
                    p->setAction(a->type == 5 ? Player::A_SHOOT_B_R : Player::A_SHOOT_TS);
                    p->autoDir(toLayer(a->targetX, a->targetY), p->getBody()->getPosition());
                    break;
                case 6: run(Player::A_LONG_PASS_R, 4); facePass(p, pm->getPlayer(a->receiver)); break;
                case 7: run(Player::A_WB_MOVE_F, -1); alongRun(); break;
                case 8: run(Player::A_HB_MOVE_F, 3); alongRun(); break;
                case 9: run(Player::A_LEG_INTERCEPT, -1); alongRun(); break;
                case 11:
                    p->setAction(Player::A_TURNBACK);
                    // The body is moved first, so atBall works out the direction from the new
                    // spot.
                    p->getBody()->setPosition(start);
                    atBall();
                    break;
                // turnAround reverses the direction that alongRun has just set, so it has to come
                // last: the player faces away from the way he moves.
                case 13: run(Player::A_WALK_BACKWARDS, -1); alongRun(); p->turnAround(); break;
                case 14: p->setAction(Player::A_H_PH); break;
                case 15: run(Player::A_GUOREN, 1); break;
                case 16: run(Player::A_TS_R, -1); alongRun(); break;
                case 17: run(Player::A_TQ, 1); break;
                case 18: run(Player::A_TACKLE, -1); break;
                case 19: run(Player::A_PDJQ_R, -1); p->autoDir(bp, start); break;
                case 20: run(Player::A_SD, -1); break;
                case 21: run(Player::A_SDQS, -1); p->autoDir(bp, end); break;
                case 22: run(Player::A_QZ, -1); p->autoDir(bp, end); break;
                case 23:
                    setCameraType(1);
                    p->setAction(Player::A_CQQS);
                    p->showLocation(start);
                    atBall();
                    break;
                default: break;
            }
        }
    }
    // Runs after all tracks so that actions set in this tick count. If several players qualify,
    // the last in the list gets the ring.
    for (Player* p : players)
        if (p && p->getBody()->isVisible() && p->isBallHolder()) holder = p;
    if (!mRing) return;
    if (holder) {
        mRing->showLocation(holder->getBody()->getPosition());
        mRing->getNode()->setVisible(true);
    } else {
        mRing->showLocation(eng::Vec2(-1000, -1000));
        mRing->getNode()->setVisible(false);
    }
}

// Each keeper first gets his default direction back, even without an action in this frame, and
// some of the actions then turn him towards the ball or a receiver.
void Ground::doGoalKeeperAction(double) {
    PlayerManager* pm = PlayerManager::share();
    const std::vector<ActionTrack>& tracks = GameVideo::share()->getGoalKeeperActionList(mPlayOrder);
    eng::Vec2 bp = ballPosition();
    uint16_t frame = static_cast<uint16_t>(mGameFrame);
    for (size_t j = 0; j < 2 && j < pm->keepers().size() && j < tracks.size(); ++j) {
        Player* k = pm->keepers()[j];
        k->setDirection(j == 0 ? 3 : 7);
        const PAction* a = tracks[j].at(frame);
        if (!a) continue;
        eng::Vec2 end = toLayer(a->endX, a->endY);
        auto atBall = [&] { k->autoDir(bp, k->getBody()->getPosition()); };
        switch (a->type) {
            case 3:
            case 6:
            case 106:
                setCameraType(4);
                k->setAction(a->type == 3 ? Player::A_SHORT_PASS : a->type == 6 ? Player::A_LONG_PASS_R : Player::A_GK_KQ);
                k->showLocation(end);
                // The receiver byte names a field player by id (0: nobody).
                facePass(k, a->receiver >= 1 && a->receiver <= 20 ? pm->getPlayer(a->receiver) : nullptr);
                break;
            case 101:
                k->setAction(Player::A_KEEP_GOAL);
                k->showLocation(end);
                atBall();
                break;
            case 102: {
                bool up = a->endY > a->startY;
                bool home = j == 0;
                // The keepers face opposite ways, so the same movement needs opposite animations.
                // The home keeper moving to a larger y and the away keeper moving to a smaller one
                // both use L, the other two cases R. An unchanged y counts as not up.
                k->setAction(home == up ? Player::A_HX_PQ_L : Player::A_HX_PQ_R);
                k->showLocation(end);
                atBall();
                break;
            }
            case 103: k->setAction(Player::A_PQBQQS_R); break;
            case 104: k->setAction(Player::A_GK_YDBQ); k->showLocation(end); break;
            case 105: k->setAction(Player::A_XCP_R); k->showLocation(end); break;
            case 107: k->setAction(Player::A_GK_STAND); atBall(); break;
            default: break;
        }
    }
}

// Places the ball from the actions recorded for this frame. With several of them the last position
// wins; with none the ball stays put and its action type becomes -1.
void Ground::doBallAction(double) {
    Ball* b = ball();
    if (!b) return;
    FrameRange<BAction> actions = GameVideo::share()->getBallActionVec(mPlayOrder, static_cast<uint16_t>(mGameFrame));
    if (actions.empty()) {
        b->setCurrentActionType(-1);
        return;
    }
    eng::Node* node = b->getNode();
    for (const BAction& a : actions) {
        b->setCurrentActionType(a.type);
        switch (a.type) {
            case 1:
            case 2:
                node->setPosition(toLayer(a.endX, a.endY));
                b->resetShadowPosition();
                node->setVisible(true);
                break;
            case 3:
            case 4: {
                // A quadratic Bezier curve from start to third with end as the control point. From
                // (0, 0) over (100, 80) to (200, 0), t = 0.5 gives x = 0.5 * 100 + 0.25 * 200 =
                // 100 and y = 0.5 * 80 = 40. The curve is computed in recorded coordinates and
                // only then converted to the layer.
                double t = a.t, u = 1 - t;
                double bx = u * u * a.startX + 2 * u * t * a.endX + t * t * a.thirdX;
                double by = u * u * a.startY + 2 * u * t * a.endY + t * t * a.thirdY;
                node->setPosition(toLayer(bx, by));
                b->setShadowPosition(eng::Vec2(0, -static_cast<float>(std::fabs(by - a.endY))));
                break;
            }
            case 5:
                node->setPosition(toLayer(a.startX, a.startY));
                b->resetShadowPosition();
                node->setVisible(true);
                break;
            case 6:
                node->setPosition(toLayer(a.endX, a.endY));
                b->resetShadowPosition();
                break;
            default: break;
        }
    }
}

// Redraws depth from vertical position: players higher up the screen are further away and get
// lower z orders.
void Ground::player_Sort() {
    PlayerManager* pm = PlayerManager::share();
    std::vector<Player*> all;
    all.reserve(22);
    for (Player* p : pm->fieldPlayers()) all.push_back(p);
    for (Player* p : pm->keepers()) all.push_back(p);
    // The stable sort keeps players at equal height in list order, so they do not swap places from
    // tick to tick.
    std::stable_sort(all.begin(), all.end(), [](Player* a, Player* b) {
        return a->getBody()->getPositionY() > b->getBody()->getPositionY();
    });
    for (size_t k = 0; k < all.size(); ++k) {
        int z = 100 + static_cast<int>(k);
        Player* p = all[k];
        // Setting z orders only when they change spares the parent needless reordering of its
        // children.
        if (p->getBody()->getZOrder() != z) p->getBody()->setZOrder(z);
        if (p->getNameLabel()->getZOrder() != z + kNamesOverBars) p->getNameLabel()->setZOrder(z + kNamesOverBars);
    }
    Ball* b = ball();
    if (!b) return;
    float by = b->getNode()->getPositionY();
    for (Player* p : all) {
        if (p->getAction() == Player::A_CHEST_STOP_BALL_R || p->getBody()->getPositionY() > by - 8) {
            // The ball's z follows this player's, which is why the bodies are updated first. Next
            // to a body at 104, directions 0, 1 and 7 put the ball at 105, directions 2 to 6 at
            // 103, and any other leaves it unchanged.
            int d = p->getDirection();
            int z = p->getBody()->getZOrder();
            int bz = b->getNode()->getZOrder();
            if (d == 0 || d == 1 || d == 7) bz = z + 1;
            else if (d >= 2 && d <= 6) bz = z - 1;
            if (bz != b->getNode()->getZOrder()) b->getNode()->setZOrder(bz);
            break;
        }
    }
}

void Ground::updateSkillAnimation(float dt) {
    for (SkillAnimation* a : mSkillAnims) a->logicUpdate(dt);
}

// Shows a random report line of the given kind with player names in orange in place of its
// markers. An id of 0 means no player; a nonzero id that cannot be found shows nothing at all.
void Ground::updateReportContent(int kind, int id1, int id2) {
    const ReportItem* item = ReportConfig::share()->getReportItem(kind);
    if (!item || item->lines.empty()) return;
    int pick = static_cast<int>(Utils::random(0, static_cast<double>(item->lines.size()) - 1));
    // With three lines the index must lie between 0 and 2. The clamp guarantees that whatever the
    // random call returns.
    pick = std::min(std::max(pick, 0), static_cast<int>(item->lines.size()) - 1);
    const std::string& tpl = item->lines[pick].text;
    GameVideo* video = GameVideo::share();
    const eng::Color3B white(255, 255, 255), orange(255, 102, 0);
    auto name = [video](int id) -> const PlayerInitialData* { return id ? video->getPlayerInitialData(id) : nullptr; };
    auto push = [this](const eng::Color3B& c, const std::string& text) { mUI->pushWordBlock(WordBlock{c.r, c.g, c.b, text}); };
    // One marker: the piece before it, the name, the rest. A template without
    // the marker shows as it stands.
    auto one = [&](const std::string& marker, const PlayerInitialData* who) {
        // An empty marker counts as missing, because find would match it at position 0 and put the
        // name in front of the text.
        size_t at = marker.empty() ? std::string::npos : tpl.find(marker);
        if (at == std::string::npos) {
            push(white, tpl);
            return;
        }
        if (at > 0) push(white, tpl.substr(0, at));
        push(orange, who->name);
        push(white, tpl.substr(at + marker.size()));
    };
    const PlayerInitialData* p1 = name(id1);
    const PlayerInitialData* p2 = name(id2);
    if (id1 && id2) {
        if (!p1 || !p2) return;
        size_t a1 = item->firstMarker.empty() ? std::string::npos : tpl.find(item->firstMarker);
        size_t a2 = item->secondMarker.empty() ? std::string::npos : tpl.find(item->secondMarker);
        if (a1 == std::string::npos || a2 == std::string::npos) {
            push(white, tpl);
        } else {
            // Markers may stand in either order. With markers %a and %b, the text "%b stops %a"
            // gives a1 = 9 and a2 = 0, so pa = 0 and pb = 9. The middle piece is then 9 - 0 - 2 =
            // 7 characters, " stops ", with the second player's name before it and the first
            // player's after.
            bool firstFirst = a1 <= a2;
            size_t pa = firstFirst ? a1 : a2, pb = firstFirst ? a2 : a1;
            size_t la = (firstFirst ? item->firstMarker : item->secondMarker).size();
            size_t lb = (firstFirst ? item->secondMarker : item->firstMarker).size();
            // Overlapping or identical markers would make pb - pa - la wrap around as an unsigned
            // number, so the template is shown as it stands.
            if (pa + la > pb) {
                push(white, tpl);
            } else {
                push(white, tpl.substr(0, pa));
                push(orange, (firstFirst ? p1 : p2)->name);
                push(white, tpl.substr(pa + la, pb - pa - la));
                push(orange, (firstFirst ? p2 : p1)->name);
                push(white, tpl.substr(pb + lb));
            }
        }
    } else if (id2) {
        if (!p2) return;
        one(item->secondMarker, p2);
    } else if (id1) {
        if (!p1) return;
        one(item->firstMarker, p1);
    } else {
        return;
    }
    mUI->showAllWordBlock();
}

// ---------------------------------------------------------------- camera

float Ground::cameraSpeed(int type) {
    // The result is the camera step per axis and tick, not per second. Unknown types move as fast
    // as type 3.
    switch (type) {
        case 0:
        case 1: return 2;
        case 2: return 5;
        case 3: return 8;
        case 4: return 20;
        default: return 8;
    }
}

// Keeps the ball near the middle of the screen without showing anything beyond the map's edge. At
// scale 1 with a map 2000 wide, a screen 800 wide and the ball at x 1900, the target is 1900 -
// 1000 = 900 and the limit 1000 - 400 = 600. The camera stops at 600 and the layer's x becomes 400
// - 600 = -200.
void Ground::adjustCamera() {
    if (!mMap) return;
    eng::Vec2 b = ballPosition();
    eng::Size screen = screenSize();
    float s = mScale, mw = mMap->getMapWidth(), mh = mMap->getMapHeight();
    float tx = s * b.x - s * mw * 0.5f;
    float ty = s * b.y - s * mh * 0.5f;
    float lx = s * mw * 0.5f - screen.width * 0.5f;
    float ly = s * mh * 0.5f - screen.height * 0.5f;
    tx = std::min(std::max(tx, -lx), lx);
    ty = std::min(std::max(ty, -ly), ly);
    // A one-time cut for moments when the ball is placed elsewhere, such as a kick-off; following
    // it at normal speed would leave it off screen for a while.
    if (mCameraJump) {
        mCameraJump = false;
        mMap->cameraX = tx;
        mMap->cameraY = ty;
    } else {
        float v = cameraSpeed(mCameraType);
        // Limits the step to the target, so the camera cannot overshoot and jitter: at 597 with
        // speed 5 and target 600 it lands on 600.
        auto step = [v](float& c, float target) {
            if (c < target) c = std::min(c + v, target);
            else if (c > target) c = std::max(c - v, target);
        };
        step(mMap->cameraX, tx);
        step(mMap->cameraY, ty);
    }
    setPosition(screen.width * 0.5f - mMap->cameraX, screen.height * 0.5f - mMap->cameraY);
}

// Zoom requests are ignored while play is paused or over. mScale changes at once, so the camera
// works with the final scale while the layer still eases towards it, and the saved value is what
// the next CreateLayer starts with. groundMiddle and groundBig work the same way.
void Ground::groundSmall(eng::Ref*) {
    if (mMatchState != 1) return;
    mScale = GROUND_SMALL_SCALE;
    eng::UserDefault::getInstance()->setFloatForKey(kScaleKey, mScale);
    runAction(eng::ScaleTo::create(0.3f, mScale));
}

void Ground::groundMiddle(eng::Ref*) {
    if (mMatchState != 1) return;
    mScale = GROUND_MIDDLE_SCALE;
    eng::UserDefault::getInstance()->setFloatForKey(kScaleKey, mScale);
    runAction(eng::ScaleTo::create(0.3f, mScale));
}

void Ground::groundBig(eng::Ref*) {
    if (mMatchState != 1) return;
    mScale = GROUND_BIG_SCALE;
    eng::UserDefault::getInstance()->setFloatForKey(kScaleKey, mScale);
    runAction(eng::ScaleTo::create(0.3f, mScale));
}

// ---------------------------------------------------------------- animations

void Ground::playPhase(int tag, const char* prefix, int frames, float frameTime, const eng::Vec2& pos,
                       eng::FiniteTimeAction* after) {
    // Plays a frame animation on the UI under the given tag and then runs the follow-up action.
    // Removing the old sprite first leaves at most one for the tag.
    mUI->removeChildByTag(tag);
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setPosition(pos);
    mUI->addChild(sprite, 10000, tag);
    std::vector<eng::SpriteFrame*> list;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (int k = 1; k <= frames; ++k) {
        std::string name = std::string(prefix) + matchassets::padded(k, 4) + ".png";
        if (!cache->hasSpriteFrame(name)) break;
        list.push_back(cache->spriteFrameByName(name));
    }
    eng::FiniteTimeAction* play = nullptr;
    // The loop above stops at the first missing frame. A pause of the same length then replaces
    // the pictures, so the follow-up still runs on time; this matters because the goal and
    // half-time callbacks are what set the match going again.
    if (static_cast<int>(list.size()) == frames) {
        play = eng::Animate::create(eng::Animation::createWithSpriteFrames(list, frameTime));
    } else {
        ENG_LOGD("Ground", "frames of %s missing: timing only", prefix);
        play = eng::DelayTime::create(frameTime * static_cast<float>(frames));
    }
    sprite->runAction(eng::Sequence::create(play, after));
}

void Ground::PlayMatchStartAnimation() {
    eng::Size sz = screenSize();
    playPhase(kTagStartAni, "gr_ani_match_start_", 19, 0.03f, eng::Vec2(sz.width * 0.5f, sz.height / 3 + sz.height / 3),
              eng::CallFunc::create([this] { PlayMatchStartAnimationOver(); }));
}

void Ground::PlayMatchStartAnimationOver() { mUI->removeChildByTag(kTagStartAni, true); }

void Ground::FirstHalfOverAnimation() {
    AudioManager::share()->playEffectCenterOver();
    eng::Size sz = screenSize();
    playPhase(kTagFirstHalfAni, "gr_ani_firsthalf_over_", 17, 0.03f,
              eng::Vec2(sz.width * 0.5f, sz.height / 3 + sz.height / 3),
              eng::CallFunc::create([this] { FirstHalfOverAnimationOver(); }));
}

void Ground::FirstHalfOverAnimationOver() {
    mUI->removeChildByTag(kTagFirstHalfAni, true);
    // Skipped meanwhile: the replay stays over.
    if (mMatchState == 2) return;
    // The half and its frame 0 have to be set before the state becomes 1, so that the next tick
    // and the event below belong to the second half. Play is already running when the start
    // animation appears half a second later.
    updatePlayOrder(1);
    mMatchState = 1;
    mCameraJump = true;
    emit(ReplayEvent::SecondHalf);
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                    eng::CallFunc::create([this] { SecondHalfStartAnimation(); })));
}

void Ground::SecondHalfStartAnimation() {
    eng::Size sz = screenSize();
    playPhase(kTagSecondHalfAni, "gr_ani_secondhalf_start_", 18, 0.03f,
              eng::Vec2(sz.width * 0.5f, sz.height / 3 + sz.height / 3),
              eng::CallFunc::create([this] { SecondHalfStartAnimationOver(); }));
}

void Ground::SecondHalfStartAnimationOver() { mUI->removeChildByTag(kTagSecondHalfAni, true); }

void Ground::GoalinAnimation() {
    AudioManager::share()->playMusicGoalin();
    // Stops the ticks until GoalinAnimationOver, but does not reopen a replay that is already
    // over.
    if (mMatchState != 2) mMatchState = 0;
    emit(ReplayEvent::GoalAnimation);
    eng::Size sz = screenSize();
    playPhase(kTagGoalAni, "gr_ani_goalin_", 18, 0.05f, eng::Vec2(sz.width * 0.5f, sz.height * 0.5f),
              eng::Sequence::create(eng::DelayTime::create(3.f),
                                    eng::CallFunc::create([this] { GoalinAnimationOver(); })));
    // The pictures take 18 * 0.05 = 0.9 seconds and the wait after them 3, so the panel appears
    // after 1 second and goes at about 3.9. This action runs on the layer itself, while the one
    // above runs on the sprite in the UI.
    runAction(eng::Sequence::create(eng::DelayTime::create(1.f), eng::CallFunc::create([this] { showGoalinPanel(); })));
}

void Ground::GoalinAnimationOver() {
    // Music, sprite and panel are put back before the state is checked, so they are tidied up even
    // when the replay has ended meanwhile.
    AudioManager::share()->stopBackgroundMusic();
    AudioManager::share()->playGroundBackgroundMusic();
    mUI->removeChildByTag(kTagGoalAni, true);
    hideGoalinPanel();
    mCameraJump = true;
    // Skipped meanwhile: the replay stays over.
    if (mMatchState == 2) return;
    if (mHalfEndPending) {
        // endOfHalf sets the state itself, so returning here keeps it from being overwritten with
        // 1.
        endOfHalf();
        return;
    }
    mMatchState = 1;
}

// Needs the panel sprite to exist already as a child of the UI and does nothing without it. The
// texts are built anew from MatchData each time, so they show the latest goal.
void Ground::showGoalinPanel() {
    auto* panel = dynamic_cast<eng::Sprite*>(mUI->getChildByTag(kTagGoalPanel));
    if (!panel) return;
    eng::Size sz = screenSize();
    panel->setVisible(true);
    panel->setPosition(sz.width * 0.5f - 30, sz.height * 0.5f);
    eng::Vec2 p = panel->getPosition();
    MatchData* md = MatchData::share();
    for (int tag : {kTagPanelScore, kTagPanelTeam, kTagPanelScorer}) mUI->removeChildByTag(tag, true);
    MLabel* score = MLabel::create(std::to_string(md->getLiveHomeScore()) + ":" + std::to_string(md->getLiveAwayScore()),
                                   "Arial", 60);
    score->setColor(eng::Color3B(255, 204, 0));
    score->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    score->setPosition(p.x + 35, p.y + 100);
    mUI->addChild(score, 10001, kTagPanelScore);
    MLabel* team = MLabel::create(md->getScorerTeamName(), "Arial", 30);
    team->setColor(eng::Color3B(255, 102, 0));
    team->setAnchorPoint(eng::Vec2(0, 0.5f));
    team->setPosition(p.x, p.y - 130);
    mUI->addChild(team, 10002, kTagPanelTeam);
    MLabel* scorer = MLabel::create(md->getScorerName(), "Arial", 30);
    scorer->setColor(eng::Color3B(255, 255, 0));
    scorer->setAnchorPoint(eng::Vec2(0, 0.5f));
    // Placed right behind the team name, so that label has to be built first. With p.x = 370 and a
    // team label 120 wide, the scorer starts at 495.
    scorer->setPosition(p.x + 5 + team->getContentSize().width, p.y - 130);
    mUI->addChild(scorer, 10003, kTagPanelScorer);
}

void Ground::hideGoalinPanel() {
    if (auto* panel = dynamic_cast<eng::Sprite*>(mUI->getChildByTag(kTagGoalPanel))) panel->setVisible(false);
    for (int tag : {kTagPanelScore, kTagPanelTeam, kTagPanelScorer}) mUI->removeChildByTag(tag, true);
}

// Takes the replay back to the start of the first half on the existing nodes. mMatchState is not
// changed here, so ticks run afterwards only if it is 1 or is set to 1 elsewhere.
void Ground::restartReplay() {
    stopAllActions();
    // stopAllActions reaches only the layer's own actions. The phase sprites live in the UI and
    // carry their own callbacks, so they are removed too; a leftover one could otherwise end or
    // resume the new run.
    for (int tag : {kTagStartAni, kTagFirstHalfAni, kTagSecondHalfAni, kTagGoalAni}) mUI->removeChildByTag(tag, true);
    hideGoalinPanel();
    clearSkillAnimations();
    mAccumulator = 0;
    // An old goal or half end still pending would otherwise fire during the new run.
    mGoalPending = false;
    mGoalTicks = 0;
    mHalfEndPending = false;
    mCameraJump = true;
    mCameraType = 0;
    // A zoom that was cut off by stopAllActions would leave the layer at an in-between scale that
    // does not match the camera limits.
    setScale(mScale);
    if (Ball* b = ball()) {
        b->reset();
        b->getNode()->setVisible(true);
    }
    MatchData::share()->clearScore();
    // Comes after the ball's reset, because the field players turn towards the ball.
    resetPlayer();
    updatePlayOrder(0);
}
