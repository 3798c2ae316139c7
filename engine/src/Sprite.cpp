/*
 * Sprites here keep a texture, a rectangle within it and an optional frame, and draw themselves by
 * handing a quad record to DrawRecorder. The factories pair creation with one of the init
 * overloads, and the texture ones converge on a single initWithTexture that sets the defaults.
 * Frame changes go through setDisplayFrame, which refreshes the name, offset, texture and
 * rectangle that draw and describe later read. Textures, frames and programs are reference
 * counted, so their slots are filled through assignRetained and released in the destructors.
 * SpriteBatchNode is a container that admits just the sprites sharing its own texture.
 */
#include "eng/Sprite.h"

#include "eng/Log.h"

namespace eng {
namespace {
// One switch shared by all sprites, off at start. It matters for drawing outside a pass; inside a
// pass draw ignores it.
bool gRecordQuads = false;
template <class T>
void assignRetained(T*& slot, T* value) {
    // Retaining first keeps the object alive when slot and value are the same pointer and the slot
    // holds the last reference; releasing first would destroy it before it is stored again.
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}
}  // namespace

void appendQuoted(std::string& out, const char* name, const std::string& value) {
    out += ' ';
    out += name;
    out += "=\"";
    for (char c : value) {
        // Quotes and backslashes get a backslash in front, so a"b is written as a\"b. A line break
        // becomes the two characters \n, which keeps the whole attribute on one line.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    out += '"';
}

// Callers spell out the argument types because initWithFile and initWithTexture are overloaded;
// the explicit list selects which overload the member pointer refers to.
template <class... A>
static Sprite* makeSprite(bool (Sprite::*initFn)(A...), A... args) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return (s->*initFn)(args...); });
}

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    return makeSprite<const std::string&>(&Sprite::initWithFile, file);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return makeSprite<const std::string&, const Rect&>(&Sprite::initWithFile, file, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite<Texture2D*>(&Sprite::initWithTexture, texture);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return makeSprite<Texture2D*, const Rect&, bool>(&Sprite::initWithTexture, texture, rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite<SpriteFrame*>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return makeSprite<const std::string&>(&Sprite::initWithSpriteFrameName, name);
}

Sprite* Sprite::createPlaceholder(const std::string& name, const Size& size) {
    Sprite* s = create();
    if (!s) return nullptr;
    // The name marks a sprite that stands in for a missing picture. It shows up in draw records
    // and descriptions until setDisplayFrame clears it.
    s->mPlaceholder = name;
    s->setTextureRect(Rect(Vec2(), size));
    return s;
}

Sprite::Sprite() { _anchorPoint = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() {
    if (mTexture) mTexture->release();
    if (mFrame) mFrame->release();
    if (mProgram) mProgram->release();
}

// The call needs the overload with a rectangle, since the one taking just a texture returns false
// for null. A sprite without a texture is therefore valid, with an empty rectangle.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    _anchorPoint = Vec2(0.5f, 0.5f);
    mFlipX = mFlipY = false;
    assignRetained(mTexture, texture);
    // The rectangle's own size serves as the content size, so without a frame nothing counts as
    // trimmed.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        eng::logMissing(eng::LogLevel::Error, "Sprite", file, "no picture %s", file.c_str());
        return false;
    }
    return initWithTexture(t);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        eng::logMissing(eng::LogLevel::Error, "Sprite", file, "no picture %s", file.c_str());
        return false;
    }
    return initWithTexture(t, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect())) return false;
    // Has to follow initWithTexture, which sets an unrotated rectangle and takes the trimmed size
    // as content size; the frame's values then replace both.
    setDisplayFrame(frame);  // also takes the frame's rotation, offset and original size
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!f) {
        eng::logMissing(eng::LogLevel::Error, "Sprite", name, "no sprite frame %s", name.c_str());
        return false;
    }
    if (!initWithSpriteFrame(f)) return false;
    // Replaces the name setDisplayFrame took from the frame, so records show the name that was
    // looked up.
    mFrameName = name;
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    assignRetained(mTexture, texture);
    // A rectangle that already has a width or height is kept, so swapping textures preserves the
    // chosen region. Only an empty one grows to the full texture.
    if (texture && mRect.size.width <= 0 && mRect.size.height <= 0)
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The rectangle is the region in the texture, while the untrimmed size becomes the node's content
// size. The two differ for frames whose empty borders were cut away, and quadRect relies on that
// difference.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    mRect = rect;
    mRectRotated = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    assignRetained(mFrame, frame);
    mPlaceholder.clear();
    mFrameName = frame->getName();
    mOffset = frame->getOffset();
    Texture2D* t = frame->getTexture();
    if (t != mTexture) assignRetained(mTexture, t);
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setDisplayFrameWithName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!f) {
        eng::logMissing(eng::LogLevel::Error, "Sprite", name, "no sprite frame %s", name.c_str());
        return;
    }
    setDisplayFrame(f);
    mFrameName = name;
}

