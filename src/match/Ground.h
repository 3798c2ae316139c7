#pragma once
// The pitch layer of the match screen and the engine that plays the replay
// store back: one tick per 0.025 s plays one frame of the battle log (game
// and skill events, 22 players, the ball, depth order, animations, camera,
// clock); then half time, the second half and full time. Also the camera
// that follows the ball within the map, the three zoom levels and the
// kick-off, half-time and goal animations.
//
// Drive it from the frame loop (the scheduled update) or directly: tick()
// plays exactly one tick.
#include <functional>
#include <string>
#include <vector>

#include "eng/Actions.h"
#include "framework/LBase.h"
#include "match/ReplayEvents.h"
#include "net/MDispatchDelegate.h"

class MatchUI;
class Map;
class FeetCircle;
class SkillAnimation;
class Player;
class Ball;

class Ground : public LBase, public MDispatchDelegate {
public:
    static const int G_WIDTH = 2540;
    static const int G_HEIGHT = 1360;
    static const int G_ORIGIN_X = 1517;
    static const int G_ORIGIN_Y = G_HEIGHT - 68;
    static constexpr float GROUND_SMALL_SCALE = 0.6f;
    static constexpr float GROUND_MIDDLE_SCALE = 0.8f;
    static constexpr float GROUND_BIG_SCALE = 1.0f;
    static constexpr float kTickSeconds = 0.025f;
    static constexpr int kLastFrame = 2250;
    static constexpr int kGoalDelayTicks = 50;
    // Children of the match screen.
    enum { kTagStartAni = 0, kTagFirstHalfAni = 1, kTagSecondHalfAni = 2, kTagGoalAni = 3, kTagGoalPanel = 4,
           kTagPanelScore = 6, kTagPanelTeam = 7, kTagPanelScorer = 8 };

    // The current frame of the half.
    static int mGameFrame;

    static Ground* create(MatchUI* ui);
    ~Ground() override;
    bool initWithUI(MatchUI* ui);
    void CreateLayer() override;
    void registerWithTouchDispatcher() override;

    // The engine frame: runs a tick once 0.025 s have gathered.
    void update(float dt) override;
    // One tick now (state 1 only); false when the replay is not playing.
    bool tick(float dt = kTickSeconds);

    void updatePlayOrder(int order);
    int getPlayOrder() const { return mPlayOrder; }
    void setMatchState(int s) { mMatchState = s; }
    int getMatchState() const { return mMatchState; }
    void setCameraType(int t) { mCameraType = t; }
    int getCameraType() const { return mCameraType; }
    float getScale() const { return mScale; }
    bool isGoalPending() const { return mGoalPending; }
    int getGoalTicks() const { return mGoalTicks; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmd_GetReport_Callback();
    std::string getCurrentTime() const;
    static std::string clockText(int frame, int order);

    // Steps of a tick.
    void doGameEvent(double = 0);
    void doSkillEvent(double = 0);
    void doPlayerAction(double = 0);
    void doGoalKeeperAction(double = 0);
    void doBallAction(double = 0);
    void player_Sort();
    void resetPlayer();
    void resetPlayerDirectionToBall();
    void updateSkillAnimation(float dt);
    void updateReportContent(int kind, int id1, int id2);

    // Camera and zoom.
    void adjustCamera();
    void groundSmall(eng::Ref*);
    void groundMiddle(eng::Ref*);
    void groundBig(eng::Ref*);
    static float cameraSpeed(int type);

    // Phase animations.
    void PlayMatchStartAnimation();
    void PlayMatchStartAnimationOver();
    void FirstHalfOverAnimation();
    void FirstHalfOverAnimationOver();
    void SecondHalfStartAnimation();
    void SecondHalfStartAnimationOver();
    void GoalinAnimation();
    void GoalinAnimationOver();
    void showGoalinPanel();
    void hideGoalinPanel();

    // Back to frame 0 of the first half with every piece of replay state
    // cleared (the result screen's replay).
    void restartReplay();

    // Layer position of a screen point.
    static eng::Vec2 toLayer(double sx, double sy) {
        return eng::Vec2(static_cast<float>(G_ORIGIN_X + sx), static_cast<float>(G_ORIGIN_Y - sy));
    }
    eng::Vec2 ballPosition() const;
    Ball* ball() const;
    Map* getMap() const { return mMap; }
    eng::Node* getPlayerLayer() const { return mPlayerLayer; }
    FeetCircle* getRing() const { return mRing; }
    const std::vector<SkillAnimation*>& skillAnimations() const { return mSkillAnims; }
    MatchUI* getMatchUI() const { return mUI; }

    void setObserver(ReplayObserver* o) { mObserver = o; }
    // Called when the second half ends (opens the results).
    static void setResultsOpener(std::function<void()> fn);
    static void openResults();

private:
    Ground() = default;
    void createPlayerLayer();
    void endOfHalf();
    void emit(ReplayEvent::Kind k, const std::string& text = std::string(), int a = 0, int b = 0, int id = 0,
              int value = 0, const std::string& team = std::string());
    void playPhase(int tag, const char* prefix, int frames, float frameTime, const eng::Vec2& pos,
                   eng::FiniteTimeAction* after);
    void clearSkillAnimations();

    MatchUI* mUI = nullptr;
    int mPlayOrder = 0;
    int mMatchState = 0;
    int mCameraType = 0;
    float mScale = 1.f;
    FeetCircle* mRing = nullptr;  // retained
    Map* mMap = nullptr;
    eng::Node* mPlayerLayer = nullptr;
    bool mGoalPending = false;
    int mGoalTicks = 0;
    bool mCameraJump = true;
    bool mHalfEndPending = false;
    std::vector<SkillAnimation*> mSkillAnims;  // owned
    ReplayObserver* mObserver = nullptr;
    static float mAccumulator;
};
