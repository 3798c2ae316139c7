/*
 * Draws the footballers as stacks of picture layers and steps their animation. PlayerManager holds
 * the frame tables, the keyframes and the player lists, and its loading has to come before
 * Player::build for real frames to be found. A call of run takes the listed players through
 * nextFrame, which moves the frame index, lets formatData pick the frames for the action and
 * direction, and puts them on the body's sprites. Players keep pointers into the manager's tables,
 * so those must outlive them. FeetCircle takes its frames from the same manager but is stepped by
 * itself.
 */
#include "match/Player.h"

#include <cmath>
#include <cstdlib>

#include <tinyxml.h>

#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/Texture.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "framework/XmlUtil.h"
#include "match/FGLoadManager.h"
#include "widgets/MLabel.h"

// These strings are data keys: layerKeys builds them into the frame names and nextFrame looks
// keyframes up by them, so a changed value no longer finds its entries in the loaded files.
const std::string Player::A_STAND = "1", Player::A_WB_MOVE_S = "2", Player::A_WB_MOVE_F = "3",
                  Player::A_HB_MOVE_S = "4", Player::A_HB_MOVE_F = "5", Player::A_SHORT_PASS = "6",
                  Player::A_LONG_PASS_R = "7", Player::A_LONG_PASS_L = "7b", Player::A_PBXQ = "8",
                  Player::A_GUOREN = "9", Player::A_DQZSHR = "10", Player::A_SHOOT_B_R = "11",
                  Player::A_SHOOT_B_L = "11b", Player::A_SHOOT_TS = "12", Player::A_TQ = "13",
                  Player::A_KEEP_GOAL = "14", Player::A_HX_PQ_R = "15", Player::A_HX_PQ_L = "15b",
                  Player::A_GK_YDBQ = "16", Player::A_LEG_INTERCEPT = "17", Player::A_TACKLE = "18",
                  Player::A_PDJQ_R = "19", Player::A_PDJQ_L = "19b", Player::A_CHEST_STOP_BALL_R = "20",
                  Player::A_CHEST_STOP_BALL_L = "20b", Player::A_SD = "21", Player::A_SDQS = "22",
                  Player::A_PQBQQS_R = "23", Player::A_PQBQQS_L = "23b", Player::A_QZ = "24",
                  Player::A_WALK_BACKWARDS = "25", Player::A_XCP_R = "26", Player::A_XCP_L = "26b",
                  Player::A_CQQS = "27", Player::A_TURNBACK = "28", Player::A_GK_KQ = "29",
                  Player::A_GK_STAND = "30", Player::A_H_PH = "31", Player::A_TS_R = "32", Player::A_TS_L = "32b";

namespace {

constexpr int kLabelHideTag = 7301;
constexpr int kComponentsTag = 7302;

// Answers null when the atlas has no such frame, which the callers check. The anchor at the left
// end makes a bar scaled in x shrink towards the left.
eng::Sprite* barSprite(const char* name) {
    const Frame_Data* f = FGLoadManager::share()->getFrameData(name);
    if (!f) return nullptr;
    eng::Sprite* s = matchassets::regionSprite(matchassets::atlasTexture(FGLoadManager::share()->getAtlasPath()),
                                               f->rect());
    s->setAnchorPoint(eng::Vec2(0, 0.5f));
    return s;
}

}  // namespace

// ---------------------------------------------------------------- HeadComponents

void HeadComponents::build() {
    container = eng::Node::create();
    container->retain();
    container->setVisible(false);
    firstFrame = barSprite("progress_frame_v2");
    firstValue = barSprite("progress_value_v2");
    secondFrame = barSprite("progress_frame_v2");
    secondValue = barSprite("progress_value2_v2");
    float w = firstFrame ? firstFrame->getContentSize().width : 0.f;
    if (firstFrame) {
        firstFrame->setPosition(-w / 2, 0);
        container->addChild(firstFrame);
    }
    if (firstValue) {
        firstValue->setPosition(-w / 2, 0);
        container->addChild(firstValue);
    }
    if (secondFrame) {
        secondFrame->setScale(0.8f);
        // Uses the scaled width to centre the smaller bar: a frame 100 wide starts at -0.8 * 100 /
        // 2 = -40.
        secondFrame->setPosition(-0.8f * secondFrame->getContentSize().width / 2, -5);
        container->addChild(secondFrame);
    }
    if (secondValue) {
        secondValue->setPosition(secondFrame ? secondFrame->getPosition() : eng::Vec2(0, -5));
        container->addChild(secondValue);
    }
}

