/*
 * Builds and plays two kinds of animation. In MSliceAnimation, loadFromXml() parses a document and
 * createAnimation() turns it into one hidden container sprite per frame; after play(), update()
 * calls updateFrameVisibility() to step through the current action's list and show one container
 * at a time. Indexes in mDoc point into mTextures and mFrameSprites, so the three are replaced as
 * a set. MSequenceAnimation cuts one picture into a grid of frames, runs them as a repeated action
 * on its sprite, and leaves its parent when the run is done.
 */
#include "widgets/MSliceAnimation.h"

#include "eng/Clock.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"
#include "framework/ResManager.h"

MSliceAnimation* MSliceAnimation::create() { return eng::createAutoreleased<MSliceAnimation>(); }

bool MSliceAnimation::init() {
    if (!eng::Layer::init()) return false;
    setAnchorPoint(eng::Vec2(0.5f, 0));
    return true;
}

MSliceAnimation::~MSliceAnimation() {
    destroy();
    // Uses the resolved path stored by loadFromXml(), the same one the frames were added under.
    if (mHasSheet) eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(mSheet);
}

void MSliceAnimation::loadFromXml(const std::string& xmlPath, const char* sheet) {
    if (sheet) {
        mHasSheet = true;
        mSheet = ResManager::share()->getResPath(sheet);
        if (!eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(mSheet))
            ENG_LOGE("MSliceAnimation", "sheet not loaded: %s", sheet);
    }
    mBaseDir = slice::baseDirectory(xmlPath);
    std::string bytes;
    const std::string path = ResManager::share()->getResPath(xmlPath);
    if (path.empty() || !eng::FileUtils::getInstance()->getFileData(path, bytes)) {
        ENG_LOGE("MSliceAnimation", "animation file not read: %s", xmlPath.c_str());
        // An unreadable file leaves an empty document, and createAnimation() below still runs, so
        // frames of an earlier load are cleared rather than kept.
        mDoc = slice::Document();
    } else {
        slice::parse(bytes, mDoc, xmlPath);
    }
    createAnimation();
}

// Gives back the references taken in createAnimation(). mCurrent points into mFrameSprites without
// a reference of its own, so it is cleared along with them. A container that is still a child
// lives on through its parent.
void MSliceAnimation::releaseHeld() {
    for (eng::Sprite* s : mFrameSprites) s->release();
    mFrameSprites.clear();
    mCurrent = nullptr;
    for (eng::Texture2D* t : mTextures)
        if (t) t->release();
    mTextures.clear();
}

void MSliceAnimation::createAnimation() {
    removeAllChildren();
    releaseHeld();
    if (!mHasSheet) {
        eng::TextureCache* cache = eng::TextureCache::getInstance();
        for (const std::string& image : mDoc.images) {
            const std::string key = mBaseDir + image;
            eng::Texture2D* t = cache->textureForKey(key);
            if (!t) t = cache->addImage(ResManager::share()->getResPath(key));
            if (t) t->retain();
            // A failed image is stored as null to keep mTextures in step with mDoc.images;
            // getModule() then returns null for its modules, and those pieces are left out.
            mTextures.push_back(t);
        }
    }
    for (const slice::Frame& frame : mDoc.frames) {
        eng::Sprite* container = eng::Sprite::create();
        if (!container) continue;
        container->setAnchorPoint(eng::Vec2(0.5f, 0));
        for (const slice::Piece& piece : frame.pieces) {
            eng::Sprite* s = getModule(piece.module);
            if (!s) continue;
            // The width is the module's own, since getModule() sets the content size from the
            // document.
            const slice::Placement p = slice::place(piece, static_cast<int>(s->getContentSize().width));
            s->setFlipX(p.flipX);
            s->setRotation(p.rotation);
            s->setPosition(p.x, p.y);
            container->addChild(s);
        }
        container->retain();
        mFrameSprites.push_back(container);
        container->setVisible(false);
        container->setPosition(0, 0);
        addChild(container);
    }
    updateFrameVisibility();
}

// Makes a new sprite for one module, or returns null when the module, its image or the texture is
// not available. Callers own nothing: the sprite lives on once it is added to a parent.
eng::Sprite* MSliceAnimation::getModule(int index) {
    if (index < 0 || index >= static_cast<int>(mDoc.modules.size())) return nullptr;
    const slice::Module& m = mDoc.modules[static_cast<size_t>(index)];
    if (m.image < 0 || m.image >= static_cast<int>(mDoc.images.size())) return nullptr;
    eng::Texture2D* texture = nullptr;
    eng::Rect rect(static_cast<float>(m.x), static_cast<float>(m.y), static_cast<float>(m.w),
                   static_cast<float>(m.h));
    if (mHasSheet) {
        eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
        const std::string& name = mDoc.images[static_cast<size_t>(m.image)];
        if (!cache->hasSpriteFrame(name)) return nullptr;
        eng::SpriteFrame* f = cache->spriteFrameByName(name);
        texture = f->getTexture();
        // Module coordinates are relative to their image, which sits somewhere inside the sheet: a
        // module at x 10 in an image placed at x 200 is cut from x 210.
        rect.origin = rect.origin + f->getRect().origin;
    } else {
        texture = mTextures[static_cast<size_t>(m.image)];
    }
    if (!texture) return nullptr;
    eng::Sprite* s = eng::Sprite::createWithTexture(texture, rect);
    if (!s) return nullptr;
    // Anchored at the top left corner, so the placed position is that corner; isClicked() reads
    // the anchor back to find the rectangle.
    s->setAnchorPoint(eng::Vec2(0, 1));
    s->setContentSize(eng::Size(static_cast<float>(m.w), static_cast<float>(m.h)));
    return s;
}

