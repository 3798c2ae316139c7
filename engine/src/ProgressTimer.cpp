/*
 * Keeps a sprite together with a percentage from 0 to 100, and animates that percentage with two
 * interval actions. The sprite is retained but not added as a child, so colour and opacity are
 * passed on to it by hand. Both actions blend linearly between two ends and write through
 * setPercentage, which does the clamping; on a target that is not a ProgressTimer their updates do
 * nothing.
 */
#include "eng/ProgressTimer.h"

#include <algorithm>
#include <cstdio>

namespace eng {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    return createAutoreleasedWith<ProgressTimer>([&](ProgressTimer* p) { return p->initWithSprite(sprite); });
}

ProgressTimer::ProgressTimer() { _anchorPoint = Vec2(0.5f, 0.5f); }

ProgressTimer::~ProgressTimer() {
    if (mSprite) mSprite->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    _anchorPoint = Vec2(0.5f, 0.5f);
    setSprite(sprite);
    mPercentage = 0;
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == mSprite) return;
    // Retained before the old sprite is released, since the old one might hold the last reference
    // to the new one.
    if (sprite) sprite->retain();
    if (mSprite) mSprite->release();
    mSprite = sprite;
    // The size is read at this moment; a null sprite resets it to an empty Size.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

// Clamps to 0..100, so 120 becomes 100 and -5 becomes 0. NaN becomes 100, because std::min keeps
// its first argument when the comparison fails.
void ProgressTimer::setPercentage(float p) { mPercentage = std::max(0.0f, std::min(100.0f, p)); }

// Each axis is clamped to 0..1 on its own: (1.5, -0.2) is stored as (1, 0).
void ProgressTimer::setMidpoint(const Vec2& p) {
    mMidpoint = Vec2(std::max(0.0f, std::min(1.0f, p.x)), std::max(0.0f, std::min(1.0f, p.y)));
}

void ProgressTimer::setColor(const Color3B& c) {
    Node::setColor(c);
    if (mSprite) mSprite->setColor(c);
}

void ProgressTimer::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    if (mSprite) mSprite->setOpacity(o);
}

void ProgressTimer::describe(std::string& out) const {
    Node::describe(out);
    char buf[96];
    std::snprintf(buf, sizeof buf, " type=%s progress=%.1f", mType == ProgressTimerType::BAR ? "bar" : "radial",
                  static_cast<double>(mPercentage));
    out += buf;
    if (mReverse) out += " reverse";
    if (mSprite) {
        std::string inner;
        mSprite->describe(inner);
        // Borrows the picture's name from the sprite's own description, preferring the frame over
        // the texture. The cut runs from the leading space to the closing quote, so a description
        // containing frame="a.png" adds just that attribute.
        size_t f = inner.find(" frame=\"");
        if (f == std::string::npos) f = inner.find(" texture=\"");
        if (f != std::string::npos) {
            size_t end = inner.find('"', inner.find('"', f) + 1);
            out += inner.substr(f, end == std::string::npos ? std::string::npos : end - f + 1);
        }
    }
}

// ---- actions ----

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* a = new ProgressTo();
    a->init(duration, percent);
    a->autorelease();
    return a;
}

bool ProgressTo::init(float duration, float percent) {
    mTo = percent;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* p = dynamic_cast<ProgressTimer*>(target);
    // Read when the action starts, not when it is created, so the animation continues from the
    // current value.
    mFrom = p ? p->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) {
    // From 20 to 80, t = 0.5 gives 50. mTo itself is not clamped: from 50 to 150 the bar is full
    // at t = 0.5 and stays there.
    if (auto* p = dynamic_cast<ProgressTimer*>(_target)) p->setPercentage(mFrom + (mTo - mFrom) * t);
}

// The start value is not copied; the clone reads its own in startWithTarget.
ProgressTo* ProgressTo::clone() const { return create(getDuration(), mTo); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* a = new ProgressFromTo();
    a->init(duration, fromPercent, toPercent);
    a->autorelease();
    return a;
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent) {
    mFrom = fromPercent;
    mTo = toPercent;
    return initWithDuration(duration);
}

// Both ends are fixed at creation, so the timer's earlier percentage is ignored and t = 0 sets
// mFrom.
void ProgressFromTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(_target)) p->setPercentage(mFrom + (mTo - mFrom) * t);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(getDuration(), mFrom, mTo); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(getDuration(), mTo, mFrom); }

}  // namespace eng
