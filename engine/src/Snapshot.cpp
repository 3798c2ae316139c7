#include "eng/Snapshot.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "eng/Director.h"
#include "eng/DrawRecorder.h"
#include "eng/Image.h"
#include "eng/Label.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Numbers.h"
#include "eng/ProgressTimer.h"
#include "eng/RenderTexture.h"
#include "eng/Scale9Sprite.h"
#include "eng/Scene.h"
#include "eng/ScrollView.h"
#include "eng/Sprite.h"
#include "eng/TextField.h"
#include "eng/TextMetrics.h"

namespace eng {

Color4B SnapshotImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

namespace {

constexpr int kMaxSide = 8192;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Decoded PNG files by path, kept across snapshots (a replay takes many);
// an entry is reloaded when its file's time or size changes.
struct CachedPicture {
    SurfacePtr surface;  // null: the file is not a readable PNG
    time_t mtime = 0;
    off_t size = 0;
};
std::mutex gCacheLock;
std::map<std::string, CachedPicture> gPictures;

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png";
}

// A new reference to the decoded PNG at `path`, or null.
cairo_surface_t* pngSurface(const std::string& path) {
    if (!endsWithPng(path)) return nullptr;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    std::lock_guard<std::mutex> lock(gCacheLock);
    CachedPicture& c = gPictures[path];
    if (!c.surface || c.mtime != st.st_mtime || c.size != st.st_size) {
        c.mtime = st.st_mtime;
        c.size = st.st_size;
        c.surface.reset();
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            c.surface.reset(s);
        } else {
            ENG_LOGW("Snapshot", "%s is not a readable PNG", path.c_str());
            cairo_surface_destroy(s);
        }
    }
    return c.surface ? cairo_surface_reference(c.surface.get()) : nullptr;
}

// Straight-alpha RGBA rows to Cairo's premultiplied native-endian ARGB.
cairo_surface_t* surfaceFromImage(const Image& img) {
    int w = img.getWidth(), h = img.getHeight();
    if (!img.hasPixels() || w <= 0 || h <= 0 || img.getDataLen() < static_cast<size_t>(w) * h * 4) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* src = img.getData();
    bool premultiplied = img.hasPremultipliedAlpha();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = src + (static_cast<size_t>(y) * w + x) * 4;
            uint32_t a = p[3];
            uint32_t r = premultiplied ? p[0] : p[0] * a / 255;
            uint32_t g = premultiplied ? p[1] : p[1] * a / 255;
            uint32_t b = premultiplied ? p[2] : p[2] * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// Cairo's toy text keeps fontconfig's configuration and patterns in static
// caches for the whole run. Under the address sanitizer they are released at
// exit so that the leak check reports only real leaks.
#if defined(__SANITIZE_ADDRESS__)
#define ENG_SNAPSHOT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_SNAPSHOT_ASAN 1
#endif
#endif
void releaseFontCachesAtExit() {
#if defined(ENG_SNAPSHOT_ASAN)
    static bool registered = false;
    if (registered) return;
    registered = true;
    std::atexit([] {
        {
            std::lock_guard<std::mutex> lock(gCacheLock);
            gPictures.clear();
        }
        cairo_debug_reset_static_data();
        FcFini();
    });
#endif
}

// An orbit camera turned past a quarter turn sees its node from behind: the
// node and its children are drawn mirrored about the node's middle, across
// the axis the eye turned about.
AffineTransform orbitView(const Node* n) {
    const double z = n->getOrbitAngleZ() * M_PI / 180.0, x = n->getOrbitAngleX() * M_PI / 180.0;
    if (std::cos(z) >= -1e-6) return AffineTransform();
    const Size& s = n->getContentSize();
    if (std::fabs(std::cos(x)) >= std::fabs(std::sin(x))) return AffineTransform(-1, 0, 0, 1, s.width, 0);
    return AffineTransform(1, 0, 0, -1, 0, s.height);
}

bool usable(const AffineTransform& t) {
    float det = t.a * t.d - t.b * t.c;
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty) && std::fabs(det) > 1e-9f;
}

// Whether a font name asks for a bold face ("Arial Bold", "Helvetica-Bold").
bool isBoldFace(const std::string& fontName) {
    std::string name = fontName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("bold") != std::string::npos;
}