// Restarts the current action, also out of a pause. The loop count works as a switch in update():
// 0 holds the frame shown here, and other values cycle until stop().
void MSliceAnimation::play(int loops) {
    stop();
    mCurrent = nullptr;
    mFrame = 0;
    mPaused = false;
    mLoops = loops;
    mLastTick = eng::Clock::processorTicks();
    updateFrameVisibility();
    scheduleUpdate();
}

void MSliceAnimation::update(float) {
    if (mPaused || mLoops == 0) return;
    const int64_t now = eng::Clock::processorTicks();
    // Time is measured from the tick counter, not from the dt argument. With the default interval
    // of 0, each update advances a frame.
    if (static_cast<double>(now - mLastTick) / eng::Clock::kTicksPerSecond >= mInterval) {
        updateFrameVisibility();
        // Counting restarts from now, so time beyond the interval is not carried over: at 0.10 s,
        // an advance made at 0.12 puts the next one at 0.22 or later.
        mLastTick = now;
    }
}

void MSliceAnimation::stop() {
    if (mCurrent) mCurrent->setVisible(false);
    mCurrent = nullptr;
    unscheduleUpdate();
}

void MSliceAnimation::updateFrameVisibility() {
    if (mDoc.actions.empty()) return;
    // The action may be out of range after a document with fewer actions was loaded; playback
    // falls back to the first.
    if (mAction < 0 || mAction >= static_cast<int>(mDoc.actions.size())) mAction = 0;
    if (mCurrent) mCurrent->setVisible(false);
    mCurrent = nullptr;
    const std::vector<int>& list = mDoc.actions[static_cast<size_t>(mAction)].frames;
    const int count = static_cast<int>(list.size());
    if (count == 0) return;
    // The position moves before it is used. In a list of three, starting from 0, successive calls
    // show entries 1, 2, 0; a list of one wraps to entry 0 each time.
    ++mFrame;
    if (mFrame >= count) mFrame = 0;
    const int f = list[static_cast<size_t>(mFrame)];
    if (f < 0 || f >= static_cast<int>(mFrameSprites.size())) return;  // names no frame: nothing shown
    mCurrent = mFrameSprites[static_cast<size_t>(f)];
    mCurrent->setVisible(true);
}

int MSliceAnimation::shownFrameIndex() const {
    for (size_t i = 0; i < mFrameSprites.size(); ++i)
        if (mFrameSprites[i] == mCurrent) return static_cast<int>(i);
    // Also reached when mCurrent is null, since the list holds no null sprites.
    return -1;
}

// Changes only what the next advance reads; the sprite on screen stays until
// updateFrameVisibility() runs. An index out of range selects action 0.
void MSliceAnimation::setAction(int index) {
    mAction = (index >= 0 && index < static_cast<int>(mDoc.actions.size())) ? index : 0;
    mFrame = 0;
}

// Shows or hides all frames of an action at once. mCurrent is left alone, so shownFrameIndex()
// does not follow this change.
void MSliceAnimation::setActionVisibility(int index, bool visible) {
    if (index < 0 || index >= static_cast<int>(mDoc.actions.size())) return;
    for (int f : mDoc.actions[static_cast<size_t>(index)].frames)
        if (f >= 0 && f < static_cast<int>(mFrameSprites.size())) mFrameSprites[static_cast<size_t>(f)]->setVisible(visible);
}

// The index is a position in the current action's list, not a frame sprite number, and
// out-of-range values are ignored. Nothing is redrawn here, and the next advance adds one first:
// setFrame(2) in a list of five leads to entry 3.
void MSliceAnimation::setFrame(int index) {
    if (index == mFrame || mDoc.actions.empty()) return;
    if (mAction < 0 || mAction >= static_cast<int>(mDoc.actions.size())) return;
    if (index >= 0 && index < static_cast<int>(mDoc.actions[static_cast<size_t>(mAction)].frames.size()))
        mFrame = index;
}

