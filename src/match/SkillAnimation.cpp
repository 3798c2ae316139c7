/*
 * Plays the effects of one skill event over the pitch, each in its own slot that holds a retained
 * node. After setSkillEvent, buildAllSkillAnimation fills the first slots, and logicUpdate must
 * then run every frame to keep the nodes on their players and to watch the ball for the change
 * from flight to landing. Single effects end through callbacks that free their slot and may start
 * the next effect, while per-target effects are polled in logicUpdate. Both ways lead to aniOver,
 * which marks the show finished.
 */
#include "match/SkillAnimation.h"

#include <algorithm>
#include <climits>

#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"
#include "match/Ball.h"
#include "match/MatchAssets.h"
#include "match/Player.h"
#include "widgets/MLabel.h"

namespace {

// Siblings under mParent: the banner's order lies between the two, so on-top effects cover it and
// the others stay beneath it.
constexpr int kOnTopZ = 100000000;
constexpr int kBelowZ = -10000000;
constexpr int kBannerZ = 100000;
// Target i gets the tag 100 + i, which is how logicUpdate finds the sprite belonging to each entry
// of the event's target list.
constexpr int kTargetTag = 100;
// Enough for any skill; keeps a broken duration from playing for ever.
constexpr int kMaxRepeat = 1000;

// Indexed by group. A group with a null entry must not reach groupAnimation, which joins the part
// into a file name.
const char* const kParts[SkillSC::kGroups] = {"_juqi_effect_", "_feixing_eft_lr_", "_feixing_eft_cmp_",
                                              "_fo_keepeft_",  "_target_player_eft_", "_keep_eft_",
                                              "_keep_eft_cmp_", "_keep_eft_d_",     nullptr,
                                              "_affect_eft_",  nullptr};

// Ball action types as logicUpdate sorts them. A type in neither set changes nothing, and -1 is
// what logicUpdate uses when there is no ball, so a missing ball counts as grounded.
bool flying(int b) { return b == 3 || b == 4 || b == 6; }
bool grounded(int b) { return b == 1 || b == 2 || b == 5 || b == -1; }

eng::Vec2 bodyPos(int id) {
    Player* p = PlayerManager::share()->getPlayer(id);
    return p && p->getBody() ? p->getBody()->getPosition() : eng::Vec2();
}

}  // namespace

// The callbacks hold a plain pointer to this object, so no node may go on running them after it is
// gone.
SkillAnimation::~SkillAnimation() {
    for (int s = 0; s < kSlots; ++s) removeSlot(static_cast<Slot>(s));
}

std::string SkillAnimation::frameName(int skillId, const char* part, int n) {
    return std::to_string(skillId) + part + matchassets::padded(n, 5) + ".png";
}

// Duration counts 30 to the second and a loop takes 0.05 s a frame. With duration 100 and 10
// frames that is 3.33 s / 0.5 s = 6.67, cut to 6 loops.
int SkillAnimation::repeatCount(int duration, int group4Frames, bool targetPlayer) {
    float seconds = static_cast<float>(duration) / 30.f;
    float loop = 0.05f * static_cast<float>(std::max(1, group4Frames));
    float n = seconds / loop;
    // Compared as floats before the cast, because converting a float too large for int is
    // undefined.
    int count = n >= static_cast<float>(kMaxRepeat) ? kMaxRepeat : static_cast<int>(n);
    // A duration shorter than one loop still plays: 10 with 20 frames gives 0.33, cut to 0, and
    // becomes 3 loops for the target player effect or 1 for the others.
    if (count < 1) count = targetPlayer ? 3 : 1;
    return count;
}

// The event is kept by pointer and read again on later updates, so it must outlive the animation.
// An unknown skill or a null event leaves nothing to build or update.
void SkillAnimation::setSkillEvent(const SkillEvent* e) {
    mEvent = e;
    mSkill = e ? SkillConfig::share()->getSkill(e->skillId) : nullptr;
}

// Gives back the reference taken when the slot was filled. Clearing the pointer makes a second
// call on the same slot harmless.
void SkillAnimation::removeSlot(Slot s) {
    if (!mNodes[s]) return;
    mNodes[s]->removeFromParent();
    mNodes[s]->release();
    mNodes[s] = nullptr;
}

namespace {

// One play of a group's frames; a delay of the same length when the sheet's
// frames are missing, so the endings still come on time.
eng::ActionInterval* groupAnimation(const SkillSC* skill, int group, float delay) {
    // At least one frame is assumed, so a group with none still takes up time and its ending comes
    // after a delay.
    int n = std::max(1, skill->frames(group));
    std::vector<eng::SpriteFrame*> frames;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (int k = 1; k <= n; ++k) {
        std::string name = SkillAnimation::frameName(skill->id, kParts[group], k);
        if (!cache->hasSpriteFrame(name)) break;
        frames.push_back(cache->spriteFrameByName(name));
    }
    // A single missing frame drops the whole picture sequence rather than playing part of it. Ten
    // frames at 0.06 s then become a plain 0.6 s delay.
    if (static_cast<int>(frames.size()) == n)
        return eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, delay));
    return eng::DelayTime::create(delay * static_cast<float>(n));
}

}  // namespace