// The compositing operator that gives a blend's factor pairs (source,
// destination) in premultiplied pixels: normal alpha whether the picture's
// alpha is premultiplied or not (Cairo's pictures always are), an erase for
// (zero, one minus source alpha), additive, replace. Any other pair is drawn
// as normal alpha.
cairo_operator_t blendOperator(const BlendFunc& f) {
    struct Pair {
        unsigned src, dst;
        cairo_operator_t op;
    };
    static const Pair kPairs[] = {
        {BLEND_ONE, BLEND_ONE_MINUS_SRC_ALPHA, CAIRO_OPERATOR_OVER},
        {BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, CAIRO_OPERATOR_OVER},
        {BLEND_ZERO, BLEND_ONE_MINUS_SRC_ALPHA, CAIRO_OPERATOR_DEST_OUT},
        {BLEND_ZERO, BLEND_SRC_ALPHA, CAIRO_OPERATOR_DEST_IN},
        {BLEND_ZERO, BLEND_ONE, CAIRO_OPERATOR_DEST},
        {BLEND_ONE, BLEND_ONE, CAIRO_OPERATOR_ADD},
        {BLEND_SRC_ALPHA, BLEND_ONE, CAIRO_OPERATOR_ADD},
        {BLEND_ONE, BLEND_ZERO, CAIRO_OPERATOR_SOURCE},
        {BLEND_ONE_MINUS_DST_ALPHA, BLEND_ONE, CAIRO_OPERATOR_DEST_OVER},
    };
    for (const Pair& p : kPairs)
        if (p.src == f.src && p.dst == f.dst) return p.op;
    return CAIRO_OPERATOR_OVER;
}

class Renderer {
public:
    Renderer(cairo_t* cr, double scale, double height) : mCr(cr), mScale(scale), mHeight(height) {
        releaseFontCachesAtExit();
    }

    // Before drawing: where the screen's texts lie, so a placeholder's name
    // is not printed under (and through) one of them.
    void collectTexts(Node* n, const AffineTransform& world) {
        if (!n->isVisible() || !usable(world)) return;
        auto* label = dynamic_cast<Label*>(n);
        if (label && !label->getLayout().lines.empty()) {
            cairo_save(mCr);
            setNodeMatrix(world);
            const Size& b = label->getContentSize();
            mTexts.push_back(deviceBox(0, 0, b.width, b.height));
            cairo_restore(mCr);
        }
        for (Node* k : n->getChildren()) collectTexts(k, k->nodeToParentTransform().concat(world));
    }

    void visit(Node* n, const AffineTransform& seen) {
        const AffineTransform world = orbitView(n).concat(seen);
        if (!n->isVisible() || !usable(world)) return;
        auto* scroll = dynamic_cast<ScrollView*>(n);
        bool clip = scroll && scroll->isClippingToBounds();
        if (clip) {
            cairo_save(mCr);
            setNodeMatrix(world);
            const Size& v = scroll->getViewSize();
            cairo_rectangle(mCr, 0, 0, v.width, v.height);
            cairo_clip(mCr);
        }
        const std::vector<Node*>& kids = n->getChildren();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getZOrder() < 0; ++i)
            visit(kids[i], kids[i]->nodeToParentTransform().concat(world));
        drawNode(n, world);
        for (; i < kids.size(); ++i) visit(kids[i], kids[i]->nodeToParentTransform().concat(world));
        if (clip) cairo_restore(mCr);
    }

