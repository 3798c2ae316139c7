/*
 * Reads a cut-out animation file into plain lists and works out how each piece is drawn. parse()
 * goes by position: picture names come from the root's attributes, and its first three children
 * hold the modules, frames and actions. These refer to one another by index, stored as read and
 * not checked against the list sizes, so code following an index must check its range. place()
 * then turns one piece's matrix into a code, looks up that code's flip, turn and offset, and gives
 * the sprite's position.
 */
#include "widgets/SliceFormat.h"

#include <tinyxml.h>

#include "framework/Utils.h"
#include "framework/XmlUtil.h"

namespace slice {
namespace {

// Truncated towards zero; out-of-range or NaN values (a broken file) are
// clamped instead of overflowing.
int intAttr(const TiXmlElement* e, const char* name) {
    double v = Utils::strtonum(xmlutil::attr(e, name));
    // NaN is the only value that differs from itself; it would pass both range checks below and
    // reach the cast.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}
float floatAttr(const TiXmlElement* e, const char* name) {
    return static_cast<float>(Utils::strtonum(xmlutil::attr(e, name)));
}

// Matches the extension anywhere in the value, in all-lower or all-upper case only.
bool isPicture(const std::string& v) {
    for (const char* ext : {".png", ".PNG", ".jpg", ".JPG"})
        if (v.find(ext) != std::string::npos) return true;
    return false;
}

// Indexed by code.
const Transform kTransforms[8] = {
    {0, false, 0.f, 0, 0},    //  1  0  0  1
    {1, true, 180.f, 1, 0},   //  1  0  0 -1
    {2, true, 0.f, -1, 0},    // -1  0  0  1
    {3, false, 180.f, 0, 0},  // -1  0  0 -1
    {4, true, 270.f, 0, 1},   //  0  1  1  0
    {5, false, 90.f, 0, 0},   //  0 -1  1  0
    {6, false, 270.f, 0, 0},  //  0  1 -1  0
    {7, true, 90.f, 0, -1},   //  0 -1 -1  0
};

}  // namespace

bool parse(const std::string& bytes, Document& out, const std::string& file) {
    // Cleared first, so a failed parse leaves nothing of an earlier document behind.
    out = Document();
    TiXmlDocument doc;
    if (!xmlutil::parse(doc, bytes, file)) return false;
    const TiXmlElement* root = doc.RootElement();

    for (const TiXmlAttribute* a = root->FirstAttribute(); a; a = a->Next()) {
        std::string v = a->ValueStr();
        if (!isPicture(v)) continue;
        // Only backslashes are cut: "art\hero\a.png" becomes "a.png", while a path with forward
        // slashes stays whole. Attribute order sets the image index.
        size_t slash = v.find_last_of('\\');
        if (slash != std::string::npos) v = v.substr(slash + 1);
        out.images.push_back(v);
    }

    for (const TiXmlElement* m : xmlutil::children(xmlutil::childAt(root, 0))) {
        Module mod;
        mod.x = intAttr(m, "x");
        mod.y = intAttr(m, "y");
        mod.w = intAttr(m, "w");
        mod.h = intAttr(m, "h");
        mod.image = intAttr(m, "image_id");
        out.modules.push_back(mod);
    }

    for (const TiXmlElement* f : xmlutil::children(xmlutil::childAt(root, 1))) {
        Frame frame;
        for (const TiXmlElement* p : xmlutil::children(f)) {
            Piece piece;
            piece.x = floatAttr(p, "m02");
            piece.y = floatAttr(p, "m12");
            piece.module = intAttr(p, "module_id");
            piece.m00 = intAttr(p, "m00");
            piece.m01 = intAttr(p, "m01");
            piece.m10 = intAttr(p, "m10");
            piece.m11 = intAttr(p, "m11");
            frame.pieces.push_back(piece);
        }
        // A frame without pieces is stored too, since actions refer to frames by their position in
        // this list.
        out.frames.push_back(std::move(frame));
    }

    for (const TiXmlElement* a : xmlutil::children(xmlutil::childAt(root, 2))) {
        Action action;
        for (const TiXmlElement* entry : xmlutil::children(a)) {
            // This entry is not a frame reference; adding it would put a false index into the
            // sequence.
            if (entry->ValueStr() == "MechModel") continue;
            action.frames.push_back(intAttr(entry, "id"));
        }
        out.actions.push_back(std::move(action));
    }
    return true;
}

std::string baseDirectory(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Only the eight flips and quarter turns have a code. Any other matrix, such as a scaled or
// all-zero one, counts as 0 and is drawn unturned.
int transCode(int m00, int m01, int m10, int m11) {
    if (m01 == 0 && m10 == 0) {
        if (m00 == 1 && m11 == 1) return 0;
        if (m00 == 1 && m11 == -1) return 1;
        if (m00 == -1 && m11 == 1) return 2;
        if (m00 == -1 && m11 == -1) return 3;
    } else if (m00 == 0 && m11 == 0) {
        if (m01 == 1 && m10 == 1) return 4;
        if (m01 == -1 && m10 == 1) return 5;
        if (m01 == 1 && m10 == -1) return 6;
        if (m01 == -1 && m10 == -1) return 7;
    }
    return 0;
}

const Transform& transform(int code) { return kTransforms[(code >= 0 && code < 8) ? code : 0]; }

Placement place(const Piece& p, int moduleWidth) {
    const Transform& t = transform(transCode(p.m00, p.m01, p.m10, p.m11));
    Placement out;
    // In float: a clamped width from a broken file must not overflow an int.
    out.x = p.x + static_cast<float>(t.xOffsetW) * static_cast<float>(moduleWidth);
    // The file's y runs the opposite way, so position and offset are both negated. For matrix 0 1
    // 1 0 (code 4), y 10 and width 30 give -10 - 30 = -40. For code 2 it is x that shifts: 5
    // becomes 5 - 30 = -25.
    out.y = -p.y - static_cast<float>(t.yOffsetW) * static_cast<float>(moduleWidth);
    out.flipX = t.flipX;
    out.rotation = t.rotation;
    return out;
}

}  // namespace slice
