/*
 * Builds the ball as a batch node holding one holder sprite per spin frame, then animates it by
 * showing one holder at a time. The manager fills the frame table and the atlas path from the pack
 * file, and both must be there before a ball is initialised, because the holders are cut from the
 * table at that point only. After that, each run() steps every ball it holds by one frame. Balls
 * and manager are reference counted: the manager releases its balls when it is destroyed.
 */
#include "match/Ball.h"

#include <cstdlib>

#include <tinyxml.h>

#include "eng/Texture.h"
#include "framework/ResManager.h"
#include "framework/XmlUtil.h"
#include "match/MatchAssets.h"

std::vector<BallFrame*> BallManager::mFrameVec;

namespace {
// The frame table lives as long as the process; its frames go with it at
// exit (made after the table, so gone before it), not left to the system.
struct FrameTableAtExit {
    ~FrameTableAtExit() {
        for (BallFrame* f : BallManager::frames()) delete f;
    }
} gFrameTableAtExit;

BallManager* gBallManager = nullptr;
eng::Rect rectOf(const BallFrame* f) {
    return eng::Rect(static_cast<float>(f->x), static_cast<float>(f->y), static_cast<float>(f->width),
                     static_cast<float>(f->height));
}
}  // namespace

Ball* Ball::create() {
    auto* b = new Ball();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    return b;
}

Ball::~Ball() {
    if (mNode) mNode->release();
}

// Needs the manager's frames loaded first: with an empty table it still succeeds, but the ball has
// no holders and nextFrame() shows nothing.
bool Ball::init() {
    mShadowOffset = eng::Vec2(0, -4);
    eng::Texture2D* tex = matchassets::atlasTexture(BallManager::share()->atlasPath());
    mNode = eng::SpriteBatchNode::createWithTexture(tex, 29);
    if (!mNode) return false;
    mNode->retain();
    const std::vector<BallFrame*>& table = BallManager::frames();
    bool missing = matchassets::isPlaceholder(tex);
    if (table.empty()) {
        // Neither frames nor atlas: a small box, outside the spin frames.
        if (missing) {
            const std::string& atlas = BallManager::share()->atlasPath();
            mNode->addChild(matchassets::missingSprite(atlas.empty() ? "ball" : atlas, eng::Size(16, 16), tex));
        }
        return true;
    }
    // The last table entry is the shadow and the others are spin frames: 9 entries give 8 holders,
    // each with its own shadow sprite cut from entry 8.
    size_t n = table.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        eng::Sprite* spin = missing ? matchassets::missingSprite(table[i]->name, rectOf(table[i]).size, tex)
                                    : matchassets::regionSprite(tex, rectOf(table[i]));
        eng::Sprite* shadow = matchassets::regionSprite(tex, rectOf(table[n]));
        // The holder has an empty region and draws nothing itself; it lets one setVisible() switch
        // a spin frame together with its shadow.
        eng::Sprite* holder = matchassets::regionSprite(tex, eng::Rect());
        // Shadow and spin share z-order 0, so the order of adding decides: the shadow goes first
        // to lie under the ball.
        holder->addChild(shadow, 0, kShadowTag);
        shadow->setPosition(mShadowOffset);
        holder->addChild(spin, 0);
        mNode->addChild(holder);
        mHolders.push_back(holder);
    }
    return true;
}

void Ball::updateFrameVisibility() {
    for (eng::Sprite* h : mHolders) h->setVisible(false);
    // An index outside the holders leaves the whole ball hidden, since every holder was switched
    // off just above.
    if (mFrameIndex < 0 || static_cast<size_t>(mFrameIndex) >= mHolders.size()) return;
    eng::Sprite* h = mHolders[mFrameIndex];
    h->setVisible(true);
    // Only the shown holder takes the current offset, so a changed shadow position becomes visible
    // with the next call here.
    if (eng::Node* shadow = h->getChildByTag(kShadowTag)) shadow->setPosition(mShadowOffset);
}

// Shows the current frame, then advances. With 3 holders, calls one to three show 0, 1 and 2; the
// fourth only rewinds the index, so frame 2 stays up for one more call, and the fifth shows 0
// again.
void Ball::nextFrame() {
    if (static_cast<size_t>(mFrameIndex) < mHolders.size()) {
        updateFrameVisibility();
        ++mFrameIndex;
    } else {
        mFrameIndex = 0;
    }
}

eng::Sprite* Ball::shownHolder() const {
    for (eng::Sprite* h : mHolders)
        if (h->isVisible()) return h;
    return nullptr;
}

void Ball::reset() {
    mFrameIndex = 0;
    mActionType = 0;
    resetShadowPosition();
}

BallManager* BallManager::share() {
    if (!gBallManager) gBallManager = new BallManager();
    return gBallManager;
}

void BallManager::destroy() {
    if (gBallManager) gBallManager->release();
    gBallManager = nullptr;
}

BallManager::~BallManager() { clearBallVec(); }

void BallManager::clearFramesForTests() {
    for (BallFrame* f : mFrameVec) delete f;
    mFrameVec.clear();
    if (gBallManager) {
        gBallManager->mLoaded = false;
        gBallManager->mAtlas.clear();
    }
}

void BallManager::LoadData_Frame() {
    if (mLoaded) return;
    // The frame table outlives a manager; a new manager reads it afresh
    // instead of appending a second copy.
    for (BallFrame* f : mFrameVec) delete f;
    mFrameVec.clear();
    std::string atlas;
    bool ok = matchassets::readPack("ground/common_pack_ballV5.xml", atlas, [this](const Frame_Data& f) {
        auto* b = new BallFrame();
        b->name = f.name;
        b->x = f.a1;
        b->y = f.a2;
        b->width = f.a3;
        b->height = f.a4;
        addBallFrame(b);
    });
    // A failed read leaves mLoaded false, so a later load() tries again, and mAtlas keeps its
    // former value.
    if (!ok) return;
    mAtlas = atlas;
    mLoaded = true;
}

void BallManager::addBallFrame(BallFrame* frame) {
    if (frame) mFrameVec.push_back(frame);
}

void BallManager::loadBallTexture() {
    if (!mAtlas.empty()) matchassets::atlasTexture(mAtlas);
}

void BallManager::loadOffBallTexture() {
    // The texture is removed under its resolved resource path, not under the path as the pack
    // gives it.
    if (!mAtlas.empty()) eng::TextureCache::getInstance()->removeTextureForKey(ResManager::share()->getResPath(mAtlas));
}

void BallManager::clearBallVec() {
    for (Ball* b : mBalls) b->release();
    mBalls.clear();
}

void BallManager::run() {
    for (Ball* b : mBalls) b->nextFrame();
}