// Compares by value, so a different frame object with equal rectangle, texture and offset also
// counts as displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    return frame->getRect() == mRect && frame->getTexture() == mTexture && frame->getOffset() == mOffset;
}

SpriteFrame* Sprite::displayFrame() {
    // Without a frame, one is built from the current state on first request and retained; later
    // calls return that same object until setDisplayFrame replaces it.
    if (!mFrame) {
        SpriteFrame* f = SpriteFrame::createWithTexture(mTexture, mRect, mRectRotated, mOffset, getContentSize());
        assignRetained(mFrame, f);
    }
    return mFrame;
}

void Sprite::setShaderProgram(GLProgram* program) { assignRetained(mProgram, program); }

void Sprite::setRecordQuads(bool on) { gRecordQuads = on; }

// Centres the trimmed picture in the content size, then shifts it by the offset. With content 100
// x 80, a 60 x 40 rectangle and offset (5, -10), the quad starts at x = 5 + 20 = 25 and y = -10 +
// 20 = 10.
Rect Sprite::quadRect() const {
    const Size& cs = getContentSize();
    return Rect(mOffset.x + (cs.width - mRect.size.width) / 2, mOffset.y + (cs.height - mRect.size.height) / 2,
                mRect.size.width, mRect.size.height);
}

void Sprite::draw() {
    // A pass keeps what is drawn into it even while the log is off.
    const bool pass = !DrawRecorder::target().empty();
    // Outside a pass, both the sprite switch and the recorder must be on.
    if (!pass && (!gRecordQuads || !DrawRecorder::isEnabled())) return;
    AffineTransform t = nodeToWorldTransform();
    const Rect q = quadRect();
    const float x0 = q.getMinX(), y0 = q.getMinY(), x1 = q.getMaxX(), y1 = q.getMaxY();
    DrawRecord r;
    r.kind = DrawRecord::Kind::Quad;
    // Each corner is transformed separately because a rotated node's quad is no longer aligned to
    // the axes. The corners run round the edge, so the closed outline does not cross itself.
    r.points = {t.apply(Vec2(x0, y0)), t.apply(Vec2(x1, y0)), t.apply(Vec2(x1, y1)), t.apply(Vec2(x0, y1))};
    r.color = Color4B(getColor(), getOpacity());
    r.closed = true;
    r.tag = !mFrameName.empty()     ? mFrameName
            : !mPlaceholder.empty() ? mPlaceholder
            : mTexture              ? mTexture->getFileName()
                                    : std::string();
    r.blend = mBlend;
    // A placeholder leaves the picture unset, so its record carries just the tag, shape and
    // colour.
    if (mTexture && mPlaceholder.empty()) r.picture = mTexture->getKey();
    r.textureRect = mRect;
    r.rotated = mRectRotated;
    // Flips travel as flags; the corner points above are not mirrored.
    r.flipX = mFlipX;
    r.flipY = mFlipY;
    DrawRecorder::record(std::move(r));
}

void Sprite::describe(std::string& out) const {
    Node::describe(out);
    // At most one of the three source attributes is written, with the placeholder name taking
    // precedence.
    if (!mPlaceholder.empty())
        appendQuoted(out, "missing", mPlaceholder);
    else if (!mFrameName.empty())
        appendQuoted(out, "frame", mFrameName);
    else if (mTexture)
        appendQuoted(out, "texture", mTexture->getFileName());
    if (mFlipX) out += " flipX";
    if (mFlipY) out += " flipY";
}

// ---- SpriteBatchNode ----

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return nullptr;
    return createWithTexture(t, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    return createAutoreleasedWith<SpriteBatchNode>(
        [&](SpriteBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

SpriteBatchNode::~SpriteBatchNode() {
    if (mTexture) mTexture->release();
}

// The capacity is ignored. A null texture is refused, because accepts compares each child's
// texture with this one.
bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned) {
    if (!texture || !Node::init()) return false;
    assignRetained(mTexture, texture);
    return true;
}

bool SpriteBatchNode::accepts(Node* child) const {
    auto* s = dynamic_cast<Sprite*>(child);
    if (!s) {
        ENG_LOGE("SpriteBatchNode", "only sprites can be added");
        return false;
    }
    // Textures are compared by pointer, so a sprite with no texture, such as a new placeholder, is
    // refused too.
    if (s->getTexture() != mTexture) {
        ENG_LOGE("SpriteBatchNode", "a sprite of another texture cannot be added");
        return false;
    }
    return true;
}

// Each overload applies the same filter. Null is dropped silently, while a refused child is logged
// by accepts and never reaches Node::addChild.
void SpriteBatchNode::addChild(Node* child) {
    if (child && accepts(child)) Node::addChild(child);
}
void SpriteBatchNode::addChild(Node* child, int zOrder) {
    if (child && accepts(child)) Node::addChild(child, zOrder);
}
void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (child && accepts(child)) Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::describe(std::string& out) const {
    Node::describe(out);
    if (mTexture) appendQuoted(out, "texture", mTexture->getFileName());
}

}  // namespace eng