void HeadComponents::release() {
    if (container) container->release();
    container = nullptr;
}

// The value is scaled relative to its frame: with the frame at 0.8, a second of 0.5 gives 0.8 *
// 0.5 = 0.4 in x and 0.8 in y.
void HeadComponents::setNLPercent(float second) {
    if (secondFrame && secondValue && second < 1) {
        secondValue->setScaleX(secondFrame->getScaleX() * second);
        secondValue->setScaleY(secondFrame->getScaleY());
    }
}

// ---------------------------------------------------------------- Player

Player::Player(int kind) : mKind(kind) {
    // From here on the name label exists, if only with an empty text; showLocation and
    // doFeetCircle use it without a check.
    mNameLabel = MLabel::create("", "Arial Bold", 22);
    mNameLabel->retain();
    mHead.build();
}

// Not autoreleased: the caller holds the first reference, and for players in the manager's lists
// releasePlayers gives it up.
Player* Player::create(int kind) { return new Player(kind); }

// Label, bars and body hang under nodes that the player does not own. They are taken out there
// first, or the parent's reference would keep them on screen after the player is gone.
Player::~Player() {
    if (mNameLabel) {
        mNameLabel->removeFromParent();
        mNameLabel->release();
    }
    if (mHead.container) mHead.container->removeFromParent();
    mHead.release();
    if (mBody) {
        mBody->removeFromParent();
        mBody->release();
    }
}

// The numbers become part of the frame keys, so a change shows once formatData runs again.
void Player::setColors(int body, int head, int shirt, int pants, int shoes, int socks) {
    mBodyColor = body;
    mHeadColor = head;
    mShirtColor = shirt;
    mPantsColor = pants;
    mShoesColor = shoes;
    mSocksColor = socks;
}

// Positions are relative to the player's own point. With a5 = 3 and a7 = 40 the left edge lies at
// -20 - 3 = -23; with a6 = -2, a8 = 60 and no vertical offset the top lies at 58.
void Player::placeLayer(eng::Sprite* s, const Frame_Data* f) const {
    s->setTextureRect(f->rect());
    s->setAnchorPoint(eng::Vec2(0, 1));
    s->setPosition(static_cast<float>(-(f->a7 / 2) - f->a5), static_cast<float>(f->a6 + f->a8 + mVerticalOffset));
}

// Makes a fresh body, with kind 2 taking the keeper's atlas and any other the field players'. The
// new node is not attached to a parent here, so after a rebuild the caller has to add it again.
// Sprites are tagged with their layer number, by which nextFrame finds them.
void Player::build() {
    PlayerManager* pm = PlayerManager::share();
    eng::Texture2D* tex = matchassets::atlasTexture(mKind == 2 ? pm->keeperAtlas() : pm->playerAtlas());
    if (mBody) {
        mBody->removeFromParent();
        mBody->release();
    }
    mBody = eng::SpriteBatchNode::createWithTexture(tex, 29);
    mBody->retain();
    formatData();
    // Without the atlas one layer (the body, else the first) stands in for
    // the player as a labelled box; the others stay blank, so a player is
    // one box rather than a stack of overlapping ones.
    bool missing = matchassets::isPlaceholder(tex);
    size_t standIn = 0;
    for (size_t i = 0; i < mCurrentLayers.size(); ++i)
        if (mCurrentLayers[i] == 1) standIn = i;
    for (size_t i = 0; i < mCurrentFrames.size(); ++i) {
        const Frame_Data* f = mCurrentFrames[i];
        eng::Sprite* s = missing && i == standIn ? matchassets::missingSprite(f->name, f->rect().size, tex)
                                                 : matchassets::regionSprite(tex, f->rect());
        placeLayer(s, f);
        mBody->addChild(s, 0, mCurrentLayers[i]);
    }
    if (missing && mCurrentFrames.empty()) {
        // No frame table either: a player-sized box standing on the player's point.
        const std::string& atlas = mKind == 2 ? pm->keeperAtlas() : pm->playerAtlas();
        eng::Sprite* s = matchassets::missingSprite(atlas.empty() ? std::string(mKind == 2 ? "keeper" : "player") : atlas,
                                                    eng::Size(40, 60), tex);
        s->setAnchorPoint(eng::Vec2(0.5f, 0));
        // The tag lies one past the last layer number, so nextFrame's lookup by layer does not
        // touch this box.
        mBody->addChild(s, 0, kLayers);
    }
}

