/*
 * Keeps drawing calls as data instead of sending them to a graphics device. The draw functions
 * combine their points with a shared color, line width and transform, and emit() passes the
 * resulting record to DrawRecorder::record(). From there it goes to the innermost DrawCapture of
 * the thread if there is one, otherwise to the shared log and to the content list of the current
 * render target. GLProgram likewise only stores shader sources, attribute indices and uniform
 * values, so they can be looked up by name.
 */
#include "eng/DrawRecorder.h"

#include "eng/Log.h"

#include <cmath>
#include <mutex>

namespace eng {

// These names must match the attributes declared in the vertex shader below, since attributes are
// bound by name.
const char* const kAttributeNamePosition = "a_position";
const char* const kAttributeNameColor = "a_color";
const char* const kAttributeNameTexCoord = "a_texCoord";
const char* const kPositionTextureColorVert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = CC_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";
const char* const kPositionTextureColorFrag =
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);\n"
    "}\n";

// ---- GLProgram ----

GLProgram* GLProgram::createWithByteArrays(const char* vs, const char* fs) {
    return createAutoreleasedWith<GLProgram>([&](GLProgram* p) { return p->initWithVertexShaderByteArray(vs, fs); });
}

bool GLProgram::initWithVertexShaderByteArray(const char* vs, const char* fs) {
    // Attributes, uniform locations and the link flag of earlier sources must not carry over to
    // the new ones.
    reset();
    mVertex = vs ? vs : "";
    mFragment = fs ? fs : "";
    return !mVertex.empty() && !mFragment.empty();
}

void GLProgram::addAttribute(const char* name, unsigned index) {
    if (!name) return;
    // An index has to be bound before link(), as in OpenGL, where later bindings do not affect a
    // program already linked.
    if (mLinked) {
        ENG_LOGW("GLProgram", "attribute %s bound after link: ignored", name);
        return;
    }
    mAttributes[name] = index;
}

// Nothing is compiled: linking succeeds when both sources are non-empty.
bool GLProgram::link() {
    mLinked = !mVertex.empty() && !mFragment.empty();
    if (!mLinked) ENG_LOGE("GLProgram", "link failed: empty shader source");
    return mLinked;
}

// Asking for a location assigns one, so on a freshly initialized program these names get 0 to 3 in
// this order.
void GLProgram::updateUniforms() {
    for (const char* n : {"CC_PMatrix", "CC_MVMatrix", "CC_MVPMatrix", "CC_Texture0"}) getUniformLocationForName(n);
}

void GLProgram::reset() {
    mVertex.clear();
    mFragment.clear();
    mAttributes.clear();
    mUniformLocations.clear();
    mUniformValues.clear();
    mLinked = false;
    mTexelStage = nullptr;
}

// Hands out locations on demand: a new name gets the number of names known so far, so the fourth
// gets 3. An unknown name therefore never fails, unlike in OpenGL. Names are dropped only all
// together, in reset(), so no two share a number.
int GLProgram::getUniformLocationForName(const char* name) {
    if (!name) return -1;
    auto it = mUniformLocations.find(name);
    if (it != mUniformLocations.end()) return it->second;
    int loc = static_cast<int>(mUniformLocations.size());
    mUniformLocations[name] = loc;
    return loc;
}

// Integers are kept as floats, so the setters share one map; the vector's length tells how many
// components were set.
void GLProgram::setUniformLocationWith1i(int l, int v) { mUniformValues[l] = {static_cast<float>(v)}; }
void GLProgram::setUniformLocationWith1f(int l, float v) { mUniformValues[l] = {v}; }
void GLProgram::setUniformLocationWith2f(int l, float a, float b) { mUniformValues[l] = {a, b}; }
void GLProgram::setUniformLocationWith3f(int l, float a, float b, float c) { mUniformValues[l] = {a, b, c}; }
void GLProgram::setUniformLocationWith4f(int l, float a, float b, float c, float d) {
    mUniformValues[l] = {a, b, c, d};
}

int GLProgram::attributeIndex(const std::string& name) const {
    auto it = mAttributes.find(name);
    return it == mAttributes.end() ? -1 : static_cast<int>(it->second);
}

// Null means either that the name has no location yet or that no value was set for it. The pointer
// leads into the program's own map and must not be used after reset().
const std::vector<float>* GLProgram::uniformValue(const std::string& name) const {
    auto l = mUniformLocations.find(name);
    if (l == mUniformLocations.end()) return nullptr;
    auto v = mUniformValues.find(l->second);
    return v == mUniformValues.end() ? nullptr : &v->second;
}

// ---- DrawRecorder ----