bool MSliceAnimation::isClicked(const eng::Vec2& point) const {
    if (!mCurrent) return false;
    for (eng::Node* s : mCurrent->getChildren()) {
        const eng::Size cs = s->getContentSize();
        const eng::Vec2 world = mCurrent->convertToWorldSpace(s->getPosition());
        // Steps back from the anchor to the lower left corner: a 20 by 10 module anchored at (0,
        // 1) with world position (100, 50) covers x 100 to 120 and y 40 to 50.
        const eng::Rect r(world.x - cs.width * s->getAnchorPoint().x, world.y - cs.height * s->getAnchorPoint().y,
                          cs.width, cs.height);
        if (r.containsPoint(point)) return true;
    }
    return false;
}

void MSliceAnimation::destroy() {
    // Goes first because it hides mCurrent, which releaseHeld() then clears.
    stop();
    releaseHeld();
    mDoc = slice::Document();
}

// ------------------------------------------------------ MSequenceAnimation

MSequenceAnimation* MSequenceAnimation::create(const std::string& imagePath, float frameWidth, float frameHeight) {
    MSequenceAnimation* a = new MSequenceAnimation();
    if (a->init(imagePath, frameWidth, frameHeight)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

bool MSequenceAnimation::init(const std::string& imagePath, float fw, float fh) {
    if (!eng::Node::init()) return false;
    // Written as a negated test so that NaN sizes are refused too.
    if (!(fw > 0 && fh > 0)) {
        ENG_LOGE("MSequenceAnimation", "frame size must be positive");
        return false;
    }
    eng::Texture2D* t = eng::TextureCache::getInstance()->addImage(imagePath);
    if (!t) {
        ENG_LOGE("MSequenceAnimation", "picture not loaded: %s", imagePath.c_str());
        return false;
    }
    // Only whole frames count: a picture 130 wide with frames of 32 has 4 columns, and the last 2
    // pixels are unused.
    const int columns = static_cast<int>(t->getContentSize().width / fw);
    const int rows = static_cast<int>(t->getContentSize().height / fh);
    if (columns < 1 || rows < 1) {
        ENG_LOGE("MSequenceAnimation", "picture smaller than one frame: %s", imagePath.c_str());
        return false;
    }
    mSprite = eng::Sprite::createWithTexture(t, eng::Rect(0, 0, fw, fh));
    if (!mSprite) return false;
    mSprite->retain();
    addChild(mSprite);
    mAnimation = eng::Animation::create();
    mAnimation->retain();
    // Frames run left to right, then top to bottom.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) mAnimation->addSpriteFrameWithTexture(t, eng::Rect(c * fw, r * fh, fw, fh));
    mCount = rows * columns;
    // One pass over all frames lasts one second until setTime() changes it.
    mAnimation->setDelayPerUnit(1.f / static_cast<float>(mCount));
    mAnimation->setRestoreOriginalFrame(true);
    remakeAnimate();
    // The repeat gets a clone, so mAnimate stays free to be cloned for later runs or replaced by
    // remakeAnimate().
    mRepeat = eng::Repeat::create(mAnimate->clone(), 1);
    mRepeat->retain();
    return true;
}

// Each pointer is tested because create() also deletes objects whose init() stopped halfway.
MSequenceAnimation::~MSequenceAnimation() {
    if (mRepeat) mRepeat->release();
    if (mAnimate) mAnimate->release();
    if (mAnimation) mAnimation->release();
    if (mSprite) mSprite->release();
}

void MSequenceAnimation::remakeAnimate() {
    if (mAnimate) mAnimate->release();
    mAnimate = eng::Animate::create(mAnimation);
    mAnimate->retain();
}

void MSequenceAnimation::play(unsigned times) {
    if (!mSprite) return;
    // The old run is taken off the sprite before its repeat is released and replaced.
    mSprite->stopAllActions();
    if (mRepeat) mRepeat->release();
    mRepeat = eng::Repeat::create(mAnimate->clone(), times);
    mRepeat->retain();
    mSprite->runAction(mRepeat);
    scheduleUpdate();
}

void MSequenceAnimation::update(float) {
    // Both conditions are needed: the repeat has finished and the sprite has dropped its actions.
    // To play again, the owner must hold a reference and add the node back.
    if (mRepeat && mRepeat->isDone() && mSprite->getNumberOfRunningActions() == 0) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);  // may be the last reference: nothing after this
    }
}

// Sets the length of one pass: 2 seconds over 8 frames give 0.25 per frame. A repeat already
// running is not replaced; the next play() clones the new mAnimate.
void MSequenceAnimation::setTime(float seconds) {
    if (mCount <= 0) return;
    mAnimation->setDelayPerUnit(seconds / static_cast<float>(mCount));
    mAnimation->setRestoreOriginalFrame(true);
    remakeAnimate();
}

void MSequenceAnimation::stop() {
    if (mSprite) mSprite->stopAllActions();
}

bool MSequenceAnimation::isDone() const { return mRepeat && mRepeat->isDone(); }

// Moves the sprite inside this node, while the node's own position stays as it was.
void MSequenceAnimation::showLocation(const eng::Vec2& point) {
    if (mSprite) mSprite->setPosition(point);
}