// Setting the running action again changes nothing, so callers may repeat it without throwing the
// animation back to its first frame.
void Player::setAction(const std::string& key) {
    if (key == mAction) return;
    mAction = key;
    mFrameIndex = 0;
    mKeyframeTicks = 0;
    // The new action's frames (and their count) from now on.
    formatData();
}

void Player::turnAround() {
    if (mDirection >= 0 && mDirection <= 7) mDirection = (mDirection + 4) % 8;
}

// The sign is turned because y grows upwards here while getDirByAngle counts the other way. A
// target straight above gives -90 and direction 4, one straight below 90 and direction 0, one to
// the right 0 and direction 2. Equal points also give direction 2.
void Player::autoDir(const eng::Vec2& target, const eng::Vec2& from) {
    double angle = -std::atan2(static_cast<double>(target.y - from.y), static_cast<double>(target.x - from.x)) *
                   180.0 / M_PI;
    mDirection = getDirByAngle(static_cast<float>(angle));
}

// Eight sectors of 45 degrees, written out for negative and positive angles from -337.5 to 382.5;
// anything outside gives 0. Neighbours share their border and the first test wins: 22.5 fits both
// 2 and 1 and gives 2.
int Player::getDirByAngle(float a) {
    auto in = [a](float lo, float hi) { return a >= lo && a <= hi; };
    if (in(-112.5f, -67.5f) || in(247.5f, 292.5f)) return 4;
    if (in(-67.5f, -22.5f) || in(292.5f, 337.5f)) return 3;
    if (in(-22.5f, 22.5f) || in(337.5f, 382.5f)) return 2;
    if (in(22.5f, 67.5f) || in(-337.5f, -292.5f)) return 1;
    if (in(67.5f, 112.5f) || in(-292.5f, -247.5f)) return 0;
    if (in(112.5f, 157.5f) || in(-247.5f, -202.5f)) return 7;
    if (in(157.5f, 202.5f) || in(-202.5f, -157.5f)) return 6;
    if (in(202.5f, 247.5f) || in(-157.5f, -112.5f)) return 5;
    return 0;
}

// Label and bars are placed in the same coordinates as the body, not relative to it, so the three
// need the same parent. For y 300 and an offset of 10 the label goes to 275 and the bars to 310.
void Player::showLocation(const eng::Vec2& p) {
    if (mBody) mBody->setPosition(p);
    mNameLabel->setPosition(p.x, p.y - mVerticalOffset - 15);
    if (mHead.container) mHead.container->setPosition(p.x, p.y - mVerticalOffset + 20);
}

// Keeps the pointer, not a copy, so the string must live as long as the player uses it; null gives
// an empty name. A new label takes over the old one's position, parent and z order and starts
// hidden until doFeetCircle shows it. The star level has to be set before, as the colour is chosen
// here.
void Player::setName(const std::string* name) {
    mName = name;
    MLabel* label = MLabel::create(name ? *name : std::string(), "Arial Bold", 22);
    label->createShadowLabel(eng::Color3B::BLACK);
    label->setShadowOpacity(255);
    static const eng::Color3B kStarColors[] = {{255, 255, 255}, {102, 255, 153}, {51, 153, 255},
                                               {204, 153, 255}, {255, 102, 0},   {204, 204, 0}};
    if (mStarLevel >= 1 && mStarLevel <= 6) label->setColor(kStarColors[mStarLevel - 1]);
    label->setVisible(false);
    label->retain();
    if (mNameLabel) {
        label->setPosition(mNameLabel->getPosition());
        if (eng::Node* parent = mNameLabel->getParent()) {
            parent->addChild(label, mNameLabel->getZOrder());
            mNameLabel->removeFromParent();
        }
        mNameLabel->release();
    }
    mNameLabel = label;
}

