#pragma once
// Sprites: a texture rectangle (usually a sprite-sheet frame) drawn at a node.
// Content size is the frame's original (untrimmed) size. A missing file or
// frame makes create return null, which callers test for; a caller that wants
// something on screen anyway makes a placeholder, which keeps the missing
// picture's name and size so that a snapshot can show a labelled box.
#include "eng/DrawRecorder.h"
#include "eng/Node.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"

#include <string>

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    // A sprite standing in for the missing picture `name`, `size` big, with
    // no texture. Showing a real frame (setDisplayFrame) makes it ordinary.
    static Sprite* createPlaceholder(const std::string& name, const Size& size);

    Sprite();
    ~Sprite() override;

    // Every initialiser except the three-argument one goes through
    // initWithTexture(texture, rect), so a subclass that must redo work on
    // each initialisation (a shader program, say) overrides that one.
    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Keeps the rectangle unless it is empty, in which case the whole texture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return mTexture; }
    // Content size becomes the rectangle's size (or untrimmedSize).
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return mRect; }
    bool isTextureRectRotated() const { return mRectRotated; }
    const Vec2& getOffsetPosition() const { return mOffset; }
    // Where the texture rectangle is drawn in the sprite's own space: its
    // size, centred in the content box and moved by the frame's offset (a
    // trimmed frame sits where it was cut from). The draw log's quad and the
    // snapshot's picture both cover this rectangle.
    Rect quadRect() const;

    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    // Looks the name up in the frame cache; a missing name changes nothing.
    void setDisplayFrameWithName(const std::string& name);
    void setSpriteFrame(const std::string& name) { setDisplayFrameWithName(name); }
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // The frame shown (one is made from texture and rectangle when the sprite
    // was not given one).
    SpriteFrame* displayFrame();
    SpriteFrame* getSpriteFrame() { return displayFrame(); }
    // Name of the sheet frame shown, empty when not from the cache.
    const std::string& getFrameName() const { return mFrameName; }
    // The missing picture this sprite stands in for; empty for an ordinary
    // sprite. Setting a name marks the sprite as a placeholder (or renames
    // it), an empty one makes it ordinary again.
    const std::string& getPlaceholderName() const { return mPlaceholder; }
    void setPlaceholderName(const std::string& name) { mPlaceholder = name; }

    void setFlipX(bool f) { mFlipX = f; }
    void setFlipY(bool f) { mFlipY = f; }
    bool isFlipX() const { return mFlipX; }
    bool isFlipY() const { return mFlipY; }
    void setFlippedX(bool f) { mFlipX = f; }
    void setFlippedY(bool f) { mFlipY = f; }
    bool isFlippedX() const { return mFlipX; }
    bool isFlippedY() const { return mFlipY; }

    void setBlendFunc(const BlendFunc& f) { mBlend = f; }
    const BlendFunc& getBlendFunc() const { return mBlend; }

    // Retained. Null: the standard program.
    void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const { return mProgram; }

    // Records a quad (quadRect(); tag = frame or texture name) when a render
    // texture pass is open, or when the draw log is on and quad recording is
    // asked for (setRecordQuads).
    void draw() override;
    static void setRecordQuads(bool on);

    const char* kindName() const override { return "Sprite"; }
    void describe(std::string& out) const override;

protected:
    Texture2D* mTexture = nullptr;  // retained
    SpriteFrame* mFrame = nullptr;  // retained: the frame last shown
    std::string mFrameName;
    std::string mPlaceholder;
    Rect mRect;
    bool mRectRotated = false;
    Vec2 mOffset;
    bool mFlipX = false;
    bool mFlipY = false;
    BlendFunc mBlend = BlendFunc::ALPHA_PREMULTIPLIED;
    GLProgram* mProgram = nullptr;  // retained
};

// Groups sprites of one texture. Children must be sprites of that texture.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
    ~SpriteBatchNode() override;
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    // A child that is not a sprite of this texture is refused (logged).
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;

    Texture2D* getTexture() const { return mTexture; }
    const BlendFunc& getBlendFunc() const { return mBlend; }
    void setBlendFunc(const BlendFunc& f) { mBlend = f; }

    const char* kindName() const override { return "SpriteBatchNode"; }
    void describe(std::string& out) const override;

private:
    bool accepts(Node* child) const;
    Texture2D* mTexture = nullptr;  // retained
    BlendFunc mBlend = BlendFunc::ALPHA_PREMULTIPLIED;
};

// Quotes a value for the scene dump: name="value" with " and \ escaped.
void appendQuoted(std::string& out, const char* name, const std::string& value);

}  // namespace eng
