/*
 * Turns test gestures into calls on the engine's touch and keypad dispatchers. The taps and the
 * drag are built from begin, move and end, so a gesture runs synchronously on the caller's thread,
 * under one touch id from start to finish.
 */
#include "standin/TouchInjector.h"

#include "standin/SceneQuery.h"
#include "eng/Keypad.h"
#include "eng/Touch.h"

namespace touchinjector {
namespace {
eng::TouchDispatcher* td() { return eng::TouchDispatcher::getInstance(); }
}  // namespace

void begin(float x, float y, int id) { td()->touchesBegan(id, x, y); }
void move(float x, float y, int id) { td()->touchesMoved(id, x, y); }
void end(float x, float y, int id) { td()->touchesEnded(id, x, y); }
void cancel(float x, float y, int id) { td()->touchesCancelled(id, x, y); }

void tap(float x, float y, int id) {
    begin(x, y, id);
    end(x, y, id);
}

void tap(const eng::Vec2& p, int id) { tap(p.x, p.y, id); }

bool tapRect(const eng::Rect& r, int id) {
    // An empty rectangle has no middle to hit, so no touch is sent at all.
    if (r.size.width <= 0 || r.size.height <= 0) return false;
    tap(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2, id);
    return true;
}

bool tapNode(const eng::Node* node, int id) {
    if (!node) return false;
    tap(scenequery::worldCenter(node), id);
    return true;
}

void drag(const eng::Vec2& from, const eng::Vec2& to, int steps, int id) {
    begin(from.x, from.y, id);
    // With zero or negative steps the loop would send no move; one step is the least.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        // From x 0 to x 100 in 5 steps the moves land at 20, 40, 60, 80 and 100, so the last is
        // already at `to`.
        eng::Vec2 p = from + (to - from) * t;
        move(p.x, p.y, id);
    }
    end(to.x, to.y, id);
}

void back() { eng::KeypadDispatcher::getInstance()->dispatchBack(); }
void menu() { eng::KeypadDispatcher::getInstance()->dispatchMenu(); }

}  // namespace touchinjector