private:
    struct Box {
        double x0, y0, x1, y1;  // image pixels
        bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };

    // A rectangle of the current node space as the image-pixel box around it.
    Box deviceBox(double x, double y, double w, double h) const {
        Box b{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (const auto& [cx, cy] : {std::pair{x, y}, std::pair{x + w, y}, std::pair{x, y + h}, std::pair{x + w, y + h}}) {
            double dx = cx, dy = cy;
            cairo_user_to_device(mCr, &dx, &dy);
            b = Box{std::min(b.x0, dx), std::min(b.y0, dy), std::max(b.x1, dx), std::max(b.y1, dy)};
        }
        return b;
    }

    bool underText(const Box& b) const {
        for (const Box& t : mTexts)
            if (t.overlaps(b)) return true;
        return false;
    }

    // Node space (y-up, design units) to image pixels (y-down).
    void setNodeMatrix(const AffineTransform& t) {
        cairo_matrix_t m;
        cairo_matrix_init(&m, mScale * t.a, -mScale * t.b, mScale * t.c, -mScale * t.d, mScale * t.tx,
                          mScale * (mHeight - t.ty));
        cairo_set_matrix(mCr, &m);
    }

    void drawNode(Node* n, const AffineTransform& world) {
        if (dynamic_cast<RenderTexture*>(n)) return;  // its sprite child shows it
        cairo_save(mCr);
        setNodeMatrix(world);
        if (auto* pt = dynamic_cast<ProgressTimer*>(n)) {
            drawProgress(pt);
        } else if (auto* s9 = dynamic_cast<Scale9Sprite*>(n)) {
            drawScale9(s9);
        } else if (auto* label = dynamic_cast<Label*>(n)) {
            drawLabel(label);
        } else if (auto* sprite = dynamic_cast<Sprite*>(n)) {
            auto* rt = dynamic_cast<RenderTexture*>(sprite->getParent());
            cairo_set_operator(mCr, blendOperator(sprite->getBlendFunc()));
            if (rt && rt->getSprite() == sprite)
                drawRenderTextureSprite(rt, sprite);
            else
                drawSprite(sprite);
        } else if (auto* layer = dynamic_cast<LayerColor*>(n)) {
            const Size& s = n->getContentSize();
            cairo_set_operator(mCr, blendOperator(layer->getBlendFunc()));
            setColor(n->getColor(), n->getOpacity() / 255.0);
            cairo_rectangle(mCr, 0, 0, s.width, s.height);
            cairo_clip(mCr);  // every operator touches only the layer's rectangle, as a fill would
            cairo_paint(mCr);
        } else {
            drawOwnLines(n);
        }
        cairo_restore(mCr);
    }

    // A node that draws for itself (a chart's lines, say) does it through
    // the line-drawing calls: what its draw() draws is caught, not logged,
    // and painted here. The points are in world space.
    void drawOwnLines(Node* n) {
        DrawCapture capture;
        n->draw();
        if (capture.records().empty()) return;
        setNodeMatrix(AffineTransform::IDENTITY);
        for (const DrawRecord& r : capture.records())
            if (r.target.empty()) paintRecord(r);
    }

    // One draw of the log, in the current matrix's space (world space on the
    // screen or in a render texture), with its blend: a line, an outline, a
    // fill, or a quad of a picture file.
    void paintRecord(const DrawRecord& r) {
        bool filled = r.kind == DrawRecord::Kind::SolidPoly || r.kind == DrawRecord::Kind::SolidRect;
        bool stroked = r.kind == DrawRecord::Kind::Line || r.kind == DrawRecord::Kind::Poly ||
                       r.kind == DrawRecord::Kind::Rect || r.kind == DrawRecord::Kind::Circle;
        bool quad = r.kind == DrawRecord::Kind::Quad;
        if ((!filled && !stroked && !quad) || r.points.empty()) return;
        bool finite = std::all_of(r.points.begin(), r.points.end(),
                                  [](const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
        if (!finite || (stroked && (!(r.lineWidth > 0) || !std::isfinite(r.lineWidth)))) return;
        cairo_save(mCr);
        cairo_set_operator(mCr, blendOperator(r.blend));
        if (quad) {
            paintQuad(r);
            cairo_restore(mCr);
            return;
        }
        cairo_new_path(mCr);
        cairo_move_to(mCr, r.points[0].x, r.points[0].y);
        for (size_t i = 1; i < r.points.size(); ++i) cairo_line_to(mCr, r.points[i].x, r.points[i].y);
        if (r.closed || filled) cairo_close_path(mCr);
        cairo_set_source_rgba(mCr, r.color.r / 255.0, r.color.g / 255.0, r.color.b / 255.0, r.color.a / 255.0);
        if (filled) {
            cairo_clip(mCr);  // every operator touches only the shape, as a fill would
            cairo_paint(mCr);
        } else {
            cairo_set_line_width(mCr, r.lineWidth);
            cairo_stroke(mCr);
        }
        cairo_restore(mCr);
    }

    // A sprite's quad: its picture's rectangle over the quad's corners.
    void paintQuad(const DrawRecord& r) {
        const float qw = r.textureRect.size.width, qh = r.textureRect.size.height;
        if (r.points.size() < 4 || r.picture.empty() || !(qw > 0) || !(qh > 0)) return;
        const Vec2 &p0 = r.points[0], &p1 = r.points[1], &p3 = r.points[3];
        AffineTransform local((p1.x - p0.x) / qw, (p1.y - p0.y) / qw, (p3.x - p0.x) / qh, (p3.y - p0.y) / qh, p0.x,
                              p0.y);
        if (!usable(local)) return;
        SurfacePtr pic(pngSurface(r.picture));
        if (!pic) return;
        cairo_matrix_t m;
        cairo_matrix_init(&m, local.a, local.b, local.c, local.d, local.tx, local.ty);
        cairo_transform(mCr, &m);
        if (r.flipX) {
            cairo_translate(mCr, qw, 0);
            cairo_scale(mCr, -1, 1);
        }
        if (r.flipY) {
            cairo_translate(mCr, 0, qh);
            cairo_scale(mCr, 1, -1);
        }
        paintRegion(pic.get(), r.textureRect, r.rotated, Rect(0, 0, qw, qh), Color3B(r.color.r, r.color.g, r.color.b),
                    r.color.a / 255.0);
    }

    void setColor(const Color3B& c, double alpha) {
        cairo_set_source_rgba(mCr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
    }

    // The picture of a texture, or null: a PNG file by its resolved path, else
    // pixels made in memory.
    cairo_surface_t* textureSurface(Texture2D* tex) {
        if (!tex) return nullptr;
        if (cairo_surface_t* s = pngSurface(tex->getKey())) return s;
        if (Image* img = tex->getImage()) {
            auto it = mMemory.find(tex);
            if (it == mMemory.end()) it = mMemory.emplace(tex, SurfacePtr(surfaceFromImage(*img))).first;
            if (it->second) return cairo_surface_reference(it->second.get());
        }
        return nullptr;
    }

    // Paints the texture rectangle `src` (pixels, y-down; unrotated size, so
    // a rotated frame occupies height x width in the texture, turned a
    // quarter clockwise) over `dst` in node space (y-up).
    // A program's own texel stage, when given, takes the place of the tint.
    void paintRegion(cairo_surface_t* pic, const Rect& src, bool rotated, const Rect& dst, const Color3B& tint,
                     double alpha, GLProgram::TexelStage stage = nullptr) {
        double sw = rotated ? src.size.height : src.size.width;
        double sh = rotated ? src.size.width : src.size.height;
        if (sw <= 0 || sh <= 0 || dst.size.width <= 0 || dst.size.height <= 0) return;
        // A rectangle from a sheet may reach past the picture: a sub-surface
        // would then be read beyond its pixels, so such a region is taken
        // from the whole picture at an offset, transparent outside it.
        const double pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
        const bool inside =
            src.origin.x >= 0 && src.origin.y >= 0 && src.origin.x + sw <= pw && src.origin.y + sh <= ph;
        cairo_surface_t* region = inside ? cairo_surface_create_for_rectangle(pic, src.origin.x, src.origin.y, sw, sh)
                                         : cairo_surface_reference(pic);
        SurfacePtr owned(region);
        auto recolour = [&](cairo_surface_t* r) {
            return stage ? staged(r, inside ? sw : pw, inside ? sh : ph, stage)
                         : tinted(r, inside ? sw : pw, inside ? sh : ph, tint);
        };
        if (stage || tint != Color3B::WHITE) owned.reset(recolour(region));
        if (!owned) return;

        double dx = dst.origin.x, dy = dst.origin.y, dw = dst.size.width, dh = dst.size.height;
        double kx = src.size.width / dw, ky = src.size.height / dh;
        cairo_matrix_t m;  // node space -> region pixels
        if (!rotated)
            cairo_matrix_init(&m, kx, 0, 0, -ky, -dx * kx, (dy + dh) * ky);
        else
            cairo_matrix_init(&m, 0, kx, ky, 0, -dy * ky, -dx * kx);
        if (!inside) {
            m.x0 += src.origin.x;
            m.y0 += src.origin.y;
        }
        cairo_pattern_t* pat = cairo_pattern_create_for_surface(owned.get());
        cairo_pattern_set_matrix(pat, &m);
        // Padding keeps atlas neighbours from bleeding in.
        cairo_pattern_set_extend(pat, inside ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
        cairo_save(mCr);
        // A hard-edged clip: pictures laid edge to edge (map tiles) would
        // otherwise each cover their shared pixel column only in part and
        // leave a dark seam.
        cairo_set_antialias(mCr, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(mCr, dx, dy, dw, dh);
        cairo_clip(mCr);
        cairo_set_source(mCr, pat);
        cairo_paint_with_alpha(mCr, alpha);
        cairo_restore(mCr);
        cairo_pattern_destroy(pat);
    }

    // A copy of the picture multiplied by the colour.
    static cairo_surface_t* tinted(cairo_surface_t* src, double w, double h, const Color3B& tint) {
        return recoloured(src, w, h, [&tint](uint32_t p) {
            uint32_t r = ((p >> 16) & 0xff) * tint.r / 255;
            uint32_t g = ((p >> 8) & 0xff) * tint.g / 255;
            uint32_t b = (p & 0xff) * tint.b / 255;
            return (p & 0xff000000u) | (r << 16) | (g << 8) | b;
        });
    }

    // A copy of the picture through a program's texel stage: each
    // premultiplied texel in, the premultiplied colour it writes out.
    static cairo_surface_t* staged(cairo_surface_t* src, double w, double h, GLProgram::TexelStage stage) {
        return recoloured(src, w, h, [stage](uint32_t p) {
            Color4F out = stage(Color4F(((p >> 16) & 0xff) / 255.f, ((p >> 8) & 0xff) / 255.f, (p & 0xff) / 255.f,
                                        (p >> 24) / 255.f));
            auto byte = [](float v, float most) {
                float c = std::isfinite(v) ? std::clamp(v, 0.f, most) : 0.f;
                return static_cast<uint32_t>(std::lround(c * 255.f));
            };
            uint32_t a = byte(out.a, 1.f);
            float top = a / 255.f;  // premultiplied: no channel above alpha
            return (a << 24) | (byte(out.r, top) << 16) | (byte(out.g, top) << 8) | byte(out.b, top);
        });
    }

    // A copy of the picture (w x h from its top-left) with each native ARGB
    // pixel passed through `fn`.
    template <class Fn>
    static cairo_surface_t* recoloured(cairo_surface_t* src, double w, double h, Fn fn) {
        // The size comes from a sheet's frame rectangle, so from a file.
        int iw = 0, ih = 0;
        if (!toIntChecked(std::ceil(w), iw, "recoloured picture width") ||
            !toIntChecked(std::ceil(h), ih, "recoloured picture height"))
            return nullptr;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return nullptr;
        }
        cairo_t* c = cairo_create(s);
        cairo_set_source_surface(c, src, 0, 0);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_paint(c);
        cairo_destroy(c);
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < ih; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < iw; ++x) row[x] = fn(row[x]);
        }
        cairo_surface_mark_dirty(s);
        return s;
    }

    // An outlined box over the node with the name of what is missing: a light
    // translucent fill, a one-pixel outline, and the name in small faint
    // type, clipped to the box; left out when the box is too small to read
    // or a text of the screen lies where the name would go. A panel or
    // background (marked opaque in the size manifest) is filled solid in a
    // mid slate instead, so it covers what lies under it as its picture
    // would, its black and white texts both read on it, and the light boxes
    // of its buttons still stand out from it.
    void placeholder(const Size& size, const std::string& name, const Color3B& tint, double alpha) {
        if (size.width <= 0 || size.height <= 0) return;
        cairo_rectangle(mCr, 0, 0, size.width, size.height);
        if (Image::listedOpaque(name)) {
            auto shade = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
            setColor(Color3B(shade(kPanelFill.r, tint.r), shade(kPanelFill.g, tint.g), shade(kPanelFill.b, tint.b)),
                     alpha);
        } else {
            setColor(tint, 0.18 * alpha);
        }
        cairo_fill_preserve(mCr);
        double lw = 1.0, unused = 0.0;
        cairo_device_to_user_distance(mCr, &lw, &unused);
        cairo_set_line_width(mCr, std::max(std::fabs(lw), 1e-3));
        setColor(tint, alpha);
        cairo_stroke(mCr);
        // The label's size in image pixels, whatever the node's scale.
        double px = 1.0, py = 0.0;
        cairo_user_to_device_distance(mCr, &px, &py);
        double pixelsPerUnit = std::hypot(px, py);
        double boxW = size.width * pixelsPerUnit, boxH = size.height * pixelsPerUnit;
        if (name.empty() || boxW < 14 || boxH < 8) return;
        cairo_save(mCr);
        cairo_rectangle(mCr, 0, 0, size.width, size.height);
        cairo_clip(mCr);
        cairo_select_font_face(mCr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        // 11 pixels, smaller (down to 7) for a name that would not fit.
        double fontPx = std::min(11.0, boxH * 0.7);
        cairo_set_font_size(mCr, fontPx / pixelsPerUnit);
        cairo_text_extents_t te;
        cairo_text_extents(mCr, name.c_str(), &te);
        double wantPx = te.x_advance * pixelsPerUnit;
        if (wantPx > boxW - 2 && wantPx > 0) {
            fontPx = std::max(std::min(7.0, fontPx), fontPx * (boxW - 2) / wantPx);
            cairo_set_font_size(mCr, fontPx / pixelsPerUnit);
            cairo_text_extents(mCr, name.c_str(), &te);
        }
        double fontSize = fontPx / pixelsPerUnit;
        // Squeezed a little to fit, then cut at the box's edge.
        double room = size.width - 2 * fontSize * 0.2;
        double sx = te.x_advance > room && te.x_advance > 0 ? std::max(0.7, room / te.x_advance) : 1.0;
        double drawn = te.x_advance * sx;
        double x = std::max(fontSize * 0.2, (size.width - drawn) / 2);
        const double baseline = size.height / 2 - fontSize * 0.35;
        if (underText(deviceBox(x, baseline - fontSize * 0.3, std::min(drawn, size.width - x), fontSize))) {
            cairo_restore(mCr);
            return;
        }
        setColor(tint, kPlaceholderNameAlpha * alpha);
        // A mirrored node (y-up space whose matrix keeps its handedness in
        // the y-down image) would mirror the text: turn it back.
        cairo_matrix_t m;
        cairo_get_matrix(mCr, &m);
        bool mirrored = m.xx * m.yy - m.xy * m.yx > 0;
        cairo_translate(mCr, mirrored ? size.width - x : x, baseline);
        cairo_scale(mCr, mirrored ? -sx : sx, -1);
        cairo_move_to(mCr, 0, 0);
        cairo_show_text(mCr, name.c_str());
        cairo_restore(mCr);
    }

    static std::string spriteName(Sprite* s) {
        std::string name = s->getPlaceholderName();
        if (name.empty()) name = s->getFrameName();
        if (name.empty() && s->getTexture()) name = s->getTexture()->getFileName();
        return encodeUtf8(decodeUtf8(name));  // Cairo refuses (and stops drawing on) bad UTF-8
    }

    // The sprite's picture in its own node space (the current matrix),
    // honouring trimming, rotation and flips.
    void drawSpriteBody(Sprite* s, const Color3B& tint, double alpha) {
        const Size& cs = s->getContentSize();
        if (cs.width <= 0 || cs.height <= 0) return;
        cairo_save(mCr);
        if (s->isFlipX()) {
            cairo_translate(mCr, cs.width, 0);
            cairo_scale(mCr, -1, 1);
        }
        if (s->isFlipY()) {
            cairo_translate(mCr, 0, cs.height);
            cairo_scale(mCr, 1, -1);
        }
        cairo_surface_t* pic = s->getPlaceholderName().empty() ? textureSurface(s->getTexture()) : nullptr;
        if (pic) {
            // A program of its own (grey, say) draws the texel its way; the
            // node's colour and opacity are then not applied.
            GLProgram* program = s->getShaderProgram();
            GLProgram::TexelStage stage = program ? program->texelStage() : nullptr;
            paintRegion(pic, s->getTextureRect(), s->isTextureRectRotated(), s->quadRect(), tint, stage ? 1.0 : alpha,
                        stage);
            cairo_surface_destroy(pic);
        } else {
            std::string name = spriteName(s);
            if (!name.empty()) placeholder(cs, name, tint, alpha);
        }
        cairo_restore(mCr);
    }

    void drawSprite(Sprite* s) { drawSpriteBody(s, s->getColor(), s->getOpacity() / 255.0); }

    // A render texture's picture at the snapshot's scale, rows from the
    // texture's top: its clear colour, then each draw kept since, in order,
    // with its blend. Null when it has no area.
    SurfacePtr renderTexturePicture(RenderTexture* rt) {
        const Size& ts = rt->getContentSize();
        const double w = std::ceil(ts.width * mScale), h = std::ceil(ts.height * mScale);
        if (!(w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide)) return nullptr;
        SurfacePtr pic(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h)));
        cairo_t* cr = cairo_create(pic.get());
        const Color4F& c = rt->getClearColor();
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // Window points to texture pixels: the texture covers the window's middle.
        const Size win = Director::getInstance()->getWinSize();
        const double ox = (win.width - ts.width) / 2, oy = (win.height - ts.height) / 2;
        cairo_matrix_t m;
        cairo_matrix_init(&m, mScale, 0, 0, -mScale, -ox * mScale, (ts.height + oy) * mScale);
        cairo_set_matrix(cr, &m);
        std::swap(mCr, cr);
        for (const DrawRecord& r : rt->content()) paintRecord(r);
        std::swap(mCr, cr);
        bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(cr);
        cairo_surface_flush(pic.get());
        return ok ? std::move(pic) : nullptr;
    }

    // The texture keeps its rows from the bottom, as render targets do: its
    // sprite, flipped in y, shows it upright.
    void drawRenderTextureSprite(RenderTexture* rt, Sprite* s) {
        const Size& cs = s->getContentSize();
        double alpha = s->getOpacity() / 255.0;
        if (alpha <= 0 || cs.width <= 0 || cs.height <= 0) return;
        SurfacePtr pic = renderTexturePicture(rt);
        if (!pic) return;
        const double kx = cairo_image_surface_get_width(pic.get()) / cs.width;
        const double ky = cairo_image_surface_get_height(pic.get()) / cs.height;
        cairo_matrix_t m;  // node space -> picture pixels
        cairo_matrix_init(&m, s->isFlipX() ? -kx : kx, 0, 0, s->isFlipY() ? -ky : ky, s->isFlipX() ? cs.width * kx : 0,
                          s->isFlipY() ? cs.height * ky : 0);
        cairo_pattern_t* pat = cairo_pattern_create_for_surface(pic.get());
        cairo_pattern_set_matrix(pat, &m);
        cairo_rectangle(mCr, 0, 0, cs.width, cs.height);
        cairo_clip(mCr);
        cairo_set_source(mCr, pat);
        cairo_paint_with_alpha(mCr, alpha);
        cairo_pattern_destroy(pat);
    }

    void drawLabel(Label* l) {
        const TextLayout& lay = l->getLayout();
        const Size& box = l->getContentSize();
        if (lay.lines.empty() || box.width <= 0 || box.height <= 0 || l->getFontSize() <= 0) return;
        float fontSize = l->getFontSize();
        double lineH = textMetrics().lineHeight(fontSize);
        double top = box.height;  // y-up: the first line's top
        if (l->getVerticalAlignment() == TextVAlignment::CENTER)
            top = (box.height + lay.height) / 2;
        else if (l->getVerticalAlignment() == TextVAlignment::BOTTOM)
            top = lay.height;

        cairo_rectangle(mCr, 0, 0, box.width, box.height);
        cairo_clip(mCr);
        // A fixed-pitch face, each glyph drawn in the cell the engine's
        // metric gave its code point (squeezed into it, or centred in it):
        // the picture shows every character where the layout measured it,
        // so a text laid over part of another (a name button over its line)
        // covers just that part, and no line runs past its measured width.
        // A bold face ("Arial Bold", "Helvetica-Bold") is drawn bold; its
        // cells are the regular face's, as a fixed-pitch face's are.
        cairo_select_font_face(mCr, "monospace", CAIRO_FONT_SLANT_NORMAL,
                               isBoldFace(l->getFontName()) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(mCr, fontSize);
        cairo_font_extents_t fe;
        cairo_font_extents(mCr, &fe);
        // An empty text field shows its placeholder in the placeholder's colour.
        auto* field = dynamic_cast<TextField*>(l);
        setColor(field && field->isShowingPlaceHolder() ? field->getColorSpaceHolder() : l->getColor(),
                 l->getOpacity() / 255.0);
        const TextMetrics& metrics = textMetrics();
        for (size_t i = 0; i < lay.lines.size(); ++i) {
            const std::string& line = lay.lines[i];
            if (line.empty()) continue;
            double slot = i < lay.lineWidths.size() ? lay.lineWidths[i] : textWidth(line, fontSize);
            double x = 0;
            if (l->getHorizontalAlignment() == TextHAlignment::CENTER)
                x = (box.width - slot) / 2;
            else if (l->getHorizontalAlignment() == TextHAlignment::RIGHT)
                x = box.width - slot;
            double lineTop = top - static_cast<double>(i) * lineH;
            double baseline = lineTop - (lineH - (fe.ascent + fe.descent)) / 2 - fe.ascent;
            for (uint32_t cp : decodeUtf8(line)) {
                const double cell = metrics.advance(cp, fontSize);
                const std::string glyph = encodeUtf8({cp});
                cairo_text_extents_t te;
                cairo_text_extents(mCr, glyph.c_str(), &te);
                const double sx = te.x_advance > cell && te.x_advance > 0 ? cell / te.x_advance : 1.0;
                cairo_save(mCr);
                cairo_translate(mCr, x + (cell - te.x_advance * sx) / 2, baseline);
                cairo_scale(mCr, sx, -1);
                cairo_move_to(mCr, 0, 0);
                cairo_show_text(mCr, glyph.c_str());
                cairo_restore(mCr);
                x += cell;
            }
        }
    }

    void drawProgress(ProgressTimer* pt) {
        Sprite* s = pt->getSprite();
        if (!s) return;
        const Size& cs = s->getContentSize();
        double f = pt->getPercentage() / 100.0;
        if (cs.width <= 0 || cs.height <= 0) return;
        const Vec2& mid = pt->getMidpoint();
        if (pt->getType() == ProgressTimerType::BAR) {
            // The filled part grows from the midpoint along the changing axes.
            const Vec2& rate = pt->getBarChangeRate();
            double ox = ((1.0 - rate.x) + f * rate.x) / 2, oy = ((1.0 - rate.y) + f * rate.y) / 2;
            double x0 = mid.x - ox, x1 = mid.x + ox, y0 = mid.y - oy, y1 = mid.y + oy;
            auto keepInside = [](double& lo, double& hi) {
                if (lo < 0) {
                    hi -= lo;
                    lo = 0;
                }
                if (hi > 1) {
                    lo -= hi - 1;
                    hi = 1;
                }
            };
            keepInside(x0, x1);
            keepInside(y0, y1);
            cairo_rectangle(mCr, x0 * cs.width, y0 * cs.height, (x1 - x0) * cs.width, (y1 - y0) * cs.height);
            if (pt->isReverseDirection()) {  // the part not yet filled
                cairo_rectangle(mCr, 0, 0, cs.width, cs.height);
                cairo_set_fill_rule(mCr, CAIRO_FILL_RULE_EVEN_ODD);
            }
        } else {
            // A sweep from twelve o'clock, clockwise (reversed: anticlockwise).
            if (f <= 0) return;
            double cx = mid.x * cs.width, cy = mid.y * cs.height;
            double radius = 2.0 * (cs.width + cs.height);
            double sweep = 2 * kPi * std::min(f, 1.0) * (pt->isReverseDirection() ? -1 : 1);
            int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 36))));
            cairo_move_to(mCr, cx, cy);
            for (int k = 0; k <= steps; ++k) {
                double a = sweep * k / steps;
                cairo_line_to(mCr, cx + radius * std::sin(a), cy + radius * std::cos(a));
            }
            cairo_close_path(mCr);
        }
        cairo_clip(mCr);
        drawSpriteBody(s, s->getColor(), s->getOpacity() / 255.0);
    }

    void drawScale9(Scale9Sprite* n) {
        const Size& cs = n->getContentSize();
        SpriteFrame* frame = n->getSpriteFrame();
        if (!frame || cs.width <= 0 || cs.height <= 0) return;
        Color3B tint = n->getColor();
        double alpha = n->getOpacity() / 255.0;
        Texture2D* tex = frame->getTexture();
        cairo_surface_t* pic = textureSurface(tex);
        if (!pic) {
            std::string name = !frame->getName().empty() ? frame->getName() : tex ? tex->getFileName() : "";
            placeholder(cs, encodeUtf8(decodeUtf8(name)), tint, alpha);
            return;
        }
        const Rect& r = frame->getRect();
        if (frame->isRotated()) {
            paintRegion(pic, r, true, Rect(Vec2(), cs), tint, alpha);
            cairo_surface_destroy(pic);
            return;
        }
        // Corners keep their size (shrunk together when the box is smaller),
        // edges stretch one way, the middle both.
        double left = n->getInsetLeft(), right = n->getInsetRight();
        double top = n->getInsetTop(), bottom = n->getInsetBottom();
        double srcCol[4] = {0, left, r.size.width - right, r.size.width};
        double srcRow[4] = {0, top, r.size.height - bottom, r.size.height};  // from the top
        double kx = left + right > cs.width ? cs.width / (left + right) : 1.0;
        double ky = top + bottom > cs.height ? cs.height / (top + bottom) : 1.0;
        double dstCol[4] = {0, left * kx, cs.width - right * kx, cs.width};
        double dstRow[4] = {cs.height, cs.height - top * ky, bottom * ky, 0};  // y-up, from the top
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                Rect src(static_cast<float>(r.origin.x + srcCol[col]), static_cast<float>(r.origin.y + srcRow[row]),
                         static_cast<float>(srcCol[col + 1] - srcCol[col]),
                         static_cast<float>(srcRow[row + 1] - srcRow[row]));
                Rect dst(static_cast<float>(dstCol[col]), static_cast<float>(dstRow[row + 1]),
                         static_cast<float>(dstCol[col + 1] - dstCol[col]),
                         static_cast<float>(dstRow[row] - dstRow[row + 1]));
                paintRegion(pic, src, false, dst, tint, alpha);
            }
        }
        cairo_surface_destroy(pic);
    }

    cairo_t* mCr;
    // A placeholder's name is a hint for the developer, not a text of the
    // screen: drawn well under the outline's strength.
    static constexpr double kPlaceholderNameAlpha = 0.45;
    static constexpr Color3B kPanelFill{104, 114, 132};

    double mScale;
    double mHeight;
    std::vector<Box> mTexts;  // the screen's texts, image pixels
    std::map<Texture2D*, SurfacePtr> mMemory;  // in-memory pictures, for this snapshot
};

