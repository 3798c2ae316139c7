#pragma once
// A player on the replay pitch: seven layered sprites cut from one atlas
// (shadow, body, head, socks, shoes, pants, shirt), chosen by the current
// action, the facing direction (eight, three of them drawn mirrored), the
// kit colours and the animation frame; a name label and two small bars over
// the head. PlayerManager owns the 22 players and the frame tables;
// FeetCircle is the ring under the ball holder.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "eng/Node.h"
#include "eng/Sprite.h"
#include "match/KitPacks.h"
#include "match/MatchAssets.h"

class MLabel;

// One animated action of the keyframe table.
struct Action_Keyframe {
    std::string key;
    int totalTicks = 0;
    std::string extra;  // read, used by nothing
    int endMode = 2;
    std::vector<int> ticks;  // the keyframe ticks where the next frame shows
};

// The two bars over a player's head.
struct HeadComponents {
    eng::Node* container = nullptr;  // retained
    eng::Sprite* firstFrame = nullptr;
    eng::Sprite* firstValue = nullptr;
    eng::Sprite* secondFrame = nullptr;
    eng::Sprite* secondValue = nullptr;
    void build();
    void release();
    void setNLPercent(float second);
};

class Player : public eng::Ref {
public:
    // Action keys.
    static const std::string A_STAND, A_WB_MOVE_S, A_WB_MOVE_F, A_HB_MOVE_S, A_HB_MOVE_F, A_SHORT_PASS,
        A_LONG_PASS_R, A_LONG_PASS_L, A_PBXQ, A_GUOREN, A_DQZSHR, A_SHOOT_B_R, A_SHOOT_B_L, A_SHOOT_TS, A_TQ,
        A_KEEP_GOAL, A_HX_PQ_R, A_HX_PQ_L, A_GK_YDBQ, A_LEG_INTERCEPT, A_TACKLE, A_PDJQ_R, A_PDJQ_L,
        A_CHEST_STOP_BALL_R, A_CHEST_STOP_BALL_L, A_SD, A_SDQS, A_PQBQQS_R, A_PQBQQS_L, A_QZ, A_WALK_BACKWARDS,
        A_XCP_R, A_XCP_L, A_CQQS, A_TURNBACK, A_GK_KQ, A_GK_STAND, A_H_PH, A_TS_R, A_TS_L;

    static constexpr int kLayers = 7;

    // kind 1 field player, 2 goalkeeper. Not autoreleased.
    static Player* create(int kind);
    ~Player() override;

    void build();
    void setAction(const std::string& key);
    const std::string& getAction() const { return mAction; }
    void setDirection(int d) { mDirection = d; }
    int getDirection() const { return mDirection; }
    void turnAround();
    void autoDir(const eng::Vec2& target, const eng::Vec2& from);
    static int getDirByAngle(float degrees);

    void showLocation(const eng::Vec2& p);
    void setName(const std::string* name);
    void showComponents(float first, float second);
    void hideComponents();

    void doFeetCircle();
    void formatData();
    void nextFrame();

    // Kit: body, head, shirt, pants, shoes, socks.
    void setColors(int body, int head, int shirt, int pants, int shoes, int socks);
    int kind() const { return mKind; }
    int getId() const { return mId; }
    void setId(int id) { mId = id; }
    int getStarLevel() const { return mStarLevel; }
    void setStarLevel(int s) { mStarLevel = s; }
    bool isBallHolder() const { return mBallHolder; }
    bool isMirrored() const { return mMirrored; }
    int getFrameIndex() const { return mFrameIndex; }
    const std::vector<const Frame_Data*>& currentFrames() const { return mCurrentFrames; }
    // The layer keys of the current action, direction and kit.
    std::vector<std::string> layerKeys() const;

    eng::SpriteBatchNode* getBody() const { return mBody; }
    MLabel* getNameLabel() const { return mNameLabel; }
    eng::Node* getHeadComponents() const { return mHead.container; }

    static constexpr int kVerticalOffset = -68;

private:
    explicit Player(int kind);
    void placeLayer(eng::Sprite* s, const Frame_Data* f) const;

