#pragma once
// Nothing reaches a GPU. Shader programs keep their sources, attributes and
// uniform values (and, for the pictures, what their fragment stage does to a
// texel); the line-drawing calls and render-texture passes append to a
// global draw log that tests read, or to an open DrawCapture (the snapshot).
#include "eng/Ref.h"
#include "eng/Types.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace eng {

// ---- shader programs ----

// Standard attribute slots and uniform names.
constexpr unsigned kVertexAttrib_Position = 0;
constexpr unsigned kVertexAttrib_Color = 1;
constexpr unsigned kVertexAttrib_TexCoords = 2;
extern const char* const kAttributeNamePosition;   // "a_position"
extern const char* const kAttributeNameColor;      // "a_color"
extern const char* const kAttributeNameTexCoord;   // "a_texCoord"
// Source of the standard position/texture/colour vertex program.
extern const char* const kPositionTextureColorVert;
extern const char* const kPositionTextureColorFrag;

class GLProgram : public Ref {
public:
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    void addAttribute(const char* name, unsigned index);
    // False when a source is empty; attributes may no longer be added after.
    bool link();
    void updateUniforms();
    void use() { ++mUseCount; }
    void reset();  // forgets everything, as after losing the GL context

    int getUniformLocationForName(const char* name);
    void setUniformLocationWith1i(int location, int v);
    void setUniformLocationWith1f(int location, float v);
    void setUniformLocationWith2f(int location, float a, float b);
    void setUniformLocationWith3f(int location, float a, float b, float c);
    void setUniformLocationWith4f(int location, float a, float b, float c, float d);
    void setUniformsForBuiltins() { ++mBuiltinUpdates; }

    const std::string& vertexSource() const { return mVertex; }
    const std::string& fragmentSource() const { return mFragment; }
    bool isLinked() const { return mLinked; }
    // -1 when the attribute was not bound.
    int attributeIndex(const std::string& name) const;
    const std::vector<float>* uniformValue(const std::string& name) const;
    int useCount() const { return mUseCount; }

    // What the fragment program does to a texel, for the pictures the host
    // takes (no GLSL runs here): the colour written for a texture sample
    // (premultiplied, as the sample is), the vertex colour not applied. Null:
    // the standard program (sample times the node's colour and opacity). Set
    // after initialising the sources, which forget it.
    using TexelStage = Color4F (*)(const Color4F& sample);
    void setTexelStage(TexelStage stage) { mTexelStage = stage; }
    TexelStage texelStage() const { return mTexelStage; }

private:
    std::string mVertex, mFragment;
    std::map<std::string, unsigned> mAttributes;
    std::map<std::string, int> mUniformLocations;
    std::map<int, std::vector<float>> mUniformValues;
    bool mLinked = false;
    int mUseCount = 0;
    int mBuiltinUpdates = 0;
    TexelStage mTexelStage = nullptr;
};

// ---- the draw log ----

struct DrawRecord {
    enum class Kind { Line, Poly, SolidPoly, Rect, SolidRect, Point, Circle, RenderBegin, RenderEnd, RenderClear, Quad };
    Kind kind = Kind::Line;
    std::vector<Vec2> points;  // in world (design) coordinates
    Color4B color;
    float lineWidth = 1.0f;
    bool closed = false;
    std::string tag;     // quad: frame or texture name; render passes: the render texture id
    std::string target;  // the render texture drawn into, empty for the screen
    BlendFunc blend;     // how a fill or quad meets what lies under it
    // A quad's picture: the texture's cache key (the resolved path of its
    // file; for one made in memory the key it was given, which names no
    // file), the rectangle of it shown, rotated as in a sheet, and the
    // sprite's flips. points[0..3] are the quad's corners, anticlockwise from
    // its bottom-left, before the flips.
    std::string picture;
    Rect textureRect;
    bool rotated = false;
    bool flipX = false;
    bool flipY = false;
};

class DrawRecorder {
public:
    // At most this many records are kept (oldest dropped first).
    static constexpr size_t kMaxRecords = 100000;
    static void record(DrawRecord r);
    static const std::deque<DrawRecord>& records();
    static std::vector<DrawRecord> recordsOfKind(DrawRecord::Kind k);
    static void clear();
    static void setEnabled(bool on);
    static bool isEnabled();
    // Where drawing goes now: a render texture id between its begin() and
    // end(), else empty (the screen). `content`, when given, keeps a copy of
    // every record drawn into that target, whether the log is on or not (at
    // most kMaxContent; later ones are dropped, said once).
    static constexpr size_t kMaxContent = 10000;
    static void setTarget(const std::string& target, std::vector<DrawRecord>* content = nullptr);
    static const std::string& target();
    static std::vector<DrawRecord>* targetContent();
};

// While one is open on this thread, what is drawn goes into it instead of
// the log (whether the log is on or not), and the drawing state (colour,
// width, transform) comes back as it was when it closes: the snapshot uses
// it to see what a node's own draw() draws.
class DrawCapture {
public:
    DrawCapture();
    ~DrawCapture();
    DrawCapture(const DrawCapture&) = delete;
    DrawCapture& operator=(const DrawCapture&) = delete;
    const std::vector<DrawRecord>& records() const { return mRecords; }

private:
    friend class DrawRecorder;
    std::vector<DrawRecord> mRecords;
    DrawCapture* mOuter;
    Color4B mColor;
    float mLineWidth, mPointSize;
    AffineTransform mTransform;
};

// Immediate-mode drawing with the current colour and line width. Points go
// through the current transform: a node's draw() that draws lines first calls
// draw::setTransform(nodeToWorldTransform()) so its points are in its own space.
namespace draw {
void setColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void setColor4F(float r, float g, float b, float a);
Color4B color();
void setLineWidth(float w);
float lineWidth();
void setPointSize(float s);
// Node-to-world transform applied to the points drawn (a node sets it in draw()).
void setTransform(const AffineTransform& t);
void line(const Vec2& from, const Vec2& to);
void point(const Vec2& p);
void poly(const Vec2* points, unsigned count, bool closed);
void solidPoly(const Vec2* points, unsigned count, const Color4F& fill);
void rect(const Vec2& origin, const Vec2& destination);
void solidRect(const Vec2& origin, const Vec2& destination, const Color4F& fill);
void circle(const Vec2& center, float radius, unsigned segments);
void resetState();  // white, width 1, identity transform
}  // namespace draw

}  // namespace eng
