/*
 * Holds a sprite frame with cap insets on a node whose size is independent of the frame's. The
 * static creators find or build a frame and pass it to finish, which initialises the new object
 * and either autoreleases or deletes it. The object keeps one reference to its current frame, and
 * mOriginalSize must be up to date before setCapInsets, which may derive the insets from it.
 */
#include "eng/Scale9Sprite.h"

#include "eng/Log.h"

#include <cstdio>

namespace eng {
namespace {
// Takes over s. With a null frame or a failed init it deletes s and returns null, so callers can
// pass on a failed lookup unchecked and must not use s afterwards.
Scale9Sprite* finish(Scale9Sprite* s, SpriteFrame* frame, const Rect& insets) {
    if (!frame || !s->initWithSpriteFrame(frame, insets)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

SpriteFrame* frameOfFile(const std::string& file, const Rect* rect) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        eng::logMissing(eng::LogLevel::Error, "Scale9Sprite", file, "no picture %s", file.c_str());
        return nullptr;
    }
    // A rect with a width of zero or less counts as not given, and the whole texture is used.
    Rect r = rect && rect->size.width > 0 ? *rect : Rect(Vec2(), t->getContentSize());
    return SpriteFrame::createWithTexture(t, r);
}
}  // namespace

Scale9Sprite::Scale9Sprite() { _anchorPoint = Vec2(0.5f, 0.5f); }

Scale9Sprite::~Scale9Sprite() {
    if (mFrame) mFrame->release();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    s->mName = file;
    return finish(s, frameOfFile(file, &rect), capInsets);
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    auto* s = new Scale9Sprite();
    s->mName = file;
    return finish(s, frameOfFile(file, nullptr), capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return create(Rect(), file); }

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    if (frame) s->mName = frame->getName();
    return finish(s, frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    // Only logged here; the null frame goes on to finish, which turns it into a null result.
    if (!f) eng::logMissing(eng::LogLevel::Error, "Scale9Sprite", name, "no sprite frame %s", name.c_str());
    auto* s = new Scale9Sprite();
    s->mName = name;
    return finish(s, f, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !Node::init()) return false;
    _anchorPoint = Vec2(0.5f, 0.5f);
    // Retained before the release below, so passing the frame already held cannot destroy it in
    // between.
    frame->retain();
    if (mFrame) mFrame->release();
    mFrame = frame;
    // Must come before setCapInsets, whose default is computed from this size.
    mOriginalSize = frame->getOriginalSize();
    setCapInsets(capInsets);
    Node::setContentSize(mOriginalSize);
    return true;
}

// Swaps the picture but not the node's size: a panel stretched to 200 x 80 keeps that size
// whatever the new frame measures. A null frame is ignored.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    Size keep = getContentSize();
    frame->retain();
    if (mFrame) mFrame->release();
    mFrame = frame;
    // A frame without a name leaves the earlier name in place for describe.
    mName = frame->getName().empty() ? mName : frame->getName();
    mOriginalSize = frame->getOriginalSize();
    // Insets with a positive size carry over as plain numbers, including ones first derived as
    // thirds. To get thirds of the new frame, call setCapInsets with an empty rect afterwards.
    setCapInsets(mCapInsets);
    Node::setContentSize(keep);
}

// Insets without a positive width and height mean the middle third on both axes: an original size
// of 30 x 60 gives origin (10, 20) and size 10 x 20. Other insets are stored unchanged, with no
// check against the frame.
void Scale9Sprite::setCapInsets(const Rect& insets) {
    if (insets.size.width <= 0 || insets.size.height <= 0)
        mCapInsets = Rect(mOriginalSize.width / 3, mOriginalSize.height / 3, mOriginalSize.width / 3,
                          mOriginalSize.height / 3);
    else
        mCapInsets = insets;
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
}

void Scale9Sprite::describe(std::string& out) const {
    Node::describe(out);
    if (!mName.empty()) appendQuoted(out, "frame", mName);
    char buf[128];
    std::snprintf(buf, sizeof buf, " insets=(%.1f,%.1f,%.1f,%.1f)", static_cast<double>(mCapInsets.origin.x),
                  static_cast<double>(mCapInsets.origin.y), static_cast<double>(mCapInsets.size.width),
                  static_cast<double>(mCapInsets.size.height));
    out += buf;
}

}  // namespace eng