struct CairoDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Draws into a new surface; null (logged) on failure.
SurfacePtr render(Node* root, double scale) {
    Director* d = Director::getInstance();
    if (!root) root = d->getRunningScene();
    Size design = d->getDesignResolutionSize();
    double w = std::round(design.width * scale), h = std::round(design.height * scale);
    if (!(scale > 0) || !(w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide)) {
        ENG_LOGE("Snapshot", "bad snapshot scale %g for %gx%g", scale, static_cast<double>(design.width),
                 static_cast<double>(design.height));
        return nullptr;
    }
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h)));
    std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_paint(cr.get());
    if (root) {
        Renderer r(cr.get(), scale, design.height);
        r.collectTexts(root, root->nodeToWorldTransform());
        r.visit(root, root->nodeToWorldTransform());
    }
    cairo_status_t st = cairo_status(cr.get());
    if (st != CAIRO_STATUS_SUCCESS) {
        ENG_LOGE("Snapshot", "drawing failed: %s", cairo_status_to_string(st));
        return nullptr;
    }
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace

bool renderSnapshot(Node* root, SnapshotImage& out, double scale) {
    out = SnapshotImage();
    SurfacePtr s = render(root, scale);
    if (!s) return false;
    int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint8_t* o = &out.rgba[(static_cast<size_t>(y) * w + x) * 4];
            auto unpremultiply = [a](uint32_t c) {
                return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a));
            };
            o[0] = unpremultiply((p >> 16) & 0xff);
            o[1] = unpremultiply((p >> 8) & 0xff);
            o[2] = unpremultiply(p & 0xff);
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return true;
}

bool writeSnapshot(Node* root, const std::string& pngPath, double scale) {
    SurfacePtr s = render(root, scale);
    if (!s) return false;
    cairo_status_t st = cairo_surface_write_to_png(s.get(), pngPath.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        ENG_LOGE("Snapshot", "cannot write %s: %s", pngPath.c_str(), cairo_status_to_string(st));
        return false;
    }
    return true;
}

void clearSnapshotCache() {
    std::lock_guard<std::mutex> lock(gCacheLock);
    gPictures.clear();
}

}  // namespace eng