// Fills a slot with a node holding one animated sprite. With forever set, loops and done are
// ignored and the caller has to remove the slot itself. The returned node belongs to the slot and
// is good only until that slot is cleared.
eng::Node* SkillAnimation::buildEffect(Slot slot, int group, float delay, int loops, bool forever,
                                       void (SkillAnimation::*done)()) {
    removeSlot(slot);
    eng::Node* node = eng::Node::create();
    node->retain();
    mNodes[slot] = node;
    if (mParent) mParent->addChild(node, mSkill->onTop(group) ? kOnTopZ : kBelowZ);
    eng::Sprite* sprite = eng::Sprite::create();
    node->addChild(sprite);
    eng::ActionInterval* anim = groupAnimation(mSkill, group, delay);
    if (forever) {
        sprite->runAction(eng::RepeatForever::create(anim));
    } else {
        eng::FiniteTimeAction* play = loops > 1 ? static_cast<eng::FiniteTimeAction*>(eng::Repeat::create(anim, loops))
                                                : static_cast<eng::FiniteTimeAction*>(anim);
        if (done) {
            auto self = this;
            // The callback runs from the sprite's own action and removes the slot holding that
            // sprite, so it stands last in the sequence.
            sprite->runAction(eng::Sequence::create(play, eng::CallFunc::create([self, done] { (self->*done)(); })));
        } else {
            sprite->runAction(play);
        }
    }
    return node;
}

// Has no end callback: logicUpdate sees that the sprites have stopped. With no targets the node
// has no children and counts as played out at the next update.
eng::Node* SkillAnimation::buildTargets(Slot slot, int group, int loops) {
    removeSlot(slot);
    eng::Node* node = eng::Node::create();
    node->retain();
    mNodes[slot] = node;
    if (mParent) mParent->addChild(node, mSkill->onTop(group) ? kOnTopZ : kBelowZ);
    for (size_t i = 0; i < mEvent->targets.size(); ++i) {
        eng::Sprite* sprite = eng::Sprite::create();
        sprite->setPosition(bodyPos(mEvent->targets[i]));
        node->addChild(sprite, 0, kTargetTag + static_cast<int>(i));
        sprite->runAction(eng::Repeat::create(groupAnimation(mSkill, group, 0.05f), static_cast<unsigned>(loops)));
    }
    return node;
}

void SkillAnimation::buildAllSkillAnimation() {
    if (!mSkill || !mEvent) return;
    eng::Node* banner = eng::Node::create();
    banner->retain();
    mNodes[BANNER] = banner;
    banner->addChild(matchassets::frameSprite("gr_skillname_base.png"));
    banner->addChild(MLabel::create(mSkill->name, "Arial", 18));
    if (mParent) mParent->addChild(banner, kBannerZ);
    // Ids above 146 show just the banner, for 2 s, and none of the effect groups.
    if (mSkill->id > 146) {
        mBannerOnly = true;
        banner->runAction(eng::Sequence::create(eng::DelayTime::create(2.f), eng::CallFunc::create([this] { aniOver(); })));
        return;
    }
    int n = repeatCount(mEvent->duration, mSkill->frames(SkillSC::FO_KEEP), false);
    if (mSkill->enabled(SkillSC::JQ)) buildEffect(JQ, SkillSC::JQ, 0.06f, 1, false, &SkillAnimation::clearNodeJQ);
    if (mSkill->enabled(SkillSC::FLY)) {
        // State 1 means the flight is awaited or under way. The ball is hidden and the looping
        // effect starts hidden too; logicUpdate shows the effect once the ball has a flying type
        // and removes it on landing.
        mFlightState = 1;
        if (Ball* b = BallManager::share()->firstBall())
            if (b->getNode()) b->getNode()->setVisible(false);
        buildEffect(FLY, SkillSC::FLY, 0.03f, 1, true, nullptr)->setVisible(false);
    }
    if (mSkill->enabled(SkillSC::TARGET_PLAYER))
        buildTargets(TARGET_PLAYER, SkillSC::TARGET_PLAYER,
                     repeatCount(mEvent->duration, mSkill->frames(SkillSC::FO_KEEP), true));
    if (mSkill->enabled(SkillSC::KEEP))
        buildEffect(KEEP, SkillSC::KEEP, 0.05f, 1, false, &SkillAnimation::clearNodeKeepEffect);
    if (mSkill->enabled(SkillSC::D_KEEP)) buildTargets(D_KEEP, SkillSC::D_KEEP, n);
    if (mSkill->enabled(SkillSC::AFFECT)) buildTargets(AFFECT, SkillSC::AFFECT, n);
}

