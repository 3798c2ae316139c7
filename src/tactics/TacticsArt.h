#pragma once
// The pieces the department's screens share: the framed page with its
// title, close and back buttons, and small builders of placed pictures,
// texts, buttons and experience bars (positions in the parent's space).
#include <string>

#include "eng/Node.h"
#include "eng/Sprite.h"
#include "eng/Types.h"

class MButton;
class MLabel;
class MDoubleProgressBar;

namespace tacticsart {

struct Page {
    eng::Vec2 topLeft;  // the background's top-left corner
    eng::Size size;
    MButton* close = nullptr;
    MButton* back = nullptr;  // null when not asked for
};
// "public_background.png" centred (tag 7654), the title centred 25 below its
// top, close 25 in from the right and back 25 in from the left, 27 down.
Page page(eng::Node* screen, const char* title, eng::Ref* target, eng::SEL_MenuHandler close,
          eng::SEL_MenuHandler back);

eng::Sprite* picture(eng::Node* parent, const std::string& frame, const eng::Vec2& anchor, float x, float y, int z = 0);
MLabel* text(eng::Node* parent, const std::string& shown, const char* font, float size, const eng::Color3B& color,
             const eng::Vec2& anchor, float x, float y, int z = 1);
// A button of frames centred at (x, y) (`anchor` otherwise).
MButton* button(eng::Node* parent, const char* up, const char* down, eng::Ref* target, eng::SEL_MenuHandler sel,
                float x, float y, const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f), int z = 2);
// A two-picture bar over the rectangle; its fraction guarded and clamped.
MDoubleProgressBar* bar(eng::Node* parent, const char* lower, const char* upper, const eng::Rect& rect, int exp,
                        int maxexp);
// "exp/maxexp".
std::string degreeText(int exp, int maxexp);

}  // namespace tacticsart
