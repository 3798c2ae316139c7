/*
 * Describes off-screen drawing as a series of draw records and shows the resulting texture through
 * a child sprite. begin saves the recorder's current target and redirects drawing into mContent;
 * end puts the saved target back. Because each object remembers the target it replaced, passes of
 * different render textures can nest, provided they end in reverse order.
 */
#include "eng/RenderTexture.h"

#include "eng/Log.h"

#include <cmath>
#include <cstdio>

namespace eng {
namespace {
// Gives every successful size check a new number, so tags such as "rt1" and "rt2" tell the
// textures apart in the records.
unsigned gNextId = 1;
uint8_t toByte(float v) {
    // Written as a negation so that NaN also becomes 0. In between, values are rounded: 0.5 gives
    // 127.5 and so 128.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleasedWith<RenderTexture>(
        [&](RenderTexture* r) { return r->initWithWidthAndHeight(width, height); });
}

RenderTexture::~RenderTexture() {
    // Destroyed between begin and end: the recorder still points at mContent, which is about to go
    // away, so the earlier target is restored.
    if (mDrawing) DrawRecorder::setTarget(mPreviousTarget, mPreviousContent);
    if (mTexture) mTexture->release();
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (width <= 0 || height <= 0 || !Node::init()) return false;
    mId = "rt" + std::to_string(gNextId++);
    mTexture = new Texture2D();
    mTexture->initWithSize(width, height);
    mTexture->setKeyAndFileName("", mId);
    mSprite = Sprite::createWithTexture(mTexture);
    // The texture stays in mTexture on this path, and the destructor releases it.
    if (!mSprite) return false;
    mSprite->setFlipY(true);
    addChild(mSprite);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void RenderTexture::begin() {
    // A second begin would save this texture as its own previous target, and end could then no
    // longer return to the outer one.
    if (mDrawing) return;
    mDrawing = true;
    ++mPasses;
    mPreviousTarget = DrawRecorder::target();
    mPreviousContent = DrawRecorder::targetContent();
    DrawRecord r;
    r.kind = DrawRecord::Kind::RenderBegin;
    r.tag = mId;
    r.target = mId;
    // Recorded before the switch, just as the end marker is recorded after the restore, so both
    // markers fall under the outer target.
    DrawRecorder::record(r);
    DrawRecorder::setTarget(mId, &mContent);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    recordClear(r, g, b, a);
}

void RenderTexture::recordClear(float r, float g, float b, float a) {
    mClearColor = Color4F(r, g, b, a);
    DrawRecord rec;
    rec.kind = DrawRecord::Kind::RenderClear;
    rec.tag = mId;
    rec.color = Color4B(toByte(r), toByte(g), toByte(b), toByte(a));
    DrawRecorder::record(rec);
    mContent.clear();  // a clear covers all that was drawn before it
}

void RenderTexture::end() {
    if (!mDrawing) {
        ENG_LOGW("RenderTexture", "end() without begin()");
        return;
    }
    // Cleared before the restore, so a second end warns and leaves the recorder alone, and the
    // destructor does not restore again.
    mDrawing = false;
    DrawRecorder::setTarget(mPreviousTarget, mPreviousContent);
    DrawRecord r;
    r.kind = DrawRecord::Kind::RenderEnd;
    r.tag = mId;
    r.target = mId;
    DrawRecorder::record(r);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (mDrawing) {
        recordClear(r, g, b, a);
        return;
    }
    // Outside a pass, a clear makes a complete one of its own: begin, clear and end are recorded
    // and mPasses grows by one.
    beginWithClear(r, g, b, a);
    end();
}

Image* RenderTexture::newImage() const {
    int w = static_cast<int>(getContentSize().width), h = static_cast<int>(getContentSize().height);
    std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Each pixel gets the last clear colour as four bytes in RGBA order; a 10 x 4 texture fills
    // 160 bytes.
    Color4B c(toByte(mClearColor.r), toByte(mClearColor.g), toByte(mClearColor.b), toByte(mClearColor.a));
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    auto* img = new Image();
    if (!img->initWithRawData(px.data(), px.size(), w, h)) {
        delete img;
        return nullptr;
    }
    return img;  // the caller owns it (release when done)
}

void RenderTexture::describe(std::string& out) const {
    Node::describe(out);
    char buf[96];
    std::snprintf(buf, sizeof buf, " id=%s passes=%d", mId.c_str(), mPasses);
    out += buf;
}

}  // namespace eng