// Called by logicUpdate when the ball lands. Both effects can run side by side, one ending by
// callback and the other by polling.
void SkillAnimation::buildFlyOver() {
    if (mSkill->enabled(SkillSC::FLY_OVER))
        buildEffect(FLY_OVER, SkillSC::FLY_OVER, 0.05f, 1, false, &SkillAnimation::clearNodeFlyOver);
    if (mSkill->enabled(SkillSC::FO_KEEP))
        buildTargets(FO_KEEP, SkillSC::FO_KEEP, repeatCount(mEvent->duration, mSkill->frames(SkillSC::FO_KEEP), false));
}

void SkillAnimation::logicUpdate(float dt) {
    if (!mSkill || !mEvent) return;
    // Per-target effects that have played out go, also after the end.
    for (Slot s : {FO_KEEP, TARGET_PLAYER, D_KEEP, AFFECT}) {
        eng::Node* node = mNodes[s];
        if (!node) continue;
        bool running = false;
        for (eng::Node* c : node->getChildren()) running = running || c->getNumberOfRunningActions() > 0;
        if (!running) {
            removeSlot(s);
            // The first group to play out ends the show for all. The others are still cleared on
            // later calls, because this loop stands before the mFinished test.
            if (!mFinished) aniOver();
        }
    }
    if (mFinished) return;
    Player* actor = PlayerManager::share()->getPlayer(mEvent->actorId);
    if (!actor || !actor->getBody()) return;
    mElapsed += dt;
    eng::Vec2 body = actor->getBody()->getPosition();
    if (mNodes[BANNER]) mNodes[BANNER]->setPosition(body.x, body.y + 78);
    if (mBannerOnly) return;
    for (Slot s : {JQ, KEEP, KEEP_OVER})
        if (mNodes[s]) mNodes[s]->setPosition(body);
    if (mFlightState == 1) {
        Ball* ball = BallManager::share()->firstBall();
        int b = ball ? ball->getCurrentActionType() : -1;
        // A landing needs a flying type seen before it, so a ball still on the ground before the
        // kick does not count. Types 3 then 2 land; state 2 then keeps this block from running
        // again, and buildFlyOver is called once.
        if (flying(mLastFlying) && grounded(b)) {
            if (ball && ball->getNode()) ball->getNode()->setVisible(true);
            mLastFlying = 0;
            mFlightState = 2;
            removeSlot(FLY);
            buildFlyOver();
        } else if (flying(b)) {
            mLastFlying = b;
            if (eng::Node* fly = mNodes[FLY]) {
                fly->setVisible(true);
                if (ball && ball->getNode()) fly->setPosition(ball->getNode()->getPosition());
                // Each direction step turns 45 degrees less, from 90 at direction 0 to -90 at 4.
                // The last two are the same headings written positively: 180 for -180 and 135 for
                // -225. The direction is the actor's, not the ball's.
                static const float kAngles[8] = {90, 45, 0, -45, -90, -135, 180, 135};
                int d = actor->getDirection();
                if (d >= 0 && d <= 7) fly->setRotation(kAngles[d]);
            }
        }
    }
    for (Slot s : {FO_KEEP, TARGET_PLAYER, D_KEEP, AFFECT}) {
        eng::Node* node = mNodes[s];
        if (!node) continue;
        for (size_t i = 0; i < mEvent->targets.size(); ++i) {
            Player* t = PlayerManager::share()->getPlayer(mEvent->targets[i]);
            eng::Node* sprite = node->getChildByTag(kTargetTag + static_cast<int>(i));
            // A target whose player or body is missing keeps its sprite where it last stood.
            if (t && t->getBody() && sprite) sprite->setPosition(t->getBody()->getPosition());
        }
    }
}

void SkillAnimation::clearNodeJQ() {
    removeSlot(JQ);
    // The end is left to the later groups when there are any; otherwise no other callback would
    // come and the show ends here.
    if (!mSkill->anyEnabledFrom(SkillSC::FLY)) aniOver();
}

void SkillAnimation::clearNodeKeepEffect() {
    removeSlot(KEEP);
    if (mSkill->enabled(SkillSC::KEEP_OVER))
        buildEffect(KEEP_OVER, SkillSC::KEEP_OVER, 0.05f, 1, false, &SkillAnimation::clearNodeKeepEffectOver);
    // When KEEP_OVER has just been started, its own callback ends the show instead.
    if (!mSkill->anyEnabledFrom(SkillSC::KEEP_OVER)) aniOver();
}

void SkillAnimation::clearNodeKeepEffectOver() {
    removeSlot(KEEP_OVER);
    aniOver();
}

void SkillAnimation::clearNodeFlyOver() {
    removeSlot(FLY_OVER);
    // Ends the show even if FO_KEEP is still playing; logicUpdate clears that group once its
    // sprites stop.
    aniOver();
}

// Can be reached more than once, as several effects may end on their own, and repeating it does no
// harm. Effect nodes stay in their slots here: logicUpdate clears the per-target ones, callbacks
// or the destructor the rest.
void SkillAnimation::aniOver() {
    for (int s = JQ; s < kSlots; ++s)
        if (mNodes[s]) mNodes[s]->stopAllActions();
    removeSlot(BANNER);
    mFinished = true;
}