// A call while the bars are visible updates their values without restarting the timer. Otherwise
// they grow for 0.2 seconds, stay for 2 and are then handed to hideComponents.
void Player::showComponents(float first, float second) {
    eng::Node* c = mHead.container;
    if (!c) return;
    if (!c->isVisible()) {
        c->setVisible(true);
        c->setScale(0);
        auto* seq = eng::Sequence::create(eng::ScaleTo::create(0.2f, 2.0f), eng::DelayTime::create(2.0f),
                                          eng::CallFunc::create([this] { hideComponents(); }));
        seq->setTag(kComponentsTag);
        c->runAction(seq);
    }
    if (first < 1 && mHead.firstValue) mHead.firstValue->setScaleX(first);
    mHead.setNLPercent(second);
}

// The final Hide matters: showComponents starts a new display only when the container is
// invisible.
void Player::hideComponents() {
    if (!mHead.container) return;
    mHead.container->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 0.f), eng::Hide::create()));
}

void Player::doFeetCircle() {
    const std::string& a = mAction;
    bool holds = a == A_HB_MOVE_S || a == A_HB_MOVE_F || a == A_SHORT_PASS || a == A_LONG_PASS_R ||
                 a == A_SHOOT_B_R || a == A_SHOOT_TS || a == A_CHEST_STOP_BALL_R;
    if (holds) {
        mBallHolder = true;
        // Cancels a hide still pending from the last loss of the ball, or the name would vanish
        // while the player holds it again.
        mNameLabel->stopAllActions();
        mNameLabel->setVisible(true);
    } else {
        mBallHolder = false;
        // One pending hide at a time, or it would be put off for ever.
        if (mNameLabel->isVisible() && !mNameLabel->getActionByTag(kLabelHideTag)) {
            auto* seq = eng::Sequence::create(eng::DelayTime::create(2.0f), eng::Hide::create());
            seq->setTag(kLabelHideTag);
            mNameLabel->runAction(seq);
        }
    }
}

// Directions 5 to 7 use the pictures of 3 to 1, which nextFrame mirrors: 8 - 6 = 2. Action "2",
// direction 6 and shirt 5 give "c5_a2_r2". The list order must agree with layerOfKey, because
// formatData takes the index as the layer number.
std::vector<std::string> Player::layerKeys() const {
    int d = mDirection;
    if (d >= 5 && d <= 7) d = 8 - d;
    std::string base = "_a" + mAction + "_r" + std::to_string(d);
    auto n = [](int v) { return std::to_string(v); };
    return {"r2" + base,
            "b" + n(mBodyColor) + base,
            "h" + n(mHeadColor) + base,
            "w" + n(mSocksColor) + base,
            "s" + n(mShoesColor) + base,
            "p" + n(mPantsColor) + base,
            "c" + n(mShirtColor) + base};
}

// Picks one frame per layer for the present action, direction and frame index. A layer with no
// table or with too few frames is left out, so the frame and layer lists run in parallel but may
// be shorter than kLayers. The pointers stay good until the manager clears its tables.
void Player::formatData() {
    mMirrored = mDirection >= 5 && mDirection <= 7;
    PlayerManager* pm = PlayerManager::share();
    std::vector<std::string> keys = layerKeys();
    mCurrentFrames.clear();
    mCurrentLayers.clear();
    // The least length of the body layers: an action without keyframes cycles
    // through the frames that every layer has.
    int count = -1;
    for (int i = 0; i < kLayers; ++i) {
        const std::vector<Frame_Data>* list =
            mKind == 2 ? pm->getGoalKeeperFrameDataVec(keys[i]) : pm->getPlayerFrameDataVec(keys[i]);
        if (!list) continue;
        int len = static_cast<int>(list->size());
        // Layer 0 does not count: if the others have 8, 8 and 6 frames the result is 6, even when
        // layer 0 has a single one.
        if (i >= 1 && (count < 0 || len < count)) count = len;
        if (mFrameIndex < len) {
            mCurrentFrames.push_back(&(*list)[mFrameIndex]);
            mCurrentLayers.push_back(i);
        }
    }
    mFrameCount = count < 0 ? 0 : count;
}

