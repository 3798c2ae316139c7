/*
 * Holds pictures as rows of four-byte RGBA pixels and answers how large a picture is, using cairo
 * to decode and write PNG. Loading from a file reads just the header; the first call to pixels()
 * reads the whole file and decodes it, so code here calls pixels() before it indexes mPixels. When
 * a header gives no size, the size comes from a text manifest under the resource root, and failing
 * that from a default side. The manifest is one cached object shared by the size and opacity
 * lookups, and it is read again when the root changes or the cache is reset.
 */
#include "eng/Image.h"

#include "eng/FileUtils.h"
#include "eng/Log.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace eng {
namespace {
const unsigned char kPngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads a big-endian number, the byte order PNG uses: bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
// Each byte is widened to unsigned before the shift, since shifting a promoted signed int by 24
// could reach its sign bit.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Read position over bytes owned by the caller, which must outlive the decode. pos never passes
// len, and readChunk relies on that when it subtracts the two.
struct ReadCursor {
    const unsigned char* data;
    size_t len;
    size_t pos;
};

// Hands cairo exactly the bytes it asks for or fails without moving the cursor, so a truncated
// picture ends in an error status. Comparing with what is left, not adding length to pos, keeps
// the test free of overflow.
cairo_status_t readChunk(void* closure, unsigned char* out, unsigned int length) {
    auto* c = static_cast<ReadCursor*>(closure);
    if (c->len - c->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, c->data + c->pos, length);
    c->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

// Larger than any texture a phone draws.
constexpr int kMaxListedSide = 16384;

// Parsed contents of sizes.txt, valid for one resource root. Names are keyed as the file spells
// them.
struct Manifest {
    std::string root;
    bool loaded = false;
    std::map<std::string, Size> sizes;
    std::set<std::string> opaque;  // listed with the word "opaque"
};
Manifest& manifest() {
    static Manifest m;
    return m;
}

// Parses the manifest once per root. The loaded flag is set before the file is looked for, so an
// empty root or an absent file is remembered as an empty manifest and not tried again. A later
// edit of the file goes unnoticed until the root changes or resetSizeManifest runs.
const Manifest& loadManifest() {
    Manifest& m = manifest();
    const std::string& root = FileUtils::getInstance()->getResourceRoot();
    if (m.loaded && m.root == root) return m;
    m.sizes.clear();
    m.opaque.clear();
    m.root = root;
    m.loaded = true;
    if (root.empty()) return m;
    std::string path = root + (root.back() == '/' ? "" : "/") + "sizes.txt";
    FileUtils* fu = FileUtils::getInstance();
    if (!fu->isFileExist(path)) return m;
    std::istringstream in(fu->getStringFromFile(path));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string name;
        float w = 0, h = 0;
        if (!(ls >> name)) continue;  // blanks only
        if (!(ls >> w >> h)) {
            ENG_LOGE("Image", "%s line %d: no size of %s: line ignored", path.c_str(), number, name.c_str());
            continue;
        }
        // A listed size is laid out and turned into whole pixels: a side
        // past any picture's is refused here, where it is read.
        if (!(w >= 0 && h >= 0 && w <= kMaxListedSide && h <= kMaxListedSide)) {
            ENG_LOGE("Image", "%s line %d: size of %s out of range (0 to %d): line ignored", path.c_str(), number,
                     name.c_str(), kMaxListedSide);
            continue;
        }
        // A line such as "ui/a.png 64 32 opaque" stores 64 by 32 here; the third word is optional.
        // If a name is listed twice, the later size wins.
        m.sizes[name] = Size(w, h);
        std::string mark;
        if (ls >> mark) {
            if (mark == "opaque")
                m.opaque.insert(name);
            else
                ENG_LOGE("Image", "%s line %d: unknown mark %s of %s: mark ignored", path.c_str(), number,
                         mark.c_str(), name.c_str());
        }
    }
    return m;
}

// The name as the manifest lists it: relative to the resource root.
std::string manifestKey(const std::string& name) {
    // The slash is added before comparing so that only a whole folder name matches: with root
    // "/res", "/res/ui/a.png" becomes "ui/a.png", while "/resource/a.png" stays as it is.
    std::string root = FileUtils::getInstance()->getResourceRoot();
    if (!root.empty() && root.back() != '/') root += '/';
    if (!root.empty() && name.compare(0, root.size(), root) == 0) return name.substr(root.size());
    return name;
}
}  // namespace

