/*
 * Builds frame animations from sprite frames, plays them on a sprite over normalized time, and
 * keeps named animations for reuse. An Animation holds a list of frames, each with a weight in
 * delay units. Animate turns those weights into start fractions when it is initialized, and
 * update() picks the last frame whose fraction has been reached. Ownership goes by reference
 * count: what stores an object retains it and releases it when done, while the create functions
 * hand out autoreleased objects.
 */
#include "eng/Animation.h"

#include "eng/Log.h"

#include <cmath>

namespace eng {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    if (!frame) return nullptr;
    auto* f = new AnimationFrame();
    frame->retain();
    f->mFrame = frame;
    f->mDelayUnits = delayUnits;
    f->autorelease();
    return f;
}

AnimationFrame::~AnimationFrame() {
    if (mFrame) mFrame->release();
}

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

// Null sprite frames are skipped by addSpriteFrame(), so the animation can hold fewer frames than
// the vector.
Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->mDelayPerUnit = delayPerUnit;
    a->mLoops = loops;
    return a;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* a = create();
    for (AnimationFrame* f : frames) {
        if (!f) continue;
        f->retain();
        a->mFrames.push_back(f);
    }
    a->mDelayPerUnit = delayPerUnit;
    a->mLoops = loops;
    return a;
}

Animation::~Animation() {
    for (AnimationFrame* f : mFrames) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // One delay unit, so frames added this way all last equally long.
    AnimationFrame* f = AnimationFrame::create(frame, 1);
    if (!f) return;
    // The new frame is autoreleased; without this reference it would be gone once the pool drains.
    // The destructor gives it back.
    f->retain();
    mFrames.push_back(f);
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        eng::logMissing(eng::LogLevel::Error, "Animation", file, "no picture %s", file.c_str());
        return;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(t, Rect(Vec2(), t->getContentSize())));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    if (texture) addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

float Animation::getTotalDelayUnits() const {
    float u = 0;
    for (const AnimationFrame* f : mFrames) u += f->getDelayUnits();
    return u;
}

// The copy has its own frame list but shares the AnimationFrame objects, retained once more. The
// restore flag is no parameter of create(), so it is copied separately.
Animation* Animation::clone() const {
    Animation* a = create(mFrames, mDelayPerUnit, mLoops);
    a->mRestoreOriginalFrame = mRestoreOriginalFrame;
    return a;
}

// ---- Animate ----

Animate* Animate::create(Animation* animation) {
    return createAutoreleasedWith<Animate>([&](Animate* a) { return a->initWithAnimation(animation); });
}

Animate::~Animate() {
    if (mAnimation) mAnimation->release();
    if (mOriginal) mOriginal->release();
}

// Sets the duration to cover all loops and works out when each frame starts. A loop count of 0
// plays once.
bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    unsigned loops = animation->getLoops() ? animation->getLoops() : 1;
    if (!initWithDuration(animation->getDuration() * static_cast<float>(loops))) return false;
    // Retained before the old one is released, so that passing the animation already held cannot
    // free it.
    animation->retain();
    if (mAnimation) mAnimation->release();
    mAnimation = animation;
    mSplitTimes.clear();
    float total = animation->getTotalDelayUnits();
    float acc = 0;
    for (const AnimationFrame* f : animation->getFrames()) {
        // The fraction is taken before the frame's own units are added, so the first frame starts
        // at 0. Weights 1, 1, 2 give 0, 0.25 and 0.5. With a total of 0 every start is 0, and
        // update() then shows the last frame.
        mSplitTimes.push_back(total > 0 ? acc / total : 0.0f);
        acc += f->getDelayUnits();
    }
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has this index, so the first update() sets the sprite's frame whatever it was
    // showing.
    mCurrent = -1;
    // A frame kept by an earlier run that was not stopped is let go here.
    if (mOriginal) {
        mOriginal->release();
        mOriginal = nullptr;
    }
    auto* s = dynamic_cast<Sprite*>(target);
    if (s && mAnimation->getRestoreOriginalFrame()) {
        mOriginal = s->displayFrame();
        if (mOriginal) mOriginal->retain();
    }
}

// Puts back the frame the sprite showed at the start, if the animation asks for it. The reference
// is dropped in either case.
void Animate::stop() {
    auto* s = dynamic_cast<Sprite*>(_target);
    if (s && mOriginal && mAnimation->getRestoreOriginalFrame()) s->setDisplayFrame(mOriginal);
    if (mOriginal) {
        mOriginal->release();
        mOriginal = nullptr;
    }
    ActionInterval::stop();
}

// Maps t over all loops to a position within one loop. With 2 loops, t = 0.75 gives 1.5, hence
// 0.5; with starts 0, 0.25 and 0.5 that is the third frame.
void Animate::update(float t) {
    auto* s = dynamic_cast<Sprite*>(_target);
    const auto& frames = mAnimation->getFrames();
    if (!s || frames.empty()) return;
    unsigned loops = mAnimation->getLoops() ? mAnimation->getLoops() : 1;
    // Position within the current loop; the very end shows the last frame.
    float inLoop = t * static_cast<float>(loops);
    // At t = 1 the fractional part would be 0 and the sprite would jump back to the first frame.
    if (t < 1.0f) {
        inLoop = inLoop - std::floor(inLoop);
    } else {
        inLoop = 1.0f;
    }
    int idx = 0;
    for (size_t i = 0; i < mSplitTimes.size(); ++i)
        if (mSplitTimes[i] <= inLoop) idx = static_cast<int>(i);
    // The sprite is touched only when the frame changes, not on each update.
    if (idx != mCurrent) {
        mCurrent = idx;
        s->setDisplayFrame(frames[static_cast<size_t>(idx)]->getSpriteFrame());
    }
}

Animate* Animate::clone() const { return create(mAnimation->clone()); }

// ---- AnimationCache ----

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache instance;
    return &instance;
}

AnimationCache::~AnimationCache() { removeAll(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retained first: adding the same object again under its name would otherwise release it
    // before it is stored.
    animation->retain();
    auto it = mAnimations.find(name);
    if (it != mAnimations.end()) {
        it->second->release();
        it->second = animation;
    } else {
        mAnimations[name] = animation;
    }
}

// The cache keeps the reference; a caller that needs the animation past its removal must retain
// it.
Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = mAnimations.find(name);
    return it == mAnimations.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = mAnimations.find(name);
    if (it == mAnimations.end()) return;
    it->second->release();
    mAnimations.erase(it);
}

void AnimationCache::removeAll() {
    // The map is emptied before anything is released, so a destructor that calls back into the
    // cache finds no dying entries.
    auto all = std::move(mAnimations);
    mAnimations.clear();
    for (auto& kv : all) kv.second->release();
}

}  // namespace eng