    int mFrameTimer = 0;
    int mFrameCount = 0;
    int mFrameIndex = 0;
    int mKeyframeTicks = 0;
    std::string mAction;
    int mDirection = 0;
    bool mMirrored = false;
    const std::string* mName = nullptr;
    int mKind = 1;
    int mStarLevel = 0;
    int mId = 0;
    int mBodyColor = 2, mHeadColor = 2, mShirtColor = 7, mPantsColor = 7, mShoesColor = 7, mSocksColor = 2;
    int mVerticalOffset = kVerticalOffset;
    bool mBallHolder = false;
    MLabel* mNameLabel = nullptr;  // retained
    HeadComponents mHead;
    std::vector<const Frame_Data*> mCurrentFrames;
    std::vector<int> mCurrentLayers;  // layer index of each current frame
    eng::SpriteBatchNode* mBody = nullptr;  // retained
};

class PlayerManager {
public:
    static PlayerManager* share();
    static void destroy();
    // Joins a kit parse a match load started and nothing took, keeping the
    // store's loaded tables (nothing when there is no store).
    static void endKitParse();

    void load();
    void loadData_GoalKeeperFrame();
    void loadData_FeetCircle();
    void loadData_Ani();
    // Draws the kits (two draws of Utils::random) and reads the field-player
    // pack of the drawn pair: the one preparePlayerFrames parsed, else here.
    void loadData_PlayerFrame();
    // Starts parsing both field-player packs off the frame thread (see
    // KitPacks.h), unless the tables are loaded already.
    void preparePlayerFrames();
    bool preparingPlayerFrames() const { return mKitParse.busy(); }
    void loadPlayerTexture();
    void loadOffPlayerTexture();
    void clearPlayerVec();
    // Deletes the players; the frame tables stay.
    void releasePlayers();

    Player* getPlayer(int id) const;
    const std::vector<Frame_Data>* getPlayerFrameDataVec(const std::string& key) const;
    const std::vector<Frame_Data>* getGoalKeeperFrameDataVec(const std::string& key) const;
    const Action_Keyframe* getActionKeyframe(const std::string& key) const;
    const Frame_Data* getFeetFrame(const std::string& name) const;
    void run();

    std::vector<Player*>& fieldPlayers() { return mPlayers; }
    std::vector<Player*>& keepers() { return mKeepers; }
    const std::array<int, 5>& homeKit() const { return mHomeKit; }
    const std::array<int, 5>& awayKit() const { return mAwayKit; }
    const std::string& playerAtlas() const { return mPlayerAtlas; }
    const std::string& keeperAtlas() const { return mKeeperAtlas; }
    const std::string& ringAtlas() const { return mRingAtlas; }
    const std::string& playerPack() const { return mPlayerPack; }
    size_t feetFrameCount() const { return mFeetFrame_Map.size(); }

    // Index 0 shadow, 1 body, ... 6 shirt, by the key's first letter.
    static int layerOfKey(const std::string& key);

private:
    PlayerManager() = default;
    static const std::vector<Frame_Data>* find(const std::array<FrameTableMap, 7>& t, const std::string& key);

    std::vector<Player*> mPlayers;  // owned
    std::vector<Player*> mKeepers;  // owned
    bool mLoaded = false;
    bool mFieldLoaded = false;
    std::string mPlayerAtlas, mKeeperAtlas, mRingAtlas, mPlayerPack;
    std::array<int, 5> mHomeKit{{2, 2, 7, 7, 7}};
    std::array<int, 5> mAwayKit{{2, 2, 8, 8, 8}};
    std::array<FrameTableMap, 7> mPlayerFrames;  // by layer index
    std::array<FrameTableMap, 7> mGKFrames;
    std::map<std::string, Action_Keyframe> mActionKeyframe_Map;
    std::map<std::string, Frame_Data> mFeetFrame_Map;
    KitPackParse mKitParse;
};

// The animated ring under the ball holder.
class FeetCircle : public eng::Ref {
public:
    static FeetCircle* create();
    ~FeetCircle() override;
    void build();
    void showLocation(const eng::Vec2& p);
    void nextFrame();
    eng::SpriteBatchNode* getNode() const { return mNode; }
    int currentFrame() const { return mCurrent; }

private:
    FeetCircle() = default;
    int mFrameCount = 0;
    int mCurrent = 0;
    eng::SpriteBatchNode* mNode = nullptr;  // retained
};