// One tick of animation. An action with keyframes moves on at the listed ticks: with ticks 3 and 6
// and a total of 9 it shows frame 0, then 1 from tick 3 and 2 from tick 6. At 9 it starts over, or
// with end mode 1 changes to standing, whose frames are placed by the next call.
void Player::nextFrame() {
    doFeetCircle();
    const Action_Keyframe* kf = PlayerManager::share()->getActionKeyframe(mAction);
    if (kf) {
        ++mKeyframeTicks;
        if (mKeyframeTicks >= kf->totalTicks) {
            if (kf->endMode == 1) {
                setAction(A_STAND);
                return;
            }
            mKeyframeTicks = 0;
            mFrameIndex = 0;
            formatData();
        }
        for (int t : kf->ticks) {
            if (t == mKeyframeTicks) {
                ++mFrameIndex;
                formatData();
                break;
            }
        }
    } else {
        // Without keyframes the frame changes at every second call and wraps at the length
        // formatData found.
        ++mFrameTimer;
        if (mFrameTimer > 1) {
            mFrameTimer = 0;
            ++mFrameIndex;
            if (mFrameIndex >= mFrameCount) mFrameIndex = 0;
            formatData();
        }
    }
    if (!mBody) return;
    for (size_t i = 0; i < mCurrentFrames.size(); ++i)
        if (auto* s = static_cast<eng::Sprite*>(mBody->getChildByTag(mCurrentLayers[i])))
            placeLayer(s, mCurrentFrames[i]);
    // The whole body is flipped about x 0, which is the player's point, so the layers keep their
    // places relative to each other.
    mBody->setScaleX(mMirrored ? -1.f : 1.f);
}

// ---------------------------------------------------------------- PlayerManager

namespace {
PlayerManager* gPlayerManager = nullptr;
}

PlayerManager* PlayerManager::share() {
    if (!gPlayerManager) gPlayerManager = new PlayerManager();
    return gPlayerManager;
}

void PlayerManager::endKitParse() {
    if (gPlayerManager) gPlayerManager->mKitParse.clear();
}

// The next share() makes a new manager, so pointers got from the old one must not be used after
// this.
void PlayerManager::destroy() {
    if (gPlayerManager) gPlayerManager->clearPlayerVec();
    delete gPlayerManager;
    gPlayerManager = nullptr;
}

int PlayerManager::layerOfKey(const std::string& key) {
    switch (key.empty() ? '\0' : key[0]) {
        case 'r': return 0;
        case 'b': return 1;
        case 'h': return 2;
        case 'w': return 3;
        case 's': return 4;
        case 'p': return 5;
        case 'c': return 6;
        default: return -1;
    }
}

namespace {

// Atlas and tables are written after both loading and parsing have worked; on failure the caller's
// values stay as they were.
bool readFrameTables(const std::string& file, std::string& atlas, std::array<FrameTableMap, 7>& tables) {
    std::string bytes;
    KitPack pack;
    if (!matchassets::loadXml(file, bytes, "MatchAssets") || !parseKitPack(bytes, file, pack)) return false;
    atlas = std::move(pack.atlas);
    tables = std::move(pack.frames);
    return true;
}

// The two kit pairs the draw picks from, by their pack.
const char* const kPackC7C8 = "ground/common_30_0903_c7c8.xml";
const char* const kPackC5C7 = "ground/common_30_0903_c5c7.xml";

}  // namespace

void PlayerManager::load() {
    if (mLoaded) return;
    loadData_GoalKeeperFrame();
    loadData_FeetCircle();
    loadData_Ani();
    mLoaded = true;
}

void PlayerManager::loadData_GoalKeeperFrame() {
    for (auto& t : mGKFrames) t.clear();
    readFrameTables("ground/common_pack_goalkeeper.xml", mKeeperAtlas, mGKFrames);
}

