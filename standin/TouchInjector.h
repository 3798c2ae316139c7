#pragma once
// Feeds touches and keys through the engine's dispatchers, in design
// coordinates, as the host would.
#include "eng/Types.h"

namespace eng {
class Node;
}

namespace touchinjector {

void begin(float x, float y, int id = 0);
void move(float x, float y, int id = 0);
void end(float x, float y, int id = 0);
void cancel(float x, float y, int id = 0);
// Begin and end at one point.
void tap(float x, float y, int id = 0);
void tap(const eng::Vec2& p, int id = 0);
// Taps the centre of the node's world rectangle; false for a null node.
bool tapNode(const eng::Node* node, int id = 0);
// Taps the middle of a rectangle (a button's touchRect(), whose anchor the
// node's own rectangle does not show); false for an empty one.
bool tapRect(const eng::Rect& r, int id = 0);
// Begin at `from`, `steps` moves in equal parts, end at `to`.
void drag(const eng::Vec2& from, const eng::Vec2& to, int steps = 5, int id = 0);
void back();
void menu();

}  // namespace touchinjector