bool Image::readPngSize(const unsigned char* data, size_t len, int& width, int& height) {
    // Signature, then the IHDR chunk: length (4), "IHDR", width (4), height (4).
    if (!data || len < 24 || std::memcmp(data, kPngSig, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    uint32_t w = be32(data + 16), h = be32(data + 20);
    // Zero sides are refused, and so are sides that would not fit the int results. On failure
    // width and height are left untouched.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Returns true once the header is readable, even if cairo then fails on the pixels; callers that
// need pixels must check for them separately. An unreadable header returns false before any member
// changes.
bool Image::decodePng(const unsigned char* data, size_t len) {
    int w = 0, h = 0;
    if (!readPngSize(data, len, w, h)) return false;
    ReadCursor cur{data, len, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readChunk, &cur);
    bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    mWidth = w;
    mHeight = h;
    mPixels.clear();
    if (ok) {
        cairo_surface_flush(s);
        int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
        int stride = cairo_image_surface_get_stride(s);
        const unsigned char* src = cairo_image_surface_get_data(s);
        cairo_format_t fmt = cairo_image_surface_get_format(s);
        mWidth = sw;
        mHeight = sh;
        mPixels.resize(static_cast<size_t>(sw) * static_cast<size_t>(sh) * 4);
        for (int y = 0; y < sh; ++y) {
            // Rows are stepped by cairo's stride, which may be wider than the visible pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
            for (int x = 0; x < sw; ++x) {
                uint32_t p = row[x];
                // In RGB24 the top byte is undefined, so alpha is taken as opaque.
                unsigned a = fmt == CAIRO_FORMAT_RGB24 ? 255u : (p >> 24) & 0xFF;
                unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                // Alpha 0 would divide by zero and 255 changes nothing, so both skip the division.
                // Otherwise half of alpha is added to round: red 64 at alpha 128 gives (64 * 255 +
                // 64) / 128 = 128.
                if (a != 0 && a != 255) {  // cairo keeps premultiplied colour
                    r = (r * 255 + a / 2) / a;
                    g = (g * 255 + a / 2) / a;
                    b = (b * 255 + a / 2) / a;
                }
                unsigned char* d = &mPixels[(static_cast<size_t>(y) * sw + x) * 4];
                // A colour larger than its alpha would come out above 255, so it is clamped before
                // narrowing to a byte.
                d[0] = static_cast<unsigned char>(r > 255 ? 255 : r);
                d[1] = static_cast<unsigned char>(g > 255 ? 255 : g);
                d[2] = static_cast<unsigned char>(b > 255 ? 255 : b);
                d[3] = static_cast<unsigned char>(a);
            }
        }
    } else {
        // The header was readable: keep the size, go without pixels.
        ENG_LOGW("Image", "PNG pixels not decoded (%s); size %dx%d from the header",
                 cairo_status_to_string(cairo_surface_status(s)), w, h);
    }
    cairo_surface_destroy(s);
    return true;
}

bool Image::initWithImageData(const unsigned char* data, size_t len) {
    mPremultiplied = false;
    // Without this, a picture loaded earlier from a file and not yet decoded would later replace
    // these pixels in pixels().
    mPending = false;
    if (!decodePng(data, len)) {
        ENG_LOGE("Image", "not a PNG picture (%zu bytes)", len);
        return false;
    }
    return true;
}

// Succeeds for any file that opens. If its first bytes are not a PNG header, the image gets a size
// from pictureSize and stays without pixels.
bool Image::initWithImageFile(const std::string& name) {
    FileUtils* fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(name);
    // Only the header is read now: signature and IHDR are the first 24 bytes.
    std::ifstream in;
    if (fu->isFileExist(path)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        eng::logMissing(LogLevel::Error, "Image", name, "cannot open picture %s", name.c_str());
        return false;
    }
    unsigned char head[24];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const size_t got = static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
    mPath = path;
    mPremultiplied = false;
    mPixels.clear();
    int w = 0, h = 0;
    if (readPngSize(head, got, w, h)) {
        mWidth = w;
        mHeight = h;
        mPending = true;
        return true;
    }
    mPending = false;
    Size s = pictureSize(name);
    mWidth = static_cast<int>(s.width);
    mHeight = static_cast<int>(s.height);
    return true;
}

std::vector<unsigned char>& Image::pixels() const {
    if (!mPending) return mPixels;
    // Cleared before the read, so a failed load is not repeated on every call. This const method
    // changes members, so sharing an undecoded image between threads needs outside locking.
    mPending = false;
    std::string bytes;
    if (!FileUtils::getInstance()->getFileData(mPath, bytes)) {
        ENG_LOGW("Image", "picture %s is gone: no pixels", mPath.c_str());
        return mPixels;
    }
    // The size stays the one laid out; a file changed since then to another
    // size gives no pixels rather than pixels of the wrong size.
    Image decoded;
    if (decoded.decodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) &&
        decoded.mWidth == mWidth && decoded.mHeight == mHeight)
        mPixels = std::move(decoded.mPixels);
    else if (decoded.hasPixels())
        ENG_LOGW("Image", "picture %s changed size since it was loaded: no pixels", mPath.c_str());
    return mPixels;
}

// Copies tightly packed rows of four bytes per pixel; a 2 by 2 picture needs 16 bytes and anything
// beyond that is ignored. A refused call leaves the image as it was.
bool Image::initWithRawData(const unsigned char* data, size_t len, int width, int height, int bitsPerComponent,
                            bool preMulti) {
    if (width <= 0 || height <= 0 || bitsPerComponent != 8) return false;
    size_t need = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (!data || len < need) {
        ENG_LOGE("Image", "raw data too short: %zu bytes for %dx%d", len, width, height);
        return false;
    }
    mWidth = width;
    mHeight = height;
    mPremultiplied = preMulti;
    mPending = false;
    mPixels.assign(data, data + need);
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    // pixels() has to run first: it may fill mPixels, which is indexed directly below.
    if (pixels().empty() || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Color4B(0, 0, 0, 0);
    const unsigned char* d = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    return Color4B(d[0], d[1], d[2], d[3]);
}

// Changes the copy in memory only, storing the colour as given without multiplying it by alpha.
void Image::setPixel(int x, int y, const Color4B& c) {
    if (pixels().empty() || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    unsigned char* d = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    d[0] = c.r;
    d[1] = c.g;
    d[2] = c.b;
    d[3] = c.a;
}

bool Image::saveToFile(const std::string& path) const {
    if (pixels().empty()) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mWidth, mHeight);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < mHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * stride);
        for (int x = 0; x < mWidth; ++x) {
            const unsigned char* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
            unsigned a = p[3];
            unsigned r = p[0], g = p[1], b = p[2];
            // Cairo's ARGB32 expects colour already multiplied by alpha. Adding 127 rounds to
            // nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            if (!mPremultiplied) {
                r = (r * a + 127) / 255;
                g = (g * a + 127) / 255;
                b = (b * a + 127) / 255;
            }
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Cairo must be told that its memory was written directly before it uses the surface again.
    cairo_surface_mark_dirty(s);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

Size Image::pictureSize(const std::string& name) {
    FileUtils* fu = FileUtils::getInstance();
    std::string path = fu->resolve(name);
    if (fu->isFileExist(path)) {
        // Only the header is needed: signature and IHDR are the first 24 bytes.
        unsigned char head[24];
        std::ifstream in(path, std::ios::binary);
        in.read(reinterpret_cast<char*>(head), sizeof head);
        int w = 0, h = 0;
        if (in.gcount() == static_cast<std::streamsize>(sizeof head) && readPngSize(head, sizeof head, w, h))
            return Size(static_cast<float>(w), static_cast<float>(h));
    }
    const Manifest& m = loadManifest();
    auto it = m.sizes.find(manifestKey(name));
    // The name as asked for may differ from the listed one when a search path found the file:
    // "a.png" resolved to "hd/a.png" under the root is looked up by that longer key.
    if (it == m.sizes.end()) it = m.sizes.find(manifestKey(path));
    if (it != m.sizes.end()) return it->second;
    // Logged once per name whatever else was said about the name (that the
    // picture is missing, say): a box of a made-up size is a fault of its own.
    static std::mutex guard;
    static std::set<std::string> told;
    bool first = false;
    {
        // The lock covers only the set of names already reported; the message is logged after it
        // is released.
        std::lock_guard<std::mutex> lock(guard);
        first = told.insert(name).second;
    }
    if (first) ENG_LOGW("Image", "no size known for %s, using %dx%d", name.c_str(), kDefaultSide, kDefaultSide);
    return Size(kDefaultSide, kDefaultSide);
}

// Matches the name as given, less the root, and does not try search paths as pictureSize does. An
// unlisted name counts as not opaque.
bool Image::listedOpaque(const std::string& name) {
    if (name.empty()) return false;
    const Manifest& m = loadManifest();
    return m.opaque.count(manifestKey(name)) != 0;
}

void Image::resetSizeManifest() { manifest() = Manifest(); }

}  // namespace eng