void PlayerManager::loadData_FeetCircle() {
    mFeetFrame_Map.clear();
    matchassets::readPack("ground/pack_holdball.xml", mRingAtlas,
                          [this](const Frame_Data& f) { mFeetFrame_Map[f.name] = f; });
}

void PlayerManager::loadData_Ani() {
    mActionKeyframe_Map.clear();
    std::string bytes;
    if (!matchassets::loadXml("ground/keyframe.xml", bytes, "PlayerManager")) return;
    TiXmlDocument doc;
    if (!xmlutil::parse(doc, bytes, "ground/keyframe.xml")) return;
    for (const TiXmlElement* e : xmlutil::children(doc.RootElement())) {
        Action_Keyframe k;
        // Attributes are read by position, not by name, so their order in the XML matters.
        k.key = xmlutil::attrAt(e, 0);
        k.totalTicks = std::atoi(xmlutil::attrAt(e, 1).c_str());
        k.extra = xmlutil::attrAt(e, 2);
        std::string mode = xmlutil::attrAt(e, 3);
        // A missing mode becomes 2, which makes the action repeat, since nextFrame ends an action
        // for mode 1 alone.
        k.endMode = mode.empty() ? 2 : std::atoi(mode.c_str());
        for (const TiXmlElement* c : xmlutil::children(e)) {
            // Parsed once here: the players look them up every tick.
            k.ticks.clear();
            for (const std::string& t : Utils::split(xmlutil::attrAt(c, 0), ",")) k.ticks.push_back(std::atoi(t.c_str()));
        }
        mActionKeyframe_Map[k.key] = k;
    }
}

// Draws one of two packs and then which side wears which of its two kits. With the first pack one
// team gets 7 and the other 8 in the last three numbers. The result stands until clearPlayerVec
// resets mFieldLoaded, so a new match can draw again.
void PlayerManager::loadData_PlayerFrame() {
    if (mFieldLoaded) return;
    int r = static_cast<int>(Utils::random(0, 1));
    std::array<int, 5> a, b;
    if (r == 0) {
        mPlayerPack = kPackC7C8;
        a = {{2, 2, 7, 7, 7}};
        b = {{2, 2, 8, 8, 8}};
    } else {
        mPlayerPack = kPackC5C7;
        a = {{2, 2, 5, 5, 5}};
        b = {{2, 2, 7, 7, 7}};
    }
    int side = static_cast<int>(Utils::random(0, 1));
    mHomeKit = side == 0 ? a : b;
    mAwayKit = side == 0 ? b : a;
    for (auto& t : mPlayerFrames) t.clear();
    KitPack pack;
    switch (mKitParse.take(mPlayerPack, pack)) {
        case KitPackParse::Result::Parsed:
            mPlayerAtlas = std::move(pack.atlas);
            mPlayerFrames = std::move(pack.frames);
            mFieldLoaded = true;
            break;
        case KitPackParse::Result::Broken:  // said by the parse
            mFieldLoaded = false;
            break;
        // No parse of this pack is at hand, so it is read here and now; a broken one is not tried
        // a second time in this call.
        case KitPackParse::Result::NotParsed:
            mFieldLoaded = readFrameTables(mPlayerPack, mPlayerAtlas, mPlayerFrames);
            break;
    }
}

// Both packs are started because loadData_PlayerFrame draws the one it needs later.
void PlayerManager::preparePlayerFrames() {
    if (!mFieldLoaded) mKitParse.start({kPackC7C8, kPackC5C7});
}

void PlayerManager::loadPlayerTexture() {
    for (const std::string* atlas : {&mPlayerAtlas, &mKeeperAtlas, &mRingAtlas})
        if (!atlas->empty()) matchassets::atlasTexture(*atlas);
}

void PlayerManager::loadOffPlayerTexture() {
    // The cache key is the full resource path, not the bare atlas name.
    for (const std::string* atlas : {&mPlayerAtlas, &mKeeperAtlas, &mRingAtlas})
        if (!atlas->empty()) eng::TextureCache::getInstance()->removeTextureForKey(ResManager::share()->getResPath(*atlas));
}

void PlayerManager::releasePlayers() {
    for (Player* p : mPlayers) p->release();
    for (Player* p : mKeepers) p->release();
    mPlayers.clear();
    mKeepers.clear();
}

