/*
 * Builds the framed page and the placed pictures, texts, buttons and bars. Apart from the bar, the
 * builders pass straight on to screenart, and page() is assembled from them on the screen node it
 * is given. The pointers handed back give later access to what was placed.
 */
#include "tactics/TacticsArt.h"

#include "tactics/TacticsRules.h"
#include "widgets/MButton.h"
#include "widgets/MDoubleProgressBar.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace tacticsart {

Page page(eng::Node* screen, const char* title, eng::Ref* target, eng::SEL_MenuHandler close,
          eng::SEL_MenuHandler back) {
    Page p;
    // Comes first because the corner and size it yields fix the positions below.
    p.topLeft = screenart::centredBackground(screen, "public_background.png", &p.size, 7654);
    const float x0 = p.topLeft.x, y0 = p.topLeft.y;
    // With topLeft at (100, 500) and a width of 600, close is centred at (675, 473) and back at
    // (125, 473); y grows upwards, so subtracting moves down the page.
    p.close = button(screen, "btn_close_up.png", "btn_close_down.png", target, close, x0 + p.size.width - 25, y0 - 27,
                     eng::Vec2(0.5f, 0.5f), 10);
    if (back)
        p.back = button(screen, "btn_back_up.png", "btn_back_down.png", target, back, x0 + 25, y0 - 27,
                        eng::Vec2(0.5f, 0.5f), 10);
    picture(screen, title, eng::Vec2(0.5f, 0.5f), x0 + p.size.width / 2, y0 - 25, 1);
    return p;
}

eng::Sprite* picture(eng::Node* parent, const std::string& frame, const eng::Vec2& anchor, float x, float y, int z) {
    return screenart::placePicture(parent, frame, anchor, x, y, z);
}

MLabel* text(eng::Node* parent, const std::string& shown, const char* font, float size, const eng::Color3B& color,
             const eng::Vec2& anchor, float x, float y, int z) {
    return screenart::placeText(parent, shown, font, size, color, anchor, x, y, z);
}

MButton* button(eng::Node* parent, const char* up, const char* down, eng::Ref* target, eng::SEL_MenuHandler sel,
                float x, float y, const eng::Vec2& anchor, int z) {
    return screenart::placeButton(parent, up, down, target, sel, x, y, anchor, z);
}

MDoubleProgressBar* bar(eng::Node* parent, const char* lower, const char* upper, const eng::Rect& rect, int exp,
                        int maxexp) {
    MDoubleProgressBar* b = MDoubleProgressBar::create(lower, upper, rect, true);
    // Nothing is added to the parent when creation fails, and the caller gets null.
    if (!b) return nullptr;
    b->setProgress(tactics::barFraction(exp, maxexp));
    parent->addChild(b, 1);
    return b;
}

std::string degreeText(int exp, int maxexp) { return std::to_string(exp) + "/" + std::to_string(maxexp); }

}  // namespace tacticsart
