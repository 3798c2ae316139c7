#pragma once
// The cut-out animation file: pictures cut into rectangular modules, frames
// made of placed (and flipped or turned) modules, actions made of frames.
// Reading it is kept apart from the sprites so the format can be checked on
// its own.
#include <string>
#include <vector>

namespace slice {

struct Module {
    int image = 0;  // index into the image list
    int x = 0, y = 0, w = 0, h = 0;
};

struct Piece {
    float x = 0.f;  // "m02"
    float y = 0.f;  // "m12"
    int module = 0;
    int m00 = 0, m01 = 0, m10 = 0, m11 = 0;
};

struct Frame {
    std::vector<Piece> pieces;
};

struct Action {
    std::vector<int> frames;  // frame indices
};

struct Document {
    std::vector<std::string> images;
    std::vector<Module> modules;
    std::vector<Frame> frames;
    std::vector<Action> actions;
};

// Parses the file's bytes. False (logged) when they are not XML; the
// document then stays empty. Missing lists or attributes read as empty / 0.
bool parse(const std::string& bytes, Document& out, const std::string& file);

// The directory part of a path, up to and including its last '/'; "" when
// it has none.
std::string baseDirectory(const std::string& path);

// How a piece is drawn: code 0..7 from its matrix, the flip, the rotation in
// degrees, and the offset (in units of the module's width) added to its
// position.
struct Transform {
    int code = 0;
    bool flipX = false;
    float rotation = 0.f;
    int xOffsetW = 0;  // x offset = xOffsetW * w
    int yOffsetW = 0;  // y offset = yOffsetW * w (the width, on purpose)
};
int transCode(int m00, int m01, int m10, int m11);
const Transform& transform(int code);

// Where a piece's sprite stands in its frame container.
struct Placement {
    float x = 0.f, y = 0.f;
    bool flipX = false;
    float rotation = 0.f;
};
Placement place(const Piece& p, int moduleWidth);

}  // namespace slice