namespace {
struct Log {
    std::mutex mutex;
    std::deque<DrawRecord> records;
    bool enabled = true;
    std::string target;
    // Belongs to the render target; only the pointer is kept here.
    std::vector<DrawRecord>* content = nullptr;
    bool contentFullSaid = false;
};
Log& drawLog() {
    static Log l;
    return l;
}

struct State {
    Color4B color = Color4B(255, 255, 255, 255);
    float lineWidth = 1.0f;
    float pointSize = 1.0f;
    AffineTransform transform;
};
State& state() {
    static State s;
    return s;
}

// The innermost capture on this thread; draws on other threads do not reach it.
thread_local DrawCapture* tCapture = nullptr;

uint8_t toByte(float v) {
    // Written as a negated test so that NaN also gives 0 and never reaches lround(). Above that,
    // 0.5 gives 127.5, which rounds to 128.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

void emit(DrawRecord::Kind kind, std::vector<Vec2> pts, bool closed, const Color4B& color) {
    // Points are stored already transformed, so later changes to the transform do not affect the
    // record. The line width is stored unscaled.
    for (Vec2& p : pts) p = state().transform.apply(p);
    DrawRecord r;
    r.kind = kind;
    r.points = std::move(pts);
    r.color = color;
    r.lineWidth = state().lineWidth;
    r.closed = closed;
    DrawRecorder::record(std::move(r));
}
}  // namespace

void DrawRecorder::record(DrawRecord r) {
    // A capture takes the record before the target is filled in and even while the log is
    // disabled. If the record is passed in again later, it gets the target current at that time.
    if (tCapture) {
        tCapture->mRecords.push_back(std::move(r));
        return;
    }
    Log& l = drawLog();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (r.target.empty()) r.target = l.target;
    // Comes before the enabled check, so a render target keeps its content while the log is off. A
    // record that names another target is left out.
    if (l.content && r.target == l.target) {
        if (l.content->size() < kMaxContent) {
            l.content->push_back(r);
        } else if (!l.contentFullSaid) {
            // The warning is given once, not for each draw that is dropped.
            l.contentFullSaid = true;
            ENG_LOGW("DrawRecorder", "render texture %s holds %zu draws: later ones are not kept", l.target.c_str(),
                     kMaxContent);
        }
    }
    if (!l.enabled) return;
    l.records.push_back(std::move(r));
    while (l.records.size() > kMaxRecords) l.records.pop_front();
}

// A reference to the live log: later draws and clear() change what it shows.
const std::deque<DrawRecord>& DrawRecorder::records() { return drawLog().records; }

std::vector<DrawRecord> DrawRecorder::recordsOfKind(DrawRecord::Kind k) {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : drawLog().records)
        if (r.kind == k) out.push_back(r);
    return out;
}

void DrawRecorder::clear() {
    Log& l = drawLog();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.records.clear();
}

void DrawRecorder::setEnabled(bool on) {
    Log& l = drawLog();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.enabled = on;
}

bool DrawRecorder::isEnabled() { return drawLog().enabled; }

// The content vector must stay alive for as long as it is set here. An empty target name stands
// for no render target, so the content pointer is dropped with it.
void DrawRecorder::setTarget(const std::string& target, std::vector<DrawRecord>* content) {
    Log& l = drawLog();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.target = target;
    l.content = target.empty() ? nullptr : content;
}

const std::string& DrawRecorder::target() { return drawLog().target; }

std::vector<DrawRecord>* DrawRecorder::targetContent() { return drawLog().content; }

// Takes over the thread's draws and saves the draw state. Captures nest, and an outer one does not
// receive what an inner one took. They must end in reverse order, on the thread that made them.
DrawCapture::DrawCapture()
    : mOuter(tCapture),
      mColor(state().color),
      mLineWidth(state().lineWidth),
      mPointSize(state().pointSize),
      mTransform(state().transform) {
    tCapture = this;
}

DrawCapture::~DrawCapture() {
    tCapture = mOuter;
    // Color, widths and transform changed during the capture do not leak into later draws.
    state().color = mColor;
    state().lineWidth = mLineWidth;
    state().pointSize = mPointSize;
    state().transform = mTransform;
}

namespace draw {
void setColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { state().color = Color4B(r, g, b, a); }
void setColor4F(float r, float g, float b, float a) { state().color = Color4B(toByte(r), toByte(g), toByte(b), toByte(a)); }
Color4B color() { return state().color; }
void setLineWidth(float w) { state().lineWidth = w; }
float lineWidth() { return state().lineWidth; }
void setPointSize(float s) { state().pointSize = s; }
void setTransform(const AffineTransform& t) { state().transform = t; }

void line(const Vec2& from, const Vec2& to) { emit(DrawRecord::Kind::Line, {from, to}, false, state().color); }
void point(const Vec2& p) { emit(DrawRecord::Kind::Point, {p}, false, state().color); }
void poly(const Vec2* points, unsigned count, bool closed) {
    if (!points || count == 0) return;
    emit(DrawRecord::Kind::Poly, std::vector<Vec2>(points, points + count), closed, state().color);
}
// The fill color applies to this shape alone; the current color stays as it is.
void solidPoly(const Vec2* points, unsigned count, const Color4F& fill) {
    if (!points || count == 0) return;
    emit(DrawRecord::Kind::SolidPoly, std::vector<Vec2>(points, points + count), true,
         Color4B(toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)));
}
// The corners go round the rectangle, so the closed outline does not cross itself: (0, 0) and (4,
// 2) give (0, 0), (4, 0), (4, 2), (0, 2).
void rect(const Vec2& o, const Vec2& d) {
    emit(DrawRecord::Kind::Rect, {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)}, true, state().color);
}
void solidRect(const Vec2& o, const Vec2& d, const Color4F& fill) {
    emit(DrawRecord::Kind::SolidRect, {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)}, true,
         Color4B(toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)));
}
// Fewer than three segments enclose no area, so three is the least. With radius 1 around the
// origin, 4 segments give about (1, 0), (0, 1), (-1, 0), (0, -1); the first point is not repeated
// because the record is marked closed.
void circle(const Vec2& c, float radius, unsigned segments) {
    if (segments < 3) segments = 3;
    std::vector<Vec2> pts;
    for (unsigned i = 0; i < segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts.emplace_back(c.x + radius * std::cos(a), c.y + radius * std::sin(a));
    }
    emit(DrawRecord::Kind::Circle, std::move(pts), true, state().color);
}
// A capture that is still open puts its saved values back over these when it ends.
void resetState() { state() = State(); }
}  // namespace draw

}  // namespace eng