// The players go before the tables because their current frames point into them. The keeper's
// tables and the keyframes stay for the next match.
void PlayerManager::clearPlayerVec() {
    releasePlayers();
    mKitParse.clear();
    for (auto& t : mPlayerFrames) t.clear();
    mFieldLoaded = false;
}

Player* PlayerManager::getPlayer(int id) const {
    for (Player* p : mPlayers)
        if (p->getId() == id) return p;
    for (Player* p : mKeepers)
        if (p->getId() == id) return p;
    return nullptr;
}

// The first letter of the key selects the table, so an empty key or an unknown letter gives null.
// The pointer leads into the table itself.
const std::vector<Frame_Data>* PlayerManager::find(const std::array<FrameTableMap, 7>& t, const std::string& key) {
    int layer = layerOfKey(key);
    if (layer < 0) return nullptr;
    auto it = t[layer].find(key);
    return it == t[layer].end() ? nullptr : &it->second;
}

const std::vector<Frame_Data>* PlayerManager::getPlayerFrameDataVec(const std::string& key) const {
    return find(mPlayerFrames, key);
}

const std::vector<Frame_Data>* PlayerManager::getGoalKeeperFrameDataVec(const std::string& key) const {
    return find(mGKFrames, key);
}

const Action_Keyframe* PlayerManager::getActionKeyframe(const std::string& key) const {
    auto it = mActionKeyframe_Map.find(key);
    return it == mActionKeyframe_Map.end() ? nullptr : &it->second;
}

const Frame_Data* PlayerManager::getFeetFrame(const std::string& name) const {
    auto it = mFeetFrame_Map.find(name);
    return it == mFeetFrame_Map.end() ? nullptr : &it->second;
}

void PlayerManager::run() {
    for (Player* p : mPlayers) p->nextFrame();
    for (Player* p : mKeepers) p->nextFrame();
}

// ---------------------------------------------------------------- FeetCircle

FeetCircle* FeetCircle::create() {
    // Autoreleased, unlike Player::create, so a caller that wants to keep it has to retain it.
    auto* f = new FeetCircle();
    f->autorelease();
    return f;
}

FeetCircle::~FeetCircle() {
    if (mNode) mNode->release();
}

void FeetCircle::build() {
    PlayerManager* pm = PlayerManager::share();
    eng::Texture2D* tex = matchassets::atlasTexture(pm->ringAtlas());
    if (mNode) mNode->release();
    mNode = eng::SpriteBatchNode::createWithTexture(tex, 29);
    mNode->retain();
    mFrameCount = static_cast<int>(pm->feetFrameCount());
    mCurrent = 0;
    for (int k = 1; k <= mFrameCount; ++k) {
        const Frame_Data* f = pm->getFeetFrame("mc_holdball_" + matchassets::padded(k, 2));
        // A missing frame still gets a sprite with an empty rectangle, which keeps the tags
        // running from 0 without gaps as nextFrame expects.
        eng::Sprite* s = matchassets::regionSprite(tex, f ? f->rect() : eng::Rect());
        s->setAnchorPoint(eng::Vec2(0, 1));
        if (f) s->setPosition(static_cast<float>(-(f->a7 / 2) - f->a5), static_cast<float>(f->a6 + f->a8 - f->a8 / 2));
        s->setVisible(k == 1);
        mNode->addChild(s, 0, k - 1);
    }
}

void FeetCircle::showLocation(const eng::Vec2& p) {
    if (mNode) mNode->setPosition(p);
}

// Hides the frame before the current one, shows the current one and moves on. With three frames
// the first call hides 2 and shows 0, the second hides 0 and shows 1. Hiding must come first: with
// a single frame both tags are 0 and the other order would leave it invisible.
void FeetCircle::nextFrame() {
    if (!mNode || mFrameCount <= 0) return;
    int prev = mCurrent == 0 ? mFrameCount - 1 : mCurrent - 1;
    if (eng::Node* s = mNode->getChildByTag(prev)) s->setVisible(false);
    if (eng::Node* s = mNode->getChildByTag(mCurrent)) s->setVisible(true);
    if (++mCurrent >= mFrameCount) mCurrent = 0;
}
