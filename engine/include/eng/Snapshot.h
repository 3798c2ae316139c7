#pragma once
// A picture of what the scene shows, drawn with Cairo for people and tests
// (nothing in the engine depends on it). The image is the design size (800 x
// 480 unless the director was given another) times the scale, y-down as PNGs
// are; the scene is y-up, so the renderer flips once.
//
// Visible nodes are drawn in draw order (children with a negative z, the
// node, then the other children) with their full transforms, their own
// opacity and colour: colour layers as filled rectangles; sprites as their
// texture region over their quadRect() when the picture is a readable PNG
// (or an in-memory image), through their program's texel stage when it has
// one (grey sprites), else as an outlined placeholder box labelled with the
// frame or file name; what any other node's draw() draws with the line
// calls (lines, outlines, filled polygons) as it draws it;
// labels as text laid out on the engine's text-metric lines inside their box,
// in a fixed-pitch face (bold for a bold font name), each glyph in the cell
// the metric gives it, an empty text field's placeholder in its colour;
// progress timers as the filled part of their sprite; nine-slice sprites
// stretched to their preferred size; render textures as their clear colour
// with what was drawn into them since (fills, lines, pictures), each draw
// and each sprite and colour layer with its blend (normal alpha, erase,
// additive, replace).
// A clipping scroll view clips its content to its view rectangle.
#include <cstdint>
#include <string>
#include <vector>

#include "eng/Types.h"

namespace eng {

class Node;

struct SnapshotImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows from the top

    // Transparent black outside the image.
    Color4B pixel(int x, int y) const;
};

// Draws `root` (null: the running scene) where it stands on the screen: a
// given node keeps the transforms of its parents. Black background. False
// (logged) for a bad scale (not above 0, or an image over 8192 pixels a
// side) or when Cairo fails; `out` is then empty.
bool renderSnapshot(Node* root, SnapshotImage& out, double scale = 1.0);

// The same, written as a PNG file. False (logged) when it cannot be drawn or
// written.
bool writeSnapshot(Node* root, const std::string& pngPath, double scale = 1.0);

// Drops the decoded pictures kept between snapshots (they are also reloaded
// when their file changes).
void clearSnapshotCache();

}  // namespace eng
